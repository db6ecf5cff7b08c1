// The calculation of a pipe section for one operating case: the incoming flue-gas state
// gives one record for the temperature condition and one for the pressure condition, each
// from the thermal iteration (mean temperature, heat transmission, cooling, outlet and inner
// wall temperatures, condensation), and the outgoing state the next component receives.

#include <cmath>
#include <span>

#include "components/CRohr.h"
#include "components/CRohrPrivate.h"
#include "components/CSKopf.h"
#include "components/CUeberStroem.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "model/RunEntries.h"
#include "settings/DocQuery.h"
#include "values/NumericFunctions.h"

namespace {} // namespace

std::unique_ptr<CRechnen> CRohr::NewRechnen() const {
    return std::make_unique<CRechnen>(Grunddaten());
}

// Both lists are fitted with the same step and the same m_Lauf, so one slot number names the
// temperature record and the pressure record of a run. Calculate relies on this when it takes its
// two references.
void CRohr::PrepareRunRecords(short runIndex) {
    const ERunSchritt step = AdvanceRun(m_Lauf, runIndex);
    // On a new start the old records go to the spares before the lists are fitted, so that the
    // factory below can hand them out again.
    if (step == ERunSchritt::Neu) {
        m_SpareRechnen.Keep(m_RechnenV);
        m_SpareRechnen.Keep(m_RechnenS);
    }
    auto make = [this] { return m_SpareRechnen.Take(Grunddaten()); };
    FitRunList(m_RechnenV, step, m_Lauf, make);
    FitRunList(m_RechnenS, step, m_Lauf, make);
}

// Picks the temperature outside the inner wall at the outlet. Without base data it is tu. A
// connecting piece in single occupancy stays at tu, while a chimney section there sees outside air
// if it is the topmost one or has a free share. In multiple occupancy tu plays no part once base
// data exist: a section below the top with no free length and no cold share gets the fixed 20.0.
double CRohr::InnerWallSurrounding(double tu, double t68) const {
    CAufBauE *aufbau = AufBauE();
    CGrunddaten *gd = Grunddaten();
    if (!gd)
        return tu;
    const double outside = gd->GetAirTemperature(m_Bauart, IsWet(aufbau) ? 1 : 0, t68);
    const bool topmost = !m_IstVerb && GetId1() == DocQuery::MaxSchornId1();
    if (!IsMultiOccupancy()) {
        if (m_IstVerb)
            return tu;
        return (topmost || m_AnteilFrei.GetValue() > 0.0) ? outside : tu;
    }
    if (topmost)
        return outside;
    if (m_LFrei.GetValue() != 0.0 || m_AnteilKalt.GetValue() != 0.0)
        return outside;
    return 20.0;
}

// ---------------------------------------------------------------- the section for one case

void CRohr::TakeIncomingState(const CAbgasZustand *in, short caseCode, short runIndex, int skipIdle,
                              CAbgasZustand &S) {
    // An overflow component takes precedence and works on the incoming state itself. If it returns
    // null, S stays as constructed; the untreated incoming state is not used in its place.
    if (m_pUeberStroem) {
        const CAbgasZustand *o = m_pUeberStroem->Calculate(in, caseCode, runIndex, nullptr, skipIdle);
        if (o)
            S = *o;
    } else if (in) {
        S = *in;
    }
}

void CRohr::MixExhaustAirValves(CAufBauE *aufbau, bool multi, CAbgasZustand &S, short caseCode,
                                short runIndex) {
    // The identifier counts from 1 and the valve array from 0, so section 1 reads element 0. The
    // range tests must stand before the array access, because the short circuit is what keeps an
    // identifier of 0 or one above the occupancy count from indexing the array.
    if (aufbau && multi && !m_IstVerb && aufbau->m_AbgasAbluft.GetValue() != 0 && GetId1() >= 1 &&
        GetId1() <= aufbau->GetBelegungen() &&
        aufbau->m_BelegAbluftventil[static_cast<size_t>(GetId1() - 1)].GetValue() != 0)
        m_AbluftVentile.Calculate(S, m_A.GetValue(), caseCode, runIndex);
}

