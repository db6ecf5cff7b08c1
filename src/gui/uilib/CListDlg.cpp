#include "uilib/CListDlg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <vector>

#include "uilib/CDlgItem.h"
#include "uilib/VrqMessages.h"

namespace {
constexpr UINT WM_VRQ_ROWFOCUS = 0x42A;

bool IsTabStop(const QWidget *w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
}
} // namespace

CListDialog::CListDialog(UINT templateId, void *rowData, CVRQBase *owner)
    : CVRQDialog(templateId, nullptr, owner, 0), m_pRowData(rowData) {}

CListDialog::~CListDialog() = default;

CListDlg *CListDialog::List() const {
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *l = dynamic_cast<CListDlg *>(p))
            return l;
    return nullptr;
}

bool CListDialog::Create(CListDlg *list) {
    setParent(list ? list->viewport() : nullptr, Qt::Widget);
    InitOnce();
    return true;
}

QDialog *CListDialog::GetTopDialog() const {
    QDialog *top = nullptr;
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *d = qobject_cast<QDialog *>(p))
            top = d;
    return top;
}

bool CListDialog::OnInitDialog() {
    CVRQDialog::OnInitDialog();
    CListDlg *list = List();
    const int index = list ? list->count() : -1;
    m_RowColour = index >= 0 && index % 2 == 0 ? RGB(255, 255, 192) : RGB(255, 255, 255);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window,
                 QColor(GetRValue(m_RowColour), GetGValue(m_RowColour), GetBValue(m_RowColour)));
    setPalette(pal);
    // the sentinels frame the row's fields in the focus chain
    std::vector<QWidget *> fields;
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus)
            fields.push_back(w);
    auto sentinel = [this](int id) {
        auto *e = new QLineEdit(this);
        SetDlgCtrlID(e, id);
        e->setGeometry(0, 0, 0, 0);
        e->setFocusPolicy(Qt::TabFocus);
        e->installEventFilter(this);
        e->show();
        return e;
    };
    m_pSentinel1 = sentinel(4711);
    m_pSentinel2 = sentinel(4712);
    // Each link of the chain is set: setTabOrder moves its second widget behind its first,
    // so the upper sentinel (made last) is followed by every field in turn and the lower one
    // ends the row; a field left out would keep its old place behind another row's fields.
    QWidget *previous = m_pSentinel2;
    for (QWidget *field : fields) {
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    if (!fields.empty())
        QWidget::setTabOrder(previous, m_pSentinel1);
    UpdateControlColours();
    return false;
}

QWidget *CListDialog::FindLastField() const {
    QWidget *found = nullptr;
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != m_pSentinel1 && w != m_pSentinel2 && IsTabStop(w))
            found = w;
    return found;
}

void CListDialog::FocusLastField() {
    if (QWidget *w = FindLastField())
        w->setFocus(Qt::BacktabFocusReason);
}

void CListDialog::FocusFirstField() {
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != m_pSentinel1 && w != m_pSentinel2 && IsTabStop(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool CListDialog::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() != QEvent::FocusIn || (watched != m_pSentinel1 && watched != m_pSentinel2))
        return CVRQDialog::eventFilter(watched, e);
    // a field of the row refused to be left and takes the focus back: no other row is entered
    if (CDlgItem::s_bFocusReturning)
        return false;
    const bool backwards = static_cast<QFocusEvent *>(e)->reason() == Qt::BacktabFocusReason;
    CListDlg *list = List();
    const int row = list ? list->RowOf(this) : -1;
    if (watched == m_pSentinel1) {
        if (backwards) { // coming back into the row from below
            FocusLastField();
        } else if (!list || row + 1 >= list->count()) {
            if (list)
                list->LeaveList(true);
        } else {
            list->SelectRow(row + 1);
            list->Row(row + 1)->FocusFirstField();
        }
    } else {
        if (!backwards) { // entering the row from above
            FocusFirstField();
        } else if (list && row > 0) {
            list->SelectRow(row - 1, false);
            list->Row(row - 1)->FocusLastField();
        } else if (list) {
            list->LeaveList(false);
        }
    }
    return false;
}

