#include "dbdialogs/CDlgSonstBearb.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dbdialogs/CTabListBox.h"
#include "platform/qt/CDC.h"
#include "platform/qt/QtText.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "uilib/CDiskTextValidator.h"
#include "values/CBauartTable.h"
#include "values/CDatenbank.h"
#include "values/CInfoDBTable.h"
#include "values/CMaterialTable.h"
#include "values/CSonstTable.h"
#include "values/CZetaZubTable.h"
#include "values/DbColumns.h"

namespace {

enum : int {
    kSonstIdList = 1537,
    kIdText = 1539,
    kIdFirstRadio = 1615,
    kIdTakeOver = 1538,
    kSonstIdDelete = 3,
};

} // namespace

CDlgSonstBearb::CDlgSonstBearb(QWidget *parent) : CVRQDialog(1537, parent, nullptr, 0) {
    setWindowTitle(Qt8("Dialog"));
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    m_pList = new CTabListBox(this);
    SetDlgCtrlID(m_pList, kSonstIdList);
    m_pList->setMinimumSize(fontMetrics().averageCharWidth() * 50, fontMetrics().height() * 16);
    // the entry shown is the one selected: a click makes the clicked entry current before it
    // selects it, so the current row alone would still name no selection
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelectEntry(); });
    left->addWidget(m_pList, 1);
    m_pLine = new QLineEdit(this);
    SetDlgCtrlID(m_pLine, kIdText);
    // a character the table cannot hold is refused where it is typed, and named
    CDiskTextValidator::Attach(m_pLine);
    m_pMemo = new QPlainTextEdit(this);
    m_pMemo->setMinimumHeight(fontMetrics().height() * 6);
    m_pMemo->hide();
    left->addWidget(m_pLine);
    left->addWidget(m_pMemo);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *group = new QButtonGroup(this);
    const char *names[] = {"Sonstiges", "Material", "Bauart", "Info-Texte", "Zusätze"};
    for (int i = 0; i < 5; ++i) {
        auto *radio = new QRadioButton(Qt8(names[i]), this);
        SetDlgCtrlID(radio, kIdFirstRadio + i);
        group->addButton(radio, i);
        right->addWidget(radio);
        m_Radios.push_back(radio);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int) { FillList(); });
    right->addSpacing(fontMetrics().height());
    right->addWidget(MakeButton(kIdTakeOver, Qt8("Übernahme")));
    right->addWidget(MakeButton(kSonstIdDelete, Qt8("Löschen")));
    right->addStretch();
    QPushButton *ok = MakeButton(1, Qt8("OK"));
    ok->setDefault(true);
    right->addWidget(ok);
    layout->addLayout(right);
}

CDbTable *CDlgSonstBearb::Table() const {
    CDbTable *t = nullptr;
    switch (m_nTabelle) {
    case 0:
        t = theDatenbank.SONST.get();
        break;
    case 1:
        t = theDatenbank.MATERIAL.get();
        break;
    case 2:
        t = theDatenbank.BAUART.get();
        break;
    case 3:
        t = theDatenbank.INFODB.get();
        break;
    case 4:
        t = theDatenbank.ZETAZUB.get();
        break;
    default:
        break;
    }
    return t && t->IsOpen() ? t : nullptr;
}

const char *CDlgSonstBearb::Column() const {
    switch (m_nTabelle) {
    case 2:
        return "BEZEICHNUN";
    case 3:
        return "INFO";
    default:
        return "BEZ";
    }
}

CString CDlgSonstBearb::ListText(CDbTable &t) const {
    if (IsInfo())
        return CString::Formatted("%d", static_cast<int>(Field4(t.Data(), "INFOID").getDouble()));
    return ReadFieldTrimmed(Field4(t.Data(), Column()));
}

bool CDlgSonstBearb::UpdateData(bool save) {
    if (save) {
        m_strText = FromQString(IsInfo() ? m_pMemo->toPlainText() : m_pLine->text());
        // the texts keep their line ends as stored, "\r\n", which the editor shows as "\n"
        if (IsInfo()) {
            m_strText.Replace("\r\n", "\n");
            m_strText.Replace("\n", "\r\n");
        }
        for (size_t i = 0; i < m_Radios.size(); ++i)
            if (m_Radios[i]->isChecked())
                m_nTabelle = static_cast<int>(i);
    } else {
        m_pLine->setText(ToQString(m_strText));
        m_pMemo->setPlainText(ToQString(m_strText));
        if (m_nTabelle >= 0 && m_nTabelle < static_cast<int>(m_Radios.size()))
            m_Radios[static_cast<size_t>(m_nTabelle)]->setChecked(true);
    }
    return true;
}

bool CDlgSonstBearb::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    m_nTabelle = 0;
    UpdateData(false);
    FillList();
    return result;
}

