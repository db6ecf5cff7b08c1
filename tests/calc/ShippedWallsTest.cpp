// The walls the program lays by itself, met with the shipped tables: the insulation measures,
// the air layer of an annular gap, the renovation with a liner, the default wall of a connecting
// piece in a shaft, the take-over of another program's calculation file, and a calculated
// project whose construction has left the tables.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShippedTables.h"

#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "calc/CInputCheck.h"
#include "calc/CMultiCalculation.h"
#include "calc/COpti_E.h"
#include "calc/COpti_M.h"
#include "calc/CSingleCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CErgebnis.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CWdw.h"
#include "model/ModelTables.h"
#include "model/SCHICHT.h"
#include "settings/COrvalinApp.h"
#include "support/ShippedData.h"
#include "support/TestSupport.h"
#include "values/CBauartTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

// An example project opened with a fresh copy of the shipped tables.
struct ShippedExample : OpenedExample {
    using OpenedExample::OpenedExample;
    // Checked and calculated as the calculate command does it; false when the check refuses.
    bool Calculate() { return CheckAndCalculate(doc); }
    // The latest record of a load case (1 full, 2 part load) without the largest-draught check.
    const CErgebnis *Record(int load) const {
        const CErgebnis *found = nullptr;
        for (int k = 0; k < doc.SKopf().m_Ergebnisse.GetSize(); ++k)
            if (const CErgebnis *r = doc.SKopf().m_Ergebnisse.GetAt(k);
                (r->m_Lastfall & load) && !(r->m_Lastfall & 0x80))
                found = r;
        return found;
    }
    double Tiob(int load) const {
        const CErgebnis *r = Record(load);
        return r ? r->m_Tiob : -1.0e9;
    }
    CString Boxes() const {
        CString all;
        for (const auto &b : env.ui.boxes)
            all += b.text + "\n";
        return all;
    }
};

CString MaterialName(int matnr) {
    MaterialRecord m;
    return ModelTables().ReadMaterial(matnr, m) == 0 ? m.bez : CString();
}

// A liner of the shipped single-wall stainless pipe (system 1) of 0.13 m in a round shaft.
void LinerInShaft(CRohr &r, double shaft) {
    r.m_Bauart = 1;
    r.m_WandArt.SetValue(6);
    r.m_SchichtModus.SetValue(1);
    double a = 0, b = 0, c = 0;
    ASSERT_EQ(r.m_Wand.SetLayerMaterialByNr(1, 0, &a, &b, &c, 0), 0);
    r.m_DickeInnen.SetValue(0.001);
    r.m_QForm.SetValue(0);
    r.m_Dh.SetValue(0.13);
    r.m_QFormSchacht.SetValue(0);
    r.m_DhSchacht.SetValue(shaft);
}

} // namespace

