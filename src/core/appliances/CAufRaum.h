#pragma once
// The installation room: how the room of the heat generators gets its combustion air, and
// the supply-air draught P_L that the chimney head adds to the pressure condition of every
// case. Four kinds of supply: an opening to the outside, a room of a ventilation network, a
// P_L entered by hand, and a combustion-air duct whose pressure loss is calculated.

#include "appliances/CVerbLuft.h"
#include "components/IZuluftRaum.h"
#include "model/CAusgabeZeile.h"
#include "model/CVRQBase.h"
#include "model/ModelPages.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"

class CAbgasZustand;
class CAufBauE;

// Supply modes.
enum : int {
    ZULUFT_HEIZRAUM = 0, // room with an opening to the outside
    ZULUFT_VERBUND = 1,  // room of a ventilation network
    ZULUFT_MANUELL = 2,  // P_L entered by hand
    ZULUFT_VERBLUFT = 3, // combustion-air duct (ZULUFT_LEITUNG)
};

class CAufRaum : public CObject, public CVRQBase, public IZuluftRaum {
    DECLARE_SERIAL(CAufRaum)
public:
    CAufRaum();
    ~CAufRaum() override;
    CAufRaum(const CAufRaum &) = delete;
    CAufRaum &operator=(const CAufRaum &) = delete;

    // --- data object
    void Serialize(CArchive &ar) override;
    void InsertTreeItems(CTreeCtrl *tree, HTREEITEM parent);
    int GetInputStatus() const { return GetOwnerStatus(); }
    void CreatePages(CPageList *pages, CWnd *parent);
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item);

    CAufRaum &CopyFrom(const CAufRaum &other);
    bool operator==(const CAufRaum &other) const;
    bool operator!=(const CAufRaum &other) const { return !(*this == other); }

    // --- IZuluftRaum
    int GetZuluftArt() const override { return m_ZuluftArt.GetValue(); }
    // The P_L of the case: the value as it stands, or in supply mode 3 the duct's pressure
    // loss for the state (stored into the value).
    double GetFoerderdruckZuluft(CAbgasZustand &state, CAufBauE *aufbau) override;

    // The P_L a room of the kind needs (0 a boiler room with an opening to the outside, 1 a
    // room of a ventilation network): the program's for those kinds, in one occupancy as in the
    // rooms of a shared chimney.
    static double PlOfKind(int kind) { return kind == ZULUFT_VERBUND ? 4.0 : 3.0; }
    // The P_L the room's page gives its supply mode: those two kinds their own, set by the
    // program; by hand the user's value, a duct its calculated loss, both left as they stand.
    // True when the mode gives it.
    bool ApplyKindRule();
    // Whether the record read last held a P_L other than its kind gives (an earlier build's
    // file, a hand-made one): the read sets the kind's value, and results calculated with the
    // value held are not this room's.
    bool ReadOtherDraught() const { return m_bReadOtherDraught; }

    // The measure that switches to a default combustion-air duct.
    void SetDefaultVerbLuft();
    // Reads section "Verbrennunsgluftzufuhr-1" of an exchange text file.
    void ImportFromText(const CString &path);
    // The room's listing lines; increments the group counter.
    void AddOutputLines(int &group, int n, CAusgabeListe &lines);
    static void ReadLimits();

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "AufRaum"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The fittings of the duct, when the air comes through one.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    // The duct's cross-section, when the air comes through one.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;

    CWDouble m_Pl;        // necessary supply-air draught, Pa
    CWShort m_ZuluftArt;  // supply mode 0..3
    CVerbLuft m_VerbLuft; // the duct of supply mode 3

    static double s_dPlmin, s_dPlmax;
    static unsigned short s_nPlUnit;

private:
    bool m_bReadOtherDraught = false;
};

// Appends a new line numbered "%02d.%d.%d" of a, b, c with the kind and returns it.
CAusgabeZeile &AddNumberedOutputLine(CAusgabeListe &lines, int a, int b, int c, int kind);
