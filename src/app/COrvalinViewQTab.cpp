#include "app/COrvalinViewQTab.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/CDlgBStatusMF.h"
#include "platform/qt/MessageRouter.h"
#include "uilib/VrqMessages.h"

namespace {
constexpr int kDialogId = 200;
const QColor kMet(0x2d, 0x71, 0x00);
const QColor kFailed(0xc7, 0x00, 0x00);
QString ToQString(const CString &s) {
    return QString::fromUtf8(s.c_str());
}
} // namespace

COrvalinViewQTab::COrvalinViewQTab(QWidget *host) : QFrame(host), m_pHost(host) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    SetDlgCtrlID(this, kDialogId);
    auto *layout = new QVBoxLayout(this);
    m_pStart = new QLabel(this);
    layout->addWidget(m_pStart);
    m_pTable = new QTableWidget(0, 1, this);
    SetDlgCtrlID(m_pTable, 1286);
    m_pTable->horizontalHeader()->hide();
    m_pTable->verticalHeader()->hide();
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setShowGrid(false);
    layout->addWidget(m_pTable, 1);
    m_pLegend = new QLabel(this);
    SetDlgCtrlID(m_pLegend, 1536);
    m_pLegend->setWordWrap(true);
    layout->addWidget(m_pLegend);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton("OK", this);
    auto *cancel = new QPushButton("Abbrechen", this);
    SetDlgCtrlID(ok, 1);
    SetDlgCtrlID(cancel, 2);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { Close(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { Close(2); });
    connect(m_pTable, &QTableWidget::itemSelectionChanged, this, [this] { OnRowChanged(); });
    resize(360, 260);
    hide();
}

void COrvalinViewQTab::SetStartCrossSection(int shape, double d, double a, double b) {
    const CString text = CDlgBStatusMF::FormatQuerschnitt(shape, d, a, b);
    m_pStart->setText(ToQString(text));
}

void COrvalinViewQTab::RemoveRows() {
    m_bSelecting = true;
    m_pTable->setRowCount(0);
    m_pTable->setColumnCount(1);
    m_bSelecting = false;
}

void COrvalinViewQTab::AddRow(const CString &text, bool met) {
    const QStringList columns = ToQString(text).split('\t');
    const int row = m_pTable->rowCount();
    m_bSelecting = true;
    if (columns.size() > m_pTable->columnCount())
        m_pTable->setColumnCount(static_cast<int>(columns.size()));
    m_pTable->insertRow(row);
    for (int c = 0; c < columns.size(); ++c) {
        auto *item = new QTableWidgetItem(columns[c].trimmed());
        item->setBackground(met ? kMet : kFailed);
        item->setForeground(Qt::white);
        item->setData(Qt::UserRole, met);
        m_pTable->setItem(row, c, item);
    }
    m_pTable->resizeColumnsToContents();
    m_bSelecting = false;
}

int COrvalinViewQTab::RowCount() const {
    return m_pTable->rowCount();
}

bool COrvalinViewQTab::RowMet(int row) const {
    const QTableWidgetItem *item = m_pTable->item(row, 0);
    return item && item->data(Qt::UserRole).toBool();
}

void COrvalinViewQTab::SetLegend(const CString &text) {
    m_pLegend->setText(ToQString(text));
}

void COrvalinViewQTab::SelectRow(int row) {
    m_bSelecting = true;
    if (row >= 0 && row < m_pTable->rowCount())
        m_pTable->selectRow(row);
    m_bSelecting = false;
}

int COrvalinViewQTab::SelectedRow() const {
    const QList<QTableWidgetItem *> items = m_pTable->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

void COrvalinViewQTab::OnRowChanged() {
    if (m_bSelecting)
        return;
    const int row = SelectedRow();
    if (row >= 0)
        PostMessage(m_pHost, 0x413, static_cast<WPARAM>(row), 0);
}

void COrvalinViewQTab::Close(int result) {
    if (m_bClosed)
        return;
    m_bClosed = true;
    m_bCancelled = result != 1;
    hide();
    PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, kDialogId, 0);
}
