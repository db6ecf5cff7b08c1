// The chimney head's result records: finding, merging, dropping and annotating the case
// records of single occupancy, and whether a calculation meets every condition.

#include <algorithm>
#include <iterator>
#include <string>

#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/ModelDocument.h"
#include "platform/mfc/Exceptions.h"
#include "settings/DocQuery.h"
#include "values/ProgramGlobals.h"

namespace {

// Case codes of the runs of the largest permissible negative pressure.
constexpr int kMaxUnterdruckNebenluft[2] = {LF_MAX_UNTERDRUCK | LF_NEBENLUFT | LF_VOLLLAST,
                                            LF_MAX_UNTERDRUCK | LF_NEBENLUFT | LF_TEILLAST};
constexpr int kMaxUnterdruck[2] = {LF_MAX_UNTERDRUCK | LF_VOLLLAST, LF_MAX_UNTERDRUCK | LF_TEILLAST};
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
    if (!other.m_pErgebnisMF)
        return;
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
    const CAufBauE *aufbau = ResultsHeadAufbau(m_pAufBauE);
    if (aufbau && aufbau->m_Nebenluft.GetValue() != 0) {
        const int k = FindErgebnis(LF_NEBENLUFT | LF_VOLLLAST);
        if (k != -1)
            return k;
    }
    return FindErgebnis(LF_VOLLLAST);
}

int CSKopf::AllConditionsMet() const {
    if (g_BerechnungAktuell == 0)
        return 0;
    if (DocQuery::IsMultiOccupancy())
        return m_bMFErfuellt;
    int m = MainResultIndex();
    if (m == -1)
        m = 0;
    if (m >= m_Ergebnisse.GetSize())
        return 0;
    int r = m_Ergebnisse.GetAt(m)->m_Erfuellt;
    // The part-load run itself. The run of the largest permissible negative pressure that
    // follows it carries the part-load bit too, and taking the last record with that bit
    // would let it hide a failed part-load run; it is checked below in its own right.
    for (int k = m_Ergebnisse.GetUpperBound(); k >= 0; --k) {
        const CErgebnis *record = m_Ergebnisse.GetAtOrNull(k);
        if (record && (record->m_Lastfall & LF_TEILLAST) && !(record->m_Lastfall & LF_MAX_UNTERDRUCK)) {
            r = r && record->m_Erfuellt;
            break;
        }
    }
    const CAufBauE *aufbau = ResultsHeadAufbau(m_pAufBauE);
    const int *codes =
        aufbau && aufbau->m_Nebenluft.GetValue() != 0 ? kMaxUnterdruckNebenluft : kMaxUnterdruck;
    for (int n = 0; n < 2; ++n) {
        const int k = FindErgebnis(codes[n]);
        if (k != -1)
            r = r && m_Ergebnisse.GetAt(k)->m_Erfuellt;
    }
    return r ? 1 : 0;
}

void CSKopf::MergeTeillastErgebnisse() {
    for (int z = m_Ergebnisse.GetUpperBound(); z >= 0; --z) {
        const CErgebnis *zusatz = m_Ergebnisse.GetAtOrNull(z);
        if (!zusatz || !(zusatz->m_Lastfall & LF_MAX_UNTERDRUCK))
            continue;
        const int basisCode = zusatz->m_Lastfall & ~LF_MAX_UNTERDRUCK;
        for (int b = z - 1; b >= 0; --b) {
            CErgebnis *basis = m_Ergebnisse.GetAtOrNull(b);
            if (!basis || basis->m_Lastfall != basisCode)
                continue;
            basis->m_PzZusatz = zusatz->m_Pz;
            basis->m_PzeZusatz = zusatz->m_Pze;
            if (zusatz->m_Bedingung[BED_MAXZUG] == 0) {
                basis->m_Bedingung[BED_MAXZUG] = 0;
                basis->m_Erfuellt = 0;
            }
            break;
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
