// The pipe section as data and its tables and auxiliary calculations: copy by groups,
// comparison, proposals, presets, the cross-section table QUERSCHN and the size lists of
// INNENTAB.INI, sizing, the annular gap, the resistance limit of concentric sections, the
// zones and ambient temperature, the run values and the head's pressure corrections.

#include <gtest/gtest.h>

#include <cmath>

#include "RohrTestSupport.h"
#include "components/CSchorn.h"
#include "components/CUeberStroem.h"
#include "components/CVerb.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "platform/mfc/Exceptions.h"
#include "platform/ui/UiHooks.h"
#include "support/ShippedData.h"
#include "values/CDatenbank.h"
#include "values/CQuerschnTable.h"
#include "values/CWerte.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

class CRohrTest : public testing::Test {
protected:
    RohrTestEnv env;
};

void Bind(CRohr &r, int sysnr) {
    r.m_Wand.m_Schicht[0].m_nSysNr = sysnr;
}

} // namespace

// ---------------------------------------------------------------- copy and comparison

TEST_F(CRohrTest, CopyByGroups) {
    CTestSchorn src;
    MakeRound(src, 0.2, 0.01);
    src.m_L.SetValue(5.0);
    src.m_BauartName.SetValue("System X");
    src.m_Rauigkeit.SetValue(0.002);
    src.m_Bauart = 2;
    src.m_DhSchacht.SetValue(0.3);
    src.m_Ua.SetValue(9.0);
    const CAbgasZustand in = env.State(150.0, src.m_A.GetValue());
    src.ResetTotalLength();
    src.m_pAufBauE = &env.aufbau;
    src.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    src.Calculate(&in, LF_VOLLLAST, 1, nullptr, 0);

    struct Case {
        int mask;
        bool rest, section, construction;
    } cases[] = {{2, false, true, false}, {1, false, false, true}, {-1, true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        CTestSchorn dst;
        dst.BauartListe(0).Add(std::make_unique<CBauart>());
        CRohr::s_KopieMaske = c.mask;
        dst.CopyFrom(src);
        CRohr::s_KopieMaske = ROHR_KOPIE_ALLES;
        EXPECT_EQ(dst.m_L.GetValue() == 5.0, c.rest);
        EXPECT_EQ(dst.m_Bauart == 2, c.rest);
        EXPECT_EQ(dst.GetRechnenCount(), c.rest ? 2 : 0);
        EXPECT_EQ(dst.m_Dh.GetValue() == 0.2 && dst.m_DhSchacht.GetValue() == 0.3, c.section);
        EXPECT_EQ(dst.m_Ua.GetValue(), 0.0); // never copied
        EXPECT_EQ(dst.m_BauartName.GetValue() == "System X" && dst.m_Rauigkeit.GetValue() == 0.002,
                  c.construction);
        EXPECT_EQ(dst.BauartListe(0).GetSize(), c.construction ? 0 : 1);
        if (c.rest) {
            // deep copies of the run records
            EXPECT_NE(dst.GetRechnenV(1), src.GetRechnenV(1));
            EXPECT_DOUBLE_EQ(dst.GetRechnenV(1)->m_To.GetValue(), src.GetRechnenV(1)->m_To.GetValue());
            EXPECT_TRUE(dst == src);
        }
    }
}

TEST_F(CRohrTest, ComparisonIgnoresWhatIsNotStored) {
    CVerb a, b;
    EXPECT_TRUE(a == b);
    a.m_Ua.SetValue(1.0);
    a.m_LRaum.SetValue(1.0);
    a.m_ANachbar.SetValue(0.3);
    a.m_BauartIndex[2] = 4;
    EXPECT_TRUE(a == b);
    a.m_Aufbauhoehe.SetValue(2.0);
    EXPECT_TRUE(a != b);
    b.m_Aufbauhoehe.SetValue(2.0);
    b.m_Zeta.Eintrag(1).m_Zeta.SetValue(0.3);
    EXPECT_FALSE(a == b);
    a.m_Zeta.Eintrag(1).m_Zeta.SetValue(0.3);
    a.SetUeberStroem(std::make_unique<CUeberStroem>());
    EXPECT_FALSE(a == b); // the overflow flag differs
}

// ---------------------------------------------------------------- proposals and presets

TEST_F(CRohrTest, ProposalsFromTheConstructionRecordsAndThePosition) {
    CTestSchorn s;
    s.m_pAufBauE = &env.aufbau;
    s.m_L.SetValue(4.0);
    s.m_Rauigkeit.SetValue(0.003);
    auto r1 = std::make_unique<CBauart>();
    r1->m_dRauigkeit = 0.0015;
    r1->m_dRauigkeitAussen = 0.009;
    s.BauartListe(0).Add(std::move(r1));
    s.m_BauartIndex[0] = 0;
    auto r2 = std::make_unique<CBauart>();
    r2->m_dWandDicke = 0.115;
    r2->m_dRauigkeit = 0.005;
    s.BauartListe(1).Add(std::move(r2));
    s.m_BauartIndex[1] = 0;

    s.SetProposal(&s.m_H);
    EXPECT_EQ(s.m_H.GetValue(), 4.0);
    EXPECT_EQ(s.m_H.GetState(), WS_PROGRAMM);
    s.SetProposal(&s.m_Rauigkeit);
    EXPECT_EQ(s.m_Rauigkeit.GetValue(), 0.0015);
    // the outer roughness is the inner one, also with a selected record
    s.SetProposal(&s.m_RauigkeitAussen);
    EXPECT_EQ(s.m_RauigkeitAussen.GetValue(), 0.0015);
    s.SetProposal(&s.m_DickeSchacht);
    EXPECT_EQ(s.m_DickeSchacht.GetValue(), 0.115);
    s.SetProposal(&s.m_RauigkeitSchacht);
    EXPECT_EQ(s.m_RauigkeitSchacht.GetValue(), 0.005);
    // a record whose list is not in use is no proposal
    s.m_BauartNutzen[1] = 0;
    s.m_DickeSchacht.SetValue(0.2);
    s.SetProposal(&s.m_DickeSchacht);
    EXPECT_EQ(s.m_DickeSchacht.GetValue(), 0.2);

    // outdoor length: only for a free-standing system or a top piece
    s.SetProposal(&s.m_LFrei);
    EXPECT_EQ(s.m_LFrei.GetValue(), 0.0);
    env.aufbau.m_Lage.SetValue(2);
    s.SetProposal(&s.m_LFrei);
    EXPECT_EQ(s.m_LFrei.GetValue(), 4.0);
    EXPECT_EQ(s.m_AnteilFrei.GetValue(), 100.0);
}

TEST_F(CRohrTest, DefaultConstructionKeys) {
    RohrTestEnv e("[SCHORN]\r\nDefBauArt16_A=Aufsatz\r\nDefBauArt2_FU=Feucht\r\nDefBauArt2_S=Schacht\r\n"
                  "DefBauArt2=Trocken\r\n");
    CTestSchorn s;
    s.m_pAufBauE = &e.aufbau;
    CString name;
    s.GetDefaultBauart(&name, 2, false);
    EXPECT_EQ(name, "Trocken");
    s.GetDefaultBauart(&name, 2, true);
    EXPECT_EQ(name, "Schacht");
    e.aufbau.m_Feuchte.SetValue(1);
    s.GetDefaultBauart(&name, 2, false);
    EXPECT_EQ(name, "Feucht");
    e.aufbau.m_Druck.SetValue(1);
    s.GetDefaultBauart(&name, 2, false);
    EXPECT_EQ(name, "Trocken");
    s.m_IstAufsatz = 1;
    s.GetDefaultBauart(&name, 16, false);
    EXPECT_EQ(name, "Aufsatz");
}

TEST_F(CRohrTest, TopPiecePresetAndInletAngle) {
    CTestSchorn below, top;
    MakeRound(below, 0.18, 0.0);
    top.SetBranch(&below);
    top.m_pAufBauE = &env.aufbau;
    top.InitAufsatz();
    EXPECT_EQ(top.m_L.GetValue(), 0.5);
    EXPECT_EQ(top.m_H.GetValue(), 0.5);
    EXPECT_EQ(top.m_LFrei.GetValue(), 0.5);
    EXPECT_EQ(top.m_AnteilFrei.GetValue(), 100.0);
    EXPECT_DOUBLE_EQ(top.m_Dh.GetValue(), 0.18);
    EXPECT_NEAR(top.m_A.GetValue(), M_PI * 0.18 * 0.18 / 4.0, 1e-9);
    EXPECT_EQ(top.m_WandArt.GetValue(), 6);
    EXPECT_EQ(top.GetOwnerStatus(), VRQ_OK);
    top.UnlinkAll();

    // the first section with the side inlet takes the angle; the next gets nothing
    CVerb a, b;
    a.m_HatEintritt = 1;
    b.m_HatEintritt = 1;
    double angle = 45.0;
    a.TakeInletValue(&angle);
    b.TakeInletValue(&angle);
    EXPECT_EQ(a.m_EintrittWinkel.GetValue(), 45.0);
    EXPECT_EQ(b.m_EintrittWinkel.GetValue(), 0.0);
    // a reset hands the default angle on
    CVerb c;
    c.m_EintrittReset = 1;
    angle = 0.0;
    c.TakeInletValue(&angle);
    b.TakeInletValue(&angle);
    EXPECT_EQ(b.m_EintrittWinkel.GetValue(), 60.0);
    EXPECT_EQ(c.m_EintrittReset, 0);
}

TEST_F(CRohrTest, DefaultFittingOfTheSideInlet) {
    env.aufbau.m_AbsVerb.SetValue(0);
    struct Case {
        int auswahl, druck, typ;
        double zeta;
    } cases[] = {{0, 0, ZT_ABZWEIG, 0.0}, {1, 0, 23, 0.04}, {2, 0, 23, 0.4}, {0, 1, 23, 0.04}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.auswahl);
        env.aufbau.m_Druck.SetValue(c.druck);
        CVerb v;
        v.m_pAufBauE = &env.aufbau;
        v.m_HatEintritt = 1;
        v.m_ZetaAuswahl.SetValue(c.auswahl);
        v.SetDefaultFitting();
        const CZetaEintrag &e = v.m_Zeta.Eintrag(0);
        EXPECT_EQ(e.m_nTyp, c.typ);
        EXPECT_DOUBLE_EQ(e.m_Zeta.GetValue(), c.zeta);
        EXPECT_EQ(e.m_Winkel.GetValue(), 87.0);
        EXPECT_EQ(v.m_EintrittWinkel.GetValue(), 87.0);
    }
    // a section that was checked once keeps its fittings
    CVerb checked;
    checked.m_pAufBauE = &env.aufbau;
    checked.m_HatEintritt = 1;
    checked.SetOwnerStatus(VRQ_OK);
    checked.SetDefaultFitting();
    EXPECT_EQ(checked.m_Zeta.Eintrag(0).m_nTyp, 0);
}

