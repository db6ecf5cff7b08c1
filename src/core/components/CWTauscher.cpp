/*
 * Models a heat exchanger in the flue-gas path: it cools the gas to an entered outlet temperature
 * and charges its pressure loss to the draught sums. Calculate receives the state of the gas,
 * works in a CRechnen record per run and returns its own m_Out; CheckPressure reuses the current
 * record. The connector areas from ComputeConnectors and the neighbour's area from
 * SetNeighbourArea must be there beforehand. The remaining code edits the object on a copy, checks
 * limits, stores it and prints inputs and results.
 */
#include "components/CWTauscher.h"

#include <cmath>
#include <string>
#include <tuple>

#include "components/WTauscherPages.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/DecimalSeparator.h"

// Lets the class be created by name at run time, for which the default constructor is needed.
IMPLEMENT_DYNCREATE(CWTauscher, CModul)

namespace {

constexpr unsigned short kWTauscherHilfe = 202;
constexpr unsigned short kTextEinheit = 47; // "F1 = Hilfe, F5 = Maßeinheit"
constexpr unsigned short kTextHilfe = 40;   // "F1 = Hilfe"
constexpr unsigned short kTextForm = 57;    // "F1 = Hilfe, F2 = als Vorschlag, F4 = Auswahlfenster"
// Unit codes that DefineValue takes; the constructor's default texts for ReadUnit carry the same
// numbers, for example 1280 for 0x0500.
constexpr unsigned short kTemperatur = 0x0200;
constexpr unsigned short kDruck = 0x0300;
constexpr unsigned short kLaenge = 0x0500;
constexpr unsigned short kVolumenstrom = 0xC000;
// transition modes of the fitting list
enum : int { UE_SCHARF = 0, UE_KONISCH = 1, UE_EINGABE = 2, UE_KEINER = 3 };

// One of the two bits is enough: 0x21 and 0x20 are full load, 0x02 is not.
bool IsVolllast(int code) {
    return (code & 0x01) || (code & 0x20);
}

// The sketch information below the manufacturer and type lines.
const ValueLineRow<CRechnen> kExchangerLines[] = {
    {10595, [](const CRechnen &r) { return r.m_To.GetValue(); }, "°C", 0},
    {10210,
     [](const CRechnen &r) {
         // Mass flow over density, times 3600 for the hour: 0.02 kg/s at 0.8 kg/m³ gives 90 m³/h.
         // Without a density the line shows 0 instead of dividing by it.
         return r.m_RhoA.GetValue() > 0.0 ? r.m_Massenstrom / r.m_RhoA.GetValue() * 3600.0 : 0.0;
     },
     "m³/h", 0},
    {10596, [](const CRechnen &r) { return r.m_PR.GetValue(); }, "Pa", 0},
};

} // namespace

