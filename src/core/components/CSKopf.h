#pragma once
// The chimney head: the top of the flue-gas path with the outlet, an optional insulation or
// cladding of its own above the roof, and the result records of the calculated runs. A
// pointer to it travels in the flue-gas state, so the topmost pipe section can take the
// head's creditable wall resistance into its heat transmission.
//
// Built here: the head's data, the wall-temperature iteration of its insulation, the
// publication of the creditable resistance, its value hooks and comparison. The evaluation
// of the runs and the result records complete the class.

#include <memory>
#include <utility>
#include <vector>

#include "components/CErgebnis.h"
#include "components/CErgebnis_MF.h"
#include "components/CJudgedRecords.h"
#include "components/CMuendung.h"
#include "model/CModul.h"
#include "model/CVRQBase.h"
#include "model/CWdw.h"
#include "platform/mfc/CArray.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"

class CAufBauE;
class IZuluftRaum;
class CWnd;

class CSKopf : public CModul, public CVRQBase {
    DECLARE_DYNCREATE(CSKopf)
public:
    // The most passes of the wall-temperature iteration.
    static constexpr int kMaxWandDurchlaeufe = 50;

    CSKopf();
    ~CSKopf() override;
    CSKopf(const CSKopf &) = delete;
    CSKopf &operator=(const CSKopf &) = delete;

    // The resistance and thickness of the head's insulation from its layers, iterated on the
    // inner wall temperature of the flue (agreement to 1/1000 K, at most 50 wall
    // calculations). Dh hydraulic diameter, D1 outer diameter of the flue pipe without the
    // head's layers, T flue-gas temperature, Rs the section's own wall resistance.
    void CalcWallFromLayers(double Dh, double D1, double T, double alphaA, double Rs, double alphaI);
    // m_WdwAnrechenbar := m_Wdw (the argument is not used).
    void UseWallResistance(double rw);
    // The number of wall calculations of the last CalcWallFromLayers.
    int GetWandDurchlaeufe() const { return m_nWandDurchlaeufe; }
    // The outside air temperature the iteration works against.
    double GetHeadAirTemperature() const;

    // --- result records (CSKopfResults.cpp)
    // The record of a run in single occupancy: run -1 drops the records of the last
    // calculation and starts at index 0, a run above the last one appends a record. The
    // record's conditions are reset to met. Null for a run index without a record.
    CErgebnis *StartErgebnis(short runIndex);
    // A new, empty multiple-occupancy record sized for the head's make-up (or the
    // document's); null and no record without a make-up.
    CErgebnis_MF *NewErgebnisMF();
    // The result part of a copy of the head: every case record, m_nLetzterFall and the
    // multiple-occupancy record (a missing source record leaves this head's one as it is).
    void CopyErgebnisseFrom(const CSKopf &other);
    // Index of the last record with exactly that case code; -1 when none.
    int FindErgebnis(int code) const;
    // 99 when flags has the part-load bit or no record is a part-load one; else 10 times the
    // index of the last part-load record that is no pass of the largest permissible negative
    // pressure, plus 9 (the index is (code + 1) / 10 - 1).
    int GetTeillastIndexCode(int flags) const;
    // The last record of code 9 with a secondary-air device, else the last of code 1; -1.
    int MainResultIndex() const;
    // The rule of the judged records (CJudgedRecords) over the head's records, with the
    // secondary-air device of its make-up (or the document's).
    CJudgedRecords JudgedRecords() const;
    // The record on which the verdicts of a run are judged (CJudgedRecords::JudgedIndex).
    int JudgedRecordIndex(int code) const;
    // Whether the record at the index is the one its run is judged on.
    bool IsJudgedRecord(int index) const;
    // The run of the largest draught handed to the record at the index
    // (CJudgedRecords::LargestDraughtOf).
    int LargestDraughtRecordOf(int index) const;
    // 1 when the results belong to the current input and every judged record meets every
    // condition (multiple occupancy: the flag of its run).
    int AllConditionsMet() const;
    // Hands each run of the largest permissible negative pressure to the run it belongs to.
    void MergeTeillastErgebnisse();
    void DeleteLastCase() override;
    // Frees the record of the run; the last case record takes its place. Returns the index.
    // Throws CInvalidArgException for an index at or below m_nLetzterFall outside the list.
    int DeleteCase(int index) override;
    // The statistics of a run: flag and length replaced, iterations added. Throws
    // CInvalidArgException for an index outside the records (multiple occupancy: more than
    // one past the last entry).
    void SetErgebnisStat(int index, bool dinFlag, int iterations, double length);
    // Every case record takes its Pze as its Pz (a fan covers the difference); the
    // conditions of every record are decided again on the new values.
    void CopyPzeToPz();
    // A run in which a secondary-air device or an exhaust-air opening lets air in: the
    // appliance gets what the device holds against the installation room (heldAtDevice) less
    // the pieces and sections between them and plus its flue gas's change of speed into the
    // junction, and tolerates allowedAtDevice there (its limit with those pieces, sections and
    // that change, as the device books its need at the junction). A room-sealed appliance gets
    // the room's draught (roomDraught) on top, less what its own supply needs (the record's
    // P_B). The record keeps its Pz; its Pze becomes the largest Pz that leaves the appliance
    // its limit, and the check of the largest draught is decided on that margin. In a normal run
    // allowedAtDevice is what the appliance needs at the device, in the same booking: a
    // room-sealed appliance that gets less fails its pressure condition by the lack (Pze that
    // much above Pz); every other normal run stays as the balance left it.
    void JudgeDraughtBehindDevice(int run, double allowedAtDevice, double heldAtDevice, double roomDraught);
    // A run of the largest draught in which a draught diverter lets air in: where the pieces
    // below it give the appliance more than it tolerates
    // (needAtOpening, its limit at the opening less what they give, below 0), no air it lets in
    // takes that off, and the appliance gets that much too much. Other runs stay as the
    // balance left them.
    void JudgeDraughtBelowOpening(int run, double needAtOpening);
    // What a room-sealed appliance's own air supply needs in a case with secondary air (code):
    // the P_B of the same case without the device, which draws its air from the installation
    // room; fallback when that case has no record.
    double OwnSupplyDraught(int code, double fallback) const;

