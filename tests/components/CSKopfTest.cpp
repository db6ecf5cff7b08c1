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
