/*
 * Drives a single chimney section through its reactions to edited values, its limit check, its
 * names and captions, and the results it keeps after a calculation. The fixture builds a plain
 * section that passes the check, and the tests then alter the values they are about. Tests on
 * results first run Calculate, because the run records, the value lines and the pressure pass
 * build on it. Probe components stand in for the neighbours in the tree and are unlinked before
 * they go out of scope. Several switches are globals, so tests that change them set them back.
 */
#include <gtest/gtest.h>

#include "components/CAbzweige.h"
#include "components/CSchorn.h"
#include "components/RohrTestSupport.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "model/ModelTestComponents.h"
#include "platform/ui/UiHooks.h"
#include "values/NumericFunctions.h"
#include "values/ProgramGlobals.h"

using namespace orvtest;

namespace {

// A component below a junction that needs a chosen combustion-air pressure in its room.
class CRoomProbe : public CTestModul {
public:
    using CTestModul::CTestModul;
    // Counts the calls, so that a test can tell a branch that was never asked from one that
    // answered with zero.
    void GetRoomPressure(double *p, int *room, int) override {
        ++asked;
        *p = pressure;
        *room = raum;
    }
    double pressure = 0.0;
    int raum = 0;
    int asked = 0;
};

class CSchornTest : public testing::Test {
protected:
    CSchornTest() {
        // The limits belong to the class and outlive a section. They are reset before the section
        // is built and again in the destructor, so no test inherits limits moved by another.
        CSchorn::ResetLimits();
        s = std::make_unique<CSchorn>();
        s->m_pAufBauE = &env.aufbau;
        // These base values pass the check, so a message in a test comes from the value that the
        // test itself changed.
        s->m_L.SetValue(10.0);
        s->m_H.SetValue(10.0);
        s->m_Dh.SetValue(0.2);
        s->m_Wangendicke.SetValue(0.01);
        s->m_Wand.m_Schicht[0].m_Dicke.SetValue(0.01);
    }
    ~CSchornTest() override { CSchorn::ResetLimits(); }
    // The joined messages of the limit check (and its result).
    int Check(CString &text) { return s->CheckLimits(&text, nullptr); }

