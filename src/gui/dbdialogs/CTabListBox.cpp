#include "dbdialogs/CTabListBox.h"

#include <QApplication>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>

#include "platform/qt/CDC.h"

// Draws an entry with its tabs at the list's tab stops.
class CTabListDelegate : public QStyledItemDelegate {
public:
    explicit CTabListDelegate(CTabListBox *list) : QStyledItemDelegate(list), m_pList(list) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
        QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
        QList<QTextOption::Tab> tabs;
        for (qreal x : m_pList->TabPositions())
            tabs.append(QTextOption::Tab(x, QTextOption::LeftTab));
        to.setTabs(tabs);
        to.setWrapMode(QTextOption::NoWrap);
        p->save();
        p->setPen(opt.palette.color(QPalette::Normal, (opt.state & QStyle::State_Selected)
                                                          ? QPalette::HighlightedText
                                                          : QPalette::Text));
        const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
        p->drawText(r, text, to);
        p->restore();
    }

private:
    CTabListBox *m_pList;
};

CTabListBox::CTabListBox(QWidget *parent) : QListWidget(parent) {
    setItemDelegate(new CTabListDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // one line of text per entry: a long list is laid out without measuring every entry
    setUniformItemSizes(true);
}

void CTabListBox::SetTabStops(std::vector<int> dialogUnits) {
    m_TabStops = std::move(dialogUnits);
    viewport()->update();
}

std::vector<qreal> CTabListBox::TabPositions() const {
    const qreal unit = fontMetrics().averageCharWidth() / 4.0;
    std::vector<qreal> out;
    for (int dlu : m_TabStops)
        out.push_back(dlu * unit);
    // one stop repeats at its multiples, as in list boxes; after several the steps go on
    // every 32 units (8 characters)
    const qreal step = m_TabStops.size() == 1 ? out.front() : 32 * unit;
    qreal x = out.empty() ? 0.0 : out.back();
    while (out.size() < 8)
        out.push_back(x += step);
    return out;
}

int CTabListBox::AddString(const CString &text, long data) {
    if (count() >= m_nMaxEntries)
        return -2;
    const QString q = ToQString(text);
    int row = count();
    if (m_bSorted) {
        // after the last entry not greater (a sorted list stays sorted): a binary search, so
        // that filling a long list does not compare every entry with every other
        int low = 0, high = count();
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (QString::compare(item(mid)->text(), q, Qt::CaseInsensitive) <= 0)
                low = mid + 1;
            else
                high = mid;
        }
        row = low;
    }
    auto *entry = new QListWidgetItem(q);
    entry->setData(Qt::UserRole, static_cast<qlonglong>(data));
    insertItem(row, entry);
    return row;
}

size_t CTabListBox::AddStrings(const std::vector<CString> &texts) {
    const size_t room = count() < m_nMaxEntries ? static_cast<size_t>(m_nMaxEntries - count()) : 0;
    const size_t taken = std::min(room, texts.size());
    if (count() > 0) {
        for (size_t i = 0; i < taken; ++i)
            AddString(texts[i]);
        return taken;
    }
    // an empty list takes them sorted in one go, in the order AddString one by one would give
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(taken));
    for (size_t i = 0; i < taken; ++i)
        rows.append(ToQString(texts[i]));
    if (m_bSorted)
        std::stable_sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    setUpdatesEnabled(false);
    for (const QString &row : rows) {
        auto *entry = new QListWidgetItem(row);
        entry->setData(Qt::UserRole, static_cast<qlonglong>(0));
        addItem(entry);
    }
    setUpdatesEnabled(true);
    return taken;
}

CString CTabListBox::GetText(int index) const {
    const QListWidgetItem *entry = item(index);
    return entry ? FromQString(entry->text()) : CString();
}

long CTabListBox::GetItemData(int index) const {
    const QListWidgetItem *entry = item(index);
    return entry ? static_cast<long>(entry->data(Qt::UserRole).toLongLong()) : 0;
}

int CTabListBox::GetCurSel() const {
    const QListWidgetItem *entry = currentItem();
    return entry && entry->isSelected() ? row(entry) : -1;
}

void CTabListBox::SetCurSel(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
    item(index)->setSelected(true);
}

void CTabListBox::DeleteString(int index) {
    delete takeItem(index);
}

std::vector<CString> CTabListBox::Texts() const {
    std::vector<CString> out;
    for (int i = 0; i < count(); ++i)
        out.push_back(GetText(i));
    return out;
}
