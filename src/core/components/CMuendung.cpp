#include "components/CMuendung.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "components/ComponentIntern.h"
#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"
#include "values/SafeFormat.h"

IMPLEMENT_SERIAL(CMuendung, CObject, 0xFFFF)

namespace {

constexpr const char *kMuendungSection = "MUENDUNG";
using orvmath::kPi;
constexpr double kDegree = 180.0 / kPi;

constexpr unsigned short kStatusAuswahlVorgabe = 10718;  // F1, F2, F4
constexpr unsigned short kStatusMuendungEinheit = 10719; // F1, F5
constexpr unsigned kIdsZetaEintritt = 29340;

double Tan(double degrees) {
    return std::tan(degrees / kDegree);
}

// acos(l / s) in degrees when 0 < l <= s, else 0.
double AngleTo(double l, double s) {
    return l > 0.0 && s > 0.0 && l <= s ? std::acos(l / s) * kDegree : 0.0;
}

} // namespace

CMuendung::CMuendung() {
    DefineValues();
    m_Gestaltung.SetValue(theApp.GetProfileString(kMuendungSection, "INIT", ""));
    m_EintrittLuft.SetValue(theApp.GetProfileString(kMuendungSection, "INIT-LAS", ""));
}

CMuendung::~CMuendung() = default;

