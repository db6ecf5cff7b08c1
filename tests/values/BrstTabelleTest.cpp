#include <gtest/gtest.h>

#include <algorithm>

#include "values/BrstTabelle.h"

namespace {

class BrstTabelleTest : public testing::Test {
protected:
    BrstTabelleTest() {
        std::copy(std::begin(g_BrstTabelle), std::end(g_BrstTabelle), saved);
        last = g_BrstLetzterIndex;
    }
    ~BrstTabelleTest() override {
        std::copy(std::begin(saved), std::end(saved), g_BrstTabelle);
        g_BrstLetzterIndex = last;
    }
    BRSTSATZ saved[BRST_MAX_SAETZE];
    int16_t last;
};

BRSTSATZ Fuel(int nr) {
    BRSTSATZ s;
    s.nBrstNr = nr;
    s.dFW = nr * 0.5;
    return s;
}

} // namespace

TEST_F(BrstTabelleTest, FuelNumbersMapToTheirIndexOrTheFirstFuel) {
    ClearFuelTable();
    EXPECT_EQ(g_BrstLetzterIndex, -1);
    EXPECT_EQ(FindFuelIndex(5), 0); // nothing loaded
    for (int nr : {5, 11, 3, 11})
        EXPECT_TRUE(AppendFuelRecord(Fuel(nr)));
    EXPECT_EQ(g_BrstLetzterIndex, 3);
    EXPECT_EQ(FindFuelIndex(11), 1); // the first that matches
    EXPECT_EQ(FindFuelIndex(3), 2);
    EXPECT_EQ(FindFuelIndex(99), 0);
    EXPECT_EQ(GetFuelRecord(2).dFW, 1.5);
    EXPECT_EQ(&GetFuelRecord(-1), &g_BrstTabelle[0]);
    EXPECT_EQ(&GetFuelRecord(BRST_MAX_SAETZE), &g_BrstTabelle[0]);
    // records beyond the last one are zero; a number of 0 there is not found
    EXPECT_EQ(g_BrstTabelle[4].nBrstNr, 0);
    EXPECT_EQ(FindFuelIndex(0), 0);

    ClearFuelTable();
    for (int i = 0; i < BRST_MAX_SAETZE; ++i)
        EXPECT_TRUE(AppendFuelRecord(Fuel(100 + i)));
    EXPECT_FALSE(AppendFuelRecord(Fuel(999))); // the array keeps the first 30
    EXPECT_EQ(g_BrstLetzterIndex, BRST_MAX_SAETZE - 1);
    EXPECT_EQ(FindFuelIndex(129), 29);
    EXPECT_EQ(FindFuelIndex(999), 0);
}
