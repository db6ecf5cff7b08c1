// Relations: typed query conditions, sort orders, walking forward and backward.

#include <gtest/gtest.h>

#include <vector>

#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "platform/xbase/Relate4.h"
#include "support/TestSupport.h"

using namespace orvtest;

namespace {

const Field4info kFields[] = {
    {"HERSTELLER", 'N', 4, 0}, {"BEZEICHNUN", 'C', 20, 0}, {"LAND", 'C', 4, 0},
    {"VOLMAX", 'N', 8, 2},     {"VERB", 'L', 1, 0},        {"SCHACHT", 'L', 1, 0},
};
// Creating the table leaves this tag unselected, so walks run in record order until a test selects
// BEZ.
const Tag4info kTags[] = {{"BEZ", "BEZEICHNUN"}};

struct Rec {
    int hersteller;
    const char *bez;
    const char *land;
    double volmax;
    bool verb, schacht;
};
// The expected lists below name these rows by record number, so a new row goes at the end and the
// lists are checked again. Records 1 and 4 tie on BEZEICHNUN, and record 6 differs from them only
// in case.
const Rec kRecs[] = {
    {1, "Rohr A", "D", 30, true, false},    // 1
    {2, "Rohr B", "A", 10, true, true},     // 2
    {1, "O'Brien", "D", 20, false, true},   // 3
    {1, "Rohr A", "CH", 10, true, true},    // 4
    {3, "Schacht", "D", 99.5, true, false}, // 5
    {1, "rohr a", "D", 5, true, true},      // 6
};

// Each test gets a fresh table S with the six records and a relation set up over it, with no
// condition or sort set yet.
class Relation : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(d.create(code, dir.file("S"), kFields, kTags), r4success);
        for (const Rec &r : kRecs) {
            d.appendBlank();
            Field4(d, "HERSTELLER").assignLong(r.hersteller);
            Field4(d, "BEZEICHNUN").assign(r.bez);
            Field4(d, "LAND").assign(r.land);
            Field4(d, "VOLMAX").assignDouble(r.volmax);
            Field4(d, "VERB").assignLogical(r.verb);
            Field4(d, "SCHACHT").assignLogical(r.schacht);
        }
        // The last appended record has no later append to push it out, so it is flushed before the
        // relation starts reading.
        d.flush();
        ASSERT_EQ(rel.init(d), r4success);
    }
    // Walks the current query from its first hit and notes where the table stands after each step.
    // The relation moves the table's own record pointer, so the numbers come from d. Whatever code
    // other than r4success comes back ends the list.
    std::vector<long> hits() {
        std::vector<long> out;
        for (int rc = rel.top(); rc == r4success; rc = rel.skip())
            out.push_back(d.recNo());
        return out;
    }

    // Members are destroyed in reverse order: the relation goes before its table, the table before
    // its Code4, and the directory last.
    TempDir dir;
    Code4 code;
    Data4 d;
    Relate4 rel;
};

} // namespace

