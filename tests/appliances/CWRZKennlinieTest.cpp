// The part-load curves: the coefficients of each curve type, evaluation at the mass-flow
// ratio, reference values and their presets, copies and the file record.

#include <gtest/gtest.h>

#include "appliances/CWRZKennlinie.h"
#include "model/DataObjectTestSupport.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// Puts a document and its `aufbau` in place before a curve is used. The scope holds the address of
// `doc` and so has to be declared after it. SetUp links the two once all members exist.
class CWRZKennlinieTest : public testing::Test {
protected:
    ScopedValueGlobals globals;
    ScopedSettingsText settings{"[Global]\r\n"};
    CTestModelDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CAufBauE aufbau;
    void SetUp() override { doc.m_pAufbau = &aufbau; }
};

// The presets belong to a type, so the type has to be set before they are applied.
void MitTyp(CWRZKennlinie &k, int typ) {
    k.SetTyp(typ);
    k.ApplyTypePresets();
}

} // namespace

// Type -1 is the free curve, whose coefficients are entered by hand. Four sets of eleven
// coefficients must start at zero. Set 0 is the one for the idle appliance, the others shown here
// are for operation.
TEST_F(CWRZKennlinieTest, NewCurvesAreFreeAndZero) {
    CWRZKennlinie k;
    EXPECT_EQ(k.GetTyp(), -1);
    EXPECT_EQ(k.GetSchluessel(), 0);
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(k.GetSatz(s).Wert(i).GetValue(), 0.0);
    EXPECT_EQ(k.GetSatz(1).m_c0.GetControlId(), 1235);
    EXPECT_EQ(k.GetSatz(3).m_c10.GetControlId(), 1284);
    EXPECT_EQ(k.GetSatz(0).m_nInBetrieb, 0);
    EXPECT_EQ(k.GetSatz(2).m_nInBetrieb, 1);
}

// Evaluate takes the nominal flow and then the actual flow, and works with their ratio x.
// Temperatures are rounded to one decimal and pressures to two, hence 143.59 becomes 143.6 and
// 0.5625 becomes 0.56.
TEST_F(CWRZKennlinieTest, TypeZeroAtTheNominalPointAndHalfFlow) {
    CWRZKennlinie k;
    MitTyp(k, 0); // presets: r1 250 °C, r0 9.0 Pa
    struct Fall {
        double x, t, p;
    } faelle[] = {{1.0, 250.0, 9.00}, {0.5, 143.6, 0.56}}; // 250·0.5^0.8 = 143.59; 9·0.5^4 = 0.5625
    for (const Fall &f : faelle) {
        EXPECT_DOUBLE_EQ(k.Evaluate(KL_TEMP_VL, 1.0, f.x), f.t) << f.x;
        EXPECT_DOUBLE_EQ(k.Evaluate(KL_TEMP_VL | KL_MIT_BEHARRUNG, 1.0, f.x), f.t) << f.x;
        EXPECT_DOUBLE_EQ(k.Evaluate(KL_DRUCK_VL, 1.0, f.x), f.p) << f.x;
    }
    // the idle set: 20 °C with steady state, 15 °C without, p = 13.5 x²
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_TEMP_AUS | KL_MIT_BEHARRUNG, 1.0, 0.5), 20.0);
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_TEMP_AUS, 1.0, 0.5), 15.0);
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_DRUCK_AUS, 1.0, 2.0), 54.0);
    // A selector that belongs to no curve answers 0.
    EXPECT_EQ(k.Evaluate(9, 1.0, 1.0), 0.0);
}

// The temperature is r2 + (r1 − r2) / x, so it rises as the flow falls. Without the steady-state
// flag, 15 takes the place of r2 = 20. The pressure line has a nominal flow of 2 and an actual
// flow of 1, which gives x = 0.5.
TEST_F(CWRZKennlinieTest, TypeTwoFallsWithTheFlow) {
    CWRZKennlinie k;
    MitTyp(k, 2);                                                                 // r1 130, r2 20
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_TEMP_VL | KL_MIT_BEHARRUNG, 1.0, 0.5), 240.0); // 20 + 110 / 0.5
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_TEMP_VL, 1.0, 0.5), 245.0);                    // 15 + 115 / 0.5
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_DRUCK_TL, 2.0, 1.0), 0.78);                    // 3.1 · 0.25 = 0.775
}

