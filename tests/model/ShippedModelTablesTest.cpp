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
    // transmission of 1.5 W/(m2 K)
    struct Case {
        int sysnr;
        double low, high; // m2 K/W
    };
    // by hand, each layer y D/(2 lambda) ln((D + 2s)/D) at its mean temperature: the double
    // wall 0.15/(2 0.044) ln(0.2012/0.1512) = 0.49 (rock wool at about 90 degC), ceramic with
    // insulation and jacket 0.012 + 0.517 + 0.064 = 0.59, brick 0.15/(2 0.75) ln(0.38/0.15)
    // = 0.093; single-wall steel and plastic next to nothing. The table states 0.49, 0.59
    // and 0.09.
    const Case cases[] = {{1, 0.0, 0.01},
                          {2, 0.49 * 0.9, 0.49 * 1.1},
                          {3, 0.59 * 0.9, 0.59 * 1.1},
                          {4, 0.0, 0.02},
                          {5, 0.09 * 0.9, 0.09 * 1.1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sysnr);
        CWdw w;
        double rauh = 0, rausen = 0, rschacht = 0;
        ASSERT_EQ(w.SetLayerMaterialByNr(c.sysnr, 0, &rauh, &rausen, &rschacht, 0), 0);
        EXPECT_GT(rauh, 0.0);
        w.CalcThermalResistance(0.15, 0.0, 0, 150.0, 1.5, 15.0, 140.0, 1.0, 0);
        EXPECT_GE(w.m_Wdw.GetValue(), c.low);
        EXPECT_LE(w.m_Wdw.GetValue(), c.high);
    }
}

} // namespace
