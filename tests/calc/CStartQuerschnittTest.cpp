// Estimates of a shared chimney and the start cross-section of an optimisation, against values
// worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>

#include "calc/CStartQuerschnitt.h"
#include "components/CRohr.h"
#include "values/CDatenbank.h"
#include "values/CQuerschnTable.h"
#include "values/DbTestFolder.h"

TEST(CStartQuerschnitt, WorkedEstimates) {
    // d 0.2 m: A0 = pi/4 * 0.04 = 0.0314159; (0.0314159 / 0.24)^(1/0.7) = 0.130900^1.428571
    const double A0 = M_PI / 4.0 * 0.2 * 0.2;
    EXPECT_NEAR(A0, 0.0314159, 1e-7);
    EXPECT_NEAR(OverflowEstimate(A0), 0.054763, 1e-6);
    // the overflow gets the gap to the full-load flows, from either side
    EXPECT_NEAR(OverflowMassFlow(A0, 0.05), 0.004763, 1e-6);
    EXPECT_NEAR(OverflowMassFlow(A0, 0.06), 0.005237, 1e-6);
    // m 0.05 kg/s: A = 0.24 * 0.05^0.7 = 0.0294775; D = sqrt(4A/pi) = 0.1937 -> 0.19
    EXPECT_NEAR(RequiredArea(0.05), 0.0294775, 1e-7);
    EXPECT_NEAR(RequiredDiameter(0.05), 0.1937, 1e-4);
    EXPECT_DOUBLE_EQ(RequiredDiameterRounded(0.05), 0.19);
    EXPECT_DOUBLE_EQ(RequiredArea(0.0), 0.0);
}

TEST(CStartQuerschnitt, RowsAreTakenByShape) {
    CStartQuerschnitt q;
    q.m_nShape = 2;
    EXPECT_EQ(CStartQuerschnitt::FormatRow(2, 0.2, 0.3), "0.200\tx\t0.300");
    EXPECT_EQ(CStartQuerschnitt::FormatRow(0, 0.2, 0.3), "0.200");
    EXPECT_EQ(CStartQuerschnitt::FormatListValue("0.20x0.30"), "0.20\tx\t0.30");
    EXPECT_EQ(CStartQuerschnitt::FormatListValue("0.25"), "0.25");
    // rectangle 0.2 x 0.3: A 0.06, U 1.0, d_h = 4A/U = 0.24
    q.m_dRequiredArea = 0.06;
    EXPECT_TRUE(q.TakeRow("0.200\tx\t0.300"));
    EXPECT_DOUBLE_EQ(q.m_dA, 0.2);
    EXPECT_DOUBLE_EQ(q.m_dB, 0.3);
    EXPECT_NEAR(q.m_dDh, 0.24, 1e-12);
    q.m_dRequiredArea = 0.0601;
    EXPECT_FALSE(q.TakeRow("0.200\tx\t0.300"));
    // round: the first number is the diameter
    CStartQuerschnitt r;
    r.m_dRequiredArea = RequiredArea(0.05);
    EXPECT_FALSE(r.TakeRow("0.190"));
    EXPECT_TRUE(r.TakeRow("0.200"));
    EXPECT_NEAR(r.m_dDh, 0.2, 1e-12);
}

TEST(CStartQuerschnitt, PreselectsTheFirstRowLargeEnough) {
    CStartQuerschnitt q;
    q.m_dRequiredArea = RequiredArea(0.05); // needs d >= 0.1937
    const std::vector<CString> rows = {"0.150", "0.180", "0.200", "0.250"};
    EXPECT_EQ(q.Preselect(rows), 2);
    EXPECT_NEAR(q.m_dDh, 0.2, 1e-12);
    q.m_dRequiredArea = 1.0;
    EXPECT_EQ(q.Preselect(rows), -1);
    EXPECT_NEAR(q.m_dDh, 0.25, 1e-12) << "the last row examined";
    EXPECT_EQ(q.Preselect({}), -1);
}

