#include "pages/CDlgNLV.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diagrams/CWndDiagKennlinie_NLV.h"
#include "model/CAufBauE.h"
#include "pages/CDlgSplittRohr.h"
#include "pages/PageLayout.h"
#include "pages/PageSupport.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CComboItemList.h"
#include "values/CDatenbank.h"
#include "values/CZetaZubTable.h"

namespace orvui {

namespace {

enum : int {
    kGroupMaker = 1469,
    kNLVGroupValues = 1470,
    kNLVGroupPlace = 1519,
    kNLVHersteller = 1215,
    kTyp = 1216,
    kGruppe = 1100,
    kA0 = 1101,
    kA1 = 1102,
    kA2 = 1103,
    kTemp = 1104,
    kFeuchte = 1105,
    kEmpfohlen = 1290,
    kBereich = 1291,
    kNLVPosition = 1217,
    kDiagram = 1544,
    kDiagramWindow = 1545,
};
constexpr UINT kNLVHelpContext = 188;
constexpr int kZubehoerNLV = 3;   // accessory type of the secondary-air devices
constexpr int kEigeneEingabe = 6; // the group list's entry "Eingabe"

void FillFromList(QComboBox *combo, const CComboItemList &list) {
    combo->clear();
    for (int i = 0; i < list.GetCount(); ++i)
        combo->addItem(ToQString(list.GetLBText(i)), static_cast<qlonglong>(list.GetItemData(i)));
    combo->setCurrentIndex(list.GetCurSel());
}

} // namespace

CDlgNLV::CDlgNLV(Data &data) : COrvDialog(kTemplateId, nullptr, &data.GetNebenLuft(), 0), m_Data(data) {
    for (int id : {kGroupMaker, kNLVGroupValues, kNLVGroupPlace})
        AddBlueTextId(id);
    m_nHelpContext = kNLVHelpContext;
    BuildControls();
}

CDlgNLV::~CDlgNLV() = default;

void CDlgNLV::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);
    // manufacturer and type beside the diagram of the characteristic
    auto *top = new QHBoxLayout;
    QGridLayout *grid = nullptr;
    QGroupBox *maker = MakeGroup(this, kGroupMaker, "Hersteller / Typ", &grid);
    QLabel *label = MakeStatic(maker, 0, Qt8("&Hersteller"));
    grid->addWidget(label, 0, 0);
    m_pHersteller = new CMyComboBox(maker);
    SetDlgCtrlID(m_pHersteller, kNLVHersteller);
    m_pHersteller->setMinimumWidth(m_pHersteller->fontMetrics().averageCharWidth() * 22);
    label->setBuddy(m_pHersteller);
    grid->addWidget(m_pHersteller, 0, 1);
    label = MakeStatic(maker, 0, Qt8("&Typ"));
    grid->addWidget(label, 1, 0);
    m_pTyp = new CMyComboBox(maker);
    SetDlgCtrlID(m_pTyp, kTyp);
    label->setBuddy(m_pTyp);
    grid->addWidget(m_pTyp, 1, 1);
    QLabel *range = MakeStatic(maker, kBereich, QString());
    range->setWordWrap(true);
    grid->addWidget(range, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    top->addWidget(maker, 1);
    auto *placeholder = new QWidget(this);
    SetDlgCtrlID(placeholder, kDiagram);
    placeholder->setMinimumSize(210, 150);
    placeholder->setMaximumWidth(230);
    top->addWidget(placeholder);
    page->addLayout(top);

    QGroupBox *values = MakeGroup(this, kNLVGroupValues, "Kennwerte", &grid);
    label = MakeStatic(values, 0, Qt8("&Gruppe"));
    grid->addWidget(label, 0, 0);
    m_pGruppe = new CMyComboBox(values);
    SetDlgCtrlID(m_pGruppe, kGruppe);
    for (const char *g : {"1", "2", "3", "4", "5", "6", "Eingabe"})
        m_pGruppe->addItem(Qt8(g));
    label->setBuddy(m_pGruppe);
    grid->addWidget(m_pGruppe, 0, 1);
    QLabel *recommended = MakeStatic(values, kEmpfohlen, QString());
    recommended->setWordWrap(true);
    grid->addWidget(recommended, 0, 2, 1, 2);
    AddFieldRow(grid, 1, 0, "min. &Einstelldruck", kA0, 1106);
    AddFieldRow(grid, 2, 0, "Faktor - a&1", kA1, 0).unit->setText(Qt8("Pa*(s/kg)"));
    AddFieldRow(grid, 3, 0, "- a&2", kA2, 0).unit->setText(Qt8("Pa*(s/kg)²"));
    AddFieldRow(grid, 4, 0, "Eintritts&temperatur Nebenluft", kTemp, 1107);
    AddFieldRow(grid, 5, 0, "relative &Feuchte Nebenluft", kFeuchte, 0).unit->setText(Qt8("%"));
    grid->setColumnStretch(3, 1);
    page->addWidget(values);

    QGroupBox *place = MakeGroup(this, kNLVGroupPlace, "Einbauort", &grid);
    m_pPosition = new QComboBox(place);
    SetDlgCtrlID(m_pPosition, kNLVPosition);
    grid->addWidget(m_pPosition, 0, 0);
    grid->setColumnStretch(1, 1);
    page->addWidget(place);
    page->addStretch();

    connect(m_pHersteller, &QComboBox::activated, this, [this](int) { OnHerstellerChanged(); });
    connect(m_pTyp, &QComboBox::activated, this, [this](int) { OnTypChanged(); });
    connect(m_pGruppe, &QComboBox::activated, this, [this](int) { OnGruppeChanged(); });
    connect(m_pPosition, &QComboBox::activated, this, [this](int) { OnPositionChanged(); });
}

