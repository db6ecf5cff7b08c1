#pragma once
// The basic data of a calculation: geodetic height of the site, flow safety coefficient,
// correction factor for missing steady state, outside air temperatures, the ambient air
// temperatures around the flue-gas path by zone for three temperature sets, the gas
// constant of air, the critical Reynolds number, and the air pressures and densities that
// follow from height and temperatures. Every make-up owns one.

#include "model/CAusgabeZeile.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"

class CPageList;
class CTreeCtrl;
class CWnd;
struct CTreeItem;

// The ten stems of the default table, in this order.
enum : int {
    GD_TL = 0,     // outside air temperature
    GD_TL_NEB = 1, // outside air with secondary air
    GD_TUO = 2,    // at the outlet
    GD_TUO_F = 3,  // at the outlet, wet operation
    GD_TUL = 4,    // outdoors
    GD_TUL_F = 5,  // second outdoor value
    GD_TUU = 6,    // cold zone
    GD_TUU_F = 7,  // cold zone, section longer than 5 m
    GD_TUH = 8,    // warm zone
    GD_TUB = 9,    // installation room
    GD_STEMS = 10,
};
constexpr int GD_SETS = 3; // temperature sets: 0 classes 0/1, 1 class 2, 2 class 3

// What a calculation of a project takes of the ambient temperatures, as the project stands: the
// arrangement classes (0-3, bit c for class c) its pipe sections are calculated with, each its
// zones and its outlet; the classes whose outlet temperature alone is asked (the chimney head's,
// the start of the iteration); and whether the installation runs wet, which chooses the outlet's
// wet value. CGrunddaten::TakesEntry reads it; the document answers it for its project.
struct CAmbientUse {
    unsigned sectionClasses = 0;
    unsigned outletClasses = 0;
    bool wet = false;
};

class CGrunddaten : public CObject, public CVRQBase {
    DECLARE_SERIAL(CGrunddaten)
public:
    CGrunddaten();
    ~CGrunddaten() override;
    CGrunddaten(const CGrunddaten &) = delete;
    CGrunddaten &operator=(const CGrunddaten &) = delete;

