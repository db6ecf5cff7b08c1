// The draught part-load diagram: its Y scale from the curves, which curves it draws, and
// that the heat generator's operating flag is left as it was.

#include <gtest/gtest.h>

#include "DiagramTestSupport.h"
#include "appliances/CWaerme.h"
#include "diagrams/CWndDiagKennlinie_PW.h"
#include "document/COrvalinDoc.h"

using namespace diagtest;

namespace {

[[maybe_unused]] testing::Environment *const kPwQtEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);

// Draught curve b0 + b1·x of a curve set.
void SetDraught(CWaerme &w, int set, double b0, double b1 = 0.0) {
    CWRZKennlinieFaktoren &s = w.m_Kennlinie.GetSatz(set);
    s.m_c6.SetValue(b0);
    s.m_c7.SetValue(b1);
    s.m_c8.SetValue(0.0);
    s.m_c9.SetValue(0.0);
    s.m_c10.SetValue(0.0);
}

struct PwEnv {
    orvtest::DocumentTestEnv env;
    CWaerme w;
};

} // namespace

TEST(CWndDiagKennlinie_PW, YScaleFromTheCurves) {
    struct Case {
        const char *what;
        double out, full, fullSlope, part, setting;
        int teillast, einstell;
        double start, end, step;
    } cases[] = {
        {"between -25 and 25", -25, 25, 0, 0, 0, 0, 0, -30, 30, 10},
        {"between 10 and 30, largest exactly 30", 10, 30, 0, 0, 0, 0, 0, 10, 40, 10},
        {"rising to 20 at x = 2.0", 5, 0, 10, 0, 0, 0, 0, 0, 30, 10},
        {"a span of 300 steps by 20", 0, 290, 0, 0, 0, 0, 0, 0, 300, 20},
        {"a span of 460 steps by 50", 0, 450, 0, 0, 0, 0, 0, 0, 460, 50},
        {"part load reaching 2000 is cut at 1000", 0, 0, 0, 2000, 0, 1, 0, 0, 1000, 100},
        {"part load off leaves it out", 0, 0, 0, 2000, 0, 0, 0, 0, 10, 10},
        {"setting value: its set, part load left out", 0, 0, 0, 2000, 45, 1, 1, 0, 50, 10},
        {"a smallest value of -0.5", -0.5, 5, 0, 0, 0, 0, 0, -10, 10, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PwEnv e;
        SetDraught(e.w, 0, c.out);
        SetDraught(e.w, 1, c.full, c.fullSlope);
        SetDraught(e.w, 2, c.part);
        SetDraught(e.w, 3, c.setting);
        e.w.m_Teillast.SetValue(c.teillast);
        e.w.m_Einstellwert.SetValue(c.einstell);
        CWndDiagKennlinie_PW d;
        d.m_pWaerme = &e.w;
        d.ScaleYAxis();
        EXPECT_DOUBLE_EQ(d.m_YAchse.Startwert, c.start);
        EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, c.end);
        EXPECT_DOUBLE_EQ(d.m_YAchse.Step, c.step);
    }
}

TEST(CWndDiagKennlinie_PW, DrawsItsCurvesAndRestoresTheOperatingFlag) {
    PwEnv e;
    SetDraught(e.w, 0, -20, 10); // out of operation: -20 .. 0
    SetDraught(e.w, 1, 0, 15);   // full load: 0 .. 30
    SetDraught(e.w, 2, 5, 5);    // part load: 5 .. 15
    e.w.m_Teillast.SetValue(1);
    e.w.m_Einstellwert.SetValue(0);
    e.w.m_InBetrieb = 0;
    CWndDiagKennlinie_PW d;
    d.m_pWaerme = &e.w;
    d.resize(400, 400);
    CRecordingDC dc;
    const CRect rc(0, 0, 800, 800);
    d.DrawCurves(&dc, &rc);
    EXPECT_EQ(e.w.m_InBetrieb, 0);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Startwert, -30.0);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 40.0);

    const auto green = CurvesWithPen(dc, "Pen(solid,2,RGB(0,128,0))");
    const auto blue = CurvesWithPen(dc, "Pen(solid,2,RGB(0,0,255))");
    const auto red = CurvesWithPen(dc, "Pen(solid,2,RGB(255,0,0))");
    ASSERT_EQ(green.size(), 1u);
    ASSERT_EQ(blue.size(), 1u);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(green[0].size(), 11u); // 0 to 2.0 by 0.2
    EXPECT_EQ(blue[0].size(), 21u);  // by 0.1
    EXPECT_EQ(red[0].size(), 21u);
    // the ends of the curves at the values worked out above
    EXPECT_EQ(green[0].front(),
              std::make_pair(d.m_XAchse.ValueToDevice(0.0), d.m_YAchse.ValueToDevice(-20.0)));
    EXPECT_EQ(green[0].back(), std::make_pair(d.m_XAchse.ValueToDevice(2.0), d.m_YAchse.ValueToDevice(0.0)));
    EXPECT_EQ(blue[0].back(), std::make_pair(d.m_XAchse.ValueToDevice(2.0), d.m_YAchse.ValueToDevice(30.0)));
    EXPECT_EQ(red[0].back(), std::make_pair(d.m_XAchse.ValueToDevice(2.0), d.m_YAchse.ValueToDevice(15.0)));
    // the curves stay inside the plot
    EXPECT_TRUE(HasCall(dc, "IntersectClipRect(" + std::to_string(d.m_XAchse.ValueToDevice(0.0)) + "," +
                                std::to_string(d.m_YAchse.ValueToDevice(40.0)) + "," +
                                std::to_string(d.m_XAchse.ValueToDevice(2.0)) + "," +
                                std::to_string(d.m_YAchse.ValueToDevice(-30.0)) + ")"))
        << dc.Text();

    Screenshot(d, "diagram_pw_three_curves");
}

TEST(CWndDiagKennlinie_PW, WithoutAHeatGeneratorOnlyTheAxes) {
    orvtest::DocumentTestEnv env;
    CWndDiagKennlinie_PW d;
    CRecordingDC dc;
    const CRect rc(0, 0, 800, 800);
    d.DrawCurves(&dc, &rc);
    EXPECT_TRUE(CurvesWithPen(dc, "Pen(solid,2,RGB(0,0,255))").empty());
    EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 500.0);
}

TEST(CWndDiagKennlinie_PW, ExampleProjectsHeatGenerators) {
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        orvtest::DocumentTestEnv env;
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Example(file).c_str()));
        ASSERT_GT(doc.Waerme().GetSize(), 0);
        CWaerme &w = *doc.Waerme().GetAt(0);
        const int flag = w.m_InBetrieb;
        CWndDiagKennlinie_PW d;
        d.m_pWaerme = &w;
        Screenshot(d, std::string("diagram_pw_example_") + file);
        EXPECT_EQ(w.m_InBetrieb, flag);
    }
}