CWTauscher::CWTauscher() {
    // Related values share one stored unit, so full load and part load, or inlet and outlet, start
    // out in the same one. OnUnitChanged keeps them together later.
    const unsigned short t = ReadUnit(1572, "512 # 0x0200");
    const unsigned short p = ReadUnit(1038, "768 # 0x0300");
    const unsigned short l = ReadUnit(1047, "1280 # 0x0500");
    m_Hersteller.DefineValue(1571, kWTauscherHilfe, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0,
                             0.0, 0);
    m_Typ.DefineValue(1109, kWTauscherHilfe, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_Baujahr.DefineValue(1110, kWTauscherHilfe, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0,
                          0);
    const unsigned short unitHelp = WA_HILFE | WA_EINHEIT;
    m_TwVL.DefineValue(1572, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, t, kTemperatur, 1573,
                       WS_EINGABE, 10597, 0.0, 999.0, 0);
    m_PwVL.DefineValue(1038, kWTauscherHilfe, kTextEinheit, unitHelp, WE_ZAHL, p, kDruck, 1042, WS_EINGABE,
                       10598, -2500.0, 2500.0, 0);
    // The volume flows are results that Calculate fills in, so they have no limits.
    m_VVL.DefineValue(1043, kWTauscherHilfe, kTextHilfe, WA_HILFE, WE_POSITIV, kVolumenstrom, kVolumenstrom,
                      1046, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    m_TwTL.DefineValue(1036, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, t, kTemperatur, 1573,
                       WS_EINGABE, 10597, 0.0, 999.0, 0);
    m_PwTL.DefineValue(1039, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, p, kDruck, 1042, WS_EINGABE,
                       10598, -1000.0, 1000.0, 0);
    m_VTL.DefineValue(1044, kWTauscherHilfe, kTextHilfe, WA_HILFE, WE_POSITIV, kVolumenstrom, kVolumenstrom,
                      1046, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    m_FormE.DefineValue(1574, kWTauscherHilfe, kTextForm, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0,
                        0.0, 0);
    // The connector sizes share the limits 0.05 and 2.0, which CheckLimits applies to the sizes
    // that the chosen shape uses.
    m_DE.DefineValue(1047, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, l, kLaenge, 1049, WS_EINGABE,
                     63, 0.05, 2.0, 0);
    m_Lw1E.DefineValue(1047, 0, kTextEinheit, unitHelp, WE_POSITIV, l, kLaenge, 1049, WS_EINGABE, 65, 0.05,
                       2.0, 0);
    m_Lw2E.DefineValue(1048, 0, kTextEinheit, unitHelp, WE_POSITIV, l, kLaenge, 1049, WS_EINGABE, 64, 0.05,
                       2.0, 0);
    m_FormA.DefineValue(122, kWTauscherHilfe, kTextForm, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0,
                        0.0, 0);
    m_DA.DefineValue(1051, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, l, kLaenge, 1049, WS_EINGABE,
                     63, 0.05, 2.0, 0);
    m_Lw1A.DefineValue(1051, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, l, kLaenge, 1049,
                       WS_EINGABE, 65, 0.05, 2.0, 0);
    m_Lw2A.DefineValue(1052, kWTauscherHilfe, kTextEinheit, unitHelp, WE_POSITIV, l, kLaenge, 1049,
                       WS_EINGABE, 64, 0.05, 2.0, 0);
    // Areas and perimeters are worked out or passed in, not typed, so they get neither label nor
    // unit nor limits.
    for (CWDouble *v : {&m_AE, &m_UE, &m_AA, &m_UA, &m_AN})
        v->DefineValue(0, 0, 0, 0, WE_POSITIV, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
}

CWTauscher::~CWTauscher() = default;

// A CAufBauE attached to this object goes before the document's. The result can still be null, and
// callers test for it.
CAufBauE *CWTauscher::AufBauE() const {
    return m_pAufBauE ? m_pAufBauE : theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
}

// Gives the record of the run m_nLauf. It throws when there is none, so the calculation does not
// go on without a place for its results.
CRechnen &CWTauscher::Current() {
    CRechnen *r = GetRecord(m_nLauf);
    if (!r)
        throw CInvalidArgException("CWTauscher " + std::to_string(m_nLauf));
    return *r;
}

// Copies inputs, results and status. m_AN is not copied, so the target keeps the neighbour's area
// it was given by SetNeighbourArea.
CWTauscher &CWTauscher::CopyFrom(const CWTauscher &o) {
    // Without this test a self-copy would delete its own records further down and then find
    // nothing to copy.
    if (this == &o)
        return *this;
    SetId(o.GetId1(), o.GetId2());
    SetGruppe(o.GetGruppe());
    SetOwnerStatus(o.GetOwnerStatus());
    m_Hersteller.CopyFrom(o.m_Hersteller);
    m_Typ.CopyFrom(o.m_Typ);
    m_Baujahr.CopyFrom(o.m_Baujahr);
    m_FormE.CopyFrom(o.m_FormE);
    m_FormA.CopyFrom(o.m_FormA);
    // Pointers to const members can read from the const source; the cast below removes the const
    // for the target, which is not const itself.
    const CWDouble CWTauscher::*values[] = {
        &CWTauscher::m_TwVL, &CWTauscher::m_PwVL, &CWTauscher::m_VVL, &CWTauscher::m_TwTL,
        &CWTauscher::m_PwTL, &CWTauscher::m_VTL,  &CWTauscher::m_DE,  &CWTauscher::m_Lw1E,
        &CWTauscher::m_Lw2E, &CWTauscher::m_AE,   &CWTauscher::m_UE,  &CWTauscher::m_DA,
        &CWTauscher::m_Lw1A, &CWTauscher::m_Lw2A, &CWTauscher::m_AA,  &CWTauscher::m_UA};
    for (auto v : values)
        const_cast<CWDouble &>(this->*v).CopyFrom(o.*v);
    m_Zeta.CopyFrom(o.m_Zeta);
    // Index and records must change together, because Current() looks up the record by this index.
    m_nLauf = o.m_nLauf;
    m_Rechnen.DeleteAllObjects();
    for (const auto &r : o.m_Rechnen) {
        // A fresh record per run keeps the two objects from sharing results. It refers to the same
        // basic data as the source's record.
        auto copy = std::make_unique<CRechnen>(r->GetGrunddaten());
        copy->CopyFrom(*r);
        m_Rechnen.Add(std::move(copy));
    }
    m_Teillast = o.m_Teillast;
    m_Reserve = o.m_Reserve;
    m_WarnungVL = o.m_WarnungVL;
    m_WarnungTL = o.m_WarnungTL;
    // The pointer alone is copied; both objects then refer to the same CAufBauE.
    m_pAufBauE = o.m_pAufBauE;
    return *this;
}

// Compares the entered values, sizes and fittings, not the runs, warnings or status. ApplyDialog
// relies on this to mark the document as changed for edits alone. Doubles are compared exactly,
// which suits values that were copied and not recalculated.
bool CWTauscher::operator==(const CWTauscher &o) const {
    const CWDouble CWTauscher::*values[] = {
        &CWTauscher::m_TwVL, &CWTauscher::m_PwVL, &CWTauscher::m_VVL, &CWTauscher::m_TwTL,
        &CWTauscher::m_PwTL, &CWTauscher::m_VTL,  &CWTauscher::m_DE,  &CWTauscher::m_Lw1E,
        &CWTauscher::m_Lw2E, &CWTauscher::m_AE,   &CWTauscher::m_UE,  &CWTauscher::m_DA,
        &CWTauscher::m_Lw1A, &CWTauscher::m_Lw2A, &CWTauscher::m_AA,  &CWTauscher::m_UA};
    for (auto v : values)
        if ((this->*v).GetValue() != (o.*v).GetValue())
            return false;
    return m_Hersteller.GetValue() == o.m_Hersteller.GetValue() && m_Typ.GetValue() == o.m_Typ.GetValue() &&
           m_Baujahr.GetValue() == o.m_Baujahr.GetValue() && m_FormE.GetValue() == o.m_FormE.GetValue() &&
           m_FormA.GetValue() == o.m_FormA.GetValue() && m_Zeta == o.m_Zeta;
}

CString &CWTauscher::GetBezeichnung(CString &text) {
    text = LoadStringId(10590);
    return text;
}

// -1.0 is the mark for "no area given" and makes the exchanger's own inlet area stand in.
// CalcOutletTransition reads the result, so this call belongs before Calculate.
void CWTauscher::SetNeighbourArea(double a) {
    m_AN.SetValue(a == -1.0 ? m_AE.GetValue() : a);
}

// Derives area, perimeter and diameter of both connectors from shape and sizes. Calculate divides
// by the areas, so this has to run after a change of size and before the next calculation.
void CWTauscher::ComputeConnectors() {
    // dh goes in as the entered diameter and may come back changed, and is then stored as the
    // diameter.
    double a = 0.0, u = 0.0, dh = m_DE.GetValue();
    ComputeRoundCrossSection(m_DE.GetValue(), m_Lw1E.GetValue(), m_Lw2E.GetValue(), m_FormE.GetValue(), a, u,
                             dh);
    m_AE.SetValue(a);
    m_UE.SetValue(u);
    m_DE.SetValue(dh);
    // The same variables serve the outlet, so they are cleared to keep the inlet's results out of
    // it.
    a = 0.0;
    u = 0.0;
    dh = m_DA.GetValue();
    ComputeRoundCrossSection(m_DA.GetValue(), m_Lw1A.GetValue(), m_Lw2A.GetValue(), m_FormA.GetValue(), a, u,
                             dh);
    m_AA.SetValue(a);
    m_UA.SetValue(u);
    m_DA.SetValue(dh);
}

namespace {

// A transition coefficient the program worked out: the transition's value and its fitting show it
// as set by the program.
double ProgramTransition(CZetaEintrag &e, CWDouble &transitionZeta, double z, int textId, double angle) {
    transitionZeta.SetValue(z);
    transitionZeta.SetState(WS_PROGRAMM);
    e.m_Zeta.SetState(WS_PROGRAMM);
    e.m_Text.SetValue(LoadStringId(textId));
    e.m_Winkel.SetValue(angle);
    return z;
}

// A transition coefficient the user typed: the fitting takes it over as entered.
double EnteredTransition(CZetaEintrag &e, CWDouble &transitionZeta) {
    const double z = transitionZeta.GetValue();
    e.m_Zeta.SetValue(z);
    e.m_Zeta.SetState(WS_EINGABE);
    transitionZeta.SetState(WS_EINGABE);
    e.m_Anzahl.SetValue(1);
    e.m_Text.SetValue(LoadStringId(1070));
    e.m_Winkel.SetValue(0.0);
    return z;
}

} // namespace

// Finds the coefficient from the area before the exchanger to its inlet connector, by the mode
// chosen on the page, and records it in the list's entry for this transition.
double CWTauscher::CalcInletTransition(double aBefore) {
    CZetaEintrag &e = m_Zeta.Eintrag(CZeta::kUebergangGK);
    // The entry is cleared first, so that a mode without a transition leaves no value of an
    // earlier run behind; PrintFields skips entries with count 0.
    e.m_Zeta.SetValue(0.0);
    e.m_Anzahl.SetValue(0);
    m_Zeta.m_nWarnFlags = 0;
    switch (m_Zeta.m_GKModus.GetValue()) {
    case UE_SCHARF: {
        const double z = m_Zeta.CalcTransitionLargeSmall(aBefore, m_AE.GetValue());
        return ProgramTransition(e, m_Zeta.m_GKZeta, z, 135, 0.0);
    }
    case UE_KONISCH: {
        // The same angle enters the formula and is then shown with the fitting.
        const double angle = m_Zeta.m_GKWinkel.GetValue();
        const double z = m_Zeta.CalcTransitionLargeSmallConical(angle, aBefore, m_AE.GetValue());
        return ProgramTransition(e, m_Zeta.m_GKZeta, z, 136, angle);
    }
    case UE_EINGABE:
        return EnteredTransition(e, m_Zeta.m_GKZeta);
    // UE_KEINER and unknown codes end here and add no resistance.
    default:
        e.m_Winkel.SetValue(0.0);
        return 0.0;
    }
}

// The counterpart at the outlet, from the area m_AA to the neighbour's area m_AN, with its own
// mode, angle and entry.
double CWTauscher::CalcOutletTransition() {
    CZetaEintrag &e = m_Zeta.Eintrag(CZeta::kUebergangKG);
    e.m_Zeta.SetValue(0.0);
    e.m_Anzahl.SetValue(0);
    m_Zeta.m_nWarnFlags = 0;
    switch (m_Zeta.m_KGModus.GetValue()) {
    case UE_SCHARF: {
        const double z = m_Zeta.CalcTransitionSmallLarge(m_AA.GetValue(), m_AN.GetValue());
        return ProgramTransition(e, m_Zeta.m_KGZeta, z, 134, 0.0);
    }
    case UE_KONISCH: {
        const double angle = m_Zeta.m_KGWinkel.GetValue();
        const double z = m_Zeta.CalcTransitionSmallLargeConical(angle, m_AA.GetValue(), m_AN.GetValue());
        return ProgramTransition(e, m_Zeta.m_KGZeta, z, 136, angle);
    }
    case UE_EINGABE:
        return EnteredTransition(e, m_Zeta.m_KGZeta);
    default:
        e.m_Winkel.SetValue(0.0);
        return 0.0;
    }
}

// Calculates one run for one load. The result is a pointer to m_Out, so its contents last until
// the next Calculate or CheckPressure overwrites them.
CAbgasZustand *CWTauscher::Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                                     const CAbgasZustand *, int) {
    // The input is copied first, so the caller's state stays untouched. Without an input the
    // calculation starts from a reset state.
    if (in)
        m_Out = *in;
    else
        m_Out.Reset();
    // Both marks are cleared, although a run can set just the one of its own load.
    m_WarnungVL = 0;
    m_WarnungTL = 0;
    CAufBauE *aufbau = AufBauE();
    CGrunddaten *gd = aufbau ? &aufbau->GetGrunddaten() : nullptr;
    // -1 starts over with record 0. A higher index than the current one appends one record; the
    // same or a lower index calculates again in the current record. The indices must therefore
    // rise by one: calls with -1, 1, 2 leave three records and m_nLauf at 2, whereas a jump would
    // point past the list.
    if (runIndex == -1) {
        m_Rechnen.DeleteAllObjects();
        m_nLauf = 0;
        m_Rechnen.Add(std::make_unique<CRechnen>(gd));
    } else if (runIndex > m_nLauf) {
        m_nLauf = runIndex;
        m_Rechnen.Add(std::make_unique<CRechnen>(gd));
    }
    CRechnen &R = Current();
    const int code = static_cast<unsigned short>(caseCode);

    // 4 the load's values
    const bool voll = IsVolllast(code);
    // A reference, so that step 15 sets the warning of the load being calculated.
    int &warnung = voll ? m_WarnungVL : m_WarnungTL;
    // Part load uses its own temperature and pressure just when the part-load option is on;
    // otherwise it runs with the full-load values.
    const bool teil = !voll && m_Teillast;
    const double tw = teil ? m_TwTL.GetValue() : m_TwVL.GetValue();
    const double pw = teil ? m_PwTL.GetValue() : m_PwVL.GetValue();

    // 5, 6 the gas coming in
    const CAbgasBlock &b = m_Out.m_Temp.m_dR > 0.0 ? m_Out.m_Temp : m_Out.m_Druck;
    const double rg = b.m_dR;
    // te has to be read before step 13 overwrites the temperatures in m_Out, because b refers into
    // it. The record and the warning need the old value later.
    const double te = b.m_dT;
    R.m_R.SetValue(rg);
    const double m = m_Out.m_dMassenstrom1 + m_Out.m_dMassenstrom2;
    // Without basic data p is 0, which makes the densities 0 and the velocities infinite or
    // undefined, so the test below ends the run.
    const double p = gd ? gd->GetCasePressure(0) : 0.0;

    // 7 densities and velocities at both connectors
    const double rhoE = p / (rg * (te + 273.15));
    // Gas law with the temperature in kelvin: 100000 Pa, R 290 and 160 °C give 0.796 kg/m³, and 60
    // °C gives 1.035. The inlet uses te, the outlet the entered tw.
    const double rhoA = p / (rg * (tw + 273.15));
    // Velocity from mass flow, area and density; an area of 0 also ends in the test below.
    const double wE = m / (m_AE.GetValue() * rhoE);
    const double wA = m / (m_AA.GetValue() * rhoA);
    // Floating-point division by zero does not stop by itself, so this test does it, before the
    // densities and velocities reach the record.
    if (!std::isfinite(rhoE) || !std::isfinite(rhoA) || !std::isfinite(wE) || !std::isfinite(wA))
        throw MakeCalcExeption();
    R.m_RhoE.SetValue(rhoE);
    R.m_WE.SetValue(wE);
    R.m_RhoA.SetValue(rhoA);
    R.m_WA.SetValue(wA);

    // 8-10 the transitions
    const double zE = CalcInletTransition(m_Out.m_dFlaeche);
    // Dynamic pressure times coefficient: 0.5 at 0.8 kg/m³ and 2 m/s gives 0.8 Pa. The inlet
    // transition needs the area of the preceding part, so it must be found before PassArea is
    // called with the outlet area.
    R.m_PReibung.SetValue(zE * 0.5 * rhoE * wE * wE);
    const double zA = CalcOutletTransition();
    R.m_PG.SetValue(zA * 0.5 * rhoA * wA * wA);
    // Has to follow both transition pressures, and its result m_PR is read in step 12.
    R.CalcTotalWiderstandsdruck();

    // 11 the operating volume flow
    (voll ? m_VVL : m_VTL).SetValue(m / rhoA * 3600.0);

    // 12 the draught it needs
    const double dp = R.m_PR.GetValue() + pw;
    // The place of installation decides the sum: in the connecting piece the demand is added to
    // that piece's sum, elsewhere it is taken off the chimney's.
    if (aufbau && aufbau->m_WTauscher.GetValue() == WT_IM_VERB)
        m_Out.m_dDruck[DS_SUMME_VERB] += dp;
    else
        m_Out.m_dDruck[DS_SUMME_SCHORN] -= dp;

    // 13, 14 the gas leaving
    m_Out.PassArea(m_AA.GetValue());
    // Both gas blocks leave with the outlet temperature, whichever of them supplied the inlet
    // value.
    m_Out.m_Temp.m_dT = tw;
    m_Out.m_Druck.m_dT = tw;
    R.BuildStateText(static_cast<short>(caseCode));
    R.m_Massenstrom = m;
    R.m_Te.SetValue(te);
    R.m_To.SetValue(tw);
    // From here on m_PR includes the entered pressure. This must stay behind the computation of
    // dp, which would otherwise count pw twice.
    R.m_PR.SetValue(R.m_PR.GetValue() + pw);

    // 15 a heat exchanger that heats the gas is worth a warning
    if (tw > te)
        warnung = 1;
    return &m_Out;
}

// Does not calculate again: it applies the pressure and inlet values that Calculate left in the
// current record. m_PR already contains the entered pressure, so nothing is added here.
CAbgasZustand *CWTauscher::CheckPressure(const CAbgasZustand *in, short, short, int) {
    // Fetched first, so that a missing record throws before m_Out is changed.
    CRechnen &R = Current();
    if (in)
        m_Out = *in;
    else
        m_Out.Reset();
    m_Out.m_dDruck[DS_SUMME_SCHORN] -= R.m_PR.GetValue();
    m_Out.m_dDruck[DS_SUMME_GESAMT] += R.m_PR.GetValue();
    m_Out.m_Abzweig.m_dW = R.m_WE.GetValue();
    m_Out.m_Abzweig.m_dRho = R.m_RhoE.GetValue();
    return &m_Out;
}

// Steps back by one run, for example to repeat it. At -1 there is nothing left to remove.
void CWTauscher::DeleteLastCase() {
    if (m_nLauf < 0)
        return;
    // The size test covers an index without a record behind it; the index then goes down alone.
    if (m_nLauf < m_Rechnen.GetSize())
        m_Rechnen.DeleteRange(m_nLauf, 1);
    --m_nLauf;
}

// Removes run k by moving the last record into its place. With runs 0 to 3, deleting 1 puts run 3
// at 1 and leaves m_nLauf at 2, so the order of runs is not kept and whoever holds their indices
// has to follow the move. An index above the last run changes nothing.
int CWTauscher::DeleteCase(int k) {
    if (k > m_nLauf)
        return k;
    // Tested before the list is touched, so a wrong index leaves records and m_nLauf as they were.
    if (k < 0 || m_nLauf >= m_Rechnen.GetSize())
        throw CInvalidArgException("CWTauscher " + std::to_string(k));
    if (k == m_nLauf)
        m_Rechnen.DeleteRange(k, 1);
    else
        m_Rechnen.SetAt(k, m_Rechnen.Detach(m_nLauf));
    --m_nLauf;
    return k;
}

// Swaps transition data with the neighbour through the same three variables: they bring in the
// outlet's mode, coefficient and angle and take away the inlet's. A null pointer leaves its value
// out.
void CWTauscher::PassConnectionValues(int *kind, double *zeta, double *angle) {
    if (kind)
        m_Zeta.m_KGModus.SetValue(static_cast<short>(*kind));
    if (zeta)
        m_Zeta.m_KGZeta.SetValue(*zeta);
    if (angle)
        m_Zeta.m_KGWinkel.SetValue(*angle);
    // The reading follows the writing, because these variables still held the caller's values
    // until then.
    if (kind)
        *kind = m_Zeta.m_GKModus.GetValue();
    if (zeta)
        *zeta = m_Zeta.m_GKZeta.GetValue();
    if (angle)
        *angle = m_Zeta.m_GKWinkel.GetValue();
}

// Loading and saving share this sequence, and the order is the file format: moving or inserting a
// value makes existing files unreadable.
void CWTauscher::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    m_Hersteller.Serialize(ar);
    m_Typ.Serialize(ar);
    m_Baujahr.Serialize(ar);
    // m_AN is not in the list; it is not stored and has to be set again after loading.
    for (CWerte *v : std::initializer_list<CWerte *>{&m_TwVL, &m_PwVL, &m_VVL, &m_TwTL, &m_PwTL, &m_VTL,
                                                     &m_FormE, &m_DE, &m_Lw1E, &m_Lw2E, &m_AE, &m_UE,
                                                     &m_FormA, &m_DA, &m_Lw1A, &m_Lw2A, &m_AA, &m_UA})
        v->Serialize(ar);
    m_Zeta.Serialize(ar);
    CAufBauE *aufbau = AufBauE();
    CGrunddaten *gd = aufbau ? &aufbau->GetGrunddaten() : nullptr;
    if (load) {
        // Fixed 32-bit variables keep the layout independent of the members' own types.
        int32_t teil = 0, reserve = 0, lauf = 0;
        ar >> teil >> reserve >> lauf;
        m_Teillast = teil;
        m_Reserve = reserve;
        // The low 16 bits are read as a signed index of the last run, so 0xFFFF means -1, an
        // object without runs.
        const short n = static_cast<short>(lauf & 0xFFFF);
        // The count is checked against the rest of the file before records are created, with at
        // least 64 bytes each: an index of 9 needs 640. For -1 the unsigned sum wraps round to 0
        // and passes.
        if (n < -1 || (static_cast<uint64_t>(n) + 1u) * 64u > ar.GetRemaining())
            ar.ThrowError(CArchiveException::badIndex, "CWTauscher: case count");
        // the case index follows the records actually read, so a damaged file leaves a
        // consistent object behind
        m_nLauf = -1;
        m_Rechnen.DeleteAllObjects();
        for (int k = 0; k <= n; ++k) {
            auto r = std::make_unique<CRechnen>(gd);
            r->Serialize(ar);
            m_Rechnen.Add(std::move(r));
            m_nLauf = static_cast<short>(k);
        }
        // Older files end before these fields, and the members then keep the values they had.
        if (version >= 31) {
            int32_t status = 0, vl = 0, tl = 0;
            ar >> status >> vl >> tl;
            SetOwnerStatus(status);
            m_WarnungVL = vl;
            m_WarnungTL = tl;
        }
    } else {
        ar << static_cast<int32_t>(m_Teillast) << static_cast<int32_t>(m_Reserve)
           << static_cast<int32_t>(m_nLauf);
        for (int k = 0; k <= m_nLauf; ++k) {
            // The index is already written at this point, so a gap cannot be skipped: the reader
            // would expect a record that is not there.
            CRechnen *r = GetRecord(k);
            if (!r)
                throw CInvalidArgException("CWTauscher " + std::to_string(k));
            r->Serialize(ar);
        }
        // Written without a version test, because saving uses the current version, which the
        // loading branch expects to have them.
        ar << static_cast<int32_t>(GetOwnerStatus()) << static_cast<int32_t>(m_WarnungVL)
           << static_cast<int32_t>(m_WarnungTL);
    }
}

// A new unit for one value is carried to its whole group and stored for later sessions. Changing
// the inlet diameter, for example, also switches the five other connector sizes.
void CWTauscher::OnUnitChanged(CWerte *value) {
    std::initializer_list<CWerte *> groups[] = {
        {&m_TwVL, &m_TwTL}, {&m_PwVL, &m_PwTL}, {&m_DE, &m_Lw1E, &m_Lw2E, &m_DA, &m_Lw1A, &m_Lw2A}};
    for (const auto &group : groups) {
        bool member = false;
        for (CWerte *v : group)
            member = member || v == value;
        if (!member)
            continue;
        for (CWerte *v : group) {
            v->SetShownUnit(value->GetShownUnit());
            WriteUnit(*v);
        }
        // The groups do not overlap, so the search ends with the first match. A value outside them
        // changes nothing.
        return;
    }
}

// Collects the values the limits apply to, leaving out those that are not in use, so that a
// forgotten part-load entry cannot block the object.
std::vector<CWerte *> CWTauscher::RangeCheckedValues() {
    std::vector<CWerte *> values{&m_TwVL, &m_PwVL};
    if (m_Teillast)
        values.insert(values.end(), {&m_TwTL, &m_PwTL});
    auto connector = [&values](int form, CWerte *d, CWerte *a, CWerte *b) {
        // Shapes 0 and 1 are given by one size, shape 2 by two sides.
        if (form == 0 || form == 1)
            values.push_back(d);
        else if (form == 2)
            values.insert(values.end(), {a, b});
    };
    connector(m_FormE.GetValue(), &m_DE, &m_Lw1E, &m_Lw2E);
    connector(m_FormA.GetValue(), &m_DA, &m_Lw1A, &m_Lw2A);
    return values;
}

std::vector<CVRQBase *> CWTauscher::RangeCheckedParts() {
    return {&m_Zeta};
}

// Names the calculated areas and perimeters, which have no label of their own.
std::vector<CVRQBase::CHiddenNumber> CWTauscher::HiddenNumbers() {
    // "Abgasstutzen Eintritt - Form": the connector's name, then what is named of it
    const auto connector = [](unsigned id) {
        const CString text = LoadStringId(id);
        const int dash = text.Find(" - ");
        // A text without the separator is used whole.
        return dash > 0 ? text.Left(dash) : text;
    };
    const CString in = connector(10592), out = connector(10593);
    const CString area = LoadStringId(29337), perimeter = LoadStringId(10135);
    return {{m_AE.GetValue(), in + " - " + area},
            {m_UE.GetValue(), in + " - " + perimeter},
            {m_AA.GetValue(), out + " - " + area},
            {m_UA.GetValue(), out + " - " + perimeter}};
}

// Returns the number of faults, 0 when the limits are kept. The fittings count as one fault,
// however many of them are wrong, while their messages are appended in full.
int CWTauscher::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    int errors = CheckValues(RangeCheckedValues(), &text, ids);
    CString zeta;
    errors += m_Zeta.CheckLimits(&zeta, ids) ? 1 : 0;
    text += zeta;
    if (messages)
        *messages = text;
    return errors;
}

// Hands out one line per call and returns 0 at the end. The caller starts with a cookie of 0 or
// less and passes it back unchanged: 0 gives the manufacturer, 1 the type, and 3 the table's row
// 1, the volume flow.
int CWTauscher::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                              int flag) {
    // Emptied first, so that the end of the list does not leave the text of the line before.
    label.Empty();
    value.Empty();
    unit.Empty();
    const CRechnen *r = GetRecord(caseIndex);
    if (flag || !r)
        return 0;
    const int line = cookie < 0 ? 0 : cookie;
    cookie = line + 1;
    switch (line) {
    case 0:
        label = m_Hersteller.GetValue();
        return 1;
    case 1:
        label = m_Typ.GetValue();
        return 1;
    default:
        return TableValueLine(kExchangerLines, line - 2, *r, label, value, unit) ? 1 : 0;
    }
}

