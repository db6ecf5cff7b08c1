#include <gtest/gtest.h>

#include <functional>

#include "model/CZeta.h"
#include "model/ModelTables.h"
#include "model/ModelTestTables.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "support/TestDocInfo.h"
#include "values/ValueTestGuards.h"

namespace {

// A document that answers the multiple-occupancy query.
class CTestDoc : public orvtest::CTestDocInfoBase {
public:
    explicit CTestDoc(bool multi) : m_bMulti(multi) {}
    bool IsMultiOccupancy() const override { return m_bMulti; }
    bool m_bMulti;
};

// The reset runs in the constructor body, when the members below have already installed the
// settings text and the document, and in the destructor body, while they are still in place.
// Member order matters too: single must exist before doc takes its address, and ui before uiScope.
class CZetaTest : public testing::Test {
protected:
    CZetaTest() { CZeta::ResetLimits(); }
    ~CZetaTest() override { CZeta::ResetLimits(); }

    orvtest::ScopedValueGlobals globals;
    orvtest::ScopedSettingsText ini{"[Global]\r\n"};
    CTestDoc single{false};
    COrvalinApp::CCurrentDocScope doc{theApp, &single};
    CRecordingUiHooks ui;
    CScopedUiHooks uiScope{&ui};
};

// Writes type, angle and count only. The entry's m_Zeta and m_dZetaStueck keep what they held, so
// a test that needs them sets them separately.
void SetEntry(CZeta &z, int i, short type, double angle, int count) {
    z.Eintrag(i).m_nTyp = type;
    z.Eintrag(i).m_Winkel.SetValue(angle);
    z.Eintrag(i).m_Anzahl.SetValue(count);
}

// ---------------------------------------------------------------- tables

TEST_F(CZetaTest, BendsFollowTheirTablesByAngleAndCount) {
    // Where the count multiplies, the table value is taken first: type 3 at 75° lies midway
    // between 0.6 and 1.0, giving 0.8, and two pieces make 1.6. Type 2 at 45° gives 0.4 each, so
    // 0.8 for two.
    struct Case {
        short type;
        double angle;
        int count;
        double zeta;
    } cases[] = {
        {1, 5.0, 3, 0.1},                                           // up to 10°: 0.1, not multiplied
        {1, 95.0, 3, 0.1},                                          // above 90° counts as angle - 90
        {1, 0.0, 2, 0.0},   {1, 20.0, 1, 0.15},                     // between 0.1 (10°) and 0.2 (30°)
        {1, 90.0, 1, 1.2},  {2, 45.0, 2, 0.8},  {2, 75.0, 1, 1.15}, // between 0.7 (60°) and 1.6 (90°)
        {3, 75.0, 2, 1.6},                                          // 0.6 -> 1.0 over 60-90°
        {3, 30.0, 1, 0.6},                                          // limited to 60°
        {4, 120.0, 1, 1.2},                                         // limited to 90°
        {6, 70.0, 3, 0.9},  {8, 90.0, 0, 0.2},                      // count 0 with a type counts as 1
    };
    for (const auto &c : cases) {
        CZeta z;
        SetEntry(z, 0, c.type, c.angle, c.count);
        EXPECT_DOUBLE_EQ(z.CalcEntryZeta(0), c.zeta) << c.type << " " << c.angle;
        // CalcEntryZeta also stores its result in the entry, unlike the static EntryZeta used in
        // the next test.
        EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), c.zeta);
    }
}

TEST_F(CZetaTest, OtherTypesTakeTheirValuePerPieceOrSteps) {
    CZeta z;
    SetEntry(z, 0, 14, 50.0, 3); // Y-piece: count 1, table E
    // the coefficient of an entry alone (as a branch reads its junction's) leaves it as it is
    EXPECT_DOUBLE_EQ(CZeta::EntryZeta(z.Eintrag(0)), 0.8);
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 3);
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.0);
    EXPECT_DOUBLE_EQ(z.CalcEntryZeta(0), 0.8);
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 1);
    // Type 9 has no angle table here: the entry's own value per piece is multiplied by the count,
    // 3 × 0.35 = 1.05.
    SetEntry(z, 1, 9, 0.0, 3);
    z.Eintrag(1).m_dZetaStueck = 0.35;
    EXPECT_DOUBLE_EQ(z.CalcEntryZeta(1), 1.05);
    // Type 25 goes up in steps without interpolation, and the upper bound belongs to the lower
    // step: 30° still gives 0.6 while 31° already gives 0.8.
    struct Step {
        double angle, zeta;
    } steps[] = {{15.0, 0.4}, {30.0, 0.6}, {31.0, 0.8}};
    for (const auto &s : steps) {
        SetEntry(z, 2, 25, s.angle, 2);
        EXPECT_DOUBLE_EQ(z.CalcEntryZeta(2), s.zeta) << s.angle;
    }
    SetEntry(z, 3, 0, 0.0, 1); // a free entry keeps the ζ the user entered
    z.Eintrag(3).m_Zeta.SetValue(2.34);
    EXPECT_DOUBLE_EQ(z.CalcEntryZeta(3), 2.34);
}

