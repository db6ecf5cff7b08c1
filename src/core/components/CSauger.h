#pragma once
// The flue-gas fan of a project: whether a draught-regulating damper is fitted and its
// draught loss, the flue-gas temperature, volume flow and density at the fan, the draught
// the fan must deliver, the chosen product with its curve, and the resistance of the fan
// out of operation. It takes no part in the chain calculation: the document hands it the
// operating data of a calculated case and the fan works out its operating point from them.

#include "model/CModul.h"
#include "model/CVRQBase.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CHerstellTable;

class CSauger : public CModul, public CVRQBase {
    DECLARE_SERIAL(CSauger)
public:
    CSauger();
    ~CSauger() override = default;

    // --- component (the fan is not part of the chain)
    void Serialize(CArchive &ar) override;
    CAbgasZustand *Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) override {
        return nullptr;
    }
    CString &GetBezeichnung(CString &text) override;
    int GetInputStatus() override { return GetOwnerStatus(); }

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override;
    int CheckLimits(CString *messages, CIdList *ids) override;
    // Manufacturer, type, volume flow, draught requirement, temperature and standstill
    // resistance; the cookie counts the caller's lines (0 starts).
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    void CopyFrom(const CSauger &other);
    bool operator==(const CSauger &other) const;
    bool operator!=(const CSauger &other) const { return !(*this == other); }

    // The operating data of a calculated case; the caller has set the air pressure and the
    // run values (mass flow, temperature, gas constant, densities, velocity) before.
    void SetOperatingData(double sE, double p, bool presetDamper, int noDamper, int merker, double area);
    // Density, velocity, volume flow, damper coefficient and draught requirement at the fan.
    // A density or velocity that gives no finite number (no operating data yet) leaves the
    // values that depend on it unchanged.
    void CalcOperatingPoint();
    // The resistance pressure of the fan out of operation: Omega · a² / b.
    double CalcStillstandDruck(double a, double b);
    // The pressure the chosen fan's curve gives at the volume flow m_V, for the flue gas's
    // density at the fan (the curves hold for air of 1.2 kg/m³), to 0.1 Pa.
    double DeliveredPressure() const;
    // Whether the chosen fan can be used: it delivers the draught requirement at the volume
    // flow, within its curve's range. Where the volume flow or the requirement has been
    // typed, the fan must also cover the case's own operating point.
    bool CoversDraught() const;
    // The fan sheet of the report; *number is incremented before each heading.
    void AddOutputLines(int *number, CAusgabeListe &lines);

    // The manufacturer table the sheet and older files use (the database's unless another is
    // installed; null restores it).
    static void SetHerstellTable(CHerstellTable *table);

    // An older manufacturer text "name<char><tab>number": the name before the separating
    // character; hnr receives the number (when given). False when the text holds no tab.
    static bool SplitHerstellerText(const CString &text, CString *name, int *hnr);

    CWShort m_Klappe;        // 1 with damper, 0 without, -1 not chosen
    CWDouble m_PKlappe;      // draught loss of the damper, Pa
    CWDouble m_ZetaKlappe;   // ζ of the damper
    CWDouble m_T;            // flue-gas temperature at the fan, °C
    CWDouble m_V;            // flue-gas volume flow, m³/h
    CWDouble m_RhoAustritt;  // flue-gas density at the fan, kg/m³
    CWDouble m_Zugbedarf;    // draught requirement, Pa
    CWShort m_MitStillstand; // the resistance out of operation is considered
    CWString m_Hersteller;
    int m_HerstellerAusListe = 1;
    int m_HNR = -1;
    CWString m_Typ;
    int m_TypAusListe = 1;
    CWDouble m_VolMin, m_VolMax;     // range of the fan curve, m³/h
    CWDouble m_KA, m_KB, m_KC, m_KD; // p = A·V³ + B·V² + C·V + D
    CWDouble m_PFoerder;             // pressure the fan delivers at the operating point, Pa
    CWDouble m_Omega;                // resistance coefficient out of operation
    CWDouble m_PStillstand;          // resistance pressure out of operation, Pa
    CString m_SaugerText;
    int m_Merker1 = 1;
    int m_Merker2 = 1;
    int m_ZuegeVereint = 0;     // two flues are combined
    double m_TRechnung = 0.0;   // flue-gas temperature from the calculation, °C
    double m_RGas = 0.0;        // gas constant, J/(kg·K)
    double m_PLuft = 0.0;       // air pressure, Pa
    double m_Massenstrom = 0.0; // kg/s
    double m_RhoKlappe = 0.0;
    double m_WKlappe = 0.0;
    double m_RhoSauger = 0.0;
    double m_WSauger = 0.0;     // velocity at the fan, m/s
    double m_SE = 0.0;          // flow safety coefficient of the case
    double m_PVerfuegbar = 0.0; // pressure balance of the case, Pa
    double m_AQuer = 0.0;       // cross-section at the fan, m²
    double m_ZetaHose = 0.7;    // ζ of the Y-piece joining two flues
    int m_OhneKlappe = 0;       // the case has no damper choice

private:
    void DefineValues();
    // The manufacturer text for display (an older "name<char><tab>number" text cut).
    CString HerstellerName() const;
    static CString CutAtTab(const CString &text);
};
