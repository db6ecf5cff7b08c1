#include <gtest/gtest.h>

#include "values/SafeFormat.h"

namespace {

TEST(SafeFormatTest, FillsConversionsWithArgumentsOfTheKindTheyAsk) {
    EXPECT_EQ(FormatMessageText("Wert von %.1f bis %.1f", {0.0, 2.0}), "Wert von 0.0 bis 2.0");
    EXPECT_EQ(FormatMessageText("von %0xd nach %0xd !", {3LL, 0x100LL}), "von 3d nach 100d !");
    // the argument is turned into what the conversion asks for
    EXPECT_EQ(FormatMessageText("%d / %5.2f / %s", {7.9, 3LL, CString("a")}), "7 /  3.00 / a");
    EXPECT_EQ(FormatMessageText("%ld%%", {12.0}), "12%");
    EXPECT_EQ(FormatMessageText("Gruppe %d empfohlen.", {CString("4")}), "Gruppe 4 empfohlen.");
}

TEST(SafeFormatTest, DamagedFormatsCannotReachPrintf) {
    // missing arguments print nothing; %n, %p, "*" widths and a lone % stay literal
    EXPECT_EQ(FormatMessageText("%.1f bis %.1f", {1.0}), "1.0 bis ");
    EXPECT_EQ(FormatMessageText("a%nb%pc%*dd%", {1LL, 2LL}), "a%nb%pc%*dd%");
    // a width beyond reason is capped
    EXPECT_EQ(FormatMessageText("%999999999d", {1LL}).GetLength(), 99);
    EXPECT_EQ(FormatMessageText("%s", {CString("%s%s%n")}), "%s%s%n");
}

} // namespace
