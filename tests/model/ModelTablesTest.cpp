// What the wall and the resistances read from the program's tables, on tables of the engine.

#include <gtest/gtest.h>

#include "model/CWdw.h"
#include "model/CZeta.h"
#include "model/ModelTables.h"
#include "values/CBauartTable.h"
#include "values/CMatKennwTable.h"
#include "values/CMaterialTable.h"
#include "values/CQuerschnTable.h"
#include "values/CSonstTable.h"
#include "values/DbTestFolder.h"

using namespace orvtest;

namespace {

class ModelTablesTest : public testing::Test {
protected:
    ModelTablesTest() {
        db.OpenAll();
        CWdw::ResetLimits();
        CZeta::ResetLimits();
    }
    ~ModelTablesTest() override {
        CWdw::ResetLimits();
        CZeta::ResetLimits();
    }

    DbTestFolder folder;
    CDatenbank db;
    CDatenbankTables tables{db};
    CScopedModelTables scope{&tables};
};

TEST_F(ModelTablesTest, MaterialValuesByTemperatureThenThickness) {
    auto &k = *db.MATKENNW;
    // the thicknesses of one temperature in the order of the file
    AddRecord(k, {{"MATNR", "36"}, {"TEMP", "200"}, {"SDICKE", "0.02"}, {"WDW", "0.6"}, {"WLZ", "0.05"}});
    AddRecord(k, {{"MATNR", "36"}, {"TEMP", "20"}, {"SDICKE", "0.02"}, {"WDW", "0.5"}, {"WLZ", "0.04"}});
    AddRecord(k, {{"MATNR", "7"}, {"TEMP", "20"}, {"SDICKE", "0"}, {"WDW", "1.0"}, {"WLZ", "0"}});
    AddRecord(k, {{"MATNR", "36"}, {"TEMP", "100"}, {"SDICKE", "0.02"}, {"WDW", "0.55"}, {"WLZ", "0.045"}});
    std::vector<MatKennwRow> rows;
    ASSERT_EQ(ModelTables().ReadMatKennw(36, rows), 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].temp, 20.0);
    EXPECT_EQ(rows[1].temp, 100.0);
    EXPECT_EQ(rows[2].temp, 200.0);
    EXPECT_EQ(rows[2].wdw, 0.6);
    EXPECT_EQ(rows[2].sdicke, 0.02);
    ASSERT_EQ(ModelTables().ReadMatKennw(99, rows), 0);
    EXPECT_TRUE(rows.empty());

    auto &m = *db.MATERIAL;
    AddRecord(m, {{"BEZ", "Mineralwolle"}, {"MATNR", "36"}, {"DAEMM", "T"}});
    AddRecord(m, {{"BEZ", "Luft"}, {"MATNR", "1"}, {"LUFT", "T"}});
    CWdw w;
    ASSERT_EQ(w.SetLayerValue(1, 36, 0.04), 0);
    EXPECT_EQ(w.m_Schicht[1].m_Name.GetValue(), "Mineralwolle");
    EXPECT_EQ(w.m_Schicht[1].m_nTabelle, 1);
    EXPECT_EQ(w.m_Schicht[1].m_Tab[1][ST_TEMP], 100.0);
    MaterialRecord air;
    ASSERT_EQ(ModelTables().ReadMaterial(1, air), 0);
    EXPECT_TRUE(air.luft);
    EXPECT_NE(ModelTables().ReadMaterial(2, air), 0);
    EXPECT_EQ(m.Data().tagSelected(), m.tagPRIMARY.index());
}

