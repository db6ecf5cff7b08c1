// The calculate command around a driver stand-in: snapshot before the check, the page of a
// faulty component, undo history and shadow copy, optimisation runs, failure codes, and one
// run at a time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>

#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "../document/ProjectFileTestSupport.h"
#include "calc/CInputCheck.h"
#include "calc/CalcCommand.h"
#include "model/CRechnen.h"
#include "resources/StringTable.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct CommandProject {
    CommandProject() {
        orvtest::BuildCompleteSingleProject(doc);
        doc.AddView(&view);
        // the stand-in driver: a result that differs from run to run, then calculated
        CCalcCommand::SetDriver([this](COrvalinDoc &d) {
            ++runs;
            d.Schorn().GetAt(0)->m_LSchacht.SetValue(0.5 + runs);
            if (throwCode) {
                if (!cause.IsEmpty())
                    SetKeineLoesungUrsache(cause);
                throw throwCode;
            }
            d.SetCalculated();
        });
    }
    ~CommandProject() {
        CCalcCommand::SetDriver(nullptr);
        doc.RemoveView(&view);
    }
    // the user edits the project: it must be calculated again
    void Edit() { doc.SetModifiedFlag(true); }

    orvtest::ScopedTempFolder tmp;
    orvtest::DocumentTestEnv env;
    orvtest::CFuelTableScope fuels; // as the start-up loads it from the tables
    COrvalinDoc doc;
    orvtest::CRecordingView view;
    int runs = 0;
    int throwCode = 0;
    CString cause; // what the throwing component names
};

} // namespace

TEST(CalcCommand, SnapshotBeforeTheCheckAndThePageOfTheFaultyComponent) {
    CommandProject p;
    p.doc.AufBauE().SetOwnerStatus(VRQ_FEHLER);
    const std::vector<uint8_t> before = p.doc.StoreToBytes();
    EXPECT_FALSE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(p.runs, 0);
    EXPECT_EQ(orvtest::ReadBytes(COrvalinDoc::TempSnapshotPath().c_str()), before)
        << "written before the check";
    EXPECT_EQ(p.view.commands, (std::vector<int>{CHK_AUFBAU}));
    EXPECT_FALSE(p.doc.IsCalculated());
    EXPECT_EQ(p.doc.GetSchatten(), nullptr);
}

TEST(CalcCommand, HistoryShadowAndOptimisation) {
    CommandProject p;
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    ASSERT_TRUE(p.doc.IsCalculated());
    ASSERT_NE(p.doc.GetSchatten(), nullptr);
    EXPECT_EQ(p.doc.GetUndoBuffer().GetUndoCount(), 0) << "the first run pushes nothing";
    EXPECT_EQ(p.doc.GetSchatten()->StoreToBytes(), p.doc.StoreToBytes());
    const std::vector<uint8_t> first = p.doc.StoreToBytes();

    // calculated already: nothing runs
    EXPECT_FALSE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(p.runs, 1);

    p.Edit();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(p.doc.GetUndoBuffer().GetUndoCount(), 1) << "the second run pushes the first";
    EXPECT_EQ(p.doc.GetSchatten()->StoreToBytes(), p.doc.StoreToBytes());
    EXPECT_NE(p.doc.StoreToBytes(), first);
    const std::vector<uint8_t> second = p.doc.StoreToBytes();

    // an optimising run neither pushes nor refreshes the shadow
    p.Edit();
    p.doc.SetUndoSichern(false);
    p.doc.SetOptimierung(true);
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(p.runs, 3);
    EXPECT_EQ(p.doc.GetUndoBuffer().GetUndoCount(), 1);
    EXPECT_EQ(p.doc.GetSchatten()->StoreToBytes(), second);

    // undo brings the first calculated state back
    p.doc.SetOptimierung(false);
    ASSERT_TRUE(p.doc.OnUndo());
    EXPECT_EQ(p.doc.StoreToBytes(), first);
}

