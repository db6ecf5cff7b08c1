// Tags: keys of the expression subset, order in every tag (ascending and descending)
// against a sort done here independently, seeks, seek-next and skips.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "platform/xbase/Number4.h"
#include "platform/xbase/Tag4.h"
#include "support/TestSupport.h"

using namespace orvtest;

namespace {

// QN keeps five decimals, so the eighths that the random rows use (three decimals) are stored
// without rounding.
const Field4info kTagFields[] = {
    {"HERST", 'C', 50, 0}, {"TYP", 'C', 50, 0},     {"BRST", 'N', 2, 0},
    {"QN", 'N', 12, 5},    {"BAUJAHR", 'C', 50, 0}, {"ORT", 'C', 50, 0},
};
// The last member of PRIM_E makes it descending; its expression is the same as that of PRIMARY.
// KEY_QN is the one tag with a numeric key, the others have text keys. STR without a width gives
// ten characters, so a PRIMARY key is 15 + 50 + 10 + 10 + 10 = 95 long.
const Tag4info kTagTags[] = {
    {"PRIMARY", "LEFT(HERST,15)+TYP+STR(BRST)+STR(QN,10,1)+LEFT(BAUJAHR,10)"},
    {"PRIM_E", "LEFT(HERST,15)+TYP+STR(BRST)+STR(QN,10,1)+LEFT(BAUJAHR,10)", {}, false, true},
    {"KEY_QN", "QN"},
    {"KEY_H_B_E", "HERST+STR(BRST)"},
    {"KEYORT", "UPPER(LEFT(ORT,1))"},
    {"ZPRIM", "TRIM(HERST)+STR(BRST,2,0)"},
};

// What the test believes one record holds. With qnBlank set the QN field is left blank and qn is
// ignored; such a record sorts as 0.
struct Row {
    std::string herst, typ, baujahr, ort;
    int brst = 0;
    double qn = 0;
    bool qnBlank = false;
};

// Fills up with blanks or cuts, so one call covers both a field's padding and LEFT of a field.
std::string Pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

std::string Fmt(const char *f, double v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}

// The keys computed here with the C library, independently of the engine.
std::string IndependentKey(const std::string &tag, const Row &r) {
    const double qn = r.qnBlank ? 0.0 : r.qn;
    // Both tags have the same key text; the descending order is applied in expectedOrder, not in
    // the key.
    if (tag == "PRIMARY" || tag == "PRIM_E")
        return Pad(r.herst, 15) + Pad(r.typ, 50) + Fmt("%10.0f", r.brst) + Fmt("%10.1f", qn) +
               Pad(r.baujahr, 10);
    if (tag == "KEY_H_B_E")
        return Pad(r.herst, 50) + Fmt("%10.0f", r.brst);
    if (tag == "KEYORT") {
        std::string c = r.ort.empty() ? " " : r.ort.substr(0, 1);
        if (c[0] >= 'a' && c[0] <= 'z')
            c[0] = static_cast<char>(c[0] - 32);
        // The ASCII range above misses the umlaut. In the single-byte code page its capital is 32
        // lower, so E4 becomes C4. It is the only such letter among the towns of the random rows.
        if (c == "\xE4")
            c = "\xC4";
        return c;
    }
    // TRIM pulls the number up to the text, and the blanks move to the end: "ABC" with 7 gives
    // "ABC 7" and 47 blanks, 52 in all.
    if (tag == "ZPRIM")
        return Pad(r.herst + Fmt("%2.0f", r.brst), 52);
    // KEY_QN ends here with no text key, so callers must compare its numbers themselves.
    return {};
}

// Keeps a copy of the table in rows and checks the tags against it. rows[i] mirrors record i + 1,
// and each test that writes, appends or packs must change rows the same way, or the expected
// orders no longer apply.
class TagOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(d.create(code, dir.file("W"), kTagFields, kTagTags), r4success) << code.errorText();
        addRandomRows(400, 4711);
    }
    void addRandomRows(int n, unsigned seed) {
        // The C++ standard fixes the output of mt19937 for a given seed, so the rows are the same
        // on each run and platform.
        std::mt19937 rng(seed);
        // The values provoke close calls: names that differ only in case, one that begins another,
        // empty ones, and bytes above 7F. "G 124" and "G 124 " give equal keys once padded.
        const char *herst[] = {"Alpha", "alpha", "Beta Werke", "Buderus", "", "Z\xE4hler", "Beta"};
        const char *typ[] = {"G 124", "G 124 ", "Logano", "X", ""};
        const char *orte[] = {"aachen", "Bonn", "\xE4hringen", "", "bonn", "Zell"};
        for (int i = 0; i < n; ++i) {
            Row r;
            r.herst = herst[rng() % 7];
            r.typ = typ[rng() % 5];
            r.brst = static_cast<int>(rng() % 20);
            // Values run from -62.5 to 437.375 in steps of an eighth. Doubles hold these exactly,
            // so a value read back can be compared with ==, and a quarter is a true tie when STR
            // rounds to one decimal.
            r.qn = (static_cast<int>(rng() % 4000) - 500) / 8.0; // halves and eighths, negatives
            r.qnBlank = rng() % 10 == 0;
            r.baujahr = std::to_string(1990 + rng() % 30);
            r.ort = orte[rng() % 6];
            addRow(r);
        }
    }
    void addRow(const Row &r) {
        ASSERT_EQ(d.appendBlank(), r4success);
        writeRow(r);
        ASSERT_EQ(d.flush(), r4success);
        rows.push_back(r);
    }
    // Fills all six fields of the record the table stands on; the caller positions it first and
    // sees to the writing out.
    void writeRow(const Row &r) {
        Field4(d, "HERST").assign(r.herst);
        Field4(d, "TYP").assign(r.typ);
        Field4(d, "BRST").assignLong(r.brst);
        if (r.qnBlank)
            Field4(d, "QN").assign("");
        else
            Field4(d, "QN").assignDouble(r.qn);
        Field4(d, "BAUJAHR").assign(r.baujahr);
        Field4(d, "ORT").assign(r.ort);
    }
    // Record numbers in the order a sort done here gives.
    std::vector<long> expectedOrder(const std::string &tag) const {
        std::vector<long> recs(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            recs[i] = static_cast<long>(i) + 1;
        const bool desc = tag == "PRIM_E";
        // The numbers start out ascending and the sort is stable, so records with equal keys stay
        // in record order. The descending tag turns the comparison round instead of reversing the
        // result, which keeps its ties ascending too.
        std::stable_sort(recs.begin(), recs.end(), [&](long a, long b) {
            const Row &x = rows[static_cast<size_t>(a - 1)];
            const Row &y = rows[static_cast<size_t>(b - 1)];
            if (tag == "KEY_QN") {
                const double qx = x.qnBlank ? 0 : x.qn, qy = y.qnBlank ? 0 : y.qn;
                return qx < qy;
            }
            const std::string kx = IndependentKey(tag, x), ky = IndependentKey(tag, y);
            // unsigned byte order, as dBASE keys compare
            const int c = std::lexicographical_compare(kx.begin(), kx.end(), ky.begin(), ky.end(),
                                                       [](char p, char q) {
                                                           return static_cast<unsigned char>(p) <
                                                                  static_cast<unsigned char>(q);
                                                       })
                              ? -1
                              : (kx == ky ? 0 : 1);
            return desc ? c > 0 : c < 0;
        });
        return recs;
    }
    std::vector<long> walkForward() {
        std::vector<long> out;
        for (int rc = d.top(); rc == r4success; rc = d.skip())
            out.push_back(d.recNo());
        EXPECT_TRUE(d.eof());
        return out;
    }
    std::vector<long> walkBackward() {
        std::vector<long> out;
        int rc = d.bottom();
        for (; rc == r4success; rc = d.skip(-1))
            out.push_back(d.recNo());
        // An empty table already fails at bottom with r4eof; otherwise the loop ends by stepping
        // over the first record, with r4bof.
        EXPECT_EQ(rc, out.empty() ? r4eof : r4bof);
        EXPECT_TRUE(d.bof());
        return out;
    }
    void checkAllTags() {
        for (const Tag4info &t : kTagTags) {
            SCOPED_TRACE(std::string(t.name));
            ASSERT_EQ(d.select(t.name), r4success);
            const auto expected = expectedOrder(std::string(t.name));
            EXPECT_EQ(walkForward(), expected);
            auto back = walkBackward();
            // The backward walk must be the exact mirror of the forward one, ties included.
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, expected);
        }
    }

    // The table is declared after the Code4 and the directory it uses, so it is destroyed before
    // them.
    TempDir dir;
    Code4 code;
    Data4 d;
    std::vector<Row> rows;
};

} // namespace

