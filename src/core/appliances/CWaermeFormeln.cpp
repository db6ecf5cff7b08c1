// The heat generator's formulas of EN 13384-1, the values it derives and proposes while
// the user enters data, and the limits that depend on other values.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "appliances/CWaerme.h"
#include "appliances/WaermeIntern.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "model/ModelDocument.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "settings/COrvalinApp.h"
#include "values/BrstTabelle.h"
#include "values/NumericFunctions.h"

namespace {

using orvmath::kPi;
// Rounds of the fixed-point derivations from a mass flow.
constexpr int kMaxRunden = 26;

// Lets the formulas be called for their number alone: EstimateTeillastValues asks for efficiency
// and CO2 without a state, and the null pointer is then skipped.
void SetState(short *state, short value) {
    if (state)
        *state = value;
}

// A value counts as derived when the program set it.
bool Abgeleitet(const CWerte &v) {
    return v.GetState() != 0;
}

} // namespace

// ---------------------------------------------------------------- formulas

double CWaerme::CalcWirkungsgrad(double q, short *state) const {
    // A zero output has no logarithm; the callers only ask with an output entered.
    if (q <= 0.0)
        return 0.0;
    double eta = 0.0;
    // In groups 1 and 2 the reported state tells where the value came from: 1 for the fixed value
    // above the limit, 2 for the logarithm. Groups 3 and 4 report 2 in both cases. An unlisted
    // group returns 0 and leaves the caller's state as it was.
    switch (Brennstoff().nGruppe) {
    case 1:
        if (q > 1000.0) {
            eta = 76.8;
            SetState(state, 1);
        } else {
            // An output of 100 gives 8.4 * 2 + 51.6 = 68.4, and at 1000 the line reaches 8.4 * 3 +
            // 51.6 = 76.8, the fixed value used beyond it, so the efficiency does not jump at the
            // limit.
            eta = 8.4 * std::log10(q) + 51.6;
            SetState(state, 2);
        }
        break;
    case 2:
        if (q > 2000.0) {
            eta = 83.0;
            SetState(state, 1);
        } else {
            eta = 4.35 * std::log10(q) + 68.65;
            SetState(state, 2);
        }
        break;
    case 3:
    case 4:
        eta = q > 1000.0 ? 88.0 : std::log10(q) + 85.0;
        SetState(state, 2);
        break;
    default:
        return 0.0;
    }
    return RoundTo(eta, 100);
}

// Follows the pattern of CalcWirkungsgrad, but the coefficients come from the fuel record, so a
// change of fuel changes the CO2 even within one group. Below a lower limit (10 in group 1, 100 in
// group 2) a fixed content replaces the logarithm.
double CWaerme::CalcCO2(double q, short *state) const {
    if (q <= 0.0)
        return 0.0;
    const BRSTSATZ &f = Brennstoff();
    double co2 = 0.0;
    switch (f.nGruppe) {
    case 1:
        if (q > 1000.0) {
            co2 = 12.0;
            SetState(state, 1);
        } else {
            co2 = q > 10.0 ? f.dFX1 + f.dFX2 * std::log10(q) : 8.0;
            SetState(state, 2);
        }
        break;
    case 2:
        if (q > 2000.0) {
            co2 = 13.0;
            SetState(state, 1);
        } else {
            co2 = q > 100.0 ? f.dFX1 + f.dFX2 * std::log10(q) : 9.5;
            SetState(state, 2);
        }
        break;
    case 3:
    case 4: {
        if (q > 100.0) {
            co2 = f.dFX3;
        } else {
            // The logarithm stands in the denominator here. An output at which it cancels the 1
            // would divide by zero, so the result is 0 then, which the mass flow formulas take as
            // no CO2 known.
            const double n = 1.0 - f.dFX2 * std::log10(q);
            co2 = n != 0.0 ? f.dFX1 / n : 0.0;
        }
        SetState(state, 2);
        break;
    }
    default:
        return 0.0;
    }
    return RoundTo(co2, 100);
}

double CWaerme::CalcFoerderdruck(double q, short *state, int teillast) {
    // In a shared chimney the curves supply the draught and the output is not looked at, so this
    // comes before the test for a zero output. The flag teillast matters in this branch alone: it
    // selects the part-load or the full-load reference.
    if (IsMultiOccupancy()) {
        SetState(state, 2);
        return m_Kennlinie.ResetReference(teillast ? KL_DRUCK_TL : KL_DRUCK_VL);
    }
    if (q <= 0.0)
        return 0.0;
    double p = 0.0;
    switch (Brennstoff().nGruppe) {
    case 1:
        if (q > 50.0) {
            p = 25.5;
            SetState(state, 1);
        } else {
            p = 15.0 * std::log10(q);
            SetState(state, 2);
        }
        break;
    case 2:
        SetState(state, 2);
        // The pieces meet at their limits: at 100 both logarithms give 30 (50 * 2 - 70 and 15 *
        // 2), and at 1000 the steeper one gives 50 * 3 - 70 = 80, the constant above it. Changing
        // one coefficient alone would open a step.
        if (q > 1000.0)
            p = 80.0;
        else if (q > 100.0)
            p = 50.0 * std::log10(q) - 70.0;
        else
            p = 15.0 * std::log10(q);
        break;
    case 3:
    case 4:
        SetState(state, 2);
        p = q > 100.0 ? 38.5 * std::log10(q) - 47.0 : 15.0 * std::log10(q);
        break;
    default:
        return 0.0;
    }
    return RoundTo(p, 100);
}

