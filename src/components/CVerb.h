#pragma once
// The connecting piece: the pipe section between a heat generator and the chimney (shown as
// the horizontal section of the flue-gas line in an overpressure installation). It takes
// the section calculation, the pressure pass and the file record of CRohr; it adds its own
// values and limits (settings section VERB), its names, the construction filters of the
// make-up's operating mode, the range check with the zones, the value lines of a case and
// the measures after a failed check.

#include "components/CRohr.h"

class CVerb : public CRohr {
    DECLARE_DYNCREATE(CVerb)
public:
    CVerb();
    ~CVerb() override;

    CVerb &CopyFrom(const CVerb &other);

    // The limits and remembered units of section VERB, read by the first connecting piece
    // of the run; ResetLimits makes the next one read them again (settings changed, tests).
    static void LoadLimits();
    static void ResetLimits();
    void DefineValues();

    // The diameter of a circle of half the area, rounded to 1/1000 m: the proposal for the
    // connecting piece behind a Y-piece.
    static double HalfAreaDiameter(double area);
    // The construction filter for the shaft or the inner pipe, by the operating mode; with a
    // second manufacturer (not -1) either manufacturer qualifies.
    Cond4 GetBauartFilter(long hersteller, bool shaft, long hersteller2);

    // --- CModul
    int GetInputStatus() override { return GetOwnerStatus(); }
    int GetVariantCode() override { return GetId2() == 1 ? 6 : 2; }
    double GetConnectorArea() override { return m_A.GetValue(); }
    CString &GetBezeichnung(CString &text) override;

    // --- CRohr
    bool IsSystemAllowed(int) override { return true; }
    // With a construction kind the insulation fills the annular gap when it is 15 mm or more.
    void SetDefaultInsulation() override;
    Cond4 GetBauartFilter(long hersteller) override;
    void GetPageCaption(CString &text) override;

    // --- CVRQBase
    // F3 on the diameter: the connector-diameter proposal.
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    // The stretched length bounds the effective height and carries the zones.
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "VERB"; }
    // Shaft, L, H, the cross-section, the zones, roughness, angle, then wall, fittings and
    // duct. A zero length or a zero dimension is refused whatever the limits mode.
    int CheckLimits(CString *messages, CIdList *ids) override;
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    // When H / L is below 0.5 the effective height becomes 0.5 L and the next side inlet
    // gets the default angle.
    void ApplyMinRise();
    // A round cross-section estimated from the heat generator's flue-gas mass flow.
    void ProposeQuerschnitt(double massFlow);
    // A thermal flue-gas damper in the fitting list.
    void SetThermalDamper();

    double m_dVerbReserve = 0.0;
};