void CRohr::RenewRunRecords() {
    // the slot of the run gets a new record (its old one goes to the spares)
    for (CTypedObArray<CRechnen> *list : {&m_RechnenV, &m_RechnenS}) {
        // The fresh record is taken before the old one is given back, otherwise the spares could
        // return the very record that is being replaced.
        std::unique_ptr<CRechnen> fresh = m_SpareRechnen.Take(Grunddaten());
        // A list without a record in this slot is left as it is; insertion happens only where
        // something was detached, so the list keeps its length.
        if (std::unique_ptr<CRechnen> old = list->Detach(m_Lauf)) {
            m_SpareRechnen.Keep(std::move(old));
            list->InsertAt(m_Lauf, std::move(fresh));
        }
    }
}

void CRohr::CalcOuterHeatTransfer() {
    CalcAmbientTemperature();
    // The coefficient grows with the free share: 0 gives 8.0 and 100 gives 8.0 + 15.0 = 23.0. The
    // construction kinds 1, 2 and 3 replace this value below.
    double alphaA = 8.0 + 0.15 * m_AnteilFrei.GetValue();
    // Kind 1 knows only two values. With a diameter of 0.2 the limit is 0.6: a free length of 1.0
    // gives 23.0, while exactly 0.6 still gives 8.0.
    if (m_Bauart == 1)
        alphaA = 3.0 * m_Dh.GetValue() < m_LFrei.GetValue() ? 23.0 : 8.0;
    else if (m_Bauart == 2 || m_Bauart == 3)
        alphaA = 8.0;
    m_AlphaA.SetValue(alphaA);
    // The wall counts on both sides: 0.2 inside with a wall of 0.1 gives 0.4.
    // WallAtMeanTemperature replaces this figure when the layers are evaluated during the
    // iteration.
    m_Dha.SetValue(m_Dh.GetValue() + 2.0 * m_Wangendicke.GetValue());
}

// Adds up the form resistances without the flap, whose share Calculate adds later because it
// depends on whether the appliance is running. The outlet's share applies to chimney sections
// only, and absent outlet data add nothing.
double CRohr::FormResistanceSum(const CAbgasZustand &S) {
    double zeta = m_Zeta.CalcZetaValues(m_A.GetValue(), S.m_dFlaeche, m_ANachbar.GetValue(), 1.0, 1.0,
                                        m_nVorgaengerAbzweig);
    if (!m_IstVerb) {
        const double *outlet = DocQuery::MuendungData(this);
        if (outlet)
            zeta += outlet[10];
    }
    return zeta;
}

// Hands the state on without any thermal calculation, so the temperatures leave as they came in.
// The flow is set to exactly 0.0, and a following pipe section that takes this state directly
// stops at its own zero-flow test.
CAbgasZustand *CRohr::PassIdleSection(const CAbgasZustand &S, short runIndex, double zeta, bool clearClosed) {
    m_Abgas = S;
    m_Abgas.PassArea(m_A.GetValue());
    m_Abgas.m_dLuftFlaeche = GetAirArea();
    if (clearClosed)
        m_Abgas.m_Abzweig.m_nGeraetZu = 0;
    m_Abgas.m_dMassenstrom1 = 0.0;
    SetMassFlow(runIndex, 0.0);
    m_ZetaSumme.SetValue(zeta);
    return &m_Abgas;
}

