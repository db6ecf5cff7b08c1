// The heat generator's calculation of one operating case: the outgoing flue-gas state, the
// outlet transition, the air temperatures of the case and the hand-over to the draught
// diverter.
//
// The appliance keeps its working values of a case in the run fields of its two records
// (array 0 carries the pressure condition, array 1 the temperature condition):
//   m_Massenstrom  mass flow m               m_dWert0  reference mass flow m_ref
//   m_To/m_Tm/m_Te flue-gas temperature t    m_dWert1  reference temperature t_ref
//   m_SigmaCO2     CO2 c                     m_dWert2  reference CO2 c_ref
//   m_dDruck1      necessary draught p       m_dWert3  necessary draught at the nominal point
//   m_dDruck2      demand                    m_dDruck3 available pressure
//   m_dFoerderdruckZuluft  air-side pressure m_nZaehler iteration count
//   m_nAbbruch     mark                      m_nFlag   in operation
//   m_Fall         case bits                 m_TeL     the air temperature of an air-flue case

#include <cmath>

#include "appliances/CAufRaum_MF.h"
#include "appliances/CWaerme.h"
#include "appliances/WaermeIntern.h"
#include "components/IZuluftRaum.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "model/RunEntries.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/BrstTabelle.h"

// The other bits, such as secondary air or the largest draught, stay as they are. A second pass
// changes nothing, so CalcCase may normalise a code that Calculate has already handled.
short CWaerme::NormalizeCaseCode(short caseCode) const {
    if ((caseCode & LF_TEILLAST) && m_Teillast.GetValue() == 0)
        return static_cast<short>((caseCode & ~LF_TEILLAST) | LF_VOLLLAST);
    return caseCode;
}

namespace {

// A new record of the appliance on the make-up's basic data.
CGrunddaten *RecordBasics(CAufBauE *aufbau) {
    // Without a make-up the records are created with a null pointer for their basic data.
    return aufbau ? &aufbau->GetGrunddaten() : nullptr;
}

} // namespace

// aS is the outlet's own area, aN that of the neighbouring part. The coefficient goes into
// m_ZetaStutzen, which AddTransitionLoss reads later, and into the fitting entry. Both are cleared
// first, so a mode that calculates nothing leaves a coefficient of 0 and not that of the previous
// case.
void CWaerme::ApplyOutletTransition(double aS, double aN) {
    m_ZetaStutzen.SetValue(0.0);
    CZetaEintrag &eintrag = m_Zeta.Eintrag(CZeta::kUebergangKG);
    eintrag.m_Zeta.SetValue(0.0);
    eintrag.m_nBerechnet = 0;
    m_Zeta.m_nWarnFlags = 0;
    // Mode 3 has no branch in the switch below, so the coefficient stays 0. The mode is stored in
    // m_Zeta and therefore still holds in the following cases.
    if (aN != aS && m_Zeta.m_KGModus.GetValue() < 3 &&
        !theApp.QueryDocInfo(DI_VERB_AN_WRZ, CDocInfoArg(static_cast<CObject *>(this))))
        m_Zeta.m_KGModus.SetValue(3);
    switch (m_Zeta.m_KGModus.GetValue()) {
    case 0:
        m_ZetaStutzen.SetValue(m_Zeta.CalcTransitionSmallLarge(aS, aN));
        eintrag.m_Text.SetValue(LoadStringId(134));
        // The displayed value is taken from the entry after the calculation call. The entry was
        // zeroed above, so reading it earlier would give 0.
        m_Zeta.m_KGZeta.SetValue(eintrag.m_Zeta.GetValue());
        eintrag.m_Zeta.SetState(WS_PROGRAMM);
        m_Zeta.m_KGZeta.SetState(WS_PROGRAMM);
        break;
    case 1:
        m_ZetaStutzen.SetValue(m_Zeta.CalcTransitionSmallLargeConical(m_Zeta.m_KGWinkel.GetValue(), aS, aN));
        eintrag.m_Text.SetValue(LoadStringId(136));
        eintrag.m_Winkel.SetValue(m_Zeta.m_KGWinkel.GetValue());
        eintrag.m_nBerechnet = 1;
        m_Zeta.m_KGZeta.SetValue(eintrag.m_Zeta.GetValue());
        eintrag.m_Zeta.SetState(WS_PROGRAMM);
        m_Zeta.m_KGZeta.SetState(WS_PROGRAMM);
        break;
    case 2:
        // Here the value runs the other way: the coefficient the user entered is copied into the
        // entry, and both are marked as input and not as set by the program.
        m_ZetaStutzen.SetValue(m_Zeta.m_KGZeta.GetValue());
        eintrag.m_Zeta.SetValue(m_Zeta.m_KGZeta.GetValue());
        eintrag.m_nBerechnet = 1;
        eintrag.m_nTyp = ZT_UEBERG_KG;
        eintrag.m_Text.SetValue(LoadStringId(1070));
        eintrag.m_Zeta.SetState(WS_EINGABE);
        m_Zeta.m_KGZeta.SetState(WS_EINGABE);
        break;
    default:
        break;
    }
}

