#pragma once
// The heat exchanger built into the flue-gas path: it cools the flue gas to an entered
// outlet temperature and needs an entered draught. In a calculation the gas leaves at that
// temperature through the outlet connector, and the draught plus the resistance of the two
// connector transitions is charged to the path: to the required draught when it sits in the
// connecting piece, against the available draught when it sits in the chimney.

#include "model/CModul.h"
#include "model/CRechnen.h"
#include "model/CVRQBase.h"
#include "model/CZeta.h"
#include "platform/mfc/CArray.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CAufBauE;
class CWnd;

// What the heat exchanger's pages ask of the project document: the part-load switch of its
// first heat generator (throws CInvalidArgException when there is none). The project
// document implements it; document query 37 (DI_DOCUMENT) hands it out.
class IWTauscherDocument {
public:
    virtual ~IWTauscherDocument() = default;
    virtual int GetFirstWaermeTeillast() = 0;
};

class CWTauscher : public CModul, public CVRQBase {
    DECLARE_DYNCREATE(CWTauscher)
public:
    // The make-up's heat-exchanger option.
    enum : int { WT_KEINER = 0, WT_IM_VERB = 1, WT_IM_SCHORN = 2 };

    CWTauscher();
    ~CWTauscher() override;
    CWTauscher(const CWTauscher &) = delete;
    CWTauscher &operator=(const CWTauscher &) = delete;

    CWTauscher &CopyFrom(const CWTauscher &other);
    bool operator==(const CWTauscher &other) const;
    bool operator!=(const CWTauscher &other) const { return !(*this == other); }

    // ζ of the inlet transition from the area before it (entry 6 of the fitting list), and
    // of the outlet transition into the next component's area (entry 5).
    double CalcInletTransition(double aBefore);
    double CalcOutletTransition();
    // Area and perimeter of both connectors from their form and sizes.
    void ComputeConnectors();

    CRechnen *GetRecord(int k) { return k >= 0 && k < m_Rechnen.GetSize() ? m_Rechnen.GetAt(k) : nullptr; }
    int GetRecordCount() const { return m_Rechnen.GetSize(); }

    // --- CModul
    void Serialize(CArchive &ar) override;
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) override;
    void SetNeighbourArea(double a) override;
    double GetArea() override { return m_AA.GetValue(); }
    void SetNeighbourAirArea(double) override {}
    double GetAirArea() override { return 0.0; }
    int GetInputStatus() override { return GetOwnerStatus(); }
    int GetVariantCode() override { return -1; }
    CString &GetBezeichnung(CString &text) override;
    void SetTotalLength(double) override {}
    void AddTotalLength(double) override {}
    double GetTotalLength() override { return 0.0; }
    void ResetTotalLength() override {}
    int HasJunctionFitting() override { return 0; }
    void AddResultLines(CAusgabeListe &lines, int &counter) override;
    void PrintFields(int &counter, int spare, CAusgabeListe &lines) override;
    void DeleteLastCase() override;
    int DeleteCase(int runIndex) override;
    void PassConnectionValues(int *kind, double *zeta, double *angle) override;
    // Takes back the page's copy and installation place; a changed place in single
    // occupancy changes the make-up and refills the tree.
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    // The heat-exchanger page with a copy of this one, then the split-pipe page.
    void CreatePages(CPageList *pages, CWnd *parent);

    // --- CVRQBase
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "WTAUSCHER"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // The temperatures and draughts of the loads in use and the connectors' sizes by their
    // forms.
    std::vector<CWerte *> RangeCheckedValues() override;
    // The transitions of the connectors.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    // The connectors' areas and perimeters: the page's take-over works them out anew.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    CWString m_Hersteller;
    CWString m_Typ;
    CWString m_Baujahr;
    CWDouble m_TwVL; // outlet temperature at full load, °C
    CWDouble m_PwVL; // necessary draught at full load, Pa
    CWDouble m_VVL;  // operating volume flow at full load, m³/h (a result)
    CWDouble m_TwTL; // the same at part load
    CWDouble m_PwTL;
    CWDouble m_VTL;
    CWShort m_FormE; // inlet connector: 0 round, 1 square, 2 rectangular, 3 oval
    CWDouble m_DE;   // diameter or side; the hydraulic diameter for forms 2 and 3
    CWDouble m_Lw1E;
    CWDouble m_Lw2E;
    CWDouble m_AE;   // inlet area, m²
    CWDouble m_UE;   // inlet perimeter, m
    CWShort m_FormA; // outlet connector
    CWDouble m_DA;
    CWDouble m_Lw1A;
    CWDouble m_Lw2A;
    CWDouble m_AA;      // outlet area, m²
    CWDouble m_UA;      // outlet perimeter, m
    CZeta m_Zeta;       // the two connector transitions
    int m_Teillast = 0; // 1: the part-load values apply
    int m_Reserve = 0;
    int m_WarnungVL = 0;            // a full-load case left the gas hotter than it came in
    int m_WarnungTL = 0;            // the same for the other cases
    CAufBauE *m_pAufBauE = nullptr; // not owned
    short m_nLauf = -1;             // current case index
    CWDouble m_AN;                  // area of the next component, m²

private:
    CRechnen &Current();
    CAufBauE *AufBauE() const;

    CTypedObArray<CRechnen> m_Rechnen;
    CAbgasZustand m_Out;
};