int CDlgNLV::AufbauOrt() const {
    const CAufBauE *a = Aufbau();
    return a ? a->m_NebenluftOrt.GetValue() : -1;
}

bool CDlgNLV::OnInitDialog() {
    m_bInit = true;
    const bool result = COrvDialog::OnInitDialog();
    CNebenLuft &nl = Device();
    m_pTyp->AttachToItem(&nl.m_Typ, this, 2, true, 0, 0, true);
    m_pHersteller->AttachToItem(&nl.m_Hersteller, this, 0, true, 0, 0, false);
    m_pGruppe->AttachToItem(&nl.m_NLGruppe, this, 0, true, 0, 0, false);
    for (CWerte *v :
         {static_cast<CWerte *>(&nl.m_a0), static_cast<CWerte *>(&nl.m_a1), static_cast<CWerte *>(&nl.m_a2),
          static_cast<CWerte *>(&nl.m_TLein), static_cast<CWerte *>(&nl.m_RelFeuchte)})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, v->GetControlId())))
            edit->AttachToItem(v, this);
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty()) {
        m_pGruppe->clear();
        for (const char *g : {"1", "2", "3", "4", "5", "6", "---"})
            m_pGruppe->addItem(Qt8(g));
    }
    for (CWerte *v :
         {static_cast<CWerte *>(&nl.m_Hersteller), static_cast<CWerte *>(&nl.m_Typ),
          static_cast<CWerte *>(&nl.m_a0), static_cast<CWerte *>(&nl.m_a1), static_cast<CWerte *>(&nl.m_a2),
          static_cast<CWerte *>(&nl.m_TLein), static_cast<CWerte *>(&nl.m_RelFeuchte)})
        AddValue(v);
    const int recommended = nl.GetRecommendedGroup(AufbauOrt());
    if (recommended != -1) {
        SetWindowText(GetDlgItem(this, kEmpfohlen),
                      CString::Formatted(LoadStringId(261).c_str(), recommended + 1));
        if (nl.m_NLGruppe.GetValue() == -1)
            nl.m_NLGruppe.SetValue(static_cast<short>(recommended));
    }
    // the manufacturers of secondary-air devices, after "freie Eingabe"
    CComboItemList makers;
    if (theDatenbank.ZETAZUB && theDatenbank.ZETAZUB->IsOpen())
        theDatenbank.ZETAZUB->FillHerstellerCombo(makers, nl.m_Hersteller.GetValue(), kZubehoerNLV);
    else
        makers.SetCurSel(makers.AddString(LoadStringId(10689)));
    FillFromList(m_pHersteller, makers);
    OnHerstellerChanged();
    // the diagram takes the placeholder's place in the page's layout
    m_pDiagram = new CWndDiagKennlinie_NLV(this);
    SetDlgCtrlID(m_pDiagram, kDiagramWindow);
    m_pDiagram->setMinimumSize(GetDlgItem(this, kDiagram)->minimumSize());
    MoveOverPlaceholder(kDiagram, kDiagramWindow);
    FillPositionList();
    m_bInit = false;
    ExchangeValues(false);
    OnGruppeChanged();
    // the position handler runs once the page is open
    PostMessage(this, WM_COMMAND, static_cast<WPARAM>(kNLVPosition | (static_cast<int>(CBN_SELCHANGE) << 16)),
                0);
    return result;
}

