#include "components/CNebenLuft.h"

#include <algorithm>
#include <cmath>

#include "components/ComponentIntern.h"
#include "components/IZuluftRaum.h"
#include "components/NebenLuftPages.h"
#include "model/CAufBauE.h"
#include "model/CStoff.h"
#include "model/CZeta.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "model/RunEntries.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/BrstTabelle.h"
#include "values/CMEinheitListe.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

IMPLEMENT_SERIAL(CNebenLuft, CModul, 0xFFFF)

namespace {

constexpr const char *kNebenLuftSection = "Nebenluft";

// Status texts.
constexpr unsigned short kStatusVorschlagEinheit = 75;   // F1, F3, F5
constexpr unsigned short kStatusNebenLuftVorschlag = 85; // F1, F3
constexpr unsigned short kStatusGruppe = 104;            // F1, F3, F4

// Group value of a device whose characteristic is entered freely.
constexpr int kOhneGruppe = 6;
// Device location of a device in the straight passage of a chimney section.
constexpr int kOrtDurchgang = 3;

// Limits and presets shared by every device of the run, read by the first construction.
struct NLLimits {
    bool gelesen = false;
    double a0Min = 0, a0Max = 100, a0Vor = 10;
    double a1Min = 10, a1Max = 1000;
    double a2Min = 1000, a2Max = 900000;
    double tMin = -30, tMax = 30, tVor = 15;
    double fMin = 0, fMax = 100, fVor = 60;
    unsigned short unitA0 = EH_PA;
    unsigned short unitT = EH_GRAD_C;
};
NLLimits g_Limits;

double ReadNumber(const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString(kNebenLuftSection, key, def));
}

void ReadNebenLuftLimits() {
    if (g_Limits.gelesen)
        return;
    NLLimits &l = g_Limits;
    l.a0Min = ReadNumber("A0_min", "0");
    l.a0Max = ReadNumber("A0_max", "100");
    l.a0Vor = ReadNumber("A0_vor", "10");
    l.a1Min = ReadNumber("A1_min", "10");
    l.a1Max = ReadNumber("A1_max", "1000");
    l.a2Min = ReadNumber("A2_min", "1000");
    l.a2Max = ReadNumber("A2_max", "900000");
    l.tMin = ReadNumber("Tlein_min", "-30");
    l.tMax = ReadNumber("Tlein_max", "30");
    l.tVor = ReadNumber("Tlein_vor", "15");
    l.fMin = ReadNumber("RelFeuchte_min", "0");
    l.fMax = ReadNumber("RelFeuchte_max", "100");
    l.fVor = ReadNumber("RelFeuchte_vor", "60");
    l.unitA0 = CVRQBase::ReadUnit(kNebenLuftSection, 1101, CVRQBase::FormatUnitEntry(EH_PA));
    l.unitT = CVRQBase::ReadUnit(kNebenLuftSection, 1104, CVRQBase::FormatUnitEntry(EH_GRAD_C));
    l.gelesen = true;
}

// The draught factors of the groups 1-6 per DIN 4795.
constexpr double kGruppenFaktoren[6][2] = {{400.0, 120000.0}, {200.0, 30000.0}, {140.0, 11400.0},
                                           {97.0, 5000.0},    {74.0, 2800.0},   {48.0, 1260.0}};

// Both lists hold a set at the index.
void FitSets(CTypedObArray<CNebWerte> &list, int index) {
    while (list.GetSize() <= index)
        list.Add(std::make_unique<CNebWerte>());
}

void CopySets(CTypedObArray<CNebWerte> &to, const CTypedObArray<CNebWerte> &from) {
    to.DeleteAllObjects();
    for (const auto &set : from)
        to.Add(set ? std::make_unique<CNebWerte>(*set) : nullptr);
}

} // namespace

CNebenLuft::CNebenLuft() {
    ReadNebenLuftLimits();
    DefineValues();
    m_NLGruppe.SetValue(-1);
    m_a0.SetValue(g_Limits.a0Vor);
    m_TLein.SetValue(g_Limits.tVor);
    m_RelFeuchte.SetValue(g_Limits.fVor);
    m_Exponent.SetValue(1.5);
}

CNebenLuft::~CNebenLuft() = default;

void CNebenLuft::ResetLimits() {
    g_Limits.gelesen = false;
}