TEST_F(CWRZKennlinieTest, IdleTypeThreeWithNegativeDraughtIsShut) {
    CWRZKennlinie k;
    MitTyp(k, 3);
    EXPECT_EQ(k.GetSatz(0).m_c8.GetValue(), 50.0); // r4
    // A negative draught on the idle set swaps the quadratic coefficient 50 for 1000000 and clears
    // c0 and c3, so that even a small flow meets a huge resistance. Set 1 is not touched and still
    // gives −50 + 50 · 2² = 150 Pa.
    k.GetSatz(0).SetReference(KL_DRUCK_VL, -1.0);
    EXPECT_EQ(k.GetSatz(0).m_c8.GetValue(), 1000000.0);
    EXPECT_EQ(k.GetSatz(0).m_c0.GetValue(), 0.0);
    EXPECT_EQ(k.GetSatz(0).m_c3.GetValue(), 0.0);
    // in operation: p = r0 + r3 + r4 x²
    EXPECT_DOUBLE_EQ(k.Evaluate(KL_DRUCK_VL, 1.0, 2.0), 0.0 - 50.0 + 50.0 * 4.0);
}

TEST_F(CWRZKennlinieTest, ReferenceValuesGoToTheirSets) {
    CWRZKennlinie k;
    MitTyp(k, 1);
    // The part-load temperature reaches set 2 alone, both as the reference and as the coefficient
    // derived from it. The air temperature further down is shared by all four sets.
    k.SetReferenceValue(KL_TEMP_TL, 111.0);
    EXPECT_EQ(k.GetSatz(2).m_r[1], 111.0);
    EXPECT_EQ(k.GetSatz(2).m_c0.GetValue(), 111.0);
    EXPECT_EQ(k.GetSatz(1).m_r[1], 250.0);
    k.SetReferenceValue(KL_TEMP_LUFT, 5.0);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(k.GetSatz(s).m_r[2], 5.0) << s;
    // full-load draught: without overpressure the idle set keeps its preset
    k.SetReferenceValue(KL_DRUCK_VL, 7.0);
    EXPECT_EQ(k.GetSatz(1).m_r[0], 7.0);
    EXPECT_EQ(k.GetSatz(0).m_r[0], 13.5);
    // Resetting returns the preset that was restored: 0 for the air and 9.0 for the full-load
    // draught that had been 7.
    EXPECT_EQ(k.ResetReference(KL_TEMP_LUFT), 0.0);
    EXPECT_EQ(k.ResetReference(KL_DRUCK_VL), 9.0);
    EXPECT_EQ(k.GetSatz(1).m_r[0], 9.0);
}

// On a free curve a reference must not overwrite what the user entered. With c8 = 4 as the only
// coefficient, the curve gives 4 at x = 1, and the reset returns this instead of the 30.
TEST_F(CWRZKennlinieTest, FreeCoefficientsStayWhenReferencesChange) {
    CWRZKennlinie k;
    k.GetSatz(1).m_c8.SetValue(4.0);
    k.SetReferenceValue(KL_DRUCK_VL, 30.0);
    EXPECT_EQ(k.GetSatz(1).m_c8.GetValue(), 4.0);
    // a free set answers its curve at the nominal point
    EXPECT_EQ(k.ResetReference(KL_DRUCK_VL), 4.0);
}

TEST_F(CWRZKennlinieTest, CopyCompareAndFileRecordKeepEverySet) {
    CWRZKennlinie a;
    MitTyp(a, 2);
    // The key carries two numbers in one integer, 3 in the upper and 7 in the lower 16 bits; both
    // must survive copying and the file.
    a.SetSchluessel((3 << 16) | 7);
    a.GetSatz(3).m_c9.SetValue(1.25);
    a.SetOwnerStatus(VRQ_OK);
    CWRZKennlinie b;
    EXPECT_NE(a, b);
    b.CopyFrom(a);
    EXPECT_EQ(a, b);
    CWRZKennlinie c;
    EXPECT_EQ(LoadObject(c, StoreObject(a)), 0u);
    EXPECT_EQ(c, a);
    EXPECT_EQ(c.GetOwnerStatus(), VRQ_OK);
    // before file version 59 the status is not in the record
    std::vector<uint8_t> bytes = StoreObject(a);
    // The status is the last four bytes of the record, so cutting them off yields the layout of
    // version 58. The loaded curve still equals its source although the status differs: the
    // comparison does not cover it.
    bytes.resize(bytes.size() - 4);
    CWRZKennlinie d;
    EXPECT_EQ(LoadObject(d, bytes, 58), 0u);
    EXPECT_EQ(d, a);
    EXPECT_EQ(d.GetOwnerStatus(), VRQ_UNGEPRUEFT);
}

// One coefficient of 2000 is out of range, in set 2. The check must reach that set, count exactly
// one error and report the control id of this very field, while the zeros elsewhere pass.
TEST_F(CWRZKennlinieTest, RangeMessagesOfAllSets) {
    CWRZKennlinie k;
    k.GetSatz(2).m_c1.SetValue(2000.0);
    k.GetSatz(2).m_c1.SetState(WS_EINGABE);
    CString text;
    CIdList ids;
    k.SetRangeMessageId(1);
    EXPECT_EQ(k.CheckLimits(&text, &ids), 1);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 1269);
    EXPECT_EQ(k.OnValueEdited(&k.GetSatz(1).m_c0), 0);
}