    RohrTestEnv env;
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    // Held by pointer so that the section is created in the constructor body, after the limits
    // have been reset.
    std::unique_ptr<CSchorn> s;
};

TEST_F(CSchornTest, EffectiveHeightFollowsTheLengthUntilItIsEntered) {
    // As long as the height is in this state it follows the length. Reporting an edit of the
    // height turns the state into WS_EINGABE and ends that.
    s->m_H.SetState(WS_PROGRAMM);
    s->m_L.SetValue(12.0);
    EXPECT_EQ(s->OnValueEdited(&s->m_L), 1);
    EXPECT_EQ(s->m_H.GetValue(), 12.0);
    EXPECT_EQ(s->m_H.GetMax(), 12.0);
    s->m_H.SetValue(8.0);
    s->OnValueEdited(&s->m_H);
    EXPECT_EQ(s->m_H.GetState(), WS_EINGABE);
    s->m_L.SetValue(9.0);
    s->OnValueEdited(&s->m_L);
    EXPECT_EQ(s->m_H.GetValue(), 8.0); // only its maximum follows
    EXPECT_EQ(s->m_H.GetMax(), 9.0);
}

TEST_F(CSchornTest, ZonesAndTheAirDuctFollowANewLengthWithoutCountingAsEntered) {
    s->m_AnteilKalt.SetValue(30.0);
    s->m_AnteilKalt.SetState(WS_PROGRAMM);
    s->m_LKalt.SetState(WS_PROGRAMM);
    s->m_AnteilFrei.SetValue(20.0);
    s->m_AnteilFrei.SetState(WS_EINGABE);
    s->m_LFrei.SetState(WS_EINGABE);
    s->SetVerbLuft(std::make_unique<CTestVerbLuft>());
    IVerbLuft &duct = *s->GetVerbLuft();
    duct.m_Laenge.SetState(WS_PROGRAMM);

    s->m_L.SetValue(20.0);
    // The shares are applied to the new length: 30 % of 20 m is 6 m cold and 20 % is 4 m in the
    // open, and the warm zone gets the remaining 10 m.
    s->OnValueEdited(&s->m_L);
    EXPECT_DOUBLE_EQ(s->m_LKalt.GetValue(), 6.0);
    EXPECT_DOUBLE_EQ(s->m_LFrei.GetValue(), 4.0);
    EXPECT_DOUBLE_EQ(s->m_LWarm.GetValue(), 10.0);
    EXPECT_EQ(s->m_AnteilKalt.GetState(), WS_PROGRAMM);
    EXPECT_EQ(s->m_LKalt.GetState(), WS_PROGRAMM);
    EXPECT_EQ(s->m_AnteilFrei.GetState(), WS_EINGABE);
    EXPECT_EQ(s->GetTotalLength(), 20.0);
    EXPECT_EQ(duct.m_Laenge.GetValue(), 20.0);

    // entered lengths keep their metres and give new shares
    s->m_LaengenEingabe = 1;
    // The direction is now reversed: 4 m stay 4 m, and out of 40 m they make a share of 10 %. The
    // duct follows to 40 m.
    s->m_L.SetValue(40.0);
    s->OnValueEdited(&s->m_L);
    EXPECT_DOUBLE_EQ(s->m_LFrei.GetValue(), 4.0);
    EXPECT_DOUBLE_EQ(s->m_AnteilFrei.GetValue(), 10.0);

    // a concentric section's duct and an entered duct length stay
    s->m_Bauart = 3;
    s->m_L.SetValue(12.0);
    s->OnValueEdited(&s->m_L);
    // The 40 m come from the previous edit; a duct that followed would be at 12 m.
    EXPECT_EQ(duct.m_Laenge.GetValue(), 40.0);
    s->m_Bauart = 0;
    duct.m_Laenge.SetState(WS_EINGABE);
    s->OnValueEdited(&s->m_L);
    EXPECT_EQ(duct.m_Laenge.GetValue(), 40.0);
}

TEST_F(CSchornTest, ZoneSumsAboveTheLengthOrHundredPercentAreReported) {
    CString text;
    // The shares add up to 110 %. With 20 % warm further down they make exactly 100 %, which is
    // still allowed.
    s->m_AnteilKalt.SetValue(40.0);
    s->m_AnteilFrei.SetValue(40.0);
    s->m_AnteilWarm.SetValue(30.0);
    EXPECT_NE(Check(text), 0);
    EXPECT_NE(text.Find("Mantelfläche im Freien"), -1) << text.c_str();
    s->m_AnteilWarm.SetValue(20.0);
    EXPECT_EQ(Check(text), 0) << text.c_str();

    // From here the metres are summed instead of the shares: 3 + 4 + 5 = 12 m exceeds the 10 m
    // length, while 3 + 4 + 1 = 8 m fits.
    s->m_LaengenEingabe = 1;
    s->m_LKalt.SetValue(3.0);
    s->m_LFrei.SetValue(4.0);
    s->m_LWarm.SetValue(5.0);
    // the check reports; the status stays what its owner made it
    s->SetOwnerStatus(VRQ_OK);
    EXPECT_NE(Check(text), 0);
    EXPECT_NE(text.Find("gest.Länge im Freien"), -1) << text.c_str();
    EXPECT_EQ(s->GetOwnerStatus(), VRQ_OK);
    s->m_LWarm.SetValue(1.0);
    // A passing check must not lift an error status either, so the test starts from the opposite
    // status this time.
    s->SetOwnerStatus(VRQ_FEHLER);
    EXPECT_EQ(Check(text), 0) << text.c_str();
    EXPECT_EQ(s->GetOwnerStatus(), VRQ_FEHLER);
}

TEST_F(CSchornTest, ShaftRoughnessAndDimensionsAreChecked) {
    s->m_Bauart = 1;
    s->m_QFormSchacht.SetValue(QF_RUND);
    s->m_DhSchacht.SetValue(0.3);
    s->m_RauigkeitSchacht.SetValue(0.01);
    CString text;
    // Only a non-zero result and the roughness text are required; further messages about the shaft
    // would not fail the test.
    EXPECT_NE(Check(text), 0);
    EXPECT_NE(text.Find("mittlere Rauhigkeit"), -1);
}

TEST_F(CSchornTest, ZeroDiameterIsRefusedEvenWithoutInputLimits) {
    Grenzen = GRENZEN_KEINE;
    CString text;
    EXPECT_EQ(Check(text), 0) << text.c_str();
    s->m_Dh.SetValue(0.0);
    // The check also collects the ids of the fields at fault. Comparing the whole list means that
    // no second field may be reported.
    CIdList ids;
    EXPECT_NE(s->CheckLimits(&text, &ids), 0);
    EXPECT_EQ(ids, CIdList{1039});
    EXPECT_NE(text.Find("Durchmesser"), -1);
}

TEST_F(CSchornTest, AspectRatioWarningOfARectangle) {
    s->m_QForm.SetValue(QF_RECHTECK);
    s->m_Weite1.SetValue(0.2);
    // The second width is the larger one: 0.35 / 0.2 = 1.75 is above 1.5 and triggers the warning,
    // while 0.2 / 0.35 would not.
    s->m_Weite2.SetValue(0.35);
    CString text;
    g_Tuev = 0;
    Check(text);
    EXPECT_TRUE(ui.boxes.empty());
    g_Tuev = 1;
    Check(text);
    // Set back before the assertion, because a failing ASSERT leaves the test at once and the
    // global would stay set for the tests after it.
    g_Tuev = 0;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Seitenverhältnis lichte Weite1 / lichte Weite2 ist größer als 1,5");
}

TEST_F(CSchornTest, SystemsVariantCodeAndNames) {
    // System 51707 is refused with m_Feuchte at 1 and allowed with 0 while m_Druck stays 0, so the
    // refusal hangs on the moisture setting alone.
    env.aufbau.m_Feuchte.SetValue(1);
    env.aufbau.m_Druck.SetValue(0);
    EXPECT_FALSE(s->IsSystemAllowed(51707));
    EXPECT_TRUE(s->IsSystemAllowed(51710));
    env.aufbau.m_Feuchte.SetValue(0);
    EXPECT_TRUE(s->IsSystemAllowed(51707));
    env.aufbau.m_Druck.SetValue(1);
    EXPECT_FALSE(s->IsSystemAllowed(51708));

    s->m_Bauart = 3;
    EXPECT_EQ(s->GetVariantCode(), 1);
    s->m_Bauart = 2;
    EXPECT_EQ(s->GetVariantCode(), 9);

    CString name;
    EXPECT_EQ(s->GetBezeichnung(name), "Abgasanlage senkrecht");
    // A value of 1 means two sections, so the name needs the position to tell them apart. When one
    // of them is the top piece, a single ordinary section is left and the number goes away again.
    env.aufbau.m_AbsSchorn.SetValue(1);
    s->SetId(2, 1);
    EXPECT_EQ(s->GetBezeichnung(name), "Abgasanlage senkrecht (2)");
    env.aufbau.m_Aufsatz.SetValue(1); // two sections, one of them the top piece
    EXPECT_EQ(s->GetBezeichnung(name), "Abgasanlage senkrecht");
    s->m_HatUeberStroem = 1;
    EXPECT_EQ(s->GetBezeichnung(name), "Abgasanlage senkrecht (Überströmöffnung)");
}

TEST_F(CSchornTest, NeededCombustionAirPressureIsKeptInTheRunRecord) {
    MakeRound(*s, 0.2, 0.01);
    s->m_WandArt.SetValue(5);
    s->m_Wdw.SetValue(0.2);
    s->ResetTotalLength();
    const CAbgasZustand in = env.State(150.0, s->m_A.GetValue());
    // The calculation creates the run record that the pressure is later written to.
    s->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    ASSERT_NE(s->GetRechnenS(0), nullptr);
    // The marker 9.0 is different from each pressure used below, so an unwanted write to the
    // record would show.
    s->GetRechnenS(0)->m_dFoerderdruckZuluft = 9.0;

    // a branch that is no junction is not asked
    CRoomProbe direct("CWaerme", "direct"), below("CWaerme", "below");
    direct.pressure = 4.0;
    s->SetBranch(&direct);
    // Neither -1 nor -7 is an answer of the probes, so unchanged values prove that nothing was
    // handed up.
    double p = -1.0;
    int room = -7;
    s->GetRoomPressure(&p, &room, 0);
    EXPECT_EQ(direct.asked, 0);
    EXPECT_EQ(p, -1.0);
    EXPECT_EQ(s->GetRechnenS(0)->m_dFoerderdruckZuluft, 9.0);

    // below a junction the pressure is handed up and kept in the pressure condition's record
    CAbzweige j;
    below.pressure = 3.5;
    below.raum = 2;
    j.SetBranch(&below);
    s->SetBranch(&j);
    s->GetRoomPressure(&p, &room, 0);
    EXPECT_EQ(p, 3.5);
    EXPECT_EQ(room, 2);
    EXPECT_EQ(s->GetRechnenS(0)->m_dFoerderdruckZuluft, 3.5);
    EXPECT_EQ(s->GetRechnenV(0)->m_dFoerderdruckZuluft, 0.0);
    // a run without a record is an invalid index
    EXPECT_THROW(s->GetRoomPressure(&p, &room, 3), CInvalidArgException);
    // The section belongs to the fixture and outlives the local junction and probes. Without
    // unlinking it would keep pointers to destroyed objects.
    s->UnlinkAll();
    j.UnlinkAll();
}

TEST_F(CSchornTest, InsulationMeasureByTheAnnularGap) {
    // The gap is half the difference between shaft and flue diameter: (0.20 - 0.10) / 2 = 0.05 in
    // the first row. A concentric section needs more room than a flue in a shaft: 0.049 gives
    // nothing there, while 0.02 is enough for 0.015 in a shaft.
    struct Case {
        int config;
        double shaft;
        double expected; // 0: unchanged
    } cases[] = {
        {0x130, 0.20, 0.015}, // concentric, gap exactly 0.05
        {0x130, 0.198, 0.0},  // 0.049: no room
        {0x130, 0.26, 0.03},  // 0.08
        {0x110, 0.14, 0.015}, // in a shaft, 0.02
        {0x120, 0.16, 0.03},  // 0.03
        {0x110, 0.128, 0.0},  // 0.014
    };
    for (const Case &c : cases) {
        env.aufbau.m_Config.SetValue(static_cast<short>(c.config));
        s->m_Dh.SetValue(0.1);
        // Without a wall thickness the outer diameter equals m_Dh, so the gaps noted in the table
        // hold.
        s->m_DickeInnen.SetValue(0.0);
        s->m_QFormSchacht.SetValue(QF_RUND);
        s->m_DhSchacht.SetValue(c.shaft);
        // No case yields 0.007, so it shows when the measure was not applied. It is set anew in
        // each round because the previous case may have changed it.
        s->m_DickeDaemm.SetValue(0.007);
        s->ImproveInsulation();
        EXPECT_DOUBLE_EQ(s->m_DickeDaemm.GetValue(), c.expected == 0.0 ? 0.007 : c.expected)
            << std::hex << c.config << " " << c.shaft;
    }
}

TEST_F(CSchornTest, ValueLinesOfACalculatedSection) {
    MakeRound(*s, 0.2, 0.01);
    s->m_WandArt.SetValue(5);
    s->m_Wdw.SetValue(0.2);
    s->ResetTotalLength();
    s->SetId(1, 1);
    const CAbgasZustand in = env.State(150.0, s->m_A.GetValue());
    s->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    auto list = [&](int flag) {
        std::vector<std::string> labels;
        int cookie = 0;
        CString label, value, unit;
        // The cookie carries the position from one call to the next. The bound of 40 ends the loop
        // if the listing never reports its end.
        while (s->GetValueLines(cookie, label, value, unit, 0, flag) && labels.size() < 40)
            labels.push_back(label.str() + "=" + value.str() + " " + unit.str());
        return labels;
    };
    EXPECT_TRUE(list(0).empty()); // not checked
    s->SetOwnerStatus(VRQ_OK);
    std::vector<std::string> lines = list(0);
    ASSERT_EQ(lines.size(), 18u);
    const CRechnen &p = *s->GetRechnenS(0);
    EXPECT_EQ(lines[1].substr(0, 2), "L=");
    EXPECT_EQ(lines[4], "= "); // round: no second width
    // The expected texts are formatted from the run records instead of fixed numbers: Lpb from the
    // V record, PH and PR from the S record.
    EXPECT_EQ(lines[5], CString::Formatted("Lpb=%.1f m", s->GetRechnenV(0)->m_Lk.GetValue()).str());
    EXPECT_EQ(lines[16], CString::Formatted("PH=%.2f Pa", RoundTo(p.m_PH.GetValue(), 100)).str());
    EXPECT_EQ(lines[17], CString::Formatted("PR=%.2f Pa", RoundTo(p.m_PR.GetValue(), 100)).str());
    EXPECT_EQ(list(1)[5], "Lpb=*.** m"); // results not current
    // The decimal sign is a global read while the lines are formatted, so it is put back right
    // after the one listing that uses it.
    sDecimal = ",";
    EXPECT_NE(list(0)[16].find(','), std::string::npos);
    sDecimal = ".";
    // in multiple occupancy the listing ends after Alpha(a)
    env.doc.m_bMulti = true;
    lines = list(0);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[7].substr(0, 9), "Alpha(a)=");
}