TEST_F(TagOrder, EveryTagWalksInTheIndependentOrderBothWays) {
    checkAllTags();
    d.selectNone();
    const auto natural = walkForward();
    ASSERT_EQ(natural.size(), rows.size());
    EXPECT_EQ(natural.front(), 1);
    EXPECT_EQ(natural.back(), 400);
}

TEST_F(TagOrder, ALargeTableOpensWithEveryTagInTheIndependentOrder) {
    // A table of this size builds its tags side by side when it is opened.
    addRandomRows(2600, 815);
    // With the fixture's 400 rows the table has 3000 records. rows outlives the close, so the
    // reopened table is checked against the same expectations.
    ASSERT_EQ(d.close(), r4success);
    ASSERT_EQ(d.open(code, dir.file("W")), r4success) << code.errorText();
    // The tag definitions are handed over again after the open.
    ASSERT_EQ(d.indexOpen(kTagTags), r4success) << code.errorText();
    checkAllTags();
}

TEST_F(TagOrder, SeekAndSeekNextFindEveryKeyAndAllItsRecords) {
    // KEY_QN is left out because IndependentKey has no text for it; numeric seeks have their own
    // test.
    for (const char *tag : {"PRIMARY", "PRIM_E", "KEY_H_B_E", "KEYORT", "ZPRIM"}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(d.select(tag), r4success);
        const auto order = expectedOrder(tag);
        size_t i = 0;
        while (i < order.size()) {
            const std::string key = IndependentKey(tag, rows[static_cast<size_t>(order[i] - 1)]);
            // Records order[i] to order[j - 1] share one key. seek must land on the first of them
            // and seekNext must visit the rest in order.
            size_t j = i;
            while (j < order.size() && IndependentKey(tag, rows[static_cast<size_t>(order[j] - 1)]) == key)
                ++j;
            ASSERT_EQ(d.seek(key), r4success);
            EXPECT_EQ(d.recNo(), order[i]);
            for (size_t k = i + 1; k < j; ++k) {
                ASSERT_EQ(d.seekNext(key), r4success);
                EXPECT_EQ(d.recNo(), order[k]);
            }
            // One seekNext too many reports r4after while a greater key follows (in PRIM_E a
            // smaller one), and r4eof behind the last group.
            EXPECT_EQ(d.seekNext(key), j < order.size() ? r4after : r4eof);
            i = j;
        }
    }
}

