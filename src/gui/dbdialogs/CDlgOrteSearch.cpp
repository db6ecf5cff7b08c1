#include "dbdialogs/CDlgOrteSearch.h"

#include "dbdialogs/DialogParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/qt/CDC.h"
#include "platform/qt/CWaitCursor.h"
#include "platform/xbase/Data4.h"
#include "uilib/FontSubstitutes.h"
#include "values/CDatenbank.h"
#include "values/CPlzOrtTable.h"

using namespace orvdb;

namespace {

constexpr int kOrteSearchIdList = 1539;
constexpr int kIdByPlz = 1540;
constexpr int kIdByOrt = 1541;
constexpr int kOrteSearchIdSearch = 1551;
constexpr int kOrteSearchIdNoHeight = 1552;

// The text cut to at most cut characters and filled with blanks to width.
QString Column(const CString &text, int cut, int width) {
    QString s = ToQString(text).left(cut);
    return s + QString(std::max<qsizetype>(0, width - s.size()), QLatin1Char(' '));
}

// The entry text of a place (see CDlgOrteSearch::FormatEntry).
QString EntryText(int order, const CString &plz, const CString &place, long record) {
    const QString p = Column(place, 40, 50);
    const QString z = Column(plz, 10, 10);
    const bool byName = order == CDlgOrteSearch::ORDER_ORT;
    return (byName ? p : z) + QLatin1Char(' ') + (byName ? z : p) + QString(29, QLatin1Char(' ')) +
           QString::number(record);
}

} // namespace

CDlgOrteSearch::CDlgOrteSearch(QWidget *parent) : CVRQDialog(1542, parent, nullptr, 0) {
    m_nHelpContext = 37;
    setWindowTitle(Qt8("Suche nach Orten/Postleitzahlen"));
    auto *layout = new QVBoxLayout(this);
    m_pSearch = new QLineEdit(this);
    SetDlgCtrlID(m_pSearch, kOrteSearchIdSearch);
    layout->addWidget(m_pSearch);
    m_pList = new QListWidget(this);
    SetDlgCtrlID(m_pList, kOrteSearchIdList);
    m_pList->setUniformItemSizes(true);
    // the record number at the end of each entry stays out of sight
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pList->setTextElideMode(Qt::ElideNone);
    layout->addWidget(m_pList, 1);

    auto *order = new QHBoxLayout;
    order->addWidget(new QLabel(Qt8("Liste sortiert nach :"), this));
    m_pByPlz = new QRadioButton(Qt8("&Postleitzahlen"), this);
    SetDlgCtrlID(m_pByPlz, kIdByPlz);
    m_pByOrt = new QRadioButton(Qt8("&Ortsnamen"), this);
    SetDlgCtrlID(m_pByOrt, kIdByOrt);
    auto *group = new QButtonGroup(this);
    group->addButton(m_pByPlz, ORDER_PLZ);
    group->addButton(m_pByOrt, ORDER_ORT);
    order->addWidget(m_pByPlz);
    order->addWidget(m_pByOrt);
    order->addStretch();
    layout->addLayout(order);

    m_pNoHeight = MakeNote(this, kOrteSearchIdNoHeight,
                           "Für die ausgewählte Stadt steht noch keine geodätische zur Verfügung !");
    layout->addWidget(m_pNoHeight);
    AddOkHelpCancel(this, layout);

    connect(group, &QButtonGroup::idClicked, this, [this](int) { OnSortChanged(); });
    connect(m_pSearch, &QLineEdit::textChanged, this, [this] {
        if (!m_bExchanging)
            OnTextChanged();
    });
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] {
        m_nResult = 1;
        CloseWithResult();
    });
}

CDlgOrteSearch::~CDlgOrteSearch() = default;

bool CDlgOrteSearch::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    // the list in the fixed-pitch face at the dialog's size: its columns line up
    QFont fixed(ToQString(SubstituteFontFace("Courier New")));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setFixedPitch(true);
    if (font().pointSizeF() > 0)
        fixed.setPointSizeF(font().pointSizeF());
    else
        fixed.setPixelSize(font().pixelSize());
    fixed.setWeight(QFont::Normal);
    m_pList->setFont(fixed);
    // wide enough for the place and the postcode of an entry
    const QFontMetrics fm(fixed);
    m_pList->setMinimumWidth(fm.horizontalAdvance(QString(62, QLatin1Char('M'))) + 2 * m_pList->frameWidth() +
                             m_pList->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    m_pList->setMinimumHeight(fm.height() * 14);
    UpdateData(false);
    m_pSearch->setFocus();
    return result;
}

