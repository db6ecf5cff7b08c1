/*
 * Builds the page offered when the minimum flue-gas velocity is not reached, with three toggles
 * for the possible measures. The constructor creates the controls from one table, and OnInitDialog
 * ties each of them to its velocity flag in the measures object.
 */
#include "calc/results/CPgeMsn_W.h"

#include <QVBoxLayout>

#include "calc/COpti_M.h"
#include "calc/results/DialogBuilding.h"
#include "uilib/CVRQSmallDialogs.h"

using namespace orvresults;

namespace {
struct Toggle {
    int id;
    const char *key, *label;
};
// The row order is fixed by the OPTIM_V_ indices: row i is tied to m_Geschwindigkeit[i], whatever
// the control numbers are.
const Toggle kToggles[3] = {
    {1492, "OPTIM_", "Querschnitt optimieren"},
    {1493, "SANA_", "Sanierung durchführen"},
    {1491, "SAUGER_", "Rauchsauger"},
};
} // namespace

CPgeMsn_W::CPgeMsn_W() : COrvPropPage(380, 0, nullptr) {
    setWindowTitle(Qt8("min. Abgasgeschwindigkeit nicht erfüllt"));
    m_nHelpContext = 239;
    auto *layout = new QVBoxLayout(this);
    QGridLayout *grid = nullptr;
    QGroupBox *group = MakeGroup(this, 0, "Maßnahmen", &grid);
    for (const Toggle &t : kToggles)
        AddToggle(group, grid, t.id, t.key, t.label);
    layout->addWidget(group);
    layout->addStretch();
}

bool CPgeMsn_W::OnInitDialog() {
    const bool result = COrvPropPage::OnInitDialog();
    if (m_pPrompt) {
        // the prompt line along the bottom covers no control
        QMargins m = contentsMargins();
        m.setBottom(m.bottom() + m_pPrompt->height());
        setContentsMargins(m);
    }
    // Without a measures object the toggles are shown but tied to no flag.
    if (m_pOpti)
        for (int i = 0; i < 3; ++i)
            m_Gruppen[i].AddButton(this, kToggles[i].id, true, &m_pOpti->m_Geschwindigkeit[i]);
    return result;
}