// In single occupancy both conditions are calculated in one call. In multiple occupancy
// m_nMFTemperaturLauf selects one of them, and the other record is not calculated here. The safety
// factor from the base data goes into the pressure condition only; the temperature condition uses
// 1.0.
void CRohr::CalcThermalConditions(CRechnen &recT, CRechnen &recP, CAbgasZustand &S, bool multi,
                                  CAufBauE *aufbau, short caseCode) {
    CGrunddaten *gd = Grunddaten();
    const double sh = gd ? gd->GetSh() : 1.0;
    // The largest draught is checked with the surroundings of the temperature condition: the
    // outside air of its case (the lowest air temperature) around a heated room would cool the
    // gas and understate the draught.
    const double tuP =
        (static_cast<unsigned short>(caseCode) & LF_MAX_UNTERDRUCK) ? m_Tu.GetValue() : S.m_dTuP;
    if (!multi) {
        // The temperature condition has to come first: its gas constant and operating mode are
        // written into S below, and the pressure iteration reads both from there.
        const bool okT = CalcThermalIteration(recT, m_Tu.GetValue(), 1.0, S, 1);
        // A failure from an earlier section persists here, because the old flag is combined with
        // the new result. The branches for multiple occupancy assign the flag afresh instead.
        S.m_bTempOk = static_cast<unsigned char>(S.m_bTempOk && okT);
        S.m_Druck.m_dR = recT.m_R.GetValue();
        S.m_nBetriebsweise = recT.m_Zustand;
        const bool okP = CalcThermalIteration(recP, tuP, sh, S, 0);
        S.m_bDruckOk = static_cast<unsigned char>(S.m_bDruckOk && okP);
        m_Wdw.SetValue(m_RechnenV[0]->m_Wdw.GetValue());
        S.m_dRhoAustritt = recP.m_RhoA.GetValue();
        for (CRechnen *r : {&recT, &recP}) {
            r->m_Massenstrom = S.m_dMassenstrom1;
            r->m_MassenstromL = S.m_dMassenstromL;
        }
    } else if (!S.m_Abzweig.m_nMFTemperaturLauf) {
        S.m_bDruckOk = CalcThermalIteration(recP, tuP, sh, S, 0) ? 1 : 0;
        recP.m_Massenstrom = S.m_dMassenstrom1;
        recP.m_MassenstromL = S.m_dMassenstromL;
    } else {
        S.m_bTempOk = CalcThermalIteration(recT, m_Tu.GetValue(), 1.0, S, 1) ? 1 : 0;
        recT.m_Massenstrom = S.m_dMassenstrom1;
        recT.m_MassenstromL = S.m_dMassenstromL;
        if (gd)
            S.m_dDruck[DS_T_UMGEBUNG] = OutsideAirTemperature(*gd, m_Bauart, aufbau);
    }
    if (m_InGrenzWdw)
        S.m_bGegenstrom = 1;
}

// Must run after S has been copied into m_Abgas, since that copy would overwrite the outlet values
// set here. The outlet temperature m_To of each record becomes the inlet temperature of the next
// component.
void CRohr::TakeRecordResults(CRechnen &recT, CRechnen &recP, short caseCode) {
    if (m_Bauart == 3) {
        m_Abgas.m_Temp.m_dTL = recT.m_TeL.GetValue();
        m_Abgas.m_Druck.m_dTL = recP.m_TeL.GetValue();
    }
    // One record is enough for this value, as Calculate gives both the same figure.
    m_Abgas.m_Temp.m_dF = recT.m_F.GetValue();
    m_Abgas.m_Temp.m_dAlphaLi = recT.m_AlphaLi.GetValue();
    m_Abgas.m_Temp.m_dBauart = m_Bauart;
    m_Abgas.m_Temp.m_dT = recT.m_To.GetValue();
    m_Abgas.m_Druck.m_dT = recP.m_To.GetValue();
    m_Abgas.m_Temp.m_dR = recT.m_R.GetValue();
    m_Abgas.m_Druck.m_dR = recP.m_R.GetValue();
    m_Abgas.m_Temp.m_dCp = recT.m_Cp.GetValue();
    m_Abgas.m_Druck.m_dCp = recP.m_Cp.GetValue();
    m_Abgas.m_Temp.m_dMassenstromK = recT.m_MassenstromK;
    m_Abgas.m_Druck.m_dMassenstromK = recP.m_MassenstromK;
    m_Abgas.PassArea(m_A.GetValue());
    m_Abgas.m_nBetriebsweise = recT.m_Zustand;
    m_Abgas.m_dLuftFlaeche = GetAirArea();
    recP.BuildStateText(caseCode);
    recT.BuildStateText(caseCode);
}

