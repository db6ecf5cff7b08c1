// The chimney head's insulation: its wall-temperature iteration, the creditable resistance,
// the value hooks and the comparison.

#include <gtest/gtest.h>

#include <cmath>

#include "RohrTestSupport.h"
#include "components/CSKopf.h"
#include "values/NumericFunctions.h"

using namespace orvtest;

namespace {

class CSKopfTest : public testing::Test {
protected:
    CSKopfTest() { head.m_pAufBauE = &env.aufbau; }
    RohrTestEnv env;
    CSKopf head;
};

} // namespace

TEST_F(CSKopfTest, WallWithoutLayersAgreesInTheFirstPass) {
    head.CalcWallFromLayers(0.2, 0.22, 200.0, 8.0, 0.1, 20.0);
    EXPECT_EQ(head.GetWandDurchlaeufe(), 1);
    EXPECT_EQ(head.m_Wdw.GetValue(), 0.0);
    EXPECT_EQ(head.m_DaemmDicke.GetValue(), 0.0);
}

TEST_F(CSKopfTest, LayeredInsulationFromTheCylinderFormula) {
    // 40 mm of λ 0.04 around the pipe of 0.22 m: R_n = 0.2 / (2 · 0.04) · ln(0.30 / 0.22)
    SCHICHT &l = head.m_Wand.m_Schicht[0];
    l.m_Dicke.SetValue(0.04);
    l.m_Wlz.SetValue(0.04);
    head.CalcWallFromLayers(0.2, 0.22, 200.0, 8.0, 0.1, 20.0);
    // the first pass starts without the layers; the second agrees (constant conductivity)
    EXPECT_EQ(head.GetWandDurchlaeufe(), 2);
    EXPECT_NEAR(head.m_Wdw.GetValue(), RoundTo(0.2 / 0.08 * std::log(0.30 / 0.22), 10000), 1e-12);
    EXPECT_DOUBLE_EQ(head.m_DaemmDicke.GetValue(), 0.04);
    head.UseWallResistance(99.0);
    EXPECT_DOUBLE_EQ(head.m_WdwAnrechenbar.GetValue(), head.m_Wdw.GetValue());
}

// The head's insulation of an air gap, whose resistance depends on the temperature at its inner
// face: that temperature follows from the heat flow through the whole wall, k = 1 / (D_h / (D_a
// alpha_a) + R_n + 1 / alpha_i + R_s), with the outer transfer on the outer diameter of the
// layers, D_a = D_1 + 2 s. (A layer of a constant conductivity, R_n = D_h / (2 lambda) ln(D_a /
// D_i), takes no temperature: only a layer like this one shows the outer diameter.) By hand, for
// the flue of 0.2 m in its pipe of 0.22 m at 200 °C, alpha_a 8, alpha_i 20 W/(m² K), the air at the
// head -5 °C, dT = 205 K; the gap counts at most 0.05 m in the air-layer formula, and R_n =
// D_h / D_1 R:
// - a gap of 0.05 m, R_s 0.1: D_a = 0.32 m, outer 0.2 / (0.32 * 8) = 0.078125. With R_n = 0.089,
//   k = 1 / (0.078125 + 0.089 + 0.05 + 0.1) = 3.15333, the inner face T_s = 200 - 205 * 3.15333 *
//   (0.05 + 0.1) = 103.035 °C, where the gap has R = 0.1165 - 0.000488 T_s + 6.5e-7 T_s² +
//   (4.36 - 0.0351 T_s + 8.2e-5 T_s²) 0.05 - (58 - 0.46 T_s + 0.0011 T_s²) 0.05² = 0.098115,
//   0.098, and R_n = 0.2 / 0.22 * 0.098 = 0.0891, 0.089: the resistance holds itself.
//   On D_1 + s = 0.27 m (outer 0.092593) it would hold at 0.087: k 3.03405, T_s 106.703 °C, R 0.0956.
// - a gap of 0.1 m, R_s 0.3: D_a = 0.42 m, outer 0.059524; R_n = 0.116 gives k = 1.90286, T_s =
//   200 - 205 * 1.90286 * 0.35 = 63.470 °C, R = 0.128185, 0.128, R_n = 0.1164, 0.116. On 0.32 m it
//   would hold at 0.114 (T_s 67.650 °C, R 0.124711).
TEST_F(CSKopfTest, AnAirGapTakesTheTemperatureOfTheWallWithTheOuterTransferOnItsOuterDiameter) {
    const struct {
        double gap, rs, wdw, ts;
    } cases[] = {{0.05, 0.1, 0.089, 103.035}, {0.1, 0.3, 0.116, 63.470}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gap);
        CSKopf h;
        h.m_pAufBauE = &env.aufbau;
        SCHICHT &l = h.m_Wand.m_Schicht[0];
        l.m_Dicke.SetValue(c.gap);
        l.m_nLuft = 1;
        ASSERT_NE(l.m_nTempAbh, 0);
        h.CalcWallFromLayers(0.2, 0.22, 200.0, 8.0, c.rs, 20.0);
        EXPECT_NEAR(h.m_Wdw.GetValue(), c.wdw, 1e-9);
        EXPECT_DOUBLE_EQ(h.m_DaemmDicke.GetValue(), c.gap);
        EXPECT_LT(h.GetWandDurchlaeufe(), 50);
        // the gap's own resistance at the inner face of the last pass
        const double ts = c.ts;
        const double s = 0.05;
        const double r = 0.1165 - 0.000488 * ts + 6.5e-7 * ts * ts +
                         (4.36 - 0.0351 * ts + 8.2e-5 * ts * ts) * s -
                         (58.0 - 0.46 * ts + 0.0011 * ts * ts) * s * s;
        EXPECT_NEAR(l.m_Wdw.GetValue(), RoundTo(r, 1000), 1e-9);
    }
}

