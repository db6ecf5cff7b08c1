#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "platform/mfc/CArchive.h"
#include "values/CMEinheitListe.h"
#include "values/CWDouble.h"
#include "values/ProgramGlobals.h"
#include "values/ValueObjectCompare.h"
#include "values/ValueTestGuards.h"

namespace {

constexpr unsigned short kRangeMsg = 148; // "notwendiger Förderdruck Zuluft: Wert von %.1f bis %.1f"

CWDouble MakeValue(double v, unsigned short stored, unsigned short shown, short state = WS_EINGABE,
                   double mn = 0, double mx = 0, unsigned short msg = kRangeMsg, int flags = 0) {
    CWDouble w;
    w.DefineValue(1101, 0, 0, WA_EINHEIT, WE_ZAHL, shown, stored, 0, state, msg, mn, mx, flags);
    w.SetValue(v);
    return w;
}

using orvtest::LoadRecord;
using orvtest::StoreRecord;

class CWDoubleTest : public testing::Test {
protected:
    orvtest::ScopedValueGlobals globals;
};

TEST_F(CWDoubleTest, TextFollowsTheFormatOfItsUnitAndTrimsZeros) {
    struct Case {
        double value;
        unsigned short stored, shown;
        short state;
        const char *text;
    };
    g_BerechnungAktuell = 0;
    const Case cases[] = {
        {2.5, EH_PA, EH_MBAR, 0, "0.025"},      // "%.3f" of the shown unit
        {100, EH_M, EH_M, 0, "100"},            // 100.0000 trimmed
        {100, EH_FEST2, EH_FEST2, 0, "100.00"}, // two decimals, zeros kept
        {12.5, EH_PA, EH_PA, 0, "12.5"},
        {20, EH_GRAD_C, EH_GRAD_F, 0, "68"}, // 67.998 shown "%.1f"
        {0.123456789, 0, 0, 0, "0.123457"},  // "%f" for units without a format
        {0.0000123, EH_KG_S, EH_KG_S, 0, "0.00001"},
        {5, EH_GRAD_C, EH_GRAD_C, 2, "5*"}, // set by the program
        {5, EH_GRAD_C, EH_GRAD_C, 3, "*"},  // a result while the results are outdated
        {-0.5, EH_M2K_W, EH_M2K_W, 0, "-0.5"},
        {0, EH_PA, EH_PA, 0, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        CWDouble w = MakeValue(c.value, c.stored, c.shown, c.state);
        EXPECT_EQ(w.GetText(false), c.text);
    }
    g_BerechnungAktuell = 1;
    EXPECT_EQ(MakeValue(5, EH_GRAD_C, EH_GRAD_C, 3).GetText(), "5*");
    // raw: the stored value in the stored unit's format
    CWDouble w = MakeValue(2.5, EH_PA, EH_MBAR);
    EXPECT_EQ(w.GetText(true), "2.5");
    EXPECT_DOUBLE_EQ(w.GetDisplayValue(), 2.5);
    EXPECT_EQ(w.GetText(false), "0.025");
    EXPECT_DOUBLE_EQ(w.GetDisplayValue(), 0.025);
}

TEST_F(CWDoubleTest, DecimalSeparatorInShownAndTypedText) {
    sDecimal = ",";
    CWDouble w = MakeValue(2.5, EH_PA, EH_MBAR);
    EXPECT_EQ(w.GetText(), "0,025");
    w.SetText("0,03");
    EXPECT_DOUBLE_EQ(w.GetValue(), 3.0);
    EXPECT_DOUBLE_EQ(w.GetDisplayValue(), 0.03);
    EXPECT_EQ(MakeValue(3, EH_M, EH_M).GetText(), "3");
    EXPECT_EQ(MakeValue(100, EH_FEST2, EH_FEST2).GetText(), "100,00");
}

TEST_F(CWDoubleTest, TypingADifferentNumberMarksTheResultsOutdated) {
    CWDouble w = MakeValue(20, EH_PA, EH_PA);
    EXPECT_EQ(w.GetText(), "20");
    g_BerechnungAktuell = 1;
    w.SetText("20");
    EXPECT_EQ(g_BerechnungAktuell, 1);
    w.SetText("21.5");
    EXPECT_EQ(g_BerechnungAktuell, 0);
    EXPECT_DOUBLE_EQ(w.GetValue(), 21.5);
    // texts that give no finite number read as 0
    for (const char *t : {"abc", "", "inf", "nan", "-1e999"}) {
        w.SetText(t);
        EXPECT_EQ(w.GetValue(), 0.0) << t;
    }
    // typed in the shown unit, stored in the stored unit
    CWDouble t = MakeValue(0, EH_GRAD_C, EH_KELVIN);
    t.SetText("293.15");
    EXPECT_NEAR(t.GetValue(), 20.0, 1e-12);
}

TEST_F(CWDoubleTest, RangeCheckUnderTheThreeLimitsModes) {
    struct Case {
        double mn, mx, value;
        int flags;
        int grenzen;
        bool reported;
    };
    const Case cases[] = {
        {10, 20, 25, 0, GRENZEN_STANDARD, true},
        {10, 20, 25, 0, GRENZEN_ERWEITERT, false}, // bounds 1 and 200
        {10, 20, 0.99, 0, GRENZEN_ERWEITERT, true},
        {10, 20, 201, 0, GRENZEN_ERWEITERT, true},
        {10, 20, 1e9, 0, GRENZEN_KEINE, false},
        {10, 20, 20, 0, GRENZEN_STANDARD, false}, // the bounds themselves are allowed
        {10, 20, 10, 0, GRENZEN_STANDARD, false},
        {10, 20, 20.0000004, 0, GRENZEN_STANDARD, false}, // compared at six decimals
        {-5, 5, -50, 0, GRENZEN_ERWEITERT, false},
        {-5, 5, 50, 0, GRENZEN_ERWEITERT, false},
        {-5, 5, -50.01, 0, GRENZEN_ERWEITERT, true},
        {-20, -10, -5, 0, GRENZEN_STANDARD, true},
        {-20, -10, -1, 0, GRENZEN_ERWEITERT, false}, // negative maximum divided: -1
        {-20, -10, -0.9, 0, GRENZEN_ERWEITERT, true},
        {0, 0, 7, 0, GRENZEN_STANDARD, false}, // no limits
        {0, 0, 7, 1, GRENZEN_STANDARD, true},  // flag 1: checked even so
        {0, 0, 0, 1, GRENZEN_STANDARD, false},
        {5, 1, 3, 0, GRENZEN_STANDARD, true}, // minimum above maximum: always outside
        // a value that is no finite number (a damaged file) lies outside any limits, also where
        // the limits are switched off or the value has none
        {10, 20, std::numeric_limits<double>::quiet_NaN(), 0, GRENZEN_STANDARD, true},
        {10, 20, std::numeric_limits<double>::quiet_NaN(), 0, GRENZEN_KEINE, true},
        {-5, 5, std::numeric_limits<double>::infinity(), 0, GRENZEN_ERWEITERT, true},
        {-5, 5, -std::numeric_limits<double>::infinity(), 0, GRENZEN_KEINE, true},
        {0, 0, std::numeric_limits<double>::quiet_NaN(), 1, GRENZEN_KEINE, true},
        {0, 0, std::numeric_limits<double>::quiet_NaN(), 0, GRENZEN_STANDARD, true},
        {0, 0, -std::numeric_limits<double>::infinity(), 0, GRENZEN_KEINE, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mn << ".." << c.mx << " v=" << c.value << " mode " << c.grenzen);
        Grenzen = c.grenzen;
        CWDouble w = MakeValue(c.value, EH_PA, EH_PA, WS_EINGABE, c.mn, c.mx, kRangeMsg, c.flags);
        CIdList ids;
        int flag = 0;
        CString msg = w.CheckRange(&ids, &flag);
        EXPECT_EQ(!msg.IsEmpty(), c.reported);
        EXPECT_EQ(flag, c.reported ? 1 : 0);
        EXPECT_EQ(ids, c.reported ? CIdList{1101} : CIdList{});
        EXPECT_EQ(w.IsOutOfRange(), c.reported);
    }
    // A value that is no number is marked and named also where the field has no range message,
    // no limits, or is a result the program shows: its range message's name, else the marked
    // field. Out of its limits it keeps its range message.
    Grenzen = GRENZEN_STANDARD;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        short state;
        unsigned short msg;
        double mn, mx;
        const char *text;
    } named[] = {
        {WS_EINGABE, 0, 10, 20, "Wert im markierten Feld:\t\t\tkeine gültige Zahl\r\n"},
        {WS_ERGEBNIS, kRangeMsg, 10, 20, "notwendiger Förderdruck Zuluft:\t\t\tkeine gültige Zahl\r\n"},
        {WS_EINGABE, kRangeMsg, 0, 0, "notwendiger Förderdruck Zuluft:\t\t\tkeine gültige Zahl\r\n"},
        {WS_EINGABE, kRangeMsg, 10, 20, "notwendiger Förderdruck Zuluft: Wert von 10.0 bis 20.0 Pa\r\n"},
    };
    for (const auto &n : named) {
        SCOPED_TRACE(n.text);
        CWDouble w = MakeValue(nan, EH_PA, EH_PA, n.state, n.mn, n.mx, n.msg);
        CIdList ids;
        int flag = 0;
        EXPECT_EQ(w.CheckRange(&ids, &flag), n.text);
        EXPECT_EQ(flag, 1);
        EXPECT_EQ(ids, CIdList{1101});
        EXPECT_TRUE(w.IsOutOfRange());
    }
    // a finite result or a finite value without limits is not looked at
    for (const auto &[state, mn, mx] :
         {std::tuple<short, double, double>{WS_ERGEBNIS, 10, 20}, {WS_EINGABE, 0, 0}}) {
        CWDouble w = MakeValue(1e9, EH_PA, EH_PA, state, mn, mx, kRangeMsg);
        CIdList ids;
        int flag = 0;
        EXPECT_TRUE(w.CheckRange(&ids, &flag).IsEmpty());
        EXPECT_EQ(flag, 0);
        EXPECT_FALSE(w.IsOutOfRange());
    }
}

TEST_F(CWDoubleTest, RangeMessageTexts) {
    CWDouble w = MakeValue(5, EH_PA, EH_PA, WS_EINGABE, 0, 2);
    EXPECT_EQ(w.CheckRange(), "notwendiger Förderdruck Zuluft: Wert von 0.0 bis 2.0 Pa\r\n");
    // limits converted to the shown unit, the shown unit's name
    CWDouble m = MakeValue(500, EH_PA, EH_MBAR, WS_EINGABE, 10, 200);
    EXPECT_EQ(m.CheckRange(), "notwendiger Förderdruck Zuluft: Wert von 0.1 bis 2.0 mbar\r\n");
    // minimum above maximum: the minimum alone
    CWDouble r = MakeValue(3, EH_PA, EH_PA, WS_EINGABE, 5, 1);
    EXPECT_EQ(r.CheckRange(), "notwendiger Förderdruck Zuluft: Wert von 5.0 bis  Pa\r\n");
    // no message id: out of range, but nothing reported
    CWDouble silent = MakeValue(5, EH_PA, EH_PA, WS_EINGABE, 0, 2, 0);
    CIdList ids;
    int flag = 0;
    EXPECT_EQ(silent.CheckRange(&ids, &flag), "");
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(silent.IsOutOfRange());
    // a result is never checked
    EXPECT_EQ(MakeValue(5, EH_PA, EH_PA, WS_ERGEBNIS, 0, 2).CheckRange(), "");
    // a value that is no number is never inside its limits
    CWDouble nan = MakeValue(std::numeric_limits<double>::quiet_NaN(), EH_PA, EH_PA, WS_EINGABE, 0, 2);
    EXPECT_FALSE(nan.CheckRange().IsEmpty());
}

// A limit is printed with the decimals it needs (a minimum of 0.01 is no "0.0"), at least with
// those of the message; a message that names its unit gets it once; the user's separator.
TEST_F(CWDoubleTest, RangeMessagesPrintEachLimitReadablyAndTheUnitOnce) {
    struct Case {
        unsigned short msg;
        double mn, mx;
        const char *separator, *expected;
    } cases[] = {
        {59, 0.01, 200, ".", "gestreckte Länge:\t\t\t0.01 <= Lv <= 200.0 m\r\n"},
        {59, 0.01, 200, ",", "gestreckte Länge:\t\t\t0,01 <= Lv <= 200,0 m\r\n"},
        {59, 0.5, 12.125, ".", "gestreckte Länge:\t\t\t0.5 <= Lv <= 12.125 m\r\n"},
        {112, -100, 5000, ".", "Geodätische Höhe von -100.0 bis 5000 m\r\n"},
        {112, -100, 5000.5, ",", "Geodätische Höhe von -100,0 bis 5000,5 m\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        sDecimal = c.separator;
        CWDouble w = MakeValue(99999, EH_M, EH_M, WS_EINGABE, c.mn, c.mx, c.msg);
        EXPECT_EQ(w.CheckRange(), CString(c.expected));
        w.SetValue(c.mn - 0.005); // below the minimum, the same text
        EXPECT_EQ(w.CheckRange(), CString(c.expected));
    }
}

TEST_F(CWDoubleTest, TheCheckKeepsValueAndLimitsAtSixDecimals) {
    CWDouble w = MakeValue(1.23456789, EH_M, EH_M, WS_EINGABE, 0.1234567, 9.87654321);
    EXPECT_EQ(w.CheckRange(), "");
    EXPECT_DOUBLE_EQ(w.GetValue(), 1.234568);
    EXPECT_DOUBLE_EQ(w.GetMin(), 0.123457);
    EXPECT_DOUBLE_EQ(w.GetMax(), 9.876543);
}

TEST_F(CWDoubleTest, CheckedInputKeepsTheOldValueWhenOutOfRange) {
    CWDouble w = MakeValue(1.5, EH_PA, EH_PA, WS_EINGABE, 0, 2);
    EXPECT_EQ(w.GetText(), "1.5");
    g_BerechnungAktuell = 1;
    CString msg;
    CIdList ids;
    EXPECT_FALSE(w.SetTextChecked("7", &msg, &ids));
    EXPECT_EQ(msg, "notwendiger Förderdruck Zuluft: Wert von 0.0 bis 2.0 Pa\r\n");
    EXPECT_EQ(ids, CIdList{1101});
    EXPECT_DOUBLE_EQ(w.GetValue(), 1.5);
    EXPECT_DOUBLE_EQ(w.GetDisplayValue(), 1.5);
    EXPECT_EQ(g_BerechnungAktuell, 1);
    EXPECT_TRUE(w.SetTextChecked("1.75", &msg));
    EXPECT_EQ(msg, "");
    EXPECT_DOUBLE_EQ(w.GetValue(), 1.75);
    EXPECT_EQ(g_BerechnungAktuell, 0);
    // refused also without a message id; accepted in the widened mode
    CWDouble silent = MakeValue(1, EH_PA, EH_PA, WS_EINGABE, 0, 2, 0);
    EXPECT_FALSE(silent.SetTextChecked("3", &msg));
    EXPECT_DOUBLE_EQ(silent.GetValue(), 1);
    Grenzen = GRENZEN_ERWEITERT;
    EXPECT_TRUE(silent.SetTextChecked("3", &msg));
    EXPECT_DOUBLE_EQ(silent.GetValue(), 3);
}

TEST_F(CWDoubleTest, ListingTextsKeepTheWidthOfFourDecimals) {
    EXPECT_EQ(MakeValue(12.5, EH_PA, EH_PA).GetTrimmedText(false), "12.5   ");
    EXPECT_EQ(MakeValue(3, EH_PA, EH_PA).GetTrimmedText(false), "3     ");
    EXPECT_EQ(MakeValue(-0.25, EH_M, EH_M).GetTrimmedText(false), "-0.25  ");
    EXPECT_EQ(MakeValue(0, EH_PA, EH_PA).GetTrimmedText(true), "");
    EXPECT_EQ(MakeValue(0, EH_PA, EH_PA).GetTrimmedText(false), "0     ");
    // from the shown text (converted, with its state mark) versus from the stored value
    CWDouble w = MakeValue(2.5, EH_PA, EH_MBAR, WS_PROGRAMM);
    EXPECT_EQ(w.GetTrimmedText(false), "0.025 ");
    EXPECT_EQ(w.GetTrimmedValueText(false), "2.5   ");
    EXPECT_EQ(MakeValue(1.23456789, 0, 0).GetTrimmedValueText(false), "1.2346");
    sDecimal = ",";
    EXPECT_EQ(MakeValue(12.5, EH_PA, EH_PA).GetTrimmedText(false), "12,5   ");
}

// A used value object reset where it is equals a new one: every attribute, the value and the
// number shown, and an input history of empty entries of the size the settings give now, which
// then keeps what is typed as a new one does.
TEST_F(CWDoubleTest, ResetAsNewEqualsANewValueObject) {
    orvtest::ScopedSettingsText ini("[Global]\r\nUndoSize=3\r\n");
    auto use = [](CWDouble &w) {
        w.DefineValue(1101, 7, 148, WA_EINHEIT | WA_HILFE, WE_ZAHL, EH_MBAR, EH_PA, 1103, WS_ERGEBNIS,
                      kRangeMsg, 1.0, 9.0, 5);
        w.SetValue(2.5);
        for (const char *t : {"3", "4"}) {
            w.SetModified();
            w.SetText(t);
        }
        w.GetText();
        w.SetEnabled(false);
        w.SetModified();
    };
    auto typeInto = [](CWDouble &w) {
        for (const char *t : {"1", "2", "3", "4", "5"}) {
            w.SetModified();
            w.SetText(t);
        }
    };
    // reset, the object equals a new one, and both take the same typing alike
    auto expectLikeNew = [&](CWDouble &used) {
        used.ResetAsNew();
        CWDouble fresh;
        EXPECT_TRUE(orvtest::SameValueObject(used, fresh));
        typeInto(used);
        typeInto(fresh);
        EXPECT_TRUE(orvtest::SameValueObject(used, fresh));
    };
    CWDouble used;
    use(used);
    ASSERT_TRUE(used.HasHistory());
    expectLikeNew(used);

    // the history takes the size the settings give at the reset
    for (const char *setting : {"[Global]\r\nUndoSize=1\r\n", "[Global]\r\nUndoSize=0\r\n"}) {
        SCOPED_TRACE(setting);
        CWDouble renewed; // with three entries
        use(renewed);
        orvtest::ScopedSettingsText other(setting);
        expectLikeNew(renewed);
    }
}

TEST_F(CWDoubleTest, FileRecordIsByteExactAndRoundTrips) {
    CWDouble w = MakeValue(1.5, EH_PA, EH_MBAR, WS_PROGRAMM);
    w.SetEnabled(false);
    const std::vector<uint8_t> expected = {
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, // 1.5
        0x02, 0x00,                                     // state
        0x01, 0x03,                                     // shown unit 0x0301
        0x00, 0x00, 0x00, 0x00,                         // enabled
    };
    EXPECT_EQ(StoreRecord(w), expected);

    // a fresh object of the owner (its own limits and ids) takes value, state, unit, enabled
    CWDouble r = MakeValue(0, EH_PA, EH_PA, WS_EINGABE, 0, 2);
    LoadRecord(r, expected);
    EXPECT_DOUBLE_EQ(r.GetValue(), 1.5);
    EXPECT_EQ(r.GetState(), WS_PROGRAMM);
    EXPECT_EQ(r.GetShownUnit(), EH_MBAR);
    EXPECT_FALSE(r.IsEnabled());
    EXPECT_EQ(r.GetMax(), 2.0);
    EXPECT_EQ(StoreRecord(r), expected);
}

TEST_F(CWDoubleTest, DamagedRecordsLeaveTheValueUsable) {
    // a shown unit of another group would turn every typed number into 0: the defined unit stays
    const std::vector<uint8_t> foreignUnit = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0, 0, 0x05, 0x02, 1, 0, 0, 0};
    CWDouble w = MakeValue(0, EH_PA, EH_MBAR);
    LoadRecord(w, foreignUnit);
    EXPECT_DOUBLE_EQ(w.GetValue(), 1.5);
    EXPECT_EQ(w.GetShownUnit(), EH_MBAR);

    // a short record throws the archive's error and changes nothing
    CWDouble t = MakeValue(7, EH_PA, EH_PA);
    std::vector<uint8_t> truncated(foreignUnit.begin(), foreignUnit.begin() + 11);
    EXPECT_THROW(LoadRecord(t, truncated), CArchiveException);
    EXPECT_DOUBLE_EQ(t.GetValue(), 7);
    EXPECT_EQ(t.GetShownUnit(), EH_PA);
}

} // namespace
