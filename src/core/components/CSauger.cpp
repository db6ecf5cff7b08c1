/*
 * Works out the operating point of a flue-gas fan from the data of a calculated case and judges
 * whether the chosen product can deliver it. The caller fills the run values, then calls
 * SetOperatingData and after it CalcOperatingPoint, which derives density, velocity, volume flow,
 * damper coefficient and draught requirement. DeliveredPressure and CoversDraught compare these
 * with the product's curve. The state of a value decides who owns it: a volume flow or requirement
 * in state WS_EINGABE was typed and is not overwritten by the calculation. The rest edits, prints,
 * copies, compares and stores the same values.
 */
#include "components/CSauger.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "components/ComponentIntern.h"
#include "components/ComponentTables.h"
#include "model/CCalcExeption.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CDatenbank.h"
#include "values/CHerstellTable.h"
#include "values/CMEinheitListe.h"
#include "values/DbColumns.h"
#include "values/DecimalSeparator.h"
#include "values/NumericFunctions.h"

// The record layout is chosen in Serialize by the archive's GetDateiVersion(), not by this schema
// number.
IMPLEMENT_SERIAL(CSauger, CModul, 0xFFFF)

namespace {

constexpr const char *kSaugerSection = "SAUGER";
constexpr unsigned short kSaugerHilfe = 216;

// May return null, so both users test the pointer: the fan sheet then prints without an address,
// and an older file gets the number -1.
CHerstellTable *HerstellTable() {
    return ComponentHerstellTable();
}

} // namespace

CSauger::CSauger() {
    m_Klappe.SetValue(-1);
    // The profile entry replaces the header's default of 0.7 for each new fan. CopyFrom, and
    // Serialize from file version 25 on, later put the stored coefficient in its place.
    m_ZetaHose = StringToDouble(theApp.GetProfileString("Sauger", "ZetaHose", "0.7"));
    DefineValues();
}

