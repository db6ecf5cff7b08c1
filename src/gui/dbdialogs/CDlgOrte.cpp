#include "dbdialogs/CDlgOrte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "dbdialogs/CDlgOrteSearch.h"
#include "dbdialogs/DialogParts.h"
#include "platform/qt/CDC.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CDiskTextValidator.h"
#include "values/CDatenbank.h"
#include "values/CPlzOrtTable.h"

using namespace orvdb;

namespace {

enum : int {
    kIdPlz = 1045,
    kIdOrt = 1046,
    kIdLand = 1047,
    kIdHoehe = 1062,
    kIdNoHeight = 1556,
    kIdGroup = 1282,
    kIdNew = 1052,
    kOrteIdDelete = 1053,
    kIdPrevious = 1054,
    kIdNext = 1055,
    kIdSearch = 1056,
    kIdUpdate = 1057,
};
constexpr unsigned kMsgCannotUpdate = 187; // "Adressdatenbank kann nicht aktualisiert werden."
constexpr unsigned kMsgFirst = 188;        // "Erster Datensatz gelesen."
constexpr unsigned kMsgLast = 189;         // "Letzter Datensatz gelesen."

// The table has a current place (not before the first nor after the last).
bool HasCurrent(const Data4 &d) {
    return !d.eof() && d.recNo() >= 1 && d.recNo() <= d.recCount();
}

} // namespace

CDlgOrte::CDlgOrte(QWidget *parent) : CVRQDialog(1541, parent, nullptr, 0) {
    m_nHelpContext = 37;
    AddBlueTextId(kIdGroup);
    setWindowTitle(Qt8("Orte"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    const struct {
        int id;
        const char *label;
        int length;
    } kFields[] = {{kIdPlz, "&PLZ :", 10},
                   {kIdOrt, "&Ort :", 50},
                   {kIdLand, "L&and/Bezirk :", 50},
                   {kIdHoehe, "geodätische &Höhe :", 5}};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(Qt8(kFields[i].label), this);
        m_pEdits[i] = new QLineEdit(this);
        SetDlgCtrlID(m_pEdits[i], kFields[i].id);
        m_pEdits[i]->setMaxLength(kFields[i].length);
        m_pEdits[i]->setValidator(new CDiskTextValidator(m_pEdits[i]));
        label->setBuddy(m_pEdits[i]);
        fields->addWidget(label, i, 0);
        fields->addWidget(m_pEdits[i], i, 1, 1, i == 3 ? 1 : 2);
    }
    m_pEdits[3]->setMaximumWidth(m_pEdits[3]->fontMetrics().horizontalAdvance(QStringLiteral("-00000")) + 16);
    fields->addWidget(new QLabel(QStringLiteral("m"), this), 3, 2);
    fields->setColumnStretch(2, 1);
    layout->addLayout(fields);

    m_pNoHeight = MakeNote(this, kIdNoHeight,
                           "Hinweis: -99 bedeuted, dass für diesen Ort keine geodätische Höhe bekannt ist.");
    layout->addWidget(m_pNoHeight);

    auto *group = new QGroupBox(Qt8("Orte"), this);
    SetDlgCtrlID(group, kIdGroup);
    auto *records = new QHBoxLayout(group);
    const struct {
        int id;
        const char *text;
    } kRecordButtons[] = {{kIdNew, "&Neu"},      {kIdUpdate, "Akt&uall"}, {kOrteIdDelete, "&Lösch"},
                          {kIdSearch, "Su&che"}, {kIdPrevious, "&<"},     {kIdNext, "&>"}};
    for (const auto &b : kRecordButtons) {
        QPushButton *button = MakeButton(b.id, Qt8(b.text));
        button->setParent(group);
        records->addWidget(button);
    }
    layout->addWidget(group);
    AddOkHelpCancel(this, layout);
}

CDlgOrte::~CDlgOrte() = default;

bool CDlgOrte::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    const bool tips = theApp.GetProfileInt("Global", "ToolTip", 1) != 0;
    const struct {
        int id;
        unsigned text;
    } kTips[] = {{kIdNew, 10449},    {kIdUpdate, 10450},   {kOrteIdDelete, 10451},
                 {kIdSearch, 10452}, {kIdPrevious, 10453}, {kIdNext, 10454},
                 {1, 10448},         {32773, 10423},       {2, 10424}};
    for (const auto &t : kTips)
        if (QWidget *w = GetDlgItem(this, t.id))
            w->setToolTip(tips ? ToQString(LoadStringId(t.text)) : QString());
    if (CPlzOrtTable *table = Places(); table && table->Data().recCount() >= 0) {
        table->Data().goBof();
        ShowRecord();
    }
    return result;
}