void CNebenLuft::DefineValues() {
    const NLLimits &l = g_Limits;
    m_Typ.DefineValue(1216, 0, kStatusAuswahl, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_Hersteller.DefineValue(1215, 0, kStatusAuswahl, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0,
                             0);
    m_NLGruppe.DefineValue(1100, 0, kStatusGruppe, WA_VORSCHLAG | WA_HILFE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0,
                           WS_EINGABE, 0, 0.0, 0.0, 0);
    m_a0.DefineValue(1101, 0, kStatusVorschlagEinheit, WA_VORSCHLAG | WA_EINHEIT | WA_HILFE, WE_POSITIV,
                     l.unitA0, EH_PA, 1106, WS_PROGRAMM, 124, l.a0Min, l.a0Max, 0);
    m_a1.DefineValue(1102, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_PROGRAMM, 125, l.a1Min, l.a1Max,
                     0);
    m_a2.DefineValue(1103, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_PROGRAMM, 125, l.a2Min, l.a2Max,
                     0);
    m_TLein.DefineValue(1104, 0, kStatusVorschlagEinheit, WA_VORSCHLAG | WA_EINHEIT | WA_HILFE, WE_ZAHL,
                        l.unitT, EH_GRAD_C, 1107, WS_EINGABE, 126, l.tMin, l.tMax, 0);
    m_RelFeuchte.DefineValue(1105, 0, kStatusNebenLuftVorschlag, WA_VORSCHLAG | WA_HILFE, WE_POSITIV,
                             EH_PROZENT, EH_PROZENT, 0, WS_EINGABE, 127, l.fMin, l.fMax, 0);
    m_Exponent.DefineValue(1108, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 149, 1.0, 2.0,
                           0);
}

CAufBauE *CNebenLuft::AufBauE() const {
    return m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
}

CString &CNebenLuft::GetBezeichnung(CString &text) {
    text = LoadStringId(10039);
    return text;
}

// ---------------------------------------------------------------- groups

bool CNebenLuft::GroupFactors(int group, double *a1, double *a2) {
    if (group < 0 || group > 5)
        return false;
    if (a1)
        *a1 = kGruppenFaktoren[group][0];
    if (a2)
        *a2 = kGruppenFaktoren[group][1];
    return true;
}

int CNebenLuft::RecommendedGroupFor(int bauart, double area) {
    static constexpr double kOhneSchacht[] = {0.016, 0.022, 0.03, 0.04, 0.05};
    static constexpr double kKonzentrisch[] = {0.022, 0.03, 0.04, 0.05};
    const double *limits = bauart < 3 ? kOhneSchacht : kKonzentrisch;
    const int n = bauart < 3 ? 5 : 4;
    for (int g = 0; g < n; ++g)
        if (area <= limits[g])
            return g;
    return n;
}

int CNebenLuft::GetRecommendedGroup(int location) {
    m_pRohr = GetRohrBySlot(location);
    if (!m_pRohr)
        return -1;
    return RecommendedGroupFor(m_pRohr->GetBauart(), m_pRohr->GetArea());
}

void CNebenLuft::ApplyRecommendedGroup() {
    const CAufBauE *aufbau = AufBauE();
    m_NLGruppe.SetValue(GetRecommendedGroup(aufbau ? aufbau->m_NebenluftOrt.GetValue() : -1));
    OnValueEdited(&m_NLGruppe);
}

// ---------------------------------------------------------------- value owner

void CNebenLuft::SetProposal(CWerte *value) {
    if (value == &m_NLGruppe) {
        ApplyRecommendedGroup();
        return;
    }
    CWDouble *preset = nullptr;
    double v = 0.0;
    if (value == &m_a0)
        preset = &m_a0, v = g_Limits.a0Vor;
    else if (value == &m_TLein)
        preset = &m_TLein, v = g_Limits.tVor;
    else if (value == &m_RelFeuchte)
        preset = &m_RelFeuchte, v = g_Limits.fVor;
    if (!preset)
        return;
    preset->SetValue(v);
    preset->SetState(WS_PROGRAMM);
}

int CNebenLuft::OnValueEdited(CWerte *value) {
    if (value == &m_NLGruppe) {
        const int group = m_NLGruppe.GetValue();
        double a1 = 0.0, a2 = 0.0;
        if (GroupFactors(group, &a1, &a2)) {
            m_a1.SetValue(a1);
            m_a2.SetValue(a2);
            m_a1.SetState(WS_PROGRAMM);
            m_a2.SetState(WS_PROGRAMM);
        } else if (group == kOhneGruppe) {
            // the characteristic is entered freely
            m_a1.SetState(WS_EINGABE);
            m_a2.SetState(WS_EINGABE);
        }
        return 1;
    }
    const struct {
        CWDouble *value;
        double preset;
    } presets[] = {{&m_a0, g_Limits.a0Vor}, {&m_TLein, g_Limits.tVor}, {&m_RelFeuchte, g_Limits.fVor}};
    for (const auto &p : presets)
        if (value == p.value) {
            if (p.value->GetValue() == p.preset)
                SetProposal(p.value);
            else
                p.value->SetState(WS_EINGABE);
            return 1;
        }
    return 0;
}

std::vector<CWerte *> CNebenLuft::RangeCheckedValues() {
    return {&m_a0, &m_a1, &m_a2, &m_TLein, &m_RelFeuchte, &m_Exponent};
}

int CNebenLuft::CheckLimits(CString *messages, CIdList *ids) {
    return CheckValues(RangeCheckedValues(), messages, ids) > 0 ? 1 : 0;
}

int CNebenLuft::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int caseIndex,
                              int flag) {
    label.Empty();
    value.Empty();
    unit.Empty();
    if (flag)
        return 0;
    const int line = cookie < 0 ? 0 : cookie;
    cookie = line + 1;
    const CNebWerte *ohne = m_WerteOhne.GetAtOrNull(caseIndex);
    const CNebWerte *mit = m_WerteMit.GetAtOrNull(caseIndex);
    if (line >= 3 && !(ohne && mit))
        return 0;
    // a device that let in no air in the case (shut there, or the case had none) mixed
    // nothing and held nothing: its flow is 0 and no more
    if (line >= 4 && !(ohne->m_nLastfall & LF_NEBENLUFT))
        return 0;
    struct Source {
        const CNebenLuft &device;
        const CNebWerte *ohne, *mit;
    };
    static const ValueLineRow<Source> kLines[] = {
        {10660, [](const Source &q) { return q.device.GetEinstellwert(); }, "Pa", 0},
        {10661, [](const Source &q) { return q.ohne->m_dMNL * 1000.0; }, "g/s", 0},
        {10662, [](const Source &q) { return q.mit->m_dT; }, "°C", 0},
        {10663, [](const Source &q) { return q.ohne->m_dPNL; }, "Pa", 0},
    };
    switch (line) {
    case 0:
        label = m_Typ.GetValue();
        break;
    case 1:
        label = LoadStringId(10381);
        // a group read from a damaged file may be any number
        value = m_NLGruppe.GetValue() == kOhneGruppe
                    ? CString("--")
                    : CString::Formatted("%lld", static_cast<long long>(m_NLGruppe.GetValue()) + 1);
        break;
    default:
        // the numbers of the case: none without both records
        return TableValueLine(kLines, line - 2, Source{*this, ohne, mit}, label, value, unit) ? 1 : 0;
    }
    if (!value.IsEmpty())
        value = ToShownDecimal(value);
    return 1;
}

