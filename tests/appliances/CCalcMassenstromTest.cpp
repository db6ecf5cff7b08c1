// The steam-boiler calculator: the saturated-steam table, the fuel quantity and outputs of a
// boiler, the air quantity from the calorific value, copies and the file record.

#include <gtest/gtest.h>

#include "appliances/CCalcMassenstrom.h"
#include "model/DataObjectTestSupport.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// GoogleTest builds a new fixture for each test, so neither the value globals nor the settings
// text carry over from one case to the next. Members are destroyed in reverse order, so the
// settings are released before the globals.
class CCalcMassenstromTest : public testing::Test {
protected:
    ScopedValueGlobals globals;
    ScopedSettingsText settings{"[Global]\r\n"};
};

} // namespace

TEST_F(CCalcMassenstromTest, SteamTableRowsAndInterpolation) {
    // A temperature between two rows is interpolated linearly: 104 °C lies 0.4 of the way from the
    // 100 °C row to the next. The lower end, 60.0, is accepted, while 310.0 itself is already
    // refused.
    struct Fall {
        double t;
        bool ok;
        double hss, pD, vss, rhoss, r;
    } faelle[] = {
        {100.0, true, 2676.0, 0.0133, 1.673, 0.5977, 2256.9},
        // 2676.0 + 15.3 · 0.4; 1.0133 + 0.4194 · 0.4 - 1
        {104.0, true, 2682.12, 0.18106, 1.673 - 0.463 * 0.4, 0.5977 + 0.2288 * 0.4, 2256.9 - 26.9 * 0.4},
        {60.0, true, 2609.7, 0.1992 - 1.0, 7.679, 0.1302, 2358.6},
        {59.9, false, 0, 0, 0, 0, 0},
        {310.0, false, 0, 0, 0, 0, 0},
        {400.0, false, 0, 0, 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        SDampfTafelZeile z{};
        ASSERT_EQ(CCalcMassenstrom::LookupDampfTafel(f.t, &z), f.ok) << f.t;
        if (!f.ok)
            continue;
        EXPECT_NEAR(z.hss, f.hss, 1e-9) << f.t;
        // The table holds absolute pressure, and the expected pD is the gauge value, one less. At
        // 60 °C this gives 0.1992 - 1 = -0.8008, which the boiler test sees again in m_PS.
        EXPECT_NEAR(z.p - 1.0, f.pD, 1e-9) << f.t;
        EXPECT_NEAR(z.vss, f.vss, 1e-9) << f.t;
        EXPECT_NEAR(z.rhoss, f.rhoss, 1e-9) << f.t;
        EXPECT_NEAR(z.r, f.r, 1e-9) << f.t;
    }
}

TEST_F(CCalcMassenstromTest, BoilerOfOneTonneOfSteam) {
    CCalcMassenstrom c;
    c.m_D.SetValue(1000.0);
    c.m_TD.SetValue(100.0);
    c.m_TS.SetValue(60.0);
    c.m_Eta.SetValue(90.0);
    c.m_Hu.SetValue(11.86);
    c.m_TA.SetValue(180.0);
    EXPECT_EQ(c.OnValueEdited(&c.m_D), 1);
    // B = (2676.0 - 251.09) · 1000 · 100 / (11.86 · 3600) / 90 = 63.10 kg/h
    EXPECT_DOUBLE_EQ(c.m_B.GetValue(), 63.1);
    // QN = 2424.91 · 1000 / 3600 = 673.59, shown as 673.6. Dividing by the efficiency of 0.9 gives
    // QF = 748.43, shown as 748.4.
    EXPECT_DOUBLE_EQ(c.m_QN.GetValue(), 673.6);
    EXPECT_DOUBLE_EQ(c.m_QF.GetValue(), 748.4);
    EXPECT_DOUBLE_EQ(c.m_Hss.GetValue(), 2676.0);
    EXPECT_DOUBLE_EQ(c.m_Hs.GetValue(), 251.1);
    EXPECT_DOUBLE_EQ(c.m_Vs.GetValue(), 1.0171);
    EXPECT_NEAR(c.m_PD.GetValue(), 0.0133, 1e-12);
    EXPECT_NEAR(c.m_PS.GetValue(), -0.8008, 1e-12);
    // L = 11.86 · 2.6 · 3600 / 10000 = 11.10096; V_N = 1.2 · L · B (from the unrounded B)
    EXPECT_DOUBLE_EQ(c.m_L.GetValue(), 11.1);
    const double b = (2676.0 - 251.09) * 1000.0 * 100.0 / (11.86 * 3600.0) / 90.0;
    const double vn = 1.2 * 11.86 * 2.6 * 3600.0 / 10000.0 * b;
    EXPECT_NEAR(c.m_VN.GetValue(), vn, 0.05);
    // The combustion air is the standard volume expanded from 273.15 K to 453.15 K, a factor of
    // about 1.659.
    EXPECT_NEAR(c.m_VB.GetValue(), vn * (180.0 + 273.15) / 273.15, 0.05);
}

TEST_F(CCalcMassenstromTest, AirFromTheCalorificValueAndOutputsKeptWithoutEfficiency) {
    CCalcMassenstrom c;
    c.m_Hu.SetValue(10.0);
    c.m_QN.SetValue(5.0);
    c.m_TD.SetValue(500.0);
    c.m_Hss.SetValue(1.0);
    c.Calculate();
    // 10.0 · 2.6 · 3600 / 10000 = 9.36, so the air quantity needs neither an efficiency nor a
    // steam flow.
    EXPECT_DOUBLE_EQ(c.m_L.GetValue(), 9.36);
    EXPECT_EQ(c.m_QN.GetValue(), 5.0);  // eta 0
    EXPECT_EQ(c.m_Hss.GetValue(), 1.0); // outside the table
    // no calorific value: no division, the outputs stay
    c.m_Eta.SetValue(90.0);
    c.m_Hu.SetValue(0.0);
    c.m_L.SetValue(1.0);
    c.Calculate();
    EXPECT_EQ(c.m_QN.GetValue(), 5.0);
}

TEST_F(CCalcMassenstromTest, LimitsCopyAndFileRecord) {
    CCalcMassenstrom c;
    EXPECT_EQ(c.m_Lambda.GetValue(), 1.2);
    EXPECT_EQ(c.GetSection(), "CALCMSTROM");
    c.m_TD.SetValue(320.0);
    CString text;
    EXPECT_EQ(c.CheckLimits(&text, nullptr), 1);
    EXPECT_NE(text.str().find("Dampftemperatur von 60.0 bis 310.0"), std::string::npos) << text.str();
    c.m_TD.SetValue(150.0);
    c.m_D.SetValue(500.0);
    c.m_nModus = 4;
    c.Calculate();
    CCalcMassenstrom d;
    EXPECT_NE(c, d);
    d.CopyFrom(c);
    EXPECT_EQ(c, d);
    // The mode is asserted apart from the equality, because a comparison that left it out would
    // still pass.
    EXPECT_EQ(d.m_nModus, 4);
    CCalcMassenstrom e;
    EXPECT_EQ(LoadObject(e, StoreObject(c)), 0u);
    EXPECT_EQ(e, c);
    EXPECT_EQ(e.m_nModus, 4);
}
