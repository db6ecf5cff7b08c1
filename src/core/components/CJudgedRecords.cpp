#include "components/CJudgedRecords.h"

#include <algorithm>
#include <cmath>

#include "components/CErgebnis.h"
#include "model/CalcContext.h"

const CErgebnis *CJudgedRecords::At(int index) const {
    return index >= 0 && index < static_cast<int>(m_records.size()) ? m_records[static_cast<size_t>(index)]
                                                                    : nullptr;
}

int CJudgedRecords::Find(int code) const {
    for (int k = static_cast<int>(m_records.size()) - 1; k >= 0; --k)
        if (const CErgebnis *record = At(k); record && record->m_Lastfall == code)
            return k;
    return -1;
}

int CJudgedRecords::JudgedIndex(int code) const {
    const int with = Find(code | LF_NEBENLUFT), without = Find(code & ~LF_NEBENLUFT);
    // exhaust air and a draught diverter leave only their run with the secondary air
    if (m_device)
        return with != -1 ? with : without;
    return without != -1 ? without : with;
}

bool CJudgedRecords::IsJudged(int index) const {
    const CErgebnis *record = At(index);
    return record && JudgedIndex(record->m_Lastfall & ~LF_NEBENLUFT) == index;
}

int CJudgedRecords::LargestDraughtOf(int index) const {
    const CErgebnis *record = At(index);
    // only the last run of a code takes one
    if (!record || (record->m_Lastfall & LF_MAX_UNTERDRUCK) || Find(record->m_Lastfall) != index)
        return -1;
    // The run a verdict is judged on takes the largest draught that is judged for its load
    // (the device may open in one of the two runs only); any other keeps its own.
    if (IsJudged(index))
        return JudgedIndex((record->m_Lastfall & ~LF_NEBENLUFT) | LF_MAX_UNTERDRUCK);
    return Find(record->m_Lastfall | LF_MAX_UNTERDRUCK);
}

std::vector<int> CJudgedRecords::VerdictIndices() const {
    std::vector<int> indices;
    auto add = [&](int k) {
        if (At(k) && std::find(indices.begin(), indices.end(), k) == indices.end())
            indices.push_back(k);
    };
    // a calculation without a full-load run (a fan's run) is judged on its first record
    const int main = JudgedIndex(LF_VOLLLAST);
    add(main != -1 ? main : 0);
    for (int code : {int{LF_TEILLAST}, LF_VOLLLAST | LF_MAX_UNTERDRUCK, LF_TEILLAST | LF_MAX_UNTERDRUCK})
        add(JudgedIndex(code));
    return indices;
}

bool CJudgedRecords::AllMet() const {
    return !VerdictIndices().empty() && FirstUnmet() == -1;
}

namespace {
// A run whose figures are not all numbers proves nothing, whatever its flags say.
bool FiguresAreNumbers(const CErgebnis &r) {
    for (double x : {r.m_Pz, r.m_Pze, r.m_PzZusatz, r.m_PzeZusatz, r.m_PB, r.m_Tiob, r.m_Tg, r.m_Wm})
        if (!std::isfinite(x))
            return false;
    return true;
}
} // namespace

int CJudgedRecords::FirstUnmet() const {
    for (int k : VerdictIndices())
        if (!At(k)->m_Erfuellt || !FiguresAreNumbers(*At(k)))
            return k;
    return -1;
}
