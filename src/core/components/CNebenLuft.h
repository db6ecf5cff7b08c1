#pragma once
// The secondary-air device of a single-occupancy installation: a draught limiter per DIN 4795
// that lets room air into the flue when the draught exceeds its setting pressure, or, when it
// is not active, a draught diverter. In every operating case that runs with secondary air it
// mixes the drawn-in air into the flue gas, computes the properties of the mixture, the
// draught the device needs and the supply-air draught, and hands the changed flue-gas state
// on. It keeps one pair of result sets per case: the first from the state's pressure-
// condition block (without thermal steady state), the second from its temperature-condition
// block (with steady state).

#include <memory>

#include "components/AirMixing.h"
#include "components/CNebWerte.h"
#include "model/CModul.h"
#include "model/CVRQBase.h"
#include "platform/mfc/CArray.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CAufBauE;
class CGrunddaten;
class CPageList;
class CWnd;
class IZuluftRaum;

class CNebenLuft : public CModul, public CVRQBase {
    DECLARE_SERIAL(CNebenLuft)
public:
    CNebenLuft();
    ~CNebenLuft() override;

    // --- component
    void Serialize(CArchive &ar) override;
    // One operating case: with the secondary-air bit of the case code the air is mixed into
    // the flue gas; the returned state is owned by the device.
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    void SetNeighbourArea(double area) override { m_dFlaeche = area; }
    double GetArea() override { return m_dFlaeche; }
    int GetInputStatus() override { return GetOwnerStatus(); }
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    CString &GetBezeichnung(CString &text) override;
    void SetTotalLength(double length) override { m_dGesamtLaenge = length; }
    double GetTotalLength() override { return m_dGesamtLaenge; }
    void ResetTotalLength() override { m_dGesamtLaenge = 0.0; }
    void AddResultLines(CAusgabeListe &lines, int &counter) override;
    void DeleteLastCase() override;
    int DeleteCase(int runIndex) override;
    // The device page on a copy of this device, and the page that chooses and splits the
    // section carrying it.
    virtual void CreatePages(CPageList *pages, CWnd *parent);
    // Fills one result set from the state's temperature-condition block (flag 1) or its
    // pressure-condition block (flag 0). Throws CCalcExeption when the mixture has no finite
    // properties (a zero flow area or mass flow).
    virtual void CalcMixing(CNebWerte &set, CAbgasZustand &state, int flag);

