#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/CCalcExeption.h"
#include "model/CWdw.h"
#include "model/CalcContext.h"
#include "model/ModelTestTables.h"
#include "platform/mfc/CArchive.h"
#include "settings/COrvalinApp.h"
#include "values/ValueTestGuards.h"

namespace {

class CWdwTest : public testing::Test {
protected:
    CWdwTest() { CWdw::ResetLimits(); }
    ~CWdwTest() override { CWdw::ResetLimits(); }

    orvtest::ScopedValueGlobals globals;
    orvtest::ScopedSettingsText ini{"[Global]\r\n"};
    orvtest::CFakeModelTables tables;
    CScopedModelTables scope{&tables};
};

// A layer whose resistance follows from its conductivity.
void Conducting(SCHICHT &L, double s, double lambda) {
    L.m_Dicke.SetValue(s);
    L.m_Wlz.SetValue(lambda);
    L.m_nWlzRechnen = 1;
}

// A layer with a given resistance.
void Resisting(SCHICHT &L, double s, double R) {
    L.m_Dicke.SetValue(s);
    L.m_Wdw.SetValue(R);
    L.m_nWlzRechnen = 0;
}

// ---------------------------------------------------------------- resistance

TEST_F(CWdwTest, SingleLayerByTheCylinderFormula) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.01, 0.5);
    // 0.2 / (2 · 0.5) · ln(0.22 / 0.2) = 0.019062
    EXPECT_EQ(w.CalcThermalResistance(0.2, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0), 1);
    EXPECT_DOUBLE_EQ(w.m_Wdw.GetValue(), 0.0191);
    EXPECT_EQ(w.m_Wdw.GetState(), WS_ERGEBNIS);
    EXPECT_DOUBLE_EQ(w.m_Dicke.GetValue(), 0.01);
    // a rectangle (and an oval) gives 1.1 times that: 0.020968
    for (int shape : {2, 3}) {
        w.CalcThermalResistance(0.2, 0.0, shape, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
        EXPECT_DOUBLE_EQ(w.m_Wdw.GetValue(), 0.0210) << shape;
    }
    w.CalcThermalResistance(0.2, 0.0, 1, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
    EXPECT_DOUBLE_EQ(w.m_Wdw.GetValue(), 0.0191);
}

TEST_F(CWdwTest, GivenResistanceCountsWithTheRatioOfTheDiameters) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.05, 1.0); // 0.2 / 2 · ln(0.3 / 0.2) = 0.0405
    Resisting(w.m_Schicht[1], 0.04, 0.2);  // at D = 0.3: 0.2 · 0.2 / 0.3 = 0.133
    w.CalcThermalResistance(0.2, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
    EXPECT_DOUBLE_EQ(w.m_Wdw.GetValue(), 0.0405 + 0.133);
    // the layer's conductivity follows from its resistance: 0.3 / (2 · 0.2) · ln(0.38 / 0.3)
    EXPECT_NEAR(w.m_Schicht[1].m_Wlz.GetValue(), 0.3 / 0.4 * std::log(0.38 / 0.3), 1e-12);
    // D_1 gives the diameter at the inner surface when it differs from D_h
    w.CalcThermalResistance(0.2, 0.3, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
    EXPECT_DOUBLE_EQ(w.m_Wdw.GetValue(), 0.0288 + 0.1); // 0.1 · ln(0.4 / 0.3); 0.2 · 0.2 / 0.4
}

TEST_F(CWdwTest, FiveLayersWithAnAirLayerAgainstTheFormulaByHand) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.005, 15.0);
    Conducting(w.m_Schicht[1], 0.03, 0.04);
    Resisting(w.m_Schicht[2], 0.02, 0.5);
    w.m_Schicht[3].m_Dicke.SetValue(0.06);
    w.m_Schicht[3].m_nLuft = 1;
    Conducting(w.m_Schicht[4], 0.1, 0.8);
    std::vector<CWDouble> temps(5);

    // T 200, k 0.2, T_u 20, T_wi 180: each layer lowers θ by k · D_h / (2 λ_e) · ln · (T - T_u)
    w.CalcThermalResistance(0.2, 0.0, 0, 200.0, 0.2, 20.0, 180.0, 1.0, 0, temps);

    // by hand: 0.0003 + 0.6283 + 0.370 + air layer + 0.0477; the air layer at 144.04 °C
    // (its inner surface), 0.05 m of its 0.06 m: R = 0.07356 -> 0.074, 0.2 / 0.31 · 0.074 -> 0.048
    EXPECT_DOUBLE_EQ(w.m_Schicht[3].m_Wdw.GetValue(), 0.074);
    EXPECT_NEAR(w.m_Wdw.GetValue(), 1.0943, 1e-12);
    EXPECT_DOUBLE_EQ(w.m_Dicke.GetValue(), 0.215);
    const double expected[] = {179.98829, 157.36999, 144.03666, 142.31795, 140.59924};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(temps[static_cast<size_t>(i)].GetValue(), expected[i], 1e-4) << i;
    // the conducting layers' own resistance at their diameter: 0.2 / 30 · ln(1.05)
    EXPECT_NEAR(w.m_Schicht[0].m_Wdw.GetValue(), 0.2 / 30.0 * std::log(1.05), 1e-12);
}

TEST_F(CWdwTest, AirLayerOfAnAirFlueSectionEndsTheWall) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.01, 1.0);
    Resisting(w.m_Schicht[3], 0.03, 0.17);
    w.m_Schicht[3].m_nLuft = 1;
    w.m_Schicht[3].m_nTempAbh = 0;
    Conducting(w.m_Schicht[4], 0.05, 0.5);
    w.CalcThermalResistance(0.2, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 2);
    EXPECT_DOUBLE_EQ(w.m_Wdw.GetValue(), 0.0095); // 0.1 · ln(1.1), nothing behind the gap
    EXPECT_EQ(w.m_Schicht[3].m_Wdw.GetValue(), 0.0);
    EXPECT_EQ(w.m_Rechenschichten.GetSize(), 3);
    // an ordinary section keeps the air layer and the layer behind it
    Resisting(w.m_Schicht[3], 0.03, 0.17);
    w.CalcThermalResistance(0.2, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
    EXPECT_EQ(w.m_Rechenschichten.GetSize(), 5);
    EXPECT_GT(w.m_Wdw.GetValue(), 0.0095 + 0.1);
}

