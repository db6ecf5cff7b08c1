// The fuel table: the fuels of a kind of appliance loaded into the fuel array in ascending
// number, every column in its place, and the lookups by fuel number.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

class CBrstTableTest : public testing::Test {
protected:
    CBrstTableTest() {
        std::copy(std::begin(g_BrstTabelle), std::end(g_BrstTabelle), saved);
        last = g_BrstLetzterIndex;
    }
    ~CBrstTableTest() override {
        std::copy(std::begin(saved), std::end(saved), g_BrstTabelle);
        g_BrstLetzterIndex = last;
    }
    std::vector<int> Loaded(int field(const BRSTSATZ &)) const {
        std::vector<int> out;
        for (int i = 0; i <= g_BrstLetzterIndex; ++i)
            out.push_back(field(g_BrstTabelle[i]));
        return out;
    }
    std::vector<int> Numbers() const {
        return Loaded([](const BRSTSATZ &s) { return s.nBrstNr; });
    }
    std::vector<int> NameIds() const {
        return Loaded([](const BRSTSATZ &s) { return s.nResId; });
    }

    BRSTSATZ saved[BRST_MAX_SAETZE];
    int16_t last;
};

// Fuels in an order other than their numbers.
void AddFuels(CBrstTable &t) {
    AddRecord(t, {{"BRSTNR", "9"}, {"FLAG_O", "1"}, {"RESID", "109"}, {"RESID1", "209"}, {"AKTIV", "T"}});
    AddRecord(t, {{"BRSTNR", "2"},     {"FLAG_A", "1"},   {"FLAG_O", "1"},   {"FLAG_L", "1"},
                  {"RESID", "102"},    {"RESID1", "202"}, {"RESID2", "302"}, {"AKTIV", "T"},
                  {"CO2MAX", "11.5"},  {"FM1", "1.23"},   {"FM2", "0.456"},  {"FR_OK", "0.1234"},
                  {"FR_MK", "0.2345"}, {"FC0", "1.5"},    {"FC1", "0.123"},  {"FC2", "0.000123"},
                  {"FC3", "0.0012"},   {"FW", "1234"},    {"FS1", "12.3"},   {"FS2", "23.4"},
                  {"FX1", "34.5"},     {"FX2", "4.567"},  {"FX3", "56.7"},   {"ATMO", "1"},
                  {"GRUPPE", "12"},    {"HU", "9.87"}});
    AddRecord(t, {{"BRSTNR", "5"}, {"FLAG_O", "1"}, {"RESID1", "205"}, {"AKTIV", "T"}});
    AddRecord(t, {{"BRSTNR", "3"}, {"FLAG_A", "1"}, {"RESID", "103"}, {"AKTIV", "F"}});
    AddRecord(t, {{"BRSTNR", "7"}, {"FLAG_B", "1"}, {"RESID2", "307"}, {"AKTIV", "T"}});
    AddRecord(t, {{"BRSTNR", "1"}, {"FLAG_A", "1"}, {"RESID", "101"}, {"RESID1", "201"}, {"AKTIV", "T"}});
}

} // namespace

TEST_F(CBrstTableTest, EachKindLoadsItsActiveFuelsInAscendingNumber) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    CBrstTable &t = *db.BRST;
    AddFuels(t);
    struct Case {
        int kind;
        std::vector<int> numbers;
        std::vector<int> names;
    };
    const Case cases[] = {
        {0, {1, 2}, {101, 102}},         // fuel 3 is not active
        {1, {2, 5, 9}, {202, 205, 209}}, // open fireplaces: names of RESID1
        {2, {2}, {102}},
        {3, {7}, {307}},
        {4, {}, {}},
        {-1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        g_BrstTabelle[3].nBrstNr = 77; // left over from before: cleared
        t.LoadFuelTable(c.kind);
        EXPECT_EQ(g_BrstLetzterIndex, static_cast<int>(c.numbers.size()) - 1);
        EXPECT_EQ(Numbers(), c.numbers);
        EXPECT_EQ(NameIds(), c.names);
        for (int i = g_BrstLetzterIndex + 1; i < BRST_MAX_SAETZE; ++i)
            EXPECT_EQ(g_BrstTabelle[i].nBrstNr, 0);
    }
    EXPECT_EQ(t.Data().tagSelected(), t.tagBRSTNR.index());
    EXPECT_TRUE(folder.ui.boxes.empty());
}

