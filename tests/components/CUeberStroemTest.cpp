// The overflow opening: area, construction and limits, the mass-flow balance step by step,
// its restarts, the case sets and the file record.

#include <gtest/gtest.h>

#include <cmath>

#include "RohrTestSupport.h"
#include "components/CUeberStroem.h"
#include "platform/mfc/Exceptions.h"

using namespace orvtest;

namespace {

class CUeberStroemTest : public testing::Test {
protected:
    RohrTestEnv env;
    CUeberStroem u;

    // A pressure check with negative pressure pU and gap resistance dpR at the opening.
    const CAbgasZustand *Check(double pU, double dpR, int run = 0) {
        CAbgasZustand s;
        s.m_dDruck[DS_SUMME_SCHORN] = pU;
        s.m_dDruck[DS_SUMME_LUFT] = dpR;
        s.m_Abzweig.m_dLuftRho = 1.1;
        s.m_nAlleErfuellt = 1;
        return u.CheckPressure(&s, 1, static_cast<short>(run), 0);
    }
};

} // namespace

TEST_F(CUeberStroemTest, NewOpeningAndItsArea) {
    EXPECT_EQ(u.m_Zeta.GetValue(), 3.0);
    EXPECT_EQ(u.m_SE.GetValue(), 1.0);
    EXPECT_EQ(u.m_Lw1.GetValue(), 0.12);
    EXPECT_EQ(u.GetEstimate(), 0.0001);
    EXPECT_EQ(u.m_QForm.GetValue(), 0);
    EXPECT_EQ(GetModulKind(&u), MK_KEINE);
    struct Case {
        int form;
        double w1, w2, area;
    } cases[] = {{0, 0.12, 0.0, 0.0113097335544},
                 {1, 0.2, 0.0, 0.04},
                 {2, 0.2, 0.1, 0.02},
                 {3, 0.2, 0.1, 0.015707963270}};
    for (const Case &c : cases) {
        u.m_QForm.SetValue(static_cast<short>(c.form));
        u.m_Lw1.SetValue(c.w1);
        u.m_Lw2.SetValue(c.w2);
        EXPECT_NEAR(u.CalcArea(), c.area, 1e-12) << c.form;
    }
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    EXPECT_NEAR(u.m_A.GetValue(), 0.015707963270, 1e-12);
}

