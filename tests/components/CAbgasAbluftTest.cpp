#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/AbgasAbluftPages.h"
#include "components/CAbgasAbluft.h"
#include "components/CNebWerte.h"
#include "components/ComponentTestSupport.h"
#include "components/IZuluftRaum.h"
#include "model/CAufBauE.h"
#include "model/CalcContext.h"
#include "model/CrossSection.h"
#include "values/CMEinheitListe.h"
#include "values/ProgramGlobals.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CAbgasAbluftTest : public testing::Test {
protected:
    CAbgasAbluftTest() {
        CNebenLuft::ResetLimits();
        CAbgasAbluft::ResetLimits();
        aufbau.GetGrunddaten().m_GeoH.SetValue(0.0); // 97000 Pa
        aufbau.GetGrunddaten().CalcAirPressure();
        doc.m_pAufbau = &aufbau;
    }
    ~CAbgasAbluftTest() override {
        CNebenLuft::ResetLimits();
        CAbgasAbluft::ResetLimits();
    }
    std::unique_ptr<CAbgasAbluft> MakeOpening() {
        auto a = std::make_unique<CAbgasAbluft>();
        a->SetAufBauE(&aufbau);
        a->SetAufRaum(&raum);
        a->SetNeighbourArea(0.02);
        return a;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n"};
    CTestComponentDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{MakeBrst(1, 0.0035, 0.0040)};
    CAufBauE aufbau;
    CTestRaum raum;
};

TEST_F(CAbgasAbluftTest, OneCaseAgainstAHandCalculation) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_mNL.SetValue(0.005);
    const CAbgasZustand *out = a->Calculate(&in, kVollNL, 0, nullptr, 0);

    // By hand, the initial opening 0.1 m x 0.15 m: AA 0.015, Dh 2ab/(a+b) = 0.12; mA 0.005 at
    // 15 °C: rhoA = 97000/288/288.15, V = mA/rhoA 3600, wA = mA/AA/rhoA; the mixture as for
    // the secondary air; zeta23 at x = 0.8, A/An = 2/3 (w = 1), 0°; PL = 2 (1 + 0.005/0.018)^1.5;
    // PNL = 1.5 (zeta sum rhoA wA²/2 + (1 + zeta23) rho w²/2) + what the appliance needs at
    // the opening: 5 Pa for the pieces below it less the 3 Pa of draught of the chimney
    // sections below it, and its flue gas's speeding up from 0.03 m² into the opening's 0.02 m².
    EXPECT_NEAR(a->m_Dh.GetValue(), 0.12, 1e-12);
    EXPECT_NEAR(a->m_Flaeche.GetValue(), 0.015, 1e-12);
    const CNebWerte &set = *a->GetWerteOhneBeharrung()[0];
    EXPECT_NEAR(set.m_dPset, 15.399686597938144, 1e-9);
    EXPECT_NEAR(set.m_dT, 165.41157614793923, 1e-8);
    EXPECT_NEAR(set.m_dRho, 0.7511934868647462, 1e-9);
    EXPECT_NEAR(set.m_dW, 1.6640186874051863, 1e-9);
    EXPECT_NEAR(set.m_dZeta, -0.4788, 1e-9);
    EXPECT_NEAR(set.m_dPL, 2.8887701779977992, 1e-9);
    const double zs = a->m_ZetaSumme.GetValue();
    EXPECT_GT(zs, 0.0);
    EXPECT_NEAR(set.m_dPNL,
                1.5 * (zs * 0.047529896907216505 + 0.5420540874222395) + 2.0 + kSpeedUpIntoJunction, 1e-9);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], set.m_dPNL + set.m_dPL, 1e-12);
    EXPECT_EQ(a->GetVolumenstromText(), "15.4");
}

// The room's draught with the opening's 5 g/s and the appliance's 18 g/s of combustion air, the
// room's figure 2 Pa: room-air dependent both cross the room, 2 (5 / 18 + 1)^1.5 = 2.88877 Pa,
// and a duct's loss for the appliance's air rises the same way; room-sealed only the opening's
// air does, 2 (5 / 18)^1.5 = 0.29280 Pa, or the duct's loss for the 5 g/s alone.
TEST_F(CAbgasAbluftTest, TheRoomDrawsTheAirThatCrossesIt) {
    const struct {
        int zuluft, art;
        double pl, air;
    } cases[] = {{0, 0, 2.88877018, -1.0},
                 {0, ZULUFT_LEITUNG, 2.88877018, 0.018},
                 {1, 0, 0.29280349, -1.0},
                 {1, ZULUFT_LEITUNG, 2.0, 0.005}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zuluft << " " << c.art);
        aufbau.m_Zuluft.SetValue(c.zuluft);
        raum.m_nArt = c.art;
        auto a = MakeOpening();
        CAbgasZustand in = MakeZustand();
        const CNebWerte set = MixInto(*a, raum, 0.005, in);
        EXPECT_NEAR(set.m_dPL, c.pl, 1e-7);
        if (c.art == ZULUFT_LEITUNG) {
            EXPECT_EQ(raum.m_dLetzteLuft, c.air);
        }
    }
    aufbau.m_Zuluft.SetValue(0);
    raum.m_nArt = 0;
}

