// The pipe section in the printed documents: its input listing, its detailed results, its
// rows of the internal-values table, its WIDERSTAND elements of the exchange text, and the
// reader that turns output lines into report rows.

#include <gtest/gtest.h>

#include "model/ModelTestTables.h"

#include "components/CAusgabeLeser.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/ComponentTables.h"
#include "components/RohrTestSupport.h"
#include "values/CHerstellTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

// A chimney section whose calculation records a test fills by hand.
class CListSchorn : public CSchorn {
public:
    // Appends one run: records of both lists with mass flows mV and mS; every other value of
    // the first record is base + its row, of the second 2 * base.
    void AddRun(const char *name, double mV, double mS, double base = 1.0) {
        auto v = std::make_unique<CRechnen>();
        auto s = std::make_unique<CRechnen>();
        v->m_Text = name;
        s->m_Text = name;
        v->m_Massenstrom = mV;
        s->m_Massenstrom = mS;
        v->m_Tm.SetValue(base);
        s->m_Tm.SetValue(2.0 * base);
        v->m_PH.SetValue(10.0 * base);
        s->m_PH.SetValue(20.0 * base);
        v->m_PR.SetValue(base);
        s->m_PR.SetValue(2.0 * base);
        m_RechnenV.Add(std::move(v));
        m_RechnenS.Add(std::move(s));
    }
    // A run of which only the first record exists (a list cut short).
    void AddFirstOnly(const char *name, double base) {
        auto v = std::make_unique<CRechnen>();
        v->m_Text = name;
        v->m_Massenstrom = 0.01;
        v->m_Tm.SetValue(base);
        m_RechnenV.Add(std::move(v));
    }
    CRechnen &First(int i) { return *m_RechnenV.GetAt(i); }
    CRechnen &Second(int i) { return *m_RechnenS.GetAt(i); }
};

class CRohrListingTest : public testing::Test {
protected:
    CRohrListingTest() {
        doc.m_pAufbau = &env.aufbau;
        s.m_pAufBauE = &env.aufbau;
        s.SetId(1, 0);
        s.m_L.SetValue(6.0);
        s.m_H.SetValue(5.5);
        s.m_Dh.SetValue(0.18);
        s.m_Wand.m_Schicht[0].m_Name.SetValue("Edelstahlrohr");
    }

    // A listing text without the blanks that keep its decimal places aligned.
    static std::string T(const CString &text) {
        std::string s = text.str();
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    static std::vector<std::string> Labels(const CAusgabeListe &lines) {
        std::vector<std::string> out;
        for (int i = 0; i < lines.GetSize(); ++i)
            out.push_back(lines[i]->m_Bezeichnung.str());
        return out;
    }
    static const CAusgabeZeile *Find(const CAusgabeListe &lines, const char *label, int nth = 0) {
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines[i]->m_Bezeichnung == label && nth-- == 0)
                return lines[i];
        return nullptr;
    }
    static int Count(const CAusgabeListe &lines, const char *label) {
        int n = 0;
        for (int i = 0; i < lines.GetSize(); ++i)
            n += lines[i]->m_Bezeichnung == label;
        return n;
    }
    CAusgabeListe Input() {
        CAusgabeListe lines;
        int counter = 2;
        s.PrintFields(counter, 0, lines);
        EXPECT_EQ(counter, 3);
        return lines;
    }

    RohrTestEnv env;
    CRohrTestDoc doc;
    COrvalinApp::CCurrentDocScope docScope{theApp, &doc};
    CListSchorn s;
};

} // namespace

// ---------------------------------------------------------------- input listing

