#include "model/CRechnen.h"

#include <array>
#include <cmath>
#include <iterator>
#include <typeinfo>

#include "model/CAufBauE.h"
#include "model/CCalcExeption.h"
#include "model/CGrunddaten.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "values/NumericFunctions.h"

namespace {
CString g_keineLoesungUrsache;
} // namespace

void SetKeineLoesungUrsache(const CString &text) {
    g_keineLoesungUrsache = text;
}

CString TakeKeineLoesungUrsache() {
    CString text = g_keineLoesungUrsache;
    g_keineLoesungUrsache = CString();
    return text;
}

CString TakeKeineLoesungMessage() {
    const CString cause = TakeKeineLoesungUrsache();
    return cause.IsEmpty() ? LoadStringId(10876) : LoadStringId(10876) + "\n\n" + cause;
}

namespace {

using RecordMember = CWDouble CRechnen::*;
// The value objects that are not layer temperatures, by record number (15..29 are null).
constexpr RecordMember kRecordMembers[CRechnen::kRecordCount] = {
    &CRechnen::m_k,
    &CRechnen::m_kOb,
    &CRechnen::m_Abkuehlzahl,
    &CRechnen::m_Tm,
    &CRechnen::m_To,
    &CRechnen::m_Te,
    &CRechnen::m_Tiob,
    &CRechnen::m_PReibung,
    &CRechnen::m_PR,
    &CRechnen::m_PH,
    &CRechnen::m_PG,
    &CRechnen::m_P13,
    &CRechnen::m_P23,
    &CRechnen::m_Zeta23,
    &CRechnen::m_Zeta13,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &CRechnen::m_TwiE,
    &CRechnen::m_TwiA,
    &CRechnen::m_TL,
    &CRechnen::m_TwiL,
    &CRechnen::m_Wdw,
    &CRechnen::m_kL,
    &CRechnen::m_AbkuehlzahlL,
    &CRechnen::m_TmL,
    &CRechnen::m_ToL,
    &CRechnen::m_TeL,
    &CRechnen::m_WaermeVerh,
    &CRechnen::m_F,
    &CRechnen::m_TwGegen1,
    &CRechnen::m_TwGegen2,
    &CRechnen::m_Zeta23L,
    &CRechnen::m_Zeta13L,
    &CRechnen::m_PHL,
    &CRechnen::m_PGL,
    &CRechnen::m_P13L,
    &CRechnen::m_P23L,
    &CRechnen::m_PReibungL,
    &CRechnen::m_PRL,
    &CRechnen::m_Q1,
    &CRechnen::m_Q2,
    &CRechnen::m_Q3,
    &CRechnen::m_Q4,
    &CRechnen::m_Q5,
    &CRechnen::m_Q6,
    &CRechnen::m_WaermeE,
    &CRechnen::m_WaermeA,
    &CRechnen::m_WaermeM,
};

// Heat of condensation of water, J/kg.
constexpr double kKondensationswaerme = 2.5e6;
// Passes of the inner iteration of one condensation step before it is given up.
constexpr int kMaxKondensationsDurchlaeufe = 10000;

double Finite(double v, const char *what) {
    return CCalcExeption::CheckFinite(v, "CRechnen::", what);
}

} // namespace

CRechnen::CRechnen(CGrunddaten *grunddaten) : CStoff(grunddaten) {}

CRechnen::~CRechnen() = default;

