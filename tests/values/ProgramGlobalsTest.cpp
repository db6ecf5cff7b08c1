#include <gtest/gtest.h>

#include "values/ProgramGlobals.h"
#include "values/ValueTestGuards.h"

namespace {

TEST(ProgramGlobalsTest, StartValuesAndTheEnSetting) {
    EXPECT_EQ(g_BerechnungAktuell, 0);
    EXPECT_EQ(Grenzen, GRENZEN_STANDARD);
    EXPECT_EQ(g_QuelmarModus, 0);
    EXPECT_EQ(g_UnterdrueckeGeaendert, 0);
    {
        orvtest::ScopedSettingsText ini("[Global]\r\nEN13384A3=1\r\n");
        ReadEN13384A3();
        EXPECT_EQ(EN13384A3, 1);
    }
    orvtest::ScopedSettingsText ini("[Global]\r\n");
    ReadEN13384A3();
    EXPECT_EQ(EN13384A3, 0);
}

}  // namespace
