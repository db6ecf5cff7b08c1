/*
 * Edits a heat generator: manufacturer and type from the appliance table or as free text, the
 * firing data for full load, part load and setting value, and the outlet. Flags in the appliance
 * decide which of two related quantities a row shows, and ApplyFieldSwitch binds the fields and
 * the list of checked values to match. The handlers usually store the page, change the model and
 * load it again; during OnInitDialog UpdateData is held back. A table record, however chosen, ends
 * in OnDatabaseRecordTaken, which realigns the page and sets the status. CWaermeDbActions does the
 * work of the database buttons and calls back into this page.
 */
#include "pages/CDlgWaerme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "appliances/CWaerme.h"
#include "dbdialogs/CComboWrzTyp.h"
#include "dbdialogs/CDlgWdbBestell.h"
#include "dbdialogs/CLuftAnschluss.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CrossSection.h"
#include "pages/CDlgWrzKennlinien.h"
#include "pages/CWaermeDbActions.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "results/CDlgCalcMassenstrom.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/CVRQBitmapButton.h"
#include "uilib/VrqMessages.h"
#include "values/BrstTabelle.h"
#include "values/CDatenbank.h"
#include "values/CHerstellTable.h"
#include "values/CMEinheitListe.h"
#include "values/CWaermeDBTable.h"
#include "values/DbColumns.h"

namespace orvui {

namespace {

constexpr const char *kSection = "WRZ";
constexpr UINT kWaermeHelpContext = 130;

enum : int {
    kGroupType = 1310,
    kGroupFiring = 1311,
    kWaermeGroupOutlet = 1312,
    kFuel = 123,
    kWaermeManufacturer = 107,
    kWaermeType = 108,
    kCENR = 110,
    kYear = 109,
    kDescription = 1594,
    kDescriptionLabel = 1610,
    kWaermeKind = 1215,
    kFullLoadHead = 1450,
    kOutput = 1035,
    kOutputLabel = 1036,
    kOpeningWidth = 1044,
    kEfficiency = 103,
    kEfficiencyLabel = 1037,
    kOpeningHeight = 104,
    kCO2 = 101,
    kCO2Label = 1038,
    kCO2Unit = 1570,
    kEfficiencyUnit = 1042,
    kMassFlow = 111,
    kWaermeTemperature = 112,
    kWaermeDraught = 113,
    kDraughtLabel = 1046,
    kActual = 118,
    kActualLabel = 1048,
    kActualUnit = 1045,
    kPressureLimit = 1772,
    kLimitFull = 1071,
    kLimitPart = 1072,
    kAirRatio = 1070,
    kPartLoad = 128,
    kOutputPart = 124,
    kEfficiencyPart = 106,
    kCO2Part = 114,
    kMassFlowPart = 115,
    kTemperaturePart = 116,
    kDraughtPart = 117,
    kActualPart = 138,
    kSetting = 1324,
    kOutputSetting = 130,
    kOutputUnit = 129,
    kActualSetting = 139,
    kWaermeShape = 121,
    kDiameter = 120,
    kDiameterLabel = 125,
    kDiameterUnit = 1043,
    kWaermeWidth2 = 122,
    kWaermeWidth2Label = 126,
    kWaermeWidth2Unit = 127,
    kAirConnection = 1216,
    kAirDiameter = 136,
    kAirDiameterLabel = 1584,
    kAirDiameterUnit = 137,
    kWaermePicture = 1641,
    kInfoButton = 1645,
    kSaveButton = 1238,
    kSearchButton = 1239,
    kAskButton = 1757,
    kSteamButton = 1750,
    kSwapButton = 1240,
    kDealerButton = 1583,
    kViewerButton = 1734,
    kImportButton = 1735,
};

// The actual overpressure fields of full load, part load and setting value.
constexpr int kActualFields[3] = {kActual, kActualPart, kActualSetting};

// Finds the open page for a data object. The constructor enters the page and the destructor
// removes it, so an entry does not outlive its window. Being a static inside the function, the map
// exists from the first call on.
std::map<const ::CDlgWaerme *, CDlgWaerme *> &Windows() {
    static std::map<const ::CDlgWaerme *, CDlgWaerme *> windows;
    return windows;
}

// The sub-page last chosen on any heat-generator page.
int g_nTabIndex = 0;

// Null both when there is no table and when it is closed, so callers need one test only. They ask
// again each time instead of keeping the pointer, since the table may be closed in between.
CWaermeDBTable *OpenTable() {
    CWaermeDBTable *t = theDatenbank.WAERMEDB.get();
    return t && t->IsOpen() ? t : nullptr;
}

// The width is measured for a sample number in the current font, so the columns of the firing data
// line up. The field is a child of the grid's group box, whose visibility it shares.
CParsedEdit *AddEdit(QGridLayout *grid, int id, int row, int column, bool readOnly = false) {
    auto *edit = new CParsedEdit(grid->parentWidget());
    SetDlgCtrlID(edit, id);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-000.0000")) + 6);
    edit->setAlignment(Qt::AlignRight);
    if (readOnly)
        edit->SetReadOnlyState(true);
    grid->addWidget(edit, row, column);
    return edit;
}

QLabel *AddLabel(QGridLayout *grid, int id, const char *text, int row, int column, int span = 1) {
    QLabel *label = MakeStatic(grid->parentWidget(), id, Qt8(text));
    grid->addWidget(label, row, column, 1, span);
    return label;
}

// The first column as wide as its widest label, so that no label is cut.
void FitLabelColumn(QGridLayout *grid) {
    int width = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QLayoutItem *item = grid->itemAtPosition(r, 0); item && item->widget())
            width = std::max(width, item->widget()->sizeHint().width());
    grid->setColumnMinimumWidth(0, width);
}

// The four images share a stem and differ in the last letter: "ASK_" loads ASK_U, ASK_D, ASK_F and
// ASK_X.
CVRQBitmapButton *MakeBitmapButton(QWidget *parent, int id, const char *bitmap) {
    auto *b = new CVRQBitmapButton(parent);
    SetDlgCtrlID(b, id);
    const QString stem = QString::fromLatin1(bitmap);
    b->SetBitmaps(LoadButtonBitmap(stem + "U"), LoadButtonBitmap(stem + "D"), LoadButtonBitmap(stem + "F"),
                  LoadButtonBitmap(stem + "X"));
    b->setFixedSize(40, 30);
    return b;
}

} // namespace

// The clock of the age check is a replaceable function, so CheckDatabaseState can be run for any
// given time.
std::function<std::time_t()> CDlgWaerme::s_Now = [] { return std::time(nullptr); };
// May be exchanged or emptied; with an empty function CheckDatabaseState shows nothing.
std::function<void(QWidget *)> CDlgWaerme::s_ShowDatabaseState = [](QWidget *parent) {
    CDlgWdbBestell dlg(parent);
    dlg.DoModal();
};

// Opens the appliance table for the life of the page; the destructor gives it back. The controls
// are built before the actions object, so the callbacks set on it below find the lists and buttons
// in place. The callback left in m_Data captures this page and must be cleared again on
// destruction.
CDlgWaerme::CDlgWaerme(Data &data) : COrvDialog(kTemplateId, nullptr, &data.GetWaerme(), 0), m_Data(data) {
    m_nHelpContext = kWaermeHelpContext;
    m_bMulti = DocQuery::IsMultiOccupancy();
    theDatenbank.OpenWaermeDB(true);
    for (int id : {kGroupType, kGroupFiring, kWaermeGroupOutlet})
        AddBlueTextId(id);
    Windows()[&data] = this;
    m_Data.m_CheckInput = [this] { CheckInput(); };
    BuildControls();
    m_nCurTab = g_nTabIndex;
    m_pActions = std::make_unique<CWaermeDbActions>(data, this);
    m_pActions->OnRecordTaken = [this] { RefreshAfterRecordTaken(); };
    // a file import refills the manufacturer list once, at its end
    m_pActions->ImportEnded = [this] { FillManufacturerList(); };
    // a sheet from the clipboard is saved as the save button saves: the page's check, and an
    // incomplete one leaves the focus on its first field in error
    m_pActions->SaveTakenSheet = [this] { OnSaveToDatabase(); };
    // one connection question per page: each clipboard import starts from the last answer
    m_pActions->AskConnection = [this, connection = std::make_shared<::CLuftAnschluss>()](
                                    int &kind, CString &diameter, CString &dimension) {
        // If the question is not confirmed, the three output arguments keep what the caller had in
        // them.
        if (!RunLuftAnschluss(this, *connection))
            return false;
        kind = connection->m_nArt;
        diameter = connection->m_strDurchmesser;
        dimension = connection->m_strPaar;
        return true;
    };
}

// Cuts each link by which others could still reach this page: the notification of the curves page,
// the check callback in the data and the entry in the window map. Only then are the actions and
// the table let go.
CDlgWaerme::~CDlgWaerme() {
    // the master may destroy the curves page after this one: it must not call back
    if (m_pKurven && m_pKurven->m_pNotify == this)
        m_pKurven->m_pNotify = nullptr;
    m_Data.m_CheckInput = nullptr;
    Windows().erase(&m_Data);
    if (m_pTyp && m_pTyp->InfoWindow())
        m_pTyp->InfoWindow()->hide();
    // the actions pack the table when an entry was replaced: while it is still open
    m_pActions.reset();
    theDatenbank.OpenWaermeDB(false);
}

// Null when no page is open for these data.
CDlgWaerme *CDlgWaerme::WindowOf(const Data *data) {
    auto it = Windows().find(data);
    return it == Windows().end() ? nullptr : it->second;
}

CWaerme &CDlgWaerme::GetWaerme() const {
    return m_Data.GetWaerme();
}

// The appliance's own make-up comes first; only without one is the document's taken. The result
// may still be null, which callers have to test.
CAufBauE *CDlgWaerme::AufBau() const {
    if (CAufBauE *a = GetWaerme().GetAufBauE())
        return a;
    return dynamic_cast<CAufBauE *>(DocQuery::AufBau());
}

