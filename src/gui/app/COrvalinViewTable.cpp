// The cross-section candidates of an optimisation in the project view: the table, choosing a
// candidate, keeping it (OK) or going back to the start cross-section (Cancel).

#include <QWidget>
#include <algorithm>

#include "app/COrvalinView.h"
#include "components/CErgebnis_MF.h"
#include "components/CJudgedRecords.h"
#include "document/COrvalinDoc.h"
#include "model/CrossSection.h"
#include "resources/StringTable.h"
#include "settings/AppGlobals.h"
#include "values/SafeFormat.h"

namespace {

void SetCrossSection(CRohr &r, int shape, double d, double a, double b) {
    r.m_QForm.SetValue(shape);
    r.m_Dh.SetValue(d);
    r.m_Weite1.SetValue(a);
    r.m_Weite2.SetValue(b);
    UpdateCrossSection(shape, r.m_Dh, r.m_Weite1, r.m_Weite2, r.m_DickeInnen.GetValue(), r.m_A, r.m_U, r.m_Ua,
                       r.m_Dha);
}

CString Formatted(unsigned id, std::initializer_list<FormatArg> args) {
    return FormatMessageText(LoadStringId(id), args);
}

} // namespace

// A size the table or the optimisation puts into the project is a change to it, as a size
// typed on the section's page is: closing asks, and "Ja" saves what the window shows. The
// candidate comes with the results calculated for it, so only the flag is set. A size that
// brings the sections back to what the file holds takes the table's own mark back again: a
// visit to the table that changes nothing asks nothing. Whatever else marked the project, and
// a save in between, stays the ground: the mark is taken back only while it is the table's.
class COrvalinView::CTableSizeChange {
public:
    explicit CTableSizeChange(COrvalinView &view) : m_view(view) { m_view.BeforeTableSizes(); }
    ~CTableSizeChange() { m_view.AfterTableSizes(); }
    CTableSizeChange(const CTableSizeChange &) = delete;
    CTableSizeChange &operator=(const CTableSizeChange &) = delete;

private:
    COrvalinView &m_view;
};

std::vector<COrvalinView::CQuerschnitt> COrvalinView::CrossSections() const {
    std::vector<CQuerschnitt> sizes;
    if (!m_pDoc)
        return sizes;
    auto add = [&sizes](const CRohr &r) {
        sizes.push_back(
            {r.m_QForm.GetValue(), r.m_Dh.GetValue(), r.m_Weite1.GetValue(), r.m_Weite2.GetValue()});
    };
    for (int i = 0; i < m_pDoc->Schorn().GetSize(); ++i)
        add(*m_pDoc->Schorn().GetAt(i));
    for (int i = 0; i < m_pDoc->Verb().GetSize(); ++i)
        add(*m_pDoc->Verb().GetAt(i));
    return sizes;
}

void COrvalinView::NoteSizesOfFile() {
    if (!m_pDoc)
        return;
    CSizesOfFile file;
    file.known = !m_pDoc->IsModified();
    if (file.known)
        file.sizes = CrossSections();
    file.stamp = m_pDoc->GetModifiedStamp();
    m_SizesOfFile = std::move(file);
}

void COrvalinView::BeforeTableSizes() {
    if (!m_pDoc)
        return;
    // candidates of a run the view did not start: what the file holds is not known
    if (!m_SizesOfFile) {
        m_SizesOfFile = CSizesOfFile{{}, false, false, m_pDoc->GetModifiedStamp()};
        return;
    }
    CSizesOfFile &file = *m_SizesOfFile;
    if (file.stamp == m_pDoc->GetModifiedStamp())
        return;
    // The flag was set or cleared since: the mark is no longer the table's alone, and a
    // project that is not modified now was saved as it is.
    file.ownMark = false;
    if (!m_pDoc->IsModified()) {
        file.known = true;
        file.sizes = CrossSections();
    }
    file.stamp = m_pDoc->GetModifiedStamp();
}

void COrvalinView::AfterTableSizes() {
    if (!m_pDoc || !m_SizesOfFile)
        return;
    CSizesOfFile &file = *m_SizesOfFile;
    const bool asFile = file.known && CrossSections() == file.sizes;
    if (!asFile && !m_pDoc->IsModified()) {
        m_pDoc->SetModifiedFlagOnly(true);
        file.ownMark = m_pDoc->IsModified();
    } else if (asFile && file.ownMark) {
        m_pDoc->SetModifiedFlagOnly(false);
        file.ownMark = false;
    }
    file.stamp = m_pDoc->GetModifiedStamp();
}

void COrvalinView::PlaceOverSketch(QWidget *w) const {
    // over the right side of the sketch, inside the view, on a ground of its own
    w->setAutoFillBackground(true);
    const QSize hint = w->sizeHint();
    const QSize least = w->minimumSizeHint().expandedTo(QSize(200, 200));
    w->resize(std::clamp(hint.width(), least.width(), std::max(least.width(), width() - 20)),
              std::clamp(hint.height(), least.height(), std::max(least.height(), height() - 20)));
    w->move(std::max(0, width() - w->width() - 10), 10);
}

