#include <gtest/gtest.h>

#include "model/CAbgasZustand.h"

namespace {

TEST(CAbgasZustand, FreshStateHasNoFlowAndBothSuccessFlags) {
    const CAbgasZustand z;
    EXPECT_EQ(z.m_dMassenstrom1, 0.0);
    EXPECT_EQ(z.m_dMassenstrom2, 0.0);
    EXPECT_EQ(z.m_dMassenstromL, 0.0);
    EXPECT_EQ(z.m_bDruckOk, 1);
    EXPECT_EQ(z.m_bTempOk, 1);
    EXPECT_EQ(z.m_bGegenstrom, 0);
    EXPECT_EQ(z.m_nAlleErfuellt, 0);
    for (double d : z.m_dDruck)
        EXPECT_EQ(d, 0.0);
    EXPECT_EQ(z.m_Temp.m_dT, 0.0);
    EXPECT_EQ(z.m_Abzweig.m_nArt, AB_KEINE);
    EXPECT_EQ(z.m_Abzweig.m_pTempIteration, nullptr);
    EXPECT_FALSE(z.m_Abzweig.m_Zeta.IsUsed());
}

TEST(CAbgasZustand, CopyHasItsOwnFittingEntry) {
    CAbgasZustand a;
    a.m_Druck.m_dT = 180.0;
    a.m_dDruck[DS_SUMME_LUFT] = 3.5;
    a.m_Abzweig.m_Zeta.m_nTyp = 12;
    a.m_Abzweig.m_Zeta.m_Text.SetValue("Abzweig 90°");
    a.m_Abzweig.m_Zeta.m_Zeta.SetValue(1.2);
    a.m_bTempOk = 0;

    CAbgasZustand b;
    b.CopyFrom(a);
    EXPECT_EQ(b.m_Druck.m_dT, 180.0);
    EXPECT_EQ(b.m_dDruck[DS_SUMME_LUFT], 3.5);
    EXPECT_EQ(b.m_Abzweig.m_Zeta.m_Text.GetValue(), "Abzweig 90°");
    EXPECT_EQ(b.m_bTempOk, 0);
    b.m_Abzweig.m_Zeta.m_Text.SetValue("anders");
    b.m_Abzweig.m_Zeta.m_Zeta.SetValue(0.5);
    EXPECT_EQ(a.m_Abzweig.m_Zeta.m_Text.GetValue(), "Abzweig 90°");
    EXPECT_EQ(a.m_Abzweig.m_Zeta.m_Zeta.GetValue(), 1.2);

    b.Reset();
    EXPECT_EQ(b.m_Druck.m_dT, 0.0);
    EXPECT_EQ(b.m_bTempOk, 1);
    EXPECT_FALSE(b.m_Abzweig.m_Zeta.IsUsed());
    // the block in use follows the multiple-occupancy temperature pass
    b.m_Abzweig.m_nMFTemperaturLauf = 1;
    EXPECT_EQ(&b.AktiverBlock(), &b.m_Temp);
    b.m_Abzweig.m_nMFTemperaturLauf = 0;
    EXPECT_EQ(&b.AktiverBlock(), &b.m_Druck);
}

} // namespace