// Without a make-up the kind is 0, the same as for a make-up that says 0, so such a page gets the
// plain treatment.
int CDlgWaerme::Kind() const {
    const CAufBauE *a = AufBau();
    return a ? a->m_ArtFeuerstaette.GetValue() : 0;
}

// ---------------------------------------------------------------- controls

QGroupBox *CDlgWaerme::BuildTypeGroup() {
    QGridLayout *grid = nullptr;
    QGroupBox *type = MakeGroup(this, kGroupType, "Hersteller/Typ", &grid);
    AddLabel(grid, 1449, "B&rennstoffart", 0, 0);
    m_pBrst = new CMyComboBox(type);
    SetDlgCtrlID(m_pBrst, kFuel);
    grid->addWidget(m_pBrst, 0, 1, 1, 2);
    AddLabel(grid, 1446, "&Hersteller", 1, 0);
    m_pHersteller = new CMyComboBox(type);
    SetDlgCtrlID(m_pHersteller, kWaermeManufacturer);
    m_pHersteller->setMinimumWidth(200);
    grid->addWidget(m_pHersteller, 1, 1, 1, 2);
    AddLabel(grid, 1447, "T&ype", 2, 0);
    m_pTyp = new CComboWrzTyp(type);
    SetDlgCtrlID(m_pTyp, kWaermeType);
    m_pTyp->setMinimumWidth(200);
    grid->addWidget(m_pTyp, 2, 1, 1, 2);
    AddLabel(grid, 1448, "B&au-/Erfassungsjahr", 3, 0);
    AddEdit(grid, kYear, 3, 1);
    AddLabel(grid, 1453, "CENR", 3, 2)->hide();
    AddEdit(grid, kCENR, 3, 2)->hide();
    AddLabel(grid, kDescriptionLabel, "Beschreibung", 4, 0);
    auto *description = new CParsedEdit(type);
    SetDlgCtrlID(description, kDescription);
    grid->addWidget(description, 4, 1, 1, 2);
    // This list lies in the same cell as the description (row 4, column 1), so only one of the two
    // may be visible.
    m_pArt = new CMyComboBox(type);
    SetDlgCtrlID(m_pArt, kWaermeKind);
    grid->addWidget(m_pArt, 4, 1, 1, 2);
    for (const char *k : {"Kohleofen", "Kaminofen", "Ölofen", "Raumheizer", "Vorratsheizer", "Kombiheizer",
                          "Umlaufheizer", "Gasheizkessel", "Spezialkessel"})
        m_pArt->addItem(Qt8(k));
    m_pArt->hide();
    grid->setColumnStretch(2, 1);
    grid->setVerticalSpacing(2);
    FitLabelColumn(grid);
    return type;
}

QGridLayout *CDlgWaerme::BuildSideButtons() {
    auto *side = new QGridLayout;
    side->setSpacing(3);
    // the picture beside the type group, the database buttons beside the picture
    side->addWidget(MakePictureFrame(this, kWaermePicture, QSize(240, 180), QSize(120, 90)), 0, 0, 4, 1,
                    Qt::AlignTop);
    m_pInfoButton = MakeBitmapButton(this, kInfoButton, "WRZINFO_");
    m_pSaveButton = MakeBitmapButton(this, kSaveButton, "WRZSAVE_");
    m_pSearchButton = MakeBitmapButton(this, kSearchButton, "WRZSEARCH_");
    m_pAskButton = MakeBitmapButton(this, kAskButton, "ASK_");
    int column = 0;
    // Two buttons to a row, starting in column 1 beside the picture: the third (column = 2) comes
    // to row 1, column 1, the fourth to row 1, column 2.
    for (CVRQBitmapButton *b : {m_pInfoButton, m_pSaveButton, m_pSearchButton, m_pAskButton}) {
        side->addWidget(b, column / 2, 1 + column % 2, Qt::AlignLeft);
        ++column;
    }
    m_pSwapButton = MakeBitmapButton(this, kSwapButton, "WRZTAUSCH_");
    m_pSwapButton->hide();
    side->addWidget(m_pSwapButton, 0, 3);
    m_pSteamButton = MakeButton(kSteamButton, QStringLiteral("m"));
    m_pSteamButton->setFixedWidth(30);
    m_pSteamButton->hide();
    side->addWidget(m_pSteamButton, 1, 3);
    // the data-sheet imports: the clipboard mode (on while the button is down) and a text file
    m_pViewerButton = MakeButton(kViewerButton, Qt8("Viewer"));
    m_pViewerButton->setCheckable(true);
    m_pViewerButton->setFixedSize(83, 24);
    side->addWidget(m_pViewerButton, 2, 1, 1, 2, Qt::AlignLeft);
    m_pImportButton = MakeButton(kImportButton, Qt8("L"));
    m_pImportButton->setFixedSize(30, 24);
    side->addWidget(m_pImportButton, 2, 3);
    // the installation list of the host library and the marks of the dealer group have no
    // function here
    const struct {
        int id;
        const char *text;
    } hidden[] = {{1494, ""}, {1759, ""}, {1760, "x"}};
    for (const auto &h : hidden) {
        QPushButton *b = MakeButton(h.id, Qt8(h.text));
        b->setEnabled(false);
        b->hide();
        side->addWidget(b, 3, 1);
    }
    side->setRowStretch(3, 1);
    return side;
}

QGroupBox *CDlgWaerme::BuildFiringGroup() {
    QGridLayout *grid = nullptr;
    QGroupBox *firing = MakeGroup(this, kGroupFiring, "Feuerungstechnische Daten", &grid);
    AddLabel(grid, kFullLoadHead, "Volllast", 0, 1);
    m_pTeillast = new QCheckBox(Qt8("Tei&llast"), firing);
    SetDlgCtrlID(m_pTeillast, kPartLoad);
    grid->addWidget(m_pTeillast, 0, 2);
    m_pEinstellwert = new QCheckBox(Qt8("Einstellwert"), firing);
    SetDlgCtrlID(m_pEinstellwert, kSetting);
    grid->addWidget(m_pEinstellwert, 0, 3);
    const struct {
        int labelId;
        const char *label;
        int full, part, setting, unit;
    } rows[] = {
        {kOutputLabel, "&Nennwärmeleistung", kOutput, kOutputPart, kOutputSetting, kOutputUnit},
        {kEfficiencyLabel, "Wirkungs&grad", kEfficiency, kEfficiencyPart, 131, kEfficiencyUnit},
        {kCO2Label, "&Volumenkonzentration CO2", kCO2, kCO2Part, 132, kCO2Unit},
        {1451, "Abgas&massenstrom", kMassFlow, kMassFlowPart, 133, 1039},
        {1452, "Abgas&temperatur", kWaermeTemperature, kTemperaturePart, 134, 1040},
        {kDraughtLabel, "&Förderdruck", kWaermeDraught, kDraughtPart, 135, 1041},
        {kActualLabel, "tatsächlicher Überdruck", kActual, kActualPart, kActualSetting, kActualUnit},
    };
    // The seven value rows take grid rows 1 to 7, under the headings in row 0. Afterwards row is
    // 8, where the pressure limit goes, and the air ratio follows in row 9. The opening fields
    // below rely on output being row 1 and efficiency row 2.
    int row = 1;
    for (const auto &r : rows) {
        QLabel *label = AddLabel(grid, r.labelId, r.label, row, 0);
        label->setBuddy(AddEdit(grid, r.full, row, 1));
        AddEdit(grid, r.part, row, 2);
        // the setting-value column is derived by the appliance, only its output is entered
        AddEdit(grid, r.setting, row, 3, r.setting != kOutputSetting);
        AddLabel(grid, r.unit, "", row, 4)->setMinimumWidth(40);
        ++row;
    }
    SetWindowText(GetDlgItem(this, kEfficiencyUnit), "%");
    SetWindowText(GetDlgItem(this, kCO2Unit), "%");
    SetWindowText(GetDlgItem(this, kActualUnit), "Pa");
    // the opening of an open fireplace takes the places of output and efficiency
    AddEdit(grid, kOpeningWidth, 1, 1)->hide();
    AddEdit(grid, kOpeningHeight, 2, 1)->hide();
    // The row of the actual overpressure starts hidden and read-only; ShowActualOverpressures
    // reveals those parts of it for which there are results.
    for (int id : {kActualLabel, kActual, kActualPart, kActualSetting, kActualUnit})
        ShowItem(id, false);
    for (int id : {kActual, kActualPart, kActualSetting})
        SetReadOnly(id, true);
    m_pPuMax = new QCheckBox(Qt8("max. zulässiger Unterdruck"), firing);
    SetDlgCtrlID(m_pPuMax, kPressureLimit);
    grid->addWidget(m_pPuMax, row, 0);
    AddEdit(grid, kLimitFull, row, 1);
    AddEdit(grid, kLimitPart, row, 2);
    AddLabel(grid, 1047, "Pa", row, 4);
    ++row;
    AddLabel(grid, 0, "Verhältnis Luft-/Abgasm&enge", row, 0)->setBuddy(AddEdit(grid, kAirRatio, row, 1));
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(1);
    FitLabelColumn(grid);
    return firing;
}