    // --- data object
    void Serialize(CArchive &ar) override;
    int GetInputStatus() const { return GetOwnerStatus(); }
    // Takes the project height, creates the basic-data page on a copy of this object.
    void CreatePages(CPageList *pages, CWnd *parent);
    // Takes the page's copy over (the first page holds it), checks it, shows the status.
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, CTreeItem *item);
    static bool IsClassName(const CString &name) { return name == "CGrunddaten"; }

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override;
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "Grunddaten"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // The height, the coefficients, the outside temperatures and the ambient temperatures the
    // project takes (TakenEntry) that the page shows in their set (ShownInSet).
    std::vector<CWerte *> RangeCheckedValues() override;
    // The ambient temperatures the project does not take: no calculation reads them, and the
    // listing leaves an entry that is no number empty.
    std::vector<CWerte *> IdleNumbers() override;
    // The gas constant of air and the air temperature of the largest permitted draught: no
    // page shows them, and nothing sets them but new basic data. Beside them an ambient
    // temperature the project takes that the page does not show in its set, named with its set.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    // Besides those: every ambient temperature no field shows takes its default, and the values
    // the program sets take theirs (RenewProgramValues).
    void RenewHiddenNumbers() override;
    // The values at fault that are no number, an ambient temperature named with its set.
    CString NoNumberMessages() override;
    // The values the program set (state not the user's) that are no number take their proposal
    // anew, as the program sets them: the outside temperatures, the coefficients and the ambient
    // temperatures of every set (each its set's default). One without a finite proposal stays.
    // True when one changed.
    bool RenewProgramValues();
    // The values RenewProgramValues would set anew that the project takes, named (a line each);
    // empty when there is none.
    CString ProgramNoNumberMessages();

    // --- calculation
    // Selects the defaults of the temperature set of an arrangement class (0-3).
    void SetArrangement(int arrangementClass);
    // Air pressures and densities of the three air cases; then selects case 0.
    void CalcAirPressure();
    // Makes case 0 (outside air), 1 (with secondary air) or 2 (third air temperature) the
    // current air case; other numbers leave it.
    void SelectAirCase(int airCase);
    // Ambient temperature at the outlet.
    double GetAirTemperature(int arrangementClass, int wet, double length) const;
    // The four zone temperatures of a pipe section; an unknown class leaves them.
    void GetAmbientTemperatures(double length, int wet, int arrangementClass, double *warm, double *cold,
                                double *room, double *outdoor) const;
    // Ambient temperature of a section from the lengths of its zones.
    double GetSectionTemperature(int arrangementClass, double lOutdoors, double lCold, double lWarm,
                                 double lRoom, int mode) const;

    // --- other operations
    void CopyFrom(const CGrunddaten &other);
    // The air pressures and densities the calculation derived for every air case and the case
    // selected; CopyFrom leaves them (a page edits the input), a copy of a whole project takes
    // them too, so it writes the same record.
    void CopyAirState(const CGrunddaten &other);
    bool operator==(const CGrunddaten &other) const;
    bool operator!=(const CGrunddaten &other) const { return !(*this == other); }
    // Reads the default table from the settings.
    void SetDefaults();
    // Reads the limits, units, critical Reynolds number and height preset from the settings.
    void SetLimits();
    // Every temperature back to its proposal, the coefficients to their defaults.
    void ResetProposals();
    // Takes a known height of the project's places (site first, then the other place;
    // -99 or below is unknown) unless the user entered the height in a checked object.
    void TakeProjectHeight(double siteHeight, double otherHeight);
    // The lines of the report listing.
    void AddOutputLines(int *counter, int reserved, CAusgabeListe &lines);

    // The heights of the project's places, as the project data know them; the document
    // installs the source (without one both heights are unknown).
    using ProjectHeightSource = void (*)(double *siteHeight, double *otherHeight);
    static void SetProjectHeightSource(ProjectHeightSource source);

    // --- accessors
    double GetAirPressure() const { return m_dAktDruck; } // current air case, Pa
    double GetAirDensity() const { return m_dAktDichte; } // current air case, kg/m³
    double GetAirCaseTemperature() const { return m_dAktTemp; }
    double GetGasConstant() const { return m_RL.GetValue(); } // R_L, J/(kg·K)
    double GetReynoldsMin() const { return m_ReKrit.GetValue(); }
    double GetSe() const { return m_Se.GetValue(); }
    double GetSh() const { return m_Sh.GetValue(); }
    double GetGeoHoehe() const { return m_GeoH.GetValue(); }
    double GetDefaultSe() const { return m_dDefaultSe; }
    double GetDefaultSh() const { return m_dDefaultSh; }
    double GetFaktor09() const { return m_dFaktor09; }
    void SetDefaultCoefficients(double se, double sh, double faktor) {
        m_dDefaultSe = se;
        m_dDefaultSh = sh;
        m_dFaktor09 = faktor;
    }
    double GetProposedHeight() const { return m_dGeoHVorschlag; }
    // The preset height (F2 on the page makes the entered height the proposal).
    void SetProposedHeight(double height) { m_dGeoHVorschlag = height; }
    double GetCurrentDefault(int stem) const;
    double GetDefault(int set, int stem) const;
    // Pressure and density of an air case (0-2).
    double GetCasePressure(int airCase) const;
    double GetCaseDensity(int airCase) const;
    // The value object of a stem in a set (GD_TUO..GD_TUB), of the two outside temperatures
    // for GD_TL / GD_TL_NEB (set ignored); null for other stems.
    CWDouble *GetTemperatureValue(int stem, int set);

    // The temperature set of an arrangement class.
    static int SetOfClass(int arrangementClass);
    // The arrangement class whose outlet temperature the iteration of a calculation starts from,
    // whatever the project's arrangement.
    static constexpr int kStartClass = 3;
    double GetStartTemperature(int wet, double length) const {
        return GetAirTemperature(kStartClass, wet, length);
    }
    // Whether a calculation of a project of that use reads the entry of a stem (GD_TUO..GD_TUB)
    // in a set, by the rules of GetAirTemperature, GetAmbientTemperatures and
    // GetSectionTemperature.
    static bool TakesEntry(const CAmbientUse &use, int stem, int set);
    // Whether the basic-data page shows the entry of a stem in a set.
    static bool ShownInSet(int stem, int set);
    // The entries the current project takes, a bit each (EntryBit); every entry without a
    // project that tells.
    static unsigned TakenEntries();
    static constexpr unsigned EntryBit(int stem, int set) { return 1u << (set * GD_STEMS + stem); }
    // The text of a set on the page ("für Abschnitte mit GLEICHSTROM-Hinterlüftung").
    static CString SetName(int set);
    // The first set, the preferred one first, whose entries the project takes and the page
    // shows holds a value at fault (out of its limits, or no number); -1 for none.
    int SetAtFault(int preferred);
    // The set the page shows (-1: none): CheckLimits names the fields of the ambient
    // temperatures at fault only in that set, since every set shares the page's fields. The
    // page's copy only; not copied.
    int m_nShownSet = -1;

    // The value objects (the page binds them).
    CWDouble m_pL[3];  // air pressure per air case, Pa
    CWDouble m_dTl;    // outside air temperature
    CWDouble m_T3;     // third air temperature
    CWDouble m_Tl_neb; // outside air temperature with secondary air
    CWDouble m_Se;     // flow safety coefficient
    CWDouble m_Sh;     // correction factor for missing steady state
    CWDouble m_RL;     // gas constant of air
    CWDouble m_GeoH;   // geodetic height, m
    CWDouble m_Tuo[GD_SETS];
    CWDouble m_Tuo_f[GD_SETS];
    CWDouble m_Tul[GD_SETS];
    CWDouble m_Tul_f[GD_SETS];
    CWDouble m_Tuu[GD_SETS];
    CWDouble m_Tuu_f[GD_SETS];
    CWDouble m_Tuh[GD_SETS];
    CWDouble m_Tub[GD_SETS];
    CWDouble m_RhoL[3]; // air density per air case, kg/m³
    CWDouble m_ReKrit;  // critical Reynolds number

