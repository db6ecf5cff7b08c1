// Text access to columns and the phonetic key.

#include <gtest/gtest.h>

#include "platform/mfc/CodePage.h"
#include "values/DbColumns.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

TEST(DbColumns, SoundKeysOfTheExamples) {
    struct Case {
        const char *name;
        const char *key;
    };
    for (const Case c :
         {Case{"Meier", "M600"}, Case{"Schmidt", "S753"}, Case{"Mueller", "M460"}, Case{"Hoffmann", "H955"},
          Case{"Bb", "B100"}, Case{"Abb", "A110"}, Case{"A", "A000"}, Case{"", ""}, Case{"meier", "M600"},
          Case{"Müller", "M460"}, Case{"Özdemir", "Ö735"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeSoundKey(c.name), c.key);
    }
}

TEST(DbColumns, TextsConvertAtTheTableAndLoseTrailingBlanksOnly) {
    TempDir dir;
    Code4 code;
    Data4 d;
    const Field4info fields[] = {{"NAME", 'C', 8, 0}, {"TEXT", 'M', 10, 0}, {"ZAHL", 'N', 6, 2}};
    ASSERT_EQ(d.create(code, dir.file("T"), fields), r4success);
    d.appendBlank();
    CCharCol name(d, "NAME");
    CMemoCol text(d, "TEXT");
    CNumericCol zahl(d, "ZAHL");
    // Umlauts are one byte each on disk (Windows-1252).
    EXPECT_EQ(AssignFieldString(name, "Größe"), r4success);
    EXPECT_EQ(name.str(), std::string("Gr\xF6\xDF"
                                      "e   "));
    EXPECT_EQ(ReadFieldTrimmed(name), "Größe");
    // Cut to the width; leading blanks stay.
    AssignFieldString(name, "  abcdefghij");
    EXPECT_EQ(ReadFieldTrimmed(name), "  abcdef");
    // A memo takes the whole text, line breaks and trailing blanks inside it included.
    const CString long_text = CString('x', 3000) + "\r\nEnde ";
    EXPECT_EQ(text.AssignString(long_text), r4success);
    d.flush();
    d.top();
    EXPECT_EQ(ReadFieldTrimmed(text), CString('x', 3000) + "\r\nEnde");
    EXPECT_EQ(text.memoLen(), 3000 + 7);
    // A number column takes a number text in its own format.
    EXPECT_EQ(AssignFieldString(zahl, "3.5"), r4success);
    EXPECT_EQ(zahl.str(), "  3.50");
    // The text ends at the first NUL (some writers pad with NULs).
    name.assign(std::string("ab\0cd", 5));
    EXPECT_EQ(ReadFieldTrimmed(name), "ab");
}