// An index of -1 starts a new set whose first record is 0, and an index beyond the last case opens
// a new one. Any other index changes nothing here, so a repeated calculation goes on with its mass
// flow, previous pressures and histories.
void CWaerme::PrepareCaseRecords(short runIndex, CAufBauE *aufbau) {
    if (runIndex == -1) {
        m_MBer.SetValue(0.0);
        m_MVorher = m_PVerfuegbarVorher = m_PBedarfVorher = 0.0;
        // The old records are handed to the spares before the new ones are taken. The new record
        // has to stand at index 0, to match m_LetzterFall.
        m_SpareFaelle.Keep(m_Faelle[0]);
        m_SpareFaelle.Keep(m_Faelle[1]);
        m_LetzterFall = 0;
        m_Faelle[0].Add(m_SpareFaelle.Take(RecordBasics(aufbau)));
        m_Faelle[1].Add(m_SpareFaelle.Take(RecordBasics(aufbau)));
        m_Iterationen[0].clear();
        m_Iterationen[1].clear();
    } else if (runIndex > m_LetzterFall) {
        m_LetzterFall = runIndex;
        m_MBer.SetValue(0.0);
        // The 0 in m_MVorher is the signal by which StartMassFlowIteration chooses a new start
        // value. Without it the new case would go on from the mass flow of the one before.
        m_MVorher = m_PVerfuegbarVorher = m_PBedarfVorher = 0.0;
        // Both arrays are filled up to the new index, gaps included: with one record present,
        // index 2 adds two records to each array, which then hold three.
        for (auto &faelle : m_Faelle)
            while (faelle.GetSize() <= m_LetzterFall)
                faelle.Add(m_SpareFaelle.Take(RecordBasics(aufbau)));
        m_Iterationen[0].clear();
        m_Iterationen[1].clear();
    }
}

// Finds the outside temperature, the second temperature and the outside density of the case.
// Without a make-up the three references keep what the caller put in. In single occupancy the
// result stays 0, because both conditions are then calculated in one call.
int CWaerme::SelectAirCases(CAufBauE *aufbau, bool multi, short caseCode, double &tAussen, double &tZweit,
                            double &rhoAussen) {
    int fallAussen = -1, fallZweit = -1; // -1: the current air case
    int blockWahl = 0;
    if (multi) {
        // In multiple occupancy the document says which pass is running: 0 is the pressure pass,
        // any other value the temperature pass, which takes air case 1 for both temperatures.
        blockWahl = theApp.QueryDocInfo(DI_PASS_FLAG).AsInt();
        if (blockWahl)
            fallAussen = fallZweit = 1;
    } else if (caseCode & LF_MAX_UNTERDRUCK) {
        // The largest draught is tested before secondary air, so a code that carries both bits
        // takes air case 2.
        fallAussen = fallZweit = 2;
    } else if (caseCode & LF_NEBENLUFT) {
        // Only the second temperature moves to the secondary-air case; the outside temperature and
        // its density stay with the current air case.
        fallZweit = 1;
    }
    if (aufbau) {
        const CGrunddaten &gd = aufbau->GetGrunddaten();
        // the air cases of the basic data: 0 outside air, 1 with secondary air, 2 the third
        // (lowest) air temperature, the one of the largest draught
        const CWDouble *temps[3] = {&gd.m_dTl, &gd.m_Tl_neb, &gd.m_T3};
        // The index -1 must be caught before the array is read. The other indices set above are 1
        // and 2, within the three entries.
        auto temp = [&](int fall) { return fall < 0 ? gd.GetAirCaseTemperature() : temps[fall]->GetValue(); };
        auto dichte = [&](int fall) { return fall < 0 ? gd.GetAirDensity() : gd.GetCaseDensity(fall); };
        tAussen = temp(fallAussen);
        tZweit = temp(fallZweit);
        rhoAussen = dichte(fallAussen);
    }
    return blockWahl;
}