TEST_F(CWdwTest, TemperatureDependentLayerWithoutTemperatureLeavesTheResult) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.01, 0.5);
    w.m_Schicht[1].m_Dicke.SetValue(0.03);
    w.m_Schicht[1].m_nLuft = 1;
    w.m_Wdw.SetValue(9.0);
    w.CalcThermalResistance(0.2, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
    EXPECT_EQ(w.m_Wdw.GetValue(), 9.0);
    w.CalcThermalResistance(0.0, 0.0, 0, 100.0, 1.0, 0.0, 90.0, 1.0, 0); // no diameter
    EXPECT_EQ(w.m_Wdw.GetValue(), 9.0);
}

TEST_F(CWdwTest, ConductivityZeroRaisesACalculationErrorInsteadOfInfinity) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.01, 0.0);
    EXPECT_THROW(w.CalcThermalResistance(0.2, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0), CCalcExeption);
    EXPECT_THROW(w.CalcThermalResistance(0.2, 0.0, 0, 200.0, 1.0, 20.0, 180.0, 1.0, 0), CCalcExeption);
    EXPECT_THROW(w.CalcLayerTemperatures(0.2, 200.0, 20.0, 0, 10.0, 5.0), CCalcExeption);
}

// ---------------------------------------------------------------- layer temperatures

// A wall evaluated at another temperature inside a keeper gives what a copy of it would give,
// and afterwards holds the results of its own evaluation again, also when that evaluation fails.
TEST_F(CWdwTest, AKeptWallEvaluatedAtAnotherTemperatureGetsItsResultsBack) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.005, 15.0);
    Resisting(w.m_Schicht[1], 0.02, 0.5);
    w.m_Schicht[2].m_Dicke.SetValue(0.04);
    w.m_Schicht[2].m_nLuft = 1; // its resistance depends on the temperature
    Conducting(w.m_Schicht[3], 0.1, 0.8);
    std::vector<CWDouble> mean(5), onCopy(5), kept(5);
    w.CalcThermalResistance(0.2, 0.0, 0, 200.0, 0.2, 20.0, 180.0, 1.0, 0, mean);
    const CWdw before(w);
    CWdw copy(w);
    copy.CalcThermalResistance(0.2, 0.0, 0, 60.0, 0.2, 20.0, 50.0, 1.0, 0, onCopy);
    {
        const CWdw::CKeepResults keep(w);
        w.CalcThermalResistance(0.2, 0.0, 0, 60.0, 0.2, 20.0, 50.0, 1.0, 0, kept);
        EXPECT_EQ(w.m_Wdw.GetValue(), copy.m_Wdw.GetValue());
        EXPECT_NE(w.m_Wdw.GetValue(), before.m_Wdw.GetValue());
        EXPECT_NE(w.m_Schicht[2].m_Wdw.GetValue(), before.m_Schicht[2].m_Wdw.GetValue());
    }
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(kept[i].GetValue(), onCopy[i].GetValue()) << i;
    auto same = [&](const char *when) {
        EXPECT_TRUE(w == before) << when;
        EXPECT_EQ(w.m_Wdw.GetValue(), before.m_Wdw.GetValue()) << when;
        EXPECT_EQ(w.m_Wdw.GetState(), before.m_Wdw.GetState()) << when;
        EXPECT_EQ(w.m_Dicke.GetValue(), before.m_Dicke.GetValue()) << when;
        for (int i = 0; i < CWdw::kSchichten; ++i)
            EXPECT_EQ(w.m_Schicht[i].m_Dicke.GetState(), before.m_Schicht[i].m_Dicke.GetState()) << when << i;
    };
    same("after an evaluation");
    // an evaluation that fails half-way (an infinite flue-gas temperature gives no finite layer
    // temperature) puts back what it changed before it failed
    w.m_Dicke.SetValue(7.0);
    const CWdw beforeFailure(w);
    {
        const CWdw::CKeepResults keep(w);
        EXPECT_THROW(w.CalcThermalResistance(0.2, 0.0, 0, HUGE_VAL, 0.2, 20.0, 50.0, 1.0, 0), CCalcExeption);
        EXPECT_NE(w.m_Dicke.GetValue(), 7.0);
    }
    EXPECT_EQ(w.m_Dicke.GetValue(), 7.0);
    EXPECT_TRUE(w == beforeFailure);
}

TEST_F(CWdwTest, LayerTemperaturesByTheResistanceShares) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.1, 1.0); // s/λ = 0.1
    Resisting(w.m_Schicht[1], 0.02, 0.2);
    std::vector<double> b;
    // 1/α_i 0.1 + 0.3 + 1/α_a 0.2 = 0.6 between 120 and 0 °C
    EXPECT_FALSE(w.CalcLayerTemperatures(0.2, 120.0, 0.0, 0, 10.0, 5.0, &b));
    ASSERT_EQ(b.size(), 3u);
    EXPECT_NEAR(b[0], 100.0, 1e-9);
    EXPECT_NEAR(b[1], 80.0, 1e-9);
    EXPECT_NEAR(b[2], 40.0, 1e-9);
    EXPECT_NEAR(w.m_Wdw.GetValue(), 0.3, 1e-12);
}

TEST_F(CWdwTest, LayerTemperaturesWithAnAirLayerTakeItsConductivityAtItsMeanTemperature) {
    CWdw w;
    Conducting(w.m_Schicht[0], 0.1, 1.0);
    Conducting(w.m_Schicht[1], 0.03, 0.0242 + 0.000067 * 60.0);
    w.m_Schicht[1].m_nLuft = 1;
    Resisting(w.m_Schicht[2], 0.02, 0.2);
    std::vector<double> b;
    EXPECT_TRUE(w.CalcLayerTemperatures(0.2, 120.0, 0.0, 0, 10.0, 5.0, &b));
    // by hand: first pass 1.3631 m²K/W gives 112.784 / 105.569 / 28.862 / 14.431 °C, the air
    // at its mean 67.216 °C takes λ = 0.028703; the second pass (1.3452) changes by less than
    // 0.05 and ends
    ASSERT_EQ(b.size(), 4u);
    const double expected[] = {112.78445, 105.56891, 28.86218, 14.43109};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(b[i], expected[i], 1e-4) << i;
    EXPECT_NEAR(w.m_Schicht[1].m_Wlz.GetValue(), 0.0287034, 1e-6);
    EXPECT_NEAR(w.m_Wdw.GetValue(), 1.34517, 1e-4);
}

// ---------------------------------------------------------------- tables of a material