double CWaerme::CalcMassenstromAusQf(double qf, double co2) const {
    const BRSTSATZ &f = Brennstoff();
    if (co2 == 0.0)
        return 0.0;
    return RoundTo((f.dFM1 / co2 + f.dFM2) * qf / 1000.0, 100000);
}

// The inverse of CalcMassenstromAusQf, used by the fixed-point loops. Both directions round, so
// going there and back need not return exactly the starting number. A CO2 of zero gives 0 in both
// instead of a division by zero.
double CWaerme::CalcQfAusMassenstrom(double m, double co2) const {
    const BRSTSATZ &f = Brennstoff();
    if (co2 == 0.0)
        return 0.0;
    const double n = f.dFM1 / co2 + f.dFM2;
    return n != 0.0 ? RoundTo(m / n * 1000.0, 100) : 0.0;
}

double CWaerme::CalcMassenstromAusVolumen(double vol, double co2, double tw) {
    const BRSTSATZ &f = Brennstoff();
    double p = 101320.0;
    // With flag 2 the volume is taken at the flue gas temperature and reduced to 0 °C first: at tw
    // = 273.15 it is halved. The air pressure then comes from the basic data of the structure;
    // without a structure the preset pressure stays.
    if (m_VolFlag == 2) {
        vol = vol * 273.15 / (tw + 273.15);
        if (CAufBauE *aufbau = AufBauE()) {
            CGrunddaten &gd = aufbau->GetGrunddaten();
            gd.CalcAirPressure();
            p = gd.GetAirPressure();
        }
    }
    // A side effect on the full-load mass flow, whichever load the volume belongs to. A caller
    // working on part load has to save and restore this state, as CalcDerivedValues does.
    m_M.SetState(WS_PROGRAMM);
    return RoundTo(p * vol / 983340.0 / ((f.dFR_OK * co2 + 1.0) * 288.0), 100000);
}

double CWaerme::GetCO2BeiMassenstrom(int kind) const {
    if (!m_InBetrieb)
        return 0.0;
    double mx = 0.0, cx = 0.0;
    if (kind == 1) {
        mx = m_M_EW.GetValue();
        cx = m_CO2_EW.GetValue();
    } else if (kind == 2) {
        mx = m_M_TL.GetValue();
        cx = m_CO2_TL.GetValue();
    } else {
        return 0.0;
    }
    const BRSTSATZ &f = Brennstoff();
    const int row = m_Brst.GetValue();
    if ((row >= 1 && row <= 9) || m_Art.GetValue() >= 2) {
        if (mx == 0.0 || cx == 0.0 || f.dFM1 == 0.0)
            return cx;
        // Solves the mass flow formula for the CO2 at which the same heat input yields m_MBer: FM1
        // / c + FM2 has to grow by the factor r. With r = 1 the result is cx itself; a larger flow
        // means a thinner gas and a lower CO2.
        const double r = m_MBer.GetValue() / mx;
        const double n = f.dFM2 * (r - 1.0) / f.dFM1 + r / cx;
        return n != 0.0 ? 1.0 / n : cx;
    }
    return cx;
}

// Picks the curve set by operating state: 0 out of operation, 1 full load, 2 part load, 3 in place
// of 1 when the setting value is on. Part load keeps set 2 even then, unlike in GetDruckKennlinie.
// The curve is evaluated at the ratio m / mRef, so a zero reference returns 0, and the result is
// capped at 1500.
double CWaerme::GetKennlinieTemperatur(int kind, int blockFlag, double m, double mRef) const {
    int set = -1;
    if (!m_InBetrieb)
        set = 0;
    else if (kind == 1)
        set = m_Einstellwert.GetValue() ? 3 : 1;
    else if (kind == 2)
        set = 2;
    if (set < 0 || mRef == 0.0)
        return 0.0;
    const double t = m_Kennlinie.GetSatz(set).EvalTemperatur(m / mRef, blockFlag != 0);
    return std::min(t, 1500.0);
}

// Hands out the five pressure coefficients together with the mass flow they are related to, so
// that set and reference match. Out of operation and with the setting value on, that is m_M_EW. An
// unknown kind returns false and leaves coeff and mRef untouched.
bool CWaerme::GetDruckKennlinie(int kind, double coeff[5], double *mRef) const {
    int set = -1;
    double ref = 0.0;
    if (!m_InBetrieb) {
        set = 0;
        ref = m_M_EW.GetValue();
    } else if (m_Einstellwert.GetValue() && (kind == 1 || kind == 2)) {
        set = 3;
        ref = m_M_EW.GetValue();
    } else if (kind == 1) {
        set = 1;
        ref = m_M.GetValue();
    } else if (kind == 2) {
        set = 2;
        ref = m_M_TL.GetValue();
    } else {
        return false;
    }
    const CWRZKennlinieFaktoren &s = m_Kennlinie.GetSatz(set);
    const CWDouble *c[5] = {&s.m_c6, &s.m_c7, &s.m_c8, &s.m_c9, &s.m_c10};
    for (int i = 0; i < 5; ++i)
        coeff[i] = c[i]->GetValue();
    if (mRef)
        *mRef = ref;
    return true;
}

double CWaerme::CalcFeuerraumMassenstrom() {
    // The opening area is stored as well as used, because CalcLuftAbgasVerhaeltnis reads m_FeuA
    // later. An opening 0.6 wide and 0.8 high has 0.48, is taller than wide and so gets the factor
    // 0.6: 0.48 * 0.6 / 3.6 = 0.08. A square one gets 0.5.
    m_FeuA.SetValue(m_FeuBr.GetValue() * m_FeuH.GetValue());
    const double faktor = m_FeuBr.GetValue() < m_FeuH.GetValue() ? 0.6 : 0.5;
    return m_FeuA.GetValue() * faktor / 3.6;
}

