// The pressure pass of a pipe section: friction and form resistance, velocity change and
// junction terms of the run record, total resistance and draught, the pressure of the
// combustion-air side, and the running sums of the outgoing state that the chimney head
// evaluates.

#include <cmath>

#include "components/CRohr.h"
#include "components/CUeberStroem.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "model/RunEntries.h"
#include "settings/DocQuery.h"

namespace {

// A pressure gain enters the air side's total unchanged, a loss with the fixed factor 1.2.
double Safety12(double p) {
    return p < 0.0 ? p : 1.2 * p;
}

} // namespace

void CRohr::CalcJunctionTerms(CRechnen &rec, const CAbzweigDaten &j) {
    const double dyn = j.m_dRho / 2.0 * j.m_dW * j.m_dW;
    rec.m_Zeta13.SetValue(0.0);
    rec.m_P13.SetValue(0.0);
    rec.m_Zeta23.SetValue(0.0);
    rec.m_P23.SetValue(0.0);
    if (j.m_nArt == AB_DURCHGANG) {
        const double z =
            j.m_dMassenstromVereint > 0.0
                ? m_Zeta.CalcZeta23(-1, j.m_dFlaecheVereint, j.m_dFlaecheAbzweig, j.m_dMassenstromVereint,
                                    j.m_dMassenstromAbzweig, j.m_dWinkel)
                : 0.0;
        rec.m_Zeta13.SetValue(z);
        rec.m_P13.SetValue(z * dyn);
    } else if (j.m_nArt == AB_ABZWEIG) {
        double z = 0.0;
        if (j.m_Zeta.m_nTyp == ZT_ABZWEIG) {
            z = m_Zeta.CalcZeta13(-1, j.m_dFlaecheVereint, j.m_dFlaecheAbzweig, j.m_dMassenstromVereint,
                                  j.m_dMassenstromAbzweig, j.m_dWinkel);
        } else {
            z = j.m_Zeta.m_nTyp != 0 ? CZeta::EntryZeta(j.m_Zeta) : j.m_Zeta.m_Zeta.GetValue();
        }
        rec.m_Zeta23.SetValue(z);
        rec.m_P23.SetValue(z * dyn);
    }
}

double CRohr::AirSidePressureOfCase(CAbgasZustand &S, short caseCode, short runIndex, CRechnen &rec,
                                    CAufBauE *aufbau, bool multi, bool verb) {
    if (!verb && !IsSchornClass())
        return 0.0;
    CGrunddaten *gd = Grunddaten();
    auto flag = [aufbau](unsigned f) { return aufbau && aufbau->HasConfigFlag(f); };
    double pAir = 0.0;
    if (m_InGrenzWdw) {
        pAir = CalcAirSidePressure(S, caseCode, runIndex, rec.m_Massenstrom, rec);
        rec.m_dFoerderdruckZuluft = pAir;
        if (m_pVerbLuft)
            m_ZetaSummeSchacht.SetValue(m_pVerbLuft->m_dZetaSumme);
    } else if (verb && (flag(0x1000) || flag(0x3000))) {
        if (multi)
            S.m_dMassenstromL = rec.m_MassenstromL;
        S.m_dZusatzT = gd ? gd->m_dTl.GetValue() : 0.0;
        pAir = CalcAirDuctPressureLoss(S, caseCode, runIndex);
    } else if (!verb && !m_IstAufsatz &&
               (flag(0x2000) || flag(0x3000) ||
                (aufbau && aufbau->m_AbsVerb.GetValue() == -1 && flag(0x1000)))) {
        if (multi)
            S.m_dMassenstromL = rec.m_MassenstromL;
        S.m_dZusatzT = rec.m_Tm.GetValue();
        S.m_dZusatz = rec.m_PH.GetValue();
        pAir = CalcAirDuctPressureLoss(S, caseCode, runIndex);
    } else if (m_Bauart == 3 && m_pVerbLuft && GetAirArea() > 0.0) {
        // The combustion air flows down the annular gap also while the gap's heat is reckoned
        // as that of a still air layer: its pressure loss is the supply's share of the
        // requirement all the same, which a loss of 0 would leave out on the unsafe side.
        if (multi)
            S.m_dMassenstromL = rec.m_MassenstromL;
        pAir = CalcAirSidePressure(S, caseCode, runIndex, rec.m_Massenstrom, rec);
        rec.m_dFoerderdruckZuluft = pAir;
        m_ZetaSummeSchacht.SetValue(m_pVerbLuft->m_dZetaSumme);
    }
    return pAir;
}

