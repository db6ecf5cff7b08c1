// The chimney head's result records: finding, merging, dropping and annotating the case
// records of single occupancy, and whether a calculation meets every condition.

#include <algorithm>
#include <iterator>
#include <string>

#include "components/CJudgedRecords.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "platform/mfc/Exceptions.h"
#include "settings/DocQuery.h"
#include "values/ProgramGlobals.h"

namespace {

// Part-load code when there is no part-load record (or the caller asks with part load).
constexpr int kKeinTeillast = 99;

[[noreturn]] void ThrowIndex(const char *what, int index) {
    throw CInvalidArgException(std::string(what) + " " + std::to_string(index));
}

// The make-up the head belongs to: its own link, else the current document's.
const CAufBauE *ResultsHeadAufbau(const CAufBauE *own) {
    return own ? own : GetDocumentAufBauE();
}

} // namespace

CErgebnis *CSKopf::StartErgebnis(short runIndex) {
    if (runIndex < 0) {
        m_Ergebnisse.DeleteAllObjects();
        m_nLetzterFall = 0;
        m_Ergebnisse.Add(std::make_unique<CErgebnis>());
        runIndex = 0;
    } else if (runIndex > m_nLetzterFall) {
        m_nLetzterFall = runIndex;
        m_Ergebnisse.Add(std::make_unique<CErgebnis>());
    }
    CErgebnis *record = m_Ergebnisse.GetAtOrNull(runIndex);
    if (record)
        record->ResetConditions();
    return record;
}

CErgebnis_MF *CSKopf::NewErgebnisMF() {
    m_pErgebnisMF.reset();
    if (const CAufBauE *aufbau = ResultsHeadAufbau(m_pAufBauE))
        m_pErgebnisMF = std::make_unique<CErgebnis_MF>(*aufbau);
    return m_pErgebnisMF.get();
}

void CSKopf::CopyErgebnisseFrom(const CSKopf &other) {
    if (this == &other)
        return;
    m_nLetzterFall = other.m_nLetzterFall;
    // the pass table and the flags of the multiple-occupancy run belong to its records
    std::copy(std::begin(other.m_MFFall), std::end(other.m_MFFall), std::begin(m_MFFall));
    m_Luftfall1 = other.m_Luftfall1;
    m_bMFErfuellt = other.m_bMFErfuellt;
    m_Ergebnisse.DeleteAllObjects();
    for (const auto &record : other.m_Ergebnisse)
        m_Ergebnisse.Add(std::make_unique<CErgebnis>(*record));
    // a single project's copy has no shared chimney's record, and keeps none from before
    if (!other.m_pErgebnisMF) {
        m_pErgebnisMF = nullptr;
        return;
    }
    if (m_pErgebnisMF)
        m_pErgebnisMF->CopyFrom(*other.m_pErgebnisMF);
    else
        m_pErgebnisMF = std::make_unique<CErgebnis_MF>(*other.m_pErgebnisMF);
}

int CSKopf::FindErgebnis(int code) const {
    for (int k = m_Ergebnisse.GetUpperBound(); k >= 0; --k) {
        const CErgebnis *record = m_Ergebnisse.GetAtOrNull(k);
        if (record && record->m_Lastfall == code)
            return k;
    }
    return -1;
}

int CSKopf::GetTeillastIndexCode(int flags) const {
    if (flags & LF_TEILLAST)
        return kKeinTeillast;
    // The pass of the largest permissible negative pressure that follows a part-load run
    // carries the part-load bit too; it is no part-load result of its own (its check is
    // merged into the run it belongs to).
    for (int k = m_Ergebnisse.GetUpperBound(); k >= 0; --k) {
        const CErgebnis *record = m_Ergebnisse.GetAtOrNull(k);
        if (record && (record->m_Lastfall & LF_TEILLAST) && !(record->m_Lastfall & LF_MAX_UNTERDRUCK))
            return k * 10 + 9;
    }
    return kKeinTeillast;
}

int CSKopf::MainResultIndex() const {
    return JudgedRecordIndex(LF_VOLLLAST);
}

CJudgedRecords CSKopf::JudgedRecords() const {
    const CAufBauE *aufbau = ResultsHeadAufbau(m_pAufBauE);
    return CJudgedRecords::Of(m_Ergebnisse, aufbau && aufbau->m_Nebenluft.GetValue() != 0);
}

int CSKopf::JudgedRecordIndex(int code) const {
    return JudgedRecords().JudgedIndex(code);
}

bool CSKopf::IsJudgedRecord(int index) const {
    return JudgedRecords().IsJudged(index);
}

int CSKopf::AllConditionsMet() const {
    if (g_BerechnungAktuell == 0)
        return 0;
    if (DocQuery::IsMultiOccupancy())
        return m_bMFErfuellt;
    return JudgedRecords().AllMet() ? 1 : 0;
}

int CSKopf::LargestDraughtRecordOf(int index) const {
    return JudgedRecords().LargestDraughtOf(index);
}

void CSKopf::MergeTeillastErgebnisse() {
    for (int b = 0; b < m_Ergebnisse.GetSize(); ++b) {
        const int z = LargestDraughtRecordOf(b);
        const CErgebnis *zusatz = m_Ergebnisse.GetAtOrNull(z);
        if (!zusatz)
            continue;
        CErgebnis &basis = *m_Ergebnisse.GetAt(b);
        basis.m_PzZusatz = zusatz->m_Pz;
        basis.m_PzeZusatz = zusatz->m_Pze;
        if (zusatz->m_Bedingung[BED_MAXZUG] == 0) {
            basis.m_Bedingung[BED_MAXZUG] = 0;
            basis.m_Erfuellt = 0;
        }
    }
}

void CSKopf::DeleteLastCase() {
    if (m_nLetzterFall < 0)
        return;
    m_Ergebnisse.DeleteRange(m_nLetzterFall, 1);
    --m_nLetzterFall;
}

int CSKopf::DeleteCase(int index) {
    if (index > m_nLetzterFall)
        return index;
    if (index < 0 || m_nLetzterFall >= m_Ergebnisse.GetSize())
        ThrowIndex("Ergebnis", index);
    if (index != m_nLetzterFall)
        m_Ergebnisse.SetAt(index, m_Ergebnisse.Detach(m_nLetzterFall));
    else
        m_Ergebnisse.DeleteRange(index, 1);
    --m_nLetzterFall;
    return index;
}

void CSKopf::SetErgebnisStat(int index, bool dinFlag, int iterations, double length) {
    if (m_pErgebnisMF) {
        CTypedObArray<CErgebnisStat> &stats = m_pErgebnisMF->m_Statistik;
        if (index < 0 || index > stats.GetSize())
            ThrowIndex("Statistik", index);
        if (index == stats.GetSize())
            stats.Add(std::make_unique<CErgebnisStat>());
        CErgebnisStat *stat = stats.GetAt(index);
        stat->m_bDinFlag = dinFlag;
        stat->m_dLaenge = length;
        stat->m_nIterationen += iterations;
        return;
    }
    CErgebnis *record = m_Ergebnisse.GetAtOrNull(index);
    if (!record)
        ThrowIndex("Ergebnis", index);
    record->m_StatDin = dinFlag ? 1 : 0;
    record->m_StatLaenge = length;
    record->m_StatIterationen += iterations;
}
