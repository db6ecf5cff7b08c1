#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "model/DataObjectTestSupport.h"
#include "resources/StringTable.h"
#include "values/CMEinheitListe.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CGrunddatenTest : public testing::Test {
protected:
    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
};

} // namespace

TEST_F(CGrunddatenTest, AirPressureAndDensityByHeightAndTemperature) {
    CGrunddaten gd;
    EXPECT_EQ(gd.m_GeoH.GetValue(), 325.0);
    EXPECT_EQ(gd.m_GeoH.GetState(), WS_PROGRAMM);
    gd.CalcAirPressure();
    // 97000·exp(-9.81·325/(288·288.15)); ρ = p/(288·288.15)
    EXPECT_NEAR(gd.GetAirPressure(), 93344.075555, 1e-5);
    EXPECT_NEAR(gd.GetAirDensity(), 1.12480088, 1e-8);
    EXPECT_EQ(gd.GetAirCaseTemperature(), 15.0);
    // case 1 at 0 °C, case 2 at -15 °C
    EXPECT_NEAR(gd.GetCasePressure(1), 93147.350342, 1e-5);
    EXPECT_NEAR(gd.GetCaseDensity(1), 1.18406846, 1e-8);
    EXPECT_NEAR(gd.GetCasePressure(2), 92928.253032, 1e-5);
    EXPECT_NEAR(gd.GetCaseDensity(2), 1.24992270, 1e-8);
    gd.SelectAirCase(2);
    EXPECT_EQ(gd.GetAirCaseTemperature(), -15.0);
    EXPECT_NEAR(gd.GetAirPressure(), 92928.253032, 1e-5);
    gd.SelectAirCase(7); // no such case: unchanged
    EXPECT_EQ(gd.GetAirCaseTemperature(), -15.0);

    gd.m_GeoH.SetValue(0.0);
    gd.CalcAirPressure();
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(gd.GetCasePressure(i), 97000.0);
}

TEST_F(CGrunddatenTest, FreshObjectHasTheDefaultTableOfEverySet) {
    CGrunddaten gd;
    const double tuh[] = {20, 20, 0}, tub[] = {15, 15, 0}, tul[] = {0, 15, 0}, tulf[] = {-15, 0, -15},
                 tuuf[] = {0, 0, -15};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(gd.m_Tuh[s].GetValue(), tuh[s]);
        EXPECT_EQ(gd.m_Tub[s].GetValue(), tub[s]);
        EXPECT_EQ(gd.m_Tul[s].GetValue(), tul[s]);
        EXPECT_EQ(gd.m_Tul_f[s].GetValue(), tulf[s]);
        EXPECT_EQ(gd.m_Tuu_f[s].GetValue(), tuuf[s]);
        EXPECT_EQ(gd.m_Tuo_f[s].GetValue(), -15.0);
        EXPECT_EQ(gd.m_Tuh[s].GetState(), WS_PROGRAMM);
    }
    EXPECT_EQ(gd.m_dTl.GetValue(), 15.0);
    EXPECT_EQ(gd.m_T3.GetValue(), -15.0);
    EXPECT_EQ(gd.m_Se.GetValue(), 1.5);
    EXPECT_EQ(gd.m_Sh.GetValue(), 0.5);
    EXPECT_EQ(gd.GetGasConstant(), 288.0);
    EXPECT_EQ(gd.GetReynoldsMin(), 2300.0);
    EXPECT_EQ(gd.GetFaktor09(), 0.9);
    EXPECT_EQ(gd.GetOwnerStatus(), VRQ_UNGEPRUEFT);
    // the last set selected at construction is set 2
    EXPECT_EQ(gd.GetCurrentDefault(GD_TUH), 0.0);
    // attributes of the geodetic height
    EXPECT_EQ(gd.m_GeoH.GetControlId(), 1064);
    EXPECT_EQ(gd.m_GeoH.GetStoredUnit(), EH_M);
    EXPECT_EQ(gd.m_GeoH.GetActionBits(), 47);
    EXPECT_EQ(gd.m_Tul_f[1].GetControlId(), 0);
}