void CRohr::AddPressureSums(const CRechnen &rec, CAufBauE *aufbau, bool verb, double pAir, double pH,
                            double pR, double pS) {
    double *sum = m_Abgas.m_dDruck;
    const int hosen = aufbau ? aufbau->m_Hosenstueck.GetValue() : 0;
    if (verb) {
        sum[DS_SUMME_LUFT] += pAir;
        sum[DS_SUMME_LUFT_VERB] += pAir;
        CModul *branch = GetBranch();
        const bool feedsVerbJunction = branch && CString(branch->ClassName()) == "CAbzweige" &&
                                       branch->GetBranch() &&
                                       CString(branch->GetBranch()->ClassName()) == "CVerb";
        if (feedsVerbJunction) {
            if (hosen == 2 && GetId1() == 1)
                sum[DS_SUMME_VERB] += pH - pR - pS;
            else
                sum[DS_SUMME_SCHORN] += pH - pR - pS;
        } else {
            sum[DS_SUMME_VERB] += pR - pH + pS;
            sum[DS_T_OV] = rec.m_To.GetValue();
        }
    } else if (IsSchornClass()) {
        if (hosen == 2 && GetId1() == 1 && aufbau && aufbau->m_HosenNorm.GetValue() == 0)
            sum[DS_SUMME_VERB] += pR - pH + pS;
        else
            sum[DS_SUMME_SCHORN] += pH - pR - pS;
        const CRechnen *recT = m_RechnenV[m_Lauf];
        if (recT) {
            sum[DS_ALPHA_I] = recT->m_AlphaI.GetValue() + recT->m_AlphaK;
            sum[DS_K] = recT->m_k.GetValue();
            sum[DS_TP] = recT->m_Tp.GetValue();
            sum[DS_TG_ZUSCHLAG] = recT->m_TpZuschlag.GetValue();
        }
        sum[DS_RW] = m_Wdw.GetValue();
        sum[DS_DH] = m_Dh.GetValue();
        sum[DS_ALPHA_A] = m_AlphaA.GetValue();
        sum[DS_RAUHIGKEIT] = m_Rauigkeit.GetValue();
        sum[DS_S] = m_Wangendicke.GetValue();
        sum[DS_WM] = rec.m_W.GetValue();
        sum[DS_WO] = rec.m_WA.GetValue();
        sum[DS_SUMME_H] += m_LSchacht.GetValue() + m_H.GetValue();
        sum[DS_SUMME_LUFT] += pAir;
    }
    sum[DS_SUMME_GESAMT] += pR - pH + pS;
}

