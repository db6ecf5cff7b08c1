#include "results/CDlgMassnahmeE.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <iterator>

#include "platform/qt/MessageRouter.h"
#include "results/DialogBuilding.h"
#include "uilib/VrqMessages.h"

using namespace orvresults;

const CDlgMassnahmeE::Bindung CDlgMassnahmeE::kDruck[5] = {
    {1482, OPTI_QUERSCHNITT, "OPTIM_", "Querschnitt optimieren"},
    {1483, OPTI_SANIERUNG_P, "SANA_", "Sanierung durchführen"},
    {1484, OPTI_EINTRITT, "EINTRITT_", "Gestaltung Eintritt"},
    {1485, OPTI_ZULUFT, "ZULUFT_", "Zuluft"},
    {1496, OPTI_SAUGER, "SAUGER_", "Rauchsauger"},
};

const CDlgMassnahmeE::Bindung CDlgMassnahmeE::kTemperatur[7] = {
    {1486, OPTI_FEUCHT, "SCHORNFUA_", "Feuchte Betriebsweise"},
    {1487, OPTI_KALTFREI, "KALTFREI_", "Isolierung Kaltbereich und Freien"},
    {1488, OPTI_VERBISO, "VERBISO_", "Isolierung Verbindungsstück"},
    {1489, OPTI_BAUWECHSEL, "BAUWECH_", "Andere Bauart Schornstein / Isolierung Einsatzrohr"},
    {1490, OPTI_NEBENLUFT, "NEBVOR_", "Einbau Nebenluftvorrichtung"},
    {1491, OPTI_KONDENSATION, "KOND_", "Berücksichtigung der Kondensationswärme"},
    {1494, OPTI_SANIERUNG_T, "SANA_", "Sanierung durchführen"},
};

CDlgMassnahmeE::CDlgMassnahmeE(QWidget *parent) : orvui::COrvDialog(375, parent, nullptr, 0) {
    setWindowTitle(Qt8("Maßnahmenkatalog"));
    m_nHelpContext = 238;
    auto *layout = new QVBoxLayout(this);
    QGridLayout *grid = nullptr;
    QGroupBox *druck = MakeGroup(this, 1310, "Druckbedingung nicht erfüllt", &grid);
    for (const Bindung &b : kDruck)
        AddToggle(druck, grid, b.controlId, b.key, b.label);
    layout->addWidget(druck);
    QGroupBox *temp = MakeGroup(this, 1311, "Temperaturbedingung nicht erfüllt", &grid);
    for (const Bindung &b : kTemperatur)
        AddToggle(temp, grid, b.controlId, b.key, b.label);
    layout->addWidget(temp);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(MakeButton(1, Qt8("&Lösung")));
    buttons->addWidget(MakeButton(2, Qt8("Abbruch")));
    buttons->addWidget(MakeButton(ID_HELP_BUTTON, Qt8("Hilfe")));
    layout->addLayout(buttons);
    AddBlueTextId(1310);
    AddBlueTextId(1311);
}

// The toggle of a measure with its text moves into another group, after that group's toggles
// in the keys' order too.
void CDlgMassnahmeE::MoveToggle(int controlId, int fromGroup, int toGroup, int after) {
    auto *from = dynamic_cast<QGroupBox *>(GetDlgItem(this, fromGroup));
    auto *to = dynamic_cast<QGroupBox *>(GetDlgItem(this, toGroup));
    QWidget *button = GetDlgItem(this, controlId);
    auto *fromGrid = from ? dynamic_cast<QGridLayout *>(from->layout()) : nullptr;
    auto *toGrid = to ? dynamic_cast<QGridLayout *>(to->layout()) : nullptr;
    const int at = fromGrid && button ? fromGrid->indexOf(button) : -1;
    if (!toGrid || at < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    fromGrid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    QLayoutItem *textItem = fromGrid->itemAtPosition(row, 1);
    QWidget *text = textItem ? textItem->widget() : nullptr;
    const int newRow = toGrid->rowCount();
    for (QWidget *w : {button, text}) {
        if (!w)
            continue;
        fromGrid->removeWidget(w);
        w->setParent(to);
        w->show();
    }
    toGrid->addWidget(button, newRow, 0);
    if (text)
        toGrid->addWidget(text, newRow, 1);
    if (QWidget *before = GetDlgItem(this, after))
        QWidget::setTabOrder(before, button);
}

bool CDlgMassnahmeE::OnInitDialog() {
    // Offered against too much draught, the secondary-air device is a measure for the pressure
    // condition: under the temperature's heading it would name a condition that holds.
    if (m_Opti.m_bNebenluftGegenZug)
        MoveToggle(1490, 1311, 1310, kDruck[std::size(kDruck) - 1].controlId);
    const bool result = orvui::COrvDialog::OnInitDialog();
    int i = 0;
    for (const Bindung &b : kDruck)
        m_Gruppen[i++].AddButton(this, b.controlId, true, &m_Opti.m_Flag[b.flag]);
    for (const Bindung &b : kTemperatur)
        m_Gruppen[i++].AddButton(this, b.controlId, true, &m_Opti.m_Flag[b.flag]);
    UpdateControlColours();
    return result;
}

bool CDlgMassnahmeE::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                       bool &hasBackground) {
    hasBackground = false;
    if (BlueGroupCaption(m_BlueIds, control, text, hasText))
        return true;
    return orvui::COrvDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

bool RunMassnahmeE(QWidget *parent, COpti_E &opti) {
    CDlgMassnahmeE dlg(parent);
    dlg.m_Opti.CopyFrom(opti);
    if (dlg.DoModal() != 1 || dlg.m_Opti == opti)
        return false;
    opti.CopyFrom(dlg.m_Opti);
    return true;
}
