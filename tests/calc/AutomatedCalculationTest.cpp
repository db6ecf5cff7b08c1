// The calculation of the automated start modes: registered with the automated runs, no
// snapshot a later session would offer back, and nothing run where it cannot be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../document/DocumentTestSupport.h"
#include "calc/AutomatedCalculation.h"
#include "calc/CalcCommand.h"
#include "document/CAutomatedRun.h"
#include "model/CalcContext.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The members are destroyed in reverse order, so the document goes before the environment and the
// temporary folder it was built on.
struct AutomatedProject {
    AutomatedProject() {
        CAufBauE &a = doc.AufBauE();
        a.m_AnzWrz.SetValue(0);
        a.m_AbsVerb.SetValue(0);
        a.m_AbsSchorn.SetValue(0);
        doc.BuildSingleStructure();
        doc.AddView(&view);
    }
    // This runs before any member is destroyed; view, declared last, goes first, and doc must no
    // longer hold its address by then.
    ~AutomatedProject() { doc.RemoveView(&view); }
    orvtest::ScopedTempFolder tmp;
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    orvtest::CRecordingView view;
};

} // namespace

TEST(AutomatedCalculation, IsTheCalculationOfTheAutomatedRuns) {
    ASSERT_EQ(orv::autorun::GetCalculator(), nullptr);
    RegisterAutomatedCalculation();
    EXPECT_EQ(orv::autorun::GetCalculator(), &CalculateAutomated);
    // The registration outlasts the test: left in place, a repeat in the same process would fail
    // at the null assertion above.
    orv::autorun::SetCalculator(nullptr);
    CCalcCommand::SetMultiDriver(nullptr);
}

TEST(AutomatedCalculation, FaultyInputLeavesNoSnapshotAndNothingCalculated) {
    AutomatedProject p;
    p.doc.AufBauE().SetOwnerStatus(VRQ_FEHLER);
    // Set beforehand, so that the expectation below shows the call itself clearing the flag.
    p.doc.SetBerechnet(true);
    CalculateAutomated(p.doc);
    EXPECT_FALSE(p.doc.IsCalculated());
    // no snapshot for a later session to offer back
    EXPECT_FALSE(fs::exists(COrvalinDoc::TempSnapshotPath().c_str()));
    // Searches subfolders too and matches part of the name, so a snapshot beside the expected path
    // is also found.
    for (const auto &e : fs::recursive_directory_iterator(p.tmp.path()))
        EXPECT_EQ(e.path().filename().string().find("OrvTempCalc"), std::string::npos) << e.path();
    EXPECT_FALSE(IsCalculationRunning());
}

TEST(AutomatedCalculation, NothingRunsDuringAnotherRun) {
    AutomatedProject p;
    p.doc.AufBauE().SetOwnerStatus(VRQ_FEHLER);
    // Declared after p, it stays in force through the call and ends before the project is torn
    // down.
    CCalcRunScope other;
    CalculateAutomated(p.doc);
    EXPECT_TRUE(p.view.commands.empty()) << "a second run is refused before the check";
}
