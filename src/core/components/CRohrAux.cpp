// The small calculations around the pipe section's main calculation: the ambient
// temperature of the jacket zones and the zone bookkeeping, the added outer resistance of
// the chimney head, the geometry of the annular gap handed to the combustion-air duct, the
// wall of a shaft construction from its layers, the heat transmission at a fixed flue-gas
// temperature for the surface check, the values of each run that the results read, and the
// corrections of the run records that the chimney head applies for the pressure condition.

#include <cmath>
#include <string>

#include "components/CRohr.h"
#include "components/CRohrPrivate.h"
#include "components/IVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "platform/mfc/Exceptions.h"
#include "settings/DocQuery.h"
#include "values/NumericFunctions.h"

namespace {

// The record of a run; an index outside the list is a program error.
CRechnen *RecordAt(const CTypedObArray<CRechnen> &list, int run) {
    if (run < 0 || run >= list.GetSize())
        throw CInvalidArgException("CRohr: Laufindex " + std::to_string(run));
    return list[run];
}

} // namespace

// ---------------------------------------------------------------- ambient temperature and zones

void CRohr::CalcAmbientTemperature() {
    CGrunddaten *gd = Grunddaten();
    if (!gd)
        return;
    const double la = m_LKalt.GetValue() + m_LFrei.GetValue() + m_LSchacht.GetValue();
    double warm = 0.0, cold = 0.0, room = 0.0, out = 0.0;
    gd->GetAmbientTemperatures(la, IsWet(AufBauE()) ? 1 : 0, m_Bauart, &warm, &cold, &room, &out);
    const double aF = m_AnteilFrei.GetValue(), aK = m_AnteilKalt.GetValue(), aW = m_AnteilWarm.GetValue();
    double tu = ((100.0 - aF - aK - aW) * room + aK * cold + aW * warm + aF * out) / 100.0;
    switch (m_Bauart) {
    case 0:
    case 1:
        if (m_L.GetValue() > 0.0 && la / m_L.GetValue() <= 0.25)
            tu = std::max(tu, 15.0);
        break;
    case 2:
        if (la <= 5.0)
            tu = std::max(tu, 15.0);
        break;
    case 3:
        if (la <= 5.0)
            tu = std::max(tu, 0.0);
        break;
    default:
        break;
    }
    m_Tu.SetValue(tu);
}

double CRohr::GetAmbientTemperature(bool flag) {
    if (flag)
        return -1.0;
    CalcAmbientTemperature();
    return m_Tu.GetValue();
}

void CRohr::SetAddedOuterResistance(double r) {
    CAufBauE *a = AufBauE();
    const int occupancies = a ? a->m_AnzBelegungen.GetValue() : 0;
    const bool below = m_LKalt.GetValue() + m_LFrei.GetValue() + m_LSchacht.GetValue() < m_L.GetValue();
    m_WdwZusatz = (below && GetId1() < occupancies) ? 0.0 : r;
}

// Beside a ventilated installation room the room's zone is what the other zones leave; beside
// one that is not, that rest is warm. A warm zone the program set so is the room's: in a
// ventilated room it goes again, as a warm zone never entered, unless the rest took a warm zone
// the user typed there, which comes back.
bool CRohr::UpdateZoneLengths() {
    const bool ventilated = DocQuery::RoomVentilated(GetId1());
    const double L = m_L.GetValue();
    bool back = false;
    if (ventilated) {
        // a warm zone typed beside the room now is the user's newer entry
        if (m_AnteilWarm.GetState() != WS_EINGABE && m_MergedWarm.held)
            back = TakeBackMergedWarm();
        if (m_AnteilWarm.GetState() != WS_EINGABE &&
            (m_AnteilWarm.GetValue() != 0.0 || m_LWarm.GetValue() != 0.0)) {
            for (CWDouble *v : {&m_AnteilWarm, &m_LWarm}) {
                v->SetValue(0.0);
                v->SetState(WS_EINGABE);
            }
        }
        m_LRaum.SetValue(std::max(0.0, L - m_LKalt.GetValue() - m_LFrei.GetValue() - m_LWarm.GetValue()));
        m_AnteilRaum.SetValue(std::max(0.0, 100.0 - m_AnteilKalt.GetValue() - m_AnteilFrei.GetValue() -
                                                m_AnteilWarm.GetValue()));
    } else {
        const double rest = std::max(0.0, 100.0 - m_AnteilKalt.GetValue() - m_AnteilFrei.GetValue());
        // a typed warm zone the rest replaces is kept; one that is the rest already loses
        // nothing (an earlier build stored the rest so)
        if (m_AnteilWarm.GetState() == WS_EINGABE &&
            CWerte::SixDecimals(m_AnteilWarm.GetValue()) != CWerte::SixDecimals(rest))
            KeepTypedWarm();
        m_LRaum.SetValue(0.0);
        m_AnteilRaum.SetValue(0.0);
        m_LWarm.SetValue(std::max(0.0, L - m_LKalt.GetValue() - m_LFrei.GetValue()));
        m_AnteilWarm.SetValue(rest);
        MarkWarmZoneSet();
    }
    return back;
}

