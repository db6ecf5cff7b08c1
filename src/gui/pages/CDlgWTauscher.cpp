/*
 * Edits a heat exchanger: its data at full and part load, the shape and size of both connections,
 * the transition and the position. OnInitDialog binds the fields to the exchanger, while the list
 * choices pass through index members that UpdateData moves between the combo boxes and the model.
 * One field may serve several values, so the change handlers store the page, swap the value behind
 * the field and load it again. The position also decides whether the host shows the split page
 * beside this one. On closing, the split page is committed first, then the status is set, and the
 * connectors are computed only without an error.
 */
#include "pages/CDlgWTauscher.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/CAufBauE.h"
#include "pages/CDlgSplittRohr.h"
#include "pages/CDlgZeta.h"
#include "pages/PageLayout.h"
#include "pages/PageSupport.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "settings/DocQuery.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

enum : int {
    kWTauscherGroupValues = 1310,
    kGroupInlet = 1311,
    kWTauscherGroupOutlet = 1312,
    kWTauscherGroupTransition = 1454,
    kWTauscherGroupPlace = 1519,
    kFormE = 1574,
    kDE = 1047,
    kLw2E = 1048,
    kLabelE1 = 1575,
    kLabelE2 = 1577,
    kUnitE2 = 1050,
    kFormA = 122,
    kDA = 1051,
    kLw2A = 1052,
    kLabelA1 = 1576,
    kLabelA2 = 128,
    kUnitA2 = 1054,
    kWTauscherTransition = 1157,
    kTransitionEdit = 1104,
    kTransitionLabel = 1578,
    kTransitionUnit = 1579,
    kWTauscherPosition = 1217,
    kTwTL = 1036,
    kPwTL = 1039,
    kVTL = 1044,
    kWTauscherHersteller = 1571,
};
constexpr UINT kWTauscherHelpContext = 202;
// The number put into the text of each transition entry, by its list index: entry 2 gets 425.
constexpr int kBitmaps[4] = {453, 424, 425, 409};

} // namespace

CDlgWTauscher::CDlgWTauscher(Data &data)
    : COrvDialog(kTemplateId, nullptr, &data.GetWTauscher(), 0), m_Data(data) {
    for (int id : {kWTauscherGroupValues, kGroupInlet, kWTauscherGroupOutlet, kWTauscherGroupTransition,
                   kWTauscherGroupPlace})
        AddBlueTextId(id);
    m_nHelpContext = kWTauscherHelpContext;
    RegisterTransitionPictures();
    BuildControls();
}

CDlgWTauscher::~CDlgWTauscher() = default;

