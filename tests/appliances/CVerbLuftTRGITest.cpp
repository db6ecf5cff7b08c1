/*
 * Checks the sizing of a combustion-air duct in both directions: the smallest cross-section for a
 * given demand, by table or by pressure, and the air flow that a given duct delivers at a pressure
 * difference. The setting TrgiZvshk selects between two sets of rules, so the tests use two
 * fixtures that differ only in their settings text. Further cases follow the edit handler, which
 * triggers the matching calculation, and the archive record with its version gates.
 */
#include <gtest/gtest.h>

#include "AirSideTestSupport.h"
#include "appliances/CVerbLuftTRGI.h"

using namespace orvtest;

namespace {

// Without an argument the settings contain no TrgiZvshk entry, so tests on this fixture run under
// the rules without the option.
class TrgiTest : public AirSideTest {
protected:
    explicit TrgiTest(const std::string &ini = "[Global]\r\n") : AirSideTest(ini) {}
    // A round duct of 0.2 m, area 0.0314 m², 5 m long, roughness 1 mm, air at 15 °C.
    CVerbLuftTRGI MakeDuct() {
        CVerbLuftTRGI d(&aufbau);
        d.m_Durchmesser.SetValue(0.2);
        d.m_Flaeche.SetValue(0.0314);
        d.m_Laenge.SetValue(5.0);
        d.m_Rauigkeit.SetValue(0.001);
        d.m_TL.SetValue(15.0);
        return d;
    }
    // Fills one entry of the duct's fitting table. The zeta value is needed only by tests that
    // size by pressure; the table rule in these tests works from type, count and angle.
    static void SetFitting(CVerbLuftTRGI &d, int i, short typ, int count, double angle, double zeta = 0.0) {
        CZetaEintrag &e = d.m_Zeta.Eintrag(i);
        e.m_nTyp = typ;
        e.m_Anzahl.SetValue(count);
        e.m_Winkel.SetValue(angle);
        e.m_Zeta.SetValue(zeta);
    }
};

// The rules of the option "TrgiZvshk".
class TrgiZvshkTest : public TrgiTest {
protected:
    // The text goes through the base constructor, so the option is set before a test body creates
    // its first duct.
    TrgiZvshkTest() : TrgiTest("[Luftverbund]\r\nTrgiZvshk=1\r\n") {}
};

TEST_F(TrgiZvshkTest, TableBaseAreaAndEquivalentLength) {
    struct Case {
        double q, leq, aMin;
    };
    // A0 = 150 cm² up to 50 kW, else 2·Q + 50; L_eq 0 stops after the first pass
    const Case cases[] = {{50.0, 0.0, 0.015}, {60.0, 0.0, 0.017}, {50.0, 10.0, 0.0297}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.q + c.leq);
        CVerbLuftTRGI d = MakeDuct();
        d.m_dQ = c.q;
        d.m_Aequivalent.SetValue(c.leq);
        // The state marks the length as entered by the user. Without it the calculation would
        // replace the value with the sum of duct length and fittings.
        d.m_Aequivalent.SetState(WS_EINGABE);
        d.SizeByTable();
        EXPECT_NEAR(d.m_AMin.GetValue(), c.aMin, 1e-12);
        // an entered equivalent length is not overwritten
        EXPECT_DOUBLE_EQ(d.m_Aequivalent.GetValue(), c.leq);
    }
}

