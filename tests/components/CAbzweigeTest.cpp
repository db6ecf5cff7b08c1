/*
 * Drives a junction that joins a branch stream with a main stream, using probe components as its
 * branch and as its next link. The fixture supplies two ready streams, a current document and a
 * full-load context. The tests change single inputs and check the mixed state, the repetition of
 * the branch, the pressure walk and the room pressure. Junction and probe meet in the document's
 * trial value: the junction sets it before it recalculates the branch, and the probe reads it to
 * answer. A test therefore has to link its probes before it calls the junction.
 */
#include <gtest/gtest.h>

#include "components/CAbzweige.h"
#include "components/ComponentTestSupport.h"
#include "model/CalcContext.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// A component that records the state the pressure walk hands it and answers with chosen
// flow values, room pressure and combustion-air temperature.
class CProbe : public CTestModul {
public:
    using CTestModul::CTestModul;
    // Keeps a copy of the incoming state, so a test can still inspect it after the walk has gone
    // on. The answer is whatever the test put into m_Pressure beforehand.
    CAbgasZustand *CheckPressure(const CAbgasZustand *in, short, short, int) override {
        seen = *in;
        return &m_Pressure;
    }
    // Four different numbers, so that a swapped pair would show up in the pressure walk's
    // expectations.
    void GetFlowValues(double *m, double *a, double *la, double *lm, bool) override {
        *m = 0.01;
        *a = 0.02;
        *la = 0.03;
        *lm = 0.04;
    }
    void GetRoomPressure(double *p, int *room, int) override {
        *p = pressure;
        *room = raum;
    }
    // The outlet sets where the repetition starts: half of it, so 60 gives a first trial value of
    // 30.
    void GetTemperatures(int, bool, double *inlet, double *outlet) override {
        *inlet = 0.0;
        *outlet = auslass;
    }
    int GetBauart() override { return bauart; }
    // The air it delivers follows the document's trial value of the pressure pass.
    CAbgasZustand *Calculate(const CAbgasZustand *, short, short, const CAbgasZustand *, int) override {
        // The count rises before the comparison, so the raising call is counted too and the first
        // call is number 1. A throwAt of 0 therefore matches no call.
        if (++calculations == throwAt)
            throw CCalcExeption("CProbe");
        const double x = *theApp.QueryDocInfo(DI_GET_ITER_VALUE, 2).AsDoublePtr();
        // With react set, the air temperature climbs by 2 degrees per degree of trial value, so a
        // target of 45 is met at exactly 20. Without it the trial value has no influence and no
        // other target can be reached.
        m_Out.m_Druck.m_dTL = react ? 2.0 * x + 5.0 : 10.0;
        m_Out.m_bDruckOk = valid ? 1 : 0;
        return &m_Out;
    }
    CAbgasZustand seen;
    double pressure = 0.0;
    int raum = 0;
    int bauart = 0;
    bool react = true;
    bool valid = true; // the branch's calculation succeeds
    int throwAt = 0;   // the calculation with this number raises a calculation error
    double auslass = 60.0;
    int calculations = 0;
};

// Fills only the total mass flow and the pressure block. Air flow, condensed flow and air
// temperature are not set here, so a test that depends on them assigns them itself.
CAbgasZustand Stream(double m, double T, double cp, double co2, double h2o, double R,
                     std::array<double, 4> fc) {
    CAbgasZustand s;
    s.m_dMassenstrom1 = m;
    CAbgasBlock &b = s.m_Druck;
    b.m_dT = T;
    b.m_dCp = cp;
    b.m_dSigmaCO2 = co2;
    b.m_dSigmaH2O = h2o;
    b.m_dR = R;
    b.m_dFc0 = fc[0];
    b.m_dFc1 = fc[1];
    b.m_dFc2 = fc[2];
    b.m_dFc3 = fc[3];
    return s;
}

class CAbzweigeTest : public testing::Test {
protected:
    // Runs after all members are built, so the document is already current when it is switched to
    // multiple occupancy. Without the switch the junction hands on the branch alone.
    CAbzweigeTest() { doc.m_bMulti = true; }
    CAbgasZustand main = Stream(0.03, 150.0, 1080.0, 9.0, 12.0, 292.0, {3.3, 0.014, -5.4e-6, 0.0125});
    CAbgasZustand branch = Stream(0.02, 200.0, 1100.0, 8.0, 10.0, 290.0, {3.0, 0.012, -5e-6, 0.011});

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestComponentDoc doc;
    // Takes the document's address, so it must stay declared after doc. Members are destroyed in
    // reverse order, which ends the scope while the document still exists.
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CCalcContextScope context{LF_VOLLLAST, 0};
    CAbzweige j;
};