// Where the chimney sections below the opening draw more than the pieces below it need (5 Pa
// needed and the flue gas's speeding up into the opening, 8 Pa drawn), the junction needs no
// underpressure of its own: the opening's draught is its own loss alone, never less. By hand as
// above, the loss at 5 g/s: 1.5 (zeta sum 0.0475 + 0.5421).
TEST_F(CAbgasAbluftTest, TheSectionsBelowGiveMoreThanNeededTheDraughtIsTheLossAlone) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    in.m_dDruck[DS_SUMME_SCHORN] = 8.0;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_mNL.SetValue(0.005);
    const CAbgasZustand *out = a->Calculate(&in, kVollNL, 0, nullptr, 0);
    EXPECT_NEAR(a->GetBedarfFall(), -3.0 + kSpeedUpIntoJunction, 1e-12);
    EXPECT_EQ(a->GetReferenzDruck(), 0.0);
    const CNebWerte &set = *a->GetWerteOhneBeharrung()[0];
    const double zs = a->m_ZetaSumme.GetValue();
    EXPECT_GT(zs, 0.0);
    EXPECT_NEAR(set.m_dPNL, 1.5 * (zs * 0.047529896907216505 + 0.5420540874222395), 1e-9);
    EXPECT_NEAR(out->m_dDruck[DS_SUMME_VERB], set.m_dPNL + set.m_dPL, 1e-12);
}

// In a run of the largest draught the opening holds nothing whatever the need at its height: the
// limit caps what the appliance may get, not what the hole lets in. A normal run passes a need
// above 0; one that is no number stays one, so that the calculation stops on it.
TEST_F(CAbgasAbluftTest, TheReferenceOfARunOfTheLargestDraughtIsZero) {
    const struct {
        short code;
        double need, reference;
    } cases[] = {{kVollNL, 2.0, 2.0},
                 {kVollNL, -3.0, 0.0},
                 {static_cast<short>(kVollNL | LF_MAX_UNTERDRUCK), 2.0, 0.0},
                 {static_cast<short>(kVollNL | LF_MAX_UNTERDRUCK), -3.0, 0.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << " " << c.need);
        auto a = MakeOpening();
        CAbgasZustand in = MakeZustand();
        in.m_dMassenstromL = 0.018;
        // the sections below draw the flue gas's speeding up into the opening as well
        in.m_dDruck[DS_SUMME_SCHORN] = 5.0 - c.need + kSpeedUpIntoJunction;
        a->Calculate(&in, c.code, -1, nullptr, 0);
        EXPECT_NEAR(a->GetBedarfFall(), c.need, 1e-12);
        EXPECT_NEAR(a->GetReferenzDruck(), c.reference, 1e-12);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CAbgasAbluft opening;
    for (bool normal : {true, false}) {
        EXPECT_TRUE(std::isnan(opening.ReferenceFor(nan, 0, normal)));
    }
}

// A room-sealed appliance draws its air from outside through its own supply, which takes its share
// of the junction's draught first: in a normal run the opening passes the need at its height plus
// the own supply of that load's run without exhaust air (told 2.5 Pa at full and 1.0 Pa at part
// load), never below 0, as a device's setting is need plus own supply. Room-air dependent, or
// never told, the need alone; in a run of the largest draught, nothing.
TEST_F(CAbgasAbluftTest, TheReferenceOfANormalRunTakesARoomSealedAppliancesOwnSupply) {
    const struct {
        int zuluft;
        bool told;
        short code;
        double need, reference;
    } cases[] = {
        {1, true, kVollNL, 2.0, 4.5},
        {1, true, static_cast<short>(LF_TEILLAST | LF_NEBENLUFT), 2.0, 3.0},
        {1, true, kVollNL, -1.0, 1.5},
        {1, true, kVollNL, -3.0, 0.0},
        {1, true, static_cast<short>(kVollNL | LF_MAX_UNTERDRUCK), 2.0, 0.0},
        {1, false, kVollNL, 2.0, 2.0},
        {0, true, kVollNL, 2.0, 2.0},
        {0, true, kVollNL, -1.0, 0.0},
    };
    double firstLoss = -1.0;
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.zuluft << " " << c.told << " " << c.code << " " << c.need);
        aufbau.m_Zuluft.SetValue(c.zuluft);
        auto a = MakeOpening();
        CAbgasZustand in = MakeZustand();
        in.m_dMassenstromL = 0.018;
        in.m_dDruck[DS_SUMME_SCHORN] = 5.0 - c.need + kSpeedUpIntoJunction;
        // the runs without exhaust air come first
        a->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
        if (c.told) {
            a->SetOwnSupply(0, 2.5);
            a->SetOwnSupply(1, 1.0);
        }
        a->Calculate(&in, c.code, 1, nullptr, 0);
        EXPECT_NEAR(a->GetBedarfFall(), c.need, 1e-12);
        EXPECT_NEAR(a->GetReferenzDruck(), c.reference, 1e-12);
        // the opening's draught is its loss on top of the reference: the same loss for the same
        // flow into the same flue gas
        const double loss = a->GetWerteOhneBeharrung()[1]->m_dPNL - c.reference;
        EXPECT_GT(loss, 0.0);
        if (firstLoss < 0.0)
            firstLoss = loss;
        EXPECT_NEAR(loss, firstLoss, 1e-9);
    }
    aufbau.m_Zuluft.SetValue(0);
}

