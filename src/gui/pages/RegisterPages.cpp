#include "pages/RegisterPages.h"

#include "pages/CDlgAbgasABL.h"
#include "pages/CDlgAbluftventil.h"
#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgSauger.h"
#include "pages/CDlgUeberStroem.h"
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
    RegisterPage<CDlgAbgasABL>(CDlgAbgasABL::kTemplateId);
    RegisterPage<CDlgAbluftventil>(CDlgAbluftventil::kTemplateId);
    RegisterPage<CDlgUeberStroem>(CDlgUeberStroem::kTemplateId);
    RegisterPage<CDlgSauger>(CDlgSauger::kTemplateId);
}

} // namespace orvui
