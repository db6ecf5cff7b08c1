#pragma once
// The connecting piece: the pipe section between a heat generator and the chimney. It takes
// the section calculation, the pressure pass and the value edits of CRohr unchanged; its
// class name selects the connecting-piece branch of the pressure pass. This is the part the
// pipe-section calculation needs; the value definitions, checks and pages complete it.

#include "components/CRohr.h"

class CVerb : public CRohr {
    DECLARE_DYNCREATE(CVerb)
public:
    CVerb();
    ~CVerb() override;

    CVerb &CopyFrom(const CVerb &other);

    // --- CModul
    int GetInputStatus() override { return GetOwnerStatus(); }

    // --- CRohr
    bool IsSystemAllowed(int) override { return true; }
    // With a construction kind the insulation fills the annular gap when it is 15 mm or more.
    void SetDefaultInsulation() override;
    Cond4 GetBauartFilter(long hersteller) override;

    // --- CVRQBase
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "VERB"; }
    int CheckLimits(CString *messages, CIdList *ids) override;

    // When H / L is below 0.5 the effective height becomes 0.5 L and the next side inlet
    // gets the default angle.
    void ApplyMinRise();
    // A round cross-section estimated from the heat generator's flue-gas mass flow.
    void ProposeQuerschnitt(double massFlow);

    // --- exchanges with other programs (CVerbExchange.cpp)
    // The dimensions fragment in whole millimetres.
    CString GetMasseXml() override;
    // The VERBSTUECK element with its fittings (and the heat generator's), then the branch and
    // the next component.
    void ExportTags(CString &text, int flag) override;
    CString BuildVerbstueckTag();
    // Fills the piece from section "Verbindungsstück-1" of a project text import; false when
    // the file cannot be read.
    bool ImportFromText(const CString &path);
    // Adopts a connecting piece read from another program's calculation file.
    void TakeOverFromImport(const CVerb &source);

    double m_dVerbReserve = 0.0;
};
