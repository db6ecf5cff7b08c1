// The heat generator's records per operating case, its pressure check and, in multiple
// occupancy, the iteration of its own mass flow along its draught curve.
//
// Every secant step here divides by the change of the residual between two trials; a step
// whose two residuals are equal has no slope and takes the fixed trial step instead (or, in
// the curve solver, ends the solve as not solved) rather than dividing by zero.

#include <algorithm>
#include <cmath>
#include <limits>

#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "appliances/WaermeIntern.h"
#include "components/IZuluftRaum.h"
#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"

namespace {

constexpr int kMaxSecantSchritte = 100;

double Polynom(const double c[5], double x) {
    return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x + c[4] * x * x * x * x;
}

} // namespace

// ---------------------------------------------------------------- draught curve

double CWaerme::EvalDruckKennlinie(int s, int nominal, double m) {
    if (nominal && m_PwuFlag) {
        if (s == 1) {
            if (m_bSaugerFall)
                return m_SaugerPw;
            return m_Einstellwert.GetValue() ? m_Pw_EW.GetValue() : m_Pw.GetValue();
        }
        if (s == 2)
            return m_Pw_TL.GetValue();
    }
    double c[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double mRef = 1.0;
    if (!GetDruckKennlinie(s, c, &mRef)) {
        for (double &v : c)
            v = 0.0;
        mRef = 1.0;
    }
    if (m <= 0.0)
        m = m_MBer.GetValue();
    const double x = nominal ? 1.0 : (mRef != 0.0 ? m / mRef : 0.0);
    return Polynom(c, x);
}

bool CWaerme::SolveMassenstrom(int s, double p, double &m) {
    double c[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double mRef = 1.0;
    if (!GetDruckKennlinie(s, c, &mRef)) {
        for (double &v : c)
            v = 0.0;
        mRef = 1.0;
    }
    if (mRef == 0.0)
        return false;
    if (c[0] == 0.0 && c[1] == 0.0) {
        if (c[2] == 0.0 && c[3] == 0.0 && c[4] == 0.0)
            return false;
        if (c[3] == 0.0 && c[4] == 0.0 && p > 0.0 && c[2] > 0.0) {
            m = mRef * std::sqrt(p / c[2]);
            return true;
        }
    }
    auto F = [&](double mm) { return Polynom(c, mm / mRef) - p; };
    double mPrev = m;
    double fPrev = F(mPrev);
    double mm = m + 0.1;
    double f = F(mm);
    int schritte = 0;
    while (std::fabs(f) >= 0.01) {
        if (++schritte >= kMaxSecantSchritte || f == fPrev) {
            // no slope between the two trials: the curve gives no answer from here
            m = mm;
            return false;
        }
        const double mNeu = mPrev - fPrev * (mm - mPrev) / (f - fPrev);
        mPrev = mm;
        fPrev = f;
        mm = mNeu;
        if (!std::isfinite(mm)) {
            m = mm;
            return false;
        }
        f = F(mm);
    }
    m = mm;
    return mm > 0.0 && std::isfinite(mm);
}

// ---------------------------------------------------------------- histories

int CWaerme::FindMinResidualIndex() const {
    int best = -1;
    double bestAbs = 99999999.0;
    for (size_t i = 0; i < m_Iterationen[0].size(); ++i) {
        const double a = std::fabs(m_Iterationen[0][i]);
        if (a < bestAbs) {
            bestAbs = a;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int CWaerme::SelectBestIteration(bool clear) {
    int best = -1;
    double bestAbs = 0.0;
    for (size_t i = 0; i < m_Iterationen[0].size(); ++i) {
        const double a = std::fabs(m_Iterationen[0][i]);
        if (best < 0 || a < bestAbs) {
            best = static_cast<int>(i);
            bestAbs = a;
            if (i < m_Iterationen[1].size())
                m_MSchaetzung = m_Iterationen[1][i];
        }
    }
    if (clear) {
        m_Iterationen[0].clear();
        m_Iterationen[1].clear();
    }
    return best;
}

void CWaerme::UpdateMassenstromEstimate(short caseCode, int runIndex) {
    const CRechnen *r = m_Faelle[0].GetAtOrNull(runIndex);
    if (r && r->m_dWert0 == 0.0)
        r = m_Faelle[1].GetAtOrNull(runIndex);
    if (!r)
        return;
    caseCode = NormalizeCaseCode(caseCode);
    const double available = r->m_dDruck3, demand = r->m_dDruck2;
    if (std::fabs(available - demand) < 2.0)
        return;
    double d = r->m_Massenstrom;
    if (d <= 0.0)
        d = m_MSchaetzung;
    if (d <= 0.0)
        return;
    const int s = (caseCode & LF_SAUGER) ? 1 : (caseCode & 3);
    // a failed solve leaves its last trial in d, which may lie below zero: the appliance in
    // operation halves the flow it started from, so its estimate stays a flow
    const double start = d;
    if (SolveMassenstrom(s, available - (demand - r->m_dDruck1), d))
        m_MSchaetzung = d;
    else
        m_MSchaetzung = m_InBetrieb ? start * 0.5 : 1e-9;
}

// ---------------------------------------------------------------- pressure check

void CWaerme::BalancePressures(double *demand, double *draught, double *res, double *res2, double pAppliance,
                               double pTotal, double pDemandIn, double pAir, double pAvailable,
                               double pDemandPrev, double pAvailablePrev) {
    const double e = pTotal + pDemandIn + pAir + pAppliance;
    if (demand)
        *demand = e;
    if (draught)
        *draught = pAvailable - (pTotal + pDemandIn + pAir);
    if (res)
        *res = pAvailable - e;
    if (res2)
        *res2 = pAvailablePrev - pDemandPrev;
}

double CWaerme::AirSupplyPressure(const CAbgasZustand &in, CAufBauE *aufbau) {
    if (aufbau && aufbau->IsRoomSealed())
        return in.m_dDruck[DS_SUMME_LUFT];
    if (m_pAufRaumMF && IsMultiOccupancy()) {
        // the room of the appliance's position, with the P_L its appliances draw in this case
        return m_pAufRaumMF->m_dPl;
    }
    if (IZuluftRaum *raum = ZuluftRaum())
        return raum->GetFoerderdruckZuluft(m_AbgasZustand, aufbau);
    return 0.0;
}

double CWaerme::OutletResistance(const CAbgasZustand &in, CRechnen &R) {
    const double rhoJ = in.m_Abzweig.m_dRho, wJ = in.m_Abzweig.m_dW;
    if (in.m_Abzweig.m_nArt == AB_ABZWEIG) {
        R.m_P23.SetValue(0.0);
        R.m_PG.SetValue(0.0);
        double z = 0.0;
        const CAbzweigDaten &j = in.m_Abzweig;
        if (j.m_Zeta.m_nTyp == ZT_ABZWEIG) {
            z = CZeta::Zeta13(j.m_dFlaecheVereint, j.m_dFlaecheAbzweig, j.m_dMassenstromVereint,
                              R.m_Massenstrom, j.m_dWinkel);
        } else {
            z = j.m_Zeta.m_nTyp != 0 ? CZeta::EntryZeta(j.m_Zeta) : j.m_Zeta.m_Zeta.GetValue();
        }
        R.m_Zeta13.SetValue(z);
        R.m_P13.SetValue(z * rhoJ / 2.0 * wJ * wJ);
    }
    // the outlet transition
    if (m_ANachbar.GetValue() > m_AStutzen.GetValue()) {
        R.CalcWiderstandsdruck(m_LStutzen.GetValue(), m_Dhw.GetValue(), m_ZetaStutzen.GetValue());
        R.CalcVelocityChangePressure2(rhoJ, wJ);
    }
    if (R.GetGrunddaten())
        R.CalcTotalWiderstandsdruck();
    return R.m_PR.GetValue();
}

bool CWaerme::BalanceOverpressure(const CAbgasZustand &in, CRechnen &R, const CAufBauE *aufbau, bool modus,
                                  double U, double N, double rTot, double pL, double &E, double &dL,
                                  double &res, double &resPrev) {
    const double pAv = in.m_dDruck[DS_SUMME_SCHORN];
    const double pDem = in.m_dDruck[DS_SUMME_VERB];
    const bool ueberstroem = aufbau && aufbau->m_UeberStroem.GetValue() != 0;
    if (ueberstroem) {
        E = pDem + in.m_dDruck[DS_SUMME_LUFT_VERB];
        if (-E - N < 0.0 || modus) {
            R.m_dDruck1 = U;
            BalancePressures(&E, &dL, &res, &resPrev, U, rTot, pDem, pL, pAv, m_PBedarfVorher,
                             m_PVerfuegbarVorher);
            R.m_dDruck2 = E;
        } else {
            res = 0.0;
            R.m_dDruck1 = pAv - (pDem + pL);
            R.m_dDruck2 = R.m_dDruck3;
            R.m_dFoerderdruckZuluft -= in.m_dDruck[DS_SUMME_LUFT_VERB];
        }
    } else if (res - N < 0.0) {
        R.m_dDruck1 = U;
        BalancePressures(&E, &dL, &res, &resPrev, U, rTot, pDem, pL, pAv, m_PBedarfVorher,
                         m_PVerfuegbarVorher);
        R.m_dDruck2 = E;
        return false;
    } else if (!modus) {
        R.m_dDruck1 = res;
        R.m_dDruck2 = E + res;
        res = 0.0;
    }
    return true;
}

void CWaerme::StepMassenstrom(CRechnen &R, int s, int n, const CAufBauE *aufbau, double pAv, double E,
                              double dL) {
    const double M = GetMassenstrom(s);
    if (m_SchrittBegonnen == 0.0) {
        double mNeu = R.m_Massenstrom + m_Schrittweite;
        if (mNeu < 0.0)
            mNeu = R.m_Massenstrom - m_Schrittweite;
        R.m_Massenstrom = mNeu;
        m_SchrittBegonnen = 1.0;
        m_MVorher = m_MBer.GetValue();
        m_MBer.SetValue(R.m_Massenstrom);
        m_AbgasZustand.m_nAlleErfuellt = 0;
        m_PVerfuegbarVorher = pAv;
        m_PBedarfVorher = E;
        return;
    }
    double teiler = 1.0;
    if (m_Kennlinie.GetTyp() == 0) {
        teiler = n;
        if (aufbau && aufbau->m_UeberStroem.GetValue() != 0 && m_AlleAus)
            teiler = n - 1;
        if (teiler == 0.0)
            teiler = 1.0;
    }
    const double dm = R.m_Massenstrom - m_MVorher;
    const double fNeu = pAv - E;
    const double fAlt = m_PVerfuegbarVorher - m_PBedarfVorher;
    double mNeu = 0.0;
    if (dm != 0.0 && fNeu != fAlt) {
        mNeu = m_MVorher - fAlt * dm / (fNeu - fAlt) / teiler;
    } else {
        // no slope between the two trials: step on by the trial step
        mNeu = R.m_Massenstrom + m_Schrittweite;
        if (mNeu < 0.0)
            mNeu = R.m_Massenstrom - m_Schrittweite;
    }
    bool angenommen = std::isfinite(mNeu) &&
                      (m_InBetrieb ? (mNeu >= 0.0 && mNeu >= std::fabs(mNeu - M) / 10.0 && mNeu <= 10.0 * M)
                                   : (mNeu >= 0.0 && mNeu <= 10.0 * M));
    if (!angenommen && m_InBetrieb) {
        double mTry = R.m_Massenstrom;
        if (SolveMassenstrom(s, dL, mTry)) {
            mNeu = mTry;
        } else {
            mNeu = 1.1 * R.m_Massenstrom;
            if (mNeu > 100.0 * M)
                mNeu = 1.1 * M;
        }
        angenommen = true;
    } else if (!angenommen) {
        double mTry = std::isfinite(mNeu) ? mNeu : R.m_Massenstrom;
        const bool geloest = SolveMassenstrom(s, dL, mTry);
        if ((geloest || std::fabs(dL) <= 5.0) && mTry >= 0.0 && std::isfinite(mTry)) {
            mNeu = mTry;
            angenommen = true;
        } else {
            // restart from the best trial so far
            const int i = SelectBestIteration(false);
            R.m_Massenstrom = i >= 0 ? m_Iterationen[1][static_cast<size_t>(i)] : 2e-9;
            m_Schrittweite = 1e-7;
            R.m_nAbbruch = 1;
            m_MVorher = m_MBer.GetValue();
            m_MBer.SetValue(R.m_Massenstrom);
            m_AbgasZustand.m_nAlleErfuellt = 0;
            m_PVerfuegbarVorher = pAv;
            m_PBedarfVorher = E;
            m_SchrittBegonnen = 0.0;
            return;
        }
    }
    if (m_SaugerBetrieb && m_InBetrieb && mNeu < M) {
        mNeu = M;
        m_Fixiert = 1;
    }
    R.m_Massenstrom = mNeu;
    m_AbgasZustand.m_nAlleErfuellt = 0;
    m_MVorher = m_MBer.GetValue();
    m_MBer.SetValue(R.m_Massenstrom);
    m_PVerfuegbarVorher = pAv;
    m_PBedarfVorher = E;
}

CAbgasZustand *CWaerme::CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) {
    if (!in)
        return &m_AbgasZustand;
    CAufBauE *aufbau = AufBauE();
    // 1.
    const int n = theApp.QueryDocInfo(DI_ANZAHL_WRZ).AsInt();
    const bool modus = theApp.GetProfileInt("WRZ", "PwuModus", 0) != 0;
    bool ok = true;
    // 2.
    caseCode = NormalizeCaseCode(caseCode);
    const int s = (caseCode & LF_SAUGER) ? 1 : (caseCode & 3);
    m_bSaugerFall = (caseCode & LF_SAUGER) && !m_Einstellwert.GetValue() && IsSaugerGruppe();
    // 3.
    const int array = in->m_Abzweig.m_nMFTemperaturLauf ? 1 : 0;
    CRechnen &R = Fall(array, runIndex);
    if (R.m_nZaehler == 0) {
        m_Iterationen[0].clear();
        m_Iterationen[1].clear();
    }
    ++R.m_nZaehler;
    R.m_nAbbruch = 0;
    m_AbgasZustand.CopyFrom(*in);
    // 4. the appliance's path is shut
    if (!m_InBetrieb &&
        theApp.QueryDocInfo(DI_VERB_GESCHLOSSEN, CDocInfoArg(static_cast<CObject *>(this))).AsInt() == 1) {
        m_AbgasZustand.m_nAlleErfuellt &= 1;
        return &m_AbgasZustand;
    }
    // What arrives from the chimney side: the draught the chimney sections provide and the
    // demand of the connecting pieces between them and the appliance.
    const double pAv = in->m_dDruck[DS_SUMME_SCHORN];
    const double pDem = in->m_dDruck[DS_SUMME_VERB];
    // 5. the appliance's own need
    const double U = EvalDruckKennlinie(s, 0, 0.0);
    double dA = U;
    R.m_dDruck1 = U;
    const double N = EvalDruckKennlinie(s, 1, 0.0);
    R.m_dWert3 = N;
    if (!modus && m_InBetrieb && N < 0.0) {
        dA = 0.0;
        R.m_dDruck1 = 0.0;
    }
    // 6. the air side
    const double pL = AirSupplyPressure(*in, aufbau);
    R.m_dFoerderdruckZuluft = pL;
    if (m_SaugerBetrieb) {
        if (GetBrennerGruppe() == 1) {
            dA += 20.0;
            R.m_dDruck1 += 20.0;
        }
        m_Fixiert = 1;
    }
    // 7., 8. the branch of a junction and the outlet transition
    const double rTot = OutletResistance(*in, R);
    // 9. the balance
    double E = 0.0, dL = 0.0, res = 0.0, resPrev = 0.0;
    BalancePressures(&E, &dL, &res, &resPrev, dA, rTot, pDem, pL, pAv, m_PBedarfVorher, m_PVerfuegbarVorher);
    m_AbgasZustand.m_dDruck[DS_SUMME_VERB] = E;
    m_AbgasZustand.m_dDruck[DS_SUMME_LUFT] = pL;
    R.m_dDruck2 = E;
    R.m_dDruck3 = pAv;
    // 10. overpressure
    if (m_InBetrieb && m_PwuFlag &&
        !BalanceOverpressure(*in, R, aufbau, modus, U, N, rTot, pL, E, dL, res, resPrev))
        ok = false;
    // 11. histories
    m_Iterationen[0].push_back(pAv - R.m_dDruck2);
    m_Iterationen[1].push_back(R.m_Massenstrom);
    // 12. converged?
    const bool konvergiert = std::fabs(RoundTo(res, 100)) <= 0.1 || m_Fixiert;
    if (!konvergiert && !flag) {
        // 13. one iteration step
        StepMassenstrom(R, s, n, aufbau, pAv, E, dL);
        return &m_AbgasZustand;
    }
    // 14. final bookkeeping
    if (flag && RoundTo(pAv - R.m_dDruck2, 100) < 0.0)
        ok = false;
    m_MVorher = R.m_Massenstrom;
    m_PVerfuegbarVorher = pAv;
    m_PBedarfVorher = E;
    m_SchrittBegonnen = 0.0;
    if (flag && !ok)
        R.m_Massenstrom = 0.0;
    m_AbgasZustand.m_nAlleErfuellt &= 1;
    return &m_AbgasZustand;
}

// ---------------------------------------------------------------- reading the records

void CWaerme::GetCaseResult(int runIndex, short caseCode, int *id1, int *id2, double *available,
                            double *demand, double *mRef, double *m, double *pAir, int *ok, int iterLimit) {
    auto zero = [&]() {
        for (double *d : {available, demand, mRef, m, pAir})
            if (d)
                *d = 0.0;
        for (int *i : {id1, id2, ok})
            if (i)
                *i = 0;
    };
    const CRechnen *r = runIndex >= 0 ? m_Faelle[0].GetAtOrNull(runIndex) : nullptr;
    if (!r) {
        zero();
        return;
    }
    const bool pumax = (caseCode & LF_MAX_UNTERDRUCK) != 0;
    const short code = NormalizeCaseCode(static_cast<short>(caseCode & ~LF_MAX_UNTERDRUCK));
    const bool voll = code == LF_VOLLLAST;
    const CAufBauE *aufbau = AufBauE();
    const bool ueberdruck = aufbau && aufbau->m_Druck.GetValue() != 0;
    if (id1)
        *id1 = GetId1() - 1;
    if (id2)
        *id2 = GetId2() - 1;
    double a = 0.0, b = 0.0;
    if (!pumax) {
        a = r->m_dDruck3;
        b = r->m_dDruck2;
        if (ueberdruck) {
            a = -a;
            b = -b;
        }
    } else {
        // The limit compares draughts at the appliance's outlet: the record's p is the draught
        // there when the appliance's flow was balanced against the chimney, or, with its
        // overpressure entry, the draught the chimney leaves it. A draught appliance in an
        // overpressure make-up keeps its nominal flow, and its p is only what its own curve
        // asks there; the draught the chimney leaves it is the available pressure less what
        // the path needs besides the appliance.
        a = r->m_dDruck1;
        if (ueberdruck && !m_PwuFlag)
            a = r->m_dDruck3 - (r->m_dDruck2 - r->m_dDruck1);
        // The limit is the appliance's: a largest draught, or with the appliance's
        // overpressure entry the smallest overpressure, which as a draught is its negative,
        // whatever the make-up's operation (the calculation of the case reads it so too).
        b = voll ? m_PuMax.GetValue() : m_PuMax_TL.GetValue();
        if (m_PwuFlag)
            b = -b;
    }
    if (theApp.QueryDocInfo(DI_SAUGER_AUS).AsInt() != 0)
        a = b;
    if (available)
        *available = a;
    if (demand)
        *demand = b;
    if (mRef)
        *mRef = voll ? m_M_EW.GetValue() : m_M_TL.GetValue();
    if (m)
        *m = r->m_Massenstrom;
    if (pAir)
        *pAir = r->m_dFoerderdruckZuluft;
    if (ok)
        *ok = (r->m_nZaehler >= iterLimit || r->m_nAbbruch) ? 0 : 1;
}

double CWaerme::SmallestDraughtReserve() const {
    const CAufBauE *aufbau = AufBauE();
    const double sign = aufbau && aufbau->m_Druck.GetValue() != 0 ? -1.0 : 1.0;
    double least = std::numeric_limits<double>::infinity();
    for (int i = 0; i < m_Faelle[0].GetSize(); ++i) {
        const CRechnen *r = m_Faelle[0].GetAtOrNull(i);
        // a run the appliance stood still in, or left no flow, asks nothing of the chimney
        if (!r || !r->m_nFlag || !(r->m_Massenstrom > 0.0))
            continue;
        const double reserve = sign * (r->m_dDruck3 - r->m_dDruck2);
        if (std::isfinite(reserve))
            least = std::min(least, reserve);
    }
    return least;
}

int CWaerme::GetNextCaseResult(int *pos, short caseCode, int *id1, int *id2, double *available,
                               double *demand, double *mRef, double *m, double *pAir, int *ok,
                               int iterLimit) {
    if (ok)
        *ok = 1;
    const bool teil = (caseCode & LF_TEILLAST) != 0;
    if ((teil && (!m_Teillast.GetValue() || m_Einstellwert.GetValue())) || !pos ||
        !m_Faelle[0].GetAtOrNull(*pos)) {
        if (ok)
            *ok = 0;
        return 0;
    }
    for (int i = *pos; i < m_Faelle[0].GetSize(); ++i) {
        const CRechnen *r = m_Faelle[0].GetAtOrNull(i);
        if (r && r->m_nFlag) {
            GetCaseResult(i, caseCode, id1, id2, available, demand, mRef, m, pAir, ok, iterLimit);
            *pos = i;
            break;
        }
    }
    return 1;
}

bool CWaerme::GetCaseValue(int blockFlag, int runIndex, int kind, double *value) const {
    const CRechnen *r = runIndex >= 0 ? m_Faelle[blockFlag ? 1 : 0].GetAtOrNull(runIndex) : nullptr;
    if (!r) {
        if (value)
            *value = 0.0;
        return false;
    }
    double v = 0.0;
    switch (kind) {
    case 1:
        v = r->m_To.GetValue();
        break;
    case 2:
        v = r->m_WA.GetValue();
        break;
    case 3:
        v = r->m_RhoA.GetValue();
        break;
    case 4:
        v = r->m_Massenstrom;
        break;
    case 5:
        v = r->m_R.GetValue();
        break;
    case 6:
        v = r->m_W.GetValue();
        break;
    case 7:
        v = r->m_Rho.GetValue();
        break;
    case 8:
        v = r->m_PH.GetValue() - r->m_PR.GetValue();
        break;
    case 9:
        v = r->m_Cp.GetValue();
        break;
    default:
        break;
    }
    if (value)
        *value = v;
    return true;
}

double CWaerme::FindCaseValue(int caseBits) const {
    for (const auto &r : m_Faelle[0])
        if (r && (r->m_Fall & caseBits & ~LF_MAX_UNTERDRUCK))
            return r->m_dDruck1;
    return 0.0;
}

void CWaerme::ResetCaseFlags(int runIndex) {
    if (runIndex > m_LetzterFall || runIndex < 0)
        return;
    for (auto &faelle : m_Faelle)
        if (CRechnen *r = faelle.GetAtOrNull(runIndex))
            r->m_nZaehler = 0;
    m_SchrittBegonnen = 0.0;
    m_MVorher = 0.0;
}

void CWaerme::SetCaseMark(unsigned char mark, int runIndex) {
    if (runIndex > m_LetzterFall || runIndex < 0)
        return;
    for (auto &faelle : m_Faelle)
        if (CRechnen *r = faelle.GetAtOrNull(runIndex))
            r->m_nAbbruch = mark;
}

double CWaerme::ClampToUeberdruck(int runIndex, int caseBits, double x) {
    double po = 0.0;
    if (caseBits & LF_VOLLLAST)
        po = m_Pwo_EW.GetValue();
    else if (caseBits & LF_TEILLAST)
        po = m_Pwo_TL.GetValue();
    else
        return 0.0;
    CRechnen &r = Fall(0, runIndex);
    if (x >= po) {
        r.m_dDruck1 = 0.0;
        return po;
    }
    if (po > 0.0 && x >= 0.0) {
        r.m_dDruck1 = po - x;
        return x;
    }
    r.m_dDruck1 = po;
    return 0.0;
}

void CWaerme::AddAirMassenstrom(int runIndex, int, double *sumRef, double *sum) {
    const CRechnen *r = runIndex >= 0 ? m_Faelle[0].GetAtOrNull(runIndex) : nullptr;
    if (!r)
        return;
    double m = r->m_Massenstrom;
    if (m <= 0.0)
        if (const CRechnen *r2 = m_Faelle[1].GetAtOrNull(runIndex))
            m = r2->m_Massenstrom;
    if (sum)
        *sum += m;
    if (sumRef)
        *sumRef += m_M_EW.GetValue();
}
