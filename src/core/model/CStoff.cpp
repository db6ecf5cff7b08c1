#include "model/CStoff.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "model/CCalcExeption.h"
#include "model/CGrunddaten.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "resources/StringTable.h"
#include "values/BrstTabelle.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

namespace {

using PropertyMember = CWDouble CStoff::*;
constexpr PropertyMember kPropertyMembers[CStoff::kPropertyCount] = {
    &CStoff::m_Reserve0, &CStoff::m_Cp,      &CStoff::m_R,          &CStoff::m_SigmaH2O,
    &CStoff::m_Tp,       &CStoff::m_Lk,      &CStoff::m_TpZuschlag, &CStoff::m_Lambda,
    &CStoff::m_Eta,      &CStoff::m_Rho,     &CStoff::m_W,          &CStoff::m_Re,
    &CStoff::m_Pr,       &CStoff::m_Nu,      &CStoff::m_AlphaI,     &CStoff::m_Psi,
    &CStoff::m_PsiGlatt, &CStoff::m_PD,      &CStoff::m_RhoE,       &CStoff::m_WE,
    &CStoff::m_RhoA,     &CStoff::m_WA,      &CStoff::m_Reserve22,  &CStoff::m_RhoL,
    &CStoff::m_WL,       &CStoff::m_LambdaL, &CStoff::m_EtaL,       &CStoff::m_ReL,
    &CStoff::m_PrL,      &CStoff::m_NuL,     &CStoff::m_NuLi,       &CStoff::m_NuLa,
    &CStoff::m_AlphaLi,  &CStoff::m_AlphaLa, &CStoff::m_Reserve34,  &CStoff::m_PsiGlattL,
    &CStoff::m_PsiL,     &CStoff::m_CpL,     &CStoff::m_RhoLE,      &CStoff::m_WLE,
    &CStoff::m_RhoLA,    &CStoff::m_WLA,
};

// The gas constant of air in the annular gap (fixed, unlike the basic data's R_L).
constexpr double kRLuftSpalt = 288.0;

} // namespace

CStoff::CStoff(CGrunddaten *grunddaten) : m_pGrunddaten(grunddaten) {
    m_DinKorrektur = CCalcRunContext::DinKorrektur();
}

CStoff::~CStoff() = default;

void CStoff::ResetAsNew(CGrunddaten *grunddaten, int undoSize) {
    for (PropertyMember m : kPropertyMembers)
        (this->*m).ResetAsNew(undoSize);
    m_Zustand = 1;
    m_ReBegrenzt = 0;
    m_Fall = 0;
    m_DinKorrektur = CCalcRunContext::DinKorrektur();
    m_pGrunddaten = grunddaten;
}

CWDouble &CStoff::PropertyValue(int i) {
    return this->*kPropertyMembers[i];
}
const CWDouble &CStoff::PropertyValue(int i) const {
    return this->*kPropertyMembers[i];
}

const CGrunddaten &CStoff::Grunddaten() const {
    if (!m_pGrunddaten)
        throw CCalcExeption(CString("CStoff: keine Grunddaten"));
    return *m_pGrunddaten;
}

namespace {
constexpr unsigned kIdsKeineBrennstoffe = 29106;
} // namespace

const BRSTSATZ &CStoff::LoadedFuel(int fuelIndex) {
    // Without a loaded fuel table (a table of the database failed to open at start-up)
    // every coefficient would read 0 and the results would be numbers without meaning.
    if (g_BrstLetzterIndex < 0)
        throw CCalcExeption(LoadStringId(kIdsKeineBrennstoffe));
    return GetFuelRecord(fuelIndex);
}

void CStoff::Store(CWDouble &member, double v, const char *what) {
    member.SetValue(CCalcExeption::CheckFinite(v, "CStoff::", what));
}

// ---------------------------------------------------------------- gas composition

void CStoff::CalcGasConstant(int fuelIndex, double sigmaCO2) {
    const BRSTSATZ &fuel = LoadedFuel(fuelIndex);
    const double f = m_Zustand == 1 ? fuel.dFR_OK : fuel.dFR_MK;
    Store(m_R, (1.0 + f * sigmaCO2) * Grunddaten().GetGasConstant(), "CalcGasConstant");
}

void CStoff::CalcGasConstantMixed(double length, int fuelIndex, double sigmaCO2) {
    m_Zustand = 1;
    CalcGasConstant(fuelIndex, sigmaCO2);
    const double rDry = m_R.GetValue();
    m_Zustand = 2;
    CalcGasConstant(fuelIndex, sigmaCO2);
    const double rWet = m_R.GetValue();
    const double lk = m_Lk.GetValue();
    if (lk <= 0.0)
        return; // condensing throughout
    if (lk >= length) {
        m_Zustand = 1;
        m_R.SetValue(rDry);
        return;
    }
    Store(m_R, (rWet * (length - lk) + rDry * lk) / length, "CalcGasConstantMixed");
}