TEST_F(CSchornTest, PressurePassTakesTheSumsOverAndKeepsThemInTheRunRecord) {
    MakeRound(*s, 0.2, 0.01);
    s->m_WandArt.SetValue(5);
    s->m_Wdw.SetValue(0.2);
    s->ResetTotalLength();
    CCalcContextScope context{LF_VOLLLAST, 0};
    CAbgasZustand in = env.State(150.0, s->m_A.GetValue());
    s->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);

    // branch and continuation as the document links them once the junctions are removed
    CTestModul below("CVerb", "below"), above("CSchorn", "above");
    // The sums of the two neighbours differ, so the result tells which one was used: 11 and 5 from
    // the continuation, 7 and 3 from the branch, 18 and 8 if they were added.
    below.m_Pressure.m_dDruck[DS_SUMME_VERB] = 7.0;
    below.m_Pressure.m_dDruck[DS_SUMME_LUFT] = 3.0;
    below.m_Pressure.m_nAlleErfuellt = 1;
    above.m_Pressure.m_dDruck[DS_SUMME_VERB] = 11.0;
    above.m_Pressure.m_dDruck[DS_SUMME_LUFT] = 5.0;
    above.m_Pressure.m_nAlleErfuellt = 0;
    CAbzweige j;
    j.SetBranch(&below);
    // The junction holds one probe as its branch and the other as its successor. RemoveJunctions
    // then hangs them directly on the section, as its branch and its next element.
    CModul *root = &j;
    CModul::AppendModul(&root, &above);
    s->SetBranch(&j);
    s->RemoveJunctions();
    ASSERT_EQ(s->GetBranch(), &below);
    ASSERT_EQ(s->GetNext(), &above);

    const CAbgasZustand *R = s->CheckPressureTree(&in, 0);
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->m_dDruck[DS_SUMME_VERB], 11.0);
    EXPECT_EQ(R->m_dDruck[DS_SUMME_LUFT], 5.0); // taken over, not added
    // The continuation reports a failed condition and the branch a fulfilled one; the failure has
    // to come through.
    EXPECT_EQ(R->m_nAlleErfuellt, 0);
    const CRechnen &rec = *s->GetRechnenS(0);
    EXPECT_EQ(rec.m_dDruck2, 11.0);
    EXPECT_EQ(rec.m_dWert5, 5.0);
    EXPECT_EQ(rec.m_dDruck3, R->m_dDruck[DS_SUMME_SCHORN]);
    // Only the pressure condition's record receives the sums; the V record of the same run keeps
    // its zero.
    EXPECT_EQ(s->GetRechnenV(0)->m_dWert5, 0.0);
    s->UnlinkAll();
    j.UnlinkAll();
}