TEST_F(CBrstTableTest, EveryColumnLandsInItsPlaceOfTheRecord) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    AddFuels(*db.BRST);
    db.BRST->LoadFuelTable(0);
    const BRSTSATZ &s = g_BrstTabelle[1];
    EXPECT_EQ(s.nBrstNr, 2);
    EXPECT_DOUBLE_EQ(s.dCO2Max, 11.5);
    EXPECT_DOUBLE_EQ(s.dFM1, 1.23);
    EXPECT_DOUBLE_EQ(s.dFM2, 0.456);
    EXPECT_DOUBLE_EQ(s.dFR_OK, 0.1234);
    EXPECT_DOUBLE_EQ(s.dFR_MK, 0.2345);
    EXPECT_DOUBLE_EQ(s.dFC0, 1.5);
    EXPECT_DOUBLE_EQ(s.dFC1, 0.123);
    EXPECT_DOUBLE_EQ(s.dFC2, 0.000123);
    EXPECT_DOUBLE_EQ(s.dFC3, 0.0012);
    EXPECT_DOUBLE_EQ(s.dFW, 1234);
    EXPECT_EQ(s.nGruppe, 12);
    EXPECT_DOUBLE_EQ(s.dFX1, 34.5);
    EXPECT_DOUBLE_EQ(s.dFX2, 4.567);
    EXPECT_DOUBLE_EQ(s.dFX3, 56.7);
    EXPECT_DOUBLE_EQ(s.dFS1, 12.3);
    EXPECT_DOUBLE_EQ(s.dFS2, 23.4);
    EXPECT_EQ(s.nResId, 102);
    EXPECT_EQ(s.nAtmo, 1);
    EXPECT_DOUBLE_EQ(s.dHU, 9.87);
    // FS1 follows FX3 in the record.
    EXPECT_LT(reinterpret_cast<const char *>(&s.dFX3), reinterpret_cast<const char *>(&s.dFS1));
}

TEST_F(CBrstTableTest, FuelsAreFoundByNumber) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    CBrstTable &t = *db.BRST;
    AddFuels(t);
    t.LoadFuelTable(1);
    EXPECT_EQ(t.FindFuelIndex(2), 0);
    EXPECT_EQ(t.FindFuelIndex(5), 1);
    EXPECT_EQ(t.FindFuelIndex(9), 2);
    EXPECT_EQ(t.FindFuelIndex(1), 0); // not offered for this kind: the first fuel
    t.LoadFuelTable(4);
    EXPECT_EQ(t.FindFuelIndex(9), 0);
}

TEST_F(CBrstTableTest, AnOlderFileWithoutAKTIVOffersEveryFlaggedFuel) {
    DbTestFolder folder;
    std::vector<Field4info> fields;
    for (const Field4info &f : TableLayouts::BRST.fields)
        if (f.name != "AKTIV")
            fields.push_back(f);
    folder.createTable("BRST", fields);
    CDatenbank db;
    db.OpenAll();
    ASSERT_FALSE(db.BRST->AKTIV.isValid());
    AddRecord(*db.BRST, {{"BRSTNR", "3"}, {"FLAG_A", "1"}, {"RESID", "103"}});
    AddRecord(*db.BRST, {{"BRSTNR", "4"}, {"FLAG_A", "0"}, {"RESID", "104"}});
    db.BRST->LoadFuelTable(0);
    EXPECT_EQ(Numbers(), std::vector<int>{3});
}

TEST_F(CBrstTableTest, MoreFuelsThanTheArrayHoldsAreRefusedWithAMessage) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    for (int nr = 32; nr >= 1; --nr) {
        const std::string n = std::to_string(nr);
        AddRecord(*db.BRST, {{"BRSTNR", n.c_str()}, {"FLAG_A", "1"}, {"AKTIV", "T"}});
    }
    db.BRST->LoadFuelTable(0);
    EXPECT_EQ(g_BrstLetzterIndex, BRST_MAX_SAETZE - 1);
    EXPECT_EQ(g_BrstTabelle[0].nBrstNr, 1);
    EXPECT_EQ(g_BrstTabelle[BRST_MAX_SAETZE - 1].nBrstNr, 30);
    ASSERT_EQ(folder.ui.boxes.size(), 1u);
    EXPECT_NE(folder.ui.boxes[0].text.Find("mehr als 30 Brennstoffe"), -1) << folder.ui.boxes[0].text.c_str();
}
