#include <gtest/gtest.h>

#include "model/CCalcExeption.h"
#include "model/CalcContext.h"
#include "support/TestSupport.h"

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

TEST(CalcContextTest, ARunReadsItsSettingsOnceAndNumbersItself) {
    orvtest::TempDir dir;
    const std::string ini = dir.file("orvalin.ini");
    // a decimal comma as a German desktop writes it
    orvtest::WriteText(ini,
                       "[Global]\r\nDinKorrektur=0\r\nMaxDistance=0,75\r\n[Kondensation]\r\nVariante=1\r\n");
    orvtest::ScopedSettings settings(ini);
    EXPECT_EQ(CCalcRunContext::Serial(), 0u);
    // without a run every read asks the settings
    EXPECT_FALSE(CCalcRunContext::DinKorrektur());
    EXPECT_EQ(CCalcRunContext::KondensationVariante(), 1);
    EXPECT_TRUE(CCalcRunContext::StroemSicherung());
    EXPECT_EQ(CCalcRunContext::MaxDistance(), 0.75);
    unsigned first = 0;
    {
        CCalcRunContext run;
        first = CCalcRunContext::Serial();
        EXPECT_NE(first, 0u);
        orvtest::WriteText(ini,
                           "[Global]\r\nDinKorrektur=1\r\nMaxDistance=inf\r\n[Wrz]\r\nStroemSicherung=0\r\n");
        EXPECT_FALSE(CCalcRunContext::DinKorrektur());
        EXPECT_EQ(CCalcRunContext::MaxDistance(), 0.75);
        EXPECT_EQ(CCalcRunContext::KondensationVariante(), 1);
        EXPECT_TRUE(CCalcRunContext::StroemSicherung());
        // a pass inside the run belongs to it
        CCalcRunContext pass;
        EXPECT_EQ(CCalcRunContext::Serial(), first);
    }
    EXPECT_EQ(CCalcRunContext::Serial(), 0u);
    EXPECT_TRUE(CCalcRunContext::DinKorrektur());
    EXPECT_FALSE(CCalcRunContext::StroemSicherung());
    // a value no calculation can use gives the default step
    EXPECT_EQ(CCalcRunContext::MaxDistance(), 0.3);
    orvtest::WriteText(ini, "[Global]\r\nMaxDistance=1.5\r\n");
    CCalcRunContext next;
    EXPECT_NE(CCalcRunContext::Serial(), first);
    EXPECT_NE(CCalcRunContext::Serial(), 0u);
    EXPECT_EQ(CCalcRunContext::KondensationVariante(), 0);
    EXPECT_EQ(CCalcRunContext::MaxDistance(), 1.5);
}

} // namespace
