#include "dbdialogs/CDlgAdrSuche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dbdialogs/DbDialogSupport.h"
#include "platform/mfc/CodePage.h"
#include "platform/xbase/Data4.h"
#include "settings/COrvalinApp.h"
#include "uilib/VrqMessages.h"
#include "values/CAdresseTable.h"
#include "values/CDatenbank.h"
#include "values/DbColumns.h"

using namespace orvdb;

namespace {

// The text fields a user can see and type; memo block references, the stored phonetic key
// and the record's delete mark are no part of what an address says.
std::vector<const Field4 *> SearchedColumns(const CAdresseTable &t) {
    return {&t.MATCH,   &t.NAME1,   &t.NAME2,    &t.STRASSE, &t.PLZ, &t.ORT,  &t.LAND,
            &t.TELEFON, &t.TELEFAX, &t.ANSPRECH, &t.EMAIL,   &t.URL, &t.HANDY};
}

} // namespace

CDlgAdrSuche::CDlgAdrSuche(QWidget *parent) : CVRQDialog(177, parent, nullptr, 0) {
    m_nHelpContext = static_cast<UINT>(theApp.GetProfileInt("DLLHelpID", "AdrDB_Suche", 1));
    setWindowTitle(Qt8("Suche nach Adressen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Qt8("Hier können Sie einen Namen eingeben. Dieser Name\n"
                                     "wird dann in dem Feld Name1 gesucht."),
                                 this));
    layout->addWidget(new QLabel(Qt8("Das Programm verwendet dabei eine Ähnlichkeitssuche, so\n"
                                     "daß der Name nicht eindeutig eingegeben werden muß !"),
                                 this));
    m_pText = new QLineEdit(this);
    SetDlgCtrlID(m_pText, IDC_SUCHTEXT);
    m_pText->setMaxLength(50);
    auto *line = new QHBoxLayout;
    line->addWidget(BuddyLabel(this, "Such&begriff :", m_pText));
    line->addWidget(m_pText, 1);
    layout->addLayout(line);
    m_pList = new QListWidget(this);
    SetDlgCtrlID(m_pList, IDC_LISTE);
    m_pList->setMinimumHeight(160);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { CloseWithResult(); });
    layout->addWidget(BuddyLabel(this, "&Gefunden :", m_pList));
    layout->addWidget(m_pList, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *ok = MakeButton(1, Qt8("&Weiter"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(MakeButton(IDC_SUCHEN, Qt8("&Suchen")));
    buttons->addStretch();
    buttons->addWidget(MakeButton(ID_HELP_BUTTON, Qt8("Hilfe")));
    buttons->addWidget(MakeButton(2, Qt8("Abbruch")));
    layout->addLayout(buttons);
}

void CDlgAdrSuche::Add(const CString &name, long record) {
    auto *item = new QListWidgetItem(QtText(name), m_pList);
    item->setData(Qt::UserRole, static_cast<qlonglong>(record));
}

void CDlgAdrSuche::OnSearch() {
    m_pList->clear();
    CAdresseTable *t = theDatenbank.ADRESSE.get();
    if (theDatenbank.HasError() || !t || !t->IsOpen())
        return;
    const CString text = FromQt(m_pText->text());
    const CString key = MakeSoundKey(text);
    Data4 &d = t->Data();

    // phonetic pass, in key order; the tag still holds records marked deleted until the table
    // is packed, and an address the user deleted never comes back in a search
    d.select(t->tagSOUND);
    CString upper = key;
    upper.Replace('0', '9');
    if (upper != key) {
        // filler zeros: every key from M600 to M699 begins with M6
        t->SetQuery(Cond4::text("NAME1_SOUN", Cond4::Ge, DbText(key)) &&
                    Cond4::text("NAME1_SOUN", Cond4::Le, DbText(upper)));
        for (int rc = t->Relation().top(); rc == r4success; rc = t->Relation().skip(1))
            if (!d.deleted())
                Add(ReadFieldTrimmed(t->NAME1), d.recNo());
    } else {
        const std::string seek = DbText(key);
        for (int rc = d.seek(seek); rc == r4success; rc = d.seekNext(seek))
            if (!d.deleted())
                Add(ReadFieldTrimmed(t->NAME1), d.recNo());
    }
    d.select(t->tagPRIMARY);

    // plain-text pass, in record order: the text in any field, without regard to case
    std::string compare = orv::Utf8ToUpper(text.str());
    compare.erase(compare.find_last_not_of(' ') + 1);
    const long count = d.recCount();
    for (long rec = 1; rec <= count; ++rec) {
        if (d.go(rec) != r4success || d.deleted())
            continue;
        for (const Field4 *column : SearchedColumns(*t)) {
            if (orv::Utf8ToUpper(ReadFieldTrimmed(*column).str()).find(compare) != std::string::npos) {
                Add(ReadFieldTrimmed(t->NAME1), rec);
                break;
            }
        }
    }
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
}

void CDlgAdrSuche::CloseWithResult() {
    QListWidgetItem *item = m_pList->currentItem();
    m_lRecord = item ? static_cast<long>(item->data(Qt::UserRole).toLongLong()) : -1;
    done(1);
}

bool CDlgAdrSuche::OnCommand(int id) {
    if ((id & 0xFFFF) == IDC_SUCHEN) {
        OnSearch();
        return true;
    }
    return CVRQDialog::OnCommand(id);
}