// Single occupancy calculates both conditions at once and returns the pressure record. Multiple
// occupancy calculates just the one for the current pass and returns its record, so the other
// record keeps what its own pass wrote. The caller must check for null.
CRechnen *CWaerme::CalcOperatingCase(short caseCode, CRechnen &r1, CRechnen &r2, bool multi, int blockWahl,
                                     int flag) {
    if (!multi) {
        CalcCase(caseCode, r1, m_AbgasZustand.m_Druck, 0, 0);
        CalcCase(caseCode, r2, m_AbgasZustand.m_Temp, 1, 0);
        return &r1;
    }
    // Set ahead of the early exits, so that the state names its pass even when the appliance is
    // closed or locked.
    m_AbgasZustand.m_Abzweig.m_nMFTemperaturLauf = blockWahl;
    // The document is asked only about an appliance out of operation. If it answers otherwise than
    // 1, the case is still calculated, with the appliance standing as an open path.
    if (!m_InBetrieb &&
        theApp.QueryDocInfo(DI_VERB_GESCHLOSSEN, CDocInfoArg(static_cast<CObject *>(this))).AsInt() == 1) {
        m_AbgasZustand.m_Abzweig.m_nGeraetInBetrieb = 0;
        r1.m_nFlag = 0;
        return nullptr;
    }
    // The lock counts even for an appliance in operation. It also sets m_nGeraetZu, which the exit
    // above does not.
    if (m_Gesperrt) {
        m_AbgasZustand.m_Abzweig.m_nGeraetInBetrieb = 0;
        r1.m_nFlag = 0;
        m_AbgasZustand.m_Abzweig.m_nGeraetZu = 1;
        return nullptr;
    }
    m_AbgasZustand.m_Abzweig.m_nGeraetZu = 0;
    if (blockWahl) {
        CalcCase(caseCode, r2, m_AbgasZustand.m_Temp, 1, flag);
        m_AbgasZustand.m_Abzweig.m_pTempIteration = theApp.QueryDocInfo(DI_SKOPF).AsObject();
        return &r2;
    }
    CalcCase(caseCode, r1, m_AbgasZustand.m_Druck, 0, flag);
    return &r1;
}

// The loss counts only where the flue widens after the outlet in single occupancy. It is added to
// the two sums that CalcCase has set to the necessary draught, so this step must follow the case:
// a draught of 10 and a loss of 0.5 give sums of 10.5.
void CWaerme::AddTransitionLoss(CRechnen &r, double aS, double aN, bool multi) {
    if (aN > aS && !multi) {
        r.CalcWiderstandsdruck(m_LStutzen.GetValue(), m_Dhw.GetValue(), m_ZetaStutzen.GetValue());
        r.CalcTotalWiderstandsdruck();
        m_AbgasZustand.m_dDruck[DS_SUMME_VERB] += r.m_PR.GetValue();
        m_AbgasZustand.m_dDruck[DS_SUMME_GESAMT] += r.m_PR.GetValue();
    } else {
        // A record can be calculated more than once, so the two pressures are cleared; otherwise
        // an earlier loss would remain in it.
        r.m_PReibung.SetValue(0.0);
        r.m_PR.SetValue(0.0);
    }
}

void CWaerme::SetFuelCoefficients() {
    const BRSTSATZ &f = Brennstoff();
    // Both blocks are written although a pass in multiple occupancy fills just one of them through
    // CalcCase.
    for (CAbgasBlock *b : {&m_AbgasZustand.m_Temp, &m_AbgasZustand.m_Druck}) {
        if (m_InBetrieb) {
            b->m_dFc0 = f.dFC0;
            b->m_dFc1 = f.dFC1;
            b->m_dFc2 = f.dFC2;
            b->m_dFc3 = f.dFC3;
        } else {
            b->m_dFc0 = b->m_dFc1 = b->m_dFc2 = b->m_dFc3 = 0.0;
            // This replaces the water vapour content that FillCaseBlock wrote, so the coefficients
            // must be set after the case.
            b->m_dSigmaH2O = 1.1;
        }
    }
    m_AbgasZustand.m_Abzweig.m_nGeraetInBetrieb = m_InBetrieb;
}

