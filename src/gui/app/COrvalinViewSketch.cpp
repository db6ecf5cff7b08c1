// The mouse over the sketch of the project view: a click opens the component's pages,
// resting on a component shows its values, a right click the internal values.

#include <QMouseEvent>
#include <QTimerEvent>

#include "app/COrvalinView.h"
#include "document/COrvalinDoc.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "sketch/CNavPosM.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CNavSymbols.h"
#include "sketch/CWndWerteInfo.h"
#include "sketch/SketchState.h"
#include "uilib/VrqMessages.h"
#include "values/SafeFormat.h"

namespace {
// The component under the pointer, in sketch units, for all project views; and whether the
// hand cursor is shown.
CRect g_rcHover;
bool g_bCursorSaved = false;

constexpr int kMultiOffset = -200;
constexpr int kTicksToShow = 3;

// The first element whose position pair is (first, second); 0 when none is.
template <class T> int IndexOfPair(const CTypedObArray<T> &array, int first, int second) {
    for (int i = 0; i < array.GetSize(); ++i) {
        const T *p = array.GetAt(i);
        if (p->GetId1() == first && p->GetId2() == second)
            return i;
    }
    return 0;
}

// The fan stands behind the new-style chimney head while it is not switched off.
bool HeadMeansFan(const CNavSymbol *s, const COrvalinDoc &d) {
    return s && s->GetClass() == NavClass::KopfNeu && d.Sauger().m_Merker1 == 0;
}
} // namespace

void COrvalinView::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(e->position().toPoint());
    QWidget::mousePressEvent(e);
}

void COrvalinView::mouseMoveEvent(QMouseEvent *e) {
    OnMouseMove(e->position().toPoint());
    QWidget::mouseMoveEvent(e);
}

void COrvalinView::mouseReleaseEvent(QMouseEvent *e) {
    if (e->button() == Qt::RightButton)
        OnRButtonUp(e->position().toPoint());
    QWidget::mouseReleaseEvent(e);
}

void COrvalinView::focusOutEvent(QFocusEvent *e) {
    QWidget::focusOutEvent(e);
    if (CNavSymbol *root = SketchRoot())
        CNavSymbol::HideSymbolInfo(root, m_pWerteInfo);
}

void COrvalinView::timerEvent(QTimerEvent *e) {
    if (e->timerId() == m_nTimerId)
        OnTimer();
    else
        QWidget::timerEvent(e);
}

void COrvalinView::OnLButtonDown(QPoint pt) {
    m_bHoverPending = false;
    CNavSymbol *root = SketchRoot();
    if (!root)
        return;
    COrvalinDoc &d = *m_pDoc;
    const CPoint p = ToSketch(pt);
    CNavSymbol *symbol = nullptr;
    CNavPosM *pos = nullptr;
    if (d.IsMehrfach()) {
        int offset = kMultiOffset;
        pos = root->FindPosAt(p.x, p.y, &offset);
    } else {
        symbol = root->FindAt(p.x, p.y);
    }
    if (!symbol && !pos)
        return;
    if (m_pPage) {
        ViewPages().TakeOver(m_pPage, m_nPageDlgId, 1, 1, d);
        CloseViewPage();
    }
    if (symbol) {
        if (HeadMeansFan(symbol, d))
            PostMessage(this, WM_COMMAND, ID_RAUCHSAUGER, 0);
        else
            PostMessage(this, static_cast<UINT>(symbol->m_nMsg), static_cast<WPARAM>(symbol->m_nKind),
                        static_cast<LPARAM>(symbol->m_nNumber - 1));
    } else {
        PostMessage(this, static_cast<UINT>(pos->m_nMsg), static_cast<WPARAM>(pos->m_nKind),
                    static_cast<LPARAM>((pos->m_nStorey & 0xFFFF) | ((pos->m_nNumber & 0xFFFF) << 16)));
    }
}