TEST_F(CRohrListingTest, InputListingOfASingleShellSection) {
    s.m_QForm.SetValue(1);
    s.m_Weite1.SetValue(0.18);
    CAusgabeListe lines = Input();
    ASSERT_GT(lines.GetSize(), 3);
    // the heading opens the group; every row carries the same number
    EXPECT_EQ(lines[0]->m_nArt, AZ_WERT);
    for (int i = 0; i < lines.GetSize(); ++i)
        EXPECT_EQ(lines[i]->m_LineNummer, "03.1.0") << i;
    // manufacturer 0: no manufacturer row
    EXPECT_EQ(Find(lines, "Hersteller"), nullptr);
    const CAusgabeZeile *bauart = Find(lines, "Bauart");
    ASSERT_NE(bauart, nullptr);
    EXPECT_EQ(bauart->m_Wert1, "Edelstahlrohr");
    // shape 1 lists the diameter as the side
    const CAusgabeZeile *form = Find(lines, "Querschnittsform");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->m_Wert1, "quadratisch");
    const CAusgabeZeile *side = Find(lines, "- Kantenlänge/hyd.Durchmesser");
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(T(side->m_Wert1), "0.18");
    EXPECT_EQ(side->m_Einheit, "m");
    EXPECT_EQ(Find(lines, "- Durchmesser"), nullptr);
    // no fittings: no column heading; a wall of no layers: no layer table
    EXPECT_EQ(Find(lines, "EINZELWIDERSTANDSZAHLEN"), nullptr);
    EXPECT_EQ(Find(lines, "SCHICHTENAUFBAU"), nullptr);
    // single occupancy: no exhaust-air valves, whatever the make-up says
    env.aufbau.m_AbgasAbluft.SetValue(1);
    env.aufbau.m_BelegAbluftventil[0].SetValue(1);
    EXPECT_EQ(Find(Input(), "ABLUFTVENTILE"), nullptr);
    doc.m_bMulti = true;
    CAusgabeListe multi = Input();
    ASSERT_NE(Find(multi, "ABLUFTVENTILE"), nullptr);
    EXPECT_NE(Find(multi, "Volumenstrom"), nullptr);
}

TEST_F(CRohrListingTest, WallLayersFittingsSilencerAndDamper) {
    s.m_WandArt.SetValue(6);
    s.m_Wand.m_Schicht[0].m_Dicke.SetValue(0.001);
    s.m_Wand.m_Schicht[0].m_Wlz.SetValue(15.0);
    s.m_Wand.m_Schicht[2].m_Name.SetValue("Mineralwolle");
    s.m_Wand.m_Schicht[2].m_Dicke.SetValue(0.03);
    s.m_Wand.m_Schicht[2].m_nWlzRechnen = 0;
    s.m_Wand.m_Schicht[2].m_Wdw.SetValue(0.75);
    CZetaEintrag &knick = s.m_Zeta.Eintrag(1);
    knick.m_nTyp = ZT_KNICK_A;
    knick.m_Anzahl.SetValue(2);
    knick.m_Text.SetValue("Knick");
    knick.m_Winkel.SetValue(30.0);
    knick.m_Zeta.SetValue(0.0);
    // the entry fitting as older files keep it: calculated, without a text of its own
    CZetaEintrag &eintritt = s.m_Zeta.Eintrag(0);
    eintritt.m_nTyp = ZT_ABZWEIG;
    eintritt.m_nBerechnet = 1;
    eintritt.m_Anzahl.SetValue(1);
    eintritt.m_Winkel.SetValue(87.0);
    eintritt.m_Zeta.SetValue(1.41);
    eintritt.m_Text.SetValue(CString());
    s.m_Zeta.m_SchallText.SetValue("Hersteller A");
    s.m_Zeta.m_SchallText2.SetValue("SD 100");
    s.m_Zeta.m_SchallZeta.SetValue(1.2);
    s.m_Zeta.m_KlappeVorhanden.SetValue(2);
    s.m_Zeta.m_KlappeAuf.SetValue(0.5);
    s.m_Zeta.m_KlappeZu.SetValue(9.0);
    CAusgabeListe lines = Input();
    const auto labels = Labels(lines);
    // two layers of non-zero thickness: the heading and two rows
    auto head = std::find(labels.begin(), labels.end(), "SCHICHTENAUFBAU");
    ASSERT_NE(head, labels.end());
    const size_t h = static_cast<size_t>(head - labels.begin());
    EXPECT_EQ(lines[static_cast<int>(h)]->m_Wert3, "d [m]");
    EXPECT_EQ(labels[h + 1], "Edelstahlrohr");
    EXPECT_EQ(T(lines[static_cast<int>(h + 1)]->m_Wert1), "15");
    EXPECT_EQ(labels[h + 2], "Mineralwolle");
    EXPECT_EQ(lines[static_cast<int>(h + 2)]->m_Wert1, "");
    EXPECT_EQ(T(lines[static_cast<int>(h + 2)]->m_Wert2), "0.75");
    EXPECT_EQ(labels[h + 3], "EINZELWIDERSTANDSZAHLEN");
    // the entry fitting is named by its kind
    EXPECT_EQ(labels[h + 4], "Abzweige");
    const CAusgabeZeile *e = Find(lines, "Abzweige");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(T(e->m_Wert1), "1");
    EXPECT_EQ(T(e->m_Wert2), "87");
    EXPECT_EQ(T(e->m_Wert3), "1.41");
    // the knee: count, angle, and no zeta text for a zeta of 0
    const CAusgabeZeile *k = Find(lines, "Knick");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(T(k->m_Wert1), "2");
    EXPECT_EQ(T(k->m_Wert2), "30");
    EXPECT_EQ(k->m_Wert3, "");
    const CAusgabeZeile *sd = Find(lines, "Schalldämpfer");
    ASSERT_NE(sd, nullptr);
    EXPECT_EQ(sd->m_Wert1, "Hersteller A - SD 100");
    ASSERT_NE(Find(lines, " - Zeta-Wert"), nullptr);
    EXPECT_EQ(T(Find(lines, " - Zeta-Wert")->m_Wert1), "1.2");
    const CAusgabeZeile *klappe = Find(lines, "Abgasklappe");
    ASSERT_NE(klappe, nullptr);
    EXPECT_EQ(klappe->m_Wert1, "vorhanden, nach DIN3388-2/mechanisch");
    const CAusgabeZeile *zk = Find(lines, " - Zeta-Wert offen, zu");
    ASSERT_NE(zk, nullptr);
    EXPECT_EQ(T(zk->m_Wert1), "0.5");
    EXPECT_EQ(T(zk->m_Wert2), "9");
    // a freely entered silencer is named by its second text alone
    s.m_Zeta.m_SchallText.SetValue("freie Eingabe");
    EXPECT_EQ(Find(Input(), "Schalldämpfer")->m_Wert1, "SD 100");
}