TEST_F(CWdwTest, AirLayerFormulaUsesAtMostFiveCentimetres) {
    SCHICHT L;
    L.m_nLuft = 1;
    L.m_Dicke.SetValue(0.06);
    CWdw::LookupLayerValues(L, 50.0);
    // 0.1165 - 0.0244 + 0.001625 + 2.81 · 0.05 - 37.75 · 0.0025 = 0.13985
    EXPECT_DOUBLE_EQ(L.m_Wdw.GetValue(), 0.140);
    EXPECT_EQ(L.m_Wlz.GetValue(), 0.0);
    L.m_Dicke.SetValue(0.05);
    CWdw::LookupLayerValues(L, 50.0);
    EXPECT_DOUBLE_EQ(L.m_Wdw.GetValue(), 0.140);
}

TEST_F(CWdwTest, TableByTemperatureOnly) {
    SCHICHT L;
    L.m_nTabelle = 1;
    const double rows[3][4] = {{0.0, 0.5, 0.04, 0.0}, {0.0, 0.4, 0.05, 100.0}, {0.0, 0.3, 0.06, 200.0}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c)
            L.m_Tab[i][c] = rows[i][c];
    struct Case {
        double theta, wlz, wdw;
    } cases[] = {{50.0, 0.045, 0.45},
                 {-10.0, 0.04, 0.5},
                 {300.0, 0.06, 0.3},
                 {150.0, 0.055, 0.35},
                 {100.0, 0.05, 0.4}};
    for (const auto &c : cases) {
        CWdw::LookupLayerValues(L, c.theta);
        EXPECT_DOUBLE_EQ(L.m_Wlz.GetValue(), c.wlz) << c.theta;
        EXPECT_DOUBLE_EQ(L.m_Wdw.GetValue(), c.wdw) << c.theta;
    }
    L.m_nTabelle = 0; // a table not in use is not read
    L.m_Wdw.SetValue(9.0);
    CWdw::LookupLayerValues(L, 50.0);
    EXPECT_EQ(L.m_Wdw.GetValue(), 9.0);
}

TEST_F(CWdwTest, TableByTemperatureAndThickness) {
    // blocks at 20, 100, 200, 300 °C; thicknesses 0.01 ... 0.1 m;
    // R = 0.1 + 2 s + 0.0005 θ, λ = 0.04 + 0.0002 θ
    SCHICHT L;
    L.m_nTabelle = 1;
    const double temps[] = {20.0, 100.0, 200.0, 300.0};
    const double thick[] = {0.01, 0.02, 0.03, 0.05, 0.1};
    for (int b = 0; b < 4; ++b)
        for (int r = 0; r < 5; ++r) {
            double *row = L.m_Tab[b * 5 + r];
            row[ST_SDICKE] = thick[r];
            row[ST_WDW] = 0.1 + 2.0 * thick[r] + 0.0005 * temps[b];
            row[ST_WLZ] = 0.04 + 0.0002 * temps[b];
            row[ST_TEMP] = temps[b];
        }
    struct Case {
        double theta, s, wlz, wdw;
    } cases[] = {
        {30.0, 0.025, 0.06, 0.2},    // up to 40 °C: the block at or above (100 °C), in thickness
        {10.0, 0.04, 0.044, 0.19},   // the 20 °C block, between 0.03 and 0.05 m
        {150.0, 0.025, 0.07, 0.225}, // between 100 and 200 °C: in thickness, then in temperature
        {200.0, 0.025, 0.08, 0.25},  // at 200 °C: the 200 °C block's values, no jump
        {250.0, 0.01, 0.08, 0.22},   // above 200 °C: the block below, the row above 0.01 m
        {250.0, 0.08, 0.08, 0.3},    // above 0.05 m: the row below
        {350.0, 0.02, 0.1, 0.29},    // above the last block
        {150.0, 0.005, 0.0, 0.0},    // thinner than 1 cm (rounded): nothing
    };
    for (const auto &c : cases) {
        L.m_Dicke.SetValue(c.s);
        CWdw::LookupLayerValues(L, c.theta);
        EXPECT_NEAR(L.m_Wlz.GetValue(), c.wlz, 1e-12) << c.theta << " " << c.s;
        EXPECT_NEAR(L.m_Wdw.GetValue(), c.wdw, 1e-12) << c.theta << " " << c.s;
    }
}

TEST_F(CWdwTest, MaterialTableTakesAtMostTwentyRows) {
    std::vector<MatKennwRow> rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back({0.0, 0.5 - 0.01 * i, 0.04 + 0.001 * i, 20.0 + 10.0 * i});
    tables.matkennw[36] = rows;
    tables.matkennw[37] = {{0.0, 0.3, 0.0, 0.0}};
    CWdw w;
    EXPECT_EQ(w.SetMaterialNr(1, 36), 0);
    const SCHICHT &L = w.m_Schicht[1];
    EXPECT_EQ(L.m_nTabelle, 1);
    EXPECT_EQ(L.m_Tab[19][ST_TEMP], 210.0);
    EXPECT_EQ(L.TableRows(), 20);
    EXPECT_EQ(L.m_Wdw.GetValue(), 0.5);
    EXPECT_EQ(L.m_Wlz.GetValue(), 0.04);
    EXPECT_EQ(L.m_Wlz.GetState(), WS_ERGEBNIS); // first row at 20 °C: computed
    EXPECT_EQ(L.m_nWlzRechnen, 1);

    EXPECT_EQ(w.SetMaterialNr(2, 37), 0);
    EXPECT_EQ(w.m_Schicht[2].m_nTabelle, 0); // one record: no table
    EXPECT_EQ(w.m_Schicht[2].m_nWlzRechnen, 0);
    EXPECT_EQ(w.m_Schicht[2].m_Wdw.GetState(), WS_PROGRAMM);
}