QGroupBox *CDlgWaerme::BuildOutletGroup() {
    QGridLayout *grid = nullptr;
    QGroupBox *outlet = MakeGroup(this, kWaermeGroupOutlet, "Abgasstutzen", &grid);
    AddLabel(grid, 0, "Abgas. &Querschnittsform", 0, 0);
    m_pQForm = new CMyComboBox(outlet);
    SetDlgCtrlID(m_pQForm, kWaermeShape);
    m_pQForm->addItems({Qt8("rund"), Qt8("quadratisch"), Qt8("rechteckig")});
    grid->addWidget(m_pQForm, 0, 1);
    AddLabel(grid, 0, "Verbrennungsluftanschluss", 1, 0);
    m_pLuft = new CMyComboBox(outlet);
    SetDlgCtrlID(m_pLuft, kAirConnection);
    m_pLuft->addItems({Qt8("-"), Qt8("konzentrisch"), Qt8("separat")});
    grid->addWidget(m_pLuft, 1, 1);
    AddLabel(grid, kDiameterLabel, "&Durchmesser", 0, 2);
    AddEdit(grid, kDiameter, 0, 3);
    AddLabel(grid, kDiameterUnit, "m", 0, 4);
    AddLabel(grid, kWaermeWidth2Label, "lichte Weite &2", 1, 2);
    AddEdit(grid, kWaermeWidth2, 1, 3);
    AddLabel(grid, kWaermeWidth2Unit, "m", 1, 4);
    AddLabel(grid, kAirDiameterLabel, "Durchm. Verbrennungsluft. (2)", 2, 0);
    AddEdit(grid, kAirDiameter, 2, 1);
    AddLabel(grid, kAirDiameterUnit, "m", 2, 2);
    // the dealer group's range, beside the outlet in multiple occupancy
    m_pDealerButton = MakeButton(kDealerButton, Qt8("Mirel Sortiment\nund Berechnung nach\nTR OL 2006"));
    m_pDealerButton->setEnabled(false);
    m_pDealerButton->hide();
    QFont small = m_pDealerButton->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    m_pDealerButton->setFont(small);
    grid->addWidget(m_pDealerButton, 1, 2, 2, 4, Qt::AlignRight);
    // The second side and the air diameter start hidden; OnShapeChanged and OnAirConnectionChanged
    // show them when the appliance needs them.
    for (int id : {kWaermeWidth2Label, kWaermeWidth2, kWaermeWidth2Unit, kAirDiameterLabel, kAirDiameter,
                   kAirDiameterUnit})
        ShowItem(id, false);
    grid->setColumnStretch(5, 1);
    FitLabelColumn(grid);
    return outlet;
}

void CDlgWaerme::ConnectLabelsToFields() {
    // each label leads to the field of its row (its mnemonic, and no "&" shown)
    const std::pair<int, int> buddies[] = {{1449, kFuel},
                                           {1446, kWaermeManufacturer},
                                           {1447, kWaermeType},
                                           {1448, kYear},
                                           {kDescriptionLabel, kDescription},
                                           {kDiameterLabel, kDiameter},
                                           {kWaermeWidth2Label, kWaermeWidth2},
                                           {kAirDiameterLabel, kAirDiameter},
                                           {kOutputLabel, kOutput},
                                           {kEfficiencyLabel, kEfficiency},
                                           {kCO2Label, kCO2},
                                           {1451, kMassFlow},
                                           {1452, kWaermeTemperature},
                                           {kDraughtLabel, kWaermeDraught}};
    // Done once the whole page exists, because the fields are looked up by id. The buddies of the
    // output, efficiency and other rows already set while building are simply set again.
    for (const auto &[label, field] : buddies)
        if (auto *l = qobject_cast<QLabel *>(GetDlgItem(this, label)))
            l->setBuddy(GetDlgItem(this, field));
    // The labels without an id are caught here by their position: one with a mnemonic and no buddy
    // yet leads to the widget in the next column. The outlet's shape label in row 0, column 0 thus
    // gets the combo box in column 1.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->buddy() == nullptr && l->text().contains('&') && GetDlgCtrlID(l) == 0)
            if (QLayout *lay = l->parentWidget()->layout())
                if (auto *g = qobject_cast<QGridLayout *>(lay)) {
                    int r = 0, c = 0, rs = 0, cs = 0;
                    g->getItemPosition(g->indexOf(l), &r, &c, &rs, &cs);
                    if (QLayoutItem *next = g->itemAtPosition(r, c + 1); next && next->widget())
                        l->setBuddy(next->widget());
                }
}

void CDlgWaerme::ConnectControls() {
    connect(m_pTeillast, &QCheckBox::clicked, this, [this] { OnPartLoad(); });
    connect(m_pEinstellwert, &QCheckBox::clicked, this, [this] { OnSettingValue(); });
    connect(m_pPuMax, &QCheckBox::clicked, this, [this] { OnPressureLimit(); });
    connect(m_pQForm, &QComboBox::activated, this, [this](int) { OnShapeChanged(); });
    connect(m_pBrst, &QComboBox::activated, this, [this](int) { OnFuelChanged(); });
    connect(m_pHersteller, &QComboBox::activated, this, [this](int) { OnManufacturerChanged(); });
    connect(m_pTyp, &QComboBox::activated, this, [this](int) { OnTypeChanged(); });
    connect(m_pLuft, &QComboBox::activated, this, [this](int) { OnAirConnectionChanged(); });
    // These buttons go through OnCommand with their control id, so a click and a command message
    // for the same id take one path.
    for (CVRQBitmapButton *b : {m_pInfoButton, m_pSaveButton, m_pSearchButton, m_pAskButton, m_pSwapButton})
        connect(b, &QAbstractButton::clicked, this, [this, b] { OnCommand(GetDlgCtrlID(b)); });
    m_pHersteller->installEventFilter(this);
    m_pTyp->installEventFilter(this);
    // The popup window of the type list is watched as well as the field, because its showing and
    // hiding steers the info window in eventFilter.
    m_pTypePopup = m_pTyp->view()->window();
    m_pTypePopup->installEventFilter(this);
}

// The groups are built first, then the labels are tied to the fields and the signals connected;
// both of the last steps need the finished controls.
void CDlgWaerme::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(3);

    // manufacturer and type beside the picture and the buttons
    auto *top = new QHBoxLayout;
    top->addWidget(BuildTypeGroup(), 1);
    top->addLayout(BuildSideButtons());
    page->addLayout(top);

    // the firing data: full load, part load and setting value side by side
    page->addWidget(BuildFiringGroup());

    // the outlet and the combustion-air connection
    page->addWidget(BuildOutletGroup());
    page->addStretch();

    ConnectLabelsToFields();
    ConnectControls();
}

// An id without a control is passed over silently, as in the helpers that follow, so callers may
// name fields without testing for them.
void CDlgWaerme::ShowItem(int id, bool show) {
    if (QWidget *w = GetDlgItem(this, id))
        w->setVisible(show);
}

void CDlgWaerme::EnableCtl(int id, bool enable) {
    if (QWidget *w = GetDlgItem(this, id))
        w->setEnabled(enable);
}

// Acts on CParsedEdit fields only; for another kind of control with this id nothing happens.
void CDlgWaerme::SetReadOnly(int id, bool readOnly) {
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, id)))
        edit->SetReadOnlyState(readOnly);
}

void CDlgWaerme::SetLabel(int id, unsigned stringId) {
    if (QWidget *w = GetDlgItem(this, id))
        SetWindowText(w, LoadStringId(stringId));
}

// Puts another value behind an existing field. The modified mark is cleared because the change of
// binding is no entry by the user.
void CDlgWaerme::Bind(int editId, CWerte *value) {
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, editId))) {
        edit->SetValue(value);
        edit->setModified(false);
    }
}

// ---------------------------------------------------------------- opening

// The actual overpressures of the calculated cases, shown for a single-occupancy appliance
// with overpressure when the make-up asks for the real pressure.
void CDlgWaerme::ShowActualOverpressures(CWaerme &w) {
    auto *doc = dynamic_cast<COrvalinDoc *>(DocQuery::Document());
    const CAufBauE *a = AufBau();
    // All of this has to hold: a calculated document, a make-up whose m_Druck is 0, and the
    // draught row set to overpressure. Otherwise the row stays hidden and its three values are not
    // registered.
    if (doc && doc->IsCalculated() && a && a->m_Druck.GetValue() == 0 && w.m_PwuFlag) {
        ShowItem(kActualLabel, true);
        ShowItem(kActualUnit, true);
        for (int i = 0; i < 3; ++i)
            if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kActualFields[i])))
                e->AttachToItem(&m_Ueberdruck[i], this);
        // With a setting value the full-load case is shown in the setting column alone. Without
        // one it goes to the full-load column, and the part-load column appears only if part load
        // is on.
        if (w.m_Einstellwert.GetValue()) {
            ShowItem(kActualSetting, true);
            m_Ueberdruck[2].SetValue(w.FindCaseValue(FALL_VOLLAST));
        } else {
            ShowItem(kActual, true);
            m_Ueberdruck[0].SetValue(w.FindCaseValue(FALL_VOLLAST));
            if (w.m_Teillast.GetValue()) {
                ShowItem(kActualPart, true);
                m_Ueberdruck[1].SetValue(w.FindCaseValue(FALL_TEILLAST));
            }
        }
        for (CWDouble &v : m_Ueberdruck)
            AddValue(&v);
    }
}