// The layer rows of a calculated wall give every layer's conductivity (W/(mK)) and resistance:
// a layer of given resistance its conductivity as the calculation found it; a layer that stands
// for a whole construction the construction's resistance, not the values of the construction's
// last sheet that the calculation leaves in it, and the conductivity that gives over its
// thickness; a construction missing from the table its own values.
TEST_F(CRohrListingTest, CalculatedWallLayersListConductivityAndResistance) {
    CFakeModelTables tables;
    BauartRecord dw;
    dw.bezeichnung = "Stahl doppelwandig";
    dw.sysnr = 21;
    dw.wdw = 0.5;
    dw.wdwCalc = true;
    tables.bauart[3] = dw;
    CScopedModelTables scope(&tables);
    s.m_WandArt.SetValue(6);
    SCHICHT &given = s.m_Wand.m_Schicht[0];
    given.m_Name.SetValue("Keramik");
    given.m_Dicke.SetValue(0.04);
    given.m_nWlzRechnen = 0;
    given.m_Wdw.SetValue(0.1);
    given.m_Wlz.SetValue(0.42); // found by the calculation
    SCHICHT &system = s.m_Wand.m_Schicht[1];
    system.m_Name.SetValue("Stahl doppelwandig");
    system.m_Dicke.SetValue(0.025);
    system.m_nAusBauart = 1;
    system.m_nSysNr = 21;
    system.m_nWlzRechnen = 0;
    system.m_Wdw.SetValue(0.00003); // the outer sheet's, written back by the calculation
    system.m_Wlz.SetValue(15.0);
    const CAusgabeListe lines = Input();
    const CAusgabeZeile *k = Find(lines, "Keramik");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(T(k->m_Wert1), "0.42");
    EXPECT_EQ(T(k->m_Wert2), "0.1");
    const CAusgabeZeile *d = Find(lines, "Stahl doppelwandig");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(T(d->m_Wert1), "0.05"); // 0.025 m / 0.5 m2K/W
    EXPECT_EQ(T(d->m_Wert2), "0.5");
    EXPECT_EQ(T(d->m_Wert3), "0.025");
    // the construction gone from the table: the layer's own values
    system.m_nSysNr = 22;
    const CAusgabeListe again = Input();
    const CAusgabeZeile *own = Find(again, "Stahl doppelwandig");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(T(own->m_Wert1), "15");
}