namespace {
bool SameAtSixDecimals(double a, double b) {
    return CWerte::SixDecimals(a) == CWerte::SixDecimals(b);
}
} // namespace

bool CRohr::WarmZoneFollowsTheRoom() const {
    if (!DocQuery::RoomVentilated(GetId1()))
        return SameAtSixDecimals(m_AnteilWarm.GetValue(),
                                 std::max(0.0, 100.0 - m_AnteilKalt.GetValue() - m_AnteilFrei.GetValue())) &&
               SameAtSixDecimals(m_LWarm.GetValue(),
                                 std::max(0.0, m_L.GetValue() - m_LKalt.GetValue() - m_LFrei.GetValue()));
    // beside a ventilated room the warm zone is typed, or none the program set with no typed
    // one to come back
    return m_AnteilWarm.GetState() == WS_EINGABE ||
           (!m_MergedWarm.held && m_AnteilWarm.GetValue() == 0.0 && m_LWarm.GetValue() == 0.0);
}

bool CRohr::ZonesFollowTheRoom() const {
    if (!WarmZoneFollowsTheRoom())
        return false;
    if (!DocQuery::RoomVentilated(GetId1()))
        return m_AnteilRaum.GetValue() == 0.0 && m_LRaum.GetValue() == 0.0;
    const double L = m_L.GetValue(), kalt = m_AnteilKalt.GetValue(), frei = m_AnteilFrei.GetValue();
    return SameAtSixDecimals(m_AnteilRaum.GetValue(),
                             std::max(0.0, 100.0 - kalt - frei - m_AnteilWarm.GetValue())) &&
           SameAtSixDecimals(m_LRaum.GetValue(),
                             std::max(0.0, L - m_LKalt.GetValue() - m_LFrei.GetValue() - m_LWarm.GetValue()));
}

void CRohr::ZonesAfterRoomChange(bool wasVentilated) {
    if (DocQuery::RoomVentilated(GetId1()) != wasVentilated && m_AnteilWarm.GetState() == WS_EINGABE) {
        if (wasVentilated)
            KeepTypedWarm();
        else
            MarkWarmZoneSet();
    }
    UpdateZoneLengths();
}

void CRohr::KeepTypedWarm() {
    // a zone that is no number is the input check's to name, not one to bring back
    if (!std::isfinite(m_AnteilWarm.GetValue()) || !std::isfinite(m_LWarm.GetValue()))
        return;
    m_MergedWarm = {true,
                    m_AnteilWarm.GetValue(),
                    m_LWarm.GetValue(),
                    m_L.GetValue(),
                    m_AnteilRaum.GetValue(),
                    m_LRaum.GetValue(),
                    m_AnteilKalt.GetValue(),
                    m_LKalt.GetValue(),
                    m_AnteilFrei.GetValue(),
                    m_LFrei.GetValue()};
}

