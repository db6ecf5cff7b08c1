#include "pages/RegisterPages.h"

#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGeomet.h"
#include "pages/CDlgGeomet_V.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgProjektV2.h"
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
    RegisterPage<CDlgGeomet>(CDlgGeomet::kTemplateId);
    RegisterPage<CDlgGeomet_V>(CDlgGeomet_V::kTemplateId);
}

} // namespace orvui
