// The heat generator: the formulas of EN 13384-1 per fuel group, the derivations and limits
// while the user enters data, the outgoing flue-gas state of the operating cases, the fan
// case, the draught curve and the mass-flow iteration, the table lookup, and a chain of
// heat generator, connecting piece and chimney section.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "appliances/CWRZKennlinie.h"
#include "appliances/CWaerme.h"
#include "appliances/WaermePages.h"
#include "components/RohrTestSupport.h"
#include "model/CalcContext.h"
#include "model/DataObjectTestSupport.h"
#include "platform/ui/UiHooks.h"
#include "values/CMEinheitListe.h"
#include "values/CWaermeDBTable.h"
#include "values/CWerte.h"
#include "values/DbTestFolder.h"
#include "values/NumericFunctions.h"
#include "values/ValueTestGuards.h"

using namespace orvtest;

namespace {

// Fuels of the three formula groups and one outside them.
BRSTSATZ Fuel(int nummer, int gruppe) {
    BRSTSATZ f;
    f.nBrstNr = nummer;
    f.nGruppe = static_cast<int16_t>(gruppe);
    f.dCO2Max = 15.0;
    f.dFM1 = 3.8;
    f.dFM2 = 0.074;
    f.dFR_OK = 0.0045;
    f.dFR_MK = 0.0041;
    f.dFW = 44.0;
    f.dFC0 = 3.3;
    f.dFC1 = 0.014;
    f.dFC2 = -0.0000054;
    f.dFC3 = 0.0125;
    f.dHU = 11.86;
    switch (gruppe) {
    case 1:
        f.dFX1 = 5.0;
        f.dFX2 = 2.0;
        break;
    case 2:
        f.dFX1 = 8.0;
        f.dFX2 = 1.0;
        break;
    default:
        f.dFX1 = 9.0;
        f.dFX2 = 0.05;
        f.dFX3 = 10.5;
        break;
    }
    return f;
}

// Fuel rows: 0 group 1 (a solid fuel), 1 group 2 (oil), 2 group 3 (gas, fan group),
// 3 a fuel outside the groups.
class WaermeEnv {
public:
    explicit WaermeEnv(bool multi = false, const std::string &ini = "[Global]\r\nTuev=0\r\n")
        : settings(ini), doc(multi) {
        CWaerme::ResetLimits();
        doc.m_pAufbau = &aufbau;
        aufbau.m_AnzBelegungen.SetValue(1);
        // basic data at sea level, 15 °C outside
        CGrunddaten &gd = aufbau.GetGrunddaten();
        gd.m_RL.SetValue(288.0);
        gd.m_GeoH.SetValue(0.0);
        gd.m_dTl.SetValue(15.0);
        gd.m_Se.SetValue(1.5);
        gd.CalcAirPressure();
    }
    ~WaermeEnv() { CWaerme::ResetLimits(); }

    ScopedValueGlobals globals;
    ScopedSettingsText settings;
    CTestModelDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    ScopedFuels fuels{Fuel(11, 1), Fuel(6, 2), Fuel(0, 3), Fuel(20, 7)};
    CAufBauE aufbau;
    CRecordingUiHooks ui;
    CScopedUiHooks hooks{&ui};
};

class CWaermeTest : public testing::Test {
protected:
    WaermeEnv env;
};

} // namespace

// ---------------------------------------------------------------- formulas

TEST_F(CWaermeTest, FormulasPerFuelGroup) {
    struct Fall {
        int brst;
        double q;
        double eta;
        short etaState;
        double co2;
        short co2State;
        double pw;
    } faelle[] = {
        // group 1: 8.4 log Q + 51.6; CO2 5 + 2 log Q above 10 kW; 15 log Q up to 50 kW
        {0, 20.0, 62.53, 2, 7.60, 2, 19.52},
        {0, 5.0, 57.47, 2, 8.0, 2, 10.48},
        {0, 1000.0, 76.8, 2, 11.0, 2, 25.5},
        {0, 1001.0, 76.8, 1, 12.0, 1, 25.5},
        // group 2: 4.35 log Q + 68.65; CO2 8 + log Q above 100 kW; 50 log Q - 70 above 100 kW
        {1, 100.0, 77.35, 2, 9.5, 2, 30.0},
        {1, 500.0, 80.39, 2, 10.70, 2, 64.95},
        {1, 2500.0, 83.0, 1, 13.0, 1, 80.0},
        // group 3: log Q + 85; CO2 9 / (1 - 0.05 log Q) up to 100 kW, else FX3; 38.5 log Q - 47
        {2, 20.0, 86.30, 2, 9.63, 2, 19.52},
        {2, 200.0, 87.30, 2, 10.5, 2, 41.59},
        {2, 1500.0, 88.0, 2, 10.5, 2, 38.5 * std::log10(1500.0) - 47.0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "fuel " << f.brst << " Q " << f.q);
        CWaerme w;
        w.m_Brst.SetValue(f.brst);
        short s = 0;
        EXPECT_DOUBLE_EQ(w.CalcWirkungsgrad(f.q, &s), f.eta);
        EXPECT_EQ(s, f.etaState);
        s = 0;
        EXPECT_DOUBLE_EQ(w.CalcCO2(f.q, &s), f.co2);
        EXPECT_EQ(s, f.co2State);
        EXPECT_NEAR(w.CalcFoerderdruck(f.q, &s, 0), f.pw, 0.005);
    }
    // group 1 draught above 50 kW is limited
    CWaerme w;
    short s = 0;
    EXPECT_DOUBLE_EQ(w.CalcFoerderdruck(60.0, &s, 0), 25.5);
    EXPECT_EQ(s, 1);
    // a fuel outside the groups: 0 and the state untouched
    w.m_Brst.SetValue(3);
    s = 7;
    EXPECT_EQ(w.CalcWirkungsgrad(20.0, &s), 0.0);
    EXPECT_EQ(w.CalcCO2(20.0, &s), 0.0);
    EXPECT_EQ(w.CalcFoerderdruck(20.0, &s, 0), 0.0);
    EXPECT_EQ(s, 7);
}

TEST_F(CWaermeTest, MassFlowFromFiringOutputAndBack) {
    CWaerme w;
    w.m_Brst.SetValue(1);
    // (3.8 / 10 + 0.074) · 20 / 1000
    EXPECT_DOUBLE_EQ(w.CalcMassenstromAusQf(20.0, 10.0), 0.00908);
    EXPECT_DOUBLE_EQ(w.CalcQfAusMassenstrom(0.00908, 10.0), 20.0);
    EXPECT_DOUBLE_EQ(w.CalcMassenstromAusQf(123.0, 8.5), 0.06409); // 0.0640902
    // a volume flow of 100 m³/h at norm conditions: 101320 · 100 / 983340 / (1.045 · 288)
    EXPECT_NEAR(w.CalcMassenstromAusVolumen(100.0, 10.0, 200.0), 0.03424, 1e-12);
    EXPECT_EQ(w.m_M.GetState(), WS_PROGRAMM);
    // no CO2: no division
    EXPECT_EQ(w.CalcMassenstromAusQf(20.0, 0.0), 0.0);
}