TEST_F(CGrunddatenTest, SettingsGiveHeightLimitsDefaultsAndUnits) {
    ScopedSettingsText settings{"[Grunddaten]\r\nGeoHoehe=480\r\nTuh1=18.5\r\nm_dTl_min=-40\r\nReynoldsZahl="
                                "2000\r\n0x0430=514 # 0x0202\r\n"};
    CGrunddaten gd;
    EXPECT_EQ(gd.m_GeoH.GetValue(), 480.0);
    EXPECT_EQ(gd.GetProposedHeight(), 480.0);
    EXPECT_EQ(gd.m_Tuh[1].GetValue(), 18.5);
    EXPECT_EQ(gd.GetDefault(1, GD_TUH), 18.5);
    EXPECT_EQ(gd.m_dTl.GetMin(), -40.0);
    EXPECT_EQ(gd.GetReynoldsMin(), 2000.0);
    EXPECT_EQ(gd.m_dTl.GetShownUnit(), EH_GRAD_F); // unit memory of control 1072
}

TEST_F(CGrunddatenTest, TemperatureSetsFollowTheArrangementExceptUserValues) {
    CGrunddaten gd;
    gd.m_dTl.SetValue(10.0);
    gd.OnValueEdited(&gd.m_dTl);
    EXPECT_EQ(gd.m_dTl.GetState(), WS_EINGABE);
    gd.m_Tuh[1].SetValue(22.0);
    EXPECT_EQ(gd.OnValueEdited(&gd.m_Tuh[1]), 1);
    EXPECT_EQ(gd.OnValueEdited(&gd.m_RL), 0);
    gd.SetArrangement(2);
    EXPECT_EQ(gd.m_dTl.GetValue(), 10.0);
    EXPECT_EQ(gd.m_Tuh[1].GetValue(), 22.0);
    EXPECT_EQ(gd.GetCurrentDefault(GD_TUH), 20.0);
    gd.SetProposal(&gd.m_dTl);
    EXPECT_EQ(gd.m_dTl.GetValue(), 15.0);
    EXPECT_EQ(gd.m_dTl.GetState(), WS_PROGRAMM);
    gd.SetProposal(&gd.m_Tuh[1]);
    EXPECT_EQ(gd.m_Tuh[1].GetValue(), 20.0);
    // the make-up resets the coefficients it presets only while the program set them
    gd.m_Se.SetValue(1.1);
    gd.OnValueEdited(&gd.m_Se);
    gd.ResetProposals();
    EXPECT_EQ(gd.m_Se.GetValue(), 1.5);
    EXPECT_EQ(gd.m_Se.GetState(), WS_PROGRAMM);
}

