// The shipped tables as the model reads them: the fitting presets that the imports and the
// combustion-air duct ask for by type and preset mask, and the walls of the generic
// constructions built from their layers.

#include <gtest/gtest.h>

#include "model/CWdw.h"
#include "model/CZeta.h"
#include "model/ModelTables.h"
#include "support/ShippedData.h"
#include "values/CBauartTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

class ShippedModelTablesTest : public testing::Test {
protected:
    ShippedModelTablesTest() {
        db.OpenAll();
        CWdw::ResetLimits();
        CZeta::ResetLimits();
    }
    ~ShippedModelTablesTest() override {
        CWdw::ResetLimits();
        CZeta::ResetLimits();
    }

    ShippedDataFolder folder;
    CDatenbank db;
    CDatenbankTables tables{db};
    CScopedModelTables scope{&tables};
};

TEST_F(ShippedModelTablesTest, PresetsTheProgramAsksFor) {
    struct Ask {
        int type;
        double angle;
        int mask;
        int count;
        double zeta; // expected; < 0: only that a preset of the type is found
    };
    const Ask asks[] = {
        {2, 30.0, 1, 2, 0.6},   // bends of the chimney exchange: table B at 30 degrees, twice
        {2, 45.0, 1, 1, 0.4},   // table B at 45 degrees
        {6, 90.0, 1, 1, 0.3},   // type 6 is 0.3 at any angle
        {1, 90.0, 1, 1, 1.2},   // combustion-air duct: table A at 90 degrees
        {12, 60.0, 4, 1, -1},   // entry into the chimney
        {23, 87.0, 4, 1, 1.1},  // entry bend of an import
        {23, 90.0, 1, 2, 2.2},  // bends of the connecting piece of an import
        {19, 45.0, 1, 3, 0.9},  // 45-degree bends of an import
        {24, 0.0, 1, 1, 0.5},   // combustion-air duct inlet
        {26, 0.0, 193, 1, 1.5}, // grille of the duct
        {28, 0.0, 193, 1, 1.0}, // outlet of the duct
    };
    for (const Ask &a : asks) {
        SCOPED_TRACE(testing::Message() << "type " << a.type << " mask " << a.mask);
        CZeta z;
        const int i = z.AddPresetFitting(a.type, a.angle, 0, a.mask, a.count);
        ASSERT_GE(i, 0);
        EXPECT_EQ(z.Eintrag(i).m_nTyp, a.type);
        EXPECT_FALSE(z.Eintrag(i).m_Text.GetValue().IsEmpty());
        if (a.zeta >= 0) {
            EXPECT_NEAR(z.Eintrag(i).m_Zeta.GetValue(), a.zeta, 1e-9);
        }
    }
    // a mask no preset carries finds nothing
    CZeta z;
    EXPECT_EQ(z.AddPresetFitting(2, 30.0, 0, 0x400, 1), -1);
}

TEST_F(ShippedModelTablesTest, WallsOfTheConstructionsMatchTheirStatedResistance) {
    // a round flue of 0.15 m, flue gas at 150 degC, surroundings at 15 degC, a heat
    // transmission of 1.5 W/(m2 K) (1 / (1/20 + 0.49 + 1/8): the walls up to 0.6 m2 K/W;
    // 1 / (1/20 + 0.87 + 1/8) = 0.96 for those of 50 mm insulation, whose outer layers stay
    // cooler)
    struct Case {
        int sysnr;
        double low, high; // m2 K/W
        double k = 1.5;   // W/(m2 K)
    };
    // by hand, each layer y D/(2 lambda) ln((D + 2s)/D) at its mean temperature: the double
    // wall 0.15/(2 0.044) ln(0.2012/0.1512) = 0.49 (rock wool at about 90 degC), ceramic with
    // insulation and jacket 0.012 + 0.517 + 0.064 = 0.59, brick 0.15/(2 0.75) ln(0.38/0.15)
    // = 0.093; single-wall steel and plastic next to nothing. The table states 0.49, 0.59
    // and 0.09. With 50 mm of insulation: the double wall 0.15/(2 0.044)
    // ln(0.2512/0.1512) = 0.865, the ceramic 0.012 + 0.517 ln(0.274/0.174)/ln(0.234/0.174)
    // + 0.064 (0.274 ln(0.374/0.274))/(0.234 ln(0.334/0.234)) = 0.012 + 0.792 + 0.066 = 0.87.
    // The shafts as walls of their own: lightweight concrete 0.15/(2 0.41) ln(0.25/0.15) =
    // 0.093, brick as above; the concentric air-flue system's PP pipe 0.15/(2 0.22)
    // ln(0.154/0.15) = 0.009 (its gap carries the combustion air, not heat).
    const Case cases[] = {{1, 0.0, 0.01},
                          {2, 0.49 * 0.9, 0.49 * 1.1},
                          {3, 0.59 * 0.9, 0.59 * 1.1},
                          {4, 0.0, 0.02},
                          {5, 0.09 * 0.9, 0.09 * 1.1},
                          {6, 0.865 * 0.9, 0.865 * 1.1, 0.96},
                          {7, 0.87 * 0.9, 0.87 * 1.1, 0.96},
                          {8, 0.093 * 0.9, 0.093 * 1.1},
                          {9, 0.09 * 0.9, 0.09 * 1.1},
                          {10, 0.0, 0.02},
                          // the take-over's numbers carry the constructions of 6, 5, 3, 7, 1, 9
                          {12, 0.865 * 0.9, 0.865 * 1.1, 0.96},
                          {13, 0.09 * 0.9, 0.09 * 1.1},
                          {14, 0.59 * 0.9, 0.59 * 1.1},
                          {15, 0.87 * 0.9, 0.87 * 1.1, 0.96},
                          {17, 0.0, 0.01},
                          {16, 0.09 * 0.9, 0.09 * 1.1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sysnr);
        CWdw w;
        double rauh = 0, rausen = 0, rschacht = 0;
        ASSERT_EQ(w.SetLayerMaterialByNr(c.sysnr, 0, &rauh, &rausen, &rschacht, 0), 0);
        EXPECT_GT(rauh, 0.0);
        w.CalcThermalResistance(0.15, 0.0, 0, 150.0, c.k, 15.0, 140.0, 1.0, 0);
        EXPECT_GE(w.m_Wdw.GetValue(), c.low);
        EXPECT_LE(w.m_Wdw.GetValue(), c.high);
        // the resistance the table states, which lists and measures compare
        long recNo = 0;
        ASSERT_EQ(tables.FindBauartBySysNr(c.sysnr, &recNo), 0);
        BauartRecord b;
        ASSERT_EQ(tables.ReadBauart(recNo, b), 0);
        EXPECT_GE(b.wdw, c.low);
        EXPECT_LE(b.wdw, c.high);
    }
}

} // namespace