// "Isolierung Verbindungsstück" on the example whose connecting piece is given by its
// resistance of 0.05 m2K/W, and "Isolierung Kaltbereich und Freien" on its top section 40 %
// outdoors: the piece becomes 1 mm of steel pipe under 30 mm of rock wool and the head gets
// 30 mm of rock wool, both named from the shipped materials and calculated from their layers.
// By hand the piece's wall is 0.13/(2 lambda) ln(0.192/0.132) = 0.61 m2K/W with the rock wool
// at 0.040 W/(m K) (60 degC) and 0.54 at 0.045 (100 degC): far above 0.05, and the part-load
// wall at the outlet warmer.
TEST(ShippedWalls, InsulationMeasuresLayNamedShippedMaterials) {
    ShippedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CVerb &v = *doc.Verb().GetAt(0);
    v.m_WandArt.SetValue(5);
    v.m_SchichtModus.SetValue(0);
    v.m_Wdw.SetValue(0.05);
    v.m_Wdw.SetState(WS_EINGABE);
    CSchorn &top = *doc.Schorn().GetAt(doc.Schorn().GetSize() - 1);
    top.m_AnteilFrei.SetValue(40.0);
    top.OnValueEdited(&top.m_AnteilFrei);
    ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
    const double before = e.Tiob(2);
    const double headBefore = doc.SKopf().m_Wdw.GetValue();

    COpti_E opti;
    opti.m_pDoc = &doc;
    opti.m_Flag[OPTI_VERBISO] = 1;
    opti.m_Flag[OPTI_KALTFREI] = 1;
    opti.Apply();
    const CString steel = MaterialName(3), rockWool = MaterialName(36);
    ASSERT_FALSE(steel.IsEmpty());
    ASSERT_FALSE(rockWool.IsEmpty());
    EXPECT_EQ(v.m_Wand.m_Schicht[0].m_Name.GetValue(), steel);
    EXPECT_EQ(v.m_Wand.m_Schicht[1].m_Name.GetValue(), rockWool);
    EXPECT_DOUBLE_EQ(v.m_Wand.m_Schicht[1].m_Dicke.GetValue(), 0.03);
    EXPECT_EQ(doc.SKopf().m_Wand.m_Schicht[0].m_Name.GetValue(), rockWool);

    ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
    EXPECT_GT(v.m_Wdw.GetValue(), 0.45);
    EXPECT_LT(v.m_Wdw.GetValue(), 0.70);
    EXPECT_GT(e.Tiob(2), before + 1.0);
    // the head's 30 mm of rock wool on the 0.14 m flue: 0.14/(2 0.04) ln(0.2/0.14) = 0.62 at
    // the most, more than the 0.1 m2K/W of a head without insulation layers
    EXPECT_GT(doc.SKopf().m_Wdw.GetValue(), headBefore);
    EXPECT_GT(doc.SKopf().m_Wdw.GetValue(), 0.3);
}

// The annular gap of a liner in a shaft is an air layer of the shipped material: a 1 mm
// stainless liner of 0.13 m in a round shaft of 0.20 m leaves (0.20 - 0.132)/2 = 0.034 m of air.
// At 100 degC the air-layer formula gives R = 0.1165 - 0.0488 + 0.0065 + (4.36 - 3.51 + 0.82)
// 0.034 - (58 - 46 + 11) 0.034^2 = 0.104, which counts D_h/D = 0.13/0.132 of it: 0.102; the steel
// adds 0.0001. With no gap left the wall is the steel alone.
TEST(ShippedWalls, TheAnnularGapOfALinerIsItsAirLayer) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    struct Case {
        double shaft, gap, R;
    } cases[] = {{0.20, 0.034, 0.1021}, {0.131, 0.0, 0.0001}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shaft);
        CSchorn s;
        LinerInShaft(s, c.shaft);
        s.SetAirGapLayer();
        const SCHICHT &air = s.m_Wand.m_Schicht[3];
        EXPECT_NEAR(air.m_Dicke.GetValue(), c.gap, 1e-9);
        if (c.gap > 0.0) {
            EXPECT_EQ(air.m_nLuft, 1);
            EXPECT_EQ(air.m_Name.GetValue(), MaterialName(theApp.GetProfileInt("Material", "Luft", 40)));
        }
        // no heat flow (k = 0): every layer at the inner wall's 100 degC
        s.m_Wand.CalcThermalResistance(0.13, 0.0, 0, 150.0, 0.0, 15.0, 100.0, 1.0, 1);
        EXPECT_NEAR(s.m_Wand.m_Wdw.GetValue(), c.R, 0.0006);
    }
    theDatenbank.CloseAll();
}