TEST_F(CGrunddatenTest, OutletAndZoneTemperatures) {
    CGrunddaten gd;
    gd.m_Tuo[1].SetValue(-5.0);
    gd.m_Tuo_f[1].SetValue(-12.0);
    EXPECT_EQ(gd.GetAirTemperature(2, 1, 4.0), -5.0);
    EXPECT_EQ(gd.GetAirTemperature(2, 1, 6.0), -12.0);
    EXPECT_EQ(gd.GetAirTemperature(2, 0, 6.0), -5.0);
    EXPECT_EQ(gd.GetAirTemperature(0, 1, 1.0), -15.0);
    // a section of 5 m is still a short one; the next millimetre makes it long
    EXPECT_EQ(gd.GetAirTemperature(2, 1, 5.0), -5.0);
    EXPECT_EQ(gd.GetAirTemperature(2, 1, 5.001), -12.0);

    double warm = 99, cold = 99, room = 99, out = 99;
    gd.GetAmbientTemperatures(6.0, 1, 3, &warm, &cold, &room, &out);
    EXPECT_EQ(warm, 0.0);
    EXPECT_EQ(cold, -15.0); // Tuo_f[2]
    EXPECT_EQ(out, -15.0);
    gd.GetAmbientTemperatures(4.0, 0, 2, &warm, &cold, &room, &out);
    EXPECT_EQ(warm, 20.0);
    EXPECT_EQ(cold, 15.0);
    EXPECT_EQ(room, 15.0);
    EXPECT_EQ(out, 15.0); // Tul[1]
    // the zones of 5 m and of the next millimetre (class 2: the cold zone and the outlet of a
    // short section are Tuu[1] and Tul[1], of a long one Tuu_f[1] and Tuo_f[1]; class 3: Tuu[2]
    // and Tul[2], or the outlet's Tuo_f[2] for both)
    CGrunddaten zones;
    zones.m_Tuo_f[1].SetValue(-12.0);
    zones.m_Tuu[1].SetValue(3.0);
    zones.m_Tul[1].SetValue(7.0);
    zones.m_Tuu[2].SetValue(4.0);
    zones.m_Tul[2].SetValue(8.0);
    const struct {
        int arrangementClass;
        double length, cold, out;
    } limits[] = {{2, 5.0, 3.0, 7.0}, {2, 5.001, 0.0, -12.0}, {3, 5.0, 4.0, 8.0}, {3, 5.001, -15.0, -15.0}};
    for (const auto &l : limits) {
        SCOPED_TRACE(l.length);
        SCOPED_TRACE(l.arrangementClass);
        zones.GetAmbientTemperatures(l.length, 1, l.arrangementClass, &warm, &cold, &room, &out);
        EXPECT_EQ(cold, l.cold);
        EXPECT_EQ(out, l.out);
    }
    warm = 99;
    gd.GetAmbientTemperatures(4.0, 0, 7, &warm, &cold, &room, &out);
    EXPECT_EQ(warm, 99.0);

    // mode 1: no cold and warm length is the installation room, whatever else
    EXPECT_EQ(gd.GetSectionTemperature(0, 12.0, 0.0, 0.0, 3.0, 1), 15.0);
    EXPECT_EQ(gd.GetSectionTemperature(0, 0.0, 0.0, 2.0, 0.0, 1), 20.0);
    EXPECT_EQ(gd.GetSectionTemperature(3, 4.0, 2.0, 0.0, 0.0, 1), -15.0); // Tuu_f[2]
    EXPECT_EQ(gd.GetSectionTemperature(3, 2.0, 2.0, 0.0, 0.0, 1), 0.0);
    EXPECT_EQ(gd.GetSectionTemperature(0, 0.0, 0.0, 0.0, 0.0, 0), 20.0);
    EXPECT_EQ(gd.GetSectionTemperature(0, 0.0, 0.0, 0.0, 1.0, 0), 15.0);
}

TEST_F(CGrunddatenTest, RangeChecksReportTheirMessages) {
    CGrunddaten gd;
    CString text;
    EXPECT_EQ(gd.CheckLimits(&text, nullptr), 0);
    EXPECT_TRUE(text.IsEmpty());
    gd.m_dTl.SetValue(-35.0);
    gd.m_Se.SetValue(1.6);
    CIdList ids;
    EXPECT_EQ(gd.CheckLimits(&text, &ids), 1);
    EXPECT_NE(text.Find("Strömungstechnische Sicherheitszahl"), -1);
    EXPECT_NE(text.Find("Außenlufttemperatur : Wert von -30 bis 30"), -1);
    EXPECT_EQ(ids, (CIdList{1068, 1072}));
    for (double ok : {-30.0, 30.0}) {
        gd.m_dTl.SetValue(ok);
        gd.m_Se.SetValue(ok < 0 ? 1.0 : 1.5);
        EXPECT_EQ(gd.CheckLimits(nullptr, nullptr), 0);
    }
    // without a project that tells what it takes, every set the page shows is checked
    gd.m_Tuh[2].SetValue(45.0);
    ids.clear();
    EXPECT_EQ(gd.CheckLimits(&text, &ids), 1);
    EXPECT_NE(text.Find("Umgebungsluft - Warmbereich : Wert von -30.0 bis 30.0"), -1) << text.c_str();
    EXPECT_EQ(ids, (CIdList{1080}));
}

