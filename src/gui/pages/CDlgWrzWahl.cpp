#include "pages/CDlgWrzWahl.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "document/COrvalinDoc.h"
#include "pages/PageLayout.h"
#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "settings/DocQuery.h"

namespace orvui {

namespace {

COrvalinDoc *Doc() {
    return dynamic_cast<COrvalinDoc *>(DocQuery::Document());
}

// The fields of a row (or of the heads) in the list's columns, so that they stand under each
// other in the list's fixed-width font.
QString Columns(const QStringList &fields) {
    static constexpr int kStarts[] = {0, 8, 30, 52};
    QString out;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out = out.leftJustified(std::max<int>(kStarts[std::min(i, 3)], static_cast<int>(out.size()) + 1));
        out += fields[i];
    }
    return out;
}

} // namespace

CDlgWrzWahl::CDlgWrzWahl(QWidget *parent, CWaerme *current)
    : COrvDialog(kTemplateId, parent, nullptr, 1), m_pCurrent(current) {
    setWindowTitle(Qt8("Feuerstätte tauschen"));
    for (int id : {1310, 1311})
        AddBlueTextId(id);
    auto *page = new QVBoxLayout(this);
    QGridLayout *grid = nullptr;
    QGroupBox *hint = MakeGroup(this, 1310, "Hinweis", &grid);
    QLabel *text =
        MakeStatic(hint, IDC_HINWEIS,
                   Qt8("Wählen Sie aus der Liste den Wärme-\nerzeuger aus, dessen Daten Sie übernehmen "
                       "wollen.\n\nWählen Sie Vertauschen, um den aktuellen Wärmeerzeuger mit dem "
                       "ausgewählten zu vertauschen."));
    text->setWordWrap(true);
    grid->addWidget(text, 0, 0);
    page->addWidget(hint);
    QGroupBox *list = MakeGroup(this, 1311, "Belegung", &grid);
    QLabel *heads =
        MakeStatic(list, 0, Columns({QString(), Qt8("Hersteller"), Qt8("Typ"), Qt8("Leistung [kW]")}));
    heads->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(heads, 0, 0);
    m_pList = new QListWidget(list);
    SetDlgCtrlID(m_pList, IDC_LIST);
    m_pList->setMinimumSize(460, 140);
    m_pList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    grid->addWidget(m_pList, 1, 0);
    page->addWidget(list);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(IDC_UEBERNAHME, Qt8("Über&nahme")));
    buttons->addWidget(MakeButton(IDC_TAUSCHEN, Qt8("&Vertauschen")));
    buttons->addWidget(MakeButton(2, Qt8("Abbruch")));
    page->addLayout(buttons);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnTakeOver(); });
}

CString CDlgWrzWahl::RowText(const CWaerme &w) {
    return CString::Formatted("%d.%d\t%s\t%s\t%.1f", w.GetId1(), w.GetId2(),
                              w.m_Hersteller.GetValue().c_str(), w.m_Typ.GetValue().c_str(),
                              w.m_Qn.GetValue());
}

bool CDlgWrzWahl::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    FillList();
    return result;
}

void CDlgWrzWahl::FillList() {
    m_pList->clear();
    m_nCurrentIndex = -1;
    COrvalinDoc *doc = Doc();
    if (!doc || !m_pCurrent)
        return;
    for (int i = 0; i < doc->Waerme().GetSize(); ++i) {
        const CWaerme *w = doc->Waerme().GetAtOrNull(i);
        if (!w)
            continue;
        if (w->GetId1() == m_pCurrent->GetId1() && w->GetId2() == m_pCurrent->GetId2()) {
            m_nCurrentIndex = i;
            continue;
        }
        auto *item = new QListWidgetItem(Columns(ToQString(RowText(*w)).split('\t')), m_pList);
        item->setData(Qt::UserRole, i);
    }
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(m_pList->count() - 1);
}

void CDlgWrzWahl::OnTakeOver() {
    COrvalinDoc *doc = Doc();
    QListWidgetItem *item = m_pList->currentItem();
    m_pResult = m_pCurrent;
    if (doc && item)
        if (CWaerme *w = doc->Waerme().GetAtOrNull(item->data(Qt::UserRole).toInt()))
            m_pResult = w;
    FillList();
    done(1);
}

void CDlgWrzWahl::OnSwap() {
    COrvalinDoc *doc = Doc();
    QListWidgetItem *item = m_pList->currentItem();
    m_pResult = m_pCurrent;
    CWaerme *current = doc ? doc->Waerme().GetAtOrNull(m_nCurrentIndex) : nullptr;
    CWaerme *other = doc && item ? doc->Waerme().GetAtOrNull(item->data(Qt::UserRole).toInt()) : nullptr;
    if (current && other && current != other) {
        // each keeps its place in the installation and takes the other's data; the current
        // appliance's data are those of the page's working copy, with what was just typed
        CWaerme saved;
        saved.CopyFrom(*other);
        const int o1 = other->GetId1(), o2 = other->GetId2();
        const int c1 = current->GetId1(), c2 = current->GetId2();
        other->CopyFrom(*m_pCurrent);
        other->SetId(o1, o2);
        // The working copy marks itself unchecked once anything on the page changed, which for
        // a stored appliance means "new": the other one would open as new, with the maker and
        // fuel of a fresh appliance. What it takes was entered: it is checked here.
        if (other->GetOwnerStatus() == VRQ_UNGEPRUEFT)
            other->SetOwnerStatus(other->CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
        current->CopyFrom(saved);
        current->SetId(c1, c2);
        m_pResult = current;
        DocQuery::SetModified(false);
    }
    FillList();
    done(1);
}

bool CDlgWrzWahl::OnCommand(int id) {
    if (id == IDC_UEBERNAHME) {
        OnTakeOver();
        return true;
    }
    if (id == IDC_TAUSCHEN) {
        OnSwap();
        return true;
    }
    return COrvDialog::OnCommand(id);
}

bool CDlgWrzWahl::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                    bool &hasBackground) {
    if (GetDlgCtrlID(control) == IDC_HINWEIS) {
        text = RGB(128, 0, 0);
        hasText = true;
        hasBackground = false;
        return true;
    }
    return COrvDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

} // namespace orvui
