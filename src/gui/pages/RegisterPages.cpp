#include "pages/RegisterPages.h"

#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgNLV.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgSplittRohr.h"
#include "pages/CDlgWTauscher.h"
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
    RegisterPage<CDlgNLV>(CDlgNLV::kTemplateId);
    RegisterPage<CDlgSplittRohr>(CDlgSplittRohr::kTemplateHosted);
    RegisterPage<CDlgWTauscher>(CDlgWTauscher::kTemplateId);
}

} // namespace orvui
