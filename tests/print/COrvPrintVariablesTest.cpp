// The project report's variables on the calculated example projects: the remark's macros, the
// greeting, the recipient's telephone and fax line, the cross-section texts, the header's
// manufacturer without a chimney section, the heat-generator variables without a heat
// generator, multiple occupancy without result, appliance or secondary-air variables, and the
// secondary-air device's line naming the setting its advice names.

#include <gtest/gtest.h>

#include "../components/RohrTestSupport.h"
#include "appliances/CWaerme.h"
#include "calc/CSingleCalculation.h"
#include "components/CNebenLuft.h"
#include "document/COrvalinDoc.h"
#include "platform/ui/UiHooks.h"
#include "print/COrvPrint.h"
#include "print/PrintSupport.h"
#include "resources/StringTable.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CVRQStatic.h"
#include "support/QtTestApp.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"
#include "values/DecimalSeparator.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

class COrvPrintVariablesTest : public testing::Test {
protected:
    COrvPrintVariablesTest() {
        EnsureQtApp();
        ResetDatabaseFolderCache();
        CNavSymbol::RegisterFactory();
        RegisterNavPicture();
        theDatenbank.OpenAll();
        if (theDatenbank.BRST)
            theDatenbank.BRST->LoadFuelTable(0);
    }

    void Open(COrvalinDoc &doc, bool multi) {
        const auto file = TestDataDir() / "print" /
                          (multi ? "Mehrfachbelegung-3-Feuerstaetten-berechnet.ov3"
                                 : "Einzelbelegung-Gaskessel-berechnet.ov1");
        ASSERT_TRUE(doc.OnOpenDocument(CString(file.string())));
    }

    // The text of a variable after the job was opened; "<none>" when it is not defined.
    static std::string Var(const COrvPrint &job, const char *name) {
        const CReportValue *v = job.Job().Variable(name);
        return v ? v->text.str() : std::string("<none>");
    }

    ShippedDataFolder data;
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
};

TEST_F(COrvPrintVariablesTest, RemarkMacrosReplaceTheirFirstOccurrenceWhateverTheCase) {
    COrvalinDoc doc;
    Open(doc, false);
    doc.Projekt().m_Nummer.SetValue("4711");
    doc.Projekt().m_Anrede.SetValue(LoadStringId(10709));
    doc.Projekt().m_EAnsprech.SetValue("Meier");
    doc.Projekt().m_Bearbeiter.SetValue("K. Kuhn");
    CString text("Nr. @prjnr@ (@PRJNR@)\r@BEGRUESSUNG@, @ANREDE@ @ANREDENAME@ - @BEARBEITER@");
    COrvPrint::ReplaceTextMacros(text, doc);
    EXPECT_EQ(text, CString("Nr. 4711 (@PRJNR@) Sehr geehrte Frau Meier, Frau Meier - K. Kuhn"));
}

TEST_F(COrvPrintVariablesTest, Greeting) {
    struct Case {
        const char *anrede, *name;
        unsigned id; // 0: empty
    } cases[] = {
        {"Herr", "Meier", 10706}, {"Frau", "Meier", 10707}, {"-", "Meier", 10705},
        {"", "Meier", 10705},     {"Herr", "", 10705},      {"Firma", "Meier", 0},
    };
    for (const Case &c : cases) {
        CProjekt p;
        p.m_Anrede.SetValue(c.anrede);
        p.m_EAnsprech.SetValue(c.name);
        const CString want = c.id == 0       ? CString()
                             : c.id == 10705 ? LoadStringId(10705)
                                             : LoadStringId(c.id) + " " + c.anrede + " " + c.name;
        EXPECT_EQ(orvprint::Greeting(p), want) << c.anrede << "/" << c.name;
    }
}