TEST_F(CWaermeTest, OpenFireplaceDefaults) {
    CWaerme w;
    // no outlet area and no case record: 0.0314 m² and 0.9167 kg/m³
    EXPECT_NEAR(w.CalcFeuerraumZug(0.1), 8.298025, 1e-6);
    w.m_M.SetValue(0.2);
    EXPECT_NEAR(w.CalcFeuerraumZug(0.0), 4.0 * 8.298025, 1e-5);
    w.m_FeuBr.SetValue(0.8);
    w.m_FeuH.SetValue(0.6);
    EXPECT_NEAR(w.CalcFeuerraumMassenstrom(), 0.48 * 0.5 / 3.6, 1e-12);
    EXPECT_NEAR(w.m_FeuA.GetValue(), 0.48, 1e-12);
    w.m_FeuBr.SetValue(0.5);
    EXPECT_NEAR(w.CalcFeuerraumMassenstrom(), 0.3 * 0.6 / 3.6, 1e-12);
    // derivations of an open fireplace
    env.aufbau.m_ArtFeuerstaette.SetValue(1);
    CWaerme k(&env.aufbau);
    k.m_FeuBr.SetValue(0.8);
    k.m_FeuH.SetValue(0.6);
    k.m_M.SetState(WS_PROGRAMM);
    k.m_Pw.SetState(WS_PROGRAMM);
    k.m_CO2.SetState(WS_PROGRAMM);
    EXPECT_EQ(k.OnValueEdited(&k.m_FeuH), 1);
    EXPECT_NEAR(k.m_M.GetValue(), 0.48 * 0.5 / 3.6, 1e-12);
    EXPECT_EQ(k.m_CO2.GetValue(), 1.0);
    EXPECT_EQ(k.m_Tw.GetValue(), 80.0);
    EXPECT_NEAR(k.m_Pw.GetValue(), 1.5 * 0.5 * std::pow(0.48 * 0.5 / 3.6, 2) / (0.0314 * 0.0314 * 0.9167),
                1e-9);
    // 0.48 · 360 · 1.2 / 3600 / m
    EXPECT_NEAR(k.m_LuftAbgas.GetValue(), RoundTo(0.48 * 360.0 * 1.2 / 3600.0 / k.m_M.GetValue(), 100),
                1e-12);
}

// ---------------------------------------------------------------- data entry

TEST_F(CWaermeTest, DerivedValuesFollowTheNominalOutput) {
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(1);
    w.m_Qn.SetValue(100.0);
    EXPECT_EQ(w.OnValueEdited(&w.m_Qn), 1);
    EXPECT_DOUBLE_EQ(w.m_Eta.GetValue(), 77.35);
    EXPECT_NEAR(w.m_Qf.GetValue(), 100.0 * 100.0 / 77.35, 1e-9);
    EXPECT_DOUBLE_EQ(w.m_CO2.GetValue(), 9.5);
    EXPECT_DOUBLE_EQ(w.m_M.GetValue(), RoundTo((3.8 / 9.5 + 0.074) * (10000.0 / 77.35) / 1000.0, 100000));
    EXPECT_DOUBLE_EQ(w.m_Pw.GetValue(), 30.0);
    EXPECT_DOUBLE_EQ(w.m_Pwo.GetValue(), -30.0);
    // the setting-value set follows full load while part load is 0
    EXPECT_DOUBLE_EQ(w.m_Pw_EW.GetValue(), 0.0); // interpolated at Q_EW 0 between 0 and 30
    // an entered efficiency stays and the firing output follows it
    w.m_Eta.SetValue(90.0);
    w.OnValueEdited(&w.m_Eta);
    EXPECT_EQ(w.m_Eta.GetState(), 0);
    EXPECT_DOUBLE_EQ(w.m_Eta.GetValue(), 90.0);
    EXPECT_NEAR(w.m_Qf.GetValue(), 100.0 / 0.9, 1e-9);
    EXPECT_DOUBLE_EQ(w.m_CalcMassenstrom.m_Eta.GetValue(), 90.0);
    EXPECT_DOUBLE_EQ(w.m_CalcMassenstrom.m_Hu.GetValue(), 11.86);
}

TEST_F(CWaermeTest, DraughtAndOverpressureMirrorEachOther) {
    struct Fall {
        bool multi;
        double qn;
        bool ueber; // the overpressure is entered
        double entered, pw, pwo;
    } faelle[] = {
        {false, 20.0, false, 20.0, 20.0, -20.0},
        {false, 20.0, true, 15.0, -15.0, 15.0},
        {true, 20.0, true, 15.0, -15.0, 15.0},
        {false, 0.0, false, 20.0, 20.0, 3.0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.multi << " " << f.qn << " " << f.ueber);
        env.doc.m_bMulti = f.multi;
        CWaerme w(&env.aufbau);
        w.m_Qn.SetValue(f.qn);
        w.m_Pwo.SetValue(3.0);
        w.m_Pw_EW.SetValue(7.0);
        CWDouble &v = f.ueber ? w.m_Pwo : w.m_Pw;
        v.SetValue(f.entered);
        w.OnValueEdited(&v);
        EXPECT_DOUBLE_EQ(w.m_Pw.GetValue(), f.pw);
        EXPECT_DOUBLE_EQ(w.m_Pwo.GetValue(), f.pwo);
        if (f.qn == 0.0) {
            EXPECT_DOUBLE_EQ(w.m_Pw_EW.GetValue(), 7.0); // nothing interpolated
        }
    }
    env.doc.m_bMulti = false;
}

// A flue-gas temperature or draught the user types is his, whatever the program had set there
// and whether or not anything follows from it yet (no output entered, an open fireplace in a
// shared chimney): it shows without the program's mark, and a nominal output entered afterwards
// derives no draught over it.
TEST_F(CWaermeTest, ATypedTemperatureOrDraughtIsEnteredInEitherStructure) {
    struct Fall {
        bool multi;
        int art; // the make-up's kind of appliance: 0 boiler, 1 open fireplace
        double qn, qnTl;
    } faelle[] = {
        {false, 0, 20.0, 6.0},
        {false, 0, 0.0, 0.0},
        {true, 0, 20.0, 6.0},
        {true, 1, 0.0, 0.0},
    };
    for (const Fall &f : faelle) {
        env.doc.m_bMulti = f.multi;
        env.aufbau.m_ArtFeuerstaette.SetValue(f.art);
        CWaerme w(&env.aufbau);
        w.m_Brst.SetValue(1);
        w.m_Qn.SetValue(f.qn);
        w.m_Qn_TL.SetValue(f.qnTl);
        w.m_Teillast.SetValue(1);
        for (CWDouble *v : {&w.m_Tw, &w.m_Pw, &w.m_Tw_TL, &w.m_Pw_TL}) {
            SCOPED_TRACE(testing::Message() << "multi " << f.multi << ", art " << f.art << ", Qn " << f.qn
                                            << ", control " << v->GetControlId());
            v->SetValue(3.0);
            v->SetState(WS_PROGRAMM);
            v->SetText("12");
            w.OnValueEdited(v);
            EXPECT_EQ(v->GetState(), WS_EINGABE);
            EXPECT_EQ(v->GetText(), "12");
        }
        if (f.art == 0) {
            w.m_Qn.SetValue(40.0);
            w.OnValueEdited(&w.m_Qn);
            EXPECT_EQ(w.m_Pw.GetValue(), 12.0);
        }
    }
    env.doc.m_bMulti = false;
    env.aufbau.m_ArtFeuerstaette.SetValue(0);
}

