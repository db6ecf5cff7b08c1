// The fan diagram: the axis ends from the fans that qualify, the default fan's operating
// point and system curve, and the report object.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DiagramTestSupport.h"
#include "components/CSauger.h"
#include "diagrams/CWndDiagSauger.h"
#include "document/COrvalinDoc.h"
#include "support/ShippedData.h"
#include "values/CSaugerTable.h"
#include "values/DbTestFolder.h"

using namespace diagtest;

namespace {
[[maybe_unused]] testing::Environment *const kSaugerQtEnv =
    testing::AddGlobalTestEnvironment(new QtEnvironment);

struct Fan {
    const char *maker, *country, *usage, *volMax, *d;
};

// The program's database in a folder of the test's own.
class FanTable : public testing::Test {
protected:
    FanTable() { theDatenbank.OpenAll(); }
    ~FanTable() override { theDatenbank.CloseAll(); }
    void Add(const Fan &f) {
        orvtest::AddRecord(*theDatenbank.SAUGER, {{"BEZEICHNUN", "Sauger"},
                                                  {"HERSTELLER", f.maker},
                                                  {"LAND", f.country},
                                                  {"EINSATZ", f.usage},
                                                  {"VOLMIN", "0"},
                                                  {"VOLMAX", f.volMax},
                                                  {"A", "0"},
                                                  {"B", "0"},
                                                  {"C", "0"},
                                                  {"D", f.d}});
    }
    // The defaults' operating point (87.05 Pa at density 0.753) with usage bit 2 of maker 7.
    static void Operating(CWndDiagSauger &d) {
        d.m_nHersteller = 7;
        d.m_nEinsatz = 2;
    }
    orvtest::DbTestFolder folder;
};

} // namespace

TEST_F(FanTable, ScaleFromTheFansThatQualify) {
    struct Case {
        const char *what;
        std::vector<Fan> fans;
        double xEnd, xStep, yEnd;
    } cases[] = {
        // D 200: 200 · 0.753 / 1.2 = 125.5 Pa >= 87.05; (200 + 50) / 50 → 250; VOLMAX 1800 → 2000
        {"D 200", {{"7", "D", "2", "1800", "200"}}, 2.0, 0.5, 250},
        {"D 150 still gains a step", {{"7", "D", "6", "1800", "150"}}, 2.0, 0.5, 200},
        // VOLMAX 6200 → 6500 m³/h
        {"VOLMAX 6200", {{"7", "D", "2", "6200", "300"}}, 6.5, 2.0, 350},
        {"the largest of two",
         {{"7", "D", "2", "900", "400"}, {"7", "D", "3", "2600", "200"}},
         3.0,
         0.5,
         450},
        // none qualifies: another maker, another country, no common usage bit, too weak
        // (130 · 0.753 / 1.2 = 81.6 Pa < 87.05)
        {"nothing qualifies",
         {{"8", "D", "2", "9000", "900"},
          {"7", "A", "2", "9000", "900"},
          {"7", "D", "5", "9000", "900"},
          {"7", "D", "2", "9000", "130"}},
         5.0,
         0.5,
         550},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Data4 &data = theDatenbank.SAUGER->Data();
        for (int rc = data.top(); rc == r4success; rc = data.skip(1))
            data.deleteRec();
        data.pack();
        for (const Fan &f : c.fans)
            Add(f);
        CWndDiagSauger d;
        Operating(d);
        EXPECT_TRUE(d.ScaleFromDatabase());
        EXPECT_DOUBLE_EQ(d.m_XAchse.Endwert, c.xEnd);
        EXPECT_DOUBLE_EQ(d.m_XAchse.Step, c.xStep);
        EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, c.yEnd);
        EXPECT_DOUBLE_EQ(d.m_dXMax, c.xEnd * 1000.0);
        EXPECT_TRUE(d.m_XAchse.Sci);
    }
}

TEST_F(FanTable, DefaultFanOperatingPointAndSystemCurve) {
    CWndDiagSauger d; // the defaults; no fan of maker 9000 in this table
    CRecordingDC dc;
    const CRect rc(0, 0, 800, 800);
    d.DrawCurves(&dc, &rc);
    EXPECT_DOUBLE_EQ(d.m_XAchse.Endwert, 5.0);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 550.0);
    auto X = [&](double v) { return d.m_XAchse.ValueToDevice(v); };
    auto Y = [&](double v) { return d.m_YAchse.ValueToDevice(v); };

    // operating point 212.1 m³/h, 87.05 Pa; half sizes 5000 · 0.05 / 5000 = 0.05 (thousands
    // of m³/h) and 550 · 10 / 550 = 10 Pa
    const std::string point = "Ellipse(" + std::to_string(X(0.1621)) + "," + std::to_string(Y(97.05)) + "," +
                              std::to_string(X(0.2621)) + "," + std::to_string(Y(77.05)) + ")";
    EXPECT_TRUE(HasCall(dc, point)) << point << "\n" << dc.Text();

    // system curve p = 87.05 / 212.1² · V² = 0.0019350 V² in steps of 5 m³/h: 530 gives
    // 543.5 Pa, 535 gives 553.9 Pa above the axis end, so it holds 0 .. 530, 107 points
    const auto red = CurvesWithPen(dc, "Pen(solid,3,RGB(255,0,0))");
    ASSERT_GE(red.size(), 1u);
    ASSERT_EQ(red[0].size(), 107u);
    EXPECT_EQ(red[0].front(), std::make_pair(X(0.0), Y(0.0)));
    EXPECT_EQ(red[0].back().first, X(0.530));
    EXPECT_NEAR(red[0].back().second, Y(543.55), 1);

    // chosen fan from VOLMIN 0 to VOLMAX 712 in 101 points: at 0 its pressure D = 195.4 Pa at
    // 1.2 kg/m³ is 195.4 · 0.753 / 1.2 = 122.61 Pa
    const auto green = CurvesWithPen(dc, "Pen(solid,3,RGB(0,128,0))");
    ASSERT_GE(green.size(), 1u);
    ASSERT_EQ(green[0].size(), 101u);
    EXPECT_EQ(green[0].front().first, X(0.0));
    EXPECT_NEAR(green[0].front().second, Y(122.61), 1);
    // at 712: -256.12 + 216.21 - 155.47 + 195.4 = 0.03 Pa, the end of the curve
    EXPECT_EQ(green[0].back().first, X(0.712));
    EXPECT_NEAR(green[0].back().second, Y(0.0), 1);

    // legend texts with the operating data
    EXPECT_NE(dc.Text().find("Rauchgasmenge : 212.1 [m³/h]"), std::string::npos);
    EXPECT_NE(dc.Text().find("Dichte : 0.753 [kg/m³]"), std::string::npos);
}

