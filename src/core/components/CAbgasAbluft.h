#pragma once
// The exhaust-air opening of a flue-gas and exhaust-air system: an opening of given cross-
// section and individual resistances through which room exhaust air enters the flue and is
// carried away with the flue gas. It lives like a secondary-air device (data, per-case sets,
// calculated only in cases with the secondary-air bit); it adds the geometry of the opening
// and its own resistances, and replaces the mixing, the listings, the pages and the limits.
// The inherited inlet temperature and humidity are those of the exhaust air, the secondary-
// air mass flow is the exhaust-air mass flow.

#include "components/CNebenLuft.h"
#include "model/CZeta.h"

class CAbgasAbluft : public CNebenLuft {
    DECLARE_SERIAL(CAbgasAbluft)
public:
    CAbgasAbluft();
    ~CAbgasAbluft() override;

    // --- component
    void Serialize(CArchive &ar) override;
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    // A child item for the individual resistances (item data 1).
    void InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) override;
    CString &GetBezeichnung(CString &text) override;
    void AddResultLines(CAusgabeListe &lines, int &counter) override;
    void PrintFields(int &counter, int spare, CAusgabeListe &lines) override;
    // The opening page on a copy of this opening and the resistance page on the copy's
    // resistances.
    void CreatePages(CPageList *pages, CWnd *parent) override;
    // Fills one result set: geometry, exhaust-air density, volume flow and velocity, the
    // mixture, the junction zeta, the supply-air draught and the draught of the opening.
    // Throws CCalcExeption when the numbers are not finite (no area, no flow).
    void CalcMixing(CNebWerte &set, CAbgasZustand &state, int flag) override;

    // --- value owner
    void OnUnitChanged(CWerte *value) override;
    CString GetSection() const override { return "ABGASABL"; }
    // The opening's own fields; its resistances are checked on their own page.
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The individual resistances.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    void CopyFrom(const CAbgasAbluft &other);
    bool operator==(const CAbgasAbluft &other) const;
    bool operator!=(const CAbgasAbluft &other) const { return !(*this == other); }

    // An open hole: in a normal run it passes what the appliance needs at its height against its
    // own intake (a room-sealed appliance's own supply on top), never below 0; in a run of the
    // largest draught nothing holds the junction but its own loss.
    double ReferenceFor(double need, int load, bool normalRun) const override;
    // the opening charges the joined flow's dynamic pressure whatever its stored active flag
    bool ChargesJoinedFlow() const override { return true; }

    // The exhaust-air volume flow the page shows: "*" before the first calculation.
    CString GetVolumenstromText() const;
    // Reads the limits again at the next construction (tests, changed settings).
    static void ResetLimits();

    // --- values, in order
    CWShort m_QForm;      // 0 round, 1 square, 2 rectangular, 3 oval
    CWDouble m_Dh;        // diameter, or the hydraulic diameter of the other shapes, m
    CWDouble m_Weite1;    // width 1 (side of a square), m
    CWDouble m_Weite2;    // width 2, m
    CWDouble m_Flaeche;   // area of the opening AA, m²
    CWDouble m_Umfang;    // its perimeter, m
    CWDouble m_ZetaSumme; // sum of the opening's individual resistances (result)
    CZeta m_Zeta;         // individual resistances of the opening

private:
    void DefineValues();
};