// ---------------------------------------------------------------- tables and sizing

TEST_F(CRohrTest, InnenTabListsTakeTheFirstOfEachKeyAndSkipWhatIsNoSize) {
    // Keys in any case, the first of a name counts, "nan" and a number beyond a double are
    // no sizes (they would leave the list unsorted).
    RohrTables t("R1=0.15\nr2=nan\nR3=1e400\nR4=0,13\nr1=0.99\nR5=0.12\nO1=0.2xinf\nO2=0.1x0.2\n");
    EXPECT_EQ(*CRohr::InnenTabRund(), (std::vector<double>{0.12, 0.13, 0.15}));
    ASSERT_EQ(CRohr::InnenTabPaare()->size(), 1u);
    EXPECT_EQ(CRohr::InnenTabPaare()->front().w2, 0.2);
}

TEST_F(CRohrTest, InnenTabListsSkipEntriesThatAreNoPositiveSizeAndReadAtMost79Characters) {
    // "abc", "-0,2", "0" and a pair with a missing or negative width are no sizes. A value is
    // read as 79 characters: a pair of 79 stays whole, one of 80 loses the last digit of its
    // second width ("x0." reads as 0) and so is no size
    const std::string kept = "0.3" + std::string(72, '0') + "x0.4"; // 79 characters
    const std::string cut = "0.2" + std::string(73, '0') + "x0.3";  // 80 characters
    RohrTables t("R1=abc\nR2=-0,2\nR3=0.14\nR4=0\nR5=0,16\nO1=0.2x-0.3\nO2=0.25\nO3=" + cut + "\nO4=" + kept +
                 "\nO5=0.1x0.2\n");
    EXPECT_EQ(*CRohr::InnenTabRund(), (std::vector<double>{0.14, 0.16}));
    ASSERT_EQ(CRohr::InnenTabPaare()->size(), 2u);
    EXPECT_EQ(CRohr::InnenTabPaare()->front().w2, 0.2);
    EXPECT_EQ(CRohr::InnenTabPaare()->back().w2, 0.4);
    // the choice dialog's list reads the same 79 characters
    const std::vector<CString> shown = CRohr::InnenTabEntries("O");
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[2].GetLength(), 79);
    EXPECT_EQ(shown[3], CString(kept));
}