double CWaerme::CalcFeuerraumZug(double m) const {
    if (m == 0.0)
        m = m_M.GetValue();
    const double a = m_AStutzen.GetValue() != 0.0 ? m_AStutzen.GetValue() : 0.0314;
    double rho = 0.0;
    if (const CRechnen *r = m_Faelle[0].GetAtOrNull(0))
        rho = r->m_Rho.GetValue();
    if (rho == 0.0)
        rho = 0.9167;
    // One and a half times the dynamic pressure in the connection, written with the mass flow
    // instead of the velocity. With m = 0.08 and the fallback area 0.0314 and density 0.9167 this
    // gives about 5.3.
    return 1.5 * 0.5 * m * m / (a * a * rho);
}

void CWaerme::CalcLuftAbgasVerhaeltnis() {
    const double m = m_M.GetValue();
    if (m == 0.0)
        return;
    double v = 0.9;
    const BRSTSATZ &f = Brennstoff();
    if (AnlagenArt() == 1)
        v = m_FeuA.GetValue() * 360.0 * 1.2 / 3600.0 / m;
    else if ((f.nGruppe == 1 || f.nGruppe == 2) && f.dHU != 0.0)
        v = m_Qf.GetValue() / f.dHU * 12.5 * 1.2 / 3600.0 / m;
    m_LuftAbgas.SetValue(RoundTo(v, 100));
}

void CWaerme::CalcLuftflaeche() {
    // The full circle of the outer pipe. With connection 1 the inner pipe, its dimensions enlarged
    // by 0.002, is taken out and a ring remains; with connection 2 the whole circle carries air;
    // other connections store an area of 0.
    const double kreis = kPi * m_Dha.GetValue() * m_Dha.GetValue() / 4.0;
    double a = 0.0;
    switch (m_LuftAnschluss.GetValue()) {
    case 1: {
        double ao = 0.0, u = 0.0, dh = 0.0;
        ComputeRoundCrossSection(m_Dhw.GetValue() + 0.002, m_L1.GetValue() + 0.002, m_L2.GetValue() + 0.002,
                                 m_QForm.GetValue(), ao, u, dh);
        a = kreis - ao;
        break;
    }
    case 2:
        a = kreis;
        break;
    default:
        break;
    }
    m_ALuft.SetValue(a);
}

// ---------------------------------------------------------------- derivations

void CWaerme::CalcDerivedValues() {
    // The cases below exclude each other in order: a volume flow entered, an open fireplace, then
    // the output. Each of the first two returns early, so efficiency, heat input and CO2 chains
    // run for appliances described by their output. Within a case the order follows the
    // dependencies.
    const BRSTSATZ &f = Brennstoff();
    m_CalcMassenstrom.m_Hu.SetValue(f.dHU);
    // 1. volume flow entered
    if (m_VolFlag) {
        if (Abgeleitet(m_M))
            m_M.SetValue(CalcMassenstromAusVolumen(m_Vol.GetValue(), m_CO2.GetValue(), m_Tw.GetValue()));
        if (m_Vol_TL.GetValue() != 0.0 && Abgeleitet(m_M_TL)) {
            const short state = m_M.GetState();
            m_M_TL.SetValue(
                CalcMassenstromAusVolumen(m_Vol_TL.GetValue(), m_CO2_TL.GetValue(), m_Tw_TL.GetValue()));
            // the volume formula marks the full-load mass flow; here it is the part-load one
            m_M.SetState(state);
            m_M_TL.SetState(WS_PROGRAMM);
        }
        return;
    }
    // 2. open fireplace
    if (AnlagenArt() == 1) {
        m_FeuA.SetValue(m_FeuH.GetValue() * m_FeuBr.GetValue());
        if (Abgeleitet(m_M))
            m_M.SetValue(CalcFeuerraumMassenstrom());
        if (Abgeleitet(m_Pw))
            m_Pw.SetValue(CalcFeuerraumZug(0.0));
        if (Abgeleitet(m_CO2))
            m_CO2.SetValue(1.0);
        if (m_Tw.GetValue() == 0.0)
            m_Tw.SetValue(80.0);
        if (Abgeleitet(m_LuftAbgas))
            CalcLuftAbgasVerhaeltnis();
        return;
    }
    // 3. full load
    if (m_Qn.GetValue() == 0.0)
        return;
    const bool vorgabe = m_MVorgabe.GetValue() != 0;
    const bool multi = IsMultiOccupancy();
    // One chain serves both loads: efficiency from the output, heat input from the efficiency, CO2
    // from the output, mass flow from heat input and CO2. Each step reads what the one before has
    // stored, so the order is fixed. With m_MVorgabe set, entered efficiencies, CO2 contents and
    // mass flows are overwritten too.
    auto chain = [&](CWDouble &qn, CWDouble &eta, CWDouble &qf, CWDouble &co2, CWDouble &m) {
        short state = eta.GetState();
        if (Abgeleitet(eta) || vorgabe) {
            const double e = CalcWirkungsgrad(qn.GetValue(), &state);
            eta.SetValue(e);
            eta.SetState(state);
        }
        // An entered heat input turns the relation round: an output of 20 and an input of 25 give
        // an efficiency of 80. Otherwise the input follows from the efficiency, and an efficiency
        // of 0 leaves it as it is.
        if (m_QfFlag && qf.GetValue() != 0.0 && !Abgeleitet(qf)) {
            eta.SetValue(qn.GetValue() / qf.GetValue() * 100.0);
        } else if (eta.GetValue() != 0.0) {
            qf.SetValue(qn.GetValue() * 100.0 / eta.GetValue());
        }
        if (Abgeleitet(co2) || vorgabe) {
            state = co2.GetState();
            co2.SetValue(CalcCO2(qn.GetValue(), &state));
            co2.SetState(state);
        }
        if (Abgeleitet(m) || vorgabe) {
            m.SetValue(CalcMassenstromAusQf(qf.GetValue(), co2.GetValue()));
            m.SetState(WS_PROGRAMM);
        }
    };
    chain(m_Qn, m_Eta, m_Qf, m_CO2, m_M);
    // In a shared chimney with free curves (mode other than 0) the draught is left alone, as it is
    // with an overpressure entered. Where it is derived, m_Pwo takes the negative value so that
    // the pair stays opposite.
    if (Abgeleitet(m_Pw) && !m_PwuFlag && (!multi || m_KennlinienModus.GetValue() == 0)) {
        short state = m_Pw.GetState();
        m_Pw.SetValue(CalcFoerderdruck(m_Qn.GetValue(), &state, 0));
        m_Pw.SetState(state);
        m_Pwo.SetValue(-m_Pw.GetValue());
    }
    if (multi && Abgeleitet(m_Tw) && m_KennlinienModus.GetValue() == 0)
        SetProposal(&m_Tw);
    if (Abgeleitet(m_LuftAbgas))
        CalcLuftAbgasVerhaeltnis();
    // 4. part load
    if (m_Qn_TL.GetValue() != 0.0) {
        chain(m_Qn_TL, m_Eta_TL, m_Qf_TL, m_CO2_TL, m_M_TL);
        if (Abgeleitet(m_Pw_TL) && !m_PwuFlag) {
            short state = m_Pw_TL.GetState();
            m_Pw_TL.SetValue(CalcFoerderdruck(m_Qn_TL.GetValue(), &state, 0));
            m_Pw_TL.SetState(state);
            m_Pwo_TL.SetValue(-m_Pw_TL.GetValue());
        }
    }
}