// Returns the address of the member m_Abgas on every path, never null; the next call on this
// section resets it, so a caller that needs the values longer must copy them. The early exits
// before the outer heat transfer return the reset state, not the incoming one.
CAbgasZustand *CRohr::Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                                const CAbgasZustand *, int skipIdle) {
    m_Abgas.Reset();
    CAbgasZustand S;
    TakeIncomingState(in, caseCode, runIndex, skipIdle, S);
    const bool multi = IsMultiOccupancy();
    CAufBauE *aufbau = AufBauE();
    const bool wet = IsWet(aufbau);

    // exhaust-air valves of the storey mix their air in
    MixExhaustAirValves(aufbau, multi, S, caseCode, runIndex);

    // Run -1 opens a calculation. The choice of the counter-flow model is made here and kept for
    // the later runs, so all of them use the same model.
    if (runIndex == -1) {
        if (m_pVerbLuft)
            m_pVerbLuft->ResetResults();
        // the counter-flow model follows the settings and the wall as they are now
        m_InGrenzWdw = IsWithinGrenzWdw();
    }
    PrepareRunRecords(runIndex);
    // The references are valid only after PrepareRunRecords has set m_Lauf and fitted both lists.
    CRechnen &recT = *m_RechnenV[m_Lauf];
    CRechnen &recP = *m_RechnenS[m_Lauf];

    // The value is 1.0 for a connecting piece of kind 3 and for a wet chimney section. A dry
    // chimney section gets 2.0, and so does a connecting piece of any other kind, wet or not.
    const double F = ((m_IstVerb && m_Bauart == 3) || (!m_IstVerb && wet)) ? 1.0 : 2.0;
    recT.m_F.SetValue(F);
    recP.m_F.SetValue(F);

    // a shut flap, no flow and a closed appliance leave the section out
    const int klappe = m_Zeta.m_KlappeVorhanden.GetValue();
    const double zetaAuf = m_Zeta.m_KlappeAuf.GetValue(), zetaZu = m_Zeta.m_KlappeZu.GetValue();
    const bool inBetrieb = S.m_Abzweig.m_nGeraetInBetrieb != 0;
    // A closed resistance of 1000 or more counts as a full stop while the appliance is idle. With
    // 999 the calculation goes on.
    if (klappe > 0 && zetaZu >= 1000.0 && !inBetrieb)
        return &m_Abgas;
    if (S.m_dMassenstrom1 == 0.0)
        return &m_Abgas;
    if (S.m_Abzweig.m_nGeraetZu) {
        // After this call recT and recP no longer refer to the records in the lists, so the
        // function has to return without touching them.
        RenewRunRecords();
        m_Abgas.m_Abzweig.m_nGeraetZu = 1;
        return &m_Abgas;
    }

    CalcOuterHeatTransfer();
    double zeta = FormResistanceSum(S);
    m_InBetrieb = inBetrieb ? 1 : 0;

    // an idle appliance's section passes the state on; a flap adds its resistance
    if (!inBetrieb && (skipIdle & 0xFF))
        return PassIdleSection(S, runIndex, zeta, true);
    // For kind 1 an idle appliance passes the state on in the temperature run; in the pressure run
    // the section is calculated without a flap share. From kind 2 on, the flap always counts: with
    // 0.2 open and 40 closed, a running appliance adds 0.2 and an idle one 40.
    if (klappe == 1) {
        if (inBetrieb)
            zeta += zetaAuf;
        else if (S.m_Abzweig.m_nMFTemperaturLauf)
            return PassIdleSection(S, runIndex, zeta, false);
    } else if (klappe >= 2) {
        zeta += inBetrieb ? zetaAuf : zetaZu;
    }
    m_ZetaSumme.SetValue(zeta);

    CalcThermalConditions(recT, recP, S, multi, aufbau, caseCode);

    // Copied after the thermal calculation so that the flags, the mode and the flows held in S
    // travel on to the next component.
    m_Abgas = S;
    if (!multi)
        CheckPressure(&S, caseCode, runIndex, 0);
    TakeRecordResults(recT, recP, caseCode);
    return &m_Abgas;
}