// Binds the fields whose meaning stays fixed. Those that change with the flags, the kind or the
// shape, such as output, draught and outlet size, are bound in ApplyKind and OnShapeChanged.
// dbMode says whether the two names start as lists or as free text.
void CDlgWaerme::AttachValues(CWaerme &w, bool dbMode, bool haveTable) {
    m_pHersteller->AttachToItem(&w.m_Hersteller, this, 2, dbMode, 10711, w.m_Hersteller.GetActionBits(),
                                true);
    m_pTyp->m_nItemHeight = m_pHersteller->sizeHint().height();
    m_pTyp->AttachToItem(&w.m_Typ, this, 2, dbMode, 10713, w.m_Typ.GetActionBits(), true);
    // Without the table there are no lists to switch to, so both names are locked in their present
    // form.
    if (!haveTable) {
        m_pHersteller->SetLocked(true);
        m_pTyp->SetLocked(true);
    }
    // the value fields by their control ids; findChildren<CParsedEdit *> would also hand back the combo
    // boxes' plain line edits (the edit class has no meta-object of its own), so each is checked
    for (QLineEdit *line : findChildren<QLineEdit *>()) {
        auto *e = dynamic_cast<CParsedEdit *>(line);
        if (!e)
            continue;
        // Each field is matched by control id against the listed values. A field without a match,
        // for instance the output, is left alone here.
        const int id = GetDlgCtrlID(e);
        for (CWerte *v : {static_cast<CWerte *>(&w.m_Baujahr), static_cast<CWerte *>(&w.m_CENR),
                          static_cast<CWerte *>(&w.m_M), static_cast<CWerte *>(&w.m_M_TL),
                          static_cast<CWerte *>(&w.m_M_EW), static_cast<CWerte *>(&w.m_Tw),
                          static_cast<CWerte *>(&w.m_Tw_TL), static_cast<CWerte *>(&w.m_Tw_EW),
                          static_cast<CWerte *>(&w.m_PuMax), static_cast<CWerte *>(&w.m_PuMax_TL),
                          static_cast<CWerte *>(&w.m_LuftAbgas), static_cast<CWerte *>(&w.m_Dha)})
            if (v->GetControlId() == id) {
                e->AttachToItem(v, this);
                AddValue(v);
            }
    }
    m_pBrst->AttachToItem(&w.m_Brst, this, 0, true, 0, 0, false);
    m_pQForm->AttachToItem(&w.m_QForm, this, 0, true, 0, 0, false);
    m_pLuft->AttachToItem(&w.m_LuftAnschluss, this, 0, true, 0, 0, false);
}

// Sets up the value rows for the kind of appliance: an open fireplace (1) gets its opening in
// place of output and efficiency, kind 3 has no setting value, and the others follow the flags as
// stored. It needs the fields of AttachValues and the preset values of a new appliance.
void CDlgWaerme::ApplyKind(CWaerme &w, int kind) {
    if (kind == 1) {
        // Only an appliance not yet checked is given fuel index 3; one edited before keeps its own
        // fuel.
        if (w.GetOwnerStatus() == VRQ_UNGEPRUEFT)
            w.m_Brst.SetValue(3);
        m_pTeillast->setEnabled(false);
        m_pEinstellwert->setEnabled(false);
        // Output, volume flow, load and efficiency must leave the list: their fields are hidden,
        // and a missing entry there could not be corrected by the user.
        for (CWerte *v : {&w.m_Qn, &w.m_Qn_TL, &w.m_Qn_EW, &w.m_Vol, &w.m_Vol_TL, &w.m_Vol_EW, &w.m_Qf,
                          &w.m_Qf_TL, &w.m_Qf_EW, &w.m_Eta, &w.m_Eta_TL, &w.m_Eta_EW})
            RemoveValue(v);
        SetLabel(kOutputLabel, 21);
        SetLabel(kEfficiencyLabel, 22);
        ShowItem(kOutput, false);
        ShowItem(kEfficiency, false);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kOpeningWidth)))
            e->AttachToItem(&w.m_FeuBr, this);
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kOpeningHeight)))
            e->AttachToItem(&w.m_FeuH, this);
        AddValue(&w.m_FeuBr);
        AddValue(&w.m_FeuH);
        ShowItem(kOpeningWidth, true);
        ShowItem(kOpeningHeight, true);
        // the CO2 row and the draught row keep their values
        ApplyFieldSwitch(kCO2);
        ApplyFieldSwitch(kWaermeDraught);
    } else if (kind == 3) {
        m_pEinstellwert->setEnabled(false);
        // A new appliance of this kind starts with these values as inputs and with the volume flow
        // in the output row. The flag has to be set before the switches are applied, because they
        // read it.
        if (w.GetOwnerStatus() == VRQ_UNGEPRUEFT) {
            for (CWerte *v :
                 {&w.m_CO2, &w.m_CO2_TL, &w.m_Eta, &w.m_Eta_TL, &w.m_Qf, &w.m_Qf_TL, &w.m_Pw, &w.m_Pw_TL})
                v->SetState(WS_EINGABE);
            w.m_VolFlag = 1;
        }
        ApplyAllFieldSwitches();
    } else {
        ApplyAllFieldSwitches();
    }
}

void CDlgWaerme::FillFuelAndShapeLists() {
    // the fuels of the loaded table, in its order
    m_pBrst->clear();
    // g_BrstLetzterIndex is itself a valid index, so the loop includes it. The list index equals
    // the index in the fuel table, which is why m_Brst can be taken from currentIndex directly.
    for (int i = 0; i <= g_BrstLetzterIndex; ++i)
        m_pBrst->addItem(ToQString(LoadStringId(static_cast<unsigned>(GetFuelRecord(i).nResId))));
    // the shapes and air connections in the user's language
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty()) {
        FillComboFromStrings(kWaermeShape, 196, 199);
        m_pLuft->clear();
        m_pLuft->addItem(QStringLiteral("-"));
        m_pLuft->addItem(ToQString(LoadStringId(10958)));
        m_pLuft->addItem(ToQString(LoadStringId(10907)));
    }
}

void CDlgWaerme::SetToolTips() {
    const struct {
        QWidget *w;
        unsigned text;
    } tips[] = {{m_pSaveButton, 10430}, {m_pSearchButton, 10717}, {m_pAskButton, 10909},
                {m_pInfoButton, 10716}, {m_pTeillast, 10432},     {m_pEinstellwert, 10433}};
    for (const auto &t : tips)
        t.w->setToolTip(ToQString(LoadStringId(t.text)));
}

bool CDlgWaerme::OnInitDialog() {
    // 1.
    m_bInitialising = true;
    // From here until the end of the set-up UpdateData does nothing. The handlers called below
    // begin with a store, and the check boxes, not loaded yet, would otherwise switch off the part
    // load and setting value of the appliance.
    const bool result = COrvDialog::OnInitDialog();
    CWaerme &w = GetWaerme();
    // 2. a refused liability text closes the table: the names are then free entries
    m_bLiabilityRefused = CWaermeDbActions::AskLiability(this) == 2;
    if (m_bLiabilityRefused)
        w.m_DBGeprueft = 0;
    // Fetched only after the liability question, because a refusal closes the table; the pointer
    // is then null, and the names and buttons are set up accordingly.
    CWaermeDBTable *table = OpenTable();
    // 3. the actual overpressures of the calculated cases
    for (int i = 0; i < 3; ++i)
        m_Ueberdruck[i].DefineValue(static_cast<unsigned short>(kActualFields[i]), 0, 40, 8, WE_ZAHL, EH_PA,
                                    EH_PA, 0, 0, 0, -99999.0, 99999.0, 0);
    // 4.
    if (m_bMulti) {
        // In multiple occupancy the caption tells which appliance is meant, and the description is
        // not bound. A single appliance gets the description and, after a calculation, its actual
        // overpressures.
        CString suffix = LoadStringId(1063);
        m_strCaption += CString::Formatted(suffix.c_str(), w.GetId1(), w.GetId2());
    } else {
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kDescription)))
            e->AttachToItem(&w.m_Beschreibung, this);
        AddValue(&w.m_Beschreibung);
        ShowActualOverpressures(w);
    }
    // 5., 6.
    const bool dbMode = w.m_DBGeprueft != 0;
    // m_DBGeprueft is read after a refusal has reset it, so in that case the names start as free
    // text.
    AttachValues(w, dbMode, table != nullptr);
    // 7.
    if (w.GetOwnerStatus() == VRQ_UNGEPRUEFT) {
        // A new appliance starts with the presets that OnPresetting saved. This comes before
        // ApplyKind, which replaces the fuel of an open fireplace, and before the manufacturer
        // list, which is filtered by the fuel.
        w.m_Brst.SetValue(theApp.GetProfileInt(kSection, "Brst", 1));
        const BRSTSATZ &fuel = GetFuelRecord(w.m_Brst.GetValue());
        w.m_CalcMassenstrom.m_Hu.SetValue(fuel.dHU);
        w.m_Hersteller.SetValue(theApp.GetProfileString(kSection, "Default", ""));
    }
    // 8.
    const int kind = Kind();
    ApplyKind(w, kind);
    // 9.
    FillManufacturerList();
    // 10., 11.
    FillFuelAndShapeLists();
    // 12.
    SetReadOnly(kOutputSetting, w.m_Einstellwert.GetValue() == 0);
    // 13.
    EnablePartLoadFields(w.m_Teillast.GetValue() != 0);
    // 14.
    OnShapeChanged();
    // The handlers are used here for their effect on labels, visible fields and bindings; the
    // values themselves are loaded further down.
    OnAirConnectionChanged();
    OnPressureLimit();
    // 15.
    m_pInfoButton->setVisible(dbMode);
    // 16.
    m_pSteamButton->setVisible(theApp.GetProfileInt(kSection, "CalcM", 0) != 0);
    // 17.
    SetToolTips();
    // 18.
    m_pTyp->PrepareInfoWindow();
    // 19.
    if (kind == 2)
        ApplyExhaustAirMode();
    // 20. without the table (not opened at start-up) there is nothing to save into or to
    // search in: both buttons say so by being greyed instead of doing nothing when pressed
    if (!table) {
        // Only these two are greyed. The fields stay usable, so the appliance can still be entered
        // by hand.
        m_pSaveButton->setEnabled(false);
        m_pSearchButton->setEnabled(false);
    }
    const CAufBauE *a = AufBau();
    SetPicture(kWaermePicture, a && a->HasConfigFlag(0x10000) ? 11 : 10);
    // 21.
    m_bInitialising = false;
    // The first full load: with the flag cleared, UpdateData now sets the check boxes and lists
    // from the appliance. Before this point their state must not be read.
    ExchangeValues(false);
    // 22.
    if (CheckBeforeLeave())
        m_pBrst->setFocus();
    // 23.
    CheckDatabaseState();
    // 24.
    if (m_bLiabilityRefused)
        for (CVRQBitmapButton *b : {m_pInfoButton, m_pSaveButton, m_pSearchButton, m_pAskButton})
            b->hide();
    return result;
}

