/*
 * Runs one case as two nested loops: the inner one walks the chain and corrects the host's value
 * by secant steps, the outer one repeats this as cycles until the host reports balance or the
 * limit is passed. After an unbalanced cycle a ring logs the host's state, and a repeating state
 * lets whole periods be counted without walking. Trial values stay indexed by cycle number,
 * because the fallback looks them up that way.
 */
#include "calc/CIterMF.h"

#include <algorithm>

#include "calc/CDlgBStatusMF.h"

bool CIterMF::IterateMultiCase(int caseIndex, bool oneCycle) {
    m_host.SetCaseFailed(caseIndex, false);
    std::vector<double> trials;
    m_nCycles = 0;
    m_nWalks = 0;
    m_nSkipped = 0;
    m_nLogged = 0;
    bool balanced = false;
    bool exhausted = false;
    do {
        m_host.BeginCycle(m_nCycles);
        if (m_host.AbortCode() != 0)
            throw m_host.AbortCode();
        int steps = 0;
        const int walksBefore = m_nWalks;
        CWalkMF state;
        bool walked = false;
        while (true) {
            if (m_host.AbortCode() != 0)
                throw m_host.AbortCode();
            if (m_pProgress)
                m_pProgress->StepIteration();
            ++steps;
            ++m_nWalks;
            state = CWalkMF{};
            walked = m_host.Walk(state);
            if (walked) {
                if (!state.needsIteration)
                    break;
                m_host.SecantStep(state);
                if (state.converged || state.failed || steps >= kMaxSteps)
                    break;
            } else if (steps >= m_nMaxIteration) {
                break;
            }
        }
        // The limit also covers the walks within one cycle: reaching it ends the case before a
        // trial value is stored, even if the last walk converged.
        if (steps >= m_nMaxIteration) {
            exhausted = true;
            break;
        }
        trials.push_back(m_host.Value());
        balanced = m_host.CheckBalance(caseIndex, oneCycle);
        // the bar moves one step per walk, back to the cycle's start after an iteration, and on
        const int progress = (walked && state.needsIteration ? 0 : steps) + 1;
        if (m_pProgress) {
            if (walked && state.needsIteration)
                m_pProgress->RewindIterations(steps);
            m_pProgress->StepIteration();
        }
        ++m_nCycles;
        if (!balanced && !oneCycle && m_nCycles <= m_nMaxIteration)
            SkipRepeats(trials, m_nWalks - walksBefore, progress);
    } while (m_nCycles <= m_nMaxIteration && !balanced && !oneCycle);
    if (exhausted)
        m_nCycles = m_nMaxIteration + 1;
    // With oneCycle a single finished cycle returns true here, balanced or not, as long as the
    // limit is at least 1.
    if (m_nCycles <= m_nMaxIteration)
        return true;
    // Never balanced: fall back to the mean of the heat generators' best trial values.
    double sum = 0.0;
    int n = 0;
    // Trial values 4.0, 6.0, 5.0 with best cycles 0 and 2 give 4.5. Cycle numbers without a trial
    // are left out; if none remains, the host's value is not touched.
    for (int k : m_host.BestCycles()) {
        if (k >= 0 && k < static_cast<int>(trials.size())) {
            sum += trials[static_cast<size_t>(k)];
            ++n;
        }
    }
    if (n > 0)
        m_host.SetValue(sum / n);
    m_host.SetCaseFailed(caseIndex, true);
    return false;
}

void CIterMF::SkipRepeats(std::vector<double> &trials, int walks, int progress) {
    std::uint64_t key = 0;
    if (!m_bSkipRepeats || !m_host.CaptureCycleKey(key)) {
        // A gap would break the rule that Back(p) lies exactly p cycles back, so the log starts
        // over.
        m_nLogged = 0;
        return;
    }
    const int depth = std::min(kMaxPeriod, m_nLogged);
    bool keyRepeats = false;
    for (int p = 0; p < depth && !keyRepeats; ++p)
        keyRepeats = Back(p).key == key;
    // the new entry takes the place of the oldest
    m_nNewest = (m_nNewest + 1) % static_cast<int>(m_Ring.size());
    m_nLogged = std::min(m_nLogged + 1, static_cast<int>(m_Ring.size()));
    CLoggedCycle &now = Back(0);
    now.key = key;
    now.whole = false;
    now.walks = walks;
    now.progress = progress;
    if (!keyRepeats)
        return;
    // the whole state once the key repeats: the next period compares it
    now.state.bits.clear();
    now.state.counters.clear();
    now.state.historySizes.clear();
    if (!m_host.CaptureCycleState(now.state)) {
        m_nLogged = 0;
        return;
    }
    now.whole = true;
    int period = 0;
    // Only an earlier whole state can confirm a repeat: with period 2 from cycle 0 on, cycle 2
    // takes the first whole state and cycle 4 finds the match.
    for (int p = 1; p <= depth && period == 0; ++p) {
        const CLoggedCycle &b = Back(p);
        if (b.whole && b.key == key && b.state.bits == now.state.bits)
            period = p;
    }
    if (period == 0)
        return;
    // cycles numbered m_nCycles .. end - 1 would all run the same calculation
    const int end = std::min(m_host.RegimeEnd(m_nCycles), m_nMaxIteration + 1);
    // Rounded down to whole periods: with 11 cycles left and period 3, 9 are skipped and 2 are
    // left to walk.
    const int skip = (end - m_nCycles) / period * period;
    if (skip <= 0)
        return;
    m_host.SkipCycles(period, skip, now.state, Back(period).state);
    // the trial values, walks and progress of the period, once per skipped cycle
    const size_t first = trials.size() - static_cast<size_t>(period);
    for (int k = 0; k < skip; ++k) {
        trials.push_back(trials[first + static_cast<size_t>(k % period)]);
        // Oldest cycle of the period first, in step with the trial values: period 3 reads Back(2),
        // Back(1), Back(0).
        const CLoggedCycle &c = Back(period - 1 - k % period);
        m_nWalks += c.walks;
        if (m_pProgress)
            for (int i = 0; i < c.progress; ++i)
                m_pProgress->StepIteration();
    }
    m_nCycles += skip;
    m_nSkipped += skip;
    m_nLogged = 0;
}
