#include <gtest/gtest.h>

#include "values/CMEinheitListe.h"
#include "values/CUnitChoice.h"

namespace {

TEST(CUnitChoiceTest, ListsTheGroupSelectsTheUnitAndReturnsTheChoice) {
    CUnitChoice c(EH_AT);
    EXPECT_EQ(c.GetNames(), (std::vector<CString>{"Pa", "mbar", "at", "mm Ws", "atm", "Torr"}));
    EXPECT_EQ(c.GetSelection(), 2);
    EXPECT_EQ(c.Accept(), EH_AT);
    c.Select(5);
    EXPECT_EQ(c.Accept(), EH_TORR);
    EXPECT_EQ(c.GetUnit(), EH_AT); // the value's unit changes only when the page takes the choice
}

TEST(CUnitChoiceTest, WithoutSelectionTheGroupIsKept) {
    // an index beyond the group (a hand-edited settings file): nothing selected, OK gives the
    // group's first unit
    CUnitChoice beyond(0x0309);
    EXPECT_EQ(beyond.GetSelection(), -1);
    EXPECT_EQ(beyond.Accept(), EH_PA);
    beyond.Select(6);
    EXPECT_EQ(beyond.GetSelection(), -1);
    beyond.Select(1);
    EXPECT_EQ(beyond.Accept(), EH_MBAR);
    // a group without units: the code stays as it was
    CUnitChoice none(EH_FEST2);
    EXPECT_TRUE(none.GetNames().empty());
    EXPECT_EQ(none.Accept(), EH_FEST2);
    CUnitChoice single(EH_PROZENT);
    EXPECT_EQ(single.GetNames(), std::vector<CString>{"%"});
    EXPECT_EQ(single.Accept(), EH_PROZENT);
}

} // namespace
