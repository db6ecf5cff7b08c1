// Chimney systems: lookups by system number and by name.

#include <gtest/gtest.h>

#include "values/CBauartTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

TEST(CBauartTable, LookupsBySystemNumberAndName) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    auto &b = *db.BAUART;
    AddRecord(b, {{"BEZEICHNUN", "Rohr A"}, {"SYSNR", "101"}, {"WA", "1.2345"}, {"HERSTELLER", "3"}});
    AddRecord(
        b,
        {{"BEZEICHNUN", "LAS Plus"}, {"SYSNR", "102"}, {"WA", "0.5"}, {"LAS_NHL", "T"}, {"HERSTELLER", "1"}});
    AddRecord(b, {{"BEZEICHNUN", "Rohr A lang"}, {"SYSNR", "103"}, {"HERSTELLER", "2"}});
    EXPECT_DOUBLE_EQ(b.GetWaBySysNr(101), 1.2345);
    EXPECT_EQ(b.GetWaBySysNr(999), 0.0);
    EXPECT_FALSE(b.IsLasSystem(101));
    EXPECT_TRUE(b.IsLasSystem(102));
    EXPECT_FALSE(b.IsLasSystem(999));
    EXPECT_EQ(b.GetNameBySysNr(103), "Rohr A lang");
    EXPECT_EQ(b.GetNameBySysNr(104), "");
    EXPECT_EQ(b.Data().tagSelected(), b.tagPRIMARY.index());
    long rec = 0;
    EXPECT_TRUE(b.FindByName("Rohr A", &rec));
    EXPECT_EQ(rec, 1);
    EXPECT_TRUE(b.FindByName("Rohr A lang", &rec));
    EXPECT_EQ(rec, 3);
    EXPECT_FALSE(b.FindByName("Rohr", &rec));
    EXPECT_EQ(rec, b.Data().recCount() + 1);
}