// ---------------------------------------------------------------- calculation

void CNebenLuft::StartCase(int runIndex) {
    if (runIndex == -1) {
        m_WerteOhne.DeleteAllObjects();
        m_WerteMit.DeleteAllObjects();
        m_pGespeichert.reset();
        m_nLetzterFall = 0;
        m_bBedarf[0] = m_bBedarf[1] = false;
        m_bEigeneZuluft[0] = m_bEigeneZuluft[1] = false;
    } else if (runIndex > m_nLetzterFall) {
        m_nLetzterFall = runIndex;
        for (CTypedObArray<CNebWerte> *list : {&m_WerteOhne, &m_WerteMit}) {
            if (list->GetSize() > runIndex)
                list->SetAt(runIndex, std::make_unique<CNebWerte>());
            // a case index that skips cases gets empty sets for the skipped ones
            FitSets(*list, runIndex);
        }
        m_pGespeichert.reset();
    } else if (m_nLetzterFall < 0) {
        m_nLetzterFall = 0;
    }
    FitSets(m_WerteOhne, m_nLetzterFall);
    FitSets(m_WerteMit, m_nLetzterFall);
}

CAbgasZustand *CNebenLuft::Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                                     const CAbgasZustand *, int) {
    if (!in)
        throw MakeCalcExeption();
    m_Abgas.Reset();
    m_Abgas.CopyFrom(*in);
    StartCase(runIndex);
    const unsigned code = static_cast<unsigned short>(caseCode);
    const int load = (code & LF_TEILLAST) ? 1 : 0;
    const bool normalRun = !(code & (LF_MAX_UNTERDRUCK | LF_SAUGER));
    const double needHere = NeedAtJunction(*in);
    if (!(code & LF_NEBENLUFT)) {
        // what the appliance needs here in the normal run of the load
        if (normalRun) {
            m_dBedarf[load] = NeedWithOwnSupply(needHere, load);
            m_bBedarf[load] = true;
        }
        return &m_Abgas;
    }

    if (!m_pGespeichert) {
        // later passes of the case mix into the same undisturbed flue gas
        m_pGespeichert = std::make_unique<CAbgasZustand>(*in);
        m_dBedarfFall = needHere;
        m_dRefDruck = ReferenceFor(needHere, load, normalRun);
        m_mNL.SetValue(0.01 * in->m_dMassenstrom1);
        m_dPsetFall = SettingOfRun(m_dRefDruck);
    }
    CNebWerte &ohne = *m_WerteOhne[m_nLetzterFall];
    CNebWerte &mit = *m_WerteMit[m_nLetzterFall];
    for (auto [set, flag] : {std::pair<CNebWerte *, int>{&ohne, 0}, {&mit, 1}}) {
        CalcMixing(*set, *m_pGespeichert, flag);
        set->m_dMNL = m_mNL.GetValue();
        set->m_nLastfall = caseCode;
        set->m_dZeta = m_ZetaNL.GetValue();
    }

    m_Abgas.CopyFrom(*m_pGespeichert);
    auto take = [](CAbgasBlock &b, const CNebWerte &s) {
        b.m_dSigmaCO2 = s.m_dCO2;
        b.m_dSigmaH2O = s.m_dH2O;
        b.m_dR = s.m_dR;
        b.m_dT = s.m_dT;
        b.m_dCp = s.m_dCpL;
    };
    take(m_Abgas.m_Druck, ohne);
    take(m_Abgas.m_Temp, mit);
    m_Abgas.m_dMassenstrom2 = m_mNL.GetValue();
    if (ChargesJoinedFlow())
        m_Abgas.m_dFlaecheZustrom = m_dFlaeche;
    m_Abgas.m_dDruck[DS_SUMME_VERB] = ohne.m_dPNL + ohne.m_dPL;
    m_Abgas.m_dDruck[DS_SUMME_SCHORN] = 0.0;
    m_Abgas.m_dDruck[DS_SUMME_GESAMT] = 0.0;
    m_Abgas.m_dDruck[DS_SUMME_LUFT] = ohne.m_dPL;

    CString text = " (";
    text += LoadStringId((caseCode & LF_VOLLLAST) ? 139 : (caseCode & LF_TEILLAST) ? 140 : 141);
    if (in->m_nBetriebsweise == 2)
        text += ", " + LoadStringId(137);
    if (m_bAktiv)
        text += ", " + LoadStringId(138);
    text += ")";
    ohne.m_strText = text;
    mit.m_strText = text;
    return &m_Abgas;
}

