#pragma once
// The overflow opening a pipe section may own: an opening through which air enters the
// flue. This is the part the pipe section relies on (its calculation and pressure pass
// in the section's chain, its per-case records, copy, comparison and limit check); the
// opening's own values and physics complete it. Until then it lets the flue gas pass
// unchanged.

#include "model/CModul.h"
#include "model/CVRQBase.h"

class CUeberStroem : public CModul, public CVRQBase {
    DECLARE_DYNCREATE(CUeberStroem)
public:
    CUeberStroem() = default;
    ~CUeberStroem() override = default;

    void CopyFrom(const CUeberStroem &other);
    bool operator==(const CUeberStroem &other) const;
    bool operator!=(const CUeberStroem &other) const { return !(*this == other); }

    // --- CModul
    CAbgasZustand *Calculate(const CAbgasZustand *in, short caseCode, short runIndex,
                             const CAbgasZustand *in2, int flag) override;
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short caseCode, short runIndex, int flag) override;
    int GetInputStatus() override { return GetOwnerStatus(); }
    void DeleteLastCase() override;
    int DeleteCase(int runIndex) override { return runIndex; }

    // --- CVRQBase
    void SetProposal(CWerte *) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte *) override {}
    int OnValueEdited(CWerte *) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "UEBERSTROEM"; }
    int CheckLimits(CString *messages, CIdList *) override {
        if (messages)
            messages->Empty();
        return 0;
    }

    int m_nLauf = -1; // run index of the last case

private:
    CAbgasZustand m_Out;
    CAbgasZustand m_Druck;
};
