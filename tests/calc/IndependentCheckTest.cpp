// Whole single-occupancy installations calculated by the program and by the independent
// EN 13384-1 model of En13384Model.h: a gas boiler with a burner fan, an oil boiler over three
// chimney sections (room, cold attic, outdoors), and a pellet stove on an outside chimney whose
// installation room draws its air through a duct, the last two with their largest-draught
// checks. Each at nominal and lowest load: P_Z, P_Ze and P_B within 0.5 Pa, T_ob and T_iob
// within 3 K, and every verdict equal.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "../components/RohrTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "En13384Model.h"
#include "calc/CSingleCalculation.h"
#include "components/CErgebnis.h"
#include "components/CSchorn.h"
#include "model/CRechnen.h"
#include "support/ShippedData.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;
namespace fs = std::filesystem;

namespace {

// The shipped tables opened as the program opens them, the fuels of ordinary appliances.
struct ShippedFuels {
    ShippedFuels() {
        theDatenbank.OpenAll();
        theDatenbank.BRST->LoadFuelTable(0);
    }
    ~ShippedFuels() { theDatenbank.CloseAll(); }
    ShippedDataFolder folder;
};

// The basic data both sides use: 325 m, outside air 15 °C (the largest draught at -15 °C),
// surroundings of the temperature condition 20 °C in the room, 0 °C in the cold attic, -5 °C
// outdoors and at the outlet.
void BasicData(CGrunddaten &gd) {
    gd.m_GeoH.SetValue(325.0);
    gd.m_dTl.SetValue(15.0);
    gd.m_Tl_neb.SetValue(0.0);
    gd.m_T3.SetValue(-15.0);
    gd.m_RL.SetValue(288.0);
    gd.m_Se.SetValue(1.5);
    gd.m_Sh.SetValue(0.5);
    gd.m_ReKrit.SetValue(2300.0);
    for (int i = 0; i < GD_SETS; ++i) {
        gd.m_Tub[i].SetValue(20.0);
        gd.m_Tuh[i].SetValue(20.0);
        gd.m_Tuu[i].SetValue(0.0);
        gd.m_Tuu_f[i].SetValue(0.0);
        gd.m_Tuo[i].SetValue(-5.0);
        gd.m_Tuo_f[i].SetValue(-5.0);
        gd.m_Tul[i].SetValue(-5.0);
        gd.m_Tul_f[i].SetValue(-5.0);
    }
}

enum class Zone { Room, Cold, Outdoors };

struct SectionInput {
    double L, H, d, wall, rough, Rw, zeta;
    Zone zone;
};

struct LoadInput {
    double m, tW, co2, pW, pWmax;
};

struct InstallationInput {
    const char *name;
    int fuelNumber;
    double outlet; // diameter of the appliance's outlet, m
    LoadInput full, part;
    bool maxDraught;
    std::vector<SectionInput> verb, schorn;
    double pBEntered;
    bool duct;
    en13384::Duct ductInput;
    double outletZeta = 0.0; // the outlet's own coefficient (a cap), counted with the top section
};

en13384::Section ModelSection(const SectionInput &s) {
    en13384::Section m;
    m.L = s.L;
    m.H = s.H;
    m.dh = s.d;
    m.wall = s.wall;
    m.rough = s.rough;
    m.Rw = s.Rw;
    m.zeta = s.zeta;
    m.alphaA = s.zone == Zone::Outdoors ? 23.0 : 8.0;
    m.tuT = s.zone == Zone::Room ? 20.0 : s.zone == Zone::Cold ? 0.0 : -5.0;
    return m;
}

en13384::Installation ModelOf(const InstallationInput &given) {
    en13384::Installation inst;
    inst.fuel =
        en13384::ReadFuel((fs::path(ORV_SOURCE_DIR) / "data" / "BRST.csv").string(), given.fuelNumber);
    inst.areaAppliance = en13384::kPi * given.outlet * given.outlet / 4.0;
    for (const SectionInput &s : given.verb)
        inst.verb.push_back(ModelSection(s));
    for (const SectionInput &s : given.schorn)
        inst.schorn.push_back(ModelSection(s));
    inst.schorn.back().zeta += given.outletZeta;
    inst.pBEntered = given.pBEntered;
    inst.hasDuct = given.duct;
    inst.duct = given.ductInput;
    return inst;
}

void ApplySection(CRohr &r, const SectionInput &s) {
    r.m_L.SetValue(s.L);
    r.m_H.SetValue(s.H);
    MakeRound(r, s.d, s.wall);
    r.m_Wdw.SetValue(s.Rw);
    r.m_Rauigkeit.SetValue(s.rough);
    r.m_LSchacht.SetValue(0.0);
    CZetaEintrag &e = r.m_Zeta.Eintrag(0);
    e.m_Text.SetValue("Formteile");
    e.m_Anzahl.SetValue(1);
    e.m_Zeta.SetValue(s.zeta);
    r.m_AnteilFrei.SetValue(s.zone == Zone::Outdoors ? 100.0 : 0.0);
    r.m_LFrei.SetValue(s.zone == Zone::Outdoors ? s.L : 0.0);
    r.m_AnteilKalt.SetValue(s.zone == Zone::Cold ? 100.0 : 0.0);
    r.m_LKalt.SetValue(s.zone == Zone::Cold ? s.L : 0.0);
    r.m_AnteilWarm.SetValue(0.0);
    r.m_LWarm.SetValue(0.0);
}

// The installation entered into a document and calculated by the program.
struct ProgramRun {
    explicit ProgramRun(const InstallationInput &given, const std::function<void(COrvalinDoc &)> &more = {}) {
        CAufBauE &a = doc.AufBauE();
        a.m_AnzWrz.SetValue(0);
        a.m_AbsVerb.SetValue(static_cast<short>(given.verb.size() - 1));
        a.m_AbsSchorn.SetValue(static_cast<short>(given.schorn.size() - 1));
        doc.BuildSingleStructure();
        BasicData(a.GetGrunddaten());
        CWaerme &w = *doc.Waerme().GetAt(0);
        w.m_Brst.SetValue(static_cast<short>(FindFuelIndex(given.fuelNumber)));
        w.SetCrossSection(given.outlet, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        w.m_M.SetValue(given.full.m);
        w.m_Tw.SetValue(given.full.tW);
        w.m_CO2.SetValue(given.full.co2);
        w.m_Pw.SetValue(given.full.pW);
        w.m_Teillast.SetValue(1);
        w.m_M_TL.SetValue(given.part.m);
        w.m_Tw_TL.SetValue(given.part.tW);
        w.m_CO2_TL.SetValue(given.part.co2);
        w.m_Pw_TL.SetValue(given.part.pW);
        w.m_LuftAbgas.SetValue(given.ductInput.airPerFlueGas);
        if (given.maxDraught) {
            w.m_PuMaxFlag.SetValue(1);
            w.m_PuMax.SetValue(given.full.pWmax);
            w.m_PuMax_TL.SetValue(given.part.pWmax);
        }
        // the connecting piece's sections count from the appliance
        for (size_t i = 0; i < given.verb.size(); ++i)
            ApplySection(*doc.Verb().GetAt(static_cast<int>(i)), given.verb[i]);
        for (size_t i = 0; i < given.schorn.size(); ++i)
            ApplySection(*doc.Schorn().GetAt(static_cast<int>(i)), given.schorn[i]);
        doc.SKopf().m_Muendung.m_ZetaAustritt.SetValue(given.outletZeta);
        CAufRaum &raum = doc.AufRaum();
        if (given.duct) {
            raum.m_ZuluftArt.SetValue(ZULUFT_VERBLUFT);
            CVerbLuft &d = raum.m_VerbLuft;
            d.m_Laenge.SetValue(given.ductInput.L);
            d.m_QForm.SetValue(0);
            d.m_Durchmesser.SetValue(given.ductInput.d);
            d.m_Rauigkeit.SetValue(given.ductInput.rough);
            d.m_TL.SetValue(given.ductInput.tAir);
            d.ComputeCrossSection();
            d.m_Zeta.ClearAll();
            CZetaEintrag &e = d.m_Zeta.Eintrag(0);
            e.m_Text.SetValue("Formteile");
            e.m_Anzahl.SetValue(1);
            e.m_Zeta.SetValue(given.ductInput.zeta);
        } else {
            raum.m_ZuluftArt.SetValue(ZULUFT_HEIZRAUM);
            raum.m_Pl.SetValue(given.pBEntered);
        }
        if (more)
            more(doc);
        CSingleCalculation(doc, data).CalculateSingle();
    }
    const CErgebnis *Record(int code) const {
        const int i = doc.SKopf().FindErgebnis(code);
        return i >= 0 ? doc.SKopf().m_Ergebnisse.GetAt(i) : nullptr;
    }
    DocumentTestEnv env{"[Global]\r\nDinKorrektur=1\r\n"};
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
    CSingleCalcData data;
};

const InstallationInput &GasBoiler() {
    // 20 kW natural-gas boiler with a burner fan, needing no draught of its own; steel
    // connecting piece, one insulated chimney section inside the house
    static const InstallationInput given{"gas boiler with burner fan",
                                         0,
                                         0.11,
                                         {0.0095, 140.0, 9.0, 0.0, 0.0},
                                         {0.0035, 90.0, 8.0, 0.0, 0.0},
                                         false,
                                         {{1.2, 0.6, 0.11, 0.001, 0.001, 0.0, 1.2, Zone::Room}},
                                         {{9.0, 9.0, 0.11, 0.04, 0.001, 0.35, 0.0, Zone::Room}},
                                         1.0,
                                         false,
                                         {}};
    return given;
}

const InstallationInput &OilBoiler() {
    // 27 kW oil boiler, chimney of three sections: in the heated house, through the cold
    // attic, above the roof; the boiler tolerates at most 35 Pa (13 Pa at its lowest load)
    static const InstallationInput given{"oil boiler over three sections",
                                         6,
                                         0.14,
                                         {0.0117, 170.0, 12.5, 10.0, 35.0},
                                         {0.0065, 120.0, 11.0, 6.0, 13.0},
                                         true,
                                         {{1.5, 0.5, 0.14, 0.001, 0.001, 0.0, 1.0, Zone::Room}},
                                         {{3.0, 3.0, 0.14, 0.05, 0.002, 0.30, 0.0, Zone::Room},
                                          {4.0, 4.0, 0.14, 0.05, 0.002, 0.45, 0.0, Zone::Cold},
                                          {2.0, 2.0, 0.14, 0.05, 0.002, 0.50, 0.0, Zone::Outdoors}},
                                         2.0,
                                         false,
                                         {}};
    return given;
}

const InstallationInput &PelletStove() {
    // 8 kW pellet stove on an insulated stainless chimney outside the wall, with a cap of
    // zeta 1.0 at its outlet; its room takes the combustion air through a 4 m duct; the stove
    // tolerates at most 30 Pa (20 Pa at its lowest load)
    static const InstallationInput given{"pellet stove with a supply duct",
                                         13,
                                         0.10,
                                         {0.0075, 160.0, 11.0, 12.0, 30.0},
                                         {0.0035, 110.0, 8.0, 6.0, 20.0},
                                         true,
                                         {{1.5, 0.5, 0.10, 0.001, 0.001, 0.0, 1.5, Zone::Room}},
                                         {{7.0, 7.0, 0.10, 0.03, 0.001, 0.40, 0.0, Zone::Outdoors}},
                                         0.0,
                                         true,
                                         {4.0, 0.08, 0.001, 1.5, 15.0, 0.9},
                                         1.0};
    return given;
}

void Compare(const InstallationInput &given) {
    SCOPED_TRACE(given.name);
    ShippedFuels fuels;
    ProgramRun run(given);
    for (const auto &b : run.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    ASSERT_TRUE(run.doc.IsCalculated());
    const en13384::Installation inst = ModelOf(given);
    const bool verbose = std::getenv("ORV_SHOW_COMPARISON") != nullptr;

    struct Case {
        short code;
        const LoadInput &load;
        bool max;
    };
    std::vector<Case> cases{{1, given.full, false}, {2, given.part, false}};
    if (given.maxDraught) {
        cases.push_back({129, given.full, true});
        cases.push_back({130, given.part, true});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const CErgebnis *r = run.Record(c.code);
        ASSERT_NE(r, nullptr);
        const en13384::Result m =
            en13384::Evaluate(inst, {c.load.m, c.load.tW, c.load.co2, c.load.pW, c.load.pWmax}, c.max);
        if (verbose)
            std::printf("%s case %d: P_Z %.3f/%.3f P_Ze %.3f/%.3f P_B %.3f/%.3f T_ob %.2f/%.2f "
                        "T_iob %.2f/%.2f T_g %.2f/%.2f (program/model)\n",
                        given.name, c.code, r->m_Pz, m.pZ, r->m_Pze, m.pZe, r->m_PB, m.pB, r->m_Tob, m.tob,
                        r->m_Tiob, m.tiob, r->m_Tg, m.tg);
        EXPECT_NEAR(r->m_Pz, m.pZ, 0.5);
        EXPECT_NEAR(r->m_Pze, m.pZe, 0.5);
        EXPECT_NEAR(r->m_PB, m.pB, 0.5);
        if (c.max) {
            EXPECT_EQ(r->m_Bedingung[BED_MAXZUG] != 0, m.maxOk);
            continue;
        }
        EXPECT_NEAR(r->m_Tob, m.tob, 3.0);
        EXPECT_NEAR(r->m_Tiob, m.tiob, 3.0);
        EXPECT_EQ(r->m_Bedingung[BED_DRUCK] != 0, m.pressureOk);
        EXPECT_EQ(r->m_Bedingung[BED_MINDRUCK] != 0, m.supplyOk);
        EXPECT_EQ(r->m_Bedingung[BED_TEMPERATUR] != 0, m.temperatureOk);
    }
}

} // namespace

TEST(IndependentCheck, GasBoilerWithBurnerFan) {
    Compare(GasBoiler());
}

// A liner in a shaft: the gas boiler's chimney as a 1 mm stainless liner (the shipped system 1)
// of 0.11 m in a round shaft of 0.20 m whose wall gives 0.2 m2K/W over 0.1 m. The wall by
// hand, layer by layer R_n = D_h/D R: the steel 0.0001; the annular gap of (0.20 - 0.112)/2 =
// 0.044 m of still air by the air-layer formula at the inner wall's temperature theta,
// R = 0.1165 - 0.000488 theta + 6.5e-7 theta^2 + (4.36 - 0.0351 theta + 8.2e-5 theta^2) s
// - (58 - 0.46 theta + 0.0011 theta^2) s^2, counted 0.11/0.112 of it; the shaft 0.11/0.20 0.2 =
// 0.110. The model takes theta as the mean of its own inner wall at the outlet and of the wall
// at the inlet (estimated with the same share of the drop to the room), three rounds.
TEST(IndependentCheck, LinerInAShaftWithItsAirGap) {
    auto air = [](double theta) {
        const double s = 0.044;
        const double R = 0.1165 - 0.000488 * theta + 6.5e-7 * theta * theta +
                         (4.36 - 0.0351 * theta + 8.2e-5 * theta * theta) * s -
                         (58.0 - 0.46 * theta + 0.0011 * theta * theta) * s * s;
        return 0.11 / 0.112 * std::round(R * 1000.0) / 1000.0;
    };
    InstallationInput given = GasBoiler();
    given.name = "liner in a shaft";
    given.schorn[0].wall = 0.145;
    ShippedFuels fuels;
    ProgramRun run(given, [](COrvalinDoc &doc) {
        doc.AufBauE().m_Config.SetValue(0x10000110);
        CSchorn &s = *doc.Schorn().GetAt(0);
        s.m_WandArt.SetValue(6);
        s.m_SchichtModus.SetValue(1);
        double a = 0, b = 0, c = 0;
        s.m_Wand.SetLayerMaterialByNr(1, 0, &a, &b, &c, 0);
        PutIntoRoundShaft(s, 0.001);
        s.SetAirGapLayer();
    });
    for (const auto &b : run.env.ui.boxes)
        ADD_FAILURE() << b.text.c_str();
    ASSERT_TRUE(run.doc.IsCalculated());
    const CSchorn &s = *run.doc.Schorn().GetAt(0);
    ASSERT_EQ(s.m_Wand.m_Schicht[3].m_nLuft, 1);
    EXPECT_NEAR(s.m_Wand.m_Schicht[3].m_Dicke.GetValue(), 0.044, 1e-9);
    for (const auto &[code, load] : {std::pair<short, LoadInput>{1, given.full}, {2, given.part}}) {
        SCOPED_TRACE(code);
        const CErgebnis *r = run.Record(code);
        ASSERT_NE(r, nullptr);
        InstallationInput byHand = given;
        double theta = 100.0;
        en13384::Result m;
        for (int round = 0; round < 3; ++round) {
            byHand.schorn[0].Rw = 0.0001 + air(theta) + 0.110;
            m = en13384::Evaluate(ModelOf(byHand), {load.m, load.tW, load.co2, load.pW, load.pWmax}, false);
            // the inner wall's share of the drop to the room's 20 degC, from the outlet; the wall
            // at the inlet as if the gas entered at the boiler's temperature; theta their mean
            const double share = (m.tob - m.tiob) / (m.tob - 20.0);
            theta = (load.tW - (load.tW - 20.0) * share + m.tiob) / 2.0;
        }
        EXPECT_NEAR(r->m_Pz, m.pZ, 0.5);
        EXPECT_NEAR(r->m_Pze, m.pZe, 0.5);
        EXPECT_NEAR(r->m_Tob, m.tob, 3.0);
        EXPECT_NEAR(r->m_Tiob, m.tiob, 3.0);
        EXPECT_EQ(r->m_Bedingung[BED_TEMPERATUR] != 0, m.temperatureOk);
    }
}

// The largest draught of the model itself for both loads of an installation.
std::array<bool, 2> MaxDraughtVerdicts(const InstallationInput &given) {
    const en13384::Installation inst = ModelOf(given);
    std::array<bool, 2> ok{};
    int i = 0;
    for (const LoadInput &l : {given.full, given.part})
        ok[static_cast<size_t>(i++)] = en13384::Evaluate(inst, {l.m, l.tW, l.co2, l.pW, l.pWmax}, true).maxOk;
    return ok;
}

// The oil boiler exceeds its largest draught at both loads: at nominal load by 1.6 Pa, which
// the surroundings of the outside air and the safety margins once turned into a pass.
TEST(IndependentCheck, OilBoilerOverThreeSections) {
    Compare(OilBoiler());
    EXPECT_EQ(MaxDraughtVerdicts(OilBoiler()), (std::array<bool, 2>{false, false}));
}

// The pellet stove's chimney outdoors keeps within its largest draught at both loads.
TEST(IndependentCheck, PelletStoveWithASupplyDuct) {
    Compare(PelletStove());
    EXPECT_EQ(MaxDraughtVerdicts(PelletStove()), (std::array<bool, 2>{true, true}));
}

// The gas constant, heat capacity and density a section carries, for one fuel of each group of
// the shipped table, dry and condensing, against the formulas worked with the table's
// coefficients typed in here: R = 288 (1 + f_R sigma), c_p as the fuel's polynomial,
// rho = p_L / (R T_m). The appliance refers to its fuel by row: the number goes through the
// loaded list (fuel numbers and rows differ from number 2 on).
TEST(IndependentCheck, GasConstantHeatCapacityAndDensityOfEachFuelGroup) {
    struct FuelCase {
        int number;
        double fRDry, fRWet, c0, c1, c2, c3;
    };
    const FuelCase fuels[] = {
        {11, -0.0001, -0.0013, 14.0, 0.018, -0.000016, 0.0106}, // group 1: log wood
        {13, -0.0009, -0.0014, 11.5, 0.017, -0.000017, 0.0093}, // group 2: pellets
        {6, -0.0001, -0.0004, 12.6, 0.018, -0.000019, 0.0095},  // group 3: heating oil EL
        {0, 0.0034, 0.0012, 23.1, 0.021, -0.000021, 0.0148},    // group 4: natural gas
    };
    const double sigma = 10.0;
    const double pL = 97000.0 * std::exp(-9.81 * 325.0 / (288.0 * 288.15));
    for (const FuelCase &f : fuels) {
        for (bool wet : {false, true}) {
            SCOPED_TRACE(f.number * 10 + wet);
            ShippedFuels shipped;
            InstallationInput given = GasBoiler();
            given.fuelNumber = f.number;
            given.full = {0.009, wet ? 45.0 : 180.0, sigma, 0.0, 0.0};
            given.part = given.full;
            ProgramRun run(given, [wet](COrvalinDoc &doc) { doc.AufBauE().m_Feuchte.SetValue(wet ? 1 : 0); });
            ASSERT_EQ(run.doc.Waerme().GetAt(0)->Brennstoff().nBrstNr, f.number);
            const CRechnen &rec = *run.doc.Schorn().GetAt(0)->GetRechnenV(0);
            ASSERT_EQ(rec.m_Zustand, wet ? 2 : 1);
            const double R = 288.0 * (1.0 + (wet ? f.fRWet : f.fRDry) * sigma);
            const double t = rec.m_Tm.GetValue();
            const double cp =
                (1011.0 + 0.05 * t + 0.0003 * t * t + (f.c0 + f.c1 * t + f.c2 * t * t) * sigma) /
                (1.0 + f.c3 * sigma);
            EXPECT_NEAR(rec.m_R.GetValue(), R, 1e-9);
            // heat capacity and density belong to the mean temperature of the last round but
            // one, within 1/1000 K of the last
            EXPECT_NEAR(rec.m_Cp.GetValue(), cp, 1e-3);
            EXPECT_NEAR(rec.m_Rho.GetValue(), pL / (R * (t + 273.15)), 2e-6);
            // the appliance's outlet state carries the same gas
            const CRechnen &w = *run.doc.Waerme().GetAt(0)->GetFaelle(1).GetAt(0);
            const double tw = given.full.tW;
            EXPECT_NEAR(
                w.m_Cp.GetValue(),
                (1011.0 + 0.05 * tw + 0.0003 * tw * tw + (f.c0 + f.c1 * tw + f.c2 * tw * tw) * sigma) /
                    (1.0 + f.c3 * sigma),
                1e-9);
        }
    }
}
