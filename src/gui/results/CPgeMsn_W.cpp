#include "results/CPgeMsn_W.h"

#include "calc/COpti_M.h"
#include "results/DialogBuilding.h"
#include "uilib/CVRQSmallDialogs.h"

using namespace orvresults;

namespace {
const ToggleDef kMsnWToggles[3] = {
    {1492, "OPTIM_", "Querschnitt optimieren"},
    {1493, "SANA_", "Sanierung durchführen"},
    {1491, "SAUGER_", "Rauchsauger"},
};
} // namespace

CPgeMsn_W::CPgeMsn_W() : COrvPropPage(380, 0, nullptr) {
    setWindowTitle(Qt8("min. Abgasgeschwindigkeit nicht erfüllt"));
    m_nHelpContext = 239;
    BuildMeasuresGroup(this, kMsnWToggles, 3);
}

bool CPgeMsn_W::OnInitDialog() {
    const bool result = COrvPropPage::OnInitDialog();
    KeepClearOfPrompt(this, m_pPrompt);
    if (m_pOpti)
        for (int i = 0; i < 3; ++i)
            m_Gruppen[i].AddButton(this, kMsnWToggles[i].id, true, &m_pOpti->m_Geschwindigkeit[i]);
    return result;
}