// Before a calculation the draughts the program set follow the structure's rule (one
// occupancy: 15 lg Q of a gas burner), unless the appliance gives them itself: an overpressure
// entered in their place, curves entered freely in a shared chimney; an output that is no number
// gives nothing. A flue-gas temperature the program set is a shared chimney's proposal only: one
// occupancy has no rule for it and keeps it.
TEST_F(CWaermeTest, BeforeACalculationOnlyTheRulesDraughtsAreDerived) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char *what;
        bool multi, overpressure, freeCurves;
        double qn;
        double pw, pwTl; // expected
    } faelle[] = {
        {"one occupancy: 15 lg 40, 15 lg 12", false, false, false, 40.0, 24.03, 16.19},
        {"overpressure entered", false, true, false, 40.0, -20.0, -10.0},
        {"free curves in a shared chimney", true, false, true, 40.0, -20.0, -10.0},
        {"an output that is no number", false, false, false, nan, -20.0, -10.0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.what);
        env.doc.m_bMulti = f.multi;
        CWaerme w(&env.aufbau);
        w.m_Brst.SetValue(2);
        w.m_Qn.SetValue(f.qn);
        w.m_Teillast.SetValue(1);
        w.m_Qn_TL.SetValue(12.0);
        w.m_PwuFlag = f.overpressure ? 1 : 0;
        w.m_KennlinienModus.SetValue(f.freeCurves ? 1 : 0);
        // what the program set there, as the database, the curves page or a trip leave it
        w.m_Pw.SetValue(-20.0);
        w.m_Pw.SetState(WS_PROGRAMM);
        w.m_Pw_TL.SetValue(-10.0);
        w.m_Pw_TL.SetState(WS_PROGRAMM);
        w.m_Tw.SetValue(150.0);
        w.m_Tw.SetState(WS_PROGRAMM);
        w.SetOwnerStatus(VRQ_OK);
        w.RederiveStructureValues();
        EXPECT_DOUBLE_EQ(w.m_Pw.GetValue(), f.pw);
        EXPECT_DOUBLE_EQ(w.m_Pw_TL.GetValue(), f.pwTl);
        EXPECT_EQ(w.m_Tw.GetValue(), 150.0);
    }
    env.doc.m_bMulti = false;
}

TEST_F(CWaermeTest, RangeMessagesInTheirOrder) {
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(1);
    w.m_Qn.SetValue(0.4);
    w.m_Eta.SetValue(90.0);
    w.m_CO2.SetValue(9.0);
    w.m_M.SetValue(0.01);
    w.m_Tw.SetValue(150.0);
    w.m_Pw.SetValue(10.0);
    w.m_LuftAbgas.SetValue(1.0);
    w.m_QForm.SetValue(3); // oval: no outlet dimension checked
    CString text;
    CIdList ids;
    EXPECT_EQ(w.CheckLimits(&text, &ids), 1);
    EXPECT_EQ(text.str().rfind("Nennwärmeleistung:\t\t0.5 <= Qn <=99999.0", 0), 0u) << text.str();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 1035);
    // the volume flow takes the place of output and efficiency
    w.m_VolFlag = 1;
    ids.clear();
    w.CheckLimits(&text, &ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 1035);
    EXPECT_EQ(text.str().rfind("Abgasvolumenstrom:", 0), 0u) << text.str();
    // a rectangular outlet checks both widths; the exhaust-air system no CO2
    w.m_VolFlag = 0;
    w.m_Qn.SetValue(20.0);
    w.m_QForm.SetValue(2);
    w.m_CO2.SetValue(30.0);
    ids.clear();
    w.CheckLimits(&text, &ids);
    EXPECT_EQ(ids, (CIdList{101, 120, 122}));
    env.aufbau.m_ArtFeuerstaette.SetValue(2);
    ids.clear();
    w.CheckLimits(&text, &ids);
    EXPECT_EQ(ids, (CIdList{120, 122}));
    env.aufbau.m_ArtFeuerstaette.SetValue(0);
}

TEST_F(CWaermeTest, NoticesOnLimitedValuesGoThroughTheUserInterface) {
    WaermeEnv tuev(false, "[Global]\r\nTuev=1\r\n");
    CWaerme w(&tuev.aufbau);
    w.m_Brst.SetValue(0);
    w.m_Qn.SetValue(1500.0);
    w.OnValueEdited(&w.m_Qn);
    EXPECT_EQ(w.m_Eta.GetState(), 1);
    EXPECT_EQ(w.m_CO2.GetState(), 1);
    EXPECT_EQ(w.m_Pw.GetState(), 1);
    w.CheckLimits(nullptr, nullptr);
    ASSERT_EQ(tuev.ui.boxes.size(), 3u);
    EXPECT_EQ(tuev.ui.boxes[0].text.str().rfind("Wirkungsgrad konnte nicht", 0), 0u);
    EXPECT_EQ(tuev.ui.boxes[2].text.str().rfind("Notwendiger Förderdruck", 0), 0u);
}

TEST_F(CWaermeTest, PartLoadProposalAndSettingValueInterpolation) {
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(1);
    w.m_Qn.SetValue(100.0);
    w.OnValueEdited(&w.m_Qn);
    w.m_Tw.SetValue(180.0);
    w.SetProposal(&w.m_Qn_TL);
    EXPECT_NEAR(w.m_M_TL.GetValue(), w.m_M.GetValue() / 3.0, 1e-15);
    EXPECT_DOUBLE_EQ(w.m_Tw_TL.GetValue(), 120.0);
    // the fixed point: Q_TL = Qf(m_TL, CO2_TL) · eta(Q_TL)
    const double qtl = w.m_Qn_TL.GetValue();
    EXPECT_NEAR(w.CalcQfAusMassenstrom(w.m_M_TL.GetValue(), w.m_CO2_TL.GetValue()) * w.CalcWirkungsgrad(qtl) /
                    100.0,
                qtl, 0.02);
    EXPECT_LE(w.m_Pw_TL.GetValue(), w.m_Pw.GetValue());
    // the setting value halfway between the loads
    w.m_Qn_EW.SetValue((qtl + 100.0) / 2.0);
    w.OnValueEdited(&w.m_Qn_EW);
    EXPECT_NEAR(w.m_Tw_EW.GetValue(), 150.0, 1e-9);
    EXPECT_NEAR(w.m_M_EW.GetValue(), (w.m_M.GetValue() + w.m_M_TL.GetValue()) / 2.0, 1e-12);
}

// ---------------------------------------------------------------- texts, copies, pages

TEST_F(CWaermeTest, KindTexts) {
    struct Fall {
        int brst, art;
        const char *text;
    } faelle[] = {{2, 0, "Spezialkessel"},         {2, 1, "unbekannt"}, {1, 0, "Ölofen"}, {0, 1, "Kaminofen"},
                  {0, 2, "automatisch beschickt"}, {3, 0, ""}};
    for (const Fall &f : faelle) {
        CWaerme w;
        w.m_Brst.SetValue(f.brst);
        w.m_Art.SetValue(f.art);
        EXPECT_EQ(w.GetFeuerstaettenArtText(), f.text) << f.brst << " " << f.art;
    }
    CWaerme w;
    w.m_Brst.SetValue(0);
    w.m_Art.SetValue(1);
    EXPECT_EQ(w.GetFeuerstaettenCode(), 2);
    EXPECT_EQ(w.GetBrennerGruppe(), 1);
    env.aufbau.m_ArtFeuerstaette.SetValue(2);
    CWaerme a(&env.aufbau);
    EXPECT_EQ(a.GetBrennstoffText(), "Abluftanlage");
    env.aufbau.m_ArtFeuerstaette.SetValue(0);
}