TEST_F(CUeberStroemTest, LimitsIgnoreTheSecondWidthOfARoundOpeningAndRefuseZeta0) {
    u.m_Lw2.SetValue(50.0);
    CString text;
    EXPECT_EQ(u.CheckLimits(&text, nullptr), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(u.GetOwnerStatus(), 1);
    u.m_QForm.SetValue(2);
    EXPECT_EQ(u.CheckLimits(&text, nullptr), 1);
    EXPECT_NE(text.Find("lichte Weite"), -1);
    u.m_QForm.SetValue(0);
    // ζ 0 lies inside 0.00 ... 9.99 but leaves no resistance to balance
    u.m_Zeta.SetValue(0.0);
    CIdList ids;
    EXPECT_EQ(u.CheckLimits(&text, &ids), 1);
    EXPECT_NE(text.Find("ZETA"), -1);
    EXPECT_EQ(ids, CIdList{1195});
    EXPECT_EQ(u.GetOwnerStatus(), 2);
    u.m_Zeta.SetValue(3.0);
    u.m_Lw1.SetValue(0.01);
    EXPECT_EQ(u.CheckLimits(&text, nullptr), 1);
}

TEST_F(CUeberStroemTest, ConvergedAtATenthOfAPascal) {
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    const double A = u.m_A.GetValue();
    CWerteUeberStroem &V = u.GetSet(1, 0);
    // with x the set's flow the opening's resistance is ζ/2 ρ_O (x / (A ρ_R))²
    const double x = V.m_M.GetValue();
    const double rhoO = env.aufbau.GetGrunddaten().GetAirPressure() / ((V.m_TL.GetValue() + 273.15) * 288.0);
    const double dpO = 3.0 * 0.5 * rhoO * std::pow(x / (A * 1.1), 2);
    for (double residual : {0.14, -0.14, 0.16}) {
        V.m_M.SetValue(x);
        const CAbgasZustand *s = Check(dpO + 1.0 + residual, 1.0);
        EXPECT_NEAR(V.m_DpO.GetValue(), dpO, 1e-15);
        EXPECT_NEAR(V.m_RhoO.GetValue(), rhoO, 1e-12);
        const bool converged = std::fabs(residual) < 0.15;
        EXPECT_EQ(s->m_nAlleErfuellt, converged ? 1 : 0) << residual;
        // a converged step keeps the flow, the first other step tries 0.00001 kg/s more
        EXPECT_NEAR(V.m_M.GetValue(), converged ? x : x + 0.00001, 1e-15) << residual;
    }
}

TEST_F(CUeberStroemTest, SecantStepsFindTheBalance) {
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    // the negative pressure and the gap resistance stay, the flow is iterated
    int steps = 0;
    const CAbgasZustand *s = nullptr;
    do {
        s = Check(6.0, 1.0);
    } while (!s->m_nAlleErfuellt && ++steps < 50);
    ASSERT_LT(steps, 50);
    const CWerteUeberStroem &V = u.GetSet(1, 0);
    EXPECT_NEAR(V.m_DpO.GetValue() + V.m_DpR.GetValue(), 6.0, 0.1);
    // the flow the balance asks for: ρ_R A sqrt(2 Δp / (ζ ρ_O))
    const double expected = 1.1 * u.m_A.GetValue() * std::sqrt(2.0 * 5.0 / (3.0 * V.m_RhoO.GetValue()));
    EXPECT_NEAR(V.m_M.GetValue(), expected, expected * 0.02);
}

TEST_F(CUeberStroemTest, NoSecantStepWithoutASlope) {
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    CWerteUeberStroem &V = u.GetSet(1, 0);
    const double x = V.m_M.GetValue();
    Check(6.0, 1.0); // the trial step
    ASSERT_NE(V.m_M.GetValue(), x);
    // the same flow again gives the same residual: a secant step would divide by zero, so
    // the iteration restarts from the estimate of the pressure difference
    V.m_M.SetValue(x);
    Check(6.0, 1.0);
    const double estimate = std::sqrt(2.0 * 5.0 / V.m_RhoO.GetValue() / 3.0) * u.m_A.GetValue() * 1.1;
    EXPECT_NEAR(V.m_M.GetValue(), estimate, 1e-15);
    EXPECT_EQ(u.GetEstimate(), V.m_M.GetValue());
}

TEST_F(CUeberStroemTest, BestIterateAndEstimates) {
    EXPECT_EQ(u.TakeBestIterate(false), -1);
    EXPECT_EQ(u.GetEstimate(), 0.0001);
    u.AddHistory(3.0, 0.01);
    u.AddHistory(-1.0, 0.02);
    u.AddHistory(1.0, 0.03);
    EXPECT_EQ(u.TakeBestIterate(true), 1);
    EXPECT_EQ(u.GetEstimate(), 0.02);
    EXPECT_TRUE(u.GetResidualHistory().empty());

    u.Calculate(nullptr, 1, -1, nullptr, 0);
    CWerteUeberStroem &V = u.GetSet(1, 0);
    V.m_PU.SetValue(6.0);
    V.m_DpR.SetValue(1.0);
    V.m_RhoO.SetValue(1.2);
    V.m_RhoR.SetValue(1.1);
    u.UpdateMassFlow(2, 0);
    EXPECT_NEAR(u.GetEstimate(), std::sqrt(2.0 * 5.0 / 1.2 / 3.0) * u.m_A.GetValue() * 1.1 / 2.0, 1e-15);
    const double m = u.GetEstimate();
    V.m_PU.SetValue(0.5);
    u.UpdateMassFlow(1, 0);
    EXPECT_EQ(u.GetEstimate(), m / 2.0);
    // ζ 0 cannot be divided by: the estimate is halved as without a difference
    V.m_PU.SetValue(6.0);
    u.m_Zeta.SetValue(0.0);
    u.UpdateMassFlow(1, 0);
    EXPECT_EQ(u.GetEstimate(), m / 4.0);

    V.m_M.SetValue(0.0);
    u.GetSet(2, 0).m_M.SetValue(0.007);
    EXPECT_EQ(u.GetMassFlow(), 0.007);
    EXPECT_EQ(u.GetEstimate(), 0.007);
}

TEST_F(CUeberStroemTest, CaseSetsAndTheirRemoval) {
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    u.Calculate(nullptr, 1, 2, nullptr, 0);
    EXPECT_EQ(u.GetSetCount(), 3);
    EXPECT_EQ(u.m_nLauf, 2);
    u.GetSet(1, 2).m_M.SetValue(0.5);
    // a lower index works on the current set
    const CAbgasZustand *s = u.Calculate(nullptr, 1, 1, nullptr, 0);
    EXPECT_EQ(s->m_dMassenstrom1, 0.5);
    EXPECT_EQ(u.GetSetCount(), 3);

    EXPECT_EQ(u.DeleteCase(5), 5);
    EXPECT_EQ(u.GetSetCount(), 3);
    u.GetSet(1, 1).m_M.SetValue(0.25);
    u.DeleteCase(0); // the last sets move into place 0
    EXPECT_EQ(u.GetSetCount(), 2);
    EXPECT_EQ(u.GetSet(1, 0).m_M.GetValue(), 0.5);
    EXPECT_EQ(u.GetSet(1, 1).m_M.GetValue(), 0.25);
    u.DeleteCase(1);
    EXPECT_EQ(u.GetSetCount(), 1);
    u.DeleteLastCase();
    EXPECT_EQ(u.GetSetCount(), 0);
    EXPECT_EQ(u.m_nLauf, -1);
    EXPECT_THROW(Check(1.0, 0.0, 0), CInvalidArgException);
}

TEST_F(CUeberStroemTest, FileRecordAndCopy) {
    u.m_QForm.SetValue(2);
    u.m_Lw2.SetValue(0.08);
    u.m_SE.SetValue(1.5);
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    u.Calculate(nullptr, 1, 1, nullptr, 0);
    u.GetSet(1, 1).m_PU.SetValue(7.25);
    u.GetSet(2, 0).m_DpO.SetValue(1.75);
    const std::vector<uint8_t> bytes = StoreObject(u);
    CUeberStroem back;
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_EQ(back, u);
    EXPECT_EQ(back.GetSetCount(), 2);
    EXPECT_EQ(back.GetSet(1, 1).m_PU.GetValue(), 7.25);
    EXPECT_EQ(back.GetSet(2, 0).m_DpO.GetValue(), 1.75);
    EXPECT_EQ(back.m_A.GetValue(), u.m_A.GetValue());
    EXPECT_EQ(StoreObject(back), bytes);

    // version 99 has no S_E: the record ends before it
    CUeberStroem old;
    std::vector<uint8_t> v99 = bytes;
    const std::vector<uint8_t> se = StoreObject(u.m_SE);
    v99.resize(v99.size() - se.size());
    EXPECT_EQ(LoadObject(old, v99, 99), 0u);
    EXPECT_EQ(old.m_SE.GetValue(), 1.0);

    CUeberStroem copy;
    copy.CopyFrom(u);
    EXPECT_EQ(copy, u);
    EXPECT_EQ(copy.GetSetCount(), 2);
    EXPECT_EQ(copy.GetSet(1, 1).m_PU.GetValue(), 7.25);
    copy.m_SE.SetValue(2.0);
    EXPECT_NE(copy, u);
}

TEST_F(CUeberStroemTest, ADamagedRecordLeavesAnOpeningThatCanBeWrittenAgain) {
    u.Calculate(nullptr, 1, -1, nullptr, 0);
    u.Calculate(nullptr, 1, 2, nullptr, 0);
    const std::vector<uint8_t> bytes = StoreObject(u);
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 100);
    CUeberStroem back;
    EXPECT_THROW(LoadObject(back, cut), CArchiveException);
    EXPECT_EQ(back.GetSetCount(), back.m_nLauf + 1);
    EXPECT_NO_THROW(StoreObject(back));
}
