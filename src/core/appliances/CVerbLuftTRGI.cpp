/*
 * Finds the air volume flow a duct can carry at a given pressure difference, and the smallest area
 * for a given flow or capacity, using the geometry and friction code of CVerbLuft. Sizing runs
 * either on the pressure difference or on an equivalent length; both store the area in m_AMin,
 * from which CalcDimensions derives proposed sizes. The two ways share m_Aequivalent: set by the
 * program it is worked out, typed by the user it is taken as input. One profile setting, read at
 * each use, decides the safety factor and how far each sizing goes.
 */
#include "appliances/CVerbLuftTRGI.h"

#include <cmath>

#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "values/CMEinheitListe.h"
#include "values/NumericFunctions.h"

namespace {
using orvmath::kPi;
// Both iterations are bounded: the last pass stands when they do not settle.
constexpr int kDruckPasses = 27;
constexpr int kTabellePasses = 51;
constexpr double kSideRatios[10] = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0};

// Viscosity and Density repeat the formulas in CVerbLuft::CalcPressureLoss; a change there belongs
// here as well, or flow and loss no longer match.
double Viscosity(double t) {
    return 1.5e-5 + 4.7e-8 * t - 2e-11 * t * t;
}
double Density(double p, double t) {
    return p / ((t + 273.15) * 288.0);
}
} // namespace

CVerbLuftTRGI::CVerbLuftTRGI(CAufBauE *owner) : CVerbLuft(owner) {
    DefineTrgiValues();
}

CVerbLuftTRGI::~CVerbLuftTRGI() = default;

void CVerbLuftTRGI::DefineTrgiValues() {
    m_Luftvolumenstrom.DefineValue(1282, 0, 40, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_AMin.DefineValue(1265, 0, 40, WA_HILFE, WE_POSITIV, EH_M2, EH_M2, 1266, WS_PROGRAMM, 0, 0.0, 0.0, 0);
    m_VorschlagD.DefineValue(1277, 0, 40, WA_HILFE, WE_POSITIV, EH_M, EH_M, 1278, WS_PROGRAMM, 0, 0.0, 0.0,
                             0);
    m_VorschlagW2.DefineValue(1280, 0, 40, WA_HILFE, WE_POSITIV, EH_M, EH_M, 1281, WS_PROGRAMM, 0, 0.0, 0.0,
                              0);
    // Begins in state WS_PROGRAMM, so the sizing fills it until the user types a value.
    m_Aequivalent.DefineValue(1267, 0, 10523, WA_HILFE | WA_VORSCHLAG, WE_POSITIV, EH_M, EH_M, 1268,
                              WS_PROGRAMM, 92, 0.0, 0.0, 0);
}

void CVerbLuftTRGI::CopyFrom(const CVerbLuftTRGI &o) {
    if (&o == this)
        return;
    // The cast selects the base overload, which copies geometry, owner and records and publishes
    // the plain numbers.
    CVerbLuft::CopyFrom(static_cast<const CVerbLuft &>(o));
    m_Luftvolumenstrom.CopyFrom(o.m_Luftvolumenstrom);
    m_dV = o.m_dV;
    m_dQ = o.m_dQ;
    m_DeltaP.CopyFrom(o.m_DeltaP);
    m_nBerechnen = o.m_nBerechnen;
    m_nMethode = o.m_nMethode;
    m_AMin.CopyFrom(o.m_AMin);
    m_nVorschlagForm = o.m_nVorschlagForm;
    m_VorschlagD.CopyFrom(o.m_VorschlagD);
    m_VorschlagW2.CopyFrom(o.m_VorschlagW2);
    m_nSeitenVerhaeltnis = o.m_nSeitenVerhaeltnis;
    m_Aequivalent.CopyFrom(o.m_Aequivalent);
}

// Overridden because the base version would build a plain CVerbLuft and drop the sizing fields.
std::unique_ptr<IVerbLuft> CVerbLuftTRGI::Clone() const {
    auto copy = std::make_unique<CVerbLuftTRGI>();
    copy->CopyFrom(*this);
    return copy;
}

void CVerbLuftTRGI::Serialize(CArchive &ar) {
    CVerbLuft::Serialize(ar);
    m_Luftvolumenstrom.Serialize(ar);
    m_DeltaP.Serialize(ar);
    m_AMin.Serialize(ar);
    m_VorschlagD.Serialize(ar);
    m_VorschlagW2.Serialize(ar);
    const int version = ar.GetDateiVersion();
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nBerechnen) << static_cast<int32_t>(m_nMethode)
           << static_cast<int32_t>(m_nVorschlagForm) << static_cast<int32_t>(m_nSeitenVerhaeltnis);
        ar << m_dV << m_dQ;
        return;
    }
    int32_t berechnen = 0, methode = 0, form = 0, ratio = 0;
    ar >> berechnen >> methode >> form;
    // Files below version 28 leave the ratio index at 0, which GetSideRatio turns into 1.1; files
    // below 92 leave m_dV and m_dQ as they are.
    if (version >= 28)
        ar >> ratio;
    m_nBerechnen = berechnen;
    m_nMethode = methode;
    m_nVorschlagForm = form;
    m_nSeitenVerhaeltnis = ratio;
    if (version >= 92)
        ar >> m_dV >> m_dQ;
    // the equivalent value is not stored
    m_Aequivalent.SetValue(0.0);
    // Without this state the next sizing would take the 0 for a typed value.
    m_Aequivalent.SetState(WS_PROGRAMM);
}