// Moves the check boxes and lists between page and appliance. While the page is being set up it
// reports success without touching either side.
bool CDlgWaerme::UpdateData(bool save) {
    if (m_bInitialising)
        return true;
    CWaerme &w = GetWaerme();
    // A name comes from the edit field when free text is shown and from the chosen entry when the
    // list is shown.
    auto comboText = [](CMyComboBox *combo, CWString &value) {
        if (!combo->IsListShown()) {
            if (CParsedEdit *edit = combo->GetCompanionEdit())
                value.SetValue(FromQString(edit->text()));
        } else if (combo->currentIndex() >= 0) {
            value.SetValue(FromQString(combo->currentText()));
        }
        // a list without a choice keeps the text the appliance has
    };
    if (save) {
        w.m_Teillast.SetValue(m_pTeillast->isChecked() ? 1 : 0);
        // An index of -1 is no choice and leaves the stored value as it is; the same holds for the
        // fuel and the air connection below.
        if (m_pQForm->currentIndex() >= 0)
            w.m_QForm.SetValue(m_pQForm->currentIndex());
        w.m_Einstellwert.SetValue(m_pEinstellwert->isChecked() ? 1 : 0);
        if (m_pBrst->currentIndex() >= 0)
            w.m_Brst.SetValue(m_pBrst->currentIndex());
        if (m_pLuft->currentIndex() >= 0)
            w.m_LuftAnschluss.SetValue(m_pLuft->currentIndex());
        w.m_PuMaxFlag.SetValue(m_pPuMax->isChecked() ? 1 : 0);
        comboText(m_pHersteller, w.m_Hersteller);
        comboText(m_pTyp, w.m_Typ);
    } else {
        m_pTeillast->setChecked(w.m_Teillast.GetValue() != 0);
        m_pQForm->setCurrentIndex(w.m_QForm.GetValue());
        m_pEinstellwert->setChecked(w.m_Einstellwert.GetValue() != 0);
        m_pBrst->setCurrentIndex(w.m_Brst.GetValue());
        m_pLuft->setCurrentIndex(w.m_LuftAnschluss.GetValue());
        m_pPuMax->setChecked(w.m_PuMaxFlag.GetValue() != 0);
        m_pHersteller->SetItemText(w.m_Hersteller.GetValue());
        m_pTyp->SetItemText(w.m_Typ.GetValue());
    }
    return true;
}

// Kept outside the page so that the next heat-generator page opens on the same sub-page; the
// constructor reads it.
void CDlgWaerme::OnTabChanged(int index) {
    g_nTabIndex = index;
}

// ---------------------------------------------------------------- lists