TEST_F(TagOrder, PartialAndMissingKeysPositionLikeDbase) {
    ASSERT_EQ(d.select("KEY_H_B_E"), r4success);
    auto order = expectedOrder("KEY_H_B_E");
    // A shorter key matches on its length: the first "Beta..." (Beta before Beta Werke).
    ASSERT_EQ(d.seek("Beta"), r4success);
    EXPECT_EQ(d.recNo(), *std::find_if(order.begin(), order.end(), [&](long r) {
                  return rows[static_cast<size_t>(r - 1)].herst.rfind("Beta", 0) == 0;
              }));
    // Not there: positioned on the next key.
    ASSERT_EQ(d.seek("Bf"), r4after);
    // "Bf" sorts after both Beta names, as f follows e, and before "Buderus", which is the next
    // key.
    EXPECT_EQ(rows[static_cast<size_t>(d.recNo() - 1)].herst, "Buderus");
    EXPECT_EQ(d.seek("\xFF"), r4eof);
    EXPECT_TRUE(d.eof());
    // In the descending tag "next" means the next smaller key.
    ASSERT_EQ(d.select("PRIM_E"), r4success);
    // Descending, the keys run from Buderus down past the place of "Bf" to the Beta names.
    ASSERT_EQ(d.seek("Bf"), r4after);
    EXPECT_EQ(rows[static_cast<size_t>(d.recNo() - 1)].herst.substr(0, 4), "Beta");
    // Byte 01 is below the blank, so it is smaller even than the keys with an empty HERST, and
    // nothing follows it in descending order.
    EXPECT_EQ(d.seek(std::string(1, '\x01')), r4eof);
}