    // --- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "Nebenluft"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    std::vector<CWerte *> RangeCheckedValues() override;
    // The sketch information: type, group, setting pressure and, with a result set for the
    // case, mass flow, mixture temperature and draught of the device. The cookie counts the
    // lines of the caller (0 at the first call).
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                      int flag) override;

    // --- groups per DIN 4795
    // The group (0-based) recommended for the section at a device location, -1 without one;
    // remembers that section as the linked one.
    int GetRecommendedGroup(int location);
    // The group for the make-up's device location, with its presets.
    void ApplyRecommendedGroup();
    // The group for a section of a construction kind with an inner area A (m²).
    static int RecommendedGroupFor(int bauart, double area);

    // The first result set of the nominal output (load 1) or part load (load 0): setting
    // pressure, secondary-air mass flow, mixture temperature without and with steady state;
    // all 0 when there is none.
    void GetLoadCaseValues(int load, CWDouble &a0, CWDouble &m, CWDouble &t, CWDouble &tb) const;

    // --- copy and compare
    void CopyFrom(const CNebenLuft &other);
    bool operator==(const CNebenLuft &other) const;
    bool operator!=(const CNebenLuft &other) const { return !(*this == other); }

    // --- links (set by the document when it builds the structure)
    void SetAufBauE(CAufBauE *aufbau) { m_pAufBauE = aufbau; }
    CAufBauE *GetAufBauE() const { return m_pAufBauE; }
    void SetAufRaum(IZuluftRaum *raum) { m_pAufRaum = raum; }
    IZuluftRaum *GetAufRaum() const { return m_pAufRaum; }
    CModul *GetLinkedSection() const { return m_pRohr; }

    // --- results
    int GetLastCase() const { return m_nLetzterFall; }
    const CTypedObArray<CNebWerte> &GetWerteOhneBeharrung() const { return m_WerteOhne; }
    const CTypedObArray<CNebWerte> &GetWerteMitBeharrung() const { return m_WerteMit; }
    double GetReferenzDruck() const { return m_dRefDruck; }
    // What the appliance needs at the junction in the running case with secondary air (see
    // NeedAtJunction): below 0 where the sections below it give the appliance more than it
    // needs (or, in a run of the largest draught, more than it tolerates). An opening's
    // reference is never below 0.
    double GetBedarfFall() const { return m_dBedarfFall; }
    // What a room-sealed appliance's own air supply needs in the normal run of the load (0 full,
    // 1 part): told by the calculation before the device notes what the appliance needs at it,
    // and before an exhaust-air opening's first run lets air in.
    void SetOwnSupply(int load, double draught);
    // The setting the results hold for: the device opens at one setting in every run, a0 or,
    // where the appliance needs more at it in a normal run, that need. From the sets of the
    // last calculation; a0 before any (and for a draught diverter).
    double GetEinstellwert() const;
    // The setting as the proof and the listing name it: "Einstellwert 16,03 Pa".
    CString GetEinstellText() const;
    // Where the setting lies above a0: that the device is to be set to it and not to its
    // minimum; else empty.
    CString GetEinstellHinweis() const;
    // After a calculation: the sets of the runs the device stayed shut in keep the setting
    // too (the runs with it hold it already).
    void KeepSettingInSets();
    double GetFlaeche() const { return m_dFlaeche; }
    // The junction angle of the next single-occupancy pass (not stored, not copied).
    void SetWinkel(double angle) { m_dWinkel = angle; }
    double GetWinkel() const { return m_dWinkel; }
    bool IsAktiv() const { return m_bAktiv != 0; }
    // What the junction holds below the room on top of its own loss in the running case of the
    // load (0 full, 1 part), for what the appliance needs there. A device holds it at its
    // setting, whatever the need; a draught diverter lets air in only while the need is above 0
    // (never against an overpressure).
    virtual double ReferenceFor(double need, int load, bool normalRun) const;
    // What the appliance needs at the junction in the normal run of the load, against its own
    // intake: the need there, and a room-sealed appliance's own supply on top. A device's setting
    // and an opening's reference both hold this.
    double NeedWithOwnSupply(double need, int load) const;
    // Whether the junction's draught charges the joined flow's dynamic pressure at the
    // adjoining section's area (the "+ 1" of P_NL): a secondary-air device does, a draught
    // diverter does not. The section behind then starts from that dynamic pressure.
    virtual bool ChargesJoinedFlow() const { return m_bAktiv != 0; }
    void SetAktiv(bool aktiv) { m_bAktiv = aktiv ? 1 : 0; }

    // Reads the limits and presets again at the next construction (tests, changed settings).
    static void ResetLimits();
    // The draught factors a1 (Pa·s/kg) and a2 (Pa·s²/kg²) of a group 0-5.
    static bool GroupFactors(int group, double *a1, double *a2);

    // --- value objects, in order
    CWString m_Typ;        // type of the product
    CWString m_Hersteller; // manufacturer of the product
    int m_nGruppeVon = 1;  // application range of the product: lowest group
    int m_nGruppeBis = 6;  //   and highest group
    CWShort m_NLGruppe;    // 0-5: groups 1-6 per DIN 4795, 6: none, -1: not chosen
    CWDouble m_a0;         // setting pressure, Pa
    CWDouble m_a1;         // factor a1, Pa·s/kg
    CWDouble m_a2;         // factor a2, Pa·s²/kg²
    CWDouble m_TLein;      // inlet temperature of the secondary air, °C
    CWDouble m_RelFeuchte; // relative humidity of the secondary air, %
    CWDouble m_mNL;        // secondary-air mass flow, kg/s (set by the calculation run)
    CWDouble m_H2ONL;      // H2O content of the secondary air, vol-%
    CWDouble m_ZetaNL;     // junction coefficient
    CWDouble m_Exponent;   // exponent for the rise of the supply-air draught

