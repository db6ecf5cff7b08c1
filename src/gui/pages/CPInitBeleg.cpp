#include "pages/CPInitBeleg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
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
    kBelegGroup = 1665,
    kCount = 1215,
    kBelegList = 1762,
    kSink = 1218,
    kSketch = 1390,
    kValveHeading = 1774,
    // the row
    kBelegRowNumber = 1763,
    kRowAppliances = 1216,
    kBelegRowKind = 1217,
    kRowValve = 1218,
};
constexpr int kBelegVisibleRows = 6;
// The columns of a row and of the headings above the list.
constexpr int kColumnX[4] = {4, 48, 124, 230};
constexpr int kColumnW[4] = {36, 66, 96, 66};
constexpr int kBelegRowHeight = 28;
constexpr int kBelegRowWidth = 304;
// The tree items of the make-up's pages (their page index) and the texts they carry.
constexpr int kItemComponents = 4;
constexpr int kItemsMulti[3] = {2, 3, 5};

CWShort *Item(std::vector<CWShort> &v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

int ValueOf(std::vector<CWShort> &v, int i) {
    CWShort *w = Item(v, i);
    return w ? w->GetValue() : 0;
}

void SetValueOf(std::vector<CWShort> &v, int i, int value) {
    if (CWShort *w = Item(v, i))
        w->SetValue(value);
}

QComboBox *MakeRowCombo(QWidget *row, int id, int column) {
    auto *c = new QComboBox(row);
    SetDlgCtrlID(c, id);
    c->setGeometry(kColumnX[column], 3, kColumnW[column], kBelegRowHeight - 6);
    return c;
}

} // namespace

// --------------------------------------------------------------------------- row

CDlgBelegung::CDlgBelegung(CAufBauE &copy, int maxAppliances) : CListDialog(543, nullptr), m_Copy(copy) {
    resize(kBelegRowWidth, kBelegRowHeight);
    m_pNumber = new QLineEdit(this);
    SetDlgCtrlID(m_pNumber, kBelegRowNumber);
    m_pNumber->setReadOnly(true);
    m_pNumber->setFocusPolicy(Qt::NoFocus);
    m_pNumber->setGeometry(kColumnX[0], 3, kColumnW[0], kBelegRowHeight - 6);
    m_pAppliances = MakeRowCombo(this, kRowAppliances, 1);
    for (int n = 1; n <= maxAppliances; ++n)
        m_pAppliances->addItem(QString::number(n));
    m_pKind = MakeRowCombo(this, kBelegRowKind, 2);
    m_pKind->addItems({Qt8("Kaskade"), Qt8("Sammler")});
    m_pValve = MakeRowCombo(this, kRowValve, 3);
    m_pValve->addItems({ToQString(LoadStringId(253)), ToQString(LoadStringId(252))});
    connect(m_pAppliances, &QComboBox::activated, this, [this](int) { OnAppliancesChanged(); });
    connect(m_pKind, &QComboBox::activated, this, [this](int) { OnKindChanged(); });
    connect(m_pValve, &QComboBox::activated, this, [this](int) { OnValveChanged(); });
}

void CDlgBelegung::SetRow(int index, bool exhaustAir) {
    m_nIndex = index;
    m_pNumber->setText(QString::number(index + 1));
    const int appliances = ValueOf(m_Copy.m_BelegAnzahl, index);
    m_pAppliances->setCurrentIndex(appliances - 1 < m_pAppliances->count() ? appliances - 1 : -1);
    m_pKind->setCurrentIndex(ValueOf(m_Copy.m_BelegArt, index) == 1 ? 1 : 0);
    m_pKind->setEnabled(appliances > 1);
    m_pValve->setCurrentIndex(ValueOf(m_Copy.m_BelegAbluftventil, index) == 1 ? 1 : 0);
    m_pValve->setEnabled(exhaustAir);
    show();
}

void CDlgBelegung::OnAppliancesChanged() {
    const int index = m_pAppliances->currentIndex();
    if (index < 0)
        return;
    SetValueOf(m_Copy.m_BelegAnzahl, m_nIndex, index + 1);
    m_pKind->setEnabled(index + 1 > 1);
    // the page that holds the list
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *page = dynamic_cast<COrvDialog *>(p)) {
            SendMessage(page, WM_VRQ_VALUEEDITED, 1, 0);
            break;
        }
}

