// The operating states offered for the pressure overview and the rows of one state.
#include <gtest/gtest.h>

#include "../document/DocumentTestSupport.h"
#include "calc/CDruckVerH.h"

namespace {
// The input built here describes a finished calculation: three appliances with their flags and
// pressures per case, and the case indices under which the operating states were stored.
// CDruckVerH::States turns it into the list of states on offer, each with its case index, and Rows
// takes such an index and gives one row per appliance. For the appliances working alone only the
// last index of the group is stored, so the tests mainly check that the right index is found for
// each of them when some are left out.
CDruckVerHInput ThreeAppliancesPressure() {
    CDruckVerHInput in;
    for (int i = 0; i < 3; ++i) {
        CDruckVerHWrz w;
        w.pairFirst = i + 1;
        w.pairSecond = 1;
        // Eight entries cover the case indices 0 to 7, the highest that the tests below expect.
        w.inOperation.assign(8, true);
        w.pressure.assign(8, -5.0);
        in.wrz.push_back(w);
    }
    in.wrz[1].partLoad = true;
    in.wrz[2].partLoad = true;
    in.wrz[2].einstellwert = true; // a fixed setting value: no state of its own at minimum load
    in.allFull = 0;
    in.allMin = 1;
    in.lastSingleFull = 4; // states 2, 3, 4
    in.lastSingleMin = 6;  // states 5, 6, 7; stored is 2.1's, the last one with part load
    return in;
}
} // namespace

TEST(CDruckVerH, StatesOfferedAndTheirIndices) {
    orvtest::DocumentTestEnv env;
    CDruckVerHInput in = ThreeAppliancesPressure();
    const auto states = CDruckVerH::States(in);
    // Two states of all appliances, three alone at full load and one alone at minimum load: 1.1
    // has no part load and 3.1 has a fixed setting value.
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0].text, "Alle Feuerstätten bei max. Leistung");
    EXPECT_EQ(states[1].caseIndex, 1);
    EXPECT_EQ(states[2].text, "Feuerstätte 1.1 bei max. Leistung");
    EXPECT_EQ(states[2].caseIndex, 2);
    EXPECT_EQ(states[4].caseIndex, 4);
    EXPECT_EQ(states[5].text, "Feuerstätte 2.1 bei min. Leistung");
    EXPECT_EQ(states[5].caseIndex, 6);

    // An index of -1 means the state wasn't calculated; only the one with all at full load
    // remains.
    in.allMin = -1;
    in.lastSingleFull = -1;
    in.lastSingleMin = -1;
    ASSERT_EQ(CDruckVerH::States(in).size(), 1u);
}

