// Upkeep of the heat-generator table: the fuel codes of the user's entries rewritten when a
// new table is announced, the manufacturers' fuel lists and numbers, the next number.

#include <gtest/gtest.h>

#include <string>

#include "settings/COrvalinApp.h"
#include "values/CHerstellTable.h"
#include "values/CWaermeDBTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

struct HeatGenerator {
    const char *maker;
    const char *hand; // "T" or "F"
    int oldCode;      // BRENNSTOFF
    int fuel;         // BRST
    const char *type = "";
};

void Add(CWaermeDBTable &w, const HeatGenerator &g) {
    const std::string code = std::to_string(g.oldCode), fuel = std::to_string(g.fuel);
    AddRecord(w, {{"HERSTELLER", g.maker},
                  {"HAND", g.hand},
                  {"BRENNSTOFF", code.c_str()},
                  {"BRST", fuel.c_str()},
                  {"TYP", g.type}});
}

// The BRST of every record, read from the file as another program would.
std::vector<int> FuelsOnDisk(const std::string &table) {
    Code4 code;
    Data4 d;
    EXPECT_EQ(d.open(code, table), r4success);
    std::vector<int> out;
    Field4 brst(d, "BRST");
    for (long r = 1; r <= d.recCount(); ++r) {
        d.go(r);
        out.push_back(brst.getInt());
    }
    return out;
}

} // namespace

TEST(CWaermeDBTable, OldFuelCodesMapToTheNewNumbers) {
    const int expected[] = {14, 6, 0, 1, 0, 1, 0, 1, 4, 5, 11, 15, 16, 13};
    for (int code = 0; code < 14; ++code)
        EXPECT_EQ(CWaermeDBTable::NewFuelNumber(code), expected[code]) << code;
    for (int code : {-1, 14, 20, 99})
        EXPECT_EQ(CWaermeDBTable::NewFuelNumber(code), -1) << code;
}

TEST(CWaermeDBTable, TheKeyOfManufacturerAndFuel) {
    EXPECT_EQ(CWaermeDBTable::FuelKey("ABC", 7), "ABC" + std::string(47, ' ') + std::string(9, ' ') + "7");
    EXPECT_EQ(CWaermeDBTable::FuelKey("ABC   ", 12), CWaermeDBTable::FuelKey("ABC", 12));
    EXPECT_EQ(CWaermeDBTable::FuelKey("ABC", 12).size(), 60u);
}

TEST(CWaermeDBTable, WDBNeuRewritesTheUsersFuelCodesAndRebuildsTheMakersLists) {
    DbTestFolder folder;
    {
        CDatenbank db;
        db.OpenAll();
        ASSERT_FALSE(db.HasError()) << db.errorText();
        CWaermeDBTable &w = *db.WAERMEDB;
        Add(w, {"Kessel AG", "T", 3, 9});  // 1
        Add(w, {"Kessel AG", "T", 0, 5});  // 2 -> 14
        Add(w, {"Kessel AG", "T", 20, 7}); // 3 unchanged: no new number
        Add(w, {"Kessel AG", "F", 3, 9});  // 4 the maker's own entry: untouched
        Add(w, {"Ofenwerk", "T", -1, 9});  // 5 no old code: untouched
        Add(w, {"Ofenwerk", "F", 0, 6});   // 6
        Add(w, {"Ofenwerk", "F", 0, 25});  // 7 beyond the listed fuels
        Add(w, {"Brenner KG", "F", 0, 0}); // 8
        // 25 more user entries, written in batches.
        for (int i = 0; i < 25; ++i)
            Add(w, {"Zuletzt", "T", i % 14, 99});
        CHerstellTable &h = *db.HERSTELL;
        AddRecord(h, {{"HERSTELLER", "Ofenwerk"}, {"VONWAS", "1"}, {"HNR", "17"}, {"BRST", "alt"}});
        AddRecord(h, {{"HERSTELLER", "Schornsteinbau"}, {"VONWAS", "2"}, {"HNR", "9"}, {"BRST", "xx"}});
        AddRecord(h, {{"HERSTELLER", "Kessel AG"}, {"VONWAS", "1"}, {"HNR", "3"}});
        AddRecord(h, {{"HERSTELLER", "Ohne Geraete"}, {"VONWAS", "1"}, {"HNR", "4"}, {"BRST", "01;"}});
        AddRecord(h, {{"HERSTELLER", "Brenner KG"}, {"VONWAS", "1"}, {"HNR", "5"}});
    }
    theApp.WriteProfileString("Datenbank", "WDBNeu", "1");
    static int startWindowShown;
    startWindowShown = 0;
    theApp.m_pfnShowEroeffnenWindow = [] { ++startWindowShown; };
    CDatenbank db;
    db.OpenAll();
    theApp.m_pfnShowEroeffnenWindow = nullptr;
    ASSERT_FALSE(db.HasError()) << db.errorText();
    EXPECT_EQ(theApp.GetProfileInt("Datenbank", "WDBNeu", 1), 0);
    EXPECT_EQ(startWindowShown, 1); // shown while the fuel codes are rewritten

    std::vector<int> expected = {1, 14, 7, 9, 9, 6, 25, 0};
    for (int i = 0; i < 25; ++i)
        expected.push_back(CWaermeDBTable::NewFuelNumber(i % 14));
    EXPECT_EQ(FuelsOnDisk(folder.table("WAERMEDB")), expected);
    // The tags were rebuilt with the new numbers.
    CWaermeDBTable &w = *db.WAERMEDB;
    EXPECT_EQ(w.Data().tagSelected(), w.tagKEY_H.index());
    w.Data().select(w.tagKEY_H_B_E);
    EXPECT_EQ(w.Data().seek(CWaermeDBTable::FuelKey("Kessel AG", 14)), r4success);
    EXPECT_NE(w.Data().seek(CWaermeDBTable::FuelKey("Kessel AG", 5)), r4success);

    // The lists of the heat-generator makers (the converted numbers included), and their
    // numbers in the order of KEY_V; other makers keep theirs.
    CHerstellTable &h = *db.HERSTELL;
    EXPECT_EQ(h.Data().tagSelected(), h.tagPRIMARY.index());
    struct Maker {
        const char *name;
        const char *list;
        int hnr;
    };
    const Maker makers[] = {{"Ofenwerk", "06;09;", 5000},
                            {"Schornsteinbau", "xx", 9},
                            {"Kessel AG", "01;07;09;14;", 5001},
                            {"Ohne Geraete", "", 5002},
                            {"Brenner KG", "00;", 5003}};
    for (long r = 1; r <= 5; ++r) {
        const Maker &m = makers[r - 1];
        SCOPED_TRACE(m.name);
        h.Data().go(r);
        EXPECT_EQ(ReadFieldTrimmed(h.HERSTELLER), m.name);
        EXPECT_EQ(ReadFieldTrimmed(h.BRST), m.list);
        EXPECT_EQ(h.HNR.getInt(), m.hnr);
    }
    // The index follows the new numbers.
    EXPECT_EQ(h.GetNameByHnr(5001), "Kessel AG");
    EXPECT_EQ(h.GetNameByHnr(3), "");
}