TEST_F(CWaermeTest, CopyComparePagesAndApply) {
    CWaerme w(&env.aufbau);
    w.SetId(1, 1);
    w.m_Hersteller.SetValue("Kessel AG");
    w.m_Qn.SetValue(24.0);
    w.m_Kennlinie.SetTyp(1);
    w.m_Kennlinie.ApplyTypePresets();
    w.m_CalcMassenstrom.m_D.SetValue(10.0);
    w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    w.Calculate(nullptr, LF_VOLLLAST, 1, nullptr, 0);
    CWaerme c;
    EXPECT_NE(c, w);
    c.CopyFrom(w);
    EXPECT_EQ(c, w);
    EXPECT_EQ(c.GetFaelle(0).GetSize(), 2);
    EXPECT_EQ(c.GetFaelle(1).GetSize(), 2);
    EXPECT_NE(c.GetFaelle(0).GetAt(0), w.GetFaelle(0).GetAt(0));
    EXPECT_EQ(c.GetAufBauE(), &env.aufbau);

    CPageList pages;
    w.CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 1);
    auto *page = dynamic_cast<CDlgWaerme *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplateId(), 102u);
    page->GetWaerme().m_Qn.SetValue(30.0);
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Feuerstätte");
    const int before = env.doc.modified;
    w.ApplyDialog(&pages, &tree, item);
    EXPECT_EQ(w.m_Qn.GetValue(), 30.0);
    EXPECT_EQ(env.doc.modified, before + 1);
    EXPECT_EQ(item->image, w.GetOwnerStatus());
}

// ---------------------------------------------------------------- calculation

