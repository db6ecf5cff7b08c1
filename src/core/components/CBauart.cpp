#include "components/CBauart.h"

#include <algorithm>

#include "components/ComponentIntern.h"
#include "platform/mfc/CArchive.h"

void CBauart::CopyFrom(const CBauart &o) {
    if (this == &o)
        return;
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

bool CBauart::operator==(const CBauart &o) const {
    return m_Name == o.m_Name && m_dWandDicke == o.m_dWandDicke && m_dWert2 == o.m_dWert2 &&
           m_dRauigkeit == o.m_dRauigkeit && m_dRauigkeitAussen == o.m_dRauigkeitAussen &&
           m_nCode1 == o.m_nCode1 && m_nCode2 == o.m_nCode2 &&
           std::equal(std::begin(m_nSchichtCode), std::end(m_nSchichtCode), o.m_nSchichtCode) &&
           std::equal(std::begin(m_dSchichtDicke), std::end(m_dSchichtDicke), o.m_dSchichtDicke) &&
           std::equal(std::begin(m_nSchichtNr), std::end(m_nSchichtNr), o.m_nSchichtNr) && m_nA == o.m_nA &&
           m_nC == o.m_nC && m_dB == o.m_dB && m_nD == o.m_nD;
}

namespace {

// Codes are written as 32-bit integers and read back into 16 bits.
void SerializeCode(CArchive &ar, int16_t &code) {
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(code);
    } else {
        int32_t x = 0;
        ar >> x;
        code = static_cast<int16_t>(x);
    }
}

} // namespace

void CBauart::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = ar.GetDateiVersion();
    SerializePlain(ar, m_Name);
    SerializePlain(ar, m_dWandDicke);
    SerializePlain(ar, m_dWert2);
    SerializePlain(ar, m_dRauigkeit);
    SerializePlain(ar, m_dRauigkeitAussen);
    SerializeCode(ar, m_nCode1);
    SerializeCode(ar, m_nCode2);
    int32_t a = m_nA;
    int32_t c = m_nC;
    int32_t d = m_nD;
    SerializePlain(ar, a);
    SerializePlain(ar, m_dB);
    if (!load || version >= 14)
        SerializePlain(ar, c);
    else
        c = 0;
    if (!load || version >= 35)
        SerializePlain(ar, d);
    if (load) {
        m_nA = a;
        m_nC = c;
        m_nD = d;
    }
    for (int i = 0; i < 5; ++i) {
        SerializeCode(ar, m_nSchichtCode[i]);
        SerializePlain(ar, m_dSchichtDicke[i]);
        int32_t nr = m_nSchichtNr[i];
        SerializePlain(ar, nr);
        m_nSchichtNr[i] = nr;
    }
}