TEST_F(Relation, TypedConditionsSelectTheRecords) {
    using V = std::vector<long>;
    struct Case {
        const char *what;
        Cond4 cond;
        V expected;
    };
    // Two cases traced: VOLMAX above 9.99 and below 30 drops 30 (the bound is strict), 5 and 99.5,
    // which leaves records 2, 3 and 4. In "range", "rohr a" falls out because a small r sorts
    // after the capital R of "Rohr Z".
    const Case cases[] = {
        {"all", Cond4(), V{1, 2, 3, 4, 5, 6}},
        {"number and logicals",
         Cond4::number("HERSTELLER", Cond4::Eq, 1) && Cond4::logical("VERB", true) &&
             (Cond4::logical("SCHACHT", true) || Cond4::logical("SCHACHT", false)),
         V{1, 4, 6}},
        {"or of numbers",
         (Cond4::number("HERSTELLER", Cond4::Eq, 2) || Cond4::number("HERSTELLER", Cond4::Eq, 3)) &&
             Cond4::logical("VERB", true),
         V{2, 5}},
        {"text equality ignores trailing blanks, not case", Cond4::text("BEZEICHNUN", Cond4::Eq, "Rohr A  "),
         V{1, 4}},
        {"padded country", Cond4::text("LAND", Cond4::Eq, "D   "), V{1, 3, 5, 6}},
        {"begins with", Cond4::text("BEZEICHNUN", Cond4::BeginsWith, "Rohr"), V{1, 2, 4}},
        {"range",
         Cond4::text("BEZEICHNUN", Cond4::Ge, "Rohr A") && Cond4::text("BEZEICHNUN", Cond4::Le, "Rohr Z"),
         V{1, 2, 4}},
        {"not", !Cond4::logical("VERB", true), V{3}},
        {"numbers compare as numbers",
         Cond4::number("VOLMAX", Cond4::Gt, 9.99) && Cond4::number("VOLMAX", Cond4::Lt, 30), V{2, 3, 4}},
        {"quotes are data", Cond4::text("BEZEICHNUN", Cond4::Eq, "O'Brien"), V{3}},
        {"no injection", Cond4::text("BEZEICHNUN", Cond4::Eq, "x' .or. .T. .or. 'x"), V{}},
    };
    // One relation serves all cases, so each querySet must fully replace the condition before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(rel.querySet(c.cond), r4success) << code.errorText();
        EXPECT_EQ(hits(), c.expected);
        // The count is asked for after the walk has run to its end and must still cover the whole
        // result.
        EXPECT_EQ(rel.count(), static_cast<long>(c.expected.size()));
    }
}