TEST_F(CRohrListingTest, ManufacturerRowAndName) {
    DbTestFolder folder;
    CDatenbank db;
    db.OpenAll();
    AddRecord(*db.HERSTELL, {{"HNR", "517"}, {"NAME", "Standard-Schornstein"}});
    AddRecord(*db.HERSTELL, {{"HNR", "12"}, {"HERSTELLER", "Kamin & Co"}});
    SetComponentHerstellTable(db.HERSTELL.get());
    struct Reset {
        ~Reset() { SetComponentHerstellTable(nullptr); }
    } reset;

    // a chimney section without manufacturer is named as the standard one and keeps 0
    EXPECT_EQ(s.GetManufacturerName(), "Standard-Schornstein");
    EXPECT_EQ(s.m_HerstellerSys, 0);
    EXPECT_EQ(Find(Input(), "Hersteller"), nullptr);
    // a connecting piece without one gets what the table says for 0: nothing
    CVerb v;
    v.m_pAufBauE = &env.aufbau;
    EXPECT_EQ(v.GetManufacturerName(), "");

    s.m_HerstellerSys = 12;
    EXPECT_EQ(s.GetManufacturerName(), "Kamin & Co");
    const CAusgabeListe withMaker = Input();
    const CAusgabeZeile *row = Find(withMaker, "Hersteller");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Wert1, "Kamin & Co");
    EXPECT_EQ(row->m_nArt, AZ_INFO);
    // the report setting turns the row off for chimney sections only
    theApp.WriteProfileInt("LuL", "PrintHrstSchorn", 0);
    EXPECT_EQ(Find(Input(), "Hersteller"), nullptr);
    v.m_HerstellerSys = 12;
    CAusgabeListe verb;
    int counter = 0;
    v.PrintFields(counter, 0, verb);
    EXPECT_NE(Find(verb, "Hersteller"), nullptr);
}

TEST_F(CRohrListingTest, ValueTextWarnsOfAnInnerPipeThatDoesNotFit) {
    s.m_Bauart = 1;
    s.m_QForm.SetValue(0);
    s.m_QFormSchacht.SetValue(0);
    s.m_DickeInnen.SetValue(0.001);
    s.m_Dh.SetValue(0.2);
    s.m_Wangendicke.SetValue(0.001);
    s.m_DhSchacht.SetValue(0.21);
    s.m_DickeDaemm.SetValue(0.03);
    CString text;
    EXPECT_EQ(s.GetValueText(text, s.m_Dh.GetControlId()), "Innenrohr paßt nicht in den Schacht !!\r\n");
    EXPECT_EQ(s.GetValueText(text, s.m_Weite1.GetControlId()), "Innenrohr paßt nicht in den Schacht !!\r\n");
    EXPECT_EQ(s.GetValueText(text, s.m_L.GetControlId()), "");
    s.m_DhSchacht.SetValue(0.4);
    EXPECT_EQ(s.GetValueText(text, s.m_Dh.GetControlId()), "");
}

// ---------------------------------------------------------------- detailed results