TEST_F(CRohrTest, NextSizeFromTheListsAndFromTheTable) {
    RohrTables t("R1=0.15\nR2=0,11\nR3=0.18\nR4=0.13\nQ1=0.2\nO1=0.2x0.3\nO2=0.1x0.2\n");
    ASSERT_NE(CRohr::InnenTabRund(), nullptr);
    EXPECT_EQ(*CRohr::InnenTabRund(), (std::vector<double>{0.11, 0.13, 0.15, 0.18}));
    ASSERT_EQ(CRohr::InnenTabPaare()->size(), 2u);
    EXPECT_EQ(CRohr::InnenTabPaare()->front().w1, 0.1);

    CVerb v;
    Bind(v, 51701); // no sizes in the table yet: the lists serve
    struct Case {
        double from, larger, smaller;
    } lists[] = {{0.15, 0.18, 0.13}, {0.14, 0.15, 0.13}};
    for (const Case &c : lists) {
        double d = c.from, w1 = 0, w2 = 0;
        v.GetNextQuerschnitt(0, 0, &d, &w2, &w1, false);
        EXPECT_EQ(d, c.larger);
        d = c.from;
        v.GetNextQuerschnitt(1, 0, &d, &w2, &w1, false);
        EXPECT_EQ(d, c.smaller);
    }
    double w1 = 0.15, w2 = 0.25;
    v.GetNextQuerschnitt(0, 2, nullptr, &w2, &w1, false);
    EXPECT_EQ(w1, 0.2);
    EXPECT_EQ(w2, 0.3);

    for (double s : {0.15, 0.13, 0.18})
        t.Add(51701, 0, s, 0.0, 0.001, 0, s + 0.1, 0.02);
    Case table[] = {{0.15, 0.18, 0.13}, {0.14, 0.18, 0.13}};
    for (const Case &c : table) {
        double d = c.from, a1 = 0, a2 = 0;
        v.GetNextQuerschnitt(0, 0, &d, &a2, &a1, false);
        EXPECT_EQ(d, c.larger) << c.from;
        d = c.from;
        v.GetNextQuerschnitt(1, 0, &d, &a2, &a1, false);
        EXPECT_EQ(d, c.smaller) << c.from;
    }
    EXPECT_EQ(t.db.QUERSCHN->Data().tagSelected(), t.db.QUERSCHN->tagPRIMARY.index());

    // onto the system's own size (a new system chosen): a size it has stays, one between its
    // sizes goes to the next larger, one above them to the largest, none to the smallest
    for (const auto &[from, to] : {std::pair{0.15, 0.15}, {0.14, 0.15}, {0.3, 0.18}, {0.0, 0.13}}) {
        CVerb n;
        Bind(n, 51701);
        n.m_Dh.SetValue(from);
        n.StepQuerschnitt(-1);
        EXPECT_EQ(n.m_Dh.GetValue(), to) << from;
        EXPECT_NEAR(n.m_DhSchacht.GetValue(), to + 0.1, 1e-9) << from;
    }
    // a section without a size gets the smallest size of its system both ways, with its shaft
    for (int dir : {0, 1}) {
        CVerb n;
        Bind(n, 51701);
        n.m_DickeSchacht.SetState(WS_PROGRAMM);
        n.StepQuerschnitt(dir);
        EXPECT_EQ(n.m_Dh.GetValue(), 0.13);
        EXPECT_EQ(n.m_DhSchacht.GetValue(), 0.23);
        EXPECT_EQ(n.m_DickeSchacht.GetValue(), 0.02);
    }
    // a section that is not bound finds nothing and stays
    CVerb unbound;
    unbound.StepQuerschnitt(0);
    EXPECT_EQ(unbound.m_Dh.GetValue(), 0.0);
}

TEST_F(CRohrTest, LookupsInTheCrossSectionTable) {
    RohrTables t("");
    t.Add(51701, 0, 0.13, 0.0, 0.0006, 0, 0.2, 0.03);
    t.Add(51701, 0, 0.16, 0.0, 0.0008, 0, 0.25, 0.04);
    t.Add(51702, 0, 0.13, 0.0, 0.0, 0, 0.0, 0.0);
    CTestSchorn s;
    Bind(s, 51701);
    double shaft = -1.0;
    EXPECT_EQ(s.FindNearestTableSize(0.14, &shaft), 0.13);
    EXPECT_EQ(shaft, 0.2);
    EXPECT_EQ(s.FindNearestTableSize(0.145, nullptr), 0.13); // a tie goes to the smaller size
    EXPECT_EQ(s.FindNearestTableSize(0.155, &shaft), 0.16);
    EXPECT_EQ(shaft, 0.25);
    EXPECT_EQ(s.FindNearestTableSize(0.3, nullptr), 0.16);

    // shaft from the inner size: the program's values give way to the table, entered ones stay
    s.m_Dh.SetValue(0.16);
    s.m_DickeSchacht.SetState(WS_PROGRAMM);
    s.m_DickeInnen.SetState(WS_EINGABE);
    s.m_DickeInnen.SetValue(0.001);
    EXPECT_TRUE(s.LoadShaftFromTable());
    EXPECT_EQ(s.m_DhSchacht.GetValue(), 0.25);
    EXPECT_EQ(s.m_DickeSchacht.GetValue(), 0.04);
    EXPECT_EQ(s.m_DickeInnen.GetValue(), 0.001);
    // and back: the inner size from the shaft
    s.m_Dh.SetValue(0.0);
    s.m_DhSchacht.SetValue(0.2);
    EXPECT_TRUE(s.LoadInnerFromTable());
    EXPECT_EQ(s.m_Dh.GetValue(), 0.13);
    s.m_DhSchacht.SetValue(0.21);
    EXPECT_FALSE(s.LoadInnerFromTable());

    // membership and wall thickness
    s.m_HerstellerSys = 3;
    s.m_Dh.SetValue(0.13);
    EXPECT_TRUE(s.IsQuerschnittInTable());
    s.m_Dh.SetValue(0.14);
    EXPECT_FALSE(s.IsQuerschnittInTable());
    s.m_HerstellerSys = 0;
    EXPECT_TRUE(s.IsQuerschnittInTable());
    s.m_Dh.SetValue(0.16);
    double total = 0.0, wa = 0.0;
    s.m_Bauart = 1;
    s.GetWallThicknessFromTable(&total, &wa);
    EXPECT_EQ(wa, 0.0008);
    EXPECT_DOUBLE_EQ(total, 0.085); // (0.25 - 0.16) / 2 + 0.04
    // A concentric section's fifth layer is the shaft around the gap: the system's own shaft
    // takes the shaft's wall, not the whole thickness across gap and pipe; a shaft of
    // another system keeps its thickness.
    s.m_Bauart = 3;
    for (const auto &c : {std::pair{51701, 0.04}, std::pair{0, 0.5}}) {
        s.m_Wand.m_Schicht[4].m_nSysNr = c.first;
        total = 0.5;
        s.GetWallThicknessFromTable(&total, &wa);
        EXPECT_EQ(total, c.second) << c.first;
    }
    s.m_Wand.m_Schicht[4].m_nSysNr = 0;
    EXPECT_EQ(t.db.QUERSCHN->Data().tagSelected(), t.db.QUERSCHN->tagPRIMARY.index());
}

// A shaft locked to its air-flue system follows the inner size typed, as the system pairs them;
// a shaft entered freely, or a size the system does not have, keeps the shaft as it is.
TEST_F(CRohrTest, ALockedSystemShaftFollowsTheInnerSizeTyped) {
    RohrTables t("");
    t.Add(51701, 0, 0.13, 0.0, 0.0006, 0, 0.2, 0.03);
    t.Add(51701, 0, 0.16, 0.0, 0.0008, 0, 0.25, 0.04);
    const struct {
        int frei;
        double typed, shaft, wall;
    } cases[] = {{0, 0.16, 0.25, 0.04}, {0, 0.13, 0.2, 0.03}, {1, 0.16, 0.0, 0.001}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.frei << " " << c.typed);
        CTestSchorn s;
        Bind(s, 51701);
        s.m_Bauart = 3;
        s.m_Wand.m_nLas = 3;
        s.m_SchachtFrei = c.frei;
        s.m_DickeSchacht.SetValue(0.001);
        s.m_DickeSchacht.SetState(WS_PROGRAMM);
        s.m_Dh.SetValue(c.typed);
        s.CRohr::OnValueEdited(&s.m_Dh);
        EXPECT_EQ(s.m_DhSchacht.GetValue(), c.shaft);
        EXPECT_EQ(s.m_DickeSchacht.GetValue(), c.wall);
        EXPECT_NEAR(s.m_ASchacht.GetValue(), M_PI / 4.0 * c.shaft * c.shaft, 1e-9);
        EXPECT_EQ(s.CheckInnerFitsShaft(nullptr, nullptr, nullptr).IsEmpty(), c.frei == 0);
    }
}