TEST_F(COrvPrintVariablesTest, SingleOccupancyJobVariables) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    doc.Projekt().m_ETel.SetValue("");
    doc.Projekt().m_EFax.SetValue("0551 123");
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "EmpTelFaxf"), "Kundenfax : 0551 123");
    EXPECT_NE(Var(job, "FunktionOK"), "<none>");
    EXPECT_NE(Var(job, "Hersteller_1"), "<none>");
    EXPECT_NE(Var(job, "NLV_vorhanden"), "<none>");

    doc.Projekt().m_ETel.SetValue("0551 99");
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "EmpTelFaxf"), "Kundentelefon : 0551 99 Kundenfax : 0551 123");

    // the cross-section texts of a round and a rectangular section
    CVerb *v = doc.Verb().GetAtOrNull(0);
    ASSERT_NE(v, nullptr);
    v->m_QForm.SetValue(0);
    const CString round = COrvPrint::FormatQuerschnitt(*v);
    EXPECT_TRUE(round.str().ends_with(" (" + LoadStringId(196).str() + ")")) << round.str();
    EXPECT_TRUE(round.str().starts_with(v->m_Dh.GetText().str() + " " + v->m_Dh.GetUnitText().str() + " ("))
        << round.str();
    v->m_QForm.SetValue(2);
    v->m_Weite1.SetValue(0.2);
    v->m_Weite2.SetValue(0.15);
    EXPECT_EQ(COrvPrint::FormatQuerschnitt(*v),
              "0.2 * 0.15 " + v->m_Weite1.GetUnitText() + " (" + LoadStringId(198) + ")");
    v->m_QForm.SetValue(7);
    EXPECT_EQ(COrvPrint::FormatQuerschnitt(*v), CString());

    // no chimney section and no heat generator: a dash in the header, empty appliance values
    // (the chain's links go first: they point at the sections and appliances)
    doc.UnlinkChain();
    doc.Schorn().DeleteAllObjects();
    doc.Waerme().DeleteAllObjects();
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "S_Herst_1"), "-");
    EXPECT_EQ(Var(job, "S_Typ_1"), "-");
    for (const char *name : {"Hersteller_1", "Typ_1", "Qn_1", "WrzBezArt", "WrzGroesse", "WrzGroesseE"})
        EXPECT_EQ(Var(job, name), "") << name;
}

// The heat generator's size prints under the label of the quantity it is given by, with that
// quantity's own value: the nominal output, or the volume flow at standard or at site
// conditions.
TEST_F(COrvPrintVariablesTest, TheAppliancesSizePrintsUnderItsOwnLabel) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    CWaerme *w = doc.Waerme().GetAtOrNull(0);
    ASSERT_NE(w, nullptr);
    w->m_Qn.SetValue(24.5);
    w->m_Vol.SetValue(61.25);
    const struct {
        int volFlag;
        unsigned label;
        const char *value;
    } cases[] = {{0, 10342, "24.5 kW"}, {1, 10345, "61.25 m³/h"}, {2, 10585, "61.25 m³/h"}};
    for (const auto &c : cases) {
        w->m_VolFlag = c.volFlag;
        COrvPrint job(nullptr);
        CString layout;
        ASSERT_EQ(job.OpenJob(layout, doc), 0);
        EXPECT_EQ(Var(job, "WrzGroesse"), "- " + LoadStringId(c.label).str() + " :") << c.volFlag;
        EXPECT_EQ(Var(job, "WrzGroesseE"), c.value) << c.volFlag;
    }
}

TEST_F(COrvPrintVariablesTest, RecipientAndSiteEachKeepTheirOwnPostcodeAndTown) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    CProjekt &p = doc.Projekt();
    p.m_EStrasse.SetValue("Weender Str. 1");
    p.m_EPlz.SetValue("37073");
    p.m_EOrt.SetValue("Göttingen");
    p.m_SStrasse.SetValue("Kaiser-Joseph-Str. 2");
    p.m_SPlz.SetValue("79098");
    p.m_SOrt.SetValue("Freiburg");
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "EmpStr"), "Weender Str. 1");
    EXPECT_EQ(Var(job, "EmpPLZOrt"), "37073 Göttingen");
    EXPECT_EQ(Var(job, "StoStr"), "Kaiser-Joseph-Str. 2");
    EXPECT_EQ(Var(job, "StoPLZOrt"), "79098 Freiburg");
}

TEST_F(COrvPrintVariablesTest, MultipleOccupancyDefinesNoSingleOccupancyVariables) {
    COrvalinDoc doc;
    Open(doc, true);
    COrvalinDoc::CScope scope(doc);
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_TRUE(layout.str().ends_with("orv_MF2.LST")) << layout.str();
    for (const char *name : {"FunktionOK", "Hersteller_1", "Teillast_1", "NLV_vorhanden", "NLV_m_tl"})
        EXPECT_EQ(Var(job, name), "<none>") << name;
    EXPECT_NE(Var(job, "PrNr"), "<none>");
}