// The example's ceramic chimney (system 3, 0.14 m, 92 mm of wall) as a liner in a round shaft
// of 0.20 m: its first layer's 12 mm leave a gap of (0.20 - 0.14 - 0.024)/2 = 0.018 m, whose air
// layer lies at D = 0.14 + 2 0.092 = 0.324 m and counts 0.14/0.324 of its resistance. By hand,
// R(air, 0.018 m) = 0.136 at 45 degC and 0.125 at 60 degC, so the wall gains 0.054 to 0.059
// m2K/W, and the wall at the outlet is warmer at both loads than with no air layer.
TEST(ShippedWalls, ALinerInAShaftCountsItsAirGap) {
    double R[2] = {}, tiob[2][2] = {};
    for (int withGap = 0; withGap < 2; ++withGap) {
        ShippedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        doc.AufBauE().m_Config.SetValue(0x10000110);
        for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
            CSchorn &s = *doc.Schorn().GetAt(i);
            s.m_Bauart = 1;
            s.m_QFormSchacht.SetValue(0);
            s.m_DhSchacht.SetValue(0.20);
            s.m_SchachtFrei = 1;
            s.m_DickeInnen.SetValue(0.012);
            s.UpdateShaftGeometry();
            ASSERT_NEAR(s.m_Wand.m_Schicht[3].m_Dicke.GetValue(), 0.018, 1e-9);
            ASSERT_EQ(s.m_Wand.m_Schicht[3].m_nLuft, 1);
            if (!withGap)
                s.m_Wand.m_Schicht[3].m_Dicke.SetValue(0.0);
        }
        CSingleCalcData data;
        CSingleCalculation(doc, data).CalculateSingle();
        ASSERT_TRUE(doc.IsCalculated()) << e.Boxes().c_str();
        R[withGap] = doc.Schorn().GetAt(0)->m_Wdw.GetValue();
        tiob[withGap][0] = e.Tiob(1);
        tiob[withGap][1] = e.Tiob(2);
    }
    EXPECT_GT(R[1] - R[0], 0.050);
    EXPECT_LT(R[1] - R[0], 0.062);
    EXPECT_GT(tiob[1][0], tiob[0][0] + 1.0);
    EXPECT_GT(tiob[1][1], tiob[0][1] + 1.0);
}

// The connecting piece's default wall in a shaft: an annular gap of at least 15 mm takes the
// shipped annular-gap insulation over its whole width, named on the piece; a narrower gap
// leaves the wall as it is.
TEST(ShippedWalls, ADefaultWallFillsAWideEnoughGapOfAPieceInAShaft) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    const CString insulation = MaterialName(43);
    ASSERT_FALSE(insulation.IsEmpty());
    struct Case {
        double shaft, gap;
        bool laid;
    } cases[] = {{0.164, 0.016, true}, {0.160, 0.014, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shaft);
        CVerb v;
        LinerInShaft(v, c.shaft);
        v.SetDefaultInsulation();
        EXPECT_EQ(v.m_WandArt.GetValue(), 6);
        if (c.laid) {
            EXPECT_NEAR(v.m_DickeDaemm.GetValue(), c.gap, 1e-9);
            EXPECT_EQ(v.m_DaemmName.GetValue(), insulation);
            EXPECT_EQ(v.m_Wand.m_Schicht[1].m_Name.GetValue(), insulation);
            EXPECT_EQ(v.m_Wand.m_Schicht[1].m_nInUse, 1);
            EXPECT_NEAR(v.m_Wand.m_Schicht[1].m_Dicke.GetValue(), c.gap, 1e-9);
            // the gap is full: no air layer beside the insulation
            EXPECT_FALSE(v.m_Wand.m_Schicht[3].m_Dicke.GetValue() > 0.0);
        } else {
            EXPECT_DOUBLE_EQ(v.m_DickeDaemm.GetValue(), 0.0);
            EXPECT_EQ(v.m_DaemmName.GetValue(), "");
            EXPECT_EQ(v.m_Wand.m_Schicht[1].m_Name.GetValue(), "");
        }
    }
    theDatenbank.CloseAll();
}

// The take-over of another program's calculation file asks for its flue pipes, its shaft and
// its insulation by number: every one of them is in the shipped tables, and a liner of type 14
// gets the flue pipe, the insulation and the shaft.
TEST(ShippedWalls, TheTakeOverLaysConstructionsOfTheShippedTables) {
    ShippedDataFolder folder;
    DocumentTestEnv env;
    theDatenbank.OpenAll();
    for (int type = 1; type <= 20; ++type) {
        SCOPED_TRACE(type);
        const int sysnr = CSchorn::TakeOverSysNr(type, nullptr);
        long rec = 0;
        if (sysnr != 0) {
            EXPECT_EQ(ModelTables().FindBauartBySysNr(sysnr, &rec), 0) << sysnr;
        }
    }
    long rec = 0;
    EXPECT_EQ(ModelTables().FindBauartBySysNr(16, &rec), 0);
    EXPECT_FALSE(MaterialName(36).IsEmpty());

    CSchorn source;
    source.m_AufBauEWert = 14;
    source.m_L.SetValue(8.0);
    source.m_H.SetValue(8.0);
    source.m_QForm.SetValue(0);
    source.m_Dh.SetValue(0.15);
    CSchorn s;
    s.m_Bauart = 1;
    s.TakeOverFromImport(source);
    EXPECT_EQ(s.m_Wand.m_Schicht[0].m_nSysNr, 1);
    EXPECT_EQ(s.m_Wand.m_Schicht[4].m_nSysNr, 16);
    EXPECT_FALSE(s.m_Wand.m_Schicht[4].m_Name.GetValue().IsEmpty());
    EXPECT_EQ(s.m_Wand.m_Schicht[1].m_Name.GetValue(), MaterialName(36));
    EXPECT_DOUBLE_EQ(s.m_Wand.m_Schicht[1].m_Dicke.GetValue(), 0.02);
    theDatenbank.CloseAll();
}

