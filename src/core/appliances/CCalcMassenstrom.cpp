#include "appliances/CCalcMassenstrom.h"

#include "appliances/WaermeIntern.h"
#include "platform/mfc/CArchive.h"
#include "values/NumericFunctions.h"

namespace {

// Saturated steam from 60 to 310 °C.
constexpr SDampfTafelZeile kDampfTafel[CCalcMassenstrom::kTafelZeilen] = {
    {60, 0.1992, 1.0171, 7.679, 0.1302, 251.09, 2609.7, 2358.6},
    {65, 0.2501, 1.0199, 6.202, 0.1612, 272.02, 2618.4, 2346.3},
    {70, 0.3116, 1.0228, 5.046, 0.1982, 292.97, 2626.9, 2334.0},
    {75, 0.3855, 1.0259, 4.134, 0.2419, 313.94, 2635.4, 2321.5},
    {80, 0.4736, 1.0292, 3.409, 0.2933, 334.92, 2643.8, 2308.8},
    {85, 0.578, 1.0326, 2.829, 0.3535, 355.92, 2652.0, 2296.5},
    {90, 0.7011, 1.0361, 2.361, 0.4235, 376.94, 2660.1, 2283.2},
    {95, 0.8453, 1.0399, 1.982, 0.5045, 397.99, 2668.1, 2270.2},
    {100, 1.0133, 1.0437, 1.673, 0.5977, 419.06, 2676.0, 2256.9},
    {110, 1.4327, 1.0519, 1.21, 0.8265, 461.32, 2691.3, 2230.0},
    {120, 1.9854, 1.0606, 0.8915, 1.122, 503.72, 2706.0, 2202.2},
    {130, 2.7013, 1.07, 0.6681, 1.497, 546.31, 2719.9, 2173.6},
    {140, 3.614, 1.0801, 0.5085, 1.967, 589.1, 2733.1, 2144.0},
    {150, 4.76, 1.0908, 0.3924, 2.548, 632.15, 2745.4, 2113.2},
    {160, 6.181, 1.1022, 0.3068, 3.26, 675.47, 2756.7, 2081.3},
    {170, 7.92, 1.1145, 0.2426, 4.123, 719.12, 2767.1, 2047.9},
    {180, 10.027, 1.1275, 0.1938, 5.16, 763.12, 2776.3, 2013.1},
    {190, 12.551, 1.1415, 0.1563, 6.397, 807.52, 2784.3, 1976.7},
    {200, 15.549, 1.1565, 0.1272, 7.864, 852.37, 2790.9, 1938.6},
    {210, 19.077, 1.1726, 0.1042, 9.593, 897.74, 2796.2, 1898.5},
    {220, 23.198, 1.19, 0.086, 11.62, 943.67, 2799.9, 1856.2},
    {230, 27.976, 1.2087, 0.0715, 14.0, 990.26, 2802.0, 1811.7},
    {240, 33.478, 1.2291, 0.0597, 16.76, 1037.2, 2802.2, 1764.6},
    {250, 39.776, 1.2513, 0.05, 19.99, 1085.8, 2800.4, 1714.6},
    {260, 46.943, 1.2756, 0.0421, 23.73, 1134.9, 2796.4, 1661.5},
    {270, 55.058, 1.3025, 0.0356, 28.1, 1185.2, 2789.9, 1604.6},
    {280, 64.202, 1.3324, 0.0301, 33.19, 1236.8, 2780.4, 1543.6},
    {290, 74.461, 1.3659, 0.0255, 39.16, 1290.0, 2767.6, 1477.6},
    {300, 85.927, 1.4041, 0.02165, 46.19, 1345.0, 2751.0, 1406.0},
    {310, 98.7, 1.448, 0.0183, 54.54, 1402.4, 2730.0, 1327.6},
};

double Interpolate(double lo, double hi, double tLo, double tHi, double t) {
    return lo + (hi - lo) / (tHi - tLo) * (t - tLo);
}

} // namespace