bool COrvalinView::HasOptiCandidates() const {
    if (!m_pDoc)
        return false;
    // a shared chimney's run keeps a result per tried cross-section (emptied by every run)
    if (m_pDoc->IsMehrfach())
        return !m_pDoc->OptiErgebnisseMF().empty();
    return m_pDoc->IsOptimierung() && !m_CalcData.candidates.empty();
}

void COrvalinView::DropOptiCandidates() {
    if (!m_pDoc)
        return;
    m_SizesOfFile.reset();
    const bool any = m_pQTab || !m_CalcData.candidates.empty() || !m_pDoc->OptiErgebnisseMF().empty();
    if (!any)
        return;
    DestroyResultTable();
    m_pDoc->SetOptimierung(false);
    m_CalcData.candidates.clear();
    m_CalcData.candidateSizes.clear();
    m_pDoc->OptiErgebnisseMF().clear();
}

void COrvalinView::CreateResultTable() {
    if (m_pQTab)
        return;
    m_pQTab = ResultWindows().CreateCandidateTable(this);
    if (!m_pQTab)
        return;
    m_pQTab->SetStartCrossSection(m_OptiStart.shape, m_OptiStart.d, m_OptiStart.a, m_OptiStart.b);
    PlaceOverSketch(m_pQTab->Window());
}

void COrvalinView::DestroyResultTable() {
    m_pQTab.reset();
}

CString COrvalinView::CandidateRowSingle(const std::vector<std::unique_ptr<CErgebnis>> &list,
                                         bool *met) const {
    CString row;
    if (!list.empty()) {
        const CErgebnis &first = *list.front();
        const double *m = first.m_OptMasse;
        switch (first.m_OptForm) {
        case 0:
            row = Formatted(10084, {m[0]});
            break;
        case 1:
            row = Formatted(10085, {m[1]});
            break;
        case 2:
            row = Formatted(10086, {m[1], m[2]});
            break;
        case 3:
            row = Formatted(10087, {m[1], m[2]});
            break;
        default:
            break;
        }
    }
    const bool device = m_pDoc && m_pDoc->AufBauE().m_Nebenluft.GetValue() != 0;
    // The size is met when its verdict would read "erfüllt": the records that verdict is
    // judged on decide, and only they are marked. A run a device's run replaces (the device
    // opened in it) is no part of the verdict: its mark would make a met row read as failed.
    const CJudgedRecords judged = CJudgedRecords::Of(list, device);
    const std::vector<int> verdict = judged.VerdictIndices();
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        if (std::find(verdict.begin(), verdict.end(), k) == verdict.end())
            continue;
        const CErgebnis &r = *list[static_cast<size_t>(k)];
        row += LoadStringId(r.m_Lastfall & LF_VOLLLAST ? 10088 : 10089);
        if ((r.m_Lastfall & LF_NEBENLUFT) && device)
            row += LoadStringId(10090);
        row += r.m_Erfuellt ? " +" : " -";
    }
    if (met)
        *met = judged.AllMet();
    return row;
}

void COrvalinView::FillResultTableSingle(int hint) {
    if (theAutoRun)
        return;
    if (!HasOptiCandidates()) {
        DestroyResultTable();
        return;
    }
    if (hint == 0)
        return;
    CreateResultTable();
    if (m_pQTab)
        m_pQTab->RemoveRows();
    int best = -1;
    for (size_t i = 0; i < m_CalcData.candidates.size(); ++i) {
        bool met = false;
        const CString row = CandidateRowSingle(m_CalcData.candidates[i], &met);
        if (m_pQTab)
            m_pQTab->AddRow(row, met);
        if (met && best < 0)
            best = static_cast<int>(i);
    }
    if (m_pQTab) {
        // the table as wide as its rows ask, within the view
        PlaceOverSketch(m_pQTab->Window());
        m_pQTab->Window()->show();
        m_pQTab->Window()->raise();
    }
    // Without a size that meets every condition the driver has given the entered sizes back
    // with their results, as its message says: no candidate replaces them unasked.
    if (best >= 0) {
        if (m_pQTab)
            m_pQTab->SelectRow(best);
        OnTableRow(best, true);
    }
    GiveTableTheKeys();
}