TEST_F(CRohrListingTest, ResultBlocksPerRun) {
    CAusgabeListe lines;
    int counter = 0;
    // not calculated: the heading only
    s.AddResultLines(lines, counter);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Schornstein");
    EXPECT_EQ(counter, 1);

    s.AddRun(" (Volllast)", 0.02, 0.02, 1.0);
    s.AddRun(" (Teillast)", 0.01, 0.01, 3.0);
    s.First(1).m_Fall = 8;
    s.Second(1).m_Fall = 8;
    env.aufbau.m_Nebenluft.SetValue(1);
    env.aufbau.GetGrunddaten().m_Tl_neb.SetValue(-7.0);
    lines.DeleteAllObjects();
    s.AddResultLines(lines, counter);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(Count(lines, "Temperatur bei Beharrung/fehlende Beharrung  (Volllast)"), 1);
    EXPECT_EQ(Count(lines, "Temperatur bei Beharrung/fehlende Beharrung  (Teillast)"), 1);
    EXPECT_EQ(Count(lines, "Drücke"), 2);
    // both records beside each other
    const CAusgabeZeile *tm = Find(lines, "mittlere Abgastemperatur", 1);
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(T(tm->m_Wert1), "3");
    EXPECT_EQ(T(tm->m_Wert2), "6");
    EXPECT_EQ(tm->m_Einheit, "°C");
    // pressures of the second record; the needed draught is static minus resistance pressure
    const CAusgabeZeile *need = Find(lines, "notwendiger Förderdruck", 1);
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(T(need->m_Wert1), "54");
    // the ambient air of a run with secondary air is the one of the secondary air
    EXPECT_EQ(T(Find(lines, "Umgebungslufttemperatur", 0)->m_Wert2), "15");
    EXPECT_EQ(T(Find(lines, "Umgebungslufttemperatur", 1)->m_Wert2), "-7");
    // no layers, no annular gap, no air supply: the block ends after the pressures
    EXPECT_EQ(Count(lines, "- Schicht 2"), 0);
    EXPECT_EQ(lines[lines.GetSize() - 1]->m_Bezeichnung, "notwendiger Förderdruck");
    for (int i = 0; i < lines.GetSize(); ++i)
        EXPECT_EQ(lines[i]->m_LineNummer, "02.1.0");
}

TEST_F(CRohrListingTest, ResultsOfALayeredCounterFlowSectionAndShortLists) {
    s.m_WandArt.SetValue(6);
    s.m_Bauart = 3;
    s.AddRun(" (A)", 0.02, 0.02, 1.0);
    s.First(0).m_TSchichtE[3].SetValue(44.0);
    s.Second(0).m_PHL.SetValue(5.0);
    s.Second(0).m_PRL.SetValue(2.5);
    s.AddFirstOnly(" (B)", 2.0);
    CAusgabeListe lines;
    int counter = 0;
    s.AddResultLines(lines, counter);
    // four layer rows after each outer wall temperature
    EXPECT_EQ(Count(lines, "- Schicht 2"), 4);
    EXPECT_EQ(Count(lines, "- Schicht 5"), 4);
    EXPECT_EQ(T(Find(lines, "- Schicht 4")->m_Wert1), "44");
    // construction 3 without duct records: the annular-gap pressures
    const CAusgabeZeile *zuluft = Find(lines, "notwendiger Förderdruck Zuluft");
    ASSERT_NE(zuluft, nullptr);
    EXPECT_EQ(T(zuluft->m_Wert1), "7.5");
    // the second run has no second record: its values are empty, nothing is read beyond
    const CAusgabeZeile *tm = Find(lines, "mittlere Abgastemperatur", 1);
    ASSERT_NE(tm, nullptr);
    EXPECT_EQ(T(tm->m_Wert1), "2");
    EXPECT_EQ(tm->m_Wert2, "");
    EXPECT_EQ(Find(lines, "Ruhedruck", 2)->m_Wert1, "");
}

// ---------------------------------------------------------------- internal values

