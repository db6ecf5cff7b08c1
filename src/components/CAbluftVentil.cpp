/*
 * Calculate counts its calls and leaves the state unchanged; copying takes owner status and
 * make-up, not the count.
 */
#include "components/CAbluftVentil.h"

void CAbluftVentil::Calculate(CAbgasZustand&, double, short, short) { ++m_nAufrufe; }

void CAbluftVentil::CopyFrom(const CAbluftVentil& other) {
    SetOwnerStatus(other.GetOwnerStatus());
    m_pAufBauE = other.m_pAufBauE;
}

bool CAbluftVentil::operator==(const CAbluftVentil&) const { return true; }
