#pragma once
// The pipe section: a straight run of the flue-gas path, the common base of the connecting
// piece (CVerb) and the chimney section (CSchorn). It owns its lengths and heights, the inner
// cross-section of the flue pipe and, around it, an optional shaft; the wall of up to five
// layers; the shares and lengths of its jacket in the four temperature zones; the fittings
// of the flue-gas and of the combustion-air path; the exhaust-air valves, an optional
// combustion-air duct and an optional overflow opening; and per calculation run one record
// for the temperature condition and one for the pressure condition.
//
// For one operating case the section turns the incoming flue-gas state into the outgoing
// one: the thermal iteration (or, for an air-flue section with counter-flowing combustion
// air, a stepwise calculation) gives temperatures and properties, the pressure pass adds the
// section's draught and resistance to the running sums of the state.
//
// The implementation is split by theme: CRohrData.cpp (members, defaults, proposals, copy,
// comparison, presets), CRohrTables.cpp (cross-section table and sizing), CRohrAux.cpp (zones,
// ambient temperature, duct geometry, run values), CRohrCalc.cpp (the section calculation),
// CRohrCounterFlow.cpp (air-flue sections) and CRohrPressure.cpp (the pressure pass).

#include <memory>
#include <vector>

#include "components/CAbluftVentil.h"
#include "components/CBauart.h"
#include "components/CDinBezeichnung.h"
#include "model/CAbgasZustand.h"
#include "model/CModul.h"
#include "model/CRechnen.h"
#include "model/CVRQBase.h"
#include "model/CWdw.h"
#include "model/CZeta.h"
#include "platform/mfc/CArray.h"
#include "platform/xbase/Cond4.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CAufBauE;
class CBauartTable;
class CQuerschnTable;
class CSKopf;
class CUeberStroem;
class IVerbLuft;
struct PipeLimits;
struct SectionValueVariant;

// The groups CRohr::CopyFrom copies (the copy mask).
enum : int {
    ROHR_KOPIE_BAUART = 1,      // construction
    ROHR_KOPIE_QUERSCHNITT = 2, // inner and shaft cross-section
    ROHR_KOPIE_REST = 4,        // everything else
    ROHR_KOPIE_ALLES = -1,
};

// One record of the cross-section table.
struct QuerschnRow {
    int qform = 0;
    long sysnr = 0;
    double weite1 = 0.0;
    double weite2 = 0.0;
    double wa = 0.0;
    int qformS = 0;
    double w1s = 0.0;
    double w2s = 0.0;
    double waS = 0.0;
};

// A pair of the rectangle/oval size list.
struct InnenTabPaar {
    double w1 = 0.0;
    double w2 = 0.0;
};

class CRohr : public CModul, public CVRQBase {
public:
    // The mass flux (kg/(s m²)) whose dynamic pressure the flow brings into this section: the
    // whole flow through the previous component's area, or after air joined at a junction below
    // (the state's joined area set) through the junction's area.
    static double InletMassFlux(const CAbgasZustand &state);
    ~CRohr() override;
    CRohr(const CRohr &) = delete;
    CRohr &operator=(const CRohr &) = delete;