bool CDlgOrteSearch::UpdateData(bool save) {
    m_bExchanging = true;
    if (save) {
        m_nOrder = m_pByPlz->isChecked() ? ORDER_PLZ : ORDER_ORT;
        m_strSearch = FromQString(m_pSearch->text());
    } else {
        (m_nOrder == ORDER_PLZ ? m_pByPlz : m_pByOrt)->setChecked(true);
        if (m_pSearch->text() != ToQString(m_strSearch))
            m_pSearch->setText(ToQString(m_strSearch));
    }
    m_bExchanging = false;
    return true;
}

CString CDlgOrteSearch::FormatEntry(int order, const CString &plz, const CString &place, long record) {
    return FromQString(EntryText(order, plz, place, record));
}

long CDlgOrteSearch::RecordOfEntry(const CString &entry) {
    const QString text = ToQString(entry);
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return 0;
    bool ok = false;
    const long n = text.mid(blank + 1).toLong(&ok);
    return ok ? n : 0;
}

void CDlgOrteSearch::OnSortChanged() {
    m_pList->clear();
    // the next keystroke fills the list again in the new order
    m_strInitial.clear();
    m_nChosen = 0;
    m_pSearch->setFocus();
}

void CDlgOrteSearch::OnTextChanged() {
    const QString text = m_pSearch->text().toUpper();
    if (text.isEmpty())
        return;
    const QString initial = QString(text.at(0).toUpper());
    if (initial != m_strInitial) {
        m_strInitial = initial;
        FillList();
        return;
    }
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            m_pList->setCurrentRow(i);
            OnSelChange();
            return;
        }
}

void CDlgOrteSearch::FillList() {
    CWaitCursor wait;
    UpdateData(true);
    m_pList->clear();
    m_nChosen = 0;
    CPlzOrtTable *table = Places();
    if (!table)
        return;
    Data4 &d = table->Data();
    d.select(m_nOrder == ORDER_ORT ? table->tagKEYORT : table->tagPLZ);
    // a one-character key finds every postcode, or every place, beginning with it
    const std::string key = DbText(FromQString(m_strInitial));
    std::vector<QString> entries;
    for (int rc = d.seek(key); rc == r4success && static_cast<int>(entries.size()) < kMaxEntries;
         rc = d.seekNext(key))
        entries.push_back(
            EntryText(m_nOrder, ReadFieldTrimmed(table->PLZ), ReadFieldTrimmed(table->ORT), d.recNo()));
    d.select(table->tagPLZ);
    // a sorted list box: by the text, upper and lower case alike
    std::sort(entries.begin(), entries.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList items;
    items.reserve(static_cast<qsizetype>(entries.size()));
    for (QString &e : entries)
        items.push_back(std::move(e));
    const QSignalBlocker quiet(m_pList);
    m_pList->addItems(items);
    m_pList->setCurrentRow(-1);
    UpdateData(false);
}

void CDlgOrteSearch::OnSelChange() {
    m_nChosen = 0;
    QListWidgetItem *item = m_pList->currentItem();
    if (!item || m_pList->currentRow() < 0)
        return;
    m_nChosen = RecordOfEntry(FromQString(item->text()));
    if (!m_bHeightMode)
        return;
    CPlzOrtTable *table = Places();
    if (table && m_nChosen > 0 && table->Data().go(m_nChosen) == r4success)
        m_pNoHeight->setVisible(table->GEOH.getDouble() == -99.0);
}

void CDlgOrteSearch::CloseWithResult() {
    OnSelChange();
    CVRQDialog::CloseWithResult();
}

bool CDlgOrteSearch::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                       bool &hasBackground) {
    return RedNoteColours(control, kOrteSearchIdNoHeight, text, hasText, hasBackground) ||
           CVRQDialog::GetControlColours(control, text, background, hasText, hasBackground);
}
