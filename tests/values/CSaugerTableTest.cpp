// The fan table: the fan list of a manufacturer, country and usage, the proposal of the
// smallest sufficient fan, the curve of one fan and the scale of its diagram.

#include <gtest/gtest.h>

#include "settings/COrvalinApp.h"
#include "values/CSaugerTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

struct Fan {
    const char *name;
    const char *type;
    const char *maker;
    const char *country;
    const char *usage;
    const char *volMax;
    const char *a;
    const char *b;
    const char *c;
    const char *d;
};

// Record numbers in the comments. At V = 500 and density 0.9 the curves of the fans that
// reach that far give 120 (record 1) and 150 (record 2) Pa.
const Fan kFans[] = {
    {"RS 1200", "B", "3", "D", "2", "1200", "0", "-0.0004", "0", "260"}, // 1: 160 at 500
    {"EX 800", "", "3", "D", "3", "800", "1E-7", "0", "0.1", "137.5"},   // 2: 200 at 500
    {"RS 400", "K", "3", "D", "6", "400", "0", "0", "0", "1000"},        // 3: ends before 500
    {"RS Export", "", "3", "A", "2", "600", "0", "0", "0", "500"},       // 4: another country
    {"Andere", "", "4", "D", "2", "900", "0", "0", "0", "500"},          // 5: another maker
    {"RS Klein", "", "3", "D", "1", "300", "0", "0", "0", "500"},        // 6: another usage
    {"RS Gross", "", "3", "D", "4", "2000", "0", "0", "0", "500"},       // 7: another usage
    {"Skala 1", "", "9", "D", "1", "1800", "0", "0", "0", "230"},        // 8
    {"Skala 2", "", "9", "D", "1", "1800", "0", "0", "0", "250"},        // 9
};

class CSaugerTableTest : public testing::Test {
protected:
    CSaugerTableTest() {
        db.OpenAll();
        for (const Fan &f : kFans)
            AddRecord(*db.SAUGER, {{"BEZEICHNUN", f.name},
                                   {"TYP", f.type},
                                   {"HERSTELLER", f.maker},
                                   {"LAND", f.country},
                                   {"EINSATZ", f.usage},
                                   {"VOLMIN", "50"},
                                   {"VOLMAX", f.volMax},
                                   {"A", f.a},
                                   {"B", f.b},
                                   {"C", f.c},
                                   {"D", f.d},
                                   {"BMP", "LUEFT1"},
                                   {"OMEGA", "12.5"}});
    }
    std::vector<CString> Items() const {
        std::vector<CString> out;
        for (int i = 0; i < combo.GetCount(); ++i)
            out.push_back(combo.GetLBText(i));
        return out;
    }
    // A fill for V = 500 at density 0.9 with an empty selection; returns the proposal.
    CString Propose(double required, bool *result = nullptr) {
        CString best, selection;
        const bool ok = db.SAUGER->FillFanCombo(combo, 500, required, &best, 3, &selection, 2, 0.9);
        if (result)
            *result = ok;
        EXPECT_EQ(selection, ok ? best : CString());
        return best;
    }

    DbTestFolder folder;
    CDatenbank db;
    CComboItemList combo;
};

} // namespace