TEST_F(TagOrder, NumericTagsSeekNumbers) {
    ASSERT_EQ(d.select("KEY_QN"), r4success);
    const auto order = expectedOrder("KEY_QN");
    const Row &some = rows[static_cast<size_t>(order[200] - 1)];
    const double v = some.qnBlank ? 0 : some.qn;
    ASSERT_EQ(d.seekDouble(v), r4success);
    EXPECT_DOUBLE_EQ(Field4(d, "QN").getDouble(), v);
    // The count starts at 1 for the record that seekDouble found.
    long n = 1;
    while (d.seekNextDouble(v) == r4success)
        ++n;
    EXPECT_EQ(n, std::count_if(rows.begin(), rows.end(),
                               [&](const Row &r) { return (r.qnBlank ? 0 : r.qn) == v; }));
    // A text key on a numeric tag is read as a number; blank records sort as 0.
    ASSERT_EQ(d.seek("   0.0"), r4success);
    EXPECT_EQ(Field4(d, "QN").getDouble(), 0.0);
    EXPECT_EQ(d.seek(1e9), r4eof);
    // A number on a text tag is refused, not guessed.
    ASSERT_EQ(d.select("KEY_H_B_E"), r4success);
    EXPECT_EQ(d.seekDouble(5), e4parm);
}

TEST_F(TagOrder, TagsFollowWritesAppendsAndPack) {
    // Change key fields of a few records, append new ones, delete some: every tag stays in
    // the independent order (deleted records stay until pack).
    for (long r : {5L, 77L, 300L}) {
        ASSERT_EQ(d.go(r), r4success);
        Row &row = rows[static_cast<size_t>(r - 1)];
        row.herst = "Aaa neu";
        // This lies below all the random values, so the three records move to the very front of
        // KEY_QN.
        row.qn = -3000.5;
        row.qnBlank = false;
        writeRow(row);
    }
    ASSERT_EQ(d.select("PRIMARY"), r4success);
    ASSERT_EQ(d.top(), r4success); // moving writes the changed record
    Row extra;
    extra.herst = "Mitte";
    extra.typ = "Neu";
    extra.qn = 7;
    addRow(extra);
    // rows is left alone here, because deleted records keep their place in the tags.
    for (long r : {1L, 2L, 3L}) {
        d.go(r);
        d.deleteRec();
    }
    d.flush();
    checkAllTags();
    ASSERT_EQ(d.pack(), r4success);
    // Pack closes the gap, so old record 4 becomes record 1. Dropping the first three rows lines
    // rows[i] up with record i + 1 again.
    rows.erase(rows.begin(), rows.begin() + 3);
    checkAllTags();
}