// "Sanierung durchführen" on the single-occupancy example made to fail at part load (70 degC
// at part load, a rough chimney of 3 mm so that the pressure group offers it too): the old
// chimney becomes the shaft, the shipped stainless liner goes in at the boiler's outlet size with
// its roughness, the gap gets its air layer, and the project passes the check and calculates.
// The calculate command's history brings the project before the measure back.
TEST(ShippedWalls, TheRenovationOfASingleChimneyCalculates) {
    for (int flag : {OPTI_SANIERUNG_P, OPTI_SANIERUNG_T}) {
        SCOPED_TRACE(flag);
        ShippedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        doc.Waerme().GetAt(0)->m_Tw_TL.SetValue(70.0);
        for (int i = 0; i < doc.Schorn().GetSize(); ++i)
            doc.Schorn().GetAt(i)->m_Rauigkeit.SetValue(0.003);
        const double oldWidth = doc.Schorn().GetAt(0)->m_Dh.GetValue();
        const CString oldName = doc.Schorn().GetAt(0)->m_Wand.m_Schicht[0].m_Name.GetValue();
        ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
        COpti_E opti;
        opti.Evaluate(doc);
        ASSERT_EQ(opti.m_Flag[flag], 0);
        opti.ResetFlags();
        opti.m_Flag[flag] = 1;
        opti.Apply();

        const double outlet = doc.Waerme().GetAt(0)->m_Dhw.GetValue();
        for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
            SCOPED_TRACE(i);
            CSchorn &s = *doc.Schorn().GetAt(i);
            EXPECT_EQ(s.GetBauart(), 1);
            EXPECT_EQ(s.m_WandArt.GetValue(), 6);
            EXPECT_EQ(s.m_Wand.m_Schicht[0].m_nSysNr, 1);
            EXPECT_DOUBLE_EQ(s.m_Rauigkeit.GetValue(), 0.001);
            EXPECT_DOUBLE_EQ(s.m_DhSchacht.GetValue(), oldWidth);
            EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), outlet);
            EXPECT_GT(s.m_Wand.m_Schicht[3].m_Dicke.GetValue(), 0.0);
            EXPECT_EQ(s.m_Wand.m_Schicht[3].m_nLuft, 1);
            // the old chimney's construction is the shaft's wall
            EXPECT_EQ(s.m_Wand.m_Schicht[4].m_Name.GetValue(), oldName);
            EXPECT_GT(s.m_Wand.m_Schicht[4].m_Dicke.GetValue(), 0.0);
            EXPECT_EQ(s.GetOwnerStatus(), VRQ_OK);
        }
        ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
        EXPECT_TRUE(e.env.ui.boxes.empty()) << e.Boxes().c_str();
    }
}

