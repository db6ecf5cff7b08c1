// The chimney section in the exchanges: the ABSCHNITT and WIDERSTAND tags with the closing
// rule, the Masse fragment, the text import (fixture of the other program's text file) and
// the take-over of a section read from another program's calculation file.

#include <gtest/gtest.h>

#include <fstream>

#include "RohrTestSupport.h"
#include "components/CSchorn.h"
#include "model/ModelTestTables.h"
#include "platform/ui/UiHooks.h"
#include "support/TestSupport.h"
#include "values/CMEinheitListe.h"

using namespace orvtest;

namespace {

// Table lookups are answered from the fake records filled in here, so the names, system numbers
// and roughness values expected by the import and take-over tests trace back to this constructor.
class CSchornExchangeTest : public testing::Test {
protected:
    CSchornExchangeTest() {
        // The second number of each preset equals the m_nTyp that the import of the fixture
        // expects: 12 for the inlet, 2 for the 45° bends and 6 for the 90° bend.
        tables.presets = {
            {"Einf\xC3\xBChrung", "4;12;1;45;90"}, {"Knick", "1;2;1;0;90"}, {"Bogen 90", "1;6;1;60;90"}};
        // The map key 4 is not the system number. The tests read sysnr 1 back from layer 0, and
        // the roughness 0.005 and the name must match what they expect.
        BauartRecord mw;
        mw.bezeichnung = "Mauerwerk d>=11,5 cm";
        mw.sysnr = 1;
        mw.wa = 0.115;
        mw.rauhigkeit = 0.005;
        tables.bauart[4] = mw;
        // Its sysnr 16 is the number the take-over test finds in layer 4, the shaft wall.
        BauartRecord schacht;
        schacht.bezeichnung = "Schacht";
        schacht.sysnr = 16;
        schacht.rauhigkeit = 0.003;
        tables.bauart[9] = schacht;
        MaterialRecord wolle;
        wolle.bez = "Mineralwolle";
        tables.materials[36] = wolle;
    }

    // Fills one fitting entry. The count matters as much as the type: an entry with count 0 is
    // exported without a tag.
    static void SetEntry(CZeta &z, int i, short type, int count, double angle, const char *name = "") {
        CZetaEintrag &e = z.Eintrag(i);
        e.m_nTyp = type;
        e.m_Anzahl.SetValue(count);
        e.m_Winkel.SetValue(angle);
        e.m_Text.SetValue(name);
    }

