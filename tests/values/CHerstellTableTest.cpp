// Manufacturers: number by name and name by number.

#include <gtest/gtest.h>

#include "values/CHerstellTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

TEST(CHerstellTable, NumberByNameAndNameByNumber) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    auto &h = *db.HERSTELL;
    AddRecord(h, {{"HERSTELLER", "Schiedel"}, {"HNR", "7"}, {"NAME", "Schiedel GmbH"}, {"VONWAS", "2"}});
    AddRecord(h, {{"HERSTELLER", "Buderus"}, {"HNR", "5001"}, {"VONWAS", "1"}, {"INFO", "Info\r\ntext"}});
    AddRecord(h, {{"HERSTELLER", "Bude"}, {"HNR", "5002"}, {"VONWAS", "1"}});
    EXPECT_EQ(h.FindHnrByName("Buderus"), 5001);
    EXPECT_EQ(h.FindHnrByName("Bude"), 5002);
    EXPECT_EQ(h.FindHnrByName("O'Neil' .or. .T."), -1);
    EXPECT_EQ(h.GetNameByHnr(7), "Schiedel GmbH");
    EXPECT_EQ(h.GetNameByHnr(5001), "Buderus"); // empty NAME: the manufacturer
    EXPECT_EQ(ReadFieldTrimmed(h.INFO), "Info\r\ntext");
    EXPECT_EQ(h.GetNameByHnr(8), "");
    h.Data().select(h.tagKEY_V);
    h.GetNameByHnr(7);
    EXPECT_EQ(h.Data().tagSelected(), h.tagKEY_V.index()); // the caller's tag is kept
}
