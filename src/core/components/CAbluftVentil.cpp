/*
 * Mixes the air entering through one or two valves into a flue gas state and keeps the results per
 * case. CheckLimits tests the inputs first and fits each ζ range to the valve type found in the
 * database table. Calculate then picks the result lists of the running pass and lets CalcValve
 * change the caller's state in place, so the second valve starts from the mixture the first one
 * left. The four lists share m_nLetzterFall, and StartCase has to fit them to the case index
 * before a set is taken from them. Serialize stores inputs and results together, while CopyFrom
 * and the comparison leave the results out.
 */
#include "components/CAbluftVentil.h"

#include <cmath>

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

#include "components/AirMixing.h"
#include "components/ComponentIntern.h"
#include "model/CAbgasZustand.h"
#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "model/CZeta.h"
#include "model/ModelDocument.h"
#include "platform/mfc/CArchive.h"
#include "platform/xbase/Data4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CDatenbank.h"
#include "values/CMEinheitListe.h"
#include "values/CSonstTable.h"
#include "values/DbColumns.h"
#include "values/NumericFunctions.h"

namespace {

constexpr const char *kAbluftVentilSection = "ABLVTL";
constexpr unsigned short kStatusTyp = 10529; // F1, F4, F6
constexpr unsigned short kMeldungVolumen = 10501;
constexpr unsigned short kMeldungTemperatur = 10502;
constexpr unsigned short kMeldungZeta = 92;
constexpr unsigned short kMeldungDurchmesser = 63; // "Durchmesser: Wert von %.3f bis %.3f"
constexpr unsigned kMeldungKeinTyp = 29221; // "Abluftventil %d: Es ist kein Typ der Liste gewählt. ..."
constexpr const char *kTypSchluessel = "ABLV";
// A typed diameter above this is a slip (millimetres typed as metres) that would all but
// remove the valve's loss: no exhaust-air valve is wider than a metre.
constexpr double kDurchmesserMax = 1.0;
// These two serve twice: as the limits a ζ is defined with, and as the fallback of FitZetaLimits
// for a listed type whose value text holds no semicolon.
constexpr double kZetaMin = 10.0;
constexpr double kZetaMax = 1200.0;
using orvmath::kPi;

constexpr const char *kWer = "CAbluftVentil";

// Wraps the divisions of CalcValve. A zero diameter or area gives infinity or NaN, which has to
// end the run here instead of travelling on into the state.
double Finite(double v) {
    return CCalcExeption::CheckFinite(v, kWer);
}

} // namespace

CAbluftVentil::CAbluftVentil() {
    DefineValues();
    // Flow and temperature start from the profile; the ζ values get their start from SetProposal,
    // and the diameters come from a type or the page.
    m_Volumenstrom.SetValue(ProfileVolumenstrom());
    m_Temperatur.SetValue(ProfileTemperatur());
}

CAbluftVentil::~CAbluftVentil() = default;

void CAbluftVentil::DefineValues() {
    m_Volumenstrom.DefineValue(1218, 0, kStatusVorschlag, WA_VORSCHLAG | WA_HILFE, WE_POSITIV, EH_M3_H,
                               EH_M3_H, 0, WS_PROGRAMM, kMeldungVolumen, 1.0, 1000.0, 0);
    m_Temperatur.DefineValue(1221, 0, kStatusVorschlag, WA_VORSCHLAG | WA_HILFE, WE_ZAHL, EH_GRAD_C,
                             EH_GRAD_C, 1545, WS_PROGRAMM, kMeldungTemperatur, -30.0, 30.0, 0);
    // A type name has no numeric range, so both limits are 0; whether the name is in the list is
    // decided by FitZetaLimits.
    for (auto [typ, id] : {std::pair<CWString *, unsigned short>{&m_Typ1, 1215}, {&m_Typ2, 1216}})
        typ->DefineValue(id, 0, kStatusTyp, WA_HILFE | WA_EINGABE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0,
                         WS_EINGABE, 0, 0.0, 0.0, 0);
    for (auto [zeta, id] : {std::pair<CWDouble *, unsigned short>{&m_Zeta1, 1219}, {&m_Zeta2, 1220}})
        zeta->DefineValue(id, 0, 85, WA_VORSCHLAG | WA_HILFE, WE_ZAHL, 0, 0, 0, WS_PROGRAMM, kMeldungZeta,
                          kZetaMin, kZetaMax, 0);
    // 0 lies inside the range on purpose: a valve without a diameter gets the check's own
    // message, which says where a diameter comes from
    for (auto [d, id, unit] :
         {std::tuple<CWDouble *, unsigned short, unsigned short>{&m_Durchmesser1, kCtrlDurchmesser1, 1227},
          {&m_Durchmesser2, kCtrlDurchmesser2, 1228}})
        d->DefineValue(id, 0, kStatusEinheit, WA_HILFE | WA_EINHEIT, WE_POSITIV, EH_M, EH_M, unit, WS_EINGABE,
                       kMeldungDurchmesser, 0.0, kDurchmesserMax, 0);
}