// A heat generator the make-up does not let work alone has no state of its own: it is not
// offered, and the states of the others keep their own indices.
TEST(CDruckVerH, StatesOfHeatGeneratorsThatWorkedAlone) {
    orvtest::DocumentTestEnv env;
    struct Case {
        const char *name;
        bool aloneFull[3], aloneMin[3], partLoad[3];
        int lastFull, lastMin;
        std::vector<std::pair<std::string, int>> states; // after the two of all heat generators
    };
    // Working alone decides who uses an index, part load who is offered at minimum load. In the
    // third case 1.1 holds index 5 without being offered, so 2.1 and 3.1 keep 6 and 7. In the
    // fourth 2.1 doesn't work alone and holds none, so 3.1 moves up to 6. A last index of -1
    // offers no states at minimum load, whatever the flags say.
    const Case cases[] = {
        {"the first not alone at full load",
         {false, true, true},
         {true, true, true},
         {false, false, false},
         3,
         -1,
         {{"Feuerstätte 2.1 bei max. Leistung", 2}, {"Feuerstätte 3.1 bei max. Leistung", 3}}},
        {"the last not alone at full load",
         {true, true, false},
         {true, true, true},
         {false, false, false},
         3,
         -1,
         {{"Feuerstätte 1.1 bei max. Leistung", 2}, {"Feuerstätte 2.1 bei max. Leistung", 3}}},
        {"the first alone at minimum load without part load",
         {true, true, true},
         {true, true, true},
         {false, true, true},
         4,
         7,
         {{"Feuerstätte 1.1 bei max. Leistung", 2},
          {"Feuerstätte 2.1 bei max. Leistung", 3},
          {"Feuerstätte 3.1 bei max. Leistung", 4},
          {"Feuerstätte 2.1 bei min. Leistung", 6},
          {"Feuerstätte 3.1 bei min. Leistung", 7}}},
        {"the middle one neither alone nor with part load at minimum load",
         {true, true, true},
         {true, false, true},
         {true, false, true},
         4,
         6,
         {{"Feuerstätte 1.1 bei max. Leistung", 2},
          {"Feuerstätte 2.1 bei max. Leistung", 3},
          {"Feuerstätte 3.1 bei max. Leistung", 4},
          {"Feuerstätte 1.1 bei min. Leistung", 5},
          {"Feuerstätte 3.1 bei min. Leistung", 6}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CDruckVerHInput in = ThreeAppliancesPressure();
        for (int i = 0; i < 3; ++i) {
            in.wrz[i].aloneFull = c.aloneFull[i];
            in.wrz[i].aloneMin = c.aloneMin[i];
            in.wrz[i].partLoad = c.partLoad[i];
            // The fixture gives 3.1 a fixed setting value, which would hide the state at minimum
            // load that two of the cases expect.
            in.wrz[i].einstellwert = false;
        }
        in.lastSingleFull = c.lastFull;
        in.lastSingleMin = c.lastMin;
        const auto states = CDruckVerH::States(in);
        // The 2 stands for the states of all appliances, whose indices 0 and 1 stay as the fixture
        // set them.
        ASSERT_EQ(states.size(), 2 + c.states.size());
        for (size_t k = 0; k < c.states.size(); ++k) {
            EXPECT_EQ(states[2 + k].text, c.states[k].first.c_str());
            EXPECT_EQ(states[2 + k].caseIndex, c.states[k].second) << c.states[k].first;
        }
    }
}

TEST(CDruckVerH, RowsFromTheLastHeatGenerator) {
    orvtest::DocumentTestEnv env;
    CDruckVerHInput in = ThreeAppliancesPressure();
    in.wrz[0].shutOff = true;
    in.wrz[0].inOperation[3] = false;
    in.wrz[1].pressure[3] = 0.0;  // exactly 0 is negative pressure
    in.wrz[2].pressure[3] = -2.5; // a draught below 0: overpressure
    in.wrz[2].inOperation[3] = false;
    const auto rows = CDruckVerH::Rows(in, 3);
    ASSERT_EQ(rows.size(), 3u);
    // Rows run backwards: the first belongs to wrz[2], the last to wrz[0].
    EXPECT_EQ(rows[0].position, "3.1");
    EXPECT_EQ(rows[0].pressure, "Überdruck") << "no shut-off: the pressure is shown though it is off";
    EXPECT_EQ(rows[0].inOperation, "nein");
    EXPECT_EQ(rows[1].pressure, "Unterdruck");
    // Appliance 1.1 is off and has a shut-off, so its pressure is replaced by a dash; 3.1 above is
    // off as well but has no shut-off.
    EXPECT_EQ(rows[2].pressure, "-");
    EXPECT_EQ(rows[2].shutOff, "ja");
    // The index of a state that wasn't calculated gives no rows.
    EXPECT_TRUE(CDruckVerH::Rows(in, -1).empty());
    // The limit itself counts as shut off: for code 4, 1000.0 is enough and 999.9 is not. Code 0
    // is no shut-off even at 5000.
    EXPECT_TRUE(CDruckVerH::IsShutOff(4, 1000.0));
    EXPECT_FALSE(CDruckVerH::IsShutOff(4, 999.9));
    EXPECT_FALSE(CDruckVerH::IsShutOff(0, 5000.0));
}
