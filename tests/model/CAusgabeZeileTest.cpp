/*
 * Checks that an output line gets its number and kind when it is appended, and that values then
 * fill its columns one after the other through a counter the caller keeps between calls.
 */
#include <gtest/gtest.h>

#include "model/CAusgabeZeile.h"

namespace {

TEST(CAusgabeZeile, NewLineIsAppendedWithItsNumberAndKind) {
    CAusgabeListe lines;
    AddAusgabeZeile(lines, 1, 0, 0, AZ_WERT);
    CAusgabeZeile &z = AddAusgabeZeile(lines, 3, 2, 1, AZ_INFO);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[1], &z);
    EXPECT_EQ(z.m_LineNummer, "03.2.1");
    EXPECT_EQ(z.m_nArt, AZ_INFO);
    EXPECT_EQ(lines[0]->m_LineNummer, "01.0.0");
    EXPECT_EQ(AddAusgabeZeile(lines, 123, 10, 4, 0).m_LineNummer, "123.10.4");
    for (int n = 1; n <= 7; ++n)
        EXPECT_TRUE(z.Text(n).IsEmpty()) << n;
}

TEST(CAusgabeZeile, ValuesFillTheFiveColumnsAndTheCounterRunsOn) {
    CAusgabeListe lines;
    CAusgabeZeile &z = AddAusgabeZeile(lines, 1, 0, 0, 0);
    int column = 0;
    // The counter is raised before the value is written, so starting at 0 fills column 1 first,
    // with 1.123456 rounded to four decimals.
    for (int i = 1; i <= 6; ++i)
        SetAusgabeWert(column, z, i + 0.123456);
    EXPECT_EQ(column, 6);
    EXPECT_EQ(z.m_Wert1, "1.1235");
    EXPECT_EQ(z.m_Wert5, "5.1235");
    EXPECT_TRUE(z.m_Einheit.IsEmpty()); // the sixth value is not written
    EXPECT_TRUE(z.m_Bezeichnung.IsEmpty());
    column = -1;
    SetAusgabeWert(column, z, 9.0);
    EXPECT_EQ(column, 0);
    EXPECT_TRUE(z.Text(0).IsEmpty());
    EXPECT_EQ(&z.Text(8), &z.m_LineNummer);
}

} // namespace