double CAbluftVentil::ProfileVolumenstrom() {
    // Without a profile entry the default text applies: 40 m³/h here and 15 °C below, both inside
    // the limits set in DefineValues.
    return StringToDouble(theApp.GetProfileString(kAbluftVentilSection, "Vol", "40.0"));
}

double CAbluftVentil::ProfileTemperatur() {
    return StringToDouble(theApp.GetProfileString(kAbluftVentilSection, "TL", "15.0"));
}

CAufBauE *CAbluftVentil::AufBauE() const {
    // The result can still be null when neither the link nor the document supplies one, so callers
    // have to test it as CalcValve does.
    return m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
}

// ---------------------------------------------------------------- value owner

void CAbluftVentil::SetProposal(CWerte *) {
    // The argument is ignored: flow, temperature and both ζ are reset together, whichever value
    // asked. Types and diameters stay as they are.
    m_Volumenstrom.SetValue(ProfileVolumenstrom());
    m_Temperatur.SetValue(ProfileTemperatur());
    // The proposal is the lower limit in force at this moment, so it depends on the range
    // FitZetaLimits last gave this ζ.
    m_Zeta1.SetValue(m_Zeta1.GetMin());
    m_Zeta2.SetValue(m_Zeta2.GetMin());
    for (CWerte *v : std::initializer_list<CWerte *>{&m_Volumenstrom, &m_Temperatur, &m_Zeta1, &m_Zeta2})
        v->SetState(WS_PROGRAMM);
}

// Recognises its values by address and marks the edited one as typed. The two type names are not
// in the list, so an edit of them answers 0.
int CAbluftVentil::OnValueEdited(CWerte *value) {
    for (CWerte *v : std::initializer_list<CWerte *>{&m_Volumenstrom, &m_Temperatur, &m_Zeta1, &m_Zeta2,
                                                     &m_Durchmesser1, &m_Durchmesser2})
        if (value == v) {
            v->SetState(WS_EINGABE);
            return 1;
        }
    return 0;
}

CString CAbluftVentil::NoDiameterMessage(int valve) {
    return CString::Formatted("Abluftventil %d: Der Typ nennt keinen Durchmesser; ohne ihn kann der "
                              "Druckverlust des Ventils nicht berechnet werden. Geben Sie den Durchmesser "
                              "ein oder wählen Sie einen Typ mit Durchmesser aus der Liste.\r\n",
                              valve);
}

// An empty result is a normal answer, not an error: FitZetaLimits then treats the valves as freely
// entered.
std::vector<CAbluftVentil::ValveType> CAbluftVentil::ReadValveTypes() {
    std::vector<ValveType> types;
    CSonstTable *t = theDatenbank.SONST.get();
    if (!t || !t->IsOpen())
        return types;
    // Created before the tag is switched below and alive until the function returns, so it spans
    // the whole walk through the table.
    CTagRestore restore(t->Data());
    t->Data().select(t->tagPRIMARY);
    // the key is compared whole: "ABLV" and not a longer key that begins with it
    for (int rc = t->Data().seek(std::string_view(kTypSchluessel));
         rc == r4success && !t->Data().eof() && ReadFieldTrimmed(t->KEY) == kTypSchluessel;
         rc = t->Data().skip(1))
        types.push_back({ReadFieldTrimmed(t->BEZ), ReadFieldTrimmed(t->WERTE)});
    return types;
}

// Splits at the first semicolon: "10;1200" has it at position 2 and gives 10 and 1200. Without
// one, neither output is touched, and FitZetaLimits relies on that to keep the defaults it set
// beforehand.
bool CAbluftVentil::ZetaRangeOf(const CString &values, double &minimum, double &maximum) {
    const int semicolon = values.Find(';');
    if (semicolon < 0)
        return false;
    minimum = StringToDouble(values.Left(semicolon));
    maximum = StringToDouble(values.Mid(semicolon + 1));
    return true;
}

