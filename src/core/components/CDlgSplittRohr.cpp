#include "components/CDlgSplittRohr.h"

#include <cmath>

#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "components/ComponentIntern.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"
#include "values/CMEinheitListe.h"

namespace {

constexpr unsigned short kLaengeEdit = WA_HILFE | WA_EINHEIT;

// The coefficient of one piece of an entry (its ζ holds the count).
double ZetaPerPiece(const CZetaEintrag &e) {
    const int count = e.EffectiveCount();
    return count > 0 ? e.m_Zeta.GetValue() / count : e.m_Zeta.GetValue();
}

// An entry's ζ after its count changed: the pieces keep their coefficient.
void SetCount(CZetaEintrag &e, int count, double perPiece) {
    e.m_Anzahl.SetValue(static_cast<short>(count));
    e.m_Zeta.SetValue(perPiece * count);
}

// The section before as a copy, keeping the other section's identification.
void CopySection(CRohr &to, const CRohr &from) {
    const int id1 = to.GetId1(), id2 = to.GetId2();
    auto *verbTo = dynamic_cast<CVerb *>(&to);
    auto *verbFrom = dynamic_cast<const CVerb *>(&from);
    auto *schornTo = dynamic_cast<CSchorn *>(&to);
    auto *schornFrom = dynamic_cast<const CSchorn *>(&from);
    if (verbTo && verbFrom)
        verbTo->CopyFrom(*verbFrom);
    else if (schornTo && schornFrom)
        schornTo->CopyFrom(*schornFrom);
    else
        to.CopyFrom(from);
    to.SetId(id1, id2);
}

// One section takes its part of the split; true when that changed it. Only a split that moved
// the section's length or height counts as an edit of both: the section's reaction to an edit
// derives its zones and marks its height as entered, which a split left as it was must not do.
bool ApplyPart(CRohr &r, double l, double h, const CZeta &zeta) {
    const bool moved = l != r.m_L.GetValue() || h != r.m_H.GetValue();
    const bool changed = moved || zeta != r.m_Zeta;
    r.m_L.SetValue(l);
    r.m_H.SetValue(h);
    r.m_Zeta.CopyFrom(zeta);
    if (moved) {
        r.OnValueEdited(&r.m_L);
        r.OnValueEdited(&r.m_H);
    }
    r.SetOwnerStatus(r.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
    return changed;
}

} // namespace

CRohr *SectionAt(int code, int position) {
    return dynamic_cast<CRohr *>(theApp.QueryDocInfo(code, position).AsObject());
}

CDlgSplittRohr::CDlgSplittRohr(CWnd *parent) : COrvDialog(parent) {
    m_l1.DefineValue(1218, 0, kStatusEinheit, kLaengeEdit, WE_POSITIV, EH_M, EH_M, 1471, WS_EINGABE, 59, 0.1,
                     99999.0, 0);
    m_h1.DefineValue(1219, 0, kStatusEinheit, kLaengeEdit, WE_ZAHL, EH_M, EH_M, 1190, WS_EINGABE, 60, 0.1,
                     99999.0, 0);
    m_l2.DefineValue(1220, 0, kStatusEinheit, kLaengeEdit, WE_POSITIV, EH_M, EH_M, 1191, WS_EINGABE, 59, 0.1,
                     99999.0, 0);
    m_h2.DefineValue(1221, 0, kStatusEinheit, kLaengeEdit, WE_ZAHL, EH_M, EH_M, 1192, WS_EINGABE, 60, 0.1,
                     99999.0, 0);
    m_QForm.DefineValue(1216, 0, 0, WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0, 0.0, 0);
    m_Dh.DefineValue(1222, 0, kStatusEinheit, kLaengeEdit, WE_POSITIV, EH_M, EH_M, 1193, WS_EINGABE, 63, 0.05,
                     2.0, 0);
    m_Weite1.DefineValue(1222, 0, kStatusEinheit, kLaengeEdit, WE_POSITIV, EH_M, EH_M, 1193, WS_EINGABE, 65,
                         0.05, 2.0, 0);
    m_Weite2.DefineValue(1223, 0, kStatusEinheit, kLaengeEdit, WE_POSITIV, EH_M, EH_M, 1194, WS_EINGABE, 64,
                         0.05, 2.0, 0);
}

CDlgSplittRohr::~CDlgSplittRohr() = default;

void CDlgSplittRohr::SetLimits() {
    m_l1.SetLimits(0.05, m_dL);
    m_l2.SetLimits(0.05, m_dL);
    if (m_dH < 0.0) {
        m_h1.SetLimits(m_dH, 0.0);
        m_h2.SetLimits(m_dH, 0.0);
    } else if (m_dH > 0.0) {
        m_h1.SetLimits(0.0, m_dH);
        m_h2.SetLimits(0.0, m_dH);
    }
}

bool CDlgSplittRohr::Complement(const CWerte *value) {
    if (value == &m_l1)
        m_l2.SetValue(m_dL - m_l1.GetValue());
    else if (value == &m_l2)
        m_l1.SetValue(m_dL - m_l2.GetValue());
    else if (value == &m_h1)
        m_h2.SetValue(m_dH - m_h1.GetValue());
    else if (value == &m_h2)
        m_h1.SetValue(m_dH - m_h2.GetValue());
    else
        return false;
    return true;
}

void CDlgSplittRohr::Commit() {
    m_l2.SetValue(m_dL - m_l1.GetValue());
    m_h2.SetValue(m_dH - m_h1.GetValue());
}

std::vector<CDlgSplittRohr::Line> CDlgSplittRohr::ListLines(bool before) const {
    const CZeta &zeta = before ? m_ZetaVor : m_ZetaNach;
    std::vector<Line> lines;
    for (int i = m_bSchorn ? 1 : 0; i < CZeta::kFreieEintraege; ++i) {
        const CZetaEintrag &e = zeta.Eintrag(i);
        if (e.m_Anzahl.GetValue() == 0)
            continue;
        Line line;
        line.entry = i;
        const CString name = e.m_Text.GetValue();
        if (e.m_nBerechnet)
            line.text.Format("%2d x %s %.1f°", e.m_Anzahl.GetValue(), name.c_str(), e.m_Winkel.GetValue());
        else
            line.text.Format("%2d x %s", e.m_Anzahl.GetValue(), name.c_str());
        // the entry's index stays out of sight behind the tabs and identifies the line
        line.text += "\t\t\t\t\t\t\t\t\t\t";
        line.text.AppendFormat("%d", i);
        lines.push_back(line);
    }
    return lines;
}

bool CDlgSplittRohr::SameFitting(const CZetaEintrag &a, const CZetaEintrag &b) {
    return a.m_nTyp == b.m_nTyp && a.m_Text.GetValue() == b.m_Text.GetValue() && a.m_nFlag == b.m_nFlag &&
           a.m_Winkel.GetValue() == b.m_Winkel.GetValue() && a.m_Zeta.GetState() == b.m_Zeta.GetState() &&
           std::fabs(ZetaPerPiece(a) - ZetaPerPiece(b)) < 1e-9 && a.m_nBerechnet == b.m_nBerechnet &&
           a.m_dZetaStueck == b.m_dZetaStueck && a.m_dWinkelMax == b.m_dWinkelMax;
}

CDlgSplittRohr::MoveResult CDlgSplittRohr::MoveFitting(bool fromBefore, int entry) {
    CZeta &source = fromBefore ? m_ZetaVor : m_ZetaNach;
    CZeta &target = fromBefore ? m_ZetaNach : m_ZetaVor;
    if (entry < 0 || entry >= CZeta::kFreieEintraege || (m_bSchorn && entry == 0))
        return kNotMoved;
    CZetaEintrag &s = source.Eintrag(entry);
    const int count = s.m_Anzahl.GetValue();
    if (count <= 0)
        return kNotMoved;
    // entry 0 is the junction or entry row of its section: its pieces stay in entry 0
    const int first = entry == 0 ? 0 : 1;
    const int last = entry == 0 ? 0 : CZeta::kFreieEintraege - 1;
    int to = -1;
    for (int i = first; i <= last && to < 0; ++i)
        if (target.Eintrag(i).m_Anzahl.GetValue() > 0 && SameFitting(target.Eintrag(i), s))
            to = i;
    for (int i = first; i <= last && to < 0; ++i)
        if (!target.Eintrag(i).IsUsed() && target.Eintrag(i).m_Anzahl.GetValue() == 0)
            to = i;
    if (to < 0)
        return kNoRoom;
    const double perPiece = ZetaPerPiece(s);
    CZetaEintrag &t = target.Eintrag(to);
    if (t.m_Anzahl.GetValue() > 0) {
        SetCount(t, t.m_Anzahl.GetValue() + 1, perPiece);
    } else {
        t.AssignValues(s);
        SetCount(t, 1, perPiece);
    }
    if (count == 1)
        source.ClearEntry(entry);
    else
        SetCount(s, count - 1, perPiece);
    return kMoved;
}

bool CDlgSplittRohr::FillFromPipes(CRohr *before, CRohr *after) {
    if (before) {
        m_bSchorn = dynamic_cast<CVerb *>(before) == nullptr;
        m_l1.SetValue(before->m_L.GetValue());
        m_h1.SetValue(before->m_H.GetValue());
        m_ZetaVor.CopyFrom(before->m_Zeta);
    }
    if (after && after->GetOwnerStatus() == VRQ_UNGEPRUEFT)
        return false;
    if (after) {
        m_l2.SetValue(after->m_L.GetValue());
        m_h2.SetValue(after->m_H.GetValue());
        m_ZetaNach.CopyFrom(after->m_Zeta);
    } else {
        m_l2.SetValue(0.0);
        m_h2.SetValue(0.0);
        m_ZetaNach.CopyFrom(CZeta());
    }
    m_dL = m_l1.GetValue() + m_l2.GetValue();
    m_dH = m_h1.GetValue() + m_h2.GetValue();
    SetLimits();
    return true;
}

bool CDlgSplittRohr::ApplyToPipes(CRohr *before, CRohr *after) const {
    bool changed = false;
    if (before && after && before->GetOwnerStatus() == VRQ_OK && after->GetOwnerStatus() != VRQ_OK) {
        // a section after with problems starts again from the validated one before it; that
        // is a change of the project even when the split itself stays as it was
        CopySection(*after, *before);
        changed = true;
    }
    if (before && ApplyPart(*before, m_l1.GetValue(), m_h1.GetValue(), m_ZetaVor))
        changed = true;
    if (after && ApplyPart(*after, m_l2.GetValue(), m_h2.GetValue(), m_ZetaNach))
        changed = true;
    return changed;
}