LRESULT COrvalinView::OnSelectObject(int kind, LPARAM lParam) {
    if (!m_pDoc)
        return 1;
    COrvalinDoc &d = *m_pDoc;
    const bool multi = d.IsMehrfach();
    const int low = static_cast<int>(lParam & 0xFFFF);
    const int high = static_cast<int>((lParam >> 16) & 0xFFFF);
    int command = 0;
    switch (kind) {
    case NAV_WRZ:
        d.SetAktWrz(multi ? IndexOfPair(d.Waerme(), low, high) : static_cast<int>(lParam));
        command = ID_WAERMEERZEUGER;
        break;
    case NAV_NEB:
        command = ID_NEBENLUFT;
        break;
    case NAV_SCHORN:
        if (multi) {
            d.SetAktSchorn(0);
            for (int i = 0; i < d.Schorn().GetSize(); ++i)
                if (d.Schorn().GetAt(i)->GetId1() == low) {
                    d.SetAktSchorn(i);
                    break;
                }
        } else {
            d.SetAktSchorn(static_cast<int>(lParam));
        }
        command = ID_SCHORNSTEIN;
        break;
    case NAV_ROHR:
    case NAV_ROHR_TEIL:
        d.SetAktVerb(multi ? IndexOfPair(d.Verb(), low, high) : static_cast<int>(lParam));
        command = ID_VERBINDUNGSSTUECK;
        break;
    case NAV_KOPF:
        command = ID_SCHORNSTEINKOPF;
        break;
    case NAV_WTAUSCHER:
        command = ID_WAERMETAUSCHER;
        break;
    case NAV_ABGASABL:
        command = ID_LUEFTUNGSOEFFNUNG;
        break;
    default:
        return 1; // no page belongs to the kind
    }
    PostMessage(this, WM_COMMAND, static_cast<WPARAM>(command), 0);
    return 1;
}

void COrvalinView::OnMouseMove(QPoint pt) {
    if (g_bCursorSaved)
        setCursor(Qt::PointingHandCursor);
    m_bHoverPending = false;
    m_nTicks = 0;
    CNavSymbol *root = SketchRoot();
    if (!root) {
        g_rcHover = CRect();
        return;
    }
    COrvalinDoc &d = *m_pDoc;
    COrvalinDoc::CScope scope(d);
    SketchState.pDoc = &m_SketchDoc;
    const CPoint p = ToSketch(pt);
    if (!g_rcHover.IsRectEmpty() && g_rcHover.PtInRect(p)) {
        m_bHoverPending = true;
        return;
    }
    CString status;
    bool found = false;
    if (d.IsMehrfach()) {
        int offset = kMultiOffset;
        if (CNavPosM *pos = root->FindPosAt(p.x, p.y, &offset)) {
            found = true;
            g_rcHover = pos->m_rcPos;
            g_rcHover.OffsetRect(200, 0);
            status = LoadStringId(static_cast<unsigned>(pos->m_nPromptId)) +
                     FormatMessageText(LoadStringId(10020), {static_cast<long long>(pos->m_nStorey),
                                                             static_cast<long long>(pos->m_nNumber)});
            CVRQBase *owner = d.FindModulBase(pos->m_nKind, pos->m_nStorey, pos->m_nNumber);
            root->ShowPosInfo(this, &m_pWerteInfo, owner, pos->m_nKind, pos->m_rcPos, offset);
        }
    } else if (CNavSymbol *s = root->FindAt(p.x, p.y)) {
        found = true;
        g_rcHover = s->m_rcHit;
        if (HeadMeansFan(s, d)) {
            status = LoadStringId(10557);
            s->ShowSymbolInfo(this, &m_pWerteInfo, 10);
        } else {
            status = LoadStringId(static_cast<unsigned>(s->m_nPromptId)) + s->GetNumberText();
            s->ShowSymbolInfo(this, &m_pWerteInfo, -1);
        }
    }
    if (found) {
        m_bHoverPending = true;
        if (!g_bCursorSaved) {
            setCursor(Qt::PointingHandCursor);
            g_bCursorSaved = true;
        }
        SetStatusText(status);
        return;
    }
    g_rcHover = CRect();
    CNavSymbol::HideSymbolInfo(root, m_pWerteInfo);
    if (g_bCursorSaved) {
        unsetCursor();
        g_bCursorSaved = false;
    }
    SetStatusText(LoadStringId(57345));
}

void COrvalinView::OnTimer() {
    ++m_nTicks;
    if (m_bHoverPending && !m_pPage && m_nTicks >= kTicksToShow && m_pWerteInfo) {
        m_nTicks = 0;
        // the window lets the mouse through to the view, which so notices the pointer leaving
        // the component (the capture of the mouse does the same on other systems)
        m_pWerteInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pWerteInfo->show();
        m_pWerteInfo->raise();
    }
}

void COrvalinView::OnRButtonUp(QPoint pt) {
    if (!m_pDoc)
        return;
    if (theApp.GetProfileInt("Global", "Translate", 0) != 0)
        ResultWindows().EditTranslations(this);
    CNavSymbol *root = SketchRoot();
    if (!root)
        return;
    const CPoint p = ToSketch(pt);
    bool hit;
    if (m_pDoc->IsMehrfach()) {
        int offset = kMultiOffset;
        hit = root->FindPosAt(p.x, p.y, &offset) != nullptr;
    } else {
        hit = root->FindAt(p.x, p.y) != nullptr;
    }
    if (hit)
        ResultWindows().ShowInterna(this, *m_pDoc);
}