void CRechnen::Renew(CRechnen &record, CGrunddaten *grunddaten) {
    // a record of another class would lose its own part
    if (typeid(record) != typeid(CRechnen))
        throw CCalcExeption("CRechnen::Renew");
    // every member as a new record has it, each value object reset where it is (destroying
    // and constructing a hundred of them per record and walk costs more than the walk's physics)
    const int undoSize = CWerte::GetUndoSize();
    record.CStoff::ResetAsNew(grunddaten, undoSize);
    for (RecordMember m : kRecordMembers)
        if (m)
            (record.*m).ResetAsNew(undoSize);
    for (int i = 0; i < 5; ++i) {
        record.m_TSchichtM[i].ResetAsNew(undoSize);
        record.m_TSchichtE[i].ResetAsNew(undoSize);
        record.m_TSchichtA[i].ResetAsNew(undoSize);
    }
    record.m_dWert0 = 0.0;
    record.m_Massenstrom = 0.0;
    record.m_MassenstromL = 0.0;
    record.m_dWert1 = 0.0;
    record.m_dWert2 = 0.0;
    record.m_dDruck1 = 0.0;
    record.m_dFoerderdruckZuluft = 0.0;
    record.m_SigmaCO2 = 0.0;
    record.m_dWert3 = 0.0;
    record.m_dWert4 = 0.0;
    record.m_nFlag = 1;
    record.m_dDruck2 = 0.0;
    record.m_dDruck3 = 0.0;
    record.m_dWert5 = 0.0;
    record.m_AlphaK = 0.0;
    record.m_MassenstromK = 0.0;
    record.m_nZaehler = 0;
    record.m_Fc0 = 0.0;
    record.m_Fc1 = 0.0;
    record.m_Fc2 = 0.0;
    record.m_Fc3 = 0.0;
    record.m_dGrenze = 1e18;
    record.m_nAbbruch = 0;
    record.m_Text.Empty();
}

CWDouble &CRechnen::RecordValue(int i) {
    if (i >= 15 && i <= 19)
        return m_TSchichtM[i - 15];
    if (i >= 20 && i <= 24)
        return m_TSchichtE[i - 20];
    if (i >= 25 && i <= 29)
        return m_TSchichtA[i - 25];
    return this->*kRecordMembers[i];
}

const CWDouble &CRechnen::RecordValue(int i) const {
    return const_cast<CRechnen *>(this)->RecordValue(i);
}

void CRechnenSpares::Keep(CTypedObArray<CRechnen> &list) {
    for (int i = list.GetSize() - 1; i >= 0; --i)
        Keep(list.Detach(i));
}

void CRechnenSpares::Keep(std::unique_ptr<CRechnen> record) {
    if (record)
        m_spare.push_back(std::move(record));
}

std::unique_ptr<CRechnen> CRechnenSpares::Take(CGrunddaten *grunddaten) {
    if (m_spare.empty())
        return std::make_unique<CRechnen>(grunddaten);
    std::unique_ptr<CRechnen> r = std::move(m_spare.back());
    m_spare.pop_back();
    CRechnen::Renew(*r, grunddaten);
    return r;
}

// ---------------------------------------------------------------- heat transmission

void CRechnen::CalcHeatTransmission(double rw, double alphaA, double dh, double dha, double sh) {
    const double alpha = m_AlphaI.GetValue() + m_AlphaK;
    m_k.SetValue(Finite(1.0 / (1.0 / alpha + sh * (dh / (dha * alphaA) + rw)), "CalcHeatTransmission"));
}

void CRechnen::CalcHeatTransmissionOutdoor(double rw, double alphaA, double dh, double dha, double sh,
                                           double rz) {
    const double alpha = m_AlphaI.GetValue() + m_AlphaK;
    const double aa = alphaA > 8.0 ? 23.0 : alphaA;
    m_kOb.SetValue(
        Finite(1.0 / (1.0 / alpha + sh * (dh / (dha * aa) + rw + rz)), "CalcHeatTransmissionOutdoor"));
}

void CRechnen::CalcCoolingCoefficient(double u, double length, double massFlow) {
    m_Abkuehlzahl.SetValue(
        Finite(m_k.GetValue() * u * length / (massFlow * m_Cp.GetValue()), "CalcCoolingCoefficient"));
}

void CRechnen::CalcMeanTemperature(double tu, double te) {
    const double k = m_Abkuehlzahl.GetValue();
    // (1 - e^-K) / K tends to 1 as K goes to 0 (no cooling: the mean is the inlet temperature);
    // expm1 keeps it exact for a very small K where 1 - e^-K would round to 0
    const double f = k == 0.0 ? 1.0 : -std::expm1(-k) / k;
    m_Tm.SetValue(Finite(tu + (te - tu) * f, "CalcMeanTemperature"));
}

void CRechnen::CalcOutletTemperature(double tu, double te) {
    m_To.SetValue(Finite(tu + (te - tu) * std::exp(-m_Abkuehlzahl.GetValue()), "CalcOutletTemperature"));
}