bool CDlgNLV::UpdateData(bool save) {
    CWShort &group = Device().m_NLGruppe;
    if (save) {
        if (m_pGruppe->currentIndex() >= 0)
            group.SetValue(static_cast<short>(m_pGruppe->currentIndex()));
        if (m_pPosition->currentIndex() >= 0)
            m_Data.m_nOrtIndex = m_pPosition->currentIndex();
    } else {
        m_pGruppe->setCurrentIndex(group.GetValue());
        m_pPosition->setCurrentIndex(m_Data.m_nOrtIndex);
    }
    return true;
}

void CDlgNLV::FillPositionList() {
    m_pPosition->clear();
    const CAufBauE *a = Aufbau();
    const int absVerb = a ? a->m_AbsVerb.GetValue() : -1;
    const int absSchorn = a ? a->m_AbsSchorn.GetValue() : 1;
    const int ort = AufbauOrt();
    m_Data.m_nOrtIndex = -1;
    for (int code = 0; code <= 6; ++code) {
        if (code >= 1 && code <= 4 && absVerb == -1)
            continue;
        if (code == 2 && absVerb < 2)
            continue;
        if (code == 6 && absSchorn < 2)
            continue;
        m_pPosition->addItem(ToQString(LoadStringId(10756 + static_cast<unsigned>(code))), code);
        if (code == ort) {
            m_Data.m_nOrtIndex = m_pPosition->count() - 1;
            m_Data.m_nOrt = code;
        }
    }
}

void CDlgNLV::ShowRangeText() {
    CNebenLuft &nl = Device();
    CString text;
    if (m_pHersteller->currentIndex() > 0)
        text.Format(LoadStringId(10694).c_str(), nl.m_nGruppeVon, nl.m_nGruppeBis);
    SetWindowText(GetDlgItem(this, kBereich), text);
}

void CDlgNLV::CheckGroup() {
    CNebenLuft &nl = Device();
    if (m_pHersteller->currentIndex() <= 0 || m_pTyp->currentIndex() < 0 || !m_pTyp->IsListShown())
        return;
    const int group = nl.m_NLGruppe.GetValue();
    if (group < nl.m_nGruppeVon - 1 || group > nl.m_nGruppeBis - 1)
        AfxMessageBox(10695, MB_OK);
}

// While the page opens, its controls do not hold the device's values yet: the handlers that
// run then read the values and leave them as they are.
void CDlgNLV::StoreControls() {
    if (!m_bInit)
        ExchangeValues(true);
}

void CDlgNLV::OnHerstellerChanged() {
    StoreControls();
    const int sel = m_pHersteller->currentIndex();
    if (sel < 0)
        return;
    CNebenLuft &nl = Device();
    if (sel == 0) {
        m_pTyp->ShowAsEdit(true);
        nl.m_nGruppeVon = 1;
        nl.m_nGruppeBis = 6;
        SetWindowText(GetDlgItem(this, kBereich), CString());
    } else {
        m_pTyp->ShowAsList(true);
        CComboItemList types;
        if (theDatenbank.ZETAZUB && theDatenbank.ZETAZUB->IsOpen())
            theDatenbank.ZETAZUB->FillBezCombo(types, FromQString(m_pHersteller->currentText()),
                                               nl.m_Typ.GetValue(), kZubehoerNLV);
        FillFromList(m_pTyp, types);
        if (m_pTyp->currentIndex() < 0) {
            nl.m_nGruppeVon = 1;
            nl.m_nGruppeBis = 6;
        }
        ShowRangeText();
    }
    ExchangeValues(false);
}

