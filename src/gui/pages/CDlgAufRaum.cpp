/*
 * Lets the user choose how the installation room gets its combustion air and fits the pressure
 * field, the picture and the duct's tree item to that choice. The radios stand for the supply
 * modes 0 to 3, and the mode kept in the room's copy is what the other methods go by. A click runs
 * ApplyMode, which stores the choice, has UpdateDuctPage adjust the page and the host, and then
 * sets the pressure's state. Closing checks the values, and for a duct its limits too, before the
 * status is written and the host told.
 */
#include "pages/CDlgAufRaum.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "appliances/CAufRaum.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

// The numbers by which GetDlgItem, SetPicture and the blue group titles find the controls.
enum : int {
    kAufRaumGroup = 1271,
    kPressureGroup = 1272,
    kBoilerRoom = 1121,
    kAirNetwork = 1122,
    kManual = 1123,
    kDuct = 1126,
    kAufRaumPressure = 1124,
    kPressureUnit = 1125,
    kAufRaumPicture = 1641,
};
// The radios in the order of the supply modes.
constexpr int kModeIds[4] = {kBoilerRoom, kAirNetwork, kManual, kDuct};
// The picture of each supply mode (0: none).
constexpr long kModePictures[4] = {60, 61, 0, 62};
// The duct's item under the room's item.
constexpr WPARAM kDuctItem = 1;

} // namespace

CDlgAufRaum::CDlgAufRaum(Data &data)
    : COrvDialog(kTemplateId, nullptr, &data.GetAufRaum(), data.m_nPromptMode), m_Data(data) {
    AddBlueTextId(kAufRaumGroup);
    AddBlueTextId(kPressureGroup);
    m_nHelpContext = 125;
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kAufRaumGroup, "&Heizraum", &grid);
    const char *texts[4] = {"Heizraum mit Z&uluftöffnung", "&Lüftungsverbund",
                            "&manuelle Vorgabe Förderdruck Zuluft", "&Verbrennungsluftleitung"};
    // The group makes the radios exclusive; each button's id is its supply mode, the same index
    // that UpdateData stores.
    auto *buttons = new QButtonGroup(this);
    for (int m = 0; m < 4; ++m) {
        m_pModes[m] = new QRadioButton(Qt8(texts[m]), group);
        SetDlgCtrlID(m_pModes[m], kModeIds[m]);
        buttons->addButton(m_pModes[m], m);
        grid->addWidget(m_pModes[m], m, 0);
    }
    grid->addWidget(MakePictureFrame(group, kAufRaumPicture, QSize(160, 120)), 0, 1, 5, 1,
                    Qt::AlignRight | Qt::AlignTop);
    grid->setColumnStretch(1, 1);
    page->addWidget(group);
    QGridLayout *pressureGrid = nullptr;
    QGroupBox *pressure = MakeGroup(this, kPressureGroup, "", &pressureGrid);
    FieldRow row = AddFieldRow(pressureGrid, 0, 0, "&Förderdruck Zuluft", kAufRaumPressure, kPressureUnit);
    row.unit->setText(Qt8("Pa"));
    m_pPressure = row.edit;
    m_pPressureLabel = row.label;
    pressureGrid->setColumnStretch(3, 1);
    page->addWidget(pressure);
    page->addStretch();
    // Qt emits clicked for the user's click but not for setChecked, so showing a stored mode in
    // UpdateData does not run ApplyMode and overwrite the pressure.
    connect(m_pModes[0], &QRadioButton::clicked, this, [this] { OnModeBoilerRoom(); });
    connect(m_pModes[1], &QRadioButton::clicked, this, [this] { OnModeAirNetwork(); });
    connect(m_pModes[2], &QRadioButton::clicked, this, [this] { OnModeManual(); });
    connect(m_pModes[3], &QRadioButton::clicked, this, [this] { OnModeDuct(); });
}

CDlgAufRaum::~CDlgAufRaum() = default;

CAufRaum &CDlgAufRaum::GetCopy() const {
    return m_Data.GetAufRaum();
}

bool CDlgAufRaum::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CAufRaum &r = GetCopy();
    m_pPressure->AttachToItem(&r.m_Pl, this);
    AddValue(&r.m_Pl);
    // Sets up the pressure field for the stored mode much as ApplyMode does after a click, but
    // leaves the mode itself alone.
    switch (r.m_ZuluftArt.GetValue()) {
    case ZULUFT_HEIZRAUM:
    case ZULUFT_VERBUND:
        m_pPressure->SetReadOnlyState(true);
        r.ApplyKindRule();
        break;
    case ZULUFT_MANUELL:
        m_pPressure->SetReadOnlyState(false);
        // A manual pressure counts as the user's input from the start.
        r.m_Pl.SetState(WS_EINGABE);
        m_pPressure->setFocus();
        break;
    case ZULUFT_VERBLUFT:
        m_pPressure->setEnabled(false);
        m_pPressure->hide();
        break;
    default:
        break;
    }
    // From here on showEvent may update the page; an earlier show would find the pressure not yet
    // attached or prepared.
    m_bInitialised = true;
    UpdateDuctPage();
    ExchangeValues(false);
    return result;
}

bool CDlgAufRaum::UpdateData(bool save) {
    CAufRaum &r = GetCopy();
    if (save) {
        for (int m = 0; m < 4; ++m)
            if (m_pModes[m]->isChecked())
                r.m_ZuluftArt.SetValue(m);
    } else {
        const int mode = r.m_ZuluftArt.GetValue();
        // In an exclusive group Qt ignores unchecking the checked radio; it goes off when another
        // is checked. From mode 0 to 2, the call for radio 0 does nothing and the one for radio 2
        // clears it.
        for (int m = 0; m < 4; ++m)
            m_pModes[m]->setChecked(m == mode);
    }
    return true;
}