TEST(CWaermeDBTable, WithoutWDBNeuNothingIsRewritten) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    Add(*db.WAERMEDB, {"Kessel AG", "T", 3, 9});
    AddRecord(*db.HERSTELL, {{"HERSTELLER", "Kessel AG"}, {"VONWAS", "1"}, {"HNR", "3"}, {"BRST", "09;"}});
    db.CloseAll();
    db.OpenAll();
    EXPECT_EQ(FuelsOnDisk(folder.table("WAERMEDB")), std::vector<int>{9});
    db.HERSTELL->Data().go(1);
    EXPECT_EQ(db.HERSTELL->HNR.getInt(), 3);
}

TEST(CWaermeDBTable, TheNextNumberCountsOnFromTheLargestEvenOfADeletedEntry) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    CWaermeDBTable &w = *db.WAERMEDB;
    CWaermeDBTable::ResetNextWrzNr();
    EXPECT_EQ(w.GetNextWrzNr(), 1); // an empty table
    CWaermeDBTable::ResetNextWrzNr();
    AddRecord(w, {{"HERSTELLER", "A"}, {"WRZNR", "12"}});
    AddRecord(w, {{"HERSTELLER", "B"}, {"WRZNR", "417"}});
    AddRecord(w, {{"HERSTELLER", "C"}, {"WRZNR", "5"}});
    w.Data().go(2);
    w.Data().deleteRec(); // a deleted entry still holds its number
    w.Data().go(3);
    EXPECT_EQ(w.GetNextWrzNr(), 418);
    EXPECT_EQ(w.Data().recNo(), 3);
    EXPECT_EQ(ReadFieldTrimmed(w.HERSTELLER), "C");
    // Later calls count on without reading the table again.
    AddRecord(w, {{"HERSTELLER", "D"}, {"WRZNR", "900"}});
    EXPECT_EQ(w.GetNextWrzNr(), 419);
    CWaermeDBTable::ResetNextWrzNr();
}

TEST(CWaermeDBTable, WithoutPreOpeningTheTableIsOpenedForTheRewriteAndClosedAgain) {
    DbTestFolder folder("[Global]\nWDBPreOpen=0\n");
    {
        CDatenbank db;
        db.OpenAll();
        db.OpenWaermeDB(true);
        Add(*db.WAERMEDB, {"Kessel AG", "T", 1, 9});
        AddRecord(*db.HERSTELL, {{"HERSTELLER", "Kessel AG"}, {"VONWAS", "1"}, {"HNR", "3"}});
    }
    theApp.WriteProfileString("Datenbank", "WDBNeu", "1");
    CDatenbank db;
    db.OpenAll();
    EXPECT_FALSE(db.WAERMEDB);
    EXPECT_EQ(FuelsOnDisk(folder.table("WAERMEDB")), std::vector<int>{6});
    db.HERSTELL->Data().go(1);
    EXPECT_EQ(ReadFieldTrimmed(db.HERSTELL->BRST), "06;");
    EXPECT_EQ(db.HERSTELL->HNR.getInt(), 5000);
}