double CNebenLuft::GasSpeedChange(const CAbgasZustand &in) const {
    // a draught diverter's air joins where the flow came through: nothing is left below it
    if (!ChargesJoinedFlow())
        return 0.0;
    const CAufBauE *aufbau = AufBauE();
    if (!aufbau)
        throw MakeCalcExeption();
    const CAbgasBlock &g = in.m_Druck;
    const double rho = aufbau->GetGrunddaten().GetAirPressure() / (g.m_dR * (g.m_dT + 273.15));
    const double before = in.m_dMassenstrom1 / in.m_dFlaeche, atJunction = in.m_dMassenstrom1 / m_dFlaeche;
    return CCalcExeption::CheckFinite((before * before - atJunction * atJunction) / (2.0 * rho),
                                      MakeCalcExeption().m_strText);
}

double CNebenLuft::NeedAtJunction(const CAbgasZustand &in) const {
    // What the appliance and the pieces below the device need, less the draught the chimney
    // sections below it already give: a device above a chimney section holds the draught at its
    // own height, and the section's draught comes on top of it at the appliance. The section
    // behind the junction starts at the junction's area, so the flue gas's change of speed into
    // that area is the appliance's as well, in every run: its setting, its opening's reference
    // and the judgement of what it gets all stand on this one figure. The need takes that change
    // as it takes every change of speed: a gain as it is, a loss with the flow safety
    // coefficient (which is 1 in a run of the largest draught).
    const double change = GasSpeedChange(in);
    const double se = change < 0.0 ? AufBauE()->GetGrunddaten().GetSe() : 1.0;
    return in.m_dDruck[DS_SUMME_VERB] - in.m_dDruck[DS_SUMME_SCHORN] - se * change;
}

double CNebenLuft::ReferenceFor(double need, int, bool) const {
    // A device holds its junction at its setting, whatever the appliance needs there. A
    // draught diverter lets air in only while the chimney at its height lies below the room:
    // where the pieces below it give the appliance more than it needs, its junction needs no
    // underpressure of its own, and no air enters against an overpressure. (A need that is no
    // number stays one, so that the calculation stops on it.)
    if (m_bAktiv)
        return need;
    return need < 0.0 ? 0.0 : need;
}

double CNebenLuft::NeedWithOwnSupply(double need, int load) const {
    return need + RoomSealedShare(load);
}

double CNebenLuft::RoomSealedShare(int load) const {
    // A room-sealed appliance draws its air from outside through its own supply, not from the
    // room the device draws from: the device holds against the room, the room lies below
    // outside by what the device's own air needs to cross it (nothing while it is shut), and
    // the appliance's own supply takes its share of what reaches it.
    const CAufBauE *aufbau = AufBauE();
    if (!aufbau || !aufbau->IsRoomSealed() || !m_bEigeneZuluft[load])
        return 0.0;
    return m_dEigeneZuluft[load];
}

void CNebenLuft::SetOwnSupply(int load, double draught) {
    if (load < 0 || load > 1)
        return;
    m_dEigeneZuluft[load] = draught;
    m_bEigeneZuluft[load] = true;
}

double CNebenLuft::RoomDraught(const CAbgasZustand &state, double mNL) {
    // the appliance's air is taken as 0.9 of its flue gas
    return RoomDraughtFor(state, mNL, 0.9 * state.m_dMassenstrom1, false);
}