// Each layer's table goes into the file as its 80 numbers, little-endian, row by row in the
// column order thickness, resistance, conductivity, temperature; read back it is the same table.
TEST_F(CWdwTest, LayerTablesInTheFileRecord) {
    CWdw w;
    for (int i = 0; i < CWdw::kSchichten; ++i)
        for (int r = 0; r < SCHICHT::kZeilen; ++r)
            for (int c = 0; c < 4; ++c)
                w.m_Schicht[i].m_Tab[r][c] = 1000.0 * i + 10.0 * r + c + 0.125;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        w.Serialize(ar);
    }
    const std::vector<uint8_t> bytes = file.Detach();
    for (int i = 0; i < CWdw::kSchichten; ++i) {
        std::vector<uint8_t> table;
        for (int r = 0; r < SCHICHT::kZeilen; ++r)
            for (int c = 0; c < 4; ++c) {
                uint64_t bits = 0;
                const double v = 1000.0 * i + 10.0 * r + c + 0.125;
                std::memcpy(&bits, &v, sizeof v);
                for (int b = 0; b < 8; ++b)
                    table.push_back(static_cast<uint8_t>(bits >> (8 * b)));
            }
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), table.begin(), table.end()), bytes.end())
            << "table of layer " << i;
    }
    CWdw back;
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    back.Serialize(ar);
    for (int i = 0; i < CWdw::kSchichten; ++i)
        for (int r = 0; r < SCHICHT::kZeilen; ++r)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(back.m_Schicht[i].m_Tab[r][c], w.m_Schicht[i].m_Tab[r][c])
                    << i << " " << r << " " << c;
}

TEST_F(CWdwTest, LayerFromAMaterial) {
    tables.materials[36] = {"Mineralwolle", false};
    tables.materials[12] = {"Luftschicht", true};
    tables.matkennw[36] = {{0.0, 0.0, 0.04, 0.0}, {0.0, 0.0, 0.05, 100.0}};
    CWdw w;
    EXPECT_EQ(w.SetLayerValue(2, 36, 0.04), 0);
    EXPECT_EQ(w.m_Schicht[2].m_Name.GetValue(), "Mineralwolle");
    EXPECT_EQ(w.m_Schicht[2].m_Dicke.GetValue(), 0.04);
    EXPECT_EQ(w.m_Schicht[2].m_Dicke.GetState(), WS_PROGRAMM);
    EXPECT_EQ(w.m_Schicht[2].m_nTabelle, 1);
    EXPECT_EQ(w.m_Schicht[2].m_nLuft, 0);
    EXPECT_EQ(w.SetLayerValue(3, 12, 0.03), 0);
    EXPECT_EQ(w.m_Schicht[3].m_nLuft, 1);
    // a material that does not exist leaves the layer unchanged
    EXPECT_NE(w.SetLayerValue(2, 99, 0.1), 0);
    EXPECT_EQ(w.m_Schicht[2].m_Name.GetValue(), "Mineralwolle");
    EXPECT_EQ(w.m_Schicht[2].m_Dicke.GetValue(), 0.04);
}

BauartRecord Construction(const char *name, int sysnr) {
    BauartRecord b;
    b.bezeichnung = name;
    b.sysnr = sysnr;
    return b;
}

TEST_F(CWdwTest, LayerFromAConstructionWithItsRoughness) {
    BauartRecord b = Construction("Schornstein 3-schalig", 51701);
    b.wa = 0.05;
    b.wdw = 0.45;
    b.rauhigkeit = 0.002;
    b.wdwCalc = true;
    tables.bauart[5] = b;
    BauartRecord c = b;
    c.rausen = 0.003;
    c.hasRschacht = true;
    c.rschacht = 0.004;
    c.wdwCalc = false;
    tables.bauart[6] = c;

    CWdw w;
    double r1 = 0, r2 = 0, r3 = 0;
    EXPECT_EQ(w.SetLayerFromMaterial(1, 5, &r1, &r2, &r3, 0), 0);
    const SCHICHT &L = w.m_Schicht[1];
    EXPECT_EQ(L.m_Name.GetValue(), "Schornstein 3-schalig");
    EXPECT_EQ(L.m_Dicke.GetValue(), 0.05);
    EXPECT_EQ(L.m_Wdw.GetValue(), 0.45);
    EXPECT_EQ(L.m_Wdw.GetState(), WS_ERGEBNIS); // computed from the construction's layers
    EXPECT_EQ(L.m_nAusBauart, 1);
    EXPECT_EQ(L.m_nSysNr, 51701);
    EXPECT_EQ(L.m_nWlzRechnen, 0);
    EXPECT_EQ(r1, 0.002);
    EXPECT_EQ(r2, 0.002); // no outer roughness: the inner one
    EXPECT_EQ(r3, 0.002); // no shaft column: the inner one
    EXPECT_EQ(w.SetLayerFromMaterial(1, 6, &r1, &r2, &r3, 0), 0);
    EXPECT_EQ(r2, 0.003);
    EXPECT_EQ(r3, 0.004);
    EXPECT_EQ(w.m_Schicht[1].m_Wdw.GetState(), WS_PROGRAMM);

    EXPECT_TRUE(w.SetLayerMaterialByName("Schornstein 3-schalig", 0, &r1, &r2, &r3, 0));
    EXPECT_FALSE(w.SetLayerMaterialByName("unbekannt", 0, &r1, &r2, &r3, 0));
    EXPECT_EQ(w.SetLayerMaterialByNr(51701, 4, &r1, &r2, &r3, 0), 0);
    EXPECT_EQ(w.m_Schicht[4].m_nSysNr, 51701);
    EXPECT_NE(w.SetLayerMaterialByNr(4711, 4, &r1, &r2, &r3, 0), 0);
}

TEST_F(CWdwTest, AirFlueConstructionBuildsTheWholeWall) {
    BauartRecord b = Construction("a-LAS Konzentrisch", 51750);
    b.lasHl = true;
    const int mats[] = {10, 11, 12, 13, 14};
    const double thick[] = {0.001, 0.02, 0.03, 0.001, 0.05};
    for (int k = 0; k < 5; ++k) {
        b.s[k] = mats[k];
        b.w[k] = thick[k];
        tables.materials[mats[k]] = {CString::Formatted("M%d", mats[k]), mats[k] == 12};
    }
    tables.bauart[8] = b;
    CWdw w;
    w.m_Schicht[2].m_Name.SetValue("alt");
    double r1 = 0, r2 = 0, r3 = 0;
    EXPECT_EQ(w.SetLayerFromMaterial(0, 8, &r1, &r2, &r3, 2), 0);
    EXPECT_EQ(w.m_nLas, 2);
    EXPECT_EQ(w.m_Schicht[0].m_Name.GetValue(), "LAS Konzentrisch"); // "a-" removed
    EXPECT_EQ(w.m_Schicht[0].m_Dicke.GetValue(), 0.001);
    EXPECT_EQ(w.m_Schicht[1].m_Name.GetValue(), "M11");
    EXPECT_TRUE(w.m_Schicht[2].m_Name.GetValue().IsEmpty()); // cleared
    EXPECT_EQ(w.m_Schicht[3].m_nLuft, 1);                    // the air layer at position 3
    EXPECT_EQ(w.m_Schicht[3].m_Dicke.GetValue(), 0.03);
    EXPECT_EQ(w.m_Schicht[4].m_Name.GetValue(), "LAS Konzentrisch");
    EXPECT_EQ(w.m_Schicht[4].m_Dicke.GetValue(), 0.001); // material 13; 14 no longer fits
    EXPECT_EQ(w.m_Schicht[4].m_nSysNr, 51750);
    // without the marker the construction is one layer
    CWdw single;
    single.SetLayerFromMaterial(0, 8, &r1, &r2, &r3, 0);
    EXPECT_EQ(single.m_nLas, 0);
    EXPECT_EQ(single.m_Schicht[0].m_Name.GetValue(), "a-LAS Konzentrisch");
}

