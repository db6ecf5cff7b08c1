#include "pages/CDlgProjekt.h"

#include <QDate>

#include "dbdialogs/DbDialogSupport.h"
#include "platform/qt/WindowText.h"
#include "settings/COrvalinApp.h"
#include "uilib/CMyComboBox.h"
#include "uilib/CParsedEdit.h"
#include "uilib/VrqMessages.h"
#include "values/CDatenbank.h"

using namespace orvdb;

namespace orvui {

namespace {

constexpr UINT kProjektHelpContext = 79;

// The editors in the order of a sorted list box (without regard to case).
void InsertSorted(CMyComboBox *combo, const QString &text) {
    int at = 0;
    while (at < combo->count() && combo->itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    combo->insertItem(at, text);
}

} // namespace

CDlgProjekt::CDlgProjekt(Data &data) : COrvDialog(kTemplateId, nullptr, &data.GetProjekt(), 0), m_Data(data) {
    m_nHelpContext = kProjektHelpContext;
    for (int id : {IDC_GRUPPE_BEARBEITER, IDC_GRUPPE_EMPFAENGER, IDC_GRUPPE_STANDORT})
        AddBlueTextId(id);
    m_pBearbeiter = new CMyComboBox(this);
    SetDlgCtrlID(m_pBearbeiter, IDC_BEARBEITER);
    m_pBearbeiter->setEditable(true);
    m_pBearbeiter->setInsertPolicy(QComboBox::NoInsert);
    // the window's part of the project's take-over
    m_Data.m_WindowStep = [this] { CloseWithResult(); };
}

CDlgProjekt::~CDlgProjekt() {
    m_Data.m_WindowStep = nullptr;
}

CParsedEdit *CDlgProjekt::Edit(int id) const {
    return dynamic_cast<CParsedEdit *>(GetDlgItem(this, id));
}

bool CDlgProjekt::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    CProjekt &p = GetCopy();
    for (CWString *v : {&p.m_Nummer, &p.m_Datum, &p.m_EName1, &p.m_EName2, &p.m_EStrasse, &p.m_SName1,
                        &p.m_SName2, &p.m_SStrasse})
        if (CParsedEdit *edit = Edit(v->GetControlId()))
            edit->AttachToItem(v, this);
    for (CWString *v : {&p.m_Nummer, &p.m_Bearbeiter, &p.m_Datum, &p.m_EName1, &p.m_EName2, &p.m_EStrasse,
                        &p.m_EOrt, &p.m_SName1, &p.m_SName2, &p.m_SStrasse, &p.m_SOrt})
        AddValue(v);

    // the editors of the settings file, up to the first empty key
    m_pBearbeiter->clear();
    for (int i = 0;; ++i) {
        const CString name = theApp.GetProfileString("Bearbeiter", CString::Formatted("%d", i).c_str(), "");
        if (name.IsEmpty())
            break;
        InsertSorted(m_pBearbeiter, QtText(name));
    }
    if (p.m_Bearbeiter.GetValue().IsEmpty())
        p.m_Bearbeiter.SetValue(theApp.GetProfileString("Bearbeiter", "Letzter", ""));

    // a new project: today's date and, when the settings ask for it, the next running number
    if (p.m_Datum.GetValue().IsEmpty()) {
        const QDate today = QDate::currentDate();
        p.m_Datum.SetValue(CString::Formatted("%02d.%02d.%04d", today.day(), today.month(), today.year()));
        if (theApp.GetProfileInt("Projekt", "Nr", 0) != 0) {
            const int next = theApp.GetProfileInt("Projekt", "LfdNr", 0) + 1;
            theApp.WriteProfileInt("Projekt", "LfdNr", next);
            p.m_Nummer.SetValue(CString::Formatted("%d", next));
        }
    }
    if (theDatenbank.IsCustomerMode())
        if (QWidget *w = GetDlgItem(this, IDC_S_IN_DB))
            w->hide();
    return result;
}

void CDlgProjekt::CloseWithResult() {
    ExchangeValues(true);
    const CString editor = GetCopy().m_Bearbeiter.GetValue();
    if (editor.IsEmpty())
        return;
    // a name is listed once, whatever its case; a longer name that begins with it is another
    // editor
    if (m_pBearbeiter->findText(QtText(editor), Qt::MatchFixedString) < 0) {
        InsertSorted(m_pBearbeiter, QtText(editor));
        for (int i = 0; i < m_pBearbeiter->count(); ++i)
            theApp.WriteProfileString("Bearbeiter", CString::Formatted("%d", i).c_str(),
                                      FromQt(m_pBearbeiter->itemText(i)).c_str());
        m_pBearbeiter->SetItemText(editor);
    }
    theApp.WriteProfileString("Bearbeiter", "Letzter", editor.c_str());
}

void CDlgProjekt::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 2, reinterpret_cast<LPARAM>(this));
    else
        done(2);
}

} // namespace orvui