void CMuendung::DefineValues() {
    auto length = [&](CWDouble &v, unsigned short ctrl, unsigned short label, unsigned short msg,
                      unsigned short kind, double lo, double hi) {
        const unsigned short shown = ReadUnit(kMuendungSection, ctrl, FormatUnitEntry(EH_M));
        v.DefineValue(ctrl, 0, kStatusMuendungEinheit, WA_HILFE | WA_EINHEIT, kind, shown, EH_M, label,
                      WS_EINGABE, msg, lo, hi, 0);
    };
    m_Gestaltung.DefineValue(1654, 0, kStatusAuswahlVorgabe, WA_HILFE | WA_VORGABE | WA_AUSWAHL, WE_BELIEBIG,
                             0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_EintrittLuft.DefineValue(1667, 0, kStatusAuswahlVorgabe, WA_HILFE | WA_VORGABE | WA_AUSWAHL,
                               WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_ZetaAustritt.DefineValue(1225, 0, kStatusVorschlag, WA_HILFE | WA_VORSCHLAG, WE_POSITIV, 0, 0, 0,
                               WS_PROGRAMM, 10724, 0.0, 10.0, 0);
    m_ZetaEintritt.DefineValue(1226, 0, kStatusVorschlag, WA_HILFE | WA_VORSCHLAG, WE_POSITIV, 0, 0, 0,
                               WS_PROGRAMM, 10724, 0.0, 10.0, 0);
    length(m_a, 1218, 1655, 10720, WE_POSITIV, 0.0, 20.0);
    length(m_h, 1219, 1656, 10720, WE_ZAHL, -20.0, 20.0);
    m_Alpha.DefineValue(1220, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 10721, 0.0, 80.0,
                        0);
    m_LageZuluft.DefineValue(1657, 0, kStatusAuswahl, WA_HILFE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0, WS_EINGABE,
                             0, 0.0, 0.0, 0);
    m_Region.DefineValue(1658, 0, kStatusAuswahl, WA_HILFE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0,
                         0.0, 0.0, 0);
    m_Hindernis.DefineValue(1659, 0, kStatusAuswahl, WA_HILFE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0, WS_EINGABE,
                            0, 0.0, 0.0, 0);
    length(m_L, 1221, 1660, 10720, WE_POSITIV, 0.0, 200.0);
    m_WinkelH.DefineValue(1222, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 10723, 0.0, 180.0,
                          0);
    m_WinkelV.DefineValue(1223, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 10723, 0.0, 80.0,
                          0);
    m_Winddruck.DefineValue(1224, 0, kStatusHilfe, WA_HILFE, WE_BELIEBIG, EH_PA, EH_PA, 0, WS_EINGABE, 0, 0.0,
                            0.0, 0);
    length(m_s1, 1227, 1664, 10769, WE_POSITIV, 0.0, 50.0);
    length(m_s2, 1228, 1665, 10770, WE_POSITIV, 0.0, 50.0);
    length(m_hHindernis, 1229, 1666, 10771, WE_POSITIV, 0.0, 50.0);
}

// ---------------------------------------------------------------- wind pressure

void CMuendung::CalcAngles() {
    const double l = m_L.GetValue();
    const double hH = m_hHindernis.GetValue();
    m_WinkelV.SetValue(l > 0.0 && hH > 0.0 && l <= hH ? RoundTo(std::acos(l / hH) * kDegree, 10.0) : 0.0);
    m_WinkelH.SetValue(RoundTo(AngleTo(l, m_s1.GetValue()) + AngleTo(l, m_s2.GetValue()), 10.0));
}

double CMuendung::CalcWinddruck() {
    double wd = 0.0;
    double delta = 0.0;
    m_Winddruck.SetValue(0.0);
    if (m_bOhneWinddruck) {
        m_Hinweis.Empty();
        return 0.0;
    }
    const double pW = m_Region.GetValue() != 0
                          ? StringToDouble(theApp.GetProfileString("Muendung", "PL_KUESTE", "40.0"))
                          : StringToDouble(theApp.GetProfileString("Muendung", "PL_INLAND", "25.0"));
    const double a = m_a.GetValue();
    const double h = m_h.GetValue();
    const double alpha = m_Alpha.GetValue();
    if (a < 2.3 && h < 0.4) {
        if (alpha > 40.0) {
            wd = pW;
            delta = Tan(alpha) * (2.3 - a);
        } else if (alpha > 25.0 && m_LageZuluft.GetValue() != 0) {
            if (h >= 0.0) {
                if (a > 1.0) {
                    wd = pW;
                    delta = Tan(alpha) * (a - 1.0);
                }
            } else {
                const double x = a + std::fabs(h) * Tan(alpha);
                if (x > 1.0)
                    wd = pW;
                delta = Tan(alpha) * (a - x);
            }
        }
    }
    if (wd == 0.0 && m_Hindernis.GetValue() != 0) {
        CalcAngles();
        if (m_L.GetValue() <= 15.0 && m_WinkelH.GetValue() > 30.0 && m_WinkelV.GetValue() > 10.0)
            wd = pW;
    }
    if (delta > 0.0)
        m_Hinweis = FormatMessageText(LoadStringId(10889), {delta});
    else if (delta < 0.0)
        m_Hinweis = FormatMessageText(LoadStringId(10890), {std::fabs(delta)});
    else
        m_Hinweis.Empty();
    m_Winddruck.SetValue(wd);
    return wd;
}

int CMuendung::GetLuftCode() const {
    const CString &text = m_EintrittLuft.GetValue();
    if (text.IsEmpty())
        return -1;
    return std::atoi(text.Right(2).c_str());
}

void CMuendung::ResetToOpenOutlet() {
    CMuendung fresh;
    CopyFrom(fresh);
    m_Hinweis.Empty();
    m_Gestaltung.SetValue(LoadStringId(10773));
    if (!m_Gestaltung.GetValue().IsEmpty())
        SetOwnerStatus(VRQ_OK);
}

// ---------------------------------------------------------------- copy and compare

void CMuendung::CopyFrom(const CMuendung &o) {
    if (this == &o)
        return;
    m_Gestaltung.CopyFrom(o.m_Gestaltung);
    m_GestaltungCode.CopyFrom(o.m_GestaltungCode);
    m_EintrittLuft.CopyFrom(o.m_EintrittLuft);
    m_bVergittert = o.m_bVergittert;
    m_bOhneWinddruck = o.m_bOhneWinddruck;
    for (auto m : {&CMuendung::m_ZetaAustritt, &CMuendung::m_ZetaEintritt, &CMuendung::m_a, &CMuendung::m_h,
                   &CMuendung::m_Alpha, &CMuendung::m_L, &CMuendung::m_WinkelH, &CMuendung::m_WinkelV,
                   &CMuendung::m_Winddruck, &CMuendung::m_s1, &CMuendung::m_s2, &CMuendung::m_hHindernis})
        (this->*m).CopyFrom(o.*m);
    m_LageZuluft.CopyFrom(o.m_LageZuluft);
    m_Region.CopyFrom(o.m_Region);
    m_Hindernis.CopyFrom(o.m_Hindernis);
    m_dZetaEintrittVorschlag = o.m_dZetaEintrittVorschlag;
    m_dZetaAustrittVorschlag = o.m_dZetaAustrittVorschlag;
}

bool CMuendung::operator==(const CMuendung &o) const {
    for (auto m : {&CMuendung::m_ZetaAustritt, &CMuendung::m_ZetaEintritt, &CMuendung::m_a, &CMuendung::m_h,
                   &CMuendung::m_Alpha, &CMuendung::m_L, &CMuendung::m_WinkelH, &CMuendung::m_WinkelV,
                   &CMuendung::m_Winddruck, &CMuendung::m_s1, &CMuendung::m_s2, &CMuendung::m_hHindernis})
        if ((this->*m).GetValue() != (o.*m).GetValue())
            return false;
    return m_Gestaltung.GetValue() == o.m_Gestaltung.GetValue() &&
           m_EintrittLuft.GetValue() == o.m_EintrittLuft.GetValue() &&
           m_Hindernis.GetValue() == o.m_Hindernis.GetValue() &&
           m_Region.GetValue() == o.m_Region.GetValue() &&
           m_LageZuluft.GetValue() == o.m_LageZuluft.GetValue() && m_bOhneWinddruck == o.m_bOhneWinddruck &&
           m_bVergittert == o.m_bVergittert;
}

// ---------------------------------------------------------------- value owner

void CMuendung::SetProposal(CWerte *value) {
    if (value == &m_ZetaAustritt) {
        m_ZetaAustritt.SetValue(m_dZetaAustrittVorschlag);
        m_ZetaAustritt.SetState(WS_PROGRAMM);
    } else if (value == &m_ZetaEintritt) {
        m_ZetaEintritt.SetValue(m_dZetaEintrittVorschlag);
        m_ZetaEintritt.SetState(WS_PROGRAMM);
    }
}

void CMuendung::SavePresets() {
    theApp.WriteProfileString(kMuendungSection, "INIT", m_Gestaltung.GetValue().c_str());
    theApp.WriteProfileString(kMuendungSection, "INIT-LAS", m_EintrittLuft.GetValue().c_str());
}

int CMuendung::OnValueEdited(CWerte *value) {
    CalcWinddruck();
    if (value == &m_ZetaAustritt || value == &m_ZetaEintritt)
        value->SetState(WS_EINGABE);
    return 1;
}

namespace {

// Whether the outlet's page shows the air entry: with an air supply through the chimney.
bool AirEntryShown() {
    const CAufBauE *aufbau = GetDocumentAufBauE();
    return aufbau && aufbau->IsAirSupplyConfig();
}

} // namespace

std::vector<CWerte *> CMuendung::OtherNumbers() {
    std::vector<CWerte *> values{&m_ZetaAustritt};
    if (AirEntryShown())
        values.push_back(&m_ZetaEintritt);
    if (!m_bOhneWinddruck) {
        values.insert(values.end(), {&m_a, &m_h, &m_Alpha});
        if (m_Hindernis.GetValue() != 0)
            values.insert(values.end(), {&m_L, &m_s1, &m_s2, &m_hHindernis});
    }
    return values;
}

std::vector<CVRQBase::CHiddenNumber> CMuendung::HiddenNumbers() {
    // the wind pressure and the angles to the obstacles follow the position: the page shows them
    std::vector<CHiddenNumber> numbers{{m_Winddruck.GetValue(), LoadStringId(10823)}};
    if (m_Hindernis.GetValue() != 0) {
        numbers.push_back({m_WinkelH.GetValue(), LoadStringId(10924)});
        numbers.push_back({m_WinkelV.GetValue(), LoadStringId(10925)});
    }
    if (!AirEntryShown())
        numbers.push_back({m_ZetaEintritt.GetValue(), LoadStringId(kIdsZetaEintritt)});
    if (m_bOhneWinddruck)
        for (const auto &[value, name] :
             {std::pair<const CWDouble *, unsigned>{&m_a, 10918}, {&m_h, 10917}, {&m_Alpha, 10919}})
            numbers.push_back({value->GetValue(), LoadStringId(name)});
    return numbers;
}

void CMuendung::RenewHiddenNumbers() {
    const CMuendung fresh;
    const auto renew = [&](CWDouble CMuendung::*m) {
        if (!std::isfinite((this->*m).GetValue()))
            (this->*m).SetValue((fresh.*m).GetValue());
    };
    if (!AirEntryShown())
        renew(&CMuendung::m_ZetaEintritt);
    if (m_bOhneWinddruck)
        for (auto m : {&CMuendung::m_a, &CMuendung::m_h, &CMuendung::m_Alpha})
            renew(m);
    // as an entry of the position works them out
    if (!std::isfinite(m_WinkelH.GetValue()) || !std::isfinite(m_WinkelV.GetValue()))
        CalcAngles();
    if (!std::isfinite(m_Winddruck.GetValue()))
        CalcWinddruck();
}

std::vector<CWerte *> CMuendung::RangeCheckedValues() {
    std::vector<CWerte *> values;
    if (!m_bOhneWinddruck) {
        values = {&m_a, &m_h, &m_Alpha};
        if (m_Hindernis.GetValue() != 0)
            values.insert(values.end(), {&m_L, &m_s1, &m_s2, &m_hHindernis});
    }
    return values;
}

int CMuendung::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    const int count = CheckValues(RangeCheckedValues(), &text, ids) + CheckOtherNumbers(&text, ids);
    if (messages)
        *messages = text;
    return count > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- listing

void CMuendung::AddOutputLines(CAusgabeListe &lines, int &counter) {
    ++counter;
    auto line = [&](int kind, const CString &label) -> CAusgabeZeile & {
        CAusgabeZeile &z = AddAusgabeZeile(lines, counter, 0, 0, kind);
        z.m_Bezeichnung = label;
        return z;
    };
    auto value = [&](unsigned textId, const CWDouble &v, const CString &unit) {
        CAusgabeZeile &z = line(AZ_WERT, LoadStringId(textId));
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = unit;
    };
    line(AZ_INFO, LoadStringId(10274));
    // the zeta row is labelled by the chosen design; without one it is the outlet's own row
    const CString designText = m_Gestaltung.GetValue();
    CAusgabeZeile &design = line(AZ_WERT, designText.IsEmpty() ? LoadStringId(10274) : designText);
    design.m_Wert1 = m_ZetaAustritt.GetTrimmedText(false);
    design.m_Wert2 = m_ZetaEintritt.GetTrimmedText(false);
    design.m_Einheit = LoadStringId(10384);
    value(10823, m_Winddruck, "Pa");
    line(AZ_INFO, LoadStringId(10921)).m_Wert1 =
        LoadStringId(10854 + static_cast<unsigned>(m_Region.GetValue()));
    if (m_h.GetValue() != 0.0 || m_a.GetValue() != 0.0 || m_Alpha.GetValue() != 0.0) {
        line(AZ_UNTERTITEL, LoadStringId(10916));
        value(10917, m_h, m_h.GetUnitText());
        value(10918, m_a, m_a.GetUnitText());
        value(10919, m_Alpha, "°");
        CString lage = LoadStringId(10852 + static_cast<unsigned>(m_LageZuluft.GetValue()));
        const int cut = lage.Find('(');
        if (cut >= 0)
            lage = lage.Left(cut);
        line(AZ_INFO, LoadStringId(10920)).m_Wert1 = lage;
    }
    if (m_Hindernis.GetValue() != 0) {
        line(AZ_UNTERTITEL, LoadStringId(10922));
        value(10923, m_L, m_L.GetUnitText());
        value(10924, m_WinkelH, "°");
        value(10925, m_WinkelV, "°");
    }
}

// ---------------------------------------------------------------- file record

void CMuendung::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    if (load) {
        int32_t flag = 0;
        ar >> flag >> m_dZetaEintrittVorschlag >> m_dZetaAustrittVorschlag;
        m_bOhneWinddruck = flag;
    } else {
        ar << static_cast<int32_t>(m_bOhneWinddruck) << m_dZetaEintrittVorschlag << m_dZetaAustrittVorschlag;
    }
    for (CWerte *v : std::initializer_list<CWerte *>{&m_Gestaltung, &m_ZetaAustritt, &m_ZetaEintritt, &m_a,
                                                     &m_h, &m_Alpha, &m_LageZuluft, &m_Region, &m_Hindernis,
                                                     &m_L, &m_WinkelH, &m_WinkelV, &m_Winddruck})
        v->Serialize(ar);
    if (version >= 62) {
        m_s1.Serialize(ar);
        m_s2.Serialize(ar);
        m_hHindernis.Serialize(ar);
    }
    if (version >= 83)
        m_GestaltungCode.Serialize(ar);
    if (version >= 86) {
        m_EintrittLuft.Serialize(ar);
        if (load) {
            int32_t v = 0;
            ar >> v;
            m_bVergittert = v;
        } else {
            ar << static_cast<int32_t>(m_bVergittert);
        }
    }
}
