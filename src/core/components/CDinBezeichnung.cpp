#include "components/CDinBezeichnung.h"

#include <cmath>

#include "components/ComponentIntern.h"
#include "model/CAufBauE.h"
#include "model/CRechnen.h"
#include "model/ModelDocument.h"
#include "values/BrstTabelle.h"

namespace {

constexpr unsigned short kCtrlBezeichnung = 1046;

int FuelGroup(int fuel) {
    if (fuel < 0 || fuel > g_BrstLetzterIndex || fuel >= BRST_MAX_SAETZE)
        return 0;
    return g_BrstTabelle[fuel].nGruppe;
}

bool IsSolidFuelGroup(int group) {
    return group == 1 || group == 2;
}

} // namespace

CDinBezeichnung::CDinBezeichnung() {
    m_Bezeichnung.DefineValue(kCtrlBezeichnung, kCtrlBezeichnung, kStatusHilfe, WA_HILFE, WE_BELIEBIG, 0, 0,
                              0, WS_EINGABE, 0, 0.0, 0.0, 0);
}

CString CDinBezeichnung::TemperatureClass(double t, int fuelGroup) {
    struct Stufe {
        double bis;
        const char *text;
    };
    // Solid fuels (groups 1 and 2) start at T400: the lower classes are not offered.
    static constexpr Stufe kUnten[] = {{80, "080"},  {100, "100"}, {120, "120"}, {140, "140"},
                                       {160, "160"}, {200, "200"}, {250, "250"}, {300, "300"}};
    static constexpr Stufe kOben[] = {{400, "400"}, {450, "450"}, {600, "600"}};
    if (!IsSolidFuelGroup(fuelGroup))
        for (const Stufe &s : kUnten)
            if (t <= s.bis)
                return CString("T") + s.text;
    for (const Stufe &s : kOben)
        if (t <= s.bis)
            return CString("T") + s.text;
    return "T???";
}

CString CDinBezeichnung::PressureClass(double x) {
    if (x >= 0.0)
        return "N1/N2";
    if (x >= -200.0)
        return "P1/P2";
    return "H1/H2";
}

CString CDinBezeichnung::ThermalResistanceClass(double r) {
    // The integer part of R·100, capped at 99; a negative or non-finite resistance counts as 0.
    const double scaled = r * 100.0;
    const int n =
        (scaled > 0.0 && std::isfinite(scaled)) ? (scaled >= 99.0 ? 99 : static_cast<int>(scaled)) : 0;
    return CString::Formatted("TR%02d", n);
}

CString CDinBezeichnung::CorrosionClass(int fuelGroup, int artFeuerstaette) {
    switch (fuelGroup) {
    case 2:
        return "3";
    case 1:
        return artFeuerstaette == 1 ? "2" : "3";
    case 3:
        return "2";
    default:
        return "1";
    }
}

void CDinBezeichnung::Build(const CRechnen &temp, const CRechnen &press, double pressureAddition, int fuel,
                            bool verb) {
    Build(temp, press, pressureAddition, fuel, verb, GetDocumentAufBauE());
}

void CDinBezeichnung::Build(const CRechnen &temp, const CRechnen &press, double pressureAddition, int fuel,
                            bool verb, const CAufBauE *makeUp) {
    m_bVerb = verb ? 1 : 0;
    const int group = FuelGroup(fuel);

    m_Temperatur = TemperatureClass(temp.m_Te.GetValue(), group);

    double x = press.m_PH.GetValue() - press.m_PR.GetValue();
    if (m_bVerb)
        x += pressureAddition;
    m_Druck = PressureClass(x);

    m_Waermewid = ThermalResistanceClass(temp.m_Wdw.GetValue());

    const bool feucht = !m_bVerb && makeUp && makeUp->m_Feuchte.GetValue() == 1;
    if (feucht || temp.m_Tiob.GetValue() < temp.m_Tp.GetValue() + temp.m_TpZuschlag.GetValue())
        m_Kondensat = "W";
    else
        m_Kondensat = "D";

    m_Russbrand = IsSolidFuelGroup(group) ? "G" : "O";
    m_Korrosion = CorrosionClass(group, makeUp ? makeUp->m_ArtFeuerstaette.GetValue() : 0);

    Compose();
}

void CDinBezeichnung::Compose() {
    // a section never calculated keeps no classes and shows no designation
    if (m_Temperatur.IsEmpty() && m_Druck.IsEmpty() && m_Kondensat.IsEmpty() && m_Korrosion.IsEmpty() &&
        m_Russbrand.IsEmpty() && m_Waermewid.IsEmpty()) {
        m_Bezeichnung.SetValue(CString());
        return;
    }
    m_Bezeichnung.SetValue("DIN V 18160-1 - " + m_Temperatur + "-" + m_Druck + "-" + m_Kondensat + "-" +
                           m_Korrosion + "-" + m_Russbrand + "-" + m_Waermewid);
}

void CDinBezeichnung::CopyFrom(const CDinBezeichnung &other) {
    if (this == &other)
        return;
    m_Temperatur = other.m_Temperatur;
    m_Druck = other.m_Druck;
    m_Korrosion = other.m_Korrosion;
    m_Russbrand = other.m_Russbrand;
    m_Kondensat = other.m_Kondensat;
    m_Waermewid = other.m_Waermewid;
    m_bVerb = other.m_bVerb;
    m_Bezeichnung.CopyFrom(other.m_Bezeichnung);
}

void CDinBezeichnung::Serialize(CArchive &ar) {
    CString *const texts[] = {&m_Temperatur, &m_Druck,     &m_Korrosion,
                              &m_Russbrand,  &m_Kondensat, &m_Waermewid};
    for (CString *s : texts) {
        if (ar.IsStoring())
            ar << *s;
        else
            ar >> *s;
    }
    // the file keeps the classes only: a project read back shows the designation they make
    if (!ar.IsStoring())
        Compose();
}