    RohrTestEnv env;
    CFakeModelTables tables;
    // Declared after the tables it points to, so it is destroyed before them and no lookup can
    // reach records that are gone.
    CScopedModelTables scope{&tables};
};

// Binary mode keeps bytes and line ends exactly as given. The temporary stream closes at the end
// of its statement, so the file is complete when the path is returned. Each call in the same
// directory overwrites the previous file.
std::string WriteFile(TempDir &dir, const std::string &text) {
    const std::string path = dir.file("import.txt");
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace

TEST_F(CSchornExchangeTest, GoldenAbschnittAndWiderstandTags) {
    ASSERT_GE(env.aufbau.m_BelegAnzahl.size(), 2u);
    // With a count of 3 and kind 0 the tag shows KASKADE=2. Further down kind 1 gives 1, and a
    // count of 1 gives 0 even though the kind is still 1.
    env.aufbau.m_BelegAnzahl[1].SetValue(3);
    env.aufbau.m_BelegArt[1].SetValue(0);
    CSchorn s;
    s.SetId(2, 1);
    s.m_pAufBauE = &env.aufbau;
    s.m_Wand.m_Schicht[0].m_nSysNr = 51701;
    // GESTRECKT is the larger of this height and m_L + m_LSchacht. Here 12.0 beats 10.0 + 1.5 =
    // 11.5 and gives 12.00; with 11.0 further down the sum wins and gives 11.50.
    s.m_Aufbauhoehe.SetValue(12.0);
    s.m_L.SetValue(10.0);
    s.m_LSchacht.SetValue(1.5);
    s.m_H.SetValue(9.5);
    s.m_QForm.SetValue(0);
    s.m_Dh.SetValue(0.2);
    s.m_DickeDaemm.SetValue(0.03);
    s.m_Wangendicke.SetValue(0.0015);
    s.m_QFormSchacht.SetValue(1);
    s.m_Weite1Schacht.SetValue(0.3);
    SetEntry(s.m_Zeta, 0, 12, 1, 87.9);
    // The name holds a quote, a tab and an angle bracket because each of them has to come out as
    // an entity inside the attribute.
    SetEntry(s.m_Zeta, 1, 1, 2, 30.0, "Knick \"scharf\"\t<");
    // An angle of 0 on this type is exported as 90.0, while the type 20 entry below gives a plain
    // 0. Both names are dropped: only the kink keeps its BEZEICHNUNG.
    SetEntry(s.m_Zeta, 2, 3, 1, 0.0, "Bogen");
    SetEntry(s.m_Zeta, 3, 20, 1, 0.0, "Revision");
    SetEntry(s.m_Zeta, 4, 6, 0, 90.0); // no count: no tag

    CString text;
    s.ExportTags(text, 0);
    // The whole string is compared, so the order of the attributes and their decimals are fixed
    // too: two for lengths, three for widths, six for WA.
    EXPECT_EQ(text,
              "<ABSCHNITT POS=2 KASKADE=2 SYSTEM=51701 SYSTEM_S=-1 HGES=12.00 GESTRECKT=12.00 WIRKSAM=9.50 "
              "LUES=1.50 QFORM=\"RUND\" DURCHM=0.200 DURCHM2=0.000 ISOLIERUNG=\"JA\" WI=0.030 WA=0.001500 "
              "W1=0.300 W2=0.000>"
              "<WIDERSTAND ANZAHL=1 TYP=\"ABZWEIGE\" BEZEICHNUNG=\"\" WINKEL=87.9 DURCHM=0>"
              "<WIDERSTAND ANZAHL=2 TYP=\"KNICK\" BEZEICHNUNG=\"Knick &quot;scharf&quot;&#9;&lt;\" "
              "WINKEL=30.0 DURCHM=0>"
              "<WIDERSTAND ANZAHL=1 TYP=\"BOGEN\" BEZEICHNUNG=\"\" WINKEL=90.0 DURCHM=0>"
              "<WIDERSTAND ANZAHL=1 TYP=\"REV\" BEZEICHNUNG=\"\" WINKEL=0 DURCHM=0>"
              "</ABSCHNITT>");

    // the other cases of the attributes
    s.SetId(0, 0);
    s.m_Aufbauhoehe.SetValue(11.0);
    s.m_DickeDaemm.SetValue(0.0);
    // For a rectangle DURCHM and DURCHM2 carry the two widths. m_Dh still holds 0.2 and must not
    // appear as DURCHM.
    s.m_QForm.SetValue(2);
    s.m_Weite1.SetValue(0.25);
    s.m_Weite2.SetValue(0.2);
    const CString tag = s.BuildAbschnittTag();
    // Position 0 is exported as POS=1.
    EXPECT_NE(tag.Find("POS=1 KASKADE=0 "), -1) << tag.c_str();
    EXPECT_NE(tag.Find("GESTRECKT=11.50 "), -1);
    EXPECT_NE(tag.Find("QFORM=\"RECHTECK\" DURCHM=0.250 DURCHM2=0.200 ISOLIERUNG=\"NEIN\" WI=0.000 "), -1);
    s.SetId(2, 1);
    env.aufbau.m_BelegArt[1].SetValue(1);
    EXPECT_NE(s.BuildAbschnittTag().Find("KASKADE=1 "), -1);
    env.aufbau.m_BelegAnzahl[1].SetValue(1);
    EXPECT_NE(s.BuildAbschnittTag().Find("KASKADE=0 "), -1);
}

TEST_F(CSchornExchangeTest, ElementsCloseAsTheTreeDemands) {
    CSchorn oben, unten;
    CVerb verb;
    oben.SetId(2, 1);
    unten.SetId(1, 1);
    // The export starts at the upper section and follows the branches down through unten to the
    // connecting piece.
    oben.SetBranch(&unten);
    unten.SetBranch(&verb);
    // The expected text is built from each element's own opening tag, so this test depends only on
    // order and closing, not on attribute values.
    const CString tagOben = oben.BuildAbschnittTag();
    const CString tagUnten = unten.BuildAbschnittTag();

    CString single;
    oben.ExportTags(single, 0);
    // the upper one closes before the lower one; the lowest encloses the connecting piece
    const CString verbTags = verb.BuildVerbstueckTag() + "</VERBSTUECK>";
    EXPECT_EQ(single, tagOben + "</ABSCHNITT>" + tagUnten + verbTags + "</ABSCHNITT>");

    env.doc.m_bMulti = true;
    CString multi;
    oben.ExportTags(multi, 0);
    // in multiple occupancy the junction closes the lowest element
    EXPECT_EQ(multi, tagOben + "</ABSCHNITT>" + tagUnten + verbTags);
}

TEST_F(CSchornExchangeTest, MasseFragmentByVariant) {
    CSchorn s;
    s.SetId(1, 1);
    s.m_H.SetValue(7.5);
    s.m_Dh.SetValue(0.25);
    s.m_Wangendicke.SetValue(0.0015);
    SetEntry(s.m_Zeta, 0, 12, 1, 87.9);
    EXPECT_TRUE(s.GetMasseXml().IsEmpty()); // not checked
    s.SetOwnerStatus(VRQ_OK);
    // Metres become whole millimetres, 7.5 giving 7500 and 0.25 giving 250. Fractions are cut off,
    // not rounded: 87.9 gives 87, and the wall of 1.5 mm gives 1.
    EXPECT_EQ(s.GetMasseXml(), "<Masse><L2>100</L2><L3>7500</L3><BODEN>1</BODEN><WINKEL>87</WINKEL><DH>250</"
                               "DH><DAEMM>1</DAEMM></Masse>");
    // Above the lowest position BODEN disappears, L2 is 0 and the elements come in another order,
    // which the exact comparison fixes for each variant.
    s.SetId(2, 1);
    EXPECT_EQ(s.GetMasseXml(),
              "<Masse><L3>7500</L3><L2>0</L2><DH>250</DH><DAEMM>1</DAEMM><WINKEL>87</WINKEL></Masse>");
    s.m_Bauart = 1;
    s.m_DhSchacht.SetValue(0.36);
    // In the shaft variant DAEMM is the sum of layers 1 and 2, 0.02 + 0.03 = 0.05 m or 50 mm, and
    // no longer the flue wall. Layer 4 alone gives DS.
    s.m_Wand.m_Schicht[1].m_Dicke.SetValue(0.02);
    s.m_Wand.m_Schicht[2].m_Dicke.SetValue(0.03);
    s.m_Wand.m_Schicht[4].m_Dicke.SetValue(0.05);
    EXPECT_EQ(s.GetMasseXml(),
              "<Masse><DHS>360</DHS><DS>50</DS><DAEMM>50</DAEMM><L>7500</L><DHE>250</DHE><DH>250</DH>"
              "<WINKEL>87</WINKEL></Masse>");
    s.SetOwnerStatus(VRQ_FEHLER);
    EXPECT_TRUE(s.GetMasseXml().IsEmpty());
}

TEST_F(CSchornExchangeTest, TextImportOfTheFixture) {
    CSchorn s;
    ASSERT_TRUE(s.ImportFromText(CString(ORV_TEST_DATA) + "/schorn/import_oval.txt"));
    EXPECT_DOUBLE_EQ(s.m_L.GetValue(), 10.5); // decimal comma of a German desktop
    EXPECT_DOUBLE_EQ(s.m_H.GetValue(), 9.5);
    // The imported height counts as entered, so a later change of the length does not overwrite
    // it.
    EXPECT_EQ(s.m_H.GetState(), WS_EINGABE);
    // the oval is stored as a rectangle of 0.20 m by 0.15 m
    EXPECT_EQ(s.m_QForm.GetValue(), 2);
    EXPECT_DOUBLE_EQ(s.m_Weite1.GetValue(), 0.20);
    EXPECT_DOUBLE_EQ(s.m_Weite2.GetValue(), 0.15);
    EXPECT_NEAR(s.m_A.GetValue(), 0.03, 1e-12);
    // The hydraulic diameter is 4A / U: the area 0.20 · 0.15 = 0.03 and the perimeter 2 · (0.20 +
    // 0.15) = 0.7 give about 0.171 m.
    EXPECT_NEAR(s.m_Dh.GetValue(), 4 * 0.03 / 0.7, 1e-12);
    EXPECT_EQ(s.m_Dh.GetShownUnit(), EH_CM);
    // masonry, wall by layers
    EXPECT_EQ(s.m_Wand.m_Schicht[0].m_nSysNr, 1);
    EXPECT_DOUBLE_EQ(s.m_Rauigkeit.GetValue(), 0.005);
    EXPECT_EQ(s.m_WandArt.GetValue(), 6);
    EXPECT_EQ(s.m_Wdw.GetState(), WS_ERGEBNIS);
    EXPECT_EQ(s.m_Rauigkeit.GetState(), WS_PROGRAMM);
    // the inlet of 120° is taken as 90°, then two 45° bends and one 90° bend
    EXPECT_EQ(s.m_HatEintritt, 1);
    EXPECT_DOUBLE_EQ(s.m_EintrittWinkel.GetValue(), 90.0);
    EXPECT_EQ(s.m_Zeta.Eintrag(0).m_nTyp, 12);
    // Both 45° bends share one entry with count 2, which is why the 90° bend stands in entry 2.
    EXPECT_EQ(s.m_Zeta.Eintrag(1).m_nTyp, 2);
    EXPECT_EQ(s.m_Zeta.Eintrag(1).m_Anzahl.GetValue(), 2);
    EXPECT_DOUBLE_EQ(s.m_Zeta.Eintrag(1).m_Winkel.GetValue(), 45.0);
    EXPECT_EQ(s.m_Zeta.Eintrag(2).m_nTyp, 6);
    // The import runs the check itself. Its outcome is left open here; only the unchecked state is
    // excluded.
    EXPECT_NE(s.GetOwnerStatus(), VRQ_UNGEPRUEFT);
}

TEST_F(CSchornExchangeTest, TextImportCases) {
    TempDir dir;
    {
        CSchorn s;
        // The key has the single-byte ä of ISO 8859-1, unlike the UTF-8 names in the presets. The
        // 16 is read as centimetres and becomes 0.16 m.
        const std::string path = WriteFile(dir, "[Abgasanlage]\nQuerschnittsform=Quadratisch\nL\xe4nge=16\n"
                                                "Material=GI - Gips\n");
        ASSERT_TRUE(s.ImportFromText(CString(path)));
        EXPECT_EQ(s.m_QForm.GetValue(), 1);
        EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), 0.16);
        EXPECT_NEAR(s.m_A.GetValue(), 0.0256, 1e-12);
        EXPECT_DOUBLE_EQ(s.m_EintrittWinkel.GetValue(), 45.0); // missing angle
        EXPECT_EQ(s.m_Zeta.Eintrag(1).m_nTyp, 0);              // no bends
    }
    {
        CSchorn s;
        const std::string path = WriteFile(dir, "[Abgasanlage]\nQuerschnittsform=rund\nL\xe4nge=16\n");
        // A value set beforehand shows whether the section was touched: a recognised shape would
        // have replaced it with 0.16.
        s.m_Dh.SetValue(0.2);
        ASSERT_TRUE(s.ImportFromText(CString(path)));
        EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), 0.2); // the names are case-sensitive: nothing read
    }
    EXPECT_FALSE(CSchorn().ImportFromText(CString(dir.file("missing.txt"))));
    {
        // A file beyond any import file is refused with a message, nothing changed.
        CRecordingUiHooks ui;
        CScopedUiHooks hooks(&ui);
        CSchorn s;
        s.m_L.SetValue(3.0);
        // The header and the length are valid and only the padding takes the file past 1 MiB. Were
        // the size judged after parsing, m_L would already be 7.
        const std::string path =
            WriteFile(dir, "[Abgasanlage]\nGestreckteL\xe4nge=7\n" + std::string(1 << 20, ';'));
        EXPECT_FALSE(s.ImportFromText(CString(path)));
        EXPECT_DOUBLE_EQ(s.m_L.GetValue(), 3.0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.Find("zu groß"), -1);
    }

    CString name;
    EXPECT_TRUE(CSchorn::LookupImportMaterial("MW - Mauerwerk", &name));
    EXPECT_EQ(name, "Mauerwerk d>=11,5 cm");
    // A known code without a record in the tables still succeeds. The name left by the previous
    // call has to be cleared.
    EXPECT_TRUE(CSchorn::LookupImportMaterial("GI - Gips", &name));
    EXPECT_TRUE(name.IsEmpty());
    EXPECT_FALSE(CSchorn::LookupImportMaterial("mw - mauerwerk", &name));
}