void CRohr::SetOutgoingJunction(CRechnen &rec, short runIndex) {
    CAbzweigDaten &out = m_Abgas.m_Abzweig;
    out.m_dW = rec.m_W.GetValue();
    out.m_dRho = rec.m_Rho.GetValue();
    out.m_dLuftW = rec.m_WL.GetValue();
    out.m_dLuftRho = rec.m_RhoL.GetValue();
    double w = 0.0, rho = 0.0;
    if (rec.m_RhoL.GetValue() == 0.0 && m_pVerbLuft && m_pVerbLuft->GetCaseFlow(runIndex, &w, &rho)) {
        out.m_dLuftW = w;
        out.m_dLuftRho = rho;
    }
    out.m_dLuftTAus = rec.m_ToL.GetValue();
    rec.m_dDruck3 = m_Abgas.m_dDruck[DS_SUMME_SCHORN];
    if (m_HatEintritt) {
        out.m_dMassenstromAbzweig = rec.m_Massenstrom;
        out.m_dFlaecheAbzweig = m_A.GetValue();
        out.m_dWinkel = m_Zeta.Eintrag(0).m_Winkel.GetValue();
        out.m_Zeta.CopyFrom(m_Zeta.Eintrag(0));
        out.m_dLuftFlaecheAbzweig = m_pVerbLuft ? m_pVerbLuft->m_dFlaeche : 0.0;
        if (m_pVerbLuft)
            out.m_dLuftMassenstromAbzweig = rec.m_MassenstromL;
    } else {
        out.m_dMassenstromAbzweig = 0.0;
        out.m_dFlaecheAbzweig = 0.0;
        out.m_dWinkel = 0.0;
        out.m_dLuftFlaecheAbzweig = 0.0;
        out.m_dLuftMassenstromAbzweig = 0.0;
    }
}

CAbgasZustand *CRohr::CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int skip) {
    if (!in)
        return nullptr;
    CAbgasZustand S = *in;
    m_Abgas = S;
    const bool tempPass = S.m_Abzweig.m_nMFTemperaturLauf != 0;
    if (m_Lauf < 0 || m_Lauf >= m_RechnenS.GetSize())
        return nullptr;
    CRechnen &rec = *(tempPass ? m_RechnenV : m_RechnenS)[m_Lauf];
    const int klappe = m_Zeta.m_KlappeVorhanden.GetValue();
    if ((klappe > 0 && m_Zeta.m_KlappeZu.GetValue() >= 1000.0 && !m_InBetrieb) ||
        (klappe == 1 && !m_InBetrieb && tempPass) || ((skip & 0xFF) && !m_InBetrieb) ||
        S.m_Abzweig.m_nGeraetZu || rec.m_Massenstrom == 0.0)
        return nullptr;

    // friction, velocity change and junction, then the total resistance and the draught
    const bool multi = IsMultiOccupancy();
    const double L = m_L.GetValue() + m_LSchacht.GetValue();
    rec.CalcWiderstandsdruck(L, m_Dh.GetValue(), m_ZetaSumme.GetValue());
    const CAbzweigDaten &j = S.m_Abzweig;
    if (multi)
        rec.CalcVelocityChangePressure2(j.m_dRho, j.m_dW);
    else
        rec.CalcVelocityChangePressure();
    CalcJunctionTerms(rec, j);
    rec.CalcTotalWiderstandsdruck();
    rec.CalcRuhedruck(m_LSchacht.GetValue() + m_H.GetValue(), S.m_dRhoLuft);
    const double pH = rec.m_PH.GetValue(), pR = rec.m_PR.GetValue();
    const double pS = m_Zeta.m_nSchallZetaAddieren == 0 ? m_Zeta.m_SchallDruck.GetValue() : 0.0;

    CAufBauE *aufbau = AufBauE();
    const bool verb = IsVerbClass();
    const double pAir = AirSidePressureOfCase(S, caseCode, runIndex, rec, aufbau, multi, verb);
    AddPressureSums(rec, aufbau, verb, pAir, pH, pR, pS);
    SetOutgoingJunction(rec, runIndex);
    if (m_pUeberStroem) {
        const CAbgasZustand *o = m_pUeberStroem->CheckPressure(&m_Abgas, caseCode, runIndex, skip);
        if (o)
            m_Abgas.m_nAlleErfuellt = m_Abgas.m_nAlleErfuellt && o->m_nAlleErfuellt;
    }
    return &m_Abgas;
}

