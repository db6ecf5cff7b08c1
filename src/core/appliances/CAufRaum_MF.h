#pragma once
// The installation room of one appliance position in multiple occupancy. Records with the
// same room number describe one room; each scales a reference P_L with the air the
// appliances of its room draw in the current case: P_L = P_L,ref · (m / m_ref)^n.

#include "model/CVRQBase.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"

class CAufRaum_MF : public CObject, public CVRQBase {
    DECLARE_SERIAL(CAufRaum_MF)
public:
    CAufRaum_MF();
    ~CAufRaum_MF() override;
    CAufRaum_MF(const CAufRaum_MF &) = delete;
    CAufRaum_MF &operator=(const CAufRaum_MF &) = delete;

    void Serialize(CArchive &ar) override;
    int GetInputStatus() const { return GetOwnerStatus(); }
    void CreatePages(CPageList *pages, CWnd *parent);
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item);

    // Everything but the three doubles of the calculation.
    CAufRaum_MF &CopyFrom(const CAufRaum_MF &other);
    // What the row of the rooms' page edits for the room: its kind, exponent and P_L (with its
    // state), and its input status; the record keeps its place and room number.
    void TakeRoomValues(const CAufRaum_MF &row);
    // The input status is not compared.
    bool operator==(const CAufRaum_MF &other) const;
    bool operator!=(const CAufRaum_MF &other) const { return !(*this == other); }

    // P_L of the case from the two air mass flows; stored and returned.
    double CalcFoerderdruckZuluft();
    static void ReadLimits();

    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "AufRaum"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The exponent of the P_L increase: no page shows it, it follows the room's kind. Named
    // with its room.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;
    // How the messages name the room: "Aufstellraum Nr. 2", as its row on the page numbers it.
    CString RoomName() const;
    // What the input check tells of a room it refuses, one line for each value at fault, each
    // named with its room: the values of its row (no number, or out of their range) and the
    // exponent.
    CString FaultMessages();

    CWShort m_RaumArt;              // 0 "Heizraum", 1 "Lüftungsverbund"
    CWDouble m_Exponent;            // exponent n of the P_L increase
    CWDouble m_PlRef;               // reference P_L, Pa
    int m_nBelegung = 0;            // occupancy, from 1
    int m_nPosition = 0;            // position within the occupancy
    int m_nRaumNr = 0;              // room number; equal numbers form one room
    double m_dMassenstromRef = 0.0; // reference air mass flow of the room, kg/s
    double m_dMassenstrom = 0.0;    // air mass flow of the room in the current case, kg/s
    double m_dPl = 0.0;             // P_L of the case, Pa
    int m_nEinRaum = 0;             // 1 when all records carry the same room number

    static double s_dPlmin, s_dPlmax;
    static unsigned short s_nPlUnit;
};

using CAufRaumMFArray = CTypedObArray<CAufRaum_MF>;

// Where the records' pages find the document's record array: the document installs the
// source (a function that answers the array of the current document, or null).
using CAufRaumMFArraySource = CAufRaumMFArray *(*)();
void SetAufRaumMFArraySource(CAufRaumMFArraySource source);
CAufRaumMFArraySource GetAufRaumMFArraySource();

// The record whose row on the rooms' page stands for record i: records that follow each other
// with the same room number share one row, which shows the first of them.
int RowRecordOf(const CAufRaumMFArray &records, int i);

// Sizes the record array to count: appends new records, or (unless growOnly) removes the
// surplus starting at pos (-1: at index count).
void ResizeAufRaumMFArray(CAufRaumMFArray &records, int count, int growOnly, int pos);