// The way back from a given mass flow to the output. The output needs efficiency and CO2, and both
// depend on the output again, so the values are repeated until they settle. An entered efficiency
// or CO2 stays fixed during the rounds.
void CWaerme::DeriveFromMassenstrom(int kind) {
    const bool voll = kind == 1;
    CWDouble &qn = voll ? m_Qn : m_Qn_TL;
    CWDouble &eta = voll ? m_Eta : m_Eta_TL;
    CWDouble &co2 = voll ? m_CO2 : m_CO2_TL;
    CWDouble &m = voll ? m_M : m_M_TL;
    CWDouble &pw = voll ? m_Pw : m_Pw_TL;
    CWDouble &pwo = voll ? m_Pwo : m_Pwo_TL;
    double e = eta.GetValue() / 100.0;
    for (int runde = 0; runde < kMaxRunden; ++runde) {
        const double vorher = qn.GetValue();
        const double qf = CalcQfAusMassenstrom(m.GetValue(), co2.GetValue());
        qn.SetValue(qf * e);
        short state = eta.GetState();
        if (Abgeleitet(eta))
            e = CalcWirkungsgrad(qn.GetValue(), &state) / 100.0;
        if (Abgeleitet(co2)) {
            state = co2.GetState();
            co2.SetValue(CalcCO2(qn.GetValue(), &state));
        }
        // Stops once the output moves by less than 0.01: from 20.000 to 20.009 the scaled
        // difference 0.9 truncates to 0. kMaxRunden ends a sequence that does not settle, and the
        // last values are then kept.
        if (std::trunc(qn.GetValue() * 100.0 - vorher * 100.0) == 0.0)
            break;
    }
    // During the rounds the efficiency lives in e as a fraction; the field gets it as a percentage
    // after the loop, so 0.684 is stored as 68.4.
    eta.SetValue(RoundTo(e, 10000) * 100.0);
    m.SetState(WS_PROGRAMM);
    if ((Abgeleitet(pw) || m_MVorgabe.GetValue() != 0) && !m_PwuFlag) {
        short state = pw.GetState();
        pw.SetValue(CalcFoerderdruck(qn.GetValue(), &state, 0));
        pwo.SetValue(-pw.GetValue());
    }
}

void CWaerme::EstimateTeillastValues() {
    // The estimate starts from complete full-load values given by output. If one is missing, or
    // the appliance is described by a volume flow or O2, the part-load fields stay unchanged.
    if (m_M.GetValue() == 0.0 || m_Qn.GetValue() == 0.0 || m_CO2.GetValue() == 0.0 ||
        m_Eta.GetValue() == 0.0 || m_VolFlag || m_VolO2)
        return;
    m_M_TL.SetValue(m_M.GetValue() / 3.0);
    m_CO2_TL.SetValue(m_CO2.GetValue());
    // A starting value for the first comparison of the loop. The rounds compute the output from a
    // third of the full-load mass flow, so the final part-load output need not be a quarter of the
    // full-load one.
    m_Qn_TL.SetValue(0.25 * m_Qn.GetValue());
    double e = m_Eta.GetValue() / 100.0;
    for (int runde = 0; runde < kMaxRunden; ++runde) {
        const double vorher = m_Qn_TL.GetValue();
        m_Qf_TL.SetValue(CalcQfAusMassenstrom(m_M_TL.GetValue(), m_CO2_TL.GetValue()));
        m_Qn_TL.SetValue(m_Qf_TL.GetValue() * e);
        e = CalcWirkungsgrad(m_Qn_TL.GetValue()) / 100.0;
        m_CO2_TL.SetValue(CalcCO2(m_Qn_TL.GetValue()));
        if (std::trunc(m_Qn_TL.GetValue() * 100.0 - vorher * 100.0) == 0.0)
            break;
    }
    m_Tw_TL.SetValue(m_Tw.GetValue() * 2.0 / 3.0);
    if (IsMultiOccupancy())
        m_Kennlinie.SetReferenceValue(KL_TEMP_TL, m_Tw_TL.GetValue());
    m_Eta_TL.SetValue(e * 100.0);
    // Comes last because the draught is calculated from the part-load output just found and then
    // limited to the full-load draught.
    SetProposal(&m_Pw_TL);
}

