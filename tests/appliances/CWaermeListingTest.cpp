// The heat generator's outputs: the input listing (headings, columns by load, the lines that
// depend on the kind of installation), the internal-values table across cases and the value
// lines with the user's decimal separator.

#include <gtest/gtest.h>

#include "appliances/CWaerme.h"
#include "model/CAufBauE.h"
#include "model/DataObjectTestSupport.h"
#include "model/ListingTestSupport.h"
#include "support/TestSupport.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// The table for these tests holds this one gas, so the appliance's fuel has a record to refer to.
BRSTSATZ Gas() {
    BRSTSATZ f;
    f.nBrstNr = 0;
    f.nGruppe = 3;
    return f;
}

// Sets up an appliance with full-load and part-load data in a document, for the listing tests. The
// order of the members matters: `w` is declared last and is destroyed first, while the `aufbau` it
// points to still exists.
class CWaermeListingTest : public testing::Test {
protected:
    // The body runs after all members are built, so the document scope, the settings and the fuel
    // table are already in place when the appliance is created here.
    CWaermeListingTest() {
        doc.m_pAufbau = &aufbau;
        aufbau.m_AnzBelegungen.SetValue(1);
        w = std::make_unique<CWaerme>(&aufbau);
        w->SetId(1, 1);
        w->m_Hersteller.SetValue("Kessel GmbH");
        w->m_Typ.SetValue("K 24");
        w->m_Baujahr.SetValue("2019");
        w->m_Qn.SetValue(24.0);
        w->m_Qn_TL.SetValue(8.0);
        w->m_M.SetValue(0.0112);
        w->m_Tw.SetValue(120.0);
        w->m_Tw_TL.SetValue(80.0);
        w->m_Dhw.SetValue(0.13);
    }
    // The decimal separator is global and one test changes it to a comma; restoring it here also
    // works when an assertion ends that test early.
    ~CWaermeListingTest() override { sDecimal = "."; }

    std::vector<std::string> Labels(const CAusgabeListe &lines) {
        std::vector<std::string> out;
        for (int i = 0; i < lines.GetSize(); ++i)
            out.push_back(lines[i]->m_Bezeichnung.str());
        return out;
    }
    // Returns the first line with this label, or null if there is none. The pointer refers into
    // the given list and is valid only as long as that list.
    const CAusgabeZeile *Find(const CAusgabeListe &lines, const char *label) {
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines[i]->m_Bezeichnung == label)
                return lines[i];
        return nullptr;
    }
    // Adds one calculated case to both of the appliance's record lists, which have to stay equally
    // long. The lists differ only in m_dWert0, which is 0 in the second.
    void AddCase(double rho, double pr, double m) {
        for (int a = 0; a < 2; ++a) {
            auto r = std::make_unique<CRechnen>();
            r->m_Rho.SetValue(rho);
            r->m_PR.SetValue(pr);
            r->m_Massenstrom = m;
            r->m_dWert0 = a == 0 ? m : 0.0;
            r->m_To.SetValue(100.0);
            w->GetFaelle(a).Add(std::move(r));
        }
    }

    ScopedValueGlobals globals;
    ScopedSettingsText settings{"[Global]\r\n[WRZ]\r\n"};
    CTestModelDoc doc{false};
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{Gas()};
    CAufBauE aufbau;
    std::unique_ptr<CWaerme> w;
};

} // namespace

// The same appliance is printed four times, and the changes add up: part load stays on while the
// volume flow and then the kind of installation are altered. Each listing gets its own list,
// because the lines are appended.
TEST_F(CWaermeListingTest, InputListingOfAnApplianceAndOfAnExhaustAirSystem) {
    CAusgabeListe lines;
    int counter = 0;
    w->PrintFields(counter, 0, lines);
    EXPECT_EQ(counter, 1);
    auto labels = Labels(lines);
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(labels[0], "Feuerstätte");
    EXPECT_EQ(labels[1], "Hersteller");
    EXPECT_NE(Find(lines, "Brennstoff"), nullptr);
    EXPECT_NE(Find(lines, "Volumenkonzentration an CO2"), nullptr);
    const CAusgabeZeile *qn = Find(lines, "Nennwärmeleistung");
    ASSERT_NE(qn, nullptr);
    // Part load off: no column heads, column 3 empty.
    EXPECT_EQ(qn->m_Wert1.Left(2), "24");
    // The part-load output of 8 is already set in the fixture, yet it must not appear while part
    // load is off.
    EXPECT_EQ(qn->m_Wert2, "");
    EXPECT_EQ(qn->m_Wert3, "");
    EXPECT_EQ(Find(lines, "Volllast"), nullptr);

    // Part load on: heads and the part-load column.
    w->m_Teillast.SetValue(1);
    CAusgabeListe teil;
    w->PrintFields(counter, 0, teil);
    qn = Find(teil, "Nennwärmeleistung");
    ASSERT_NE(qn, nullptr);
    EXPECT_EQ(qn->m_Wert2.Left(1), "8");

    // A volume flow given instead of the outputs: one line.
    w->m_VolFlag = 2;
    // The flag replaces both the output and the efficiency by the operating volume flow.
    CAusgabeListe vol;
    w->PrintFields(counter, 0, vol);
    EXPECT_NE(Find(vol, "Betriebsvolumenstrom"), nullptr);
    EXPECT_EQ(Find(vol, "Nennwärmeleistung"), nullptr);
    EXPECT_EQ(Find(vol, "Wirkungsgrad"), nullptr);

    // An exhaust-air system lists neither fuel nor CO2.
    aufbau.m_ArtFeuerstaette.SetValue(2);
    CAusgabeListe abluft;
    w->PrintFields(counter, 0, abluft);
    EXPECT_EQ(abluft[0]->m_Bezeichnung, "Abluftanlage");
    EXPECT_EQ(Find(abluft, "Brennstoff"), nullptr);
    EXPECT_EQ(Find(abluft, "Volumenkonzentration an CO2"), nullptr);
}

