#pragma once
// The connecting piece: the pipe section between a heat generator and the chimney (shown as
// the horizontal section of the flue-gas line in an overpressure installation). It takes
// the section calculation, the pressure pass and the file record of CRohr; it adds its own
// values and limits (settings section VERB), its names, the construction filters of the
// make-up's operating mode, the range check with the zones, the value lines of a case and
// the measures after a failed check.

#include "components/CRohr.h"

class CVerb;
class CWnd;

// What the connecting piece's pages ask of the project document beyond the numbered
// queries. The project document implements it; document query 37 (DI_DOCUMENT) hands it out.
class IVerbDocument {
public:
    virtual ~IVerbDocument() = default;
    // The piece whose pages are open.
    virtual void SetCurrentVerb(CVerb *verb) = 0;
    // The heat generator's connector: with setSizes its diameter, widths and form (and the
    // shaft's) go into the piece; returns the outlet diameter (0 when the component is no
    // heat generator).
    virtual double GetStutzenMasse(CModul *waerme, CVerb *piece, bool setSizes) = 0;
    // The document's StartIndex and group flag; the copy to the pieces of its group.
    virtual bool GetStartIndex() = 0;
    virtual bool GetGroupFlag() = 0;
    virtual void CopyVerbToGroup(CVerb *verb) = 0;
};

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
    Cond4 GetBauartFilter(long hersteller, bool shaft, long hersteller2) override;

    // --- CModul
    int GetInputStatus() override { return GetOwnerStatus(); }
    int GetVariantCode() override { return GetId2() == 1 ? 6 : 2; }
    double GetConnectorArea() override { return m_A.GetValue(); }
    CString &GetBezeichnung(CString &text) override;
    // Geometry, fittings and, with a combustion-air duct, the duct, each with its status.
    void InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) override;
    // Takes back the edited copy, computes the cross-sections, checks the limits and sets
    // the statuses of the piece and its tree items.
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    // The pages on a copy: construction, geometry, fittings and the duct; a new piece takes
    // its proposals from the heat generator and a checked neighbour.
    void CreatePages(CPageList *pages, CWnd *parent);

    // --- CRohr
    // The wall-construction commands 51702, 51708 and 51709 are not offered in overpressure.
    bool IsSystemAllowed(int sysnr) override;
    // The current record of the construction table suits the operating mode (the rule of
    // the construction filter).
    bool IsBauartSuitable() override;
    // With a construction kind always; without one not for a record that is an air-flue
    // system only.
    bool IsBauartSuitable2() override;
    // With a construction kind the insulation fills the annular gap when it is 15 mm or more;
    // without one the piece becomes a layered wall: 1 mm steel under 30 mm of insulation.
    void SetDefaultInsulation() override;
    Cond4 GetBauartFilter(long hersteller) override;
    void GetPageCaption(CString &text) override;

    // --- CVRQBase
    // F3 on the diameter: the connector-diameter proposal.
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    // The stretched length bounds the effective height and carries the zones.
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "VERB"; }
    // Shaft, L, H, the cross-section, the zones, roughness, angle, then wall, fittings and
    // duct. A zero length or a zero dimension is refused whatever the limits mode.
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The fittings, the air side's fittings of an air-flue section, the duct.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    // A section's hidden numbers, the length above the shaft (L and the listing count it) and
    // the angle of the entry into the chimney, which no page of a connecting piece shows. A
    // new piece has neither.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    // When H / L is below 0.5 the effective height becomes 0.5 L and the next side inlet
    // gets the default angle.
    void ApplyMinRise();
    // A round cross-section estimated from the heat generator's flue-gas mass flow.
    void ProposeQuerschnitt(double massFlow);
    // A thermal flue-gas damper in the fitting list.
    void SetThermalDamper();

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