    // ---------------------------------------------------------------- CModul slots
    void GetTemperatures(int runIndex, bool temperaturePass, double *inlet, double *outlet) override;
    int GetBauart() override { return m_Bauart; }
    bool SetCrossSection(double d, double w1, double w2, int shape, double dS, double w1S, double w2S,
                         int shapeS) override;
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int skipIdle) override;
    void SetNeighbourArea(double a) override;
    double GetArea() override { return m_A.GetValue(); }
    void SetNeighbourAirArea(double a) override;
    double GetAirArea() override;
    double GetAmbientTemperature(bool flag) override;
    void TakeInletValue(double *angle) override;
    void SetTotalLength(double x) override { m_LSumme = x; }
    void AddTotalLength(double x) override;
    double GetTotalLength() override { return m_LSumme; }
    void ResetTotalLength() override { m_LSumme = m_L.GetValue() + m_LSchacht.GetValue(); }
    int HasJunctionFitting() override;
    void DeleteLastCase() override;
    int DeleteCase(int run) override;
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int skip) override;
    void PassConnectionValues(int *i, double *x, double *y) override;
    void GetFlowValues(double *massFlow, double *area, double *airArea, double *airMassFlow,
                       bool first) override;

    // ---------------------------------------------------------------- own slots
    virtual bool IsSystemAllowed(int sysnr) = 0;
    // The flue-gas temperature at which the surface-temperature check evaluates the section.
    virtual double GetSurfaceTestTemperature() { return 400.0; }
    // Hands out the sizes when the section was checked without errors.
    virtual bool CopyGeometry(double *d, double *w1, double *w2, double x, double *dS, double *w1S,
                              double *w2S, double y);
    virtual void SetDefaultInsulation() {}
    virtual bool IsBauartSuitable() { return true; }
    // The second suitability rule of the construction records (the connecting piece has one).
    virtual bool IsBauartSuitable2() { return true; }
    virtual void GetPageCaption(CString &) {}
    virtual int IsChimneySection() { return 0; }
    // The product filter of the construction table for the section's use (empty: all).
    virtual Cond4 GetBauartFilter(long hersteller);
    // The filter of the inner pipe's or, with shaft, of the shaft's constructions; with a
    // second manufacturer (not -1) the records of either maker.
    virtual Cond4 GetBauartFilter(long hersteller, bool shaft, long hersteller2);

    // ---------------------------------------------------------------- CVRQBase
    void SetProposal(CWerte *value) override;
    CString GetSection() const override { return CString(); }

    // ---------------------------------------------------------------- data (CRohrData.cpp)
    // Assignment by the groups of the copy mask.
    CRohr &CopyFrom(const CRohr &other);
    bool operator==(const CRohr &other) const;
    bool operator!=(const CRohr &other) const { return !(*this == other); }
    // The default construction name of a section type from the settings.
    void GetDefaultBauart(CString *out, int type, bool shaft);

    // ---------------------------------------------------------------- construction page
    // (CRohrConstruction.cpp)
    // The current record of BAUART suits the section: the construction page lists only these.
    bool AcceptsBauart() { return IsBauartSuitable(); }
    // The current record of BAUART is offered in the shaft lists: a shaft system; in
    // construction kind 3 every record of the section's shaft filter, the air-flue systems
    // that bring their own shaft among them.
    bool AcceptsShaftBauart();
    // The index of the section's default construction ("DefBauArt%d"): by the connecting-piece
    // and top-piece flags, the construction kind and the make-up's overpressure.
    int GetDefBauArtIndex() const;
    // The settings key of the default construction of an index, the one F2 writes and new
    // sections read: "_S" for the shaft, "_A" for a top piece, "_FU" for a wet make-up without
    // overpressure.
    CString GetDefBauArtKey(int index, bool shaft) const;
    // The key in Global of the section's default manufacturer ("_S" appended for the shaft's).
    const char *GetHerstellerPresetKey() const;
    // What F2 on the construction page stores as the default of new sections.
    enum PresetField : int {
        PRESET_HERSTELLER,         // the system's manufacturer
        PRESET_HERSTELLER_SCHACHT, // the shaft system's manufacturer
        PRESET_SCHICHT1,           // the inner pipe's system (with its manufacturer)
        PRESET_SCHICHT5,           // the shaft system (with its manufacturer)
    };
    void WriteConstructionPreset(PresetField field);
    // The wall thickness from the layers: inner pipe and insulation, with air gap and shaft for
    // the construction kinds whose shaft belongs to the wall (0 and 1).
    double SumWangendicke() const;
    // The construction as the listing names it: the taken-over system name, else the designation
    // of wall layer 1 (a section entered in the window has only the latter).
    CString ConstructionText() const;
    // Puts the named construction into the inner layer and takes over its roughnesses.
    void SetInnerConstruction(const CString &name);
    // The wall of an imported section: the construction found for its material, else the
    // default one, marked as set by the program.
    void SetImportedConstruction(bool found, CString construction);
    // The bends of an imported section: one fitting per angle with the count read from the
    // section of the exchange file.
    void AddImportedBends(const char *section, const CString &path);
    // Presets a chimney section as the top piece.
    void InitAufsatz();
    // Presets the first flue-gas fitting of the section that receives the side inlet.
    void SetDefaultFitting();
    // The angle of the fitting where the flue gas enters: whether the fittings page shows it
    // (and takes a number), and the angle the program gives the fitting that stands there (an
    // empty entry 0, the section's own fittings 87°); false for another fitting, whose angle its
    // preset gave.
    bool InletAngleShown() const;
    bool InletFittingAngle(double &angle) const;
    static constexpr double kInletFittingAngle = 87.0;
    static constexpr short kInletSegmentBend = 23;
    bool IsGegenstrom(CAufBauE *makeUp);
    void CreateVerbLuft(CAufBauE *makeUp);
    int GetSysNr() const;
    int GetSchachtSysNr() const;
    bool HasShaftTable() const;
    bool HasWangendicke() const { return m_Bauart != 0 && m_DickeDaemm.GetValue() > 0.0; }
    double GetMaxWinkel();
    void DeleteBauartListe(int which);

    // The copy mask (ROHR_KOPIE_...) of CopyFrom; ROHR_KOPIE_ALLES unless a CKopieMaskeScope
    // narrows it for one copy.
    static int s_KopieMaske;
    class CKopieMaskeScope {
    public:
        explicit CKopieMaskeScope(int mask) : m_nSaved(s_KopieMaske) { s_KopieMaske = mask; }
        ~CKopieMaskeScope() { s_KopieMaske = m_nSaved; }
        CKopieMaskeScope(const CKopieMaskeScope &) = delete;
        CKopieMaskeScope &operator=(const CKopieMaskeScope &) = delete;

    private:
        int m_nSaved;
    };
    // The step model of the counter-flow sections: true the closed form (RSVariante not 0).
    static bool s_RSVariante;

    // ---------------------------------------------------------------- cross-section tables (CRohrTables.cpp)
    int UpdateShaftGeometry();
    // A shaft locked to its air-flue system takes the system's shaft of the inner size (false:
    // not locked, or the system has no shaft for that size).
    bool FollowLockedShaft();
    // The size of an air-flue system just chosen: a section not yet checked is put onto the
    // system's size (a size the system has stays), one checked before keeps its size; both
    // get the system's shaft for it, whose fields are hidden while it is locked to the system.
    void TakeLockedSystemSize();
    bool LoadShaftFromTable();
    bool LoadInnerFromTable();
    void StepQuerschnitt(int dir);
    void GetNextQuerschnitt(int dir, int shape, double *d, double *w2, double *w1, bool shaft);
    double FindNearestTableSize(double t, double *shaftSize);
    void EstimateQuerschnitt(int shape, double massFlow, double *d, double *w1, double *w2, double *area,
                             double *perimeter);
    bool IsQuerschnittInTable();
    void GetWallThicknessFromTable(double *total, double *wa);
    double CalcRingSpalt();
    void SetAirGapLayer();
    CString CheckInnerFitsShaft(CString *out, CIdList *failed, int *flag);
    // A section in a shaft whose shaft was never chosen: no system, material or name in the
    // outer layer and no thickness given for it (an air-flue system that locks the shaft
    // brings its own).
    bool IsShaftMissing() const;
    // A section whose inner pipe holds a system the section cannot have: one its construction
    // kind or make-up does not admit (a change of the make-up left it), or one whose name the
    // construction page dropped because its list no longer offers it. The wall would still
    // be calculated from that system's layers.
    bool IsInnerSystemUnsuitable();
    // Whether the shaft is locked to the air-flue system and the system's table has no shaft
    // for the inner size typed: the shaft, whose fields are hidden then, cannot follow it.
    bool IsLockedSizeUnlisted();
    // The check of both, each reported on the field the user mends it in: the shaft's list on
    // the construction page, the inner size on the geometry page.
    CString CheckShaftChoice(CIdList *failed, int *flag);
    CString CheckInnerChoice(CIdList *failed, int *flag);
    CString CheckLockedSize(CIdList *failed, int *flag);
    // The opening of a section's check, in the order the construction page needs it: a system
    // the section cannot have on the inner pipe's list, a shaft never chosen on its list (not by
    // the thickness and conductivity the choice brings), then the wall's layers. Tells whether
    // the inner size is one the locked air-flue system does not list (its hidden shaft, which
    // could not follow, is then not checked).
    CString CheckChoicesAndWall(CIdList *failed, int *flag, bool *sizeUnlisted);
    // The wall's values that CheckChoicesAndWall looks at: a shaft never chosen is not.
    std::vector<CWerte *> WallRangeCheckedValues();

    // The wall's layers (see CWdw::OtherNumbers) and the zone values below.
    std::vector<CWerte *> OtherNumbers() override;
    // The supply-air temperature of its combustion-air duct where no page of the section edits
    // the duct (it is no part the check looks at), null elsewhere.
    CWDouble *UneditedDuctTemperature();
    // The angles its fittings leave aside (CZeta::IdleNumbers).
    std::vector<CWerte *> IdleNumbers() override;
    // The warm zone beside a ventilated room, a field of the pages there (beside a room that is
    // not ventilated it is the rest); the connecting piece's limit check names it itself (the
    // wall's check names the wall's values).
    std::vector<CWerte *> ZoneOtherNumbers();
    // Whether the zones in the form the pages show (shares, or lengths) do not fit the piece as
    // the limit check sees them: one out of its range, or their sum above 100 % (above L). Only
    // looks: a hand-made file may hold such zones in a piece it says was left complete.
    bool ZonesOutOfRange() const;
    // The sum of the zones in the form the pages show, as a value of like's kind (whose message
    // reports it) with the piece's range: at most L, or 100 %.
    CWDouble ZoneSum(const CWDouble &like) const;
    // The cross-section's area and perimeter, the zones in the form the pages do not show and
    // the rests of the zones, and with a shaft the thicknesses taken from the wall's layers and
    // the inner pipe's outer roughness: the take-over of the pages works them out anew.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;

    bool IsWithinGrenzWdw();
    void SelectBauartByWdw();
    // Takes a construction of the table BAUART (its record number) over into the section, as
    // the construction page does when the user chooses a system for the inner pipe (layer 0)
    // or for the shaft (layer 4): the layer from the record (an air-flue system brings the
    // whole wall), the roughness values and the manufacturer it brings, the wall calculated
    // from the layers, the wall thickness and the geometry that follows from it. The cross-
    // section stays, except that a new section with an air-flue system moves onto one of its
    // sizes. False, and the section unchanged, when the record cannot be read.
    bool TakeOverBauart(long recNo, int layer = 0);
    // The same by the construction's system number (SYSNR).
    bool TakeOverBauartBySysNr(int sysnr, int layer = 0);

    // The size lists of INNENTAB.INI (loaded by the first section, freed with the last).
    static void LoadInnenTab();
    static void ReadInnenTabList(const char *prefix, std::vector<double> *list,
                                 std::vector<InnenTabPaar> *pairs, int *count);
    static int CompareInnenTabValues(double a, double b);
    static int CompareInnenTabPairs(const InnenTabPaar &a, const InnenTabPaar &b);
    static const std::vector<double> *InnenTabRund();
    static const std::vector<double> *InnenTabQuadrat();
    static const std::vector<InnenTabPaar> *InnenTabPaare();
    // The values of the size list file under prefix + 1, prefix + 2, ... up to the first empty
    // one, each cut to 80 characters, as they stand in the file.
    // forEditing: the user's own lists read also from a file beyond the readers' bounds, so that
    // he can shorten them; state tells whether the file was beyond them, or too long to be read
    // even so (its lists then read empty).
    enum class InnenTabState { withinBounds, beyondReaders, tooLong };
    static std::vector<CString> InnenTabEntries(const char *prefix, bool forEditing = false,
                                                InnenTabState *state = nullptr);
    // The file the size lists are read from, and the one a changed list is written to (the
    // user's own list file, which need not exist yet).
    static CString InnenTabFile();
    static CString InnenTabUserFile();
    // The list letter of a shape: "R" round, "Q" square, "O" rectangular and oval.
    static const char *InnenTabLetter(int shape);
    // A stored pair "0.200x0.300" as the lists show it, "0.200\tx\t0.300"; others unchanged.
    static CString InnenTabShown(const CString &value);
    // A shown entry as it is stored: the blanks and tabs around the "x" dropped.
    static CString InnenTabStored(const CString &shown);
    // Writes one letter's list: the keys letter1 to letterN (N the length of the list when
    // it was read) are emptied, then the entries stored as letter1, letter2, ... All of it
    // lands at once: false when the file could not be written, and it stays as it was. A list
    // that would make the file pass the bounds its readers take is refused before anything is
    // written (tooLong set), unless the file is beyond them already and does not grow; then
    // the emptied keys after the list go, so that a shortened list shortens the file. A file too
    // long to be read even for that is never written (tooLong set).
    static bool WriteInnenTabList(const char *letter, const std::vector<CString> &shown, int countAtOpening,
                                  bool *tooLong = nullptr);
    // The rows the inner-size choice lists for a system and shape: the table's sizes of the
    // inner pipe, or of the shaft where a row has one, "%0.3f" or "%0.3f\tx\t%0.3f", each
    // once. False when the table has none for them.
    static bool CollectInnenAusRows(long sysnr, int shape, bool shaft, std::vector<CString> &rows);
    // The table rows of a system and shape in the order of tag K_WEITE; false when the seek
    // in PRIMARY finds no record.
    static bool CollectSizes(long sysnr, int shape, std::vector<QuerschnRow> &rows);
    static int GetInstanceCount();
    // The tables the lookups use: the database's, unless others are installed (tests).
    static void SetTables(CQuerschnTable *querschn, CBauartTable *bauart);
    static CQuerschnTable *QuerschnTable();
    static CBauartTable *BauartTable();

    // ---------------------------------------------------------------- auxiliary (CRohrAux.cpp)
    void CalcAmbientTemperature();
    void SetAddedOuterResistance(double r);
    // The zones by the rule of the installation room the piece stands beside (query 81):
    // beside a ventilated room the room's zone is what the other zones leave, beside one that
    // is not that rest is warm. A warm zone the user typed that the warm rest takes over is
    // kept for the way back (m_MergedWarm); beside a ventilated room again it comes back where
    // it still fits beside the cold and outdoor zones, else the piece notes it for the
    // document to name (m_WarmNotBack). True when it gave such a warm zone back.
    bool UpdateZoneLengths();
    // Whether the zones stand as UpdateZoneLengths sets them beside the room the piece stands
    // beside now (at six decimals): nothing of them to derive anew. The warm zone alone: what
    // the calculation takes of them (the room's zone is what the others leave).
    bool ZonesFollowTheRoom() const;
    bool WarmZoneFollowsTheRoom() const;
    // UpdateZoneLengths after the room the piece stands beside changed, ventilated before or
    // not: a typed warm zone beside the room that was not ventilated is the rest an earlier
    // build stored as entered (nobody types it there), the program's; one beside the room that
    // was ventilated is kept for the way back, the whole rest too.
    void ZonesAfterRoomChange(bool wasVentilated);
    // A piece read beside a room that is not ventilated with a typed warm zone and the room's
    // zone the rest of it (as the file keeps a typed zone the rest holds, and as an earlier build
    // left one when the room's kind changed): the rest is warm again and the typed zone held,
    // as the rule had it before the save. True when it held one.
    bool HoldTypedWarmOfFile();
    void MergeRoomZone();
    // The warm zone as the program set it (the rest beside a room that is not ventilated).
    void MarkWarmZoneSet();
    void UpdateAirDuctGeometry();
    // After an edit: the combustion-air duct's cross-section from its sizes when the make-up
    // has a duct, else the air gap of a section with an annular gap.
    void UpdateDuctCrossSection(bool hasDuct);
    // After an edit: the section's tree item and its children (data 1 the section, 2 the
    // fittings, 3 the air side, 4 the exhaust-air valves) show their statuses; a child without
    // its own shows the one above it. withSectionParts: a chimney section, whose air side may be
    // an overflow opening (none: the child keeps its image) and which has exhaust-air valves.
    void UpdateTreeImages(CTreeCtrl *tree, HTREEITEM item, bool withSectionParts);
    double CalcAirDuctPressureLoss(CAbgasZustand &state, short caseCode, short runIndex);
    bool DeriveWallFromLayers();
    void CalcOberflTemp(double T, bool keepWall, CRechnen *rec);
    bool GetRunValue(bool first, int run, int code, double *out);
    double GetInnerWallTempAtExit(int run);
    int IsReynoldsLimited(int run, bool first);
    void GetWallTempCheck(int run, short *row, double *t, double *limit, double *x, double *y);
    void GetVelocityCheck(int run, short *row, double *w, double *wMin);
    void TakeVelocityChangePressure(int run, double *pG, double *factor, double *diff);
    void AddVelocityChangePressure(int run, double p);
    void AddResistancePressure(int run, double p);
    void RemoveJunctionPressure(int run, double *p);
    static int AppendNewRechnen(CTypedObArray<CRechnen> &list);

    // ---------------------------------------------------------------- calculation
    bool CalcThermalIteration(CRechnen &rec, double tu, double sh, CAbgasZustand &state, int c);
    bool CalcSteppedSection(CRechnen &rec, double tu, double sh, CAbgasZustand &state, int c);
    bool CalcCounterflowStep(CRechnen &rec, double dl, double tu, double tIn, double tB, double sh,
                             CAbgasZustand &state, int c, int stepping, int k);
    bool CalcCounterflowStepSecant(CRechnen &rec, double dl, double tu, double tIn, double tB, double sh,
                                   CAbgasZustand &state, int c, int stepping);
    // The step of either model (closedForm: the closed-form balance, else the secant model).
    bool CalcCounterflowModel(CRechnen &rec, double dl, double tu, double tIn, double tB, double sh,
                              CAbgasZustand &state, int c, int stepping, int k, bool closedForm);
    double CalcAirSidePressure(CAbgasZustand &state, short caseCode, short runIndex, double m, CRechnen &rec);
    // The rounds of the last thermal iteration.
    int GetLastRounds() const { return m_nLetzteRunden; }

    // ---------------------------------------------------------------- accessors
    CRechnen *GetRechnenV(int run) const { return m_RechnenV.GetAtOrNull(run); }
    CRechnen *GetRechnenS(int run) const { return m_RechnenS.GetAtOrNull(run); }
    int GetRechnenCount() const { return m_RechnenV.GetSize(); }
    const CAbgasZustand &GetAbgas() const { return m_Abgas; }
    IVerbLuft *GetVerbLuft() const { return m_pVerbLuft.get(); }
    void SetVerbLuft(std::unique_ptr<IVerbLuft> duct);
    CUeberStroem *GetUeberStroem() const { return m_pUeberStroem.get(); }
    void SetUeberStroem(std::unique_ptr<CUeberStroem> opening);
    CTypedObArray<CBauart> &BauartListe(int i) { return m_BauartListe[i]; }
    int GetInBetrieb() const { return m_InBetrieb; }

    // ---------------------------------------------------------------- file record (CRohrSerialize.cpp)
    // The section's record of every file version (the version of the archive being read).
    void Serialize(CArchive &ar) override;
    // Files before version 53: the wall of the section as a construction or as layers.
    void ConvertOldWall();
    // The WIDERSTAND tags (CRohrExport.cpp): the used fittings of the flue-gas side, the
    // silencer when it has a name, and on the topmost chimney section the chimney top of the
    // head's outlet.
    void ExportWiderstandTags(CString &text) override;
    // The outlet kind that means no chimney top.
    static constexpr int kKeinAufsatz = 32;
    // The TYP word of the chimney top of an outlet kind; null for no top (32, and 0: no outlet
    // design chosen from the presets, as a new or an open outlet has).
    static const char *ChimneyTopTyp(int kind);
    // The DIN V 18160-1 designation of the section (stored from file version 65).
    CDinBezeichnung m_DinBezeichnung;

    // ---------------------------------------------------------------- listings
    // The input listing (CRohrListing.cpp): one group of rows, the duct's group after it.
    void PrintFields(int &counter, int spare, CAusgabeListe &lines) override;
    // The rows of one cross-section: its shape, then the sizes the shape uses.
    void AddCrossSectionLines(int counter, CAusgabeListe &lines, int shape, const CWDouble &d,
                              const CWDouble &w1, const CWDouble &w2);
    // The jacket zones as shares or lengths; the installation room only when it is ventilated.
    void AddZoneLines(int counter, CAusgabeListe &lines);
    // The wall's layers of non-zero thickness under their column heading (a wall of layers only).
    void AddLayerLines(int counter, CAusgabeListe &lines);
    // The used fittings under their column heading, the silencer and the flue-gas damper.
    void AddFittingLines(int counter, CAusgabeListe &lines, const CZeta &fittings);
    // The shaft and the inner pipe of a section with a shaft.
    void AddShaftLines(int counter, CAusgabeListe &lines);
    void AddInnerPipeLines(int counter, CAusgabeListe &lines);
    // The name of the section's manufacturer. A chimney section without one gets the standard
    // manufacturer's name; the section keeps its own number.
    CString GetManufacturerName();
    // The warning of an inner pipe that does not fit its shaft, for the inner diameter and the
    // first inner width; empty for every other control.
    CString &GetValueText(CString &out, int controlId) override;
    // The detailed results of every run (CRohrResultLines.cpp): one group, one block per run.
    // A run missing from the second list or from the duct leaves those values empty.
    void AddResultLines(CAusgabeListe &lines, int &counter) override;
    // The rows of the internal-values table for the runs firstRun to endRun - 1, one value
    // column per run, in the group the caller opened (after the components behind it). A run
    // missing from a list leaves its column empty.
    void AddInternaLines(int firstRun, int endRun, int &counter, CAusgabeListe &lines) override;

    // ---------------------------------------------------------------- value edits (CRohrEdit.cpp)
    // A value of the section was entered: keeps the geometry, the zone shares and lengths and
    // the program-set values consistent. 1 when the section handled the value, otherwise the
    // result of the wall's handler.
    int OnValueEdited(CWerte *value) override;
    // A unit chosen for a length, a width or a roughness goes to the other values of its group
    // (lengths, inner widths, zone lengths, shaft widths, roughnesses) and is remembered for
    // them; any other value is the wall's.
    void OnUnitChanged(CWerte *value) override;
    // The wall mode after the section's pages were left: calculated from the layers (6) in
    // the layer mode, when a layer names a material or a construction; otherwise the entered
    // resistance stays in force (5), so that leaving the pages without choosing a layer
    // never turns the wall into one of empty layers.
    void TakeWallModeFromPages();

    // ---------------------------------------------------------------- members
    CWString m_BauartName;
    CWString m_KennzHersteller;
    CWDouble m_L;
    CWDouble m_H;
    CWDouble m_Aufbauhoehe;
    CWShort m_QForm;
    CWDouble m_Dh;
    CWDouble m_A;
    CWDouble m_U;
    CWDouble m_Ua;
    CWDouble m_Weite1;
    CWDouble m_Weite2;
    CWShort m_WandArt;
    CWDouble m_Wangendicke;
    CWDouble m_Dha;
    CWDouble m_Wdw;
    CWDouble m_AnteilFrei;
    CWDouble m_LFrei;
    CWDouble m_AnteilKalt;
    CWDouble m_LKalt;
    CWDouble m_AnteilWarm;
    CWDouble m_LWarm;
    CWDouble m_LRaum;
    CWDouble m_AnteilRaum;
    CWDouble m_Rauigkeit;
    CWDouble m_ZetaSumme;
    CWDouble m_AlphaA;
    CWDouble m_Tu;
    CWDouble m_RauigkeitAussen;
    CWDouble m_LSchacht;
    CWDouble m_DickeInnen;
    CWDouble m_DickeDaemm;
    CWString m_DaemmName;
    double m_LSumme = 0.0;
    double m_dArbeit1 = 0.0;
    double m_dArbeit2 = 0.0;
    CWDouble m_EintrittWinkel;
    CWShort m_ZetaAuswahl;
    int m_HatEintritt = 0;
    double m_WdwZusatz = 0.0;
    int m_Bauart = 0;
    CWString m_SchachtBauartName;
    CWShort m_QFormSchacht;
    CWDouble m_DhSchacht;
    CWDouble m_DhaSchacht;
    CWDouble m_ASchacht;
    CWDouble m_USchacht;
    CWDouble m_UaSchacht;
    CWDouble m_Weite1Schacht;
    CWDouble m_Weite2Schacht;
    CWDouble m_RauigkeitSchacht;
    CWDouble m_DickeSchacht;
    CWShort m_WandArtSchacht;
    CWDouble m_WdwSchacht;
    CWDouble m_ZetaSummeSchacht;
    CZeta m_ZetaLuft;
    double m_dArbeit3 = 0.0;
    double m_dArbeit4 = 0.0;
    CWShort m_SchichtModus;
    CWdw m_Wand;
    CZeta m_Zeta;
    CAbluftVentil m_AbluftVentile;
    CWDouble m_VersatzWinkel;
    CWDouble m_VersatzV;
    CWDouble m_VersatzL;
    CWDouble m_VersatzH;
    int m_VersatzModus[5] = {0, 1, 0, 1, 0};
    CAbgasZustand m_Abgas;
    int m_BauartNutzen[3] = {1, 1, 1};
    short m_nReserveShort = 0;
    int m_LaengenEingabe = 0;
    int m_BauartIndex[3] = {-1, -1, -1};
    int m_HerstellerSys = 0;
    int m_HerstellerSysSchacht = 0;
    int m_AufBauEWert = 0;
    CAufBauE *m_pAufBauE = nullptr; // not owned
    double m_DhVorschlag = 0.0;
    int m_IstAufsatz = 0;
    int m_HatUeberStroem = 0;
    int m_SchachtFrei = 0;
    bool m_InGrenzWdw = false;
    int m_EintrittReset = 0;
    int m_nReserveInt = 1;
    int m_IstVerb = 0;
    short m_Lauf = -1;
    CWDouble m_ANachbar;
    // Not in the file: the mark the document gave the piece when a switch between one and
    // several occupancies carried it (0: none). The piece's data take it along wherever a
    // build places them, so that the way back knows the piece the user entered.
    unsigned m_TripMark = 0;
    // A warm zone the user typed beside a ventilated installation room that the rule of a room
    // that is not ventilated took into the warm rest (the room's zone booked warm): its share
    // and length as typed, the piece's length then, and the zones beside it as they stood (the
    // room's, the cold and the outdoor). It goes with the piece's data as the trip mark does,
    // and comes back beside a ventilated room. The file keeps it as the zones stood when it was
    // typed (HeldWarmForFile), which the calculation books as the rest does; reading them
    // beside such a room holds it again (HoldTypedWarmOfFile).
    struct STypedWarm {
        bool held = false;
        double share = 0.0, length = 0.0, pieceLength = 0.0;
        double roomShare = 0.0, roomLength = 0.0;
        double coldShare = 0.0, coldLength = 0.0, outdoorShare = 0.0, outdoorLength = 0.0;
    };
    STypedWarm m_MergedWarm;
    // Not in the file: such a warm zone that no longer fitted when it came back, until the
    // document has named it.
    STypedWarm m_WarmNotBack;