bool CDlgOrte::UpdateData(bool save) {
    CString *texts[4] = {&m_strPLZ, &m_strOrt, &m_strLand, &m_strHoehe};
    for (int i = 0; i < 4; ++i) {
        if (save)
            *texts[i] = FromQString(m_pEdits[i]->text());
        else
            m_pEdits[i]->setText(ToQString(*texts[i]));
    }
    return true;
}

void CDlgOrte::ShowRecord() {
    CPlzOrtTable *table = Places();
    const bool current = table && HasCurrent(table->Data());
    m_strPLZ = current ? ReadFieldTrimmed(table->PLZ) : CString();
    m_strOrt = current ? ReadFieldTrimmed(table->ORT) : CString();
    m_strLand = current ? ReadFieldTrimmed(table->LAND) : CString();
    const long height = current ? static_cast<long>(table->GEOH.getDouble()) : 0;
    m_strHoehe = current ? CString::Formatted("%ld", height) : CString();
    m_pNoHeight->setVisible(current && height == -99);
    UpdateData(false);
}

bool CDlgOrte::SaveRecord() {
    CPlzOrtTable *table = Places();
    if (!table || !HasCurrent(table->Data()))
        return false;
    UpdateData(true);
    AssignFieldString(table->PLZ, m_strPLZ);
    AssignFieldString(table->ORT, m_strOrt);
    AssignFieldString(table->LAND, m_strLand);
    table->GEOH.assignLong(std::strtol(m_strHoehe.c_str(), nullptr, 10));
    table->HAND.assignLogical(true);
    if (table->Data().flush() != r4success) {
        AfxMessageBox(kMsgCannotUpdate);
        return false;
    }
    return true;
}

void CDlgOrte::OnNew() {
    CPlzOrtTable *table = Places();
    if (!table)
        return;
    // the texts on screen go into the new place
    UpdateData(true);
    const long previous = table->Data().recNo();
    if (table->Data().appendBlank() != r4success) {
        AfxMessageBox(kMsgCannotUpdate);
        if (previous >= 1)
            table->Data().go(previous);
        return;
    }
    SaveRecord();
    ShowRecord();
}

void CDlgOrte::OnDelete() {
    CPlzOrtTable *table = Places();
    if (!table || !HasCurrent(table->Data()))
        return;
    Data4 &d = table->Data();
    if (d.deleteRec() != r4success || d.pack() != r4success)
        AfxMessageBox(kMsgCannotUpdate);
    d.goBof();
    ShowRecord();
}

void CDlgOrte::OnPrevious() {
    CPlzOrtTable *table = Places();
    if (!table)
        return;
    Data4 &d = table->Data();
    if (d.bof()) {
        AfxMessageBox(kMsgFirst);
    } else {
        d.skip(-1);
        if (d.bof()) {
            d.goBof();
            AfxMessageBox(kMsgFirst);
        }
    }
    ShowRecord();
}

void CDlgOrte::OnNext() {
    CPlzOrtTable *table = Places();
    if (!table)
        return;
    Data4 &d = table->Data();
    if (d.eof()) {
        AfxMessageBox(kMsgLast);
    } else {
        const long remembered = d.recNo();
        d.skip(1);
        if (d.eof()) {
            d.go(remembered);
            AfxMessageBox(kMsgLast);
        }
    }
    ShowRecord();
}

int CDlgOrte::RunSearch(long &chosen) {
    CDlgOrteSearch search(this);
    const int result = search.DoModal();
    chosen = search.GetChosenRecord();
    return result;
}

void CDlgOrte::OnSearch() {
    CPlzOrtTable *table = Places();
    if (!table)
        return;
    const long remembered = table->Data().recNo();
    long chosen = 0;
    const int result = RunSearch(chosen);
    const long target = result == 1 && chosen > 0 ? chosen : remembered;
    if (table->Data().go(target) == r4success)
        ShowRecord();
}

bool CDlgOrte::OnCommand(int id) {
    switch (id & 0xFFFF) {
    case kIdNew:
        OnNew();
        return true;
    case kIdUpdate:
        SaveRecord();
        return true;
    case kOrteIdDelete:
        OnDelete();
        return true;
    case kIdSearch:
        OnSearch();
        return true;
    case kIdPrevious:
        OnPrevious();
        return true;
    case kIdNext:
        OnNext();
        return true;
    default:
        return false;
    }
}

bool CDlgOrte::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                 bool &hasBackground) {
    return RedNoteColours(control, kIdNoHeight, text, hasText, hasBackground) ||
           CVRQDialog::GetControlColours(control, text, background, hasText, hasBackground);
}