TEST_F(CAbgasAbluftTest, CaseWithoutSecondaryAirBitLeavesTheStateAndListsInactive) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    const CAbgasZustand *out = a->Calculate(&in, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(out->m_Druck.m_dT, 200.0);
    EXPECT_EQ(out->m_dMassenstrom1, 0.02);
    CAusgabeListe lines;
    int counter = 0;
    CAbgasAbluft never;
    never.AddResultLines(lines, counter);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Abluftöffnung (nicht aktiv !)");
    EXPECT_EQ(never.GetVolumenstromText(), "*");
}

TEST_F(CAbgasAbluftTest, LimitsCheckTheWidthsOfEveryShapeAndRefuseZero) {
    auto a = MakeOpening();
    CString text;
    EXPECT_EQ(a->CheckLimits(&text, nullptr), 0); // 0.1 x 0.15
    a->m_Weite2.SetValue(0.0);
    CIdList ids;
    EXPECT_NE(a->CheckLimits(&text, &ids), 0);
    EXPECT_EQ(ids, CIdList{1592});
    Grenzen = GRENZEN_KEINE; // even without input limits a zero width is refused
    ids.clear();
    EXPECT_NE(a->CheckLimits(&text, &ids), 0);
    EXPECT_EQ(ids, CIdList{1592});
    EXPECT_NE(text.Find("lichte Weite"), -1);
    a->m_QForm.SetValue(QF_RUND);
    a->m_Dh.SetValue(0.0);
    EXPECT_NE(a->CheckLimits(&text, nullptr), 0);
    a->m_Dh.SetValue(0.1);
    EXPECT_EQ(a->CheckLimits(&text, nullptr), 0);
    // a calculation that finds no area of the opening raises the calculation exception
    auto fresh = MakeOpening();
    fresh->m_Weite2.SetValue(0.0);
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    EXPECT_THROW(fresh->Calculate(&in, kVollNL, -1, nullptr, 0), CCalcExeption);
}

TEST_F(CAbgasAbluftTest, UnitOfOneDimensionIsTakenByTheOthers) {
    auto a = MakeOpening();
    a->m_Weite2.SetShownUnit(EH_CM);
    a->OnUnitChanged(&a->m_Weite2);
    EXPECT_EQ(a->m_Dh.GetShownUnit(), EH_CM);
    EXPECT_EQ(a->m_Weite1.GetShownUnit(), EH_CM);
}

TEST_F(CAbgasAbluftTest, FileRecordRoundTripAndStatusFromVersion59) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_QForm.SetValue(QF_OVAL);
    a->SetOwnerStatus(VRQ_OK);
    const auto bytes = StoreObject(*a);
    CAbgasAbluft back;
    EXPECT_EQ(LoadObject(back, bytes), 0u);
    EXPECT_EQ(StoreObject(back), bytes);
    EXPECT_TRUE(back == *a);
    EXPECT_EQ(back.GetOwnerStatus(), VRQ_OK);
    // before version 59 the record ends with the resistance sum
    auto old = bytes;
    old.resize(old.size() - 4);
    CAbgasAbluft v58;
    EXPECT_EQ(LoadObject(v58, old, 58), 0u);
    EXPECT_EQ(v58.m_QForm.GetValue(), QF_OVAL);
}

