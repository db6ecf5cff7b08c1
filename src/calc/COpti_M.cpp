/*
 * Keeps the measures on offer as flag arrays and as matrices over occupancy and heat generator,
 * with -1 for not offered. The decision is made in a temporary COptiMEvaluation sized like the
 * first matrix, and its flags and matrices then replace the ones held here. Evaluating from a
 * document only clears the flags and remembers the document.
 */
#include "calc/COpti_M.h"

#include <algorithm>

#include "model/CAufBauE.h"

COpti_M::COpti_M() {
    for (COptiMatrix &m : m_Matrix)
        m.Resize(CAufBauE::GetDefaultBelegungen(), CAufBauE::GetDefaultBelegFst());
    // Has to follow the resizing, because the reset fills only cells that already exist.
    ResetFlags();
}

void COpti_M::ResetFlags() {
    COpti::ResetFlags();
    std::fill(std::begin(m_Allgemein), std::end(m_Allgemein), -1);
    std::fill(std::begin(m_Temperatur), std::end(m_Temperatur), -1);
    std::fill(std::begin(m_Geschwindigkeit), std::end(m_Geschwindigkeit), -1);
    for (COptiMatrix &m : m_Matrix)
        std::fill(m.cells.begin(), m.cells.end(), -1);
}

void COpti_M::CopyFrom(const COpti_M &other) {
    COpti::CopyFrom(other);
    std::copy(std::begin(other.m_Allgemein), std::end(other.m_Allgemein), std::begin(m_Allgemein));
    std::copy(std::begin(other.m_Temperatur), std::end(other.m_Temperatur), std::begin(m_Temperatur));
    std::copy(std::begin(other.m_Geschwindigkeit), std::end(other.m_Geschwindigkeit),
              std::begin(m_Geschwindigkeit));
    for (int k = 0; k < kMatrizen; ++k)
        m_Matrix[k] = other.m_Matrix[k];
}

// The dimensions count as well as the cells: a 2 x 3 and a 3 x 2 matrix can hold the same six
// values.
bool COpti_M::operator==(const COpti_M &other) const {
    for (int k = 0; k < kMatrizen; ++k)
        if (m_Matrix[k].rows != other.m_Matrix[k].rows || m_Matrix[k].cols != other.m_Matrix[k].cols ||
            m_Matrix[k].cells != other.m_Matrix[k].cells)
            return false;
    return std::equal(std::begin(m_Allgemein), std::end(m_Allgemein), std::begin(other.m_Allgemein)) &&
           std::equal(std::begin(m_Temperatur), std::end(m_Temperatur), std::begin(other.m_Temperatur)) &&
           std::equal(std::begin(m_Geschwindigkeit), std::end(m_Geschwindigkeit),
                      std::begin(other.m_Geschwindigkeit));
}

// Null for an index outside the matrix. With 4 columns, occupancy 2 and generator 1 give cell 2 *
// 4 + 1 = 9, so at least ten cells must exist. The pointer leads into the matrix itself; do not
// keep it across Evaluate or CopyFrom, which replace the matrices.
int *COpti_M::Zelle(int k, int belegung, int geraet) {
    if (k < 0 || k >= kMatrizen)
        return nullptr;
    COptiMatrix &m = m_Matrix[k];
    if (belegung < 0 || geraet < 0 || belegung >= m.rows || geraet >= m.cols ||
        static_cast<size_t>(belegung * m.cols + geraet) >= m.cells.size())
        return nullptr;
    return &m.At(belegung, geraet);
}

void COpti_M::Evaluate(const COptiMInput &in) {
    COptiMEvaluation e;
    e.Reset(m_Matrix[0].rows, m_Matrix[0].cols);
    e.Evaluate(in);
    // Clears the base class's flags too, which the copies below do not reach.
    ResetFlags();
    std::copy(e.general.begin(), e.general.end(), std::begin(m_Allgemein));
    std::copy(e.temperature.begin(), e.temperature.end(), std::begin(m_Temperatur));
    std::copy(e.velocity.begin(), e.velocity.end(), std::begin(m_Geschwindigkeit));
    for (int k = 0; k < kMatrizen; ++k)
        m_Matrix[k] = e.matrix[static_cast<size_t>(k)];
}

void COpti_M::Evaluate(COrvalinDoc &doc) {
    // The values of the project are gathered by the multiple-occupancy calculation; until it
    // hands them over nothing is offered.
    ResetFlags();
    m_pDoc = &doc;
}

void COpti_M::Apply() {
    // The chosen measures change the project through the multiple-occupancy calculation's
    // operations; none of them exists yet, so nothing is changed.
}