void CStoff::CalcWaterVapourContent(int fuelIndex, double sigmaCO2) {
    // the 1.1 percentage points are the moisture of the combustion air
    if (sigmaCO2 == 0.0) {
        m_SigmaH2O.SetValue(1.1);
        return;
    }
    const BRSTSATZ &fuel = LoadedFuel(fuelIndex);
    Store(m_SigmaH2O, 100.0 / (fuel.dFW / sigmaCO2 + 1.0) + 1.1, "CalcWaterVapourContent");
}

void CStoff::CalcDewPoint() {
    if (m_SigmaH2O.GetValue() == 0.0) {
        m_Tp.SetValue(0.0);
        return;
    }
    const double pD = m_SigmaH2O.GetValue() / 100.0 * Grunddaten().GetAirPressure();
    Store(m_PD, pD, "CalcDewPoint");
    Store(m_Tp, 4077.9 / (23.6448 - std::log(pD)) - 236.67, "CalcDewPoint");
}

void CStoff::CalcLimitTemperature(int fuelIndex) {
    const BRSTSATZ &fuel = LoadedFuel(fuelIndex);
    if (EN13384A3 && fuel.nGruppe == 1) {
        m_TpZuschlag.SetValue(0.0);
        return;
    }
    Store(m_TpZuschlag, fuel.dFS1 + fuel.dFS2 * std::log(2.0), "CalcLimitTemperature");
}

// ---------------------------------------------------------------- flow

void CStoff::CalcDensity(double t) {
    Store(m_Rho, Grunddaten().GetAirPressure() / (m_R.GetValue() * (t + 273.15)), "CalcDensity");
}

void CStoff::CalcAirDensity(double t) {
    Store(m_RhoL, Grunddaten().GetAirPressure() / (kRLuftSpalt * (t + 273.15)), "CalcAirDensity");
}

double CStoff::CalcVelocity(double massFlow, double area) {
    Store(m_W, massFlow / (area * m_Rho.GetValue()), "CalcVelocity");
    return m_W.GetValue();
}

void CStoff::CalcViscosity(double t) {
    Store(m_Eta, AirViscosity(t), "CalcViscosity");
}

void CStoff::CalcReynolds(double dh, double, double) {
    double w = m_W.GetValue();
    if (m_DinKorrektur && w < 0.5)
        w = 0.5;
    const double re = w * dh * m_Rho.GetValue() / m_Eta.GetValue();
    Store(m_Re, re, "CalcReynolds");
    m_ReBegrenzt = 0;
    if (m_DinKorrektur) {
        const double reMin = Grunddaten().GetReynoldsMin();
        if (re < reMin) {
            m_Re.SetValue(reMin);
            m_ReBegrenzt = 1;
        }
    }
}

void CStoff::CalcConductivity(double t) {
    Store(m_Lambda, 0.0223 + 0.000065 * t, "CalcConductivity");
}

double CStoff::HeatCapacity(double t, double sigmaCO2, double c0, double c1, double c2, double c3) {
    return (AirHeatCapacity(t) + (c0 + c1 * t + c2 * t * t) * sigmaCO2) / (1.0 + c3 * sigmaCO2);
}

void CStoff::CalcHeatCapacity(double t, double sigmaCO2, double c0, double c1, double c2, double c3) {
    Store(m_Cp, HeatCapacity(t, sigmaCO2, c0, c1, c2, c3), "CalcHeatCapacity");
}

void CStoff::CalcPrandtl() {
    Store(m_Pr, m_Eta.GetValue() * m_Cp.GetValue() / m_Lambda.GetValue(), "CalcPrandtl");
}

namespace {

// The iterations over the operating cases walk the chain again and again with unchanged flows,
// so the friction factor is asked for the same inputs many times. The latest answers are kept
// per thread in a small table keyed by the inputs' exact bit patterns (so -0 and 0 or two NaNs
// of different payload never share an answer): a hit returns the very value the iteration gave.
class ColebrookAnswers {
public:
    const double *Find(double re, double dh, double roughness) {
        const Slot &s = SlotFor(re, dh, roughness);
        if (s.used && s.re == Bits(re) && s.dh == Bits(dh) && s.roughness == Bits(roughness))
            return &s.psi;
        return nullptr;
    }
    void Keep(double re, double dh, double roughness, double psi) {
        Slot &s = SlotFor(re, dh, roughness);
        s = Slot{Bits(re), Bits(dh), Bits(roughness), psi, true};
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        std::uint64_t re = 0, dh = 0, roughness = 0;
        double psi = 0.0;
        bool used = false;
    };
    static std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }
    Slot &SlotFor(double re, double dh, double roughness) {
        if (!m_slots)
            m_slots = std::make_unique<Slot[]>(std::size_t{1} << kBits);
        const std::uint64_t h = Bits(re) * 0x9E3779B97F4A7C15ULL ^ Bits(dh) * 0xC2B2AE3D27D4EB4FULL ^
                                Bits(roughness) * 0x165667B19E3779F9ULL;
        return m_slots[h >> (64 - kBits)];
    }
    std::unique_ptr<Slot[]> m_slots;
};

