/*
 * Checks how CWShort turns typed text into a whole number, tests it against its limits, words the
 * range message and writes its file record. MakeShort gives each test a defined object holding a
 * value. The limits mode Grenzen is global, so the fixture keeps a guard object for the value
 * globals during each test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/mfc/CArchive.h"
#include "values/CWShort.h"
#include "values/ValueTestGuards.h"

namespace {

CWShort MakeShort(int v, double mn, double mx, unsigned short msg = 148) {
    CWShort w;
    w.DefineValue(1200, 0, 0, 0, WE_GANZZAHL, 0, 0, 0, WS_EINGABE, msg, mn, mx, 0);
    w.SetValue(v);
    return w;
}

class CWShortTest : public testing::Test {
protected:
    orvtest::ScopedValueGlobals globals;
};

TEST_F(CWShortTest, TextInAndOut) {
    CWShort w = MakeShort(-42, 0, 0);
    w.SetState(WS_PROGRAMM);
    EXPECT_EQ(w.GetText(), "-42"); // no unit, no mark
    struct Case {
        const char *text;
        int value;
    };
    // Fractions are cut toward zero (-7.9 gives -7, not -8), trailing letters are ignored, and
    // numbers beyond int stop at its ends.
    const Case cases[] = {{"7.9", 7},        {"-7.9", -7},       {" 12abc", 12}, {"abc", 0},
                          {"1e20", INT_MAX}, {"-1e20", INT_MIN}, {"nan", 0}};
    for (const Case &c : cases) {
        w.SetText(c.text);
        EXPECT_EQ(w.GetValue(), c.value) << c.text;
    }
}

TEST_F(CWShortTest, BoundsAreTruncatedLimits) {
    struct Case {
        double mn, mx;
        int value, grenzen;
        bool reported;
    };
    // The widened bounds are scaled first and truncated afterwards: 6.9 * 10 gives 69, whereas
    // truncating first would give 60 and report 69.
    const Case cases[] = {
        {1.5, 6.9, 7, GRENZEN_STANDARD, true}, // bounds 1 and 6
        {1.5, 6.9, 6, GRENZEN_STANDARD, false},
        {1.5, 6.9, 1, GRENZEN_STANDARD, false},
        {1.5, 6.9, 0, GRENZEN_STANDARD, true},
        {1.5, 6.9, 69, GRENZEN_ERWEITERT, false},
        {1.5, 6.9, 70, GRENZEN_ERWEITERT, true},
        {1.5, 6.9, 0, GRENZEN_ERWEITERT, false}, // 1.5 / 10 truncated to 0
        {-5, 5, -1, GRENZEN_ERWEITERT, true},    // -5 / 10 truncated to 0, whatever the sign
        {1.5, 6.9, 1000, GRENZEN_KEINE, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mn << ".." << c.mx << " v=" << c.value << " mode " << c.grenzen);
        Grenzen = c.grenzen;
        CWShort w = MakeShort(c.value, c.mn, c.mx);
        int flag = 0;
        EXPECT_EQ(!w.CheckRange(nullptr, &flag).IsEmpty(), c.reported);
        EXPECT_EQ(flag, c.reported ? 1 : 0);
    }
}

TEST_F(CWShortTest, MessageCarriesBothLimitsAndEndsTheLineOnlyForAList) {
    // With the minimum above the maximum no value fits; both limits are still printed.
    CWShort w = MakeShort(9, 5, 1);
    EXPECT_EQ(w.CheckRange(), "notwendiger Förderdruck Zuluft: Wert von 5.0 bis 1.0 ");
    CIdList ids;
    EXPECT_EQ(w.CheckRange(&ids), "notwendiger Förderdruck Zuluft: Wert von 5.0 bis 1.0 \r\n");
    EXPECT_EQ(ids, CIdList{1200});
}

TEST_F(CWShortTest, FileRecordIsByteExactAndRoundTrips) {
    CWShort w = MakeShort(-2, 0, 0);
    w.SetShownUnit(0x0600);
    // Low byte first: -2 in four bytes, the state in two, unit 0x0600 in two, enabled in four.
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                           0x00, 0x06, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(orvtest::StoreRecord(w), expected);
    CWShort r = MakeShort(0, 0, 0);
    // The target starts with unit 0, so 0x0600 can only come from the record.
    orvtest::LoadRecord(r, expected);
    EXPECT_EQ(r.GetValue(), -2);
    EXPECT_EQ(r.GetShownUnit(), 0x0600);
    EXPECT_TRUE(r.IsEnabled());
}

} // namespace
