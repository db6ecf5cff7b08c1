#pragma once
// The multiple-occupancy calculation of a project document: the physics behind the pass
// sequence (CDriverMF) and the case control (CIterMF), bound to the document's chain, heat
// generators, rooms and overflow opening.
//
// Invariants:
// - during a case the process-wide case code and run index are the case's; the run index is
//   -1 only while the first case of a run makes its first walk (components then drop the
//   records of the previous run);
// - every heat generator's in-operation, shut-off and current mass flow are set by the pass
//   before its first attempt; between attempts only the best iterates move them;
// - the head's iteration history and the secant state belong to one mass-flow cycle;
// - the integer abort code is the only way out of a run before its end; the caller
//   (the calculate command) leaves the project uncalculated then.

#include <functional>
#include <memory>
#include <vector>

#include "calc/CDlgBStatusMF.h"
#include "calc/CDriverMF.h"
#include "calc/CIterMF.h"
#include "model/CCalcExeption.h"

class COrvalinDoc;
class CWaerme;
class CUeberStroem;

class CMultiCalculation : public IMultiCaseHost, public IIterMFHost, public IBStatusMFOwner {
public:
    explicit CMultiCalculation(COrvalinDoc &doc);
    ~CMultiCalculation() override;

    // Makes the calculate command run this calculation for multiple-occupancy projects, and
    // registers the quiet calculation of a copy (CalculateCopy) with the document.
    static void Install();
    // A copy of a project, single or shared, calculated as the calculate command calculates it
    // (the check, the run) without a window or a word; true when it calculates. asked is the
    // project it is a copy of.
    static bool CalculateCopy(COrvalinDoc &copy, const COrvalinDoc &asked);
    // The window of the progress logic; without one the run shows nothing. The GUI registers
    // a factory that gives the window for a document and the logic it forwards Cancel,
    // "&Weiter" and its timer to (null: none).
    using ProgressViewFactory =
        std::function<std::unique_ptr<IBStatusMFView>(COrvalinDoc &, CDlgBStatusMF &)>;
    static void SetProgressViewFactory(ProgressViewFactory factory);

    // The project view calls it when it has drawn its sketch: between two candidates of an
    // optimisation the run waits for the sketch of the last one (at most kSketchWaitMs, and
    // not when the window can deliver no messages).
    static void SketchDrawn();
    static constexpr int kSketchWaitMs = 2000;

    // The whole run: every pass, the candidates of an optimisation, results, designations.
    // Throws the integer abort codes (1 no finite result, 2 cancelled).
    void CalculateMulti();
    // The run the fan page's "Weiter" would ask for, made on copy, a copy of the project
    // asked about: its input checked without a message (an input the calculate command would
    // refuse throws 3), then the run with asked's choice of working with a fan, without a
    // window, and without showing or judging a fan at its end.
    static void CalculateForFanPage(COrvalinDoc &copy, const COrvalinDoc &asked);

    // One case: mass-flow cycles until the flows balance. False when it did not balance.
    bool IterateMultiCase(int caseIndex, bool oneCycle, bool useValue1);
    // The combustion air drawn into the installation rooms in the case, and their P_L.
    void CalcAufRaumMF(int caseIndex, int caseCode);
    // The designation of every section after the run.
    void BuildDinBezeichnungMF();

    // Cycles and walks of the last case (statistics, tests).
    int LastCycles() const { return m_nLastCycles; }
    CDlgBStatusMF *Progress() const { return m_pProgress.get(); }

    // --- IMultiCaseHost
    bool IterateCase(const CCaseMF &c) override;
    void BetweenAttempts(const CCaseMF &c) override;

    // --- IIterMFHost
    int AbortCode() const override;
    void BeginCycle(int cycle) override;
    bool Walk(CWalkMF &state) override;
    void SecantStep(CWalkMF &state) override;
    double Value() const override;
    void SetValue(double v) override;
    bool CheckBalance(int caseIndex, bool oneCycle) override;
    std::vector<int> BestCycles() const override;
    void SetCaseFailed(int caseIndex, bool failed) override;
    bool CaptureCycleKey(std::uint64_t &key) override;
    bool CaptureCycleState(CCycleStateMF &state) override;
    int RegimeEnd(int cycle) const override;
    void SkipCycles(int period, int count, const CCycleStateMF &now, const CCycleStateMF &before) override;