// Places the setting-value set on the straight line between part load and full load, by output.
// With outputs of 10 and 30 and a setting of 15, temperatures of 120 and 180 give 120 + 5 * 60 /
// 20 = 135. Equal outputs take the part-load value, which avoids a division by zero. The result is
// not clamped; UpdateDependentValues sets the range of m_Qn_EW.
void CWaerme::InterpolateEinstellwerte(bool structureValuesOnly) {
    const double qEW = m_Qn_EW.GetValue();
    const double qTL = m_Qn_TL.GetValue();
    const double qVL = m_Qn.GetValue();
    struct Satz {
        CWDouble &ew;
        const CWDouble &tl;
        const CWDouble &vl;
    };
    const Satz saetze[] = {
        {m_Qf_EW, m_Qf_TL, m_Qf}, {m_Eta_EW, m_Eta_TL, m_Eta}, {m_Vol_EW, m_Vol_TL, m_Vol},
        {m_O2_EW, m_O2_TL, m_O2}, {m_M_EW, m_M_TL, m_M},       {m_CO2_EW, m_CO2_TL, m_CO2},
        {m_Tw_EW, m_Tw_TL, m_Tw}, {m_Pw_EW, m_Pw_TL, m_Pw},    {m_Pwo_EW, m_Pwo_TL, m_Pwo},
    };
    for (const Satz &s : saetze) {
        // The members are recognised by address, since the table holds references. In the
        // restricted mode just temperature, draught and overpressure are renewed, and of these an
        // entered one is kept.
        const bool byStructure = &s.ew == &m_Tw_EW || &s.ew == &m_Pw_EW || &s.ew == &m_Pwo_EW;
        if (structureValuesOnly && (!byStructure || !Abgeleitet(s.ew)))
            continue;
        const double xTL = s.tl.GetValue(), xVL = s.vl.GetValue();
        s.ew.SetValue(qVL == qTL ? xTL : xTL + (qEW - qTL) * (xVL - xTL) / (qVL - qTL));
    }
    if (IsMultiOccupancy()) {
        m_Kennlinie.SetReferenceValue(KL_TEMP_EW, m_Tw_EW.GetValue());
        m_Kennlinie.SetReferenceValue(KL_DRUCK_EW, m_PwuFlag ? 0.0 : m_Pw_EW.GetValue());
    }
}

namespace {

// What the rules of the structure set on an appliance, as its file record holds it.
std::vector<uint8_t> StructureRecord(CWaerme &w) {
    // The record covers the values RederiveStructureValues can change, and comparing it before and
    // after tells whether something did. A further value changed there has to be added here, or
    // its change goes unreported.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (CWDouble *v :
         {&w.m_Pw, &w.m_Pwo, &w.m_Pw_TL, &w.m_Pwo_TL, &w.m_Pw_EW, &w.m_Pwo_EW, &w.m_Tw, &w.m_Tw_EW})
        v->Serialize(ar);
    w.m_Kennlinie.Serialize(ar);
    // Closing flushes the archive's buffer into the memory file, so it has to happen before the
    // bytes are taken out.
    ar.Close();
    return file.Detach();
}

bool Finite(const CWDouble &v) {
    return std::isfinite(v.GetValue());
}

} // namespace

void CWaerme::DeriveStructureValues(bool multi, bool followType) {
    // Of what an entry derives (CalcDerivedValues) only the values whose rule is the
    // structure's: the outputs, efficiencies, CO2 and mass flows follow the appliance's own
    // entries and stay. A value that is no number derives nothing (the check names it).
    if (m_VolFlag || AnlagenArt() == 1 || m_Qn.GetValue() == 0.0 || !Finite(m_Qn))
        return;
    // an overpressure entered, or free curves, give the draughts themselves
    const bool draughts = !m_PwuFlag && (!multi || followType);
    if (Abgeleitet(m_Pw) && draughts) {
        short state = m_Pw.GetState();
        m_Pw.SetValue(CalcFoerderdruck(m_Qn.GetValue(), &state, 0));
        m_Pw.SetState(state);
        m_Pwo.SetValue(-m_Pw.GetValue());
    }
    if (multi && followType && Abgeleitet(m_Tw))
        SetProposal(&m_Tw);
    if (m_Qn_TL.GetValue() != 0.0 && Finite(m_Qn_TL) && Abgeleitet(m_Pw_TL) && draughts) {
        short state = m_Pw_TL.GetState();
        m_Pw_TL.SetValue(CalcFoerderdruck(m_Qn_TL.GetValue(), &state, 0));
        m_Pw_TL.SetState(state);
        m_Pwo_TL.SetValue(-m_Pw_TL.GetValue());
    }
}