void CDlgSonstBearb::FillList() {
    UpdateData(true);
    m_pList->blockSignals(true);
    m_pList->clear();
    m_pList->blockSignals(false);
    // the info texts are edited in a field of several lines that takes Enter
    QWidget *line = m_pLine, *memo = m_pMemo;
    SetDlgCtrlID(IsInfo() ? line : memo, 0);
    SetDlgCtrlID(IsInfo() ? memo : line, kIdText);
    m_pLine->setVisible(!IsInfo());
    m_pMemo->setVisible(IsInfo());
    m_strText.Empty();
    UpdateData(false);
    CDbTable *t = Table();
    if (!t)
        return;
    Data4 &d = t->Data();
    // a name is as long as its column holds: the edit takes no more
    if (!IsInfo()) {
        const Field4 column(d, Column());
        m_pLine->setMaxLength(column.isValid() && column.len() > 0 ? column.len() : 32767);
    }
    m_pList->blockSignals(true);
    // records marked deleted are gone for the user, whether or not the table is packed yet
    for (long r = 1; r <= d.recCount(); ++r) {
        if (d.go(r) != r4success)
            break;
        if (!d.deleted())
            m_pList->AddString(ListText(*t), r);
    }
    m_pList->blockSignals(false);
}

void CDlgSonstBearb::OnSelectEntry() {
    const int sel = m_pList->GetCurSel();
    if (sel < 0) {
        m_strText.Empty();
    } else if (IsInfo()) {
        CDbTable *t = Table();
        if (t && t->Data().go(m_pList->GetItemData(sel)) == r4success) {
            m_strText = ReadFieldTrimmed(Field4(t->Data(), Column()));
            m_strText.Replace("\r\n", "\n");
        }
    } else {
        m_strText = m_pList->GetText(sel);
    }
    const int table = m_nTabelle;
    UpdateData(false);
    m_nTabelle = table;
    QWidget *edit = IsInfo() ? static_cast<QWidget *>(m_pMemo) : m_pLine;
    edit->setFocus();
}

void CDlgSonstBearb::OnTakeOver() {
    const int sel = m_pList->GetCurSel();
    CDbTable *t = Table();
    if (sel < 0 || !t)
        return;
    UpdateData(true);
    // an emptied edit is no new name: one slip would erase an entry of a shared table for good
    CString trimmed = m_strText;
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        MessageBeep();
        return;
    }
    // the memo of the info texts has no check while it is typed: its text is checked here, and
    // nothing is written that the table would store as "?"
    if (const QString refusal = CDiskTextValidator::RefusalText(ToQString(m_strText)); !refusal.isEmpty()) {
        AfxMessageBox(FromQString(refusal), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const long rec = m_pList->GetItemData(sel);
    if (t->Data().go(rec) != r4success)
        return;
    Field4 column(t->Data(), Column());
    AssignFieldString(column, m_strText);
    t->Data().flush();
    m_pList->blockSignals(true);
    if (!IsInfo()) {
        m_pList->DeleteString(sel);
        // the entry stays at its place, now with the new text (the list is not sorted)
        m_pList->insertItem(sel, ToQString(ReadFieldTrimmed(column)));
        m_pList->item(sel)->setData(Qt::UserRole, static_cast<qlonglong>(rec));
    }
    m_pList->blockSignals(false);
    // on to the next entry; past the last one nothing is shown
    m_pList->SetCurSel(sel + 1);
    OnSelectEntry();
}

void CDlgSonstBearb::OnDelete() {
    const int sel = m_pList->GetCurSel();
    CDbTable *t = Table();
    if (sel < 0 || !t)
        return;
    if (t->Data().go(m_pList->GetItemData(sel)) != r4success)
        return;
    t->Data().deleteRec();
    t->Data().flush();
    m_pList->blockSignals(true);
    m_pList->DeleteString(sel);
    m_pList->SetCurSel(sel);
    m_pList->blockSignals(false);
    OnSelectEntry();
}

bool CDlgSonstBearb::OnCommand(int id) {
    if (id == kIdTakeOver) {
        OnTakeOver();
        return true;
    }
    return false;
}

LRESULT CDlgSonstBearb::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // button 3 is "Löschen" here, not the dialogs' "back"
    if (message == WM_COMMAND && (wParam & 0xFFFF) == kSonstIdDelete) {
        OnDelete();
        return 1;
    }
    return CVRQDialog::WindowProc(message, wParam, lParam);
}

void CDlgSonstBearb::OnOK() {
    for (auto *table : std::initializer_list<CDbTable *>{
             theDatenbank.SONST.get(), theDatenbank.MATERIAL.get(), theDatenbank.BAUART.get(),
             theDatenbank.INFODB.get(), theDatenbank.ZETAZUB.get()}) {
        if (table && table->IsOpen()) {
            table->Data().pack();
            table->Data().reindex();
        }
    }
    done(1);
}
