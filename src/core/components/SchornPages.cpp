// The offset of a chimney section: solving the inclined part from two of its four
// quantities, and keeping the bend at its angle among the section's fittings.

#include <cmath>

#include "components/SchornPages.h"
#include "model/CAufBauE.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "values/NumericFunctions.h"

namespace {

using orvmath::kPi;
constexpr double kRadPerDegree = kPi / 180.0;

// The preset masks of a chimney's fittings: with overpressure, else with negative pressure.
constexpr int kMaskUeberdruck = 25;
constexpr int kMaskUnterdruck = 26;
// The flag the offset's bend carries in its entry.
constexpr int kBendFlag = 2;

bool Given(const CRohr &s, int which) {
    return s.m_VersatzModus[which] != 0;
}

// The make-up in force: the section's own, else the document's.
const CAufBauE *MakeUp(const CRohr &s) {
    return s.m_pAufBauE ? s.m_pAufBauE : dynamic_cast<const CAufBauE *>(DocQuery::AufBau());
}

bool Ueberdruck(const CRohr &s) {
    const CAufBauE *a = MakeUp(s);
    return a && a->m_Druck.GetValue() == 1;
}

bool Nass(const CRohr &s) {
    const CAufBauE *a = MakeUp(s);
    return a && a->m_Feuchte.GetValue() == 1;
}

// The values that were not given back to 0 (the angle too unless given).
void ClearNotGiven(CRohr &s) {
    using P = CDlgGeomet_V;
    if (!Given(s, P::kAlphaGiven))
        s.m_VersatzWinkel.SetValue(0.0);
    if (!Given(s, P::kVGiven))
        s.m_VersatzV.SetValue(0.0);
    if (!Given(s, P::kLGiven))
        s.m_VersatzL.SetValue(0.0);
    if (!Given(s, P::kHGiven))
        s.m_VersatzH.SetValue(0.0);
}

// The section's length and height as they were before a solving that found no result.
struct LengthAndHeight {
    explicit LengthAndHeight(const CRohr &s) : L(s.m_L.GetValue()), H(s.m_H.GetValue()) {}
    void Restore(CRohr &s) const {
        s.m_L.SetValue(L);
        s.m_H.SetValue(H);
    }
    double L, H;
};

bool Inconsistent(CRohr &s, const LengthAndHeight &before) {
    ClearNotGiven(s);
    before.Restore(s);
    AfxMessageBox(10397, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace

bool CDlgGeomet_V::SolveOffset(CRohr &s) {
    int given = 0;
    for (int i = kAlphaGiven; i <= kHGiven; ++i)
        given += Given(s, i) ? 1 : 0;
    if (given != 2) {
        AfxMessageBox(10395, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // an offset that cannot be solved leaves the section's length and height as they were
    const LengthAndHeight before(s);
    ClearNotGiven(s);
    if (s.m_VersatzModus[kModus] == 1)
        s.m_L.SetValue(0.0);
    else
        s.m_H.SetValue(0.0);

    double alpha = s.m_VersatzWinkel.GetValue(), v = s.m_VersatzV.GetValue(), l = s.m_VersatzL.GetValue(),
           h = s.m_VersatzH.GetValue();
    // the inclined part cannot be shorter than its offset or its height: asin and acos would
    // give no number, and the section would take it
    if ((v != 0.0 && l != 0.0 && v > l) || (h != 0.0 && l != 0.0 && h > l))
        return Inconsistent(s, before);
    if (alpha != 0.0 && v != 0.0) {
        l = v / std::sin(alpha * kRadPerDegree);
        h = l * std::cos(alpha * kRadPerDegree);
    } else if (alpha != 0.0 && l != 0.0) {
        h = l * std::cos(alpha * kRadPerDegree);
        v = l * std::sin(alpha * kRadPerDegree);
    } else if (alpha != 0.0 && h != 0.0) {
        l = h / std::cos(alpha * kRadPerDegree);
        v = l * std::sin(alpha * kRadPerDegree);
    } else if (v != 0.0 && l != 0.0) {
        alpha = std::asin(v / l) / kRadPerDegree;
        h = l * std::cos(alpha * kRadPerDegree);
    } else if (v != 0.0 && h != 0.0) {
        l = std::sqrt(v * v + h * h);
        alpha = std::asin(v / l) / kRadPerDegree;
    } else if (l != 0.0 && h != 0.0) {
        alpha = std::acos(h / l) / kRadPerDegree;
        v = l * std::sin(alpha * kRadPerDegree);
    }
    if (!std::isfinite(alpha) || !std::isfinite(v) || !std::isfinite(l) || !std::isfinite(h))
        return Inconsistent(s, before);
    if (l == 0.0 || h == 0.0) {
        before.Restore(s);
        return false;
    }
    l = RoundTo(l, 100.0);
    v = RoundTo(v, 100.0);
    h = RoundTo(h, 100.0);
    alpha = RoundTo(alpha, 10.0);
    // an angle the angle's own field refuses, or a part that rounds away, is no offset: a
    // 90 degree bend or a bend without length must not go into the fittings
    if (alpha <= 0.0 || alpha > s.m_VersatzWinkel.GetMax() || l <= 0.0 || v <= 0.0 || h <= 0.0) {
        before.Restore(s);
        return false;
    }
    s.m_VersatzWinkel.SetValue(alpha);
    s.m_VersatzV.SetValue(v);
    s.m_VersatzL.SetValue(l);
    s.m_VersatzH.SetValue(h);
    if (s.m_VersatzModus[kModus] == 1)
        s.m_L.SetValue(l + (s.m_H.GetValue() - h));
    else
        s.m_H.SetValue(s.m_L.GetValue() + h - l);
    if (s.m_L.GetValue() <= l || s.m_H.GetValue() <= h)
        return Inconsistent(s, before);
    return true;
}

int CDlgGeomet_V::FindOffsetBend(const CRohr &s, const CZeta &list) {
    for (int i = s.m_HatEintritt ? 1 : 0; i < CZeta::kFreieEintraege; ++i) {
        const short type = list.Eintrag(i).m_nTyp;
        if (type == ZT_KNICK_A || type == ZT_KNICK_B)
            return i;
    }
    return -1;
}

void CDlgGeomet_V::SetOffsetBend(CRohr &s, CZeta &list, double alpha) {
    const int i = FindOffsetBend(s, list);
    if (i < 0) {
        if (alpha == 0.0)
            return;
        const CString key = CString::Formatted("VersatzKnick%d%d", Ueberdruck(s) ? 1 : 0, Nass(s) ? 1 : 0);
        const CString preset = theApp.GetProfileString(s.GetSection().c_str(), key.c_str(), "");
        const int mask = Ueberdruck(s) ? kMaskUeberdruck : kMaskUnterdruck;
        // never into the entry row: that row is the junction's, and the offset's own upkeep
        // (found again, moved, removed) looks for its bend after it
        const int added =
            list.AddPresetFitting(ZT_KNICK_B, alpha, kBendFlag, mask, 1, preset, s.m_HatEintritt ? 1 : 0);
        // the system's largest bend angle widens the preset's range, as on the fittings page
        const double maxAngle = s.GetMaxWinkel();
        if (added >= 0 && maxAngle >= 1.0) {
            CZetaEintrag &e = list.Eintrag(added);
            if (e.m_nBerechnet && (e.m_nTyp == ZT_KNICK_A || e.m_nTyp == ZT_KNICK_B))
                e.m_Winkel.SetLimits(e.m_dZetaStueck, maxAngle);
        }
        return;
    }
    if (alpha == 0.0) {
        list.ClearEntry(i);
        return;
    }
    CZetaEintrag &e = list.Eintrag(i);
    e.m_Winkel.SetValue(alpha);
    e.m_Winkel.SetState(WS_PROGRAMM);
    list.CalcEntryZeta(i);
}

void CDlgGeomet_V::PutOffsetBends(CRohr &s) {
    s.m_H.SetState(WS_EINGABE);
    const double alpha = s.m_VersatzWinkel.GetValue();
    SetOffsetBend(s, s.m_Zeta, alpha);
    if (s.m_Bauart == 3)
        SetOffsetBend(s, s.m_ZetaLuft, alpha);
}

void CDlgGeomet_V::RemoveOffset(CRohr &s, int oldMode) {
    for (CZeta *list : {&s.m_Zeta, &s.m_ZetaLuft}) {
        if (list == &s.m_ZetaLuft && s.m_Bauart != 3)
            break;
        const int i = FindOffsetBend(s, *list);
        if (i >= 0)
            list->ClearEntry(i);
    }
    if (oldMode == 1)
        s.m_L.SetValue(s.m_H.GetValue());
    else if (oldMode == 2)
        s.m_H.SetValue(s.m_L.GetValue());
    s.m_H.SetState(WS_PROGRAMM);
}
