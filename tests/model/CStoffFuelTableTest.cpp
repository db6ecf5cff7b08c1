// The shipped fuel coefficients against the flue gas worked out directly from the fuel's
// composition: complete combustion with dry air at a given CO2 content of the dry flue gas,
// heat capacities of the gases from the NIST Shomate equations (another source than the
// polynomials the coefficients were derived from). The property formulas with the table's
// coefficients must agree within 1 % in mass flow, water-vapour content and heat capacity.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "model/CStoff.h"
#include "support/ShippedData.h"
#include "values/BrstTabelle.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

using namespace orvtest;

namespace {

// NIST Chemistry WebBook, Shomate coefficients A..E (J/(mol K), t = T/1000), by range.
struct Shomate {
    double tMax, a, b, c, d, e;
};
const std::map<std::string, std::vector<Shomate>> kShomate = {
    {"N2",
     {{500, 28.98641, 1.853978, -9.647459, 16.63537, 0.000117},
      {2000, 19.50583, 19.88705, -8.598535, 1.369784, 0.527601}}},
    {"O2",
     {{700, 31.32234, -20.23531, 57.86644, -36.50624, -0.007374},
      {2000, 30.03235, 8.772972, -3.988133, 0.788313, -0.741599}}},
    {"CO2", {{1200, 24.99735, 55.18696, -33.69137, 7.948387, -0.136638}}},
    {"H2O", {{1700, 30.09200, 6.832514, 6.793435, -2.534480, 0.082139}}},
    {"SO2", {{1200, 21.43049, 74.35094, -57.75217, 16.35534, 0.086731}}},
};

double CpMolar(const std::string &gas, double tCelsius) {
    if (gas == "Ar")
        return 20.786;
    const double T = tCelsius + 273.15, t = T / 1000;
    for (const Shomate &s : kShomate.at(gas))
        if (T <= s.tMax)
            return s.a + s.b * t + s.c * t * t + s.d * t * t * t + s.e / (t * t);
    ADD_FAILURE() << gas << " above its range";
    return 0;
}

const std::map<std::string, double> kMolarMass = {{"N2", 28.014},  {"O2", 31.998},  {"CO2", 44.009},
                                                  {"H2O", 18.015}, {"SO2", 64.064}, {"Ar", 39.948}};
// dry air by volume (its CO2 counted with the nitrogen)
constexpr double kAirO2 = 0.2095, kAirN2 = 0.7812, kAirAr = 0.0093;

// One kg of fuel: moles of its elements and water, its net heating value.
struct Fuel {
    double c = 0, h = 0, o = 0, n = 0, s = 0, water = 0; // mol
    double huMJkg = 0;
};

// Erdgas H as shipped: CH4 88.5, C2H6 6.5, C3H8 1.5, C4H10 0.5, CO2 1.5, N2 1.5 % by volume;
// net heating values of EN ISO 6976 (kJ/mol).
Fuel NaturalGas() {
    struct Part {
        double share, c, h, o, n, lhv;
    };
    const Part parts[] = {{88.5, 1, 4, 0, 0, 802.69}, {6.5, 2, 6, 0, 0, 1428.84}, {1.5, 3, 8, 0, 0, 2043.37},
                          {0.5, 4, 10, 0, 0, 2657.6}, {1.5, 1, 0, 2, 0, 0},       {1.5, 0, 0, 0, 2, 0}};
    double grams = 0; // per mol of gas
    for (const Part &p : parts)
        grams += p.share / 100 * (p.c * 12.011 + p.h * 1.008 + p.o * 15.999 + p.n * 14.007);
    const double molPerKg = 1000 / grams;
    Fuel f;
    for (const Part &p : parts) {
        const double mol = p.share / 100 * molPerKg;
        f.c += p.c * mol;
        f.h += p.h * mol;
        f.o += p.o * mol;
        f.n += p.n * mol;
        f.huMJkg += p.lhv * mol / 1000;
    }
    return f;
}

// Log wood with 20 % water as shipped (% by mass): C 40, H 4.8, O 34.64, N 0.16, S 0.02,
// ash 0.38; heating value by Boie.
Fuel Wood() {
    const double C = 0.40, H = 0.048, O = 0.3464, N = 0.0016, S = 0.0002, W = 0.20;
    Fuel f;
    f.c = C * 1000 / 12.011;
    f.h = H * 1000 / 1.008;
    f.o = O * 1000 / 15.999;
    f.n = N * 1000 / 14.007;
    f.s = S * 1000 / 32.06;
    f.water = W * 1000 / 18.015;
    f.huMJkg = 34.8 * C + 93.9 * H + 10.46 * S + 6.28 * N - 10.8 * O - 2.45 * W;
    return f;
}

// The flue gas of one kg of fuel burnt with so much dry air that the dry gas holds sigma % CO2.
struct FlueGas {
    std::map<std::string, double> mol;
    double massKg = 0;
};

FlueGas Burn(const Fuel &f, double sigma) {
    const double o2Needed = f.c + f.h / 4 + f.s - f.o / 2;
    const double stoichAir = o2Needed / kAirO2;
    const double n2Stoich = f.n / 2 + kAirN2 * stoichAir, arStoich = kAirAr * stoichAir;
    const double dryStoich = f.c + f.s + n2Stoich + arStoich;
    const double excessAir = 100 * f.c / sigma - dryStoich; // mol of air beyond stoichiometry
    FlueGas g;
    g.mol = {{"CO2", f.c},
             {"SO2", f.s},
             {"H2O", f.h / 2 + f.water},
             {"N2", n2Stoich + kAirN2 * excessAir},
             {"Ar", arStoich + kAirAr * excessAir},
             {"O2", kAirO2 * excessAir}};
    for (const auto &[gas, n] : g.mol)
        g.massKg += n * kMolarMass.at(gas) / 1000;
    return g;
}

class CStoffFuelTableTest : public testing::Test {
protected:
    CStoffFuelTableTest() {
        std::copy(std::begin(g_BrstTabelle), std::end(g_BrstTabelle), saved);
        last = g_BrstLetzterIndex;
        db.OpenAll();
        db.BRST->LoadFuelTable(0);
    }
    ~CStoffFuelTableTest() override {
        db.CloseAll();
        std::copy(std::begin(saved), std::end(saved), g_BrstTabelle);
        g_BrstLetzterIndex = last;
    }