TEST_F(CRohrTest, EstimateFromTheMassFlow) {
    {
        RohrTables empty("");
        CVerb v;
        double d = 0, w1 = 0, w2 = 0, a = 0, u = 0;
        v.EstimateQuerschnitt(0, 0.01, &d, &w1, &w2, &a, &u);
        // A = 0.24 · 0.01^0.7, d = √(4A/π), no sizes to choose from
        EXPECT_NEAR(a, 0.009555, 5e-7);
        EXPECT_NEAR(d, 0.1103, 5e-5);
        EXPECT_NEAR(u, M_PI * d, 1e-9);
    }
    RohrTables lists("R1=0.10\nR2=0.11\nR3=0.13\n");
    CVerb v;
    v.ProposeQuerschnitt(0.01); // between 0.11 and 0.13: the nearer, 0.11
    EXPECT_EQ(v.m_Dh.GetValue(), 0.11);
    EXPECT_NEAR(v.m_A.GetValue(), M_PI * 0.11 * 0.11 / 4.0, 1e-9);
}

TEST_F(CRohrTest, AnnularGap) {
    CTestSchorn s;
    s.m_pAufBauE = &env.aufbau;
    s.m_Dh.SetValue(0.10);
    s.m_DhSchacht.SetValue(0.30);
    s.m_DickeInnen.SetValue(0.001);
    EXPECT_NEAR(s.CalcRingSpalt(), 0.099, 1e-12);
    // a Y-piece with two liners in one shaft
    env.aufbau.m_Hosenstueck.SetValue(1);
    env.aufbau.m_HosenEinsatz.SetValue(0);
    EXPECT_NEAR(s.CalcRingSpalt(), 0.049, 1e-12);
    // in a rectangular shaft two pipes leave less than one
    s.m_QFormSchacht.SetValue(2);
    s.m_Weite1Schacht.SetValue(0.40);
    s.m_Weite2Schacht.SetValue(0.30);
    const double two = s.CalcRingSpalt();
    env.aufbau.m_Hosenstueck.SetValue(0);
    const double one = s.CalcRingSpalt();
    EXPECT_NEAR(one, 0.099, 1e-12);
    EXPECT_NEAR(two, 0.099, 1e-12); // 0.40 - 2·0.10 = 0.20 is not the narrower side
    s.m_Weite1Schacht.SetValue(0.30);
    env.aufbau.m_Hosenstueck.SetValue(1);
    EXPECT_LT(s.CalcRingSpalt(), one);
    env.aufbau.m_Hosenstueck.SetValue(0);
    // shapes of the table: square shaft, rectangle and oval pipes in a round shaft
    s.m_QFormSchacht.SetValue(0);
    s.m_QForm.SetValue(2);
    s.m_Weite1.SetValue(0.06);
    s.m_Weite2.SetValue(0.08);
    EXPECT_NEAR(s.CalcRingSpalt(), (0.30 - 0.10 - 0.002) / 2.0, 1e-12);
    s.m_QForm.SetValue(3);
    EXPECT_NEAR(s.CalcRingSpalt(), (0.30 - 0.08 - 0.002) / 2.0, 1e-12);
    s.m_QForm.SetValue(7);
    EXPECT_EQ(s.CalcRingSpalt(), 0.0);

    // fit check: a gap filled exactly by the insulation fits, more does not
    s.m_QForm.SetValue(0);
    s.m_DickeDaemm.SetValue(s.CalcRingSpalt());
    CIdList ids;
    int flag = 0;
    EXPECT_EQ(s.CheckInnerFitsShaft(nullptr, &ids, &flag).str(), "");
    s.SetAirGapLayer();
    EXPECT_EQ(s.m_Wand.m_Schicht[3].m_Dicke.GetValue(), 0.0);
    s.m_DickeDaemm.SetValue(0.1);
    EXPECT_EQ(s.CheckInnerFitsShaft(nullptr, &ids, &flag).str(),
              "Innenrohr paßt nicht in den Schacht !!\r\n");
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], s.m_Dh.GetControlId());
    s.m_Bauart = 1;
    EXPECT_FALSE(s.SetCrossSection(0.10, 0, 0, 0, 0.30, 0, 0, 0));
}

// ---------------------------------------------------------------- constructions

TEST_F(CRohrTest, AConstructionOfTheShippedTablesIsTakenOverIntoTheSection) {
    ShippedDataFolder shipped;
    theDatenbank.OpenAll();
    struct Close {
        ~Close() { theDatenbank.CloseAll(); }
    } close;
    CTestSchorn s;
    s.m_Dh.SetValue(0.15);
    s.m_Wdw.SetValue(0.9);
    s.m_WandArt.SetValue(5);
    s.m_Rauigkeit.SetValue(0.003);
    s.m_Rauigkeit.SetState(WS_EINGABE);
    UpdateCrossSection(0, s.m_Dh, s.m_Weite1, s.m_Weite2, 0.001, s.m_A, s.m_U, s.m_Ua, s.m_Dha);
    // without a construction the section steps through the general size lists
    EXPECT_EQ(s.GetSysNr(), -1);
    double d = 0.15;
    s.GetNextQuerschnitt(0, 0, &d, nullptr, nullptr, false);
    EXPECT_DOUBLE_EQ(d, 0.16);

    // a section that is not there, and one that does not exist: nothing changes
    CTestSchorn before;
    before.CopyFrom(s);
    EXPECT_FALSE(s.TakeOverBauartBySysNr(4711));
    EXPECT_FALSE(s.TakeOverBauart(100000));
    EXPECT_FALSE(s.TakeOverBauartBySysNr(2, 2)); // only the inner pipe and the shaft
    EXPECT_TRUE(static_cast<const CRohr &>(s) == static_cast<const CRohr &>(before));

    // the insulated double-wall system (2): its layers, roughness and manufacturer
    ASSERT_TRUE(s.TakeOverBauartBySysNr(2));
    const SCHICHT &inner = s.m_Wand.m_Schicht[0];
    EXPECT_EQ(s.GetSysNr(), 2);
    EXPECT_EQ(inner.m_Name.GetValue(), "Stahl doppelwandig, 25 mm Mineralwolle");
    EXPECT_EQ(inner.m_nAusBauart, 1);
    EXPECT_EQ(s.m_WandArt.GetValue(), 6);
    EXPECT_EQ(s.m_SchichtModus.GetValue(), 1);
    EXPECT_DOUBLE_EQ(s.m_Rauigkeit.GetValue(), 0.001);
    EXPECT_EQ(s.m_Rauigkeit.GetState(), WS_PROGRAMM);
    EXPECT_EQ(s.m_HerstellerSys, 1);
    EXPECT_DOUBLE_EQ(s.m_Wangendicke.GetValue(), 0.0261);
    EXPECT_NEAR(s.m_Dha.GetValue(), 0.15 + 2 * 0.0261, 1e-12);
    // the cross-section stays; the system's sizes are now those of the table
    EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), 0.15);
    d = 0.15;
    s.GetNextQuerschnitt(1, 0, &d, nullptr, nullptr, false);
    EXPECT_DOUBLE_EQ(d, 0.13);
    d = 0.15;
    s.GetNextQuerschnitt(0, 0, &d, nullptr, nullptr, false);
    EXPECT_DOUBLE_EQ(d, 0.18);
    // the wall is built from the construction's layers: steel 0.6 mm, rock wool 25 mm, steel
    // 0.5 mm. At 100 degC throughout the wool conducts 0.045 W/(m K), and referred to the
    // inner diameter R = 0.15 / (2 * 0.045) * ln(0.2012 / 0.1512) = 0.4762 m2K/W; the steel
    // layers add less than 0.0001.
    CWdw wall;
    wall.CopyFrom(s.m_Wand);
    wall.CalcThermalResistance(0.15, 0.15, 0, 100.0, 1.0, 100.0, 100.0, 1.0, 0);
    EXPECT_NEAR(wall.m_Wdw.GetValue(), 0.4762, 0.0002);

    // a brick shaft for the shaft layer: its roughness goes to the shaft's
    ASSERT_TRUE(s.TakeOverBauartBySysNr(5, 4));
    EXPECT_DOUBLE_EQ(s.m_RauigkeitSchacht.GetValue(), 0.005);
    EXPECT_EQ(s.m_Wand.m_Schicht[4].m_nSysNr, 5);
    EXPECT_EQ(s.GetSysNr(), 2);
}