TEST_F(CWdwTest, ConstructionLayerExpandsWithTheAnnularGap) {
    BauartRecord b = Construction("Zweischalig", 51760);
    const int mats[] = {20, 21, 22, 23};
    const double thick[] = {0.001, 0.02, 0.001, 0.03};
    for (int k = 0; k < 4; ++k) {
        b.s[k] = mats[k];
        b.w[k] = thick[k];
        tables.materials[mats[k]] = {CString::Formatted("M%d", mats[k]), mats[k] == 23};
    }
    tables.bauart[3] = b;
    tables.shaftWidth[51760] = 0.25;
    CWdw w;
    w.m_Schicht[0].m_nAusBauart = 1;
    w.m_Schicht[0].m_nSysNr = 51760;
    w.CalcThermalResistance(0.15, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
    ASSERT_EQ(w.m_Rechenschichten.GetSize(), 4 + 4); // four of the construction, four empty layers
    // gap = (0.25 - (0.15 + 2 · 0.022)) / 2 = 0.028
    EXPECT_NEAR(w.m_Rechenschichten[3]->m_Dicke.GetValue(), 0.028, 1e-12);
    EXPECT_EQ(w.m_Rechenschichten[3]->m_nPos, 0);
    EXPECT_NEAR(w.m_Schicht[0].m_Dicke.GetValue(), 0.05, 1e-12);
    EXPECT_EQ(w.m_Schicht[0].m_Dicke.GetState(), WS_PROGRAMM);
}

TEST_F(CWdwTest, ConstructionIsReadOncePerRunAndDiameter) {
    BauartRecord b = Construction("Zweischalig", 51760);
    const int mats[] = {20, 21, 22, 23};
    const double thick[] = {0.001, 0.02, 0.001, 0.03};
    for (int k = 0; k < 4; ++k) {
        b.s[k] = mats[k];
        b.w[k] = thick[k];
        tables.materials[mats[k]] = {CString::Formatted("M%d", mats[k]), mats[k] == 23};
    }
    tables.bauart[3] = b;
    tables.shaftWidth[51760] = 0.25;
    CWdw w;
    w.m_Schicht[0].m_nAusBauart = 1;
    w.m_Schicht[0].m_nSysNr = 51760;
    auto gap = [&](double dh) {
        w.CalcThermalResistance(dh, 0.0, 0, 0.0, 0.0, 0.0, 0.0, 1.0, 0);
        return w.m_Rechenschichten[3]->m_Dicke.GetValue();
    };
    // outside a run every call reads the tables
    EXPECT_NEAR(gap(0.15), 0.028, 1e-12);
    tables.shaftWidth[51760] = 0.27;
    EXPECT_NEAR(gap(0.15), 0.038, 1e-12);
    {
        CCalcRunContext run;
        EXPECT_NEAR(gap(0.15), 0.038, 1e-12);
        // a table changed during the run is not seen by it ...
        tables.shaftWidth[51760] = 0.25;
        EXPECT_NEAR(gap(0.15), 0.038, 1e-12);
        // ... but another diameter reads the shaft width: (0.25 - (0.11 + 0.044)) / 2
        EXPECT_NEAR(gap(0.11), 0.048, 1e-12);
        // and takes the construction's layers as the run read them: a thicker first layer is
        // not seen either, (0.25 - (0.13 + 0.044)) / 2
        tables.bauart[3].w[0] = 0.005;
        EXPECT_NEAR(gap(0.13), 0.038, 1e-12);
        EXPECT_NEAR(w.m_Rechenschichten[0]->m_Dicke.GetValue(), 0.001, 1e-12);
        // a pass inside the run is part of it
        CCalcRunContext pass;
        EXPECT_NEAR(gap(0.15), 0.038, 1e-12);
    }
    // the next run reads the tables again: (0.25 - (0.15 + 0.052)) / 2
    CCalcRunContext next;
    EXPECT_NEAR(gap(0.15), 0.024, 1e-12);
    EXPECT_NEAR(w.m_Rechenschichten[0]->m_Dicke.GetValue(), 0.005, 1e-12);
}

// The thermal iteration builds the calculation layers in every round; a layer taken from a
// construction again in the same run must still be that construction's, with its own name and
// table, and start from its values as a wall that never calculated does.
TEST_F(CWdwTest, LayersBuiltAgainAreThoseOfTheConstructionInUse) {
    // two constructions of two layers each; every material has a table by temperature, and
    // the second construction conducts three times as well
    auto construction = [&](long recNo, int sysnr, int firstMat, double scale) {
        BauartRecord b = Construction(CString::Formatted("C%d", sysnr), sysnr);
        for (int k = 0; k < 2; ++k) {
            const int mat = firstMat + k;
            b.s[k] = mat;
            b.w[k] = 0.02 + 0.01 * k;
            tables.materials[mat] = {CString::Formatted("M%d", mat), false};
            tables.matkennw[mat] = {{0.0, 0.0, scale * (0.04 + 0.01 * k), 0.0},
                                    {0.0, 0.0, scale * (0.08 + 0.01 * k), 400.0}};
        }
        tables.bauart[recNo] = b;
    };
    construction(1, 51001, 30, 1.0);
    construction(2, 51002, 40, 3.0);
    CWdw w;
    w.m_Schicht[0].m_nAusBauart = 1;
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto check = [&](int sysnr, double T) {
        SCOPED_TRACE(testing::Message() << sysnr << " at " << T);
        w.m_Schicht[0].m_nSysNr = sysnr;
        CWdw fresh(w);
        w.CalcThermalResistance(0.15, 0.0, 0, T, 3.0, 10.0, T - 5.0, 1.0, 0);
        fresh.CalcThermalResistance(0.15, 0.0, 0, T, 3.0, 10.0, T - 5.0, 1.0, 0);
        EXPECT_TRUE(same(w.m_Wdw.GetValue(), fresh.m_Wdw.GetValue()));
        ASSERT_EQ(w.m_Rechenschichten.GetSize(), fresh.m_Rechenschichten.GetSize());
        for (int i = 0; i < w.m_Rechenschichten.GetSize(); ++i) {
            const SCHICHT &a = *w.m_Rechenschichten[i];
            const SCHICHT &b = *fresh.m_Rechenschichten[i];
            EXPECT_EQ(a.m_Name.GetValue(), b.m_Name.GetValue()) << i;
            EXPECT_EQ(std::memcmp(a.m_Tab, b.m_Tab, sizeof a.m_Tab), 0) << i;
            EXPECT_TRUE(same(a.m_Wlz.GetValue(), b.m_Wlz.GetValue())) << i;
            EXPECT_TRUE(same(a.m_Wdw.GetValue(), b.m_Wdw.GetValue())) << i;
            EXPECT_EQ(a.m_nWlzRechnen, b.m_nWlzRechnen) << i;
        }
    };
    // outside a run the tables are read every time, also a table changed between two calls
    check(51001, 200.0);
    tables.matkennw[30][1].wlz = 0.2;
    check(51001, 200.0);
    {
        CCalcRunContext run;
        check(51001, 200.0);
        check(51001, 300.0);
        check(51002, 250.0);
        check(51001, 150.0);
        check(51002, 350.0);
        check(51002, 350.0);
    }
    // a new run reads the changed table
    tables.matkennw[30][1].wlz = 0.3;
    CCalcRunContext next;
    check(51001, 200.0);
    EXPECT_NEAR(w.m_Rechenschichten[0]->m_Tab[1][ST_WLZ], 0.3, 1e-12);
}

// Within a run a wall keeps its calculation layers from one evaluation to the next and copies
// only what the calculation changes; every change of what the layers are built from (the
// construction, the diameter, the kind of section, a layer's kind, values, name or table)
// must give, bit for bit, what a wall that builds them afresh gives.
TEST_F(CWdwTest, LayersKeptForTheRunFollowEveryChangeOfTheWall) {
    // constructions of four layers, the fourth the annular gap whose thickness follows from
    // the diameter; the solid materials conduct by temperature
    auto construction = [&](long recNo, int sysnr, int firstMat, double scale) {
        BauartRecord b = Construction(CString::Formatted("K%d", sysnr).c_str(), sysnr);
        for (int k = 0; k < 4; ++k) {
            const int mat = firstMat + k;
            b.s[k] = mat;
            b.w[k] = k == 3 ? 0.03 : 0.01 * (k + 1);
            tables.materials[mat] = {CString::Formatted("M%d", mat), k == 3};
            tables.matkennw[mat] = {{0.0, 0.0, scale * (0.04 + 0.01 * k), 0.0},
                                    {0.0, 0.0, scale * (0.08 + 0.01 * k), 400.0}};
        }
        tables.bauart[recNo] = b;
        tables.shaftWidth[sysnr] = 0.3;
    };
    construction(1, 51001, 30, 1.0);
    construction(2, 51002, 40, 3.0);

    CWdw w;
    w.m_Schicht[0].m_nAusBauart = 1;
    w.m_Schicht[0].m_nSysNr = 51001;
    SCHICHT &tabled = w.m_Schicht[1]; // a material with a table by temperature
    tabled.m_Name.SetValue("T1");
    tabled.m_Dicke.SetValue(0.02);
    tabled.m_nTabelle = 1;
    tabled.m_Tab[0][ST_WLZ] = 0.05;
    tabled.m_Tab[1][ST_WLZ] = 0.09;
    tabled.m_Tab[1][ST_TEMP] = 300.0;
    Conducting(w.m_Schicht[2], 0.03, 0.7);
    Resisting(w.m_Schicht[3], 0.03, 0.17);
    w.m_Schicht[3].m_nLuft = 1;
    Conducting(w.m_Schicht[4], 0.05, 0.5);

    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto sameValue = [&](const CWDouble &a, const CWDouble &b) {
        return same(a.GetValue(), b.GetValue()) && a.GetState() == b.GetState();
    };
    double dh = 0.15;
    int bauart = 0;
    double T = 200.0;
    double previous = 0.0;
    CCalcRunContext run;
    // changes: the change alters the wall's resistance
    auto check = [&](const char *what, bool changes = true) {
        SCOPED_TRACE(what);
        CWdw fresh(w); // builds its layers afresh
        std::vector<CWDouble> kept(10), built(10);
        w.CalcThermalResistance(dh, 0.0, 0, T, 3.0, 10.0, T - 5.0, 1.0, bauart, kept);
        fresh.CalcThermalResistance(dh, 0.0, 0, T, 3.0, 10.0, T - 5.0, 1.0, bauart, built);
        EXPECT_TRUE(sameValue(w.m_Wdw, fresh.m_Wdw));
        EXPECT_TRUE(sameValue(w.m_Dicke, fresh.m_Dicke));
        EXPECT_EQ(changes, !same(w.m_Wdw.GetValue(), previous));
        previous = w.m_Wdw.GetValue();
        for (size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(same(kept[i].GetValue(), built[i].GetValue())) << i;
        for (int i = 0; i < CWdw::kSchichten; ++i) {
            const SCHICHT &a = w.m_Schicht[i];
            const SCHICHT &b = fresh.m_Schicht[i];
            EXPECT_TRUE(sameValue(a.m_Dicke, b.m_Dicke)) << i;
            EXPECT_TRUE(sameValue(a.m_Wlz, b.m_Wlz)) << i;
            EXPECT_TRUE(sameValue(a.m_Wdw, b.m_Wdw)) << i;
        }
        ASSERT_EQ(w.m_Rechenschichten.GetSize(), fresh.m_Rechenschichten.GetSize());
        for (int i = 0; i < w.m_Rechenschichten.GetSize(); ++i) {
            const SCHICHT &a = *w.m_Rechenschichten[i];
            const SCHICHT &b = *fresh.m_Rechenschichten[i];
            EXPECT_EQ(a.m_Name.GetValue(), b.m_Name.GetValue()) << i;
            EXPECT_TRUE(sameValue(a.m_Dicke, b.m_Dicke)) << i;
            EXPECT_TRUE(sameValue(a.m_Wlz, b.m_Wlz)) << i;
            EXPECT_TRUE(sameValue(a.m_Wdw, b.m_Wdw)) << i;
            EXPECT_EQ(a.m_nTabelle, b.m_nTabelle) << i;
            EXPECT_EQ(a.m_nLuft, b.m_nLuft) << i;
            EXPECT_EQ(a.m_nWlzRechnen, b.m_nWlzRechnen) << i;
            EXPECT_EQ(a.m_nPos, b.m_nPos) << i;
            if (b.m_nTabelle) {
                EXPECT_EQ(std::memcmp(a.m_Tab, b.m_Tab, sizeof a.m_Tab), 0) << i;
            }
        }
    };
    check("the first evaluation builds the layers");
    T = 260.0;
    check("another temperature");
    dh = 0.13;
    check("another diameter: another annular gap");
    bauart = 2;
    check("an air-flue section: the air layer ends the wall");
    bauart = 0;
    check("an ordinary section again");
    w.m_Schicht[0].m_nSysNr = 51002;
    check("another construction");
    tabled.m_Tab[1][ST_WLZ] = 0.2;
    check("a changed table");
    tabled.m_Name.SetValue("T2");
    check("a renamed layer", false);
    w.m_Schicht[2].m_Dicke.SetValue(0.05);
    check("a changed thickness");
    w.m_Schicht[3].m_nLuft = 0;
    Resisting(w.m_Schicht[3], 0.03, 0.12);
    check("the air layer made solid");
    w.m_Schicht[2].m_nAusBauart = 1;
    w.m_Schicht[2].m_nSysNr = 51001;
    check("a layer from a construction");
    w.m_Schicht[2].m_nSysNr = 51009;
    check("a construction that is not in the tables");
    SCHICHT &last = w.m_Schicht[4];
    last.m_Tab[0][ST_WLZ] = 0.3;
    last.m_Tab[1][ST_WLZ] = 0.6;
    last.m_Tab[1][ST_TEMP] = 300.0;
    last.m_nTabelle = 1;
    check("a layer that takes up its table");
    bauart = 2;
    check("an air-flue section without an air layer", false);
    w.m_Schicht[3].m_nLuft = 1;
    check("the air layer back: it ends the wall");
    // what a build puts into the wall's own layers is put there again
    w.m_Schicht[3].m_Wdw.SetValue(0.2);
    w.m_Schicht[0].m_Dicke.SetValue(0.5);
    check("the air layer's resistance and the construction's thickness typed over", false);

    // the surface check builds the same layers
    CWdw fresh(w);
    std::vector<double> kept, built;
    w.CalcLayerTemperatures(dh, T, 10.0, 0, 5.0, 8.0, &kept);
    fresh.CalcLayerTemperatures(dh, T, 10.0, 0, 5.0, 8.0, &built);
    ASSERT_EQ(kept.size(), built.size());
    for (size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(same(kept[i], built[i])) << i;
    EXPECT_TRUE(same(w.m_Wdw.GetValue(), fresh.m_Wdw.GetValue()));
}

// ---------------------------------------------------------------- value owner

TEST_F(CWdwTest, ProposalsFromTheTableAndTheConstruction) {
    tables.bauart[1] = Construction("X", 51701);
    tables.bauart[1].wa = 0.07;
    CWdw w;
    SCHICHT &L = w.m_Schicht[1];
    L.m_Tab[0][ST_WDW] = 0.3;
    L.m_Tab[0][ST_WLZ] = 0.05;
    w.SetProposal(&L.m_Wdw);
    EXPECT_EQ(L.m_Wdw.GetValue(), 0.3);
    EXPECT_EQ(L.m_Wdw.GetState(), WS_PROGRAMM);
    L.m_Tab[1][ST_WLZ] = 0.06; // a second row: the conductivity depends on temperature
    w.SetProposal(&L.m_Wlz);
    EXPECT_EQ(L.m_Wlz.GetValue(), 0.0);
    EXPECT_EQ(L.m_Wlz.GetState(), WS_ERGEBNIS);
    w.SetProposal(&L.m_Wdw); // the resistance has no second value
    EXPECT_EQ(L.m_Wdw.GetValue(), 0.3);
    L.m_nSysNr = 51701;
    w.SetProposal(&L.m_Dicke);
    EXPECT_EQ(L.m_Dicke.GetValue(), 0.07);
    L.m_Dicke.SetValue(0.09);
    EXPECT_EQ(w.OnValueEdited(&L.m_Dicke), 1);
    EXPECT_EQ(L.m_Dicke.GetValue(), 0.09); // the entered value stays
    EXPECT_EQ(L.m_Dicke.GetState(), WS_EINGABE);
}

TEST_F(CWdwTest, LimitsOfTheLayersInUse) {
    CWdw w;
    w.m_Schicht[0].m_Dicke.SetValue(0.01);
    EXPECT_EQ(w.CheckLimits(nullptr, nullptr), 0);
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_OK);
    w.m_Schicht[2].m_nInUse = 1;
    Conducting(w.m_Schicht[2], 0.02, 0.0); // λ below 0.001
    CString messages;
    CIdList ids;
    EXPECT_EQ(w.CheckLimits(&messages, &ids), 1);
    EXPECT_EQ(ids, CIdList{1095});
    EXPECT_NE(messages.Find("Wärmeleitzahl:"), -1);
    EXPECT_EQ(w.GetOwnerStatus(), VRQ_FEHLER);
    w.m_Schicht[2].m_nWlzRechnen = 0; // now its resistance counts (0 is allowed)
    EXPECT_EQ(w.CheckLimits(nullptr, nullptr), 0);
}

TEST_F(CWdwTest, UnitOfTheThicknessesIsSharedAndRemembered) {
    CWdw w;
    w.ApplyUnitChoice(w.m_Schicht[2].m_Dicke, 0x0501);
    for (const SCHICHT &L : w.m_Schicht)
        EXPECT_EQ(L.m_Dicke.GetShownUnit(), 0x0501);
    CWdw::ResetLimits();
    CWdw next;
    EXPECT_EQ(next.m_Schicht[4].m_Dicke.GetShownUnit(), 0x0501);
}

TEST_F(CWdwTest, LayerFieldsCarryTheirPromptsAndUnitLabel) {
    CWdw w;
    EXPECT_EQ(w.m_Schicht[0].m_Name.GetPromptText(),
              "F1 = Hilfe, F2 = als Vorschlag, F4 = Auswahl, F6 = Bezeichnung eingeben");
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(w.m_Schicht[i].m_Name.GetPromptText(),
                  "F1 = Hilfe, F4 = Auswahl, F6 = Bezeichnung eingeben");
    // the prompts offer F4 and F6 on every name
    EXPECT_TRUE(w.m_Schicht[3].m_Name.AllowsFunctionKey(4));
    EXPECT_TRUE(w.m_Schicht[3].m_Name.AllowsFunctionKey(6));
    for (const SCHICHT &L : w.m_Schicht)
        EXPECT_EQ(L.m_Dicke.GetUnitLabelId(), 1103);
}

// ---------------------------------------------------------------- file record

std::vector<uint8_t> Store(CWdw &w) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    w.Serialize(ar);
    return file.Detach();
}

void Load(CWdw &w, std::vector<uint8_t> bytes, int version) {
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    w.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u);
}