TEST_F(CZetaTest, JunctionCoefficientsOfTheStandard) {
    // In the notes below x is q1 / q2 and w is A2 / A1, so the second row has x = 0.5 / 1.0 and w
    // = 0.02 / 0.01. The last two rows have A1 or q2 equal to zero, where a division would fail;
    // both coefficients must then be 0.
    struct Case {
        double A1, A2, q1, q2, angle, z13, z23;
    } cases[] = {
        {1.0, 1.0, 1.0, 1.0, 90.0, 1.2, 0.62},
        // x = 0.5, w = 2, E = cos 45°: 0.7975 and 0.0122 by hand
        {0.01, 0.02, 0.5, 1.0, 45.0, 0.80, 0.01},
        // w below 1 counts as 1: x = 0.3, E = 0.5: -0.1868 and 0.2076
        {0.02, 0.01, 0.3, 1.0, 60.0, -0.19, 0.21},
        {0.0, 1.0, 1.0, 1.0, 90.0, 0.0, 0.0},
        {1.0, 1.0, 1.0, 0.0, 90.0, 0.0, 0.0},
    };
    // The first argument selects the entry that receives the result. Stored coefficients are
    // rounded to two decimals, which is why 0.7975 is expected as 0.80 and 0.0122 as 0.01.
    for (const auto &c : cases) {
        CZeta z;
        z.CalcZeta13(1, c.A1, c.A2, c.q1, c.q2, c.angle);
        z.CalcZeta23(2, c.A1, c.A2, c.q1, c.q2, c.angle);
        EXPECT_DOUBLE_EQ(z.Eintrag(1).m_Zeta.GetValue(), c.z13) << c.A1 << " " << c.q1;
        EXPECT_DOUBLE_EQ(z.Eintrag(2).m_Zeta.GetValue(), c.z23) << c.A1 << " " << c.q1;
        EXPECT_EQ(z.Eintrag(1).m_Anzahl.GetValue(), 1);
    }
    CZeta z;
    // Index -1 selects no entry, and the value comes back unrounded: 0.79751, where the same
    // inputs stored 0.80 above.
    EXPECT_NEAR(z.CalcZeta13(-1, 0.01, 0.02, 0.5, 1.0, 45.0), 0.79751, 1e-5); // only returned
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.0);
}

TEST_F(CZetaTest, SharpTransitionsAndTheirWarning) {
    CZeta z;
    EXPECT_DOUBLE_EQ(z.CalcTransitionLargeSmall(1.0, 0.3), 0.39);
    EXPECT_EQ(z.GetWarnFlags() & ZW_VERHAELTNIS, ZW_VERHAELTNIS);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangGK).m_nTyp, 15);
    EXPECT_DOUBLE_EQ(z.Eintrag(CZeta::kUebergangGK).m_Zeta.GetValue(), 0.39);

    // A second object, so that the ratio flag just raised on z by 0.3 cannot show up in this
    // check; a ratio of 0.5 must raise none.
    CZeta inRange;
    EXPECT_DOUBLE_EQ(inRange.CalcTransitionLargeSmall(1.0, 0.5), 0.29);
    EXPECT_EQ(inRange.GetWarnFlags(), 0);
    // If the second area is the larger one there is no narrowing, and a first area of 0 gives no
    // ratio; both cases yield 0 instead of a table value.
    EXPECT_DOUBLE_EQ(inRange.CalcTransitionLargeSmall(1.0, 1.2), 0.0);
    EXPECT_DOUBLE_EQ(inRange.CalcTransitionLargeSmall(0.0, 0.5), 0.0);

    // Here the smaller area comes first, so the ratio is first / second: 0.1 gives 0.85 and 0.7
    // gives 0.15. The result goes to its own entry, separate from the one for the opposite
    // direction.
    EXPECT_DOUBLE_EQ(z.CalcTransitionSmallLarge(0.1, 1.0), 0.85);
    EXPECT_DOUBLE_EQ(z.CalcTransitionSmallLarge(0.7, 1.0), 0.15);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangKG).m_nTyp, 17);
}