TEST_F(CRohrListingTest, InternalValuesTakeColumnsOfTheRunsAsked) {
    for (int i = 0; i < 7; ++i)
        s.AddRun(" (x)", 0.01 * (i + 1), 0.01 * (i + 1), i + 1.0);
    // the second record of run 6 carries no mass flow: the first one's values stand
    s.Second(6).m_Massenstrom = 0.0;
    CAusgabeListe lines;
    int counter = 4;
    s.AddInternaLines(5, 10, counter, lines);
    EXPECT_EQ(counter, 4);
    ASSERT_GE(lines.GetSize(), 3);
    EXPECT_EQ(lines[0]->m_Bezeichnung, " ");
    EXPECT_EQ(lines[1]->m_nArt, AZ_UNTERTITEL);
    const CAusgabeZeile *m = Find(lines, "Abgasmassenstrom im Abschnitt");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(T(m->m_Wert1), "0.0600");
    EXPECT_EQ(T(m->m_Wert2), "0.0700");
    EXPECT_EQ(m->m_Wert3, "");
    const CAusgabeZeile *tm = Find(lines, "mittlere Abgastemperatur");
    EXPECT_EQ(T(tm->m_Wert1), "12.0000");
    EXPECT_EQ(T(tm->m_Wert2), "7.0000"); // run 7's first record
    // the section's own values stand in every column
    s.m_AlphaA.SetValue(8.0);
    lines.DeleteAllObjects();
    s.AddInternaLines(0, 3, counter, lines);
    const CAusgabeZeile *alpha = Find(lines, "aüßerer Wärmeübergangskoeffizient");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(T(alpha->m_Wert1), "8.0000");
    EXPECT_EQ(T(alpha->m_Wert3), "8.0000");
    EXPECT_EQ(alpha->m_Wert4, "");
    const CAusgabeZeile *need = Find(lines, " - Förderdruck");
    EXPECT_EQ(T(need->m_Wert2), "36.0000");

    // a second list shorter than asked ends the columns
    CListSchorn shortList;
    shortList.m_pAufBauE = &env.aufbau;
    shortList.AddRun(" (a)", 0.0, 0.0, 1.0);
    shortList.AddRun(" (b)", 0.02, 0.02, 2.0);
    shortList.AddFirstOnly(" (c)", 3.0);
    lines.DeleteAllObjects();
    shortList.AddInternaLines(0, 5, counter, lines);
    const CAusgabeZeile *sm = Find(lines, "mittlere Abgastemperatur");
    EXPECT_EQ(T(sm->m_Wert1), "1.0000");
    EXPECT_EQ(T(sm->m_Wert2), "4.0000");
    EXPECT_EQ(sm->m_Wert3, "");
}

// ---------------------------------------------------------------- exchange elements

TEST_F(CRohrListingTest, WiderstandElementsOfFittingsSilencerAndTop) {
    SetFitting(s.m_Zeta, 0, ZT_KNICK_A, 1, 0.0, "Knick");
    SetFitting(s.m_Zeta, 1, 13, 2, 45.0, "Sonder \"13\"");
    SetFitting(s.m_Zeta, 2, ZT_BOGEN_C1, 1, 0.0, "Bogen");
    s.m_Zeta.m_SchallText2.SetValue("SD <100>");
    CSKopf kopf;
    doc.kopf = &kopf;
    doc.maxSchornId = 1;
    const CString fittings = "<WIDERSTAND ANZAHL=1 TYP=\"KNICK\" BEZEICHNUNG=\"Knick\" WINKEL=0.0 DURCHM=0>"
                             "<WIDERSTAND ANZAHL=2 TYP=\"UNBEKANNT\" BEZEICHNUNG=\"Sonder &quot;13&quot;\" "
                             "WINKEL=0 DURCHM=0>"
                             "<WIDERSTAND ANZAHL=1 TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=90.0 DURCHM=0>"
                             "<WIDERSTAND ANZAHL=1 TYP=\"SCHALLDAEMPFER\" BEZEICHNUNG=\"SD &lt;100&gt;\" "
                             "WINKEL=0 DURCHM=0>";
    struct Case {
        int kind;
        const char *top;
    } cases[] = {{32, ""},
                 {0, ""},
                 {13, "<WIDERSTAND ANZAHL=1 TYP=\"REGENHAUBE\" BEZEICHNUNG=\"Haube\" WINKEL=0 DURCHM=0>"},
                 {33, "<WIDERSTAND ANZAHL=1 TYP=\"AUFSATZ\" BEZEICHNUNG=\"Haube\" WINKEL=0 DURCHM=0>"},
                 {34, "<WIDERSTAND ANZAHL=1 TYP=\"LASAUFSATZ\" BEZEICHNUNG=\"Haube\" WINKEL=0 DURCHM=0>"},
                 {7, "<WIDERSTAND ANZAHL=1 TYP=\"UNBEKANNT\" BEZEICHNUNG=\"Haube\" WINKEL=0 DURCHM=0>"}};
    kopf.m_Muendung.m_Gestaltung.SetValue("Haube");
    for (const Case &c : cases) {
        kopf.m_Muendung.m_GestaltungCode.SetValue(c.kind);
        CString text;
        s.ExportWiderstandTags(text);
        EXPECT_EQ(text, fittings + c.top) << c.kind;
    }
    // only the topmost chimney section carries the top; a connecting piece never
    kopf.m_Muendung.m_GestaltungCode.SetValue(13);
    doc.maxSchornId = 2;
    CString lower;
    s.ExportWiderstandTags(lower);
    EXPECT_EQ(lower, fittings);
    CVerb v;
    v.SetId(2, 1);
    CString verb;
    v.ExportWiderstandTags(verb);
    EXPECT_EQ(verb, "");
}