// The record as a file of an older version holds it.
std::vector<uint8_t> StoreOld(CWdw &w, int version) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    w.m_Wdw.Serialize(ar);
    w.m_Dicke.Serialize(ar);
    for (SCHICHT &L : w.m_Schicht) {
        L.m_Name.Serialize(ar);
        L.m_Dicke.Serialize(ar);
        L.m_Wlz.Serialize(ar);
        L.m_Wdw.Serialize(ar);
        ar << int32_t(L.m_nTabelle) << int32_t(L.m_nLuft) << int32_t(L.m_nTempAbh)
           << int32_t(L.m_nWlzRechnen);
        if (version >= 57)
            ar << int32_t(L.m_nInUse);
        if (version >= 60)
            ar << int32_t(L.m_nSysNr);
        if (version >= 74)
            ar << int32_t(L.m_nAusBauart);
        for (const auto &row : L.m_Tab)
            for (double v : row)
                ar << v;
    }
    ar << int32_t(w.GetOwnerStatus());
    if (version >= 69)
        ar << int32_t(w.m_nLas);
    return file.Detach();
}

struct FilledWall {
    CWdw w;
    FilledWall() {
        w.m_Schicht[0].m_Name.SetValue("Edelstahl");
        Conducting(w.m_Schicht[0], 0.0006, 15.0);
        Resisting(w.m_Schicht[1], 0.0, 0.0); // empty layer
        w.m_Schicht[2].m_Dicke.SetValue(0.03);
        w.m_Schicht[2].m_nInUse = 0; // thickness without the in-use mark
        w.m_Schicht[2].m_nSysNr = 53;
        w.m_Schicht[2].m_nAusBauart = 1;
        w.m_Schicht[2].m_Tab[3][ST_TEMP] = 100.0;
        w.m_Schicht[3].m_nLuft = 1;
        w.m_nLas = 2;
        w.SetOwnerStatus(VRQ_OK);
        w.m_Wdw.SetValue(0.44);
    }
};