// The lines of the exchanger share one number N, taken from the counter that the caller carries
// from part to part.
void CWTauscher::PrintFields(int &counter, int, CAusgabeListe &lines) {
    const int N = ++counter;
    const int a = GetId1(), b = GetId2();
    AddAusgabeZeile(lines, N, a, b, AZ_WERT).m_Bezeichnung = LoadStringId(10590);
    const std::pair<unsigned, const CWString *> texts[] = {
        {10334, &m_Hersteller}, {10335, &m_Typ}, {10336, &m_Baujahr}};
    for (const auto &[id, text] : texts) {
        CAusgabeZeile &l = AddAusgabeZeile(lines, N, a, b, AZ_INFO);
        l.m_Bezeichnung = LoadStringId(id);
        l.m_Wert1 = text->GetValue();
    }
    const std::tuple<unsigned, const CWDouble *, const CWDouble *> rows[] = {
        {10348, &m_TwVL, &m_TwTL}, {10225, &m_PwVL, &m_PwTL}, {10585, &m_VVL, &m_VTL}};
    for (const auto &[id, vl, tl] : rows) {
        CAusgabeZeile &l = AddAusgabeZeile(lines, N, a, b, AZ_WERT);
        l.m_Bezeichnung = LoadStringId(id);
        l.m_Wert1 = vl->GetTrimmedText(false);
        l.m_Einheit = vl->GetUnitText();
        // The second column stays empty without part load.
        if (m_Teillast)
            l.m_Wert2 = tl->GetTrimmedText(false);
    }
    auto connector = [&](unsigned label, int form, const CWDouble &d, const CWDouble &w1,
                         const CWDouble &w2) {
        CAusgabeZeile &h = AddAusgabeZeile(lines, N, a, b, AZ_INFO);
        h.m_Bezeichnung = LoadStringId(label);
        // Shape names lie one after another in the string table, so shape 2 reads text 198. Other
        // codes leave the name empty.
        if (form >= 0 && form <= 3)
            h.m_Wert1 = LoadStringId(196u + static_cast<unsigned>(form));
        auto row = [&](unsigned id, const CWDouble &v) {
            CAusgabeZeile &l = AddAusgabeZeile(lines, N, a, b, AZ_WERT);
            l.m_Bezeichnung = LoadStringId(id);
            l.m_Wert1 = v.GetTrimmedText(false);
            l.m_Einheit = v.GetUnitText();
        };
        if (form == 0)
            row(10158, d);
        else if (form == 1)
            row(10159, d);
        else if (form == 2 || form == 3) {
            row(10160, w1);
            row(10161, w2);
            // Besides its sides, such a shape also shows the diameter that ComputeConnectors
            // derived for it.
            row(10162, d);
        }
    };
    connector(10592, m_FormE.GetValue(), m_DE, m_Lw1E, m_Lw2E);
    connector(10593, m_FormA.GetValue(), m_DA, m_Lw1A, m_Lw2A);
    // The heading is written with the first fitting found, so a list without fittings leaves no
    // empty table.
    bool heading = false;
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        if (e.m_Anzahl.GetValue() == 0)
            continue;
        if (!heading) {
            CAusgabeZeile &h = AddAusgabeZeile(lines, N, a, b, AZ_WERT);
            h.m_Bezeichnung = LoadStringId(10168);
            h.m_Wert1 = LoadStringId(10169);
            h.m_Wert2 = LoadStringId(10170);
            h.m_Wert3 = LoadStringId(10171);
            heading = true;
        }
        CAusgabeZeile &l = AddAusgabeZeile(lines, N, a, b, AZ_WERT);
        l.m_Bezeichnung = e.m_Text.GetValue();
        l.m_Wert1 = CString::Formatted("%d", e.m_Anzahl.GetValue());
        // Angle 0 means that the fitting has none, and the cell stays empty.
        if (e.m_Winkel.GetValue() != 0.0)
            l.m_Wert2 = e.m_Winkel.GetTrimmedText(false);
        l.m_Wert3 = e.m_Zeta.GetTrimmedText(true);
    }
}

