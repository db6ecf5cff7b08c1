#include <gtest/gtest.h>

#include "model/CCalcExeption.h"
#include "model/CalcContext.h"

namespace {

TEST(CalcContextTest, OneRunAtATimeOwnsTheContextAndGivesItBack) {
    CCalcContextScope before(LF_TEILLAST, 3);
    EXPECT_FALSE(CCalcRun::IsActive());
    {
        CCalcRun run;
        EXPECT_TRUE(CCalcRun::IsActive());
        // a new calculation starts at full load before its first run
        EXPECT_EQ(g_Lastfall, LF_VOLLLAST);
        EXPECT_EQ(g_Lauf, -1);
        run.SetCase(LF_TEILLAST | LF_NEBENLUFT, 2);
        EXPECT_EQ(g_Lastfall, LF_TEILLAST | LF_NEBENLUFT);
        EXPECT_EQ(g_Lauf, 2);
        // a second calculation is refused and leaves the running one's context alone
        EXPECT_THROW(CCalcRun second, CCalcExeption);
        EXPECT_TRUE(CCalcRun::IsActive());
        EXPECT_EQ(g_Lauf, 2);
    }
    EXPECT_FALSE(CCalcRun::IsActive());
    EXPECT_EQ(g_Lastfall, LF_TEILLAST);
    EXPECT_EQ(g_Lauf, 3);
    // a run that ends by an exception frees the context too
    try {
        CCalcRun run;
        run.SetCase(LF_VOLLLAST, 7);
        throw CCalcExeption("test");
    } catch (const CCalcExeption &) {
    }
    EXPECT_FALSE(CCalcRun::IsActive());
    EXPECT_EQ(g_Lauf, 3);
    CCalcRun again;
    EXPECT_TRUE(CCalcRun::IsActive());
}

} // namespace
