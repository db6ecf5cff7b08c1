#include "dbdialogs/CDlgInnTHin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/CDC.h"
#include "platform/qt/QtText.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CParsedEdit.h"
#include "values/CMEinheitListe.h"
#include "values/SafeFormat.h"

namespace {

enum : int {
    kIdLabel1 = 1176,
    kIdWeite1 = 1175,
    kIdUnit1 = 1179,
    kIdLabel2 = 1177,
    kIdWeite2 = 1178,
    kIdUnit2 = 1180,
    kIdLabelDicke = 1181,
    kIdDicke = 1182,
    kIdUnitDicke = 1183,
};

} // namespace

CDlgInnTHin::CDlgInnTHin(QWidget *parent) : CVRQDialog(142, parent, nullptr, 1) {
    m_nHelpContext = 204;
    setWindowTitle(Qt8("Ergänzen Querschnittstabelle"));
    m_Weite1.DefineValue(kIdWeite1, 0, 40, WA_HILFE, WE_POSITIV, EH_M, EH_M, kIdUnit1, WS_EINGABE, 63, 0.05,
                         2.0, 0);
    m_Weite2.DefineValue(kIdWeite2, 0, 40, WA_HILFE, WE_POSITIV, EH_M, EH_M, kIdUnit2, WS_EINGABE, 63, 0.05,
                         2.0, 0);
    m_Dicke.DefineValue(kIdDicke, 0, 40, WA_HILFE, WE_POSITIV, EH_M, EH_M, kIdUnitDicke, WS_EINGABE, 69,
                        0.0001, 1.0, 0);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    const struct {
        int label, edit, unit;
        const char *text;
    } rows[] = {{kIdLabel1, kIdWeite1, kIdUnit1, "&Durchmesser :"},
                {kIdLabel2, kIdWeite2, kIdUnit2, "&Breite :"},
                {kIdLabelDicke, kIdDicke, kIdUnitDicke, "&Wangendicke :"}};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(Qt8(rows[i].text), this);
        SetDlgCtrlID(label, rows[i].label);
        m_pEdits[i] = new CParsedEdit(this);
        SetDlgCtrlID(m_pEdits[i], rows[i].edit);
        m_pEdits[i]->setMaximumWidth(fontMetrics().averageCharWidth() * 14);
        label->setBuddy(m_pEdits[i]);
        auto *unit = new QLabel(QStringLiteral("m"), this);
        SetDlgCtrlID(unit, rows[i].unit);
        grid->addWidget(label, i, 0);
        grid->addWidget(m_pEdits[i], i, 1);
        grid->addWidget(unit, i, 2);
        if (i > 0) {
            label->hide();
            m_pEdits[i]->hide();
            unit->hide();
        }
    }
    grid->setColumnStretch(3, 1);
    m_pLabel1 = static_cast<QLabel *>(GetDlgItem(this, kIdLabel1));
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *ok = MakeButton(1, Qt8("&Weiter"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(MakeButton(32773, Qt8("Hilfe")));
    buttons->addWidget(MakeButton(2, Qt8("Abbruch")));
    layout->addLayout(buttons);
}

bool CDlgInnTHin::OnInitDialog() {
    const bool result = CVRQDialog::OnInitDialog();
    CWDouble *values[3] = {&m_Weite1, &m_Weite2, &m_Dicke};
    for (int i = 0; i < 3; ++i) {
        m_pEdits[i]->AttachToItem(values[i], this);
        AddValue(values[i]);
    }
    const int star = m_strBuchstabe.Find('*');
    if (star >= 0) {
        m_bWand = 1;
        m_strBuchstabe = m_strBuchstabe.Left(star);
        for (int id : {kIdLabelDicke, kIdDicke, kIdUnitDicke})
            GetDlgItem(this, id)->show();
    }
    if (m_strBuchstabe == "O") {
        for (int id : {kIdLabel2, kIdWeite2, kIdUnit2})
            GetDlgItem(this, id)->show();
        m_pLabel1->setText(ToQString(LoadStringId(10))); // "lichte Weite &1"
    } else if (m_strBuchstabe == "Q") {
        m_pLabel1->setText(ToQString(LoadStringId(9))); // "lichte We&ite"
    }
    ExchangeValues(false);
    // an empty field to type into rather than a 0
    for (CParsedEdit *edit : m_pEdits)
        edit->clear();
    m_pEdits[0]->setFocus();
    return result;
}

bool CDlgInnTHin::CheckSize(CWDouble &value, CParsedEdit *edit) {
    const double v = value.GetValue();
    if (v >= value.GetMin() && v <= value.GetMax())
        return true;
    AfxMessageBox(
        FormatMessageText(LoadStringId(value.GetRangeMessageId()), {value.GetMin(), value.GetMax()}));
    edit->setFocus();
    edit->selectAll();
    return false;
}

void CDlgInnTHin::OnOK() {
    if (!ExchangeValues(true))
        return;
    const bool pair = m_strBuchstabe == "O";
    // both widths of a pair lie within the limits of the first one
    if (!CheckSize(m_Weite1, m_pEdits[0]))
        return;
    if (pair) {
        m_Weite2.SetLimits(m_Weite1.GetMin(), m_Weite1.GetMax());
        if (!CheckSize(m_Weite2, m_pEdits[1]))
            return;
    }
    const bool wand = m_bWand && m_Dicke.GetValue() != 0.0;
    if (wand && !CheckSize(m_Dicke, m_pEdits[2]))
        return;
    m_strErgebnis = m_Weite1.GetText();
    if (pair)
        m_strErgebnis += (m_bPlainSeparator ? " x " : "\tx\t") + m_Weite2.GetText();
    if (wand)
        m_strErgebnis += " * " + m_Dicke.GetText();
    done(1);
}
