// Lookups and list fillers of the resistance accessories.

#include <gtest/gtest.h>

#include "values/CZetaZubTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

class ZetaZub : public ::testing::Test {
protected:
    void SetUp() override {
        db.OpenAll();
        ASSERT_TRUE(db.ZETAZUB);
        auto &z = *db.ZETAZUB;
        AddRecord(z, {{"HERSTELLER", "Kutzner"},
                      {"BEZ", "Klappe K1"},
                      {"ZOFFEN", "1.5"},
                      {"ZZU", "6.25"},
                      {"POFFEN", "0"},
                      {"TYP", "2"}}); // 1
        AddRecord(z, {{"HERSTELLER", "Brandt"},
                      {"BEZ", "Regler R"},
                      {"ZOFFEN", "0.5"},
                      {"POFFEN", "12.5"},
                      {"TYP", "2"}});                                                                   // 2
        AddRecord(z, {{"HERSTELLER", "Kutzner"}, {"BEZ", "Klappe K2"}, {"ZOFFEN", "2"}, {"TYP", "2"}}); // 3
        AddRecord(z, {{"HERSTELLER", "Kutzner 2"}, {"BEZ", "Fremd"}, {"TYP", "2"}});                    // 4
        AddRecord(z, {{"HERSTELLER", "Kutzner"}, {"BEZ", "Haube"}, {"TYP", "1"}});                      // 5
    }
    DbTestFolder folder;
    CDatenbank db;
};

} // namespace

TEST_F(ZetaZub, ValuesByRecordNumber) {
    auto &z = *db.ZETAZUB;
    double open = -1, closed = -1, pressure = -1, zeta = -1;
    int io = -1, ic = -1, isPressure = -1;
    z.GetZetaOpenClosed(1, &open, &closed);
    EXPECT_DOUBLE_EQ(open, 1.5);
    EXPECT_DOUBLE_EQ(closed, 6.25);
    z.GetZetaOpenClosed(99, &open, &closed);
    EXPECT_EQ(open, 0.0);
    EXPECT_EQ(closed, 0.0);
    z.GetZetaOpenClosedInt(1, &io, &ic);
    EXPECT_EQ(io, 1);
    EXPECT_EQ(ic, 6);
    z.GetZetaOpenClosedInt(0, &io, &ic);
    EXPECT_EQ(io, 1);
    EXPECT_EQ(ic, 6);
    z.GetOpenValue(1, &pressure, &zeta, &isPressure);
    EXPECT_EQ(pressure, 0.0);
    EXPECT_DOUBLE_EQ(zeta, 1.5);
    EXPECT_EQ(isPressure, 0);
    z.GetOpenValue(2, &pressure, &zeta, &isPressure);
    EXPECT_DOUBLE_EQ(pressure, 12.5);
    EXPECT_EQ(zeta, 0.0);
    EXPECT_EQ(isPressure, 1);
    z.GetOpenValue(-3, &pressure, &zeta, &isPressure);
    EXPECT_EQ(pressure, 0.0);
    EXPECT_EQ(zeta, 0.0);
    EXPECT_EQ(isPressure, 1);
}

TEST_F(ZetaZub, ManufacturerListHasTheFixedEntriesThenEachMakerOnce) {
    auto &z = *db.ZETAZUB;
    CComboItemList combo;
    z.FillHerstellerCombo(combo, "Kutzner", 2);
    ASSERT_EQ(combo.GetCount(), 5 + 3);
    EXPECT_EQ(combo.GetLBText(0), "nicht vorhanden");
    EXPECT_EQ(combo.GetLBText(4), "Rückströmsicherung");
    EXPECT_EQ(combo.GetLBText(5), "Kutzner");
    EXPECT_EQ(combo.GetLBText(6), "Brandt");
    EXPECT_EQ(combo.GetLBText(7), "Kutzner 2");
    EXPECT_EQ(combo.GetCurSel(), 5);
    EXPECT_EQ(z.Data().tagSelected(), z.tagPRIMARY.index());
    z.FillHerstellerCombo(combo, "unbekannt", 1);
    ASSERT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetLBText(0), "freie Eingabe");
    EXPECT_EQ(combo.GetCurSel(), 0);
    z.FillHerstellerCombo(combo, "", 7);
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ZetaZub, AccessoriesOfOneMakerAndType) {
    auto &z = *db.ZETAZUB;
    CComboItemList combo;
    z.FillBezCombo(combo, "Kutzner", "Klappe K2", 2);
    ASSERT_EQ(combo.GetCount(), 2); // not "Kutzner 2"'s, not type 1
    EXPECT_EQ(combo.GetLBText(0), "Klappe K1");
    EXPECT_EQ(combo.GetItemData(0), 1);
    EXPECT_EQ(combo.GetLBText(1), "Klappe K2");
    EXPECT_EQ(combo.GetItemData(1), 3);
    EXPECT_EQ(combo.GetCurSel(), 1);
    z.FillBezCombo(combo, "Kutzner", "nichts davon", 2);
    EXPECT_EQ(combo.GetCurSel(), CComboItemList::CB_ERR);
}