bool CRohr::HeldWarmForFile(CWDouble &warm, CWDouble &lWarm, CWDouble &room, CWDouble &lRoom) const {
    const STypedWarm &t = m_MergedWarm;
    if (!t.held || m_AnteilWarm.GetState() == WS_EINGABE || (t.share == 0.0 && t.length == 0.0))
        return false;
    const double L = m_L.GetValue();
    double share = t.share, length = t.length, roomShare = t.roomShare, roomLength = t.roomLength;
    const bool asTyped = L == t.pieceLength && m_AnteilKalt.GetValue() == t.coldShare &&
                         m_LKalt.GetValue() == t.coldLength && m_AnteilFrei.GetValue() == t.outdoorShare &&
                         m_LFrei.GetValue() == t.outdoorLength;
    if (!asTyped) {
        // the zones beside it changed since: as it would come back now (one that no longer fits
        // leaves the room no zone, below)
        MergedWarmAsItComesBack(share, length);
        roomShare = std::max(0.0, 100.0 - m_AnteilKalt.GetValue() - m_AnteilFrei.GetValue() - share);
        roomLength = std::max(0.0, L - m_LKalt.GetValue() - m_LFrei.GetValue() - length);
    }
    // beside its share the room's zone must be left, or reading it would not hold it again
    if (!(roomShare > 0.0))
        return false;
    warm.SetValue(share);
    warm.SetState(WS_EINGABE);
    lWarm.SetValue(length);
    lWarm.SetState(WS_EINGABE);
    room.SetValue(roomShare);
    lRoom.SetValue(roomLength);
    return true;
}

bool CRohr::HoldTypedWarmOfFile() {
    if (m_AnteilWarm.GetState() != WS_EINGABE || DocQuery::RoomVentilated(GetId1()))
        return false;
    // a warm 0 is what the program gives beside a ventilated room, not a share the user typed
    if (m_AnteilWarm.GetValue() == 0.0 && m_LWarm.GetValue() == 0.0)
        return false;
    if (!(m_AnteilRaum.GetValue() > 0.0) ||
        !SameAtSixDecimals(m_AnteilKalt.GetValue() + m_AnteilFrei.GetValue() + m_AnteilWarm.GetValue() +
                               m_AnteilRaum.GetValue(),
                           100.0))
        return false;
    UpdateZoneLengths();
    return m_MergedWarm.held;
}

bool CRohr::MergedWarmAsItComesBack(double &share, double &length) const {
    const STypedWarm &typed = m_MergedWarm;
    share = typed.share;
    length = typed.length;
    const double L = m_L.GetValue();
    if (L != typed.pieceLength) {
        if (!m_LaengenEingabe)
            length = share * L / 100.0;
        else if (L != 0.0)
            share = length * 100.0 / L;
    }
    return CWerte::SixDecimals(m_AnteilKalt.GetValue() + m_AnteilFrei.GetValue() + share) <= 100.0;
}

// The typed warm zone back, as a switch of the occupancies gives one back; one that no longer
// fits stays the program's and is noted.
bool CRohr::TakeBackMergedWarm() {
    double share = 0.0, length = 0.0;
    const bool fits = MergedWarmAsItComesBack(share, length);
    const STypedWarm typed = m_MergedWarm;
    m_MergedWarm = {};
    if (!fits) {
        m_WarmNotBack = typed;
        m_AnteilWarm.SetValue(0.0);
        m_LWarm.SetValue(0.0);
        MarkWarmZoneSet();
        return false;
    }
    m_AnteilWarm.SetValue(share);
    m_LWarm.SetValue(length);
    m_AnteilWarm.SetState(WS_EINGABE);
    m_LWarm.SetState(WS_EINGABE);
    return true;
}

void CRohr::MarkWarmZoneSet() {
    m_AnteilWarm.SetState(WS_PROGRAMM);
    m_LWarm.SetState(WS_PROGRAMM);
}

void CRohr::MergeRoomZone() {
    if (m_LRaum.GetValue() <= 0.0)
        return;
    if (DocQuery::RoomVentilated(GetId1()))
        return;
    // the room's zone goes warm: the warm zone is the rest the cold and outdoor zones leave, as
    // the room's rule gives it (a room's zone left beside a warm zone that is the rest already
    // adds nothing; the room's zone is never typed)
    UpdateZoneLengths();
}

