// The secondary-air device's characteristic: control deviation over volume flow.

#include <gtest/gtest.h>

#include "DiagramTestSupport.h"
#include "diagrams/CWndDiagKennlinie_NLV.h"
#include "document/COrvalinDoc.h"

using namespace diagtest;

namespace {
[[maybe_unused]] testing::Environment *const kNlvQtEnv = testing::AddGlobalTestEnvironment(new QtEnvironment);
} // namespace

TEST(CWndDiagKennlinie_NLV, CurvePoints) {
    orvtest::DocumentTestEnv env;
    CWndDiagKennlinie_NLV d;
    // both factors 0: 51 points on the X axis from 0 to 500
    auto p = d.CurvePoints();
    ASSERT_EQ(p.size(), 51u);
    EXPECT_EQ(p.front(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(p.back(), std::make_pair(500.0, 0.0));

    // a1 = 400: dp = 400 · V · 1.123 / 3600 = 0.12478 V; 320 m³/h give 39.93 Pa, 330 give
    // 41.18 Pa: the curve ends with that first point above 40
    d.SetFactors(400.0, 0.0);
    p = d.CurvePoints();
    ASSERT_EQ(p.size(), 34u);
    EXPECT_DOUBLE_EQ(p.back().first, 330.0);
    EXPECT_NEAR(p.back().second, 41.18, 0.01);
    EXPECT_NEAR(p[32].second, 39.93, 0.01);

    // a2 alone: at 100 m³/h, m = 0.031194 kg/s, dp = 20000 · m² = 19.46 Pa
    d.SetFactors(0.0, 20000.0);
    p = d.CurvePoints();
    EXPECT_NEAR(p[10].second, 19.46, 0.01);
}

TEST(CWndDiagKennlinie_NLV, DrawnInBlueInsideThePlot) {
    orvtest::DocumentTestEnv env;
    CWndDiagKennlinie_NLV d;
    d.SetFactors(400.0, 0.0);
    CRecordingDC dc;
    const CRect rc(0, 0, 800, 800);
    d.DrawCurves(&dc, &rc);
    const auto blue = CurvesWithPen(dc, "Pen(solid,3,RGB(0,0,255))");
    ASSERT_EQ(blue.size(), 1u);
    EXPECT_EQ(blue[0].size(), 34u);
    // the last point lies above the plot: the clip region cuts it
    EXPECT_LT(blue[0].back().second, d.m_YAchse.ValueToDevice(40.0));
    EXPECT_NE(dc.Text().find("IntersectClipRect("), std::string::npos);
    Screenshot(d, "diagram_nlv_a1_400");
}

TEST(CWndDiagKennlinie_NLV, ExampleProjectsSecondaryAirDevice) {
    orvtest::DocumentTestEnv env;
    COrvalinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(Example("Einzelbelegung-Gaskessel.ov1").c_str()));
    CWndDiagKennlinie_NLV d;
    d.SetFactors(doc.NebenLuft().m_a1.GetValue(), doc.NebenLuft().m_a2.GetValue());
    Screenshot(d, "diagram_nlv_example_einzelbelegung");
}