TEST_F(ModelTablesTest, ConstructionsAndCrossSections) {
    auto &b = *db.BAUART;
    AddRecord(b, {{"BEZEICHNUN", "System A"},
                  {"SYSNR", "51701"},
                  {"HERSTELLER", "3"},
                  {"WA", "0.05"},
                  {"WDW", "0.44"},
                  {"RAUHIGKEIT", "0.0015"},
                  {"RSCHACHT", "0.005"},
                  {"S1", "36"},
                  {"W1", "0.03"},
                  {"LAS_HL", "T"},
                  {"WDWCALC", "T"}});
    AddRecord(b, {{"BEZEICHNUN", "System B"}, {"SYSNR", "51702"}, {"HERSTELLER", "1"}, {"WA", "0.07"}});
    long recNo = 0;
    ASSERT_EQ(ModelTables().FindBauartBySysNr(51701, &recNo), 0);
    EXPECT_EQ(recNo, 1);
    EXPECT_EQ(b.Data().tagSelected(), b.tagPRIMARY.index());
    BauartRecord r;
    ASSERT_EQ(ModelTables().ReadBauart(recNo, r), 0);
    EXPECT_EQ(r.bezeichnung, "System A");
    EXPECT_EQ(r.wdw, 0.44);
    EXPECT_TRUE(r.lasHl);
    EXPECT_TRUE(r.wdwCalc);
    EXPECT_TRUE(r.hasRschacht);
    EXPECT_EQ(r.rschacht, 0.005);
    EXPECT_EQ(r.s[0], 36);
    EXPECT_EQ(r.w[0], 0.03);
    EXPECT_TRUE(ModelTables().FindBauartByName("System B", &recNo));
    EXPECT_EQ(recNo, 2);
    EXPECT_FALSE(ModelTables().FindBauartByName("System", &recNo));
    EXPECT_EQ(ModelTables().GetWaBySysNr(51702), 0.07);
    EXPECT_NE(ModelTables().FindBauartBySysNr(4711, &recNo), 0);

    auto &q = *db.QUERSCHN;
    AddRecord(q, {{"SYSNR", "51701"}, {"QFORM", "0"}, {"WEITE1", "0.15"}, {"WEITE2", "0"}, {"W1_S", "0.25"}});
    double w1s = 0.0;
    EXPECT_TRUE(ModelTables().FindShaftWidth(51701, 0.15, &w1s));
    EXPECT_EQ(w1s, 0.25);
    EXPECT_FALSE(ModelTables().FindShaftWidth(51701, 0.16, &w1s));
    EXPECT_FALSE(ModelTables().FindShaftWidth(51702, 0.15, &w1s));
}

TEST_F(ModelTablesTest, ResistancePresetsAreTheRecordsWithKeyZeta) {
    auto &s = *db.SONST;
    AddRecord(s, {{"KEY", "FARBE"}, {"BEZ", "rot"}, {"WERTE", "1"}});
    AddRecord(s, {{"KEY", "ZETA"}, {"BEZ", "Bogen 90°"}, {"WERTE", "1;3;1;60;90"}});
    AddRecord(s, {{"KEY", "ZETAX"}, {"BEZ", "fremd"}, {"WERTE", "1;3;0;9;0"}});
    AddRecord(s, {{"KEY", "ZETA"}, {"BEZ", "Revision"}, {"WERTE", "2;20;0;0.5;0"}});
    std::vector<ZetaPreset> presets;
    ASSERT_EQ(ModelTables().ReadZetaPresets(presets), 0);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].bez, "Bogen 90°");
    EXPECT_EQ(presets[1].werte, "2;20;0;0.5;0");

    CZeta z;
    EXPECT_EQ(z.AddPresetFitting(3, 75.0, 0, 1, 2), 0);
    EXPECT_DOUBLE_EQ(z.Eintrag(0).m_Zeta.GetValue(), 1.6);
    EXPECT_EQ(z.Eintrag(0).m_Text.GetValue(), "Bogen 90°");
}

TEST_F(ModelTablesTest, TablesThatAreNotOpenFindNothing) {
    CDatenbank closed;
    CDatenbankTables none(closed);
    std::vector<MatKennwRow> rows;
    EXPECT_NE(none.ReadMatKennw(36, rows), 0);
    MaterialRecord m;
    EXPECT_NE(none.ReadMaterial(36, m), 0);
    BauartRecord b;
    EXPECT_NE(none.ReadBauart(1, b), 0);
    long recNo = 0;
    EXPECT_FALSE(none.FindBauartByName("x", &recNo));
    EXPECT_NE(none.FindBauartBySysNr(1, &recNo), 0);
    EXPECT_EQ(none.GetWaBySysNr(1), 0.0);
    double w = 0;
    EXPECT_FALSE(none.FindShaftWidth(1, 0.1, &w));
    std::vector<ZetaPreset> p;
    EXPECT_NE(none.ReadZetaPresets(p), 0);
}

} // namespace
