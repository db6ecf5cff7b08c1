#pragma once
// The results of a multiple-occupancy calculation (several heat generators on one chimney,
// R occupancies of up to A appliances each): for every appliance the pressure conditions of
// six operating cases, for every chimney section the temperature condition, the check of
// the maximum operating pressure and the statistics of the calculation runs. The chimney
// head owns one record, the document fills it after a calculation, and the condition
// checks, the listings and the project file read it.
//
// R and A are those of the make-up the record is built for, and the record keeps them: the
// file record holds no sizes, so a record is read and written with its own R and A, and the
// head builds it for the make-up read before it.

#include <memory>

#include "components/CErgebnisMatrix.h"
#include "components/CErgebnisStat.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"

class CAufBauE;

// The temperature condition of one chimney section: value 0 the inner wall temperature
// T_iob at its exit and value 1 its limit T_g (both -999 when the document does not check
// temperatures), value 2 the velocity of the part-load case, value 3 the minimum velocity,
// value 4 a further value of the temperature check and value 5 its limit.
struct CErgebnisAbschnitt {
    double m_dWert[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int m_nGeschrieben = 0; // 1 once the document has written the record
};

class CErgebnis_MF : public CObject {
public:
    // Matrix numbers (GetMatrix).
    enum : int {
        MX_ALLE_VOLL = 0,   // all appliances at full load
        MX_ALLE_TEIL = 1,   // all appliances at part load
        MX_EINZEL_VOLL = 2, // each appliance alone at full load
        MX_EINZEL_TEIL = 3, // each appliance alone at part load
        MX_GRENZ_VOLL = 4,  // largest negative (smallest positive) pressure, full load
        MX_GRENZ_TEIL = 5,  // the same at part load
        MX_ANZAHL = 6
    };

    // The record of a make-up: its R and A; the condition checks read the make-up's
    // appliance counts, calculation modes and pressure value. The make-up is not owned and
    // must outlive the record (the document owns both).
    explicit CErgebnis_MF(const CAufBauE &aufbau);
    // A record of R rows and A columns without a make-up (sizes limited to 0 ... 64): the
    // checks then take every cell of the record as an appliance whose cells are released,
    // in a negative-pressure system.
    CErgebnis_MF(int rows, int cols);
    // Set up for the source's make-up and sizes, then CopyFrom.
    CErgebnis_MF(const CErgebnis_MF &other);
    CErgebnis_MF &operator=(const CErgebnis_MF &other) { return CopyFrom(other); }
    ~CErgebnis_MF() override;

    // Builds the six matrices and the R + 3 section records for the record's R and A and
    // zeroes every value (solution flags 1).
    void InitArrays();

    // The file record; old versions are read by their gates, always written in the current one.
    void Serialize(CArchive &ar) override;

    // Copies the cells of all six matrices and the section records where both records have
    // them (this record keeps its own sizes and make-up), every further value, the remark,
    // and replaces the statistics by copies of the source's.
    CErgebnis_MF &CopyFrom(const CErgebnis_MF &other);