// Prints a block per stored run, with the inlet in the first column and the outlet in the second.
void CWTauscher::AddResultLines(CAusgabeListe &lines, int &counter) {
    const int N = ++counter;
    const int a = GetId1(), b = GetId2();
    AddAusgabeZeile(lines, N, a, b, AZ_INFO).m_Bezeichnung = LoadStringId(10590);
    // A temporary CWDouble gives plain numbers the same formatting as the values of the object.
    auto text = [](double v) {
        CWDouble tmp;
        tmp.SetValue(v);
        return tmp.GetTrimmedText(false);
    };
    for (const auto &r : m_Rechnen) {
        AddAusgabeZeile(lines, N, a, b, AZ_UNTERTITEL).m_Bezeichnung = LoadStringId(10591) + " " + r->m_Text;
        const double m = r->m_Massenstrom;
        const double rhoE = r->m_RhoE.GetValue(), rhoA = r->m_RhoA.GetValue();
        // The table keeps inlet, outlet and unit of a row together. The mass flow is the same at
        // both ends, while the volume flow differs with the density and shows 0 without one.
        const struct {
            unsigned id;
            double e, o;
            const char *unit;
        } rows[] = {
            {10347, m, m, "kg/s"},
            {10348, r->m_Te.GetValue(), r->m_To.GetValue(), "°C"},
            {10186, rhoE, rhoA, "kg/m³"},
            {10517, rhoE > 0.0 ? m / rhoE * 3600.0 : 0.0, rhoA > 0.0 ? m / rhoA * 3600.0 : 0.0, "m³/h"},
            {10048, r->m_WE.GetValue(), r->m_WA.GetValue(), "m/s"},
            {10052, m_Zeta.m_GKZeta.GetValue(), m_Zeta.m_KGZeta.GetValue(), ""},
            {10183, r->m_PReibung.GetValue(), r->m_PG.GetValue(), "Pa"},
        };
        for (const auto &row : rows) {
            CAusgabeZeile &l = AddAusgabeZeile(lines, N, a, b, AZ_WERT);
            l.m_Bezeichnung = LoadStringId(row.id);
            l.m_Wert1 = text(row.e);
            l.m_Wert2 = text(row.o);
            l.m_Einheit = row.unit;
        }
        AddAusgabeZeile(lines, N, a, b, AZ_LEER);
        CAusgabeZeile &t = AddAusgabeZeile(lines, N, a, b, AZ_WERT);
        t.m_Bezeichnung = LoadStringId(10183);
        // This total also contains the entered pressure that Calculate added, so it can differ
        // from the sum of the two transition pressures above.
        t.m_Wert1 = text(r->m_PR.GetValue());
        t.m_Einheit = "Pa";
    }
}

