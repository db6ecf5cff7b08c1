#include "components/WTauscherPages.h"

#include "components/CRohr.h"
#include "components/ComponentIntern.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"

CDlgWTauscher::CDlgWTauscher(CWnd *parent)
    : COrvDialog(parent), m_pWTauscher(std::make_unique<CWTauscher>()) {}

CDlgWTauscher::~CDlgWTauscher() = default;

bool CDlgWTauscher::FillSplitFromPipes() {
    m_bSplitValid = false;
    if (!m_pSplitt || (m_nEinbauort != 1 && m_nEinbauort != 2))
        return false;
    m_bSplitValid = m_pSplitt->FillFromPipes(SectionAt(DI_LOWEST_ROHR, m_nEinbauort),
                                             SectionAt(DI_SECOND_ROHR, m_nEinbauort));
    return m_bSplitValid;
}

bool CDlgWTauscher::ApplySplitToPipes() {
    if (!m_pSplitt || !m_bSplitValid)
        return false;
    return m_pSplitt->ApplyToPipes(SectionAt(DI_LOWEST_ROHR, m_nEinbauort),
                                   SectionAt(DI_SECOND_ROHR, m_nEinbauort));
}