TEST_F(COrvPrintVariablesTest, AYPieceInTheConnectingPieceDoublesTheLaterSections) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    // two connecting pieces: the one at the appliance and the one after the Y-piece
    CAufBauE &a = doc.AufBauE();
    a.m_AbsVerb.SetValue(1);
    a.m_Hosenstueck.SetValue(1);
    doc.BuildSingleStructure();
    ASSERT_EQ(doc.Verb().GetSize(), 2);
    CVerb &first = *doc.Verb().GetAt(0);
    CVerb &second = *doc.Verb().GetAt(1);
    first.m_QForm.SetValue(0);
    first.m_Dh.SetValue(0.13);
    second.m_QForm.SetValue(2);
    second.m_Weite1.SetValue(0.2);
    second.m_Weite2.SetValue(0.15);
    const CString a1 = COrvPrint::FormatQuerschnitt(first), b = COrvPrint::FormatQuerschnitt(second);
    ASSERT_FALSE(a1.IsEmpty());
    ASSERT_FALSE(b.IsEmpty());
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "QuerVerb"), (a1 + "/2 x " + b).str());
    // without the Y-piece the sections simply follow one another
    a.m_Hosenstueck.SetValue(0);
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "QuerVerb"), (a1 + "/" + b).str());
}

TEST_F(COrvPrintVariablesTest, SecondaryAirValuesOfNoMassFlowAreADash) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    doc.AufBauE().m_Nebenluft.SetValue(1);
    // a full-load case that mixes secondary air; no part-load case, so no part-load mass flow
    CNebenLuft &n = doc.NebenLuft();
    n.SetNeighbourArea(0.02);
    n.m_NLGruppe.SetValue(1);
    n.OnValueEdited(&n.m_NLGruppe);
    CAbgasZustand in = InletState(200.0, 0.02);
    n.Calculate(&in, LF_VOLLLAST | LF_NEBENLUFT, -1, nullptr, 0);
    n.m_mNL.SetValue(0.005);
    n.Calculate(&in, LF_VOLLLAST | LF_NEBENLUFT, 0, nullptr, 0);
    CWDouble a0, m, t, tb;
    n.GetLoadCaseValues(1, a0, m, t, tb);
    ASSERT_NE(m.GetValue(), 0.0);
    n.GetLoadCaseValues(0, a0, m, t, tb);
    ASSERT_EQ(m.GetValue(), 0.0);
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "NLV_m_tl"), "-     ");
    EXPECT_NE(Var(job, "NLV_m"), "-     ");
    EXPECT_NE(Var(job, "NLV_m"), "");
    EXPECT_NE(Var(job, "NLV_T"), "-     ");
}

// The proof's line of the secondary-air device names the setting the device is to be set to,
// as its advice line does: in the shipped example a device of group 6 above the connecting
// piece's entry opens at what the boiler needs there, 15.86 Pa (its own and the connecting
// piece's need less its flue gas's gain into the chimney's area), above its minimum of 10 Pa;
// set at 20 Pa it opens there, and no advice follows.
TEST_F(COrvPrintVariablesTest, TheDeviceLineNamesTheSettingItsAdviceNames) {
    ScopedValueGlobals globals;
    sDecimal = ",";
    const struct {
        double a0;
        const char *line, *advice;
    } cases[] = {
        {10.0, ", Einstellwert 15,86 Pa",
         "Nebenluftvorrichtung auf 15,86 Pa einstellen, nicht auf den min. Einstelldruck 10,00 Pa."},
        {20.0, ", Einstellwert 20,00 Pa", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a0);
        COrvalinDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(CString(ORV_SOURCE_DIR "/examples/Einzelbelegung-Gaskessel.ov1")));
        COrvalinDoc::CScope scope(doc);
        CAufBauE &a = doc.AufBauE();
        a.m_Nebenluft.SetValue(1);
        a.m_NebenluftOrt.SetValue(4); // above the connecting piece's entry
        CNebenLuft &n = doc.NebenLuft();
        n.m_NLGruppe.SetValue(5);
        n.OnValueEdited(&n.m_NLGruppe);
        n.m_a0.SetValue(c.a0);
        n.SetOwnerStatus(VRQ_OK);
        doc.BuildSingleStructure();
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
        ASSERT_TRUE(doc.IsCalculated());
        for (const auto &box : ui.boxes)
            ADD_FAILURE() << box.text.c_str();
        COrvPrint job(nullptr);
        CString layout;
        ASSERT_EQ(job.OpenJob(layout, doc), 0);
        EXPECT_EQ(Var(job, "NLV_Grp"), "6");
        EXPECT_EQ(Var(job, "NLV_Einstellung"), c.line);
        EXPECT_EQ(Var(job, "NLV_Hinweis"), c.advice);
    }
}

} // namespace