// Builds two pages: the first edits its own copy of this object, the second is reached from it
// through m_pSplitt.
void CWTauscher::CreatePages(CPageList *pages, CWnd *parent) {
    auto page = std::make_unique<CDlgWTauscher>(parent);
    auto split = std::make_unique<CDlgSplittRohr>(parent);
    auto *doc = dynamic_cast<IWTauscherDocument *>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
    if (!doc)
        throw CInvalidArgException("CWTauscher: kein Wärmeerzeuger");
    // Set on this object before the copy is made, so that the page sees the generator's present
    // part-load state.
    m_Teillast = doc->GetFirstWaermeTeillast() ? 1 : 0;
    page->GetWTauscher().CopyFrom(*this);
    // The plain pointer stays good after the moves below, which hand over ownership without moving
    // the page. The second page must live as long as the first uses it.
    page->m_pSplitt = split.get();
    if (const CAufBauE *a = AufBauE())
        page->m_nEinbauort = a->m_WTauscher.GetValue();
    page->Create(428, parent, "");
    split->m_nModus = 2;
    split->Create(450, parent, "");
    if (pages) {
        pages->Add(std::move(page));
        pages->Add(std::move(split));
    }
}

// Takes over the page's copy, then the place of installation, the split and the status. A list
// without the expected first page is ignored.
void CWTauscher::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *page = pages && pages->GetSize() > 0 ? dynamic_cast<CDlgWTauscher *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    IModelDocument *doc = GetModelDocument();
    CAufBauE *aufbau = theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
    if (!aufbau)
        aufbau = m_pAufBauE;
    std::unique_ptr<CAufBauE> kopie;
    // The change of place is tried on a copy of the CAufBauE, so the original can be compared with
    // it and stays untouched until the document applies the change.
    if (aufbau) {
        kopie = std::make_unique<CAufBauE>();
        kopie->CopyFrom(*aufbau);
    }
    // Must stand before CopyFrom, after which there is no difference left to find.
    if (*this != page->GetWTauscher() && doc)
        doc->SetModifiedFlag(true);
    CopyFrom(page->GetWTauscher());
    RenewHiddenNumbers();
    bool aufbauUebernommen = false;
    if (kopie) {
        kopie->m_WTauscher.SetValue(static_cast<short>(page->m_nEinbauort));
        // Applied just when the place really changed, a document exists and the system is not a
        // multiple one.
        if (*kopie != *aufbau && theApp.QueryDocInfo(DI_IS_MULTI).AsInt() == 0 && doc) {
            doc->ApplyAufbauChange(kopie.get(), 1, 1);
            aufbauUebernommen = true;
            if (tree) {
                // The tree is hidden while it is filled again, so the user does not watch it being
                // rebuilt.
                tree->ShowWindow(false);
                doc->FillSystemTree(tree);
                tree->ShowWindow(true);
            }
        }
    }
    // The split is called on the left of the test so that it runs even without a document.
    if (page->ApplySplitToPipes() && doc)
        doc->SetModifiedFlag(true);
    const int status = CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK;
    SetOwnerStatus(status);
    // Sizes out of range are not turned into areas; the areas then stay as CopyFrom brought them.
    if (status == VRQ_OK)
        ComputeConnectors();
    // After a rebuild of the tree the handle item may no longer exist, so the image is set just
    // when no rebuild was asked for.
    if (!aufbauUebernommen && tree && item)
        tree->SetItemImage(item, status, status);
}
