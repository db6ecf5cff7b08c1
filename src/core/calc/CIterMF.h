#pragma once
// The control of one case of a shared chimney: mass-flow cycles, each a secant iteration over
// whole walks of the chain, until the pressure check at the chimney foot reports balance. The
// walk, the secant step and the balance live with the host; this class decides how often they
// run, when the abort code ends the case, and what a case that never balances leaves.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CDlgBStatusMF;

// What one mass-flow cycle leaves for the next, taken after its pressure check: the values the
// next cycle starts from, bit for bit (`bits`), and the counters that merely count cycles
// (`counters`, e.g. the records' iteration counts) and the lengths of the growing histories
// (`historySizes`), which a repeat does not compare but carries forward.
struct CCycleStateMF {
    std::vector<std::uint64_t> bits;
    std::vector<int> counters;
    std::vector<std::size_t> historySizes;
};

struct CWalkMF {
    bool needsIteration = false;
    bool failed = false; // the secant gave up
    bool converged = false;
};

class IIterMFHost {
public:
    virtual ~IIterMFHost() = default;
    virtual int AbortCode() const = 0;
    // A mass-flow cycle begins (cycle counts the finished ones): the secant starts afresh.
    virtual void BeginCycle(int) {}
    // One walk of the chain with the current iteration value; throws int for a hard failure.
    // Returns false when the walk raised a calculation exception (the host damps the next step).
    virtual bool Walk(CWalkMF &state) = 0;
    // One secant step on the current value; sets converged / failed.
    virtual void SecantStep(CWalkMF &state) = 0;
    virtual double Value() const = 0;
    virtual void SetValue(double v) = 0;
    // Room values and the balance of the flows at the chimney foot; true when balanced.
    virtual bool CheckBalance(int caseIndex, bool oneCycle) = 0;
    // The trial value at which each heat generator had its smallest residual (cycle numbers).
    virtual std::vector<int> BestCycles() const = 0;
    virtual void SetCaseFailed(int caseIndex, bool failed) = 0;

    // Repeats. A cycle is a function of the state the previous one left and of nothing else,
    // except where the cycle number changes the calculation (RegimeEnd). When the state after
    // a cycle equals the one p cycles before, every further cycle repeats those p, and the case
    // may move on by whole periods without walking them.
    // A digest of a few values of the state after the cycle just finished, cheap to take and
    // without allocating: only when it repeats is the whole state taken (and compared bit for
    // bit, so two states that share a digest are never taken as one). False: nothing is skipped.
    virtual bool CaptureCycleKey(std::uint64_t &) { return false; }
    // The whole state after the cycle just finished; false when the host cannot vouch for
    // every value a cycle carries over (then no cycle is skipped).
    virtual bool CaptureCycleState(CCycleStateMF &) { return false; }
    // The first cycle number, from `cycle` on, at whose beginning the calculation changes.
    virtual int RegimeEnd(int cycle) const { return cycle; }
    // `count` cycles (whole periods of `period`) are taken as run: the histories and counters
    // grow as they would have, from `now` and the state one period before it.
    virtual void SkipCycles(int, int, const CCycleStateMF &, const CCycleStateMF &) {}
};

class CIterMF {
public:
    static constexpr int kMaxSteps = 500;
    // The longest repeat looked for.
    static constexpr int kMaxPeriod = 8;
    CIterMF(IIterMFHost &host, CDlgBStatusMF *progress, int maxIteration)
        : m_host(host), m_pProgress(progress), m_nMaxIteration(maxIteration) {}
    // True when the case balanced; throws the abort code when it is set.
    bool IterateMultiCase(int caseIndex, bool oneCycle);
    int Cycles() const { return m_nCycles; }
    int Walks() const { return m_nWalks; }
    // Cycles taken from a repeat instead of being walked (statistics, tests).
    int SkippedCycles() const { return m_nSkipped; }
    // Off: every cycle is walked (the reference the skipping is checked against).
    void SetSkipRepeats(bool on) { m_bSkipRepeats = on; }

private:
    IIterMFHost &m_host;
    CDlgBStatusMF *m_pProgress;
    int m_nMaxIteration;
    int m_nCycles = 0;
    int m_nWalks = 0;
    int m_nSkipped = 0;
    bool m_bSkipRepeats = true;

    // The states after the last cycles, with the walks and the progress each cycle took; a
    // ring that keeps its storage, so that a cycle allocates nothing while no key repeats.
    struct CLoggedCycle {
        std::uint64_t key = 0;
        bool whole = false; // the state was taken
        CCycleStateMF state;
        int walks = 0;
        int progress = 0;
    };
    std::array<CLoggedCycle, kMaxPeriod + 1> m_Ring;
    int m_nLogged = 0; // entries of the ring in use
    int m_nNewest = 0; // index of the latest entry
    // The entry p cycles before the latest (0: the latest).
    CLoggedCycle &Back(int p) {
        return m_Ring[static_cast<size_t>((m_nNewest - p + 2 * static_cast<int>(m_Ring.size())) %
                                          static_cast<int>(m_Ring.size()))];
    }
    // After a finished cycle: moves on by whole periods when the state repeats.
    void SkipRepeats(std::vector<double> &trials, int walks, int progress);
};