TEST_F(CGrunddatenTest, ProjectHeightIsTakenUnlessTheUserEnteredOne) {
    CGrunddaten gd;
    gd.TakeProjectHeight(-99.0, 480.0);
    EXPECT_EQ(gd.m_GeoH.GetValue(), 480.0);
    gd.TakeProjectHeight(250.0, 480.0);
    EXPECT_EQ(gd.m_GeoH.GetValue(), 250.0);
    gd.TakeProjectHeight(-99.0, -99.0);
    EXPECT_EQ(gd.m_GeoH.GetValue(), 250.0);
    gd.m_GeoH.SetValue(700.0);
    gd.OnValueEdited(&gd.m_GeoH);
    gd.SetOwnerStatus(VRQ_OK);
    gd.TakeProjectHeight(250.0, -99.0);
    EXPECT_EQ(gd.m_GeoH.GetValue(), 700.0);
    EXPECT_EQ(gd.m_GeoH.GetState(), WS_EINGABE);
    gd.SetOwnerStatus(VRQ_UNGEPRUEFT); // not yet checked: the project's height wins
    gd.TakeProjectHeight(250.0, -99.0);
    EXPECT_EQ(gd.m_GeoH.GetValue(), 250.0);
    // F2 stores the proposed height
    gd.SavePresets();
    EXPECT_EQ(theApp.GetProfileString("Grunddaten", "GeoHoehe", ""), "250.000000");
    // a height the program set otherwise (a place's height) stays when no project height is known
    gd.m_GeoH.SetValue(309.0);
    gd.m_GeoH.SetState(WS_PROGRAMM);
    gd.TakeProjectHeight(-99.0, -99.0);
    EXPECT_EQ(gd.m_GeoH.GetValue(), 309.0);
    EXPECT_EQ(gd.GetProposedHeight(), 250.0);
}

