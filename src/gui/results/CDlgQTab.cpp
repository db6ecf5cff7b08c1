#include "results/CDlgQTab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "resources/StringTable.h"
#include "results/CLBQtabStd.h"
#include "results/DialogBuilding.h"
#include "uilib/CSmallWindows.h"
#include "uilib/VrqMessages.h"
#include "values/DecimalSeparator.h"

using namespace orvresults;

CDlgQTab::CDlgQTab(QWidget *parent) : orvui::COrvDialog(200, parent, nullptr, 1) {
    setWindowTitle(Qt8("Querschnittstabelle"));
    m_nHelpContext = 240;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeStatic(this, 0,
                                 Qt8("Für den hier ausgewählten Querschnitt, wird der Funktionsnachweis "
                                     "angezeigt.\nWerte siehe Funktionsnachweis !")));
    QLabel *alt = MakeStatic(this, 2024, QString());
    alt->setMinimumHeight(alt->fontMetrics().height() + 2);
    layout->addWidget(alt);
    m_pList = new CLBQtabStd(this);
    SetDlgCtrlID(m_pList, 1286);
    m_pList->setMinimumSize(440, 220);
    layout->addWidget(m_pList, 1);
    // the view puts the longer legend of a shared chimney here: it wraps rather than being cut off
    QLabel *legend = MakeStatic(this, 1536,
                                Qt8("'+' : Funktionsnachweis erfüllt 'VL' : Vollast, 'TL' : Teillast\n"
                                    "'-' : Funktionsnachweis NICHT erfüllt, 'NLV' : Nebenluftvorrichtung"));
    legend->setWordWrap(true);
    layout->addWidget(legend);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(1, Qt8("&Schließen")));
    buttons->addWidget(MakeButton(ID_HELP_BUTTON, Qt8("Hilfe")));
    layout->addLayout(buttons);
    // A row is chosen when it is selected (a click, the arrow keys), not when the list only
    // takes the keys: a list without a chosen row marks its first row current as it gets the
    // focus, and that must not put a size the user never chose into the project.
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });
}

CString CDlgQTab::OldCrossSectionText() const {
    if (m_dD == 0.0 && m_dA == 0.0 && m_dB == 0.0)
        return CString();
    switch (m_nForm) {
    case 0:
        return ToShownDecimals(CString::Formatted(LoadStringId(1300).c_str(), m_dD));
    case 1:
        return ToShownDecimals(CString::Formatted(LoadStringId(1310).c_str(), m_dD));
    case 2:
        return ToShownDecimals(CString::Formatted(LoadStringId(1320).c_str(), m_dA, m_dB));
    case 3:
        return ToShownDecimals(CString::Formatted(LoadStringId(1330).c_str(), m_dA, m_dB));
    default:
        return CString();
    }
}

void CDlgQTab::SetStartCrossSection(int shape, double d, double a, double b) {
    m_nForm = shape;
    m_dD = d;
    m_dA = a;
    m_dB = b;
    if (m_pAlt)
        m_pAlt->setText(QtText(OldCrossSectionText()));
}

bool CDlgQTab::OnInitDialog() {
    const bool result = orvui::COrvDialog::OnInitDialog();
    QFont f = font();
    f.setWeight(QFont::Normal);
    m_pList->setFont(f);
    m_pAlt = CTextControl::AttachWithColors(2024, this, RGB(0, 0, 255), RGB(192, 192, 192));
    if (m_pAlt) {
        if (auto *box = qobject_cast<QBoxLayout *>(layout()))
            box->insertWidget(1, m_pAlt);
        m_pAlt->setText(QtText(OldCrossSectionText()));
    }
    return result;
}

void CDlgQTab::OnSelChange() {
    const int row = m_pList->currentRow();
    if (m_pHost && row >= 0)
        PostMessage(m_pHost, WM_VRQ_TAKECANDIDATE, static_cast<WPARAM>(row), 0);
}

void CDlgQTab::OnOK() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 200, 0);
    else
        done(1);
}

void CDlgQTab::reject() {
    m_bAbbruch = 1;
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQ_CLOSEMASTER, 200, 0);
    else
        done(2);
}

LRESULT CDlgQTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // the framework's own help (F1) asks for its topic of the table
    if (message == WM_HELPHITTEST)
        return 241;
    return orvui::COrvDialog::WindowProc(message, wParam, lParam);
}
