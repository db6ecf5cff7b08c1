/*
 * Copies and compares a construction kind member by member, including its three layer arrays. A
 * new member has to be added to both methods, or copies lose it and differences go unnoticed.
 */
#include "components/CBauart.h"

#include <algorithm>

void CBauart::CopyFrom(const CBauart& o) {
    // std::copy must not be given a destination inside its own source range, which a self-copy
    // would do.
    if (this == &o) return;
    m_Name = o.m_Name;
    m_dWandDicke = o.m_dWandDicke;
    m_dWert2 = o.m_dWert2;
    m_dRauigkeit = o.m_dRauigkeit;
    m_dRauigkeitAussen = o.m_dRauigkeitAussen;
    m_nCode1 = o.m_nCode1;
    m_nCode2 = o.m_nCode2;
    std::copy(std::begin(o.m_nSchichtCode), std::end(o.m_nSchichtCode), m_nSchichtCode);
    std::copy(std::begin(o.m_dSchichtDicke), std::end(o.m_dSchichtDicke), m_dSchichtDicke);
    std::copy(std::begin(o.m_nSchichtNr), std::end(o.m_nSchichtNr), m_nSchichtNr);
    m_nA = o.m_nA;
    m_nC = o.m_nC;
    m_dB = o.m_dB;
    m_nD = o.m_nD;
}

bool CBauart::operator==(const CBauart& o) const {
    // Floating-point members are compared exactly, so a difference in the last digit already makes
    // two kinds unequal.
    return m_Name == o.m_Name && m_dWandDicke == o.m_dWandDicke && m_dWert2 == o.m_dWert2 &&
           m_dRauigkeit == o.m_dRauigkeit && m_dRauigkeitAussen == o.m_dRauigkeitAussen && m_nCode1 == o.m_nCode1 &&
           m_nCode2 == o.m_nCode2 && std::equal(std::begin(m_nSchichtCode), std::end(m_nSchichtCode), o.m_nSchichtCode) &&
           std::equal(std::begin(m_dSchichtDicke), std::end(m_dSchichtDicke), o.m_dSchichtDicke) &&
           std::equal(std::begin(m_nSchichtNr), std::end(m_nSchichtNr), o.m_nSchichtNr) && m_nA == o.m_nA &&
           m_nC == o.m_nC && m_dB == o.m_dB && m_nD == o.m_nD;
}
