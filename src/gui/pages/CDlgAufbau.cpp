/*
 * Edits the make-up's working copy through eight index combos and an arrangement tree, and stores
 * or recalls the settings as named records. Values move through ExchangeValues: UpdateData handles
 * the combos, while m_pSelected carries the arrangement code. The tree depends on the air supply,
 * so FillTree runs again when that changes, and SelectMask then looks the code up among the new
 * items. The handlers for a changed setting go through ClearVariant, because the make-up no longer
 * matches a stored variant. m_bSuppress mutes the handlers while the page sets its own controls,
 * and m_bInInit stops UpdateData until OnInitDialog has filled them.
 */
#include "pages/CDlgAufbau.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "model/CAufBauE.h"
#include "pages/MakeupPictures.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CDiskTextValidator.h"
#include "uilib/CMyComboBox.h"
#include "uilib/VrqMessages.h"
#include "values/CDatenbank.h"
#include "values/CVarianteTable.h"
#include "values/DbColumns.h"

namespace orvui {

namespace {

// SetDlgCtrlID gives the controls these numbers, and Show and GetDlgItem find them by number, so a
// number has to stay unique within its dialog.
enum : int {
    kAufbauGroup = 1665,
    kAufbauPressure = 1666,
    kMoisture = 1667,
    kAirSupply = 1668,
    kAufbauPosition = 1669,
    kVariant = 1670,
    kTree = 1671,
    kSaveVariant = 1672,
    kAufbauSections = 1674,
    kTopPiece = 1675,
    kExhaustAir = 1320,
    kOverflow = 1321,
    kDeleteVariant = 1537,
    kVariantLabel = 1758,
    kSectionsLabel = 1779,
    kExhaustAirLabel = 1676,
    kOverflowLabel = 1677,
    // the variant name dialog
    kName = 1218,
    kExplanation = 1673,
};
constexpr UINT kAufbauHelpContext = 99;
// Limits the typing in the name field and the text GetName returns, so change it here for both.
constexpr int kVariantLength = 50;
constexpr int kRecordRole = Qt::UserRole;
// The same role as kRecordRole without a clash: record numbers sit on the entries of the variant
// combo, arrangement codes on the items of the tree.
constexpr int kMaskRole = Qt::UserRole;
constexpr unsigned kQuestionDelete = 10869;

// Null when the table is absent or not open. The callers test for it, so the page then simply
// works without stored variants.
CVarianteTable *VariantTable() {
    CVarianteTable *t = theDatenbank.VARIANTE.get();
    return t && t->IsOpen() ? t : nullptr;
}

// The index of a combo, clamped into its entries; -1 when it has none.
int IndexIn(const QComboBox *combo, int value) {
    // -1 is Qt's index for no selection. With two entries, -3 gives 0, 1 stays 1 and 5 gives 1, so
    // a value out of range still shows an entry.
    if (combo->count() == 0)
        return -1;
    return value < 0 ? 0 : value >= combo->count() ? combo->count() - 1 : value;
}

} // namespace

// --------------------------------------------------------------------------- variant name

CDlgVariante::CDlgVariante(QWidget *parent) : QDialog(parent) {
    setWindowTitle(Qt8("Variante definieren"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    QLabel *explanation = MakeStatic(
        this, kExplanation,
        Qt8("Die aktuellen Einstellungen werden unter dem folgenden Namen als Variante gespeichert:"));
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    layout->addWidget(explanation);
    auto *row = new QHBoxLayout;
    QLabel *label = MakeStatic(this, 0, Qt8("&Name"));
    m_pName = new QLineEdit(this);
    SetDlgCtrlID(m_pName, kName);
    m_pName->setMaxLength(kVariantLength);
    // the name is kept in a table: a character it cannot hold is refused as typed, and named
    CDiskTextValidator::Attach(m_pName);
    m_pName->setMinimumWidth(260);
    label->setBuddy(m_pName);
    row->addWidget(label);
    row->addWidget(m_pName, 1);
    layout->addLayout(row);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(Qt8("OK"), QDialogButtonBox::AcceptRole);
    SetDlgCtrlID(ok, 1);
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(Qt8("Abbrechen"), QDialogButtonBox::RejectRole);
    SetDlgCtrlID(cancel, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Trims after the cut, so a name made only of blanks comes back empty, and OnSaveVariant then
// stores nothing.
CString CDlgVariante::GetName() const {
    return FromQString(m_pName->text().left(kVariantLength).trimmed());
}

void CDlgVariante::SetName(const CString &name) {
    m_pName->setText(ToQString(name));
}

// --------------------------------------------------------------------------- make-up page

CDlgAufbau::CDlgAufbau(Data &data) : COrvDialog(kTemplateId, nullptr, data.GetAufBauE(), 0), m_Data(data) {
    AddBlueTextId(kAufbauGroup);
    m_nHelpContext = kAufbauHelpContext;
    RegisterKindPictures();
    BuildControls();
}

CDlgAufbau::~CDlgAufbau() {
    // the deleted variants leave the table once the page goes
    if (m_bTableChanged)
        if (CVarianteTable *t = VariantTable()) {
            // Packing renumbers the records, and the entries of the variant combo hold record
            // numbers, so it must not happen while the page is still in use.
            t->Data().flush();
            t->Data().pack();
        }
}

CAufBauE &CDlgAufbau::GetCopy() const {
    return *m_Data.GetAufBauE();
}

// Only the sections get their entries here. The picture combos, the top piece, the exhaust air,
// the overflow opening and the variants stay empty until OnInitDialog.
void CDlgAufbau::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kAufbauGroup, "Aufbau Abgasanlage", &grid);

    // the variant with its two buttons
    QLabel *variantLabel = MakeStatic(group, kVariantLabel, Qt8("&Variante"));
    m_pVariant = new CMyComboBox(group);
    SetDlgCtrlID(m_pVariant, kVariant);
    variantLabel->setBuddy(m_pVariant);
    // the two picture buttons: store the settings as a variant, delete the chosen one
    auto makeButton = [group](int id, int picture, const char *tip) {
        auto *b = new QToolButton(group);
        SetDlgCtrlID(b, id);
        QIcon icon(VariantButtonPicture(picture, 0));
        icon.addPixmap(VariantButtonPicture(picture, 1), QIcon::Active, QIcon::On);
        b->setIcon(icon);
        b->setIconSize(QSize(24, 22));
        b->setAutoRaise(true);
        b->setToolTip(Qt8(tip));
        return b;
    };
    m_pSave = makeButton(kSaveVariant, 0, "Einstellungen als Variante speichern");
    m_pDelete = makeButton(kDeleteVariant, 1, "Ausgewählte Variante löschen");
    auto *variantRow = new QHBoxLayout;
    variantRow->addWidget(m_pVariant, 1);
    variantRow->addWidget(m_pSave);
    variantRow->addWidget(m_pDelete);
    grid->addWidget(variantLabel, 0, 0);
    grid->addLayout(variantRow, 0, 1, 1, 3);

    // the kind of installation: four picture combos, two to a row
    const int ids[4] = {kAufbauPressure, kMoisture, kAirSupply, kAufbauPosition};
    // FillPictureCombos, the handler connected below and UpdateData all rely on this order of the
    // combos, so a change here has to be made there as well.
    for (int i = 0; i < 4; ++i) {
        m_pCombos[i] = new CCustComboBox(group);
        SetDlgCtrlID(m_pCombos[i], ids[i]);
        m_pCombos[i]->m_nItemHeight = 20;
        m_pCombos[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    QLabel *label = MakeStatic(group, 0, Qt8("&Betriebsweise"));
    label->setBuddy(m_pCombos[0]);
    grid->addWidget(label, 1, 0);
    grid->addWidget(m_pCombos[0], 1, 1);
    grid->addWidget(m_pCombos[1], 1, 3);
    label = MakeStatic(group, 0, Qt8("Verbrennungs&luft"));
    label->setBuddy(m_pCombos[2]);
    grid->addWidget(label, 2, 0);
    grid->addWidget(m_pCombos[2], 2, 1);
    label = MakeStatic(group, 0, Qt8("La&ge"));
    label->setBuddy(m_pCombos[3]);
    grid->addWidget(label, 2, 2);
    grid->addWidget(m_pCombos[3], 2, 3);

    // the arrangement tree
    QLabel *treeLabel = MakeStatic(group, 0, Qt8("&Anordnung"));
    treeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pTree = new QTreeWidget(group);
    SetDlgCtrlID(m_pTree, kTree);
    m_pTree->setHeaderHidden(true);
    m_pTree->setIconSize(QSize(32, 32));
    m_pTree->setMinimumSize(QSize(300, 150));
    m_pTree->setWordWrap(true);
    treeLabel->setBuddy(m_pTree);
    grid->addWidget(treeLabel, 3, 0);
    grid->addWidget(m_pTree, 4, 0, 1, 4);

    // sections, top piece, exhaust air, overflow opening
    auto addChoice = [&](int row, int col, int labelId, const char *text, int id) {
        QLabel *label = MakeStatic(group, labelId, Qt8(text));
        auto *combo = new QComboBox(group);
        SetDlgCtrlID(combo, id);
        label->setBuddy(combo);
        grid->addWidget(label, row, col);
        grid->addWidget(combo, row, col + 1);
        return combo;
    };
    m_pSections = addChoice(5, 0, kSectionsLabel, "Ab&schnitte", kAufbauSections);
    m_pTopPiece = addChoice(5, 2, 0, "Au&fsatz", kTopPiece);
    m_pExhaustAir = addChoice(6, 0, kExhaustAirLabel, "Abgas/Abl&uft Anlage", kExhaustAir);
    m_pOverflow = addChoice(6, 2, kOverflowLabel, "Überströ&möffnung", kOverflow);
    // The entries read 1 to 3 but UpdateData stores the index, so a choice of 2 is kept as 1 in
    // m_AbsSchorn.
    for (const char *n : {"1", "2", "3"})
        m_pSections->addItem(QString::fromLatin1(n));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 4 holds the tree, which takes the spare height of the page.
    grid->setRowStretch(4, 1);
    page->addWidget(group, 1);

    for (int i = 0; i < 4; ++i) {
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so code that
        // picks an entry has to call the handler itself where its effect is wanted.
        connect(m_pCombos[i], &QComboBox::activated, this, [this, i](int) {
            if (i == 0)
                OnOperatingChanged();
            else if (i == 2)
                OnAirSupplyChanged();
            else
                OnSettingChanged();
        });
    }
    connect(m_pTopPiece, &QComboBox::activated, this, [this](int) { OnSettingChanged(); });
    connect(m_pVariant, &QComboBox::activated, this, [this](int) { OnVariantChanged(); });
    // Unlike activated, currentItemChanged also fires when code moves the selection, so FillTree
    // and SelectMask have to mute OnArrangementChanged through m_bSuppress.
    connect(
        m_pTree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem *item, QTreeWidgetItem *previous) { OnArrangementChanged(item, previous); });
    connect(m_pSave, &QAbstractButton::clicked, this, [this] { OnSaveVariant(); });
    connect(m_pDelete, &QAbstractButton::clicked, this, [this] { OnDeleteVariant(); });
}

// The bitmap number is formatted into the text of the entry and counts up with the string id:
// combo 3 gets strings 10737, 10738 and 10739 with bitmaps 491, 492 and 493.
void CDlgAufbau::FillPictureCombos() {
    // each entry: its label and the bitmap drawn beside it
    const struct {
        int combo;
        unsigned first, last;
        int bitmap;
    } kFill[4] = {
        {0, 10731, 10732, 485}, {1, 10733, 10734, 487}, {2, 10735, 10736, 489}, {3, 10737, 10739, 491}};
    for (const auto &f : kFill) {
        CCustComboBox *combo = m_pCombos[f.combo];
        combo->ResetContent();
        for (unsigned id = f.first; id <= f.last; ++id)
            combo->AddString(
                CString::Formatted(LoadStringId(id).c_str(), f.bitmap + static_cast<int>(id - f.first)));
    }
}

// Works back from an image index to the entry that uses it, either as its own image or as that of
// its group. The picture is then drawn from that entry's code, and the flag asks for the group
// form. An index no entry uses gives the group picture of code 0.
QPixmap CDlgAufbau::TreeImage(int zuluft, int index) {
    for (const CConfigTreeEntry &e : CAufBauE::GetConfigTree(zuluft)) {
        if (e.image == index)
            return ArrangementPicture(e.code, false);
        if (e.group != 0 && e.groupImage == index)
            return ArrangementPicture(e.code, true);
    }
    return ArrangementPicture(0, true);
}

void CDlgAufbau::FillTree(int zuluft) {
    // The former state is put back at the end instead of false, because OnVariantChanged calls
    // this with the handlers already muted and they have to stay so.
    const bool was = m_bSuppress;
    m_bSuppress = true;
    m_pTree->clear();
    // clear() deletes the items, so the pointer must not outlive them. Being null, it also keeps
    // ExchangeValues(true) from storing a code of the former tree.
    m_pSelected = nullptr;
    // Only 1 picks the second tree; 0, 2 or a negative value gives 0.
    m_nTreeZuluft = zuluft == 1 ? 1 : 0;
    std::map<unsigned, QTreeWidgetItem *> groups;
    for (const CConfigTreeEntry &e : CAufBauE::GetConfigTree(m_nTreeZuluft)) {
        QTreeWidgetItem *parent = nullptr;
        if (e.group != 0) {
            auto it = groups.find(e.group);
            // A group item is made when its first entry comes up, and later entries with the same
            // group id are hung below it. Its mask of 0 marks it as no arrangement, so it is not
            // written to m_Config.
            if (it == groups.end()) {
                auto *g = new QTreeWidgetItem(m_pTree, QStringList(ToQString(LoadStringId(e.group))));
                g->setIcon(0, QIcon(TreeImage(m_nTreeZuluft, e.groupImage)));
                g->setData(0, kMaskRole, 0u);
                it = groups.emplace(e.group, g).first;
            }
            parent = it->second;
        }
        QTreeWidgetItem *item =
            parent ? new QTreeWidgetItem(parent, QStringList(ToQString(LoadStringId(e.text))))
                   : new QTreeWidgetItem(m_pTree, QStringList(ToQString(LoadStringId(e.text))));
        item->setIcon(0, QIcon(TreeImage(m_nTreeZuluft, e.image)));
        item->setData(0, kMaskRole, e.code);
    }
    m_pTree->expandAll();
    m_bSuppress = was;
}

// Searches the top items and their children, the two levels FillTree builds, and stops at the
// first match.
void CDlgAufbau::SelectMask(unsigned mask) {
    for (int i = 0; i < m_pTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_pTree->topLevelItem(i);
        QTreeWidgetItem *found = top->data(0, kMaskRole).toUInt() == mask ? top : nullptr;
        for (int c = 0; !found && c < top->childCount(); ++c)
            if (top->child(c)->data(0, kMaskRole).toUInt() == mask)
                found = top->child(c);
        if (found) {
            const bool was = m_bSuppress;
            m_bSuppress = true;
            m_pTree->setCurrentItem(found);
            m_pTree->scrollToItem(found);
            // Set directly because OnArrangementChanged is muted here. Left unmuted, it would also
            // clear the variant name although the user changed nothing.
            m_pSelected = found;
            m_bSuppress = was;
            return;
        }
    }
}

void CDlgAufbau::FillVariants() {
    const bool was = m_bSuppress;
    m_bSuppress = true;
    m_pVariant->ResetContent();
    if (CVarianteTable *t = VariantTable()) {
        Data4 &d = t->Data();
        const long count = d.recCount();
        // Record numbers start at 1. A record deleted on this page keeps its number until the
        // table is packed, so deleted ones have to be passed over.
        for (long r = 1; r <= count; ++r) {
            if (d.go(r) != r4success || d.deleted())
                continue;
            if (m_pVariant->count() >= m_pVariant->maxCount())
                break;
            // The record number goes with the entry because the place in the list can differ from
            // it: with record 2 of 3 deleted, the second entry stands for record 3.
            m_pVariant->addItem(ToQString(ReadFieldTrimmed(t->VARIANTE)), QVariant::fromValue<qlonglong>(r));
        }
    }
    CAufBauE &a = GetCopy();
    int index = m_pVariant->findText(ToQString(a.m_VarianteName.GetValue()),
                                     Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Without a matching name, a make-up of input status 0 starts with the first variant; with
    // another status it stays without one.
    if (index < 0 && a.GetInputStatus() == 0 && m_pVariant->count() > 0)
        index = 0;
    m_pVariant->setCurrentIndex(index);
    m_bSuppress = was;
    // setCurrentIndex does not emit activated, so the chosen record is applied by this call, also
    // when the make-up's own variant name was found. With index -1 it returns at once.
    OnVariantChanged();
}

bool CDlgAufbau::OnInitDialog() {
    m_bInInit = true;
    const bool result = COrvDialog::OnInitDialog();
    CAufBauE &a = GetCopy();
    CWerte *attached[5] = {&a.m_Druck, &a.m_Feuchte, &a.m_Zuluft, &a.m_Lage, &a.m_VarianteName};
    // A value whose control is not a CMyComboBox is passed over.
    for (CWerte *v : attached)
        if (auto *combo = dynamic_cast<CMyComboBox *>(GetDlgItem(this, v->GetControlId())))
            combo->AttachToItem(v, this, 0, true, 0, 0, false);
    FillPictureCombos();
    FillTree(a.m_Zuluft.GetValue());

    // With this language setting the variant controls are hidden and the combo stays empty, so no
    // stored variant is applied when the page opens.
    if (theApp.GetProfileString("Global", "SprachKZ", "") == "SP") {
        for (int id : {kVariant, kVariantLabel, kSaveVariant, kDeleteVariant})
            Show(this, id, false);
    } else {
        FillVariants();
    }
    for (QComboBox *combo : {m_pTopPiece, m_pExhaustAir, m_pOverflow}) {
        combo->clear();
        // UpdateData stores the index, so the order of these two entries matters: string 253 is
        // kept as 0 and string 252 as 1.
        combo->addItem(ToQString(LoadStringId(253)));
        combo->addItem(ToQString(LoadStringId(252)));
    }
    // the controls are not read back while the page fills them
    UpdateOverflow();
    m_bInInit = false;
    // UpdateData has done nothing up to here, so the combos get their values only now. The flag
    // has to be cleared first.
    ExchangeValues(false);
    return result;
}

bool CDlgAufbau::UpdateData(bool save) {
    if (m_bInInit)
        return true;
    CAufBauE &a = GetCopy();
    // Both lists run in step: values[i] belongs to combos[i]. A new setting needs the same place
    // in each, and the bound of the loop raised.
    CWShort *values[8] = {&a.m_Druck,     &a.m_Feuchte, &a.m_Zuluft,      &a.m_Lage,
                          &a.m_AbsSchorn, &a.m_Aufsatz, &a.m_AbgasAbluft, &a.m_UeberStroem};
    QComboBox *combos[8] = {m_pCombos[0], m_pCombos[1], m_pCombos[2],  m_pCombos[3],
                            m_pSections,  m_pTopPiece,  m_pExhaustAir, m_pOverflow};
    const bool was = m_bSuppress;
    m_bSuppress = true;
    for (int i = 0; i < 8; ++i) {
        if (save) {
            // A combo without a selection leaves the stored value as it is, instead of writing -1.
            if (combos[i]->currentIndex() >= 0)
                values[i]->SetValue(combos[i]->currentIndex());
        } else {
            combos[i]->setCurrentIndex(IndexIn(combos[i], values[i]->GetValue()));
        }
    }
    m_bSuppress = was;
    return true;
}

bool CDlgAufbau::ExchangeValues(bool save) {
    const bool result = COrvDialog::ExchangeValues(save);
    CAufBauE &a = GetCopy();
    if (save) {
        // Right after FillTree nothing is selected, and m_Config then keeps what the caller put
        // there. OnAirSupplyChanged and OnVariantChanged depend on this.
        if (m_pSelected) {
            const unsigned mask = m_pSelected->data(0, kMaskRole).toUInt();
            if (mask != 0)
                a.m_Config.SetValue(static_cast<int>(mask));
        }
    } else {
        SelectMask(static_cast<unsigned>(a.m_Config.GetValue()));
    }
    return result;
}

// Cuts the link to the stored variant: the name becomes empty, the variant's Bauart -1 and the
// combo shows no entry. The settings themselves stay. While the page is setting its own controls
// nothing is cut.
void CDlgAufbau::ClearVariant() {
    if (m_bSuppress)
        return;
    CAufBauE &a = GetCopy();
    a.m_VarianteName.SetValue("");
    a.SetVarianteBauart(-1);
    const bool was = m_bSuppress;
    m_bSuppress = true;
    m_pVariant->setCurrentIndex(-1);
    m_bSuppress = was;
}

// Stores the controls first, so that the test sees the newest choice. A room-sealed make-up with
// m_Druck 0 shows the combo; with m_Druck 1 it is hidden and its value set to 0. The last exchange
// brings that 0 into the hidden combo, or the next save would read the former choice back.
void CDlgAufbau::UpdateOverflow() {
    ExchangeValues(true);
    CAufBauE &a = GetCopy();
    const bool shown = a.IsRoomSealed() && a.m_Druck.GetValue() == 0;
    Show(this, kOverflow, shown);
    Show(this, kOverflowLabel, shown);
    if (!shown)
        a.m_UeberStroem.SetValue(0);
    ExchangeValues(false);
}

void CDlgAufbau::OnOperatingChanged() {
    if (m_bSuppress)
        return;
    ClearVariant();
    UpdateOverflow();
}

// Stores no setting itself: the new index reaches the make-up with the next ExchangeValues(true).
void CDlgAufbau::OnSettingChanged() {
    if (m_bSuppress)
        return;
    ClearVariant();
}

void CDlgAufbau::OnAirSupplyChanged() {
    if (m_bSuppress)
        return;
    ExchangeValues(true);
    CAufBauE &a = GetCopy();
    const int zuluft = a.IsRoomSealed() ? 1 : 0;
    FillTree(zuluft);
    // The code picked in the former tree need not exist in the new one, so the default of the new
    // tree replaces it. UpdateOverflow then selects its item, as its closing ExchangeValues(false)
    // calls SelectMask.
    a.m_Config.SetValue(static_cast<int>(CAufBauE::GetDefaultConfig(zuluft)));
    m_pSelected = nullptr;
    UpdateOverflow();
    ClearVariant();
}

void CDlgAufbau::OnArrangementChanged(QTreeWidgetItem *item, QTreeWidgetItem *previous) {
    if (m_bSuppress || !item)
        return;
    // a grouping item stands for its first arrangement; reached upwards from that arrangement
    // (the arrow key), the one above the group is meant, or the key could never leave it
    if (!item->parent() && item->childCount() > 0) {
        // Example: a group G has the first arrangement A, and a plain item P stands above G. A
        // click on G moves to A. The up key on A reaches G with previous equal to A, and so moves
        // on to P. If the item above is itself a group, the selection returns to A.
        QTreeWidgetItem *target = item->child(0);
        if (previous == target)
            if (QTreeWidgetItem *above = m_pTree->itemAbove(item); above && !above->childCount())
                target = above;
        // This raises currentItemChanged again, and the nested call stores the code of the target,
        // so nothing is left to do here.
        m_pTree->setCurrentItem(target);
        return;
    }
    m_pSelected = item;
    const unsigned mask = item->data(0, kMaskRole).toUInt();
    if (mask != 0)
        GetCopy().m_Config.SetValue(static_cast<int>(mask));
    ClearVariant();
}

void CDlgAufbau::OnVariantChanged() {
    if (m_bSuppress)
        return;
    const int index = m_pVariant->currentIndex();
    CVarianteTable *t = VariantTable();
    if (index < 0 || !t)
        return;
    const long record = static_cast<long>(m_pVariant->itemData(index, kRecordRole).toLongLong());
    Data4 &d = t->Data();
    // The field reads below take the current record, so the table has to be moved there first. A
    // record that cannot be reached or is deleted leaves the make-up unchanged.
    if (d.go(record) != r4success || d.deleted())
        return;
    CAufBauE &a = GetCopy();
    // a record that does not read whole changes nothing, not even the name
    if (!a.ApplyVariante(ReadFieldTrimmed(t->CONFIG)))
        return;
    a.m_VarianteName.SetValue(FromQString(m_pVariant->itemText(index)));
    a.SetVarianteBauart(static_cast<int>(t->BART.getDouble()));
    const bool was = m_bSuppress;
    m_bSuppress = true;
    // The variant may bring another air supply, and its code can only be found in the matching
    // tree.
    FillTree(a.m_Zuluft.GetValue());
    m_bSuppress = was;
    // the shown controls follow the variant (overflow opening included)
    m_bSuppress = true;
    // This has to come before UpdateOverflow, which begins by storing the controls: combos still
    // showing the former settings would overwrite the variant just applied.
    UpdateData(false);
    m_bSuppress = was;
    UpdateOverflow();
}

void CDlgAufbau::OnSaveVariant() {
    // FormatVariante below writes the make-up's values, so the controls have to be taken over
    // before that.
    ExchangeValues(true);
    CDlgVariante ask(this);
    if (ask.exec() != QDialog::Accepted)
        return;
    const CString name = ask.GetName();
    CVarianteTable *t = VariantTable();
    if (name.IsEmpty() || !t)
        return;
    Data4 &d = t->Data();
    // The appended record becomes the current one: the two assignments fill it, and recNo() below
    // gives its number for the new entry.
    if (d.appendBlank() != r4success)
        return;
    AssignFieldString(t->VARIANTE, name);
    t->CONFIG.AssignString(GetCopy().FormatVariante());
    d.flush();
    const bool was = m_bSuppress;
    m_bSuppress = true;
    m_pVariant->addItem(ToQString(name), QVariant::fromValue<qlonglong>(d.recNo()));
    m_pVariant->setCurrentIndex(m_pVariant->count() - 1);
    m_bSuppress = was;
    GetCopy().m_VarianteName.SetValue(name);
}

void CDlgAufbau::OnDeleteVariant() {
    const int index = m_pVariant->currentIndex();
    CVarianteTable *t = VariantTable();
    if (index < 0 || !t)
        return;
    const CString question = CString::Formatted(LoadStringId(kQuestionDelete).c_str(),
                                                FromQString(m_pVariant->itemText(index)).c_str());
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const long record = static_cast<long>(m_pVariant->itemData(index, kRecordRole).toLongLong());
    if (t->Data().go(record) != r4success)
        return;
    // Only marks the record, so the numbers held by the other entries stay valid until the
    // destructor packs the table.
    t->Data().deleteRec();
    m_bTableChanged = true;
    const bool was = m_bSuppress;
    m_bSuppress = true;
    m_pVariant->removeItem(index);
    // The entry before the deleted one is chosen, or the new first one: of three entries, deleting
    // index 2 selects 1, and deleting index 0 selects 0.
    m_pVariant->setCurrentIndex(m_pVariant->count() == 0 ? -1 : index > 0 ? index - 1 : 0);
    m_bSuppress = was;
    if (m_pVariant->currentIndex() < 0) {
        ClearVariant();
        return;
    }
    // The neighbouring variant is not just shown: its settings are applied to the make-up. When
    // the last entry has gone, the settings stay and only the variant name is cleared above.
    OnVariantChanged();
}

// Writes the name shown in the combo to the profile under the make-up's section. An empty name
// writes nothing, so the former presetting remains.
LRESULT CDlgAufbau::OnPresetting(CWerte *value) {
    CAufBauE &a = GetCopy();
    if (value == &a.m_VarianteName) {
        const CString name = FromQString(m_pVariant->currentText());
        if (!name.IsEmpty())
            theApp.WriteProfileString(a.GetSection().c_str(), "Variante", name.c_str());
    }
    return 0; // the framework's presetting follows for every field
}

// The result of OnPresetting is not used: the message goes on to the base class in either case.
LRESULT CDlgAufbau::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_PRESETTING)
        OnPresetting(ValueOf(lParam));
    return COrvDialog::WindowProc(message, wParam, lParam);
}

// Posting lets this call return before the host acts on the message. Without a host the dialog
// ends itself with the result 2.
void CDlgAufbau::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
