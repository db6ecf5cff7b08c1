/*
 * Gives the head's values their limits and start values, derives resistance and thickness of the
 * insulation from its layers, and answers the hooks for edits, checks and comparison.
 * CalcWallFromLayers leaves its results in m_Wand and copies them to m_Wdw and m_DaemmDicke;
 * UseWallResistance has to run afterwards for m_WdwAnrechenbar to carry the new resistance.
 * m_WdwAusSchichten ties the hooks together: entering m_Wdw by hand clears it, and from then on
 * the layers' numbers are no longer offered.
 */
#include "components/CSKopf.h"

#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/NumericFunctions.h"

IMPLEMENT_DYNCREATE(CSKopf, CModul)

namespace {

// The default is text as well, so a stored limit and a default go through the same conversion.
double Number(const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString("SKOPF", key, def));
}

} // namespace

CSKopf::CSKopf() {
    m_DaemmArt.DefineValue(4711, 0, 40, WA_HILFE, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 3.0, 0);
    m_DaemmArt.SetValue(0);
    m_Wdw.DefineValue(1105, 0, 40, WA_HILFE | WA_VORSCHLAG, WE_POSITIV, 0x0800, 0x0800, 0, WS_PROGRAMM, 67,
                      0.0, Number("Wdw", "10"), 0);
    m_Wdw.SetValue(0.1);
    m_DaemmDicke.DefineValue(1102, 0, 40, WA_HILFE, WE_POSITIV, 0x0500, 0x0500, 0, WS_PROGRAMM, 69,
                             Number("Dicke_min", "0.001"), Number("Dicke_max", "0.5"), 0);
    m_DaemmDicke.SetValue(0.05);
    m_WdwAnrechenbar.DefineValue(1096, 0, 40, 0, WE_POSITIV, 0x0800, 0x0800, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    m_AlphaA.DefineValue(0, 0, 0, 0, WE_POSITIV, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    m_ANachbar.DefineValue(0, 0, 0, 0, WE_POSITIV, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    m_DhAussen.DefineValue(0, 0, 0, 0, WE_POSITIV, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
}

CSKopf::~CSKopf() = default;

double CSKopf::GetHeadAirTemperature() const {
    const CAufBauE *aufbau = m_pAufBauE ? m_pAufBauE : GetDocumentAufBauE();
    // Without a make-up of its own or in the document, the iteration works against 0 degrees.
    if (!aufbau)
        return 0.0;
    const double len = DocQuery::LenOutdoors();
    return aufbau->GetGrunddaten().GetAirTemperature(aufbau->GetHeadArrangement(),
                                                     aufbau->m_Feuchte.GetValue(), len);
}

void CSKopf::CalcWallFromLayers(double Dh, double D1, double T, double alphaA, double Rs, double alphaI) {
    const double tl = GetHeadAirTemperature();
    // Cleared so that a first pass that sets neither reads 0 instead of the last call's result.
    m_Wand.m_Wdw.SetValue(0.0);
    m_Wand.m_Dicke.SetValue(0.0);
    const double dT = T - tl;
    // The outer film counts on the diameter including the insulation. With Dh 0.2, D1 0.25 and
    // alphaA 8 it is 0.2 / (0.25 * 8) = 0.1; a thickness of 0.05 lowers it to about 0.071. D1,
    // alphaA and alphaI are divisors and must be above zero.
    auto coefficient = [&](double R, double s) {
        return 1.0 / (Dh / ((D1 + 2.0 * s) * alphaA) + (R + 1.0 / alphaI) + Rs);
    };
    // Starts from the bare pipe. With the film of 0.1, alphaI 10, Rs 0.05, T 200 and outside air
    // at 0, k is 4, tw 120 and ts 80.
    double k = coefficient(0.0, 0.0);
    double tw = T - dT * k / alphaI;
    double ts = tw - dT * Rs * k;
    m_nWandDurchlaeufe = 0;
    for (int pass = 1; pass <= kMaxWandDurchlaeufe; ++pass) {
        ++m_nWandDurchlaeufe;
        const bool ok = m_Wand.CalcThermalResistance(Dh, D1, m_QFormKopf, T, k, tl, ts, 1.0, 0) != 0;
        const double R = m_Wand.m_Wdw.GetValue();
        const double s = m_Wand.m_Dicke.GetValue();
        const double k2 = coefficient(R, s);
        const double tw2 = T - dT * k2 / alphaI;
        const double ts2 = tw2 - dT * Rs * k2;
        // Tested after R and s were read, so a failed pass also ends the loop and whatever m_Wand
        // then holds is still copied below.
        if (RoundTo(tw, 1000) == RoundTo(tw2, 1000) || !ok)
            break;
        tw = tw2;
        ts = ts2;
        k = k2;
    }
    m_Wdw.SetValue(m_Wand.m_Wdw.GetValue());
    m_DaemmDicke.SetValue(m_Wand.m_Dicke.GetValue());
}

void CSKopf::UseWallResistance(double) {
    m_WdwAnrechenbar.SetValue(m_Wdw.GetValue());
}

// Values are compared exactly. Result records, m_DhAussen and the links to make-up and room stay
// out, so heads differing only there are equal.
bool CSKopf::operator==(const CSKopf &o) const {
    return m_Wdw.GetValue() == o.m_Wdw.GetValue() && m_DaemmDicke.GetValue() == o.m_DaemmDicke.GetValue() &&
           m_WdwAnrechenbar.GetValue() == o.m_WdwAnrechenbar.GetValue() &&
           m_AlphaA.GetValue() == o.m_AlphaA.GetValue() && m_ANachbar.GetValue() == o.m_ANachbar.GetValue() &&
           m_dReserve == o.m_dReserve && m_Muendung == o.m_Muendung && m_Wand == o.m_Wand &&
           m_QFormKopf == o.m_QFormKopf && m_WdwAusSchichten == o.m_WdwAusSchichten &&
           m_DaemmArt.GetValue() == o.m_DaemmArt.GetValue() && GetOwnerStatus() == o.GetOwnerStatus();
}

void CSKopf::SetProposal(CWerte *value) {
    // Acts only on an entered value, so a second call changes nothing; m_DaemmDicke keeps its
    // value and state.
    if (value == &m_Wdw && m_Wdw.GetState() == WS_EINGABE) {
        m_Wdw.SetValue(0.1);
        m_Wdw.SetState(WS_ERGEBNIS);
        m_WdwAusSchichten = 0;
    }
}

int CSKopf::OnValueEdited(CWerte *value) {
    if (value == &m_Wdw) {
        m_Wdw.SetState(WS_EINGABE);
        // The thickness becomes an entry too, because it no longer follows from the layers once
        // the flag below is cleared.
        m_DaemmDicke.SetState(WS_EINGABE);
        m_WdwAusSchichten = 0;
        return 1;
    }
    for (SCHICHT &layer : m_Wand.m_Schicht) {
        if (value == &layer.m_Dicke || value == &layer.m_Wlz || value == &layer.m_Wdw) {
            value->SetState(WS_EINGABE);
            return 0;
        }
    }
    return 0;
}

std::vector<CWerte *> CSKopf::RangeCheckedValues() {
    return {&m_Wdw, &m_DaemmDicke};
}

std::vector<CWerte *> CSKopf::OtherNumbers() {
    if (!m_WdwAusSchichten)
        return {};
    std::vector<CWerte *> values = m_Wand.RangeCheckedValues();
    for (CWerte *v : m_Wand.OtherNumbers())
        values.push_back(v);
    return values;
}

std::vector<CWerte *> CSKopf::IdleNumbers() {
    if (m_DaemmArt.GetValue() != 0)
        return {};
    return {&m_Wdw, &m_DaemmDicke};
}

std::vector<CVRQBase::CHiddenNumber> CSKopf::HiddenNumbers() {
    if (!m_WdwAusSchichten)
        return {};
    return m_Wand.HiddenNumbers();
}

void CSKopf::RenewHiddenNumbers() {
    if (m_WdwAusSchichten)
        m_Wand.RenewHiddenNumbers();
}

int CSKopf::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    // The kind is checked along with the insulation values; layer numbers join through
    // CheckOtherNumbers. The text is gathered locally, so messages may be null, and a given string
    // is replaced, not extended.
    const int errors =
        CheckValues({&m_DaemmArt, &m_Wdw, &m_DaemmDicke}, &text, ids) + CheckOtherNumbers(&text, ids);
    if (messages)
        *messages = text;
    SetOwnerStatus(errors ? VRQ_FEHLER : VRQ_OK);
    return errors;
}