// ---------------------------------------------------------------- pressures

void CRechnen::CalcWiderstandsdruck(double length, double dh, double sumZeta) {
    const double w = m_W.GetValue();
    m_PReibung.SetValue(Finite((m_Psi.GetValue() * length / dh + sumZeta) * m_Rho.GetValue() / 2.0 * w * w,
                               "CalcWiderstandsdruck"));
}

void CRechnen::CalcTotalWiderstandsdruck() {
    const double se = Grunddaten().GetSe();
    // a pressure gain is not increased by the safety coefficient
    auto f = [se](double p) { return p > 0.0 ? se : 1.0; };
    const double pg = m_PG.GetValue(), p13 = m_P13.GetValue(), p23 = m_P23.GetValue();
    m_PR.SetValue(Finite(se * m_PReibung.GetValue() + f(pg) * pg + f(p13) * p13 + f(p23) * p23,
                         "CalcTotalWiderstandsdruck"));
}

void CRechnen::CalcVelocityChangePressure() {
    const double wa = m_WA.GetValue(), we = m_WE.GetValue();
    m_PG.SetValue(Finite(m_RhoA.GetValue() * wa * wa / 2.0 - m_RhoE.GetValue() * we * we / 2.0,
                         "CalcVelocityChangePressure"));
}

void CRechnen::CalcVelocityChangePressure2(double rho2, double w2) {
    if (rho2 == 0.0) {
        m_PG.SetValue(0.0);
        return;
    }
    const double w = m_W.GetValue();
    m_PG.SetValue(
        Finite(rho2 * w2 * w2 / 2.0 - m_Rho.GetValue() * w * w / 2.0, "CalcVelocityChangePressure2"));
}

void CRechnen::CalcRuhedruck(double h, double rhoL) {
    m_PH.SetValue(Finite((rhoL - m_Rho.GetValue()) * 9.81 * h, "CalcRuhedruck"));
}

// ---------------------------------------------------------------- temperatures along the section

void CRechnen::CalcCondensationLength(double u, double tu, double tuw, double massFlow, double length,
                                      int wet) {
    const double alpha = m_AlphaI.GetValue() + m_AlphaK;
    const double tg = wet ? 0.0 : m_Tp.GetValue();
    const double h = m_k.GetValue() / alpha;
    // the flue-gas temperature at which the inner wall reaches tg
    const double tq = (tg - h * tuw) / (1.0 - h);
    const double l = (m_Te.GetValue() - tu) / (tq - tu);
    double lk = length;
    if (l > 0.0)
        lk = massFlow * m_Cp.GetValue() / (u * m_k.GetValue()) * std::log(l);
    if (lk < 0.0)
        lk = 0.0;
    if (lk > length)
        lk = length;
    m_Lk.SetValue(Finite(lk, "CalcCondensationLength"));
}

void CRechnen::CalcInnerWallTemperature(double u, double massFlow, double x, double tu, double tuw,
                                        double te) {
    const double k = m_k.GetValue();
    const double tl = tu + (te - tu) * std::exp(-k * u * x / (massFlow * m_Cp.GetValue()));
    m_TL.SetValue(Finite(tl, "CalcInnerWallTemperature"));
    m_TwiL.SetValue(Finite(tl - (tl - tuw) * k / m_AlphaI.GetValue(), "CalcInnerWallTemperature"));
}

void CRechnen::CalcHeatContent(double massFlow) {
    auto cp = [&](double t) { return HeatCapacity(t, m_SigmaCO2, m_Fc0, m_Fc1, m_Fc2, m_Fc3); };
    const double te = m_Te.GetValue(), to = m_To.GetValue();
    m_WaermeE.SetValue(Finite((te + 273.15) * massFlow * cp(te), "CalcHeatContent"));
    m_WaermeA.SetValue(Finite((to + 273.15) * massFlow * cp(to), "CalcHeatContent"));
    m_WaermeM.SetValue(Finite((m_Tm.GetValue() + 273.15) * massFlow * m_Cp.GetValue(), "CalcHeatContent"));
}

// ---------------------------------------------------------------- condensation