    // Checks over all cells without the calculation-mode tables: type 8 the pressure
    // conditions (mass flows, draught in a negative-pressure system, solutions, DVGW),
    // type 9 the section records, never met while a case has no solution; neither is met
    // while the record is not Judged; other types 1.
    int CheckMatrixConditions(int type) const;
    // One condition over the cells the make-up releases: 0 mass flows of all appliances,
    // 2 of single appliances, 4 draught (negative pressure only), 9 temperature, 16 and 17
    // largest negative pressure at full and part load, 18 maximum operating pressure;
    // any other code is met. 0 at the first failure, else 1. While a case of an appliance has
    // no solution, or the record is not Judged, nothing is verified: every code is 0.
    int CheckCondition(int code) const;
    // Whether every operating state of every appliance found a solution (the part load of a
    // single appliance only where it was calculated); never while the record is not Judged.
    bool EveryCaseSolved() const;
    // Whether a run judged the installation: every appliance that the make-up lets work with all
    // the others at full load has the flue-gas mass flow of that case (matrix 0), and at least
    // one appliance has one in a pressure case (matrices 0 to 3). A record no run wrote (all
    // zero), or one in which such an appliance was never calculated, holds no verdict.
    bool Judged() const;
    // CheckMatrixConditions(8) and CheckMatrixConditions(9).
    int AllConditionsMet() const;
    // The run's cases lose their solution: a run with fans whose fan cannot deliver what the
    // chimney lacks solves none of them, and no verdict over them may read as met; the remark
    // says why. The run's own flags and remark are kept aside (not stored), so that a fan that
    // does deliver gives them back (ReleaseSolutions). Held twice, the first flags stay kept.
    void HoldSolutions(const CString &remark);
    // The flags and the remark HoldSolutions kept aside come back; nothing while none are held.
    void ReleaseSolutions();
    bool SolutionsHeld() const { return m_bGehalten; }
    // The cells are the results of another run, or of a file: what was kept aside is not theirs.
    void ForgetHeldSolutions() { m_bGehalten = false; }
    // One line for the progress window and the project view: the tried cross-section
    // (shape and sizes in m) and a mark for each of the condition types 8 to 11.
    CString GetSummaryText() const;
    // The tried cross-section alone, as the summary line begins ("rund : 0.200 m").
    CString GetQuerschnittText() const;
    // The same text for a shape code (0 round, 1 square, 2 rectangular, 3 oval), the
    // hydraulic diameter and the two sides.
    static CString FormatTriedQuerschnitt(int shape, double d, double a, double b);
    // The message of an optimisation none of whose sizes met every condition, naming the
    // largest size tried (as FormatTriedQuerschnitt writes it; the message shows its numbers
    // with the user's decimal separator) and the condition it does not meet; enteredBack says
    // that the entered sizes apply again.
    static CString NoPassingSizeMessage(const CString &size, const CString &condition, bool enteredBack);
    // The first condition of CheckMatrixConditions(8) and (9) the record does not meet, named
    // for a message: the pressure condition with the appliance and its operating state, or
    // the temperature condition with its section. Empty when both are met.
    CString DescribeFailedCondition() const;

    int GetBelegungen() const { return m_nRows; }
    int GetBelegFst() const { return m_nCols; }
    int GetAbschnittAnzahl() const { return m_nRows + 3; }
    const CAufBauE *GetAufBauE() const { return m_pAufBauE; }
    CErgebnisMatrix &GetMatrix(int n);
    const CErgebnisMatrix &GetMatrix(int n) const;
    // Section record k (chimney section k + 1); k must be below GetAbschnittAnzahl().
    CErgebnisAbschnitt &GetAbschnitt(int k) { return m_pAbschnitte[static_cast<size_t>(k)]; }
    const CErgebnisAbschnitt &GetAbschnitt(int k) const { return m_pAbschnitte[static_cast<size_t>(k)]; }

    CErgebnisMatrix m_DruckAlleVoll;                     // matrix 0
    CErgebnisMatrix m_DruckAlleTeil;                     // matrix 1
    CErgebnisMatrix m_DruckEinzelVoll;                   // matrix 2
    CErgebnisMatrix m_DruckEinzelTeil;                   // matrix 3
    CErgebnisMatrix m_DruckGrenzVoll;                    // matrix 4
    CErgebnisMatrix m_DruckGrenzTeil;                    // matrix 5
    std::unique_ptr<CErgebnisAbschnitt[]> m_pAbschnitte; // R + 3 section records
    CTypedObArray<CErgebnisStat> m_Statistik;            // statistics by run index
    double m_dZusatz1 = 0.0;
    double m_dZusatz2 = 0.0;
    double m_dZusatz3 = 0.0;
    double m_DvgwWert = 0.0;    // operating pressure of the maximum-operating-pressure check
    double m_DvgwGrenze = 0.0;  // its permitted maximum
    int m_DvgwBelegung = 0;     // occupancy of the appliance that decides the check
    int m_DvgwFeuerstaette = 0; // its appliance number
    int m_DvgwPruefen = 0;      // 1 when the check was made
    // Reserved for the cross-section an optimisation tried (shape code, three sizes):
    // zeroed, copied, not stored.
    int m_nReserve = 0;
    double m_dReserve[3] = {0.0, 0.0, 0.0};
    CString m_Hinweis; // remark of the calculation; not stored

private:
    // Visits every appliance cell the checks look at: rows and appliance counts of the
    // make-up, within the record's own sizes. Stops at the first false.
    template <class F> bool AllAppliances(F &&holds) const;
    bool IsUeberdruck() const;
    bool SectionsHold() const;
    void SerializeCells(CArchive &ar, int version, bool load);

    int m_nRows = 0;
    int m_nCols = 0;
    const CAufBauE *m_pAufBauE = nullptr; // not owned
    bool m_bGehalten = false;             // the cells' solution flags are held back (HoldSolutions)
    CString m_HinweisGehalten;            // and the remark they had
};