private:
    // Gives the value objects their attributes (limits and units from the shared values).
    void DefineValues();
    // The proposal of a value (F3): false for a value that has none.
    bool ProposalOf(const CWerte *value, double &proposal) const;
    // A value the program set that is no number and that its proposal sets anew.
    bool IsProgramNoNumber(const CWDouble &v) const;
    // The stem and set of an ambient entry; false for another value.
    bool FindAmbient(const CWDouble &v, int &stem, int &set) const;
    // How an ambient entry is named away from the page: its zone and its set.
    static CString AmbientName(int stem, int set);
    // The 24 ambient entries in the order of the check and the file: per set the eight stems.
    template <class F> void ForEachAmbient(F f);
    CWDouble *AmbientArray(int stem);
    const CWDouble *AmbientArray(int stem) const {
        return const_cast<CGrunddaten *>(this)->AmbientArray(stem);
    }

    double m_dGeoHVorschlag = 325.0;
    double m_dDefaultSe = 1.5;
    double m_dDefaultSh = 0.5;
    double m_dFaktor09 = 0.9;
    double m_dCurDefaults[GD_STEMS] = {};
    double m_dAktTemp = 0.0;
    double m_dAktDichte = 0.0;
    double m_dAktDruck = 0.0;
    double m_dDefaults[GD_SETS][GD_STEMS] = {};
};