TEST_F(CZetaTest, ConicalTransitionsInterpolateInAngleAndRatio) {
    CZeta z;
    // halfway between the 10° row (0.12 at that ratio) and the 15° row (0.18)
    EXPECT_DOUBLE_EQ(z.CalcTransitionSmallLargeConical(12.5, 0.29, 1.0), 0.15);
    EXPECT_EQ(z.GetWarnFlags() & ZW_KONISCH, ZW_KONISCH);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangKG).m_nTyp, 18);
    // Edge rows: 9° lies below the 10° row and gives 0, and a ratio of 1.0 means no change of
    // area, so it gives 0 at 20° as well.
    struct Case {
        double angle, r, zeta;
    } smallLarge[] = {
        {9.0, 0.3, 0.0}, {30.0, 0.1, 0.46}, {80.0, 0.6, 0.28}, {40.0, 0.29, 0.55}, {20.0, 1.0, 0.0}};
    for (const auto &c : smallLarge)
        EXPECT_DOUBLE_EQ(CZeta::ConicalSmallLargeZeta(c.angle, c.r), c.zeta) << c.angle << " " << c.r;
    // This direction starts later: 29° still gives 0, while 40° already has a coefficient. An
    // angle as large as 120° is accepted too.
    struct Case2 {
        double angle, r, zeta;
    } largeSmall[] = {
        {29.0, 0.2, 0.0}, {40.0, 0.25, 0.05}, {90.0, 0.05, 0.19}, {90.0, 0.175, 0.18}, {120.0, 0.45, 0.14}};
    for (const auto &c : largeSmall)
        EXPECT_DOUBLE_EQ(CZeta::ConicalLargeSmallZeta(c.angle, c.r), c.zeta) << c.angle << " " << c.r;
    // The member function takes areas instead of a ratio, the larger first: 0.01 / 0.04 = 0.25 at
    // 40°, the same point as the second row above, hence again 0.05.
    CZeta gk;
    EXPECT_DOUBLE_EQ(gk.CalcTransitionLargeSmallConical(40.0, 0.04, 0.01), 0.05);
    EXPECT_EQ(gk.Eintrag(CZeta::kUebergangGK).m_nTyp, 16);
}

// ---------------------------------------------------------------- the whole list

struct SectionZeta {
    CZeta z;
    // A section with a bend pair (2 × 0.3), a junction at 90° in entry 1, and a type 9 fitting
    // whose 1.0 is set directly without a value per piece. The sums below rely on that 1.0
    // surviving the calculation.
    SectionZeta() {
        SetEntry(z, 0, 1, 45.0, 2); // 0.6
        SetEntry(z, 1, 12, 90.0, 1);
        SetEntry(z, 2, 9, 0.0, 2);
        z.Eintrag(2).m_Zeta.SetValue(1.0);
        z.m_SchallZeta.SetValue(0.3);
    }
};

TEST_F(CZetaTest, SumOfAllCoefficientsWithJunctionTransitionAndSilencer) {
    SectionZeta s;
    // A < A_t: sharp small -> large with r = 0.5 (0.3); the junction with all ratios 1
    const double sum = s.z.CalcZetaValues(0.01, 0.01, 0.02, 1.0, 1.0, 0);
    EXPECT_DOUBLE_EQ(s.z.Eintrag(1).m_Zeta.GetValue(), 1.2);
    EXPECT_DOUBLE_EQ(s.z.Eintrag(CZeta::kUebergangKG).m_Zeta.GetValue(), 0.3);
    EXPECT_EQ(s.z.Eintrag(CZeta::kUebergangKG).m_Text.GetValue(), "Übergang klein -> groß");
    EXPECT_DOUBLE_EQ(s.z.m_KGZeta.GetValue(), 0.3);
    EXPECT_DOUBLE_EQ(sum, 0.6 + 1.2 + 1.0 + 0.3 + 0.3);
    double junction = 0.0;
    // The coefficient comes back through the reference argument, and the return value tells
    // whether the section has a junction at all. It must match the 1.2 stored in entry 1.
    EXPECT_TRUE(s.z.GetJunctionZeta(junction));
    EXPECT_DOUBLE_EQ(junction, 1.2);

    // the silencer counts only when chosen; no transition asked for
    s.z.m_nSchallZetaAddieren = 0;
    EXPECT_DOUBLE_EQ(s.z.CalcZetaValues(0.01, 0.01, 0.02, 1.0, 1.0, 1), 0.6 + 1.2 + 1.0);
    // The first call had filled this entry with 0.3. The second has to clear it, or an old
    // transition would stay in the list and in later sums.
    EXPECT_EQ(s.z.Eintrag(CZeta::kUebergangKG).m_nTyp, 0);
}

TEST_F(CZetaTest, InMultipleOccupancyTheJunctionContributesNothing) {
    // Takes the place of the fixture's single-occupancy document for this test. It is declared
    // before the scope that points at it, so it outlives that scope.
    CTestDoc multi(true);
    COrvalinApp::CCurrentDocScope scope(theApp, &multi);
    SectionZeta s;
    // Neither this 0.9 nor the junction in entry 1 may reach the sum: 0.6 + 1.0 + 0.3 = 1.9. All
    // areas are equal below, so no transition adds to it.
    s.z.Eintrag(CZeta::kAbzweig).m_Zeta.SetValue(0.9); // the section's junction entry
    EXPECT_DOUBLE_EQ(s.z.CalcZetaValues(0.01, 0.01, 0.01, 1.0, 1.0, 0), 0.6 + 1.0 + 0.3);
    EXPECT_DOUBLE_EQ(s.z.Eintrag(1).m_Zeta.GetValue(), 0.0);
}

