#include "calc/CSingleDriver.h"

#include "components/CErgebnis_MF.h"
#include "model/CRechnen.h"
#include "platform/ui/UiHooks.h"

bool CQuerschnittKandidat::SameSize(const CQuerschnittKandidat &o) const {
    switch (shape) {
    case 0:
        return d == o.d;
    case 1:
        return a == o.a;
    default:
        return a == o.a && b == o.b;
    }
}

bool CSingleDriver::SafePass() {
    ++m_nPasses;
    try {
        m_host.Pass();
    } catch (int) {
        // a component that gives up with a failure code ends the run as in multiple occupancy;
        // the message names what the component could not solve
        AfxMessageBox(TakeKeineLoesungMessage(), MB_OK);
        m_host.SetKeineLoesung();
        return false;
    }
    return !m_host.GetKeineLoesung();
}

void CSingleDriver::Run() {
    const bool fan = m_host.FanMeasureChosen();
    m_host.ApplyFanMeasure(fan);
    if (fan)
        m_host.SetOptimierung(false);

    const int start = m_host.GetStartIndex();
    const int top = m_host.GetTopSchornIndex();
    CQuerschnittKandidat cand;
    bool optimising = false;
    if (m_host.GetOptimierung() && start < m_host.GetSchornCount()) {
        cand = m_host.NextCandidate(cand);
        if (cand.IsEmpty()) {
            AfxMessageBox(10376, MB_OK);
            m_host.SetOptimierung(false);
        } else {
            m_host.SaveUserCrossSections();
            optimising = true;
            bool fits = true;
            for (int i = start; i < m_host.GetSchornCount(); ++i)
                fits = m_host.ApplyCandidate(i, cand) && fits;
            if (!fits)
                m_host.SetOptimierung(false);
        }
    }

    bool found = false;
    bool ok = true;
    for (;;) {
        ok = SafePass() && ok;
        if (!m_host.GetOptimierung())
            break;
        const CQuerschnittKandidat previous = cand;
        if (start > top)
            break;
        bool restore = false;
        bool end = false;
        for (int i = start; i <= top && !end; ++i) {
            if (i == start) {
                m_host.KeepCandidateResults();
                m_host.SetCalculatedMirror(true);
                if (m_host.AllConditionsMet()) {
                    found = true;
                    if (m_host.StopAtFirstMet()) {
                        end = true;
                        break;
                    }
                }
                cand = m_host.NextCandidate(cand);
            }
            if (cand.IsEmpty() || cand.SameSize(previous) || restore) {
                end = true;
                break;
            }
            if (!m_host.ApplyCandidate(i, cand)) {
                m_host.ApplyCandidate(i, previous);
                restore = true;
            }
        }
        if (end || restore)
            break;
    }

    if (optimising && !found) {
        // nothing met every condition: the user's own sizes come back with their results,
        // and the user learns why the largest size tried is no answer either
        const auto [size, condition] = m_host.DescribeLastCandidateFailure();
        m_host.RestoreUserCrossSections();
        ok = SafePass();
        if (!condition.IsEmpty())
            AfxMessageBox(CErgebnis_MF::NoPassingSizeMessage(size, condition, true),
                          MB_OK | MB_ICONEXCLAMATION);
    }

    m_host.ResetMeasures();
    const bool calculated = ok && !m_host.GetKeineLoesung();
    m_host.SetCalculated(calculated);
    m_host.SetCalculatedMirror(calculated);
    if (fan)
        m_host.OpenFanPage();
}