TEST(CStartQuerschnitt, EstimatesWhenRunningAlone) {
    // Qn 20, 30, 50 kW; full-load flows 0.010, 0.015, 0.025 kg/s: 0.0005 kg/s per kW
    struct Case {
        int index;
        double qn, m, expected;
    };
    const Case cases[] = {
        {0, 20.0, 0.010, 0.05 * 20.0 / 100.0 / 3.0}, // share 1/3 * 0.010 = 0.003333 below half its flow
        {1, 30.0, 0.015, 0.0075},                    // share 2/3 * 0.015 = 0.010: half its flow 0.0075
        {2, 50.0, 0.025, 0.0125},                    // share 0.025: half its flow
    };
    for (const Case &c : cases)
        EXPECT_NEAR(EstimateMassFlowAlone(false, c.m, c.index, 3, c.qn, 100.0, 0.05), c.expected, 1e-12)
            << c.index;
    EXPECT_DOUBLE_EQ(EstimateMassFlowAlone(true, 0.01, 0, 3, 20.0, 100.0, 0.05), 1e-9);
    EXPECT_DOUBLE_EQ(EstimateMassFlowAlone(false, 0.01, 0, 3, 20.0, 0.0, 0.05), 1e-9);
    EXPECT_NEAR(EstimateMassFlowTemperature(20.0, 100.0, 0.05), 0.01, 1e-15);
    EXPECT_DOUBLE_EQ(EstimateMassFlowTemperature(20.0, 0.0, 0.05), 1e-9);
}

TEST(CStartQuerschnitt, RowsComeFromTheTableElseFromTheSizeList) {
    // the inner-size file the settings name
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orv-innentab-" + std::to_string(::getpid()) + ".INI");
    {
        std::ofstream out(file, std::ios::binary);
        out << "[INNENTAB]\r\nR1=0.13\r\nR2=0.15\r\nR4=0.2\r\nO1=0.20x0.30\r\n";
    }
    struct Remove {
        std::filesystem::path p;
        ~Remove() {
            std::error_code ec;
            std::filesystem::remove(p, ec);
        }
    } remove{file};
    // the table's sizes of the system and shape, smallest first
    orvtest::DbTestFolder folder("[INNENTAB]\nDatName=" + file.string() + "\n");
    CDatenbank db;
    db.OpenAll();
    CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
    for (const auto &[w1, w2] : {std::pair{"0.3", "0.4"}, {"0.2", "0.3"}, {"0.25", "0.35"}})
        orvtest::AddRecord(*db.QUERSCHN, {{"SYSNR", "4711"}, {"QFORM", "2"}, {"WEITE1", w1}, {"WEITE2", w2}});
    const std::vector<CString> rows = CStartQuerschnitt::ListRows(2, 4711);
    CRohr::SetTables(nullptr, nullptr);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "0.200\tx\t0.300");
    EXPECT_EQ(rows[1], "0.250\tx\t0.350");
    EXPECT_EQ(rows[2], "0.300\tx\t0.400");
    // the first row large enough is preselected: 0.2 x 0.3 has 0.06 m², 0.25 x 0.35 0.0875 m²
    CStartQuerschnitt q;
    q.m_nShape = 2;
    q.m_dRequiredArea = 0.07;
    EXPECT_EQ(q.Preselect(rows), 1);
    EXPECT_DOUBLE_EQ(q.m_dA, 0.25);
    EXPECT_DOUBLE_EQ(q.m_dB, 0.35);

    // a system without table entries: the inner-size file, up to its first empty key
    CRohr::SetTables(db.QUERSCHN.get(), db.BAUART.get());
    const std::vector<CString> round = CStartQuerschnitt::ListRows(0, 815);
    const std::vector<CString> oval = CStartQuerschnitt::ListRows(3, 815);
    const std::vector<CString> square = CStartQuerschnitt::ListRows(1, 815);
    CRohr::SetTables(nullptr, nullptr);
    ASSERT_EQ(round.size(), 2u);
    EXPECT_EQ(round[0], "0.13");
    EXPECT_EQ(round[1], "0.15");
    ASSERT_EQ(oval.size(), 1u);
    EXPECT_EQ(oval[0], "0.20\tx\t0.30");
    EXPECT_TRUE(square.empty());
}