void CWaerme::RederiveForStructure() {
    // an appliance never entered gets its proposals when its page is opened
    if (GetOwnerStatus() == VRQ_UNGEPRUEFT)
        return;
    // Three situations follow: a shared chimney whose curves follow the type rebuilds them, a
    // single occupancy in that mode empties them, and free curves stay untouched in either
    // structure.
    const bool multi = IsMultiOccupancy();
    const bool followType = m_KennlinienModus.GetValue() == 0;
    const bool curves = multi && followType;
    if (curves) {
        // the draught and temperature the shared chimney proposes are its curves' presets
        ChooseCurveType();
        ApplyCurveReferences();
    } else if (followType) {
        // one occupancy has no curves: those a shared chimney built from the values go, and
        // come again from the values when the appliance stands in one again
        // (the page of the curves keeps the state the user left it in)
        const int status = m_Kennlinie.GetOwnerStatus();
        const CWRZKennlinie none;
        m_Kennlinie.CopyFrom(none);
        m_Kennlinie.SetOwnerStatus(status);
    }
    // The order matters: in a shared chimney the draught and temperature proposals are read from
    // the curves, so those have to be set up first. The setting values are interpolated from the
    // results, and the references are renewed at the end.
    DeriveStructureValues(multi, followType);
    InterpolateEinstellwerte(true);
    // the curves then run through the values as they now are
    if (curves)
        ApplyCurveReferences();
}

void CWaerme::RenewProgramNumbers() {
    // The page shows one draught of each pair, the necessary draught or the overpressure, and
    // the program gives the other its opposite: one of a damaged or hand-made file that is no
    // number follows the shown one again (the check names the shown one itself).
    for (auto [pw, pwo] : {std::pair{&m_Pw, &m_Pwo}, std::pair{&m_Pw_TL, &m_Pwo_TL}}) {
        const CWDouble &shown = m_PwuFlag ? *pwo : *pw;
        CWDouble &partner = m_PwuFlag ? *pw : *pwo;
        if (!Finite(partner) && Finite(shown))
            partner.SetValue(-shown.GetValue());
    }
    m_Kennlinie.RenewStoredNumbers();
}

bool CWaerme::RederiveStructureValues() {
    if (GetOwnerStatus() == VRQ_UNGEPRUEFT)
        return false;
    // Taken before RenewProgramNumbers, so that a number renewed there also counts as a change in
    // the result.
    const std::vector<uint8_t> before = StructureRecord(*this);
    RenewProgramNumbers();
    const bool multi = IsMultiOccupancy();
    const bool followType = m_KennlinienModus.GetValue() == 0;
    const bool curves = multi && followType;
    // Curves of no type (never built: an earlier program carried the appliance into the shared
    // chimney without them) are built as a switch builds them, with the type the page would
    // choose. Built curves keep their type and presets and follow the values.
    const bool rebuild = curves && m_Kennlinie.GetTyp() == -1;
    if (rebuild) {
        TakeCurveTypeOfKind();
        ApplyCurveReferences();
    } else if (!multi && followType) {
        // as a switch clears them: the page of the curves keeps the state the user left it in
        const int status = m_Kennlinie.GetOwnerStatus();
        const CWRZKennlinie none;
        m_Kennlinie.CopyFrom(none);
        m_Kennlinie.SetOwnerStatus(status);
    }
    DeriveStructureValues(multi, followType);
    // The setting-value set counts only with the setting value on: without it every run takes
    // the full-load values into it, and its curves stay as they are.
    const bool einstell = m_Einstellwert.GetValue() != 0;
    if (rebuild || einstell)
        InterpolateEinstellwerte(true);
    if (rebuild)
        ApplyCurveReferences();
    else if (curves)
        SetCurveReferences(einstell);
    return StructureRecord(*this) != before;
}

// ---------------------------------------------------------------- curves of a shared chimney

void CWaerme::ChooseCurveType() {
    // The fuel number decides the type; a number outside the ranges keeps the present one. The
    // appliance kind is replaced for an appliance not yet entered, and for fuel 13 in every case.
    const int n = Brennstoff().nBrstNr;
    const bool isNew = GetOwnerStatus() == VRQ_UNGEPRUEFT;
    int type = m_Kennlinie.GetTyp();
    int kind = m_Art.GetValue();
    auto newKind = [&](int k) {
        if (isNew)
            kind = k;
    };
    // Has to be tested before the range 1 to 5, which contains 2 and 4; the next branch is thus
    // left with 1, 3 and 5.
    if (n == 0 || n == 2 || n == 4) {
        type = 3;
        newKind(0);
    } else if (n >= 1 && n <= 5) {
        type = 2;
        newKind(0);
    } else if (n >= 6 && n <= 10) {
        type = 1;
        newKind(0);
    } else if (n == 11 || n == 12) {
        type = 0;
        newKind(1);
    } else if (n == 13) {
        // pellets: a special boiler keeps its curves, any other appliance is a stove
        if (isNew || type == 3) {
            type = 3;
            kind = 3;
        } else {
            type = 0;
            kind = 1;
        }
    } else if (n >= 14 && n <= 16) {
        type = 0;
        newKind(0);
    }
    m_Kennlinie.SetTyp(type);
    m_Art.SetValue(kind);
    // Kind and fuel number share one key, the kind in the upper 16 bits: kind 1 with fuel 13 gives
    // 65536 + 13 = 65549.
    m_Kennlinie.SetSchluessel((kind << 16) | (n & 0xFFFF));
}

