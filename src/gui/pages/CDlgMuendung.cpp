#include "pages/CDlgMuendung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/CRohr.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/ModelTables.h"
#include "pages/PageLayout.h"
#include "pages/PageSupport.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/DlgInfoMuendung.h"
#include "uilib/VrqMessages.h"
#include "values/NumericFunctions.h"

namespace orvui {

namespace {

enum : int {
    kMuendungGroupOutlet = 1310,
    kGroupPosition = 1311,
    kGroupSurroundings = 1312,
    kGroupWind = 1454,
    kOutletShape = 1654,
    kExitZeta = 1225,
    kInletGroup = 1667, // the inlet-shape list inside "Eintritt Verbrennungsluft"
    kInletZeta = 1226,
    kInletGrille = 1722,
    kInletLabel = 1663,
    kRidge = 1219,
    kRoof = 1218,
    kPitch = 1220,
    kAirSide = 1657,
    kRegion = 1658,
    kObstacles = 1659,
    kDistance = 1221,
    kS1 = 1227,
    kS2 = 1228,
    kMuendungHeight = 1229,
    kAngle = 1222,
    kElevation = 1223,
    kWind = 1224,
    kAdvice = 1600,
    kMuendungInfo = 1645,
    kMuendungPicture1 = 1641,
    kMuendungPicture2 = 1642,
};
constexpr UINT kMuendungHelpContext = 259;

bool IsSelection(const CCustComboBox *list, size_t count) {
    return list->currentIndex() >= 0 && static_cast<size_t>(list->currentIndex()) < count;
}

} // namespace

CDlgMuendung::CDlgMuendung(Data &data)
    : COrvDialog(kTemplateId, nullptr, data.m_pMuendung.get(), 0), m_Data(data) {
    for (int id : {kMuendungGroupOutlet, kGroupPosition, kGroupSurroundings, kGroupWind})
        AddBlueTextId(id);
    m_nHelpContext = kMuendungHelpContext;
    auto *page = new QGridLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setVerticalSpacing(4);

    // a label, a value field and its unit at (row, column) of a group's grid
    auto field = [](QGroupBox *box, QGridLayout *grid, int row, int column, int labelId, const char *label,
                    int editId, const char *unit) {
        QLabel *l = MakeStatic(box, labelId, Qt8(label));
        auto *edit = new CParsedEdit(box);
        SetDlgCtrlID(edit, editId);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00.00*")) + 10);
        edit->setAlignment(Qt::AlignRight);
        l->setBuddy(edit);
        grid->addWidget(l, row, column);
        grid->addWidget(edit, row, column + 1);
        if (unit)
            grid->addWidget(MakeStatic(box, 0, Qt8(unit)), row, column + 2);
        return edit;
    };
    auto list = [](QGroupBox *box, QGridLayout *grid, int row, const char *label, QComboBox *combo, int id) {
        SetDlgCtrlID(combo, id);
        // long entries must not squeeze the labels beside them
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(14);
        QLabel *l = MakeStatic(box, 0, Qt8(label));
        l->setBuddy(combo);
        grid->addWidget(l, row, 0);
        grid->addWidget(combo, row, 1, 1, 5);
        return combo;
    };

    // outlet and, for air-flue systems, the inlet of the combustion air
    QGridLayout *og = nullptr;
    QGroupBox *outlet = MakeGroup(this, kMuendungGroupOutlet, "Mündung", &og);
    og->setVerticalSpacing(2);
    m_pOutlet = new CCustComboBox(outlet);
    list(outlet, og, 0, "&Gestaltung", m_pOutlet, kOutletShape)->setMinimumWidth(150);
    og->removeWidget(m_pOutlet);
    og->addWidget(m_pOutlet, 0, 1, 1, 2);
    field(outlet, og, 0, 3, 1650, "ζ-Austritt", kExitZeta, nullptr);
    auto *inletLabel = MakeStatic(outlet, kInletLabel, Qt8("Eintritt Verbrennungsluft"));
    og->addWidget(inletLabel, 1, 0);
    m_pInlet = new CCustComboBox(outlet);
    SetDlgCtrlID(m_pInlet, kInletGroup);
    inletLabel->setBuddy(m_pInlet);
    og->addWidget(m_pInlet, 1, 1, 1, 2);
    field(outlet, og, 1, 3, 1662, "ζ-Eintritt", kInletZeta, nullptr);
    auto *grille = new QCheckBox(Qt8("Eintritt vergittert"), outlet);
    SetDlgCtrlID(grille, kInletGrille);
    og->addWidget(grille, 2, 1, 1, 2);
    og->setColumnStretch(1, 1);
    page->addWidget(outlet, 0, 0);

    // position at the building, beside the picture of the outlet
    QGridLayout *pg = nullptr;
    QGroupBox *position = MakeGroup(this, kGroupPosition, "Lage der Mündung", &pg);
    pg->setVerticalSpacing(2);
    field(position, pg, 0, 0, 0, "Abstand First - &vertikal (+/-h)", kRidge, "m");
    field(position, pg, 1, 0, 0, "&Abstand Dachhaut - horizontal (a)", kRoof, "m");
    field(position, pg, 2, 0, 1652, "&Dachneigung (α)", kPitch, "°");
    auto *side = list(position, pg, 3, "&Lage Verbrennungsluftzufuhr", new QComboBox(position), kAirSide);
    pg->removeWidget(side);
    pg->addWidget(side, 3, 1, 1, 2);
    pg->setColumnStretch(0, 1);
    page->addWidget(position, 1, 0);

    // surroundings, beside the picture of the obstacle
    QGridLayout *sg = nullptr;
    QGroupBox *surroundings = MakeGroup(this, kGroupSurroundings, "Umgebung", &sg);
    sg->setVerticalSpacing(2);
    list(surroundings, sg, 0, "&Region", new QComboBox(surroundings), kRegion);
    list(surroundings, sg, 1, "Hindernisse", new QComboBox(surroundings), kObstacles);
    field(surroundings, sg, 2, 0, 0, "A&bstand (L)", kDistance, "m");
    field(surroundings, sg, 2, 3, 0, "Länge h", kMuendungHeight, "m");
    field(surroundings, sg, 3, 0, 0, "Länge s1", kS1, "m");
    field(surroundings, sg, 3, 3, 0, "Länge s2", kS2, "m");
    sg->setColumnStretch(2, 1);
    page->addWidget(surroundings, 2, 0);
    // the pictures of the outlet and of the inlet one above the other beside the groups
    auto *pictures = new QVBoxLayout;
    pictures->addWidget(MakePictureFrame(this, kMuendungPicture1, QSize(220, 165), QSize(100, 75)));
    pictures->addWidget(MakePictureFrame(this, kMuendungPicture2, QSize(220, 165), QSize(100, 75)));
    pictures->addStretch();
    page->addLayout(pictures, 0, 1, 3, 1);

    // the angles and the wind pressure that follow, the advice and the notice
    QGridLayout *wg = nullptr;
    QGroupBox *wind = MakeGroup(this, kGroupWind, "Winddruck", &wg);
    wg->setVerticalSpacing(2);
    field(wind, wg, 0, 0, 1651, "Win&kel (α)", kAngle, "°");
    field(wind, wg, 0, 3, 0, "&Höhenwinkel (β)", kElevation, "°");
    field(wind, wg, 0, 6, 0, "Winddruck", kWind, "Pa");
    QLabel *advice = MakeStatic(wind, kAdvice, QString());
    advice->setWordWrap(true);
    advice->setStyleSheet(QStringLiteral("color: rgb(0, 127, 0);"));
    wg->addWidget(advice, 1, 0, 1, 8);
    m_pInfo = new QPushButton(Qt8("Info"), wind);
    SetDlgCtrlID(m_pInfo, kMuendungInfo);
    wg->addWidget(m_pInfo, 1, 8, 1, 2, Qt::AlignRight);
    wg->setColumnStretch(9, 1);
    page->addWidget(wind, 3, 0, 1, 2);
    page->setColumnStretch(0, 1);
    page->setRowStretch(4, 1);

    auto report = [this](QComboBox *combo) {
        connect(combo, &QComboBox::activated, this, [this, combo](int) {
            SendMessage(this, WM_COMMAND,
                        static_cast<WPARAM>(GetDlgCtrlID(combo) | (static_cast<int>(CBN_SELCHANGE) << 16)),
                        0);
        });
    };
    for (int id : {int(kOutletShape), int(kInletGroup), int(kAirSide), int(kRegion), int(kObstacles)})
        report(dynamic_cast<QComboBox *>(GetDlgItem(this, id)));
    connect(m_pInfo, &QPushButton::clicked, this, [this] { OnInfo(); });
    connect(grille, &QCheckBox::toggled, this, [this](bool on) { Outlet().m_bVergittert = on ? 1 : 0; });
    SetPicture(kMuendungPicture1, 30);
    SetPicture(kMuendungPicture2, 31);
}

CDlgMuendung::~CDlgMuendung() = default;

bool CDlgMuendung::OnInitDialog() {
    CMuendung &m = Outlet();
    const bool result = COrvDialog::OnInitDialog();
    // 1. the info button, and the notice by itself until its box is ticked
    if (theApp.GetProfileInt("MUENDUNG", "Info", 0) == 0)
        m_pInfo->hide();
    else if (theApp.GetProfileInt("MUENDUNG", "InfoMuendung", 0) == 0)
        QMetaObject::invokeMethod(
            this, [this] { OnInfo(); }, Qt::QueuedConnection);

    // 3. the values
    m_pOutlet->AttachToItem(&m.m_Gestaltung, this, 0, true, 0, 0, false);
    m_pInlet->AttachToItem(&m.m_EintrittLuft, this, 0, true, 0, 0, false);
    struct Bound {
        int id;
        CWerte *value;
        bool readOnly;
    } const bound[] = {{kExitZeta, &m.m_ZetaAustritt, false},
                       {kInletZeta, &m.m_ZetaEintritt, false},
                       {kRidge, &m.m_h, false},
                       {kRoof, &m.m_a, false},
                       {kPitch, &m.m_Alpha, false},
                       {kDistance, &m.m_L, false},
                       {kS1, &m.m_s1, false},
                       {kS2, &m.m_s2, false},
                       {kMuendungHeight, &m.m_hHindernis, false},
                       {kAngle, &m.m_WinkelH, true},
                       {kElevation, &m.m_WinkelV, true},
                       {kWind, &m.m_Winddruck, true}};
    for (const Bound &b : bound)
        if (CParsedEdit *edit = Edit(this, b.id)) {
            edit->AttachToItem(b.value, this);
            if (b.readOnly)
                edit->SetReadOnlyState(true);
        }
    AddValue(&m.m_Gestaltung);
    AddValue(&m.m_EintrittLuft);
    for (const Bound &b : bound)
        AddValue(b.value);

    // 4. the three choices
    FillComboFromStrings(kAirSide, 10852, 10853);
    FillComboFromStrings(kRegion, 10854, 10855);
    FillComboFromStrings(kObstacles, 10856, 10857);
    // 5. the shapes
    LoadPresets();
    if (auto *grille = dynamic_cast<QCheckBox *>(GetDlgItem(this, kInletGrille)))
        grille->setChecked(m.m_bVergittert != 0);
    // 6.
    ExchangeValues(false);
    OnOutletShape();
    OnInletShape();
    UpdateOutletControls();
    return result;
}

void CDlgMuendung::LoadPresets() {
    m_pOutlet->ResetContent();
    m_pOutlet->m_Entries.clear();
    m_pInlet->ResetContent();
    m_pInlet->m_Entries.clear();
    m_OutletPresets.clear();
    m_InletPresets.clear();
    std::vector<ZetaPreset> presets;
    ModelTables().ReadZetaPresets(presets);
    for (const ZetaPreset &p : presets) {
        CString bez = p.bez;
        bez.Trim();
        const CString text = p.werte.Left(1) == ";" ? bez + p.werte : bez + ";" + p.werte;
        const int flags = FieldInt(Fields(text), 1);
        if (flags & 0x20) {
            if (m_pOutlet->AddString(text) >= 0)
                m_OutletPresets.push_back(text);
        } else if (flags & 0x100) {
            if (m_pInlet->AddString(text) >= 0)
                m_InletPresets.push_back(text);
        }
    }
}

void CDlgMuendung::OnOutletShape() {
    if (!IsSelection(m_pOutlet, m_OutletPresets.size()))
        return;
    ExchangeValues(true);
    CMuendung &m = Outlet();
    m.m_bOhneWinddruck = 0;
    const std::vector<CString> f = Fields(m_OutletPresets[static_cast<size_t>(m_pOutlet->currentIndex())]);
    m.m_GestaltungCode.SetValue(static_cast<short>(FieldInt(f, 2)));
    // a ζ the user typed stays whatever shape is chosen
    m_dPresetInletZeta = FieldNumber(f, 3, -1.0);
    if (m_dPresetInletZeta != -1.0 && m.m_ZetaEintritt.GetState() != WS_EINGABE)
        m.m_ZetaEintritt.SetValue(m_dPresetInletZeta);
    m_dPresetExitZeta = FieldNumber(f, 4, -1.0);
    if (m.m_ZetaAustritt.GetState() != WS_EINGABE)
        m.m_ZetaAustritt.SetValue(std::max(0.0, m_dPresetExitZeta));
    m.m_bOhneWinddruck = FieldInt(f, 5);
    m.m_dZetaEintrittVorschlag = m_dPresetInletZeta;
    m.m_dZetaAustrittVorschlag = m_dPresetExitZeta;
    m.CalcWinddruck();
    ExchangeValues(false);
    UpdateOutletControls();
}

void CDlgMuendung::OnInletShape() {
    if (!IsSelection(m_pInlet, m_InletPresets.size()))
        return;
    ExchangeValues(true);
    CMuendung &m = Outlet();
    const std::vector<CString> f = Fields(m_InletPresets[static_cast<size_t>(m_pInlet->currentIndex())]);
    m_dPresetInletZeta = FieldNumber(f, 4, -1.0);
    if (m_dPresetInletZeta != -1.0 && m.m_ZetaEintritt.GetState() != WS_EINGABE)
        m.m_ZetaEintritt.SetValue(m_dPresetInletZeta);
    ExchangeValues(false);
}

void CDlgMuendung::OnSurroundings(bool enable) {
    ExchangeValues(true);
    Outlet().CalcWinddruck();
    ExchangeValues(false);
    if (enable)
        UpdateOutletControls();
}

void CDlgMuendung::UpdateOutletControls() {
    CMuendung &m = Outlet();
    const bool kind0 = m.m_bOhneWinddruck == 0;
    for (int id : {kRoof, kRidge, kPitch, kAirSide, kRegion, kObstacles})
        Enable(this, id, kind0);
    const bool obstacles = kind0 && m.m_Hindernis.GetValue() != 0;
    for (int id : {kDistance, kS1, kS2, kMuendungHeight})
        Enable(this, id, obstacles);
    const auto *aufbau = dynamic_cast<CAufBauE *>(DocQuery::AufBau());
    const bool air = aufbau && aufbau->IsAirSupplyConfig();
    for (int id : {int(kInletZeta), int(kInletGroup), 1662, int(kInletLabel), int(kInletGrille)})
        Show(this, id, air);
    if (air) {
        const bool own = m_dPresetInletZeta == -1.0;
        if (!own)
            m_pInlet->SetCurSel(-1);
        m_pInlet->setEnabled(own);
    }
}

bool CDlgMuendung::ExchangeValues(bool save) {
    CMuendung &m = Outlet();
    CWShort *indices[3] = {&m.m_LageZuluft, &m.m_Region, &m.m_Hindernis};
    const int ids[3] = {kAirSide, kRegion, kObstacles};
    for (int k = 0; k < 3; ++k)
        if (auto *l = dynamic_cast<QComboBox *>(GetDlgItem(this, ids[k]))) {
            if (save && l->currentIndex() >= 0)
                indices[k]->SetValue(static_cast<short>(l->currentIndex()));
            else if (!save)
                l->setCurrentIndex(indices[k]->GetValue());
        }
    const bool ok = COrvDialog::ExchangeValues(save);
    if (!save)
        SetWindowText(GetDlgItem(this, kAdvice), m.GetHinweis());
    return ok;
}

void CDlgMuendung::OnInfo() {
    DlgInfoMuendung dlg(this);
    dlg.DoModal();
}

LRESULT CDlgMuendung::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && static_cast<int>(wParam >> 16) == CBN_SELCHANGE) {
        switch (static_cast<int>(wParam & 0xFFFF)) {
        case kOutletShape:
            OnOutletShape();
            return 1;
        case kInletGroup:
            OnInletShape();
            return 1;
        case kAirSide:
        case kRegion:
            OnSurroundings(false);
            return 1;
        case kObstacles:
            OnSurroundings(true);
            return 1;
        default:
            break;
        }
    }
    if (message == WM_VRQ_VALUEEDITED) {
        const LRESULT r = COrvDialog::WindowProc(message, wParam, lParam);
        SetWindowText(GetDlgItem(this, kAdvice), Outlet().GetHinweis());
        return r;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

void CDlgMuendung::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

void CDlgMuendung::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    if (!m_pHost)
        return;
    // The head's insulation page where the head stands outdoors, and wherever its insulation
    // counts (a lower section outdoors, or a flue-gas line that holds one): the input check
    // asks for its values there, and the page that holds them is to be at hand.
    auto *section = dynamic_cast<CRohr *>(m_Data.m_pSchorn);
    const auto *aufbau = dynamic_cast<CAufBauE *>(DocQuery::AufBau());
    const bool flueGasLine = aufbau && aufbau->m_Druck.GetValue() == 1;
    const bool headOutdoors = !flueGasLine && !(section && section->m_AnteilFrei.GetValue() == 0.0);
    const auto *doc = dynamic_cast<COrvalinDoc *>(DocQuery::Document());
    if (headOutdoors || (doc && doc->IsHeadInsulationCounted()))
        SendMessage(m_pHost, WM_VRQ_SHOWSUBITEM, 0, 0);
    else
        SendMessage(m_pHost, WM_VRQ_REMOVESUBITEM, 1, 0);
}

void CDlgMuendung::UpdateTreeItem(QWidget *tree, void *item) {
    auto *parent = static_cast<QTreeWidgetItem *>(item);
    auto *doc = dynamic_cast<COrvalinDoc *>(DocQuery::Document());
    if (!dynamic_cast<QTreeWidget *>(tree) || !parent || !doc || parent->childCount() > 0)
        return;
    CTreeCtrl model;
    HTREEITEM root = model.InsertItem(FromQString(parent->text(0)));
    doc->SKopf().InsertTreeItems(&model, root);
    for (HTREEITEM c = model.GetChildItem(root); c; c = model.GetNextSiblingItem(c)) {
        auto *sub = new QTreeWidgetItem(parent, QStringList(ToQString(c->text)));
        sub->setData(0, Qt::UserRole, static_cast<qlonglong>(c->data));
        sub->setIcon(0, parent->icon(0));
    }
}

} // namespace orvui