TEST_F(CAbzweigeTest, JoinsTwoStreamsAgainstAHandCalculation) {
    main.m_dMassenstromL = 0.025;
    branch.m_dMassenstromL = 0.015;
    main.m_Druck.m_dMassenstromK = 0.028; // the main line condensed, the branch did not
    main.m_Druck.m_dTL = 40.0;
    // Temperature is weighted by mass flow times cp: (22 × 200 + 32.4 × 150) / 54.4 = 170.22. The
    // gas constant is weighted by mass flow: (0.02 × 290 + 0.03 × 292) / 0.05 = 291.2. Water
    // vapour is weighted by mass flow times gas constant, and CO2 by the dry part of that product.
    const CAbgasZustand *out = j.Calculate(&branch, LF_VOLLLAST, 0, &main, 0);
    // mixing rules by hand (see the formulas of MixStreams)
    EXPECT_NEAR(out->m_Druck.m_dT, 170.22058823529412, 1e-9);
    EXPECT_NEAR(out->m_Druck.m_dSigmaCO2, 8.596250232040095, 1e-9);
    EXPECT_NEAR(out->m_Druck.m_dSigmaH2O, 11.203296703296704, 1e-9);
    EXPECT_NEAR(out->m_Druck.m_dR, 291.2, 1e-9);
    EXPECT_NEAR(out->m_Druck.m_dFc0, 3.1862113258059854, 1e-9);
    EXPECT_NEAR(out->m_Druck.m_dFc3, 0.011931804117237437, 1e-11);
    EXPECT_EQ(out->m_Druck.m_dCp, 1100.0); // cp stays the branch's
    EXPECT_DOUBLE_EQ(out->m_dMassenstrom1, 0.05);
    EXPECT_DOUBLE_EQ(out->m_dMassenstromL, 0.04);
    // 0.028 from the condensed main line plus the branch's full 0.02, because the branch has no
    // condensed flow of its own.
    EXPECT_DOUBLE_EQ(out->m_Druck.m_dMassenstromK, 0.048);
    EXPECT_DOUBLE_EQ(out->m_Temp.m_dMassenstromK, 0.05);
    EXPECT_EQ(out->m_Abzweig.m_nGeraetInBetrieb, 1);
    // without a next link the combustion-air temperature of both blocks is 0
    EXPECT_EQ(out->m_Druck.m_dTL, 0.0);
    EXPECT_EQ(out->m_Temp.m_dTL, 0.0);
}

// Covers the cases in which nothing is mixed. The returned flow or temperature tells which stream
// came through: 200 is the branch, 150 the main line.
TEST_F(CAbzweigeTest, SingleOccupancyAndStreamsWithoutFlowHandOnOneState) {
    doc.m_bMulti = false;
    EXPECT_EQ(j.Calculate(&branch, LF_VOLLLAST, 0, &main, 0)->m_dMassenstrom1, 0.02);
    doc.m_bMulti = true;
    EXPECT_EQ(j.Calculate(&branch, LF_VOLLLAST, 0, nullptr, 0)->m_Druck.m_dT, 200.0);
    branch.m_dMassenstrom1 = 0.0;
    EXPECT_EQ(j.Calculate(&branch, LF_VOLLLAST, 0, &main, 0)->m_Druck.m_dT, 150.0);
    // The branch flow has to be restored first, or the next check would run with both streams
    // empty.
    branch.m_dMassenstrom1 = 0.02;
    main.m_dMassenstrom1 = 0.0;
    EXPECT_EQ(j.Calculate(&branch, LF_VOLLLAST, 0, &main, 0)->m_Druck.m_dT, 200.0);
    EXPECT_THROW(j.Calculate(nullptr, LF_VOLLLAST, 0, &main, 0), CCalcExeption);
}

