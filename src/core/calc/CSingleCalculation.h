#pragma once
// The single-occupancy calculation of a project document: the driver, the load-case pass and
// the case iteration bound to the document's components, make-up and basic data.
//
// The document does not yet hold the candidate lists, the measures object and the fan-design
// flag; CSingleCalcData keeps them beside the document until it does.

#include <memory>
#include <optional>
#include <vector>

#include "calc/COpti_E.h"
#include "calc/CSingleDriver.h"
#include "calc/CSingleIteration.h"
#include "calc/CSingleLoadCases.h"
#include "components/CErgebnis.h"

class COrvalinDoc;
class CModul;
class CNebenLuft;
class CRohr;

struct CSingleCalcData {
    // One inner list per tried cross-section: copies of the chimney head's records.
    std::vector<std::vector<std::unique_ptr<CErgebnis>>> candidates;
    // The cross-section of the start section each candidate list was calculated with.
    std::vector<CQuerschnittKandidat> candidateSizes;
    std::unique_ptr<COpti_E> opti; // the measures of the last result (may be null)
    bool fanDesign = false;        // the fan page's design pass
    bool stopAtFirstMet = false;   // an automated request mode runs
};

class CSingleCalculation : public ISingleChain, public ISinglePassHost, public ISingleDriverHost {
public:
    CSingleCalculation(COrvalinDoc &doc, CSingleCalcData &data);

    // Registers the single-occupancy pass with the document (the fan page calculates one
    // pass when it finds no full-load result). Called once at start-up.
    static void Install();

    // The whole calculation (driver with optimisation, measures, calculated flag).
    void CalculateSingle();
    // One pass over the load cases; false when an iteration failed.
    bool CalculateSinglePass();
    // One case with the case code and run index set.
    bool IterateSingleSystem();

    // --- ISingleChain
    CIterationCheck Walk() override;
    void SetStatistics(bool dinKorrektur, int cycles, double maxDistance) override;

    // --- ISinglePassHost
    bool FanDesign() override { return m_data.fanDesign; }
    bool HasMaxUnterdruck() override;
    bool HasPartLoad() override;
    int SecondaryAirKind() override;
    void SelectAirCase(int airCase) override;
    void SetMaxDraughtFactors(bool on) override;
    void SetStartValues(bool partLoad) override;
    bool Iterate() override { return IterateSingleSystem(); }
    CDraughtPoint Record(int runIndex) override;
    CDraughtPoint WalkChain() override;
    double GetSecondaryFlow() override;
    void SetSecondaryFlow(double v) override;
    void SetRecordPzToPze(int runIndex) override;
    void JudgeDraughtBehindDevice(int runIndex) override;
    void JudgeDraughtBelowOpening(int runIndex) override;
    void NoteOwnSupply(short code) override;
    void DeleteLastCaseTree() override;
    void DeleteCaseTree(int runIndex) override;
    void Merge() override;
    void Designations() override;

    // --- ISingleDriverHost
    bool FanMeasureChosen() override;
    void ApplyFanMeasure(bool on) override;
    bool GetOptimierung() override;
    void SetOptimierung(bool on) override;
    int GetStartIndex() override;
    int GetSchornCount() override;
    int GetTopSchornIndex() override;
    CQuerschnittKandidat NextCandidate(const CQuerschnittKandidat &c) override;
    bool ApplyCandidate(int i, const CQuerschnittKandidat &c) override;
    void SaveUserCrossSections() override;
    void RestoreUserCrossSections() override;
    void Pass() override { CalculateSinglePass(); }
    void KeepCandidateResults() override;
    bool AllConditionsMet() override;
    std::pair<CString, CString> DescribeLastCandidateFailure() override;
    bool StopAtFirstMet() override;
    bool GetKeineLoesung() override;
    void SetKeineLoesung() override;
    void SetCalculated(bool calculated) override;
    void SetCalculatedMirror(bool calculated) override;
    void ResetMeasures() override;
    void OpenFanPage() override;

private:
    CModul *SecondaryAirObject();
    bool ConnectingPiecesTakePart();
    // Judges the run on what the appliance gets behind the device or opening that let air in.
    void JudgeDraughtHeldAt(const CNebenLuft &device, int runIndex);
    // Sets one section to c with the shape given; false when it does not fit its shaft.
    static bool ApplyTo(CRohr &section, const CQuerschnittKandidat &c, int shape);

    COrvalinDoc &m_doc;
    CSingleCalcData &m_data;
    int m_nKind = 0;
    double m_dT3 = 0.0;
    double m_dTb = 0.0;
    struct CSaved {
        int shape = 0;
        double d = 0.0, a = 0.0, b = 0.0;
    };
    std::vector<CSaved> m_savedSchorn, m_savedVerb;
    // the basic data's S_E and S_H (value and state) while a case of the largest draught runs
    struct CSavedFactors {
        double se = 0.0, sh = 0.0;
        short seState = 0, shState = 0;
    };
    std::optional<CSavedFactors> m_savedFactors;
};
