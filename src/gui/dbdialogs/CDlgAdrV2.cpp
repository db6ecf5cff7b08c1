#include "dbdialogs/CDlgAdrV2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "dbdialogs/CDlgAdrSucheV2.h"
#include "dbdialogs/CDlgOrte.h"
#include "dbdialogs/CDlgOrteSearch.h"
#include "dbdialogs/DbDialogSupport.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "uilib/CMyComboBox.h"
#include "uilib/VrqMessages.h"
#include "values/CAdresseTable.h"
#include "values/CDatenbank.h"
#include "values/CPlzOrtTable.h"
#include "values/DbColumns.h"

using namespace orvdb;

namespace {

constexpr unsigned short kAdrV2HelpAdressen = 80;

void DefineText(CWString &value, int id, bool selection) {
    value.DefineValue(static_cast<unsigned short>(id), kAdrV2HelpAdressen, selection ? 266 : 40,
                      selection ? WA_HILFE | WA_AUSWAHL : WA_HILFE, WE_BELIEBIG, 0, 0, 0, WS_EINGABE, 0, 0.0,
                      0.0, 0);
}

CParsedEdit *MakeParsedEdit(QWidget *parent, int id, int limit) {
    auto *edit = new CParsedEdit(parent);
    SetDlgCtrlID(edit, id);
    edit->setMaxLength(limit);
    return edit;
}

QPushButton *MakeDots(CVRQDialog *dialog, int id) {
    QPushButton *b = dialog->MakeButton(id, "...");
    b->setFixedWidth(28);
    return b;
}

} // namespace