TEST_F(CZetaTest, TransitionModesConicalAndEntered) {
    CZeta z;
    // Modes left untouched give the sharp transition, as in the sum test. Mode 1 uses the cone
    // angle: the areas 0.04 and 0.01 give a ratio of 0.25, which at 40° is 0.05.
    z.m_GKModus.SetValue(1);
    z.m_GKWinkel.SetValue(40.0);
    // Mode 2 takes m_KGZeta as the user entered it, so the calculation must not overwrite it; the
    // entry still gets type 17. Together with the cone the sum is 0.05 + 0.77 = 0.82.
    z.m_KGModus.SetValue(2);
    z.m_KGZeta.SetValue(0.77);
    const double sum = z.CalcZetaValues(0.01, 0.04, 0.05, 0.0, 0.0, 0);
    EXPECT_DOUBLE_EQ(z.Eintrag(CZeta::kUebergangGK).m_Zeta.GetValue(), 0.05);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangGK).m_Text.GetValue(), "Übergang konisch");
    EXPECT_DOUBLE_EQ(z.Eintrag(CZeta::kUebergangKG).m_Zeta.GetValue(), 0.77);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangKG).m_nTyp, 17);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangKG).m_Text.GetValue(), "Übergang, Zeta manuell");
    EXPECT_DOUBLE_EQ(sum, 0.82);
    // mode 3: no transition
    z.m_GKModus.SetValue(3);
    // The areas still narrow from 0.04 to 0.01, so the missing transition comes from mode 3 and
    // not from equal areas. The 0.05 of the previous call must be gone from both the entry and
    // m_GKZeta.
    z.CalcZetaValues(0.01, 0.04, 0.01, 0.0, 0.0, 0);
    EXPECT_EQ(z.Eintrag(CZeta::kUebergangGK).m_nTyp, 0);
    EXPECT_DOUBLE_EQ(z.m_GKZeta.GetValue(), 0.0);
}

// ---------------------------------------------------------------- presets and upkeep

TEST_F(CZetaTest, PresetFittingsFromTheTable) {
    orvtest::CFakeModelTables tables;
    tables.presets = {{"Bogen 90°", "1;3;1;60;90"}, {"Revision  ", "2;20;0;0.5;0"}, {"Knick", "1;1;1;0;90"}};
    CScopedModelTables scope(&tables);
    CZeta z;
    // The arguments are type, angle, flag, kind and count; the return value is the index of the
    // filled entry, or -1. In the preset text the fields are kind mask, type, calculated or not,
    // then the angle limits. For a type that is not calculated, the fourth field is the value per
    // piece instead.
    EXPECT_EQ(z.AddPresetFitting(3, 75.0, 5, 1, 2), 0);
    const CZetaEintrag &e = z.Eintrag(0);
    EXPECT_EQ(e.m_Text.GetValue(), "Bogen 90°");
    EXPECT_EQ(e.m_nTyp, 3);
    EXPECT_EQ(e.m_nBerechnet, 1);
    EXPECT_EQ(e.m_Winkel.GetValue(), 75.0);
    // A preset angle counts as the program's proposal, not as user input.
    EXPECT_EQ(e.m_Winkel.GetState(), WS_PROGRAMM);
    EXPECT_EQ(e.m_Winkel.GetMin(), 60.0);
    EXPECT_EQ(e.m_Winkel.GetMax(), 90.0);
    EXPECT_EQ(e.m_nFlag, 5);
    EXPECT_DOUBLE_EQ(e.m_Zeta.GetValue(), 1.6);

    // With type 0 the name selects the preset, although the table pads it with blanks. Its 0.5 per
    // piece times a count of 3 gives 1.5.
    EXPECT_EQ(z.AddPresetFitting(0, 0.0, 0, 2, 3, "Revision"), 1); // by its trimmed name
    EXPECT_DOUBLE_EQ(z.Eintrag(1).m_Zeta.GetValue(), 1.5);
    EXPECT_EQ(z.AddPresetFitting(20, 0.0, 0, 1, 1), -1); // kind mask does not match
    EXPECT_EQ(z.AddPresetFitting(3, 75.0, 0, 1, 0), -1); // count 0
    // The two rejected calls used up no entry, so the next index is 2. Fittings go into entries 0
    // to 3 only; the remaining ones of the list are not offered, and a fifth fitting is refused.
    EXPECT_EQ(z.AddPresetFitting(1, 45.0, 0, 1, 1), 2);
    EXPECT_EQ(z.AddPresetFitting(1, 45.0, 0, 1, 1), 3);
    EXPECT_EQ(z.AddPresetFitting(1, 45.0, 0, 1, 1), -1); // no free entry
}

