// The chimney head's outputs: results and input listings, the report variables, the HTML
// result table and the value lines. Values are set by hand and the expected texts worked out
// from the rounding rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "components/CErgebnisMatrix.h"
#include "components/CErgebnis_MF.h"
#include "components/CSKopf.h"
#include "model/CAufBauE.h"
#include "model/CAusgabeZeile.h"
#include "model/CalcContext.h"
#include "model/DataObjectTestSupport.h"
#include "platform/mfc/Exceptions.h"
#include "settings/DocInfo.h"
#include "support/DesktopLocale.h"
#include "support/TestSupport.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class CQueryDoc : public CTestModelDoc {
public:
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        auto it = answers.find(code);
        if (it != answers.end())
            return it->second;
        return CTestModelDoc::QueryDocInfo(code, b, c);
    }
    std::map<int, int> answers;
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A trimmed number as the listings write it: four decimal places, the removed zeros (and a
// bare point) kept as blanks so that columns stay aligned.
std::string P(const std::string &s) {
    const size_t dot = s.find('.');
    return s + std::string(dot == std::string::npos ? 5 : 4 - (s.size() - dot - 1), ' ');
}

class CSKopfListingTest : public testing::Test {
protected:
    CSKopfListingTest() {
        CAufBauE::ResetDefaultDimensions();
        aufbau = std::make_unique<CAufBauE>();
        doc.m_pAufbau = aufbau.get();
        kopf = std::make_unique<CSKopf>();
        kopf->m_pAufBauE = aufbau.get();
        kopf->SetOwnerStatus(1);
        kopf->m_AlphaA.SetValue(23.0);
        g_BerechnungAktuell = 1;
    }
    ~CSKopfListingTest() override {
        CAufBauE::ResetDefaultDimensions();
        g_BerechnungAktuell = 0;
        sDecimal = ".";
    }

    CErgebnis &Add(int code) {
        CErgebnis *e =
            kopf->StartErgebnis(static_cast<short>(kopf->m_nLetzterFall < 0 ? -1 : kopf->m_nLetzterFall + 1));
        e->m_Lastfall = code;
        return *e;
    }
    // Full load, part load and the full-load run of the largest negative pressure.
    void ThreeRuns() {
        CErgebnis &v = Add(1);
        v.m_Text = "Volllast";
        v.m_Pz = 12.3456;
        v.m_Pze = 8.2;
        v.m_Tiob = 45.26;
        v.m_Tob = 120.04;
        v.m_Tg = 0.0;
        v.m_Wm = 2.3449;
        v.m_Wo = 3.0;
        v.m_Pzmin = 1.111;
        v.m_HzuD = 12.34;
        v.m_HzuDmax = 25.0;
        v.m_k = 2.5;
        v.m_Tu = 15.0;
        v.m_PB = 4.5;
        v.m_Tirb = 9999.0;
        v.m_Fkt_t = "ja";
        v.m_Fkt_pmin = "ja";
        v.m_Fkt_w = "nein";
        CErgebnis &t = Add(2);
        t.m_Text = "Teillast";
        t.m_Pz = 5.5;
        t.m_Pze = 6.25;
        t.m_Tiob = 30.0;
        t.m_Tob = 80.56;
        t.m_Tg = 35.0;
        t.m_Wm = 1.2;
        t.m_Wo = 1.5;
        t.m_PB = 2.0;
        t.m_Tirb = 28.0;
        t.m_Fkt_p = "nein";
        t.m_Fkt_t = "nein";
        t.m_Fkt_pmin = "ja";
        t.m_Fkt_hzud = "ja";
        t.m_Fkt_w = "ja";
        t.m_Erfuellt = 0;
        t.m_Bedingung[BED_DRUCK] = 0;
        t.m_Bedingung[BED_TEMPERATUR] = 0;
        CErgebnis &m = Add(LF_MAX_UNTERDRUCK | LF_VOLLLAST);
        m.m_Pz = 40.0;
        m.m_Pze = 35.5;
    }
    // Two occupancies of 2 and 1 appliances: all at full load 1.1 meets, 1.2 lacks 0.5 g/s,
    // 2.1 has no solution; at the largest negative pressure only 1.1 was calculated; the
    // first section meets its temperature, the second is 5 K too cold.
    void MultipleOccupancyRecord() {
        doc.m_bMulti = true;
        ASSERT_GE(aufbau->m_BelegAnzahl.size(), 2u);
        aufbau->m_AnzBelegungen.SetValue(2);
        aufbau->m_BelegAnzahl[0].SetValue(2);
        aufbau->m_BelegAnzahl[1].SetValue(1);
        CErgebnis_MF *mf = kopf->NewErgebnisMF();
        ASSERT_NE(mf, nullptr);
        mf->InitArrays();
        // All at full load: appliance 1.1 meets, 1.2 lacks 0.5 g/s, 2.1 has no solution.
        auto cell = [&](int m, int i, int j, double m0, double m1, double p2, double p3, double p4) {
            CErgebnisZelle &z = mf->GetMatrix(m).Cell(i, j);
            z.m_dWert[0] = m0;
            z.m_dWert[1] = m1;
            z.m_dWert[2] = p2;
            z.m_dWert[3] = p3;
            z.m_dWert[4] = p4;
        };
        cell(0, 0, 0, 0.010, 0.012, 5.0, 0.0, 3.25);
        cell(0, 0, 1, 0.010, 0.0095, 2.0, 0.0, 3.0);
        cell(0, 1, 0, 0.014, 0.0031, 0.0, 0.0, 0.0);
        mf->GetMatrix(0).Cell(1, 0).m_nLoesung = 0;
        // Largest negative pressure at full load: only appliance 1.1 was calculated.
        cell(4, 0, 0, 0.010, 0.011, 10.0, 12.5, 0.0);
        cell(4, 0, 1, -1.0, 0.0, 0.0, 0.0, 0.0);
        cell(4, 1, 0, -1.0, 0.0, 0.0, 0.0, 0.0);
        // Sections: the first two checked, the second too cold.
        mf->GetAbschnitt(0).m_dWert[0] = 60.0;
        mf->GetAbschnitt(0).m_dWert[1] = 45.0;
        mf->GetAbschnitt(1).m_dWert[0] = 40.0;
        mf->GetAbschnitt(1).m_dWert[1] = 45.0;
        mf->GetAbschnitt(2).m_dWert[0] = -999.0;
    }
    static constexpr int faelle[7] = {0, -1, -1, -1, 4, -1, 6};
    Pairs Report() {
        Pairs out;
        for (const auto &[n, v] : kopf->ListReportVariables())
            out.emplace_back(n.str(), v.str());
        return out;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText ini{"[Global]\r\n[SKOPF]\r\n"};
    CQueryDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    std::unique_ptr<CAufBauE> aufbau;
    std::unique_ptr<CSKopf> kopf;
};

} // namespace

// The report's running text takes the numbers without the blanks that align a listing.
TEST_F(CSKopfListingTest, ReportVariablesOfACalculatedHead) {
    ThreeRuns();
    const Pairs expected = {
        {"FunktionOK", "0"},
        {"Pz", "12.35"},
        {"Pze", "8.2"},
        {"Tiob", "45.3"},
        {"Tob", "120"},
        {"Tg", "0"},
        {"Wm", "2.34"},
        {"Wo", "3"},
        {"Pzmin", "1.11"},
        {"HzuD", "12.3"},
        {"HzuDmax", "25"},
        {"Pz_tl", "5.5"},
        {"Pze_tl", "6.25"},
        {"Tiob_tl", "30"},
        {"Tob_tl", "80.6"},
        {"Tg_tl", "35"},
        {"Wm_tl", "1.2"},
        {"Wo_tl", "1.5"},
        {"Fkt_p", "ja\t/ nein"},
        {"Fkt_t", "ja\t/ nein"},
        {"Fkt_pmin", "ja\t/ ja"},
        {"Fkt_hzud", "entfällt\t/ ja"},
        {"Fkt_w", "nein\t/ ja"},
        // the full load's check of the largest negative pressure, a row of its own
        {"MaxZug", "1"},
        {"PzMax", "40"},
        {"PzeMax", "35.5"},
        {"Fkt_pmax", "ja"},
        {"MaxZug_tl", ""},
        {"PzMax_tl", ""},
        {"PzeMax_tl", ""},
        {"Fkt_pmax_tl", ""},
        // each row named with its load and the quantities it prints
        {"MaxZugText", "Druckbedingung : max. Unterdruck, Volllast"},
        {"MaxZugText_tl", "Druckbedingung : max. Unterdruck, Teillast"},
        {"MaxZugSymbole", "Pzmax <= Pzemax"},
        // the pressure row's name with what it compares
        {"DruckText", "Druckbedingung  Pz >= Pze"},
    };
    EXPECT_EQ(Report(), expected);
    // The part-load run met its conditions: the head is fine.
    kopf->m_Ergebnisse[1]->m_Erfuellt = 1;
    EXPECT_EQ(Report()[0], (std::pair<std::string, std::string>{"FunktionOK", "1"}));
}

TEST_F(CSKopfListingTest, ReportVariablesWithoutPartLoadAndWithOverpressure) {
    aufbau->m_Druck.SetValue(1);
    CErgebnis &v = Add(1);
    v.m_Pz = -20.004;
    v.m_Pze = -3.0;
    v.m_Tiob = 50.0;
    v.m_Fkt_t = "ja";
    const Pairs got = Report();
    ASSERT_EQ(got.size(), 35u);
    EXPECT_EQ(got[1], (std::pair<std::string, std::string>{"Pz", "20"}));
    EXPECT_EQ(got[2], (std::pair<std::string, std::string>{"Pze", "3"}));
    // The main record again under the part-load names.
    EXPECT_EQ(got[11], (std::pair<std::string, std::string>{"Pz_tl", "20"}));
    EXPECT_EQ(got[13], (std::pair<std::string, std::string>{"Tiob_tl", "50"}));
    EXPECT_EQ(got[18], (std::pair<std::string, std::string>{"Fkt_p", "ja"}));
    EXPECT_EQ(got[19], (std::pair<std::string, std::string>{"Fkt_t", "ja"}));
    EXPECT_EQ(got[20].first, "Fkt_pmin");
    // the rows of the smallest overpressure print the overpressures of that run
    EXPECT_EQ(got[31], (std::pair<std::string, std::string>{"MaxZugText",
                                                            "Druckbedingung : min. Überdruck, Volllast"}));
    EXPECT_EQ(got[32], (std::pair<std::string, std::string>{"MaxZugText_tl",
                                                            "Druckbedingung : min. Überdruck, Teillast"}));
    EXPECT_EQ(got[33], (std::pair<std::string, std::string>{"MaxZugSymbole", "Pzomin >= Pzoemin"}));
    // the pressure row prints the overpressures, and holds when the flue gas's is the smaller
    EXPECT_EQ(got[34], (std::pair<std::string, std::string>{"DruckText", "Druckbedingung  Pzo <= Pzoe"}));
}

// The minimum-draught, slenderness and velocity rows print a verdict only for a check that
// applies; one that no run answers says "entfällt" and never stands empty beside passed rows.
TEST_F(CSKopfListingTest, ChecksWithoutAVerdictSayTheyDoNotApply) {
    const struct {
        bool partLoad;
        const char *main, *part, *expected;
    } cases[] = {
        {false, "", "", "entfällt"},        {false, "nein", "", "nein"},
        {true, "", "", "entfällt"},         {true, "", "nein", "entfällt\t/ nein"},
        {true, "ja", "", "ja\t/ entfällt"}, {true, "nein", "ja", "nein\t/ ja"},
    };
    for (const auto &c : cases) {
        kopf = std::make_unique<CSKopf>();
        kopf->m_pAufBauE = aufbau.get();
        CErgebnis &v = Add(1);
        CErgebnis *t = c.partLoad ? &Add(2) : nullptr;
        for (CString CErgebnis::*f : {&CErgebnis::m_Fkt_pmin, &CErgebnis::m_Fkt_hzud, &CErgebnis::m_Fkt_w}) {
            v.*f = c.main;
            if (t)
                t->*f = c.part;
        }
        std::map<std::string, std::string> vars;
        for (const auto &[n, val] : Report())
            vars[n] = val;
        for (const char *name : {"Fkt_pmin", "Fkt_hzud", "Fkt_w"})
            EXPECT_EQ(vars[name], c.expected)
                << name << " " << c.partLoad << " '" << c.main << "' '" << c.part << "'";
    }
}

TEST_F(CSKopfListingTest, ReportVariablesOfAnUncalculatedHead) {
    ThreeRuns();
    g_BerechnungAktuell = 0;
    const Pairs got = Report();
    ASSERT_EQ(got.size(), 35u);
    EXPECT_EQ(got[0].second, "0");
    EXPECT_EQ(got[1].second, "12.35");
    // Never calculated, no record: the names without values.
    CSKopf leer;
    leer.m_pAufBauE = aufbau.get();
    const auto names = leer.ListReportVariables();
    ASSERT_EQ(names.size(), 35u);
    EXPECT_EQ(names[0], (std::pair<CString, CString>{"FunktionOK", "0"}));
    EXPECT_EQ(names[22].first, "Fkt_w");
    EXPECT_EQ(names[31].first, "MaxZugText");
    EXPECT_EQ(names[32].first, "MaxZugText_tl");
    EXPECT_EQ(names[33].first, "MaxZugSymbole");
    EXPECT_EQ(names[34].first, "DruckText");
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_TRUE(names[i].second.IsEmpty()) << names[i].first.c_str();
}

TEST_F(CSKopfListingTest, ResultsListingRowsAndOverpressureLabels) {
    ThreeRuns();
    kopf->m_Ergebnisse.DeleteRange(1, 2);
    CAusgabeListe lines;
    int counter = 4;
    kopf->AddResultLines(lines, counter);
    EXPECT_EQ(counter, 5);
    struct Row {
        int kind;
        const char *label, *value, *unit;
    };
    const std::vector<Row> expected = {
        {AZ_INFO, "Mündung", "", ""},
        {AZ_UNTERTITEL, "Temperatur Volllast", "", ""},
        {AZ_LEER, "", "", ""},
        {AZ_WERT, "Wärmeübergangskoeffizient, außen :", "23", "W/(m²*K)"},
        {AZ_WERT, "Wärmedurchgangskoeffizient :", "2.5", "W/(m²*K)"},
        {AZ_WERT, "Umgebungslufttemperatur", "15", "°C"},
        {AZ_WERT, "Innenwandtemperatur :", "45.26", "°C"},
        {AZ_WERT, "Grenztemperatur :", "0", "°C"},
        {AZ_UNTERTITEL, "Drücke", "", ""},
        {AZ_LEER, "", "", ""},
        {AZ_WERT, "Unterdruck Abgaseinführung :", "12.3456", "Pa"},
        {AZ_WERT, "notw. Unterdruck Abgaseinführung :", "8.2", "Pa"},
        {AZ_WERT, "notwendiger Förderdruck Zuluft", "4.5", "Pa"},
    };
    ASSERT_EQ(lines.GetSize(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const CAusgabeZeile &z = *lines[static_cast<int>(i)];
        EXPECT_EQ(z.m_nArt, expected[i].kind) << i;
        EXPECT_EQ(z.m_Bezeichnung, expected[i].label) << i;
        EXPECT_EQ(z.m_Wert1, *expected[i].value ? P(expected[i].value) : "") << i;
        EXPECT_EQ(z.m_Einheit, expected[i].unit) << i;
        EXPECT_EQ(z.m_LineNummer.Left(3), "05.") << i;
    }
    aufbau->m_Druck.SetValue(1);
    CAusgabeListe over;
    kopf->AddResultLines(over, counter);
    EXPECT_EQ(over[10]->m_Bezeichnung, "Überdruck Abgaseinführung :");
    EXPECT_EQ(over[10]->m_Wert1, P("-12.3456"));
    EXPECT_EQ(over[11]->m_Bezeichnung, "vorhand. Überdruck Abgaseinführung :");
}

TEST_F(CSKopfListingTest, InputListingByInsulationKind) {
    CAusgabeListe lines;
    int counter = 2;
    kopf->m_DaemmArt.SetValue(0);
    kopf->AddInputLines(counter, lines);
    EXPECT_EQ(lines.GetSize(), 0);
    EXPECT_EQ(counter, 2);

    kopf->m_DaemmArt.SetValue(3);
    kopf->AddInputLines(counter, lines);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[1]->m_nArt, AZ_UNTERTITEL);
    EXPECT_EQ(counter, 3);

    lines.DeleteAllObjects();
    kopf->m_DaemmArt.SetValue(2);
    kopf->m_DaemmDicke.SetValue(0.04);
    kopf->m_WdwAusSchichten = 1;
    kopf->m_Wand.m_Schicht[0].m_Name.SetValue("Mineralwolle");
    kopf->m_Wand.m_Schicht[0].m_Dicke.SetValue(0.03);
    kopf->m_Wand.m_Schicht[0].m_Wlz.SetValue(0.04);
    kopf->m_Wand.m_Schicht[0].m_nWlzRechnen = 1;
    kopf->m_Wand.m_Schicht[1].m_Dicke.SetValue(0.0); // not listed
    kopf->m_Wand.m_Schicht[2].m_Name.SetValue("Luft");
    kopf->m_Wand.m_Schicht[2].m_Dicke.SetValue(0.01);
    kopf->m_Wand.m_Schicht[2].m_Wdw.SetValue(0.17);
    kopf->m_Wand.m_Schicht[2].m_nWlzRechnen = 0;
    kopf->AddInputLines(counter, lines);
    ASSERT_EQ(lines.GetSize(), 7);
    EXPECT_EQ(lines[1]->m_Wert1, "Im Freien und im Kaltbereich");
    EXPECT_EQ(lines[2]->m_Bezeichnung, "Dicke Wärmedämmung");
    EXPECT_EQ(lines[4]->m_Bezeichnung, "SCHICHTENAUFBAU");
    EXPECT_EQ(lines[5]->m_Bezeichnung, "Mineralwolle");
    EXPECT_EQ(lines[5]->m_Wert1, P("0.04"));
    EXPECT_EQ(lines[5]->m_Wert2, "");
    EXPECT_EQ(lines[6]->m_Bezeichnung, "Luft");
    EXPECT_EQ(lines[6]->m_Wert1, "");
    EXPECT_EQ(lines[6]->m_Wert2, P("0.17"));
    EXPECT_EQ(lines[6]->m_Wert3.Left(1), "0");
}

TEST_F(CSKopfListingTest, HtmlTablesSingleAndMultiple) {
    ThreeRuns();
    CString html;
    kopf->GetResultHtml(html);
    const auto golden = TestDataDir() / "components" / "skopf_so.html";
    if (std::getenv("ORV_UPDATE_GOLDEN"))
        WriteText(golden, html.str());
    EXPECT_EQ(html.str(), ReadText(golden));
    // Not calculated: neither condition looks met nor failed, no verdicts, the table closed
    // after the summary.
    g_BerechnungAktuell = 0;
    kopf->GetResultHtml(html);
    EXPECT_NE(html.Find("<td>Druckbedingung</td><td class=\"std\"></td></tr><tr><td>Temperaturbedingung</td>"
                        "<td class=\"std\"></td>"),
              -1);
    EXPECT_EQ(html.Find("erfuellt"), -1);
    EXPECT_EQ(html.Right(16), "</table></table>");
    EXPECT_EQ(CSKopf::GetLastfallText(65), "");
    EXPECT_EQ(CSKopf::GetLastfallText(10), "Teillast (NL aktiv)");
}

TEST_F(CSKopfListingTest, ValueLinesSingleOccupancy) {
    ThreeRuns();
    auto collect = [&](int start, int selector) {
        std::vector<std::string> out;
        int cookie = start;
        CString label, value, unit;
        for (int guard = 0; guard < 200; ++guard) {
            if (!kopf->GetValueLines(cookie, label, value, unit, selector, 0))
                break;
            if (!label.IsEmpty())
                out.push_back((label + "|" + value + "|" + unit).str());
        }
        return out;
    };
    sDecimal = ",";
    const std::vector<std::string> conditions = {
        "Pz - Pze|4,15|Pa", "Pz - PB |7,85|Pa",   "Tiob - Tg|45,30|°C", "Pz - Pze@Teillast|-0,75|Pa",
        "Pz - PB |3,50|Pa", "Tiob - Tg|-5,00|°C", "Tirb - Tg|-7,00|°C",
    };
    EXPECT_EQ(collect(0, 0), conditions);
    // The part-load verdicts were marked failed by the negative differences.
    EXPECT_EQ(kopf->m_Ergebnisse[1]->m_Fkt_p, "nein");
    EXPECT_EQ(kopf->m_Ergebnisse[1]->m_Fkt_t, "nein");
    sDecimal = ".";
    const std::vector<std::string> details = {
        "Tiob|45.30|°C", "Tob|120.00|°C", "Tg|0.00|°C",    "Pz|12.35|Pa", "Pze|8.20|Pa",
        "PB|4.50|Pa",    "Pzmin|1.11|Pa", "wmin|0.00|m/s", "pL|0.00|Pa",  "RhoL|0.00|kg/m³"};
    auto got = collect(-1, 0);
    ASSERT_EQ(got.size(), details.size());
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(got[i], details[i]);
    // The cookie tells the caller each line's kind: the sketch's result box keeps kinds 100-105,
    // the value window skips from the first condition line to the details by setting 99.
    std::vector<int> kinds;
    int cookie = -1;
    CString label, value, unit;
    while (kinds.size() < 20 && kopf->GetValueLines(cookie, label, value, unit, 0, 0))
        kinds.push_back(cookie);
    EXPECT_EQ(kinds, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    cookie = 0;
    ASSERT_EQ(kopf->GetValueLines(cookie, label, value, unit, 0, 0), 1);
    EXPECT_EQ(cookie, 0);
    EXPECT_EQ((label + "|" + value).str(), "Pz - Pze|4.15");
    cookie = 99;
    ASSERT_EQ(kopf->GetValueLines(cookie, label, value, unit, 0, 0), 1);
    EXPECT_EQ(cookie, 100);
    EXPECT_EQ((label + "|" + value).str(), "Tiob|45.30");
    // a new enumeration after one left half-way starts again at its first line
    cookie = 0;
    ASSERT_EQ(kopf->GetValueLines(cookie, label, value, unit, 0, 0), 1);
    EXPECT_EQ((label + "|" + value).str(), "Pz - Pze|4.15");
    // Not calculated, or a record index outside: nothing.
    EXPECT_TRUE(collect(0, 7).empty());
    g_BerechnungAktuell = 0;
    EXPECT_TRUE(collect(0, 0).empty());
}

// The line of the largest-draught check in the box beside the sketch prints the margin the
// verdict was judged on: the permitted draught less the draught of that run (P_Ze - P_Z as the
// records keep them), positive where the check holds, negative where it fails, in both
// operations. Under overpressure the records keep P_Z = -P_ZO, so the label's
// P_ZOmin - P_ZOemin is the same number. The figures are the concentric air-flue example's:
// P_ZOmin -6.05 Pa against P_ZOemin 7.85 Pa (a least overpressure of 20 Pa) or -12.15 Pa (0 Pa);
// and the gas boiler's 34.55 Pa of largest draught against 16.52 Pa or 40 Pa permitted.
TEST_F(CSKopfListingTest, TheLargestDraughtLineHasTheSignOfItsVerdict) {
    doc.answers[DI_MAX_UNTERDRUCK] = 1;
    sDecimal = ",";
    const struct {
        bool overpressure;
        double pz, pze; // of the run of the largest draught, as kept
        const char *line;
        bool holds;
    } cases[] = {
        {true, 6.05, -7.85, "Pzom - Pzoem|-13,90|Pa", false},
        {true, 6.05, 12.15, "Pzom - Pzoem|6,10|Pa", true},
        {true, 6.05, 6.05, "Pzom - Pzoem|0,00|Pa", true},
        {false, 34.55, 16.52, "Pzem - Pzm|-18,03|Pa", false},
        {false, 34.55, 40.0, "Pzem - Pzm|5,45|Pa", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        kopf = std::make_unique<CSKopf>();
        kopf->m_pAufBauE = aufbau.get();
        kopf->SetOwnerStatus(1);
        aufbau->m_Druck.SetValue(c.overpressure ? 1 : 0);
        CErgebnis &v = Add(LF_VOLLLAST);
        v.m_Pz = c.overpressure ? -20.0 : 20.0;
        v.m_Pze = c.overpressure ? -25.0 : 15.0;
        v.m_Tiob = 50.0;
        v.m_Tirb = 9999.0;
        CErgebnis &m = Add(LF_MAX_UNTERDRUCK | LF_VOLLLAST);
        m.m_Pz = c.pz;
        m.m_Pze = c.pze;
        m.m_Bedingung[BED_MAXZUG] = c.holds ? 1 : 0;
        kopf->MergeTeillastErgebnisse();
        std::vector<std::string> lines;
        int cookie = 0;
        CString label, value, unit;
        for (int guard = 0; guard < 100 && kopf->GetValueLines(cookie, label, value, unit, 0, 0); ++guard)
            if (!label.IsEmpty())
                lines.push_back((label + "|" + value + "|" + unit).str());
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
            << testing::PrintToString(lines);
        // the pressure line of the case itself holds: only a failing check marks the verdict
        EXPECT_EQ(kopf->m_Ergebnisse[0]->m_Fkt_p == "nein", !c.holds);
    }
}

// With a secondary-air device the verdict on the largest draught is judged on the runs with
// the device active, which takes in air until the draught is what the run may have: their
// margin, 0.00 Pa, is the one the box and the pane print. The run without the device, whose
// 34.55 Pa against 11.52 Pa the verdict never looks at, prints no margin of its own.
TEST_F(CSKopfListingTest, WithASecondaryAirDeviceTheLargestDraughtIsShownWhereItIsJudged) {
    doc.answers[DI_MAX_UNTERDRUCK] = 1;
    sDecimal = ",";
    aufbau->m_Nebenluft.SetValue(1);
    auto run = [&](int code, double pz, double pze, int holds) {
        CErgebnis &e = Add(code);
        e.m_Pz = pz;
        e.m_Pze = pze;
        e.m_Tiob = 50.0;
        e.m_Tirb = 9999.0;
        e.m_Bedingung[BED_MAXZUG] = holds;
        e.m_Erfuellt = holds;
    };
    run(LF_VOLLLAST, 22.23, 19.62, 1);
    run(LF_VOLLLAST | LF_MAX_UNTERDRUCK, 34.55, 11.52, 0);
    run(LF_VOLLLAST | LF_NEBENLUFT, 23.05, 23.05, 1);
    run(LF_VOLLLAST | LF_NEBENLUFT | LF_MAX_UNTERDRUCK, 27.67, 27.67, 1);
    kopf->MergeTeillastErgebnisse();
    ASSERT_EQ(kopf->AllConditionsMet(), 1) << "judged on the runs with the device";
    std::vector<std::string> lines;
    int cookie = 0;
    CString label, value, unit;
    for (int guard = 0; guard < 100 && kopf->GetValueLines(cookie, label, value, unit, 0, 0); ++guard)
        if (label.Find("Pzem") != -1)
            lines.push_back((label + "|" + value).str());
    EXPECT_EQ(lines, std::vector<std::string>{"Pzem - Pzm|0,00"});
    EXPECT_NE(kopf->m_Ergebnisse[0]->m_Fkt_p, "nein");
    CString html;
    kopf->GetResultHtml(html);
    const std::string pane = html.str();
    const std::string row = "P<sub>Zemax</sub> - P<sub>Zmax</sub>";
    const size_t at = pane.find(row);
    ASSERT_NE(at, std::string::npos) << pane;
    EXPECT_EQ(pane.find(row, at + 1), std::string::npos) << "one row, of the run with the device";
    EXPECT_EQ(pane.find("-23,03"), std::string::npos) << pane;
}

TEST_F(CSKopfListingTest, HtmlTableMultipleOccupancy) {
    MultipleOccupancyRecord();
    const CString html = kopf->GetResultHtmlMultiFor(faelle);
    const auto golden = TestDataDir() / "components" / "skopf_mf.html";
    if (std::getenv("ORV_UPDATE_GOLDEN"))
        WriteText(golden, html.str());
    EXPECT_EQ(html.str(), ReadText(golden));
    // the appliance without a solution is named with the flow its case could not balance
    EXPECT_NE(
        html.Find("<td>Feuerstätte 2.1</td><td colspan=\"2\" class=\"NOKINFO\">keine rechnerische Lösung! "
                  "(Abgasmassenstrom 14.0 g/s, zuletzt berechnet 3.1 g/s)</td>"),
        -1);
    {
        // on a German desktop the flows carry the comma of the value texts beside them
        orvtest::ScopedDesktopLocale desktop("de_DE.UTF-8");
        if (desktop.Available()) {
            const CString german = kopf->GetResultHtmlMultiFor(faelle);
            EXPECT_NE(german.Find("(Abgasmassenstrom 14,0 g/s, zuletzt berechnet 3,1 g/s)"), -1);
            EXPECT_NE(german.Find("-0,5 g/s"), -1);
            EXPECT_NE(german.Find("1,75 Pa"), -1);
        }
    }

    // The value lines of the same record.
    auto lines = [&](int selector) {
        std::vector<std::string> out;
        int cookie = 0;
        CString label, value, unit;
        for (int guard = 0; guard < 50; ++guard) {
            if (!kopf->GetValueLinesMultiFor(cookie, label, value, unit, selector, faelle))
                break;
            out.push_back((label + "|" + unit).str());
        }
        return out;
    };
    EXPECT_EQ(lines(0), (std::vector<std::string>{"B1.1 : 2.00 |", "B1.2 : -0.50 |-", "B2.1 :   *  |-"}));
    EXPECT_EQ(kopf->m_bMFErfuellt, 0);
    EXPECT_EQ(lines(12), (std::vector<std::string>{"B1.1 : 1.75 |", "B1.2 : -1.00 |-", "B2.1 :   *  |-"}));
    // The part-load pass did not run: no lines.
    EXPECT_TRUE(lines(1).empty());
    const auto temps = lines(5);
    ASSERT_GE(temps.size(), 3u);
    EXPECT_EQ(temps[0], "B1 : 15.0 |");
    EXPECT_EQ(temps[1], "B2 : -5.0 |-");
    EXPECT_EQ(temps[2], "|");
    // the slenderness, once: the second value less the first
    kopf->m_pErgebnisMF->m_dZusatz1 = 12.0;
    kopf->m_pErgebnisMF->m_dZusatz2 = 25.0;
    EXPECT_EQ(lines(7), (std::vector<std::string>{"S : 13.0 |"}));
    kopf->m_pErgebnisMF->m_dZusatz2 = 10.0;
    EXPECT_EQ(lines(7), (std::vector<std::string>{"S : -2.0 |-"}));
    EXPECT_EQ(kopf->m_bMFErfuellt, 0);
    EXPECT_TRUE(lines(8).empty());
    // A wet chimney in the building: the last section before the first one without result.
    aufbau->m_Feuchte.SetValue(1);
    EXPECT_EQ(lines(5), (std::vector<std::string>{"B2 : -5.0 |-"}));
    aufbau->m_Feuchte.SetValue(0);
    // Not calculated: no lines (the record's cells would read as met), and the summary only.
    g_BerechnungAktuell = 0;
    EXPECT_TRUE(lines(0).empty());
    EXPECT_TRUE(lines(7).empty());
    EXPECT_EQ(kopf->GetResultHtmlMultiFor(faelle).Right(16), "</table></table>");
    EXPECT_EQ(kopf->GetResultHtmlMultiFor(faelle).Find("erfuellt"), -1);
}

// A shared chimney's record that no run judged (the passes put no appliance into operation):
// neither the pane nor the listing calls a condition met, also where the project counts as
// calculated. The same record with one appliance's cells written by a run is still no verdict
// while another appliance the make-up releases was never calculated; once every one is, the
// record is judged and its margins decide.
TEST_F(CSKopfListingTest, ASharedChimneyNoRunJudgedIsNeverMet) {
    doc.m_bMulti = true;
    aufbau->m_AnzBelegungen.SetValue(2);
    aufbau->m_BelegAnzahl[0].SetValue(1);
    aufbau->m_BelegAnzahl[1].SetValue(1);
    CErgebnis_MF *mf = kopf->NewErgebnisMF();
    ASSERT_NE(mf, nullptr);
    mf->InitArrays();
    // no pass ran: the sections' temperatures were not checked either
    for (int k = 0; k < mf->GetAbschnittAnzahl(); ++k)
        mf->GetAbschnitt(k).m_dWert[0] = mf->GetAbschnitt(k).m_dWert[1] = -999.0;
    const int none[7] = {-1, -1, -1, -1, -1, -1, -1};
    const auto verdict = [&] {
        CAusgabeListe lines;
        int counter = 0;
        kopf->PrintFieldsMultiFor(counter, lines, none);
        std::string out;
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines[i]->m_nArt == 3)
                out += lines[i]->m_Bezeichnung.str();
        return out;
    };
    const std::string notMet = "Die Bedingungen nach EN 13384 Teil 2 sind NICHT erfüllt !";
    const auto pane = [&] { return kopf->GetResultHtmlMultiFor(none).str(); };
    EXPECT_FALSE(mf->Judged());
    EXPECT_EQ(pane().find("class=\"erfuellt\""), std::string::npos) << pane();
    EXPECT_EQ(verdict(), notMet);
    EXPECT_EQ(mf->AllConditionsMet(), 0);
    // nor does the sketch's walk over the lines, which finds no line that fails
    for (int selector : {0, 5}) {
        int cookie = 0;
        CString label, value, unit;
        while (kopf->GetValueLinesMultiFor(cookie, label, value, unit, selector, none) && cookie < 1000) {
        }
    }
    EXPECT_EQ(kopf->AllConditionsMet(), 0);
    for (int code : {0, 2, 4, 9, 16, 17, 18})
        EXPECT_EQ(mf->CheckCondition(code), 0) << code;

    // every case marked as not calculated (-1) is no more judged than an empty record
    for (int m = CErgebnis_MF::MX_ALLE_VOLL; m <= CErgebnis_MF::MX_EINZEL_TEIL; ++m)
        for (int i = 0; i < 2; ++i)
            mf->GetMatrix(m).Cell(i, 0).m_dWert[0] = -1.0;
    EXPECT_FALSE(mf->Judged());
    EXPECT_EQ(mf->CheckMatrixConditions(8), 0);
    EXPECT_EQ(mf->CheckMatrixConditions(9), 0);

    // appliance 1.1 calculated in every case with a margin, 2.1 never
    for (int m = CErgebnis_MF::MX_ALLE_VOLL; m <= CErgebnis_MF::MX_EINZEL_TEIL; ++m) {
        CErgebnisZelle &z = mf->GetMatrix(m).Cell(0, 0);
        z.m_dWert[0] = 0.007;
        z.m_dWert[1] = 0.009;
        z.m_dWert[2] = 6.0;
        z.m_dWert[4] = 5.0;
    }
    EXPECT_FALSE(mf->Judged());
    EXPECT_EQ(verdict(), notMet);
    EXPECT_EQ(mf->CheckCondition(0), 0);
    // 2.1 taken out of every pressure case by the make-up: what was calculated is all there is
    for (auto table : {&CAufBauE::m_TabVollAlle, &CAufBauE::m_TabTeilAlle, &CAufBauE::m_TabVollEinzel,
                       &CAufBauE::m_TabTeilEinzel})
        (aufbau.get()->*table).At(1, 0).SetValue(1);
    EXPECT_TRUE(mf->Judged());
    EXPECT_EQ(mf->CheckCondition(0), 1);
    EXPECT_EQ(mf->AllConditionsMet(), 1);
    EXPECT_NE(verdict(), notMet);
    // 2.1 back in its cases and calculated there with a margin too
    for (auto table : {&CAufBauE::m_TabVollAlle, &CAufBauE::m_TabTeilAlle, &CAufBauE::m_TabVollEinzel,
                       &CAufBauE::m_TabTeilEinzel})
        (aufbau.get()->*table).At(1, 0).SetValue(0);
    EXPECT_FALSE(mf->Judged());
    mf->GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(1, 0) =
        mf->GetMatrix(CErgebnis_MF::MX_ALLE_VOLL).Cell(0, 0);
    EXPECT_TRUE(mf->Judged()) << "one case of each appliance judges it";
    EXPECT_EQ(mf->AllConditionsMet(), 1);
}

TEST_F(CSKopfListingTest, FunctionCheckLinesOfMultipleOccupancy) {
    MultipleOccupancyRecord();
    CAusgabeListe lines;
    int counter = 0;
    kopf->PrintFieldsMultiFor(counter, lines, faelle);
    EXPECT_EQ(counter, 1);
    std::vector<std::string> rows;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CAusgabeZeile &z = *lines[i];
        std::string r = std::to_string(z.m_nArt) + ":" + z.m_Bezeichnung.str();
        for (int c = 2; c <= 7; ++c)
            r += "|" + CString(z.Text(c)).Trim().str();
        rows.push_back(r);
    }
    const std::vector<std::string> expected = {
        "0:Funktionsnachweis||||||",
        "0:Druckbedingung|mtat|m|mtat-m|erfüllt||",
        "0:Unterdruck gegenüber Aufstellraum|Pz|PB|Pz - PB|||",
        "1: |Alle Feuerstätten bei max. Leistung|||||",
        "0:Feuerstätte 1.1|12|10|2|ja||g/s",
        "0:|5|3.25|1.75|ja||Pa",
        "0:Feuerstätte 1.2|9.5|10|-0.5|nein||g/s",
        "0:|2|3|-1|nein||Pa",
        "0:Feuerstätte 2.1|-|14|-|*||g/s",
        "0:|-|-|-|*||Pa",
        "0:Größter zulässiger Unterdruck|mtat|m|mtat-m|||",
        "0:|Pwcmax|Pwmax||||",
        "1: |Alle Feuerstätten bei max. Leistung|||||",
        "0:Feuerstätte 1.1|11|10|1|ja||g/s",
        "0:|12.5|10|2.5|ja||Pa",
        "0:Temperaturbedingung|Tiob|Tg|Tiob-Tg|||",
        "0:Abschnitt 1|60|45|15|ja||°C",
        "0:Abschnitt 2|40|45|-5|nein||°C",
        "0: ||||||",
        "1: |Funktionstechnische Bewertung|||||",
        "0:Druckbedingung erfüllt|nein|||||",
        "0:Temperaturbedingung erfüllt|nein|||||",
        "0: ||||||",
        "3:Die Bedingungen nach EN 13384 Teil 2 sind NICHT erfüllt !||||||",
        "0: ||||||",
        "2:*) Für diese Betriebszustände ist eine Berechnung nach EN 13384 Teil 2 nicht möglich !||||||",
        "0: ||||||",
    };
    EXPECT_EQ(rows, expected);

    // The verdict rows ask whether each condition is met and answer it, or say that the check
    // does not apply; no "erfüllt" stands beside a "nein".
    auto verdicts = [&]() {
        CAusgabeListe again;
        int n = 0;
        kopf->PrintFieldsMultiFor(n, again, faelle);
        std::string out;
        for (int i = 0; i < again.GetSize(); ++i) {
            const CAusgabeZeile &z = *again[i];
            if (z.m_Bezeichnung.Left(14) == "Druckbedingung" ||
                z.m_Bezeichnung.Left(19) == "Temperaturbedingung")
                if (z.m_Wert2.IsEmpty() && !z.m_Wert1.IsEmpty())
                    out += z.m_Bezeichnung.str() + "=" + z.m_Wert1.str() + "/" + z.m_Einheit.str() + ";";
        }
        return out;
    };
    CErgebnis_MF &mf = *kopf->m_pErgebnisMF;
    mf.GetMatrix(0).Cell(0, 1).m_dWert[1] = 0.0105;
    mf.GetMatrix(0).Cell(1, 0).m_nLoesung = 1;
    mf.GetMatrix(0).Cell(1, 0).m_dWert[1] = 0.015;
    mf.GetMatrix(0).Cell(0, 1).m_dWert[2] = 4.0;
    mf.GetMatrix(0).Cell(1, 0).m_dWert[2] = 4.0;
    mf.GetAbschnitt(1).m_dWert[0] = 50.0;
    EXPECT_EQ(verdicts(), "Druckbedingung erfüllt=ja/;Temperaturbedingung erfüllt=ja/;");
    // A case without a solution, in a matrix that is listed or in one that is not: neither
    // condition reads as met, though the sections' rows still compare as before.
    for (const int matrix : {0, 2}) {
        SCOPED_TRACE(matrix);
        mf.GetMatrix(matrix).Cell(1, 0).m_nLoesung = 0;
        EXPECT_EQ(verdicts(), "Druckbedingung erfüllt=nein/;Temperaturbedingung erfüllt=nein/;");
        mf.GetMatrix(matrix).Cell(1, 0).m_nLoesung = 1;
    }
    mf.GetAbschnitt(0).m_dWert[0] = -999.0;
    EXPECT_EQ(verdicts(), "Druckbedingung erfüllt=ja/;Temperaturbedingung=entfällt/;");
}

TEST(CSKopfHtml, PlainTextsOfACellAreEscapedTheSymbolStaysMarkup) {
    ScopedValueGlobals globals;
    const CString cell = CSKopf::FormatHtmlCell("Zug < 0 & \"Druck\" 'a'", 13004, 1.5, 1, " Pa<>");
    EXPECT_NE(cell.Find("Zug &lt; 0 &amp; &quot;Druck&quot; &#39;a&#39;"), -1) << cell.c_str();
    EXPECT_NE(cell.Find("P<sub>Z</sub>"), -1) << cell.c_str(); // the symbol column is markup
    EXPECT_NE(cell.Find(" Pa&lt;&gt;</td>"), -1) << cell.c_str();
    EXPECT_EQ(cell.Find("<0"), -1);
}
