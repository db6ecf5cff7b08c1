#pragma once
// The chimney section: a vertical section of the flue-gas path between the connecting piece
// (or a junction) and the chimney head. All its data, its file record and its calculation
// are the pipe section's; the chimney section adds the limits and definitions of its values,
// its answers to edits and unit changes, its limit check and sketch lines, its names, the
// choice of constructions that suit it, the insulation measure and the pressure walk over
// the tree. Editing on a copy with its pages and the exchange texts live in their own files.

#include "components/CRohr.h"

class CWnd;

class CSchorn : public CRohr {
    DECLARE_DYNCREATE(CSchorn)
public:
    CSchorn();
    ~CSchorn() override;

    CSchorn &CopyFrom(const CSchorn &other);

    // --- CModul
    // 9 when the construction kind is 1 or 2, else 1.
    int GetVariantCode() override;
    int GetInputStatus() override { return GetOwnerStatus(); }
    CString &GetBezeichnung(CString &text) override;
    // With a junction as branch: the junction's needed combustion-air pressure, stored into
    // the run's record of the pressure condition.
    void GetRoomPressure(double *pressure, int *room, int runIndex) override;
    // The pressure pass of the section, then the branch and the next component; the sums
    // come back into the run's record.
    CAbgasZustand *CheckPressureTree(const CAbgasZustand *in, int flag) override;

    // --- CRohr
    bool IsSystemAllowed(int sysnr) override;
    // A section in a shaft gets an insulation layer that fits its annular gap; any other
    // section the construction with the better thermal resistance.
    void ImproveInsulation();
    void SetDefaultInsulation() override { ImproveInsulation(); }
    bool IsBauartSuitable() override;
    // Makes the section the top piece; a new one takes the manufacturers preset for top pieces.
    void MakeTopPiece();
    void GetPageCaption(CString &text) override;
    int IsChimneySection() override { return 1; }
    // The constructions offered for the section (shaft: the shaft constructions).
    Cond4 GetBauartFilter(long hersteller) override;
    Cond4 GetBauartFilter(long hersteller, bool shaft, long hersteller2) override;

    // --- CVRQBase
    void SavePresets() override {}
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "SCHORN"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The fittings, the air side's fittings of an air-flue section, the exhaust-air valves of
    // its occupancy, the duct, the overflow opening.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    // ---------------------------------------------------------------- exchange (CSchornExchange.cpp)
    // Appends the ABSCHNITT tag, the fittings' WIDERSTAND tags and the tags of the components
    // below, closing the ABSCHNITT element where the tree demands it.
    void ExportTags(CString &text, int flag) override;
    // The dimensions in millimetres for the variant; empty unless checked without errors.
    CString GetMasseXml() override;
    // The ABSCHNITT opening tag alone.
    CString BuildAbschnittTag();
    // Reads lengths, cross-section, material, inlet angle and bends of the first chimney
    // section from the text import file. False (nothing changed) when the file is missing or
    // larger than any import file.
    bool ImportFromText(const CString &path);
    // Takes over a chimney section read from another program's calculation file.
    void TakeOverFromImport(const CSchorn &source);
    // The system number of the flue pipe's construction for a construction type of the
    // take-over (settings section Kolvarinet), and whether the type adds an insulation layer.
    static int TakeOverSysNr(int type, bool *insulation);
    // The construction name the text import gives a material text (empty: the default one);
    // false when the text is not in the table.
    static bool LookupImportMaterial(const CString &material, CString *construction);
    // m_A, m_U, m_Dh, m_Ua and m_Dha from the sizes, the wall thickness and the shape.
    void UpdateGeometryFromSizes();

    // ---------------------------------------------------------------- editing (CSchornEdit.cpp)
    // Builds the editing copy and its pages (construction, geometry, fittings, and as the
    // make-up demands the duct's fittings, the exhaust-air valve and the overflow opening).
    void CreatePages(CPageList *pages, CWnd *parent);
    // Takes the edited copy over, checks it, offers the copies to the other sections and
    // refreshes the status images of the tree.
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    void InsertTreeItems(CTreeCtrl *tree, HTREEITEM parent) override;

    // The limits of every chimney section of the run, read by the first construction.
    static void LoadLimits();
    // Reads them again at the next construction (tests, changed settings).
    static void ResetLimits();

private:
    void DefineValues();
    // Whether the project has more than one chimney section besides a top piece.
    bool ShowsPosition() const;
};