void CDlgWTauscher::BuildControls() {
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(4);

    // manufacturer data and the load values side by side
    QGridLayout *grid = nullptr;
    QGroupBox *values = MakeGroup(this, kWTauscherGroupValues, "Kennwerte", &grid);
    // The grid pointer is captured by value, so this helper keeps to the values group although the
    // same variable is pointed at other groups further down.
    auto textRow = [values, grid](int row, const char *label, int id) {
        QLabel *l = MakeStatic(values, 0, Qt8(label));
        grid->addWidget(l, row, 0);
        auto *edit = new CParsedEdit(values);
        SetDlgCtrlID(edit, id);
        l->setBuddy(edit);
        grid->addWidget(edit, row, 1, 1, 4);
    };
    textRow(0, "&Hersteller", kWTauscherHersteller);
    textRow(1, "T&yp", 1109);
    textRow(2, "&Baujahr", 1110);
    grid->addWidget(MakeStatic(values, 0, Qt8("Volllast")), 3, 1, Qt::AlignCenter);
    grid->addWidget(MakeStatic(values, 0, Qt8("Teillast")), 3, 2, Qt::AlignCenter);
    const struct {
        const char *label;
        int full, part, unit;
    } loads[3] = {{"Austritts&temperatur", 1572, kTwTL, 1573},
                  {"&Förderdruck", 1038, kPwTL, 1042},
                  {"Volumenstrom", 1043, kVTL, 1046}};
    // Rows 0 to 2 hold the texts and row 3 the headings, so the loads start at row 4: the pressure
    // (i = 1) lies in row 5, full load in column 1, part load in column 2.
    for (int i = 0; i < 3; ++i) {
        QLabel *l = MakeStatic(values, 0, Qt8(loads[i].label));
        grid->addWidget(l, 4 + i, 0);
        for (int c = 0; c < 2; ++c) {
            auto *edit = new CParsedEdit(values);
            if (c == 0)
                l->setBuddy(edit);
            SetDlgCtrlID(edit, c == 0 ? loads[i].full : loads[i].part);
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000*")) + 12);
            edit->setAlignment(Qt::AlignRight);
            grid->addWidget(edit, 4 + i, 1 + c);
        }
        QLabel *unit = MakeStatic(values, loads[i].unit, QString());
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("m³/h")));
        grid->addWidget(unit, 4 + i, 3);
    }
    grid->setColumnStretch(4, 1);
    page->addWidget(values);

    // the two connections
    auto connection = [this](int groupId, const char *caption, int formId, int firstLabel, int firstEdit,
                             int firstUnit, int secondLabel, int secondEdit, int secondUnit,
                             CMyComboBox **form) {
        // Inlet and outlet are built alike and differ only in their ids. The created combo box is
        // handed back through the last argument, so the member is set before its signal is
        // connected below.
        QGridLayout *g = nullptr;
        QGroupBox *box = MakeGroup(this, groupId, caption, &g);
        g->addWidget(MakeStatic(box, 0, Qt8("Form")), 0, 0);
        *form = new CMyComboBox(box);
        SetDlgCtrlID(*form, formId);
        for (const char *s : {"rund", "quadratisch", "rechteckig", "oval"})
            (*form)->addItem(Qt8(s));
        g->addWidget(*form, 0, 1, 1, 2);
        // the sizes are metres whatever the value shows in its own unit static
        AddFieldRow(g, 1, firstLabel, "&Durchmesser", firstEdit, firstUnit).unit->setText(Qt8("m"));
        AddFieldRow(g, 2, secondLabel, "lichte Weite 2", secondEdit, secondUnit).unit->setText(Qt8("m"));
        g->setRowStretch(3, 1);
        return box;
    };
    auto *middle = new QHBoxLayout;
    middle->addWidget(connection(kGroupInlet, "Stutzen &Eintritt", kFormE, kLabelE1, kDE, 1049, kLabelE2,
                                 kLw2E, kUnitE2, &m_pFormE));
    middle->addWidget(connection(kWTauscherGroupOutlet, "Stutzen &Austritt", kFormA, kLabelA1, kDA, 1053,
                                 kLabelA2, kLw2A, kUnitA2, &m_pFormA));
    page->addLayout(middle);

    // the transition and the position
    auto *bottom = new QHBoxLayout;
    QGroupBox *transition =
        MakeGroup(this, kWTauscherGroupTransition, "Über&gang am Abschnittseintritt", &grid);
    m_pTransition = new CCustComboBox(transition);
    SetDlgCtrlID(m_pTransition, kWTauscherTransition);
    m_pTransition->setMinimumWidth(m_pTransition->fontMetrics().averageCharWidth() * 28);
    grid->addWidget(m_pTransition, 0, 0, 1, 3);
    FieldRow r = AddFieldRow(grid, 1, kTransitionLabel, "Winkel ", kTransitionEdit, kTransitionUnit);
    r.unit->setText(Qt8("°"));
    grid->setColumnStretch(2, 1);
    bottom->addWidget(transition);
    QGroupBox *place = MakeGroup(this, kWTauscherGroupPlace, "Einbauort", &grid);
    m_pPosition = new QComboBox(place);
    SetDlgCtrlID(m_pPosition, kWTauscherPosition);
    grid->addWidget(m_pPosition, 0, 0);
    grid->setRowStretch(1, 1);
    bottom->addWidget(place, 1);
    page->addLayout(bottom);
    page->addStretch();

    // activated is sent for a choice by the user only. The setCurrentIndex calls in UpdateData
    // therefore do not start these handlers, which would store and load the page again from within
    // a load.
    connect(m_pFormE, &QComboBox::activated, this, [this](int) { OnShapeChanged(true); });
    connect(m_pFormA, &QComboBox::activated, this, [this](int) { OnShapeChanged(false); });
    connect(m_pTransition, &QComboBox::activated, this, [this](int) { OnTransitionChanged(); });
    connect(m_pPosition, &QComboBox::activated, this, [this](int) { OnPositionChanged(); });
}