TEST_F(TagOrder, SkipStopsAtBothEnds) {
    ASSERT_EQ(d.select("PRIM_E"), r4success);
    const auto order = expectedOrder("PRIM_E");
    ASSERT_EQ(d.top(), r4success);
    // The step before the first record reports r4bof but leaves the table on that record, so the
    // skip of 5 below counts from it and reaches order[5].
    EXPECT_EQ(d.skip(-1), r4bof);
    EXPECT_TRUE(d.bof());
    EXPECT_EQ(d.recNo(), order.front());
    EXPECT_EQ(d.skip(5), r4success);
    EXPECT_EQ(d.recNo(), order[5]);
    EXPECT_EQ(d.skip(1000), r4eof);
    EXPECT_TRUE(d.eof());
    // At the end the record number is one past the last record, 401 with the fixture's rows.
    EXPECT_EQ(d.recNo(), d.recCount() + 1);
    EXPECT_EQ(d.skip(-1), r4success);
    EXPECT_EQ(d.recNo(), order.back());
    EXPECT_EQ(d.goBof(), r4bof);
    EXPECT_EQ(d.recNo(), order.front());
}

TEST(Tag4Keys, KeysOfTheExpressionSubset) {
    TempDir dir;
    Code4 code;
    Data4 d;
    ASSERT_EQ(d.create(code, dir.file("K"), kTagFields, kTagTags), r4success);
    d.appendBlank();
    Field4(d, "HERST").assign("ABC");
    Field4(d, "BRST").assignLong(7);
    Field4(d, "QN").assignDouble(12.25);
    Field4(d, "ORT").assign("\xF6lbronn"); // ö
    d.flush();
    EXPECT_EQ(d.tagByName("KEY_H_B_E")->keyOf(1), "ABC" + std::string(47, ' ') + std::string(9, ' ') + "7");
    EXPECT_EQ(d.tagByName("ZPRIM")->keyOf(1), "ABC 7" + std::string(47, ' '));
    EXPECT_EQ(d.tagByName("KEYORT")->keyOf(1), "\xD6");
    EXPECT_EQ(d.tagByName("PRIMARY")->keyLength(), 15 + 50 + 10 + 10 + 10);
    // The QN part starts after 15 + 50 + 10 = 75 characters. 12.25 is exact in binary, so it is a
    // true tie and goes to the even digit.
    EXPECT_EQ(d.tagByName("PRIMARY")->keyOf(1).substr(75, 10), "      12.2"); // round half to even
    // Names of fields and functions in any case; key expression text kept as given.
    Tag4 t(d, "key_h_b_e");
    EXPECT_TRUE(t.isValid());
    EXPECT_EQ(t.expression(), "HERST+STR(BRST)");
    // Opening these two definitions replaces the tags the table was created with.
    const Tag4info lower[] = {{"BRSTNR", "brst"}, {"S", "str(qn, 5, 1)+trim(typ)"}};
    ASSERT_EQ(d.indexOpen(lower), r4success);
    EXPECT_EQ(d.tagByName("S")->keyOf(1).substr(0, 5), " 12.2");
    EXPECT_FALSE(t.isValid()); // replaced tags invalidate old handles
    // Expressions outside the subset are refused with the table's name.
    for (const char *bad :
         {"NOFIELD", "SUBSTR(HERST,1,2)", "HERST+BRST", "STR(HERST)", "LEFT(HERST)", "HERST+", "(HERST"}) {
        // In turn: an unknown field, an unsupported function, text joined to a number, STR of
        // text, LEFT without a length, a missing operand and an open bracket.
        SCOPED_TRACE(bad);
        const Tag4info one[] = {{"X", bad}};
        // Clears the last round's error, so that the text checked below comes from this
        // expression.
        code.errorSet(0);
        EXPECT_EQ(d.indexOpen(one), e4expr);
        EXPECT_NE(code.errorText().find("K.DBF"), std::string::npos);
    }
}

