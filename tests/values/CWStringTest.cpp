/*
 * Checks the text value object CWString: it ignores limits, refuses typed characters that the disk
 * code page cannot hold, and stores its text in that code page behind a length prefix. The code
 * page is a global setting, so the test that switches it also sets it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CodePage.h"
#include "values/CWString.h"
#include "values/ValueTestGuards.h"

namespace {

using orvtest::LoadRecord;
using orvtest::StoreRecord;

TEST(CWStringTest, TextIsTheValueAndHasNoLimits) {
    orvtest::ScopedValueGlobals globals;
    CWString w;
    // Minimum 1 above maximum 0, with flag 1 and a message id, would make a numeric value report;
    // a text must stay silent.
    w.DefineValue(1300, 0, 0, 0, WE_BELIEBIG, 0, 0, 0, WS_PROGRAMM, 148, 1, 0, 1);
    w.SetText("Höhe \"A\"");
    EXPECT_EQ(w.GetValue(), "Höhe \"A\"");
    EXPECT_EQ(w.GetText(), "Höhe \"A\"");
    CIdList ids;
    int flag = 0;
    EXPECT_EQ(w.CheckRange(&ids, &flag), "");
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(flag, 0);
}

TEST(CWStringTest, TypedTextTakesOnlyWhatTheDiskCodePageHolds) {
    orvtest::ScopedValueGlobals globals;
    CWString w;
    w.DefineValue(1300, 0, 0, 0, WE_BELIEBIG, 0, 0, 0, WS_PROGRAMM, 148, 1, 0, 1);
    w.SetText("Köln");
    CString msg;
    // Windows-1252: Ł and ź would be saved as "?"; the input is refused and nothing changes.
    EXPECT_FALSE(w.SetTextChecked("\u0141\u00f3d\u017a \u0141ask", &msg));
    EXPECT_EQ(w.GetValue(), "Köln");
    EXPECT_NE(msg.Find("nicht gespeichert"), -1) << msg.c_str();
    // Ł is typed twice but listed once, and ó is missing from the list because Windows-1252 has
    // it.
    EXPECT_NE(msg.Find("\u0141\u017a"), -1) << msg.c_str(); // each character once
    EXPECT_TRUE(w.SetTextChecked("Müller € 5", &msg));
    EXPECT_EQ(w.GetValue(), "Müller € 5");
    // Windows-1250 holds them.
    orv::SetDiskCodePage(orv::CodePage::Cp1250);
    EXPECT_TRUE(w.SetTextChecked("\u0141\u00f3d\u017a", &msg));
    // Text accepted under Windows-1250 stays unchanged when the code page goes back.
    orv::SetDiskCodePage(orv::CodePage::Cp1252);
    EXPECT_EQ(w.GetValue(), "\u0141\u00f3d\u017a");
}

TEST(CWStringTest, FileRecordIsByteExactAndRoundTrips) {
    CWString w;
    w.SetValue("Höhe"); // written in the disk code page: ö is 0xF6
    w.SetState(WS_PROGRAMM);
    // The length counts code page bytes: 4 here, though UTF-8 would need 5. State, unit and
    // enabled follow in 2 + 2 + 4 bytes.
    const std::vector<uint8_t> expected = {0x04, 'H',  0xF6, 'h',  'e',  0x02, 0x00,
                                           0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(StoreRecord(w), expected);

    CWString r;
    LoadRecord(r, expected);
    EXPECT_EQ(r.GetValue(), "Höhe");
    EXPECT_EQ(r.GetState(), WS_PROGRAMM);

    // a text of 255 bytes and more takes the long length form
    CWString longText;
    longText.SetValue(std::string(300, 'x'));
    auto bytes = StoreRecord(longText);
    // Marker 0xFF, then 300 = 0x012C as 2C 01, makes three bytes before the text; the last eight
    // are state, unit and enabled.
    ASSERT_EQ(bytes.size(), 3u + 300u + 8u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x2C);
    EXPECT_EQ(bytes[2], 0x01);
    CWString back;
    LoadRecord(back, bytes);
    EXPECT_EQ(back.GetValue(), longText.GetValue());
}

} // namespace