TEST_F(CAbzweigeTest, AirFlueBranchIsRepeatedUntilItsAirIsAsWarmAsTheMainLine) {
    CProbe b("CVerb", "b"), n("CSchorn", "n");
    b.bauart = 3;
    j.SetBranch(&b);
    CModul *root = &j;
    // The link matters for the result: without a next component the junction reports an air
    // temperature of 0 instead of the main line's 45.
    CModul::AppendModul(&root, &n);
    ASSERT_EQ(j.GetNext(), &n);
    main.m_Druck.m_dTL = 45.0;
    // The junction receives the address of the very object the probe writes to, so each
    // recalculated air temperature is visible through the same pointer. The probe leaves the mass
    // flow alone, which is why the sum is still 0.05.
    b.m_Out = branch;
    const CAbgasZustand *out = j.Calculate(&b.m_Out, LF_VOLLLAST, 0, &main, 0);
    // the branch delivers 2x + 5: 45 °C at a trial value of 20 (the start is 60 / 2)
    EXPECT_TRUE(j.IsWiederholungKonvergiert());
    EXPECT_LT(j.GetLetzteWiederholungen(), 10);
    EXPECT_NEAR(b.m_Out.m_Druck.m_dTL, 45.0, 0.1);
    // Half the tolerance of the air temperature, since the probe doubles every change of the trial
    // value.
    EXPECT_NEAR(*theApp.QueryDocInfo(DI_GET_ITER_VALUE, 2).AsDoublePtr(), 20.0, 0.05);
    EXPECT_EQ(out->m_Druck.m_dTL, 45.0);
    EXPECT_EQ(out->m_Temp.m_dTL, 45.0);
    EXPECT_DOUBLE_EQ(out->m_dMassenstrom1, 0.05);
}

TEST_F(CAbzweigeTest, RepetitionThatNeverReachesTheTargetStopsAtItsLimit) {
    CProbe b("CVerb", "b"), n("CSchorn", "n");
    b.bauart = 3;
    b.react = false; // 10 °C whatever the trial value
    j.SetBranch(&b);
    CModul *root = &j;
    CModul::AppendModul(&root, &n);
    main.m_Druck.m_dTL = 45.0;
    b.m_Out = branch;
    try {
        j.Calculate(&b.m_Out, LF_VOLLLAST, 0, &main, 0);
        // Reached only if no error is raised; the mixed result would then rest on air of 10 °C
        // instead of 45 °C.
        ADD_FAILURE() << "an unconverged branch was mixed in";
    } catch (const CCalcExeption &e) {
        EXPECT_EQ(e.m_bNichtKonvergiert, 1);
    }
    EXPECT_FALSE(j.IsWiederholungKonvergiert());
    EXPECT_EQ(j.GetLetzteWiederholungen(), CAbzweige::kMaxWiederholungen);
    // The probe's own count confirms that the reported number of repetitions equals the
    // calculations really made.
    EXPECT_EQ(b.calculations, CAbzweige::kMaxWiederholungen);
}

TEST_F(CAbzweigeTest, RepetitionAfterAnAbandonedOneHasItsFullLimit) {
    CProbe b("CVerb", "b"), n("CSchorn", "n");
    b.bauart = 3;
    j.SetBranch(&b);
    CModul *root = &j;
    CModul::AppendModul(&root, &n);
    main.m_Druck.m_dTL = 45.0;
    b.m_Out = branch;
    // 248 failed calculations move the trial value by 5 % to above 1000 and then to 0, where
    // the rule keeps it; the 249th raises, which abandons the repetition
    b.valid = false;
    // Starting from 30, the 72nd step of 5 % gives about 1006 and crosses 1000, so the value has
    // long been resting at 0 when call 249 raises.
    b.throwAt = 249;
    EXPECT_THROW(j.Calculate(&b.m_Out, LF_VOLLLAST, 0, &main, 0), CCalcExeption);
    // An assertion that ends the test, because the second half only proves something if its start
    // equals the value left behind.
    ASSERT_EQ(*theApp.QueryDocInfo(DI_GET_ITER_VALUE, 2).AsDoublePtr(), 0.0);
    // the next repetition starts at that very value 0 (an outlet of 0 °C) with a count of its own
    b.valid = true;
    b.throwAt = 0;
    b.auslass = 0.0;
    b.calculations = 0;
    const CAbgasZustand *out = j.Calculate(&b.m_Out, LF_VOLLLAST, 0, &main, 0);
    EXPECT_TRUE(j.IsWiederholungKonvergiert());
    EXPECT_NEAR(*theApp.QueryDocInfo(DI_GET_ITER_VALUE, 2).AsDoublePtr(), 20.0, 0.05);
    EXPECT_EQ(out->m_Druck.m_dTL, 45.0);
}