// Unlike ChooseCurveType this takes the kind as given and leaves m_Art unchanged, so a stored
// appliance keeps its kind. The type can differ in turn: fuels 6 to 10 give type 3 for a kind
// other than 0, and fuels 11 to 16 give type 3 for kind 3.
void CWaerme::TakeCurveTypeOfKind() {
    const int n = Brennstoff().nBrstNr;
    // A negative kind counts as 0, otherwise its sign bits would fill the upper half of the key.
    const int kind = std::max(0, static_cast<int>(m_Art.GetValue()));
    int type = m_Kennlinie.GetTyp();
    if (n == 0 || n == 2 || n == 4)
        type = 3;
    else if (n >= 1 && n <= 5)
        type = 2;
    else if (n >= 6 && n <= 10)
        type = kind != 0 ? 3 : 1;
    else if (n >= 11 && n <= 16)
        type = kind == 3 ? 3 : 0;
    m_Kennlinie.SetTyp(type);
    m_Kennlinie.SetSchluessel((kind << 16) | (n & 0xFFFF));
}

void CWaerme::ApplyCurveReferences() {
    if (m_KennlinienModus.GetValue() != 0)
        return;
    // The presets come first so that the appliance's own values, written next, replace the preset
    // references.
    m_Kennlinie.OnValueEdited(nullptr); // the presets of the type
    SetCurveReferences(true);
}

// Writes references without loading presets, which lets RederiveStructureValues update built
// curves and keep their presets. With settingValue false the references of the setting-value set
// remain as they were.
void CWaerme::SetCurveReferences(bool settingValue) {
    CWRZKennlinie &k = m_Kennlinie;
    k.SetReferenceValue(KL_TEMP_VL, m_Tw.GetValue());
    k.SetReferenceValue(KL_TEMP_TL, m_Tw_TL.GetValue());
    // an overpressure appliance counts with no draught unless the setting says otherwise
    const bool zero = m_PwuFlag != 0 && theApp.GetProfileInt("WRZ", "PwuModus", 0) == 0;
    k.SetReferenceValue(KL_DRUCK_VL, zero ? 0.0 : m_Pw.GetValue());
    k.SetReferenceValue(KL_DRUCK_TL, zero ? 0.0 : m_Pw_TL.GetValue());
    if (settingValue) {
        k.SetReferenceValue(KL_TEMP_EW, m_Tw_EW.GetValue());
        k.SetReferenceValue(KL_DRUCK_EW, zero ? 0.0 : m_Pw_EW.GetValue());
    }
}

// ---------------------------------------------------------------- proposals

void CWaerme::SetProposal(CWerte *value) {
    const bool multi = IsMultiOccupancy();
    // Used after a proposal that other values depend on. CalcDerivedValues may itself call
    // SetProposal for m_Tw, but that branch does not derive further, so the calls end there.
    auto thenDerive = [this]() {
        CalcDerivedValues();
        InterpolateEinstellwerte();
    };
    auto massenstrom = [&](CWDouble &m, const CWDouble &vol, const CWDouble &qf, const CWDouble &co2,
                           const CWDouble &tw) {
        if (m_VolFlag)
            m.SetValue(CalcMassenstromAusVolumen(vol.GetValue(), co2.GetValue(), tw.GetValue()));
        else
            m.SetValue(CalcMassenstromAusQf(qf.GetValue(), co2.GetValue()));
        m.SetState(WS_PROGRAMM);
    };
    short state = 2;
    // The value is identified by its address, so it has to be a member of this object; another
    // pointer changes nothing. Where the full-load or part-load output is needed and is zero,
    // efficiency, heat input and CO2 keep their values.
    if (value == &m_Eta || value == &m_Eta_TL) {
        CWDouble &eta = static_cast<CWDouble &>(*value);
        const double q = value == &m_Eta ? m_Qn.GetValue() : m_Qn_TL.GetValue();
        if (q != 0.0) {
            eta.SetValue(CalcWirkungsgrad(q, &state));
            eta.SetState(state);
            thenDerive();
        }
    } else if (value == &m_Qf || value == &m_Qf_TL) {
        const bool voll = value == &m_Qf;
        CWDouble &eta = voll ? m_Eta : m_Eta_TL;
        CWDouble &qf = voll ? m_Qf : m_Qf_TL;
        const double q = voll ? m_Qn.GetValue() : m_Qn_TL.GetValue();
        if (q != 0.0) {
            eta.SetValue(CalcWirkungsgrad(q, &state));
            eta.SetState(state);
            if (eta.GetValue() != 0.0)
                qf.SetValue(100.0 / eta.GetValue() * q);
            // Marked as set by the program before deriving: an input still counted as entered
            // would, with m_QfFlag set, make the chain compute the efficiency from it.
            qf.SetState(WS_PROGRAMM);
            thenDerive();
        }
    } else if (value == &m_CO2 || value == &m_CO2_TL) {
        CWDouble &co2 = static_cast<CWDouble &>(*value);
        const double q = value == &m_CO2 ? m_Qn.GetValue() : m_Qn_TL.GetValue();
        if (q != 0.0) {
            co2.SetValue(CalcCO2(q, &state));
            co2.SetState(state);
            thenDerive();
        }
    } else if (value == &m_M) {
        if (m_CO2.GetValue() != 0.0 || m_VolFlag) {
            massenstrom(m_M, m_Vol, m_Qf, m_CO2, m_Tw);
            thenDerive();
        }
    } else if (value == &m_M_TL) {
        if (m_CO2_TL.GetValue() != 0.0) {
            massenstrom(m_M_TL, m_Vol_TL, m_Qf_TL, m_CO2_TL, m_Tw_TL);
            thenDerive();
        }
    } else if (value == &m_Tw) {
        m_Tw.SetValue(m_Kennlinie.ResetReference(KL_TEMP_VL));
        m_Tw.SetState(WS_PROGRAMM);
    } else if (value == &m_Pw) {
        if (m_Qn.GetValue() != 0.0) {
            m_Pw.SetValue(CalcFoerderdruck(m_Qn.GetValue(), &state, 0));
            m_Pw.SetState(state);
            m_Pwo.SetValue(-m_Pw.GetValue());
        } else if (AnlagenArt() == 1) {
            m_Pw.SetValue(CalcFeuerraumZug(0.0));
            m_Pwo.SetValue(-m_Pw.GetValue());
            m_Pw.SetState(WS_PROGRAMM);
        }
    } else if (value == &m_LuftAbgas) {
        CalcLuftAbgasVerhaeltnis();
        m_LuftAbgas.SetState(WS_PROGRAMM);
    } else if (value == &m_Qn_TL) {
        EstimateTeillastValues();
    } else if (value == &m_Tw_TL) {
        m_Tw_TL.SetValue(m_Tw.GetValue() * 2.0 / 3.0);
        m_Tw_TL.SetState(WS_PROGRAMM);
    } else if (value == &m_Pw_TL) {
        if (m_Qn_TL.GetValue() != 0.0) {
            m_Pw_TL.SetValue(CalcFoerderdruck(m_Qn_TL.GetValue(), &state, 1));
            m_Pw_TL.SetState(state);
            m_Pwo_TL.SetValue(-m_Pw_TL.GetValue());
            // Part load may not ask for more draught than full load. A higher proposal is replaced
            // by the full-load draught and gets state 0, so later derivations treat it as entered
            // and leave it. In a shared chimney the curve reference receives the same limited
            // value.
            if (m_Pw_TL.GetValue() > m_Pw.GetValue()) {
                m_Pw_TL.SetValue(m_Pw.GetValue());
                m_Pw_TL.SetState(0);
                m_Pwo_TL.SetValue(-m_Pw.GetValue());
                if (multi)
                    m_Kennlinie.SetReferenceValue(KL_DRUCK_TL, m_Pw_TL.GetValue());
            }
        }
    }
}