bool CDlgWTauscher::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CWTauscher &w = Exchanger();
    CZeta &z = w.m_Zeta;
    const struct {
        int id;
        CWerte *value;
    } bound[] = {{kWTauscherHersteller, &w.m_Hersteller},
                 {1109, &w.m_Typ},
                 {1110, &w.m_Baujahr},
                 {1572, &w.m_TwVL},
                 {1038, &w.m_PwVL},
                 {1043, &w.m_VVL},
                 {kTwTL, &w.m_TwTL},
                 {kPwTL, &w.m_PwTL},
                 {kVTL, &w.m_VTL},
                 {kDE, &w.m_DE},
                 {kLw2E, &w.m_Lw2E},
                 {kDA, &w.m_DA},
                 {kLw2A, &w.m_Lw2A},
                 {kTransitionEdit, &z.m_GKWinkel}};
    for (const auto &b : bound)
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, b.id)))
            edit->AttachToItem(b.value, this);
    // Both volume flows are shown but cannot be typed into.
    for (int id : {int(1043), int(kVTL)})
        if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, id)))
            edit->SetReadOnlyState(true);
    m_pFormE->AttachToItem(&w.m_FormE, this, 0, true, 0, 0, false);
    m_pFormA->AttachToItem(&w.m_FormA, this, 0, true, 0, 0, false);
    m_pTransition->AttachToItem(&z.m_GKModus, this, 0, true, 0, 0, false);
    // With a language set, the built-in German shape names are replaced by the four strings 196 to
    // 199; their order has to stay the same, because the index is the stored shape.
    if (!theApp.GetProfileString("Global", "SprachKZ", "").IsEmpty()) {
        FillComboFromStrings(kFormE, 196, 199);
        FillComboFromStrings(kFormA, 196, 199);
    }
    m_pTransition->m_nItemHeight32 = 20;
    for (CWerte *v : std::initializer_list<CWerte *>{&w.m_Hersteller, &w.m_Typ, &w.m_Baujahr, &w.m_TwVL,
                                                     &w.m_PwVL, &w.m_VVL, &w.m_TwTL, &w.m_PwTL, &w.m_VTL,
                                                     &w.m_DE, &w.m_Lw2E, &w.m_DA, &w.m_Lw2A, &z.m_GKWinkel})
        AddValue(v);
    m_pTransition->clear();
    m_pTransition->m_Entries.clear();
    // Entry i takes string 10586 + i, with its number from kBitmaps filled into the text: i = 1
    // gives string 10587 with 424.
    for (int i = 0; i < 4; ++i)
        m_pTransition->AddString(
            CString::Formatted(LoadStringId(10586 + static_cast<unsigned>(i)).c_str(), kBitmaps[i]));
    // the positions: in the connecting piece (when there is one) or in the vertical section
    m_pPosition->clear();
    const CAufBauE *a = Aufbau();
    if (!a || a->m_AbsVerb.GetValue() != -1)
        m_pPosition->addItem(ToQString(LoadStringId(10764)), 1);
    m_pPosition->addItem(ToQString(LoadStringId(10765)), 2);
    // The list index is not the position itself, which is kept as item data. Without a connecting
    // piece the vertical section (2) is the only entry and has index 0. A stored position that is
    // not offered leaves -1, so nothing is selected.
    m_Data.m_nOrtIndex = -1;
    for (int i = 0; i < m_pPosition->count(); ++i)
        if (m_pPosition->itemData(i).toInt() == m_Data.m_nEinbauort)
            m_Data.m_nOrtIndex = i;
    m_nFormE = w.m_FormE.GetValue();
    m_nFormA = w.m_FormA.GetValue();
    m_nTransition = z.m_GKModus.GetValue();
    // The loaded state has to be in the controls before the handlers below run. They begin with a
    // store, and the freshly filled lists would otherwise put their own current entry over the
    // shape, transition and position of the exchanger.
    ExchangeValues(false);
    // Without part load the three part-load fields are switched off, but they stay bound and
    // visible.
    if (!w.m_Teillast)
        for (int id : {kTwTL, kPwTL, kVTL})
            if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, id)))
                edit->EnableItem(false);
    // the one edit serves the angle or the coefficient, as the transition asks
    z.m_GKZeta.SetControlId(kTransitionEdit);
    // The handlers are called once by hand to bring labels, visible fields and registered values
    // into line with the loaded choices.
    OnTransitionChanged();
    OnShapeChanged(true);
    OnShapeChanged(false);
    // Posted, not called: the position is evaluated after this initialisation has returned. Its
    // handler sends messages to the host and may refresh the split page, which should meet a
    // finished page.
    PostMessage(this, WM_COMMAND,
                static_cast<WPARAM>(kWTauscherPosition | (static_cast<int>(CBN_SELCHANGE) << 16)), 0);
    if (QWidget *first = GetDlgItem(this, kWTauscherHersteller))
        first->setFocus();
    return result;
}

