#pragma once
// The heat generator (appliance, "Feuerstätte"): the component that starts every flue-gas
// chain. It holds the appliance data of full load, part load and the setting-value set, the
// outlet and the combustion-air connection, derives and limits its values by the formulas of
// EN 13384-1 while the user enters them, evaluates its part-load curves in multiple
// occupancy, builds the outgoing flue-gas state of each operating case and, in multiple
// occupancy, iterates its own mass flow until the draught at its outlet matches its need.
//
// Invariants: both per-case arrays always have the same length; m_LetzterFall is the index
// of their last record, -1 when they are empty. m_Iterationen[0] (residuals) and
// m_Iterationen[1] (mass flows) grow in step. The fan case's 20 % values live in m_Sauger*
// and never in the user's setting-value set.

#include <optional>
#include <vector>

#include "appliances/CCalcMassenstrom.h"
#include "appliances/CWRZKennlinie.h"
#include "components/CNebenLuft.h"
#include "model/CAbgasZustand.h"
#include "model/CModul.h"
#include "model/CRechnen.h"
#include "model/CVRQBase.h"
#include "model/CZeta.h"
#include "model/CalcContext.h"
#include "platform/mfc/CArray.h"
#include "values/CWDouble.h"
#include "values/CWShort.h"
#include "values/CWString.h"

class CAufBauE;
class CAufRaum_MF;
class IZuluftRaum;
class CPageList;
class CWaermeDBTable;
class CWnd;
struct BRSTSATZ;

// Bits of the operating case code.
enum : short {
    FALL_VOLLAST = 1,   // full load (the setting-value set when it is switched on)
    FALL_TEILLAST = 2,  // part load
    FALL_NEBENLUFT = 8, // secondary air active
    FALL_SAUGER = 64,   // fan case
    FALL_PUMAX = 128,   // check against the maximum permitted negative pressure
};

class CWaerme : public CModul, public CVRQBase {
    DECLARE_SERIAL(CWaerme)
public:
    CWaerme();
    explicit CWaerme(CAufBauE *aufbau);
    ~CWaerme() override;

