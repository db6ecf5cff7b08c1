/*
 * Lists the installation rooms of a project with several appliances, one row per room, and lets
 * the user set each room's kind and its supply-air draught. OnInitDialog of the page makes the
 * rows and SetRow binds each to its record, after which a row exchanges values with that record
 * directly. A change of kind sets the exponent and may renew the proposed draught. The page itself
 * only keeps m_pOwner on the selected room and asks the rows, in order, whether the page may be
 * left.
 */
#include "pages/CDlgAufraumMF_V2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "appliances/CAufRaum_MF.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kAufraumMFGroup = 1665,
    kAufraumMFList = 1766,
    // the row
    kRowNumberLabel = 1771,
    kAufraumMFRowNumber = 1767,
    kAufraumMFRowKind = 1768,
    kRowPressureLabel = 0,
};
constexpr int kAufraumMFVisibleRows = 10;
constexpr int kAufraumMFRowHeight = 30;
constexpr int kAufraumMFRowWidth = 470;
// Room kinds and the exponent of the P_L increase each brings (the room proposes its P_L).
constexpr int kAufraumMFAirNetwork = 1;
// OnKindChanged writes one of these to m_Exponent: 1.5 for kind 1, 2.0 otherwise.
constexpr double kBoilerRoomCoefficient = 2.0, kAirNetworkCoefficient = 1.5;

} // namespace

// --------------------------------------------------------------------------- row

CDlgAufraumLine::CDlgAufraumLine() : CListDialog(548, nullptr) {
    resize(kAufraumMFRowWidth, kAufraumMFRowHeight);
    MakeStatic(this, kRowNumberLabel, Qt8("Nr.:"))->setGeometry(4, 4, 28, kAufraumMFRowHeight - 8);
    m_pNumber = new QLineEdit(this);
    SetDlgCtrlID(m_pNumber, kAufraumMFRowNumber);
    m_pNumber->setReadOnly(true);
    m_pNumber->setFocusPolicy(Qt::NoFocus);
    m_pNumber->setGeometry(34, 4, 36, kAufraumMFRowHeight - 8);
    m_pKind = new QComboBox(this);
    SetDlgCtrlID(m_pKind, kAufraumMFRowKind);
    // The index is stored as m_RaumArt, so the second entry has to stay the one
    // kAufraumMFAirNetwork stands for.
    m_pKind->addItems({Qt8("Heizraum"), Qt8("Lüftungsverbund")});
    m_pKind->setGeometry(78, 4, 140, kAufraumMFRowHeight - 8);
    MakeStatic(this, kRowPressureLabel, Qt8("Förderdruck Zuluft"))
        ->setGeometry(226, 4, 120, kAufraumMFRowHeight - 8);
    // the room's P_L keeps the control and unit ids of its value
    m_pPressure = new CParsedEdit(this);
    m_pPressure->setAlignment(Qt::AlignRight);
    m_pPressure->setGeometry(348, 4, 80, kAufraumMFRowHeight - 8);
    QLabel *unit = MakeStatic(this, 0, Qt8("Pa"));
    unit->setGeometry(434, 4, 30, kAufraumMFRowHeight - 8);
    m_pUnit = unit;
    connect(m_pKind, &QComboBox::activated, this, [this](int) { OnKindChanged(); });
}

// Binds the row to its record. The row keeps the pointer, so the record has to outlive it. With a
// null room only the number is shown and no value is attached.
void CDlgAufraumLine::SetRow(const QString &number, CAufRaum_MF *room) {
    m_pRoom = room;
    m_pOwner = room;
    m_pNumber->setText(number);
    if (room) {
        SetDlgCtrlID(m_pUnit, room->m_PlRef.GetUnitLabelId());
        m_pPressure->AttachToItem(&room->m_PlRef, this);
        AddValue(&room->m_PlRef);
    }
    ExchangeValues(false);
    show();
}

bool CDlgAufraumLine::OnInitDialog() {
    const bool result = CListDialog::OnInitDialog();
    // another language names the kinds from the string table
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty()) {
        // Clearing drops the selection, so the exchange below has to set it again. The two strings
        // must keep the order of the entries they replace.
        m_pKind->clear();
        m_pKind->addItems({ToQString(LoadStringId(10955)), ToQString(LoadStringId(10956))});
    }
    ExchangeValues(false);
    return result;
}