void CSauger::DefineValues() {
    // The key of a unit entry is the control number, and the unit given as the second argument is
    // the fallback entry handed to ReadUnit.
    auto unit = [](unsigned short ctrl, unsigned short stored) {
        return CVRQBase::ReadUnit(kSaugerSection, ctrl, CVRQBase::FormatUnitEntry(stored));
    };
    for (CWShort *v : {&m_Klappe, &m_MitStillstand})
        v->DefineValue(v == &m_Klappe ? 1001 : 1554, 0, kStatusHilfe, WA_HILFE, WE_BELIEBIG, 0, 0, 0,
                       WS_EINGABE, 0, 0.0, 0.0, 0);
    // The last two floating-point arguments are the permitted range, here 0 to 5000 Pa. The volume
    // flow below starts at 1 m³/h, not 0, and the draught requirement ends at 1000 Pa.
    m_PKlappe.DefineValue(1003, kSaugerHilfe, 111, WA_VORSCHLAG | WA_EINHEIT | WA_HILFE, WE_POSITIV,
                          unit(1003, EH_PA), EH_PA, 1041, WS_PROGRAMM, 10524, 0.0, 5000.0, 0);
    m_T.DefineValue(1005, kSaugerHilfe, kStatusVorschlag, WA_VORSCHLAG | WA_HILFE, WE_POSITIV,
                    unit(1005, EH_GRAD_C), EH_GRAD_C, 0, WS_PROGRAMM, 10525, 0.0, 400.0, 0);
    m_V.DefineValue(1006, kSaugerHilfe, kStatusVorschlag, WA_VORSCHLAG | WA_HILFE, WE_POSITIV,
                    unit(1006, EH_M3_H), EH_M3_H, 0, WS_PROGRAMM, 10526, 1.0, 50000.0, 0);
    m_Zugbedarf.DefineValue(1007, kSaugerHilfe, kStatusVorschlag, WA_VORSCHLAG | WA_HILFE, WE_POSITIV,
                            unit(1007, EH_PA), EH_PA, 0, WS_PROGRAMM, 10527, 0.0, 1000.0, 0);
    m_Hersteller.DefineValue(1215, kSaugerHilfe, 10528, WA_HILFE | WA_EINGABE | WA_AUSWAHL, WE_BELIEBIG, 0, 0,
                             0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_Typ.DefineValue(1216, kSaugerHilfe, 10529, WA_HILFE | WA_EINGABE | WA_AUSWAHL, WE_BELIEBIG, 0, 0, 0,
                      WS_EINGABE, 0, 0.0, 0.0, 0);
}

void CSauger::SetHerstellTable(CHerstellTable *table) {
    SetComponentHerstellTable(table);
}

CString &CSauger::GetBezeichnung(CString &text) {
    text = LoadStringId(10544);
    return text;
}

CString CSauger::GetSection() const {
    return kSaugerSection;
}

// ---------------------------------------------------------------- operating point

void CSauger::SetOperatingData(double sE, double p, bool presetDamper, int noDamper, int merker,
                               double area) {
    m_SE = sE;
    // The second argument of RoundTo is the number of steps per unit, so 100 keeps two decimals:
    // 12.346 becomes 12.35. The temperature and the curve pressure use 10, which keeps one.
    m_PVerfuegbar = RoundTo(p, 100.0);
    // An open choice becomes "without damper", because CalcOperatingPoint would count -1 as
    // fitted. The noDamper test has to come after this step, since it sets the value back to -1,
    // and in the other order that mark would be lost.
    if (m_Klappe.GetValue() == -1)
        m_Klappe.SetValue(0);
    m_OhneKlappe = noDamper;
    m_Merker2 = merker;
    if (noDamper)
        m_Klappe.SetValue(-1);
    // The preset is applied only while the owner status is VRQ_UNGEPRUEFT, so a damper loss in a
    // fan of another status is kept. 25 Pa is also the proposal in SetProposal.
    if (presetDamper && GetOwnerStatus() == VRQ_UNGEPRUEFT)
        m_PKlappe.SetValue(25.0);
    m_AQuer = area;
}

void CSauger::CalcOperatingPoint() {
    m_T.SetValue(RoundTo(m_T.GetValue(), 10.0));
    // Ideal gas law with the temperature in kelvin: 97000 Pa, 300 J/(kg·K) and 200 °C give 97000 /
    // 300 / 473.15 = 0.683 kg/m³. In a newly built fan pressure and gas constant are both 0, the
    // quotient is not a number, and the test below ends the calculation.
    const double rho = m_PLuft / m_RGas / (m_T.GetValue() + 273.15);
    // Without operating data (no air pressure, gas constant or area yet) there is no
    // operating point: nothing that depends on the density is changed.
    if (!std::isfinite(rho) || rho <= 0.0)
        return;
    m_RhoAustritt.SetValue(rho);
    // A cross-section of 0 gives infinity or no number, and the velocity is then taken as 0, which
    // also removes the flow losses from the requirement below.
    const double w = m_Massenstrom / m_AQuer / rho;
    m_WSauger = std::isfinite(w) ? w : 0.0;
    // A typed volume flow is left alone. Otherwise kg/s becomes m³/h: 0.05 kg/s at 0.683 kg/m³
    // gives about 263 m³/h.
    if (m_V.GetState() != WS_EINGABE)
        m_V.SetValue(RoundTo(m_Massenstrom / rho * 3600.0, 10.0));

    // A damper that is not chosen (-1) counts as fitted.
    double zetaK = 0.0;
    if (m_Klappe.GetValue() != 0 && !m_OhneKlappe) {
        // Turns the damper loss in Pa into a coefficient for the dynamic pressure at the damper.
        // Dividing by m_SE offsets the factor m_SE in the balance below: 25 Pa at 0.8 kg/m³, 5 m/s
        // and m_SE 1.5 gives 50 / 0.8 / 25 / 1.5 = 1.667, and 1.5 · 1.667 · 0.5 · 0.8 · 25 is 25
        // Pa again.
        zetaK = 2.0 * m_PKlappe.GetValue() / m_RhoKlappe / (m_WKlappe * m_WKlappe) / m_SE;
        if (!std::isfinite(zetaK))
            zetaK = 0.0;
    }
    m_ZetaKlappe.SetValue(zetaK);
    const double zeta = zetaK + (m_ZuegeVereint ? m_ZetaHose : 0.0);

    if (m_Zugbedarf.GetState() != WS_EINGABE) {
        // g is the pressure balance left after the losses at the fan. A g of -12.34 makes a
        // requirement of 12.34 Pa, a g of 8 makes 0. The velocity comes from the mass flow, so a
        // typed m_V does not alter this result.
        const double g = m_OhneKlappe
                             ? m_PVerfuegbar - m_PKlappe.GetValue()
                             : m_PVerfuegbar - m_SE * zeta * 0.5 * m_RhoSauger * m_WSauger * m_WSauger;
        // a balance left over is a reserve: it asks nothing of the fan, and a negative
        // requirement would be refused by the requirement's own range (0..1000 Pa)
        m_Zugbedarf.SetValue(RoundTo(std::max(0.0, -g), 100.0));
    }
}

double CSauger::CalcStillstandDruck(double a, double b) {
    // b is a density: a state without one (0, negative or no number) has no standstill pressure
    if (!(b > 0.0))
        throw CCalcExeption("CSauger");
    // With a coefficient of 2, a = 0.5 and b = 1.25 the result is 2 · 0.25 / 1.25 = 0.4 Pa. It is
    // kept in m_PStillstand for the value lines and the fan sheet as well as returned.
    m_PStillstand.SetValue(CCalcExeption::CheckFinite(m_Omega.GetValue() * a * a / b, "CSauger"));
    return m_PStillstand.GetValue();
}

namespace {

constexpr double kCurveDensity = 1.2;

bool CoversAtItsValues(const CSauger &f) {
    const double p = f.DeliveredPressure();
    const double v = f.m_V.GetValue();
    // The finite test is needed because an infinite pressure from an overflowing curve would
    // otherwise pass the comparison with the requirement.
    return std::isfinite(p) && p >= f.m_Zugbedarf.GetValue() && v <= f.m_VolMax.GetValue();
}

} // namespace

double CSauger::DeliveredPressure() const {
    const double v = m_V.GetValue();
    // The cubic is evaluated by Horner's scheme. With A = B = 0, C = -0.1, D = 170 and V = 500 the
    // curve gives 120 Pa, and at a density of 0.6 kg/m³ half of it remains, 60 Pa.
    const double curve =
        ((m_KA.GetValue() * v + m_KB.GetValue()) * v + m_KC.GetValue()) * v + m_KD.GetValue();
    return RoundTo(curve * m_RhoAustritt.GetValue() / kCurveDensity, 10.0);
}

bool CSauger::CoversDraught() const {
    if (!CoversAtItsValues(*this))
        return false;
    // With neither value typed, the values just tested are already the calculated ones and a
    // second check would add nothing.
    if (m_V.GetState() != WS_EINGABE && m_Zugbedarf.GetState() != WS_EINGABE)
        return true;
    // a smaller volume flow or requirement typed in must not hide the case's own demand
    CSauger own;
    // The recalculation runs on a copy because it overwrites values, and the typed ones must
    // survive in this fan. Both states are reset before the calculation, which would otherwise
    // skip them. If 200 m³/h was typed and the case yields 300, the fan has to cover both.
    own.CopyFrom(*this);
    own.m_V.SetState(WS_PROGRAMM);
    own.m_Zugbedarf.SetState(WS_PROGRAMM);
    own.CalcOperatingPoint();
    return CoversAtItsValues(own);
}

// ---------------------------------------------------------------- value owner

int CSauger::OnValueEdited(CWerte *value) {
    // The state is set before the recalculation. Damper loss and temperature feed other values, so
    // these must follow, whereas a typed volume flow or requirement is an end result and needs no
    // recalculation.
    if (value == &m_PKlappe || value == &m_T) {
        value->SetState(WS_EINGABE);
        CalcOperatingPoint();
        return 1;
    }
    if (value == &m_V || value == &m_Zugbedarf) {
        value->SetState(WS_EINGABE);
        return 1;
    }
    return 0;
}

void CSauger::SetProposal(CWerte *value) {
    if (value == &m_PKlappe) {
        m_PKlappe.SetValue(25.0);
        m_PKlappe.SetState(WS_PROGRAMM);
    } else if (value == &m_T) {
        m_T.SetValue(m_TRechnung);
        m_T.SetState(WS_PROGRAMM);
    } else if (value == &m_V || value == &m_Zugbedarf) {
        // Dropping the typed state is enough here: the CalcOperatingPoint call at the end then
        // fills in the calculated value.
        value->SetState(WS_PROGRAMM);
    }
    CalcOperatingPoint();
}

int CSauger::CheckLimits(CString *messages, CIdList *ids) {
    return CheckValues({&m_PKlappe, &m_T, &m_V, &m_Zugbedarf}, messages, ids) != 0 ? 1 : 0;
}

CString CSauger::CutAtTab(const CString &text) {
    CString name;
    return SplitHerstellerText(text, &name, nullptr) ? name : text;
}

bool CSauger::SplitHerstellerText(const CString &text, CString *name, int *hnr) {
    const int tab = text.Find('\t');
    if (tab < 0)
        return false;
    // the name is followed by one separating character before the tab (text may be *name)
    // a number out of range (a damaged file) is clamped, never undefined
    const long parsed = std::strtol(text.Mid(tab + 1).c_str(), nullptr, 10);
    // Matters where long is wider than int: 3000000000 becomes 2147483647. A tab with no digits
    // after it yields 0 and still counts as a number found.
    const int number = static_cast<int>(std::clamp<long>(parsed, INT_MIN, INT_MAX));
    if (name)
        *name = text.Left(tab > 0 ? tab - 1 : 0);
    if (hnr)
        *hnr = number;
    return true;
}

CString CSauger::HerstellerName() const {
    return CutAtTab(m_Hersteller.GetValue());
}

int CSauger::GetValueLines(int &cookie, CString &label, CString &value, CString &unit, int, int flag) {
    label.Empty();
    value.Empty();
    unit.Empty();
    if (flag)
        return 0;
    const int line = cookie < 0 ? 0 : cookie;
    // The cookie moves on before the line is filled, so the caller just passes it back until 0 is
    // returned.
    cookie = line + 1;
    auto fill = [&](const char *l, double v, const char *u) {
        label = l;
        value = ToShownDecimal(CString::Formatted("%.2f", v));
        unit = u;
    };
    switch (line) {
    case 0:
        label = HerstellerName();
        break;
    case 1:
        label = m_Typ.GetValue();
        break;
    case 2:
        fill("V", m_V.GetValue(), "m³/h");
        return 1;
    case 3:
        fill("P", m_Zugbedarf.GetValue(), "Pa");
        return 1;
    case 4:
        fill("T", m_T.GetValue(), "°C");
        return 1;
    case 5:
        // Without the standstill option this line is still delivered, with all three texts empty,
        // so the number of lines stays at six.
        if (m_MitStillstand.GetValue())
            fill("Pr", m_PStillstand.GetValue(), "Pa");
        return 1;
    default:
        return 0;
    }
    // Reached by the manufacturer and type lines only. A blank stands in for a missing text so
    // that the label is never empty there.
    if (label.IsEmpty())
        label = " ";
    return 1;
}

// ---------------------------------------------------------------- fan sheet

void CSauger::AddOutputLines(int *number, CAusgabeListe &lines) {
    // Raises the number once per section, and the rows added by info and wert up to the next
    // heading share it.
    auto heading = [&](unsigned textId) {
        ++*number;
        AddAusgabeZeile(lines, *number, 0, 0, AZ_WERT).m_Bezeichnung = LoadStringId(textId);
    };
    auto info = [&](const CString &label, const CString &text) {
        CAusgabeZeile &z = AddAusgabeZeile(lines, *number, 0, 0, AZ_INFO);
        z.m_Bezeichnung = label;
        z.m_Wert1 = text;
    };
    auto wert = [&](unsigned textId, const CWDouble &v, const char *unit) {
        CAusgabeZeile &z = AddAusgabeZeile(lines, *number, 0, 0, AZ_WERT);
        z.m_Bezeichnung = LoadStringId(textId);
        z.m_Wert1 = v.GetTrimmedText(false);
        z.m_Einheit = unit;
    };

    heading(10544);
    // manufacturer: an older text names its number behind a tab
    CString name = m_Hersteller.GetValue();
    int hnr = m_HNR;
    // A number in the text overrides m_HNR and is kept in the fan, so printing the sheet can
    // change the object. A text without a tab leaves both name and m_HNR as they were.
    if (SplitHerstellerText(name, &name, &hnr))
        m_HNR = hnr;
    CString adresse[4];
    bool gefunden = false;
    if (CHerstellTable *t = HerstellTable()) {
        CTagRestore restore(t->Data());
        t->Data().select(t->tagPRIMARY);
        // Only an exact hit counts. Otherwise the sheet keeps the name from the fan's own text and
        // leaves out the address rows.
        if (t->Data().seekDouble(static_cast<double>(m_HNR)) == r4success) {
            gefunden = true;
            const CString tabName = ReadFieldTrimmed(t->NAME);
            // A blank name in the table does not displace the one stored with the fan.
            if (!tabName.IsEmpty())
                name = tabName;
            adresse[0] = ReadFieldTrimmed(t->STRASSE);
            adresse[1] = CString::Formatted("%ld", t->PLZ.getLong()) + " " + ReadFieldTrimmed(t->ORT);
            adresse[2] = "Tel.: " + ReadFieldTrimmed(t->TEL);
            adresse[3] = "FAX: " + ReadFieldTrimmed(t->FAX);
        }
    }
    info(LoadStringId(10142), name);
    if (gefunden)
        for (const CString &a : adresse)
            info(CString(), a);
    info(LoadStringId(10335), CutAtTab(m_Typ.GetValue()));

    heading(10549);
    wert(10545, m_V, "m³/h");
    wert(10546, m_VolMin, "m³/h");
    wert(10547, m_VolMax, "m³/h");
    wert(10250, m_T, "°C");
    wert(10126, m_RhoAustritt, "kg/m³");
    wert(10548, m_Zugbedarf, "Pa");
    // A damper that is not chosen (-1) is printed with the same text as none (0), and its loss is
    // then left out.
    info(LoadStringId(10551), LoadStringId(m_Klappe.GetValue() == 1 ? 10552 : 10553));
    if (m_Klappe.GetValue() == 1)
        wert(10554, m_PKlappe, "Pa");
    if (m_MitStillstand.GetValue())
        wert(10774, m_PStillstand, "Pa");

    heading(10550);
    // the place of the curve diagram
    AddAusgabeZeile(lines, *number, 0, 0, AZ_WERT).m_Bezeichnung = " ";
}

// ---------------------------------------------------------------- copy, comparison, record

void CSauger::CopyFrom(const CSauger &o) {
    if (this == &o)
        return;
    SetOwnerStatus(o.GetOwnerStatus());
    for (auto [dst, src] :
         {std::pair{&m_Klappe, &o.m_Klappe}, std::pair{&m_MitStillstand, &o.m_MitStillstand}})
        dst->CopyFrom(*src);
    // CoversDraught recalculates on a copy made here, so the run values further down must be
    // copied too. A new member that CalcOperatingPoint reads belongs in this method.
    const std::pair<CWDouble *, const CWDouble *> doubles[] = {{&m_PKlappe, &o.m_PKlappe},
                                                               {&m_ZetaKlappe, &o.m_ZetaKlappe},
                                                               {&m_T, &o.m_T},
                                                               {&m_V, &o.m_V},
                                                               {&m_RhoAustritt, &o.m_RhoAustritt},
                                                               {&m_Zugbedarf, &o.m_Zugbedarf},
                                                               {&m_VolMin, &o.m_VolMin},
                                                               {&m_VolMax, &o.m_VolMax},
                                                               {&m_KA, &o.m_KA},
                                                               {&m_KB, &o.m_KB},
                                                               {&m_KC, &o.m_KC},
                                                               {&m_KD, &o.m_KD},
                                                               {&m_PFoerder, &o.m_PFoerder},
                                                               {&m_Omega, &o.m_Omega},
                                                               {&m_PStillstand, &o.m_PStillstand}};
    for (auto [dst, src] : doubles)
        dst->CopyFrom(*src);
    m_Hersteller.CopyFrom(o.m_Hersteller);
    m_Typ.CopyFrom(o.m_Typ);
    m_HerstellerAusListe = o.m_HerstellerAusListe;
    m_HNR = o.m_HNR;
    m_TypAusListe = o.m_TypAusListe;
    m_SaugerText = o.m_SaugerText;
    m_Merker1 = o.m_Merker1;
    m_Merker2 = o.m_Merker2;
    m_ZuegeVereint = o.m_ZuegeVereint;
    m_TRechnung = o.m_TRechnung;
    m_RGas = o.m_RGas;
    m_PLuft = o.m_PLuft;
    m_Massenstrom = o.m_Massenstrom;
    m_RhoKlappe = o.m_RhoKlappe;
    m_WKlappe = o.m_WKlappe;
    m_RhoSauger = o.m_RhoSauger;
    m_WSauger = o.m_WSauger;
    m_SE = o.m_SE;
    m_PVerfuegbar = o.m_PVerfuegbar;
    m_AQuer = o.m_AQuer;
    m_ZetaHose = o.m_ZetaHose;
    m_OhneKlappe = o.m_OhneKlappe;
}

bool CSauger::operator==(const CSauger &o) const {
    // The run values, m_PVerfuegbar, m_PFoerder, m_HNR and m_OhneKlappe take no part, so fans that
    // differ in these alone compare equal. The temperature is compared to 0.1 °C, the precision
    // CalcOperatingPoint keeps: 180.04 equals 180.0.
    const std::pair<const CWDouble *, const CWDouble *> doubles[] = {{&m_PKlappe, &o.m_PKlappe},
                                                                     {&m_ZetaKlappe, &o.m_ZetaKlappe},
                                                                     {&m_V, &o.m_V},
                                                                     {&m_RhoAustritt, &o.m_RhoAustritt},
                                                                     {&m_Zugbedarf, &o.m_Zugbedarf},
                                                                     {&m_VolMin, &o.m_VolMin},
                                                                     {&m_VolMax, &o.m_VolMax},
                                                                     {&m_KA, &o.m_KA},
                                                                     {&m_KB, &o.m_KB},
                                                                     {&m_KC, &o.m_KC},
                                                                     {&m_KD, &o.m_KD},
                                                                     {&m_Omega, &o.m_Omega},
                                                                     {&m_PStillstand, &o.m_PStillstand}};
    for (auto [a, b] : doubles)
        if (a->GetValue() != b->GetValue())
            return false;
    return GetOwnerStatus() == o.GetOwnerStatus() && m_Klappe.GetValue() == o.m_Klappe.GetValue() &&
           m_MitStillstand.GetValue() == o.m_MitStillstand.GetValue() &&
           m_HerstellerAusListe == o.m_HerstellerAusListe && m_TypAusListe == o.m_TypAusListe &&
           m_Merker1 == o.m_Merker1 && m_Merker2 == o.m_Merker2 && m_ZuegeVereint == o.m_ZuegeVereint &&
           m_Hersteller.GetValue() == o.m_Hersteller.GetValue() && m_Typ.GetValue() == o.m_Typ.GetValue() &&
           m_SaugerText == o.m_SaugerText && m_AQuer == o.m_AQuer && m_ZetaHose == o.m_ZetaHose &&
           RoundTo(m_T.GetValue(), 10.0) == RoundTo(o.m_T.GetValue(), 10.0);
}

void CSauger::Serialize(CArchive &ar) {
    // The order of the calls is the file format. Storing writes every group, while loading an
    // older version skips the groups it lacks and leaves those members as they are. Mass flow, gas
    // constant, air pressure and the other run values are not stored, so the caller must supply
    // them again before a recalculation.
    const bool load = ar.IsLoading();
    const int version = ar.GetDateiVersion();
    m_Klappe.Serialize(ar);
    for (CWDouble *v : {&m_PKlappe, &m_ZetaKlappe, &m_T, &m_V, &m_RhoAustritt, &m_Zugbedarf})
        v->Serialize(ar);
    m_Hersteller.Serialize(ar);
    m_Typ.Serialize(ar);
    for (CWDouble *v : {&m_VolMin, &m_VolMax, &m_KA, &m_KB, &m_KC, &m_KD, &m_PFoerder})
        v->Serialize(ar);
    if (!load || version >= 67) {
        m_Omega.Serialize(ar);
        m_PStillstand.Serialize(ar);
        m_MitStillstand.Serialize(ar);
    }
    SerializePlain(ar, m_SaugerText);
    for (int *v : {&m_Merker1, &m_Merker2, &m_TypAusListe, &m_HerstellerAusListe})
        SerializeInt(ar, *v);
    if (!load || version >= 25) {
        SerializePlain(ar, m_AQuer);
        SerializePlain(ar, m_ZetaHose);
        SerializeInt(ar, m_ZuegeVereint);
    }
    if (!load || version >= 44) {
        // The status is reachable only through its accessors, hence the local. When storing, the
        // same value is simply set again.
        int status = GetOwnerStatus();
        SerializeInt(ar, status);
        SetOwnerStatus(status);
    }
    if (!load || version >= 63)
        SerializePlain(ar, m_PVerfuegbar);
    // Storing always ends here, so the conversion below runs only when a file older than version
    // 73 is loaded.
    if (!load || version >= 73) {
        SerializeInt(ar, m_HNR);
        return;
    }
    // Older files name the manufacturer only: by a number behind a tab, or by its name.
    const CString text = m_Hersteller.GetValue();
    if (text.IsEmpty())
        return;
    CString name;
    int hnr = -1;
    // A number behind a tab is taken over and the text is cut to the bare name. Without a tab the
    // number is looked up by name in the manufacturer table.
    if (SplitHerstellerText(text, &name, &hnr)) {
        m_HNR = hnr;
        m_Hersteller.SetValue(name);
    } else {
        CHerstellTable *t = HerstellTable();
        m_HNR = t ? t->FindHnrByName(text) : -1;
    }
}