// The expected length is the 5 m of duct plus a share for each fitting. In these rows a bend
// counts 1.5 m up to 45° and 3.0 m above, times its number, so two at 30° add 3.0. Type 26 adds
// 0.5 each, while type 20 and a count of zero add nothing.
TEST_F(TrgiZvshkTest, EquivalentLengthOfTheFittings) {
    struct Case {
        short typ;
        int count;
        double angle, added;
    };
    const Case cases[] = {{1, 1, 45.0, 1.5}, {2, 1, 46.0, 3.0}, {2, 2, 30.0, 3.0}, {5, 2, 90.0, 6.0},
                          {11, 1, 0.0, 3.0}, {26, 3, 0.0, 1.5}, {20, 4, 0.0, 0.0}, {1, 0, 90.0, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        CVerbLuftTRGI d = MakeDuct();
        d.m_dQ = 40.0;
        SetFitting(d, 0, c.typ, c.count, c.angle);
        d.SizeByTable();
        EXPECT_EQ(d.m_Aequivalent.GetState(), WS_PROGRAMM);
        EXPECT_DOUBLE_EQ(d.m_Aequivalent.GetValue(), 5.0 + c.added);
    }
}

TEST_F(TrgiZvshkTest, PressureSizingIsTheClosedFormula) {
    CVerbLuftTRGI d = MakeDuct();
    d.m_dV = 100.0;
    d.m_DeltaP.SetValue(4.0);
    SetFitting(d, 0, 20, 1, 0.0, 0.5);
    d.SizeByPressure();
    // b = 0.5 is raised to 2 and stored: A = sqrt(2/4)·100·2.1517/10000
    EXPECT_DOUBLE_EQ(d.m_Aequivalent.GetValue(), 2.0);
    EXPECT_NEAR(d.m_AMin.GetValue(), 0.0152148166, 1e-9);
    // an entered b stands
    d.m_Aequivalent.SetValue(4.0);
    // Marked as entered, b = 4 is used unchanged: sqrt(4 / 4) · 100 · 2.1517 / 10000 = 0.021517.
    d.m_Aequivalent.SetState(WS_EINGABE);
    d.SizeByPressure();
    EXPECT_NEAR(d.m_AMin.GetValue(), 0.021517, 1e-9);
}

TEST_F(TrgiZvshkTest, CapacityWithSafetyFactorOne) {
    CVerbLuftTRGI d = MakeDuct();
    d.m_DeltaP.SetValue(10.0);
    d.CalcLuftvolumenstrom();
    // The same duct at the same 10 Pa delivers only 478.7 without the option, as the test on the
    // plain fixture shows.
    EXPECT_DOUBLE_EQ(d.m_Luftvolumenstrom.GetValue(), 525.4);
}

TEST_F(TrgiTest, WithoutTheOptionTheTableRuleIsThePressureBalance) {
    CVerbLuftTRGI d = MakeDuct();
    // By the table, 50 kW would give 0.015 m². The larger result shows that this value was not
    // used and the flow and pressure difference decided.
    d.m_dQ = 50.0;
    d.m_dV = 100.0;
    d.m_DeltaP.SetValue(4.0);
    d.SizeByTable();
    // iterated from the closed formula 0.015215 (hand calculation)
    EXPECT_NEAR(d.m_AMin.GetValue(), 0.0205948, 2e-6);
}

TEST_F(TrgiTest, CapacityAgainstAHandCalculation) {
    CVerbLuftTRGI d = MakeDuct();
    d.m_DeltaP.SetValue(10.0);
    d.CalcLuftvolumenstrom();
    EXPECT_DOUBLE_EQ(d.m_Luftvolumenstrom.GetValue(), 478.7);
    EXPECT_DOUBLE_EQ(d.m_ZetaSum.GetValue(), 0.0);
}

TEST_F(TrgiTest, ADuctThatFailsItsCheckKeepsItsFlow) {
    CVerbLuftTRGI d = MakeDuct();
    d.m_DeltaP.SetValue(10.0);
    d.m_Luftvolumenstrom.SetValue(33.0);
    d.m_Laenge.SetValue(60.0); // above Lmax 50
    d.CalcLuftvolumenstrom();
    // The old flow is kept, not set to zero, so the error status is what tells a caller that the
    // number is out of date.
    EXPECT_DOUBLE_EQ(d.m_Luftvolumenstrom.GetValue(), 33.0);
    EXPECT_EQ(d.GetOwnerStatus(), VRQ_FEHLER);
}

// Shape 0 proposes a diameter: sqrt(4 · 0.017 / π) = 0.147. Shape 1 proposes the side of a square,
// sqrt(0.017) = 0.130. Shape 2 is a rectangle whose side ratio comes from an index: 6 stands for
// 1.7 and 9 for 2.0, so 0.1 · 0.17 = 0.017. Shape 3 gets no proposal.
TEST_F(TrgiTest, ProposedDimensionsByShape) {
    struct Case {
        int form, ratio;
        double aMin, d, w2;
    };
    const Case cases[] = {{0, 0, 0.017, 0.147, 0.0},
                          {1, 0, 0.017, 0.130, 0.0},
                          {2, 6, 0.017, 0.100, 0.170},
                          {2, 9, 0.02, 0.1, 0.2},
                          {3, 0, 0.017, 0.0, 0.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form * 10 + c.ratio);
        CVerbLuftTRGI d = MakeDuct();
        d.m_nVorschlagForm = c.form;
        d.m_nSeitenVerhaeltnis = c.ratio;
        d.m_AMin.SetValue(c.aMin);
        d.CalcDimensions();
        EXPECT_NEAR(d.m_VorschlagD.GetValue(), c.d, 1e-12);
        EXPECT_NEAR(d.m_VorschlagW2.GetValue(), c.w2, 1e-12);
    }
}

TEST_F(TrgiTest, EditsRecomputeTheFlowButAShapeChangeDoesNot) {
    CVerbLuftTRGI d = MakeDuct();
    d.m_DeltaP.SetValue(10.0);
    d.m_Luftvolumenstrom.SetValue(1.0);
    d.m_QForm.SetValue(1);
    d.OnValueEdited(&d.m_QForm);
    // The flow of 1.0 is a marker that no calculation would give for this duct, so its survival
    // proves that none ran.
    EXPECT_DOUBLE_EQ(d.m_Luftvolumenstrom.GetValue(), 1.0);
    d.m_QForm.SetValue(0);
    EXPECT_EQ(d.OnValueEdited(&d.m_Laenge), 1);
    // the edit also computes the cross-section of the 0.2 m duct
    EXPECT_NEAR(d.m_Flaeche.GetValue(), 0.0314159, 1e-6);
    EXPECT_GT(d.m_Luftvolumenstrom.GetValue(), 400.0);

    // In this mode an edit sizes the duct instead of computing its flow. The edited equivalent
    // value becomes an entered one, and both the minimum area and the proposed diameter are
    // renewed.
    d.m_nBerechnen = 1;
    d.m_nMethode = 0;
    d.m_dV = 100.0;
    d.m_DeltaP.SetValue(4.0);
    d.m_Aequivalent.SetValue(3.0);
    EXPECT_EQ(d.OnValueEdited(&d.m_Aequivalent), 1);
    EXPECT_EQ(d.m_Aequivalent.GetState(), WS_EINGABE);
    EXPECT_GT(d.m_AMin.GetValue(), 0.0);
    EXPECT_GT(d.m_VorschlagD.GetValue(), 0.0);
    // Asking for the proposal gives the value back to the program and drops the 3.0 typed in
    // above.
    d.SetProposal(&d.m_Aequivalent);
    EXPECT_EQ(d.m_Aequivalent.GetState(), WS_PROGRAMM);
    EXPECT_DOUBLE_EQ(d.m_Aequivalent.GetValue(), 2.0); // no fittings: b is raised to 2
}

TEST_F(TrgiTest, RecordOfEveryVersionGate) {
    CVerbLuftTRGI src = MakeDuct();
    src.m_Luftvolumenstrom.SetValue(120.0);
    src.m_DeltaP.SetValue(4.0);
    src.m_AMin.SetValue(0.02);
    src.m_VorschlagD.SetValue(0.16);
    src.m_VorschlagW2.SetValue(0.25);
    src.m_nBerechnen = 1;
    src.m_nMethode = 0;
    src.m_nVorschlagForm = 2;
    src.m_nSeitenVerhaeltnis = 7;
    src.m_dV = 150.0;
    src.m_dQ = 45.0;
    src.m_Aequivalent.SetValue(3.0);
    src.m_Aequivalent.SetState(WS_EINGABE);
    const std::vector<uint8_t> bytes = StoreObject(src);
    struct Gate {
        int version;
        int ratio;
        double v;
    };
    // The side ratio exists from version 28 and the two demand values from 92. The pairs 27 and
    // 28, 91 and 92 test each limit from both sides, and a field not yet in the file must load as
    // 0.
    for (const Gate g : {Gate{27, 0, 0.0}, Gate{28, 7, 0.0}, Gate{91, 7, 0.0}, Gate{92, 7, 150.0}}) {
        SCOPED_TRACE(g.version);
        // The older record is put together from two parts: the common duct fields for that
        // version, then this class's own fields, appended below in the order they are read.
        std::vector<uint8_t> old = OldDuctRecord(src, g.version, 0, 0);
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        for (CWDouble *v :
             {&src.m_Luftvolumenstrom, &src.m_DeltaP, &src.m_AMin, &src.m_VorschlagD, &src.m_VorschlagW2})
            v->Serialize(ar);
        ar << int32_t{1} << int32_t{0} << int32_t{2};
        if (g.version >= 28)
            ar << int32_t{7};
        if (g.version >= 92)
            ar << 150.0 << 45.0;
        ar.Flush();
        const std::vector<uint8_t> tail = file.Detach();
        old.insert(old.end(), tail.begin(), tail.end());
        CVerbLuftTRGI d;
        EXPECT_EQ(LoadObject(d, old, g.version), 0u);
        EXPECT_DOUBLE_EQ(d.m_Luftvolumenstrom.GetValue(), 120.0);
        EXPECT_DOUBLE_EQ(d.m_VorschlagW2.GetValue(), 0.25);
        EXPECT_EQ(d.m_nBerechnen, 1);
        EXPECT_EQ(d.m_nMethode, 0);
        EXPECT_EQ(d.m_nVorschlagForm, 2);
        EXPECT_EQ(d.m_nSeitenVerhaeltnis, g.ratio);
        EXPECT_DOUBLE_EQ(d.m_dV, g.v);
        // the equivalent value is not stored
        EXPECT_DOUBLE_EQ(d.m_Aequivalent.GetValue(), 0.0);
        EXPECT_EQ(d.m_Aequivalent.GetState(), WS_PROGRAMM);
    }
    CVerbLuftTRGI d;
    EXPECT_EQ(LoadObject(d, bytes), 0u);
    EXPECT_EQ(StoreObject(d), bytes);
    CVerbLuftTRGI copy;
    copy.CopyFrom(src);
    // Unlike the file, a copy keeps the entered equivalent value.
    EXPECT_DOUBLE_EQ(copy.m_Aequivalent.GetValue(), 3.0);
    EXPECT_EQ(copy.m_nSeitenVerhaeltnis, 7);
    EXPECT_DOUBLE_EQ(copy.m_dQ, 45.0);
}

} // namespace