    // --- listings and report variables (CSKopfListing.cpp)
    void AddResultLines(CAusgabeListe &lines, int &counter) override;
    // The subtrees of the next and the branch component, then the head's own input rows.
    void PrintTree(int &counter, int spare, CAusgabeListe &lines) override;
    // The head's rows of the input listing; nothing (and no new line number) without
    // insulation or cladding.
    void AddInputLines(int &counter, CAusgabeListe &lines);
    // What the single-occupancy report defines: "FunktionOK" ("%d" of AllConditionsMet), then
    // the 22 variables in their order.
    std::vector<std::pair<CString, CString>> ListReportVariables();

    // --- result texts and value lines (CSKopfHtml.cpp)
    void GetResultHtml(CString &html) override;
    CString GetResultHtmlSingle();
    CString GetResultHtmlMulti();
    // The multiple-occupancy table for the case indices of the passes F0..F6 (-1 not run).
    CString GetResultHtmlMultiFor(const int (&mfFall)[7]);
    static CString FormatHtmlCell(const CString &first, unsigned symbolId, double value, int status,
                                  const CString &unit);
    static CString FormatHtmlRow(unsigned firstId, unsigned symbolId, double value, int status,
                                 const CString &unit);
    static CString GetLastfallText(int code);
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;
    int GetValueLinesSingle(int &cookie, CString &label, CString &value, CString &unit, int selector);
    // Multiple occupancy: the lines of the function check; single occupancy: nothing.
    void PrintFields(int &counter, int spare, CAusgabeListe &lines) override;
    void PrintFieldsMultiFor(int &counter, CAusgabeListe &lines, const int (&mfFall)[7]);
    // The lines of one result matrix; 1 when every listed cell had a result. A failed or
    // missing result clears verdict.
    int AddMatrixLines(int counter, CAusgabeListe &lines, int matrix, unsigned titleId, bool &verdict,
                       bool pressureRows, int form);
    // The multiple-occupancy form for the case indices of the passes F0..F6.
    int GetValueLinesMultiFor(int &cookie, CString &label, CString &value, CString &unit, int selector,
                              const int (&mfFall)[7]);

    bool operator==(const CSKopf &other) const;
    bool operator!=(const CSKopf &other) const { return !(*this == other); }

    // --- evaluation, copy and file record (CSKopfEvaluate.cpp)
    // Turns the state arriving from the top chimney section into the outlet values of the
    // case and decides its conditions into the case's record. Throws CInvalidArgException
    // for a run index beyond the next one.
    CAbgasZustand *EvaluateOutlet(const CAbgasZustand *in, short caseCode, short runIndex);
    // The head's data, the outlet and every result record (not the document link, the
    // multiple-occupancy case indices nor the outgoing state).
    void CopyFrom(const CSKopf &other);
    bool IsEqual(const CSKopf &other) const { return *this == other; }
    bool IsDifferent(const CSKopf &other) const { return !(*this == other); }
    void Serialize(CArchive &ar) override;
    // One report variable per call (name and value text); 0 after the last. The caller starts
    // with *iterator 0. A head without records gives the names with empty values.
    int DefineReportVariables(int *iterator, CString *value, CString *name);