// An index of -1 means that a list has no choice; the member then keeps its last index, and that
// one is written to the exchanger.
bool CDlgWTauscher::UpdateData(bool save) {
    CWTauscher &w = Exchanger();
    if (save) {
        if (m_pFormE->currentIndex() >= 0)
            m_nFormE = m_pFormE->currentIndex();
        if (m_pFormA->currentIndex() >= 0)
            m_nFormA = m_pFormA->currentIndex();
        if (m_pTransition->currentIndex() >= 0)
            m_nTransition = m_pTransition->currentIndex();
        // Only the list index is taken here. The position itself, m_nEinbauort, changes in
        // OnPositionChanged.
        if (m_pPosition->currentIndex() >= 0)
            m_Data.m_nOrtIndex = m_pPosition->currentIndex();
        w.m_FormE.SetValue(static_cast<short>(m_nFormE));
        w.m_FormA.SetValue(static_cast<short>(m_nFormA));
        w.m_Zeta.m_GKModus.SetValue(static_cast<short>(m_nTransition));
    } else {
        m_pFormE->setCurrentIndex(m_nFormE);
        m_pFormA->setCurrentIndex(m_nFormA);
        m_pTransition->setCurrentIndex(m_nTransition);
        m_pPosition->setCurrentIndex(m_Data.m_nOrtIndex);
    }
    return true;
}

// The first field of a connection shows the diameter for shape 0 and the first side for the
// others; the second field appears from shape 2 on. For shape 3 at the outlet, m_Lw1A goes into
// the field kDA and m_Lw2A is registered with it. The index member must be up to date, so
// OnShapeChanged stores the page first.
void CDlgWTauscher::UpdateConnectionShape(bool inlet) {
    CWTauscher &w = Exchanger();
    const int shape = inlet ? m_nFormE : m_nFormA;
    CWDouble &d = inlet ? w.m_DE : w.m_DA;
    CWDouble &s1 = inlet ? w.m_Lw1E : w.m_Lw1A;
    CWDouble &s2 = inlet ? w.m_Lw2E : w.m_Lw2A;
    const int firstEdit = inlet ? kDE : kDA;
    const int firstLabel = inlet ? kLabelE1 : kLabelA1;
    const int secondIds[3] = {inlet ? kLabelE2 : kLabelA2, inlet ? kLw2E : kLw2A, inlet ? kUnitE2 : kUnitA2};
    SetWindowText(GetDlgItem(this, firstLabel), LoadStringId(shape == 0 ? 8 : shape == 1 ? 9 : 10));
    const bool two = shape >= 2;
    for (int id : secondIds)
        Show(this, id, two);
    if (two)
        SetWindowText(GetDlgItem(this, secondIds[0]), LoadStringId(11));
    // Removing all three before adding keeps a size of the former shape out of the list and avoids
    // double entries when the shape is chosen again.
    for (CWerte *v : {static_cast<CWerte *>(&d), static_cast<CWerte *>(&s1), static_cast<CWerte *>(&s2)})
        RemoveValue(v);
    CWerte *first = shape == 0 ? static_cast<CWerte *>(&d) : &s1;
    AddValue(first);
    if (two)
        AddValue(&s2);
    if (auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, firstEdit)))
        edit->AttachToItem(first, this);
}

// The store puts the typed size into the value still bound and fetches the new shape index; only
// then may the field change its value. The load shows the new one.
void CDlgWTauscher::OnShapeChanged(bool inlet) {
    ExchangeValues(true);
    UpdateConnectionShape(inlet);
    ExchangeValues(false);
}

