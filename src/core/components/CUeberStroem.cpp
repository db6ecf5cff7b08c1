/*
 * Balances the air flow through an overflow opening by iterating the mass flow until the drop
 * across the opening plus the pressure on the air side meets the pressure offered. Each
 * calculation case has one value set in each of two parallel lists, and a selector in the result
 * state picks the list. Calculate opens or reuses a case and publishes its flow in m_Out;
 * CheckPressure then takes the returned pressures, judges the balance and stores a corrected flow
 * for the next round. Calculate has to run with index -1 first, since that computes the area and
 * creates case 0. The remaining code handles storage, limits, units and printed output.
 */
#include "components/CUeberStroem.h"

#include <cmath>
#include <string>

#include "model/CAufBauE.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Exceptions.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

// The value sets are written by direct calls to their Serialize, so no class records appear
// between them in the document.
IMPLEMENT_SERIAL(CWerteUeberStroem, CObject, 1)
IMPLEMENT_DYNCREATE(CUeberStroem, CModul)

namespace {

constexpr const char *kUeberStroemSection = "UeberStroem";
constexpr unsigned short kUeberStroemHilfe = 257;

// The default is given as text so that it takes the same conversion as a stored profile entry.
double UeberStroemSetting(const char *key, const char *def) {
    return StringToDouble(theApp.GetProfileString(kUeberStroemSection, key, def));
}

// Null when the document offers no CAufBauE. Callers have to cope: Calculate then leaves the
// ambient values out, and CheckPressure works with an air pressure of 0.
CGrunddaten *Grunddaten() {
    CAufBauE *aufbau = theApp.QueryDocInfo(DI_AUFBAU).As<CAufBauE>();
    return aufbau ? &aufbau->GetGrunddaten() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- the values of a case

CWerteUeberStroem::CWerteUeberStroem() {
    // All seven are results without limits or dialog texts.
    for (CWDouble *v : {&m_RhoR, &m_RhoO, &m_M, &m_PU, &m_DpO, &m_DpR, &m_TL})
        v->DefineValue(0, 0, 0, 0, WE_ZAHL, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
}

void CWerteUeberStroem::CopyFrom(const CWerteUeberStroem &o) {
    // The call count m_nAufrufe is not among the copied values.
    m_RhoR.CopyFrom(o.m_RhoR);
    m_RhoO.CopyFrom(o.m_RhoO);
    m_M.CopyFrom(o.m_M);
    m_PU.CopyFrom(o.m_PU);
    m_DpO.CopyFrom(o.m_DpO);
    m_DpR.CopyFrom(o.m_DpR);
    m_TL.CopyFrom(o.m_TL);
}

void CWerteUeberStroem::Serialize(CArchive &ar) {
    // This order is the file format and differs from the one in CopyFrom: m_DpO comes last. The
    // seven records per set are also the basis of the size check in CUeberStroem::Serialize.
    for (CWDouble *v : {&m_RhoR, &m_RhoO, &m_M, &m_PU, &m_DpR, &m_TL, &m_DpO})
        v->Serialize(ar);
}

// ---------------------------------------------------------------- the opening

CUeberStroem::CUeberStroem() {
    // Read once and given to both widths, which share one unit; OnUnitChanged keeps it that way.
    const unsigned short unit = ReadUnit(1726, "1280 # 0x0500");
    m_QForm.DefineValue(1724, kUeberStroemHilfe, 57, WA_HILFE | WA_VORGABE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE,
                        0, 0.0, 0.0, 0);
    m_QForm.SetValue(static_cast<short>(theApp.GetProfileInt(kUeberStroemSection, "QFORM", 0)));
    // Both widths obey the same pair of limits, taken from the profile when the object is created;
    // later changes to the profile do not reach existing objects.
    const double lwMin = UeberStroemSetting("Lwmin", "0.02"), lwMax = UeberStroemSetting("Lwmax", "1.00");
    m_Lw1.DefineValue(1726, kUeberStroemHilfe, 47, WA_HILFE | WA_EINHEIT, WE_POSITIV, unit, 0x0500, 1727,
                      WS_EINGABE, 65, lwMin, lwMax, 0);
    m_Lw1.SetValue(0.12);
    m_Lw2.DefineValue(1194, kUeberStroemHilfe, 47, WA_HILFE | WA_EINHEIT, WE_POSITIV, unit, 0x0500, 1190,
                      WS_EINGABE, 64, lwMin, lwMax, 0);
    m_A.DefineValue(0, 0, 0, 0, WE_POSITIV, 0, 0, 0, WS_ERGEBNIS, 0, 0.0, 0.0, 0);
    // The permitted range may start at 0 here, although the balance needs a positive value;
    // CheckLimits deals with that case separately.
    m_Zeta.DefineValue(1195, kUeberStroemHilfe, 85, WA_HILFE | WA_VORSCHLAG, WE_ZAHL, 0, 0, 0, WS_EINGABE, 92,
                       UeberStroemSetting("Zetamin", "0.00"), UeberStroemSetting("Zetamax", "9.99"), 0);
    m_Zeta.SetValue(3.0);
    m_SE.DefineValue(1196, kUeberStroemHilfe, 40, WA_HILFE, WE_ZAHL, 0, 0, 0, WS_EINGABE, 113,
                     UeberStroemSetting("SEmin", "1.00"), UeberStroemSetting("SEmax", "9.99"), 0);
    m_SE.SetValue(1.0);
}

CUeberStroem::~CUeberStroem() = default;

CUeberStroem &CUeberStroem::CopyFrom(const CUeberStroem &o) {
    // Copying onto itself would empty the source lists below before they were read.
    if (this == &o)
        return *this;
    SetOwnerStatus(o.GetOwnerStatus());
    m_QForm.CopyFrom(o.m_QForm);
    m_Lw1.CopyFrom(o.m_Lw1);
    m_Lw2.CopyFrom(o.m_Lw2);
    m_A.CopyFrom(o.m_A);
    m_Zeta.CopyFrom(o.m_Zeta);
    m_SE.CopyFrom(o.m_SE);
    m_Liste1.DeleteAllObjects();
    m_Liste2.DeleteAllObjects();
    for (int k = 0; k < o.m_Liste1.GetSize(); ++k) {
        auto a = std::make_unique<CWerteUeberStroem>();
        auto b = std::make_unique<CWerteUeberStroem>();
        a->CopyFrom(*o.m_Liste1.GetAt(k));
        // Where the source has no second set for a case, an empty one is added, so both lists end
        // up equally long.
        if (k < o.m_Liste2.GetSize())
            b->CopyFrom(*o.m_Liste2.GetAt(k));
        m_Liste1.Add(std::move(a));
        m_Liste2.Add(std::move(b));
    }
    return *this;
}

bool CUeberStroem::operator==(const CUeberStroem &o) const {
    // Compares the user's entries only: area, value sets and owner status do not count. The
    // numbers must be exactly equal, without tolerance.
    return m_QForm.GetValue() == o.m_QForm.GetValue() && m_Lw1.GetValue() == o.m_Lw1.GetValue() &&
           m_Lw2.GetValue() == o.m_Lw2.GetValue() && m_Zeta.GetValue() == o.m_Zeta.GetValue() &&
           m_SE.GetValue() == o.m_SE.GetValue();
}

double CUeberStroem::CalcArea() const {
    const double w1 = m_Lw1.GetValue(), w2 = m_Lw2.GetValue();
    // Shape 3 is an ellipse with the widths as axes, so equal widths give the same area as shape
    // 0. The preset width of 0.12 as a circle gives about 0.0113 square metres.
    switch (m_QForm.GetValue()) {
    case 0:
        return kPi / 4.0 * w1 * w1;
    case 1:
        return w1 * w1;
    case 2:
        return w1 * w2;
    case 3:
        return kPi / 4.0 * w1 * w2;
    default:
        // An unknown shape has no area; CheckPressure then takes the velocity as 0 instead of
        // dividing by it.
        return 0.0;
    }
}

CWerteUeberStroem &CUeberStroem::GetSet(int list, int k) {
    CTypedObArray<CWerteUeberStroem> &l = list == 2 ? m_Liste2 : m_Liste1;
    // Bounds are checked here, so callers receive a valid reference or an exception. The reference
    // ends with its set, so it must not be kept across a deletion of cases.
    CWerteUeberStroem *v = k >= 0 && k < l.GetSize() ? l.GetAt(k) : nullptr;
    if (!v)
        throw CInvalidArgException("CUeberStroem " + std::to_string(k));
    return *v;
}

CWerteUeberStroem &CUeberStroem::CurrentSet(int selector, int k) {
    return GetSet(selector != 0 ? 2 : 1, k);
}

CAbgasZustand *CUeberStroem::Calculate(const CAbgasZustand *, short, short runIndex, const CAbgasZustand *,
                                       int) {
    // The state is rebuilt on each call. The pass flag is therefore set again right after the
    // reset, and it later decides which list is used.
    m_Out.Reset();
    if (theApp.QueryDocInfo(DI_IS_MULTI).AsInt() != 0)
        m_Out.m_Abzweig.m_nMFTemperaturLauf = theApp.QueryDocInfo(DI_PASS_FLAG).AsInt();
    const int c = runIndex;
    if (c == -1) {
        // The area is computed at this point only. A width changed afterwards has no effect on the
        // balance until the next run with index -1.
        m_A.SetValue(CalcArea());
        m_Liste1.DeleteAllObjects();
        m_Liste2.DeleteAllObjects();
        m_nLauf = 0;
        m_Liste1.Add(std::make_unique<CWerteUeberStroem>());
        m_Liste2.Add(std::make_unique<CWerteUeberStroem>());
        m_bErsterSchritt = 1;
        m_Residuen.clear();
        m_Iterierte.clear();
    } else if (c > m_nLauf) {
        m_nLauf = c;
        // Fills both lists in step until the new index exists. Going from case 0 straight to case
        // 2 adds two pairs, so that three are present.
        do {
            m_Liste1.Add(std::make_unique<CWerteUeberStroem>());
            m_Liste2.Add(std::make_unique<CWerteUeberStroem>());
        } while (m_Liste1.GetSize() <= m_nLauf);
        // Slope and history belong to the previous case and would mislead the first steps of the
        // new one.
        m_bErsterSchritt = 1;
        m_Residuen.clear();
        m_Iterierte.clear();
    }
    const int selector = m_Out.m_Abzweig.m_nMFTemperaturLauf;
    CWerteUeberStroem &V = CurrentSet(selector, m_nLauf);
    CGrunddaten *gd = Grunddaten();
    double t = 0.0;
    // If no iteration value is available the temperature stays at 0.
    if (const double *iter = theApp.QueryDocInfo(DI_GET_ITER_VALUE, selector != 0 ? 1 : 2).AsDoublePtr())
        t = *iter;
    if (gd) {
        if (selector != 0) {
            m_Out.m_dDruck[DS_T_UMGEBUNG] = gd->m_Tl_neb.GetValue();
            m_Out.m_dRhoLuft = gd->GetCaseDensity(1);
        } else {
            m_Out.m_dDruck[DS_T_UMGEBUNG] = gd->GetAirCaseTemperature();
            m_Out.m_dRhoLuft = gd->GetAirDensity();
        }
    }
    V.m_TL.SetValue(t);
    // A flow of exactly 0 is read as not yet estimated and replaced by the last estimate, which
    // GetMassFlow or the iteration has left behind.
    if (V.m_M.GetValue() == 0.0)
        V.m_M.SetValue(m_dSchaetzung);
    m_Out.m_dMassenstrom1 = V.m_M.GetValue();
    m_Out.m_dMassenstromL = V.m_M.GetValue();
    const double rl = gd ? gd->GetGasConstant() : 0.0;
    // Both blocks carry the same temperature, as no cooling is calculated along the opening.
    for (CAbgasBlock *b : {&m_Out.m_Temp, &m_Out.m_Druck}) {
        b->m_dT = t;
        b->m_dTL = t;
        b->m_dR = rl;
    }
    m_Out.PassArea(m_A.GetValue());
    m_Out.m_Abzweig.m_nGeraetInBetrieb = 0;
    return &m_Out;
}

CAbgasZustand *CUeberStroem::CheckPressure(const CAbgasZustand *in, short, short runIndex, int) {
    // Takes over the state handed back by the caller, including the selector that picks the list
    // below. Without a state the reset values apply.
    if (in)
        m_Out = *in;
    else
        m_Out.Reset();
    const int i = runIndex;
    CWerteUeberStroem &V = CurrentSet(m_Out.m_Abzweig.m_nMFTemperaturLauf, i);
    V.m_RhoR.SetValue(m_Out.m_Abzweig.m_dLuftRho);
    V.m_PU.SetValue(m_Out.m_dDruck[DS_SUMME_SCHORN]);
    V.m_DpR.SetValue(m_Out.m_dDruck[DS_SUMME_LUFT]);
    // The first check of a set restores the probe step, which is held by the object and shared by
    // all sets.
    if (V.m_nAufrufe == 0)
        m_dProbe = kProbeSchritt;
    ++V.m_nAufrufe;

    CGrunddaten *gd = Grunddaten();
    const double pL = gd ? gd->GetAirPressure() : 0.0;
    // Ideal gas law with the temperature in kelvin: 101325 Pa at 20 °C gives 101325 / (293.15 *
    // 288) = 1.20 kg/m³.
    const double rhoO = pL / ((V.m_TL.GetValue() + 273.15) * 288.0);
    V.m_RhoO.SetValue(rhoO);
    // Without a density from the state the opening's own is used; otherwise the velocity would be
    // 0 and the flow estimate would vanish.
    if (V.m_RhoR.GetValue() == 0.0)
        V.m_RhoR.SetValue(rhoO);

    const double x = V.m_M.GetValue();
    const double a = m_A.GetValue();
    // With 0.01 kg/s, an area of 0.0113 and a density of 1.2 the velocity is about 0.74 m/s, and a
    // zeta of 3 gives a drop of nearly 1 Pa. The velocity enters squared, so the sign of the flow
    // does not affect the drop.
    const double w = a > 0.0 && V.m_RhoR.GetValue() > 0.0 ? x / (a * V.m_RhoR.GetValue()) : 0.0;
    V.m_DpO.SetValue(m_Zeta.GetValue() * 0.5 * rhoO * w * w);
    const double P = V.m_DpO.GetValue() + V.m_DpR.GetValue();
    const double pU = V.m_PU.GetValue();
    // Recorded before the flow is changed, so that the residual belongs to the flow that produced
    // it.
    AddHistory(P - pU, x);

    // The difference is rounded to tenths first: 0.14 Pa counts as balanced, 0.16 Pa does not.
    if (RoundTo(std::fabs(P - pU), 10) <= 0.1) {
        m_dMAlt = x;
        m_bErsterSchritt = 1;
        // Masking keeps a 0 set by another element, so one element in balance cannot declare the
        // whole system balanced.
        m_Out.m_nAlleErfuellt &= 1;
        m_dRAlt = pU - P;
        return &m_Out;
    }
    const double r = pU - P;
    // restart from an estimate of the pressure difference
    auto restart = [&]() {
        UpdateMassFlow(1, i);
        V.m_M.SetValue(m_dSchaetzung);
        m_bErsterSchritt = 1;
    };
    if (m_bErsterSchritt) {
        m_bErsterSchritt = 0;
        // The secant needs two points, so the first step just moves the flow by the probe,
        // downwards if adding it would make the flow negative.
        V.m_M.SetValue(x + m_dProbe >= 0.0 ? x + m_dProbe : x - m_dProbe);
    } else if (r == m_dRAlt || x == m_dMAlt) {
        // no slope to step along: a secant step would divide by zero
        restart();
    } else {
        // Secant step to the flow at which the residual would be 0. From 0.010 with residual 2 and
        // 0.012 with residual 1 it leads to 0.014.
        const double m = m_dMAlt - m_dRAlt * (x - m_dMAlt) / (r - m_dRAlt);
        V.m_M.SetValue(m);
        if (!std::isfinite(m)) {
            restart();
        } else if (m < 0.0) {
            // A negative flow is not accepted. The iterate with the smallest residual is tried
            // instead; if there is none, or it equals the previous flow to five decimals, the
            // estimate is taken from the pressures so that the search does not repeat itself.
            const int best = TakeBestIterate(false);
            if (best == -1 || RoundTo(m_dSchaetzung - m_dMAlt, 100000) == 0.0)
                UpdateMassFlow(1, i);
            V.m_M.SetValue(m_dSchaetzung);
            m_bErsterSchritt = 1;
        } else if (pU < P && m_dMAlt != 0.0 && m / m_dMAlt > 5.0) {
            // While the pressure falls short, a jump to more than five times the previous flow is
            // replaced by the current estimate.
            V.m_M.SetValue(m_dSchaetzung);
        }
    }
    // Stored last, because the secant formula above still needs the previous pair.
    m_dMAlt = x;
    m_dRAlt = r;
    m_Out.m_nAlleErfuellt = 0;
    return &m_Out;
}

void CUeberStroem::UpdateMassFlow(int n, int k) {
    CWerteUeberStroem *V = k >= 0 && k < m_Liste1.GetSize() ? m_Liste1.GetAt(k) : nullptr;
    if (!V)
        V = &GetSet(2, k);
    // The pressure left over for the opening, from which the drop formula of CheckPressure is
    // solved for the flow.
    const double d = V->m_PU.GetValue() - V->m_DpR.GetValue();
    const double rhoO = V->m_RhoO.GetValue();
    const double zeta = m_Zeta.GetValue();
    // 3 Pa with density 1.2 and zeta 3 gives 1.29 m/s; times area 0.0113 and m_RhoR 1.2 that is
    // about 0.0175 kg/s, divided by n. The conditions keep the root real and the divisors away
    // from 0; if one fails, the old estimate is halved.
    if (d > 0.0 && rhoO > 0.0 && zeta > 0.0 && n != 0)
        m_dSchaetzung = std::sqrt(2.0 * d / rhoO / zeta) * m_A.GetValue() * V->m_RhoR.GetValue() / n;
    else
        m_dSchaetzung *= 0.5;
}

int CUeberStroem::TakeBestIterate(bool clear) {
    int best = -1;
    // Among equal residuals the earliest wins. With an empty history the result is -1 and the
    // estimate stays unchanged.
    for (size_t k = 0; k < m_Residuen.size(); ++k)
        if (best == -1 || std::fabs(m_Residuen[k]) < std::fabs(m_Residuen[static_cast<size_t>(best)]))
            best = static_cast<int>(k);
    if (best != -1)
        m_dSchaetzung = m_Iterierte[static_cast<size_t>(best)];
    if (clear) {
        m_Residuen.clear();
        m_Iterierte.clear();
    }
    return best;
}

double CUeberStroem::GetMassFlow() {
    if (m_nLauf < 0 || m_nLauf >= m_Liste1.GetSize())
        return m_dSchaetzung;
    const double m1 = m_Liste1.GetAt(m_nLauf)->m_M.GetValue();
    // The first list has precedence if its flow is positive; otherwise the second one counts. The
    // result is kept as estimate too, so asking for the flow also sets the starting point of the
    // next case.
    m_dSchaetzung = m1 > 0.0 ? m1 : GetSet(2, m_nLauf).m_M.GetValue();
    return m_dSchaetzung;
}

void CUeberStroem::DeleteLastCase() {
    if (m_nLauf < 0)
        return;
    // Each list is checked by itself, so a shorter one is simply passed over. After the last case
    // m_nLauf is -1 and further calls do nothing.
    if (m_nLauf < m_Liste1.GetSize())
        m_Liste1.DeleteRange(m_nLauf, 1);
    if (m_nLauf < m_Liste2.GetSize())
        m_Liste2.DeleteRange(m_nLauf, 1);
    --m_nLauf;
}

int CUeberStroem::DeleteCase(int k) {
    // An index beyond the last case is returned unchanged and deletes nothing; a negative one
    // throws below.
    if (k > m_nLauf)
        return k;
    if (k < 0 || m_nLauf >= m_Liste1.GetSize() || m_nLauf >= m_Liste2.GetSize())
        throw CInvalidArgException("CUeberStroem " + std::to_string(k));
    if (k == m_nLauf) {
        m_Liste1.DeleteRange(k, 1);
        m_Liste2.DeleteRange(k, 1);
    } else {
        // The gap is filled with the last case instead of moving all later ones up. Deleting case
        // 1 of 0 to 4 puts case 4 in its place, so the order of cases is not kept and index 1 now
        // means another case.
        m_Liste1.SetAt(k, m_Liste1.Detach(m_nLauf));
        m_Liste2.SetAt(k, m_Liste2.Detach(m_nLauf));
    }
    --m_nLauf;
    return k;
}

void CUeberStroem::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    // The sequence of these records is the file format for loading and saving alike; m_SE follows
    // at the very end because only files above version 99 contain it.
    m_QForm.Serialize(ar);
    m_Lw1.Serialize(ar);
    m_Lw2.Serialize(ar);
    m_A.Serialize(ar);
    m_Zeta.Serialize(ar);
    int32_t lauf = m_nLauf, status = GetOwnerStatus();
    if (load) {
        ar >> lauf >> status;
        // Only the low 16 bits count, read as a signed number, so 0xFFFF means -1, no cases.
        const int n = static_cast<int16_t>(lauf & 0xFFFF);
        // each pair of sets takes at least 14 value records on file
        if (n < -1 || (static_cast<uint64_t>(n) + 1u) * 28u > ar.GetRemaining())
            ar.ThrowError(CArchiveException::badIndex, "CUeberStroem: case count");
        SetOwnerStatus(status);
        // the case index follows the sets actually read, so a damaged file leaves a
        // consistent object behind
        m_nLauf = -1;
        m_Liste1.DeleteAllObjects();
        m_Liste2.DeleteAllObjects();
        for (int k = 0; k <= n; ++k) {
            auto a = std::make_unique<CWerteUeberStroem>();
            auto b = std::make_unique<CWerteUeberStroem>();
            a->Serialize(ar);
            b->Serialize(ar);
            m_Liste1.Add(std::move(a));
            m_Liste2.Add(std::move(b));
            m_nLauf = k;
        }
    } else {
        ar << lauf << status;
        // The sets of a case are written in pairs, first list before second, as the loading loop
        // expects. GetSet throws if a list is shorter than the case count.
        for (int k = 0; k <= m_nLauf; ++k) {
            GetSet(1, k).Serialize(ar);
            GetSet(2, k).Serialize(ar);
        }
    }
    // An older file leaves m_SE at the value it already has.
    if (version > 99)
        m_SE.Serialize(ar);
}

void CUeberStroem::SetProposal(CWerte *value) {
    // Proposes the value last written by SavePresets, or 3.0 without one; other values have no
    // proposal.
    if (value == &m_Zeta)
        m_Zeta.SetValue(UeberStroemSetting("Zeta", "3.0"));
}

void CUeberStroem::SavePresets() {
    theApp.WriteProfileString(kUeberStroemSection, "Zeta", CString::Formatted("%f", m_Zeta.GetValue()));
}

void CUeberStroem::OnUnitChanged(CWerte *value) {
    // The widths always change unit together, whichever was edited, so storing the unit of m_Lw1
    // is enough for both. Other values are ignored and write nothing.
    if (value == &m_Lw1)
        m_Lw2.SetShownUnit(m_Lw1.GetShownUnit());
    else if (value == &m_Lw2)
        m_Lw1.SetShownUnit(m_Lw2.GetShownUnit());
    else
        return;
    WriteUnit(m_Lw1);
}

std::vector<CWerte *> CUeberStroem::RangeCheckedValues() {
    // The second width is checked only for the two shapes that use it; otherwise an unused entry
    // could block the calculation.
    std::vector<CWerte *> values{&m_Lw1};
    if (m_QForm.GetValue() == 2 || m_QForm.GetValue() == 3)
        values.push_back(&m_Lw2);
    values.push_back(&m_Zeta);
    return values;
}

int CUeberStroem::CheckLimits(CString *messages, CIdList *ids) {
    CString text;
    int errors = CheckValues(RangeCheckedValues(), &text, ids);
    // A zeta already reported as out of range is skipped, so that the same entry is not counted
    // twice.
    if (m_Zeta.GetValue() <= 0.0 && !m_Zeta.IsOutOfRange()) {
        // the range allows 0, the balance cannot: no resistance means no estimate of the flow
        const double keep = m_Zeta.GetMin();
        // The lower limit is raised just for this check, so that the usual range text names a
        // minimum the balance can work with, and is put back afterwards.
        m_Zeta.SetMin(0.01);
        int flag = 0;
        text += m_Zeta.CheckRange(ids, &flag);
        m_Zeta.SetMin(keep);
        // If the range check raises no flag, the text and the control are added by hand, so an
        // error is not counted without a message.
        if (!flag) {
            text += LoadStringId(92);
            if (ids)
                ids->push_back(m_Zeta.GetControlId());
        }
        ++errors;
    }
    if (messages)
        *messages = text;
    SetOwnerStatus(errors ? VRQ_FEHLER : VRQ_OK);
    return errors;
}

void CUeberStroem::PrintFields(int &counter, int, CAusgabeListe &lines) {
    const int N = counter;
    CString title = LoadStringId(10875);
    title.MakeUpper();
    AddAusgabeZeile(lines, N, 0, 0, AZ_INFO).m_Bezeichnung = title;
    CAusgabeZeile &form = AddAusgabeZeile(lines, N, 0, 0, AZ_INFO);
    form.m_Bezeichnung = LoadStringId(10157);
    const int f = m_QForm.GetValue();
    // The names of the four shapes lie one after another in the string table, so shape 2 reads
    // string 198. Any other code prints an empty value.
    form.m_Wert1 = f >= 0 && f <= 3 ? LoadStringId(196u + static_cast<unsigned>(f)) : CString();
    auto row = [&](unsigned label, const CWDouble &v) {
        CAusgabeZeile &l = AddAusgabeZeile(lines, N, 0, 0, AZ_WERT);
        l.m_Bezeichnung = LoadStringId(label);
        l.m_Wert1 = v.GetTrimmedText(false);
        l.m_Einheit = v.GetUnitText();
    };
    if (f == 0)
        row(10158, m_Lw1);
    else if (f == 1)
        row(10159, m_Lw1);
    else if (f == 2 || f == 3) {
        row(10160, m_Lw1);
        row(10161, m_Lw2);
    }
    CAusgabeZeile &z = AddAusgabeZeile(lines, N, 0, 0, AZ_WERT);
    z.m_Bezeichnung = LoadStringId(10220);
    z.m_Wert1 = m_Zeta.GetTrimmedText(false);
}

void CUeberStroem::AddInternaLines(int a, int e, int &counter, CAusgabeListe &lines) {
    // Cases run from a up to but not including e, and e is cut to the cases present.
    e = std::min(e, m_Liste1.GetSize());
    const int N = counter;
    CString title = LoadStringId(10875);
    title.MakeUpper();
    AddAusgabeZeile(lines, N, GetId1(), GetId2(), AZ_UNTERTITEL).m_Bezeichnung = title;
    struct Row {
        unsigned label;
        const char *unit;
        // The pointer to a member lets one loop serve all rows; a further quantity needs just
        // another line in the table.
        CWDouble CWerteUeberStroem::*value;
    };
    static const Row rows[] = {
        {10867, "kg/s", &CWerteUeberStroem::m_M},     {10878, "°C", &CWerteUeberStroem::m_TL},
        {10879, "kg/m³", &CWerteUeberStroem::m_RhoR}, {10880, "kg/m³", &CWerteUeberStroem::m_RhoO},
        {10881, "Pa", &CWerteUeberStroem::m_PU},      {10883, "Pa", &CWerteUeberStroem::m_DpO},
        {10882, "Pa", &CWerteUeberStroem::m_DpR}};
    for (const Row &row : rows) {
        CAusgabeZeile &l = AddAusgabeZeile(lines, N, GetId1(), GetId2(), AZ_WERT);
        l.m_Bezeichnung = LoadStringId(row.label);
        l.m_Einheit = row.unit;
        int column = 0;
        for (int k = a; k < e; ++k) {
            // A value of 0 in the first list is taken as not calculated there, and the second list
            // supplies the figure if it has that case.
            double v = (m_Liste1.GetAt(k)->*row.value).GetValue();
            if (v == 0.0 && k < m_Liste2.GetSize())
                v = (m_Liste2.GetAt(k)->*row.value).GetValue();
            SetAusgabeWert(column, l, v);
        }
    }
}
