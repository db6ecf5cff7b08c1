#include "components/CErgebnis.h"

#include <algorithm>

#include "components/ComponentIntern.h"
#include "platform/mfc/CArchive.h"
#include "resources/StringTable.h"

namespace {} // namespace

CErgebnis::CErgebnis() : m_Fkt_p(LoadStringId(kTextJa)), m_Fkt_t(LoadStringId(kTextJa)) {}

CErgebnis &CErgebnis::CopyFrom(const CErgebnis &other) {
    *this = other;
    return *this;
}

void CErgebnis::ResetConditions() {
    std::fill(std::begin(m_Bedingung), std::end(m_Bedingung), 1);
    m_Erfuellt = 1;
}

namespace {

template <class T> void Io(CArchive &ar, T &v) {
    if (ar.IsLoading())
        ar >> v;
    else
        ar << v;
}

void IoInt(CArchive &ar, int &v) {
    int32_t x = v;
    Io(ar, x);
    v = x;
}

} // namespace

void CErgebnis::Serialize(CArchive &ar) {
    const bool load = ar.IsLoading();
    const int version = load ? ar.GetDateiVersion() : CArchive::kCurrentVersion;
    for (double *d :
         {&m_Pz, &m_Pze, &m_k, &m_Tiob, &m_Tob, &m_Pzmin, &m_wmin, &m_Wm, &m_HzuDmax, &m_HzuD, &m_Tg, &m_PB})
        Io(ar, *d);
    IoInt(ar, m_AnzVerb);
    Io(ar, m_Pfv2);
    Io(ar, m_Reserve30);
    IoInt(ar, m_Lastfall);
    Io(ar, m_Text);
    IoInt(ar, m_Erfuellt);
    if (version >= 2)
        for (int &b : m_Bedingung)
            IoInt(ar, b);
    if (version >= 5)
        Io(ar, m_RhoL);
    if (version >= 53)
        Io(ar, m_Tirb);
    if (version >= 77)
        Io(ar, m_Tu);
    if (version >= 106) {
        Io(ar, m_PzZusatz);
        Io(ar, m_PzeZusatz);
    }
    if (version >= 112)
        Io(ar, m_Wo);
    if (version >= 116) {
        int din = m_StatDin;
        IoInt(ar, din);
        // the flag is a byte in memory; a stored value beyond it keeps only its low byte
        m_StatDin = static_cast<unsigned char>(din);
        Io(ar, m_StatLaenge);
        IoInt(ar, m_StatIterationen);
    }
}

bool CErgebnis::StoredFieldsEqual(const CErgebnis &o) const {
    return m_Pz == o.m_Pz && m_Pze == o.m_Pze && m_k == o.m_k && m_Tiob == o.m_Tiob && m_Tob == o.m_Tob &&
           m_Pzmin == o.m_Pzmin && m_wmin == o.m_wmin && m_Wm == o.m_Wm && m_HzuDmax == o.m_HzuDmax &&
           m_HzuD == o.m_HzuD && m_Tg == o.m_Tg && m_PB == o.m_PB && m_AnzVerb == o.m_AnzVerb &&
           m_Pfv2 == o.m_Pfv2 && m_Reserve30 == o.m_Reserve30 && m_Lastfall == o.m_Lastfall &&
           m_Text == o.m_Text && m_Erfuellt == o.m_Erfuellt &&
           std::equal(std::begin(m_Bedingung), std::end(m_Bedingung), o.m_Bedingung) && m_RhoL == o.m_RhoL &&
           m_Tirb == o.m_Tirb && m_Tu == o.m_Tu && m_PzZusatz == o.m_PzZusatz &&
           m_PzeZusatz == o.m_PzeZusatz && m_Wo == o.m_Wo && m_StatDin == o.m_StatDin &&
           m_StatLaenge == o.m_StatLaenge && m_StatIterationen == o.m_StatIterationen;
}
