#pragma once
// The individual resistances (fittings) of a flue-gas section and their resistance
// coefficients ζ: bends and knees by angle, the junction coefficients of EN 13384-2, the
// transitions between cross-sections (sharp or conical), the Y-piece, a silencer and an
// exhaust flap. Every pipe section owns one; the sum enters the section's form resistance.

#include "model/CVRQBase.h"
#include "model/CZetaEintrag.h"
#include "platform/mfc/CObject.h"

// Fitting type codes.
enum : short {
    ZT_FREI = 0,     // free entry: ζ as entered
    ZT_KNICK_A = 1,  // table A by angle
    ZT_KNICK_B = 2,  // table B by angle
    ZT_BOGEN_C1 = 3, // tables C and D by angle 60-90°
    ZT_BOGEN_D1 = 4,
    ZT_BOGEN_C2 = 5,
    ZT_BOGEN_D2 = 6,
    ZT_BOGEN_C3 = 7,
    ZT_BOGEN_D3 = 8,
    ZT_ABZWEIG = 12,           // junction (computed by the section)
    ZT_HOSE = 14,              // Y-piece, table E by angle
    ZT_UEBERG_GK = 15,         // transition large -> small, sharp
    ZT_UEBERG_GK_KONISCH = 16, // transition large -> small, conical
    ZT_UEBERG_KG = 17,         // transition small -> large, sharp
    ZT_UEBERG_KG_KONISCH = 18, // transition small -> large, conical
    ZT_KNICK_STUECK = 19,      // ζ per piece × count (a bend)
    ZT_REVISION = 20,
    ZT_KNICK_STUFEN = 25,     // count × 0.2 / 0.3 / 0.4 by angle
    ZT_HOSE_ZVH_EINFACH = 29, // Y-piece presets
    ZT_HOSE_ZVH_ABZWEIG = 30,
};

// Warning flags of the last calculation.
enum : int {
    ZW_KONISCH = 0x20,     // a conical transition was computed
    ZW_VERHAELTNIS = 0x40, // area ratio of the sharp transition outside 0.4 to 0.8
};

class CZeta : public CVRQBase, public CObject {
    DECLARE_DYNCREATE(CZeta)
public:
    static constexpr int kEintraege = 7;
    static constexpr int kFreieEintraege = 4; // entries 0-3: entered or preset fittings
    static constexpr int kAbzweig = 4;        // the section's junction entry
    static constexpr int kUebergangKG = 5;    // transition small -> large
    static constexpr int kUebergangGK = 6;    // transition large -> small

    CZeta();
    CZeta(const CZeta &other);
    CZeta &operator=(const CZeta &other);
    ~CZeta() override;

    // --- CVRQBase
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    // A row's count, angle or ζ, or a flap coefficient, was entered: a count of 0 removes the
    // fitting, a new count or angle recomputes a coefficient the user did not type, a typed
    // coefficient keeps the proposal state only when it equals the proposal.
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "ZETA"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The coefficient of an entered transition large -> small.
    std::vector<CWerte *> OtherNumbers() override;
    // The angles of the transitions: a sharp one takes none, a conical one the angle of its own
    // field, which the run gives the entry. (The free entries' angles are the section's inlet
    // angle too, whatever their type.)
    std::vector<CWerte *> IdleNumbers() override;
    // The junction entry, which the sum of a single project takes as it stands, and the
    // transition small -> large that the page does not show.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;

    // --- coefficients
    // ζ of entry i by its type (stored into the entry; returns it).
    double CalcEntryZeta(int i);
    // ζ of an entry by its type, the entry left as it is.
    static double EntryZeta(const CZetaEintrag &e);
    // Recomputes entries 0-3 and the transitions (A own area, A_n area of the section
    // before, A_t area of the section after, q1/q2 the junction's flows) and returns the
    // rounded sum of all coefficients.
    double CalcZetaValues(double A, double An, double At, double q1, double q2, int noTransition);
    // Junction coefficients of EN 13384-2. With i >= 0 entry i takes count 1 and the
    // rounded value. Returns the unrounded value; 0 when an area or flow is 0.
    double CalcZeta13(int i, double A1, double A2, double q1, double q2, double angle);
    double CalcZeta23(int i, double A1, double A2, double q1, double q2, double angle);
    // Sharp transitions into entry 6 (large -> small, r = A2/A1) and entry 5 (small -> large,
    // r = A1/A2). Return the coefficient.
    double CalcTransitionLargeSmall(double A1, double A2);
    double CalcTransitionSmallLarge(double A1, double A2);
    // Conical transitions into entry 5 (small -> large) and entry 6 (large -> small).
    double CalcTransitionSmallLargeConical(double angle, double A1, double A2);
    double CalcTransitionLargeSmallConical(double angle, double A1, double A2);

