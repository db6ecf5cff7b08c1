#include "pages/RegisterPages.h"

#include "pages/CDlgAufbau.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgMuendung.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgSKopf.h"
#include "pages/CDlgVLuftLeitung.h"
#include "pages/CDlgZeta.h"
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
    RegisterPage<CDlgZeta>(CDlgZeta::kTemplateId);
    RegisterPage<CDlgZeta>(CDlgZeta::kTemplateEntry);
    RegisterPage<CDlgVLuftLeitung>(CDlgVLuftLeitung::kTemplateDuct);
    RegisterPage<CDlgMuendung>(CDlgMuendung::kTemplateId);
    RegisterPage<CDlgSKopf>(CDlgSKopf::kTemplateId);
}

} // namespace orvui