double CNebenLuft::RoomDraughtFor(const CAbgasZustand &state, double m, double mAppliance, bool scaleDuct) {
    CAufBauE *aufbau = AufBauE();
    if (!m_pAufRaum)
        return 0.0;
    const bool duct = m_pAufRaum->GetZuluftArt() == ZULUFT_LEITUNG;
    const double n = m_Exponent.GetValue();
    // the room's supply is worked out on a copy: it must not change the flue gas
    CAbgasZustand kopie(state);
    if (aufbau && aufbau->IsRoomSealed()) {
        // A room-sealed appliance's air comes from outside through its own supply and never
        // crosses the room: the room lies below outside only by what the air drawn in here
        // needs to get in, through the room's opening or its duct.
        if (!(m > 0.0))
            return 0.0;
        if (duct) {
            kopie.m_dMassenstromL = m;
            return m_pAufRaum->GetFoerderdruckZuluft(kopie, aufbau);
        }
        return m_pAufRaum->GetFoerderdruckZuluft(kopie, aufbau) * std::pow(m / mAppliance, n);
    }
    const double pl = m_pAufRaum->GetFoerderdruckZuluft(kopie, aufbau);
    if (duct && !scaleDuct)
        return pl;
    return pl * std::pow(m / mAppliance + 1.0, n);
}

double CNebenLuft::SettingOfRun(double needUnknown) const {
    // the larger of a0 and what the appliance needs at the device in the normal run of either
    // load
    double setting = m_a0.GetValue();
    if (!m_bBedarf[0] && !m_bBedarf[1])
        setting = std::max(setting, needUnknown);
    for (int l : {0, 1})
        if (m_bBedarf[l])
            setting = std::max(setting, m_dBedarf[l]);
    return setting;
}

void CNebenLuft::KeepSettingInSets() {
    // The device was in place at that setting in the runs it stayed shut in as well: their
    // sets keep it (the runs with it opened there), so that the setting stays known after the
    // project is saved and opened again, whether or not the device opened in any run.
    const double setting = SettingOfRun(m_a0.GetValue());
    for (CTypedObArray<CNebWerte> *list : {&m_WerteOhne, &m_WerteMit})
        for (const auto &set : *list)
            if (set)
                set->m_dPset = setting;
}

double CNebenLuft::GetEinstellwert() const {
    // a draught diverter has no setting; a device without results shows its minimum
    if (!m_bAktiv)
        return m_a0.GetValue();
    double setting = 0.0;
    for (const auto &set : m_WerteOhne)
        if (set)
            setting = std::max(setting, set->m_dPset);
    return setting > 0.0 ? setting : m_a0.GetValue();
}

CString CNebenLuft::GetEinstellText() const {
    return LoadStringId(10660) + " " + PaText(GetEinstellwert());
}

CString CNebenLuft::GetEinstellHinweis() const {
    // set at its minimum, the device would open below what the appliance needs at it
    const double setting = GetEinstellwert();
    if (!(setting > m_a0.GetValue() + 0.005))
        return CString();
    return "Nebenluftvorrichtung auf " + PaText(setting) + " einstellen, nicht auf den min. Einstelldruck " +
           PaText(m_a0.GetValue()) + ".";
}

CString CNebenLuft::PaText(double v) {
    return ToShownDecimal(CString::Formatted("%.2f", v)) + " Pa";
}

void CNebenLuft::CalcMixing(CNebWerte &set, CAbgasZustand &state, int flag) {
    CAufBauE *aufbau = AufBauE();
    if (!aufbau)
        throw MakeCalcExeption();
    const CGrunddaten &gd = aufbau->GetGrunddaten();
    const double mG = state.m_dMassenstrom1;
    const double mNL = m_mNL.GetValue();
    const double SE = gd.GetSe();
    const double A = m_dFlaeche;
    const CString who = MakeCalcExeption().m_strText;
    auto finite = [&](double v) { return CCalcExeption::CheckFinite(v, who); };

    const AirMixture mix = MixSecondaryAir(state, flag, gd, who);

    if (m_bAktiv) {
        const double zeta = aufbau->m_NebenluftOrt.GetValue() == kOrtDurchgang
                                ? CZeta::Zeta23(state.m_dFlaeche, A, mG, mG + mNL, m_dWinkel)
                                : CZeta::Zeta13(A, A, mNL, mG + mNL, 90.0);
        m_ZetaNL.SetValue(zeta);
    }
    const double zeta = m_ZetaNL.GetValue();

    const double PL = finite(RoomDraught(state, mNL));

    double PNL = 0.0;
    if (m_bAktiv) {
        set.m_dPset = m_pGespeichert ? m_dPsetFall : std::max(m_a0.GetValue(), m_dRefDruck);
        PNL = (zeta + 1.0) * SE * mix.rho * 0.5 * mix.w * mix.w + m_a1.GetValue() * mNL + set.m_dPset +
              m_a2.GetValue() * mNL * mNL;
    } else {
        const double f = (mG + mNL) / mG;
        PNL = f * f * m_dRefDruck;
    }
    mix.StoreIn(set);
    set.m_dPL = PL;
    set.m_dPNL = finite(PNL);
}