// ---------------------------------------------------------------- reading lines into rows

namespace {

std::string Row(const std::vector<AusgabeFeld> &fields) {
    std::string out;
    for (const AusgabeFeld &f : fields)
        out += std::string(f.name) + "=" + f.value.str() + ";";
    return out;
}

} // namespace

TEST(CAusgabeLeserTest, GroupsHeadingsAndKinds) {
    CAusgabeListe lines;
    std::vector<AusgabeFeld> fields;
    // the first line opens its group even when it is a value row
    AddAusgabeZeile(lines, 1, 0, 0, AZ_WERT, "Kopf 1").m_Wert1 = "9";
    CAusgabeZeile &wert = AddAusgabeZeile(lines, 1, 0, 0, AZ_WERT, "L");
    wert.m_Wert1 = "1";
    wert.m_Wert5 = "5";
    wert.m_Einheit = "m";
    AddAusgabeZeile(lines, 1, 0, 0, 7, "Sieben").m_Wert1 = "zwei";
    AddAusgabeZeile(lines, 1, 0, 0, AZ_UNTERTITEL, "Unter").m_Wert1 = "weg";
    AddAusgabeZeile(lines, 1, 0, 0, AZ_LEER, "Titel").m_Wert1 = "t2";
    // groups 100 and 101 are two groups, each with its heading
    AddAusgabeZeile(lines, 100, 2, 1, AZ_INFO, "Kopf 100");
    AddAusgabeZeile(lines, 100, 2, 1, AZ_INFO, "a");
    AddAusgabeZeile(lines, 101, 2, 1, AZ_INFO, "Kopf 101");
    AddAusgabeZeile(lines, 101, 2, 1, AZ_INFO, "b");
    // 10 and 100 share their first two characters and still differ
    AddAusgabeZeile(lines, 10, 0, 0, AZ_INFO, "Kopf 10");

    CAusgabeLeser leser;
    std::vector<std::string> rows;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const bool row = leser.Read(*lines[i], fields);
        rows.push_back((row ? "row " : "group ") + Row(fields));
    }
    const std::vector<std::string> expected = {
        "group Header=Kopf 1;LineNummer=01.0.0;",
        "row InfoFlag=0;Bezeichnung=L;Einheit=m;Wert1=1;Wert2=;Wert3=;Wert4=;Wert5=5;",
        "row Info1=Sieben;Info2=zwei;InfoFlag=1;",
        "row Info1=Unter;Info2=;InfoFlag=2;",
        "row Info1=Titel;Info2=t2;InfoFlag=1;",
        "group Header=Kopf 100;LineNummer=100.2.1;",
        "row Info1=a;Info2=;InfoFlag=1;",
        "group Header=Kopf 101;LineNummer=101.2.1;",
        "row Info1=b;Info2=;InfoFlag=1;",
        "group Header=Kopf 10;LineNummer=10.0.0;",
    };
    EXPECT_EQ(rows, expected);

    // the side tables name only Info1 and the flag for kinds 2 to 4; the fan also empties Info2
    CAusgabeLeser raum(AusgabeTabelle::RaumLuft), fan(AusgabeTabelle::Sauger);
    raum.Read(*lines[0], fields);
    fan.Read(*lines[0], fields);
    raum.Read(*lines[4], fields);
    EXPECT_EQ(Row(fields), "Info1=Titel;InfoFlag=4;");
    raum.Read(*lines[3], fields);
    EXPECT_EQ(Row(fields), "Info1=Unter;InfoFlag=2;");
    fan.Read(*lines[3], fields);
    EXPECT_EQ(Row(fields), "Info1=Unter;Info2=;InfoFlag=2;");
    EXPECT_EQ(CAusgabeLeser::GroupKey("07"), "07");
}
