// The operating-state passes of a shared chimney followed through a progress recorder: which
// passes run, their case indices, the cells they skip, the attempts, and Cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../document/DocumentTestSupport.h"
#include "calc/CDlgBStatusMF.h"
#include "calc/CDriverMF.h"
#include "calc/CalcCommand.h"

namespace {

// CDriverMF is run here against a host that calculates nothing: it notes each case it is given and
// reports convergence as the test dictates. The driver sends its status lines to a real
// CDlgBStatusMF, whose output ends up in this recorder. Cancel travels in a circle: the host
// pumps, the hook calls OnCancel, the dialog stores the code in abort, and the host throws it at
// its next step, out through Run. The dialog and recorder must outlive the host, which holds
// references to both.
class CProgressRecorder : public IBStatusMFView, public IBStatusMFOwner {
public:
    void SetStatusText(const CString &t) override { status.push_back(t.c_str()); }
    void SetBarPosition(int p) override { bar = p; }
    void AddListEntry(const CString &t) override { list.push_back(t.c_str()); }
    void ShowWeiter(bool show) override { weiterShown.push_back(show); }
    void HideCancel() override { cancelHidden = true; }
    void QuestionBeep() override { ++beeps; }
    bool PumpMessages() override {
        ++pumps;
        if (onPump)
            onPump();
        return alive;
    }
    void SetCalcAbort(int code) override { abort = code; }
    void RequestStop() override { stopRequested = true; }

    std::vector<std::string> status, list;
    std::vector<bool> weiterShown;
    int bar = -1, beeps = 0, pumps = 0, abort = 0;
    bool cancelHidden = false, stopRequested = false, alive = true;
    std::function<void()> onPump;
};

// Records the cases; steps the bar and pumps like the iteration does, and throws the abort code.
class CCaseRecorder : public IMultiCaseHost {
public:
    CCaseRecorder(CDlgBStatusMF &p, CProgressRecorder &r) : progress(p), rec(r) {}
    bool IterateCase(const CCaseMF &c) override {
        // Noted before the first step, so a case that is cancelled midway still counts, and each
        // repeated attempt adds an entry of its own.
        cases.push_back(c);
        for (int step = 0; step < 3; ++step) {
            // Checked before each step: a Cancel during one pump takes effect at the following
            // step, or at the start of the next case if it came on the last pump.
            if (rec.abort != 0)
                throw rec.abort;
            progress.StepIteration();
            rec.PumpMessages();
        }
        // The counter falls with each call: from 2 it gives false, false, true. After that it is
        // negative, so later cases converge at the first attempt.
        return failAttempts-- <= 0;
    }
    void BetweenAttempts(const CCaseMF &) override { ++between; }
    CDlgBStatusMF &progress;
    CProgressRecorder &rec;
    std::vector<CCaseMF> cases;
    int failAttempts = 0;
    int between = 0;
};

CSetupMF ThreeAppliances() {
    CSetupMF s;
    s.nWrz = 3;
    // A cell of 0 keeps the appliance in the pass; the skipping test sets 1 and 2, and both take
    // it out.
    for (auto &m : s.matrix)
        m = {0, 0, 0};
    s.pairFirst = {1, 2, 3};
    s.pairSecond = {1, 1, 1};
    s.feuerstaetteCode = {0, 0, 0};
    s.partLoad = true;
    s.maxUnterdruck = true;
    return s;
}

} // namespace

