// The flue-gas temperature part-load diagram: its Y scale from the curves and its curves.

#include <gtest/gtest.h>

#include "DiagramTestSupport.h"
#include "appliances/CWaerme.h"
#include "diagrams/CWndDiagKennlinie_TW.h"
#include "document/COrvalinDoc.h"

using namespace diagtest;

namespace {

[[maybe_unused]] testing::Environment *const kTwQtEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Temperature y0 + y1·x^y2 (with steady state) of a curve set; the set without steady state
// gets other numbers, so a mix-up shows.
void SetTemperature(CWaerme &w, int set, double y0, double y1 = 0.0, double y2 = 1.0) {
    CWRZKennlinieFaktoren &s = w.m_Kennlinie.GetSatz(set);
    s.m_c0.SetValue(y0);
    s.m_c1.SetValue(y1);
    s.m_c2.SetValue(y2);
    s.m_c3.SetValue(999.0);
    s.m_c4.SetValue(0.0);
    s.m_c5.SetValue(1.0);
}

struct TwEnv {
    orvtest::DocumentTestEnv env;
    CWaerme w;
};

} // namespace

TEST(CWndDiagKennlinie_TW, YScaleFromTheCurves) {
    struct Case {
        const char *what;
        double out, full, fullSlope, part;
        int teillast;
        double end;
    } cases[] = {
        {"all below 100", 60, 80, 0, 90, 1, 200},
        {"largest 450", 100, 450, 0, 0, 0, 500},
        {"rising to 300.5 at x = 2.01", 0, 0, 149.5, 0, 0, 400},
        {"part load of 1200 is cut at 1000", 0, 100, 0, 1200, 1, 1000},
        {"part load off leaves it out", 0, 100, 0, 1200, 0, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TwEnv e;
        SetTemperature(e.w, 0, c.out);
        SetTemperature(e.w, 1, c.full, c.fullSlope);
        SetTemperature(e.w, 2, c.part);
        e.w.m_Teillast.SetValue(c.teillast);
        e.w.m_Einstellwert.SetValue(0);
        CWndDiagKennlinie_TW d;
        d.m_pWaerme = &e.w;
        d.ScaleYAxis();
        EXPECT_DOUBLE_EQ(d.m_YAchse.Startwert, 0.0);
        EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, c.end);
        EXPECT_DOUBLE_EQ(d.m_YAchse.Step, 100.0);
    }
}

TEST(CWndDiagKennlinie_TW, CurvesFrom0_01To2_01) {
    TwEnv e;
    SetTemperature(e.w, 0, 20.0, 50.0);       // 20.5 .. 120.5
    SetTemperature(e.w, 1, 60.0, 100.0, 0.5); // 70 .. 201.8
    SetTemperature(e.w, 2, 40.0, 60.0);       // 40.6 .. 160.6
    e.w.m_Teillast.SetValue(1);
    e.w.m_Einstellwert.SetValue(0);
    e.w.m_InBetrieb = 1;
    CWndDiagKennlinie_TW d;
    d.m_pWaerme = &e.w;
    CRecordingDC dc;
    const CRect rc(0, 0, 800, 800);
    d.DrawCurves(&dc, &rc);
    EXPECT_EQ(e.w.m_InBetrieb, 1);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 300.0);
    const auto green = CurvesWithPen(dc, "Pen(solid,2,RGB(0,128,0))");
    const auto blue = CurvesWithPen(dc, "Pen(solid,2,RGB(0,0,255))");
    const auto red = CurvesWithPen(dc, "Pen(solid,2,RGB(255,0,0))");
    ASSERT_EQ(green.size(), 1u);
    ASSERT_EQ(blue.size(), 1u);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(green[0].size(), 11u);
    EXPECT_EQ(blue[0].size(), 21u);
    EXPECT_EQ(red[0].size(), 21u);
    EXPECT_EQ(green[0].front(),
              std::make_pair(d.m_XAchse.ValueToDevice(0.01), d.m_YAchse.ValueToDevice(20.5)));
    // the last points lie a little beyond the axis end, where the clip region cuts them
    EXPECT_GT(green[0].back().first, d.m_XAchse.ValueToDevice(2.0));
    EXPECT_EQ(green[0].back().second, d.m_YAchse.ValueToDevice(120.5));
    // 60 + 100·√2.01 = 201.77
    EXPECT_NEAR(blue[0].back().second, d.m_YAchse.ValueToDevice(201.77), 1);
    EXPECT_NEAR(red[0].back().second, d.m_YAchse.ValueToDevice(160.6), 1);
    Screenshot(d, "diagram_tw_three_curves");
}

TEST(CWndDiagKennlinie_TW, ExampleProjectsHeatGenerators) {
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        orvtest::DocumentTestEnv env;
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Example(file).c_str()));
        ASSERT_GT(doc.Waerme().GetSize(), 0);
        CWaerme &w = *doc.Waerme().GetAt(0);
        const int flag = w.m_InBetrieb;
        CWndDiagKennlinie_TW d;
        d.m_pWaerme = &w;
        Screenshot(d, std::string("diagram_tw_example_") + file);
        EXPECT_EQ(w.m_InBetrieb, flag);
    }
}