TEST_F(CZetaTest, ParseEntryOfAPresetText) {
    CZeta z;
    // Index -1 means the first free entry. Here the name comes first, followed by the same fields
    // as in the preset table; as the third number is 0, the 1.5 is a value per piece and not an
    // angle.
    EXPECT_EQ(z.ParseEntry("Abgasklappe;4;21;0;1.5;0", -1), 0);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 1.5);
    EXPECT_EQ(z.Eintrag(0).m_dZetaStueck, 1.5);
    EXPECT_EQ(z.ParseEntry("Knick;1;1;1;0;90", 2, 120.0), 2);
    EXPECT_EQ(z.Eintrag(2).m_Winkel.GetMax(), 120.0); // raised for a bend of kind != 4
    EXPECT_EQ(z.ParseEntry("Knick;4;1;1;0;90", 3, 120.0), 3);
    EXPECT_EQ(z.Eintrag(3).m_Winkel.GetMax(), 90.0);
    // Entries 0, 2 and 3 are taken, so the text lands in 1. Its type stays 0, so the entry still
    // counts as free.
    EXPECT_EQ(z.ParseEntry("kaputt", -1), 1); // a short text fills what it has
    EXPECT_EQ(z.Eintrag(1).m_nTyp, 0);
}

TEST_F(CZetaTest, YPiecePresetReusesItsEntryAndReportsAFullList) {
    CZeta z;
    EXPECT_TRUE(z.SetYPiecePreset(false, 0));
    EXPECT_EQ(z.Eintrag(0).m_nTyp, 14);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.7);
    EXPECT_EQ(z.Eintrag(0).m_Winkel.GetValue(), 45.0);
    EXPECT_EQ(z.Eintrag(0).m_Text.GetValue(), "Hosenstück");
    // The type 14 entry is converted in place instead of a second one being added. With the first
    // argument true, the second one picks the coefficient: 1 gives 0.6, 0 gives 2.6.
    EXPECT_TRUE(z.SetYPiecePreset(true, 1));
    EXPECT_EQ(z.Eintrag(0).m_nTyp, 29);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.6);
    EXPECT_EQ(z.Eintrag(0).m_Text.GetValue(), "Hosenstück nach ZVH (einfach)");
    EXPECT_TRUE(z.SetYPiecePreset(true, 0));
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 2.6);
    // After three presets only entry 0 is in use, which proves the reuse.
    EXPECT_EQ(z.FirstFreeEntry(), 1);
    z.RemoveYPiecePresets();
    EXPECT_EQ(z.FirstFreeEntry(), 0);

    // Four fittings of another type fill the list, so there is neither an entry to reuse nor a
    // free one.
    CZeta full;
    for (int i = 0; i < 4; ++i)
        SetEntry(full, i, 9, 0.0, 1);
    EXPECT_FALSE(full.SetYPiecePreset(false, 0));
    // ASSERT leaves the test when no box was shown, so boxes[0] is never read from an empty list.
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.Find("ist kein Platz mehr bei den Einzelwiderständen"), -1);
}

TEST_F(CZetaTest, YPiecePresetOnlyWhenTheSettingAsksForIt) {
    orvtest::ScopedSettingsText off("[ZETAVorEin]\r\nHose=0\r\n");
    CZeta z;
    // True means that nothing went wrong, not that an entry was made: with Hose=0 the list stays
    // empty. Without that setting, as in the test before, the preset is applied.
    EXPECT_TRUE(z.SetYPiecePreset(false, 0));
    EXPECT_EQ(z.FirstFreeEntry(), 0);
}

TEST_F(CZetaTest, MergingAndRemovingEntries) {
    CZeta a, b;
    SetEntry(a, 0, 1, 30.0, 1);
    SetEntry(a, 1, 2, 30.0, 1);
    SetEntry(b, 0, 3, 70.0, 2);
    // Limits that differ from the target entry's own, to show below that they move along with the
    // fitting.
    b.Eintrag(0).m_Winkel.SetLimits(60.0, 90.0);
    EXPECT_TRUE(a.MergeEntries(b));
    EXPECT_EQ(a.Eintrag(2).m_nTyp, 3);
    EXPECT_EQ(a.Eintrag(2).m_Anzahl.GetValue(), 2);
    EXPECT_EQ(a.Eintrag(2).m_Winkel.GetControlId(), 1151); // the slot keeps its control
    EXPECT_EQ(a.Eintrag(2).m_Winkel.GetMax(), 90.0);       // the fitting keeps its limits

    // b now holds two fittings while a has a single free entry left, so they cannot all fit. The
    // box count of 1 also shows that the earlier, successful merge reported nothing.
    SetEntry(b, 1, 4, 70.0, 1);
    EXPECT_FALSE(a.MergeEntries(b));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Zusammenführung der Abschnitte fehlgeschlagen!\nEs können nicht alle "
                                "Einzelwiderstände zusammengefasst werden.");

    // Removing moves the later fittings up: type 2 goes from entry 1 to entry 0, and entry 3
    // becomes free. Code that holds an index across this call would point at a different fitting.
    a.RemoveEntry(0);
    EXPECT_EQ(a.Eintrag(0).m_nTyp, 2);
    EXPECT_EQ(a.Eintrag(3).m_nTyp, 0);
    a.RemoveType(3); // both fittings of that type
    EXPECT_EQ(a.Eintrag(1).m_nTyp, 0);
    EXPECT_EQ(a.FirstFreeEntry(), 1);
    // The argument is the index where the search starts. The only bend left is in entry 0, so a
    // search from 1 finds none.
    EXPECT_TRUE(a.HasBendFrom(0));
    EXPECT_FALSE(a.HasBendFrom(1));
}