// Asks for cases 2 to 10 although only 0 to 4 exist. The columns begin at the first case
// requested, so record 2 with 0.03 comes first, and after record 4 the cells stay empty.
TEST_F(CWaermeListingTest, InternalValuesAreLimitedToTheRecords) {
    for (int i = 0; i < 5; ++i)
        AddCase(1.0, 1.0, 0.01 * (i + 1));
    CAusgabeListe lines;
    int counter = 3;
    w->AddInternaLines(2, 10, counter, lines);
    EXPECT_EQ(lines[1]->m_Bezeichnung, "FEUERSTÄTTE (BELEGUNG 1, POSITION 1)");
    const CAusgabeZeile *m = Find(lines, "tats. Massenstrom");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_Wert1, "0.0300");
    EXPECT_EQ(m->m_Wert2, "0.0400");
    EXPECT_EQ(m->m_Wert3, "0.0500");
    EXPECT_EQ(m->m_Wert4, "");
    EXPECT_EQ(m->m_Einheit, "kg/s");
    // No junction coefficient in the first case: no junction rows.
    EXPECT_EQ(Find(lines, "Zeta23"), nullptr);
    EXPECT_NE(Find(lines, "Pr"), nullptr);
}

TEST_F(CWaermeListingTest, ValueLines) {
    auto collect = [&](int index) {
        std::vector<std::string> out;
        int cookie = 0;
        CString label, value, unit;
        // The cookie carries the position from call to call and the method returns 0 at the end.
        // The limit of 50 keeps a cookie that never finishes from hanging the test.
        for (int guard = 0; guard < 50 && w->GetValueLines(cookie, label, value, unit, index, 0); ++guard)
            out.push_back((label + "|" + value + "|" + unit).str());
        return out;
    };
    // Not checked: nothing.
    EXPECT_TRUE(collect(0).empty());
    // Value lines need a checked appliance. With the status set but no record, only what was
    // entered can be shown.
    w->SetOwnerStatus(1);
    // No record for the case: the lines 0 to 4 only.
    auto lines = collect(0);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Kessel GmbH||");
    EXPECT_EQ(lines[4].substr(0, 3), "Tw|");
    // With a record for case 0, six more lines follow the first five. The numbers are rounded to
    // two decimals, 3.456 to 3.46, and use the separator set on the next line.
    AddCase(1.05, 3.456, 0.01);
    sDecimal = ",";
    lines = collect(0);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[8], "Rho|1,05|kg/m³");
    EXPECT_EQ(lines[10], "PR|3,46|Pa");
    // Part load takes the part-load value.
    auto teil = collect(0x20000);
    EXPECT_EQ(teil[4].substr(0, 5), "Tw|80");
}