TEST_F(CWdwTest, RecordRoundTripAndItsSize) {
    CWdw fresh;
    // two values of 16 bytes; per layer a text of 9, three values of 16, seven ints and
    // 80 doubles; the status and the air-flue marker
    EXPECT_EQ(Store(fresh).size(), 16u + 16u + 5u * (9u + 48u + 28u + 640u) + 8u);
    FilledWall f;
    CWdw back;
    Load(back, Store(f.w), CArchive::kCurrentVersion);
    EXPECT_EQ(back.m_nLas, 2);
    EXPECT_EQ(back.m_Wdw.GetValue(), 0.44);
    EXPECT_EQ(back.m_Schicht[2].m_nSysNr, 51718); // numbers of older systems are converted on reading
    EXPECT_EQ(back.m_Schicht[2].m_Tab[3][ST_TEMP], 100.0);
    back.m_Schicht[2].m_nSysNr = 53;
    EXPECT_TRUE(back == f.w);
    back.m_Schicht[4].m_nTempAbh = 0;
    EXPECT_TRUE(back != f.w);
}

TEST_F(CWdwTest, OlderRecordsReadThroughTheirVersionGates) {
    FilledWall f;
    struct Case {
        int version;
        int inUse2; // layer 2 has a thickness but no in-use mark
        int sysnr2; // read from version 60 (converted); kept before
        int ausBauart2;
        int las;
    } cases[] = {
        {56, 1, 4711, 0, 9}, // in-use from the thickness
        {59, 0, 4711, 0, 9}, {60, 0, 51718, 0, 9}, {69, 0, 51718, 0, 2}, {74, 0, 51718, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        CWdw w;
        w.m_Schicht[2].m_nSysNr = 4711;
        w.m_nLas = 9;
        Load(w, StoreOld(f.w, c.version), c.version);
        EXPECT_EQ(w.m_Schicht[2].m_nInUse, c.inUse2);
        EXPECT_EQ(w.m_Schicht[0].m_nInUse, c.version < 57 ? 1 : 0);
        EXPECT_EQ(w.m_Schicht[1].m_nInUse, 0);
        EXPECT_EQ(w.m_Schicht[2].m_nSysNr, c.sysnr2);
        EXPECT_EQ(w.m_Schicht[2].m_nAusBauart, c.ausBauart2);
        EXPECT_EQ(w.m_nLas, c.las);
        EXPECT_EQ(w.m_Schicht[0].m_Name.GetValue(), "Edelstahl");
        EXPECT_EQ(w.GetOwnerStatus(), VRQ_OK);
    }
}

TEST_F(CWdwTest, SystemNumbersOfOlderFiles) {
    EXPECT_EQ(CWdw::ConvertSysNr(50), 51701);
    EXPECT_EQ(CWdw::ConvertSysNr(53), 51718);
    EXPECT_EQ(CWdw::ConvertSysNr(120), 51717);
    EXPECT_EQ(CWdw::ConvertSysNr(57), 57);
    EXPECT_EQ(CWdw::ConvertSysNr(51701), 51701);
}

TEST_F(CWdwTest, CopyAndComparison) {
    FilledWall f;
    CWdw copy(f.w);
    EXPECT_TRUE(copy == f.w);
    EXPECT_EQ(copy.m_Schicht[2].m_Tab[3][ST_TEMP], 100.0);
    EXPECT_EQ(copy.m_Schicht[3].m_Dicke.GetControlId(), 1091);
    copy.m_Schicht[0].m_Name.SetValue("Schamotte");
    EXPECT_TRUE(copy != f.w);
    EXPECT_EQ(f.w.m_Schicht[0].m_Name.GetValue(), "Edelstahl");
    CWdw other;
    other = f.w;
    EXPECT_TRUE(other == f.w);
    EXPECT_EQ(other.m_nLas, 2);
}

} // namespace