TEST_F(CGrunddatenTest, CopyAndCompare) {
    CGrunddaten a, b;
    EXPECT_TRUE(a == b);
    a.m_Tub[2].SetValue(12.0);
    EXPECT_TRUE(a != b);
    b.CopyFrom(a);
    EXPECT_TRUE(a == b);
    // pressure 0 is compared and copied, the other cases are not
    a.m_pL[1].SetValue(1.0);
    EXPECT_TRUE(a == b);
    a.SetOwnerStatus(VRQ_OK);
    EXPECT_TRUE(a != b);
    b.CopyFrom(a);
    EXPECT_EQ(b.GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(b.m_pL[1].GetValue(), 0.0);
}

TEST_F(CGrunddatenTest, PageTakeOverMarksTheDocumentAndShowsTheStatus) {
    CAufBauE aufbau;
    aufbau.m_Anordnung.SetValue(2);
    doc.m_pAufbau = &aufbau;
    CGrunddaten gd;
    CPageList pages;
    gd.CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 1);
    auto *page = dynamic_cast<CDlgGrunddaten *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 153u);
    EXPECT_EQ(page->m_nCommandId, 40006);
    EXPECT_EQ(page->m_bUeberdruck, 1);
    EXPECT_TRUE(page->GetGrunddaten() == gd);

    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Grunddaten");
    gd.ApplyDialog(&pages, &tree, item); // unchanged copy: not modified
    EXPECT_EQ(doc.modified, 0);
    EXPECT_EQ(gd.GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(item->image, VRQ_OK);

    page->GetGrunddaten().m_Se.SetValue(1.7);
    gd.ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(doc.modified, 1);
    EXPECT_EQ(gd.m_Se.GetValue(), 1.7);
    EXPECT_EQ(gd.GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(item->selectedImage, VRQ_FEHLER);
    doc.m_pAufbau = nullptr;
}

TEST_F(CGrunddatenTest, ListingEndsAfterThreeLinesWithoutLanguage) {
    CGrunddaten gd;
    CAusgabeListe lines;
    int counter = 4;
    gd.AddOutputLines(&counter, 0, lines);
    EXPECT_EQ(counter, 5);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Grunddaten der Berechnung");
    EXPECT_EQ(lines[1]->m_LineNummer, "05.0.0");
    EXPECT_EQ(lines[2]->m_Bezeichnung, "Strömungstechn. Sicherheitszahl");

    ScopedSettingsText lang{"[Global]\r\nSprachKZ=DE\r\n"};
    CAufBauE aufbau;
    aufbau.m_Feuchte.SetValue(1);
    doc.m_pAufbau = &aufbau;
    gd.CalcAirPressure();
    CAusgabeListe all;
    gd.AddOutputLines(&counter, 0, all);
    ASSERT_EQ(all.GetSize(), 15);
    EXPECT_EQ(all[5]->m_Bezeichnung, "Umgebungslufttemperaturen\"");
    EXPECT_EQ(all[6]->m_Wert1.Left(3), "-15"); // wet: the outlet's wet values
    EXPECT_EQ(all[6]->m_Einheit, gd.m_Tuo[0].GetUnitText());
    EXPECT_EQ(all[11]->m_Einheit, "Pa");
    EXPECT_EQ(all[14]->m_Bezeichnung, "Gaskonstante Außenluft");
    doc.m_pAufbau = nullptr;
}

// Where the listing shows the three sets (an edition other than the German one), an entry that is
// no number, which a calculated project can only hold where it takes nothing of it, leaves its
// cell empty; the other sets are printed.
TEST_F(CGrunddatenTest, TheListingLeavesAnEntryThatIsNoNumberEmpty) {
    ScopedSettingsText lang{"[Global]\r\nSprachKZ=PL\r\n"};
    CGrunddaten gd;
    gd.m_Tuh[1].SetValue(std::numeric_limits<double>::quiet_NaN());
    gd.CalcAirPressure();
    CAusgabeListe lines;
    int counter = 0;
    gd.AddOutputLines(&counter, 0, lines);
    const CAusgabeZeile *warm = nullptr;
    for (int i = 0; i < lines.GetSize(); ++i)
        if (lines[i]->m_Bezeichnung == LoadStringId(10105))
            warm = lines[i];
    ASSERT_NE(warm, nullptr);
    EXPECT_EQ(warm->m_Wert1, gd.m_Tuh[0].GetTrimmedText(false));
    EXPECT_TRUE(warm->m_Wert2.IsEmpty());
    EXPECT_EQ(warm->m_Wert3, gd.m_Tuh[2].GetTrimmedText(false));
    EXPECT_FALSE(warm->m_Wert1.IsEmpty());
}

namespace {

// The newest block: the values of the three sets in file order.
void NewestBlock(HandArchive &h) {
    h.Double(1.2, 0).Double(0.6, 2).Double(287.0, 0).Double(0.0).Double(800.0, 0, EH_M);
    for (int s = 0; s < 3; ++s)
        for (int stem = 0; stem < 8; ++stem)
            h.Double(10.0 * s + stem, 2, EH_GRAD_C);
}

} // namespace

TEST_F(CGrunddatenTest, RecordRoundTripsAndOlderFilesTakeDefaults) {
    CGrunddaten a;
    a.m_Tub[2].SetValue(3.0);
    a.m_GeoH.SetValue(612.0);
    a.SetOwnerStatus(VRQ_OK);
    a.CalcAirPressure();
    CGrunddaten b;
    EXPECT_EQ(LoadObject(b, StoreObject(a)), 0u);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(b.GetAirPressure(), a.GetAirPressure());
    EXPECT_EQ(b.GetCaseDensity(1), a.GetCaseDensity(1));

    // a written record: the layout of the newest version, field by field
    HandArchive h;
    h.Double(90000.0).Double(15.0, 2, EH_GRAD_C).Double(0.0, 2, EH_GRAD_C);
    NewestBlock(h);
    h.Double(1.1).Double(1.2).I32(1).Double(-15.0).Double(1.3).F64(15.0).F64(1.1).F64(90000.0);
    CGrunddaten c;
    EXPECT_EQ(LoadObject(c, h.Bytes()), 0u);
    EXPECT_EQ(c.m_GeoH.GetValue(), 800.0);
    EXPECT_EQ(c.m_Tub[2].GetValue(), 27.0);
    EXPECT_EQ(c.m_Tuo_f[1].GetValue(), 11.0);
    EXPECT_EQ(c.m_Sh.GetState(), 2);
    EXPECT_EQ(c.GetAirPressure(), 90000.0);
    EXPECT_EQ(c.GetOwnerStatus(), VRQ_OK);
    CGrunddaten rewritten;
    LoadObject(rewritten, StoreObject(c));
    EXPECT_TRUE(rewritten == c);

    // version 54: set 0 without the wet and long-section values; the rest from the defaults
    HandArchive old;
    old.Double(95000.0).Double(12.0, 0, EH_GRAD_C).Double(-2.0, 0, EH_GRAD_C);
    old.Double(-3.0, 0).Double(1.2, 0).Double(0.6, 0).Double(287.0, 0).Double(0.0).Double(100.0, 0);
    old.Double(4.0, 0).Double(5.0, 0).Double(21.0, 0).Double(16.0, 0);
    old.Double(1.1).Double(1.2).I32(1);
    CGrunddaten d;
    d.m_Tuh[1].SetValue(99.0);
    d.m_Tuo_f[0].SetState(WS_EINGABE);
    d.m_Tuo_f[0].SetValue(99.0);
    d.m_T3.SetValue(-20.0);
    EXPECT_EQ(LoadObject(d, old.Bytes(), 54), 0u);
    EXPECT_EQ(d.m_Tuo[0].GetValue(), -3.0);
    EXPECT_EQ(d.m_Tuh[0].GetValue(), 21.0);
    EXPECT_EQ(d.m_Tuh[0].GetState(), WS_EINGABE); // read with its stored state
    EXPECT_EQ(d.m_Tuh[1].GetValue(), 20.0);       // default of set 1
    EXPECT_EQ(d.m_Tuo_f[0].GetValue(), -15.0);
    EXPECT_EQ(d.m_Tuo_f[0].GetState(), WS_PROGRAMM);
    EXPECT_EQ(d.m_dTl.GetValue(), 12.0);
    EXPECT_EQ(d.m_GeoH.GetValue(), 100.0);
    EXPECT_EQ(d.m_T3.GetValue(), -20.0); // not in the file

    // values the program had set (state 2) are kept as stored, not replaced by today's defaults
    HandArchive set;
    set.Double(95000.0).Double(12.0, 2, EH_GRAD_C).Double(-2.0, 2, EH_GRAD_C);
    set.Double(-3.0, 2).Double(1.2, 2).Double(0.6, 2).Double(287.0, 2).Double(0.0).Double(100.0, 2);
    set.Double(4.0, 2).Double(5.0, 2).Double(21.0, 2).Double(16.0, 2);
    set.Double(1.1).Double(1.2).I32(1);
    CGrunddaten e;
    EXPECT_EQ(LoadObject(e, set.Bytes(), 54), 0u);
    EXPECT_EQ(e.m_dTl.GetValue(), 12.0);
    EXPECT_EQ(e.m_Tl_neb.GetValue(), -2.0);
    const double kept[][2] = {{e.m_Tuo[0].GetValue(), -3.0},
                              {e.m_Tul[0].GetValue(), 4.0},
                              {e.m_Tuu[0].GetValue(), 5.0},
                              {e.m_Tuh[0].GetValue(), 21.0},
                              {e.m_Tub[0].GetValue(), 16.0}};
    for (const auto &k : kept)
        EXPECT_EQ(k[0], k[1]);
    EXPECT_EQ(e.m_Tuh[0].GetState(), WS_PROGRAMM);
    // only the entries the file lacks are rebuilt
    EXPECT_EQ(e.m_Tuo_f[0].GetValue(), -15.0);
    EXPECT_EQ(e.m_Tul_f[0].GetValue(), -15.0);
    EXPECT_EQ(e.m_Tul[1].GetValue(), 15.0);
    EXPECT_EQ(e.m_Tuh[2].GetValue(), 0.0);
    EXPECT_EQ(e.GetCurrentDefault(GD_TUH), 0.0); // the defaults of the last arrangement, set 2
}

// The rule of what a project takes of the ambient temperatures names exactly the entries the
// accessors the calculation asks read: a section of each class (its zones at every length and in
// both modes of the head's insulation, its outlet), and a class whose outlet alone is asked, dry
// and wet. Every entry holds a number of its own, so that the numbers read tell the entries.
TEST_F(CGrunddatenTest, TheEntriesAProjectTakesAreThoseTheCalculationReads) {
    CGrunddaten gd;
    const auto number = [](int stem, int set) { return 100.0 + 10.0 * set + stem; };
    for (int set = 0; set < GD_SETS; ++set)
        for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
            gd.GetTemperatureValue(stem, set)->SetValue(number(stem, set));
    const auto entries = [&](const std::set<double> &read) {
        std::set<std::pair<int, int>> out;
        for (int set = 0; set < GD_SETS; ++set)
            for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
                if (read.count(number(stem, set)))
                    out.insert({stem, set});
        return out;
    };
    const auto taken = [](const CAmbientUse &use) {
        std::set<std::pair<int, int>> out;
        for (int set = 0; set < GD_SETS; ++set)
            for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
                if (CGrunddaten::TakesEntry(use, stem, set))
                    out.insert({stem, set});
        return out;
    };
    const double lengths[] = {0.0, 1.0, 5.0, 5.001, 20.0};
    for (int c = 0; c <= 3; ++c)
        for (const int wet : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "class " << c << (wet ? " wet" : " dry"));
            std::set<double> outlet, section;
            for (double length : lengths) {
                outlet.insert(gd.GetAirTemperature(c, wet, length));
                double w = 0, k = 0, r = 0, o = 0;
                gd.GetAmbientTemperatures(length, wet, c, &w, &k, &r, &o);
                section.insert({w, k, r, o});
                for (const int mode : {0, 1, 2})
                    for (const double lc : {0.0, 1.0})
                        for (const double lw : {0.0, 1.0})
                            for (const double lr : {0.0, 1.0})
                                section.insert(gd.GetSectionTemperature(c, length, lc, lw, lr, mode));
            }
            section.insert(outlet.begin(), outlet.end());
            CAmbientUse use;
            use.wet = wet != 0;
            use.outletClasses = 1u << c;
            EXPECT_EQ(taken(use), entries(outlet));
            use.outletClasses = 0;
            use.sectionClasses = 1u << c;
            EXPECT_EQ(taken(use), entries(section));
        }
    // the second outdoor value is read by nothing, and the page shows what a project can take
    CAmbientUse all;
    all.sectionClasses = all.outletClasses = 0xF;
    for (const bool wet : {false, true}) {
        all.wet = wet;
        for (int set = 0; set < GD_SETS; ++set) {
            EXPECT_FALSE(CGrunddaten::TakesEntry(all, GD_TUL_F, set));
            for (int stem = GD_TUO; stem <= GD_TUB; ++stem)
                if (CGrunddaten::ShownInSet(stem, set)) {
                    EXPECT_TRUE(CGrunddaten::TakesEntry(all, stem, set) || stem == (wet ? GD_TUO : GD_TUO_F))
                        << stem << " " << set;
                }
        }
    }
}

