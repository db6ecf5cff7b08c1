// Materials: the list by usage and the name lookup.

#include <gtest/gtest.h>

#include "values/CMaterialTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

// Fills a new table with four materials, lists them through different usage masks and looks names
// up, all on one combo list so that each call also shows what it does to earlier items.
TEST(CMaterialTable, ListsByUsageAndFindsWholeNames) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    auto &m = *db.MATERIAL;
    AddRecord(m, {{"BEZ", "Stahlblech"}, {"MATNR", "12"}, {"SCHACHT", "T"}});
    AddRecord(m, {{"BEZ", "Mineralwolle"}, {"MATNR", "3"}, {"DAEMM", "T"}, {"WAND", "F"}});
    AddRecord(m, {{"BEZ", "Luft"}, {"MATNR", "1"}, {"LUFT", "T"}});
    AddRecord(m, {{"BEZ", "Ziegel"}, {"MATNR", "20"}, {"WAND", "T"}, {"SCHACHT", "T"}});
    CComboItemList combo;
    // Item data is the negated MATNR. Order is numeric: 1, 3, 12, 20 puts Stahlblech at index 2.
    m.FillComboBox(combo, 0xFFFF, false, false);
    ASSERT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetLBText(0), "Luft"); // by number
    EXPECT_EQ(combo.GetLBText(2), "Stahlblech");
    EXPECT_EQ(combo.GetItemData(2), -12);
    // Mask 4 picks the SCHACHT records. The list is emptied first, and the last argument puts "-"
    // on top.
    m.FillComboBox(combo, 4, false, true);
    ASSERT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetLBText(0), "-");
    EXPECT_EQ(combo.GetLBText(1), "Stahlblech");
    EXPECT_EQ(combo.GetLBText(2), "Ziegel");
    // Two matches join the three items already there.
    m.FillComboBox(combo, 0x08 | 0x01, true, false); // keeps the items before
    EXPECT_EQ(combo.GetCount(), 5);
    EXPECT_TRUE(m.ExistsName("Stahlblech"));
    EXPECT_FALSE(m.ExistsName("Stahl"));
    EXPECT_FALSE(m.ExistsName("Stahlblech X"));
    EXPECT_EQ(m.Data().tagSelected(), m.tagPRIMARY.index());
}
