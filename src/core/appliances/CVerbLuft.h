#pragma once
// A duct that brings combustion air to the appliances: geometry, supply-air temperature,
// fittings and, per calculated case, the state of the air and the pressure loss (EN 13384-1
// for the supply air: air properties from the temperature, Colebrook friction, a flow safety
// coefficient of 1.2 and the junction terms of the flue-gas state).
//
// Two views of one duct: the value objects below are what the duct computes, stores, lists
// and checks; the plain numbers of IVerbLuft are what the pipe sections read and write. Every
// operation starts by taking over the numbers a pipe section changed since the last
// operation (SyncFromInterface) and ends by publishing the values again (SyncToInterface),
// so the two never disagree for a caller on either side.

#include <memory>

#include "appliances/CVerbLuftWerte.h"
#include "components/IVerbLuft.h"
#include "model/CAusgabeZeile.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"

class CAbgasZustand;
class CAufBauE;
class CGrunddaten;

class CVerbLuft : public CObject, public IVerbLuft {
public:
    explicit CVerbLuft(CAufBauE *owner = nullptr);
    CVerbLuft(const CVerbLuft &other);
    CVerbLuft &operator=(const CVerbLuft &other);
    ~CVerbLuft() override;

    // --- data object
    void Serialize(CArchive &ar) override;
    virtual void CopyFrom(const CVerbLuft &other);
    virtual bool IsClassName(const CString &name) const { return name == "CVerbLuft"; }
    bool operator==(const CVerbLuft &other) const;
    bool operator!=(const CVerbLuft &other) const { return !(*this == other); }

    // --- IVerbLuft
    std::unique_ptr<IVerbLuft> Clone() const override;
    void CopyFrom(const IVerbLuft &other) override;
    bool IsEqual(const IVerbLuft &other) const override;
    double CalcFrictionFactor(double re, double roughness, int flag) override;
    double CalcPressureLoss(CAbgasZustand &state, short caseCode, short caseIndex, int a, int b) override;
    void ResetResults() override;
    bool GetCaseFlow(int runIndex, double *w, double *rho) const override;
    int GetRunCount() const override { return m_Werte.GetSize(); }
    bool GetRunValues(int run, VerbLuftLauf &out) const override;

    // --- duct
    void SetOwner(CAufBauE *owner);
    CAufBauE *GetOwner() const { return m_pAufBauE; }
    // Colebrook; dh 0 means the duct's diameter. Re below 2300 counts as 2300.
    double CalcFrictionFactor(double re, double roughness, double dh);
    // The Colebrook iteration with a round limit; after the limit the last iterate stands.
    static double CalcColebrook(double re, double roughness, double dh, int maxRounds = kColebrookRounds);
    static constexpr int kColebrookRounds = 50;
    // Area, perimeter and hydraulic diameter from diameter, sides and shape; the hydraulic
    // diameter is written into the diameter.
    void ComputeCrossSection();
    // The duct's listing lines, numbered (group, 0, 0).
    void AddOutputLines(int group, int n, CAusgabeListe &lines) override;
    int GetCaseIndex() const { return m_nFallIndex; }
    CVerbLuftWerte *GetWerte(int i) const { return m_Werte.GetAtOrNull(i); }
    int GetWerteCount() const { return m_Werte.GetSize(); }
    static void ReadLimits();

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "VerbLuft"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The duct's own fittings.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    // The cross-section its page works out from the shape and the sizes (the loss takes it);
    // worked out anew where it is no number.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;
    CWDouble *SupplyAirTemperature() override { return &m_TL; }
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    // --- values (with m_Laenge and m_Zeta of IVerbLuft)
    CWDouble m_Durchmesser; // d, m; the hydraulic diameter once the cross-section is computed
    CWDouble m_Weite1;      // clear width 1, m
    CWDouble m_Weite2;      // clear width 2, m
    CWShort m_QForm;        // 0 round, 1 square, 2 rectangular, 3 oval
    CWDouble m_Flaeche;     // area A, m²
    CWDouble m_Umfang;      // perimeter U, m
    CWDouble m_Rauigkeit;   // mean roughness r, m
    CWDouble m_TL;          // supply-air temperature, °C
    CWDouble m_SE;          // flow safety coefficient
    CWDouble m_ZetaSum;     // sum of zeta
    int m_nBildNr = 0;      // picture shown on the duct page

    // --- limits shared by all ducts
    static double s_dLmin, s_dLmax, s_dDhmin, s_dDhmax, s_drmin, s_drmax, s_dTlmin, s_dTlmax;
    static unsigned short s_nUnitL, s_nUnitD, s_nUnitR, s_nUnitT;

protected:
    // Pulls what a pipe section wrote into the plain numbers; publishes the values.
    void SyncFromInterface();
    void SyncToInterface();

    CTypedObArray<CVerbLuftWerte> m_Werte; // per-case records
    CAufBauE *m_pAufBauE = nullptr;        // owner, not owned
    CGrunddaten *m_pGrunddaten = nullptr;  // the owner's basic data, not owned
    int m_nFallIndex = -1;                 // record of the current case

private:
    void DefineValues();
    void CopyDuct(const CVerbLuft &other);

    // What was last published into the plain numbers, to see what a pipe section changed.
    struct Mirror {
        int form = 0;
        double d = 0.0, dh = 0.0, w1 = 0.0, w2 = 0.0, r = 0.0, a = 0.0, u = 0.0, zeta = 0.0;
    } m_Mirror;
};