int CRechnen::CondensationSteps(double length, double *stepLength) {
    double dl = length;
    int n = 1;
    while (dl > 0.05) {
        dl /= 2.0;
        n *= 2;
    }
    if (stepLength)
        *stepLength = dl;
    return n;
}

double CRechnen::CondensationEfficiency(double t, int variante) {
    const double eta = variante == 0 ? (132.7 - 2.6 * t + 0.0133 * t * t) / 100.0
                                     : (182.0 - 2.95 * t + 0.01 * t * t) / 100.0;
    return eta < 0.1 ? 0.1 : (eta > 0.8 ? 0.8 : eta);
}

double CRechnen::SaturationPressure(double t) {
    const double T = t + 273.15;
    return 100.0 * std::exp(56.88 - 6891.3 / T - 5.32 * std::log(T));
}

double CRechnen::NextWallTemperature(int pass, double t, double tw, double twPrev, double tCalc,
                                     double tCalcPrev, double twie, bool &restart) {
    restart = false;
    if (pass == 1)
        return t > tCalc ? tw + 0.2 : tw - 0.2;
    // Without a slope there is no secant step: an infinite one would otherwise be taken for a
    // step beyond 273.15 and move the wall by 0.1 K in whatever direction. It starts again
    // from the inner wall, as a stalled secant does.
    if (tCalc == tCalcPrev) {
        restart = true;
        return twie;
    }
    double twNew = twPrev - (tw - twPrev) * (tCalcPrev - t) / (tCalc - tCalcPrev);
    if (twNew > 273.15)
        twNew = tw - 0.1;
    if (!std::isfinite(twNew) || twNew == tw || twNew == twPrev) {
        restart = true;
        twNew = twie;
    }
    return twNew;
}

void CRechnen::CalcCondensation(double length, double tu, double massFlowK, double massFlow, double te,
                                double rw, double alphaA, double dh, double dha, double u, double area,
                                double sh) {
    m_Lk.SetValue(-1.0); // no frost point found
    if (te >= 80.0)
        return;

    double dl = 0.0;
    const int steps = CondensationSteps(length, &dl);
    const int variante = CCalcRunContext::KondensationVariante();
    const double ra1 = dh / (dha * alphaA) + rw;
    const double ra = sh * ra1;
    const double qr = massFlow * kKondensationswaerme;
    const double alphaI = m_AlphaI.GetValue();
    const double pL = Grunddaten().GetAirPressure();
    const double cp = m_Cp.GetValue();
    const double rGas = m_R.GetValue();
    // the integer code of a step without a finite solution
    auto finite = [](double v) {
        if (!std::isfinite(v))
            throw RECHNEN_KEINE_LOESUNG;
        return v;
    };

    double alpha = alphaI;
    double k = 0.0;
    double mc = massFlowK;
    double tIn = te;
    double x = 0.0;
    double sumK = 0.0;
    double tOut = te;
    bool frostFound = false;

    for (int step = 0; step < steps; ++step) {
        const double t = tIn;
        tOut = t - 0.4;
        double tm = t - 0.2;
        const double mc0 = mc;
        const double dT = t - tu;
        const double eta = CondensationEfficiency(t, variante);
        double tw = 0.0, twPrev = 0.0, tCalcPrev = 0.0, twia = 0.0;
        for (int pass = 1;; ++pass) {
            if (pass > kMaxKondensationsDurchlaeufe)
                throw RECHNEN_KEINE_LOESUNG;
            if (pass == 1)
                tw = tm - (tm - tu) * k / alpha;
            k = finite(1.0 / (1.0 / alpha + ra));
            const double twie = t - dT * k / alpha;
            twia = finite(tOut - (tOut - tu) * k / alpha);
            const double pse = SaturationPressure(twie);
            const double psa = SaturationPressure(twia);
            const double dx = finite((rGas / 496.0) * (pse / (pL - pse) - psa / (pL - psa)));
            const double qk = qr * dx * eta;
            const double qa = (tw - tu) * u * dl / ra1 - qk;
            tm = finite(tw + qa / (u * alphaI * dl));
            m_AlphaK = finite(qk / ((tm - tw) * u * dl));
            alpha = alphaI + m_AlphaK;
            mc = mc0 - massFlow * dx;
            tOut = finite((t * mc0 * cp - qa) / (mc * cp));
            const double tCalc = finite(2.0 * tm - tOut);
            if (RoundTo(tCalc, 100.0) == RoundTo(t, 100.0))
                break;

            bool restart = false;
            const double twNew = NextWallTemperature(pass, t, tw, twPrev, tCalc, tCalcPrev, twie, restart);
            if (restart) {
                alpha = alphaI;
                tOut = t - 0.2;
            }
            twPrev = tw;
            tCalcPrev = tCalc;
            tw = twNew;
        }
        m_k.SetValue(k);
        CalcCoolingCoefficient(u, dl, massFlow);
        sumK += m_Abkuehlzahl.GetValue();
        if (twia < 0.0 && !frostFound) {
            m_Lk.SetValue(x);
            frostFound = true;
        }
        x += dl;
        tIn = tOut;
    }
    m_MassenstromK = mc;
    m_To.SetValue(tOut);
    m_Abkuehlzahl.SetValue(sumK);
    m_Tm.SetValue(finite(tu + (te - tu) * (1.0 - std::exp(-sumK)) / sumK));
    CalcDensity(m_Tm.GetValue());
    CalcVelocity(massFlow, area);
}