int CAbluftVentil::FindValveType(const std::vector<ValveType> &types, const CString &name) {
    if (name.IsEmpty())
        return -1;
    // The whole list is searched for an exact name before any prefix counts. With the types "DN
    // 100 S" and "DN 100", the stored name "DN 100" finds index 1, although index 0 also begins
    // with it; "DN 1" has no exact match and finds index 0.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].name == name)
            return static_cast<int>(i);
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].name.Left(name.GetLength()) == name)
            return static_cast<int>(i);
    return -1;
}

CString CAbluftVentil::NoTypeMessage(int valve) {
    CString text;
    text.Format(LoadStringId(kMeldungKeinTyp).c_str(), valve);
    return text + "\r\n";
}

// Besides answering, this changes the limits of the ζ value, so it has to run before that ζ is
// checked. When it returns false the earlier limits are still in place and say nothing about the
// current type.
bool CAbluftVentil::FitZetaLimits(int valve, const std::vector<ValveType> &types) {
    CWDouble &zeta = valve == 0 ? m_Zeta1 : m_Zeta2;
    const int fromList = valve == 0 ? m_nAusListe1 : m_nAusListe2;
    // The range is not in the file: it follows from how the valve was entered, so that a ζ
    // the page accepted stays accepted after the project is opened again.
    if (fromList == 0 || types.empty()) {
        zeta.SetLimits(kFreeZetaMin, kFreeZetaMax);
        return true;
    }
    const int index = FindValveType(types, (valve == 0 ? m_Typ1 : m_Typ2).GetValue());
    if (index < 0)
        return false;
    double minimum = kZetaMin, maximum = kZetaMax;
    // a type without a range vouches for none: the valve's own range holds
    ZetaRangeOf(types[static_cast<size_t>(index)].values, minimum, maximum);
    zeta.SetLimits(minimum, maximum);
    return true;
}

int CAbluftVentil::CheckLimits(CString *messages, CIdList *ids) {
    const std::vector<ValveType> types = ReadValveTypes();
    const int valves = m_nZweitesVentil ? 2 : 1;
    std::vector<CWerte *> values{&m_Volumenstrom, &m_Temperatur};
    bool typeMissing[2] = {false, false};
    // The ranges are fitted before CheckValues runs, because the same ζ may be valid for one type
    // and out of range for another. A second valve that is not present is left out entirely, so
    // its stale entries raise no message.
    for (int valve = 0; valve < valves; ++valve) {
        typeMissing[valve] = !FitZetaLimits(valve, types);
        // without its type a valve's ζ has no range to be checked against: the type is named
        if (!typeMissing[valve])
            values.push_back(valve == 0 ? &m_Zeta1 : &m_Zeta2);
    }
    int n = CheckValues(values, messages, ids);
    for (int valve = 0; valve < valves; ++valve)
        if (typeMissing[valve]) {
            // Each valve without a listed type counts as one problem, even when the caller passes
            // null for messages or ids and wants just the answer.
            ++n;
            if (messages)
                *messages += NoTypeMessage(valve + 1);
            if (ids)
                ids->push_back((valve == 0 ? m_Typ1 : m_Typ2).GetControlId());
        }
    // The velocity through a valve, and with it its loss, needs the valve's diameter: from a
    // type of the list that names one, else typed on the page.
    auto diameter = [&](int valve, CWDouble &d) {
        const double v = d.GetValue();
        // Separates a missing diameter from an implausible one. 0, a negative number, NaN and
        // infinity get the no-diameter message below; 100, typed as millimetres, is positive and
        // finite and goes to the range check against 1.0.
        if (v > 0.0 && std::isfinite(v)) {
            int out = 0;
            const CString range = d.CheckRange(ids, &out);
            if (messages)
                *messages += range;
            n += out;
            return;
        }
        ++n;
        if (messages)
            *messages += NoDiameterMessage(valve);
        if (ids)
            ids->push_back(d.GetControlId());
    };
    // The lambda numbers valves from 1, as the messages do, whereas FitZetaLimits counts from 0.
    diameter(1, m_Durchmesser1);
    if (m_nZweitesVentil)
        diameter(2, m_Durchmesser2);
    SetOwnerStatus(n > 0 ? VRQ_FEHLER : VRQ_OK);
    // nonzero only with problems, as every value owner answers: a page reads any other
    // answer as an error
    return n > 0 ? VRQ_FEHLER : 0;
}

