#include "calc/COpti.h"

#include <algorithm>

void COpti::ResetFlags() {
    std::fill(std::begin(m_Flag), std::end(m_Flag), -1);
    m_bNebenluftGegenZug = false;
}

void COpti::CopyFrom(const COpti &other) {
    std::copy(std::begin(other.m_Flag), std::end(other.m_Flag), std::begin(m_Flag));
    m_bNebenluftGegenZug = other.m_bNebenluftGegenZug;
    m_pDoc = other.m_pDoc;
}

bool COpti::operator==(const COpti &other) const {
    return std::equal(std::begin(m_Flag), std::end(m_Flag), std::begin(other.m_Flag));
}
