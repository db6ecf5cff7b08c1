/*
 * Checks how a CMuendung derives its wind pressure and the advice text from the position at the
 * roof, from nearby obstacles and from region settings. CalcWinddruck does the work and stores its
 * results, which GetWinddruck and GetHinweis then return; edits reported through OnValueEdited can
 * trigger it too. Further tests cover presets, limit checks, copying, the output listing and the
 * record layouts of several file versions. Expected pressures are 25 inland and 40 on the coast
 * unless a test replaces the settings text.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "components/CMuendung.h"
#include "model/DataObjectTestSupport.h"
#include "values/CMEinheitListe.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// Supplies the preset texts that a new CMuendung reads on construction. They hold no PL_ entries,
// so the wind pressures in these tests are the defaults.
class CMuendungTest : public testing::Test {
protected:
    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[MUENDUNG]\r\nINIT=Standard\r\nINIT-LAS=Ring 07\r\n"};
};

// Input for Place, in the order a, h, alpha, lage, region; region 0 selects the inland pressure
// and 1 the coastal one.
struct Position {
    double a, h, alpha;
    int lage, region;
};

// Only sets the values. The wind pressure stays as it was until CalcWinddruck or OnValueEdited is
// called.
void Place(CMuendung &m, const Position &p) {
    m.m_a.SetValue(p.a);
    m.m_h.SetValue(p.h);
    m.m_Alpha.SetValue(p.alpha);
    m.m_LageZuluft.SetValue(p.lage);
    m.m_Region.SetValue(p.region);
}

} // namespace

TEST_F(CMuendungTest, WindPressureFromThePositionAtTheRoof) {
    struct Case {
        Position p;
        double wd;
        const char *hinweis;
    } cases[] = {
        {{0.0, 0.0, 0.0, 0, 0}, 0.0, ""}, // inland without position data
        // steep roof: tan 45°·(2.3 - 1.0) = 1.30 m higher
        {{1.0, 0.0, 45.0, 0, 0},
         25.0,
         "Erhöhung der Abgasanlage um 1.30 m löst das Problem mit dem Winddruck."},
        {{2.3, 0.0, 45.0, 0, 0}, 0.0, ""}, // a = 2.3 is outside
        {{1.0, 0.4, 45.0, 0, 1}, 0.0, ""}, // h = 0.4 is outside
        // 40° falls into the branch that needs the supply on the opposite side: tan 40°·0.5
        {{1.5, 0.0, 40.0, 1, 0},
         25.0,
         "Erhöhung der Abgasanlage um 0.42 m löst das Problem mit dem Winddruck."},
        {{1.5, 0.0, 40.0, 0, 0}, 0.0, ""},
        {{0.9, 0.2, 30.0, 1, 0}, 0.0, ""}, // h >= 0 needs a > 1
        // 0.5 m below the ridge: x = 0.8 + 0.5·tan 30° = 1.089 > 1; Δ = tan 30°·(0.8 - 1.089)
        {{0.8, -0.5, 30.0, 1, 1},
         40.0,
         "Kürzung der Abgasanlage um 0.17 m löst das Problem mit dem Winddruck."},
        // x = 0.558: no wind pressure, the shortening is still advised
        {{0.5, -0.1, 30.0, 1, 0},
         0.0,
         "Kürzung der Abgasanlage um 0.03 m löst das Problem mit dem Winddruck."},
    };
    for (const Case &c : cases) {
        // Labels a failure with a number built from a and alpha: a = 2.3 at 45° shows as 2345.
        // Cases that differ only in the other fields share a label.
        SCOPED_TRACE(c.p.a * 1000 + c.p.alpha);
        CMuendung m;
        Place(m, c.p);
        EXPECT_EQ(m.CalcWinddruck(), c.wd);
        // The return value and the stored one must agree, and the advice is written by the same
        // call, so GetHinweis is meaningful only after it.
        EXPECT_EQ(m.GetWinddruck(), c.wd);
        EXPECT_EQ(m.GetHinweis(), c.hinweis);
    }
}

TEST_F(CMuendungTest, RegionPressuresComeFromTheSettings) {
    // Replaces the fixture's settings while this test runs; m is created afterwards so that it
    // sees the new text. The position is the steep roof case that gives 25 by default.
    ScopedSettingsText other{"[Muendung]\r\nPL_INLAND=30.5\r\nPL_KUESTE=50\r\n"};
    CMuendung m;
    Place(m, {1.0, 0.0, 45.0, 0, 0});
    EXPECT_EQ(m.CalcWinddruck(), 30.5);
    m.m_Region.SetValue(1);
    EXPECT_EQ(m.CalcWinddruck(), 50.0);
    // a design without wind pressure has none and no advice
    m.m_bOhneWinddruck = 1;
    // The flag wins over a position that gave 50 just before, and the stored pressure and advice
    // are cleared as well, so no stale result remains.
    EXPECT_EQ(m.CalcWinddruck(), 0.0);
    EXPECT_EQ(m.GetWinddruck(), 0.0);
    EXPECT_TRUE(m.GetHinweis().IsEmpty());
}

TEST_F(CMuendungTest, ObstaclesWithinFifteenMetres) {
    CMuendung m;
    // The roof position stays at its zero defaults, which alone give no wind pressure, so the 25
    // below can come only from the obstacle.
    m.m_Hindernis.SetValue(1);
    m.m_s1.SetValue(30.0);
    m.m_s2.SetValue(30.0);
    m.m_hHindernis.SetValue(20.0);
    m.m_L.SetValue(15.0);
    EXPECT_EQ(m.CalcWinddruck(), 25.0);
    EXPECT_EQ(m.m_WinkelV.GetValue(), 41.4);  // acos(15/20), to 1/10
    EXPECT_EQ(m.m_WinkelH.GetValue(), 120.0); // 2·acos(15/30)
    // Just past the limit the pressure drops to 0, yet the angles are still updated:
    // 2·acos(15.1/30) = 119.56, rounded to 119.6.
    m.m_L.SetValue(15.1);
    EXPECT_EQ(m.CalcWinddruck(), 0.0);
    EXPECT_EQ(m.m_WinkelH.GetValue(), 119.6);

    // an obstacle lower than its distance gives no elevation angle; a missing side no angle
    m.m_L.SetValue(10.0);
    m.m_s1.SetValue(20.0);
    m.m_s2.SetValue(0.0);
    // Height 5 is less than distance 10, so 10/5 = 2 has no arc cosine and the angle becomes 0.
    // For the sides, acos(10/20) gives 60° and the zero length adds nothing.
    m.m_hHindernis.SetValue(5.0);
    m.CalcAngles();
    EXPECT_EQ(m.m_WinkelV.GetValue(), 0.0);
    EXPECT_EQ(m.m_WinkelH.GetValue(), 60.0);
    // without obstacles the angles are not recalculated
    m.m_Hindernis.SetValue(0);
    // 77 is a marker that no calculation here would produce; its survival proves the angles were
    // left alone.
    m.m_WinkelH.SetValue(77.0);
    m.CalcWinddruck();
    EXPECT_EQ(m.m_WinkelH.GetValue(), 77.0);
}

TEST_F(CMuendungTest, ObstacleAnglesEachHaveTheirOwnLimit) {
    // the horizontal angle must exceed 30°, the elevation angle 10°: angles between the two
    // limits tell them apart
    struct Case {
        // Both limits must be exceeded, not just reached: 30.0 with 15.0 and 35.0 with 10.0 give
        // 0, while 30.1 with 10.1 gives 25.
        double horizontal, vertical, wd;
    } cases[] = {
        {35.0, 15.0, 25.0}, {15.0, 35.0, 0.0}, {30.0, 15.0, 0.0},
        {30.1, 10.1, 25.0}, {35.0, 10.0, 0.0}, {29.9, 35.0, 0.0},
    };
    // Well within the 15 m limit, so only the angles decide.
    const double l = 10.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << "°/" << c.vertical << "°");
        CMuendung m;
        m.m_Hindernis.SetValue(1);
        m.m_L.SetValue(l);
        // each side sees half the horizontal angle
        const double s = l / std::cos(c.horizontal / 2.0 * M_PI / 180.0);
        m.m_s1.SetValue(s);
        m.m_s2.SetValue(s);
        m.m_hHindernis.SetValue(l / std::cos(c.vertical * M_PI / 180.0));
        EXPECT_EQ(m.CalcWinddruck(), c.wd);
        EXPECT_NEAR(m.m_WinkelH.GetValue(), c.horizontal, 1e-9);
        EXPECT_NEAR(m.m_WinkelV.GetValue(), c.vertical, 1e-9);
    }
}

TEST_F(CMuendungTest, PresetsProposalsAndEdits) {
    CMuendung m;
    EXPECT_EQ(m.m_Gestaltung.GetValue(), "Standard");
    EXPECT_EQ(m.m_EintrittLuft.GetValue(), "Ring 07");
    // The code is the number in the inlet name, 7 for "Ring 07"; an empty name gives -1, as
    // checked further down.
    EXPECT_EQ(m.GetLuftCode(), 7);
    EXPECT_EQ(m.m_ZetaAustritt.GetState(), WS_PROGRAMM);
    EXPECT_EQ(m.m_a.GetStoredUnit(), EH_M);
    m.m_dZetaAustrittVorschlag = 1.5;
    m.m_dZetaEintrittVorschlag = 0.5;
    m.m_ZetaAustritt.SetValue(3.0);
    // The edit notice marks the value as entered by the user. SetProposal reverses this: it puts
    // the proposal 1.5 over the entered 3.0 and returns the state to WS_PROGRAMM.
    EXPECT_EQ(m.OnValueEdited(&m.m_ZetaAustritt), 1);
    EXPECT_EQ(m.m_ZetaAustritt.GetState(), WS_EINGABE);
    m.SetProposal(&m.m_ZetaAustritt);
    m.SetProposal(&m.m_ZetaEintritt);
    EXPECT_EQ(m.m_ZetaAustritt.GetValue(), 1.5);
    EXPECT_EQ(m.m_ZetaAustritt.GetState(), WS_PROGRAMM);
    EXPECT_EQ(m.m_ZetaEintritt.GetValue(), 0.5);
    // an edit of the position recalculates the wind pressure
    Place(m, {1.0, 0.0, 45.0, 0, 0});
    // CalcWinddruck is not called here, so the 25 shows that the notice for m_Alpha triggered it.
    m.OnValueEdited(&m.m_Alpha);
    EXPECT_EQ(m.GetWinddruck(), 25.0);

    m.m_Gestaltung.SetValue("Neu");
    m.m_EintrittLuft.SetValue("");
    EXPECT_EQ(m.GetLuftCode(), -1);
    // Writes the current names to the settings, where the next new object finds them. An inlet
    // saved as empty stays empty and does not fall back to "Ring 07".
    m.SavePresets();
    CMuendung n;
    EXPECT_EQ(n.m_Gestaltung.GetValue(), "Neu");
    EXPECT_TRUE(n.m_EintrittLuft.GetValue().IsEmpty());
}

TEST_F(CMuendungTest, ChecksOnlyWhatTheWindPressureUses) {
    CMuendung m;
    CString text;
    EXPECT_EQ(m.CheckLimits(&text, nullptr), 0);
    m.m_a.SetValue(25.0);
    // Also out of range, but without an obstacle the distance does not matter, so only id 1218 is
    // reported. Switching the obstacle on adds 1221.
    m.m_L.SetValue(300.0);
    CIdList ids;
    EXPECT_EQ(m.CheckLimits(&text, &ids), 1);
    EXPECT_NE(text.Find("Abstand First:"), -1);
    EXPECT_EQ(ids, (CIdList{1218}));
    m.m_Hindernis.SetValue(1);
    ids.clear();
    // Still 1 with two violations: the result says whether something is wrong, not how often.
    EXPECT_EQ(m.CheckLimits(&text, &ids), 1);
    EXPECT_EQ(ids, (CIdList{1218, 1221}));
    // Without wind pressure none of these inputs count, so the same bad values pass and the
    // earlier message text is emptied.
    m.m_bOhneWinddruck = 1;
    EXPECT_EQ(m.CheckLimits(&text, nullptr), 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(CMuendungTest, CopyCompareAndReset) {
    CMuendung a;
    Place(a, {0.8, -0.5, 30.0, 1, 1});
    a.CalcWinddruck();
    // Status and code are set away from their defaults to show which members a copy takes over:
    // the code is copied, the status is not.
    a.SetOwnerStatus(VRQ_FEHLER);
    a.m_GestaltungCode.SetValue(4);
    CMuendung b;
    EXPECT_TRUE(a != b);
    b.CopyFrom(a);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(b.IsEqual(a));
    EXPECT_EQ(b.GetOwnerStatus(), VRQ_UNGEPRUEFT); // not copied
    EXPECT_TRUE(b.GetHinweis().IsEmpty());         // not copied
    EXPECT_EQ(b.m_GestaltungCode.GetValue(), 4);
    // CopyFrom and the comparison cover different members: the code is copied but ignored when
    // comparing, whereas m_bVergittert counts as a difference.
    b.m_GestaltungCode.SetValue(5); // not compared
    EXPECT_FALSE(a.IsDifferent(b));
    b.m_bVergittert = 1;
    EXPECT_TRUE(a.IsDifferent(b));

    // The reset clears the position and the stored wind pressure, and it replaces the error status
    // set above with VRQ_OK.
    a.ResetToOpenOutlet();
    EXPECT_EQ(a.m_Gestaltung.GetValue(), "Offene Mündung");
    EXPECT_EQ(a.m_EintrittLuft.GetValue(), "Ring 07");
    EXPECT_EQ(a.m_a.GetValue(), 0.0);
    EXPECT_EQ(a.GetWinddruck(), 0.0);
    EXPECT_EQ(a.GetOwnerStatus(), VRQ_OK);
}

TEST_F(CMuendungTest, ListingLines) {
    CMuendung m;
    CAusgabeListe lines;
    int counter = 2;
    m.AddOutputLines(lines, counter);
    // The counter is raised by one per call, and the new value forms the line number: 3 becomes
    // "03.0.0".
    EXPECT_EQ(counter, 3);
    ASSERT_EQ(lines.GetSize(), 4);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Mündung");
    EXPECT_EQ(lines[0]->m_nArt, AZ_INFO);
    EXPECT_EQ(lines[1]->m_Bezeichnung, "Standard");
    EXPECT_EQ(lines[1]->m_Einheit, "Zeta");
    EXPECT_EQ(lines[2]->m_Einheit, "Pa");
    EXPECT_EQ(lines[3]->m_Wert1, "Inland-Region (>20km von Küste)");
    EXPECT_EQ(lines[3]->m_LineNummer, "03.0.0");

    Place(m, {0.8, -0.5, 30.0, 1, 1});
    m.m_Hindernis.SetValue(1);
    CAusgabeListe all;
    m.AddOutputLines(all, counter);
    // The four basic lines plus two blocks: a subtitle with four position rows at 4 to 8, and a
    // subtitle with three obstacle rows at 9 to 12. Without a position and an obstacle, as above,
    // both blocks are left out.
    ASSERT_EQ(all.GetSize(), 13);
    EXPECT_EQ(all[3]->m_Wert1, "Küsten-Region");
    EXPECT_EQ(all[4]->m_nArt, AZ_UNTERTITEL);
    EXPECT_EQ(all[5]->m_Einheit, "m");
    EXPECT_EQ(all[7]->m_Einheit, "°");
    EXPECT_EQ(all[8]->m_Wert1, "gegenüber liegende Seite "); // cut before "("
    EXPECT_EQ(all[9]->m_Bezeichnung, "WINDDRUCK - UMGEBUNG/HINDERNISSE");

    // no design chosen: the zeta row still has a label and keeps its values
    m.m_Gestaltung.SetValue(CString());
    m.m_ZetaAustritt.SetValue(1.5);
    CAusgabeListe ohne;
    m.AddOutputLines(ohne, counter);
    ASSERT_GE(ohne.GetSize(), 2);
    EXPECT_EQ(ohne[1]->m_nArt, AZ_WERT);
    EXPECT_EQ(ohne[1]->m_Bezeichnung, "Mündung");
    // Only the start is compared, so the number of decimals shown is left open.
    EXPECT_EQ(ohne[1]->m_Wert1.str().substr(0, 3), "1.5");
    EXPECT_EQ(ohne[1]->m_Einheit, "Zeta");
}

namespace {

// Builds the record by hand as a file of the given version would hold it. Fields are only ever
// appended: three lengths from 62, the design code from 83, the inlet name and m_bVergittert from
// 86. The order of the calls is the byte order, so it must match what the component reads.
std::vector<uint8_t> HandRecord(int version) {
    HandArchive h;
    h.I32(1).F64(0.4).F64(0.6);
    h.String("Haube").Double(0.6, 2).Double(0.4, 2).Double(1.0, 0, 0x500).Double(-0.5, 0, 0x500).Double(30.0);
    h.Short(1).Short(1).Short(1).Double(12.0, 0, 0x500).Double(60.0).Double(20.0).Double(40.0, 0, 0x300);
    if (version >= 62)
        h.Double(24.0, 0, 0x500).Double(24.0, 0, 0x500).Double(16.0, 0, 0x500);
    if (version >= 83)
        h.Short(3);
    if (version >= 86)
        h.String("Ring 09").I32(1);
    return h.Bytes();
}

} // namespace

TEST_F(CMuendungTest, RecordOfEachVersion) {
    CMuendung a;
    EXPECT_EQ(LoadObject(a, HandRecord(118)), 0u);
    EXPECT_EQ(a.m_bOhneWinddruck, 1);
    EXPECT_EQ(a.m_dZetaEintrittVorschlag, 0.4);
    EXPECT_EQ(a.m_Gestaltung.GetValue(), "Haube");
    EXPECT_EQ(a.m_h.GetValue(), -0.5);
    // The pressure comes back as written although m_bOhneWinddruck is 1. A calculation would have
    // given 0, so reading does not recalculate.
    EXPECT_EQ(a.m_Winddruck.GetValue(), 40.0);
    EXPECT_EQ(a.m_hHindernis.GetValue(), 16.0);
    EXPECT_EQ(a.m_GestaltungCode.GetValue(), 3);
    EXPECT_EQ(a.GetLuftCode(), 9);
    EXPECT_EQ(a.m_bVergittert, 1);
    // Storing gives back the same bytes, so the full layout is also the one written.
    EXPECT_EQ(StoreObject(a), HandRecord(118));

    CMuendung b; // before 62: no obstacle lengths; before 86: no inlet
    // A marker set before reading: it survives because version 61 has no obstacle lengths. m_L is
    // part of the basic record and does change, to 12.0.
    b.m_s1.SetValue(-1.0);
    EXPECT_EQ(LoadObject(b, HandRecord(61), 61), 0u);
    EXPECT_EQ(b.m_s1.GetValue(), -1.0);
    EXPECT_EQ(b.m_GestaltungCode.GetValue(), 0);
    EXPECT_EQ(b.m_EintrittLuft.GetValue(), "Ring 07");
    EXPECT_EQ(b.m_L.GetValue(), 12.0);
    CMuendung c;
    // Version 85 lies between two steps: the design code from 83 is present, while the inlet keeps
    // its preset and m_bVergittert stays 0.
    EXPECT_EQ(LoadObject(c, HandRecord(85), 85), 0u);
    EXPECT_EQ(c.m_GestaltungCode.GetValue(), 3);
    EXPECT_EQ(c.m_bVergittert, 0);
    EXPECT_EQ(c.m_EintrittLuft.GetValue(), "Ring 07");
}