TEST_F(TagOrder, ASeekLongerThanTheKeyMatchesOnlyItsBlankPadding) {
    // KEYORT is one character: "BONN" must not find every town starting with B.
    ASSERT_EQ(d.select("KEYORT"), r4success);
    ASSERT_EQ(d.seek("B"), r4success);
    EXPECT_EQ(d.seek("B   "), r4success);
    // The first character would match, but the rest of the search text is not blank.
    EXPECT_NE(d.seek("BONN"), r4success);
    // It lands where a key after "B" would: past every town starting with B.
    if (!d.eof()) {
        const std::string &ort = rows[static_cast<size_t>(d.recNo() - 1)].ort;
        // An empty town has a blank as its key, which sorts before B, so the seek cannot land
        // there.
        ASSERT_FALSE(ort.empty());
        EXPECT_GT(std::toupper(static_cast<unsigned char>(ort[0])), 'B') << ort;
    }
    ASSERT_EQ(d.select("KEY_H_B_E"), r4success);
    // The first 60 characters form a whole key, an empty HERST with BRST 1. Only the X behind the
    // key's end rules out a match.
    EXPECT_NE(d.seek(std::string(50, ' ') + "         1X"), r4success);
}

TEST(Tag4Keys, FieldNumbersReadAsTheLibraryReadsThemAndStrFormatsAsPrintf) {
    // Numbers in field text, read exactly as the C++ library reads the same decimal text:
    // whole numbers, decimals, signs, leading zeros and blanks, and digits beyond what a
    // double holds exactly.
    std::mt19937_64 rng(38);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 19);
        // From none to seven decimals, and no more than there are digits.
        const int decimals = static_cast<int>(rng() % std::min(digits + 1, 8));
        std::string text = rng() % 3 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            // The point goes in before the first decimal: 5 digits with 2 decimals give ddd.dd. If
            // all digits are decimals, a 0 is put in front.
            if (d == digits - decimals && decimals > 0)
                text += d == 0 ? "0." : ".";
            text += static_cast<char>('0' + (d == 0 && rng() % 4 != 0 ? 1 + rng() % 9 : rng() % 10));
        }
        // The blanks are only for ParseNumber4; from_chars does not skip them, so it gets the bare
        // text.
        const std::string field = std::string(rng() % 4, ' ') + text;
        SCOPED_TRACE(field);
        double expected = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(r.ptr, text.data() + text.size());
        // This is not a no-op: -0.0 compares equal to 0.0, so a negative zero becomes a positive
        // one. The comparison by bytes below would tell them apart.
        if (expected == 0.0)
            expected = 0.0;
        double got = -1;
        ASSERT_EQ(ParseNumber4(field, got), Number4State::Valid);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " != " << expected;
        // STR of the number at the field's decimals and one fewer, against printf.
        for (const int dec : {decimals, std::max(decimals - 1, 0)}) {
            char want[128];
            std::snprintf(want, sizeof want, "%*.*f", 24, dec, expected);
            std::string w = want;
            // A negative value that rounds to zero prints as "-0.0". The sign is cut out and a
            // blank added in front, so the width stays 24.
            if (w.find_first_not_of(" -0.") == std::string::npos && w.find('-') != std::string::npos)
                w = " " + w.substr(0, w.find('-')) + w.substr(w.find('-') + 1); // no "-0.0"
            EXPECT_EQ(Str4(expected, 24, dec), w);
        }
    }
    // Numbers that do not fit their width are stars; so is a width past what STR writes.
    EXPECT_EQ(Str4(12345.6, 4, 0), "****");
    EXPECT_EQ(Str4(-0.04, 5, 1), "  0.0");
    EXPECT_EQ(Str4(1.5, 70, 1), std::string(70, '*'));
    std::string out = "kept";
    // On failure the caller's string keeps its old content.
    EXPECT_FALSE(FormatNumber4(12345.0, 4, 0, out));
    EXPECT_EQ(out, "kept");
    double v = 1;
    EXPECT_EQ(ParseNumber4("1.2.3", v), Number4State::Invalid);
    // v was 1 before the call, so a rejected text sets the result to 0 and does not leave it as it
    // was.
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(ParseNumber4("-", v), Number4State::Invalid);
    EXPECT_EQ(ParseNumber4("   ", v), Number4State::Blank);
}