    // ---------------------------------------------------------------- CModul
    int GetVariantCode() override { return 5; }
    bool SetCrossSection(double d, double w1, double w2, int shape, double dS, double w1S, double w2S,
                         int shapeS) override;
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    void SetNeighbourArea(double area) override { m_ANachbar.SetValue(area); }
    double GetArea() override { return m_AStutzen.GetValue(); }
    void SetNeighbourAirArea(double) override {}
    double GetAirArea() override { return 0.0; }
    int GetInputStatus() override { return GetOwnerStatus(); }
    void ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) override;
    void InsertTreeItems(CTreeCtrl *tree, HTREEITEM item) override;
    CString &GetBezeichnung(CString &text) override;
    double GetAmbientTemperature(bool) override { return 20.0; }
    void SetMassFlow(int runIndex, double massFlow) override;
    void GetRoomPressure(double *pressure, int *room, int runIndex) override;
    void SetTotalLength(double) override {}
    void AddTotalLength(double) override {}
    double GetTotalLength() override { return 0.0; }
    void ResetTotalLength() override {}
    int HasJunctionFitting() override { return 0; }
    void DeleteLastCase() override;
    int DeleteCase(int runIndex) override;
    double GetConnectorArea() override { return 0.0; }
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) override;
    void PassConnectionValues(int *i, double *x, double *y) override;
    void GetFlowValues(double *massFlow, double *area, double *airArea, double *airMassFlow,
                       bool temperaturePass) override;
    // The outlet's dimensions, only when the input status is 1: diameter, widths, air
    // diameter (a and b are 0). False otherwise.
    bool GetStutzenMasse(double *d, double *w1, double *w2, double *unused1, double *dLuft, double *a,
                         double *b, double *unused2);
    // The appliance page on a copy (and the curves page in multiple occupancy).
    virtual void CreatePages(CPageList *pages, CWnd *parent);
    // --- listings (CWaermeListing.cpp)
    // The input listing of the printed report.
    void PrintFields(int &counter, int spare, CAusgabeListe &lines) override;
    // The result lines of every case record.
    void AddResultLines(CAusgabeListe &lines, int &counter) override;
    // The table of internal values for the cases first .. end - 1.
    void AddInternaLines(int first, int end, int &counter, CAusgabeListe &lines) override;
    // Label, value and unit of the main results of one case (low 16 bits of index; 0x20000
    // part load); one per call, 1 while there is a line.
    int GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int index,
                      int flag) override;

    // ---------------------------------------------------------------- value owner
    void SetProposal(CWerte *value) override;
    void SavePresets() override {}
    void OnUnitChanged(CWerte *value) override;
    // Shows every value of the value's unit group in the value's shown unit (the fields of a
    // row share one unit label), as a change of unit on the page does, but without making it
    // the unit of new appliances.
    void ShowUnitInGroup(const CWerte &value);
    int OnValueEdited(CWerte *value) override;
    void UpdateDependentValues() override;
    CString GetSection() const override { return "WRZ"; }
    int CheckLimits(CString *messages, CIdList *ids) override;
    // What the input check finds before a calculation in an appliance whose page was left
    // complete: a value that the range check looks at and that is no finite number (a damaged
    // file) and a largest draught below 0, with their messages and fields as CheckLimits gives
    // them. Nonzero when one is found.
    int CheckCalculationValues(CString *messages, CIdList *ids);
    std::vector<CWerte *> RangeCheckedValues() override;
    // The partners of the values entered (the output's, the composition's, the draught's),
    // which the appliance works out from them and which share their fields.
    std::vector<CWerte *> OtherNumbers() override;
    // In a shared chimney the appliance's curves.
    std::vector<CVRQBase *> RangeCheckedParts() override;
    // The outlet's area and perimeter, which follow from its sizes, and the outlet's length,
    // which no page shows.
    std::vector<CHiddenNumber> HiddenNumbers() override;
    void RenewHiddenNumbers() override;
    // The message of a largest draught below 0, whose range message cannot tell it.
    CString &GetValueText(CString &out, int controlId) override;

    // ---------------------------------------------------------------- file record (CWaermeSerialize.cpp)
    // The appliance's record in the project archive; reading honours the archive's version
    // gates and needs the make-up link (the case records refer to its basic data).
    void Serialize(CArchive &ar) override;
    // The fuel code an appliance record of an older file stored, as the current fuel code.
    static int MapOldFuelCode(int oldCode);

    // ---------------------------------------------------------------- exchange (CWaermeExchange.cpp)
    // Replaces the appliance by the section "Feuerstätte-1" of an exchange text file, looked
    // up in the database when one is open.
    void ImportFromText(const CString &path);
    // The fuel code of the fuel and burner words of an exchange text.
    static int FuelCodeFromText(const CString &fuel, const CString &burner);
    // Appends the WRZ tag (one line, no line break).
    void ExportTags(CString &text, int flag) override;
    // Appends one WIDERSTAND tag per used resistance entry.
    void ExportWiderstandTags(CString &text) override;

    // ---------------------------------------------------------------- copy and compare
    CWaerme &CopyFrom(const CWaerme &other);
    // The data of another appliance (a data sheet, a stored appliance) at this appliance's own
    // place in the installation: everything CopyFrom takes except the position pair, which says
    // which occupancy and which appliance of it this one is.
    CWaerme &TakeDataOf(const CWaerme &other);
    bool operator==(const CWaerme &other) const;
    bool operator!=(const CWaerme &other) const { return !(*this == other); }

    // ---------------------------------------------------------------- texts and settings
    CString GetFeuerstaettenArtText() const;
    CString GetBrennstoffText() const;
    // Reads the limits and remembered units shared by all appliances (once per run).
    static void SetLimits();
    // Reads them again at the next value set-up (tests, changed settings).
    static void ResetLimits();

    // ---------------------------------------------------------------- formulas (EN 13384-1)
    double CalcWirkungsgrad(double qn, short *state = nullptr) const;
    double CalcCO2(double qn, short *state = nullptr) const;
    double CalcFoerderdruck(double qn, short *state = nullptr, int teillast = 0);
    double CalcMassenstromAusQf(double qf, double co2) const;
    double CalcQfAusMassenstrom(double m, double co2) const;
    double CalcMassenstromAusVolumen(double vol, double co2, double tw);
    double GetCO2BeiMassenstrom(int kind) const;
    double GetKennlinieTemperatur(int kind, int blockFlag, double m, double mRef) const;
    // Draught coefficients c6-c10 and the reference mass flow of the curve set in use; false
    // when the kind sets nothing.
    bool GetDruckKennlinie(int kind, double coeff[5], double *mRef) const;
    double EvalKennlinie(int kind, double a, double b) const { return m_Kennlinie.Evaluate(kind, a, b); }
    double CalcFeuerraumMassenstrom();
    double CalcFeuerraumZug(double m) const;
    void CalcLuftAbgasVerhaeltnis();
    void CalcLuftflaeche();

    // ---------------------------------------------------------------- derivations
    void CalcDerivedValues();
    void DeriveFromMassenstrom(int kind);
    void EstimateTeillastValues();
    // The setting-value set between part and full load at the setting's output. With
    // structureValuesOnly only the temperature and draughts, whose full- and part-load values
    // depend on the structure, and of them only those the program set.
    void InterpolateEinstellwerte(bool structureValuesOnly = false);
    // The values the program set, set anew by the rules of the structure the appliance now
    // stands in (one or several occupancies), as after an entry of its own values there: the
    // necessary draughts, in a shared chimney also the flue-gas temperature and the curves
    // built from the values. What the user entered stays as entered. At a switch of the
    // structure, where entering a shared chimney also chooses the curves' kind by the fuel.
    void RederiveForStructure();
    // The same before every calculation, for the kind of curves chosen: a project saved with
    // values set by the rules of another structure is calculated with those of its own. An
    // appliance never entered keeps its values; true when a value, a state or a curve changed.
    bool RederiveStructureValues();
    // The numbers the program keeps by a rule, set anew where a damaged or hand-made file holds
    // one that is no number: the overpressure beside the draught the page shows (or the draught
    // beside the overpressure), and the curves' presets and reference values. The first step of
    // RederiveStructureValues.
    void RenewProgramNumbers();
    // The draughts and, in a shared chimney with curves after the type, the flue-gas
    // temperature the program set, by the structure's rules (what an entry derives of them).
    void DeriveStructureValues(bool multi, bool followType);

    // ---------------------------------------------------------------- curves of a shared chimney
    // The curve type the appliance's fuel asks for; an appliance not yet entered also takes the
    // kind its fuel usually has.
    void ChooseCurveType();
    // The curve type the fuel and the chosen kind of appliance give, with the curves' key, as
    // the page sets them when the kind is chosen (fuels the rule does not know keep the type).
    void TakeCurveTypeOfKind();
    // Curves that follow the type (mode 0): the type's presets, then the appliance's
    // temperatures and draughts as their reference values.
    void ApplyCurveReferences();
    // Only the reference values, those of the setting-value set with settingValue.
    void SetCurveReferences(bool settingValue);

    // ---------------------------------------------------------------- calculation
    void CalcCase(short caseCode, CRechnen &rec, CAbgasBlock &block, int blockFlag, int skip);
    // Bit 2 without active part load becomes bit 1.
    short NormalizeCaseCode(short caseCode) const;
    bool IsUnterdruck() const;
    int GetBrennerGruppe() const;
    bool IsSaugerGruppe() const;
    int GetFeuerstaettenCode() const;
    double GetMassenstrom(int caseBits) const;
    int GetBrstAtmo() const;
    double GetExtraValue() const { return m_ExtraWert; }
    // The fuel row of m_Brst.
    const BRSTSATZ &Brennstoff() const;

    // ---------------------------------------------------------------- case records and iteration
    void GetCaseResult(int runIndex, short caseCode, int *id1, int *id2, double *available, double *demand,
                       double *mRef, double *m, double *pAir, int *ok, int iterLimit);
    // The smallest reserve of draught (available minus demand, with the signs of the pressure
    // mode) of the runs the appliance worked in, as the chimney gives it alone: a fan in use
    // does not stand in for the lack here. +infinity when no run has a record.
    double SmallestDraughtReserve() const;
    int GetNextCaseResult(int *pos, short caseCode, int *id1, int *id2, double *available, double *demand,
                          double *mRef, double *m, double *pAir, int *ok, int iterLimit);
    bool GetCaseValue(int blockFlag, int runIndex, int kind, double *value) const;
    double FindCaseValue(int caseBits) const;
    void ResetCaseFlags(int runIndex);
    void SetCaseMark(unsigned char mark, int runIndex);
    double ClampToUeberdruck(int runIndex, int caseBits, double x);
    void AddAirMassenstrom(int runIndex, int unused, double *sumRef, double *sum);
    double EvalDruckKennlinie(int s, int nominal, double m);
    bool SolveMassenstrom(int s, double p, double &m);
    int SelectBestIteration(bool clear);
    void UpdateMassenstromEstimate(short caseCode, int runIndex);
    int FindMinResidualIndex() const;
    void BalancePressures(double *demand, double *draught, double *res, double *res2, double pAppliance,
                          double pTotal, double pDemandIn, double pAir, double pAvailable, double pDemandPrev,
                          double pAvailablePrev);
    // steps of the pressure check: the combustion-air side's pressure; the junction's entry
    // and the outlet transition, giving the total resistance pressure; the balance of an
    // appliance with overpressure (false: the appliance cannot deliver it); one step of the
    // mass-flow iteration
    double AirSupplyPressure(const CAbgasZustand &in, CAufBauE *aufbau);
    double OutletResistance(const CAbgasZustand &in, CRechnen &R);
    bool BalanceOverpressure(const CAbgasZustand &in, CRechnen &R, const CAufBauE *aufbau, bool modus,
                             double U, double N, double rTot, double pL, double &E, double &dL, double &res,
                             double &resPrev);
    void StepMassenstrom(CRechnen &R, int s, int n, const CAufBauE *aufbau, double pAv, double E, double dL);

    // ---------------------------------------------------------------- database
    // Fills the appliance from the current record of the table.
    void ReadFromWaermeDB(CWaermeDBTable &table);
    // Looks the appliance up by manufacturer, type, fuel and nominal output; takes the
    // first record over and sets the input status. False when nothing was found.
    bool FindInWaermeDB(CWaermeDBTable &table);
    bool CopyKeyAndFind(const CWaerme &other, CWaermeDBTable &table);
    // The year completed to four digits ("7" -> "2007", "87" -> "1987").
    static CString CompleteYear(const CString &year);

    // ---------------------------------------------------------------- links
    void SetAufBauE(CAufBauE *aufbau) { m_pAufBauE = aufbau; }
    CAufBauE *GetAufBauE() const { return m_pAufBauE; }
    void SetAufRaumMF(CAufRaum_MF *raum) { m_pAufRaumMF = raum; }
    CAufRaum_MF *GetAufRaumMF() const { return m_pAufRaumMF; }
    // The room whose supply-air draught the appliance's pressure check reads (the document
    // sets it; in single occupancy the document's installation room serves when none is set).
    void SetZuluftRaum(IZuluftRaum *raum) { m_pZuluftRaum = raum; }
    IZuluftRaum *ZuluftRaum() const;
    const CTypedObArray<CRechnen> &GetFaelle(int i) const { return m_Faelle[i]; }
    CTypedObArray<CRechnen> &GetFaelle(int i) { return m_Faelle[i]; }
    const std::vector<double> &GetIterationen(int i) const { return m_Iterationen[i]; }
    short GetLetzterFall() const { return m_LetzterFall; }
    CAbgasZustand &GetAbgasZustand() { return m_AbgasZustand; }
    CNebenLuft &GetNebenLuft() { return m_NebenLuft; }
    // The fan case's values (20 % of full load), kept apart from the setting-value set.
    double GetSaugerQn() const { return m_SaugerQn; }
    double GetSaugerPw() const { return m_SaugerPw; }
    double GetSaugerPwo() const { return m_SaugerPwo; }

    // ---------------------------------------------------------------- members in order
    CWString m_Hersteller, m_Typ, m_Baujahr, m_Beschreibung, m_CENR;
    int m_Reserve = 0;
    CWDouble m_M, m_MBer, m_CO2, m_Tw, m_Pw, m_Pwo;
    CWDouble m_M_TL, m_CO2_TL, m_Tw_TL, m_Pw_TL, m_Pwo_TL;
    CWShort m_Brst;
    CWDouble m_Qn, m_Qf, m_Eta, m_Vol, m_O2;
    CWDouble m_Qn_TL, m_Qf_TL, m_Eta_TL, m_Vol_TL, m_O2_TL;
    CWDouble m_LuftAbgas;
    CWDouble m_PuMax, m_PuMax_TL;
    CWShort m_PuMaxFlag;
    CWShort m_Einstellwert;
    CWDouble m_Qn_EW, m_Qf_EW, m_Eta_EW, m_Vol_EW, m_O2_EW, m_M_EW, m_CO2_EW, m_Tw_EW, m_Pw_EW, m_Pwo_EW;
    CWShort m_QForm;
    CWDouble m_Dhw;
    CWDouble m_AStutzen, m_UStutzen;
    CWDouble m_L1, m_L2;
    CWDouble m_LStutzen;
    CWDouble m_WertReserve;
    CWDouble m_ZetaStutzen;
    CWDouble m_Dha;
    CWShort m_LuftAnschluss;
    CWDouble m_ALuft;
    CZeta m_Zeta;
    CWDouble m_FeuBr, m_FeuH, m_FeuA;
    CWRZKennlinie m_Kennlinie;
    CWShort m_Art;
    CWShort m_KennlinienModus;
    CString m_ZusatzText;
    CString m_ZusatzText2;
    int m_ZusatzNr = 0;
    double m_MSchaetzung = 0.0;
    double m_ExtraWert = 0.0;
    CWShort m_Gruppe;
    CAufRaum_MF *m_pAufRaumMF = nullptr; // not owned
    CCalcMassenstrom m_CalcMassenstrom;
    CAbgasZustand m_AbgasZustand;
    short m_ReserveShort = 0;
    CWShort m_Teillast;
    int m_VolFlag = 0; // volume flow entered instead of the nominal heat output (2: at site conditions)
    int m_QfFlag = 0;  // firing heat output entered instead of the efficiency
    int m_VolO2 = 0;   // O2 entered instead of CO2
    int m_PwuFlag = 0; // overpressure entered instead of the necessary draught
    CWShort m_MVorgabe;
    int m_InBetrieb = 1;
    int m_AlleAus = 0;
    int m_DBGeprueft = 1;
    CAufBauE *m_pAufBauE = nullptr; // not owned
    CNebenLuft m_NebenLuft;
    int m_Gesperrt = 0;
    std::vector<double> m_Iterationen[2]; // residuals, mass flows
    CTypedObArray<CRechnen> m_Faelle[2];
    CRechnenSpares m_SpareFaelle; // the records of the last new calculation's walk
    int m_SaugerBetrieb = 0;
    short m_LetzterFall = -1;
    CWDouble m_ANachbar;
    double m_MVorher = 0.0;
    double m_PVerfuegbarVorher = 0.0;
    double m_PBedarfVorher = 0.0;
    double m_SchrittBegonnen = 0.0;
    int m_Fixiert = 0;
    double m_Schrittweite = 5.0;
    double m_dUntereGrenze = -99999999.0;
    double m_dObereGrenze = 99999999.0;
    double m_dArbeitswert = 0.0;
    unsigned char m_bArbeitsbyte = 0;