// ---------------------------------------------------------------- combustion-air duct

void CRohr::UpdateAirDuctGeometry() {
    if (!m_pVerbLuft)
        return;
    const double a = 2.0 * (m_DickeDaemm.GetValue() + m_DickeInnen.GetValue());
    double ao = 0.0, uo = 0.0, dho = 0.0;
    ComputeRoundCrossSection(m_Dh.GetValue() + a, m_Weite1.GetValue() + a, m_Weite2.GetValue() + a,
                             m_QForm.GetValue(), ao, uo, dho);
    IVerbLuft &d = *m_pVerbLuft;
    d.m_Laenge.SetValue(m_L.GetValue());
    d.m_nQForm = m_QFormSchacht.GetValue();
    d.m_dRauigkeit = std::max(m_RauigkeitAussen.GetValue(), m_RauigkeitSchacht.GetValue());
    d.m_dFlaeche = m_ASchacht.GetValue() - ao;
    d.m_dUmfang = m_USchacht.GetValue() + uo;
    d.m_dDh = d.m_dUmfang != 0.0 ? 4.0 * d.m_dFlaeche / d.m_dUmfang : 0.0;
}

double CRohr::GetAirArea() {
    if (!m_pVerbLuft)
        return 0.0;
    if (m_Bauart == 3)
        UpdateAirDuctGeometry();
    return m_pVerbLuft->m_dFlaeche;
}

double CRohr::CalcAirDuctPressureLoss(CAbgasZustand &state, short caseCode, short runIndex) {
    return m_pVerbLuft ? m_pVerbLuft->CalcPressureLoss(state, caseCode, runIndex, 0, 0) : 0.0;
}

// ---------------------------------------------------------------- wall of a shaft construction

bool CRohr::DeriveWallFromLayers() {
    if (m_Bauart != 1)
        return false;
    if (DocQuery::WdwSchichten() != 0)
        return false;
    const SCHICHT &shaft = m_Wand.m_Schicht[4];
    if (shaft.m_nWlzRechnen != 0)
        return false;
    double t = 0.0;
    for (const SCHICHT &L : m_Wand.m_Schicht)
        t += L.m_Dicke.GetValue();
    m_Wangendicke.SetValue(t);
    m_Dha.SetValue(2.0 * t + m_Dh.GetValue());
    const double r5 = shaft.m_Wdw.GetValue();
    const double t2 = m_DickeDaemm.GetValue();
    double r = r5;
    if (r5 >= 0.4)
        r = r5;
    else if (r5 <= 0.12)
        r = t2 >= 0.03 ? 0.4 : (t2 >= 0.015 ? 0.22 : r5);
    else
        r = t2 >= 0.015 ? 0.4 : r5;
    m_Wdw.SetValue(r);
    return true;
}

// ---------------------------------------------------------------- surface check