void CDlgBelegung::OnKindChanged() {
    if (m_pKind->currentIndex() >= 0)
        SetValueOf(m_Copy.m_BelegArt, m_nIndex, m_pKind->currentIndex());
}

void CDlgBelegung::OnValveChanged() {
    if (m_pValve->currentIndex() >= 0)
        SetValueOf(m_Copy.m_BelegAbluftventil, m_nIndex, m_pValve->currentIndex());
}

// --------------------------------------------------------------------------- page

CPInitBeleg::CPInitBeleg(Data &data) : COrvDialog(kTemplateId, nullptr, data.GetAufBauE(), 0), m_Data(data) {
    AddBlueTextId(kBelegGroup);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, kBelegGroup, "Belegungstabelle", &grid);
    QLabel *countLabel = MakeStatic(group, 0, Qt8("Anzahl &Belegungen"));
    m_pCount = new QComboBox(group);
    SetDlgCtrlID(m_pCount, kCount);
    countLabel->setBuddy(m_pCount);
    grid->addWidget(countLabel, 0, 0);
    grid->addWidget(m_pCount, 0, 1, Qt::AlignLeft);

    // the headings over the columns of the rows
    auto *headings = new QWidget(group);
    headings->setFixedSize(kBelegRowWidth + 20, 18);
    const char *texts[4] = {"Bel.", "Anz.Fst.", "Verb.stück", "Abluft"};
    for (int c = 0; c < 4; ++c) {
        QLabel *h = MakeStatic(headings, c == 3 ? kValveHeading : 0, Qt8(texts[c]));
        h->setGeometry(kColumnX[c] + 2, 0, kColumnW[c] + 10, 18);
    }
    grid->addWidget(headings, 1, 0, 1, 2);
    m_pList = new CListDlg(group);
    SetDlgCtrlID(m_pList, kBelegList);
    m_pList->m_nVisibleRows = kBelegVisibleRows;
    m_pList->m_bFixedHeight = 1;
    m_pList->setFixedSize(kBelegRowWidth + 24, kBelegVisibleRows * kBelegRowHeight + 4);
    grid->addWidget(m_pList, 2, 0, 1, 2);
    // the focus sink: entering it is a Return on the page
    m_pSink = new QLineEdit(group);
    SetDlgCtrlID(m_pSink, kSink);
    m_pSink->setGeometry(0, 0, 0, 0);
    m_pSink->installEventFilter(this);
    grid->addWidget(new CMakeupSketch(group, *data.GetAufBauE(), CMakeupSketch::kNone), 0, 2, 4, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);
    page->addWidget(group, 1);
    connect(m_pCount, &QComboBox::activated, this, [this](int) { OnCountChanged(); });
}

CPInitBeleg::~CPInitBeleg() = default;

CAufBauE &CPInitBeleg::GetCopy() const {
    return *m_Data.GetAufBauE();
}

bool CPInitBeleg::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CAufBauE &a = GetCopy();
    m_pCount->clear();
    for (int n = 1; n <= a.GetBelegungen(); ++n)
        m_pCount->addItem(QString::number(n));
    m_pCount->setCurrentIndex(
        a.m_AnzBelegungen.GetValue() - 1 < m_pCount->count() ? a.m_AnzBelegungen.GetValue() - 1 : -1);
    return result;
}

void CPInitBeleg::showEvent(QShowEvent *e) {
    COrvDialog::showEvent(e);
    RebuildRows();
}

void CPInitBeleg::RebuildRows() {
    CAufBauE &a = GetCopy();
    m_pList->setEnabled(false);
    m_pList->clear();
    const int count = std::min(a.m_AnzBelegungen.GetValue(), a.GetBelegungen());
    for (int i = 0; i < count; ++i) {
        auto *row = new CDlgBelegung(a, a.GetBelegFst());
        m_pList->AddRowDialog(row);
        row->SetRow(i, a.m_AbgasAbluft.GetValue() != 0);
    }
    m_pList->setEnabled(true);
    if (m_pList->count() > 0)
        m_pList->SelectRow(0, false);
}

