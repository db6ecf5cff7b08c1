/*
 * Passes the flue gas through unchanged, in separate state copies for the calculation and the
 * pressure pass.
 */
#include "components/CUeberStroem.h"

IMPLEMENT_DYNCREATE(CUeberStroem, CModul)

void CUeberStroem::CopyFrom(const CUeberStroem &other) {
    SetOwnerStatus(other.GetOwnerStatus());
    m_nLauf = other.m_nLauf;
}

bool CUeberStroem::operator==(const CUeberStroem &) const {
    return true;
}

CAbgasZustand *CUeberStroem::Calculate(const CAbgasZustand *in, short, short runIndex, const CAbgasZustand *,
                                       int) {
    // A negative run index is recorded as run 0.
    m_nLauf = runIndex < 0 ? 0 : runIndex;
    if (in)
        m_Out = *in;
    else
        m_Out.Reset();
    // Points to a member that the next call overwrites.
    return &m_Out;
}

CAbgasZustand *CUeberStroem::CheckPressure(const CAbgasZustand *in, short, short, int) {
    if (in)
        m_Druck = *in;
    else
        m_Druck.Reset();
    return &m_Druck;
}

// Stops at -1, the value for no case.
void CUeberStroem::DeleteLastCase() {
    if (m_nLauf >= 0)
        --m_nLauf;
}