TEST_F(CWaermeTest, OutgoingStateOfFullAndPartLoad) {
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(1);
    w.SetCrossSection(0.15, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(0.02);
    w.m_Tw.SetValue(200.0);
    w.m_CO2.SetValue(9.0);
    w.m_Pw.SetValue(10.0);
    w.m_M_TL.SetValue(0.01);
    w.m_Tw_TL.SetValue(120.0);
    w.m_CO2_TL.SetValue(7.0);
    w.m_Pw_TL.SetValue(4.0);
    w.m_LuftAbgas.SetValue(1.1);
    // part load without active part load is full load
    EXPECT_EQ(w.NormalizeCaseCode(2), 1);
    EXPECT_EQ(w.NormalizeCaseCode(130), 129);
    const CAbgasZustand *s = w.Calculate(nullptr, LF_TEILLAST, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(s->m_dMassenstrom1, 0.02);
    w.m_Teillast.SetValue(1);
    struct Fall {
        short code;
        short index;
        double m, t, co2, pw;
    } faelle[] = {{LF_VOLLLAST, -1, 0.02, 200.0, 9.0, 10.0}, {LF_TEILLAST, 1, 0.01, 120.0, 7.0, 4.0}};
    const double a = 3.141592654 * 0.15 * 0.15 / 4.0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        s = w.Calculate(nullptr, f.code, f.index, nullptr, 0);
        for (const CAbgasBlock *b : {&s->m_Temp, &s->m_Druck}) {
            EXPECT_DOUBLE_EQ(b->m_dT, f.t);
            EXPECT_DOUBLE_EQ(b->m_dSigmaCO2, f.co2);
            EXPECT_DOUBLE_EQ(b->m_dR, (1.0 + 0.0045 * f.co2) * 288.0);
            EXPECT_DOUBLE_EQ(b->m_dSigmaH2O, 100.0 / (44.0 / f.co2 + 1.0) + 1.1);
            EXPECT_DOUBLE_EQ(b->m_dFc0, 3.3);
        }
        EXPECT_DOUBLE_EQ(s->m_dMassenstrom1, f.m);
        EXPECT_DOUBLE_EQ(s->m_dDruck[DS_SUMME_VERB], f.pw);
        EXPECT_NEAR(s->m_dFlaeche, a, 1e-15);
        EXPECT_EQ(s->m_nBrst, 1);
        EXPECT_EQ(s->m_nBetriebsweise, 1);
        const CRechnen &r = *w.GetFaelle(0).GetAt(w.GetLetzterFall());
        // ρ = p_L / (R (t + 273.15)), w = m / (A ρ)
        const double rho =
            env.aufbau.GetGrunddaten().GetAirPressure() / ((1.0 + 0.0045 * f.co2) * 288.0) / (f.t + 273.15);
        EXPECT_NEAR(r.m_Rho.GetValue(), rho, 1e-9);
        EXPECT_NEAR(r.m_W.GetValue(), f.m / a / rho, 1e-9);
    }
    EXPECT_EQ(w.GetLetzterFall(), 1);
    EXPECT_EQ(w.GetFaelle(0).GetSize(), 2);
    // a new set of cases starts with one record
    w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(w.GetFaelle(0).GetSize(), 1);
    EXPECT_EQ(w.GetFaelle(1).GetSize(), 1);
    // the idle appliance passes air
    w.m_InBetrieb = 0;
    s = w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(s->m_Druck.m_dSigmaH2O, 1.1);
    EXPECT_EQ(s->m_Temp.m_dFc1, 0.0);
    EXPECT_EQ(s->m_Abzweig.m_nGeraetInBetrieb, 0);
}

TEST_F(CWaermeTest, FanCaseKeepsTheSettingValueSetOfTheUser) {
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(2); // gas: fan group
    w.SetCrossSection(0.1, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_Qn.SetValue(20.0);
    w.m_M.SetValue(0.01);
    w.m_Tw.SetValue(300.0);
    w.m_CO2.SetValue(9.0);
    w.m_Pw.SetValue(10.0);
    w.m_Pwo.SetValue(-10.0);
    const CAbgasZustand *s = w.Calculate(nullptr, LF_VOLLLAST | LF_SAUGER, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(s->m_Druck.m_dT, 80.0); // 0.2 · 300 = 60 is raised to 80
    EXPECT_DOUBLE_EQ(s->m_dMassenstrom1, 0.002);
    EXPECT_DOUBLE_EQ(s->m_dDruck[DS_SUMME_VERB], 2.0);
    EXPECT_DOUBLE_EQ(w.GetSaugerQn(), 4.0);
    EXPECT_DOUBLE_EQ(w.GetSaugerPwo(), -2.0);
    // the setting-value set holds full load, not the fan's 20 %
    EXPECT_DOUBLE_EQ(w.m_Qn_EW.GetValue(), 20.0);
    EXPECT_DOUBLE_EQ(w.m_Pw_EW.GetValue(), 10.0);
    EXPECT_DOUBLE_EQ(w.m_Pwo_EW.GetValue(), -10.0);
    // with the setting-value set switched on, the fan case leaves it alone entirely
    w.m_Einstellwert.SetValue(1);
    w.m_Qn_EW.SetValue(15.0);
    w.m_Qn_TL.SetValue(10.0);
    w.Calculate(nullptr, LF_VOLLLAST | LF_SAUGER, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(w.m_Qn_EW.GetValue(), 15.0);
    // a fuel outside the fan group runs the full load
    CWaerme o(&env.aufbau);
    o.m_Brst.SetValue(1);
    o.m_M.SetValue(0.01);
    o.m_Tw.SetValue(300.0);
    o.m_CO2.SetValue(9.0);
    s = o.Calculate(nullptr, LF_VOLLLAST | LF_SAUGER, -1, nullptr, 0);
    EXPECT_DOUBLE_EQ(s->m_Druck.m_dT, 300.0);
}

TEST_F(CWaermeTest, AirFlueApplianceAirDensityAtTheCaseTemperature) {
    CGrunddaten &gd = env.aufbau.GetGrunddaten();
    gd.m_RL.SetValue(288.0);
    gd.m_GeoH.SetValue(0.0);
    gd.m_dTl.SetValue(-10.0);
    gd.CalcAirPressure();
    env.aufbau.m_Zuluft.SetValue(1);
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(1);
    w.SetCrossSection(0.1, 0.0, 0.0, 0, 0.2, 0.0, 0.0, 0);
    w.m_LuftAnschluss.SetValue(2);
    w.CalcLuftflaeche();
    w.m_M.SetValue(0.01);
    w.m_Tw.SetValue(150.0);
    w.m_CO2.SetValue(9.0);
    w.m_LuftAbgas.SetValue(1.0);
    w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    const CRechnen &r = *w.GetFaelle(0).GetAt(0);
    // the outside air of the case, -10 °C: p_L / (288 · 263.15)
    EXPECT_DOUBLE_EQ(r.m_TeL.GetValue(), -10.0);
    EXPECT_NEAR(r.m_RhoL.GetValue(), gd.GetAirPressure() / 288.0 / 263.15, 1e-12);
    env.aufbau.m_Zuluft.SetValue(0);
}

// ---------------------------------------------------------------- draught curve and iteration

TEST_F(CWaermeTest, DraughtCurveSolver) {
    CWaerme w(&env.aufbau);
    w.m_M.SetValue(0.01);
    CWRZKennlinieFaktoren &s = w.m_Kennlinie.GetSatz(1);
    // pure quadratic curve: P = 4 c8 gives twice the reference mass flow
    s.m_c8.SetValue(5.0);
    double m = 0.005;
    ASSERT_TRUE(w.SolveMassenstrom(1, 20.0, m));
    EXPECT_DOUBLE_EQ(m, 0.02);
    // with an offset the secant finds it: 1 + 5 x² = 21
    s.m_c6.SetValue(1.0);
    m = 0.015;
    ASSERT_TRUE(w.SolveMassenstrom(1, 21.0, m));
    EXPECT_NEAR(m, 0.02, 1e-4);
    EXPECT_NEAR(w.EvalDruckKennlinie(1, 0, m), 21.0, 0.01);
    EXPECT_DOUBLE_EQ(w.EvalDruckKennlinie(1, 1, 0.0), 6.0);
    // a flat curve has no slope: not solved, and no division by zero
    s.m_c8.SetValue(0.0);
    m = 0.01;
    EXPECT_FALSE(w.SolveMassenstrom(1, 3.0, m));
    EXPECT_TRUE(std::isfinite(m));
    // nothing to solve with
    s.m_c6.SetValue(0.0);
    m = 0.01;
    EXPECT_FALSE(w.SolveMassenstrom(1, 3.0, m));
}

namespace {

// A multiple-occupancy appliance with one case started, and the state arriving from the
// chimney with available pressure and demand.
struct IterationSetup {
    explicit IterationSetup(WaermeEnv &env) : w(&env.aufbau) {
        w.SetId(1, 1);
        w.m_Brst.SetValue(1);
        w.SetCrossSection(0.1, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        w.m_M.SetValue(0.01);
        w.m_Tw.SetValue(150.0);
        w.m_CO2.SetValue(9.0);
        w.m_MSchaetzung = 0.01;
        w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    }
    CAbgasZustand Zustand(double available, double demand) const {
        CAbgasZustand s;
        s.m_dDruck[DS_SUMME_SCHORN] = available;
        s.m_dDruck[DS_SUMME_VERB] = demand;
        s.m_nAlleErfuellt = 1;
        return s;
    }
    CWaerme w;
};

} // namespace

TEST_F(CWaermeTest, PressureCheckConvergesWithinATenthOfAPascal) {
    env.doc.m_bMulti = true;
    struct Fall {
        double residual;
        bool converged;
    } faelle[] = {{0.104, true}, {-0.104, true}, {0.106, false}, {-0.106, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.residual);
        IterationSetup it(env);
        const CAbgasZustand in = it.Zustand(10.0 + f.residual, 10.0);
        const CAbgasZustand *out = it.w.CheckPressure(&in, LF_VOLLLAST, 0, 0);
        EXPECT_EQ(out->m_nAlleErfuellt, f.converged ? 1 : 0);
        const CRechnen &r = *it.w.GetFaelle(0).GetAt(0);
        EXPECT_DOUBLE_EQ(r.m_dDruck2, 10.0);
        EXPECT_DOUBLE_EQ(r.m_dDruck3, 10.0 + f.residual);
        EXPECT_EQ(it.w.GetIterationen(0).size(), 1u);
    }
    env.doc.m_bMulti = false;
}

TEST_F(CWaermeTest, IterationStepsAlongTheSecantWithoutDividingByZero) {
    env.doc.m_bMulti = true;
    IterationSetup it(env);
    // first check: the trial step
    CAbgasZustand in = it.Zustand(12.0, 10.0);
    it.w.CheckPressure(&in, LF_VOLLLAST, 0, 0);
    const double m1 = it.w.GetFaelle(0).GetAt(0)->m_Massenstrom;
    EXPECT_NEAR(m1, 0.01 + 1e-7, 1e-15);
    // second check with the same residual: no slope, the trial step again
    it.w.CheckPressure(&in, LF_VOLLLAST, 0, 0);
    const double m2 = it.w.GetFaelle(0).GetAt(0)->m_Massenstrom;
    EXPECT_TRUE(std::isfinite(m2));
    EXPECT_NEAR(m2, m1 + 1e-7, 1e-15);
    // the final pass with a negative residual leaves the appliance without flow
    CAbgasZustand bad = it.Zustand(9.0, 10.0);
    it.w.CheckPressure(&bad, LF_VOLLLAST, 0, 1);
    EXPECT_EQ(it.w.GetFaelle(0).GetAt(0)->m_Massenstrom, 0.0);
    // the best trial is the smallest residual: 2, 2, then -1
    ASSERT_EQ(it.w.GetIterationen(0).size(), 3u);
    EXPECT_EQ(it.w.FindMinResidualIndex(), 2);
    EXPECT_EQ(it.w.SelectBestIteration(true), 2);
    EXPECT_DOUBLE_EQ(it.w.m_MSchaetzung, m2);
    EXPECT_TRUE(it.w.GetIterationen(0).empty());
    env.doc.m_bMulti = false;
}

TEST_F(CWaermeTest, CaseRecordQueries) {
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(1);
    w.SetCrossSection(0.1, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(0.01);
    w.m_Tw.SetValue(150.0);
    w.m_CO2.SetValue(9.0);
    w.m_Pwo_EW.SetValue(8.0);
    w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    double v = -1.0;
    EXPECT_TRUE(w.GetCaseValue(0, 0, 1, &v));
    EXPECT_EQ(v, 150.0);
    EXPECT_TRUE(w.GetCaseValue(1, 0, 4, &v));
    EXPECT_EQ(v, 0.01);
    EXPECT_FALSE(w.GetCaseValue(0, 1, 1, &v));
    EXPECT_EQ(v, 0.0);
    // the permitted overpressure of the case: 0 (the case copies full load, Pwo 0)
    EXPECT_EQ(w.ClampToUeberdruck(0, 4, 3.0), 0.0);
    w.m_Pwo_EW.SetValue(8.0);
    EXPECT_EQ(w.ClampToUeberdruck(0, LF_VOLLLAST, 3.0), 3.0);
    EXPECT_EQ(w.GetFaelle(0).GetAt(0)->m_dDruck1, 5.0);
    EXPECT_EQ(w.ClampToUeberdruck(0, LF_VOLLLAST, 9.0), 8.0);
    EXPECT_THROW(w.ClampToUeberdruck(5, LF_VOLLLAST, 9.0), CInvalidArgException);
    double sumRef = 0.0, sum = 0.0;
    w.AddAirMassenstrom(0, 0, &sumRef, &sum);
    EXPECT_EQ(sum, 0.01);
    w.DeleteLastCase();
    EXPECT_EQ(w.GetLetzterFall(), -1);
    EXPECT_EQ(w.GetFaelle(1).GetSize(), 0);
}

// The reserve of draught a shared chimney's fan is sized by: the least of available minus
// demand over the runs the appliance worked in, with the signs of the pressure mode, so that a
// lack stays a lack (below 0) in overpressure as in draught. A run the appliance stood still
// in (out of operation, or no flow) asks nothing, whatever its balance reads.
TEST_F(CWaermeTest, TheSmallestDraughtReserveCountsTheRunsInOperationWithTheSignOfThePressureMode) {
    struct Run {
        int inOperation;
        double m;         // kg/s
        double demand;    // m_dDruck2, Pa
        double available; // m_dDruck3, Pa
    };
    const struct {
        const char *what;
        int overpressure;
        std::vector<Run> runs;
        double reserve;
    } cases[] = {
        {"draught: the least of 3 and -4,5", 0, {{1, 0.01, 7.0, 10.0}, {1, 0.012, 12.5, 8.0}}, -4.5},
        {"draught, all met", 0, {{1, 0.01, 7.0, 10.0}, {1, 0.012, 6.0, 8.0}}, 2.0},
        {"draught: a run out of operation with a lack of 40 asks nothing",
         0,
         {{1, 0.01, 7.0, 10.0}, {0, 0.004, 50.0, 10.0}},
         3.0},
        {"draught: a run without flow asks nothing", 0, {{1, 0.01, 7.0, 10.0}, {1, 0.0, 50.0, 10.0}}, 3.0},
        // overpressure: the case reads the available -m_dDruck3 against the demand -m_dDruck2
        {"overpressure: a lack of 6", 1, {{1, 0.01, -26.0, -20.0}, {1, 0.012, -28.0, -30.0}}, -6.0},
        {"overpressure, all met", 1, {{1, 0.01, -26.0, -30.0}, {1, 0.012, -28.0, -30.0}}, 2.0},
        {"overpressure: a run out of operation with a lack of 40 asks nothing",
         1,
         {{1, 0.01, -26.0, -30.0}, {0, 0.004, -50.0, -10.0}},
         4.0},
        {"no run in operation", 0, {{0, 0.004, 50.0, 10.0}}, std::numeric_limits<double>::infinity()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        env.aufbau.m_Druck.SetValue(c.overpressure);
        CWaerme w(&env.aufbau);
        for (const Run &run : c.runs) {
            auto r = std::make_unique<CRechnen>();
            r->m_nFlag = run.inOperation;
            r->m_Massenstrom = run.m;
            r->m_dDruck2 = run.demand;
            r->m_dDruck3 = run.available;
            w.GetFaelle(0).Add(std::move(r));
        }
        EXPECT_EQ(w.SmallestDraughtReserve(), c.reserve);
        // the case results the verdict reads agree on each run in operation
        for (int i = 0; i < w.GetFaelle(0).GetSize(); ++i) {
            if (!c.runs[static_cast<size_t>(i)].inOperation || !(c.runs[static_cast<size_t>(i)].m > 0.0))
                continue;
            double available = 0.0, demand = 0.0;
            w.GetCaseResult(i, LF_VOLLLAST, nullptr, nullptr, &available, &demand, nullptr, nullptr, nullptr,
                            nullptr, 250);
            EXPECT_GE(available - demand, c.reserve) << i;
        }
    }
    env.aufbau.m_Druck.SetValue(0);
}

// ---------------------------------------------------------------- the heat-generator table

namespace {

void AddAppliance(CWaermeDBTable &t, const char *maker, const char *typ, const char *fuel, const char *qn,
                  const char *year, const char *m) {
    AddRecord(t, {{"HERSTELLER", maker},
                  {"TYP", typ},
                  {"BRST", fuel},
                  {"QN", qn},
                  {"BAUJAHR", year},
                  {"M", m},
                  {"TW", "140"},
                  {"CO2", "9.5"},
                  {"DHW", "0.13"},
                  {"PFMAX", "0"}});
}

} // namespace

TEST(CWaermeDB, YearsAreCompletedToFourDigits) {
    struct Fall {
        const char *in, *out;
    } faelle[] = {{"7", "2007"},  {"07", "2007"},   {"05", "2005"}, {"49", "2049"}, {"50", "1950"},
                  {"87", "1987"}, {"1999", "1999"}, {"", ""},       {"ab", "ab"}};
    for (const Fall &f : faelle)
        EXPECT_EQ(CWaerme::CompleteYear(f.in), f.out) << f.in;
}

TEST(CWaermeDB, LookupByTypedCondition) {
    DbTestFolder folder("[Global]\nTuev=0\n");
    CWaerme::ResetLimits();
    ScopedFuels fuels{Fuel(11, 1), Fuel(6, 2)};
    CTestModelDoc doc;
    CAufBauE aufbau;
    doc.m_pAufbau = &aufbau;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CDatenbank db;
    db.OpenAll();
    ASSERT_FALSE(db.HasError()) << db.errorText();
    CWaermeDBTable &t = *db.WAERMEDB;
    AddAppliance(t, "Ofenbau \"Nord\" GmbH", "N 24", "6", "24", "2005", "0.0123");
    AddAppliance(t, "Kessel AG", "K 24", "6", "24", "2003", "0.011");
    AddAppliance(t, "Kessel AG", "K 24", "6", "24", "2004", "0.012");
    AddAppliance(t, "Kessel AG", "K 24", "6", "24.05", "2007", "0.013");

    auto appliance = [&](const char *maker, const char *typ, double qn, const char *year) {
        auto w = std::make_unique<CWaerme>(&aufbau);
        w->m_Hersteller.SetValue(maker);
        w->m_Typ.SetValue(typ);
        w->m_Brst.SetValue(1);
        w->m_Qn.SetValue(qn);
        w->m_Baujahr.SetValue(year);
        w->m_M.SetValue(0.5);
        return w;
    };
    // a quote in the maker's name, the year "05" as 2005: taken without counting further
    auto a = appliance("Ofenbau \"Nord\" GmbH", "N 24", 24.0, "05");
    EXPECT_TRUE(a->FindInWaermeDB(t));
    EXPECT_DOUBLE_EQ(a->m_M.GetValue(), 0.0123);
    EXPECT_EQ(a->m_Baujahr.GetValue(), "2005");
    EXPECT_DOUBLE_EQ(a->m_Dhw.GetValue(), 0.13);
    EXPECT_NEAR(a->m_AStutzen.GetValue(), 3.141592654 * 0.13 * 0.13 / 4.0, 1e-12);
    EXPECT_EQ(a->m_PuMaxFlag.GetValue(), 0);
    EXPECT_NE(a->GetOwnerStatus(), VRQ_UNGEPRUEFT);
    EXPECT_TRUE(folder.ui.boxes.empty());

    // 24 kW matches 24.0 exactly, not 24.05; two matches of other years: the first, one message
    auto b = appliance("Kessel AG", "K 24", 24.0, "7");
    EXPECT_TRUE(b->FindInWaermeDB(t));
    EXPECT_DOUBLE_EQ(b->m_M.GetValue(), 0.011);
    ASSERT_EQ(folder.ui.boxes.size(), 1u);
    EXPECT_EQ(folder.ui.boxes[0].text,
              "In der Datenbank kommt folgender Wärmeerzeuger:\nKessel AG\nK 24\n2007\n \nmehrfach vor.\n"
              "Überprüfen Sie bitte, ob die richtige Feuerstätte gesetzt wurde.");

    // not found: the values stay, the appliance is marked
    auto c = appliance("Kessel AG", "K 24", 24.5, "2007");
    EXPECT_FALSE(c->FindInWaermeDB(t));
    EXPECT_EQ(c->m_M.GetValue(), 0.5);
    EXPECT_EQ(c->m_DBGeprueft, 0);
    EXPECT_EQ(c->GetOwnerStatus(), VRQ_FEHLER);
    ASSERT_EQ(folder.ui.boxes.size(), 2u);
    EXPECT_EQ(
        folder.ui.boxes[1].text.str().rfind("Folgende Feuerstätte wurde in der Datenbank nicht gefunden:\n"
                                            "Kessel AG\nK 24\n2007\n \n",
                                            0),
        0u);

    // a name built to widen an expression stays a name
    auto d = appliance("Kessel AG' .OR. HERSTELLER = 'Kessel AG", "K 24", 24.0, "2004");
    EXPECT_FALSE(d->FindInWaermeDB(t));
    EXPECT_EQ(d->m_M.GetValue(), 0.5);
    CWaerme::ResetLimits();
}

// ---------------------------------------------------------------- a chain

namespace {

// Connecting piece A of the pipe tests: 2 m (1 m rise), round 0.15 m, wall 1/Λ 0.12, ζ 0.5.
void MakeVerb(CVerb &v, CAufBauE &a) {
    v.SetId(1, 1);
    v.m_pAufBauE = &a;
    v.m_L.SetValue(2.0);
    v.m_H.SetValue(1.0);
    MakeRound(v, 0.15, 0.001);
    v.m_WandArt.SetValue(5);
    v.m_Wdw.SetValue(0.12);
    v.m_Rauigkeit.SetValue(0.001);
    CZetaEintrag &e = v.m_Zeta.Eintrag(0);
    e.m_Text.SetValue("Test");
    e.m_Anzahl.SetValue(1);
    e.m_Zeta.SetValue(0.5);
    v.ResetTotalLength();
}

void MakeSchorn(CTestSchorn &s, CAufBauE &a) {
    s.SetId(1, 1);
    s.m_pAufBauE = &a;
    s.m_L.SetValue(6.0);
    s.m_H.SetValue(6.0);
    MakeRound(s, 0.15, 0.051);
    s.m_WandArt.SetValue(5);
    s.m_Wdw.SetValue(0.5);
    s.m_Rauigkeit.SetValue(0.0015);
    s.ResetTotalLength();
}

} // namespace

TEST(CWaermeChain, HeatGeneratorConnectingPieceAndChimneyInFullAndPartLoad) {
    CWaerme::ResetLimits();
    RohrTestEnv env;
    CCalcContextScope context{LF_VOLLLAST, -1};
    CWaerme w(&env.aufbau);
    w.SetId(1, 1);
    w.m_Brst.SetValue(0); // the pipe tests' fuel
    w.SetCrossSection(0.15, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(0.02);
    w.m_Tw.SetValue(200.0);
    w.m_CO2.SetValue(9.0);
    w.m_Pw.SetValue(10.0);
    w.m_Teillast.SetValue(1);
    w.m_M_TL.SetValue(0.01);
    w.m_Tw_TL.SetValue(140.0);
    w.m_CO2_TL.SetValue(7.0);
    w.m_Pw_TL.SetValue(5.0);
    w.m_LuftAbgas.SetValue(1.0);
    CVerb v;
    MakeVerb(v, env.aufbau);
    CTestSchorn s;
    MakeSchorn(s, env.aufbau);
    w.SetNeighbourArea(v.GetArea());

    struct Fall {
        short code, index;
        double m, t, pw;
    } faelle[] = {{LF_VOLLLAST, -1, 0.02, 200.0, 10.0}, {LF_TEILLAST, 1, 0.01, 140.0, 5.0}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        const CAbgasZustand *a = w.Calculate(nullptr, f.code, f.index, nullptr, 0);
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(a->m_dMassenstrom1, f.m);
        EXPECT_DOUBLE_EQ(a->m_dFlaeche, v.GetArea());
        const CAbgasZustand *b = v.Calculate(a, f.code, f.index, nullptr, 0);
        ASSERT_NE(b, nullptr);
        const CAbgasZustand *c = s.Calculate(b, f.code, f.index, nullptr, 0);
        ASSERT_NE(c, nullptr);
        const int i = f.index < 0 ? 0 : f.index;
        // both conditions cool along the way, the temperature condition less
        const CRechnen &vT = *v.GetRechnenV(i), &vP = *v.GetRechnenS(i);
        const CRechnen &sT = *s.GetRechnenV(i), &sP = *s.GetRechnenS(i);
        EXPECT_DOUBLE_EQ(vT.m_Te.GetValue(), f.t);
        EXPECT_DOUBLE_EQ(vP.m_Te.GetValue(), f.t);
        EXPECT_LT(vT.m_To.GetValue(), f.t);
        EXPECT_LT(vP.m_To.GetValue(), vT.m_To.GetValue());
        EXPECT_NEAR(sT.m_Te.GetValue(), vT.m_To.GetValue(), 1e-9);
        EXPECT_LT(sT.m_To.GetValue(), sT.m_Te.GetValue());
        EXPECT_LT(sP.m_To.GetValue(), sT.m_To.GetValue());
        EXPECT_DOUBLE_EQ(vT.m_Massenstrom, f.m);
        EXPECT_DOUBLE_EQ(sP.m_Massenstrom, f.m);
        // the connecting piece adds its balance to the appliance's draught
        EXPECT_NEAR(b->m_dDruck[DS_SUMME_VERB], f.pw + vP.m_PR.GetValue() - vP.m_PH.GetValue(), 1e-9);
        EXPECT_GT(sP.m_PH.GetValue(), 0.0);
    }
    // full load: the temperature condition of the connecting piece as in the pipe tests'
    // reference (0.02 kg/s, 9 % CO2, 200 °C into connecting piece A)
    EXPECT_NEAR(v.GetRechnenV(0)->m_To.GetValue(), 179.477563, 0.01);
    CWaerme::ResetLimits();
}

// ---------------------------------------------------------------- outlet transition and diverter

namespace {

// A document that names a connecting piece on the appliance's branch link (query 70) and
// reports a gas appliance (query 0) as told.
class CWaermeDoc : public CTestModelDoc {
public:
    using CTestModelDoc::CTestModelDoc;
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        if (code == 70)
            return verb;
        if (code == 0)
            return gasGeraet;
        return CTestModelDoc::QueryDocInfo(code, b, c);
    }
    CObject *verb = nullptr;
    int gasGeraet = 0;
};

} // namespace

TEST_F(CWaermeTest, OutletTransitionIntoAWiderConnectingPiece) {
    CWaermeDoc doc;
    doc.m_pAufbau = &env.aufbau;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CVerb verb;
    struct Fall {
        CObject *verb;
        double aN;
        int kind, kindAfter;
        bool loss;
    } faelle[] = {
        {&verb, 0.0, 0, 0, false},   // equal areas: no transition
        {&verb, 2.0, 0, 0, true},    // widening into the connecting piece
        {nullptr, 2.0, 0, 3, false}, // no connecting piece: kind 3
        {&verb, 2.0, 2, 2, true},    // coefficient entered
        {&verb, 0.5, 0, 0, false},   // narrowing: no loss added
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.aN << " " << f.kind);
        doc.verb = f.verb;
        CWaerme w(&env.aufbau);
        w.m_Brst.SetValue(1);
        w.SetCrossSection(0.1, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        const double a = w.GetArea();
        w.SetNeighbourArea(f.aN == 0.0 ? a : f.aN * a);
        w.m_M.SetValue(0.01);
        w.m_Tw.SetValue(150.0);
        w.m_CO2.SetValue(9.0);
        w.m_Pw.SetValue(10.0);
        w.m_Zeta.m_KGModus.SetValue(f.kind);
        w.m_Zeta.m_KGZeta.SetValue(0.7);
        const CAbgasZustand *s = w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
        EXPECT_EQ(w.m_Zeta.m_KGModus.GetValue(), f.kindAfter);
        EXPECT_DOUBLE_EQ(s->m_dDruck[DS_DH], 0.1);
        const CRechnen &r = *w.GetFaelle(0).GetAt(0);
        if (f.loss) {
            const double zeta = f.kind == 2 ? 0.7 : CZeta::SharpSmallLargeZeta(0.5);
            EXPECT_DOUBLE_EQ(w.m_ZetaStutzen.GetValue(), zeta);
            // S_E · ζ · ρ / 2 · w² (no length of its own)
            const double rho = r.m_Rho.GetValue(), v = r.m_W.GetValue();
            EXPECT_NEAR(r.m_PR.GetValue(), 1.5 * zeta * rho / 2.0 * v * v, 1e-9);
            EXPECT_NEAR(s->m_dDruck[DS_SUMME_VERB], 10.0 + r.m_PR.GetValue(), 1e-12);
        } else {
            EXPECT_EQ(r.m_PR.GetValue(), 0.0);
            EXPECT_DOUBLE_EQ(s->m_dDruck[DS_SUMME_VERB], 10.0);
        }
    }
}

TEST_F(CWaermeTest, GasApplianceHandsOverToItsDraughtDiverter) {
    CWaermeDoc doc;
    doc.m_pAufbau = &env.aufbau;
    doc.gasGeraet = 1;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CWaerme w(&env.aufbau);
    w.m_Brst.SetValue(2);
    w.SetCrossSection(0.1, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
    w.m_M.SetValue(0.01);
    w.m_Tw.SetValue(150.0);
    w.m_CO2.SetValue(9.0);
    const CAbgasZustand *s = w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_NE(s, &w.GetAbgasZustand());
    EXPECT_DOUBLE_EQ(s->m_dMassenstrom1, 0.01);
    EXPECT_DOUBLE_EQ(w.GetNebenLuft().GetArea(), w.GetArea());
    // with a secondary-air device in the make-up the appliance's own state goes on
    env.aufbau.m_Nebenluft.SetValue(1);
    s = w.Calculate(nullptr, LF_VOLLLAST, -1, nullptr, 0);
    EXPECT_EQ(s, &w.GetAbgasZustand());
    env.aufbau.m_Nebenluft.SetValue(0);
}

TEST_F(CWaermeTest, MultipleOccupancyPagesStartFromThePreviousAppliance) {
    env.doc.m_bMulti = true;
    CWaerme erste(&env.aufbau), zweite(&env.aufbau);
    erste.SetId(1, 1);
    erste.m_Qn.SetValue(24.0);
    erste.m_ZusatzText = "eins";
    erste.SetOwnerStatus(VRQ_OK);
    zweite.SetId(1, 2);
    zweite.m_ZusatzText = "zwei";
    // the tree the document hands out through the chimney head: here the first appliance
    struct Doc : CTestModelDoc {
        using CTestModelDoc::CTestModelDoc;
        CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
            return code == DI_SKOPF ? CDocInfoResult(root) : CTestModelDoc::QueryDocInfo(code, b, c);
        }
        CObject *root = nullptr;
    } doc(true);
    doc.m_pAufbau = &env.aufbau;
    doc.root = &erste;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CPageList pages;
    zweite.CreatePages(&pages, nullptr);
    ASSERT_EQ(pages.GetSize(), 2);
    auto *page = dynamic_cast<CDlgWaermeM *>(pages.GetAt(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetWaerme().m_Qn.GetValue(), 24.0);
    EXPECT_EQ(page->GetWaerme().GetId2(), 2);
    EXPECT_EQ(page->GetWaerme().m_ZusatzText, "zwei");
    auto *kurven = dynamic_cast<CDlgWrzKennlinien *>(pages.GetAt(1));
    ASSERT_NE(kurven, nullptr);
    EXPECT_EQ(kurven->GetTemplateId(), 346u);
    EXPECT_EQ(kurven->m_pWaerme, &page->GetWaerme());
    // the curves item of the tree
    CTreeCtrl tree;
    HTREEITEM item = tree.InsertItem("Feuerstätte");
    zweite.InsertTreeItems(&tree, item);
    HTREEITEM child = tree.GetChildItem(item);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->text, "Kennlinien");
    EXPECT_EQ(child->data, 1);
    CString name;
    EXPECT_EQ(zweite.GetBezeichnung(name), "Feuerstätte (1.2)");
    env.doc.m_bMulti = false;
}

TEST_F(CWaermeTest, AUnitChangeMovesItsWholeGroupAndTheNextAppliance) {
    CWaerme w(&env.aufbau);
    w.ApplyUnitChoice(w.m_Qf_TL, EH_PS);
    for (const CWDouble *v : {&w.m_Qn, &w.m_Qf, &w.m_Qn_TL, &w.m_Qf_TL, &w.m_Qn_EW, &w.m_Qf_EW})
        EXPECT_EQ(v->GetShownUnit(), EH_PS);
    EXPECT_EQ(w.m_M.GetShownUnit(), EH_KG_S);
    CWaerme neu(&env.aufbau);
    EXPECT_EQ(neu.m_Qn.GetShownUnit(), EH_PS);
    // the next run reads it from the settings file
    CWaerme::ResetLimits();
    CWaerme spaeter(&env.aufbau);
    EXPECT_EQ(spaeter.m_Qf_EW.GetShownUnit(), EH_PS);
}

// A checked appliance set into a shared chimney gets the curves its page would build, whatever
// kind of installation it is: they run through its entered flue-gas temperature and draught.
// Back in one occupancy such curves go; the entered values stay.
TEST_F(CWaermeTest, AStructureSwitchBuildsTheCurvesOfEveryKindFromTheValues) {
    for (const short art : {0, 1, 2}) {
        SCOPED_TRACE(art);
        env.aufbau.m_ArtFeuerstaette.SetValue(art);
        CWaerme w(&env.aufbau);
        w.m_Brst.SetValue(2);
        for (CWDouble *v : {&w.m_Tw, &w.m_Pw}) {
            v->SetValue(v == &w.m_Tw ? 150.0 : 5.0);
            v->SetState(WS_EINGABE);
        }
        w.SetOwnerStatus(VRQ_OK);
        env.doc.m_bMulti = true;
        w.RederiveForStructure();
        EXPECT_EQ(w.m_Kennlinie.GetTyp(), 3);
        EXPECT_EQ(w.EvalKennlinie(KL_TEMP_VL, 1.0, 1.0), 150.0);
        EXPECT_EQ(w.EvalKennlinie(KL_DRUCK_VL, 1.0, 1.0), 5.0);
        env.doc.m_bMulti = false;
        w.RederiveForStructure();
        EXPECT_TRUE(w.m_Kennlinie == CWRZKennlinie());
        EXPECT_EQ(w.m_Pw.GetValue(), 5.0);
        EXPECT_EQ(w.m_Tw.GetValue(), 150.0);
    }
    env.aufbau.m_ArtFeuerstaette.SetValue(0);
}
