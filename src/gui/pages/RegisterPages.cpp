#include "pages/RegisterPages.h"

#include "pages/CDlgAbgasABL.h"
#include "pages/CDlgAbluftventil.h"
#include "pages/CDlgAufRaum.h"
#include "pages/CDlgAufbau.h"
#include "pages/CDlgAufraumMF_V2.h"
#include "pages/CDlgBauart.h"
#include "pages/CDlgGeomet.h"
#include "pages/CDlgGeomet_V.h"
#include "pages/CDlgGrunddaten.h"
#include "pages/CDlgKomponenten.h"
#include "pages/CDlgMuendung.h"
#include "pages/CDlgNLV.h"
#include "pages/CDlgProjektV2.h"
#include "pages/CDlgSKopf.h"
#include "pages/CDlgSauger.h"
#include "pages/CDlgSplittRohr.h"
#include "pages/CDlgUeberStroem.h"
#include "pages/CDlgVLuftLeitung.h"
#include "pages/CDlgWTauscher.h"
#include "pages/CDlgWaerme.h"
#include "pages/CDlgWaermeM.h"
#include "pages/CDlgWrzKennlinien.h"
#include "pages/CDlgZeta.h"
#include "pages/CPInitBeleg.h"
#include "pages/PInitAnzVerb.h"
#include "pages/PInitFSTBerech.h"
#include "pages/PInitGruppe.h"
#include "uilib/CPageFactory.h"

namespace orvui {

void RegisterInputPages() {
    RegisterPage<CDlgGrunddaten>(CDlgGrunddaten::kTemplateId);
    RegisterPage<CDlgAufbau>(CDlgAufbau::kTemplateId);
    RegisterPage<CPInitBeleg>(CPInitBeleg::kTemplateId);
    RegisterPage<CDlgBauart>(CDlgBauart::kTemplateGroups);
    RegisterPage<CDlgBauart>(CDlgBauart::kTemplatePlain);
    RegisterPage<CDlgProjektV2>(CDlgProjektV2::kTemplateId);
    RegisterPage<PInitGruppe>(PInitGruppe::kTemplateId);
    RegisterPage<PInitAnzVerb>(PInitAnzVerb::kTemplateId);
    RegisterPage<CDlgKomponenten>(CDlgKomponenten::kTemplateId);
    RegisterPage<PInitFSTBerech>(PInitFSTBerech::kTemplateId);
    RegisterPage<CDlgAufRaum>(CDlgAufRaum::kTemplateId);
    RegisterPage<CDlgAufraumMF_V2>(CDlgAufraumMF_V2::kTemplateId);
    RegisterPage<CDlgZeta>(CDlgZeta::kTemplateId);
    RegisterPage<CDlgZeta>(CDlgZeta::kTemplateEntry);
    RegisterPage<CDlgVLuftLeitung>(CDlgVLuftLeitung::kTemplateDuct);
    RegisterPage<CDlgMuendung>(CDlgMuendung::kTemplateId);
    RegisterPage<CDlgSKopf>(CDlgSKopf::kTemplateId);
    RegisterPage<CDlgGeomet>(CDlgGeomet::kTemplateId);
    RegisterPage<CDlgGeomet_V>(CDlgGeomet_V::kTemplateId);
    RegisterPage<CDlgNLV>(CDlgNLV::kTemplateId);
    RegisterPage<CDlgSplittRohr>(CDlgSplittRohr::kTemplateHosted);
    RegisterPage<CDlgWTauscher>(CDlgWTauscher::kTemplateId);
    RegisterPage<CDlgAbgasABL>(CDlgAbgasABL::kTemplateId);
    RegisterPage<CDlgAbluftventil>(CDlgAbluftventil::kTemplateId);
    RegisterPage<CDlgUeberStroem>(CDlgUeberStroem::kTemplateId);
    RegisterPage<CDlgSauger>(CDlgSauger::kTemplateId);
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