// Two rounds agree when their values rounded to 1e-5 are equal. The value is never negative
// in the rounds, so the rounding is trunc(psi·1e5 + 0.5) / 1e5; two such quotients are equal
// exactly when the whole numbers are, as long as those stay below 2^52 (beyond, neighbouring
// whole numbers may share a quotient, and the quotients are compared).
double RoundedUnits(double psi) {
    return std::trunc(psi * 100000.0 + 0.5);
}

bool SameRounded(double units, double prevUnits) {
    constexpr double kExact = 4503599627370496.0; // 2^52
    if (units < kExact && prevUnits < kExact)
        return units == prevUnits;
    return units / 100000.0 == prevUnits / 100000.0;
}

double ColebrookIteration(double re, double dh, double roughness) {
    const double reEff = std::max(re, 2300.0);
    double psi = 0.00002;
    double prevUnits = RoundedUnits(0.0);
    for (int i = 0; i < 50; ++i) {
        const double units = RoundedUnits(psi);
        if (SameRounded(units, prevUnits))
            break;
        prevUnits = units;
        const double x = -2.0 * std::log10(2.51 / (reEff * std::sqrt(psi)) + roughness / (3.71 * dh));
        psi = 1.0 / (x * x);
        // a damaged value (zero diameter) ends the rounds rather than rounding NaN
        if (!std::isfinite(psi))
            break;
    }
    return psi;
}

} // namespace

double CStoff::Colebrook(double re, double dh, double roughness) {
    thread_local ColebrookAnswers answers;
    if (const double *known = answers.Find(re, dh, roughness))
        return *known;
    const double psi = ColebrookIteration(re, dh, roughness);
    answers.Keep(re, dh, roughness, psi);
    return psi;
}

void CStoff::CalcFrictionFactor(double dh, double roughness) {
    const double psi = Colebrook(m_Re.GetValue(), dh, roughness);
    Store(roughness == 0.0 ? m_PsiGlatt : m_Psi, psi, "CalcFrictionFactor");
}

void CStoff::CalcNusselt(double dh, double length) {
    const double nu = std::pow(m_Psi.GetValue() / m_PsiGlatt.GetValue(), 0.67) * 0.0214 *
                      (std::pow(m_Re.GetValue(), 0.8) - 100.0) * std::pow(m_Pr.GetValue(), 0.4) *
                      (1.0 + std::pow(dh / length, 0.67));
    // Below Re = 100^1.25 (about 316) the formula turns negative, and heat would flow against the
    // temperature difference; only the Reynolds floor of the correction keeps it valid.
    if (!(nu > 0.0))
        throw CCalcExeption("CStoff::CalcNusselt");
    Store(m_Nu, nu, "CalcNusselt");
}

void CStoff::CalcHeatTransferCoefficient(double dh, int) {
    Store(m_AlphaI, m_Nu.GetValue() * m_Lambda.GetValue() / dh, "CalcHeatTransferCoefficient");
    if (m_DinKorrektur && m_AlphaI.GetValue() < 4.0 && IsMultiOccupancy())
        m_AlphaI.SetValue(4.0);
}

// ---------------------------------------------------------------- copy and file

void CStoff::CopyFrom(const CStoff &other) {
    if (this == &other)
        return;
    for (int i = 0; i <= 22; ++i)
        PropertyValue(i).CopyFrom(other.PropertyValue(i));
    m_Zustand = other.m_Zustand;
    m_ReBegrenzt = other.m_ReBegrenzt;
    m_pGrunddaten = other.m_pGrunddaten;
    m_Fall = other.m_Fall;
    for (int i = 23; i < kPropertyCount; ++i)
        PropertyValue(i).SetValue(other.PropertyValue(i).GetValue());
}

void CStoff::Serialize(CArchive &ar) {
    const int version = ar.IsStoring() ? CArchive::kCurrentVersion : ar.GetDateiVersion();
    for (int i = 0; i <= 4; ++i)
        PropertyValue(i).Serialize(ar);
    if (version >= 40)
        m_Lk.Serialize(ar);
    for (int i = 7; i <= 22; ++i)
        PropertyValue(i).Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_Zustand) << static_cast<int32_t>(m_ReBegrenzt)
           << static_cast<int32_t>(m_Fall);
    } else {
        int32_t v = 0;
        ar >> v;
        m_Zustand = v;
        if (version >= 2) {
            ar >> v;
            m_ReBegrenzt = v;
        }
        if (version >= 77) {
            ar >> v;
            m_Fall = v;
        }
    }
    if (version >= 53)
        m_TpZuschlag.Serialize(ar);
    if (version >= 79)
        for (int i = 23; i < kPropertyCount; ++i)
            PropertyValue(i).Serialize(ar);
}
