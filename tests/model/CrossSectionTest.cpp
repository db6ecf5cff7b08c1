#include <gtest/gtest.h>

#include "model/CrossSection.h"
#include "values/CWDouble.h"

namespace {

constexpr double kPi = 3.141592654;

struct Result {
    double A = -1, U = -1, Dh = -1, Ua = -1, Dha = -1;
};

Result Compute(double d, double a, double b, double s, int shape) {
    Result r;
    ComputeCrossSection(d, a, b, s, shape, r.A, r.U, r.Dh, r.Ua, r.Dha);
    return r;
}

TEST(CrossSectionTest, InnerAndOuterValuesOfEveryShape) {
    struct Case {
        const char *name;
        double d, a, b, s;
        int shape;
        Result expected;
    };
    const Case cases[] = {
        // round d 0.2, wall 0.001: outer diameter 0.202
        {"round", 0.2, 9, 9, 0.001, QF_RUND, {0.0314159265, 0.6283185308, 0.2, 0.6346017161, 0.202}},
        // square a 0.15, wall 0.01: outer side 0.17
        {"square", 9, 0.15, 9, 0.01, QF_QUADRAT, {0.0225, 0.6, 0.15, 0.68, 0.17}},
        // rectangle 0.2 x 0.1 without wall: Dh = 0.08 / 0.6
        {"rectangle", 9, 0.2, 0.1, 0, QF_RECHTECK, {0.02, 0.6, 0.1333333333, 0.6, 0.1333333333}},
        // with a wall of 0.05: outer 0.3 x 0.2, Ua = 1.0, Dha = 0.24 / 1.0
        {"rectangle wall", 9, 0.2, 0.1, 0.05, QF_RECHTECK, {0.02, 0.6, 0.1333333333, 1.0, 0.24}},
        // oval 0.3 x 0.2, wall 0.05: A = pi 0.06 / 4, U = pi 0.25, outer 0.4 x 0.3
        {"oval",
         9,
         0.3,
         0.2,
         0.05,
         QF_OVAL,
         {kPi * 0.015, kPi * 0.25, 4 * kPi * 0.015 / (kPi * 0.25), kPi * 0.35,
          4 * (kPi * 0.03) / (kPi * 0.35)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Result r = Compute(c.d, c.a, c.b, c.s, c.shape);
        EXPECT_NEAR(r.A, c.expected.A, 1e-9);
        EXPECT_NEAR(r.U, c.expected.U, 1e-9);
        EXPECT_NEAR(r.Dh, c.expected.Dh, 1e-9);
        EXPECT_NEAR(r.Ua, c.expected.Ua, 1e-9);
        EXPECT_NEAR(r.Dha, c.expected.Dha, 1e-9);
    }
}

TEST(CrossSectionTest, MissingDimensionsAndUnknownShapesLeaveTheOutputsAlone) {
    for (int shape : {QF_RECHTECK, QF_OVAL}) {
        for (auto [a, b] : {std::pair{0.0, 0.2}, std::pair{0.2, 0.0}}) {
            Result r = Compute(0.2, a, b, 0.01, shape);
            EXPECT_EQ(r.A, -1);
            EXPECT_EQ(r.U, -1);
            EXPECT_EQ(r.Dh, -1);
            EXPECT_EQ(r.Ua, -1);
            EXPECT_EQ(r.Dha, -1);
        }
    }
    Result unknown = Compute(0.2, 0.2, 0.2, 0.01, 4);
    EXPECT_EQ(unknown.A, -1);
    EXPECT_EQ(unknown.Dha, -1);
    // a square without a side gives zeros, not 0/0
    Result zero = Compute(0, 0, 0, 0, QF_QUADRAT);
    EXPECT_EQ(zero.Dha, 0.0);
    EXPECT_EQ(zero.Dh, 0.0);
}

TEST(CrossSectionTest, WithoutWallOnlyTheInnerValues) {
    double A = -1, U = -1, Dh = -1;
    ComputeRoundCrossSection(0.2, 0, 0, QF_RUND, A, U, Dh);
    EXPECT_NEAR(A, 0.0314159265, 1e-9);
    EXPECT_NEAR(U, 0.6283185308, 1e-9);
    EXPECT_EQ(Dh, 0.2);
    A = U = Dh = -1;
    ComputeRoundCrossSection(0, 0.2, 0.1, QF_RECHTECK, A, U, Dh);
    EXPECT_NEAR(Dh, 0.1333333333, 1e-9);
}

TEST(CrossSectionTest, ValueObjectsOfASection) {
    CWDouble d, a, b, A, U, Ua, Dha;
    for (CWDouble *v : {&d, &A, &U, &Ua, &Dha})
        v->SetValue(-1);
    a.SetValue(0.2);
    b.SetValue(0.1);
    // rectangle 0.2 x 0.1, wall 0.05: the hydraulic diameter goes into d
    UpdateCrossSection(QF_RECHTECK, d, a, b, 0.05, A, U, Ua, Dha);
    EXPECT_NEAR(A.GetValue(), 0.02, 1e-12);
    EXPECT_NEAR(U.GetValue(), 0.6, 1e-12);
    EXPECT_NEAR(d.GetValue(), 0.1333333333, 1e-9);
    EXPECT_NEAR(Ua.GetValue(), 1.0, 1e-12);
    EXPECT_NEAR(Dha.GetValue(), 0.24, 1e-12);
    // a missing side leaves every value as it was
    b.SetValue(0.0);
    A.SetValue(-1);
    UpdateCrossSection(QF_RECHTECK, d, a, b, 0.05, A, U, Ua, Dha);
    EXPECT_EQ(A.GetValue(), -1);
    EXPECT_NEAR(d.GetValue(), 0.1333333333, 1e-9);
}

TEST(CrossSectionTest, ShapeNames) {
    EXPECT_EQ(GetShapeName(QF_RUND), "RUND");
    EXPECT_EQ(GetShapeName(QF_QUADRAT), "QUADRAT");
    EXPECT_EQ(GetShapeName(QF_OVAL), "OVAL");
    EXPECT_EQ(GetShapeName(QF_RECHTECK), "RECHTECK");
    // an unknown code keeps the name given last
    EXPECT_EQ(GetShapeName(7), "RECHTECK");
    EXPECT_EQ(GetShapeName(-1), "RECHTECK");
}

} // namespace