// ---------------------------------------------------------------- thermal iteration

bool CRohr::WallAtMeanTemperature(CRechnen &rec, double dh, int shape, double tm, double tu, double twm,
                                  double sh) {
    // The resistance is evaluated with the heat transmission of the round before. Wall resistance,
    // thickness and outer diameter are taken over even when the evaluation fails; the result only
    // tells the caller whether the layer temperatures can be used.
    const bool ok = m_Wand.CalcThermalResistance(dh, dh, shape, tm, rec.m_k.GetValue(), tu, twm, sh, m_Bauart,
                                                 rec.m_TSchichtM) != 0;
    m_Wdw.SetValue(m_Wand.m_Wdw.GetValue());
    m_Wangendicke.SetValue(m_Wand.m_Dicke.GetValue());
    m_Dha.SetValue(dh + 2.0 * m_Wand.m_Dicke.GetValue());
    return ok;
}

void CRohr::CalcOutdoorTransmission(CRechnen &rec, CSKopf *head, double rw, double alphaA, double dh,
                                    double dha, double sh) {
    // Without an insulated head the added resistance stays zero. With one, the wall from layers
    // must be calculated before its resistance is used, and the creditable part is read last. The
    // outlet temperature of the current round must already be in the record.
    double rz = 0.0;
    if (head && head->m_DaemmArt.GetValue() != 0) {
        if (head->m_WdwAusSchichten)
            head->CalcWallFromLayers(dh, dha, rec.m_To.GetValue(), alphaA > 8.0 ? 23.0 : 8.0, rw,
                                     rec.m_AlphaI.GetValue());
        head->UseWallResistance(rw);
        SetAddedOuterResistance(head->m_WdwAnrechenbar.GetValue());
        rz = m_WdwZusatz;
    }
    rec.CalcHeatTransmissionOutdoor(rw, m_LFrei.GetValue() == 0.0 ? 8.0 : 23.0, dh, dha, sh, rz);
}

// Mass flow per area, both partial flows together: 0.02 + 0.01 through 0.03 gives 1.0. Without a
// positive junction area the area of the incoming state is used.
double CRohr::InletMassFlux(const CAbgasZustand &state) {
    const double m = state.m_dMassenstrom1 + state.m_dMassenstrom2;
    // Behind a junction with air from the room the section starts where the joined flow moves
    // at the junction's own area: that is the static figure the junction balances against. The
    // flue gas's own passage from the component below into that area (its change of speed, and
    // the loss of the transition) lies on the appliance's side of the junction and is booked
    // there. Crediting it here as well split one expansion across the junction: the junction
    // held the recovery above it, the air let in what the junction could not hold, and the
    // appliance's largest draught came out low.
    const double aJ = state.m_dFlaecheZustrom;
    return m / (aJ > 0.0 ? aJ : state.m_dFlaeche);
}