int CVerbLuftTRGI::ReadTrgiZvshk() {
    return theApp.GetProfileInt("Luftverbund", "TrgiZvshk", 0);
}

// An index outside the table gives 1.1, the same as index 0.
double CVerbLuftTRGI::GetSideRatio(int index) {
    return index >= 0 && index < 10 ? kSideRatios[index] : 1.1;
}

void CVerbLuftTRGI::EnsureOwner() {
    if (!m_pAufBauE)
        SetOwner(GetDocumentAufBauE());
}

// ---------------------------------------------------------------- capacity

void CVerbLuftTRGI::CalcLuftvolumenstrom() {
    CString scratch;
    // Values outside their limits end the run here, and the former volume flow stays.
    if (CheckLimits(&scratch, nullptr))
        return;
    EnsureOwner();
    if (m_pGrunddaten && m_pGrunddaten->GetAirPressure() == 0.0)
        m_pGrunddaten->CalcAirPressure();
    const double p = m_pGrunddaten ? m_pGrunddaten->GetAirPressure() : 0.0;
    SyncFromInterface();
    m_ZetaSum.SetValue(m_Zeta.CalcZetaValues(1.0, 1.0, 1.0, 1.0, 1.0, 0));
    // The friction factor depends on the flow being sought, so the loop starts from a guess of 100
    // m³/h and feeds each result into the next pass.
    double v = 100.0;
    m_Luftvolumenstrom.SetValue(v);
    const double s = ReadTrgiZvshk() ? 1.0 : 1.2;
    const double area = m_Flaeche.GetValue(), dh = m_Durchmesser.GetValue(), length = m_Laenge.GetValue();
    for (int pass = 0; pass < kDruckPasses; ++pass) {
        const double old = v;
        const double t = m_TL.GetValue();
        const double rho = Density(p, t);
        const double w = v / 3600.0 / area;
        const double re = w * dh * rho / Viscosity(t);
        const double psi = CalcFrictionFactor(re, m_Rauigkeit.GetValue(), 0.0);
        // The loss equation solved for velocity, times area and 3600. With 4 Pa, rho 1.17, s 1.2,
        // friction term 0.75, zeta sum 2 and 0.04 m²: sqrt(8 / 3.861) · 144, about 207.3 m³/h.
        v = std::sqrt(2.0 * m_DeltaP.GetValue() / rho / s / (psi * length / dh + m_ZetaSum.GetValue())) *
            area * 3600.0;
        m_Luftvolumenstrom.SetValue(v);
        if (RoundTo(v - old, 1000.0) == 0.0)
            break;
    }
    // Rounded only after the loop, so the coarse rounding does not feed back into the iteration.
    m_Luftvolumenstrom.SetValue(RoundTo(v, 10.0));
    SyncToInterface();
}

// ---------------------------------------------------------------- sizing

void CVerbLuftTRGI::SizeByPressure() {
    EnsureOwner();
    double b = 0.0;
    for (int i = 0; i < 4; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        if (e.m_Anzahl.GetValue() != 0)
            b += e.m_Zeta.GetValue();
    }
    // A sum set by the program is renewed; a typed value replaces it.
    if (m_Aequivalent.GetState() == WS_PROGRAMM)
        m_Aequivalent.SetValue(b);
    else
        b = m_Aequivalent.GetValue();
    // The lower bound applies to a typed value too, and the value object shows the raised number.
    if (b < 2.0) {
        b = 2.0;
        m_Aequivalent.SetValue(2.0);
    }
    const double dp = m_DeltaP.GetValue();
    // First estimate in m², the divisor turning cm² into m²: b 2, 4 Pa and 100 m³/h give about
    // 0.0152. With the profile setting on this is already the result. The pressure difference must
    // be above zero.
    double a = std::sqrt(b / dp) * m_dV * 2.1517 / 10000.0;
    m_AMin.SetValue(a);
    if (ReadTrgiZvshk())
        return;
    const double p = m_pGrunddaten ? m_pGrunddaten->GetAirPressure() : 0.0;
    double rhoPrev = 1.2;
    for (int pass = 0; pass < kDruckPasses; ++pass) {
        const double old = a;
        // The area being sized is treated as a circle, and its diameter is handed to the friction
        // factor explicitly, since 0 would mean the present diameter of the duct.
        const double d = std::sqrt(4.0 * old / kPi);
        const double t = m_TL.GetValue();
        const double re = (m_dV / 3600.0 / old) * d * rhoPrev / Viscosity(t);
        const double psi = CalcFrictionFactor(re, m_Rauigkeit.GetValue(), d);
        const double rho = Density(p, t);
        rhoPrev = rho;
        const double w = std::sqrt(2.0 * dp / rho / 1.2 / (psi * m_Laenge.GetValue() / d + b));
        a = m_dV / (w * 3600.0);
        m_AMin.SetValue(a);
        // Four decimals of a square metre, so the loop stops once the area moves by less than
        // about half a cm².
        if (RoundTo(a - old, 10000.0) == 0.0)
            break;
    }
}