TEST_F(CAbzweigeTest, PressureWalkDownBranchAndPassage) {
    CProbe b("CVerb", "b"), n("CSchorn", "n");
    j.SetBranch(&b);
    CModul *root = &j;
    CModul::AppendModul(&root, &n);
    CAbgasZustand in;
    // Each sum gets a different number, so the later expectations show which source a value came
    // from.
    in.m_dDruck[DS_SUMME_VERB] = 5.0;
    in.m_dDruck[DS_SUMME_SCHORN] = 7.0;
    in.m_dDruck[DS_SUMME_LUFT_VERB] = 3.0;
    in.m_Abzweig.m_dW = 4.0;
    in.m_Abzweig.m_dRho = 0.9;
    in.m_nAlleErfuellt = 1;
    b.m_Pressure.m_dDruck[DS_SUMME_VERB] = 11.0;
    b.m_Pressure.m_nAlleErfuellt = 1;
    // One unmet line is enough: input and branch both report 1, yet the combined result must be 0.
    n.m_Pressure.m_nAlleErfuellt = 0;

    const CAbgasZustand *R = j.CheckPressureTree(&in, 0);
    EXPECT_EQ(b.seen.m_Abzweig.m_nArt, AB_ABZWEIG);
    // The branch starts its own sums at zero, while the passage below carries on with the chimney
    // sum of 7.
    EXPECT_EQ(b.seen.m_dDruck[DS_SUMME_VERB], 0.0);
    EXPECT_EQ(b.seen.m_dDruck[DS_SUMME_LUFT_VERB], 0.0);
    EXPECT_EQ(b.seen.m_Abzweig.m_dMassenstromAbzweig, 0.01);
    EXPECT_EQ(b.seen.m_Abzweig.m_dFlaecheAbzweig, 0.02);
    EXPECT_EQ(b.seen.m_Abzweig.m_dLuftFlaecheAbzweig, 0.03);
    EXPECT_EQ(b.seen.m_Abzweig.m_dLuftMassenstromAbzweig, 0.04);
    EXPECT_EQ(n.seen.m_Abzweig.m_nArt, AB_DURCHGANG);
    EXPECT_EQ(n.seen.m_Abzweig.m_dW, 4.0);
    EXPECT_EQ(n.seen.m_Abzweig.m_dRho, 0.9);
    EXPECT_EQ(n.seen.m_dDruck[DS_SUMME_SCHORN], 7.0);
    EXPECT_EQ(R->m_dDruck[DS_SUMME_VERB], 11.0); // from the branch
    EXPECT_EQ(R->m_dDruck[DS_SUMME_SCHORN], 7.0);
    EXPECT_EQ(R->m_Abzweig.m_nArt, AB_DURCHGANG);
    EXPECT_EQ(R->m_nAlleErfuellt, 0);
    EXPECT_EQ(j.GetGespeicherterDruck(), 7.0);
}

// Pressures of different rooms add up (2 + 3 = 5) and the room becomes -1, as no single room
// applies. When both lie in room 1, the pressure counts once, with the branch's 2.
TEST_F(CAbzweigeTest, RoomPressureSumsTwoRoomsAndExportClosesTheSection) {
    CProbe b("CWaerme", "b"), n("CVerb", "n");
    j.SetBranch(&b);
    CModul *root = &j;
    CModul::AppendModul(&root, &n);
    b.pressure = 2.0;
    b.raum = 1;
    n.pressure = 3.0;
    n.raum = 2;
    double p = 0.0;
    int room = 0;
    j.GetRoomPressure(&p, &room, 0);
    EXPECT_EQ(p, 5.0);
    EXPECT_EQ(room, -1);
    n.raum = 1;
    j.GetRoomPressure(&p, &room, 0);
    EXPECT_EQ(p, 2.0);
    EXPECT_EQ(room, 1);
    EXPECT_FALSE(j.IsBranchVerb());

    CString text;
    j.ExportTags(text, 1);
    EXPECT_EQ(text, ""); // the next link is a connecting piece
    // This junction has no next link, so it closes the section. The text is still empty from the
    // call before, which leaves the tag as its whole content.
    CAbzweige k;
    k.SetBranch(&b);
    k.ExportTags(text, 1);
    EXPECT_EQ(text, "</ABSCHNITT>");
}

} // namespace