void CRohr::CalcOberflTemp(double T, bool keepWall, CRechnen *rec) {
    if (!rec)
        return;
    const double tu = m_Tu.GetValue();
    // a section calculated alone has no accumulated length yet: it counts its own
    const double lAcc = m_LSumme > 0.0 ? m_LSumme : m_L.GetValue() + m_LSchacht.GetValue();
    rec->m_Tm.SetValue(T);
    bool wallOk = true;
    double previous = RoundTo(m_Wdw.GetValue(), 1000);
    for (int pass = 0; pass < 25; ++pass) {
        const double dh = m_Dh.GetValue();
        rec->CalcDensity(T);
        rec->CalcVelocity(rec->m_Massenstrom, m_A.GetValue());
        rec->CalcViscosity(T);
        rec->CalcReynolds(dh, m_A.GetValue(), 1);
        rec->CalcHeatCapacity(T, rec->m_SigmaCO2, rec->m_Fc0, rec->m_Fc1, rec->m_Fc2, rec->m_Fc3);
        rec->CalcConductivity(T);
        rec->CalcPrandtl();
        rec->CalcFrictionFactor(dh, m_Rauigkeit.GetValue());
        rec->CalcFrictionFactor(dh, 0.0);
        // a smooth wall: the rough factor is the smooth one
        if (m_Rauigkeit.GetValue() == 0.0)
            rec->m_Psi.SetValue(rec->m_PsiGlatt.GetValue());
        rec->CalcNusselt(dh, lAcc);
        rec->CalcHeatTransferCoefficient(dh, 1);
        rec->CalcHeatTransmission(m_Wdw.GetValue(), m_AlphaA.GetValue(), dh, m_Dha.GetValue(), 1.0);
        const double k = rec->m_k.GetValue();
        const double twi = T - k / (rec->m_AlphaK + rec->m_AlphaI.GetValue()) * (T - tu);
        rec->m_TwiE.SetValue(twi);
        if (m_WandArt.GetValue() == 6 && !keepWall && wallOk) {
            wallOk =
                m_Wand.CalcThermalResistance(dh, dh, m_QForm.GetValue(), T, k, tu, twi, 1.0, m_Bauart) != 0;
            m_Wdw.SetValue(m_Wand.m_Wdw.GetValue());
            m_Wangendicke.SetValue(m_Wand.m_Dicke.GetValue());
            m_Dha.SetValue(2.0 * m_Wand.m_Dicke.GetValue() + dh);
        }
        rec->m_Wdw.SetValue(m_Wdw.GetValue());
        const double now = RoundTo(m_Wdw.GetValue(), 1000);
        if (now == previous)
            break;
        previous = now;
    }
}

// ---------------------------------------------------------------- values of a run

bool CRohr::GetRunValue(bool first, int run, int code, double *out) {
    if (out)
        *out = 0.0;
    if (run < 0 || run >= m_RechnenV.GetSize())
        return false;
    const CRechnen *r = (first ? m_RechnenV : m_RechnenS).GetAtOrNull(run);
    if (!r || !out)
        return false;
    switch (code) {
    case 1:
        *out = r->m_To.GetValue();
        break;
    case 2:
        *out = r->m_WA.GetValue();
        break;
    case 3:
        *out = r->m_RhoA.GetValue();
        break;
    case 4:
        *out = r->m_Massenstrom;
        break;
    case 5:
        *out = r->m_R.GetValue();
        break;
    case 6:
        *out = r->m_W.GetValue();
        break;
    case 7:
        *out = r->m_Rho.GetValue();
        break;
    case 8:
        *out = r->m_PH.GetValue() - r->m_PR.GetValue();
        break;
    case 9:
        *out = r->m_Cp.GetValue();
        break;
    case 10:
        *out = r->m_dFoerderdruckZuluft;
        break;
    default:
        return false;
    }
    return true;
}

void CRohr::GetTemperatures(int, bool temperaturePass, double *inlet, double *outlet) {
    const CRechnen *r = RecordAt(temperaturePass ? m_RechnenV : m_RechnenS, m_Lauf);
    if (inlet)
        *inlet = r ? r->m_TeL.GetValue() : 0.0;
    if (outlet)
        *outlet = r ? r->m_ToL.GetValue() : 0.0;
}

void CRohr::GetFlowValues(double *massFlow, double *area, double *airArea, double *airMassFlow, bool first) {
    const CRechnen *r = RecordAt(first ? m_RechnenV : m_RechnenS, m_Lauf);
    if (massFlow)
        *massFlow = r ? r->m_Massenstrom : 0.0;
    if (area)
        *area = m_A.GetValue();
    if (airArea)
        *airArea = m_pVerbLuft ? m_pVerbLuft->m_dFlaeche : 0.0;
    if (airMassFlow)
        *airMassFlow = (m_pVerbLuft && r) ? r->m_MassenstromL : 0.0;
}

double CRohr::GetInnerWallTempAtExit(int run) {
    const CRechnen *r = m_RechnenV.GetAtOrNull(run);
    return r ? r->m_Tiob.GetValue() : -1.0;
}