// A kind outside the list shows no entry, and saving without a selection keeps the stored value. A
// kind of 2 thus appears blank and remains 2 until the user picks one.
bool CDlgAufraumLine::UpdateData(bool save) {
    if (!m_pRoom)
        return true;
    if (save) {
        if (m_pKind->currentIndex() >= 0)
            m_pRoom->m_RaumArt.SetValue(m_pKind->currentIndex());
    } else {
        const int kind = m_pRoom->m_RaumArt.GetValue();
        m_pKind->setCurrentIndex(kind >= 0 && kind < m_pKind->count() ? kind : -1);
    }
    return true;
}

// Padding with zeros makes the order as text match the order as numbers: 7 becomes 007 and comes
// before 012. This holds up to 999.
CString CDlgAufraumLine::GetSortText() const {
    return FromQString(m_pNumber->text().rightJustified(3, QLatin1Char('0')));
}

// Reads the row first, so that the new kind and a draught just typed are in the record before its
// state is tested. The exponent is set before the proposal is asked for.
void CDlgAufraumLine::OnKindChanged() {
    if (!m_pRoom)
        return;
    ExchangeValues(true);
    const bool network = m_pRoom->m_RaumArt.GetValue() == kAufraumMFAirNetwork;
    m_pRoom->m_Exponent.SetValue(network ? kAirNetworkCoefficient : kBoilerRoomCoefficient);
    // a P_L the user typed stays; a proposed one follows the kind
    if (m_pRoom->m_PlRef.GetState() != WS_EINGABE)
        m_pRoom->SetProposal(&m_pRoom->m_PlRef);
    ExchangeValues(false);
}

// --------------------------------------------------------------------------- page

CDlgAufraumMF_V2::CDlgAufraumMF_V2(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.m_Records.IsEmpty() ? nullptr : data.m_Records.GetAt(0),
                 data.m_nPromptMode),
      m_Data(data) {
    AddBlueTextId(kAufraumMFGroup);
    m_nHelpContext = 125;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kAufraumMFGroup, "&Aufstellraum", &grid);
    m_pList = new CListDlg(group);
    SetDlgCtrlID(m_pList, kAufraumMFList);
    m_pList->m_nVisibleRows = kAufraumMFVisibleRows;
    m_pList->m_bFixedHeight = 1;
    // With the constants above this gives 494 by 304: 470 + 24 wide and 10 * 30 + 4 high.
    m_pList->setFixedSize(kAufraumMFRowWidth + 24, kAufraumMFVisibleRows * kAufraumMFRowHeight + 4);
    grid->addWidget(m_pList, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    page->addWidget(group);
    page->addStretch();
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int) { OnSelChange(); });
}

CDlgAufraumMF_V2::~CDlgAufraumMF_V2() = default;

// Null when the list gives no row of this type; OnSelChange and CheckBeforeLeave both test for it.
CDlgAufraumLine *CDlgAufraumMF_V2::Row(int n) const {
    return dynamic_cast<CDlgAufraumLine *>(m_pList->Row(n));
}

bool CDlgAufraumMF_V2::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    m_pList->clear();
    for (int i = 0; i < m_Data.m_Records.GetSize(); ++i) {
        CAufRaum_MF *room = m_Data.m_Records.GetAt(i);
        // A record without a room number is named by its place: number 0 at index 2 shows as 3.
        const QString number = QString::number(room->m_nRaumNr != 0 ? room->m_nRaumNr : i + 1);
        // the records of one room follow each other and share its row
        if (RowRecordOf(m_Data.m_Records, i) != i)
            continue;
        auto *row = new CDlgAufraumLine();
        m_pList->AddRowDialog(row);
        row->SetRow(number, room);
    }
    if (m_pList->count() > 0)
        m_pList->SelectRow(0, false);
    return result;
}

// Moves m_pOwner, which the constructor set to the first record, to the room of the current row.
// Without such a row it stays as it was.
void CDlgAufraumMF_V2::OnSelChange() {
    if (CDlgAufraumLine *row = Row(m_pList->currentRow()))
        m_pOwner = row->GetRoom();
}

// Stops at the first row that refuses, so the user is led to one field at a time.
bool CDlgAufraumMF_V2::CheckBeforeLeave() {
    for (int n = 0; n < m_pList->count(); ++n) {
        CDlgAufraumLine *row = Row(n);
        if (!row || row->CheckBeforeLeave())
            continue;
        m_pList->SelectRow(n);
        // the selection moves the focus into the row: back to the field at fault
        row->CheckBeforeLeave();
        return false;
    }
    return true;
}

// With a host the closing is left to it by a posted message; otherwise the dialog ends with the
// result 2.
void CDlgAufraumMF_V2::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