// A character field holds its text padded with blanks to the field's width; a range condition
// compares as if the shorter side were padded the same way, so the stored "ABC" equals the
// value "ABC" and each bound takes its own text (the address search's key ranges rely on it).
TEST_F(Relation, TextRangesTakeTheBoundsOwnTextDespiteTheFieldsPadding) {
    const Field4info fields[] = {{"NAME", 'C', 8, 0}};
    Data4 t;
    ASSERT_EQ(t.create(code, dir.file("RANGE"), fields), r4success);
    // The names go in unsorted, so record order (1 to 5) differs from text order (1, 5, 2, 4, 3).
    // The expected lists are in record order, as no tag exists here.
    for (const char *name : {"AB", "ABC", "ABD", "ABCD", "ABB"}) {
        t.appendBlank();
        Field4(t, "NAME").assign(name);
    }
    t.flush();
    Relate4 range;
    ASSERT_EQ(range.init(t), r4success);
    using V = std::vector<long>; // AB 1, ABC 2, ABD 3, ABCD 4, ABB 5
    // With a width of 8, "ABCD" is compared with "ABC" plus blanks: D is greater than a blank, so
    // record 4 lies above the bound. "AB" has a blank where the bound has C, so record 1 lies
    // below it.
    const struct {
        const char *what;
        Cond4 cond;
        V expected;
    } cases[] = {
        {"<= ABC", Cond4::text("NAME", Cond4::Le, "ABC"), V{1, 2, 5}},
        {"< ABC", Cond4::text("NAME", Cond4::Lt, "ABC"), V{1, 5}},
        {">= ABC", Cond4::text("NAME", Cond4::Ge, "ABC"), V{2, 3, 4}},
        {"> ABC", Cond4::text("NAME", Cond4::Gt, "ABC"), V{3, 4}},
        {"AB to ABC", Cond4::text("NAME", Cond4::Ge, "AB") && Cond4::text("NAME", Cond4::Le, "ABC"),
         V{1, 2, 5}},
        {"ABC to ABC", Cond4::text("NAME", Cond4::Ge, "ABC") && Cond4::text("NAME", Cond4::Le, "ABC"), V{2}},
        // a value with more blanks than the field is wide: the field is the shorter side
        {">= ABC and blanks past the width", Cond4::text("NAME", Cond4::Ge, "ABC       "), V{2, 3, 4}},
        {"< ABC and blanks past the width", Cond4::text("NAME", Cond4::Lt, "ABC       "), V{1, 5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(range.querySet(c.cond), r4success) << code.errorText();
        std::vector<long> got;
        for (int rc = range.top(); rc == r4success; rc = range.skip())
            got.push_back(t.recNo());
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(Relation, OrderFollowsTheSortOrTheSelectedTag) {
    ASSERT_EQ(rel.querySet(Cond4::number("HERSTELLER", Cond4::Eq, 1)), r4success);
    EXPECT_EQ(hits(), (std::vector<long>{1, 3, 4, 6})); // record order
    // The tag is picked on the table, not on the relation, and the next walk follows it without a
    // new querySet. By bytes O'Brien comes first, then the two "Rohr A", then "rohr a".
    d.select("BEZ");
    EXPECT_EQ(hits(), (std::vector<long>{3, 1, 4, 6})); // tag order, ties by record number
    // STR aligns numbers to the right, so text order equals number order here: 5, 10, 20, 30 are
    // records 6, 4, 3, 1. The sort overrides the selected tag.
    ASSERT_EQ(rel.sortSet("STR(VOLMAX)"), r4success);
    EXPECT_EQ(hits(), (std::vector<long>{6, 4, 3, 1}));
    // LAND is four wide with its blanks, so "CH  " (record 4) leads and the three "D   " rows are
    // ordered by BEZEICHNUN.
    ASSERT_EQ(rel.sortSet("LAND+BEZEICHNUN"), r4success);
    EXPECT_EQ(hits(), (std::vector<long>{4, 3, 1, 6}));
    ASSERT_EQ(rel.sortSet(""), r4success);
    // The order is that of BEZ again, which stayed selected on the table while the sorts were in
    // force.
    EXPECT_EQ(hits(), (std::vector<long>{3, 1, 4, 6}));
    EXPECT_EQ(rel.sortSet("NOFIELD"), e4expr);
}

TEST_F(Relation, BackwardWalkingNeedsToBeEnabled) {
    ASSERT_EQ(rel.querySet(Cond4::logical("VERB", true)), r4success);
    // Going to the last hit works without skipEnable; only the step back from it is refused.
    ASSERT_EQ(rel.bottom(), r4success);
    EXPECT_EQ(d.recNo(), 6);
    EXPECT_EQ(rel.skip(-1), e4relate);
    rel.skipEnable(true);
    std::vector<long> back{d.recNo()};
    int rc;
    while ((rc = rel.skip(-1)) == r4success)
        back.push_back(d.recNo());
    EXPECT_EQ(rc, r4bof);
    EXPECT_TRUE(rel.bof());
    EXPECT_EQ(back, (std::vector<long>{6, 5, 4, 2, 1}));
    // After r4bof the relation still stands on its first hit, so two steps lead from record 1 over
    // 2 to 4; record 3 has VERB false.
    EXPECT_EQ(rel.skip(2), r4success);
    EXPECT_EQ(d.recNo(), 4);
    EXPECT_EQ(rel.skip(10), r4eof);
    EXPECT_TRUE(rel.eof());
    EXPECT_TRUE(d.eof());
    // One step back from the end lands on the last hit, not on the one before it.
    EXPECT_EQ(rel.skip(-1), r4success);
    EXPECT_EQ(d.recNo(), 6);
}

TEST_F(Relation, BadConditionsMatchNothingAndAreReported) {
    EXPECT_EQ(rel.querySet(Cond4::number("GIBTSNICHT", Cond4::Eq, 1)), e4expr);
    EXPECT_NE(code.errorText().find("S.DBF"), std::string::npos);
    // A refused condition leaves the relation empty instead of falling back to an earlier query or
    // to all records.
    EXPECT_EQ(rel.top(), r4eof);
    EXPECT_EQ(rel.querySet(Cond4::text("HERSTELLER", Cond4::Eq, "1")), e4expr); // a number field
    EXPECT_EQ(rel.top(), r4eof);
    // This relation is bound to the table but was never positioned by top or bottom, so it has no
    // place to skip from.
    Relate4 unstarted(d);
    EXPECT_EQ(unstarted.skip(), e4relate);
    // A relation over a closed table is refused, not followed into freed memory.
    ASSERT_EQ(rel.querySet(Cond4()), r4success);
    d.close();
    EXPECT_EQ(rel.top(), e4struct);
}