int CRohr::IsReynoldsLimited(int run, bool first) {
    const CRechnen *r = (first ? m_RechnenV : m_RechnenS).GetAtOrNull(run);
    return r ? r->m_ReBegrenzt : 0;
}

void CRohr::GetWallTempCheck(int run, short *row, double *t, double *limit, double *x, double *y) {
    for (double *p : {t, limit, x, y})
        if (p)
            *p = 0.0;
    if (row)
        *row = 0;
    const CRechnen *r = m_RechnenV.GetAtOrNull(run);
    if (!r)
        return;
    if (row)
        *row = static_cast<short>(GetId1() - 1);
    if (t)
        *t = r->m_Tiob.GetValue();
    if (limit)
        *limit = IsWet(AufBauE()) ? 0.0 : r->m_Tp.GetValue() + r->m_TpZuschlag.GetValue();
}

void CRohr::GetVelocityCheck(int run, short *row, double *w, double *wMin) {
    if (row)
        *row = 0;
    if (w)
        *w = 0.0;
    if (wMin)
        *wMin = 0.0;
    if (run == -1)
        return;
    const CRechnen *r = m_RechnenS.GetAtOrNull(run);
    if (!r)
        return;
    if (row)
        *row = static_cast<short>(GetId1() - 1);
    if (w)
        *w = r->m_W.GetValue();
    CAufBauE *a = AufBauE();
    const int occupancies = a ? a->m_AnzBelegungen.GetValue() : 0;
    if (wMin)
        *wMin = GetId1() < occupancies ? 0.1 : 0.5 * std::pow(m_A.GetValue() / 0.01, 0.25);
}

// ---------------------------------------------------------------- corrections of the chimney head

void CRohr::TakeVelocityChangePressure(int run, double *pG, double *factor, double *diff) {
    for (double *p : {pG, factor, diff})
        if (p)
            *p = 0.0;
    CRechnen *r = RecordAt(m_RechnenS, run);
    if (!r)
        return;
    const double pg = r->m_PG.GetValue();
    r->m_PG.SetValue(0.0);
    CGrunddaten *gd = Grunddaten();
    if (pG)
        *pG = pg;
    if (factor)
        *factor = pg < 0.0 ? 1.0 : (gd ? gd->GetSe() : 1.0);
    r->CalcTotalWiderstandsdruck();
    if (diff)
        *diff = r->m_PR.GetValue() - r->m_PH.GetValue();
}

void CRohr::AddVelocityChangePressure(int run, double p) {
    CRechnen *r = RecordAt(m_RechnenS, run);
    if (!r)
        return;
    const double se = Grunddaten() ? Grunddaten()->GetSe() : 1.0;
    r->m_PG.SetValue(r->m_PG.GetValue() + p);
    r->m_PR.SetValue(r->m_PR.GetValue() + (p > 0.0 ? p * se : p));
}

void CRohr::AddResistancePressure(int run, double p) {
    CRechnen *r = RecordAt(m_RechnenS, run);
    if (!r)
        return;
    const double se = Grunddaten() ? Grunddaten()->GetSe() : 1.0;
    r->m_PR.SetValue(r->m_PR.GetValue() + se * p);
    r->m_PReibung.SetValue(r->m_PReibung.GetValue() + p);
}

void CRohr::RemoveJunctionPressure(int run, double *p) {
    if (p)
        *p = 0.0;
    CRechnen *r = RecordAt(m_RechnenS, run);
    double zeta = 0.0;
    if (!r || !m_Zeta.GetJunctionZeta(zeta))
        return;
    const double w = r->m_W.GetValue();
    const double loss = w * w * r->m_Rho.GetValue() * zeta * 0.5;
    const double se = Grunddaten() ? Grunddaten()->GetSe() : 1.0;
    r->m_PR.SetValue(r->m_PR.GetValue() - loss * se);
    r->m_PReibung.SetValue(r->m_PReibung.GetValue() - loss);
    if (p)
        *p = loss;
}

int CRohr::AppendNewRechnen(CTypedObArray<CRechnen> &list) {
    return list.Add(std::make_unique<CRechnen>());
}
