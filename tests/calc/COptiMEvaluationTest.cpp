// The measures offered to a shared chimney: per appliance, generally, and on the temperature and
// velocity pages.
#include <gtest/gtest.h>

#include "calc/COptiMEvaluation.h"

namespace {
COptiMCell Passing() {
    COptiMCell c;
    for (auto &v : c.result)
        v = {10.0, 12.0, 5.0, 0.0, 4.0}; // second >= first, third >= fifth
    c.verbs.push_back(COptiMVerb{});
    c.verbs.back().innerD = 0.19;
    c.massFlow = 0.05; // D 0.1937 -> 0.19: no cross-section proposal
    c.brstNr = 9;
    return c;
}

COptiMInput TwoByTwo() {
    COptiMInput in;
    in.rows = 2;
    in.cols = 2;
    in.appliances = {2, 1}; // the second occupancy has one appliance
    in.cells.assign(4, Passing());
    in.records = {{100, 90, 3, 2}, {100, 90, 3, 2}, {0, 0, 0, 0}};
    return in;
}
} // namespace

TEST(COptiMEvaluation, AllPassingOffersNothingOnThePressurePage) {
    COptiMInput in = TwoByTwo();
    in.records[1] = {80, 90, 1, 2}; // temperature and velocity fail
    in.roughness0 = 0.002;
    COptiMEvaluation e;
    e.Evaluate(in);
    for (int g : e.general)
        EXPECT_EQ(g, -1);
    for (const COptiMatrix &m : e.matrix)
        for (int c : m.cells)
            EXPECT_EQ(c, -1);
    EXPECT_EQ(e.temperature, (std::array<int, 5>{0, -1, -1, -1, 0}));
    EXPECT_EQ(e.velocity, (std::array<int, 3>{0, 0, -1}));
    EXPECT_DOUBLE_EQ(COptiMEvaluation::ProposedDiameter(0.05), 0.19);
}

TEST(COptiMEvaluation, FailingAppliancesAndTheDamperPass) {
    COptiMInput in = TwoByTwo();
    // appliance (1,1) fails its pressure, burns fuel 3, has a thin, low, narrow connecting piece
    COptiMCell &f = in.cells[0];
    f.result[2][1] = 9.0;
    f.brstNr = 3;
    f.verbs[0] = {0.1, 0.4, 0.15, 0};
    // (1,2) passes, burns fuel 2 without a damper: offered the damper all the same
    in.cells[1].brstNr = 2;
    // (2,1) passes with fuel 1 but already has a damper
    in.cells[2].brstNr = 1;
    in.cells[2].verbs[0].damperKind = 2;
    // (2,2) lies beyond the occupancy's appliances: never looked at
    in.cells[3].result[0][1] = 0.0;
    in.cells[3].brstNr = 0;
    in.saugerInUse = true;
    in.aufsatz = true;
    COptiMEvaluation e;
    e.Evaluate(in);
    EXPECT_EQ(e.matrix[1].At(0, 0), 0);
    EXPECT_EQ(e.matrix[3].At(0, 0), 0);
    EXPECT_EQ(e.matrix[2].At(0, 0), 0) << "0.19 against 0.15";
    EXPECT_EQ(e.matrix[0].cells, (std::vector<int>{0, 0, -1, -1}));
    EXPECT_EQ(e.matrix[1].At(0, 1), -1);
    EXPECT_EQ(e.general, (std::array<int, 5>{0, 0, 0, -1, 0}));

    // fuel 0 asks for the damper as well: a failing appliance that burns it has every appliance
    // without a damper offered one
    COptiMInput zero = TwoByTwo();
    zero.cells[0].result[2][1] = 9.0;
    zero.cells[0].brstNr = 0;
    zero.cells[1].brstNr = 0;
    COptiMEvaluation z;
    z.Evaluate(zero);
    EXPECT_EQ(z.matrix[0].cells, (std::vector<int>{0, 0, -1, -1}));

    // a failing appliance without a connecting piece still offers the general measures
    COptiMInput bare = TwoByTwo();
    bare.cells[0].verbs.clear();
    bare.cells[0].result[0][2] = 3.0;
    COptiMEvaluation b;
    b.Evaluate(bare);
    EXPECT_EQ(b.general, (std::array<int, 5>{0, 0, 0, 0, -1}));
    for (const COptiMatrix &m : b.matrix)
        for (int c : m.cells)
            EXPECT_EQ(c, -1);
}
