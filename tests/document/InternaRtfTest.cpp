// The table of internal values as RTF from the template fixture: groups, the four patterns,
// cleared places, escaping of texts, and templates that lack markers or cannot be read.

#include <gtest/gtest.h>

#include "document/InternaRtf.h"
#include "support/TestSupport.h"

using namespace orvtest;

namespace {

CAusgabeZeile &Line(CAusgabeListe &lines, const char *number, int kind, const char *label,
                    std::initializer_list<const char *> values = {}, const char *unit = "") {
    CAusgabeZeile &z = *lines[lines.Add(std::make_unique<CAusgabeZeile>())];
    z.m_LineNummer = number;
    z.m_nArt = kind;
    z.m_Bezeichnung = label;
    int i = 1;
    for (const char *v : values)
        z.Wert(i++) = v;
    z.m_Einheit = unit;
    return z;
}

std::filesystem::path Fixture() {
    return TestDataDir() / "document" / "tabelle.rtf";
}

TEST(InternaRtfTest, FixtureGivesTheGoldenTable) {
    CAusgabeListe lines;
    // No group yet: a line without number is a row.
    Line(lines, "", AZ_WERT, "ohne Gruppe", {"1"}, "m");
    // The internal-values table: its title opens the group, the column descriptions follow.
    Line(lines, "01.1.1", AZ_WERT, "Interne Werte MFA");
    Line(lines, "01.1.1", AZ_INFO, "Spalte 1", {"Massenstrom {kg/s}"});
    Line(lines, "01.1.1", AZ_INFO, "Spalte 2", {"Druck @W1@ \\par"});
    Line(lines, "02.1.2", AZ_WERT,
         "Verbindungsst\xC3\xBC"
         "ck 1");
    Line(lines, "02.1.2", AZ_WERT, "Temperatur", {"120.5", "118.25", "", "", "99"},
         "\xC2\xB0"
         "C");
    Line(lines, "02.1.2", AZ_WERT, "leer");
    Line(lines, "02.1.2", AZ_UNTERTITEL,
         "Dr\xC3\xBC"
         "cke");
    Line(lines, "02.1.2", AZ_INFO3, "Hinweis\r\nzweite Zeile");
    const auto rtf = BuildInternaRtfFromFile(Fixture().string(), lines);
    ASSERT_TRUE(rtf);
    const auto goldenPath = TestDataDir() / "document" / "tabelle_golden.rtf";
    if (std::getenv("ORV_UPDATE_GOLDEN"))
        WriteText(goldenPath, *rtf);
    EXPECT_EQ(*rtf, ReadText(goldenPath));
}

TEST(InternaRtfTest, PatternsAndPlaceholders) {
    const auto t = CInternaRtfTemplate::Cut(ReadText(Fixture()));
    EXPECT_EQ(t.head, "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n\\fs18 ");
    EXPECT_EQ(t.header, "\\pard\\b @HEADER@\\b0\\par\n");
    EXPECT_EQ(t.info, "\\pard\\i @INFO@\\i0\\par\n");
    EXPECT_NE(t.zeile.find("@BEZEICHNUNG@"), std::string::npos);
    EXPECT_EQ(t.zeile.find("ZEILE2_1"), std::string::npos);
    EXPECT_EQ(t.tail, "\n\\pard Gr\\'f6\\'dfen in Pa und \\'b0C\\par}\n");
    // Only the first occurrence is replaced.
    EXPECT_EQ(ReplacePlaceholder("W1", "x", "@W1@-@W1@"), "x-@W1@");
    EXPECT_EQ(ReplacePlaceholder("W1", "x", "@W2@"), "@W2@");
}

TEST(InternaRtfTest, EscapesTextsForRtf) {
    EXPECT_EQ(EscapeRtf("a\\b{c}d"), "a\\\\b\\{c\\}d");
    EXPECT_EQ(EscapeRtf("Gr\xC3\xB6\xC3\x9F"
                        "e <&>"),
              "Gr\\'f6\\'dfe <&>");
    EXPECT_EQ(EscapeRtf("1\r\n2\n3\t4"), "1\\line 2\\line 3\\tab 4");
}

TEST(InternaRtfTest, MissingMarkersAndMissingFile) {
    CAusgabeListe lines;
    Line(lines, "01.1.1", AZ_WERT, "Titel");
    Line(lines, "01.1.1", AZ_WERT, "Wert", {"1"});
    // No markers at all: empty head, no patterns, no tail, nothing written and no crash.
    EXPECT_EQ(BuildInternaRtfText(CInternaRtfTemplate::Cut("{\\rtf1 plain}"), lines), "");
    // Only a row pattern.
    EXPECT_EQ(BuildInternaRtfText(
                  CInternaRtfTemplate::Cut("x<BEGIN<ZEILE[@BEZEICHNUNG@|@W1@|@W5@]/ZEILE>END>y"), lines),
              "[Wert|1|]y");
    EXPECT_FALSE(BuildInternaRtfFromFile("/nonexistent/tabelle.rtf", lines));
    // A zero byte ends the template.
    TempDir dir;
    WriteText(dir.path() / "t.rtf", std::string("H{<BEGIN<INFO@INFO@/INFO>END>T") + std::string("\0junk", 5));
    CAusgabeListe info;
    Line(info, "", AZ_UNTERTITEL, "i");
    EXPECT_EQ(*BuildInternaRtfFromFile(dir.file("t.rtf"), info), "HiT");
}

} // namespace