// Compares the complete listing with a stored text, so that any change in wording, order or column
// is noticed. The input switches on as many optional lines as it can: part load, setting value,
// required pressure, a rectangular connection and a fitting.
TEST_F(CWaermeListingTest, GoldenInputListingWithPartLoadAndSettingValue) {
    w->m_Teillast.SetValue(1);
    w->m_Einstellwert.SetValue(1);
    w->m_Qn_EW.SetValue(16.0);
    w->m_PwuFlag = 1;
    w->m_Pwo.SetValue(50.0);
    w->m_QForm.SetValue(2);
    w->m_L1.SetValue(0.1);
    w->m_L2.SetValue(0.08);
    CZetaEintrag &e = w->m_Zeta.Eintrag(0);
    e.m_nTyp = 6;
    e.m_Anzahl.SetValue(2);
    e.m_Text.SetValue("Bogen 90\xC2\xB0");
    e.m_Zeta.SetValue(0.4);
    CAusgabeListe lines;
    int counter = 6;
    w->PrintFields(counter, 0, lines);
    const std::string text = ListingText(lines);
    const auto golden = TestDataDir() / "appliances" / "waerme_listing.txt";
    // With this variable set, the stored text is rewritten from the current output and the
    // comparison below then passes by itself. The difference in the file has to be read before it
    // is kept.
    if (std::getenv("ORV_UPDATE_GOLDEN"))
        WriteText(golden, text);
    EXPECT_EQ(text, ReadText(golden));
}

// Every fitting row of the appliance prints its coefficient: the transition to a wider
// connecting piece with its own, 0 included, never a count beside an empty cell; a row the
// program set without a text is named by its kind.
TEST_F(CWaermeListingTest, EveryFittingRowPrintsItsNameAndItsCoefficient) {
    // The second row separates a coefficient of 0 from a missing one: it must be printed as "0".
    // The third has no text, so the name has to come from the kind of fitting.
    const struct {
        const char *text;
        double zeta;
        const char *name, *printed;
    } cases[] = {
        {"Übergang klein -> groß", 0.43, "Übergang klein -> groß", "0.43"},
        {"Übergang klein -> groß", 0.0, "Übergang klein -> groß", "0"},
        {"", 0.43, "Übergang klein -> groß", "0.43"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.zeta));
        // The transition has a fixed place in the table. Every round reuses the same entry, so all
        // of its fields are set again.
        CZetaEintrag &e = w->m_Zeta.Eintrag(CZeta::kUebergangKG);
        e.m_nTyp = ZT_UEBERG_KG;
        e.m_Anzahl.SetValue(1);
        e.m_Text.SetValue(c.text);
        e.m_Zeta.SetValue(c.zeta);
        CAusgabeListe lines;
        int counter = 6;
        w->PrintFields(counter, 0, lines);
        const CAusgabeZeile *row = nullptr;
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines.GetAt(i)->m_Bezeichnung == c.name)
                row = lines.GetAt(i);
        ASSERT_NE(row, nullptr);
        // Works on copies, because trimming changes the string and the row is read-only here.
        CString count = row->m_Wert1, zeta = row->m_Wert3;
        count.Trim();
        zeta.Trim();
        EXPECT_EQ(count, "1");
        EXPECT_EQ(zeta, c.printed);
    }
}

// In a document with multiple occupancy the listing adds the curves of the appliance, one line per
// load in use under each of the two curve headings.
TEST_F(CWaermeListingTest, CurvesOfMultipleOccupancyFollowTheLoadsInUse) {
    doc.m_bMulti = true;
    w->m_Kennlinie.GetSatz(1).m_c0.SetValue(40.0);
    w->m_Kennlinie.GetSatz(1).m_c1.SetValue(1.5);
    w->m_Kennlinie.GetSatz(1).m_c7.SetValue(2.25);
    CAusgabeListe lines;
    int counter = 0;
    w->PrintFields(counter, 0, lines);
    EXPECT_EQ(lines[0]->m_Bezeichnung, "Feuerstätte (Belegung 1, Position 1)");
    int aus = 0, teil = 0;
    const CAusgabeZeile *voll = nullptr;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CString &l = lines[i]->m_Bezeichnung;
        // A comparison yields 0 or 1, so adding it counts the lines. Find would not do, as it
        // stops at the first match and the same label occurs under both curves.
        aus += l == "- außer Betrieb";
        teil += l == "- in Betrieb, Teillast";
        if (l == "- in Betrieb, Volllast" && !voll)
            voll = lines[i];
    }
    EXPECT_EQ(aus, 2);  // temperature and draught curve
    EXPECT_EQ(teil, 0); // part load not in use
    ASSERT_NE(voll, nullptr);
    // The curve rows use the unit column for the first coefficient, so c0 = 40 stands there and c1
    // = 1.5 follows in the first value column.
    EXPECT_EQ(voll->m_Einheit.Left(2), "40");
    EXPECT_EQ(voll->m_Wert1.Left(3), "1.5");
    ASSERT_NE(Find(lines, "Kennlinie Förderdruck"), nullptr);
    // Restricted: no curves.
    theApp.WriteProfileInt("WRZ", "Restrikt", 1);
    CAusgabeListe restricted;
    w->PrintFields(counter, 0, restricted);
    EXPECT_EQ(Find(restricted, "Kennlinie Förderdruck"), nullptr);
}