// One field holds the angle for transition 1 and the coefficient for transition 2; otherwise it is
// hidden. Both values are taken out of the list first, so at most the one in use is registered
// afterwards.
void CDlgWTauscher::OnTransitionChanged() {
    ExchangeValues(true);
    CZeta &z = Exchanger().m_Zeta;
    auto *edit = dynamic_cast<CParsedEdit *>(GetDlgItem(this, kTransitionEdit));
    RemoveValue(&z.m_GKWinkel);
    RemoveValue(&z.m_GKZeta);
    switch (m_nTransition) {
    case 1:
        SetWindowText(GetDlgItem(this, kTransitionLabel), LoadStringId(10170));
        for (int id : {kTransitionLabel, kTransitionUnit, kTransitionEdit})
            Show(this, id, true);
        AddValue(&z.m_GKWinkel);
        if (edit)
            edit->AttachToItem(&z.m_GKWinkel, this);
        // A coefficient entered under transition 2 must not live on here: it is set to zero and
        // marked as a result, no longer as an input.
        z.m_GKZeta.SetValue(0.0);
        z.m_GKZeta.SetState(WS_ERGEBNIS);
        break;
    case 2:
        SetWindowText(GetDlgItem(this, kTransitionLabel), LoadStringId(10171));
        Show(this, kTransitionLabel, true);
        Show(this, kTransitionUnit, false);
        Show(this, kTransitionEdit, true);
        AddValue(&z.m_GKZeta);
        if (edit)
            edit->AttachToItem(&z.m_GKZeta, this);
        z.m_GKZeta.SetState(WS_EINGABE);
        break;
    // Transitions 0 and 3 need no entry, so neither value is registered.
    default:
        for (int id : {kTransitionLabel, kTransitionUnit, kTransitionEdit})
            Show(this, id, false);
        z.m_GKZeta.SetValue(0.0);
        z.m_GKZeta.SetState(WS_ERGEBNIS);
        break;
    }
    ExchangeValues(false);
}

// Carries the chosen position into the page's data and lets the split page follow. An empty choice
// ends the handler after the store and leaves the former position in force.
void CDlgWTauscher::OnPositionChanged() {
    ExchangeValues(true);
    const int sel = m_pPosition->currentIndex();
    if (sel < 0)
        return;
    m_Data.m_nOrtIndex = sel;
    m_Data.m_nEinbauort = m_pPosition->itemData(sel).toInt();
    // The split data are built for the position just set, so this comes after both members are
    // written. If they cannot be filled, the host takes the sub-item away and nothing is refreshed
    // or shown.
    if (!m_Data.FillSplitFromPipes()) {
        SendMessage(m_pHost, WM_VRQ_REMOVESUBITEM, static_cast<WPARAM>(kItemLage), 0);
        return;
    }
    if (CDlgSplittRohr *split = SplitWindow())
        split->RefreshPage();
    SendMessage(m_pHost, WM_VRQ_SHOWSUBITEM, 0, 0);
}

// Null when no split page stands beside this one; both callers test for it.
CDlgSplittRohr *CDlgWTauscher::SplitWindow() const {
    return CDlgSplittRohr::Beside(this, m_Data.m_pSplitt);
}

void CDlgWTauscher::UpdateTreeItem(QWidget *tree, void *item) {
    CDlgSplittRohr::AddLageItem(tree, item, kItemLage);
}

// Receives the message posted at the end of OnInitDialog. A choice by the user does not come this
// way but through the signal of the combo box.
LRESULT CDlgWTauscher::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && static_cast<int>(wParam & 0xFFFF) == kWTauscherPosition &&
        (wParam >> 16) == CBN_SELCHANGE) {
        OnPositionChanged();
        return 1;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

// Stores this page, then the split: through its window when there is one, because that may hold
// entries not yet stored, otherwise directly on the data. The check follows, so it sees the final
// values.
void CDlgWTauscher::CloseWithResult() {
    ExchangeValues(true);
    if (CDlgSplittRohr *split = SplitWindow())
        split->CommitValues();
    else if (m_Data.m_pSplitt)
        m_Data.m_pSplitt->Commit();
    CWTauscher &w = Exchanger();
    // A result of 2 from the check is an error; other results count as good. An error already
    // recorded in the resistances also makes the exchanger faulty, even if the fields of this page
    // pass.
    int status = CheckValues() == 2 ? VRQ_FEHLER : VRQ_OK;
    if (status == VRQ_OK && w.m_Zeta.GetOwnerStatus() == VRQ_FEHLER)
        status = VRQ_FEHLER;
    w.SetOwnerStatus(status);
    if (status == VRQ_OK)
        w.ComputeConnectors();
    // With a host the result goes there together with the page's template id, and the host does
    // the closing; without one the dialog ends itself.
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult),
                    static_cast<LPARAM>(kTemplateId));
    else
        done(m_nResult);
}

// Leaving without a result uses code 2 and stores nothing here; a host is given the page's
// pointer.
void CDlgWTauscher::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