CDlgAdrV2::CDlgAdrV2(QWidget *parent) : CDlgAdr(parent, 387) {
    DefineText(m_Match, IDC_MATCH, true);
    DefineText(m_Plz, IDC_PLZ, true);
    // the place goes through the place list, not the base form's edit
    DefineText(m_Ort, IDC_ORTLISTE, true);
    DefineText(m_Email, IDC_EMAIL, false);
    DefineText(m_Url, IDC_URL, false);
    DefineText(m_Handy, IDC_HANDY, false);
    // e-mail and internet address: as long as their columns, so nothing typed is cut on storing
    m_pMatch = MakeParsedEdit(this, IDC_MATCH, 10);
    m_pMatch->setValidator(new CUpperCaseValidator(m_pMatch));
    m_pEmail = MakeParsedEdit(this, IDC_EMAIL, 50);
    m_pUrl = MakeParsedEdit(this, IDC_URL, 50);
    m_pHandy = MakeParsedEdit(this, IDC_HANDY, 15);
    m_pOrtCombo = new CMyComboBox(this);
    SetDlgCtrlID(m_pOrtCombo, IDC_ORTLISTE);
    m_pOrtCombo->setEditable(true);
    m_pOrtCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pOrtCombo->lineEdit()->setMaxLength(50);
    m_pOrtCombo->installEventFilter(this);
    m_pOrtCombo->lineEdit()->installEventFilter(this);
    connect(m_pOrtCombo, &QComboBox::activated, this, [this] { OnPlaceSelected(); });

    setWindowTitle(Qt8("Adressdatenbank"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *grid = new QGridLayout;
    int row = 0;
    auto add = [&](const char *label, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(BuddyLabel(this, label, field), row, 0);
        if (extra) {
            auto *line = new QHBoxLayout;
            line->addWidget(field, 1);
            line->addWidget(extra);
            grid->addLayout(line, row, 1);
        } else {
            grid->addWidget(field, row, 1);
        }
        ++row;
    };
    add("Match&code :", m_pMatch, MakeDots(this, IDC_MATCHLISTE));
    add("Name &1 :", m_pEdits[0]);
    add("Name &2 :", m_pEdits[1]);
    add("St&raße :", m_pEdits[2]);
    add("&PLZ :", m_pEdits[3], MakeDots(this, IDC_ORTE));
    add("&Ort :", m_pOrtCombo);
    add("L&and/Bezirk :", m_pEdits[5]);
    add("&Telefon :", m_pEdits[6]);
    add("&Fax :", m_pEdits[7]);
    add("&Handy :", m_pHandy);
    add("e&Mail :", m_pEmail);
    add("&Internet :", m_pUrl);
    add("&Ansprechpartner :", m_pEdits[8]);
    add("&Bemerkung :", m_pEdits[9]);
    add("Rabatt&gruppe :", m_pEdits[10]);
    grid->setColumnMinimumWidth(1, 300);
    m_pEdits[4]->hide();
    top->addLayout(grid, 1);

    auto *group = new QGroupBox(Qt8("Adressen"), this);
    SetDlgCtrlID(group, IDC_GRUPPE);
    auto *buttons = new QVBoxLayout(group);
    m_pNew = MakeButton(IDC_NEU, Qt8("&Neu"));
    buttons->addWidget(m_pNew);
    buttons->addWidget(MakeButton(IDC_LOESCH, Qt8("&Lösch")));
    buttons->addWidget(MakeButton(IDC_SPEICH, Qt8("S&peich")));
    buttons->addWidget(MakeButton(IDC_SUCHE, Qt8("Su&che")));
    auto *browse = new QHBoxLayout;
    browse->addWidget(MakeButton(IDC_VORHER, Qt8("&<")));
    browse->addWidget(MakeButton(IDC_NACHHER, Qt8("&>")));
    buttons->addLayout(browse);
    buttons->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(group);
    right->addStretch();
    top->addLayout(right);
    layout->addLayout(top);
    AddBlueTextId(IDC_GRUPPE);
    group->setStyleSheet("QGroupBox::title { color: rgb(0, 0, 255); }");

    auto *end = new QHBoxLayout;
    end->addWidget(MakeButton(IDC_EMPFAENGER, Qt8("&Empfänger")));
    end->addWidget(MakeButton(IDC_STANDORT, Qt8("&Standort")));
    end->addStretch();
    end->addWidget(MakeButton(ID_HELP_BUTTON, Qt8("Hilfe")));
    end->addWidget(MakeButton(2, Qt8("Schließen")));
    layout->addLayout(end);
    SetTabOrder(
        this,
        {IDC_MATCH,    IDC_MATCHLISTE, IDC_NAME1,      IDC_NAME2,    IDC_STRASSE,    IDC_PLZ,    IDC_ORTE,
         IDC_ORTLISTE, IDC_LAND,       IDC_TELEFON,    IDC_TELEFAX,  IDC_HANDY,      IDC_EMAIL,  IDC_URL,
         IDC_ANSPRECH, IDC_BEMERKUNG,  IDC_RABATT,     IDC_NEU,      IDC_LOESCH,     IDC_SPEICH, IDC_SUCHE,
         IDC_VORHER,   IDC_NACHHER,    IDC_EMPFAENGER, IDC_STANDORT, ID_HELP_BUTTON, 2});
}

CDlgAdrV2::~CDlgAdrV2() = default;

bool CDlgAdrV2::OnInitDialog() {
    SetToolTips(this, {{IDC_MATCHLISTE, 10438},
                       {IDC_ORTE, 10439},
                       {IDC_EMPFAENGER, 10440},
                       {IDC_STANDORT, 10441},
                       {IDC_NEU, 10442},
                       {IDC_SPEICH, 10443},
                       {IDC_LOESCH, 10444},
                       {IDC_SUCHE, 10445},
                       {IDC_VORHER, 10446},
                       {IDC_NACHHER, 10447},
                       {ID_HELP_BUTTON, 10423},
                       {2, 10424}});
    const std::pair<CParsedEdit *, CWString *> own[] = {{m_pMatch, &m_Match},
                                                        {m_pEmail, &m_Email},
                                                        {m_pUrl, &m_Url},
                                                        {m_pEdits[10], &m_Rabatt},
                                                        {m_pHandy, &m_Handy}};
    for (const auto &[edit, value] : own) {
        edit->AttachToItem(value, this);
        AddValue(value);
    }
    const bool result = CDlgAdr::OnInitDialog();
    // the base registered the place under the list's id: it is exchanged through the list
    ExchangeValues(false);
    return result;
}

void CDlgAdrV2::ShowRecord() {
    CAdresseTable *t = Table();
    if (!t)
        return;
    auto read = [this](const Field4 &column) { return Column(column); };
    m_Match.SetValue(read(t->MATCH));
    m_Email.SetValue(read(t->EMAIL));
    m_Url.SetValue(read(t->URL));
    m_Rabatt.SetValue(read(t->DUMMY));
    m_Handy.SetValue(read(t->HANDY));
    CDlgAdr::ShowRecord();
}

void CDlgAdrV2::SaveRecord() {
    CAdresseTable *t = Table();
    if (!t)
        return;
    ExchangeValues(true);
    if (!EnsureRecord())
        return;
    AssignFieldString(t->MATCH, m_Match.GetValue());
    AssignFieldString(t->EMAIL, m_Email.GetValue());
    AssignFieldString(t->URL, m_Url.GetValue());
    t->DUMMY.AssignString(m_Rabatt.GetValue());
    AssignFieldString(t->HANDY, m_Handy.GetValue());
    CDlgAdr::SaveRecord();
}

int CDlgAdrV2::RunMatchcodeList(long &record) {
    CDlgAdrSucheV2 dlg;
    const int result = dlg.DoModal();
    record = dlg.m_lChosen;
    return result;
}

void CDlgAdrV2::OnMatchcodeList() {
    CAdresseTable *t = Table();
    if (!t)
        return;
    Data4 &d = t->Data();
    long record = HasCurrentRecord(*t) ? d.recNo() : 0;
    if (d.recCount() > 0) {
        long chosen = 0;
        if (RunMatchcodeList(chosen) == 1 && chosen != 0)
            record = chosen;
    }
    // the list moved the current record while it was filled: the remembered one comes back
    // (the first record when a deletion in the list took it away)
    if (record != 0 && d.go(record) != r4success)
        d.top();
    ShowRecord();
}

bool CDlgAdrV2::RunPlaces(CString &place, CString &postcode, CString &country) {
    CDlgOrte dlg;
    if (dlg.DoModal() != 1)
        return false;
    place = dlg.m_strOrt;
    postcode = dlg.m_strPLZ;
    country = dlg.m_strLand;
    return true;
}

bool CDlgAdrV2::RunPlaceSearch(CString &place, CString &postcode, CString &country) {
    CDlgOrteSearch search;
    search.m_nOrder = CDlgOrteSearch::ORDER_ORT;
    CPlzOrtTable *places = theDatenbank.PLZORT.get();
    if (search.DoModal() != 1 || search.GetChosenRecord() <= 0 || !places || !places->IsOpen() ||
        places->Data().go(search.GetChosenRecord()) != r4success)
        return false;
    place = ReadFieldTrimmed(places->ORT);
    postcode = ReadFieldTrimmed(places->PLZ);
    country = ReadFieldTrimmed(places->LAND);
    return true;
}

void CDlgAdrV2::OnPlaces() {
    CString place = m_Ort.GetValue(), postcode = m_Plz.GetValue(), country = m_Land.GetValue();
    if (!RunPlaces(place, postcode, country))
        return;
    ExchangeValues(true);
    m_Ort.SetValue(place);
    m_Plz.SetValue(postcode);
    m_Land.SetValue(country);
    ExchangeValues(false);
}

void CDlgAdrV2::OnPlaceSelected() {
    CPlzOrtTable *places = theDatenbank.PLZORT.get();
    const int index = m_pOrtCombo->currentIndex();
    if (!places || !places->IsOpen() || index < 0)
        return;
    ExchangeValues(true);
    CString country;
    if (places->GetGeoHeight(m_Plz.GetValue(), FromQt(m_pOrtCombo->itemText(index)), &country) > -99) {
        m_Land.SetValue(country);
        ExchangeValues(false);
    }
}

LRESULT CDlgAdrV2::OnValueEdited(CWerte *value) {
    if (value != &m_Plz)
        return CVRQDialog::OnValueEdited(value);
    ExchangeValues(true);
    CString place = m_Ort.GetValue();
    const bool filled = FillPlaceList(m_Plz.GetValue(), place, m_pOrtCombo);
    m_Ort.SetValue(place);
    if (filled)
        OnPlaceSelected();
    ExchangeValues(false);
    return 1;
}

LRESULT CDlgAdrV2::OnSelection(CWerte *value) {
    if (value == &m_Match) {
        OnMatchcodeList();
        return 1;
    }
    if (value != &m_Plz && value != &m_Ort)
        return 0;
    CString place = m_Ort.GetValue(), postcode = m_Plz.GetValue(), country = m_Land.GetValue();
    if (RunPlaceSearch(place, postcode, country)) {
        ExchangeValues(true);
        m_Ort.SetValue(place);
        m_Plz.SetValue(postcode);
        m_Land.SetValue(country);
        ExchangeValues(false);
    }
    return 1;
}

bool CDlgAdrV2::eventFilter(QObject *watched, QEvent *e) {
    // F4 in the place list asks for the place search, as in the postcode field
    if ((watched == m_pOrtCombo || watched == m_pOrtCombo->lineEdit()) && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_F4) {
        OnSelection(&m_Ort);
        return true;
    }
    return CDlgAdr::eventFilter(watched, e);
}

bool CDlgAdrV2::OnCommand(int id) {
    switch (id & 0xFFFF) {
    case IDC_MATCHLISTE:
        OnMatchcodeList();
        return true;
    case IDC_ORTE:
        OnPlaces();
        return true;
    default:
        return CDlgAdr::OnCommand(id);
    }
}

LRESULT CDlgAdrV2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VRQ_VALUEEDITED:
        return OnValueEdited(ValueOf(lParam));
    case WM_VRQ_SELECTION:
        return OnSelection(ValueOf(lParam));
    default:
        return CDlgAdr::WindowProc(message, wParam, lParam);
    }
}
