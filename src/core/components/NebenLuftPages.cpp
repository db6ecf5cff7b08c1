#include "components/NebenLuftPages.h"

#include "components/CRohr.h"
#include "components/ComponentIntern.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"

CDlgNLV::CDlgNLV(CWnd *parent) : COrvDialog(parent), m_pNebenLuft(std::make_unique<CNebenLuft>()) {}

CDlgNLV::~CDlgNLV() = default;

bool CDlgNLV::FillSplitFromPipes() {
    m_bSplitValid = false;
    if (!m_pSplit || !HasSplit(m_nOrt))
        return false;
    m_bSplitValid = m_pSplit->FillFromPipes(SectionAt(DI_ROHR_AT_POSITION, m_nOrt),
                                            SectionAt(DI_ROHR_ABOVE_POSITION, m_nOrt));
    return m_bSplitValid;
}

bool CDlgNLV::ApplySplitToPipes() {
    if (!m_pSplit || !m_bSplitValid)
        return false;
    return m_pSplit->ApplyToPipes(SectionAt(DI_ROHR_AT_POSITION, m_nOrt),
                                  SectionAt(DI_ROHR_ABOVE_POSITION, m_nOrt));
}