// The input listing: label and first value of each line (the value texts keep the
// column-aligned blanks of their trimmed zeros; they are cut here).
std::string Cut(const CString &t) {
    std::string s = t.str();
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::vector<std::pair<std::string, std::string>> Printed(CAbgasAbluft &a) {
    CAusgabeListe lines;
    int counter = 0;
    a.PrintFields(counter, 0, lines);
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < lines.GetSize(); ++i)
        out.emplace_back(lines[i]->m_Bezeichnung.str(), Cut(lines[i]->m_Wert1));
    return out;
}

TEST_F(CAbgasAbluftTest, InputListingByShapeWithVolumeFlowAndResistances) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_mNL.SetValue(0.005);
    a->Calculate(&in, kVollNL, 0, nullptr, 0);
    a->m_TLein.SetValue(18.0);
    a->m_RelFeuchte.SetValue(60.0);

    CAusgabeListe lines;
    int counter = 4;
    a->PrintFields(counter, 0, lines);
    EXPECT_EQ(counter, 5);
    ASSERT_EQ(lines.GetSize(), 11);
    EXPECT_EQ(lines[0]->m_LineNummer, "05.0.0"); // no position ids
    EXPECT_EQ(lines[1]->m_nArt, AZ_INFO);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const Rows rect{{"Abluftöffnung", ""},
                    {"Querschnittsform", "rechteckig"},
                    {"- lichte Weite 1", "0.1"},
                    {"- lichte Weite 2", "0.15"},
                    {"- hydraulischer Durchmesser", "0.12"},
                    {"Ablufttemperatur", "18"},
                    {"relative Feuchte Abluft", "60"},
                    {"Abluftvolumenstrom", "15.4"}, // mA / rhoA · 3600 = 15.3997 m³/h
                    {"EINZELWIDERSTANDSZAHLEN", "Anzahl"},
                    {"", "1"},
                    {"", "1"}};
    EXPECT_EQ(Printed(*a), rect);
    EXPECT_EQ(lines[2]->m_Einheit, "m");
    EXPECT_EQ(lines[6]->m_Einheit, "%");
    EXPECT_EQ(lines[7]->m_Einheit, "m³/h");
    EXPECT_EQ(lines[8]->m_Wert1, "Anzahl ");
    EXPECT_EQ(lines[8]->m_Wert2, "Winkel ");
    EXPECT_EQ(lines[8]->m_Wert3, "Zeta");
    EXPECT_EQ(Cut(lines[9]->m_Wert2), "90");

    // round and square openings list one size; fittings without a count are left out
    a->m_QForm.SetValue(QF_RUND);
    a->m_Zeta.Eintrag(1).m_Anzahl.SetValue(0);
    Rows rows = Printed(*a);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1].second, "rund");
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"- Durchmesser", "0.12"}));
    EXPECT_EQ(rows[3].first, "Ablufttemperatur");
    a->m_QForm.SetValue(QF_QUADRAT);
    for (CZetaEintrag *e : {&a->m_Zeta.Eintrag(0), &a->m_Zeta.Eintrag(1)})
        e->m_Anzahl.SetValue(0);
    rows = Printed(*a);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].second, "quadratisch");
    EXPECT_EQ(rows[2].first, "- Kantenlänge/hyd.Durchmesser");
    a->m_QForm.SetValue(QF_OVAL);
    EXPECT_EQ(Printed(*a)[1].second, "oval");

    // never calculated: no volume flow to list
    CAbgasAbluft never;
    EXPECT_EQ(Printed(never)[7], (std::pair<std::string, std::string>{"Abluftvolumenstrom", "*"}));
}