TEST_F(CZetaTest, ProposalsAndEdits) {
    // Replaces the fixture's settings for this test. The limits must be reset after the text is
    // installed and before the object is created, so that the flap proposals are taken from it.
    // The fixture's destructor resets them again once this text is gone.
    orvtest::ScopedSettingsText flap("[WRZ]\r\nKlappeZu=60\r\nKlappeAuf=1.1\r\n");
    CZeta::ResetLimits();
    CZeta z;
    EXPECT_EQ(z.m_KlappeZu.GetValue(), 60.0);
    EXPECT_EQ(z.m_KlappeAuf.GetValue(), 1.1);
    z.m_KlappeZu.SetValue(5.0);
    z.SetProposal(&z.m_KlappeZu);
    EXPECT_EQ(z.m_KlappeZu.GetValue(), 60.0);

    SetEntry(z, 0, 2, 60.0, 1);
    // For a coefficient the proposal is the calculated value, 0.7 for type 2 at 60°. Because it is
    // then marked as the program's, the count edit below may recompute it to 2 × 0.7 = 1.4.
    z.SetProposal(&z.Eintrag(0).m_Zeta);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.7);
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetState(), WS_PROGRAMM);
    z.Eintrag(0).m_Anzahl.SetValue(2);
    EXPECT_EQ(z.OnValueEdited(&z.Eintrag(0).m_Anzahl), 1);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 1.4);
}

TEST_F(CZetaTest, EditsOfCountAngleAndCoefficient) {
    CZeta z;
    // a fitting by value per piece, filled as a preset: the count recomputes it
    SetEntry(z, 0, 9, 0.0, 1);
    z.Eintrag(0).m_dZetaStueck = 0.35;
    // Marks the coefficient as the program's; only in that state does a later count edit replace
    // it, here with 3 × 0.35 = 1.05.
    z.SetProposal(&z.Eintrag(0).m_Zeta);
    z.Eintrag(0).m_Anzahl.SetValue(3);
    EXPECT_EQ(z.OnValueEdited(&z.Eintrag(0).m_Anzahl), 1);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 1.05);

    // a typed coefficient stays through a new count and angle
    z.Eintrag(0).m_Zeta.SetValue(0.8);
    // SetValue alone is not an edit. OnValueEdited compares the typed 0.8 with the proposal of
    // 1.05 and records it as user input.
    EXPECT_EQ(z.OnValueEdited(&z.Eintrag(0).m_Zeta), 1);
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetState(), WS_EINGABE);
    z.Eintrag(0).m_Anzahl.SetValue(2);
    z.OnValueEdited(&z.Eintrag(0).m_Anzahl);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 0.8);
    // typing the proposal itself makes it the proposal again
    z.Eintrag(0).m_Zeta.SetValue(0.7);
    // The count is 2 by now, so the proposal is 2 × 0.35 = 0.7 and equals the typed value.
    z.OnValueEdited(&z.Eintrag(0).m_Zeta);
    EXPECT_EQ(z.Eintrag(0).m_Zeta.GetState(), WS_PROGRAMM);
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetValue(), 2);

    // a free entry's coefficient is always the user's
    z.Eintrag(1).m_Zeta.SetValue(0.5);
    z.OnValueEdited(&z.Eintrag(1).m_Zeta);
    EXPECT_EQ(z.Eintrag(1).m_Zeta.GetState(), WS_EINGABE);

    // a count of 0 removes the fitting instead of counting it once
    z.Eintrag(0).m_Anzahl.SetValue(0);
    EXPECT_EQ(z.OnValueEdited(&z.Eintrag(0).m_Anzahl), 1);
    EXPECT_FALSE(z.Eintrag(0).IsUsed());
    // Clearing the fitting must not detach the row from its input control.
    EXPECT_EQ(z.Eintrag(0).m_Anzahl.GetControlId(), 1141);
    // Only the free entry's 0.5 is left; the 0.7 of the removed fitting no longer counts.
    EXPECT_DOUBLE_EQ(z.GetZetaSumme(), 0.5);

    // the flap coefficients against their proposals
    z.m_KlappeZu.SetValue(50.0);
    EXPECT_EQ(z.OnValueEdited(&z.m_KlappeZu), 1);
    EXPECT_EQ(z.m_KlappeZu.GetState(), WS_PROGRAMM);
    // The settings in this test have no flap section, so the built-in proposals apply: 50 matched
    // its proposal above, while 2.0 differs from 1.2.
    z.m_KlappeAuf.SetValue(2.0);
    EXPECT_EQ(z.OnValueEdited(&z.m_KlappeAuf), 1);
    EXPECT_EQ(z.m_KlappeAuf.GetState(), WS_EINGABE);
    // A field that needs no follow-up here returns 0, whereas the handled edits returned 1.
    EXPECT_EQ(z.OnValueEdited(&z.m_SchallDruck), 0);
}