TEST(CDriverMF, PassIndicesOfThreeAppliances) {
    orvtest::DocumentTestEnv env;
    CProgressRecorder rec;
    CDlgBStatusMF dlg(&rec, &rec);
    dlg.Create(CDlgBStatusMF::kTemplateSimple);
    CCaseRecorder host(dlg, rec);
    CDriverMF drv(ThreeAppliances(), host, &dlg);
    drv.Run();
    // all full 0, all part 1, alone full 2..4, alone part 5..7, max. negative 8 and 9, temperature 10
    const std::array<int, PASS_COUNT> expected = {0, 1, 2, 5, 8, 9, 10};
    // Each entry is the index of the first case of its pass. The passes with one appliance alone
    // use three indices each, hence the jumps from 2 to 5 and from 5 to 8.
    EXPECT_EQ(drv.PassIndices(), expected);
    std::vector<int> indices, alone;
    for (const CCaseMF &c : host.cases) {
        indices.push_back(c.caseIndex);
        alone.push_back(c.alone);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The appliance working alone is given zero-based, and -1 marks a state shared by several.
    EXPECT_EQ(alone, (std::vector<int>{-1, -1, 0, 1, 2, 0, 1, 2, -1, -1, -1}));
    EXPECT_EQ(host.cases[3].inOperation, (std::vector<bool>{false, true, false}));
    ASSERT_EQ(rec.status.size(), 11u);
    EXPECT_EQ(rec.status[0], "Druckbedingung : alle Wrz. Volllast");
    EXPECT_EQ(rec.status[3], "Druckbedingung : Wrz.: 2.1 Volllast");
    EXPECT_EQ(rec.status[7], "Druckbedingung : Wrz.: 3.1 Teillast");
    EXPECT_EQ(rec.status[8], "Druckbedingung : max. Unterdruck, Volllast");
    EXPECT_EQ(rec.status[10], "Temperaturbedingung");
    for (bool r : drv.PassResults())
        EXPECT_TRUE(r);
}

TEST(CDriverMF, SkippedCellsAndPasses) {
    orvtest::DocumentTestEnv env;
    CProgressRecorder rec;
    CDlgBStatusMF dlg(&rec, &rec);
    CCaseRecorder host(dlg, rec);
    CSetupMF s = ThreeAppliances();
    s.matrix[MATRIX_ALL_PART] = {1, 2, 1};    // no cell in operation: the pass is skipped
    s.matrix[MATRIX_SINGLE_FULL] = {0, 1, 0}; // the second appliance gets no case of its own
    s.maxUnterdruck = false;
    s.feuerstaetteCode = {5, 0, 8}; // only the second one stays in the temperature pass
    CDriverMF drv(s, host, &dlg);
    drv.Run();
    // A skipped pass is marked -1 and uses up no index: all full takes 0, the first and third
    // alone at full load 1 and 2, alone at part load 3 to 5, which leaves 6 for the temperature
    // pass.
    const std::array<int, PASS_COUNT> expected = {0, -1, 1, 3, -1, -1, 6};
    EXPECT_EQ(drv.PassIndices(), expected);
    std::vector<int> alone;
    for (const CCaseMF &c : host.cases)
        alone.push_back(c.alone);
    EXPECT_EQ(alone, (std::vector<int>{-1, 0, 2, 0, 1, 2, -1}));
    EXPECT_EQ(host.cases.back().inOperation, (std::vector<bool>{false, true, false}));
    // A pass that didn't run keeps the result false, so false alone doesn't mean that an iteration
    // failed.
    EXPECT_FALSE(drv.PassResults()[PASS_ALL_PART]);

    // fan mode and one-cycle mode leave out the appliances alone
    for (int mode = 0; mode < 2; ++mode) {
        CSetupMF t = ThreeAppliances();
        (mode == 0 ? t.fanMode : t.oneCycle) = true;
        CCaseRecorder h(dlg, rec);
        CDriverMF d(t, h, &dlg);
        d.Run();
        EXPECT_EQ(d.PassIndices()[PASS_SINGLE_FULL], -1) << mode;
        EXPECT_EQ(d.PassIndices()[PASS_SINGLE_PART], -1) << mode;
        // Fan mode also drops the pass at maximum negative pressure. One-cycle mode keeps it, at
        // index 2, directly after the two passes with all appliances.
        EXPECT_EQ(d.PassIndices()[PASS_MAXUD_FULL], mode == 0 ? -1 : 2) << mode;
    }
}

TEST(CDriverMF, AttemptsUntilOneConvergesAndNoneWithIterationMaxZero) {
    orvtest::DocumentTestEnv env;
    CProgressRecorder rec;
    CDlgBStatusMF dlg(&rec, &rec);
    CCaseRecorder host(dlg, rec);
    CSetupMF s = ThreeAppliances();
    s.partLoad = false;
    s.maxUnterdruck = false;
    host.failAttempts = 2; // the first case needs three attempts
    CDriverMF drv(s, host, &dlg);
    drv.Run();
    EXPECT_EQ(host.between, 2);
    // The first three entries are attempts 0, 1 and 2 of the same case; BetweenAttempts ran only
    // after the two that failed.
    EXPECT_EQ(host.cases[2].attempt, 2);
    // Repeated attempts share one case index, so the next pass still starts at 1.
    EXPECT_EQ(drv.PassIndices()[PASS_SINGLE_FULL], 1);

    s.iterationMax = 0;
    CCaseRecorder none(dlg, rec);
    CDriverMF d0(s, none, &dlg);
    d0.Run();
    EXPECT_TRUE(none.cases.empty());
    EXPECT_FALSE(d0.PassResults()[PASS_ALL_FULL]);
    // Indices are handed out even though no case is iterated: 0 for all full, 1 to 3 for the
    // appliances alone, 4 for the temperature pass.
    const std::array<int, PASS_COUNT> expected = {0, -1, 1, -1, -1, -1, 4};
    EXPECT_EQ(d0.PassIndices(), expected);
}

TEST(CDriverMF, CancelThrowsTwoAndTheCommandSaysNothing) {
    orvtest::DocumentTestEnv env;
    CProgressRecorder rec;
    CDlgBStatusMF dlg(&rec, &rec);
    dlg.Create(CDlgBStatusMF::kTemplateSimple);
    CCaseRecorder host(dlg, rec);
    // Cancel is pressed during the fourth case
    rec.onPump = [&] {
        // True from the first pump of the fourth case, so its second step throws and no fifth case
        // is noted.
        if (host.cases.size() == 4)
            dlg.OnCancel();
    };
    CDriverMF drv(ThreeAppliances(), host, &dlg);
    int code = 0;
    // The abort code is thrown as a plain int, so a handler for std::exception would not catch it.
    try {
        drv.Run();
    } catch (int c) {
        code = c;
    }
    EXPECT_EQ(code, 2);
    EXPECT_EQ(host.cases.size(), 4u) << "nothing after the cancelled step runs";

    COrvalinDoc doc;
    // Both values are set beforehand so that the checks below show the handler resetting them.
    doc.SetOptimierung(true);
    doc.SetCalcAbort(2);
    CCalcCommand::HandleFailureCode(doc, 2);
    EXPECT_TRUE(env.ui.boxes.empty());
    EXPECT_FALSE(doc.IsCalculated());
    EXPECT_EQ(doc.IsOptimierung(), 0);
    EXPECT_EQ(doc.GetAbbruch(), 0);
    CCalcCommand::HandleFailureCode(doc, 1);
    // One box in total: code 1 reports to the user, while code 2, the user's own Cancel, stayed
    // silent.
    ASSERT_EQ(env.ui.boxes.size(), 1u);
    EXPECT_NE(env.ui.boxes[0].text.Find("keine rechnerische Lösung"), -1);
}