// Runs one case from start to end. The appliance begins the chain, so both incoming states are
// ignored. The pointer returned leads to a state held by the appliance or its draught diverter and
// not to a copy: the next call overwrites the appliance's state, so a caller that needs the values
// longer must copy them.
CAbgasZustand *CWaerme::Calculate(const CAbgasZustand *, short caseCode, short runIndex,
                                  const CAbgasZustand *, int flag) {
    CAufBauE *aufbau = AufBauE();
    const bool multi = IsMultiOccupancy();
    // 1., 2.
    caseCode = NormalizeCaseCode(caseCode);
    // The reset comes before every other write to the state, so that nothing of the previous case
    // is carried on.
    m_AbgasZustand.Reset();

    // 3. outlet transition
    const double aS = m_AStutzen.GetValue(), aN = m_ANachbar.GetValue();
    ApplyOutletTransition(aS, aN);

    // 4. case records
    PrepareCaseRecords(runIndex, aufbau);
    // The repeated call goes only one level deep, because the index -1 makes PrepareCaseRecords
    // set m_LetzterFall to 0.
    if (m_LetzterFall < 0) {
        // A case index below -1 before any case: start a set of cases anyway.
        return Calculate(nullptr, caseCode, -1, nullptr, flag);
    }
    // The case works on the last record of each array, whatever index the caller passed.
    CRechnen &r1 = Fall(0, m_LetzterFall);
    CRechnen &r2 = Fall(1, m_LetzterFall);

    // 5. start values of the air-temperature iteration
    m_AbgasZustand.m_Temp.m_dTL = DocNumber(theApp.QueryDocInfo(DI_GET_ITER_VALUE, 1));
    m_AbgasZustand.m_Druck.m_dTL = DocNumber(theApp.QueryDocInfo(DI_GET_ITER_VALUE, 2));

    // 10 (ahead): the air temperatures of the case, also the air of an air-flue appliance
    double tAussen = 0.0, tZweit = 0.0, rhoAussen = 0.0;
    const int blockWahl = SelectAirCases(aufbau, multi, caseCode, tAussen, tZweit, rhoAussen);
    // Must be set before the case is calculated: CalcOutletProperties reads it for the combustion
    // air of a room-sealed appliance.
    m_dLuftTemperatur = tAussen;

    // 6., 7. the case
    CRechnen *r = CalcOperatingCase(caseCode, r1, r2, multi, blockWahl, flag);
    // A closed or locked appliance returns here with the reset state, its start air temperatures
    // and its flags. The steps below would need a calculated record.
    if (!r)
        return &m_AbgasZustand;

    // 8. transition loss
    AddTransitionLoss(*r, aS, aN, multi);

    // 9. outlet area
    m_AbgasZustand.PassArea(aS);
    m_AbgasZustand.m_dLuftFlaeche = 0.0;
    // the outlet's hydraulic diameter for the first connecting piece
    m_AbgasZustand.m_dDruck[DS_DH] = m_Dhw.GetValue();

    // 10. air temperatures
    m_AbgasZustand.m_dTuP = tAussen;
    m_AbgasZustand.m_dZusatzT = tZweit;
    m_AbgasZustand.m_dRhoLuft = rhoAussen;

    // 11.
    r->BuildStateText(caseCode);

    // 12. fuel coefficients
    SetFuelCoefficients();

    // 13. the appliance's own draught diverter
    if (!multi && aufbau && theApp.QueryDocInfo(DI_BRENNSTOFF_ART).AsInt() != 0 &&
        aufbau->m_AbgasAbluft.GetValue() == 0 && aufbau->m_Nebenluft.GetValue() == 0 &&
        aufbau->m_Hosenstueck.GetValue() == 0 && CCalcRunContext::StroemSicherung()) {
        // The diverter takes the finished state as its input, and its own result goes on up the
        // chain in place of the appliance's. It needs the outlet area, the room and the make-up
        // before its calculation.
        m_NebenLuft.SetNeighbourArea(aS);
        m_NebenLuft.SetAufRaum(dynamic_cast<IZuluftRaum *>(theApp.QueryDocInfo(DI_AUFRAUM).AsObject()));
        m_NebenLuft.SetAufBauE(aufbau);
        return m_NebenLuft.Calculate(&m_AbgasZustand, caseCode, runIndex, nullptr, flag);
    }
    return &m_AbgasZustand;
}

// The working values of one case: what decides the case, then the flue-gas values of the
// outlet (mass flow, temperature and CO2 with their references), the draught and the fuel's
// heat-capacity coefficients.
struct CWaerme::CaseWork {
    short caseCode = 0;
    int blockFlag = 0;
    bool multi = false;
    int art = 0;
    bool luftAbgas = false;
    bool einstell = false;
    // A code with neither load bit fills none of these values, so such a case runs with zero mass
    // flow, temperature and draught.
    double m = 0.0, mRef = 0.0, t = 0.0, tRef = 0.0, c = 0.0, cRef = 0.0, p = 0.0;
    double fc0 = 0.0, fc1 = 0.0, fc2 = 0.0, fc3 = 0.0;
};

// Does nothing once m_MVorher holds a value, so repeated calls within an iteration keep the mass
// flow reached so far. While it is 0, each call sets the start value, the step width and the flags
// anew.
void CWaerme::StartMassFlowIteration(double start) {
    if (m_MVorher == 0.0) {
        m_MBer.SetValue(start);
        m_Schrittweite = 1e-7;
        m_SchrittBegonnen = 0.0;
        m_Fixiert = 0;
    }
}

double CWaerme::CaseFlueGasTemperature(const CaseWork &w, int kind, double mR) {
    if (!m_InBetrieb && w.luftAbgas) {
        // Packs the case index into the upper and the case code into the lower 16 bits: case 3
        // with code 1 gives 196609. The mask keeps a negative code from overwriting the index with
        // its sign bits.
        const int wort = (static_cast<int>(m_LetzterFall) << 16) | (w.caseCode & 0xFFFF);
        return DocNumber(theApp.QueryDocInfo(DI_LUFT_TEMPERATUR, wort));
    }
    // The temperature follows the iterated mass flow, so it changes with each step of the
    // iteration, while the reference flow mR stays fixed.
    return GetKennlinieTemperatur(kind, w.blockFlag, m_MBer.GetValue(), mR);
}