// The shipped concentric air-flue system chosen for the shaft of a section with a size: the
// section keeps a size the system has and takes the system's shaft for it. A section not yet
// checked moves onto the system's size (0.09 to 0.11); one checked before keeps its size, and
// the shaft follows when the system has one for it.
TEST_F(CRohrTest, AnAirFlueSystemBringsItsShaftForTheSizeTheSectionHas) {
    ShippedDataFolder shipped;
    theDatenbank.OpenAll();
    struct Close {
        ~Close() { theDatenbank.CloseAll(); }
    } close;
    const struct {
        int status;
        double from, dh, shaft;
    } cases[] = {{VRQ_UNGEPRUEFT, 0.08, 0.08, 0.125},
                 {VRQ_UNGEPRUEFT, 0.09, 0.11, 0.16},
                 {VRQ_FEHLER, 0.08, 0.08, 0.125},
                 {VRQ_FEHLER, 0.09, 0.09, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.from);
        CTestSchorn s;
        s.m_Bauart = 3;
        s.m_Dh.SetValue(c.from);
        UpdateCrossSection(0, s.m_Dh, s.m_Weite1, s.m_Weite2, 0.001, s.m_A, s.m_U, s.m_Ua, s.m_Dha);
        s.SetOwnerStatus(c.status);
        ASSERT_TRUE(s.TakeOverBauartBySysNr(10, 4));
        ASSERT_NE(s.m_Wand.m_nLas, 0);
        EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), c.dh);
        EXPECT_DOUBLE_EQ(s.m_DhSchacht.GetValue(), c.shaft);
    }
}

TEST_F(CRohrTest, WithoutListsOfTheUsersOwnTheShippedSizeListsServe) {
    ShippedDataFolder shipped;
    CRohr::LoadInnenTab();
    struct Reload {
        ~Reload() { CRohr::LoadInnenTab(); }
    } reload;
    ASSERT_NE(CRohr::InnenTabRund(), nullptr);
    ASSERT_EQ(CRohr::InnenTabRund()->size(), 19u);
    EXPECT_DOUBLE_EQ(CRohr::InnenTabRund()->front(), 0.06);
    EXPECT_DOUBLE_EQ(CRohr::InnenTabRund()->back(), 0.6);
    ASSERT_EQ(CRohr::InnenTabPaare()->size(), 7u);
    EXPECT_DOUBLE_EQ(CRohr::InnenTabPaare()->front().w2, 0.2);
    // a section without a construction steps through them
    CTestSchorn s;
    double d = 0.15, a = 0.14, b = 0.2;
    s.GetNextQuerschnitt(0, 0, &d, nullptr, nullptr, false);
    EXPECT_DOUBLE_EQ(d, 0.16);
    s.GetNextQuerschnitt(1, 2, nullptr, &b, &a, false);
    EXPECT_DOUBLE_EQ(a, 0.135);
    EXPECT_DOUBLE_EQ(b, 0.2);
}

TEST_F(CRohrTest, ResistanceLimitOfConcentricSections) {
    auto section = [](CVerb &v) {
        v.m_Bauart = 3;
        v.m_Dh.SetValue(0.1);
        SCHICHT &l = v.m_Wand.m_Schicht[0];
        l.m_Dicke.SetValue(0.01);
        l.m_nWlzRechnen = 0;
        l.m_Wdw.SetValue(0.65);
    };
    {
        CVerb v;
        section(v);
        EXPECT_FALSE(v.IsWithinGrenzWdw()); // RingSpalt 1 by default
    }
    RohrTestEnv ring("[Global]\r\nRingSpalt=0\r\n");
    CVerb v;
    section(v);
    EXPECT_TRUE(v.IsWithinGrenzWdw());
    v.m_Wand.m_Schicht[0].m_Wdw.SetValue(0.651);
    EXPECT_FALSE(v.IsWithinGrenzWdw());
    v.m_Wand.m_Schicht[0].m_Wdw.SetValue(0.65);
    v.m_Bauart = 2;
    EXPECT_FALSE(v.IsWithinGrenzWdw());
}

// ---------------------------------------------------------------- zones and ambient temperature

TEST_F(CRohrTest, AmbientTemperatureOfTheZones) {
    struct Case {
        int bauart;
        double L, aF, lF, lK, aK, expected;
    } cases[] = {
        {0, 4.0, 100.0, 1.0, 0.0, 0.0, 15.0}, // outdoors, but L_a/L = 0.25: at least 15
        {0, 4.0, 100.0, 4.0, 0.0, 0.0, -5.0}, // all outdoors
        {0, 4.0, 0.0, 0.0, 0.0, 0.0, 20.0},   // installation room
        {3, 8.0, 50.0, 5.0, 0.0, 0.0, 7.5},   // concentric: L_a 5.0 limited below by 0 only
        {3, 8.0, 100.0, 5.0, 0.0, 0.0, 0.0},
        {3, 8.0, 100.0, 5.1, 0.0, 0.0, -5.0},  // L_a above 5 m: no limit
        {0, 10.0, 20.0, 2.0, 3.0, 30.0, 10.5}, // 50 % room, 30 % cold, 20 % outdoors
    };
    for (const Case &c : cases) {
        CTestSchorn s;
        s.m_pAufBauE = &env.aufbau;
        s.m_Bauart = c.bauart;
        s.m_L.SetValue(c.L);
        s.m_AnteilFrei.SetValue(c.aF);
        s.m_LFrei.SetValue(c.lF);
        s.m_LKalt.SetValue(c.lK);
        s.m_AnteilKalt.SetValue(c.aK);
        EXPECT_DOUBLE_EQ(s.GetAmbientTemperature(false), c.expected) << c.bauart << " " << c.lF;
        EXPECT_EQ(s.GetAmbientTemperature(true), -1.0);
    }
}