void CPInitBeleg::OnCountChanged() {
    CAufBauE &a = GetCopy();
    const int index = m_pCount->currentIndex();
    if (index < 0)
        return;
    a.m_AnzBelegungen.SetValue(index + 1);
    m_pList->setEnabled(false);
    const bool exhaustAir = a.m_AbgasAbluft.GetValue() != 0;
    while (m_pList->count() < index + 1) {
        const int i = m_pList->count();
        SetValueOf(a.m_BelegAnzahl, i, 1);
        auto *row = new CDlgBelegung(a, a.GetBelegFst());
        m_pList->AddRowDialog(row);
        row->SetRow(i, exhaustAir);
    }
    while (m_pList->count() > index + 1) {
        // an occupancy that goes leaves nothing behind
        const int i = m_pList->count() - 1;
        SetValueOf(a.m_BelegAnzahl, i, 0);
        SetValueOf(a.m_BelegArt, i, 0);
        SetValueOf(a.m_BelegAbluftventil, i, 0);
        delete m_pList->takeItem(i);
    }
    m_pList->setEnabled(true);
    UpdateStructure();
}

void CPInitBeleg::UpdateStructure() {
    CAufBauE &a = GetCopy();
    const bool multi = a.m_AnzBelegungen.GetValue() > 1 || a.GetAnzahl(0) > 1;
    const bool wasMulti = theApp
                              .QueryDocInfo(multi ? DI_SWITCH_TO_MULTI : DI_SWITCH_TO_SINGLE,
                                            multi ? a.m_AnzBelegungen.GetValue() : 0)
                              .AsInt() != 0;
    // the single project's connecting piece goes over with all its sections
    if (multi && !wasMulti)
        a.CountSingleVerbForMulti();
    if (m_pHost) {
        if (multi) {
            SendMessage(m_pHost, WM_VRQ_REMOVESUBITEM, kItemComponents, 0);
            for (int item : kItemsMulti)
                SendMessage(m_pHost, WM_VRQ_SHOWSUBITEM, static_cast<WPARAM>(item), 0);
        } else {
            for (int item : kItemsMulti)
                SendMessage(m_pHost, WM_VRQ_REMOVESUBITEM, static_cast<WPARAM>(item), 0);
            SendMessage(m_pHost, WM_VRQ_SHOWSUBITEM, kItemComponents, 0);
        }
    }
    if (QWidget *sketch = GetDlgItem(this, kSketch))
        sketch->update();
}

void CPInitBeleg::UpdateTreeItem(QWidget *tree, void *item) {
    auto *parent = static_cast<QTreeWidgetItem *>(item);
    if (!dynamic_cast<QTreeWidget *>(tree) || !parent)
        return;
    // the make-up adds its items to a model of the item's children; the new ones go over
    CTreeCtrl model;
    HTREEITEM root = model.InsertItem(FromQString(parent->text(0)));
    for (int c = 0; c < parent->childCount(); ++c)
        model.SetItemData(model.InsertItem(FromQString(parent->child(c)->text(0)), root),
                          static_cast<long>(parent->child(c)->data(0, Qt::UserRole).toLongLong()));
    GetCopy().InsertTreeItems(&model, root);
    int index = 0;
    for (HTREEITEM c = model.GetChildItem(root); c; c = model.GetNextSiblingItem(c), ++index) {
        if (index < parent->childCount())
            continue;
        auto *sub = new QTreeWidgetItem(parent, QStringList(ToQString(c->text)));
        sub->setData(0, Qt::UserRole, static_cast<qlonglong>(c->data));
        // a new page is not checked yet: the status its first sibling started with
        if (parent->childCount() > 1)
            sub->setIcon(0, parent->child(0)->icon(0));
    }
}

LRESULT CPInitBeleg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_VALUEEDITED && wParam == 1 && lParam == 0) {
        UpdateStructure();
        return 1;
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

bool CPInitBeleg::eventFilter(QObject *watched, QEvent *e) {
    if (watched == m_pSink && e->type() == QEvent::FocusIn) {
        QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return false;
    }
    return COrvDialog::eventFilter(watched, e);
}

void CPInitBeleg::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, static_cast<LPARAM>(kTemplateId));
    else
        done(2);
}

} // namespace orvui