// Also serves part load when the setting-value set is switched on. In multiple occupancy the mass
// flow, temperature and CO2 are then replaced by those of the iteration, while the reference
// values stay at the nominal point.
void CWaerme::LoadFullLoadCase(CaseWork &w) {
    if (!w.einstell) {
        // With the set switched off, it receives a copy of the full-load values. The code below
        // and GetCaseResult's relatives can then read one set in both situations.
        m_Qn_EW.SetValue(m_Qn.GetValue());
        m_Qf_EW.SetValue(m_Qf.GetValue());
        m_Eta_EW.SetValue(m_Eta.GetValue());
        m_Vol_EW.SetValue(m_Vol.GetValue());
        m_O2_EW.SetValue(m_O2.GetValue());
        m_M_EW.SetValue(m_M.GetValue());
        m_CO2_EW.SetValue(m_CO2.GetValue());
        m_Tw_EW.SetValue(m_Tw.GetValue());
        m_Pw_EW.SetValue(m_Pw.GetValue());
        m_Pwo_EW.SetValue(m_Pwo.GetValue());
        w.m = m_M.GetValue();
        w.mRef = m_M_EW.GetValue();
        w.t = w.tRef = m_Tw.GetValue();
        w.c = w.cRef = m_CO2.GetValue();
    } else {
        InterpolateEinstellwerte();
        w.t = w.tRef = m_Tw_EW.GetValue();
        w.c = w.cRef = m_CO2_EW.GetValue();
        w.m = w.mRef = m_M_EW.GetValue();
    }
    if (w.multi) {
        // An appliance in operation with a setting-value set starts from that set's mass flow;
        // otherwise the iteration starts from the estimate m_MSchaetzung.
        StartMassFlowIteration(w.einstell && m_InBetrieb ? m_M_EW.GetValue() : m_MSchaetzung);
        w.m = m_MBer.GetValue();
        w.t = CaseFlueGasTemperature(w, 1, m_M_EW.GetValue());
        w.c = GetCO2BeiMassenstrom(1);
    }
    double pw = m_Pw_EW.GetValue();
    if (!w.einstell && (w.caseCode & LF_SAUGER) && IsSaugerGruppe()) {
        // The fan case runs at 20 % of full load. Its values stay apart from the
        // setting-value set, which holds what the user entered or the full-load copy.
        m_bSaugerFall = true;
        // Replaces the mass flow found above, in multiple occupancy the iterated one too. The
        // reference values keep their full-load level.
        w.m = 0.2 * m_M.GetValue();
        if (w.art != 1) {
            m_SaugerQn = 0.2 * m_Qn.GetValue();
            // The floor of 80 applies up to a full-load temperature of 400: 160 would give 32 and
            // becomes 80, while 500 gives 100.
            w.t = std::max(0.2 * m_Tw.GetValue(), 80.0);
            w.c = m_CO2.GetValue();
            m_SaugerPw = 0.2 * m_Pw.GetValue();
            m_SaugerPwo = 0.2 * m_Pwo.GetValue();
            pw = m_SaugerPw;
        }
    }
    // The order decides: the fire-room draught of an open fireplace in the fan case goes before
    // the check of the largest draught. Draught counts as positive, so a limit entered as
    // overpressure changes its sign: 20 becomes -20.
    if (w.art == 1 && m_bSaugerFall)
        w.p = CalcFeuerraumZug(w.m);
    else if (w.caseCode & LF_MAX_UNTERDRUCK)
        w.p = m_PwuFlag ? -m_PuMax.GetValue() : m_PuMax.GetValue();
    else
        w.p = pw;
}

// Reached only with the setting-value set switched off, since CalcCase sends part load with that
// set to LoadFullLoadCase.
void CWaerme::LoadPartLoadCase(CaseWork &w) {
    w.mRef = m_M_TL.GetValue();
    w.tRef = m_Tw_TL.GetValue();
    w.cRef = m_CO2.GetValue();
    if (w.multi) {
        // In operation the iteration starts from the nominal part-load flow, out of operation from
        // the estimate.
        StartMassFlowIteration(m_InBetrieb ? m_M_TL.GetValue() : m_MSchaetzung);
        w.m = m_MBer.GetValue();
        w.t = CaseFlueGasTemperature(w, 2, m_M_TL.GetValue());
        w.c = GetCO2BeiMassenstrom(2);
    } else {
        w.t = m_Tw_TL.GetValue();
        w.c = m_CO2_TL.GetValue();
        w.m = m_M_TL.GetValue();
    }
    // Part load has its own largest draught, with the same change of sign for an entered
    // overpressure.
    w.p = (w.caseCode & LF_MAX_UNTERDRUCK) ? (m_PwuFlag ? -m_PuMax_TL.GetValue() : m_PuMax_TL.GetValue())
                                           : m_Pw_TL.GetValue();
}