void CDlgWaerme::FillManufacturerList() {
    // a file import takes sheet after sheet: the list is filled once it has ended
    if (m_pActions && m_pActions->InFileImport())
        return;
    CWaerme &w = GetWaerme();
    // The list is rebuilt from the table each time because it depends on the fuel. Each entry
    // carries its record number, which OnManufacturerInfo needs.
    m_pHersteller->ResetContent();
    CHerstellTable *h = theDatenbank.HERSTELL.get();
    if (h && h->IsOpen() && h->tagKEY_V.isValid()) {
        // The fuel number is searched as two digits with a semicolon: fuel 3 gives "03;", which
        // does not match "13;" as a bare "3;" would.
        const CString code = CString::Formatted("%02d;", GetFuelRecord(w.m_Brst.GetValue()).nBrstNr);
        Data4 &d = h->Data();
        d.select(h->tagKEY_V);
        // Walks the records whose key in this index is 1 and keeps those whose fuel field contains
        // the code.
        for (int rc = d.seekDouble(1); rc == r4success; rc = d.seekNextDouble(1))
            if (ReadFieldTrimmed(h->BRST).Find(code.c_str()) >= 0)
                m_pHersteller->addItem(ToQString(ReadFieldTrimmed(h->HERSTELLER)),
                                       QVariant::fromValue(static_cast<long long>(d.recNo())));
        d.select(h->tagPRIMARY);
    }
    // A combo box selects its first entry by itself once it is filled. The selection is cleared so
    // that a manufacturer is chosen only if the appliance really names it.
    m_pHersteller->setCurrentIndex(-1);
    const CString name = w.m_Hersteller.GetValue();
    // The whole name has to agree, including upper and lower case; an empty name is not searched
    // at all.
    const int found = name.IsEmpty() ? -1
                                     : m_pHersteller->findText(ToQString(name),
                                                               Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (found >= 0) {
        m_pHersteller->SetCurSel(found);
        FillTypeList();
    } else {
        // the types of a manufacturer no longer listed (another fuel) are no choice any more
        m_pActions->m_SelectedTypeRecord = 0;
        m_pTyp->ResetContent();
        if (CParsedEdit *edit = m_pTyp->GetCompanionEdit())
            edit->setText(ToQString(w.m_Typ.GetValue()));
    }
}

// Lists the types of the current manufacturer that suit the current fuel. Both are read from the
// appliance, not from the controls, so they must be stored first. The record number goes along as
// item data for OnTypeChanged.
void CDlgWaerme::FillTypeList() {
    CWaerme &w = GetWaerme();
    // The old choice refers to the former list and is dropped; a caller that needs it afterwards
    // has to save it, as RefreshAfterRecordTaken does.
    m_pActions->m_SelectedTypeRecord = 0;
    m_pTyp->ResetContent();
    if (CWaermeDBTable *t = OpenTable(); t && t->tagKEY_H_B_E.isValid()) {
        Data4 &d = t->Data();
        d.select(t->tagKEY_H_B_E);
        // Manufacturer and fuel form one search key, so the matching records follow one another in
        // this index, and seekNext stops the loop at the first other key.
        const std::string key = CWaermeDBTable::FuelKey(DbText(w.m_Hersteller.GetValue()),
                                                        GetFuelRecord(w.m_Brst.GetValue()).nBrstNr);
        const bool fireplace = Kind() == 1;
        for (int rc = d.seek(key); rc == r4success; rc = d.seekNext(key)) {
            // an entry without output (for an open fireplace: without an opening) is no choice
            const CNumericCol &col = fireplace ? t->FEU_BR : t->QN;
            if (!col.isValid() || col.getDouble() == 0.0)
                continue;
            m_pTyp->addItem(ToQString(ReadFieldTrimmed(t->TYP)),
                            QVariant::fromValue(static_cast<long long>(d.recNo())));
        }
        // The index is switched back after the walk, since the selected one applies to later
        // movements in the table as well.
        d.select(t->tagKEY_H);
    }
    m_pTyp->setCurrentIndex(-1);
    const CString type = w.m_Typ.GetValue();
    // A type that is not in the list is kept as text in the edit field, so filling the list does
    // not lose a name typed by hand.
    if (!type.IsEmpty()) {
        const int found = m_pTyp->findText(ToQString(type), Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (found >= 0)
            m_pTyp->SetCurSel(found);
        else if (CParsedEdit *edit = m_pTyp->GetCompanionEdit())
            edit->setText(ToQString(type));
    }
}

// ---------------------------------------------------------------- choices

void CDlgWaerme::OnManufacturerChanged() {
    // Without a chosen manufacturer there can be no types, so only the type list is emptied and
    // the appliance stays as it is.
    const int i = m_pHersteller->currentIndex();
    if (i < 0) {
        m_pTyp->ResetContent();
        return;
    }
    // Stores the other entries before the name is replaced, so that the load afterwards does not
    // throw them away.
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    w.m_Hersteller.SetValue(FromQString(m_pHersteller->itemText(i)));
    ExchangeValues(false);
    // Another manufacturer makes the appliance unchecked. The types are listed last because
    // FillTypeList searches by the name just set.
    w.SetOwnerStatus(VRQ_UNGEPRUEFT);
    FillTypeList();
}

// Reads the appliance from the record behind the chosen type. Nothing is stored first, because the
// record is about to replace the values; if the table is closed or the record is not found, the
// appliance stays unchanged.
void CDlgWaerme::OnTypeChanged() {
    const int i = m_pTyp->currentIndex();
    if (i < 0)
        return;
    // The item data hold the record number from FillTypeList, so the table is positioned directly,
    // without another search by name.
    const long record = static_cast<long>(m_pTyp->itemData(i).toLongLong());
    m_pActions->m_SelectedTypeRecord = record;
    CWaermeDBTable *t = OpenTable();
    if (!t || t->Data().go(record) != r4success)
        return;
    CWaerme &w = GetWaerme();
    w.ReadFromWaermeDB(*t);
    w.SetOwnerStatus(VRQ_UNGEPRUEFT);
    OnDatabaseRecordTaken();
}

// Reacts to another fuel, and is also run by RefreshAfterRecordTaken, so it takes the fuel from
// the controls through the store at its start.
void CDlgWaerme::OnFuelChanged() {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    if (Kind() == 1) {
        // An open fireplace has no part load here: box, value and dependent fields are switched
        // off together, so that none contradicts the others.
        if (w.m_Teillast.GetValue()) {
            m_pTeillast->setChecked(false);
            w.m_Teillast.SetValue(0);
            EnablePartLoadFields(false);
        }
        m_pTeillast->setEnabled(false);
        for (CWerte *v : {&w.m_Qn, &w.m_Vol, &w.m_Eta, &w.m_Qf})
            RemoveValue(v);
        AddValue(&w.m_FeuBr);
        AddValue(&w.m_FeuH);
        ShowItem(kOutput, false);
        ShowItem(kEfficiency, false);
        ShowItem(kOpeningWidth, true);
        ShowItem(kOpeningHeight, true);
        SetLabel(kOutputLabel, 21);
        SetLabel(kEfficiencyLabel, 22);
    } else {
        // For other appliances the values that depend on the fuel are worked out anew before the
        // page is loaded.
        w.CalcDerivedValues();
    }
    ExchangeValues(false);
    // the manufacturers depend on the fuel
    FillManufacturerList();
}

// ---------------------------------------------------------------- switches

void CDlgWaerme::ApplyFieldSwitch(int row) {
    // Each row can show one of two quantities, for instance output or volume flow, each with a
    // full-load, part-load and setting value. The flag in the appliance says which; this method
    // reads it but does not change it, so a caller sets the flag first.
    CWaerme &w = GetWaerme();
    struct Set {
        CWerte *full, *part, *setting;
    };
    // Both sets are removed before one is added, so the quantity not shown is no longer checked
    // and repeated calls do not register a value twice. The fields are found through the control
    // ids of the values themselves.
    auto bind = [this](const Set &off, const Set &on) {
        for (CWerte *v : {off.full, off.part, off.setting, on.full, on.part, on.setting})
            RemoveValue(v);
        for (CWerte *v : {on.full, on.part, on.setting})
            AddValue(v);
        Bind(on.full->GetControlId(), on.full);
        Bind(on.part->GetControlId(), on.part);
        Bind(on.setting->GetControlId(), on.setting);
    };
    const Set qn{&w.m_Qn, &w.m_Qn_TL, &w.m_Qn_EW}, vol{&w.m_Vol, &w.m_Vol_TL, &w.m_Vol_EW};
    const Set eta{&w.m_Eta, &w.m_Eta_TL, &w.m_Eta_EW}, qf{&w.m_Qf, &w.m_Qf_TL, &w.m_Qf_EW};
    const Set co2{&w.m_CO2, &w.m_CO2_TL, &w.m_CO2_EW}, o2{&w.m_O2, &w.m_O2_TL, &w.m_O2_EW};
    const Set pw{&w.m_Pw, &w.m_Pw_TL, &w.m_Pw_EW}, pwo{&w.m_Pwo, &w.m_Pwo_TL, &w.m_Pwo_EW};
    switch (row) {
    case kOutput: {
        // Flag 0 shows the output, 1 and 2 both show the volume flow. The latter two differ in the
        // label, 12 or 1080, and the unit is asked from the value.
        const bool output = w.m_VolFlag == 0;
        bind(output ? vol : qn, output ? qn : vol);
        SetLabel(kOutputLabel, output ? 13u : (w.m_VolFlag == 1 ? 12u : 1080u));
        SetWindowText(GetDlgItem(this, kOutputUnit), (output ? w.m_Qn : w.m_Vol).GetUnitText());
        // a volume flow leaves no efficiency to enter
        for (int id :
             {int(kEfficiency), int(kEfficiencyPart), 131, int(kEfficiencyLabel), int(kEfficiencyUnit)})
            ShowItem(id, output);
        // The efficiency row exists only beside an output. When it comes back it has to be bound
        // again; when it goes, its six values leave the list, because hidden fields could not be
        // corrected.
        if (output) {
            ApplyFieldSwitch(kEfficiency);
        } else {
            for (CWerte *v : {eta.full, eta.part, eta.setting, qf.full, qf.part, qf.setting})
                RemoveValue(v);
        }
        break;
    }
    case kEfficiency: {
        // Flag 0 stands for m_Eta, otherwise m_Qf takes the row; label and unit change with it.
        const bool efficiency = w.m_QfFlag == 0;
        bind(efficiency ? qf : eta, efficiency ? eta : qf);
        SetLabel(kEfficiencyLabel, efficiency ? 15u : 14u);
        SetWindowText(GetDlgItem(this, kEfficiencyUnit), (efficiency ? w.m_Eta : w.m_Qf).GetUnitText());
        break;
    }
    case kCO2: {
        const bool co2Mode = w.m_VolO2 == 0;
        bind(co2Mode ? o2 : co2, co2Mode ? co2 : o2);
        SetLabel(kCO2Label, co2Mode ? 17u : 16u);
        break;
    }
    case kWaermeDraught: {
        // Flag 0 is draught, otherwise overpressure. The label of the pressure limit belongs to
        // this row and changes too.
        const bool draught = w.m_PwuFlag == 0;
        bind(draught ? pwo : pw, draught ? pw : pwo);
        SetLabel(kDraughtLabel, draught ? 19u : 18u);
        SetLabel(kPressureLimit, draught ? 10933u : 10934u);
        break;
    }
    default:
        break;
    }
}

// The loop also runs the efficiency row by itself, which registers its values again even when a
// volume flow is shown. Applying the output row once more removes them in that case.
void CDlgWaerme::ApplyAllFieldSwitches() {
    for (int row : {kOutput, kEfficiency, kCO2, kWaermeDraught})
        ApplyFieldSwitch(row);
    // the efficiency row follows the output row
    if (GetWaerme().m_VolFlag != 0)
        ApplyFieldSwitch(kOutput);
}

// Takes the CO2 or O2 row away entirely. It has to follow ApplyKind, which registers this row
// through the field switches.
void CDlgWaerme::ApplyExhaustAirMode() {
    CWaerme &w = GetWaerme();
    for (CWerte *v : {&w.m_CO2, &w.m_CO2_TL, &w.m_CO2_EW, &w.m_O2, &w.m_O2_TL, &w.m_O2_EW})
        RemoveValue(v);
    for (int id : {int(kCO2), int(kCO2Part), 132, int(kCO2Label), int(kCO2Unit)})
        ShowItem(id, false);
    // The lower limit of the three temperatures is moved to zero for this kind; the limits of the
    // other values stay.
    for (CWDouble *v : {&w.m_Tw, &w.m_Tw_TL, &w.m_Tw_EW})
        v->SetMin(0.0);
    ExchangeValues(false);
}

// Enables or greys the part-load column. The setting value depends on it: without part load its
// flag, its box and its input are all reset.
void CDlgWaerme::EnablePartLoadFields(bool on) {
    CWaerme &w = GetWaerme();
    for (int id : {kOutputPart, kTemperaturePart, kDraughtPart})
        EnableCtl(id, on);
    // an open fireplace and the other appliances have no setting value
    const int kind = Kind();
    // With a volume flow in the output row, or for kinds 1 and 3, the box keeps the state it has.
    if (w.m_VolFlag == 0 && kind != 1 && kind != 3)
        m_pEinstellwert->setEnabled(on);
    if (!on) {
        w.m_Einstellwert.SetValue(0);
        m_pEinstellwert->setChecked(false);
        SetReadOnly(kOutputSetting, true);
    }
    for (int id : {kEfficiencyPart, kCO2Part, kMassFlowPart, kLimitPart})
        EnableCtl(id, on);
}

// Called when the user clicks the box. The store comes first, since the new state is then read
// from the appliance, where UpdateData has put it.
void CDlgWaerme::OnPartLoad() {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    const bool on = w.m_Teillast.GetValue() != 0;
    if (!on) {
        w.m_Einstellwert.SetValue(0);
        SetReadOnly(kOutputSetting, true);
    }
    EnablePartLoadFields(on);
    // Estimates are made only if part load has just been switched on and the part-load quantity in
    // use is still zero. With m_VolFlag 0 and 8 in m_Qn_TL, the value 8 is kept.
    const double partOutput = w.m_VolFlag == 0 ? w.m_Qn_TL.GetValue() : w.m_Vol_TL.GetValue();
    if (on && partOutput == 0.0)
        w.EstimateTeillastValues();
    w.UpdateDependentValues();
    ExchangeValues(false);
}

// The output of the setting column can be typed only while the setting value is on; the remaining
// fields of that column stay read-only from their creation.
void CDlgWaerme::OnSettingValue() {
    ExchangeValues(true);
    SetReadOnly(kOutputSetting, GetWaerme().m_Einstellwert.GetValue() == 0);
    ExchangeValues(false);
}

// The limits are made read-only, not greyed, and keep their values when the box is cleared.
void CDlgWaerme::OnPressureLimit() {
    ExchangeValues(true);
    const bool on = GetWaerme().m_PuMaxFlag.GetValue() != 0;
    SetReadOnly(kLimitFull, !on);
    SetReadOnly(kLimitPart, !on);
    ExchangeValues(false);
}

// One size field serves the diameter of a round outlet and the first side of the others. The store
// has to come before the change, or the typed number would be lost or end up in the wrong value.
// An unknown shape changes nothing.
void CDlgWaerme::OnShapeChanged() {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    switch (w.m_QForm.GetValue()) {
    case 0:
        // The number is added here because the air diameter below the shape is labelled as (2).
        SetWindowText(GetDlgItem(this, kDiameterLabel), LoadStringId(8) + " (1)");
        for (int id : {kWaermeWidth2Label, kWaermeWidth2Unit, kWaermeWidth2})
            ShowItem(id, false);
        RemoveValue(&w.m_L1);
        RemoveValue(&w.m_L2);
        Bind(kDiameter, &w.m_Dhw);
        AddValue(&w.m_Dhw);
        break;
    case 1:
        SetLabel(kDiameterLabel, 9);
        for (int id : {kWaermeWidth2Label, kWaermeWidth2Unit, kWaermeWidth2})
            ShowItem(id, false);
        // A square needs one side only, so the second side and the diameter are taken out of the
        // check.
        RemoveValue(&w.m_L2);
        RemoveValue(&w.m_Dhw);
        Bind(kDiameter, &w.m_L1);
        AddValue(&w.m_L1);
        break;
    case 2:
        SetLabel(kDiameterLabel, 10);
        SetLabel(kWaermeWidth2Label, 11);
        for (int id : {kWaermeWidth2Label, kWaermeWidth2Unit, kWaermeWidth2})
            ShowItem(id, true);
        RemoveValue(&w.m_Dhw);
        // The second field is attached on the first use only. It serves no other value and stays
        // bound when it is hidden, so a later return to the rectangle needs no new binding.
        if (auto *e = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kWaermeWidth2)); e && !e->GetValue())
            e->AttachToItem(&w.m_L2, this);
        AddValue(&w.m_L2);
        Bind(kDiameter, &w.m_L1);
        AddValue(&w.m_L1);
        break;
    default:
        break;
    }
    ExchangeValues(false);
}