protected:
    CRohr();

    // The make-up in force: the section's own link, else the document's.
    CAufBauE *AufBauE() const;
    // The basic data of the make-up (null without make-up).
    CGrunddaten *Grunddaten() const;
    // The run-time class name is "CVerb" / "CSchorn".
    bool IsVerbClass() const;
    bool IsSchornClass() const;
    // The record slots of the current run, created as the run rules say. A new calculation
    // (run index -1) starts every walk of its first case with new records: the records of
    // the last walk are kept as spares and renewed, so that their memory is not given back
    // and taken again at every walk.
    void PrepareRunRecords(short runIndex);
    std::unique_ptr<CRechnen> NewRechnen() const;
    // The ambient temperature of the inner-wall check (thermal iteration and counter flow).
    double InnerWallSurrounding(double tu, double t68) const;
    // Fills the exception record of a counter-flow step.
    CCalcExeption CounterflowException(const CRechnen &rec, double tB, int c, bool notConverged,
                                       int step) const;
    // Steps of the thermal iteration: the wall from its layers at the round's mean temperature
    // (false: the layers gave no resistance); the heat transmission of the length outdoors,
    // with the head's insulation counted; the densities, velocities, heat content and wall
    // temperatures at the inlet and the outlet.
    bool WallAtMeanTemperature(CRechnen &rec, double dh, int shape, double tm, double tu, double twm,
                               double sh);
    void CalcOutdoorTransmission(CRechnen &rec, CSKopf *head, double rw, double alphaA, double dh, double dha,
                                 double sh);
    void CalcInletOutletValues(CRechnen &rec, const CAbgasZustand &state, double tu, double sh, double te,
                               double rIn, bool layered);
    // Steps of the counter-flow model: the wall from its layers at the round's temperatures
    // (false: the layers need no further round); the closed-form temperatures of one step.
    bool UpdateCounterflowWall(CRechnen &rec, double dh, int shape, double tm, double tu, double twm,
                               double sh, double ds);
    void CounterflowClosedFormStep(CRechnen &rec, double tu, double tIn, double tB, int c, int k) const;
    // The outer diameter of the flue pipe that the air in the annular gap flows along.
    double PipeOuterDiameter() const;
    // The presets a new section of a kind takes: the roughness, the manufacturers of the pipe
    // and the shaft (keys herstellerKey and herstellerKey "_S" of the section Global) and the
    // shapes of both cross-sections (keys QFORM and QFORM_S of the kind's section).
    void TakePresets(double rauigkeit, const char *herstellerKey, const char *section,
                     int qFormSchachtDefault);
    // The attributes of the values every section has, from its kind's limits and variant.
    void DefineSectionValues(const PipeLimits &l, const SectionValueVariant &v);
    // The start of every sketch information line of a section: label, value and unit emptied.
    // Null when there is no line: the section is not checked without errors, the run has no
    // record of the pressure condition, or a line past the dimensions (*line 5 on) has no record
    // of the temperature condition. Else the pressure record; *temperature takes the
    // temperature record (null only for the dimension lines), *line the line number, and the
    // cookie moves on to the next line.
    const CRechnen *BeginValueLine(int &cookie, CString &label, CString &value, CString &unit, int run,
                                   const CRechnen **temperature, int *line);
    // The numbers every section shows below its dimensions, row 0 on: resistance, heat
    // transfer, the temperatures, velocity, density and pressures of the run, with the last
    // non-zero of the layer temperatures given. False past the last row.
    bool PipeValueLine(int row, const CRechnen &pressure, const CRechnen &temperature,
                       const CWDouble (&layers)[5], CString &label, CString &value, CString &unit) const;

    CTypedObArray<CRechnen> m_RechnenV; // temperature condition, one per run
    CTypedObArray<CRechnen> m_RechnenS; // pressure condition, one per run
    CRechnenSpares m_SpareRechnen;
    CTypedObArray<CBauart> m_BauartListe[3];
    std::unique_ptr<IVerbLuft> m_pVerbLuft;
    std::unique_ptr<CUeberStroem> m_pUeberStroem;
    int m_InBetrieb = 1;
    int m_nLetzteRunden = 0;
    // the connection values kept for the chain (PassConnectionValues)
    int m_nVerbindung = 0;
    double m_dVerbindungX = 0.0;
    double m_dVerbindungY = 0.0;

