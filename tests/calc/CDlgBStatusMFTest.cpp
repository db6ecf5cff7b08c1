// The progress window's logic behind a recorder: status lines, the bar, Cancel in both modes and
// the wait for "&Weiter".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../document/DocumentTestSupport.h"
#include "calc/CDlgBStatusMF.h"
#include "components/CErgebnis_MF.h"

namespace {
// A recorder stands in for both the window and the run behind CDlgBStatusMF, so the tests call the
// dialog directly and then read what it sent to either side. AddCandidate can block while it waits
// for an answer, and PumpMessages is the way in during that time: it runs the onPump hook, through
// which a test presses a button from inside the wait. Its return value, alive, tells the dialog
// whether the window still exists. The abort code and the stop request are kept in separate fields
// because Cancel leads to one or the other, depending on the mode.
class CRecorder : public IBStatusMFView, public IBStatusMFOwner {
public:
    void SetStatusText(const CString &t) override { status.push_back(t.c_str()); }
    void SetBarPosition(int p) override { bar = p; }
    void AddListEntry(const CString &t) override { list.push_back(t.c_str()); }
    void ShowWeiter(bool show) override { weiter.push_back(show); }
    void HideCancel() override { cancelHidden = true; }
    void QuestionBeep() override { ++beeps; }
    bool PumpMessages() override {
        // Counted before the hook runs, so the hook sees 1 on the first pump; alive is read
        // afterwards, so a hook can also end the window.
        ++pumps;
        if (onPump)
            onPump(pumps);
        return alive;
    }
    void SetCalcAbort(int code) override { abort = code; }
    void RequestStop() override { stop = true; }
    std::vector<std::string> status, list;
    std::vector<bool> weiter;
    // The bar starts at -1 so that a position of 0 can only come from the dialog.
    int bar = -1, beeps = 0, pumps = 0, abort = 0;
    bool cancelHidden = false, stop = false, alive = true;
    std::function<void(int)> onPump;
};
} // namespace

TEST(CDlgBStatusMF, StatusLinesAndBar) {
    orvtest::DocumentTestEnv env;
    CRecorder r;
    CDlgBStatusMF dlg(&r, &r);
    EXPECT_EQ(dlg.GetMaxIteration(), 500);
    dlg.Create(CDlgBStatusMF::kTemplateSimple);
    dlg.StepIteration();
    dlg.StepIteration();
    dlg.StepIteration();
    // Three steps less two rewound leave the bar at 1.
    dlg.RewindIterations(2);
    EXPECT_EQ(r.bar, 1);
    // The second argument is 0, so the 0.2 passed along doesn't show in the text; the next call
    // passes 1 and gets a second line with the cross-section. The last two arguments become the
    // "2.1".
    dlg.SetStatus(10071, 0, 0, 0.2, 0.0, 0.0, 2, 1);
    EXPECT_EQ(r.bar, 0) << "every status line starts the bar anew";
    EXPECT_EQ(r.status.back(), "Druckbedingung : Wrz.: 2.1 Volllast");
    dlg.SetStatus(10067, 1, 2, 0.0, 0.2, 0.3);
    EXPECT_EQ(r.status.back(), "Druckbedingung : alle Wrz. Volllast\n(rechteckig : 0.200 x 0.300 m)");
    // The shape code picks which sizes are read: 0 takes the first, 1 the second, 2 and 3 the
    // second and third. An unknown code gives an empty text.
    EXPECT_EQ(CDlgBStatusMF::FormatQuerschnitt(0, 0.25, 0, 0), "rund : 0.250 m");
    EXPECT_EQ(CDlgBStatusMF::FormatQuerschnitt(1, 0.25, 0.16, 0), "quadratisch : 0.160 m");
    EXPECT_EQ(CDlgBStatusMF::FormatQuerschnitt(3, 0, 0.16, 0.2), "oval : 0.160 x 0.200 m");
    EXPECT_EQ(CDlgBStatusMF::FormatQuerschnitt(4, 1, 1, 1), "");
}

TEST(CDlgBStatusMF, CancelOutsideOptimisationSetsTheAbortCode) {
    orvtest::DocumentTestEnv env;
    CRecorder r;
    CDlgBStatusMF dlg(&r, &r);
    dlg.Create(CDlgBStatusMF::kTemplateSimple);
    dlg.SetStatus(10067, 0, 0, 0, 0, 0);
    dlg.OnCancel();
    EXPECT_EQ(r.abort, 2);
    EXPECT_FALSE(r.stop);
    EXPECT_FALSE(r.cancelHidden) << "the window stays until the run ends";
}

TEST(CDlgBStatusMF, WaitForWeiterAndCancelWhileWaiting) {
    orvtest::DocumentTestEnv env;
    CRecorder r;
    CDlgBStatusMF dlg(&r, &r);
    dlg.Create(CDlgBStatusMF::kTemplateOpti);
    dlg.SetStatus(10067, 1, 0, 0.2, 0, 0);
    CErgebnis_MF res(1, 1);
    res.m_dReserve[0] = 0.2;
    // "&Weiter" on the third pump; the animation stands while waiting
    r.onPump = [&](int n) {
        dlg.OnTimer();
        if (n == 3)
            dlg.OnWeiter();
    };
    // Returns only once the hook has called OnWeiter, so the expectations below see a finished
    // wait: the button shown, then hidden again.
    dlg.AddCandidate(&res);
    EXPECT_EQ(r.pumps, 3);
    EXPECT_EQ(dlg.GetFrame(), 0);
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(r.weiter, (std::vector<bool>{true, false}));
    ASSERT_EQ(r.list.size(), 1u);
    EXPECT_EQ(r.list[0].rfind("rund : 0.200 m", 0), 0u);

    // Cancel while waiting: the wait ends, optimisation stops after this size
    r.onPump = [&](int n) {
        // The pump count runs on from the first wait, which ended at 3, so 5 is the second pump of
        // this one.
        if (n == 5)
            dlg.OnCancel();
    };
    dlg.AddCandidate(&res);
    EXPECT_EQ(r.pumps, 5);
    EXPECT_TRUE(r.stop);
    EXPECT_EQ(r.abort, 0);
    EXPECT_TRUE(r.cancelHidden);
    // After Cancel the waiting text replaces whatever status is asked for.
    dlg.SetStatus(10034, 1, 0, 0.2, 0, 0);
    EXPECT_EQ(r.status.back(), "Warte auf Abbruch...");

    // without the tick the sizes are listed without stopping; a dead view ends a wait
    dlg.SetWaitAfterEach(false);
    dlg.AddCandidate(&res);
    EXPECT_EQ(r.pumps, 5);
    dlg.SetWaitAfterEach(true);
    r.onPump = nullptr;
    // With no hook set, a single pump returning false must end the wait, taking the count from 5
    // to 6; otherwise this call would never return.
    r.alive = false;
    dlg.AddCandidate(&res);
    EXPECT_EQ(r.pumps, 6);
    EXPECT_FALSE(dlg.IsWaiting());
    dlg.OnTimer();
    EXPECT_EQ(dlg.GetFrame(), 1);
}
