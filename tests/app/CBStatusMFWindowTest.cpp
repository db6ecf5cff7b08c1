// The progress window of a multiple-occupancy run: Cancel aborts the calculation or, while
// optimising, ends the wait and asks the project view to stop; the animation pauses while
// the window waits for "Weiter".

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "AppTestSupport.h"
#include "app/CBStatusMFWindow.h"
#include "app/COrvalinView.h"
#include "document/COrvalinDoc.h"
#include "resources/StringTable.h"

namespace {

// The project view's side of the stop request.
class StopRecorder : public QWidget, public CMsgTarget {
public:
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        if (message == WM_VRQ_STOPOPTI)
            ++stops;
        return 1;
    }
    int stops = 0;
};

TEST(CBStatusMFWindow, CancelOfACalculationSetsTheAbortCodeAndTheWindowStays) {
    apptest::AppEnv env;
    COrvalinDoc doc;
    StopRecorder view;
    CBStatusMFWindow w(&view, &doc);
    w.MakeLogic().Create(CDlgBStatusMF::kTemplateSimple);
    EXPECT_EQ(w.windowTitle(), "Berechne...");
    EXPECT_EQ(w.List(), nullptr);
    w.Logic()->SetStatus(10071, 0, 0, 0, 0, 0, 2, 3);
    EXPECT_TRUE(w.StatusLabel()->text().contains("2.3")) << w.StatusLabel()->text().toStdString();
    w.Logic()->StepIteration();
    w.Logic()->StepIteration();
    EXPECT_EQ(w.Bar()->value(), 2);
    apptest::Keep(w, "progress_calculation.png");
    w.CancelButton()->click();
    EXPECT_EQ(doc.GetAbbruch(), 2);
    EXPECT_EQ(view.stops, 0);
    EXPECT_TRUE(w.isVisible());

    // a window with a logic of its own asks the project view to stop an optimisation
    CBStatusMFWindow opti(&view, &doc);
    CDlgBStatusMF &logic = opti.MakeLogic();
    logic.Create(CDlgBStatusMF::kTemplateOpti);
    logic.SetStatus(10071, 1, 0, 0.2, 0, 0, 1, 1);
    opti.CancelButton()->click();
    EXPECT_EQ(view.stops, 1);
    EXPECT_TRUE(logic.IsStopping());
}

// Where the calculation sends Cancel when it owns the logic.
class OwnerRecorder : public IBStatusMFOwner {
public:
    void SetCalcAbort(int code) override { abort = code; }
    void RequestStop() override { ++stops; }
    int abort = 0;
    int stops = 0;
};

TEST(CBStatusMFWindow, OptimisationWaitsForWeiterAndCancelEndsTheWaitAndStops) {
    apptest::AppEnv env;
    COrvalinDoc doc;
    // the calculation makes the logic first, then asks for the document's window
    OwnerRecorder owner;
    CDlgBStatusMF logic(nullptr, &owner);
    std::unique_ptr<IBStatusMFView> made = CBStatusMFWindow::ForDocument(doc, logic);
    auto &w = dynamic_cast<CBStatusMFWindow &>(*made);
    logic.SetView(&w);
    ASSERT_EQ(w.Logic(), &logic);
    logic.Create(CDlgBStatusMF::kTemplateOpti);
    ASSERT_TRUE(w.isVisible());
    ASSERT_NE(w.List(), nullptr);
    EXPECT_TRUE(w.WaitBox()->isChecked());
    EXPECT_FALSE(w.WeiterButton()->isVisible());
    w.Logic()->SetStatus(10071, 1, 0, 0.2, 0, 0, 1, 1);
    EXPECT_TRUE(w.StatusLabel()->text().contains("0.200")) << w.StatusLabel()->text().toStdString();

    // "Weiter" ends the wait; meanwhile the button and its hint show and the animation rests
    int frameWhileWaiting = -1;
    bool shownWhileWaiting = false;
    QTimer::singleShot(0, &w, [&] {
        shownWhileWaiting = w.WeiterButton()->isVisible() && w.WeiterText()->isVisible();
        frameWhileWaiting = w.Logic()->GetFrame();
        w.OnTimer();
        EXPECT_EQ(w.Logic()->GetFrame(), frameWhileWaiting);
        apptest::Keep(w, "progress_optimisation_waiting.png");
        w.WeiterButton()->click();
    });
    w.Logic()->AddCandidate(nullptr);
    EXPECT_TRUE(shownWhileWaiting);
    EXPECT_FALSE(w.WeiterButton()->isVisible());
    const int frame = w.Logic()->GetFrame();
    w.OnTimer();
    EXPECT_EQ(w.Logic()->GetFrame(), (frame + 1) % 6);
    EXPECT_EQ(w.ShownFrame(), w.Logic()->GetFrame());

    // Cancel while waiting: the wait ends, Cancel goes, the view is asked to stop
    QTimer::singleShot(0, &w, [&] { w.CancelButton()->click(); });
    w.Logic()->AddCandidate(nullptr);
    EXPECT_EQ(owner.stops, 1);
    EXPECT_FALSE(w.CancelButton()->isVisible());
    EXPECT_EQ(owner.abort, 0);
    w.Logic()->SetStatus(10071, 1, 0, 0.2, 0, 0, 1, 1);
    EXPECT_EQ(w.StatusLabel()->text().toStdString(), LoadStringId(10377).c_str());

    // without the tick the candidates are listed without stopping
    w.WaitBox()->setChecked(false);
    w.Logic()->AddCandidate(nullptr);
    EXPECT_FALSE(w.Logic()->IsWaiting());
}

} // namespace
