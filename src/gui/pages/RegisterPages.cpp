#include "pages/RegisterPages.h"

#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgWaerme.h"
#include "pages/CDlgWaermeM.h"
#include "pages/CDlgWrzKennlinien.h"
#include "pages/CPInitBeleg.h"
#include "uilib/CPageFactory.h"

namespace orvui {

void RegisterInputPages() {
    RegisterPage<CDlgGrunddaten>(CDlgGrunddaten::kTemplateId);
    RegisterPage<CDlgAufbau>(CDlgAufbau::kTemplateId);
    RegisterPage<CPInitBeleg>(CPInitBeleg::kTemplateId);
    RegisterPage<CDlgBauart>(CDlgBauart::kTemplateGroups);
    RegisterPage<CDlgBauart>(CDlgBauart::kTemplatePlain);
    RegisterPage<CDlgProjektV2>(CDlgProjektV2::kTemplateId);
    // one dialog id for the appliance page of single and of multiple occupancy
    CPageFactory::Instance().Register(CDlgWaerme::kTemplateId, [](::COrvDialog &data) -> COrvDialog * {
        if (auto *multi = dynamic_cast<::CDlgWaermeM *>(&data))
            return new CDlgWaermeM(*multi);
        auto *own = dynamic_cast<::CDlgWaerme *>(&data);
        return own ? new CDlgWaerme(*own) : nullptr;
    });
    RegisterPage<CDlgWrzKennlinien>(CDlgWrzKennlinien::kTemplateId);
}

} // namespace orvui