// Index 0 is no separate air connection, and the air diameter is then hidden. Otherwise the
// dependent values are updated and shown, which needs a second exchange.
void CDlgWaerme::OnAirConnectionChanged() {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    const bool on = w.m_LuftAnschluss.GetValue() != 0;
    for (int id : {kAirDiameter, kAirDiameterLabel, kAirDiameterUnit})
        ShowItem(id, on);
    if (on) {
        w.UpdateDependentValues();
        ExchangeValues(false);
    }
}

// Saves the present manufacturer, fuel or outlet shape as the preset for new appliances, then
// leaves the rest to the base class. The store at the start makes sure that the value on the
// screen is saved, not an older one.
LRESULT CDlgWaerme::OnPresetting(CWerte *value) {
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    if (value == &w.m_Hersteller || (value && value->GetControlId() == kWaermeManufacturer))
        theApp.WriteProfileString(kSection, "Default", w.m_Hersteller.GetValue().c_str());
    else if (value == &w.m_Brst)
        theApp.WriteProfileInt(kSection, "Brst", w.m_Brst.GetValue());
    else if (value == &w.m_QForm)
        theApp.WriteProfileInt(w.GetSection().c_str(), "QFORM", w.m_QForm.GetValue());
    return CVRQDialog::OnPresetting(value);
}

// Switches a row to its other quantity when the input key is pressed on a value. The result is 1
// when the key was used, also if only a message was shown, and 0 when the value has no alternative
// here.
LRESULT CDlgWaerme::OnInputKey(CWerte *value) {
    if (!value)
        return 0;
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    const int id = value->GetControlId();
    if (value == &w.m_Qn || value == &w.m_Qn_TL) {
        // In multiple occupancy the output cannot be exchanged for a volume flow; the user is told
        // so and the flag stays.
        if (m_bMulti) {
            AfxMessageBox(10007u, MB_OK);
            return 1;
        }
        w.m_VolFlag = 1;
        ApplyFieldSwitch(kOutput);
    } else if (value == &w.m_Vol || value == &w.m_Vol_TL) {
        // From a volume flow the key goes on in a circle: 0, 1, 2 and back to 0 for most kinds.
        // For kind 2 it only alternates between 1 and 2, so the output is not reached again.
        if (Kind() == 2)
            w.m_VolFlag = w.m_VolFlag == 1 ? 2 : 1;
        else
            w.m_VolFlag = w.m_VolFlag == 1 ? 2 : 0;
        ApplyFieldSwitch(kOutput);
    } else if (value == &w.m_Eta || value == &w.m_Qf) {
        // The flag is set to the quantity that was not shown: pressed on m_Eta it becomes 1, and
        // m_Qf takes the row. Only the full-load field reacts.
        w.m_QfFlag = value == &w.m_Eta ? 1 : 0;
        ApplyFieldSwitch(kEfficiency);
    } else if (value == &w.m_CO2 || value == &w.m_O2) {
        w.m_VolO2 = value == &w.m_CO2 ? 1 : 0;
        ApplyFieldSwitch(kCO2);
    } else if (value == &w.m_Pw || value == &w.m_Pw_TL || value == &w.m_Pwo || value == &w.m_Pwo_TL) {
        // A draught may not be turned into an overpressure in multiple occupancy; the other
        // direction remains open.
        const bool draught = value == &w.m_Pw || value == &w.m_Pw_TL;
        if (draught && m_bMulti) {
            AfxMessageBox(10008u, MB_OK);
            return 1;
        }
        w.OnValueEdited(value);
        for (CWDouble *v : {&w.m_Pw, &w.m_Pw_TL, &w.m_Pwo, &w.m_Pwo_TL})
            v->SetState(WS_EINGABE);
        // Both quantities are the same pressure with opposite signs. A draught of 12 becomes an
        // overpressure of -12, and switching back gives 12 again. Both columns are converted
        // before the flag changes, because the flag tells which side is the source.
        if (w.m_PwuFlag) {
            w.m_Pw.SetValue(-w.m_Pwo.GetValue());
            w.m_Pw_TL.SetValue(-w.m_Pwo_TL.GetValue());
            w.m_PwuFlag = 0;
        } else {
            w.m_Pwo.SetValue(-w.m_Pw.GetValue());
            w.m_Pwo_TL.SetValue(-w.m_Pw_TL.GetValue());
            w.m_PwuFlag = 1;
        }
        ApplyFieldSwitch(kWaermeDraught);
    } else if ((value == &w.m_Hersteller || id == kWaermeManufacturer) && OpenTable()) {
        // One flag covers both names. Pressing the key on the manufacturer therefore also changes
        // the type field between list and free text, and the branch below does the reverse. The
        // info button is shown only while the lists are used.
        w.m_DBGeprueft = w.m_DBGeprueft ? 0 : 1;
        if (w.m_DBGeprueft)
            m_pTyp->ShowAsList(false);
        else
            m_pTyp->ShowAsEdit(false);
        m_pInfoButton->setVisible(w.m_DBGeprueft != 0);
    } else if ((value == &w.m_Typ || id == kWaermeType) && OpenTable()) {
        w.m_DBGeprueft = w.m_DBGeprueft ? 0 : 1;
        if (w.m_DBGeprueft)
            m_pHersteller->ShowAsList(false);
        else
            m_pHersteller->ShowAsEdit(false);
        m_pInfoButton->setVisible(w.m_DBGeprueft != 0);
    } else {
        return 0;
    }
    ExchangeValues(false);
    return 1;
}

// ---------------------------------------------------------------- taking a record

void CDlgWaerme::OnDatabaseRecordTaken() {
    // The common end of every way a record gets into the appliance. The record has already been
    // read; this brings the page into line with it and gives the final status.
    CWaerme &w = GetWaerme();
    // 1. a database appliance has no setting value of its own
    w.m_Einstellwert.SetValue(0);
    for (CWDouble *v : {&w.m_Qn_EW, &w.m_Vol_EW, &w.m_Qf_EW, &w.m_Eta_EW, &w.m_O2_EW, &w.m_CO2_EW, &w.m_M_EW,
                        &w.m_Tw_EW, &w.m_Pw_EW, &w.m_Pwo_EW})
        v->SetValue(0.0);
    // 2.
    if (Kind() == 0) {
        EnablePartLoadFields(w.m_Teillast.GetValue() != 0);
        ApplyAllFieldSwitches();
    }
    // 3.
    const bool listClosed = !m_pTyp->view()->isVisible();
    // The user is asked only in multiple occupancy, for an appliance with overpressure, unless the
    // setting turns the question off. While the type list is still open the question is left out,
    // since a message box would cut into the selection.
    if (theApp.GetProfileInt(kSection, "PwuModus", 0) == 0 && m_bMulti && !w.IsUnterdruck() && listClosed) {
        // The message box takes the focus, so the field that had it is remembered and gets it
        // back.
        QWidget *focus = QApplication::focusWidget();
        if (AfxMessageBox(10579u, MB_YESNO | MB_ICONQUESTION) == IDYES)
            for (CWDouble *v : {&w.m_Pw, &w.m_Pw_TL, &w.m_Pwo, &w.m_Pwo_TL})
                v->SetValue(0.0);
        if (focus)
            focus->setFocus();
    }
    // 4.
    ExchangeValues(false);
    // The record may bring another shape or air connection. Both handlers begin with a store, so
    // the load before them is needed: otherwise the old list choices would overwrite what was
    // read.
    OnShapeChanged();
    OnAirConnectionChanged();
    OnDataReplaced();
    // 5.
    CWaermeDBTable *t = OpenTable();
    // Remembers the table position, or 0 without an open table.
    m_pActions->m_LastRecordNo = t ? t->Data().recNo() : 0;
    // Replaces the unchecked status set before: 2 from the check marks the appliance as faulty,
    // everything else as good.
    w.SetOwnerStatus(CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK);
}

// Used when the actions have taken a record, not for a choice from the type list. The lists may
// then belong to another fuel or manufacturer, so they are rebuilt before the common end is run.
void CDlgWaerme::RefreshAfterRecordTaken() {
    CWaerme &w = GetWaerme();
    // the fuel's reaction reads the controls; the type may be no entry of the refilled list
    const CString type = w.m_Typ.GetValue();
    // refilling the lists moves through the table: the record taken stays the current one
    CWaermeDBTable *t = OpenTable();
    const long record = t ? t->Data().recNo() : 0;
    // Saved because each filling of the lists sets it to 0; it is put back as the very last step.
    const long selected = m_pActions->m_SelectedTypeRecord;
    FillManufacturerList();
    // Puts the record's fuel and names into the controls. Without this, the store at the start of
    // OnFuelChanged would write the former fuel back into the appliance.
    ExchangeValues(false);
    OnFuelChanged();
    w.m_Typ.SetValue(type);
    ExchangeValues(false);
    // The position is restored only if there was one and the same table is still open.
    if (t && record > 0 && t == OpenTable())
        t->Data().go(record);
    OnDatabaseRecordTaken();
    m_pActions->m_SelectedTypeRecord = selected;
}

// ---------------------------------------------------------------- the database buttons