AirMixture CNebenLuft::MixSecondaryAir(const CAbgasZustand &state, int flag, const CGrunddaten &gd,
                                       const CString &who) {
    const CAbgasBlock &g = flag ? state.m_Temp : state.m_Druck;
    const double mG = state.m_dMassenstrom1;
    const double mL = m_mNL.GetValue();
    const double RL = gd.GetGasConstant();
    m_H2ONL.SetValue(kLuftH2O);
    AirMixture mix = MixAirIntoFlueGas(g, mG, m_TLein.GetValue(), mL, RL, who);
    const BRSTSATZ &brst = CStoff::LoadedFuel(state.m_nBrst);
    const double fR = state.m_nBetriebsweise == 1 ? brst.dFR_OK : brst.dFR_MK;
    mix.R = RL * (1.0 + fR * mix.CO2);
    mix.rho = CCalcExeption::CheckFinite(gd.GetAirPressure() / (mix.R * (mix.T + 273.15)), who);
    mix.w = CCalcExeption::CheckFinite((mG + mL) / (m_dFlaeche * mix.rho), who);
    return mix;
}

CString CNebenLuft::Zahl(double v) {
    CWDouble w;
    w.SetValue(v);
    return w.GetTrimmedValueText(false);
}

void CNebenLuft::GetLoadCaseValues(int load, CWDouble &a0, CWDouble &m, CWDouble &t, CWDouble &tb) const {
    const int bit = load == 1 ? LF_VOLLLAST : LF_TEILLAST;
    a0.SetValue(0.0);
    m.SetValue(0.0);
    t.SetValue(0.0);
    tb.SetValue(0.0);
    for (int i = 0; i < m_WerteOhne.GetSize(); ++i) {
        const CNebWerte *ohne = m_WerteOhne[i];
        if (!ohne || !(ohne->m_nLastfall & bit))
            continue;
        a0.SetValue(ohne->m_dPset);
        m.SetValue(ohne->m_dMNL);
        t.SetValue(ohne->m_dT);
        if (const CNebWerte *mit = m_WerteMit[i])
            tb.SetValue(mit->m_dT);
        return;
    }
}

void CNebenLuft::DeleteLastCase() {
    if (m_nLetzterFall < 0 || !m_WerteOhne[m_nLetzterFall])
        return;
    DeleteLastRunEntry(m_WerteOhne, m_nLetzterFall);
    DeleteLastRunEntry(m_WerteMit, m_nLetzterFall);
    --m_nLetzterFall;
}

int CNebenLuft::DeleteCase(int runIndex) {
    if (m_nLetzterFall < 0 || !m_WerteOhne[m_nLetzterFall] || runIndex < 0 || runIndex > m_nLetzterFall)
        return runIndex;
    DeleteRunEntry(m_WerteOhne, m_nLetzterFall, runIndex);
    DeleteRunEntry(m_WerteMit, m_nLetzterFall, runIndex);
    --m_nLetzterFall;
    return runIndex;
}

// ---------------------------------------------------------------- listing

void CNebenLuft::AddResultLines(CAusgabeListe &lines, int &counter) {
    ++counter;
    auto line = [&](int kind) -> CAusgabeZeile & {
        return AddAusgabeZeile(lines, counter, m_nId1, m_nId2, kind);
    };
    CAusgabeZeile &kopf = line(AZ_INFO);
    kopf.m_Bezeichnung = LoadStringId(m_bAktiv ? 10039 : 10754);
    if (m_WerteOhne.IsEmpty()) {
        kopf.m_Bezeichnung += LoadStringId(10054);
        return;
    }
    if (m_bAktiv) {
        kopf.m_Wert1 = GetEinstellText();
        if (const CString hint = GetEinstellHinweis(); !hint.IsEmpty())
            line(AZ_INFO3).m_Bezeichnung = hint;
    }
    auto titel = [&](const CString &text) { line(AZ_UNTERTITEL).m_Bezeichnung = text; };
    auto wert = [&](unsigned textId, const CString &v1, const CString &v2, const char *unit) {
        AddValueLine(lines, counter, textId, v1, v2, unit);
    };
    for (int i = 0; i < m_WerteOhne.GetSize(); ++i) {
        const CNebWerte *ohne = m_WerteOhne[i];
        const CNebWerte *mit = m_WerteMit[i];
        if (!ohne || !mit || ohne->m_dMNL == 0.0)
            continue;
        titel(LoadStringId(10040) + mit->m_strText);
        wert(10041, Zahl(ohne->m_dMNL), "", "kg/s");
        AddMixtureLines(lines, counter, *ohne, *mit, 10045);
        titel(LoadStringId(10049));
        line(AZ_LEER);
        if (m_bAktiv)
            wert(10050, Zahl(ohne->m_dPset), "", "Pa");
        wert(10051, Zahl(ohne->m_dPL), "", "Pa");
        if (m_bAktiv)
            wert(10052, Zahl(ohne->m_dZeta), "", "");
        wert(m_bAktiv ? 10053 : 10755, Zahl(ohne->m_dPNL), "", "Pa");
    }
}