CCalcMassenstrom::CCalcMassenstrom() {
    struct Def {
        CWDouble *v;
        unsigned short ctrl;
        double min, max;
        unsigned short msg;
    };
    const Def inputs[] = {
        {&m_D, 1749, 0, 25000, 10895},    {&m_Eta, 1219, 50, 100, 10896}, {&m_TA, 1220, 20, 999, 10897},
        {&m_TD, 1221, 60, 310, 10898},    {&m_TS, 1222, 60, 310, 10899},  {&m_L, 1224, 0, 100, 10900},
        {&m_Lambda, 1225, 0, 2.0, 10901}, {&m_Hu, 1231, 0, 100, 10902},
    };
    for (const Def &d : inputs)
        d.v->DefineValue(d.ctrl, 0, kStatusHilfe, WA_HILFE, WE_POSITIV, 0, 0, 0, WS_EINGABE, d.msg, d.min,
                         d.max, 0);
    const std::pair<CWDouble *, unsigned short> results[] = {
        {&m_QN, 1232},  {&m_B, 1226},     {&m_PD, 1227}, {&m_PS, 1228}, {&m_Hss, 1229},
        {&m_Hs, 1230},  {&m_VN, 1234},    {&m_VB, 1233}, {&m_QF, 1223}, {&m_Vs, 1235},
        {&m_Vss, 1236}, {&m_Rhoss, 1237}, {&m_R, 1238},
    };
    for (const auto &[v, ctrl] : results)
        v->DefineValue(ctrl, 0, kStatusHilfe, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_Lambda.SetValue(1.2);
}

CCalcMassenstrom::~CCalcMassenstrom() = default;

CWDouble *CCalcMassenstrom::Wert(int i) {
    CWDouble *const werte[kAnzahlWerte] = {&m_D,  &m_Eta, &m_TA, &m_TD, &m_TS,  &m_L,     &m_Lambda,
                                           &m_Hu, &m_QN,  &m_B,  &m_PD, &m_PS,  &m_Hss,   &m_Hs,
                                           &m_VN, &m_VB,  &m_QF, &m_Vs, &m_Vss, &m_Rhoss, &m_R};
    return (i >= 0 && i < kAnzahlWerte) ? werte[i] : nullptr;
}

const CWDouble *CCalcMassenstrom::Wert(int i) const {
    return const_cast<CCalcMassenstrom *>(this)->Wert(i);
}

const SDampfTafelZeile *CCalcMassenstrom::GetDampfTafel() {
    return kDampfTafel;
}

bool CCalcMassenstrom::LookupDampfTafel(double t, SDampfTafelZeile *row) {
    // The lower row is the last at or below t, the upper the first above it.
    int lo = -1;
    for (int i = 0; i < kTafelZeilen; ++i)
        if (kDampfTafel[i].t <= t)
            lo = i;
    if (lo < 0 || lo + 1 >= kTafelZeilen)
        return false;
    const SDampfTafelZeile &a = kDampfTafel[lo];
    const SDampfTafelZeile &b = kDampfTafel[lo + 1];
    row->t = t;
    row->p = Interpolate(a.p, b.p, a.t, b.t, t);
    row->vs = Interpolate(a.vs, b.vs, a.t, b.t, t);
    row->vss = Interpolate(a.vss, b.vss, a.t, b.t, t);
    row->rhoss = Interpolate(a.rhoss, b.rhoss, a.t, b.t, t);
    row->hs = Interpolate(a.hs, b.hs, a.t, b.t, t);
    row->hss = Interpolate(a.hss, b.hss, a.t, b.t, t);
    row->r = Interpolate(a.r, b.r, a.t, b.t, t);
    return true;
}

int CCalcMassenstrom::OnValueEdited(CWerte *) {
    Calculate();
    return 1;
}

void CCalcMassenstrom::Calculate() {
    SDampfTafelZeile z{};
    if (LookupDampfTafel(m_TD.GetValue(), &z)) {
        m_Hss.SetValue(z.hss);
        m_PD.SetValue(z.p - 1.0);
        m_Vss.SetValue(z.vss);
        m_Rhoss.SetValue(z.rhoss);
        m_R.SetValue(z.r);
    }
    if (LookupDampfTafel(m_TS.GetValue(), &z)) {
        m_Hs.SetValue(z.hs);
        m_PS.SetValue(z.p - 1.0);
        m_Vs.SetValue(z.vs);
    }
    const double eta = m_Eta.GetValue();
    const double hu = m_Hu.GetValue();
    // Without a calorific value the fuel quantity has no meaning; the outputs stay.
    if (eta > 0.0 && hu > 0.0) {
        const double b = (m_Hss.GetValue() - m_Hs.GetValue()) * m_D.GetValue() * 100.0 / (hu * 3600.0) / eta;
        const double qn = eta * hu * b / 100.0;
        m_B.SetValue(b);
        m_QN.SetValue(qn);
        m_QF.SetValue(qn / eta * 100.0);
    }
    if (m_L.GetValue() == 0.0)
        m_L.SetValue(hu * 2.6 * 3600.0 / 10000.0);
    const double vn = m_Lambda.GetValue() * m_L.GetValue() * m_B.GetValue();
    m_VN.SetValue(vn);
    m_VB.SetValue(vn * (m_TA.GetValue() + 273.15) / 273.15);

    for (CWDouble *v : {&m_B, &m_QN, &m_QF, &m_VN, &m_VB, &m_Hss, &m_Hs, &m_R})
        v->SetValue(RoundTo(v->GetValue(), 10));
    for (CWDouble *v : {&m_Vs, &m_Vss, &m_Rhoss})
        v->SetValue(RoundTo(v->GetValue(), 10000));
    m_L.SetValue(RoundTo(m_L.GetValue(), 100));
}

int CCalcMassenstrom::CheckLimits(CString *messages, CIdList *ids) {
    const int n = CheckValues({&m_D, &m_Eta, &m_TA, &m_TD, &m_TS, &m_L, &m_Lambda, &m_Hu}, messages, ids);
    return n > 0 ? 1 : 0;
}

void CCalcMassenstrom::CopyFrom(const CCalcMassenstrom &other) {
    if (this == &other)
        return;
    for (int i = 0; i < kAnzahlWerte; ++i)
        Wert(i)->CopyFrom(*other.Wert(i));
    m_nModus = other.m_nModus;
}

bool CCalcMassenstrom::operator==(const CCalcMassenstrom &other) const {
    for (int i = 0; i < kAnzahlWerte; ++i)
        if (Wert(i)->GetValue() != other.Wert(i)->GetValue())
            return false;
    return true;
}

void CCalcMassenstrom::Serialize(CArchive &ar) {
    for (int i = 0; i < 14; ++i)
        Wert(i)->Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_nModus);
    } else {
        int32_t modus = 0;
        ar >> modus;
        m_nModus = modus;
    }
    for (int i = 14; i < kAnzahlWerte; ++i)
        Wert(i)->Serialize(ar);
}
