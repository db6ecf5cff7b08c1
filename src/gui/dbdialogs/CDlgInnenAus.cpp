#include "dbdialogs/CDlgInnenAus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/CRohr.h"
#include "dbdialogs/CDlgInnTHin.h"
#include "dbdialogs/CTabListBox.h"
#include "platform/ini/CIniFile.h"
#include "platform/mfc/NumberText.h"
#include "platform/qt/CDC.h"
#include "platform/qt/QtText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/DecimalSeparator.h"

namespace {

enum : int {
    kIdHeader = 1168,
    kIdList = 1167,
    kIdAdd = 1166,
    kIdDelete = 1169,
};
constexpr unsigned kMsgListFull = 89; // "Es können keine weitere Elemente in die Listbox gebracht werden !"
constexpr unsigned kMsgWriteFailed = 103; // "Fehler beim Schreiben der Querschnittstabelle !"

// A shown size read as the size fields read a typed number; a comma counts as the decimal
// point too, since the size list file may hold sizes typed with either.
double ReadSize(CString text) {
    text = FromShownDecimal(text);
    text.Replace(',', '.');
    return StringToDouble(text);
}

} // namespace

CDlgInnenAus::CDlgInnenAus(QWidget *parent) : CVRQDialog(141, parent, nullptr, 1) {
    m_nHelpContext = 204;
    setWindowTitle(Qt8("Auswahl Innenmaße"));
    auto *layout = new QVBoxLayout(this);
    m_pHeader = new QLabel(Qt8("Durchmesser [m]"), this);
    SetDlgCtrlID(m_pHeader, kIdHeader);
    layout->addWidget(m_pHeader);
    auto *body = new QHBoxLayout;
    m_pList = new CTabListBox(this);
    SetDlgCtrlID(m_pList, kIdList);
    m_pList->SetSorted(true);
    m_pList->SetTabStops({24});
    m_pList->setMinimumSize(fontMetrics().averageCharWidth() * 30, fontMetrics().height() * 14);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { OnOK(); });
    body->addWidget(m_pList, 1);
    auto *side = new QVBoxLayout;
    QPushButton *ok = MakeButton(1, Qt8("&Weiter"));
    ok->setDefault(true);
    side->addWidget(ok);
    side->addWidget(MakeButton(32773, Qt8("Hilfe")));
    side->addWidget(MakeButton(2, Qt8("Abbruch")));
    side->addSpacing(fontMetrics().height());
    side->addWidget(MakeButton(kIdAdd, Qt8("&Hinzufügen...")));
    side->addWidget(MakeButton(kIdDelete, Qt8("&Löschen")));
    side->addStretch();
    body->addLayout(side);
    layout->addLayout(body);
    for (int id : {kIdAdd, kIdDelete})
        GetDlgItem(this, id)->hide();
}

bool CDlgInnenAus::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    m_strBuchstabe = CRohr::InnenTabLetter(m_nForm);
    if (m_nForm == 1)
        m_pHeader->setText(ToQString(LoadStringId(100))); // "Kantenlänge [m]"
    else if (m_nForm >= 2)
        m_pHeader->setText(ToQString(LoadStringId(101))); // "Länge x Breite [m]"
    std::vector<CString> rows;
    if (!CRohr::CollectInnenAusRows(m_nSysNr, m_nForm, m_bSchacht != 0, rows)) {
        // no sizes of the system: the user's own list, which he may extend and shorten
        for (int id : {kIdAdd, kIdDelete})
            GetDlgItem(this, id)->show();
        // read also beyond the readers' bounds, so that an overgrown list can be shortened
        for (const CString &value : CRohr::InnenTabEntries(m_strBuchstabe.c_str(), true))
            rows.push_back(CRohr::InnenTabShown(value));
    } else {
        for (int id : {kIdAdd, kIdDelete})
            GetDlgItem(this, id)->setEnabled(false);
    }
    for (const CString &row : rows) {
        if (m_pList->AddString(row) < 0) {
            AfxMessageBox(kMsgListFull);
            break;
        }
    }
    m_nCountAtOpening = m_pList->count();
    if (m_pList->count() > 0)
        m_pList->SetCurSel(0);
    return result;
}

bool CDlgInnenAus::OnCommand(int id) {
    switch (id) {
    case kIdAdd:
        OnAdd();
        return true;
    case kIdDelete:
        OnDelete();
        return true;
    default:
        return false;
    }
}

int CDlgInnenAus::RunSizeEntry(const CString &letter, CString &text) {
    CDlgInnTHin entry(this);
    entry.m_strBuchstabe = letter;
    const int r = entry.DoModal();
    text = entry.m_strErgebnis;
    return r;
}

void CDlgInnenAus::OnAdd() {
    CString text;
    if (RunSizeEntry(m_strBuchstabe, text) != 1)
        return;
    const int at = m_pList->AddString(text);
    if (at < 0) {
        AfxMessageBox(kMsgListFull);
        return;
    }
    m_pList->SetCurSel(at);
    m_bModified = 1;
}

void CDlgInnenAus::OnDelete() {
    const int sel = m_pList->GetCurSel();
    if (sel < 0)
        return;
    m_pList->DeleteString(sel);
    m_pList->SetCurSel(std::min(sel, m_pList->count() - 1));
    m_bModified = 1;
}

bool CDlgInnenAus::SaveList() {
    bool tooLong = false;
    if (CRohr::WriteInnenTabList(m_strBuchstabe.c_str(), m_pList->Texts(), m_nCountAtOpening, &tooLong))
        return true;
    if (tooLong)
        AfxMessageBox(
            CString::Formatted("Die Liste wird nicht gespeichert: die Datei %s hielte dann mehr als "
                               "%u MB oder %zu Zeilen, die das Programm nicht mehr liest. "
                               "Die Datei bleibt, wie sie war.",
                               CRohr::InnenTabUserFile().c_str(),
                               static_cast<unsigned>(CIniFile::kMaxFileBytes >> 20), CIniFile::kMaxLines),
            MB_OK | MB_ICONEXCLAMATION);
    else
        AfxMessageBox(kMsgWriteFailed);
    return false;
}

void CDlgInnenAus::OnOK() {
    if (m_bModified)
        SaveList();
    const int sel = m_pList->GetCurSel();
    if (sel < 0) {
        done(2);
        return;
    }
    const CString text = m_pList->GetText(sel);
    m_dWeite1 = ReadSize(text);
    const int x = text.Find('x');
    if (x >= 0)
        m_dWeite2 = ReadSize(text.Mid(x + 1)); // leading blanks and tabs are skipped
    done(1);
}