TEST_F(CZetaTest, FittingRowsCarryTheirPrompts) {
    // Prompts belong to the rows themselves, so they are present while the list is still empty.
    CZeta z;
    EXPECT_EQ(z.Eintrag(2).m_Anzahl.GetPromptText(), "F1 = Hilfe");
    EXPECT_EQ(z.Eintrag(2).m_Text.GetPromptText(), "F1 = Hilfe, F4 = Auswahl, F6 = Bezeichnung eingeben");
    EXPECT_EQ(z.Eintrag(2).m_Zeta.GetStatusTextId(), 85);
}

TEST_F(CZetaTest, LimitsOfTheUsedEntries) {
    CZeta z;
    // Both pointers may be null, and unused entries are not checked, so an empty list passes.
    EXPECT_EQ(z.CheckLimits(nullptr, nullptr), 0);
    EXPECT_EQ(z.GetOwnerStatus(), VRQ_OK);
    SetEntry(z, 0, 9, 0.0, 12); // more than AnzZETAmax 10
    CIdList ids;
    // The id list receives the control of the offending field, here the count of entry 0, and the
    // owner status turns to an error along with it.
    EXPECT_EQ(z.CheckLimits(nullptr, &ids), 1);
    EXPECT_EQ(ids, CIdList{1141});
    EXPECT_EQ(z.GetOwnerStatus(), VRQ_FEHLER);
}

// ---------------------------------------------------------------- file record

std::vector<uint8_t> Store(CZeta &z) {
    // One Serialize serves both directions, depending on the archive's mode, which is why z is not
    // const even for writing.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    z.Serialize(ar);
    return file.Detach();
}

void Load(CZeta &z, std::vector<uint8_t> bytes, int version) {
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    // The record does not carry its own version, so it has to be set before Serialize picks the
    // fields to read.
    ar.SetDateiVersion(version);
    z.Serialize(ar);
    // Leftover bytes would mean that a version gate skipped a field that the writer had stored.
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// The record as a file of an older version holds it.
std::vector<uint8_t> StoreOld(CZeta &z, int version, const std::vector<int> &flags) {
    // The fields carry no tags, so their order and the version gates alone define the layout; both
    // must stay in step with what Serialize reads. From version 2 on, flags needs one value for
    // each of the kEintraege entries.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        z.Eintrag(i).SerializeBody(ar);
        // Old layouts repeat the warning flags after every entry, so the test can give each one a
        // different value and see which the reader keeps.
        if (version >= 2)
            ar << static_cast<int32_t>(flags[static_cast<size_t>(i)]);
        if (version >= 16)
            ar << static_cast<int32_t>(z.Eintrag(i).m_nReserve);
    }
    z.m_SchallText.Serialize(ar);
    z.m_SchallDruck.Serialize(ar);
    if (version >= 19) {
        z.m_SchallZeta.Serialize(ar);
        ar << static_cast<int32_t>(z.m_nSchallZetaAddieren);
        z.m_SchallText2.Serialize(ar);
    }
    z.m_GKModus.Serialize(ar);
    z.m_GKZeta.Serialize(ar);
    z.m_GKWinkel.Serialize(ar);
    z.m_KGModus.Serialize(ar);
    z.m_KGZeta.Serialize(ar);
    if (version >= 2)
        z.m_KGWinkel.Serialize(ar);
    ar << static_cast<int32_t>(z.GetOwnerStatus());
    if (version >= 4) {
        z.m_KlappeVorhanden.Serialize(ar);
        z.m_KlappeAuf.Serialize(ar);
        z.m_KlappeZu.Serialize(ar);
    }
    if (version >= 47) {
        z.m_KlappeText1.Serialize(ar);
        z.m_KlappeText2.Serialize(ar);
    }
    return file.Detach();
}

struct FilledZeta {
    CZeta z;
    // Uses values that differ from those of a new object, such as 0 for m_nSchallZetaAddieren
    // where the default is 1, so that a field which is skipped on reading shows up. The warning
    // flags are set after the calculation, which could otherwise change them.
    FilledZeta() {
        SetEntry(z, 0, 3, 75.0, 2);
        z.Eintrag(0).m_Text.SetValue("Bogen");
        z.Eintrag(0).m_nReserve = 7;
        z.CalcEntryZeta(0);
        z.m_SchallText.SetValue("Schalldämpfer");
        z.m_SchallDruck.SetValue(12.5);
        z.m_SchallZeta.SetValue(0.4);
        z.m_nSchallZetaAddieren = 0;
        z.m_SchallText2.SetValue("Typ A");
        z.m_KGWinkel.SetValue(20.0);
        z.m_KlappeVorhanden.SetValue(1);
        z.m_KlappeAuf.SetValue(0.9);
        z.m_KlappeText1.SetValue("Klappe");
        z.m_nWarnFlags = 0x40;
        z.SetOwnerStatus(VRQ_OK);
    }
};