void CDlgWaerme::OnSaveToDatabase() {
    // The check result is needed twice: for the status of the appliance and by the actions, which
    // decide on saving.
    ExchangeValues(true);
    CWaerme &w = GetWaerme();
    const int status = CheckValues();
    w.SetOwnerStatus(status == 2 ? VRQ_FEHLER : VRQ_OK);
    const CWaermeDbActions::SaveResult r = m_pActions->OnSaveToDatabase(status);
    // An incomplete entry counts as an error even if each number passes, since a name or the year
    // may be missing.
    if (r == CWaermeDbActions::SaveResult::Incomplete) {
        w.SetOwnerStatus(VRQ_FEHLER);
        if (CheckBeforeLeave()) {
            // no value out of range: the focus goes to the missing name or year
            auto field = [](CMyComboBox *c) -> QWidget * {
                if (!c->IsListShown() && c->GetCompanionEdit())
                    return c->GetCompanionEdit();
                return c;
            };
            // The first empty one of manufacturer, type and year gets the focus, in this order.
            // For a name it is the edit field if free text is shown, otherwise the list.
            QWidget *missing = w.m_Hersteller.GetValue().IsEmpty() ? field(m_pHersteller)
                               : w.m_Typ.GetValue().IsEmpty()      ? field(m_pTyp)
                               : w.m_Baujahr.GetValue().IsEmpty()  ? GetDlgItem(this, kYear)
                                                                   : nullptr;
            if (missing)
                missing->setFocus();
        }
        return;
    }
    // Needed only while the names are lists; as free text they already show what was saved.
    if (r == CWaermeDbActions::SaveResult::Saved && w.m_DBGeprueft) {
        // a new manufacturer or type is a choice of the lists from now on
        FillManufacturerList();
        ExchangeValues(false);
    }
    m_pBrst->setFocus();
}

void CDlgWaerme::OnSearch() {
    ExchangeValues(true);
    m_pActions->OnSearch();
    m_pBrst->setFocus();
}

void CDlgWaerme::OnManufacturerInfo() {
    // The record number comes from the list entry, so without a selected manufacturer no
    // information is shown; the focus returns to the field in either case.
    const int i = m_pHersteller->currentIndex();
    if (i >= 0)
        m_pActions->OnManufacturerInfo(static_cast<long>(m_pHersteller->itemData(i).toLongLong()));
    m_pHersteller->setFocus();
}

void CDlgWaerme::OnRequestData() {
    ExchangeValues(true);
    m_pActions->OnRequestData();
    m_pHersteller->setFocus();
}

void CDlgWaerme::OnImportTextFile() {
    ExchangeValues(true);
    m_pActions->OnImportTextFile();
}

void CDlgWaerme::OnViewerClicked() {
    // The button is checkable and flips by itself when clicked. Its state is therefore set again
    // from the actions, so that it stays down only if the mode really is on.
    m_pActions->OnViewerClicked();
    m_pViewerButton->setChecked(m_pActions->IsViewerActive());
}

// ---------------------------------------------------------------- check and database state

void CDlgWaerme::CheckInput() {
    // Checks the page on request through the callback in the data. The fields are stored first,
    // and an error in the appliance's resistances makes the whole result an error.
    CWaerme &w = GetWaerme();
    ExchangeValues(true);
    CheckDatabaseState();
    int status = CheckValues();
    if (w.m_Zeta.GetOwnerStatus() == VRQ_FEHLER)
        status = 2;
    // Area, circumference and diameter of the outlet are derived only when the check gives 1. The
    // diameter is written back, so for a square or rectangular outlet m_Dhw holds the computed
    // one.
    if (status == 1) {
        double a = 0.0, u = 0.0, dh = 0.0;
        ComputeRoundCrossSection(w.m_Dhw.GetValue(), w.m_L1.GetValue(), w.m_L2.GetValue(),
                                 w.m_QForm.GetValue(), a, u, dh);
        w.m_AStutzen.SetValue(a);
        w.m_UStutzen.SetValue(u);
        w.m_Dhw.SetValue(dh);
    }
    w.SetOwnerStatus(status == 2 ? VRQ_FEHLER : VRQ_OK);
}

// Counts whole days from the first of the given month. "2000/06" is split at the slash into 2000
// and 6 and starts on 1 June 2000. Text without a slash, a year before 1900 or a month outside 1
// to 12 gives -1.
long CDlgWaerme::DatabaseAgeDays(const CString &state, std::time_t now) {
    const std::string &s = state.str();
    const size_t slash = s.find('/');
    if (slash == std::string::npos)
        return -1;
    const int year = std::atoi(s.substr(0, slash).c_str());
    const int month = std::atoi(s.substr(slash + 1).c_str());
    if (year < 1900 || month < 1 || month > 12)
        return -1;
    std::tm first{};
    // The C library counts years from 1900 and months from 0: 2000/06 becomes 100 and 5.
    first.tm_year = year - 1900;
    first.tm_mon = month - 1;
    first.tm_mday = 1;
    // A negative value leaves it to mktime to find out whether summer time applies on that day.
    first.tm_isdst = -1;
    const std::time_t start = std::mktime(&first);
    if (start == static_cast<std::time_t>(-1))
        return -1;
    // Rounded down, so a day counts once it is complete: 399.9 days give 399. A month still to
    // come gives a negative number.
    return static_cast<long>(std::floor(std::difftime(now, start) / 86400.0));
}

void CDlgWaerme::CheckDatabaseState() {
    if (theApp.GetProfileInt("Datenbank", "Anzeige_W", 0) != 0)
        return;
    // without appliances in the table there is nothing that could be out of date
    CWaermeDBTable *t = OpenTable();
    if (!t || t->Data().recCount() == 0)
        return;
    // Without a stored date 2000/06 is assumed. The -1 of an unreadable date is below the limit,
    // so it brings no message.
    const long days = DatabaseAgeDays(theApp.GetProfileString("Datenbank", "Stand_W", "2000/06"), s_Now());
    // The message appears from day 400 on and once for each page. The mark is set before the call,
    // so that a further check while the dialog is open does not show it again.
    if (days > 399 && s_ShowDatabaseState && !m_bDatabaseStateShown) {
        m_bDatabaseStateShown = true;
        s_ShowDatabaseState(this);
    }
}

// ---------------------------------------------------------------- steam calculator

void CDlgWaerme::OnSteamCalculator() {
    // The calculator works directly on the object in the appliance. If it is not confirmed, the
    // values of the page stay and only the focus is set.
    CWaerme &w = GetWaerme();
    if (RunCalcMassenstrom(this, w.m_CalcMassenstrom)) {
        ExchangeValues(true);
        const CCalcMassenstrom &c = w.m_CalcMassenstrom;
        // The page is switched to the volume flow before the results are written, so the load at
        // the end fills fields that are already bound to the right values.
        w.m_VolFlag = 1;
        ApplyAllFieldSwitches();
        w.m_Qn.SetValue(c.m_QN.GetValue());
        w.m_Qf.SetValue(c.m_QF.GetValue());
        w.m_Eta.SetValue(c.m_Eta.GetValue());
        w.m_Vol.SetValue(c.m_VN.GetValue());
        w.m_Tw.SetValue(c.m_TA.GetValue());
        for (CWDouble *v : {&w.m_Pw, &w.m_CO2, &w.m_Pwo, &w.m_Tw, &w.m_LuftAbgas})
            v->SetState(WS_EINGABE);
        w.m_LuftAbgas.SetValue(0.9);
        // The mass flow is marked as set by the program, unlike the inputs above, before the
        // derived values are worked out.
        w.m_M.SetState(WS_PROGRAMM);
        w.CalcDerivedValues();
        ExchangeValues(false);
    }
    if (QWidget *output = GetDlgItem(this, kOutput))
        output->setFocus();
}

// ---------------------------------------------------------------- messages

bool CDlgWaerme::OnCommand(int id) {
    // Takes the page's own buttons by control id; an id not listed here is left to the base class.
    switch (id) {
    case kSteamButton:
        OnSteamCalculator();
        return true;
    case kSaveButton:
        OnSaveToDatabase();
        return true;
    case kSearchButton:
        OnSearch();
        return true;
    case kInfoButton:
        OnManufacturerInfo();
        return true;
    case kAskButton:
        OnRequestData();
        return true;
    case kImportButton:
        OnImportTextFile();
        return true;
    case kViewerButton:
        OnViewerClicked();
        return true;
    default:
        return COrvDialog::OnCommand(id);
    }
}

LRESULT CDlgWaerme::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The presetting and input keys arrive as messages whose parameter leads to the value
    // concerned. A selection request is answered with 1 and goes no further.
    switch (message) {
    case WM_VRQ_PRESETTING:
        return OnPresetting(ValueOf(lParam));
    case WM_VRQ_INPUT:
        return OnInputKey(ValueOf(lParam));
    case WM_VRQ_SELECTION:
        return 1;
    default:
        return COrvDialog::WindowProc(message, wParam, lParam);
    }
}

// Watches the type popup and the two name fields. No event is swallowed here: each one is passed
// on to the base class, whose answer is returned.
bool CDlgWaerme::eventFilter(QObject *watched, QEvent *e) {
    if (watched == m_pTypePopup && m_pTyp && m_pTyp->InfoWindow()) {
        // the info window follows the dropped list, never taking the focus
        if (e->type() == QEvent::Show)
            m_pTyp->InfoWindow()->show();
        else if (e->type() == QEvent::Hide)
            m_pTyp->InfoWindow()->hide();
    } else if ((watched == m_pHersteller || watched == m_pTyp) && e->type() == QEvent::FocusIn) {
        // an empty field of a new appliance opens its list at once
        auto *combo = static_cast<CMyComboBox *>(watched);
        const CWaerme &w = GetWaerme();
        const CString &text = combo == m_pHersteller ? w.m_Hersteller.GetValue() : w.m_Typ.GetValue();
        // Opens only for an appliance not yet checked, with an empty name and at least one entry
        // to offer, and not if the list is open already. The set-up moves the focus itself and
        // must not open a list.
        if (!m_bInitialising && w.GetOwnerStatus() == VRQ_UNGEPRUEFT && text.IsEmpty() &&
            combo->count() > 0 && !combo->view()->isVisible())
            QTimer::singleShot(0, combo, [combo] {
                // The timer runs after the focus event has been handled; by then the focus may
                // have moved on, and the list stays closed. With the combo box as context the call
                // is dropped if the box is destroyed before.
                if (combo->hasFocus())
                    combo->showPopup();
            });
    }
    return COrvDialog::eventFilter(watched, e);
}

// Nothing is stored on this way out. A host receives code 2 with the page's pointer and closes the
// page; a page without one ends itself.
void CDlgWaerme::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
