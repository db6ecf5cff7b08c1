// The document's exchange texts: the ABGASANLAGE text of a structure the document built, and
// the RTF table of internal values from the template in the database folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "document/CTagParser.h"
#include "support/TestSupport.h"
#include "values/NumericFunctions.h"

using namespace orvtest;

TEST(COrvalinDocExchangeTest, ExchangeTextOfABuiltSingleOccupancyStructure) {
    DocumentTestEnv env;
    COrvalinDoc doc;
    doc.AufBauE().m_AbsSchorn.SetValue(1);
    doc.BuildSingleStructure();
    // The quotation marks inside the value make the round trip meaningful: the builder has to
    // write them so that the parser gives back the same string.
    doc.Projekt().m_Nummer.SetValue("Haus \"Nord\"");
    CString text;
    doc.BuildAbgasanlageText(text);
    std::vector<std::string> names;
    CTagParser p;
    int pos = 0;
    CString nummer;
    while (p.FindNextTag(text, pos)) {
        // Closing tags are recorded with a leading slash, so the list captures nesting as well as
        // order; PROJEKT, for example, has no closing entry.
        names.push_back((p.IsClosingTag() ? "/" : "") + p.GetTagName().str());
        if (p.GetTagName() == "PROJEKT")
            p.GetAttribute("NUMMER", nummer);
    }
    // The scan must use up the text completely, with nothing left behind the last tag.
    EXPECT_EQ(pos, text.GetLength());
    EXPECT_EQ(nummer, "Haus \"Nord\"");
    EXPECT_EQ(names,
              (std::vector<std::string>{"ABGASANLAGE", "PROJEKT", "AUFBAU", "HOSE", "BELEGUNG", "/AUFBAU",
                                        "ABSCHNITT", "/ABSCHNITT", "ABSCHNITT", "VERBSTUECK", "/VERBSTUECK",
                                        "WRZ", "/ABSCHNITT", "/ABGASANLAGE"}));
}

TEST(COrvalinDocExchangeTest, InternalValuesRtfNeedsTemplateAndResults) {
    TempDir db;
    DocumentTestEnv env("[Global]\r\n[Datenbank]\r\nPfad=" + db.path().string() + "\r\n");
    // Drops a folder cached earlier in the process, so that the lookup uses this test's Pfad.
    ResetDatabaseFolderCache();
    COrvalinDoc doc;
    doc.BuildSingleStructure();
    WriteText(db.path() / "Tabelle.RTF", "{\\rtf1 {<BEGIN}<HEADER[@HEADER@]/HEADER>END>}");
    // Not calculated: nothing.
    EXPECT_EQ(doc.BuildInternaRtf(), nullptr);
    // Only the flag changes; no calculation runs, so the template is filled without real results.
    doc.SetCalculated();
    auto rtf = doc.BuildInternaRtf();
    ASSERT_NE(rtf, nullptr);
    // Nothing seeks before the read, so the returned file must already be positioned at its start.
    std::vector<uint8_t> bytes(static_cast<size_t>(rtf->GetLength()));
    rtf->Read(bytes.data(), bytes.size());
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, 7), "{\\rtf1 ");
    EXPECT_EQ(text.back(), '}');
    // Without the template: nothing.
    std::filesystem::remove(db.path() / "Tabelle.RTF");
    // The document still counts as calculated, so the missing template alone causes the null
    // result.
    EXPECT_EQ(doc.BuildInternaRtf(), nullptr);
    ResetDatabaseFolderCache();
}
