// The connecting piece in the exchanges: the text import of section "Verbindungsstück-1"
// (fixture in the other program's code page), the VERBSTUECK element, the dimensions fragment
// and the take-over of a piece read from another program's calculation file.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "components/CVerb.h"
#include "components/RohrTestSupport.h"
#include "document/CTagParser.h"
#include "model/ModelTestTables.h"
#include "support/TestSupport.h"
#include "values/CMEinheitListe.h"

using namespace orvtest;

namespace {

class CVerbExchangeTest : public testing::Test {
protected:
    CVerbExchangeTest() {
        tables.presets = {{"Knick", "1;2;1;0;90"}, {"Bogen 90", "1;6;1;60;90"}};
        BauartRecord pvdf;
        pvdf.bezeichnung = "Kunstoff (PVDF)";
        pvdf.sysnr = 7;
        pvdf.rauhigkeit = 0.0002;
        tables.bauart[3] = pvdf;
        BauartRecord stahl;
        stahl.bezeichnung = "Stahlrohr";
        stahl.sysnr = 8;
        stahl.rauhigkeit = 0.001;
        tables.bauart[4] = stahl;
    }
    std::string WriteFile(const std::string &text) {
        const std::string path = dir.file("import.txt");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    RohrTestEnv env;
    CFakeModelTables tables;
    CScopedModelTables scope{&tables};
    TempDir dir;
};

} // namespace

TEST_F(CVerbExchangeTest, TextImportOfTheFixture) {
    CVerb v;
    ASSERT_TRUE(v.ImportFromText(CString(ORV_TEST_DATA) + "/verb/import_rechteckig.txt"));
    EXPECT_DOUBLE_EQ(v.m_L.GetValue(), 2.5);
    EXPECT_DOUBLE_EQ(v.m_H.GetValue(), 1.25);
    EXPECT_EQ(v.m_QForm.GetValue(), 2);
    EXPECT_DOUBLE_EQ(v.m_Weite1.GetValue(), 0.2);
    EXPECT_DOUBLE_EQ(v.m_Weite2.GetValue(), 0.1);
    // hydraulic diameter 4 A / U = 4 * 0.02 / 0.6
    EXPECT_NEAR(v.m_Dh.GetValue(), 0.08 / 0.6, 1e-12);
    EXPECT_EQ(v.m_Wand.m_Schicht[0].m_nSysNr, 7);
    EXPECT_DOUBLE_EQ(v.m_Rauigkeit.GetValue(), 0.0002);
    EXPECT_EQ(v.m_WandArt.GetValue(), 6);
    // one fitting per key, with its count
    EXPECT_EQ(v.m_Zeta.Eintrag(0).m_nTyp, 2);
    EXPECT_DOUBLE_EQ(v.m_Zeta.Eintrag(0).m_Winkel.GetValue(), 30.0);
    EXPECT_EQ(v.m_Zeta.Eintrag(1).m_nTyp, 6);
    EXPECT_EQ(v.m_Zeta.Eintrag(1).m_Anzahl.GetValue(), 2);
    EXPECT_EQ(v.m_Zeta.Eintrag(2).m_Anzahl.GetValue(), 0);
    EXPECT_NE(v.GetOwnerStatus(), VRQ_UNGEPRUEFT);
}

TEST_F(CVerbExchangeTest, TextImportCases) {
    {
        CVerb v;
        ASSERT_TRUE(v.ImportFromText(
            CString(WriteFile("[Verbindungsst\xfc"
                              "ck-1]\nQuerschnittsform=Rund\nDurchmesser=20\nMaterial=KS\n"))));
        EXPECT_EQ(v.m_QForm.GetValue(), 0);
        EXPECT_DOUBLE_EQ(v.m_Dh.GetValue(), 0.2);
        // the bare code matches nothing: the default construction of the overpressure line
        EXPECT_NE(v.m_Wand.m_Schicht[0].m_nSysNr, 7);
    }
    {
        CVerb v;
        v.m_Dh.SetValue(0.15);
        ASSERT_TRUE(v.ImportFromText(CString(WriteFile("[Verbindungsst\xfc"
                                                       "ck-1]\nQuerschnittsform=rund\n"))));
        EXPECT_DOUBLE_EQ(v.m_Dh.GetValue(), 0.15);
    }
    EXPECT_FALSE(CVerb().ImportFromText(CString(dir.file("missing.txt"))));
}

TEST_F(CVerbExchangeTest, VerbstueckElementAndItsParsing) {
    CVerb v;
    v.SetId(2, 1);
    v.m_L.SetValue(1.5);
    v.m_LSchacht.SetValue(0.25);
    v.m_H.SetValue(0.75);
    v.m_QForm.SetValue(0);
    v.m_Dh.SetValue(0.13);
    v.m_Wangendicke.SetValue(0.0005);
    CZetaEintrag &e = v.m_Zeta.Eintrag(0);
    e.m_nTyp = 1;
    e.m_Anzahl.SetValue(1);
    e.m_Winkel.SetValue(45.0);
    e.m_Text.SetValue("Knick \"A\" <1>\r\n\xC3\xA4");
    CString text;
    v.ExportTags(text, 0);
    EXPECT_EQ(
        text,
        "<VERBSTUECK BELEGUNG=2 POS=1 SYSTEM=-1 GESTRECKT=1.75 WIRKSAM=0.75 QFORM=\"RUND\" "
        "DURCHM=0.130 DURCHM2=0.000 ISOLIERUNG=\"NEIN\" PWU=\"NEIN\" WA=0.000500 KOND=\"NEIN\">"
        "<WIDERSTAND ANZAHL=1 TYP=\"KNICK\" BEZEICHNUNG=\"Knick &quot;A&quot; &lt;1&gt;&#13;&#10;\xC3\xA4\" "
        "WINKEL=45.0 DURCHM=0></VERBSTUECK>");
    // The tag parser reads every attribute back as written.
    CTagParser p;
    int pos = 0;
    ASSERT_TRUE(p.FindNextTag(text, pos));
    EXPECT_EQ(p.GetTagName(), "VERBSTUECK");
    EXPECT_DOUBLE_EQ(p.GetDoubleAttribute("GESTRECKT", 0.0), 1.75);
    ASSERT_TRUE(p.FindNextTag(text, pos));
    CString name;
    ASSERT_TRUE(p.GetAttribute("BEZEICHNUNG", name));
    EXPECT_EQ(name, e.m_Text.GetValue());
    ASSERT_TRUE(p.FindNextTag(text, pos));
    EXPECT_EQ(p.IsClosingTag(), 1);
}

TEST_F(CVerbExchangeTest, MasseFragmentByPosition) {
    CVerb v;
    v.SetId(1, 2);
    v.m_L.SetValue(2.0);
    v.m_H.SetValue(0.5);
    v.m_Wangendicke.SetValue(0.0015);
    EXPECT_EQ(v.GetMasseXml(), "<Masse><L1>2000</L1><DAEMM>1</DAEMM></Masse>");
    // at the heat generator; no chimney section for its occupancy: 90 degrees
    v.SetId(1, 1);
    EXPECT_EQ(v.GetMasseXml(), "<Masse><L1>500</L1><L3>1500</L3><DAEMM>1</DAEMM><WINKEL>90</WINKEL></Masse>");
}

TEST_F(CVerbExchangeTest, TakeOverFromAnotherProgramsPiece) {
    CVerb source;
    source.m_L.SetValue(3.0);
    source.m_H.SetValue(1.0);
    source.m_QForm.SetValue(0);
    source.m_Dh.SetValue(0.2);
    CZetaEintrag &e = source.m_Zeta.Eintrag(0);
    e.m_nTyp = 6;
    e.m_Anzahl.SetValue(3);
    e.m_Winkel.SetValue(90.0);
    source.m_Zeta.Eintrag(1).m_nTyp = 2;
    source.m_Zeta.Eintrag(1).m_Anzahl.SetValue(5); // only the first fitting is taken
    CVerb v;
    v.SetId(1, 1);
    v.TakeOverFromImport(source);
    EXPECT_DOUBLE_EQ(v.m_L.GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(v.m_H.GetValue(), 1.0);
    EXPECT_DOUBLE_EQ(v.m_Dh.GetValue(), 0.2);
    EXPECT_NEAR(v.m_A.GetValue(), M_PI * 0.01, 1e-9);
    EXPECT_EQ(v.m_Zeta.Eintrag(0).m_nTyp, 6);
    EXPECT_EQ(v.m_Zeta.Eintrag(0).m_Anzahl.GetValue(), 3);
    EXPECT_EQ(v.m_Zeta.Eintrag(1).m_Anzahl.GetValue(), 0);
    EXPECT_EQ(v.GetId1(), 1);
}
