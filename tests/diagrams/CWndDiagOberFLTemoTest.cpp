// The surface-temperature diagram: the 91-point curve from 50 to 500 °C, the 85 °C limit,
// the operating point, clipping on the screen only, and the check left unchanged.

#include <gtest/gtest.h>

#include "DiagramTestSupport.h"
#include "diagrams/CWndDiagOberFLTemo.h"

using namespace diagtest;

namespace {
[[maybe_unused]] testing::Environment *const kOftQtEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);

// A check without a section: the calculation leaves its surface temperature as it is.
void Fill(COberflTemp &check) {
    check.m_dTe = 200.0;
    check.m_dTo = 62.0;
    check.m_dTu = 20.0;
    check.m_strName = "Schornstein (1)";
}
} // namespace

TEST(CWndDiagOberFLTemo, CurveLimitAndOperatingPoint) {
    orvtest::DocumentTestEnv env;
    COberflTemp check;
    Fill(check);
    CWndDiagOberFLTemo d;
    d.SetOberflTemp(check);
    EXPECT_DOUBLE_EQ(d.m_XAchse.Startwert, 50.0);
    EXPECT_DOUBLE_EQ(d.m_XAchse.Endwert, 500.0);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 400.0);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Step, 40.0);

    CRecordingDC dc;
    const CRect rc(100, 100, 900, 900);
    d.DrawCurves(&dc, &rc);
    auto X = [&](double v) { return d.m_XAchse.ValueToDevice(v); };
    auto Y = [&](double v) { return d.m_YAchse.ValueToDevice(v); };

    const auto blue = CurvesWithPen(dc, "Pen(solid,3,RGB(0,0,255))");
    ASSERT_EQ(blue.size(), 1u);
    ASSERT_EQ(blue[0].size(), 91u);
    for (size_t i = 0; i < blue[0].size(); ++i)
        EXPECT_EQ(blue[0][i], std::make_pair(X(50.0 + 5.0 * i), Y(62.0))) << i;
    EXPECT_EQ(blue[0].back().first, X(500.0));

    const auto red = CurvesWithPen(dc, "Pen(solid,3,RGB(255,0,0))");
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0], (Points{{X(50), Y(85)}, {X(500), Y(85)}}));

    const auto green = CurvesWithPen(dc, "Pen(solid,3,RGB(0,255,0))");
    ASSERT_EQ(green.size(), 1u);
    EXPECT_EQ(green[0], (Points{{X(200), Y(0)}, {X(200), Y(62)}, {X(50), Y(62)}}));

    // a report is not clipped; the check keeps its operating point
    EXPECT_EQ(dc.Text().find("IntersectClipRect"), std::string::npos);
    EXPECT_DOUBLE_EQ(d.GetOberflTemp().m_dTe, 200.0);
    EXPECT_DOUBLE_EQ(d.GetOberflTemp().m_dTo, 62.0);
}

TEST(CWndDiagOberFLTemo, TheScreenIsClippedAndTheReportEntryDrawsTheSame) {
    orvtest::DocumentTestEnv env;
    COberflTemp check;
    Fill(check);
    CWndDiagOberFLTemo d;
    d.SetOberflTemp(check);
    d.resize(500, 400);
    CRecordingDC screen;
    d.DrawCurves(&screen, nullptr);
    EXPECT_NE(screen.Text().find("IntersectClipRect"), std::string::npos);

    CRecordingDC a, b;
    const CRect rc(0, 0, 600, 500);
    d.DrawCurves(&a, &rc);
    CWndDiagOberFLTemo::DrawDiagram(&b, rc, check);
    EXPECT_EQ(a.calls, b.calls);

    const QImage img = Screenshot(d, "diagram_oberfltemp_without_section");
    EXPECT_GT(CountColour(img, qRgb(255, 0, 0)), 100); // the limit line
    EXPECT_GT(CountColour(img, qRgb(0, 0, 255)), 100); // the curve
}
