#include "results/CLBQtabStd.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <cstring>

#include "results/DialogBuilding.h"

using namespace orvresults;

namespace {

constexpr int kTabStop = 60;
// the item data that holds whether the row's size is met
constexpr int kMetRole = Qt::UserRole + 1;
constexpr int kTabStops = 6;

// Lays the row's parts out at tab stops every 60 units from its left edge: out(x, part) for
// each part, measured by width(part); the right end of the last part.
template <class Width, class Out> int LayOut(const CString &text, int left, Width width, Out out) {
    int x = left, stop = 0, end = left;
    int start = 0;
    const int n = text.GetLength();
    for (int i = 0; i <= n; ++i) {
        if (i < n && text[i] != '\t')
            continue;
        const CString part = text.Mid(start, i - start);
        if (!part.IsEmpty())
            out(x, part);
        end = x + width(part);
        if (i < n) {
            // the next stop behind the text; past the last stop a tab is one blank
            while (stop < kTabStops && left + (stop + 1) * kTabStop <= end)
                ++stop;
            x = stop < kTabStops ? left + (++stop) * kTabStop : end + width(" ");
        }
        start = i + 1;
    }
    return end;
}

void TabbedText(CDC &dc, const CRect &r, const CString &text) {
    LayOut(
        text, r.left, [&dc](const CString &part) { return dc.GetTextExtent(part).cx; },
        [&dc, &r](int x, const CString &part) { dc.TextOut(x, r.top, part); });
}

void Paint(CDC &dc, const CRect &r, const CString &text, COLORREF back, COLORREF fore) {
    const COLORREF oldBack = dc.SetBkColor(back);
    const COLORREF oldText = dc.SetTextColor(fore);
    const CBrush oldBrush = dc.SelectObject(CBrush::Solid(back));
    dc.Rectangle(r);
    TabbedText(dc, r, text);
    dc.SelectObject(oldBrush);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBack);
}

class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(CLBQtabStd *list) : QStyledItemDelegate(list), m_pList(list) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const CString text = FromQt(index.data(Qt::UserRole).toString());
        if (!index.isValid() || text.IsEmpty())
            return;
        painter->save();
        painter->setFont(option.font);
        CDC dc(painter);
        const QRect q = option.rect;
        CLBQtabStd::DrawItem(dc, CRect(q.left(), q.top(), q.right(), q.bottom()), text,
                             index.data(kMetRole).toBool(), (option.state & QStyle::State_Selected) != 0);
        painter->restore();
        // The row the arrow keys move from, while the list has the keys: framed as the style
        // frames the control that has them, inside the row's own frame.
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = q.adjusted(2, 2, -2, -2);
            focus.backgroundColor = option.palette.color(QPalette::Base);
            const QWidget *w = option.widget;
            (w ? w->style() : QApplication::style())
                ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, w);
        }
    }
    // as wide as the row's parts at their tab stops: the list can show every mark of a row
    // (it scrolls where the table is narrower)
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        const QFontMetrics metrics(option.font);
        const int width = LayOut(
            FromQt(index.data(Qt::UserRole).toString()), 0,
            [&metrics](const CString &part) { return metrics.horizontalAdvance(QtText(part)); },
            [](int, const CString &) {});
        return QSize(width + 4, m_pList->MeasureItem());
    }

private:
    CLBQtabStd *m_pList;
};

} // namespace

CLBQtabStd::CLBQtabStd(QWidget *parent) : QListWidget(parent) {
    setItemDelegate(new RowDelegate(this));
    // the table asks for the width of its longest row
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

CLBQtabStd::~CLBQtabStd() = default;

int CLBQtabStd::AddLine(const CString &text, bool met) {
    auto line = std::make_unique<CWString>();
    line->SetValue(text);
    auto *item = new QListWidgetItem;
    item->setData(Qt::UserRole, QtText(line->GetValue()));
    item->setData(kMetRole, met);
    m_Lines.push_back(std::move(line));
    addItem(item);
    return row(item);
}

bool CLBQtabStd::IsMet(int row) const {
    const QListWidgetItem *it = item(row);
    return it && it->data(kMetRole).toBool();
}

void CLBQtabStd::DeleteLines() {
    m_Lines.clear();
}

int CLBQtabStd::MeasureItem() const {
    return fontMetrics().height() + 2;
}

int CLBQtabStd::CompareItem(const CString &a, const CString &b) {
    const int c = std::strcmp(a.c_str(), b.c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void CLBQtabStd::DrawItem(CDC &dc, const CRect &rect, const CString &text, bool met, bool selected) {
    if (text.IsEmpty())
        return;
    const bool failing = !met;
    Paint(dc, rect, text, failing ? RGB(255, 0, 0) : RGB(0, 255, 0),
          failing ? RGB(255, 255, 255) : RGB(0, 0, 0));
    if (!selected)
        return;
    Paint(dc, rect, text, RGB(255, 255, 255), failing ? RGB(255, 0, 0) : RGB(0, 128, 0));
    const CBrush oldBrush = dc.SelectObject(CBrush::Null());
    const CPen oldPen = dc.SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    dc.Rectangle(rect);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}