TEST_F(CAbgasAbluftTest, PagesTreeItemAndTakeOverOfThePageCopy) {
    auto a = MakeOpening();
    CPageList pages;
    g_BerechnungAktuell = 0;
    a->CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 2);
    auto *page = dynamic_cast<CDlgAbgasABL *>(pages.GetAt(0));
    auto *zeta = dynamic_cast<CDlgZeta *>(pages.GetAt(1));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(zeta, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 434u);
    EXPECT_EQ(zeta->GetTemplateId(), 442u);
    EXPECT_TRUE(page->IsCreated() && zeta->IsCreated());
    EXPECT_TRUE(page->GetAbgasAbluft() == *a);
    EXPECT_EQ(page->m_strVolumenstrom, "");
    EXPECT_EQ(zeta->m_pZeta, &page->GetAbgasAbluft().m_Zeta); // the copy's, not the opening's
    EXPECT_EQ(zeta->m_nMaske, 193);
    EXPECT_EQ(zeta->m_strTitel, "Einzelwiderstände Abluftöffnung");

    // a calculated project shows the volume flow, "*" before any set
    pages.RemoveAll();
    g_BerechnungAktuell = 1;
    a->CreatePages(&pages, nullptr);
    EXPECT_EQ(dynamic_cast<CDlgAbgasABL *>(pages.GetAt(0))->m_strVolumenstrom, "*");
    page = dynamic_cast<CDlgAbgasABL *>(pages.GetAt(0));

    // the tree item gets a child for the resistances
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("ABL");
    a->InsertTreeItems(&tree, item);
    HTREEITEM child = tree.GetChildItem(item);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->text, "Einzelwiderstände Abluftöffnung");
    EXPECT_EQ(tree.GetItemData(child), 1);
    HTREEITEM other = tree.InsertItem("x", item);

    // an unchanged copy marks nothing; a changed one is taken over with its status
    const int modified = doc.modified;
    a->ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(doc.modified, modified);
    EXPECT_EQ(a->GetOwnerStatus(), VRQ_OK);
    EXPECT_EQ(item->image, VRQ_OK);
    EXPECT_EQ(child->image, VRQ_OK);
    EXPECT_EQ(other->image, VRQ_FEHLER);
    page->GetAbgasAbluft().m_Weite1.SetValue(0.0); // refused
    a->ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(doc.modified, modified + 1);
    EXPECT_EQ(a->m_Weite1.GetValue(), 0.0);
    EXPECT_EQ(a->GetOwnerStatus(), VRQ_FEHLER);
    EXPECT_EQ(item->image, VRQ_FEHLER);
    EXPECT_EQ(child->image, VRQ_OK);
}

TEST_F(CAbgasAbluftTest, ValueLinesAndResultLinesOfACalculatedCase) {
    auto a = MakeOpening();
    CAbgasZustand in = MakeZustand();
    in.m_dMassenstromL = 0.018;
    a->Calculate(&in, kVollNL, -1, nullptr, 0);
    a->m_mNL.SetValue(0.005);
    a->Calculate(&in, kVollNL, 0, nullptr, 0);
    const CNebWerte &set = *a->GetWerteOhneBeharrung()[0];

    auto list = [&](int caseIndex, int flag) {
        std::vector<std::string> out;
        int cookie = 0;
        CString label, value, unit;
        while (a->GetValueLines(cookie, label, value, unit, caseIndex, flag) && out.size() < 20)
            out.push_back(label.str() + "=" + Cut(value) + " " + unit.str());
        return out;
    };
    const std::vector<std::string> lines = list(0, 0);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "lw1=0.1 m");
    EXPECT_EQ(lines[1], "lw2=0.15 m");
    EXPECT_EQ(lines[2], CString::Formatted("Zeta=%.2f ", a->m_ZetaSumme.GetValue()).str());
    EXPECT_EQ(lines[3], "m=5.00 g/s");
    EXPECT_EQ(lines[4], CString::Formatted("Tmb=%.2f °C", set.m_dT).str());
    EXPECT_EQ(lines[5], CString::Formatted("P=%.2f Pa", set.m_dPNL).str());
    EXPECT_EQ(lines[6], "V=15.40 m³/h");
    EXPECT_TRUE(list(0, 1).empty());  // results not current
    EXPECT_EQ(list(4, 0).size(), 3u); // no set for that case: sizes and zeta only
    a->m_QForm.SetValue(QF_RUND);
    EXPECT_EQ(list(0, 0)[0], "Dh=0.12 m");
    EXPECT_EQ(list(0, 0)[1], "= ");

    CAusgabeListe out;
    int counter = 0;
    a->AddResultLines(out, counter);
    ASSERT_EQ(out.GetSize(), 18);
    EXPECT_EQ(out[0]->m_Bezeichnung, "Abluftöffnung");
    EXPECT_EQ(out[1]->m_Bezeichnung.Find("Mischungsgrößen "), 0);
    EXPECT_EQ(out[3]->m_Bezeichnung, "Abluftvolumenstrom");
    EXPECT_EQ(Cut(out[3]->m_Wert1).substr(0, 4), "15.3");
    EXPECT_EQ(out[17]->m_Bezeichnung, "Förderdruck Abluftöffnung");
    EXPECT_EQ(out[17]->m_Einheit, "Pa");
}

} // namespace