void CVerbLuftTRGI::SizeByTable() {
    // With the profile setting off, the pressure method is used even if the table method was
    // chosen.
    if (!ReadTrgiZvshk()) {
        SizeByPressure();
        return;
    }
    double leq = m_Laenge.GetValue();
    for (int i = 0; i < 4; ++i) {
        const CZetaEintrag &e = m_Zeta.Eintrag(i);
        const int c = e.m_Anzahl.GetValue();
        if (c == 0)
            continue;
        // Fittings count as extra metres of duct: two bends of 45° and one of 90° add 2 · 1.5 +
        // 3.0 = 6 m.
        if (e.m_nTyp == 1 || e.m_nTyp == 2)
            leq += c * (e.m_Winkel.GetValue() <= 45.0 ? 1.5 : 3.0);
        else if (e.m_nTyp >= 3 && e.m_nTyp <= 11)
            leq += c * 3.0;
        else if (e.m_nTyp == 26)
            leq += c * 0.5;
    }
    // In cm². The two branches meet at 50, where 2 · 50 + 50 is also 150; a capacity of 60 gives
    // 170.
    const double a0 = m_dQ <= 50.0 ? 150.0 : 2.0 * m_dQ + 50.0;
    if (m_Aequivalent.GetState() == WS_PROGRAMM)
        m_Aequivalent.SetValue(leq);
    else
        leq = m_Aequivalent.GetValue();
    double a = a0;
    for (int pass = 0; pass < kTabellePasses; ++pass) {
        const double old = a;
        // The area stands on both sides, so it is iterated: a0 150 and 10 m give about 359, then
        // 283, and close in from there. Rounding to two decimals lets the exact comparison below
        // succeed.
        a = RoundTo(std::sqrt(15.8 * leq / std::pow(a, 0.7) + 1.0) * a0, 100.0);
        if (a == old)
            break;
    }
    m_AMin.SetValue(RoundTo(a, 1.0) / 10000.0);
}

void CVerbLuftTRGI::CalcDimensions() {
    const double a = m_AMin.GetValue();
    switch (m_nVorschlagForm) {
    case 0:
        m_VorschlagD.SetValue(RoundTo(std::sqrt(4.0 * a / kPi), 1000.0));
        break;
    case 1:
        m_VorschlagD.SetValue(RoundTo(std::sqrt(a), 1000.0));
        break;
    case 2: {
        const double r = GetSideRatio(m_nSeitenVerhaeltnis);
        // The second side is taken from the unrounded first one. With 0.024 m² and ratio 1.5, s is
        // 0.1265, giving 0.126 m and 0.190 m.
        const double s = std::sqrt(a / r);
        m_VorschlagD.SetValue(RoundTo(s, 1000.0));
        m_VorschlagW2.SetValue(RoundTo(r * s, 1000.0));
        break;
    }
    default:
        break;
    }
}

void CVerbLuftTRGI::RunSizing() {
    if (m_nMethode)
        SizeByTable();
    else
        SizeByPressure();
}

// ---------------------------------------------------------------- value owner

void CVerbLuftTRGI::SetProposal(CWerte *value) {
    CVerbLuft::SetProposal(value);
    if (value != &m_Aequivalent)
        return;
    // Has to come before the sizing, which would otherwise keep the typed value.
    m_Aequivalent.SetState(WS_PROGRAMM);
    if (m_nBerechnen) {
        RunSizing();
        CalcDimensions();
    }
}

int CVerbLuftTRGI::OnValueEdited(CWerte *value) {
    int result = CVerbLuft::OnValueEdited(value);
    if (value == &m_Laenge || value == &m_Durchmesser || value == &m_Weite1 || value == &m_Weite2 ||
        value == &m_Rauigkeit || value == &m_TL || value == &m_ZetaSum) {
        // The order matters: the volume flow divides by the hydraulic diameter and uses the area,
        // so both must fit the edited size first.
        ComputeCrossSection();
        if (m_nBerechnen)
            RunSizing();
        CalcLuftvolumenstrom();
        result = 1;
    } else if (value == &m_Aequivalent) {
        // Marked as typed before the sizing runs, so that the sizing takes this number and does
        // not replace it with its own.
        m_Aequivalent.SetState(WS_EINGABE);
        if (m_nBerechnen) {
            RunSizing();
            CalcDimensions();
        }
        result = 1;
    }
    return result;
}