protected:
    // The make-up of the calculation: the link, else the document's.
    CAufBauE *AufBauE() const;
    // The installation kind of the make-up (0 when there is none).
    int AnlagenArt() const;
    // The value set-up both constructors run.
    void InitValues();
    void DefineValues();
    // Empties both case arrays and the histories.
    void ClearCases();
    // Record i of array a; throws the framework's invalid-argument exception when missing.
    CRechnen &Fall(int a, int i) const;

    // Whether deleting cases also deletes those of the draught diverter.
    bool ForwardsToDiverter() const;

    IZuluftRaum *m_pZuluftRaum = nullptr; // not owned
    int m_nValueCounter = -1;             // the value lines' enumeration
    double m_dLuftTemperatur = 0.0;       // outside-air temperature of the case in work
    // The fan case's 20 % values, set by the fan case and read by its pressure terms.
    double m_SaugerQn = 0.0;
    double m_SaugerPw = 0.0;
    double m_SaugerPwo = 0.0;
    bool m_bSaugerFall = false; // the case in work is the fan case

private:
    // A largest draught (full or part load) below 0 is no limit an appliance can have: the
    // runs of the largest draught would hold the chimney above the room. (As a smallest
    // overpressure the value is not looked at.)
    bool LargestDraughtBelowZero(const CWerte *value) const;
    CString LargestDraughtMessage() const;
    // the values that share one shown unit: outputs, mass flows, temperatures, pressures,
    // outlet dimensions, fire-room opening
    std::vector<std::vector<CWerte *>> UnitGroups();
    // steps of the case calculation: the outlet transition's resistance; the records of the
    // run; the air cases of the basic data (the block choice of the pass returned); the case
    // of the operating state (null: the appliance is closed or locked); the transition loss;
    // the fuel coefficients of the outgoing state
    void ApplyOutletTransition(double aS, double aN);
    void PrepareCaseRecords(short runIndex, CAufBauE *aufbau);
    int SelectAirCases(CAufBauE *aufbau, bool multi, short caseCode, double &tAussen, double &tZweit,
                       double &rhoAussen);
    CRechnen *CalcOperatingCase(short caseCode, CRechnen &r1, CRechnen &r2, bool multi, int blockWahl,
                                int flag);
    void AddTransitionLoss(CRechnen &r, double aS, double aN, bool multi);
    void SetFuelCoefficients();
    // steps of one case record: the start of the mass-flow iteration; the flue-gas temperature
    // of a multiple-occupancy case; the values of full load (or the setting-value set) and of
    // part load; the flue gas at the outlet; the mass flows and the record; the target block
    struct CaseWork;
    void StartMassFlowIteration(double start);
    double CaseFlueGasTemperature(const CaseWork &w, int kind, double mR);
    void LoadFullLoadCase(CaseWork &w);
    void LoadPartLoadCase(CaseWork &w);
    void CalcOutletProperties(CRechnen &rec, const CaseWork &w, CAufBauE *aufbau, int brst);
    void StoreCaseRecord(CRechnen &rec, CaseWork &w, int skip);
    void FillCaseBlock(const CRechnen &rec, CAbgasBlock &block, const CaseWork &w, int brst);
    // steps of the file record, in file order: the fuel (true: an old code waits in
    // oldFuelCode to be mapped at the end); the design values, set values and curves; the
    // flags and the case records; the additional texts; the values later versions added
    bool SerializeFuel(CArchive &ar, bool load, int v, int &oldFuelCode);
    void SerializeDesignValues(CArchive &ar, bool load, int v, bool spd);
    void SerializeCaseRecords(CArchive &ar, bool load, int v);
    void SerializeTexts(CArchive &ar, bool load, int v, bool spd);
    void SerializeLaterValues(CArchive &ar, bool load, int v);
    // steps of the input listing: the heading, texts and column heads; the design values; the
    // flue outlet; the curves and the installation room of multiple occupancy; the fittings
    struct ListingRows;
    void ListHeadingAndTexts(const ListingRows &out, bool multi, int art, bool restrikt);
    void ListDesignValues(const ListingRows &out, bool multi, int art, const CAufBauE *aufbau);
    void ListOutlet(const ListingRows &out, const CAufBauE *aufbau);
    void ListCurves(const ListingRows &out);
    void ListFittings(const ListingRows &out);
    void ListInstallationRoom(const ListingRows &out);
    // steps of an edit: the derived values and the setting-value set anew; the edits of the
    // full load's flow values, of its temperature and draught, and of the part load (no value:
    // the edited value is none of the step's)
    void DeriveAndInterpolate();
    std::optional<int> EditFullLoadFlow(CWerte *value, int art);
    std::optional<int> EditFullLoadTempDraught(CWerte *value, int art, bool multi, bool kurven);
    std::optional<int> EditPartLoad(CWerte *value, bool kurven);
};