    // The coefficient tables by themselves (rounded to 1/100).
    static double BendTableZeta(int type, double angle, int count);
    static double YPieceTableZeta(double angle);
    static double SharpLargeSmallZeta(double r);
    static double SharpSmallLargeZeta(double r);
    static double ConicalSmallLargeZeta(double angle, double r);
    static double ConicalLargeSmallZeta(double angle, double r);
    static double Zeta13(double A1, double A2, double q1, double q2, double angle);
    static double Zeta23(double A1, double A2, double q1, double q2, double angle);

    // ζ of the first entry 0-3 of the junction type; false when there is none.
    bool GetJunctionZeta(double &zeta) const;
    // True when an entry from i on (up to entry 3) is a bend of type 1, 2 or 19.
    bool HasBendFrom(int i) const;

    // --- list upkeep
    // Fills entry i (or the first free one when i < 0) from a preset text "name;kind;type;
    // computed;value;second value". Returns the entry's index, -1 when none is free.
    // maxAngle >= 1 raises the upper angle limit of a computed bend of type 1 or 2.
    int ParseEntry(const CString &text, int i, double maxAngle = 0.0);
    // Adds one fitting from the presets (table SONST, key ZETA) into the first free entry from
    // entry from on. Returns the entry index or -1 (count 0, no qualifying preset, or no free
    // entry).
    int AddPresetFitting(int type, double angle, int flag, int mask, int count,
                         const CString &name = CString(), int from = 0);
    // The Y-piece entry; perStandard: the make-up has a Y-piece per EN 13384-1, kind: its
    // kind (1 simple). False (after the message) when no entry is free.
    bool SetYPiecePreset(bool perStandard, int kind);
    void RemoveYPiecePresets();
    // Appends the used entries 0-3 of other into the free entries; false (after the
    // message) when they do not all fit.
    bool MergeEntries(const CZeta &other);
    // Removes entry i (0-3) and moves the following entries up.
    void RemoveEntry(int i);
    // Removes every entry 0-3 of that type.
    void RemoveType(int type);
    void ClearEntry(int i);
    void ClearAll();
    // The first entry from from to 3 that is not used; -1 when none.
    int FirstFreeEntry(int from = 0) const;
    // The rounded sum of the coefficients as the last calculation left them.
    double GetZetaSumme() const;

    void CopyFrom(const CZeta &other);
    bool operator==(const CZeta &other) const;
    bool operator!=(const CZeta &other) const { return !(*this == other); }
    void Serialize(CArchive &ar) override;

    CZetaEintrag &Eintrag(int i) { return m_Eintrag[i]; }
    const CZetaEintrag &Eintrag(int i) const { return m_Eintrag[i]; }
    // The name a listing prints for entry i: its text, else (an entry the program set without
    // one, such as a chimney's entry fitting in an older file) the name of its kind.
    CString EntryName(int i) const;
    int GetWarnFlags() const { return m_nWarnFlags; }
    // The values behind the warning flags, named in the hint of the measures text: one line
    // per flag, "Übergang groß -> klein: Querschnittsverhältnis 0.30 (Bereich 0.40 bis 0.80)";
    // empty without a flag.
    CString DescribeWarnings() const;
    bool IsMultiOccupancy() const;

    // Reads the limits again at the next construction (after the settings changed, tests).
    static void ResetLimits();

    CZetaEintrag m_Eintrag[kEintraege];
    // silencer
    CWString m_SchallText;         // control 1106
    CWString m_SchallText2;        // control 1215
    CWDouble m_SchallDruck;        // pressure, Pa (control 1108)
    CWDouble m_SchallZeta;         // ζ (control 1109)
    int m_nSchallZetaAddieren = 1; // 1: the silencer's ζ is added to the sum
    // transition large -> small: mode (0 sharp, 1 conical, 2 entered, 3 none), ζ, cone angle
    CWShort m_GKModus;   // control 1157
    CWDouble m_GKZeta;   // control 1105
    CWDouble m_GKWinkel; // control 1104
    // transition small -> large
    CWShort m_KGModus; // control 1132
    CWDouble m_KGZeta; // control 1107
    CWDouble m_KGWinkel;
    // exhaust flap
    CWShort m_KlappeVorhanden; // control 1216
    CWDouble m_KlappeAuf;      // ζ open (control 1218)
    CWDouble m_KlappeZu;       // ζ closed (control 1220)
    CWString m_KlappeText1;    // control 1216
    CWString m_KlappeText2;    // control 1217
    int m_nWarnFlags = 0;
    // area ratio of the last sharp transition large -> small that left its range; 0 when
    // not known (not stored: a project read from a file has the flag without the ratio)
    double m_dWarnVerhaeltnis = 0.0;
    double m_dWarnWinkel = 0.0; // the same for the angle of a conical widening
    int m_nOwnerId = 0;

private:
    void DefineValues();
    void SetEntryText(int i, unsigned stringId);
    // Entry i (when i >= 0) takes count 1 and the rounded junction coefficient z; returns z.
    double StoreJunctionZeta(int i, double z);
    bool ComputedEntryZeta(int i, double &zeta);
};