double CRohr::CalcAirSidePressure(CAbgasZustand &S, short caseCode, short runIndex, double, CRechnen &rec) {
    if (!m_pVerbLuft)
        return 0.0;
    IVerbLuft &duct = *m_pVerbLuft;
    duct.m_Zeta.CopyFrom(m_ZetaLuft);
    // the chimney head's air inlet (its coefficient, with a grille's): the air of the top
    // section passes it before it enters the gap
    const double *head = m_IstVerb ? nullptr : DocQuery::KopfZetaLuft(this);
    const double zetaHead = head ? *head : 0.0;
    if (!m_InGrenzWdw) {
        // The gap's heat reckoned as a still air layer leaves the air at its supply
        // temperature, but not the head's inlet out of its path: the loss there is the
        // counter-flow balance's 1.2 zeta rho w^2 / 2, with the duct's air.
        S.m_dZusatz = rec.m_PH.GetValue();
        duct.m_dZetaVorgeschaltet = zetaHead;
        struct Reset {
            IVerbLuft &d;
            ~Reset() { d.m_dZetaVorgeschaltet = 0.0; }
        } reset{duct};
        return duct.CalcPressureLoss(S, caseCode, runIndex, 0, 0);
    }
    const double zetaL =
        duct.m_Zeta.CalcZetaValues(duct.m_dFlaeche, duct.m_dNachbarFlaeche, S.m_dLuftFlaeche, 1.0, 1.0, 0) +
        zetaHead;
    duct.m_dZetaSumme = zetaL;
    const double rhoL = rec.m_RhoL.GetValue(), wL = rec.m_WL.GetValue();
    rec.m_PHL.SetValue((S.m_dRhoLuft - rhoL) * m_H.GetValue() * 9.81);
    const CAbzweigDaten &j = S.m_Abzweig;
    double pgl = 0.0;
    if (IsMultiOccupancy()) {
        pgl = rhoL / 2.0 * wL * wL;
        if (j.m_dLuftW > 0.0)
            pgl -= j.m_dLuftRho / 2.0 * j.m_dLuftW * j.m_dLuftW;
    } else {
        const double wa = rec.m_WLA.GetValue(), we = rec.m_WLE.GetValue();
        pgl = rec.m_RhoLA.GetValue() / 2.0 * wa * wa - rec.m_RhoLE.GetValue() / 2.0 * we * we;
    }
    rec.m_PGL.SetValue(pgl);
    const double dynP = j.m_dLuftRho / 2.0 * j.m_dLuftW * j.m_dLuftW;
    const double v1 = j.m_dLuftMassenstromVereint, v2 = j.m_dLuftMassenstromAbzweig;
    const double a1 = j.m_dLuftFlaecheVereint, a2 = j.m_dLuftFlaecheAbzweig;
    rec.m_Zeta13L.SetValue(0.0);
    rec.m_P13L.SetValue(0.0);
    rec.m_Zeta23L.SetValue(0.0);
    rec.m_P23L.SetValue(0.0);
    if (j.m_nArt == AB_DURCHGANG && v2 > 0.0) {
        const double z = 0.35 * (v1 / v2) * (v1 / v2);
        rec.m_Zeta13L.SetValue(z);
        rec.m_P13L.SetValue(z * dynP);
    } else if (j.m_nArt == AB_ABZWEIG && v2 > 0.0 && a2 > 0.0) {
        const double q = v1 / v2, r = a1 / a2;
        const double theta = j.m_dWinkel * 3.141592654 / 180.0;
        const double z = (1.0 - 2.0 * q * r * std::cos(theta) + (q * r) * (q * r)) *
                         (1.0 - 0.3 * std::pow(r, 0.27) * std::pow(q, 0.11));
        rec.m_Zeta23L.SetValue(z);
        rec.m_P23L.SetValue(z * dynP);
    }
    rec.m_PReibungL.SetValue(CCalcExeption::CheckFinite(
        (duct.m_Laenge.GetValue() * rec.m_PsiL.GetValue() / duct.m_dDh + zetaL) * rhoL / 2.0 * wL * wL,
        "CRohr::PReibungL"));
    rec.m_PRL.SetValue(Safety12(rec.m_PGL.GetValue()) + Safety12(rec.m_P23L.GetValue()) +
                       Safety12(rec.m_P13L.GetValue()) + 1.2 * rec.m_PReibungL.GetValue());
    return rec.m_PHL.GetValue() + rec.m_PRL.GetValue();
}