// The steps build on one another: the dew point must be known before the operating mode is chosen,
// and the density before the velocity. The draught of an open fireplace is written to m_Pw at the
// end, after this case has taken its own draught, so it takes effect from the next reading of
// m_Pw.
void CWaerme::CalcOutletProperties(CRechnen &rec, const CaseWork &w, CAufBauE *aufbau, int brst) {
    // properties of the flue gas at the outlet
    rec.CalcWaterVapourContent(brst, w.c);
    rec.CalcDewPoint();
    rec.CalcLimitTemperature(brst);
    // Multiple occupancy passes 0 in place of the flue-gas temperature; without a make-up the mode
    // is 1.
    rec.m_Zustand = aufbau ? GetBetriebsweise(*aufbau, w.multi ? 0.0 : w.t, rec.m_Tp.GetValue()) : 1;
    rec.CalcGasConstant(brst, w.c);
    rec.CalcDensity(w.t);
    if (m_AStutzen.GetValue() > 0.0)
        rec.CalcVelocity(w.m, m_AStutzen.GetValue());
    rec.CalcHeatCapacity(w.t, w.c, w.fc0, w.fc1, w.fc2, w.fc3);
    // an air-flue appliance: the air at the temperature of the case
    if (w.luftAbgas) {
        rec.m_TeL.SetValue(m_dLuftTemperatur);
        rec.CalcAirDensity(m_dLuftTemperatur);
        // Without an air area no velocity can be formed, so the calculation is left out.
        if (m_ALuft.GetValue() > 0.0)
            rec.CalcVelocity(m_LuftAbgas.GetValue() * w.m, m_ALuft.GetValue());
    }
    // open fireplace with a derived draught
    if (w.art == 1 && m_Pw.GetState() != 0)
        m_Pw.SetValue(CalcFeuerraumZug(0.0));
}

// Takes the working values by reference because the mass flow itself may be set to 0 here, before
// the state and the record receive it.
void CWaerme::StoreCaseRecord(CRechnen &rec, CaseWork &w, int skip) {
    // mass flows
    double mL = w.mRef * m_LuftAbgas.GetValue();
    if (skip && !m_InBetrieb) {
        w.m = 0.0;
        mL = 0.0;
    } else if (m_InBetrieb) {
        // Up to the reference flow, the air is a fixed share of the flue gas; any flow above it
        // counts in full as air. With a reference of 10 and a ratio of 0.9, a flow of 8 needs 7.2
        // and a flow of 12 needs 2 + 9 = 11. Both formulas give 9 at the reference itself.
        mL = w.m >= w.mRef ? (w.m - w.mRef) + w.mRef * m_LuftAbgas.GetValue() : w.m * m_LuftAbgas.GetValue();
    } else {
        // Out of operation nothing is burnt, so the air flowing in equals the flow leaving the
        // outlet.
        mL = w.m;
    }
    m_AbgasZustand.m_dMassenstrom1 = w.m;
    m_AbgasZustand.m_Temp.m_dMassenstromK = w.m;
    m_AbgasZustand.m_Druck.m_dMassenstromK = w.m;
    m_AbgasZustand.m_dMassenstromL = mL;

    // the record
    rec.m_Massenstrom = w.m;
    rec.m_MassenstromL = mL;
    rec.m_dWert0 = w.mRef;
    rec.m_dWert1 = w.tRef;
    rec.m_dWert2 = w.cRef;
    rec.m_SigmaCO2 = w.c;
    rec.m_dDruck1 = w.p;
    // Inlet, mean and outlet temperature are the same, as the record stands for a single point and
    // has no length along which the gas could cool.
    rec.m_Te.SetValue(w.t);
    rec.m_Tm.SetValue(w.t);
    rec.m_To.SetValue(w.t);
    rec.m_RhoA.SetValue(rec.m_Rho.GetValue());
    rec.m_WA.SetValue(rec.m_W.GetValue());
    rec.m_Fc0 = w.fc0;
    rec.m_Fc1 = w.fc1;
    rec.m_Fc2 = w.fc2;
    rec.m_Fc3 = w.fc3;
}