    ShippedDataFolder folder;
    CDatenbank db;
    BRSTSATZ saved[BRST_MAX_SAETZE];
    int16_t last;
};

TEST_F(CStoffFuelTableTest, PropertiesAgreeWithTheCompositionWithinOnePercent) {
    struct Case {
        const char *name;
        int fuelNumber;
        Fuel fuel;
        double sigma; // CO2 of the dry flue gas, %
    };
    const Case cases[] = {{"Erdgas", 0, NaturalGas(), 9.0}, {"Holz", 11, Wood(), 10.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int index = db.BRST->FindFuelIndex(c.fuelNumber);
        const BRSTSATZ &row = g_BrstTabelle[index];
        ASSERT_EQ(row.nBrstNr, c.fuelNumber);
        const FlueGas g = Burn(c.fuel, c.sigma);

        // mass flow per kW of firing output: fuel of 1/Hu g/s and its flue gas
        const double massDirect = g.massKg / c.fuel.huMJkg; // g/s per kW
        const double massTable = row.dFM1 / c.sigma + row.dFM2;
        EXPECT_NEAR(massTable / massDirect, 1.0, 0.01);

        // water vapour: the fuel's own, plus the 1.1 points the formula gives the air's moisture
        double molTotal = 0;
        for (const auto &[gas, n] : g.mol)
            molTotal += n;
        const double waterDirect = 100 * g.mol.at("H2O") / molTotal + 1.1;
        CStoff stoff;
        stoff.CalcWaterVapourContent(index, c.sigma);
        EXPECT_NEAR(stoff.m_SigmaH2O.GetValue() / waterDirect, 1.0, 0.01);

        for (double t : {50.0, 250.0}) {
            SCOPED_TRACE(t);
            double heat = 0; // J/K for the flue gas of one kg of fuel
            for (const auto &[gas, n] : g.mol)
                heat += n * CpMolar(gas, t);
            const double cpDirect = heat / g.massKg; // J/(kg K)
            stoff.CalcHeatCapacity(t, c.sigma, row.dFC0, row.dFC1, row.dFC2, row.dFC3);
            EXPECT_NEAR(stoff.m_Cp.GetValue() / cpDirect, 1.0, 0.01);
        }
    }
}

} // namespace