TEST(CalcCommand, FailureCodesAndOneRunAtATime) {
    CommandProject p;
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    const std::vector<uint8_t> shadow = p.doc.GetSchatten()->StoreToBytes();

    // Cancel: no message, uncalculated, history untouched, views still told
    p.Edit();
    p.view.hints.clear();
    p.throwCode = 2;
    p.doc.SetOptimierung(true);
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_TRUE(p.env.ui.boxes.empty());
    EXPECT_FALSE(p.doc.IsCalculated());
    EXPECT_EQ(p.doc.IsOptimierung(), 0);
    EXPECT_EQ(p.doc.GetUndoBuffer().GetUndoCount(), 0);
    EXPECT_EQ(p.doc.GetSchatten()->StoreToBytes(), shadow);
    ASSERT_FALSE(p.view.hints.empty());
    EXPECT_EQ(p.view.hints.back(), HINT_CALCULATED);

    // no solution: the message, and what the component named comes after it
    p.throwCode = 1;
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_EQ(p.env.ui.boxes[0].text, LoadStringId(10876));
    EXPECT_FALSE(p.doc.IsCalculated());
    p.cause = "Abgasanlage senkrecht: keine endliche Lösung";
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    ASSERT_EQ(p.env.ui.boxes.size(), 2u);
    EXPECT_EQ(p.env.ui.boxes[1].text,
              LoadStringId(10876) + "\n\nAbgasanlage senkrecht: keine endliche Lösung");
    EXPECT_EQ(TakeKeineLoesungUrsache(), "");
    p.env.ui.boxes.pop_back();

    // a calculate arriving through the message pump while a run goes on is refused
    p.throwCode = 0;
    bool inner = true;
    bool runningSeen = false;
    bool undoDuringRun = true;
    p.doc.GetUndoBuffer().SaveState(p.doc); // something to undo
    CCalcCommand::SetDriver([&](COrvalinDoc &d) {
        runningSeen = CCalcCommand::IsRunning();
        inner = CCalcCommand::OnCalculate(d);
        undoDuringRun = d.OnUndo();
        d.SetCalculated();
    });
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(undoDuringRun) << "the project is not replaced under a running calculation";
    EXPECT_TRUE(p.doc.GetUndoBuffer().CanUndo());
    EXPECT_FALSE(CCalcCommand::IsRunning());
}

// A table of the database that could not be opened at start-up leaves the fuel table empty:
// calculate and optimise say so and run nothing, the input check included.
TEST(CalcCommand, WithoutTheFuelTableNothingRunsAndTheCauseIsSaid) {
    CommandProject p;
    ClearFuelTable();
    const int status = p.doc.AufBauE().GetOwnerStatus();
    p.doc.AufBauE().SetOwnerStatus(VRQ_FEHLER); // the check would otherwise blame the input
    const std::vector<uint8_t> before = p.doc.StoreToBytes();
    EXPECT_FALSE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_FALSE(CCalcCommand::OnOptimiseCrossSection(p.doc, {}));
    EXPECT_EQ(p.runs, 0);
    ASSERT_EQ(p.env.ui.boxes.size(), 2u);
    for (const auto &box : p.env.ui.boxes)
        EXPECT_EQ(box.text.str(), LoadStringId(29106).str());
    EXPECT_FALSE(p.doc.IsCalculated());
    EXPECT_EQ(p.doc.StoreToBytes(), before);
    // with one fuel loaded the same command runs
    orvtest::CFuelTableScope fuels;
    p.doc.AufBauE().SetOwnerStatus(status);
    EXPECT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(p.runs, 1);
    EXPECT_TRUE(p.doc.IsCalculated());
}