// Each time the page is shown again, the host is told anew whether the duct's item belongs in its
// tree.
void CDlgAufRaum::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    if (m_bInitialised)
        UpdateDuctPage();
}

// Reads the mode from the copy and not from the radios, so a new choice has to be stored before
// the call.
void CDlgAufRaum::UpdateDuctPage() {
    CAufRaum &r = GetCopy();
    const int mode = r.m_ZuluftArt.GetValue();
    const bool duct = mode == ZULUFT_VERBLUFT;
    m_pPressure->setVisible(!duct);
    m_pPressureLabel->setVisible(!duct);
    if (QWidget *unit = GetDlgItem(this, kPressureUnit))
        unit->setVisible(!duct);
    // Mode 3 asks the host to show the sub-item, with parameter 0; the other modes ask it to
    // remove item 1.
    if (m_pHost)
        SendMessage(m_pHost, duct ? WM_VRQ_SHOWSUBITEM : WM_VRQ_REMOVESUBITEM, duct ? 0 : kDuctItem, 0);
    // A mode outside 0 to 3 gets picture 0, none, and does not reach past the table.
    SetPicture(kAufRaumPicture, mode >= 0 && mode < 4 ? kModePictures[mode] : 0);
}

void CDlgAufRaum::ApplyMode(int mode) {
    // The clicked radio is already checked, so this stores the new mode that UpdateDuctPage reads
    // next; the parameter only selects the treatment of the pressure.
    ExchangeValues(true);
    UpdateDuctPage();
    CAufRaum &r = GetCopy();
    switch (mode) {
    case ZULUFT_HEIZRAUM:
    case ZULUFT_VERBUND:
        m_pPressure->SetReadOnlyState(true);
        r.ApplyKindRule();
        break;
    case ZULUFT_MANUELL:
        // what the program proposed stays, now as the user's value
        r.m_Pl.SetState(WS_EINGABE);
        // Needed when the page was opened in duct mode, where OnInitDialog disabled and hid the
        // field.
        m_pPressure->setEnabled(true);
        m_pPressure->SetReadOnlyState(false);
        m_pPressure->show();
        break;
    case ZULUFT_VERBLUFT:
        // the duct calculates the draught
        m_pPressure->SetReadOnlyState(true);
        // Clears the previous mode's pressure, so that a typed number, say 4 Pa, does not remain
        // as if the duct had given it.
        r.m_Pl.SetValue(0.0);
        r.m_Pl.SetState(WS_ERGEBNIS);
        break;
    default:
        break;
    }
    // The edit's text no longer counts as typed when the new value is shown.
    m_pPressure->setModified(false);
    ExchangeValues(false);
}

void CDlgAufRaum::OnModeBoilerRoom() {
    ApplyMode(ZULUFT_HEIZRAUM);
}

void CDlgAufRaum::OnModeAirNetwork() {
    ApplyMode(ZULUFT_VERBUND);
}

void CDlgAufRaum::OnModeManual() {
    ApplyMode(ZULUFT_MANUELL);
}

void CDlgAufRaum::OnModeDuct() {
    ApplyMode(ZULUFT_VERBLUFT);
}

// Adds the room's sub-items below the given tree item; does nothing for another kind of widget or
// a null item.
void CDlgAufRaum::UpdateTreeItem(QWidget *tree, void *item) {
    auto *parent = static_cast<QTreeWidgetItem *>(item);
    if (!dynamic_cast<QTreeWidget *>(tree) || !parent)
        return;
    // A child that already carries the duct's number ends the call, so repeated calls add no
    // second one.
    for (int c = 0; c < parent->childCount(); ++c)
        if (parent->child(c)->data(0, Qt::UserRole).toLongLong() == static_cast<qlonglong>(kDuctItem))
            return;
    // the room names its items; the new ones go over into the master's tree
    CTreeCtrl model;
    // InsertTreeItems fills a CTreeCtrl, not a Qt tree, so a temporary one takes the items; only
    // the root's direct children are copied.
    HTREEITEM root = model.InsertItem(FromQString(parent->text(0)));
    GetCopy().InsertTreeItems(&model, root);
    for (HTREEITEM c = model.GetChildItem(root); c; c = model.GetNextSiblingItem(c)) {
        auto *sub = new QTreeWidgetItem(parent, QStringList(ToQString(c->text)));
        // The check for an existing duct item above compares this number, so it has to be carried
        // over.
        sub->setData(0, Qt::UserRole, static_cast<qlonglong>(c->data));
        sub->setIcon(0, parent->icon(0));
    }
}

void CDlgAufRaum::CloseWithResult() {
    ExchangeValues(true);
    CAufRaum &r = GetCopy();
    // Here 2 means an error and 1 that the values hold. If CheckValues gives 1 but the duct breaks
    // its limits, the status becomes 2, no cross-section is computed and both room and duct are
    // marked with an error.
    int status = CheckValues();
    if (r.m_ZuluftArt.GetValue() == ZULUFT_VERBLUFT) {
        CString text;
        if (r.m_VerbLuft.CheckLimits(&text, nullptr))
            status = 2;
        // a duct whose values hold gets its cross-section for the calculation
        if (status == 1)
            r.m_VerbLuft.ComputeCrossSection();
    }
    r.SetOwnerStatus(status == 2 ? VRQ_FEHLER : VRQ_OK);
    // The duct takes the room's status in every mode, though its own limits are checked only in
    // duct mode.
    r.m_VerbLuft.SetOwnerStatus(status == 2 ? VRQ_FEHLER : VRQ_OK);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

// Cancelling neither stores the input nor touches the status; the host is told with the dialog id.
void CDlgAufRaum::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