TEST_F(CSaugerTableTest, TheListHoldsTheMakersFansOfTheCountryAndUsageInAscendingVolume) {
    CString best, selection;
    db.SAUGER->FillFanCombo(combo, 500, 100, &best, 3, &selection, 2, 0.9);
    EXPECT_EQ(Items(), (std::vector<CString>{"RS 400 (K)", "EX 800", "RS 1200 (B)"}));
    EXPECT_EQ(combo.GetItemData(0), 3);
    EXPECT_EQ(combo.GetItemData(1), 2);
    EXPECT_EQ(combo.GetItemData(2), 1);

    theApp.WriteProfileString("Sauger", "Land", "A");
    db.SAUGER->FillFanCombo(combo, 500, 100, &best, 3, &selection, 2, 0.9);
    EXPECT_EQ(Items(), std::vector<CString>{"RS Export"});
    // The country is a value: a text that would widen an expression finds nothing.
    theApp.WriteProfileString("Sauger", "Land", "D' .OR. .T. .OR. LAND='D");
    selection.Empty();
    EXPECT_FALSE(db.SAUGER->FillFanCombo(combo, 500, 100, &best, 3, &selection, 2, 0.9));
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(CSaugerTableTest, TheSmallestSufficientFanIsProposedAndSelected) {
    bool ok = false;
    // 120 and 150 Pa available; the fan whose curve ends before 500 offers nothing.
    EXPECT_EQ(Propose(100, &ok), "RS 1200 (B)");
    EXPECT_TRUE(ok);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(Propose(130), "EX 800");
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(Propose(0), "RS 400 (K)"); // nothing required: even the fan that offers 0
    EXPECT_EQ(Propose(150), "EX 800");   // exactly enough

    EXPECT_EQ(Propose(151, &ok), "Keinen passenden Rauchsauger gefunden.");
    EXPECT_FALSE(ok);
    EXPECT_EQ(combo.GetCurSel(), CComboItemList::CB_ERR);
    EXPECT_EQ(combo.GetCount(), 3);

    // A remembered text for this maker and usage limits the proposal to the fans named so.
    theApp.WriteProfileString("Sauger", "3_2", "EX");
    EXPECT_EQ(Propose(100), "EX 800");
    theApp.WriteProfileString("Sauger", "3_1", "RS");
    EXPECT_EQ(Propose(100), "EX 800"); // another usage's text does not count here
}

TEST_F(CSaugerTableTest, OfEqualFansTheLaterIsProposed) {
    AddRecord(*db.SAUGER, {{"BEZEICHNUN", "Zwilling"},
                           {"HERSTELLER", "3"},
                           {"LAND", "D"},
                           {"EINSATZ", "2"},
                           {"VOLMAX", "1300"},
                           {"D", "160"}}); // 120 like "RS 1200"
    EXPECT_EQ(Propose(100), "Zwilling");
}

TEST_F(CSaugerTableTest, AGivenSelectionSelectsTheEntryItStartsWith) {
    CString best, selection = "rs 1200 (b)\tNotiz des Nutzers  ";
    EXPECT_TRUE(db.SAUGER->FillFanCombo(combo, 500, 130, &best, 3, &selection, 2, 0.9));
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(best, "EX 800"); // the proposal stays the proposal
    selection = "QQ";
    EXPECT_TRUE(db.SAUGER->FillFanCombo(combo, 500, 130, &best, 3, &selection, 2, 0.9));
    EXPECT_EQ(combo.GetCurSel(), CComboItemList::CB_ERR);
    EXPECT_EQ(selection, "QQ");
}

TEST_F(CSaugerTableTest, TheCurveOfAFanAndItsDiagramScale) {
    CSaugerTable &s = *db.SAUGER;
    double a = -1, b = -1, c = -1, d = -1, volMin = -1, volMax = -1, omega = -1;
    CString picture = "vorher";
    EXPECT_FALSE(s.ReadFanRecord(99, &a, &b, &c, &d, &volMin, &volMax, &picture, &omega));
    EXPECT_EQ(a, -1);
    EXPECT_EQ(picture, "vorher");
    ASSERT_TRUE(s.ReadFanRecord(2, &a, &b, &c, &d, &volMin, &volMax, &picture, &omega));
    EXPECT_DOUBLE_EQ(a, 1e-7);
    EXPECT_DOUBLE_EQ(b, 0);
    EXPECT_DOUBLE_EQ(c, 0.1);
    EXPECT_DOUBLE_EQ(d, 137.5);
    EXPECT_DOUBLE_EQ(volMin, 50);
    EXPECT_DOUBLE_EQ(volMax, 800);
    EXPECT_EQ(picture, "LUEFT1");
    EXPECT_DOUBLE_EQ(omega, 12.5);
    // 1e-7 * 500^3 + 0.1 * 500 + 137.5
    EXPECT_NEAR(s.CalcFanPressure(500), 200.0, 1e-9);
    EXPECT_NEAR(s.CalcFanPressure(0), 137.5, 1e-9);

    struct Case {
        long record;
        double pressureMax, volumeMax;
    };
    for (const Case &k : {Case{8, 250, 2000}, Case{9, 300, 2000}, Case{2, 150, 1000}}) {
        SCOPED_TRACE(k.record);
        s.Data().go(k.record);
        double p = 0, v = 0;
        s.GetDiagramScale(&p, &v);
        EXPECT_EQ(p, k.pressureMax);
        EXPECT_EQ(v, k.volumeMax);
    }
}