TEST_F(CRohrTest, ZoneBookkeeping) {
    CTestSchorn s;
    s.SetId(1, 1);
    s.m_L.SetValue(10.0);
    s.m_AnteilKalt.SetValue(30.0);
    s.m_AnteilFrei.SetValue(20.0);
    s.m_LKalt.SetValue(3.0);
    s.m_LFrei.SetValue(2.0);
    s.UpdateZoneLengths();
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 50.0);
    EXPECT_EQ(s.m_LWarm.GetValue(), 5.0);
    // the rest is the program's, whatever was entered there
    EXPECT_EQ(s.m_AnteilWarm.GetState(), WS_PROGRAMM);
    EXPECT_EQ(s.m_LWarm.GetState(), WS_PROGRAMM);
    s.m_AnteilKalt.SetValue(90.0);
    s.UpdateZoneLengths();
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 0.0);
    s.m_AnteilKalt.SetValue(30.0);
    s.UpdateZoneLengths();
    // with a ventilated installation room the remainder is the room: the warm rest the
    // program set goes, as a warm zone never entered
    env.doc.roomVentilated = 1;
    s.UpdateZoneLengths();
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 0.0);
    EXPECT_EQ(s.m_LWarm.GetValue(), 0.0);
    EXPECT_EQ(s.m_AnteilWarm.GetState(), WS_EINGABE);
    EXPECT_EQ(s.m_AnteilRaum.GetValue(), 50.0);
    EXPECT_EQ(s.m_LRaum.GetValue(), 5.0);
    // a warm zone the user entered stays
    s.m_AnteilWarm.SetValue(10.0);
    s.m_LWarm.SetValue(1.0);
    s.UpdateZoneLengths();
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 10.0);
    EXPECT_EQ(s.m_AnteilRaum.GetValue(), 40.0);
    EXPECT_EQ(s.m_LRaum.GetValue(), 4.0);
    s.MergeRoomZone();
    EXPECT_EQ(s.m_LRaum.GetValue(), 4.0);
    EXPECT_EQ(s.m_AnteilWarm.GetState(), WS_EINGABE);
    env.doc.roomVentilated = 0;
    s.MergeRoomZone();
    EXPECT_EQ(s.m_LRaum.GetValue(), 0.0);
    EXPECT_EQ(s.m_LWarm.GetValue(), 5.0);
    EXPECT_EQ(s.m_AnteilWarm.GetValue(), 50.0);
    EXPECT_EQ(s.m_AnteilWarm.GetState(), WS_PROGRAMM);
    // no warm zone the program set (a top attachment, all outdoors) stays the program's
    env.doc.roomVentilated = 1;
    s.m_AnteilFrei.SetValue(100.0);
    s.m_AnteilKalt.SetValue(0.0);
    s.m_AnteilWarm.SetValue(0.0);
    s.m_LWarm.SetValue(0.0);
    s.UpdateZoneLengths();
    EXPECT_EQ(s.m_AnteilWarm.GetState(), WS_PROGRAMM);
    EXPECT_EQ(s.m_AnteilRaum.GetValue(), 0.0);
}

TEST_F(CRohrTest, WallOfAShaftConstructionFromItsLayers) {
    RohrTestEnv e("[WDW]\r\nSchichten=0\r\n");
    struct Case {
        double r5, insulation, expected;
    } cases[] = {{0.10, 0.02, 0.22}, {0.10, 0.03, 0.4}, {0.2, 0.01, 0.2}, {0.2, 0.015, 0.4}, {0.5, 0.0, 0.5}};
    for (const Case &c : cases) {
        CTestSchorn s;
        s.m_Bauart = 1;
        s.m_Dh.SetValue(0.2);
        SCHICHT &shaft = s.m_Wand.m_Schicht[4];
        shaft.m_nWlzRechnen = 0;
        shaft.m_Wdw.SetValue(c.r5);
        shaft.m_Dicke.SetValue(0.1);
        s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
        s.m_DickeDaemm.SetValue(c.insulation);
        ASSERT_TRUE(s.DeriveWallFromLayers());
        EXPECT_DOUBLE_EQ(s.m_Wdw.GetValue(), c.expected) << c.r5 << " " << c.insulation;
        EXPECT_DOUBLE_EQ(s.m_Wangendicke.GetValue(), 0.101);
        EXPECT_DOUBLE_EQ(s.m_Dha.GetValue(), 0.402);
    }
    CTestSchorn other;
    other.m_Bauart = 2;
    EXPECT_FALSE(other.DeriveWallFromLayers());
}

// ---------------------------------------------------------------- run values and corrections