void CListDialog::mousePressEvent(QMouseEvent *e) {
    if (CListDlg *list = List())
        list->SelectRowByDialog(this);
    PostMessage(this, WM_VRQ_ROWFOCUS, 0, 0);
    CVRQDialog::mousePressEvent(e);
}

void CListDialog::reject() {
    // Escape in a row is the page's Cancel button
    if (QDialog *top = GetTopDialog())
        if (GetDlgItem(top, 2))
            PostMessage(top, WM_COMMAND, 2, 0);
}

bool CListDialog::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                    bool &hasBackground) {
    if (CVRQDialog::GetControlColours(control, text, background, hasText, hasBackground))
        return true;
    background = m_RowColour;
    hasBackground = true;
    hasText = false;
    return true;
}

LRESULT CListDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_ROWFOCUS) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !isAncestorOf(focus))
            FocusFirstField();
        return 0;
    }
    if (message == WM_VRQ_VALUEEDITED && !m_pOwner) {
        CListDlg *list = List();
        return SendMessage(list ? FindMsgTargetWidget(list->parentWidget()) : nullptr, message, wParam,
                           lParam);
    }
    return CVRQDialog::WindowProc(message, wParam, lParam);
}

// ------------------------------------------------------------------ list

CListDlg::CListDlg(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
}

// The rows are the items' widgets: the view deletes them with their items.
CListDlg::~CListDlg() = default;

CListDialog *CListDlg::Row(int n) const {
    QListWidgetItem *it = item(n);
    return it ? dynamic_cast<CListDialog *>(itemWidget(it)) : nullptr;
}

int CListDlg::RowOf(const CListDialog *row) const {
    for (int i = 0; i < count(); ++i)
        if (Row(i) == row)
            return i;
    return -1;
}

int CListDlg::AddRowDialog(CListDialog *row) {
    row->Create(this);
    auto *it = new QListWidgetItem(this);
    const QSize size = row->size();
    it->setSizeHint(size);
    setItemWidget(it, row);
    Measure(size.width(), size.height());
    return count() - 1;
}

void CListDlg::Measure(int rowWidth, int h) {
    const int n = count();
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2;
    QRect g = geometry();
    if (n == 1) {
        g.setWidth(rowWidth + frame + (m_bFixedHeight ? scroll : 0));
        if (m_bFixedHeight) {
            g.setHeight(m_nVisibleRows * h + frame);
            setGeometry(g);
            return;
        }
    }
    if (m_bFixedHeight)
        return;
    if (n <= m_nVisibleRows) {
        g.setHeight(n * h + frame + (n == m_nVisibleRows ? 2 : 0));
    } else if (n == m_nVisibleRows + 1) {
        g.setWidth(g.width() + scroll);
    }
    setGeometry(g);
}

int CListDlg::SelectRow(int n, bool notify) {
    if (n < 0 || n >= count())
        return -1;
    setCurrentRow(n);
    scrollToItem(item(n));
    if (notify)
        PostMessage(FindMsgTargetWidget(parentWidget()), WM_COMMAND,
                    static_cast<WPARAM>((GetDlgCtrlID(this) & 0xFFFF) | (LBN_SELCHANGE << 16)),
                    reinterpret_cast<LPARAM>(this));
    return n;
}

void CListDlg::SelectRowByDialog(CListDialog *row) {
    int n = RowOf(row);
    if (n >= 0)
        SelectRow(n);
}

void CListDlg::LeaveList(bool forward) {
    QWidget *w = this;
    for (int guard = 0; guard < 1000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this)
            return;
        if (!isAncestorOf(w) && IsTabStop(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void CListDlg::focusInEvent(QFocusEvent *e) {
    QListWidget::focusInEvent(e);
    if (CListDialog *row = Row(currentRow()))
        row->FocusFirstField();
}