TEST_F(CSchornTest, PageCaptions) {
    // The rows show the precedence. The top piece wins even with a Y-piece present. With a
    // Y-piece, VOR or NACH follows m_HosenNorm under pressure and the position otherwise. Without
    // one, the section number is added if there are several sections or multiple occupancy.
    struct Case {
        int aufsatz, hosen, norm, druck, abs, id1;
        bool multi;
        const char *caption;
    } cases[] = {
        {1, 2, 0, 1, 1, 2, false, "Schornsteinaufsatz"},
        {0, 2, 0, 1, 1, 1, false, "Abgasanlage senkrecht, VOR Hosenstück"},
        {0, 2, 1, 1, 1, 1, false, "Abgasanlage senkrecht, NACH Hosenstück"},
        {0, 2, 0, 0, 1, 2, false, "Eingaben Schornstein; NACH Hosenstück"},
        {0, 2, 0, 0, 1, 1, false, "Eingaben Schornstein; VOR Hosenstück"},
        {0, 0, 0, 0, 0, 1, false, "Schornstein"},
        {0, 0, 0, 1, 0, 1, false, "Abgasleitung, senkrechter Abschnitt"},
        {0, 0, 0, 0, 1, 2, false, "Schornstein (Abschnitt 2)"},
        {0, 0, 0, 1, 0, 3, true, "Abgasleitung, senkrechter Abschnitt (Abschnitt 3)"},
    };
    // Every input of a row is set again in each round, so no caption depends on the row before it.
    for (const Case &c : cases) {
        s->m_IstAufsatz = c.aufsatz;
        env.aufbau.m_Hosenstueck.SetValue(static_cast<short>(c.hosen));
        env.aufbau.m_HosenNorm.SetValue(static_cast<short>(c.norm));
        env.aufbau.m_Druck.SetValue(static_cast<short>(c.druck));
        env.aufbau.m_AbsSchorn.SetValue(static_cast<short>(c.abs));
        env.doc.m_bMulti = c.multi;
        s->SetId(c.id1, 1);
        CString text;
        s->GetPageCaption(text);
        EXPECT_EQ(text, c.caption);
    }
}

} // namespace