void CDlgNLV::OnTypChanged() {
    StoreControls();
    CNebenLuft &nl = Device();
    nl.m_nGruppeVon = 1;
    nl.m_nGruppeBis = 6;
    const int sel = m_pTyp->currentIndex();
    if (sel < 0) {
        SetWindowText(GetDlgItem(this, kBereich), CString());
    } else {
        const long rec = static_cast<long>(m_pTyp->itemData(sel).toLongLong());
        if (theDatenbank.ZETAZUB && theDatenbank.ZETAZUB->IsOpen())
            theDatenbank.ZETAZUB->GetZetaOpenClosedInt(rec, &nl.m_nGruppeVon, &nl.m_nGruppeBis);
        ShowRangeText();
        CheckGroup();
    }
    ExchangeValues(false);
}

void CDlgNLV::UpdateDiagram() {
    if (!m_pDiagram)
        return;
    m_pDiagram->SetFactors(Device().m_a1.GetValue(), Device().m_a2.GetValue());
    m_pDiagram->update();
}

void CDlgNLV::OnGruppeChanged() {
    CNebenLuft &nl = Device();
    StoreControls();
    nl.OnValueEdited(&nl.m_NLGruppe);
    const bool own = nl.m_NLGruppe.GetValue() >= kEigeneEingabe;
    for (int id : {kA1, kA2})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, id)))
            edit->EnableItem(own);
    ExchangeValues(false);
    UpdateDiagram();
    if (!m_bInit)
        CheckGroup();
}

void CDlgNLV::OnPositionChanged() {
    StoreControls();
    const int sel = m_pPosition->currentIndex();
    if (sel < 0)
        return;
    m_Data.m_nOrtIndex = sel;
    m_Data.m_nOrt = m_pPosition->itemData(sel).toInt();
    if (!Data::HasSplit(m_Data.m_nOrt)) {
        m_Data.m_bSplitValid = false;
        SendMessage(m_pHost, WM_VRQ_REMOVESUBITEM, static_cast<WPARAM>(kItemLage), 0);
        return;
    }
    if (!m_Data.FillSplitFromPipes()) {
        // the section after is not validated yet: no split to edit
        SendMessage(m_pHost, WM_VRQ_REMOVESUBITEM, static_cast<WPARAM>(kItemLage), 0);
        return;
    }
    if (CDlgSplittRohr *split = SplitWindow())
        split->RefreshPage();
    SendMessage(m_pHost, WM_VRQ_SHOWSUBITEM, 0, 0);
}

CDlgSplittRohr *CDlgNLV::SplitWindow() const {
    return CDlgSplittRohr::Beside(this, m_Data.m_pSplit);
}

void CDlgNLV::UpdateTreeItem(QWidget *tree, void *item) {
    CDlgSplittRohr::AddLageItem(tree, item, kItemLage);
}

LRESULT CDlgNLV::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (static_cast<int>(wParam & 0xFFFF) == kNLVPosition && (wParam >> 16) == CBN_SELCHANGE) {
            OnPositionChanged();
            return 1;
        }
        break;
    case WM_VRQ_PROPOSAL:
        if (ValueOf(lParam) == &Device().m_NLGruppe) {
            // the recommended group; a1, a2 and the diagram follow when the group is next chosen
            ExchangeValues(true);
            Device().m_NLGruppe.SetValue(static_cast<short>(Device().GetRecommendedGroup(AufbauOrt())));
            ExchangeValues(false);
            return 1;
        }
        break;
    case WM_VRQ_VALUEEDITED: {
        const LRESULT r = COrvDialog::WindowProc(message, wParam, lParam);
        CWerte *v = ValueOf(lParam);
        if (v == &Device().m_a1 || v == &Device().m_a2)
            UpdateDiagram();
        return r;
    }
    default:
        break;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

void CDlgNLV::CloseWithResult() {
    ExchangeValues(true);
    Device().SetOwnerStatus(CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

void CDlgNLV::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