CString &CAbluftVentil::GetValueText(CString &out, int controlId) {
    // Stays empty when the control has no problem of this kind or belongs to another value.
    out.Empty();
    // The control id is compared first, so the table is read just for a type field. The message is
    // trimmed because its closing line break is meant for the joined text of CheckLimits.
    for (auto [valve, typ] : {std::pair<int, CWString *>{1, &m_Typ1}, {2, &m_Typ2}})
        if (controlId == typ->GetControlId() && !FitZetaLimits(valve - 1, ReadValveTypes())) {
            out = NoTypeMessage(valve);
            out.TrimRight();
            return out;
        }
    for (auto [valve, d] : {std::pair<int, CWDouble *>{1, &m_Durchmesser1}, {2, &m_Durchmesser2}})
        if (controlId == d->GetControlId() && !(d->GetValue() > 0.0 && std::isfinite(d->GetValue()))) {
            out = NoDiameterMessage(valve);
            out.TrimRight();
        }
    return out;
}

// ---------------------------------------------------------------- calculation

void CAbluftVentil::StartCase(int caseIndex) {
    // A new run: each list is cut down to one fresh set and the last case becomes 0.
    if (caseIndex == -1) {
        for (auto &list : m_Werte) {
            list.DeleteAllObjects();
            list.Add(std::make_unique<CNebWerte>());
        }
        m_nLetzterFall = 0;
        return;
    }
    // A case beyond the last one gets a fresh set in all four lists, also for a second valve that
    // is absent, which keeps the lists in step. Going from case 1 straight to case 3 with two sets
    // per list appends sets 2 and 3, and set 2 stays empty.
    if (caseIndex > m_nLetzterFall) {
        m_nLetzterFall = caseIndex;
        for (auto &list : m_Werte) {
            if (list.GetSize() > caseIndex)
                list.SetAt(caseIndex, std::make_unique<CNebWerte>());
            // a case index that skips cases gets empty sets for the skipped ones
            while (list.GetSize() <= caseIndex)
                list.Add(std::make_unique<CNebWerte>());
        }
        return;
    }
    // An index not above the last case is a repetition: no set is replaced and m_nLetzterFall does
    // not go back, so Calculate writes into the last case's set again. The loop just makes sure
    // that this set exists, for instance after reading a file that held none.
    if (m_nLetzterFall < 0)
        m_nLetzterFall = 0;
    for (auto &list : m_Werte)
        while (list.GetSize() <= m_nLetzterFall)
            list.Add(std::make_unique<CNebWerte>());
}

void CAbluftVentil::Calculate(CAbgasZustand &state, double area, short, short caseIndex) {
    StartCase(caseIndex);
    // The flag of the state decides between the temperature and pressure lists, so the two passes
    // of one case do not overwrite each other's results.
    const bool temp = state.m_Abzweig.m_nMFTemperaturLauf != 0;
    CNebWerte &v1 = *m_Werte[temp ? V1_TEMP : V1_DRUCK][m_nLetzterFall];
    CalcValve(v1, state, m_Durchmesser1.GetValue(), m_Zeta1.GetValue(), area);
    if (m_nZweitesVentil) {
        CNebWerte &v2 = *m_Werte[temp ? V2_TEMP : V2_DRUCK][m_nLetzterFall];
        // Has to follow the first valve: the state now carries the first valve's air in its mass
        // flow, temperature and composition.
        CalcValve(v2, state, m_Durchmesser2.GetValue(), m_Zeta2.GetValue(), area);
    }
}