void CRohr::CalcInletOutletValues(CRechnen &rec, const CAbgasZustand &state, double tu, double sh, double te,
                                  double rIn, bool layered) {
    const double m = state.m_dMassenstrom1 + state.m_dMassenstrom2;
    const double dh = m_Dh.GetValue(), A = m_A.GetValue();
    const int shape = m_QForm.GetValue();
    CGrunddaten *gd = Grunddaten();
    const double pL = gd ? gd->GetAirPressure() : 0.0;
    const double k = rec.m_k.GetValue(), alphaI = rec.m_AlphaI.GetValue();
    const double rw = m_Wdw.GetValue();
    // The inlet density uses the gas constant rIn, the outlet density the one left in the record.
    // Temperatures are in degrees Celsius, hence the 273.15: a pressure of 97000, a constant of
    // 300 and 150 degrees give about 0.764.
    rec.m_RhoE.SetValue(CCalcExeption::CheckFinite(pL / rIn / (te + 273.15), "CRohr::RhoE"));
    rec.m_WE.SetValue(CCalcExeption::CheckFinite(InletMassFlux(state) / rec.m_RhoE.GetValue(), "CRohr::WE"));
    // inner-wall temperature and layer temperatures at the gas temperature t
    auto wallAt = [&](double t, CWDouble &twi, std::span<CWDouble> layers) {
        // The drop from gas to wall is the part k / alphaI of the whole difference: gas at 200,
        // surroundings at 0, k = 2 and alphaI = 10 give 160.
        twi.SetValue(t - (t - tu) * k / alphaI);
        // Must be a named object that lives to the end of this block, because the evaluation below
        // writes its results for the end temperature into the shared m_Wand.
        if (layered) {
            // the wall keeps the values of the mean temperature
            const CWdw::CKeepResults keep(m_Wand);
            m_Wand.CalcThermalResistance(dh, dh, shape, t, k, tu, twi.GetValue(), sh, m_Bauart, layers);
        } else {
            // Without usable layers only the first entry is set, to the far side of the wall taken
            // as a whole: with the 160 from above and a resistance of 0.3 it is 160 - 200 * 2 *
            // 0.3 = 40.
            layers[0].SetValue(twi.GetValue() - (t - tu) * k * rw);
        }
    };
    wallAt(te, rec.m_TwiE, rec.m_TSchichtE);
    const double to = rec.m_To.GetValue();
    rec.m_RhoA.SetValue(CCalcExeption::CheckFinite(pL / rec.m_R.GetValue() / (to + 273.15), "CRohr::RhoA"));
    rec.m_WA.SetValue(CCalcExeption::CheckFinite(m / A / rec.m_RhoA.GetValue(), "CRohr::WA"));
    rec.CalcHeatContent(m);
    wallAt(to, rec.m_TwiA, rec.m_TSchichtA);
}