// The construction of the connecting piece, the chimney and the attachment on the proof page
// is what the listing's "Bauart" row names (wall layer 1) for sections entered on the pages,
// and the product system's name where one was taken over.
TEST_F(COrvPrintVariablesTest, TheConstructionIsTheListingsWhereNoSystemNameWasTakenOver) {
    // the shipped example, built of shipped constructions on the pages
    COrvalinDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(CString(ORV_SOURCE_DIR "/examples/Einzelbelegung-Gaskessel.ov1")));
    COrvalinDoc::CScope scope(doc);
    CVerb *v = doc.Verb().GetAtOrNull(0);
    ASSERT_NE(v, nullptr);
    ASSERT_GE(doc.Schorn().GetSize(), 2);
    CSchorn *s = doc.Schorn().GetAt(0);
    CSchorn *top = doc.Schorn().GetAt(1);
    top->m_IstAufsatz = true;
    // the listing's "Bauart" row of a section
    auto listed = [](CRohr &r) {
        CAusgabeListe lines;
        int counter = 0;
        r.PrintFields(counter, 0, lines);
        for (int i = 0; i < lines.GetSize(); ++i)
            if (lines.GetAt(i)->m_Bezeichnung == LoadStringId(10143))
                return lines.GetAt(i)->m_Wert1.str();
        return std::string("<no row>");
    };
    for (CRohr *r : std::initializer_list<CRohr *>{v, s, top}) {
        r->m_BauartName.SetValue("");
        ASSERT_FALSE(r->m_Wand.m_Schicht[0].m_Name.GetValue().IsEmpty());
    }
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "V_Typ_1"), listed(*v));
    EXPECT_EQ(Var(job, "S_Typ_1"), listed(*s));
    EXPECT_EQ(Var(job, "AufSatzBauart"), listed(*top));

    // a system name taken over from the host stands as it is
    v->m_BauartName.SetValue("System V");
    s->m_BauartName.SetValue("System S");
    top->m_BauartName.SetValue("System A");
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    EXPECT_EQ(Var(job, "V_Typ_1"), "System V");
    EXPECT_EQ(Var(job, "S_Typ_1"), "System S");
    EXPECT_EQ(Var(job, "AufSatzBauart"), "System A");
}

// The running text of the report: the program's name as a title, numbers without the blanks
// that align a listing's columns.
TEST_F(COrvPrintVariablesTest, RunningTextHasATitleCaseNameAndNoPaddedNumbers) {
    COrvalinDoc doc;
    Open(doc, false);
    COrvalinDoc::CScope scope(doc);
    COrvPrint job(nullptr);
    CString layout;
    ASSERT_EQ(job.OpenJob(layout, doc), 0);
    const std::string prog = Var(job, "Prog");
    ASSERT_FALSE(prog.empty());
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(prog[0]))) << prog;
    EXPECT_EQ(QString::fromStdString(prog).toLower().toStdString(),
              QString::fromStdString(orvprint::ApplicationName().str()).toLower().toStdString());
    for (const char *name :
         {"Pz", "Pze", "Tiob", "Tg", "Pz_tl", "Qn_1", "QuerVerb", "QuerSchorn", "WrzWertArt"}) {
        const std::string v = Var(job, name);
        EXPECT_FALSE(v.empty()) << name;
        EXPECT_EQ(v.find("  "), std::string::npos) << name << ": \"" << v << "\"";
        EXPECT_FALSE(!v.empty() && v.back() == ' ') << name << ": \"" << v << "\"";
    }
}