void CNebenLuft::AddValueLine(CAusgabeListe &lines, int counter, unsigned textId, const CString &v1,
                              const CString &v2, const char *unit) const {
    CAusgabeZeile &z = AddAusgabeZeile(lines, counter, m_nId1, m_nId2, AZ_WERT);
    z.m_Bezeichnung = LoadStringId(textId);
    z.m_Wert1 = v1;
    z.m_Wert2 = v2;
    z.m_Einheit = unit;
}

void CNebenLuft::AddMixtureLines(CAusgabeListe &lines, int counter, const CNebWerte &ohne,
                                 const CNebWerte &mit, unsigned subtitleId) const {
    AddValueLine(lines, counter, 10042, Zahl(ohne.m_dH2O), "", "%");
    AddValueLine(lines, counter, 10043, Zahl(ohne.m_dCO2), "", "%");
    AddValueLine(lines, counter, 10044, Zahl(ohne.m_dR), "", "J/(kg*K)");
    AddAusgabeZeile(lines, counter, m_nId1, m_nId2, AZ_UNTERTITEL).m_Bezeichnung = LoadStringId(subtitleId);
    AddAusgabeZeile(lines, counter, m_nId1, m_nId2, AZ_LEER);
    AddValueLine(lines, counter, 10046, Zahl(mit.m_dT), Zahl(ohne.m_dT), "°C");
    AddValueLine(lines, counter, 10047, Zahl(mit.m_dRho), Zahl(ohne.m_dRho), "kg/m³");
    AddValueLine(lines, counter, 10048, Zahl(mit.m_dW), Zahl(ohne.m_dW), "m/s");
}

// ---------------------------------------------------------------- copy and compare

void CNebenLuft::CopyFrom(const CNebenLuft &other) {
    if (this == &other)
        return;
    SetOwnerStatus(other.GetOwnerStatus());
    m_Typ.CopyFrom(other.m_Typ);
    m_NLGruppe.CopyFrom(other.m_NLGruppe);
    m_a0.CopyFrom(other.m_a0);
    m_a1.CopyFrom(other.m_a1);
    m_a2.CopyFrom(other.m_a2);
    m_TLein.CopyFrom(other.m_TLein);
    m_RelFeuchte.CopyFrom(other.m_RelFeuchte);
    m_mNL.CopyFrom(other.m_mNL);
    m_H2ONL.CopyFrom(other.m_H2ONL);
    m_ZetaNL.CopyFrom(other.m_ZetaNL);
    m_Exponent.SetValue(other.m_Exponent.GetValue());
    m_pRohr = other.m_pRohr;
    m_Hersteller.CopyFrom(other.m_Hersteller);
    m_nGruppeVon = other.m_nGruppeVon;
    m_nGruppeBis = other.m_nGruppeBis;
    m_dGesamtLaenge = other.m_dGesamtLaenge;
    m_dFlaeche = other.m_dFlaeche;
    m_dRefDruck = other.m_dRefDruck;
    m_pAufBauE = other.m_pAufBauE;
    m_pAufRaum = other.m_pAufRaum;
    m_bAktiv = other.m_bAktiv;
    m_nLetzterFall = other.m_nLetzterFall;
    CopySets(m_WerteOhne, other.m_WerteOhne);
    CopySets(m_WerteMit, other.m_WerteMit);
}

bool CNebenLuft::operator==(const CNebenLuft &o) const {
    const CWDouble CNebenLuft::*kWerte[] = {&CNebenLuft::m_a0,         &CNebenLuft::m_a1,
                                            &CNebenLuft::m_a2,         &CNebenLuft::m_TLein,
                                            &CNebenLuft::m_RelFeuchte, &CNebenLuft::m_Exponent};
    for (auto m : kWerte)
        if ((this->*m).GetValue() != (o.*m).GetValue())
            return false;
    return m_dGesamtLaenge == o.m_dGesamtLaenge && m_dFlaeche == o.m_dFlaeche &&
           m_Typ.GetValue() == o.m_Typ.GetValue() && m_Hersteller.GetValue() == o.m_Hersteller.GetValue() &&
           m_bAktiv == o.m_bAktiv && m_NLGruppe.GetValue() == o.m_NLGruppe.GetValue() &&
           m_nGruppeVon == o.m_nGruppeVon && m_nGruppeBis == o.m_nGruppeBis &&
           GetOwnerStatus() == o.GetOwnerStatus();
}

// ---------------------------------------------------------------- pages