// "Sanierung durchführen" keeps what the old chimney was, as the wall of the shaft around the
// liner. The example's wall is one construction of the tables (one layer of 0.092 m): it stays
// that construction, with its table number, its origin in the construction and its
// temperature dependence. A wall of two layers, 0.115 m of solid brick and 0.05 m of rock
// wool, becomes one fixed layer of 0.115 + 0.05 = 0.165 m with the resistance the last run
// found for the old wall.
TEST(ShippedWalls, TheRenovationKeepsTheOldWallInTheShaft) {
    for (const bool twoLayers : {false, true}) {
        SCOPED_TRACE(twoLayers ? "two layers" : "one construction of the tables");
        ShippedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        COrvalinDoc &doc = e.doc;
        if (twoLayers)
            for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
                CSchorn &s = *doc.Schorn().GetAt(i);
                s.m_BauartName.SetValue(CString());
                s.m_Wand.m_Schicht[0].Clear();
                ASSERT_EQ(s.m_Wand.SetLayerValue(0, 10, 0.115), 0);
                ASSERT_EQ(s.m_Wand.SetLayerValue(1, 36, 0.05), 0);
            }
        ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
        std::vector<SCHICHT> old;
        std::vector<double> oldWdw;
        for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
            old.push_back(doc.Schorn().GetAt(i)->m_Wand.m_Schicht[0]);
            oldWdw.push_back(doc.Schorn().GetAt(i)->m_Wdw.GetValue());
        }
        COpti_E opti;
        opti.m_pDoc = &doc;
        opti.m_Flag[OPTI_SANIERUNG_T] = 1;
        opti.Apply();
        for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
            SCOPED_TRACE(i);
            const SCHICHT &shaft = doc.Schorn().GetAt(i)->m_Wand.m_Schicht[CWdw::kSchichten - 1];
            const SCHICHT &was = old[static_cast<size_t>(i)];
            if (twoLayers) {
                EXPECT_NEAR(shaft.m_Dicke.GetValue(), 0.165, 1e-12);
                EXPECT_DOUBLE_EQ(shaft.m_Wdw.GetValue(), oldWdw[static_cast<size_t>(i)]);
                EXPECT_GT(shaft.m_Wdw.GetValue(), 0.0);
                EXPECT_EQ(shaft.m_nTempAbh, 0);
                EXPECT_EQ(shaft.m_nWlzRechnen, 0);
                EXPECT_EQ(shaft.m_nSysNr, 0);
            } else {
                ASSERT_NE(was.m_nAusBauart, 0);
                ASSERT_NE(was.m_nSysNr, 0);
                EXPECT_EQ(shaft.m_Name.GetValue(), was.m_Name.GetValue());
                EXPECT_DOUBLE_EQ(shaft.m_Dicke.GetValue(), 0.092);
                EXPECT_EQ(shaft.m_nSysNr, was.m_nSysNr);
                EXPECT_EQ(shaft.m_nAusBauart, was.m_nAusBauart);
                EXPECT_EQ(shaft.m_nTempAbh, was.m_nTempAbh);
                EXPECT_EQ(shaft.m_nTempAbh, 1);
            }
            EXPECT_EQ(shaft.m_nInUse, 1);
        }
        ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
    }
}

TEST(ShippedWalls, UndoBringsTheChimneyBeforeTheRenovationBack) {
    ShippedExample e("Einzelbelegung-Gaskessel.ov1");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    CCalcCommand::SetDriver([](COrvalinDoc &d) {
        CSingleCalcData data;
        CSingleCalculation(d, data).CalculateSingle();
    });
    ScopedTempFolder tmp;
    // the example is shipped calculated: entered again, it calculates
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    const std::vector<uint8_t> before = doc.StoreToBytes();
    COpti_E opti;
    opti.m_pDoc = &doc;
    opti.m_Flag[OPTI_SANIERUNG_T] = 1;
    opti.Apply();
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(CCalcCommand::OnCalculate(doc));
    EXPECT_TRUE(doc.IsCalculated()) << e.Boxes().c_str();
    EXPECT_EQ(doc.Schorn().GetAt(0)->GetBauart(), 1);
    ASSERT_TRUE(doc.OnUndo());
    EXPECT_EQ(doc.StoreToBytes(), before);
    EXPECT_EQ(doc.Schorn().GetAt(0)->GetBauart(), 0);
    CCalcCommand::SetDriver(nullptr);
}