TEST(CalcCommand, PagesCloseFirstAndTheAirFlueNoticeUntilItIsTicked) {
    CommandProject p;
    orvtest::RecordingDocumentDialogs dialogs;
    p.doc.SetCalculated();
    p.view.closes.clear();
    // calculated already: only the pages close
    EXPECT_FALSE(CCalcCommand::OnCalculate(p.doc));
    ASSERT_EQ(p.view.closes.size(), 1u);
    EXPECT_EQ(p.view.closes[0], (std::pair<int, int>{1, -1}));
    EXPECT_EQ(p.runs, 0);

    // a room-sealed system gets the notice before every run while "LASInfo" is 0
    p.doc.AufBauE().m_Zuluft.SetValue(1);
    p.Edit();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    p.Edit();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    ASSERT_EQ(dialogs.notices.size(), 2u);
    EXPECT_EQ(dialogs.notices[0], (std::pair<unsigned, unsigned>{10884, 10885}));
    theApp.WriteProfileInt("GLOBAL", "LASInfo", 1);
    p.Edit();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(dialogs.notices.size(), 2u);
    // a room-air dependent system never sees it
    theApp.WriteProfileInt("GLOBAL", "LASInfo", 0);
    p.doc.AufBauE().m_Zuluft.SetValue(0);
    p.Edit();
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    EXPECT_EQ(dialogs.notices.size(), 2u);
}

TEST(CalcCommand, OptimiseCrossSectionUnifiesTheSectionsAfterTheQuestion) {
    CommandProject p;
    ASSERT_TRUE(CCalcCommand::OnCalculate(p.doc));
    const int undo = p.doc.GetUndoBuffer().GetUndoCount();
    const std::vector<uint8_t> shadow = p.doc.GetSchatten()->StoreToBytes();
    ASSERT_GE(p.doc.Schorn().GetSize(), 2);
    p.doc.Schorn().GetAt(0)->m_Dh.SetValue(0.18);
    p.doc.Schorn().GetAt(1)->m_Dh.SetValue(0.2);
    // "Nein": nothing runs
    p.env.ui.answers = {IDNO};
    EXPECT_FALSE(CCalcCommand::OnOptimiseCrossSection(p.doc));
    EXPECT_EQ(p.runs, 1);
    ASSERT_EQ(p.env.ui.boxes.size(), 1u);
    EXPECT_EQ(p.doc.IsOptimierung(), 0);
    // "Ja": the run optimises from the lowest section's size and leaves the history alone
    p.env.ui.answers = {IDYES};
    EXPECT_TRUE(CCalcCommand::OnOptimiseCrossSection(p.doc));
    EXPECT_EQ(p.runs, 2);
    EXPECT_EQ(p.env.ui.boxes.size(), 2u) << "the question comes once";
    EXPECT_DOUBLE_EQ(p.doc.LetzterQuerschnittMF().d, 0.18);
    EXPECT_EQ(p.doc.GetUndoBuffer().GetUndoCount(), undo);
    EXPECT_EQ(p.doc.GetSchatten()->StoreToBytes(), shadow);
    // equal sections: no question
    p.doc.Schorn().GetAt(1)->m_Dh.SetValue(0.18);
    p.doc.SetOptimierung(false);
    EXPECT_TRUE(CCalcCommand::OnOptimiseCrossSection(p.doc));
    EXPECT_EQ(p.env.ui.boxes.size(), 2u);
}

TEST(CalcCommand, YPiecePositionCalculatesOnlyAMovedYPiece) {
    CommandProject p;
    // no dialog: the Y-piece stays, nothing runs
    EXPECT_FALSE(CCalcCommand::OnHosenstueckPosition(p.doc));
    EXPECT_EQ(p.runs, 0);
    // the dialog moves it: the project is calculated again
    orvtest::RecordingDocumentDialogs dialogs;
    dialogs.splitAnswer = true;
    dialogs.splitL1 = 1.0;
    dialogs.splitL2 = 2.0;
    p.doc.SetCalculated();
    EXPECT_TRUE(CCalcCommand::OnHosenstueckPosition(p.doc));
    ASSERT_EQ(dialogs.splits.size(), 1u);
    EXPECT_EQ(dialogs.splits[0].place, 1);
    EXPECT_EQ(p.runs, 1);
    EXPECT_TRUE(p.doc.IsCalculated());
    // cancelled: nothing runs
    dialogs.splitAnswer = false;
    EXPECT_FALSE(CCalcCommand::OnHosenstueckPosition(p.doc));
    EXPECT_EQ(p.runs, 1);
}