// Works in three steps: the air flow and the loss of the valve itself, then the mixture and its
// junction loss, then the write-back into the active block. The old values of the block are needed
// until the specific heat coefficients are done, so temperature, CO2 and the rest are replaced
// last.
void CAbluftVentil::CalcValve(CNebWerte &set, CAbgasZustand &state, double D, double zetaV, double A) {
    const CAufBauE *aufbau = AufBauE();
    if (!aufbau)
        throw CCalcExeption(kWer);
    const CGrunddaten &gd = aufbau->GetGrunddaten();
    const double RL = gd.GetGasConstant();
    const double pL = gd.GetAirPressure();
    const double SE = gd.GetSe();
    CAbgasBlock &g = state.AktiverBlock();
    const double mG = state.m_dMassenstrom1;
    const double TA = m_Temperatur.GetValue();
    const double V = m_Volumenstrom.GetValue();

    // Example with pL 95000, RL 288, 15 °C, 40 m³/h, D 0.1 and ζ 100: rhoA is about 1.145, mA
    // about 0.0127 kg/s, wv about 1.41 m/s, and the loss about 115 Pa before the factor SE. The
    // division by 3600 turns hours into seconds.
    const double rhoA = Finite(pL / RL / (TA + 273.15));
    const double mA = Finite(rhoA * V / 3600.0);
    const double wv = Finite(mA / (D * D * kPi * 0.25) / rhoA);
    const double verlust = Finite(wv * wv * rhoA * zetaV * 0.5 * SE);
    // the gas constant of the mixture is weighted by mass, with 288 J/(kg K) for the air
    AirMixture mix = MixAirIntoFlueGas(g, mG, TA, mA, RL, kWer);
    // R, density and velocity are set here before StoreIn, so the result set receives these
    // values. The density depends on the new R and the velocity on the new density, which fixes
    // the order of the three lines.
    mix.R = Finite((g.m_dR * mG + 288.0 * mA) / (mG + mA));
    mix.rho = Finite(pL / (mix.R * (mix.T + 273.15)));
    mix.w = Finite((mG + mA) / A / mix.rho);
    const double zeta13 = CZeta::Zeta13(1.0, 1.0, mA, mG + mA, 90.0);
    // SE enlarges a loss but not a gain: ζ13 below -1 makes PNL negative, and a negative value is
    // kept as it is.
    double PNL = (zeta13 + 1.0) * 0.5 * mix.rho * mix.w * mix.w;
    if (PNL > 0.0)
        PNL *= SE;

    // the coefficients of the specific heat follow the CO2 content of the mixture
    const double F = 1.0 + g.m_dFc3 * g.m_dSigmaCO2;
    const double G = mG / F + mA;
    const double faktor = mix.CO2 != 0.0 ? g.m_dSigmaCO2 * mG / (F * G * mix.CO2) : 0.0;
    double *fc[] = {&g.m_dFc0, &g.m_dFc1, &g.m_dFc2, &g.m_dFc3};
    for (double *c : fc)
        *c = Finite(*c * faktor);

    mix.StoreIn(set);
    set.m_dPset = verlust;
    set.m_dPNL = Finite(PNL);
    set.m_dMNL = mA;
    set.m_dZeta = zeta13;

    g.m_dT = mix.T;
    g.m_dCp = mix.cpL;
    g.m_dSigmaCO2 = mix.CO2;
    g.m_dSigmaH2O = mix.H2O;
    g.m_dR = mix.R;
    // The added air becomes part of the flow, so the next valve and the section's further
    // calculation work with the larger mass.
    state.m_dMassenstrom1 = mG + mA;
}

double CAbluftVentil::GetPressureLoss(int valve) const {
    // Valve 1's list is tested for both valves, since the four lists are filled together. The
    // answer comes from set 0, whatever the last case is.
    if (m_Werte[V1_DRUCK].IsEmpty())
        return 0.0;
    const CNebWerte *set = m_Werte[valve == 0 ? V1_DRUCK : V2_DRUCK].GetAtOrNull(0);
    return set ? set->m_dPNL + set->m_dPset : 0.0;
}

// ---------------------------------------------------------------- copy, compare, file

void CAbluftVentil::CopyFrom(const CAbluftVentil &other) {
    // Also copies the owner status and the make-up pointer, which both objects then share. Result
    // lists and last case keep the target's own contents.
    if (this == &other)
        return;
    SetOwnerStatus(other.GetOwnerStatus());
    m_Volumenstrom.CopyFrom(other.m_Volumenstrom);
    m_Temperatur.CopyFrom(other.m_Temperatur);
    m_Typ1.CopyFrom(other.m_Typ1);
    m_Typ2.CopyFrom(other.m_Typ2);
    m_Zeta1.CopyFrom(other.m_Zeta1);
    m_Zeta2.CopyFrom(other.m_Zeta2);
    m_nAusListe1 = other.m_nAusListe1;
    m_nAusListe2 = other.m_nAusListe2;
    m_nZweitesVentil = other.m_nZweitesVentil;
    m_pAufBauE = other.m_pAufBauE;
    m_Durchmesser1.CopyFrom(other.m_Durchmesser1);
    m_Durchmesser2.CopyFrom(other.m_Durchmesser2);
}