TEST_F(FanTable, OtherFansAndTheReportObject) {
    Add({"7", "D", "2", "2000", "400"});
    Add({"7", "D", "2", "1000", "50"}); // too weak: not drawn
    CSauger fan;
    fan.m_HNR = 7;
    fan.m_Merker2 = 2;
    fan.m_KA.SetValue(0.0);
    fan.m_KB.SetValue(0.0);
    fan.m_KC.SetValue(-0.1);
    fan.m_KD.SetValue(300.0);
    fan.m_VolMin.SetValue(100.0);
    fan.m_VolMax.SetValue(1500.0);
    fan.m_Zugbedarf.SetValue(120.0);
    fan.m_V.SetValue(800.0);
    fan.m_T.SetValue(180.0);
    fan.m_RhoAustritt.SetValue(0.78);

    CWndDiagSauger d;
    d.CopyFromSauger(fan);
    CRecordingDC dc;
    const CRect rc(50, 50, 850, 650);
    d.DrawCurves(&dc, &rc);
    EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 450.0);
    EXPECT_DOUBLE_EQ(d.m_XAchse.Endwert, 2.5);
    const auto others = CurvesWithPen(dc, "Pen(solid,2,RGB(0,0,255))");
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].size(), 101u);

    // the report object leaves the device as it found it and draws the same
    CRecordingDC report;
    const int before = report.SaveDC();
    CWndDiagSauger::DrawReportObject(&report, rc, fan);
    EXPECT_TRUE(report.RestoreDC(before));
    EXPECT_NE(report.Text().find("Pen(solid,1,RGB(0,0,0))"), std::string::npos);
    EXPECT_EQ(CurvesWithPen(report, "Pen(solid,2,RGB(0,0,255))"), others);

    d.setStyleSheet("background: white");
    Screenshot(d, "diagram_fan_other_fans", 640, 520);
}

// The legend's rows lie 30 Pa of the scale apart. On a diagram as low as the fan page gives it
// at 1024 x 768 they come closer than a line of 8 pt: the legend's font takes no more than a
// row, so that no text covers the next; on a high diagram it stays at 8 pt.
TEST_F(FanTable, LegendRowsDoNotOverlapOnALowDiagram) {
    for (const int height : {250, 800}) {
        SCOPED_TRACE(height);
        CWndDiagSauger d;
        CRecordingDC dc;
        const CRect rc(0, 0, 620, height);
        d.DrawCurves(&dc, &rc);
        int selected = 0, fontHeight = 0; // the font in effect when the operating data are written
        std::vector<int> rows;            // the tops of the texts at x 2.9: the operating data
        for (const std::string &c : dc.calls) {
            char face[64] = {};
            int h = 0, x = 0, y = 0;
            if (std::sscanf(c.c_str(), "Font(%63[^,],%d", face, &h) == 2) {
                selected = h;
            } else if (std::sscanf(c.c_str(), "TextOut(%d,%d,", &x, &y) == 2 &&
                       x == d.m_XAchse.ValueToDevice(2.9)) {
                rows.push_back(y);
                fontHeight = selected;
            }
        }
        ASSERT_EQ(rows.size(), 4u) << dc.Text();
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(std::abs(fontHeight));
        const int lineHeight = QFontMetrics(font).height();
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_LE(lineHeight, rows[i] - rows[i - 1]) << "font " << fontHeight;
        if (height == 800) {
            EXPECT_EQ(fontHeight, CFont::PointFont(80, "Arial", &dc).height);
        }
    }
}

TEST(CWndDiagSauger, ShippedDefaultFanForTheExampleProjects) {
    // The example projects choose no fan: the page would show the default fan of the shipped
    // table (maker 9000, every usage) at the diagram's own operating point. Its scale:
    // (195.4 + 50) / 50 → 200 Pa, (712 + 500) / 500 → 1000 m³/h; it qualifies, as
    // p(212.1) · 0.753 / 1.2 = 101.3 Pa >= 87.05 Pa.
    orvtest::ShippedDataFolder folder;
    theDatenbank.OpenAll();
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        orvtest::DocumentTestEnv env;
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(Example(file).c_str()));
        ASSERT_EQ(doc.Sauger().m_HNR, -1);
        CWndDiagSauger d;
        d.m_nEinsatz = doc.Sauger().m_Merker2;
        EXPECT_TRUE(d.ScaleFromDatabase());
        EXPECT_DOUBLE_EQ(d.m_YAchse.Endwert, 200.0);
        EXPECT_DOUBLE_EQ(d.m_XAchse.Endwert, 1.0);
        EXPECT_DOUBLE_EQ(d.m_XAchse.Step, 0.5);
        Screenshot(d, std::string("diagram_fan_example_") + file, 640, 520);
    }
    theDatenbank.CloseAll();
}