    // --- CModul
    // Single occupancy: the outlet evaluation. Multiple occupancy: run -1 starts an empty
    // result record, which the document fills afterwards; the state passes unchanged.
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    // The start of the pressure walk: outside air of the case and the outlet's wind pressure
    // as the first (negative) draught; none in the pass of the largest negative pressure.
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) override;
    CString &GetBezeichnung(CString &text) override;
    // One child item "Zusätzliche Wärmedämmung" with the head's status, when there is none.
    void InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) override;
    // Takes back the copies of the head page and the outlet page, marks the document
    // modified when they differ, and sets the statuses: the outlet's by its own check, the
    // head's by its check only for insulation kinds 1 and 2, and 2 after an outlet error.
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    // The outlet page with a copy of the outlet data, then the head page with a copy of the
    // head.
    void CreatePages(CPageList *pages, CWnd *parent);
    void SetNeighbourArea(double a) override { m_ANachbar.SetValue(a); }
    double GetArea() override { return m_ANachbar.GetValue(); }
    int GetInputStatus() override { return GetOwnerStatus(); }

    // --- CVRQBase
    // F3 on m_Wdw in state 0: 0.1 as a result value, layer calculation off.
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    // 1 for m_Wdw (entered: layer calculation off); a layer value becomes entered (0).
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "SKOPF"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // The insulation's resistance and thickness.
    std::vector<CWerte *> RangeCheckedValues() override;
    // The layers of an insulation worked out from them, with their material values.
    std::vector<CWerte *> OtherNumbers() override;
    // Without an insulation its thickness and thermal resistance: the calculation and the
    // listing take them only with one.
    std::vector<CWerte *> IdleNumbers() override;
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;

    CWShort m_DaemmArt;        // 0 none, 1 open air, 2 open air and cold area, 3 back-ventilated cladding
    CWDouble m_Wdw;            // thermal resistance of the head insulation, m²·K/W
    CWDouble m_DaemmDicke;     // thickness of the insulation, m
    CWDouble m_WdwAnrechenbar; // creditable resistance used by the calculation, m²·K/W
    CWDouble m_AlphaA;         // outer heat-transfer coefficient of the head, W/(m²·K)
    CWDouble m_ANachbar;       // area handed by the neighbouring section, m²
    CWDouble m_DhAussen;       // outer hydraulic diameter at the head, m (written by the evaluation)
    CWdw m_Wand;               // the head's insulation layers
    int m_WdwAusSchichten = 0; // 1: the resistance is computed from the layers
    CMuendung m_Muendung;      // the outlet
    double m_dReserve = -1.0;
    int m_QFormKopf = 0;                            // shape handed to the layer calculation
    CAufBauE *m_pAufBauE = nullptr;                 // not owned
    IZuluftRaum *m_pAufRaum = nullptr;              // the installation room; not owned
    int m_Luftfall1 = 0;                            // multiple occupancy: pressure check in air case 1
    int m_MFFall[7] = {-1, -1, -1, -1, -1, -1, -1}; // multiple occupancy: case indices, -1 not run
    CTypedObArray<CErgebnis> m_Ergebnisse;          // single occupancy: record k belongs to run k
    int m_nLetzterFall = -1;                        // index of the last case record; -1 none
    std::unique_ptr<CErgebnis_MF> m_pErgebnisMF;    // multiple occupancy; null in single occupancy
    int m_bMFErfuellt = 0;                          // multiple occupancy: all conditions met

private:
    // The heat transmission at the head (outer heat transfer, insulation, wall) and the
    // temperatures at the outlet of the case; the ambient temperature goes into the sums.
    void CalcOutletTemperatures(CAbgasZustand &S, CErgebnis &R, double Tu);
    // A run of the largest draught decided anew on a Pze that leaves the appliance its limit.
    static void JudgeLargestDraught(CErgebnis &R, double pze);
    struct ReportCursor {
        int counter = 0;
        int main = -1;
        int teillast = -1;
    };
    ReportCursor m_Report;
    bool IsUeberdruckAufbau() const;
    void AddHtmlCaseRows(CString &html, const CErgebnis &record);
    // Single occupancy's value lines: the groups of condition lines, then the details of one record.
    int ValueLineGroup(int group, const CAufBauE *aufbau, CString &title) const;
    int ConditionValueLine(CString &label, CString &value, CString &unit, const CAufBauE *aufbau,
                           bool ueberdruck);
    int DetailValueLine(int index, CString &label, CString &value, CString &unit, const CAufBauE *aufbau,
                        bool ueberdruck);
    // The counter is handed to the caller as its cookie, so the caller sees the line's kind (0-39
    // conditions, 100-109 details) and may move on to a line of its own choosing.
    int m_nValueCounter = -1;
    bool m_bValueLinesRunning = false;
    struct MFLineState {
        int belegung = 0, geraet = 0, row = 0;
    } m_MFLines;
    CAbgasZustand m_Out;
    int m_nWandDurchlaeufe = 0;
};
