/*
 * Starts a result record with "ja" in two verdict texts; ResetConditions sets each condition and
 * the overall flag to met.
 */
#include "components/CErgebnis.h"

#include <algorithm>

#include "resources/StringTable.h"

namespace {
constexpr unsigned kTextJa = 252; // "ja"
} // namespace

CErgebnis::CErgebnis() : m_Fkt_p(LoadStringId(kTextJa)), m_Fkt_t(LoadStringId(kTextJa)) {}

CErgebnis &CErgebnis::CopyFrom(const CErgebnis &other) {
    *this = other;
    return *this;
}

void CErgebnis::ResetConditions() {
    std::fill(std::begin(m_Bedingung), std::end(m_Bedingung), 1);
    m_Erfuellt = 1;
}