void CWaerme::FillCaseBlock(const CRechnen &rec, CAbgasBlock &block, const CaseWork &w, int brst) {
    block.m_dSigmaCO2 = w.c;
    block.m_dT = w.t;
    block.m_dR = rec.m_R.GetValue();
    block.m_dSigmaH2O = rec.m_SigmaH2O.GetValue();
    block.m_dCp = rec.m_Cp.GetValue();
    // From here on the fields belong to the whole state and not to the block. In single occupancy
    // the second call of CalcCase writes them again with the same temperature.
    m_AbgasZustand.m_dDruck[DS_T_OV] = w.t;
    m_AbgasZustand.m_nBetriebsweise = rec.m_Zustand;
    m_AbgasZustand.m_nBrst = brst;
    m_AbgasZustand.m_dDruck[DS_FREI] = rec.m_TpZuschlag.GetValue();
    m_AbgasZustand.m_bDruckOk = 1;
    m_AbgasZustand.m_bTempOk = 1;
    m_AbgasZustand.m_bGegenstrom = 0;
}

void CWaerme::CalcCase(short caseCode, CRechnen &rec, CAbgasBlock &block, int blockFlag, int skip) {
    CAufBauE *aufbau = AufBauE();
    CaseWork w;
    w.multi = IsMultiOccupancy();
    w.art = AnlagenArt();
    w.luftAbgas = aufbau && aufbau->IsRoomSealed();
    w.caseCode = NormalizeCaseCode(caseCode);
    w.blockFlag = blockFlag;
    w.einstell = m_Einstellwert.GetValue() != 0;
    // Cleared for each case, because only LoadFullLoadCase sets it and a mark left from an earlier
    // fan case would change the draught chosen here.
    m_bSaugerFall = false;

    if ((w.caseCode & LF_VOLLLAST) || ((w.caseCode & LF_TEILLAST) && w.einstell)) {
        // 2. full load or the setting-value set
        LoadFullLoadCase(w);
    } else if ((w.caseCode & LF_TEILLAST) && m_Teillast.GetValue()) {
        // 3. part load
        LoadPartLoadCase(w);
    }
    // The sums along the flue-gas path begin with the appliance's own need; AddTransitionLoss adds
    // to them afterwards.
    m_AbgasZustand.m_dDruck[DS_SUMME_VERB] = w.p;
    m_AbgasZustand.m_dDruck[DS_SUMME_GESAMT] = w.p;

    // 4. fuel coefficients
    const BRSTSATZ &f = Brennstoff();
    const int brst = m_Brst.GetValue();
    const bool an = m_InBetrieb == 1;
    w.fc0 = an ? f.dFC0 : 0.0;
    w.fc1 = an ? f.dFC1 : 0.0;
    w.fc2 = an ? f.dFC2 : 0.0;
    w.fc3 = an ? f.dFC3 : 0.0;

    // 5.-7. the flue gas and the air at the outlet
    CalcOutletProperties(rec, w, aufbau, brst);
    // 8. mass flows and the record
    StoreCaseRecord(rec, w, skip);
    // 9. target block and the common fields
    FillCaseBlock(rec, block, w, brst);
    rec.m_nFlag = m_InBetrieb;
}

// ---------------------------------------------------------------- queries

bool CWaerme::IsUnterdruck() const {
    // One load with a draught of 0 or more is enough: full load at -5 with an active part load at
    // 3 gives true. Part load does not count while it is switched off.
    return m_Pw.GetValue() >= 0.0 || (m_Teillast.GetValue() && m_Pw_TL.GetValue() >= 0.0);
}

int CWaerme::GetBrennerGruppe() const {
    const int code = Brennstoff().nBrstNr;
    if (code == 0 || code == 2 || code == 4)
        return 0;
    // Only for these codes does the kind of appliance decide: code 8 gives 0 with kind 1 and 1
    // with the other kinds.
    if (code >= 6 && code <= 10)
        return m_Art.GetValue() == 1 ? 0 : 1;
    return 1;
}

bool CWaerme::IsSaugerGruppe() const {
    const int code = Brennstoff().nBrstNr;
    return code == 0 || (code >= 10 && code <= 13);
}

// 99 is the answer for each combination without a code of its own. For the odd codes up to 5 the
// kind is added to 4, so code 3 with kind 2 gives 6.
int CWaerme::GetFeuerstaettenCode() const {
    const int code = Brennstoff().nBrstNr;
    const int art = m_Art.GetValue();
    if (code > 16)
        return 99;
    if (code == 0 || code == 2 || code == 4)
        return art == 0 ? 10 : 99;
    if (code == 1 || code == 3 || code == 5)
        return art >= 0 && art <= 5 ? 4 + art : 99;
    if (code >= 6 && code <= 10)
        return art == 0 ? 3 : 99;
    // Of the codes 0 to 16, only 11 to 16 get this far.
    if (art == 0)
        return 1;
    return art == 1 ? 2 : 99;
}

double CWaerme::GetMassenstrom(int caseBits) const {
    // Part load is tested first and wins when both bits are set. The setting-value set is not
    // consulted for it.
    if (caseBits & LF_TEILLAST)
        return m_M_TL.GetValue();
    if (caseBits & LF_VOLLLAST)
        return m_Einstellwert.GetValue() ? m_M_EW.GetValue() : m_M.GetValue();
    return 0.0;
}