TEST_F(CRohrTest, RunValuesChecksAndTheHeadsCorrections) {
    CTestSchorn s;
    s.m_pAufBauE = &env.aufbau;
    s.SetId(2, 1);
    MakeRound(s, 0.2, 0.01);
    s.m_L.SetValue(5.0);
    s.m_H.SetValue(5.0);
    s.m_WandArt.SetValue(5);
    s.m_Wdw.SetValue(0.2);
    s.m_Rauigkeit.SetValue(0.001);
    s.ResetTotalLength();
    const CAbgasZustand in = env.State(150.0, s.m_A.GetValue());
    s.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    const CRechnen &p = *s.GetRechnenS(0);
    double v = 0.0;
    ASSERT_TRUE(s.GetRunValue(false, 0, 8, &v));
    EXPECT_DOUBLE_EQ(v, p.m_PH.GetValue() - p.m_PR.GetValue());
    ASSERT_TRUE(s.GetRunValue(true, 0, 4, &v));
    EXPECT_DOUBLE_EQ(v, 0.02);
    EXPECT_FALSE(s.GetRunValue(true, 0, 11, &v));
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(s.GetRunValue(true, 1, 1, &v));

    EXPECT_DOUBLE_EQ(s.GetInnerWallTempAtExit(0), s.GetRechnenV(0)->m_Tiob.GetValue());
    EXPECT_EQ(s.GetInnerWallTempAtExit(5), -1.0);
    short row = -1;
    double t = 0, limit = 0, x = 1, y = 1;
    s.GetWallTempCheck(0, &row, &t, &limit, &x, &y);
    EXPECT_EQ(row, 1);
    EXPECT_DOUBLE_EQ(limit, p.m_Tp.GetValue() + 3.0 + 1.5 * std::log(2.0));
    EXPECT_EQ(x, 0.0);

    // minimum velocity: 0.5 · (A/0.01)^0.25 at or above the number of occupancies
    CTestSchorn w;
    w.m_A.SetValue(0.0314);
    w.m_pAufBauE = &env.aufbau;
    w.SetId(1, 1);
    double wm = 0, wMin = 0;
    w.GetVelocityCheck(0, &row, &wm, &wMin);
    EXPECT_EQ(wMin, 0.0); // no record
    s.GetVelocityCheck(0, &row, &wm, &wMin);
    EXPECT_NEAR(wMin, 0.5 * std::pow(s.m_A.GetValue() / 0.01, 0.25), 1e-12);
    EXPECT_NEAR(0.5 * std::pow(0.0314 / 0.01, 0.25), 0.666, 0.0005);
    env.aufbau.m_AnzBelegungen.SetValue(3);
    s.GetVelocityCheck(0, &row, &wm, &wMin);
    EXPECT_EQ(wMin, 0.1);

    // the head's corrections of the pressure record
    CRechnen &r = *s.GetRechnenS(0);
    const double pg = r.m_PG.GetValue(), pr = r.m_PR.GetValue(), reib = r.m_PReibung.GetValue();
    double outPg = 0, factor = 0, diff = 0;
    s.TakeVelocityChangePressure(0, &outPg, &factor, &diff);
    EXPECT_DOUBLE_EQ(outPg, pg);
    EXPECT_EQ(factor, pg < 0.0 ? 1.0 : 1.5);
    EXPECT_EQ(r.m_PG.GetValue(), 0.0);
    EXPECT_NEAR(r.m_PR.GetValue(), 1.5 * reib, 1e-12);
    EXPECT_DOUBLE_EQ(diff, r.m_PR.GetValue() - r.m_PH.GetValue());
    s.AddVelocityChangePressure(0, 2.0);
    EXPECT_NEAR(r.m_PR.GetValue(), 1.5 * reib + 3.0, 1e-12);
    s.AddVelocityChangePressure(0, -1.0);
    EXPECT_NEAR(r.m_PR.GetValue(), 1.5 * reib + 2.0, 1e-12);
    s.AddResistancePressure(0, 1.0);
    EXPECT_NEAR(r.m_PR.GetValue(), 1.5 * reib + 3.5, 1e-12);
    EXPECT_NEAR(r.m_PReibung.GetValue(), reib + 1.0, 1e-12);
    double pj = -1.0;
    s.RemoveJunctionPressure(0, &pj);
    EXPECT_EQ(pj, 0.0); // no junction fitting
    s.m_Zeta.Eintrag(0).m_nTyp = ZT_ABZWEIG;
    s.m_Zeta.Eintrag(0).m_Zeta.SetValue(0.5);
    s.RemoveJunctionPressure(0, &pj);
    const double w2 = r.m_W.GetValue() * r.m_W.GetValue();
    EXPECT_NEAR(pj, w2 * r.m_Rho.GetValue() * 0.25, 1e-12);
    EXPECT_THROW(s.AddResistancePressure(4, 1.0), CInvalidArgException);
    (void)pr;

    // the surface check of a section calculated alone counts the section's own length, as the
    // thermal iteration does
    CTestSchorn alone;
    alone.m_pAufBauE = &env.aufbau;
    alone.SetId(2, 1);
    MakeRound(alone, 0.2, 0.01);
    alone.m_L.SetValue(5.0);
    alone.m_H.SetValue(5.0);
    alone.m_WandArt.SetValue(5);
    alone.m_Wdw.SetValue(0.2);
    alone.m_Rauigkeit.SetValue(0.001);
    alone.Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(alone.GetRechnenV(0)->m_To.GetValue(), s.GetRechnenV(0)->m_To.GetValue());
    ASSERT_NO_THROW(alone.CalcOberflTemp(150.0, true, alone.GetRechnenV(0)));
    s.CalcOberflTemp(150.0, true, s.GetRechnenV(0));
    EXPECT_GT(alone.GetRechnenV(0)->m_Nu.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(alone.GetRechnenV(0)->m_Nu.GetValue(), s.GetRechnenV(0)->m_Nu.GetValue());
    EXPECT_DOUBLE_EQ(alone.GetRechnenV(0)->m_TwiE.GetValue(), s.GetRechnenV(0)->m_TwiE.GetValue());

    CTypedObArray<CRechnen> list;
    EXPECT_EQ(CRohr::AppendNewRechnen(list), 0);
    EXPECT_EQ(CRohr::AppendNewRechnen(list), 1);
}

// ---------------------------------------------------------------- entered values

TEST_F(CRohrTest, EnteredDiameterFollowsTheGeometryAndTheProductTable) {
    RohrTables t("");
    t.Add(51701, 0, 0.13, 0.0, 0.0006, 0, 0.2, 0.03);
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
    CTestSchorn s;
    s.m_pAufBauE = &env.aufbau;
    s.SetId(2, 1);
    Bind(s, 51701);
    s.m_QForm.SetValue(0);
    s.m_Wangendicke.SetValue(0.01);
    s.m_Dh.SetValue(0.13);
    s.m_DhSchacht.SetValue(0.2);
    s.m_DickeInnen.SetValue(0.001);
    s.m_DickeDaemm.SetState(WS_PROGRAMM);
    s.m_DickeDaemm.SetValue(0.0);
    s.m_BauartIndex[2] = 1;
    s.m_Bauart = 1;
    env.doc.maxSchornId = 2;
    s.m_Wand.m_Schicht[0].m_Dicke.SetState(WS_PROGRAMM);

    EXPECT_EQ(s.CRohr::OnValueEdited(&s.m_Dh), 1);
    EXPECT_NEAR(s.m_A.GetValue(), M_PI * 0.13 * 0.13 / 4.0, 1e-9); // the program's pi has 10 digits
    EXPECT_NEAR(s.m_U.GetValue(), M_PI * 0.13, 1e-9);
    EXPECT_NEAR(s.m_Dha.GetValue(), 0.15, 1e-12);
    EXPECT_TRUE(ui.boxes.empty()); // 0.13 is a size of the system
    EXPECT_NEAR(s.m_DickeDaemm.GetValue(), (0.2 - 0.13 - 0.002) / 2.0, 1e-12);
    EXPECT_NEAR(s.m_LSchacht.GetMax(), 0.39, 1e-12); // topmost section in a shaft: 3 · Dh
    EXPECT_EQ(s.m_Wand.m_Schicht[0].m_Dicke.GetValue(), 0.0006);
    EXPECT_DOUBLE_EQ(s.m_Wand.m_Schicht[4].m_Dicke.GetValue(), 0.065); // (0.2 - 0.13) / 2 + 0.03
    EXPECT_EQ(t.db.QUERSCHN->Data().tagSelected(), t.db.QUERSCHN->tagPRIMARY.index());

    // a size outside the table is reported but stays; a section below is not limited
    s.SetId(1, 1);
    s.m_Dh.SetValue(0.14);
    s.m_Wand.m_Schicht[0].m_Dicke.SetState(WS_EINGABE);
    s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.002);
    s.CRohr::OnValueEdited(&s.m_Dh);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Eingegebener Durchmesser nicht im Lieferprogramm.");
    EXPECT_EQ(s.m_Dh.GetValue(), 0.14);
    EXPECT_EQ(s.m_LSchacht.GetMax(), 9999.0);
    EXPECT_EQ(s.m_Wand.m_Schicht[0].m_Dicke.GetValue(), 0.002); // entered thickness stays
    EXPECT_EQ(t.db.QUERSCHN->Data().tagSelected(), t.db.QUERSCHN->tagPRIMARY.index());

    // system numbers below 50 and non-round shapes are not checked
    Bind(s, 49);
    s.CRohr::OnValueEdited(&s.m_Dh);
    s.m_Weite1.SetValue(0.14);
    s.m_Weite2.SetValue(0.2);
    s.m_QForm.SetValue(2);
    Bind(s, 51701);
    s.CRohr::OnValueEdited(&s.m_Weite2);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_NEAR(s.m_A.GetValue(), 0.028, 1e-12);

    // without a shaft the insulation stays
    s.m_Bauart = 0;
    s.m_DickeDaemm.SetValue(0.005);
    s.CRohr::OnValueEdited(&s.m_Weite1);
    EXPECT_EQ(s.m_DickeDaemm.GetValue(), 0.005);

    // the shaft's geometry from its own dimensions
    s.m_Bauart = 1;
    s.m_QFormSchacht.SetValue(1);
    s.m_Weite1Schacht.SetValue(0.3);
    s.m_DickeSchacht.SetValue(0.05);
    EXPECT_EQ(s.CRohr::OnValueEdited(&s.m_Weite1Schacht), 1);
    EXPECT_NEAR(s.m_ASchacht.GetValue(), 0.09, 1e-12);
    EXPECT_NEAR(s.m_USchacht.GetValue(), 1.2, 1e-12);
    EXPECT_NEAR(s.m_DhSchacht.GetValue(), 0.3, 1e-12);
    EXPECT_NE(s.m_DickeDaemm.GetValue(), 0.005);
}