// The third air case (its temperature and density) is stored from version 105 on, before the
// selected case's values that version 108 added: a record of 104 ends without it and keeps the
// values the object had, one of 105 or 107 hands both over and is read to its end.
TEST_F(CGrunddatenTest, TheThirdAirCaseIsReadFromTheVersionThatStoresIt) {
    const struct {
        int version;
        bool stored;
    } cases[] = {{104, false}, {105, true}, {107, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        HandArchive h;
        h.Double(90000.0).Double(15.0, 2, EH_GRAD_C).Double(0.0, 2, EH_GRAD_C);
        NewestBlock(h);
        h.Double(1.1).Double(1.2).I32(1);
        if (c.stored)
            h.Double(-20.0, 1, EH_GRAD_C).Double(1.3);
        CGrunddaten gd;
        gd.m_T3.SetValue(-18.0);
        gd.CalcAirPressure();
        const double density = gd.GetCaseDensity(2);
        EXPECT_EQ(LoadObject(gd, h.Bytes(), c.version), 0u);
        EXPECT_EQ(gd.m_T3.GetValue(), c.stored ? -20.0 : -18.0);
        EXPECT_EQ(gd.GetCaseDensity(2), c.stored ? 1.3 : density);
        EXPECT_EQ(gd.GetCaseDensity(1), 1.2);
        EXPECT_EQ(gd.GetOwnerStatus(), VRQ_OK);
    }
}