    // Off: every cycle of a case is walked, also where it only repeats earlier ones.
    void SetSkipRepeats(bool on) { m_bSkipRepeats = on; }
    // Cycles of the run taken from repeats instead of being walked.
    int SkippedCycles() const { return m_nSkippedCycles; }
    // Calls of the case iteration (preparatory runs included), their mass-flow cycles and the
    // walks of the chain they made, over the whole run.
    int CaseCalls() const { return m_nCaseCalls; }
    int TotalCycles() const { return m_nTotalCycles; }
    int TotalWalks() const { return m_nTotalWalks; }

    // --- IBStatusMFOwner
    void SetCalcAbort(int code) override;
    void RequestStop() override;

private:
    CSetupMF BuildSetup() const;
    void PrepareCase(const CCaseMF &c);
    void SetFlowsAlone(const CCaseMF &c);
    void SetFlowsTemperature(const CCaseMF &c);
    void PreparatoryRun(const CCaseMF &c);
    short CaseCode(const CCaseMF &c) const;
    int Load(const CCaseMF &c) const;
    bool UsesValue1(const CCaseMF &c) const { return c.pass == PASS_TEMPERATURE; }
    void SetRunIndex(const CCaseMF &c);
    CUeberStroem *Overflow() const;
    double OverflowStart() const;
    void RunCandidate();
    // After an optimisation none of whose sizes met every condition: tells the user so and
    // names the condition the largest size tried does not meet.
    void ReportNoPassingSize();
    // Whether every heat generator's position pair names its own place in the make-up's
    // occupancy table (no two the same).
    bool EveryApplianceHasItsPlace() const;
    // Whether the pressure passes of the run put into operation every heat generator that the
    // make-up lets take part in one of them, and at least one.
    bool EveryApplianceJudged() const;
    // The run gives no verdict: the project stays uncalculated, the user is told (messageId)
    // unless the run is the fan page's, and the run ends with the failure code 3.
    [[noreturn]] void RefuseUncalculated(unsigned messageId);
    [[noreturn]] void RefuseUncalculated(const CString &message);
    void AfterAllFullLoad(const CCaseMF &c, bool lastAttempt);
    void RestoreSafety();
    int PartLoadCount() const;
    bool PositiveWithoutPwuModus() const;

    COrvalinDoc &m_doc;
    std::unique_ptr<IBStatusMFView> m_pView;
    std::unique_ptr<CDlgBStatusMF> m_pProgress;
    bool m_bOneCycle = false;
    bool m_bFanMode = false;
    // the project a run for the fan page is made for (CalculateForFanPage), else null
    const COrvalinDoc *m_pAsked = nullptr;
    double m_dT3 = 0.0;
    double m_dTb = 0.0;
    double m_dV2Full = 0.0;
    double m_dV2Part = 0.0;
    bool m_bLastPassOk = false; // the previous pass: every case of it succeeded
    bool m_bPassOk = true;      // the pass running so far
    EPassMF m_ePrevPass = PASS_ALL_FULL;
    bool m_bPrevAloneFailed = true;
    bool m_bFirstCase = true;
    double m_dSavedSe = 0.0, m_dSavedSh = 0.0;
    int m_nSavedSeState = 0, m_nSavedShState = 0;
    bool m_bSafetySaved = false;
    CSetupMF m_Setup;
    int m_nLastCycles = 0;
    bool m_bSkipRepeats = true;
    int m_nSkippedCycles = 0;
    int m_nCaseCalls = 0, m_nTotalCycles = 0, m_nTotalWalks = 0;
    size_t m_nStateSize = 0; // of the last whole state taken

    // The per-case iteration's own state.
    bool m_bUseValue1 = false;
    int m_nSteps = 0;
    int m_nHistory = 0;
    double m_dTrial = 0.0, m_dPrevX = 0.0, m_dPrevR = 0.0, m_dStep = 1e-6, m_dTol = 0.1, m_dC = 1.0;
    bool m_bExceptionFlag = false;
    bool m_bNotConverged = true;
    std::unique_ptr<CCalcExeption> m_pRemembered;
    double m_dDev = 0.0;
    bool m_bValid = true;
};