// ---------------------------------------------------------------- caption

void CRechnen::CalcCondensationOrKeep(double length, double tu, double massFlowK, double massFlow, double te,
                                      double rw, double alphaA, double dh, double dha, double u, double area,
                                      double sh) {
    CWDouble *kept[] = {&m_Tm, &m_To, &m_Abkuehlzahl, &m_k, &m_Rho, &m_W};
    double before[std::size(kept)];
    for (size_t i = 0; i < std::size(kept); ++i)
        before[i] = kept[i]->GetValue();
    try {
        CalcCondensation(length, tu, massFlowK, massFlow, te, rw, alphaA, dh, dha, u, area, sh);
    } catch (int) {
        for (size_t i = 0; i < std::size(kept); ++i)
            kept[i]->SetValue(before[i]);
        m_AlphaK = 0.0;
    }
}

void CRechnen::CalcFlowAtMeanTemperature(double massFlow, double area, double dh, double roughness,
                                         double length, double sigmaCO2, double c0, double c1, double c2,
                                         double c3) {
    const double tm = m_Tm.GetValue();
    CalcDensity(tm);
    CalcVelocity(massFlow, area);
    CalcViscosity(tm);
    CalcReynolds(dh);
    CalcHeatCapacity(tm, sigmaCO2, c0, c1, c2, c3);
    CalcConductivity(tm);
    CalcPrandtl();
    CalcFrictionFactor(dh, roughness);
    CalcFrictionFactor(dh, 0.0);
    // a smooth wall: the rough factor is the smooth one
    if (roughness == 0.0)
        m_Psi.SetValue(m_PsiGlatt.GetValue());
    CalcNusselt(dh, length);
    CalcHeatTransferCoefficient(dh);
}

void CRechnen::BuildStateText(int caseFlags) {
    m_Fall = caseFlags;
    const int which = (caseFlags & 1) ? 0 : (caseFlags & 2) ? 1 : 2;
    bool secondaryAir = false;
    if (caseFlags & 8) {
        auto *aufbau = GetDocumentAufBauE();
        secondaryAir = aufbau && aufbau->m_Nebenluft.GetValue() != 0;
    }
    // the numbered texts are compiled in: the twelve captions are composed once, not for every
    // record of every walk
    static const auto kCaptions = [] {
        std::array<CString, 12> captions;
        for (int w = 0; w < 3; ++w)
            for (int condensing = 0; condensing < 2; ++condensing)
                for (int air = 0; air < 2; ++air) {
                    CString text = LoadStringId(139 + static_cast<unsigned>(w));
                    if (condensing)
                        text += ", " + LoadStringId(137);
                    if (air)
                        text += ", " + LoadStringId(138);
                    captions[static_cast<size_t>(w * 4 + condensing * 2 + air)] = " (" + text + ")";
                }
        return captions;
    }();
    m_Text = kCaptions[static_cast<size_t>(which * 4 + (m_Zustand == 2 ? 2 : 0) + (secondaryAir ? 1 : 0))];
}

