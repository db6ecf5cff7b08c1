#include "pages/PInitGruppe.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/CAufBauE.h"
#include "pages/MakeupSketch.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kGruppeGroup = 1665,
    kChoice = 1215,
    kGruppeList = 1764,
    // the row
    kRowPosition = 1218,
    kRowLabel = 1765,
    kRowCombo = 1215,
};
constexpr int kGruppeVisibleRows = 8;
constexpr int kGruppeRowHeight = 28;
constexpr int kGruppeRowWidth = 222;
// The largest group number a row offers.
constexpr int kMaxGroup = 98;

} // namespace

// --------------------------------------------------------------------------- row

CDlgGruppe::CDlgGruppe(EMode mode) : CListDialog(547, nullptr), m_eMode(mode) {
    resize(kGruppeRowWidth, kGruppeRowHeight);
    QLabel *position = MakeStatic(this, 0, Qt8("Position :"));
    position->setGeometry(4, 3, 58, kGruppeRowHeight - 6);
    m_pPosition = new QLineEdit(this);
    SetDlgCtrlID(m_pPosition, kRowPosition);
    m_pPosition->setReadOnly(true);
    m_pPosition->setFocusPolicy(Qt::NoFocus);
    m_pPosition->setGeometry(62, 3, 40, kGruppeRowHeight - 6);
    const QString label =
        mode == kSections ? ToQString(LoadStringId(10169)).trimmed() + Qt8(" :") : Qt8("Gruppe :");
    m_pLabel = MakeStatic(this, kRowLabel, label);
    m_pLabel->setGeometry(106, 3, 58, kGruppeRowHeight - 6);
    m_pCombo = new QComboBox(this);
    SetDlgCtrlID(m_pCombo, kRowCombo);
    m_pCombo->setGeometry(164, 3, 56, kGruppeRowHeight - 6);
    if (mode == kSections) {
        m_pCombo->addItems({Qt8("1"), Qt8("2"), Qt8("3")});
    } else {
        m_pCombo->addItem(Qt8("-"));
        for (int n = 1; n <= kMaxGroup; ++n)
            m_pCombo->addItem(QString::number(n));
    }
    connect(m_pCombo, &QComboBox::activated, this, [this](int) { OnSelChange(); });
}

void CDlgGruppe::SetRow(const QString &position, CWShort *item) {
    m_pItem = item;
    m_pPosition->setText(position);
    const int value = item ? item->GetValue() : 0;
    // sections are shown one below their number, groups as they stand
    const int index = m_eMode == kSections ? value - 1 : value;
    m_pCombo->setCurrentIndex(index >= 0 && index < m_pCombo->count() ? index : -1);
    show();
}

void CDlgGruppe::OnSelChange() {
    const int index = m_pCombo->currentIndex();
    if (!m_pItem || index < 0)
        return;
    m_pItem->SetValue(m_eMode == kSections ? index + 1 : index);
}

CListDlg *MakeGroupRowList(QWidget *parent, int visibleRows) {
    auto *list = new CListDlg(parent);
    SetDlgCtrlID(list, kGruppeList);
    list->m_nVisibleRows = visibleRows;
    list->m_bFixedHeight = 1;
    list->setFixedSize(kGruppeRowWidth + 24, visibleRows * kGruppeRowHeight + 4);
    return list;
}

// --------------------------------------------------------------------------- page

PInitGruppe::PInitGruppe(Data &data) : COrvDialog(kTemplateId, nullptr, data.GetAufBauE(), 0), m_Data(data) {
    AddBlueTextId(kGruppeGroup);
    m_Choice.DefineValue(kChoice, 0, 0, 0, WE_ZIFFERN, 0, 0, 0, WS_EINGABE, 0, 0.0, 3.0, 0);
    m_Choice.SetValue(kAppliances);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kGruppeGroup, "Gruppierungen", &grid);
    QLabel *choiceLabel = MakeStatic(group, 0, Qt8("Zu &gruppieren"));
    m_pChoice = new QComboBox(group);
    SetDlgCtrlID(m_pChoice, kChoice);
    m_pChoice->addItems(
        {Qt8("Feuerstätten"), Qt8("Verbindungsstücke"), Qt8("Schornsteinabschnitte"), Qt8("Aufstellräume")});
    choiceLabel->setBuddy(m_pChoice);
    grid->addWidget(choiceLabel, 0, 0);
    grid->addWidget(m_pChoice, 0, 1, Qt::AlignLeft);
    m_pList = MakeGroupRowList(group, kGruppeVisibleRows);
    grid->addWidget(m_pList, 1, 0, 1, 2, Qt::AlignTop);
    m_pSketch = new CMakeupSketch(group, *data.GetAufBauE(), CMakeupSketch::kAppliances);
    grid->addWidget(m_pSketch, 0, 2, 3, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    page->addWidget(group, 1);
    connect(m_pChoice, &QComboBox::activated, this, [this](int) { OnChoiceChanged(); });
}

PInitGruppe::~PInitGruppe() = default;

CAufBauE &PInitGruppe::GetCopy() const {
    return *m_Data.GetAufBauE();
}

bool PInitGruppe::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    // another language names the choices from the string table
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty())
        FillComboFromStrings(kChoice, 10951, 10954);
    m_pChoice->setCurrentIndex(m_Choice.GetValue());
    return result;
}

void PInitGruppe::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    FillRows();
}

void PInitGruppe::OnChoiceChanged() {
    if (m_pChoice->currentIndex() < 0)
        return;
    m_Choice.SetValue(m_pChoice->currentIndex());
    FillRows();
}

void PInitGruppe::FillRows() {
    CAufBauE &a = GetCopy();
    const int choice = m_Choice.GetValue();
    m_pList->setEnabled(false);
    m_pList->clear();
    auto add = [&](const QString &text, CBelegTabelle &table, int i, int j) {
        auto *row = new CDlgGruppe(CDlgGruppe::kGroups);
        m_pList->AddRowDialog(row);
        row->SetRow(text, table.Inside(i, j) ? &table.At(i, j) : nullptr);
    };
    const int occupancies = std::min(a.m_AnzBelegungen.GetValue(), a.GetBelegungen());
    for (int i = 0; i < occupancies; ++i) {
        switch (choice) {
        case kAppliances:
        case kRooms: {
            CBelegTabelle &table = choice == kAppliances ? a.m_TabGruppeWrz : a.m_TabAufstellraum;
            for (int j = 0; j < std::min(a.GetAnzahl(i), a.GetBelegFst()); ++j)
                add(QString::asprintf("%d.%d", i + 1, j + 1), table, i, j);
            break;
        }
        case kConnectingPieces:
            for (int k = 0; k < a.GetVerbSlots(i); ++k)
                add(QString::asprintf("%d.%d", i + 1, k + 1), a.m_TabGruppeVerb, i, k);
            break;
        case kChimneySections:
            add(QString::asprintf("%d", i + 1), a.m_TabGruppeSchorn, i, 0);
            break;
        default:
            break;
        }
    }
    m_pList->setEnabled(true);
    if (m_pList->count() > 0)
        m_pList->SelectRow(0, false);
    static constexpr int kModes[4] = {CMakeupSketch::kAppliances, CMakeupSketch::kConnectingPieces,
                                      CMakeupSketch::kChimneySections, CMakeupSketch::kAppliances};
    m_pSketch->SetMode(choice >= 0 && choice < 4 ? kModes[choice] : CMakeupSketch::kAppliances);
}

void PInitGruppe::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