// ---------------------------------------------------------------- dependent limits

void CWaerme::UpdateDependentValues() {
    const SWrzLimits &l = WrzLimits();
    const BRSTSATZ &f = Brennstoff();
    const int art = AnlagenArt();
    // 1.
    m_CO2.SetLimits(l.CO2min, f.dCO2Max);
    // 2.
    m_Pw.SetMax(m_PwuFlag ? l.Pwumax : l.Pwmax);
    // An open fireplace leaves here with the limits of CO2, draught maximum and mass flow; the
    // output, volume and part-load limits below are not touched for it.
    if (art == 1) {
        m_M.SetLimits(l.Mmin, l.Mmax);
        return;
    }
    // 3.
    m_M.SetLimits(l.Mmin, l.Mmax);
    // These general limits have to be set before the part-load step, which narrows some of them
    // again; in the other order the narrowed bounds would be lost.
    m_Vol.SetLimits(l.Volmin, l.Volmax);
    m_Qn.SetLimits(l.Qnmin, l.Qnmax);
    m_Tw.SetMax(l.Twmax);
    if (art != 2)
        m_Tw.SetMin(l.Twmin);
    m_Pw.SetMin(l.Pwmin);
    m_Pwo.SetLimits(l.Pwumin, l.Pwumax);
    // 4. part load never above full load, full load never below part load
    if (m_Teillast.GetValue()) {
        if (m_VolFlag) {
            m_Vol_TL.SetMax(m_Vol.GetValue() != 0.0 ? m_Vol.GetValue() : l.Volmax);
            m_Vol.SetMin(m_Vol_TL.GetValue() != 0.0 ? m_Vol_TL.GetValue() : l.Volmin);
        } else {
            // Each load bounds the other: with outputs of 30 and 10, part load may go up to 30 and
            // full load down to 10. A zero means nothing entered yet, and the general limit
            // applies instead.
            m_Qn_TL.SetMax(m_Qn.GetValue() != 0.0 ? m_Qn.GetValue() : l.Qnmax);
            m_Qn.SetMin(m_Qn_TL.GetValue() != 0.0 ? m_Qn_TL.GetValue() : l.Qnmin);
        }
        m_M_TL.SetLimits(l.Mmin, l.Mmax);
        m_Tw_TL.SetMax(m_Tw.GetValue() != 0.0 ? m_Tw.GetValue() : l.Twmax);
        m_Tw.SetMin(m_Tw_TL.GetValue() != 0.0 ? m_Tw_TL.GetValue() : l.Twmin);
        // Without a full-load draught the maximum set in step 2 is taken over, which already
        // depends on the overpressure flag. An entered draught is cut at Pwmax, so the part-load
        // bound cannot exceed that limit.
        m_Pw_TL.SetMax(m_Pw.GetValue() != 0.0 ? std::min(m_Pw.GetValue(), l.Pwmax) : m_Pw.GetMax());
        m_Pw.SetMin(m_Pw_TL.GetValue() != 0.0 ? std::min(m_Pw_TL.GetValue(), l.Pwmax) : 0.0);
        m_Pwo.SetMin(m_Pwo_TL.GetValue() != 0.0 ? std::min(m_Pwo_TL.GetValue(), l.Pwumax) : 0.0);
        m_Pwo_TL.SetMax(m_Pwo.GetValue() != 0.0 ? std::min(m_Pwo.GetValue(), l.Pwumax) : l.Pwumax);
        if (m_Einstellwert.GetValue())
            m_Qn_EW.SetLimits(m_Qn_TL.GetValue(), m_Qn.GetValue());
    }
    // 5. air connection
    if (m_LuftAnschluss.GetValue() == 1)
        m_Dha.SetMin(m_Dhw.GetValue() + 0.02);
    else if (m_LuftAnschluss.GetValue() == 2)
        m_Dha.SetMin(0.04);
}