TEST_F(CSchornExchangeTest, TakeOverFromAnotherProgramsSection) {
    bool insulation = true;
    // The flag starts as true so that the false can only come from the call; for 14 below it
    // starts as false for the same reason. A null pointer is accepted.
    EXPECT_EQ(CSchorn::TakeOverSysNr(10, &insulation), 0);
    EXPECT_FALSE(insulation);
    EXPECT_EQ(CSchorn::TakeOverSysNr(16, nullptr), 0);
    EXPECT_EQ(CSchorn::TakeOverSysNr(21, nullptr), 0);
    EXPECT_EQ(CSchorn::TakeOverSysNr(9, nullptr), 17);
    EXPECT_EQ(CSchorn::TakeOverSysNr(14, &insulation), 1);
    EXPECT_TRUE(insulation);

    CSchorn source;
    // Number 14 maps to system 1 with insulation, as shown above, which leads to the 0.02 m
    // expected in layer 1.
    source.m_AufBauEWert = 14;
    source.m_L.SetValue(8.0);
    source.m_H.SetValue(7.0);
    source.m_AnteilFrei.SetValue(20.0);
    source.m_QForm.SetValue(0);
    source.m_Dh.SetValue(0.2);
    SetEntry(source.m_Zeta, 0, 2, 1, 45.0);
    SetEntry(source.m_ZetaLuft, 0, 6, 2, 90.0);

    CSchorn s;
    s.m_Bauart = 3;
    s.TakeOverFromImport(source);
    EXPECT_EQ(s.m_SchichtModus.GetValue(), 1);
    EXPECT_EQ(s.m_Wand.m_Schicht[0].m_nSysNr, 1);
    EXPECT_EQ(s.m_Wand.m_Schicht[4].m_nSysNr, 16);
    EXPECT_DOUBLE_EQ(s.m_Wand.m_Schicht[1].m_Dicke.GetValue(), 0.02);
    EXPECT_DOUBLE_EQ(s.m_L.GetValue(), 8.0);
    // The share is turned into metres of the new length: 20 % of 8.0 m is 1.6 m.
    EXPECT_DOUBLE_EQ(s.m_LFrei.GetValue(), 1.6);
    const double a = 3.141592654 * 0.04 / 4;
    EXPECT_NEAR(s.m_A.GetValue(), a, 1e-12);
    // a square shaft of 2.5 times the area: √0.07854 = 0.2802 → 0.280
    EXPECT_EQ(s.m_QFormSchacht.GetValue(), 1);
    EXPECT_DOUBLE_EQ(s.m_DhSchacht.GetValue(), 0.28);
    EXPECT_DOUBLE_EQ(s.m_Weite1Schacht.GetValue(), 0.28);
    EXPECT_NEAR(s.m_USchacht.GetValue(), 1.12, 1e-12);
    EXPECT_EQ(s.m_Zeta.Eintrag(0).m_nTyp, 2);
    EXPECT_EQ(s.m_ZetaLuft.Eintrag(0).m_nTyp, 6);
    EXPECT_EQ(s.m_ZetaLuft.Eintrag(0).m_Anzahl.GetValue(), 2);
    EXPECT_NE(s.GetOwnerStatus(), VRQ_UNGEPRUEFT);

    // a damaged source: numbers that are no numbers and a negative count change nothing
    CSchorn bad;
    bad.m_AufBauEWert = 1000;
    bad.m_L.SetValue(std::nan(""));
    bad.m_Dh.SetValue(std::numeric_limits<double>::infinity());
    bad.m_QForm.SetValue(77);
    SetEntry(bad.m_Zeta, 0, 2, -5, 45.0);
    CSchorn t;
    t.m_Bauart = 3;
    t.TakeOverFromImport(bad);
    EXPECT_DOUBLE_EQ(t.m_L.GetValue(), 0.0);
    // The number 77 names no shape, so the target keeps its 0.
    EXPECT_EQ(t.m_QForm.GetValue(), 0);
    // The negative count keeps the whole entry out, not just the count.
    EXPECT_EQ(t.m_Zeta.Eintrag(0).m_nTyp, 0);
}