// Finds the mean gas temperature by repetition: it starts from the inlet temperature, derives the
// heat transmission and the cooling from it, and repeats with the new mean. With c equal to 1 the
// temperature block of the state is used, otherwise the pressure block. False comes only from the
// stepped counter-flow calculation.
bool CRohr::CalcThermalIteration(CRechnen &rec, double tu, double sh, CAbgasZustand &state, int c) {
    const double t68 = DocQuery::LenOutdoors();
    const CAbgasBlock &b = c == 1 ? state.m_Temp : state.m_Druck;
    const bool multi = IsMultiOccupancy();
    CAufBauE *aufbau = AufBauE();
    const bool wet = IsWet(aufbau);
    const int fuel = state.m_nBrst;

    rec.m_SigmaH2O.SetValue(b.m_dSigmaH2O);
    rec.CalcDewPoint();
    rec.CalcLimitTemperature(fuel);
    const double te = b.m_dT;
    rec.m_Tm.SetValue(te);
    rec.m_Te.SetValue(te);
    rec.m_R.SetValue(b.m_dR);
    const double co2 = b.m_dSigmaCO2;
    const double mK = b.m_dMassenstromK;
    rec.m_SigmaCO2 = co2;
    rec.m_Fc0 = b.m_dFc0;
    rec.m_Fc1 = b.m_dFc1;
    rec.m_Fc2 = b.m_dFc2;
    rec.m_Fc3 = b.m_dFc3;

    const double L = m_L.GetValue() + m_LSchacht.GetValue();
    rec.m_Lk.SetValue(L);
    // The first round has no wall temperature at the outlet yet, so the operating mode is judged
    // by the inlet temperature.
    double tdw = te;
    rec.m_AlphaK = 0.0;
    const bool gasMode = DocQuery::Gaskonstante();
    // Remembers the mode for which the gas constant was last formed, so the loop forms it again
    // only when the mode changes.
    int z = 0;
    if (!multi && c == 1 && !gasMode) {
        rec.m_Zustand = GetBetriebsweise(aufbau ? aufbau->m_Feuchte.GetValue() : 0, te, rec.m_Tp.GetValue());
        rec.CalcGasConstant(fuel, co2);
        z = rec.m_Zustand;
    }
    double rIn = rec.m_R.GetValue();

    const double m = state.m_dMassenstrom1 + state.m_dMassenstrom2;
    const double dh = m_Dh.GetValue(), A = m_A.GetValue(), U = m_U.GetValue();
    const double alphaA = m_AlphaA.GetValue();
    const int shape = m_QForm.GetValue();
    // the tree walk sets the accumulated length; a section calculated alone counts its own
    const double lAcc = m_LSumme > 0.0 ? m_LSumme : L;
    bool wallEvaluated = false;
    bool wallFailed = false;

    // The stepped calculation replaces the loop. It works with a factor of 1.0, which also applies
    // to the end values below, and it is not started when the state already carries a failure for
    // this condition.
    if (m_InGrenzWdw) {
        sh = 1.0;
        if (!(c == 1 ? state.m_bTempOk : state.m_bDruckOk))
            return false;
        if (!CalcSteppedSection(rec, tu, 1.0, state, c))
            return false;
        wallEvaluated = m_WandArt.GetValue() == 6;
    } else {
        const bool kondensat = DocQuery::Kondensat();
        const int daemmArt = DocQuery::DaemmArt();
        // Anything other than a CSKopf, and also a null pointer, gives null here; the outdoor
        // transmission is then calculated without added resistance.
        CSKopf *head = dynamic_cast<CSKopf *>(state.m_Abzweig.m_pTempIteration);
        CGrunddaten *gd = Grunddaten();
        // the surroundings of the inner wall at the outlet do not change from round to round
        const double tInnerWall = InnerWallSurrounding(tu, t68);
        int round = -1;
        for (;;) {
            ++round;
            const double tOld = rec.m_Tm.GetValue();
            if (!multi) {
                if (c == 1) {
                    rec.m_Zustand =
                        GetBetriebsweise(aufbau ? aufbau->m_Feuchte.GetValue() : 0, tdw, rec.m_Tp.GetValue());
                    if (rec.m_Zustand != z) {
                        rec.CalcGasConstant(fuel, co2);
                        rIn = rec.m_R.GetValue();
                        z = rec.m_Zustand;
                    }
                } else if (gasMode && wet && state.m_nBetriebsweise == 2) {
                    // Applies to the pressure condition only and depends on the mode the
                    // temperature iteration stored in the state.
                    rec.CalcGasConstantMixed(L, fuel, co2);
                    rIn = rec.m_R.GetValue();
                    z = rec.m_Zustand;
                }
            }
            const double tm = rec.m_Tm.GetValue();
            rec.CalcFlowAtMeanTemperature(m, A, dh, m_Rauigkeit.GetValue(), lAcc, co2, b.m_dFc0, b.m_dFc1,
                                          b.m_dFc2, b.m_dFc3);
            // Uses k and the condensation share of the round before, because both are renewed only
            // further down.
            const double twm = tm - (tm - tu) * rec.m_k.GetValue() / (rec.m_AlphaI.GetValue() + rec.m_AlphaK);

            const bool derived = !m_IstVerb && DeriveWallFromLayers();
            bool evaluatedNow = false;
            // After one failed evaluation the layers are not tried again in this call. The rounds
            // go on with the resistance held in m_Wdw, and the end values use the simple wall.
            if (m_WandArt.GetValue() == 6 && !wallFailed && !derived) {
                if (WallAtMeanTemperature(rec, dh, shape, tm, tu, twm, sh)) {
                    evaluatedNow = true;
                    wallEvaluated = true;
                } else {
                    wallFailed = true;
                    wallEvaluated = false;
                }
            }
            // Read only now, because the evaluation above may have changed both members.
            const double rw = m_Wdw.GetValue(), dha = m_Dha.GetValue();
            rec.m_Wdw.SetValue(rw);
            // These four calls form a chain through the record, which carries the results in
            // between: transmission, cooling coefficient, mean temperature, outlet temperature.
            // Their order must be kept.
            rec.CalcHeatTransmission(rw, alphaA, dh, dha, sh);
            rec.CalcCoolingCoefficient(U, L, m);
            rec.CalcMeanTemperature(tu, te);
            rec.CalcOutletTemperature(tu, te);

            if (wet && kondensat && c == 1 && rec.m_Tiob.GetValue() < 0.0) {
                // The flow mK is used only when it is positive, otherwise the full flow m.
                rec.CalcCondensationOrKeep(L, tu, mK > 0.0 ? mK : m, m, te, rw, alphaA, dh, dha, U, A, sh);
            } else {
                // Clears the share of an earlier round, which would otherwise still enter the wall
                // temperatures and suppress the condensation length.
                rec.m_AlphaK = 0.0;
            }

            CalcOutdoorTransmission(rec, head, rw, alphaA, dh, dha, sh);
            double t = tInnerWall;
            const double to = rec.m_To.GetValue();
            // Outlet at 60, surroundings at -15, kOb = 2 and a sum of 10 inside give 60 - 75 * 0.2
            // = 45.
            rec.m_Tiob.SetValue(CCalcExeption::CheckFinite(to - (to - t) * rec.m_kOb.GetValue() /
                                                                    (rec.m_AlphaI.GetValue() + rec.m_AlphaK),
                                                           "CRohr::Tiob"));
            tdw = rec.m_Tiob.GetValue();

            if (daemmArt != 0 && !m_IstVerb && c == 1 && gd) {
                const double lF = m_LFrei.GetValue(), lK = m_LKalt.GetValue(), lW = m_LWarm.GetValue();
                // The length up to the insulated part: for L = 10, 1 free and 2 cold, kind 1 gives
                // 9 and the other kinds give 7.
                double x = L - lF;
                if (daemmArt != 1)
                    x -= lK;
                // the head's insulation decides the surroundings from here on, also for the
                // condensation length below
                t = gd->GetSectionTemperature(m_Bauart, lF, lK, lW,
                                              RoundTo(m_L.GetValue() - lF - lK - lW, 1000), daemmArt);
                rec.CalcInnerWallTemperature(U, m, x, tu, t, te);
            }
            // Needed only when this round did not evaluate the layers, which would have filled the
            // entry already.
            if (!evaluatedNow)
                rec.m_TSchichtM[0].SetValue(twm - (rec.m_Tm.GetValue() - tu) * rec.m_k.GetValue() * rw);
            if (state.m_Abzweig.m_nGeraetInBetrieb && rec.m_AlphaK == 0.0)
                rec.CalcCondensationLength(U, tu, c == 1 ? t : tu, m, L, wet ? 1 : 0);

            // Ends when two successive means agree after rounding. The counter starts at 0, so at
            // most 26 rounds run.
            if (RoundTo(tOld, 1000) == RoundTo(rec.m_Tm.GetValue(), 1000) || round >= 25)
                break;
        }
        m_nLetzteRunden = round + 1;
    }

    // values at the inlet and the outlet
    CalcInletOutletValues(rec, state, tu, sh, te, rIn,
                          m_WandArt.GetValue() == 6 && wallEvaluated && !wallFailed);
    // Also reached when the round limit ended the loop or the layers could not be evaluated, so
    // true does not prove convergence.
    return true;
}
