#include <gtest/gtest.h>

#include <memory>

#include "model/RunEntries.h"

namespace {

struct Entry {
    int made = 0;
};

struct Runs {
    CTypedObArray<Entry> list;
    short current = -1;
    int made = 0;
    Entry &At(int runIndex) {
        return RunEntry(list, current, runIndex, [this] {
            auto e = std::make_unique<Entry>();
            e->made = ++made;
            return e;
        });
    }
};

TEST(RunEntries, NewCalculationHigherAndRepeatedRunIndices) {
    Runs r;
    Entry &first = r.At(-1);
    EXPECT_EQ(r.list.GetSize(), 1);
    EXPECT_EQ(r.current, 0);
    EXPECT_EQ(&r.At(0), &first); // the same run again: recalculated in place
    Entry &third = r.At(2);      // a higher index: entries appended until it is valid
    EXPECT_EQ(r.list.GetSize(), 3);
    EXPECT_EQ(r.current, 2);
    EXPECT_EQ(r.list[2], &third);
    EXPECT_EQ(&r.At(1), &third); // a lower index: the current (last) entry
    EXPECT_EQ(&r.At(2), &third);
    EXPECT_EQ(r.made, 3);

    r.At(-1); // a new calculation empties the entries
    EXPECT_EQ(r.list.GetSize(), 1);
    EXPECT_EQ(r.current, 0);
    EXPECT_EQ(r.list[0]->made, 4);
}

TEST(RunEntries, FirstCallWithoutANewCalculationStartsAnEntry) {
    Runs r;
    EXPECT_EQ(r.At(0).made, 1);
    Runs s;
    EXPECT_EQ(s.At(-5).made, 1); // a nonsense index recalculates the first entry
    EXPECT_EQ(s.current, 0);
}

TEST(RunEntries, DeletingTheLastRunAndARunBelowIt) {
    Runs r;
    r.At(-1);
    r.At(3);
    ASSERT_EQ(r.list.GetSize(), 4);
    Entry *last = r.list[3];
    // deleting run 1: the last run takes its place
    EXPECT_TRUE(DeleteRunEntry(r.list, r.current, 1));
    --r.current;
    EXPECT_EQ(r.list.GetSize(), 3);
    EXPECT_EQ(r.list[1], last);
    EXPECT_FALSE(DeleteRunEntry(r.list, r.current, 5));
    EXPECT_FALSE(DeleteRunEntry(r.list, r.current, -1));
    DeleteLastRunEntry(r.list, r.current);
    --r.current;
    EXPECT_EQ(r.list.GetSize(), 2);
    EXPECT_EQ(r.list[1], last);
    EXPECT_TRUE(DeleteRunEntry(r.list, r.current, r.current)); // the last one itself
    EXPECT_EQ(r.list.GetSize(), 1);
    // the next higher run appends again
    --r.current;
    Entry &again = r.At(1);
    EXPECT_EQ(r.list.GetSize(), 2);
    EXPECT_EQ(r.list[1], &again);
}

} // namespace