// The renovation of the shared chimney of three gas boilers: the liner's size is the estimate
// for the flue gas of all three together, A = 0.24 m^0.7, D = sqrt(4 A / pi), taken as the
// nearest size of the stainless liner (0.08, 0.10, 0.113, 0.13, 0.15, 0.18, 0.20 ... m), and the
// project passes the check and calculates.
TEST(ShippedWalls, TheRenovationOfASharedChimneyCalculates) {
    ShippedExample e("Mehrfachbelegung-3-Feuerstaetten.ov3");
    ASSERT_TRUE(e.opened);
    COrvalinDoc &doc = e.doc;
    double m = 0.0;
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        m += doc.Waerme().GetAt(i)->m_M.GetValue();
    const double D = std::sqrt(4.0 * 0.24 * std::pow(m, 0.7) / 3.141592654);
    const double sizes[] = {0.08, 0.10, 0.113, 0.13, 0.15, 0.18, 0.20, 0.25};
    double nearest = sizes[0];
    for (double s : sizes)
        if (std::fabs(s - D) < std::fabs(nearest - D))
            nearest = s;
    const double oldWidth = doc.Schorn().GetAt(0)->m_Dh.GetValue();
    ASSERT_LT(nearest + 0.002, oldWidth);
    ASSERT_NE(nearest, doc.Waerme().GetAt(0)->m_Dhw.GetValue());

    COpti_M opti;
    opti.m_pDoc = &doc;
    opti.SwitchToDefaultSystem();
    for (int i = 0; i < doc.Schorn().GetSize(); ++i) {
        SCOPED_TRACE(i);
        CSchorn &s = *doc.Schorn().GetAt(i);
        EXPECT_EQ(s.GetBauart(), 1);
        EXPECT_DOUBLE_EQ(s.m_Dh.GetValue(), nearest);
        EXPECT_DOUBLE_EQ(s.m_DhSchacht.GetValue(), oldWidth);
        EXPECT_EQ(s.m_Wand.m_Schicht[3].m_nLuft, 1);
    }
    ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
    EXPECT_TRUE(e.env.ui.boxes.empty()) << e.Boxes().c_str();

    // the insulation step of the construction measure fills the liner's gap of
    // (old width - liner - 2 mm)/2, at least 15 mm here, with the shipped annular-gap insulation
    CSchorn &s = *doc.Schorn().GetAt(0);
    const double gap = s.CalcRingSpalt();
    ASSERT_GE(gap, 0.015);
    s.ImproveInsulation();
    const double expected = gap >= 0.03 ? 0.03 : 0.015;
    EXPECT_DOUBLE_EQ(s.m_DickeDaemm.GetValue(), expected);
    EXPECT_EQ(s.m_Wand.m_Schicht[1].m_Name.GetValue(), MaterialName(43));
    EXPECT_DOUBLE_EQ(s.m_Wand.m_Schicht[1].m_Dicke.GetValue(), expected);
    EXPECT_EQ(s.m_Wand.m_Schicht[1].m_nTabelle, 1);
}

// A layer that stands for a construction keeps the construction's values through a
// calculation and a file; calculated against tables that no longer hold the construction, the
// project is refused before the calculation, naming the section and the construction.
TEST(ShippedWalls, ACalculatedProjectKeepsItsConstructionAndNamesAMissingOne) {
    std::vector<uint8_t> calculated;
    {
        ShippedExample e("Einzelbelegung-Gaskessel.ov1");
        ASSERT_TRUE(e.opened);
        ASSERT_TRUE(e.Calculate()) << e.Boxes().c_str();
        const SCHICHT &L = e.doc.Schorn().GetAt(0)->m_Wand.m_Schicht[0];
        ASSERT_EQ(L.m_nSysNr, 3);
        EXPECT_DOUBLE_EQ(L.m_Wdw.GetValue(), 0.59);
        calculated = e.doc.StoreToBytes();
    }
    ShippedExample e("Einzelbelegung-Gaskessel.ov1");
    e.doc.LoadFromBytes(calculated, "Einzelbelegung-Gaskessel.ov1");
    EXPECT_DOUBLE_EQ(e.doc.Schorn().GetAt(0)->m_Wand.m_Schicht[0].m_Wdw.GetValue(), 0.59);
    Data4 &b = theDatenbank.BAUART->Data();
    for (long r = 1; r <= b.recCount(); ++r) {
        b.go(r);
        if (theDatenbank.BAUART->SYSNR.getLong() == 3)
            b.deleteRec();
    }
    ASSERT_EQ(b.pack(), 0);
    e.doc.SetModifiedFlag(true);
    EXPECT_FALSE(e.Calculate());
    EXPECT_FALSE(e.doc.IsCalculated());
    ASSERT_EQ(e.env.ui.boxes.size(), 1u);
    const CString &text = e.env.ui.boxes.front().text;
    EXPECT_NE(text.Find("Keramik mit Dämmung und Mantelstein"), -1) << text.c_str();
    CString section;
    e.doc.Schorn().GetAt(0)->GetBezeichnung(section);
    EXPECT_NE(text.Find(section), -1) << text.c_str();
    EXPECT_EQ(e.view.commands.back(), CHK_SCHORN);
}

