// The measures object of multiple occupancy: reset, copy and comparison reach every cell.
#include <gtest/gtest.h>

#include "../document/DocumentTestSupport.h"
#include "calc/COpti_M.h"

TEST(COpti_M, CopyAndComparisonCoverEveryFlagAndCell) {
    orvtest::DocumentTestEnv env("[Global]\r\nBelegung=6\r\nBelegFst=7\r\n");
    CAufBauE::ResetDefaultDimensions();
    COpti_M a;
    EXPECT_EQ(a.m_Matrix[3].rows, 6);
    EXPECT_EQ(a.m_Matrix[3].cols, 7);
    EXPECT_EQ(a.Zelle(0, 6, 0), nullptr);
    EXPECT_EQ(a.Zelle(4, 0, 0), nullptr);
    EXPECT_EQ(*a.Zelle(3, 5, 6), -1);
    COpti_M b;
    EXPECT_TRUE(a == b);
    int *changes[] = {&a.m_Allgemein[4], &a.m_Temperatur[0], &a.m_Geschwindigkeit[2], a.Zelle(3, 5, 6),
                      a.Zelle(0, 2, 3)};
    for (int *c : changes) {
        *c = 1;
        EXPECT_TRUE(a != b);
        b.CopyFrom(a);
        EXPECT_TRUE(a == b);
    }
    a.ResetFlags();
    EXPECT_EQ(*a.Zelle(3, 5, 6), -1);
    EXPECT_EQ(a.m_Allgemein[4], -1);
    CAufBauE::ResetDefaultDimensions();
}