int CWaerme::GetBrstAtmo() const {
    return Brennstoff().nAtmo;
}

// ---------------------------------------------------------------- records of the cases

void CWaerme::GetRoomPressure(double *pressure, int *room, int) {
    // The linked installation room takes precedence over the supply-air room. Either pointer may
    // be null when the caller needs just one of the values.
    if (m_pAufRaumMF) {
        if (pressure)
            *pressure = m_pAufRaumMF->m_dPl;
        if (room)
            *room = m_pAufRaumMF->m_nRaumNr;
        return;
    }
    IZuluftRaum *raum = ZuluftRaum();
    if (pressure)
        *pressure = raum ? raum->GetFoerderdruckZuluft(m_AbgasZustand, AufBauE()) : 0.0;
    if (room)
        *room = raum ? raum->GetZuluftArt() : 0;
}

IZuluftRaum *CWaerme::ZuluftRaum() const {
    if (m_pZuluftRaum)
        return m_pZuluftRaum;
    if (IsMultiOccupancy())
        return nullptr;
    // The cast gives null when the document's object is no supply-air room, so callers must test
    // the result.
    return dynamic_cast<IZuluftRaum *>(theApp.QueryDocInfo(DI_AUFRAUM).AsObject());
}

void CWaerme::GetFlowValues(double *massFlow, double *area, double *airArea, double *airMassFlow,
                            bool temperaturePass) {
    // Without a case the mass flow is reported as 0, while the outlet area is still given.
    const CRechnen *r =
        m_LetzterFall >= 0 ? m_Faelle[temperaturePass ? 1 : 0].GetAtOrNull(m_LetzterFall) : nullptr;
    const double m = r ? r->m_Massenstrom : 0.0;
    if (massFlow)
        *massFlow = m;
    if (area)
        *area = m_AStutzen.GetValue();
    double aL = 0.0, mL = 0.0;
    if (m_LuftAnschluss.GetValue() == 1 || m_LuftAnschluss.GetValue() == 2) {
        CalcLuftflaeche();
        aL = m_ALuft.GetValue();
        mL = m_LuftAbgas.GetValue() * m;
    } else {
        // The query changes the appliance: with no air connection the stored air area is cleared,
        // and CalcOutletProperties then calculates no air velocity.
        m_ALuft.SetValue(0.0);
    }
    if (airArea)
        *airArea = aL;
    if (airMassFlow)
        *airMassFlow = mL;
}

void CWaerme::SetMassFlow(int runIndex, double massFlow) {
    // Both conditions get the same flow, and an index without a record is passed over. The stored
    // combustion-air flow is not adjusted.
    for (auto &faelle : m_Faelle)
        if (CRechnen *r = faelle.GetAtOrNull(runIndex))
            r->m_Massenstrom = massFlow;
}

// The diverter keeps records of its own cases, so deletions have to reach it too if its indices
// are to stay in step with the appliance's.
bool CWaerme::ForwardsToDiverter() const {
    const CAufBauE *aufbau = AufBauE();
    return !IsMultiOccupancy() && theApp.QueryDocInfo(DI_BRENNSTOFF_ART).AsInt() != 0 && aufbau &&
           aufbau->m_AbgasAbluft.GetValue() == 0 && aufbau->m_Nebenluft.GetValue() == 0;
}

void CWaerme::DeleteLastCase() {
    if (m_LetzterFall >= 0) {
        // Both arrays lose their last record before the index goes down, which keeps their lengths
        // equal and the index on the last record, or at -1 when they are empty.
        for (auto &faelle : m_Faelle)
            faelle.RemoveAt(m_LetzterFall);
        --m_LetzterFall;
    }
    if (ForwardsToDiverter())
        m_NebenLuft.DeleteLastCase();
}

// With cases 0 to 3, deleting case 1 puts the former case 3 at index 1 and leaves 0 to 2, so the
// order of the runs is not kept. The result is 1 only if the appliance itself had the case; what
// the diverter deletes does not affect it.
int CWaerme::DeleteCase(int runIndex) {
    int result = 0;
    if (runIndex >= 0 && runIndex <= m_LetzterFall) {
        // The last run's records take the freed place, as in every other component of the chain:
        // a record stays at the index the chimney head keeps for its run, so a case with exhaust
        // air or a draught diverter that replaces its base lists under its own load.
        for (auto &faelle : m_Faelle)
            DeleteRunEntry(faelle, m_LetzterFall, runIndex);
        --m_LetzterFall;
        result = 1;
    }
    if (ForwardsToDiverter())
        m_NebenLuft.DeleteCase(runIndex);
    return result;
}