// ---------------------------------------------------------------- copy and file

void CRechnen::CopyFrom(const CRechnen &o) {
    if (this == &o)
        return;
    CStoff::CopyFrom(o);
    auto whole = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            RecordValue(i).CopyFrom(o.RecordValue(i));
    };
    auto value = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            RecordValue(i).SetValue(o.RecordValue(i).GetValue());
    };
    whole(0, 14);
    whole(32, 34);
    m_dWert0 = o.m_dWert0;
    m_Massenstrom = o.m_Massenstrom;
    m_dWert1 = o.m_dWert1;
    m_dWert2 = o.m_dWert2;
    m_dDruck1 = o.m_dDruck1;
    m_dFoerderdruckZuluft = o.m_dFoerderdruckZuluft;
    m_SigmaCO2 = o.m_SigmaCO2;
    m_dWert3 = o.m_dWert3;
    m_dWert4 = o.m_dWert4;
    m_nFlag = o.m_nFlag;
    m_dDruck2 = o.m_dDruck2;
    m_dDruck3 = o.m_dDruck3;
    m_dWert5 = o.m_dWert5;
    m_AlphaK = o.m_AlphaK;
    m_MassenstromK = o.m_MassenstromK;
    m_Fc0 = o.m_Fc0;
    m_Fc1 = o.m_Fc1;
    m_Fc2 = o.m_Fc2;
    m_Fc3 = o.m_Fc3;
    m_Text = o.m_Text;
    value(35, 41);
    value(44, 51);
    m_MassenstromL = o.m_MassenstromL;
    whole(30, 31);
    whole(15, 29);
    whole(58, 60);
    m_dGrenze = o.m_dGrenze;
    m_nAbbruch = o.m_nAbbruch;
}

void CRechnen::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    auto vo = [&](int i) { RecordValue(i).Serialize(ar); };
    auto d = [&](double &v) {
        if (load)
            ar >> v;
        else
            ar << v;
    };
    auto n = [&](int &v) {
        if (load) {
            int32_t x = 0;
            ar >> x;
            v = x;
        } else {
            ar << static_cast<int32_t>(v);
        }
    };
    for (int i : {0, 2, 3, 4, 7, 8, 9, 10})
        vo(i);
    if (version >= 2)
        vo(6);
    if (load)
        ar >> m_Text;
    else
        ar << m_Text;
    if (version >= 5) {
        vo(1);
        d(m_Massenstrom);
        d(m_Massenstrom); // the same value in two slots; reading keeps the second
        d(m_dWert1);
        d(m_dWert2);
        d(m_dDruck1);
        d(m_dFoerderdruckZuluft);
        n(m_nFlag);
        d(m_dDruck2);
        d(m_dDruck3);
        d(m_dWert5);
        if (version >= 12) {
            d(m_dWert0);
            d(m_SigmaCO2);
            d(m_dWert3);
            d(m_dWert4);
        }
        vo(11);
        vo(12);
        if (version >= 117) {
            vo(13);
            vo(14);
        }
        if (version >= 12)
            vo(5);
    }
    if (version >= 34) {
        vo(30);
        vo(31);
        for (int i = 0; i < 5; ++i) {
            m_TSchichtM[i].Serialize(ar);
            m_TSchichtE[i].Serialize(ar);
            m_TSchichtA[i].Serialize(ar);
        }
    }
    if (version >= 53) {
        vo(32);
        vo(33);
    }
    if (version >= 61) {
        d(m_Fc0);
        d(m_Fc1);
        d(m_Fc2);
        d(m_Fc3);
    }
    if (version >= 64)
        vo(34);
    if (version >= 79) {
        for (int i = 35; i <= 41; ++i)
            vo(i);
        for (int i = 44; i <= 51; ++i)
            vo(i);
        d(m_MassenstromL);
    }
    if (version >= 80)
        n(m_nAbbruch);
    if (version >= 84)
        for (int i = 58; i <= 60; ++i)
            vo(i);
    if (version >= 115) {
        for (int i = 52; i <= 57; ++i)
            vo(i);
        vo(42);
        vo(43);
    }
    CStoff::Serialize(ar);
}