TEST_F(CRohrTest, EnteredValuesAreMarkedAndZonesFollowEachOther) {
    CTestSchorn s;
    s.m_pAufBauE = &env.aufbau;
    for (CWerte *v : {static_cast<CWerte *>(&s.m_Wangendicke), static_cast<CWerte *>(&s.m_RauigkeitAussen),
                      static_cast<CWerte *>(&s.m_DickeSchacht), static_cast<CWerte *>(&s.m_RauigkeitSchacht),
                      static_cast<CWerte *>(&s.m_DickeDaemm)}) {
        v->SetState(WS_PROGRAMM);
        EXPECT_EQ(s.CRohr::OnValueEdited(v), 1);
        EXPECT_EQ(v->GetState(), WS_EINGABE);
    }

    // an entered resistance makes the wall "thickness and resistance entered"
    s.m_WandArt.SetValue(6);
    s.m_WandArt.SetState(WS_PROGRAMM);
    s.m_Wdw.SetState(WS_PROGRAMM);
    s.CRohr::OnValueEdited(&s.m_Wdw);
    EXPECT_EQ(s.m_Wdw.GetState(), WS_EINGABE);
    EXPECT_EQ(s.m_WandArt.GetValue(), 5);
    EXPECT_EQ(s.m_WandArt.GetState(), WS_EINGABE);

    // the pipe's thickness refills a program-set insulation even without a shaft kind
    s.m_Dh.SetValue(0.10);
    s.m_DhSchacht.SetValue(0.30);
    s.m_DickeInnen.SetValue(0.001);
    s.m_DickeDaemm.SetState(WS_PROGRAMM);
    s.m_BauartIndex[2] = 2;
    s.CRohr::OnValueEdited(&s.m_DickeInnen);
    EXPECT_EQ(s.m_DickeInnen.GetState(), WS_EINGABE);
    EXPECT_NEAR(s.m_DickeDaemm.GetValue(), 0.099, 1e-12);
    s.m_BauartIndex[2] = 0; // no construction record: left alone
    s.m_DickeDaemm.SetValue(0.02);
    s.CRohr::OnValueEdited(&s.m_DickeInnen);
    EXPECT_EQ(s.m_DickeDaemm.GetValue(), 0.02);

    // the outer roughness follows the inner one until it is entered itself
    s.m_RauigkeitAussen.SetState(WS_PROGRAMM);
    s.m_Rauigkeit.SetValue(0.002);
    s.CRohr::OnValueEdited(&s.m_Rauigkeit);
    EXPECT_EQ(s.m_Rauigkeit.GetState(), WS_EINGABE);
    EXPECT_EQ(s.m_RauigkeitAussen.GetValue(), 0.002);
    s.m_RauigkeitAussen.SetState(WS_EINGABE);
    s.m_Rauigkeit.SetValue(0.003);
    s.CRohr::OnValueEdited(&s.m_Rauigkeit);
    EXPECT_EQ(s.m_RauigkeitAussen.GetValue(), 0.002);

    // shares and lengths; the warm zone takes the rest
    s.m_L.SetValue(10.0);
    s.m_AnteilFrei.SetValue(30.0);
    s.CRohr::OnValueEdited(&s.m_AnteilFrei);
    EXPECT_DOUBLE_EQ(s.m_LFrei.GetValue(), 3.0);
    EXPECT_EQ(s.m_LFrei.GetState(), WS_EINGABE);
    EXPECT_EQ(s.m_AnteilFrei.GetState(), WS_EINGABE);
    s.m_LKalt.SetValue(2.0);
    s.CRohr::OnValueEdited(&s.m_LKalt);
    EXPECT_DOUBLE_EQ(s.m_AnteilKalt.GetValue(), 20.0);
    EXPECT_EQ(s.m_AnteilKalt.GetState(), WS_EINGABE);
    EXPECT_DOUBLE_EQ(s.m_LWarm.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(s.m_AnteilWarm.GetValue(), 50.0);
    // without a length the share stays
    s.m_L.SetValue(0.0);
    s.m_LFrei.SetValue(4.0);
    s.CRohr::OnValueEdited(&s.m_LFrei);
    EXPECT_EQ(s.m_AnteilFrei.GetValue(), 30.0);

    // the inlet angle goes to the first fitting; anything else is the wall's
    s.m_EintrittWinkel.SetValue(45.0);
    EXPECT_EQ(s.CRohr::OnValueEdited(&s.m_EintrittWinkel), 1);
    EXPECT_EQ(s.m_Zeta.Eintrag(0).m_Winkel.GetValue(), 45.0);
    EXPECT_EQ(s.CRohr::OnValueEdited(&s.m_H), s.m_Wand.OnValueEdited(&s.m_H));
}

// A zone value out of its range is named as the field it stands in on the geometry page: the
// warm zone and the outdoor zone's length each by their own name, not by the outdoor share's.
TEST_F(CRohrTest, AZoneOutOfRangeIsNamedAsItsField) {
    CVerb piece;
    CSchorn section;
    const struct {
        CWDouble CRohr::*value;
        double entered;
        const char *named;
    } cases[] = {
        {&CRohr::m_AnteilKalt, 120.0, "Mantelfläche Kaltbereich:"},
        {&CRohr::m_AnteilFrei, 120.0, "Mantelfläche im Freien:"},
        {&CRohr::m_AnteilWarm, 120.0, "Mantelfläche Warmbereich:"},
        {&CRohr::m_LKalt, -1.0, "gest.Länge Kaltbereich:"},
        {&CRohr::m_LFrei, -1.0, "gest.Länge im Freien:"},
        {&CRohr::m_LWarm, -1.0, "gest.Länge Warmbereich:"},
    };
    for (CRohr *r : {static_cast<CRohr *>(&piece), static_cast<CRohr *>(&section)})
        for (const auto &c : cases) {
            SCOPED_TRACE(c.named);
            CWDouble &v = r->*c.value;
            v.SetValue(c.entered);
            int flag = 0;
            const CString text = v.CheckRange(nullptr, &flag);
            EXPECT_NE(flag, 0);
            EXPECT_EQ(text.Find(c.named), 0) << text.c_str();
        }
}
