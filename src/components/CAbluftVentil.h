#pragma once
// The exhaust-air valves of a pipe section: one or two valves through which exhaust air
// enters the flue of a chimney section in multiple occupancy. Every pipe section carries
// one. This is the part the pipe section relies on (mixing into its working state, copy and
// comparison); the valves' own values, checks, results and file record complete it.

#include "model/CVRQBase.h"
#include "platform/mfc/CObject.h"

class CAbgasZustand;
class CAufBauE;

class CAbluftVentil : public CVRQBase {
public:
    CAbluftVentil() = default;
    ~CAbluftVentil() override = default;
    CAbluftVentil(const CAbluftVentil&) = delete;
    CAbluftVentil& operator=(const CAbluftVentil&) = delete;

    // Mixes the valves' air into the state in place (area: the section's inner area).
    virtual void Calculate(CAbgasZustand& state, double area, short caseCode, short caseIndex);
    void CopyFrom(const CAbluftVentil& other);
    bool operator==(const CAbluftVentil& other) const;
    bool operator!=(const CAbluftVentil& other) const { return !(*this == other); }

    // --- CVRQBase
    void SetProposal(CWerte*) override {}
    void SavePresets() override {}
    void OnUnitChanged(CWerte*) override {}
    int OnValueEdited(CWerte*) override { return 0; }
    void UpdateDependentValues() override {}
    CString GetSection() const override { return "ABLVTL"; }
    int CheckLimits(CString* messages, CIdList*) override {
        if (messages) messages->Empty();
        SetOwnerStatus(VRQ_OK);
        return 0;
    }

    CAufBauE* m_pAufBauE = nullptr;  // not owned
    int m_nAufrufe = 0;              // calls of Calculate (the mixing is not built yet)
};
