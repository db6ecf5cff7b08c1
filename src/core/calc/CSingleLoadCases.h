#pragma once
// One calculation pass of a single-occupancy system: the load cases in their fixed order
// 1 (65 for the fan design), 129, 2, 130, then with secondary air 9, 137, 10, 138, each
// iterated or balanced against its secondary-air flow, then the merge of the runs of the
// largest permissible negative pressure and the designations of the sections.
//
// Invariants:
// - the run index (g_Lauf) is the index of the case being calculated in every component's
//   per-case records and in the chimney head's result list; it grows by one per case and
//   shrinks again when a case is dropped or replaces its base case;
// - a failed iteration ends the pass at once: no later case, no merge, no designations.

// Kinds of secondary-air path.
enum : int { NL_KEINE = 0, NL_NEBENLUFT = 1, NL_ABGAS_ABLUFT = 2, NL_STROEMSICHERUNG = 3 };

// Pz and Pze of the record a walk wrote, and the flue-gas flow the balance builds on.
struct CDraughtPoint {
    double pz = 0.0;
    double pze = 0.0;
    double x0 = 0.0;
};

// What a pass needs of the document.
class ISinglePassHost {
public:
    virtual ~ISinglePassHost() = default;
    virtual bool FanDesign() = 0;        // the fan page's design pass: case 65 alone
    virtual bool HasMaxUnterdruck() = 0; // the first heat generator's "max. zulässiger Unterdruck"
    virtual bool HasPartLoad() = 0;      // every heat generator has part load and no setting value
    virtual int SecondaryAirKind() = 0;  // NL_*
    virtual void SelectAirCase(int airCase) = 0;
    // The cases of the largest draught are calculated without safety margins: true sets the
    // basic data's S_E and S_H to 1.0, false gives them back the values they had.
    virtual void SetMaxDraughtFactors(bool on) = 0;
    virtual void SetStartValues(bool partLoad) = 0;
    // The iteration of one case with the case code and run index set; false after a failure.
    virtual bool Iterate() = 0;
    // The draught values of the record of a run.
    virtual CDraughtPoint Record(int runIndex) = 0;
    // One walk of the chain for the balance, with the case code and run index set.
    virtual CDraughtPoint WalkChain() = 0;
    virtual double GetSecondaryFlow() = 0;
    virtual void SetSecondaryFlow(double v) = 0;
    virtual void SetRecordPzToPze(int runIndex) = 0;
    // A run balanced with an active secondary-air device drawing air: its record is judged on
    // the draught the appliance gets behind the device.
    virtual void JudgeDraughtBehindDevice(int runIndex) = 0;
    // A run balanced with an exhaust-air opening or a draught diverter drawing air (before its
    // base run goes): a run of the largest draught is judged on what the sections below the
    // opening give the appliance alone.
    virtual void JudgeDraughtBelowOpening(int runIndex) = 0;
    // Before the device notes what the appliance needs at it in the normal run of the case
    // code's load, and before an exhaust-air opening's first run: what a room-sealed
    // appliance's own supply needs in that run.
    virtual void NoteOwnSupply(short code) = 0;
    virtual void DeleteLastCaseTree() = 0;
    virtual void DeleteCaseTree(int runIndex) = 0;
    virtual void Merge() = 0;
    virtual void Designations() = 0;
};

class CSingleLoadCases {
public:
    static constexpr int kMaxBalanceWalks = 50;

    explicit CSingleLoadCases(ISinglePassHost &host) : m_host(host) {}

    // The cases of one pass. False when an iteration failed.
    bool Run();
    // The pressure balance of a secondary-air case whose case code and run index are set;
    // baseCase is the run of the same load and air without secondary air: its draught decides
    // whether the device draws air, and kinds 2 and 3 replace it. False when the secondary air
    // is not drawn (the base case lacks draught). A device left with a surplus draws air: the
    // flow is never dropped while the chimney has draught to spare.
    bool BalanceWrzPressure(int kind, int baseCase);

private:
    ISinglePassHost &m_host;
};