bool CAbluftVentil::operator==(const CAbluftVentil &o) const {
    // Compares inputs by value; owner status, make-up link and results do not count, so
    // recalculating alone does not make two objects differ.
    return m_Volumenstrom.GetValue() == o.m_Volumenstrom.GetValue() &&
           m_Temperatur.GetValue() == o.m_Temperatur.GetValue() &&
           m_Zeta1.GetValue() == o.m_Zeta1.GetValue() && m_Zeta2.GetValue() == o.m_Zeta2.GetValue() &&
           m_Typ1.GetValue() == o.m_Typ1.GetValue() && m_Typ2.GetValue() == o.m_Typ2.GetValue() &&
           m_nAusListe1 == o.m_nAusListe1 && m_nAusListe2 == o.m_nAusListe2 &&
           m_nZweitesVentil == o.m_nZweitesVentil &&
           // a diameter typed on the page is an input like the others: a section whose
           // valves differ only in it has changed
           m_Durchmesser1.GetValue() == o.m_Durchmesser1.GetValue() &&
           m_Durchmesser2.GetValue() == o.m_Durchmesser2.GetValue();
}

void CAbluftVentil::Serialize(CArchive &ar) {
    // The order here and below is the file format: storing and loading have to name the same
    // fields in the same sequence.
    for (CWerte *v : std::initializer_list<CWerte *>{&m_Volumenstrom, &m_Temperatur, &m_Typ1, &m_Typ2,
                                                     &m_Zeta1, &m_Zeta2})
        v->Serialize(ar);
    if (ar.IsStoring()) {
        // The length of the first list stands for all four. A missing set is written as an empty
        // one, so the file holds exactly four sets per case and the reader needs no further
        // counts.
        const int n = m_Werte[V1_DRUCK].GetSize();
        ar << static_cast<int32_t>(n) << static_cast<int32_t>(m_nAusListe1)
           << static_cast<int32_t>(m_nAusListe2) << static_cast<int32_t>(m_nZweitesVentil)
           << static_cast<int32_t>(m_nLetzterFall) << m_Durchmesser1.GetValue() << m_Durchmesser2.GetValue();
        for (int i = 0; i < n; ++i)
            for (const auto &list : m_Werte) {
                CNebWerte leer;
                CNebWerte *set = list.GetAtOrNull(i);
                (set ? set : &leer)->Serialize(ar);
            }
        ar << static_cast<int32_t>(GetOwnerStatus());
        return;
    }
    int32_t n = 0, liste1 = 1, liste2 = 1, zweites = 0, letzter = -1;
    ar >> n >> liste1 >> liste2 >> zweites >> letzter;
    // Checked before the count drives the loop. Cases run from 0 to kMaxFaelle, hence one set more
    // than kMaxFaelle; a last case of -1 means that none has been calculated.
    if (n < 0 || n > kMaxFaelle + 1)
        ar.ThrowError(CArchiveException::badIndex, "count of valve sets out of range");
    if (letzter < -1 || letzter > kMaxFaelle)
        ar.ThrowError(CArchiveException::badIndex, "case index out of range");
    double d1 = 0.0, d2 = 0.0;
    ar >> d1 >> d2;
    // The sets go into local lists first, so a read error on the way leaves the current results
    // and flags untouched.
    CTypedObArray<CNebWerte> gelesen[ANZAHL_LISTEN];
    for (int i = 0; i < n; ++i)
        for (auto &list : gelesen) {
            auto set = std::make_unique<CNebWerte>();
            set->Serialize(ar);
            list.Add(std::move(set));
        }
    // Files before version 59 hold no status; the object then keeps the one it has.
    int32_t status = GetOwnerStatus();
    if (ar.GetDateiVersion() >= 59)
        ar >> status;
    // everything read: take it over
    m_nAusListe1 = liste1;
    m_nAusListe2 = liste2;
    m_nZweitesVentil = zweites;
    m_nLetzterFall = letzter;
    m_Durchmesser1.SetValue(d1);
    m_Durchmesser2.SetValue(d2);
    for (int k = 0; k < ANZAHL_LISTEN; ++k)
        m_Werte[k] = std::move(gelesen[k]);
    SetOwnerStatus(status);
}