protected:
    // The make-up of the calculation: the link, else the document's.
    CAufBauE *AufBauE() const;
    // Fits both lists to the run index of a case and tells whether the saved state must go.
    void StartCase(int runIndex);
    // The setting of the calculation: the larger of a0 and what the appliance needs at the
    // device in the normal runs walked so far; needUnknown counts where none was walked.
    double SettingOfRun(double needUnknown) const;
    // What the appliance needs at the junction for the incoming state: what it and the pieces
    // below need less the draught of the chimney sections below, less its flue gas's change of
    // speed into the junction's area (a gain as it is, a loss with S_E). Every use of the
    // junction asks this: the normal runs' needs that make the setting, an opening's reference,
    // and the judgement of what the appliance gets behind the junction.
    double NeedAtJunction(const CAbgasZustand &in) const;
    // What the flue gas gains by its own change of speed from the incoming state's area to the
    // junction's (its dynamic pressure at the one less at the other, at its own density): the
    // section behind the junction starts at the junction's area, so the appliance keeps this.
    // Negative where the gas speeds up into the junction; 0 where the areas are equal or the
    // junction does not charge the joined flow.
    double GasSpeedChange(const CAbgasZustand &in) const;
    // The room's draught P_L with the air mNL drawn in through the device, for the state.
    double RoomDraught(const CAbgasZustand &state, double mNL);
    // The room's draught P_L with the air m drawn in here. Its entered figure holds for the
    // appliance's own air mAppliance crossing the room and rises with the flow to the power of
    // the exponent; a duct's loss is worked out for the appliance's air (and scaled so only
    // where scaleDuct is set). A room-sealed appliance's air never crosses the room: only m
    // does, and nothing while m is 0.
    double RoomDraughtFor(const CAbgasZustand &state, double m, double mAppliance, bool scaleDuct);
    // What a room-sealed appliance's need at the device adds in the normal run of the load:
    // its own supply's need; 0 for a room-air dependent one.
    double RoomSealedShare(int load) const;
    // The file record of the sets and of everything after the reference pressure.
    void SerializeSets(CArchive &ar);
    // The air (m_mNL at m_TLein) mixed into the flue gas of the state's temperature-condition
    // block (flag 1) or pressure-condition block (flag 0), flowing through m_dFlaeche: the
    // mixture with the gas constant by the fuel's factor, the density at the air pressure and
    // the velocity. Throws CCalcExeption naming who when a property is not finite.
    AirMixture MixSecondaryAir(const CAbgasZustand &state, int flag, const CGrunddaten &gd,
                               const CString &who);
    // A number as a value object without unit writes it into a listing.
    static CString Zahl(double v);
    // A pressure as the user reads it: two decimals and "Pa".
    static CString PaText(double v);
    // A value line of the result listing: text, value with and without steady state, unit.
    void AddValueLine(CAusgabeListe &lines, int counter, unsigned textId, const CString &v1,
                      const CString &v2, const char *unit) const;
    // The mixture of one case in the result listing: H2O, CO2 and gas constant, the subtitle
    // and a blank line, then temperature, density and velocity with and without steady state.
    void AddMixtureLines(CAusgabeListe &lines, int counter, const CNebWerte &ohne, const CNebWerte &mit,
                         unsigned subtitleId) const;

    int m_bAktiv = 1;                  // 1 secondary-air device, 0 draught diverter
    double m_dFlaeche = 0.0;           // flow area of the adjoining section, m²
    double m_dWinkel = 0.0;            // junction angle, degrees
    CModul *m_pRohr = nullptr;         // section of the last group recommendation (not owned)
    CAbgasZustand m_Abgas;             // outgoing state
    CAufBauE *m_pAufBauE = nullptr;    // not owned
    IZuluftRaum *m_pAufRaum = nullptr; // not owned
    double m_dGesamtLaenge = 0.0;
    int m_nLetzterFall = -1; // index of the last case
    // The junction's reference in the case: what the appliance needs at it (NeedAtJunction), as
    // the device or the opening takes it (ReferenceFor).
    double m_dRefDruck = 0.0;
    // A device has one setting for every run: the larger of a0 and the draught the appliance
    // needs at the device in the normal run of either load (full, part), with the air the
    // device takes in. The runs of the largest draught open it there too, never at the
    // appliance's limit. Worked out anew by each calculation (the walks without secondary air
    // come first), not stored.
    double m_dBedarf[2] = {0.0, 0.0};
    bool m_bBedarf[2] = {false, false};
    // A room-sealed appliance's own supply in the normal run of each load (not stored).
    double m_dEigeneZuluft[2] = {0.0, 0.0};
    bool m_bEigeneZuluft[2] = {false, false};
    double m_dBedarfFall = 0.0;           // what the appliance needs at the junction in the running case
    double m_dPsetFall = 0.0;             // set pressure of the running case
    CTypedObArray<CNebWerte> m_WerteOhne; // from the pressure-condition block
    CTypedObArray<CNebWerte> m_WerteMit;  // from the temperature-condition block
    std::unique_ptr<CAbgasZustand> m_pGespeichert; // incoming state of the case's first pass

private:
    void DefineValues();
};
