#pragma once
// The driver of a single-occupancy calculation: the fan measure, one pass over all load
// cases, and in optimisation mode one pass per size of the cross-section table from the
// smallest upwards, each pass's results kept as a candidate.
//
// Invariants:
// - the project counts as calculated only when no pass failed (a failed iteration or an int
//   failure code of a component leaves it uncalculated);
// - an optimisation that finds no size meeting every condition gives the user's own
//   cross-sections back and calculates them again, so the project's results describe the
//   project as it stands; the tried sizes stay in the candidate lists.

#include <utility>

#include "platform/mfc/CString.h"

// A cross-section of the table: diameter, side a, side b (all 0: none).
struct CQuerschnittKandidat {
    int shape = 0;
    double d = 0.0, a = 0.0, b = 0.0;
    bool IsEmpty() const { return d == 0.0 && a == 0.0 && b == 0.0; }
    // The same size for the shape: round by d, square by a, rectangle and oval by a and b.
    bool SameSize(const CQuerschnittKandidat &o) const;
};

class ISingleDriverHost {
public:
    virtual ~ISingleDriverHost() = default;
    // Flag 4 ("Rauchsauger") of the measures is chosen.
    virtual bool FanMeasureChosen() = 0;
    // Marks every heat generator with the fan flag; on: clears the fan's use flag, off:
    // resets the fan component.
    virtual void ApplyFanMeasure(bool on) = 0;
    virtual bool GetOptimierung() = 0;
    virtual void SetOptimierung(bool on) = 0;
    virtual int GetStartIndex() = 0;
    virtual int GetSchornCount() = 0;
    virtual int GetTopSchornIndex() = 0;
    // The next larger size of the table after c for the section's system (c all 0: the
    // smallest); all 0 when there is none.
    virtual CQuerschnittKandidat NextCandidate(const CQuerschnittKandidat &c) = 0;
    // Sets chimney section i (and the connecting pieces when they take part) to c; false when
    // an inner pipe does not fit its shaft.
    virtual bool ApplyCandidate(int i, const CQuerschnittKandidat &c) = 0;
    virtual void SaveUserCrossSections() = 0;
    virtual void RestoreUserCrossSections() = 0;
    // One pass over all load cases; may throw an int failure code.
    virtual void Pass() = 0;
    virtual void KeepCandidateResults() = 0;
    virtual bool AllConditionsMet() = 0;
    virtual bool StopAtFirstMet() = 0; // an automated request mode runs
    virtual bool GetKeineLoesung() = 0;
    virtual void SetKeineLoesung() = 0;
    virtual void SetCalculated(bool calculated) = 0;
    virtual void SetCalculatedMirror(bool calculated) = 0;
    virtual void ResetMeasures() = 0;
    virtual void OpenFanPage() = 0;
    // The tried cross-section of the last kept candidate and the first condition its results
    // do not meet ("Temperaturbedingung (Teillast)"); both empty when nothing was kept.
    virtual std::pair<CString, CString> DescribeLastCandidateFailure() { return {}; }
};

class CSingleDriver {
public:
    explicit CSingleDriver(ISingleDriverHost &host) : m_host(host) {}
    void Run();
    int GetPasses() const { return m_nPasses; }

private:
    // A pass that turns an int failure code into the message and the failure flag.
    bool SafePass();
    ISingleDriverHost &m_host;
    int m_nPasses = 0;
};