void CNebenLuft::CreatePages(CPageList *pages, CWnd *parent) {
    auto page = std::make_unique<CDlgNLV>(parent);
    page->GetNebenLuft().CopyFrom(*this);
    const CAufBauE *aufbau = AufBauE();
    page->m_nOrt = aufbau ? aufbau->m_NebenluftOrt.GetValue() : 0;
    auto split = std::make_unique<CDlgSplittRohr>(parent);
    page->m_pSplit = split.get();
    page->Create(157, parent, "");
    split->Create(450, parent, "");
    if (pages) {
        pages->Add(std::move(page));
        pages->Add(std::move(split));
    }
}

void CNebenLuft::ApplyDialog(CPageList *pages, CTreeCtrl *tree, HTREEITEM item) {
    auto *page = pages ? dynamic_cast<CDlgNLV *>(pages->GetAt(0)) : nullptr;
    if (!page)
        return;
    IModelDocument *doc = GetModelDocument();
    auto *docAufbau = GetDocumentAufBauE();
    std::unique_ptr<CAufBauE> aufbau;
    if (docAufbau) {
        aufbau = std::make_unique<CAufBauE>();
        aufbau->CopyFrom(*docAufbau);
        aufbau->m_NebenluftOrt.SetValue(page->m_nOrt);
    }
    const CNebenLuft &copy = page->GetNebenLuft();
    if (copy != *this && doc)
        doc->SetModifiedFlag(true);
    CopyFrom(copy);
    bool refilled = false;
    if (aufbau && *aufbau != *docAufbau && doc) {
        doc->ApplyAufbauChange(aufbau.get(), 1, 1);
        if (tree)
            tree->ShowWindow(false);
        doc->FillSystemTree(tree);
        if (tree)
            tree->ShowWindow(true);
        refilled = true;
    }
    if (page->ApplySplitToPipes() && doc)
        doc->SetModifiedFlag(true);
    const int status = CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK;
    SetOwnerStatus(status);
    if (!refilled && tree && item)
        tree->SetItemImage(item, status, status);
}

// ---------------------------------------------------------------- file record

void CNebenLuft::Serialize(CArchive &ar) {
    for (CWerte *v : std::initializer_list<CWerte *>{&m_Typ, &m_NLGruppe, &m_a0, &m_a1, &m_a2, &m_TLein,
                                                     &m_RelFeuchte, &m_mNL, &m_H2ONL, &m_ZetaNL, &m_Exponent})
        v->Serialize(ar);
    SerializeSets(ar);
}

void CNebenLuft::SerializeSets(CArchive &ar) {
    const int version = ar.IsStoring() ? CArchive::kCurrentVersion : ar.GetDateiVersion();
    if (ar.IsStoring()) {
        ar << m_dFlaeche << m_dGesamtLaenge << static_cast<int32_t>(m_nLetzterFall) << m_dRefDruck
           << static_cast<int32_t>(GetOwnerStatus());
        ar << int32_t(0); // no leading empty sets
        for (int i = 0; i <= m_nLetzterFall; ++i)
            for (const CTypedObArray<CNebWerte> *list : {&m_WerteOhne, &m_WerteMit}) {
                CNebWerte leer;
                CNebWerte *set = list->GetAtOrNull(i);
                (set ? set : &leer)->Serialize(ar);
            }
        m_Hersteller.Serialize(ar);
        ar << static_cast<int32_t>(m_nGruppeVon) << static_cast<int32_t>(m_nGruppeBis)
           << static_cast<int32_t>(m_bAktiv);
        return;
    }
    int32_t letzter = 0, status = 0, leading = 0;
    ar >> m_dFlaeche >> m_dGesamtLaenge >> letzter >> m_dRefDruck >> status;
    if (letzter < -1 || letzter > kMaxFaelle)
        ar.ThrowError(CArchiveException::badIndex, "case index out of range");
    m_nLetzterFall = letzter;
    SetOwnerStatus(status);
    ar >> leading;
    if (leading < 0 || leading > kMaxFaelle + 1)
        ar.ThrowError(CArchiveException::badIndex, "count of sets out of range");
    m_WerteOhne.DeleteAllObjects();
    m_WerteMit.DeleteAllObjects();
    m_pGespeichert.reset();
    FitSets(m_WerteOhne, leading - 1);
    FitSets(m_WerteMit, leading - 1);
    for (int i = leading; i <= m_nLetzterFall; ++i)
        for (CTypedObArray<CNebWerte> *list : {&m_WerteOhne, &m_WerteMit}) {
            auto set = std::make_unique<CNebWerte>();
            set->Serialize(ar);
            FitSets(*list, i - 1);
            list->Add(std::move(set));
        }
    if (version >= 48) {
        m_Hersteller.Serialize(ar);
        int32_t von = 0, bis = 0;
        ar >> von >> bis;
        m_nGruppeVon = von;
        m_nGruppeBis = bis;
    }
    if (version >= 58) {
        int32_t aktiv = 1;
        ar >> aktiv;
        m_bAktiv = aktiv;
    }
}