void COrvalinView::FillResultTableMulti(int hint) {
    if (!HasOptiCandidates()) {
        DestroyResultTable();
        return;
    }
    // the run reports each candidate as it goes; the list is made once the run has ended
    if (hint == 0 || m_pDoc->IsOptimierung())
        return;
    CreateResultTable();
    int best = -1;
    if (m_pQTab) {
        m_pQTab->RemoveRows();
        m_pQTab->SetLegend(LoadStringId(10379));
    }
    const auto &candidates = m_pDoc->OptiErgebnisseMF();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const bool met = candidates[i]->AllConditionsMet() != 0;
        if (m_pQTab)
            m_pQTab->AddRow(candidates[i]->GetSummaryText(), met);
        if (met && best < 0)
            best = static_cast<int>(i);
    }
    const int row = best < 0 ? 0 : best;
    if (m_pQTab) {
        m_pQTab->Window()->show();
        m_pQTab->Window()->raise();
        m_pQTab->SelectRow(row);
        GiveTableTheKeys();
    }
    ApplyCandidateMulti(row);
}

void COrvalinView::OnTableRow(int row, bool noUpdate) {
    if (!m_pDoc)
        return;
    if (m_pDoc->IsMehrfach())
        ApplyCandidateMulti(row);
    else
        ApplyCandidateSingle(row);
    if (!noUpdate)
        m_pDoc->UpdateAllViews(HINT_MODIFIED);
}

int COrvalinView::FirstOptiSchorn() const {
    const CAufBauE &a = m_pDoc->AufBauE();
    return a.m_Hosenstueck.GetValue() >= 2 && a.m_HosenNorm.GetValue() == 0 ? 1 : 0;
}

bool COrvalinView::VerbsFollowCrossSection() const {
    const CAufBauE &a = m_pDoc->AufBauE();
    return a.m_Druck.GetValue() != 0 && a.m_Hosenstueck.GetValue() < 2 && m_pDoc->Verb().GetSize() > 0;
}

int COrvalinView::FirstOptiVerb() const {
    return m_pDoc->AufBauE().m_Hosenstueck.GetValue() == 1 ? 1 : 0;
}

void COrvalinView::ApplyCandidateSingle(int index) {
    if (!m_pDoc || index < 0 || index >= static_cast<int>(m_CalcData.candidates.size()))
        return;
    const CTableSizeChange change(*this);
    COrvalinDoc &d = *m_pDoc;
    const auto &list = m_CalcData.candidates[static_cast<size_t>(index)];
    CTypedObArray<CErgebnis> &records = d.SKopf().m_Ergebnisse;
    records.DeleteAllObjects();
    for (const auto &r : list) {
        auto copy = std::make_unique<CErgebnis>();
        copy->CopyFrom(*r);
        records.Add(std::move(copy));
    }
    d.SKopf().m_nLetzterFall = static_cast<int>(list.size()) - 1;
    if (list.empty())
        return;
    const CErgebnis &first = *list.front();
    const int shape = first.m_OptForm;
    const double *m = first.m_OptMasse;
    for (int i = FirstOptiSchorn(); i < d.Schorn().GetSize(); ++i)
        SetCrossSection(*d.Schorn().GetAt(i), shape, m[0], m[1], m[2]);
    if (VerbsFollowCrossSection())
        for (int i = FirstOptiVerb(); i < d.Verb().GetSize(); ++i)
            SetCrossSection(*d.Verb().GetAt(i), shape, m[0], m[1], m[2]);
}

void COrvalinView::ApplyCandidateMulti(int index) {
    if (!m_pDoc || index < 0 || index >= static_cast<int>(m_pDoc->OptiErgebnisseMF().size()))
        return;
    const CTableSizeChange change(*this);
    COrvalinDoc &d = *m_pDoc;
    const CErgebnis_MF &c = *d.OptiErgebnisseMF()[static_cast<size_t>(index)];
    if (d.SKopf().m_pErgebnisMF)
        d.SKopf().m_pErgebnisMF->CopyFrom(c);
    // the record keeps the cross-section it was calculated with: shape, diameter, sides
    for (int i = 0; i < d.Schorn().GetSize(); ++i)
        SetCrossSection(*d.Schorn().GetAt(i), c.m_nReserve, c.m_dReserve[0], c.m_dReserve[1],
                        c.m_dReserve[2]);
}

void COrvalinView::RestoreCrossSectionSingle() {
    if (!m_pDoc)
        return;
    const CTableSizeChange change(*this);
    COrvalinDoc &d = *m_pDoc;
    const CQuerschnitt &q = m_OptiStart;
    for (int i = FirstOptiSchorn(); i < d.Schorn().GetSize(); ++i)
        SetCrossSection(*d.Schorn().GetAt(i), q.shape, q.d, q.a, q.b);
    if (VerbsFollowCrossSection())
        for (int i = FirstOptiVerb(); i < d.Verb().GetSize(); ++i)
            SetCrossSection(*d.Verb().GetAt(i), q.shape, q.d, q.a, q.b);
}

void COrvalinView::RestoreCrossSectionMulti() {
    if (!m_pDoc)
        return;
    const CTableSizeChange change(*this);
    const CQuerschnitt &q = m_OptiStart;
    for (int i = 0; i < m_pDoc->Schorn().GetSize(); ++i)
        SetCrossSection(*m_pDoc->Schorn().GetAt(i), q.shape, q.d, q.a, q.b);
}