TEST_F(CSKopfTest, AirTemperatureOfTheHead) {
    // dry, arrangement 0: the outlet temperature of set 0; a top piece takes arrangement 0
    EXPECT_EQ(head.GetHeadAirTemperature(), -5.0);
    env.aufbau.GetGrunddaten().m_Tuo[1].SetValue(-12.0);
    env.aufbau.m_Config.SetValue(0x0200);
    const int arrangement = env.aufbau.GetArrangement();
    env.aufbau.m_Aufsatz.SetValue(1);
    EXPECT_EQ(head.GetHeadAirTemperature(), -5.0);
    env.aufbau.m_Aufsatz.SetValue(0);
    if (arrangement == 2) {
        EXPECT_EQ(head.GetHeadAirTemperature(), -12.0);
    }
}

TEST_F(CSKopfTest, ValueHooksAndComparison) {
    // an entered resistance switches the layer calculation off
    head.m_WdwAusSchichten = 1;
    EXPECT_EQ(head.OnValueEdited(&head.m_Wdw), 1);
    EXPECT_EQ(head.m_WdwAusSchichten, 0);
    EXPECT_EQ(head.m_Wdw.GetState(), WS_EINGABE);
    EXPECT_EQ(head.m_DaemmDicke.GetState(), WS_EINGABE);
    head.m_Wand.m_Schicht[2].m_Wlz.SetState(WS_PROGRAMM);
    EXPECT_EQ(head.OnValueEdited(&head.m_Wand.m_Schicht[2].m_Wlz), 0);
    EXPECT_EQ(head.m_Wand.m_Schicht[2].m_Wlz.GetState(), WS_EINGABE);
    EXPECT_EQ(head.OnValueEdited(&head.m_AlphaA), 0);

    // F3 only on an entered resistance
    head.m_Wdw.SetValue(0.7);
    head.SetProposal(&head.m_Wdw);
    EXPECT_EQ(head.m_Wdw.GetValue(), 0.1);
    EXPECT_EQ(head.m_Wdw.GetState(), WS_ERGEBNIS);
    head.m_Wdw.SetValue(0.7);
    head.SetProposal(&head.m_Wdw);
    EXPECT_EQ(head.m_Wdw.GetValue(), 0.7);

    CSKopf a, b;
    a.m_Wdw.SetState(WS_ERGEBNIS);
    EXPECT_TRUE(a == b);
    a.m_WdwAusSchichten = 1;
    EXPECT_TRUE(a != b);
    b.m_WdwAusSchichten = 1;
    b.m_DaemmArt.SetValue(2);
    EXPECT_FALSE(a == b);
}