// Another construction chosen for a calculated project, as the construction page lays it: the
// next calculation takes the wall's resistance from the new layers alone. The resistance the
// calculation before left in the section (the shipped ceramic chimney's 0.6 m2K/W) changes
// nothing: the project calculates to the same temperatures and verdicts as when that value had
// been cleared. The chimney's single-wall stainless pipe of 1 mm: by hand 0.15/(2 * 15)
// ln(0.152/0.15) = 0.0001 m2K/W (rounded to 1/10000) for any steel of 12 to 25 W/(m K) on the
// example's flues; the connecting piece's double-wall system with 25 mm of mineral wool at
// least the 0.3 m2K/W of the wool alone. Single and multiple occupancy.
TEST(ShippedWalls, AnotherConstructionOfACalculatedProjectCalculatesFromItsLayersAlone) {
    struct Outcome {
        double rChimney = 0, rPiece = 0, tiobFull = 0, tiobPart = 0;
        int met = -1;
    };
    auto run = [](const char *file, bool clearOld, double *before) {
        Outcome o;
        ShippedExample e(file);
        EXPECT_TRUE(e.opened);
        EXPECT_TRUE(e.doc.IsCalculated());
        CSchorn &s = *e.doc.Schorn().GetAt(0);
        CVerb &v = *e.doc.Verb().GetAt(0);
        *before = s.m_Wdw.GetValue();
        double a = 0, b = 0, c = 0;
        EXPECT_EQ(s.m_Wand.SetLayerMaterialByNr(1, 0, &a, &b, &c, s.m_Bauart), 0);
        EXPECT_EQ(v.m_Wand.SetLayerMaterialByNr(2, 0, &a, &b, &c, v.m_Bauart), 0);
        for (CRohr *r : {static_cast<CRohr *>(&s), static_cast<CRohr *>(&v)}) {
            r->m_WandArt.SetValue(6);
            r->m_SchichtModus.SetValue(1);
            if (clearOld)
                r->m_Wdw.SetValue(0.0);
        }
        e.doc.SetModifiedFlag(true);
        EXPECT_TRUE(e.Calculate()) << e.Boxes().c_str();
        o.rChimney = s.m_Wdw.GetValue();
        o.rPiece = v.m_Wdw.GetValue();
        o.tiobFull = e.Tiob(1);
        o.tiobPart = e.Tiob(2);
        o.met = e.doc.SKopf().AllConditionsMet();
        return o;
    };
    for (const char *file : {"Einzelbelegung-Gaskessel.ov1", "Mehrfachbelegung-3-Feuerstaetten.ov3"}) {
        SCOPED_TRACE(file);
        double old = 0, unused = 0;
        const Outcome kept = run(file, false, &old);
        const Outcome cleared = run(file, true, &unused);
        EXPECT_GT(old, 0.5);
        EXPECT_DOUBLE_EQ(kept.rChimney, 0.0001);
        EXPECT_GT(kept.rPiece, 0.3);
        EXPECT_DOUBLE_EQ(kept.rChimney, cleared.rChimney);
        EXPECT_DOUBLE_EQ(kept.rPiece, cleared.rPiece);
        EXPECT_DOUBLE_EQ(kept.tiobFull, cleared.tiobFull);
        EXPECT_DOUBLE_EQ(kept.tiobPart, cleared.tiobPart);
        EXPECT_EQ(kept.met, cleared.met);
    }
}