TEST_F(CZetaTest, RecordRoundTripAndItsSize) {
    CZeta fresh;
    // per entry 89 bytes (with empty texts), silencer 54, two transitions 44 each, status 4,
    // flap 44, flap texts 18
    EXPECT_EQ(Store(fresh).size(), 7u * 89u + 54u + 44u + 44u + 4u + 44u + 18u);

    // The 831 bytes checked above pin the current layout; a new field changes the size and needs
    // its own version gate to keep older files readable.
    FilledZeta f;
    CZeta back;
    Load(back, Store(f.z), CArchive::kCurrentVersion);
    EXPECT_TRUE(back == f.z);
    EXPECT_EQ(back.GetWarnFlags(), 0x40);
    EXPECT_EQ(back.Eintrag(0).m_nReserve, 7);
    EXPECT_EQ(back.m_SchallText.GetValue(), "Schalldämpfer");
    f.z.Eintrag(0).m_Anzahl.SetValue(3);
    EXPECT_TRUE(back != f.z);
}

TEST_F(CZetaTest, OlderRecordsReadThroughTheirVersionGates) {
    FilledZeta f;
    const std::vector<int> flags{1, 2, 3, 4, 5, 6, 0x20};

    CZeta v1;
    // Neither the default nor the 20.0 held by the source, so the check below can tell an
    // untouched field from one that was read or reset.
    v1.m_KGWinkel.SetValue(33.0);
    Load(v1, StoreOld(f.z, 1, flags), 1);
    EXPECT_EQ(v1.GetWarnFlags(), 0);           // no flags before version 2
    EXPECT_EQ(v1.m_KGWinkel.GetValue(), 33.0); // kept
    EXPECT_EQ(v1.m_nSchallZetaAddieren, 1);    // before version 19
    EXPECT_TRUE(v1.m_SchallText2.GetValue().IsEmpty());
    EXPECT_EQ(v1.m_KlappeVorhanden.GetValue(), 0); // no flap before version 4
    EXPECT_EQ(v1.m_KlappeAuf.GetValue(), 1.2);
    EXPECT_EQ(v1.Eintrag(0).m_nReserve, 0);
    EXPECT_EQ(v1.Eintrag(0).m_nTyp, 3);
    EXPECT_EQ(v1.GetOwnerStatus(), VRQ_OK);

    // 18 and 46 are the last versions before the gates at 19 and 47, so a gate that is off by one
    // fails here.
    CZeta v18;
    Load(v18, StoreOld(f.z, 18, flags), 18);
    EXPECT_EQ(v18.GetWarnFlags(), 0x20); // the last entry's flags win
    EXPECT_EQ(v18.Eintrag(0).m_nReserve, 7);
    EXPECT_EQ(v18.m_nSchallZetaAddieren, 1);
    EXPECT_EQ(v18.m_KGWinkel.GetValue(), 20.0);
    EXPECT_EQ(v18.m_KlappeAuf.GetValue(), 0.9);
    EXPECT_TRUE(v18.m_KlappeText1.GetValue().IsEmpty()); // texts from version 47

    CZeta v46;
    Load(v46, StoreOld(f.z, 46, flags), 46);
    EXPECT_EQ(v46.m_nSchallZetaAddieren, 0);
    EXPECT_EQ(v46.m_SchallText2.GetValue(), "Typ A");
    EXPECT_TRUE(v46.m_KlappeText1.GetValue().IsEmpty());
    CZeta v47;
    Load(v47, StoreOld(f.z, 47, flags), 47);
    EXPECT_EQ(v47.m_KlappeText1.GetValue(), "Klappe");
}

TEST_F(CZetaTest, TruncatedRecordIsAnArchiveError) {
    FilledZeta f;
    std::vector<uint8_t> bytes = Store(f.z);
    bytes.resize(bytes.size() / 2);
    CZeta back;
    // Read without the Load helper, so that the expected exception is caught around Serialize
    // alone and no check for leftover bytes follows.
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST_F(CZetaTest, CopyIsIndependent) {
    FilledZeta f;
    CZeta copy(f.z);
    EXPECT_TRUE(copy == f.z);
    // Changing the copy must leave the source's text alone, and the copied entry keeps its control
    // id.
    copy.Eintrag(0).m_Text.SetValue("anders");
    EXPECT_EQ(f.z.Eintrag(0).m_Text.GetValue(), "Bogen");
    EXPECT_EQ(copy.Eintrag(0).m_Anzahl.GetControlId(), 1141);
}

} // namespace