private:
    void DefineBaseValues();
    // zone steps: a typed warm zone kept while the warm rest takes its place; and given back
    // (false when it no longer fits: noted in m_WarmNotBack)
    void KeepTypedWarm();
    bool TakeBackMergedWarm();
    // The held warm zone as it comes back now: a length changed since takes the share along as
    // a typed length does (the share the length, where the zones are entered as lengths); false
    // where it no longer fits beside the cold and outdoor zones (compared as the limit check
    // compares them).
    bool MergedWarmAsItComesBack(double &share, double &length) const;
    // The warm and room zones the file takes for a typed warm zone the rest holds: as they
    // stood when it was typed, where the zones beside it are still those; false where none is
    // held, or it is no share (a 0 is what the program gives beside a ventilated room).
    bool HeldWarmForFile(CWDouble &warm, CWDouble &lWarm, CWDouble &room, CWDouble &lRoom) const;

    // steps of the case calculation: the incoming state (through the overflow opening when
    // there is one); the air of the storey's exhaust-air valves; new records for the run of a
    // closed appliance; the outer heat transfer; the form resistances of the section and its
    // outlet; the state an idle section passes on; the thermal iterations of the temperature
    // and pressure conditions; the outgoing state from the run's records
    void TakeIncomingState(const CAbgasZustand *in, short caseCode, short runIndex, int skipIdle,
                           CAbgasZustand &S);
    void MixExhaustAirValves(CAufBauE *aufbau, bool multi, CAbgasZustand &S, short caseCode, short runIndex);
    void RenewRunRecords();
    void CalcOuterHeatTransfer();
    double FormResistanceSum(const CAbgasZustand &S);
    CAbgasZustand *PassIdleSection(const CAbgasZustand &S, short runIndex, double zeta, bool clearClosed);
    void CalcThermalConditions(CRechnen &recT, CRechnen &recP, CAbgasZustand &S, bool multi, CAufBauE *aufbau,
                               short caseCode);
    void TakeRecordResults(CRechnen &recT, CRechnen &recP, short caseCode);
    // steps of the pressure check: the junction's resistance terms; the pressure of the
    // combustion-air side; the running sums of the outgoing state; its junction values
    void CalcJunctionTerms(CRechnen &rec, const CAbzweigDaten &j);
    double AirSidePressureOfCase(CAbgasZustand &S, short caseCode, short runIndex, CRechnen &rec,
                                 CAufBauE *aufbau, bool multi, bool verb);
    void AddPressureSums(const CRechnen &rec, CAufBauE *aufbau, bool verb, double pAir, double pH, double pR,
                         double pS);
    void SetOutgoingJunction(CRechnen &rec, short runIndex);
    // listing steps
    bool ListsManufacturer() const;
    void AddManufacturerLine(int counter, CAusgabeListe &lines);
    void AddSingleShellLines(int counter, CAusgabeListe &lines);
    bool HasAbluftVentile() const;
    void AddDuctGroup(int &counter, CAusgabeListe &lines);
    bool IsLasSection();
    void AddDuctResultRows(CAusgabeListe &lines, int group, int run);
    // file record steps
    int SerializeConstructionRecords(CArchive &ar, int version);
    void SerializeRunRecords(CArchive &ar, int version);
    void SerializeLaterItems(CArchive &ar, int version, bool spd);
    // The instance count that keeps the INNENTAB.INI lists loaded.
    static void AddInstance();
    static void RemoveInstance();
    // The FINDWA record of a size; false when none.
    bool SeekFindWa(long sysnr, int shape, double first, double second, QuerschnRow &row);
    // The position the walk of StepQuerschnitt/GetNextQuerschnitt ends on.
    static int StepIndex(const std::vector<QuerschnRow> &rows, int found, int dir, bool hadSize);
};
