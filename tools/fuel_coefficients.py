#!/usr/bin/env python3
"""Derives the flue-gas coefficients of the fuel table from the fuels' compositions.

The flue-gas property formulas of the program take, per fuel:
  mass flow           m [g/s] = (FM1 / s + FM2) * Q_F [kW]           s = CO2 in the dry gas, %
  water vapour        x_H2O [%] = 100 / (FW / s + 1) + 1.1            (1.1: moisture of the air)
  gas constant        R = (1 + FR * s) * R_air                        (FR_OK dry, FR_MK condensing)
  heat capacity       c_p = (1011 + 0.05 t + 0.0003 t^2 + (FC0 + FC1 t + FC2 t^2) s) / (1 + FC3 s)
and the CO2 content of stoichiometric combustion CO2MAX and the net heating value HU (kWh/kg).

Model: complete combustion with dry air (O2 20.95, N2 78.12 (with the air's CO2), Ar 0.93 % by
volume); the excess air follows from s measured in the dry flue gas; the fuel's own water
and the water formed by its hydrogen make up the flue gas' water vapour; ash leaves with the
grate. With these assumptions mass flow and water vapour are exactly of the forms above, and
the heat-capacity form is exact for the stoichiometric products' c_p being quadratic in t
(it is fitted over 0..500 degC). The air term 1011 + 0.05 t + 0.0003 t^2 of the formula is
kept as it is; the fuel's terms are chosen so that the formula gives the products' c_p at
s = CO2MAX.

Heat capacities of the gases: ideal-gas polynomials c_p = a + b T + c T^2 + d T^3 (J/(mol K),
T in K, 273..1800 K) of Moran & Shapiro, Fundamentals of Engineering Thermodynamics, table of
ideal-gas specific heats; argon monatomic 20.786 J/(mol K). Net heating values of the fuel
gases: EN ISO 6976 (25 degC, kJ/mol). Solid and liquid fuels: Boie's formula
Hu [MJ/kg] = 34.8 C + 93.9 H + 10.46 S + 6.28 N - 10.8 O - 2.45 W (mass fractions).

Usage:
  fuel_coefficients.py [composition.csv]            prints the coefficients
  fuel_coefficients.py --check BRST.csv [comp.csv]  exits 1 when BRST.csv differs
  fuel_coefficients.py --write BRST.csv [comp.csv]  rewrites the coefficient columns
  fuel_coefficients.py --selftest                   checks the derivation two ways
"""
import csv
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_COMPOSITION = os.path.join(HERE, "..", "data", "fuel_composition.csv")

# molar masses, g/mol
M = {"C": 12.011, "H": 1.008, "O": 15.999, "N": 14.007, "S": 32.06, "Ar": 39.948}
M["CO2"] = M["C"] + 2 * M["O"]
M["H2O"] = 2 * M["H"] + M["O"]
M["N2"] = 2 * M["N"]
M["O2"] = 2 * M["O"]
M["SO2"] = M["S"] + 2 * M["O"]
M["H2"] = 2 * M["H"]

AIR = {"O2": 0.2095, "N2": 0.7812, "Ar": 0.0093}
M_AIR = sum(x * M[k] for k, x in AIR.items())

# c_p polynomials (J/(mol K)), Moran & Shapiro
CP_POLY = {
    "N2": (28.90, -0.1571e-2, 0.8081e-5, -2.873e-9),
    "O2": (25.48, 1.520e-2, -0.7155e-5, 1.312e-9),
    "CO2": (22.26, 5.981e-2, -3.501e-5, 7.469e-9),
    "H2O": (32.24, 0.1923e-2, 1.055e-5, -3.595e-9),
    "SO2": (25.78, 5.795e-2, -3.812e-5, 8.612e-9),
}


def cp_mol(species, t_c):
    if species == "Ar":
        return 20.786
    a, b, c, d = CP_POLY[species]
    T = t_c + 273.15
    return a + b * T + c * T * T + d * T ** 3


def cp_air_formula(t):
    return 1011.0 + 0.05 * t + 0.0003 * t * t


# fuel gases: atoms (C, H, O, N) and net heating value kJ/mol (EN ISO 6976, 25 degC)
GASES = {
    "CH4": ((1, 4, 0, 0), 802.69),
    "C2H6": ((2, 6, 0, 0), 1428.84),
    "C3H8": ((3, 8, 0, 0), 2043.37),
    "C4H10": ((4, 10, 0, 0), 2657.6),
    "H2": ((0, 2, 0, 0), 241.72),
    "CO2": ((1, 0, 2, 0), 0.0),
    "N2": ((0, 0, 0, 2), 0.0),
}


def number(text):
    text = (text or "").strip()
    return float(text) if text else 0.0


class Fuel:
    """Per kg of fuel: moles (mol) of the fuel's elements, water, and the heating value."""

    def __init__(self, nC, nH, nO, nN, nS, nW, ash_kg, hu_mjkg):
        self.nC, self.nH, self.nO, self.nN, self.nS, self.nW = nC, nH, nO, nN, nS, nW
        self.ash = ash_kg
        self.hu = hu_mjkg

    @staticmethod
    def from_gas(vol):
        if abs(sum(vol.values()) - 100.0) > 0.01:
            raise ValueError("gas composition does not sum to 100 %")
        mol_mass = sum(x / 100 * sum(n * M[e] for n, e in zip(GASES[g][0], "CHON")) for g, x in vol.items())
        scale = 1000.0 / mol_mass  # mol of gas per kg
        atoms = [0.0, 0.0, 0.0, 0.0]
        hu = 0.0
        for g, x in vol.items():
            for i, n in enumerate(GASES[g][0]):
                atoms[i] += n * x / 100 * scale
            hu += GASES[g][1] * x / 100 * scale / 1000.0  # MJ/kg
        return Fuel(atoms[0], atoms[1], atoms[2], atoms[3], 0.0, 0.0, 0.0, hu)

    @staticmethod
    def from_mass(w, hu_override=0.0):
        if abs(sum(w.values()) - 100.0) > 0.01:
            raise ValueError("ultimate analysis does not sum to 100 %")
        f = {k: v / 100 for k, v in w.items()}
        hu = hu_override or (34.8 * f["C"] + 93.9 * f["H"] + 10.46 * f["S"] + 6.28 * f["N"]
                             - 10.8 * f["O"] - 2.45 * f["W"])
        return Fuel(f["C"] * 1000 / M["C"], f["H"] * 1000 / M["H"], f["O"] * 1000 / M["O"],
                    f["N"] * 1000 / M["N"], f["S"] * 1000 / M["S"], f["W"] * 1000 / M["H2O"],
                    f["A"], hu)

    # stoichiometric combustion with dry air, per kg of fuel
    def products(self):
        o2 = self.nC + self.nH / 4 + self.nS - self.nO / 2
        n_air = o2 / AIR["O2"]
        return {
            "CO2": self.nC,
            "H2O": self.nH / 2 + self.nW,
            "SO2": self.nS,
            "N2": self.nN / 2 + AIR["N2"] * n_air,
            "Ar": AIR["Ar"] * n_air,
        }, n_air


def coefficients(fuel):
    p, n_air = fuel.products()
    n_dry = p["CO2"] + p["SO2"] + p["N2"] + p["Ar"]
    m_s = sum(n * M[k] for k, n in p.items()) / 1000.0  # kg per kg fuel
    B = n_dry * M_AIR / 1000.0                          # kg of air of the same moles as the dry products
    A = 100.0 * p["CO2"] * M_AIR / 1000.0               # kg*% : excess air mass is A/s - B
    co2max = 100.0 * p["CO2"] / n_dry
    hu = fuel.hu
    fm1 = A / hu  # per kg fuel -> per kW: fuel flow is 1/hu g/s per kW
    fm2 = (m_s - B) / hu
    fw = 100.0 * p["CO2"] / p["H2O"] if p["H2O"] else 0.0
    fc3 = (m_s - B) / A

    # c_p: the fuel's term P(t) = (m_s c_s(t) - B c_air(t)) / A, fitted quadratic in t
    ts = [5.0 * i for i in range(101)]
    ys = []
    for t in ts:
        heat = sum(n * cp_mol(k, t) for k, n in p.items())  # J/K per kg fuel
        ys.append((heat - B * cp_air_formula(t)) / A)
    fc0, fc1, fc2 = quadratic_fit(ts, ys)

    # gas constant factors: least squares of R/R_air - 1 = f s over s in 0.3..1 CO2MAX
    def r_ratio(s, water_cap=None):
        n_e = 100.0 * p["CO2"] / s - n_dry  # mol of excess air
        n_w = p["H2O"]
        if water_cap is not None:
            dry = n_dry + n_e
            n_w = min(n_w, water_cap / (1 - water_cap) * dry)
        moles = n_dry + n_e + n_w
        mass = (sum(n * M[k] for k, n in p.items() if k != "H2O") + n_w * M["H2O"]) / 1000.0 + n_e * M_AIR / 1000.0
        return moles * M_AIR / 1000.0 / mass

    def fit(cap):
        ss = [co2max * (0.3 + 0.7 * i / 50) for i in range(51)]
        num = sum((r_ratio(s, cap) - 1) * s for s in ss)
        den = sum(s * s for s in ss)
        return num / den

    fr_ok = fit(None)
    # condensing operation: water vapour at most saturation at 45 degC (9.59 kPa of 101.325)
    fr_mk = fit(9.59 / 101.325)
    return {
        "CO2MAX": co2max, "FM1": fm1, "FM2": fm2, "FR_OK": fr_ok, "FR_MK": fr_mk,
        "FC0": fc0, "FC1": fc1, "FC2": fc2, "FC3": fc3, "FW": fw, "HU": hu / 3.6,
    }


def quadratic_fit(xs, ys):
    # normal equations of y = a + b x + c x^2
    s = [sum(x ** k for x in xs) for k in range(5)]
    t = [sum(y * x ** k for x, y in zip(xs, ys)) for k in range(3)]
    m = [[s[0], s[1], s[2]], [s[1], s[2], s[3]], [s[2], s[3], s[4]]]
    return solve3(m, t)


def solve3(m, v):
    def det(a):
        return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
                - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    d = det(m)
    out = []
    for col in range(3):
        mm = [row[:] for row in m]
        for r in range(3):
            mm[r][col] = v[r]
        out.append(det(mm) / d)
    return out


# decimals of the table's columns
DECIMALS = {"CO2MAX": 2, "FM1": 2, "FM2": 3, "FR_OK": 4, "FR_MK": 4, "FC0": 1, "FC1": 3,
            "FC2": 6, "FC3": 4, "FW": 0, "HU": 2}


def formatted(coeffs):
    return {k: "%.*f" % (DECIMALS[k], v) for k, v in coeffs.items()}


def read_compositions(path):
    fuels = {}
    with open(path, encoding="utf-8") as f:
        rows = csv.DictReader(line for line in f if not line.startswith("#"))
        for row in rows:
            nr = int(row["BRSTNR"])
            if row["BASIS"] == "gas":
                fuel = Fuel.from_gas({g: number(row[g]) for g in GASES})
            else:
                fuel = Fuel.from_mass({k: number(row[k]) for k in "C H O N S W A".split()},
                                      number(row["HU_MJKG"]))
            fuels[nr] = fuel
    return fuels


def all_coefficients(path):
    return {nr: formatted(coefficients(f)) for nr, f in read_compositions(path).items()}


def read_table(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    comments = [l for l in lines if l.startswith("#")]
    rows = list(csv.DictReader(l for l in lines if not l.startswith("#")))
    header = next(csv.reader([next(l for l in lines if not l.startswith("#"))]))
    return comments, header, rows


def check(table, comp):
    want = all_coefficients(comp)
    _, _, rows = read_table(table)
    bad = 0
    for row in rows:
        nr = int(row["BRSTNR"])
        if nr not in want:
            continue
        for k, v in want[nr].items():
            if float(row[k]) != float(v):
                print("fuel %d: %s is %s, derivation gives %s" % (nr, k, row[k], v))
                bad += 1
    missing = set(want) - {int(r["BRSTNR"]) for r in rows}
    for nr in sorted(missing):
        print("fuel %d of the composition table is missing in %s" % (nr, table))
        bad += 1
    return bad


def write(table, comp):
    want = all_coefficients(comp)
    comments, header, rows = read_table(table)
    for row in rows:
        nr = int(row["BRSTNR"])
        if nr in want:
            row.update(want[nr])
    with open(table, "w", encoding="utf-8", newline="") as f:
        for c in comments:
            f.write(c + "\n")
        w = csv.DictWriter(f, fieldnames=header, lineterminator="\n")
        w.writeheader()
        w.writerows(rows)


def selftest():
    """Methane given as a gas and as an ultimate analysis; methane by hand."""
    gas = coefficients(Fuel.from_gas({"CH4": 100.0, "C2H6": 0, "C3H8": 0, "C4H10": 0, "H2": 0,
                                      "CO2": 0, "N2": 0}))
    wc = 100 * M["C"] / (M["C"] + 4 * M["H"])
    mass = coefficients(Fuel.from_mass({"C": wc, "H": 100 - wc, "O": 0, "N": 0, "S": 0, "W": 0, "A": 0},
                                       802.69 / (M["C"] + 4 * M["H"])))
    failures = 0
    for k in gas:
        if abs(gas[k] - mass[k]) > 1e-9 * max(1.0, abs(gas[k])):
            print("two ways differ in %s: %r %r" % (k, gas[k], mass[k]))
            failures += 1
    # by hand: CH4 + 2 O2 + 2 (N2 + Ar)/O2 of air -> CO2 + 2 H2O + ...
    inert = 2 * (AIR["N2"] + AIR["Ar"]) / AIR["O2"]
    hand = {"CO2MAX": 100 / (1 + inert), "FW": 50.0}
    m_ch4 = M["C"] + 4 * M["H"]
    hu = 802.69 / m_ch4  # MJ/kg
    hand["FM1"] = 100 * M_AIR / m_ch4 / hu
    # products weigh the methane and all of its air; the dry products as air weigh (1 + inert) moles
    hand["FM2"] = (m_ch4 + 2 / AIR["O2"] * M_AIR - (1 + inert) * M_AIR) / m_ch4 / hu
    for k, v in hand.items():
        if abs(gas[k] - v) > 1e-9 * max(1.0, abs(v)):
            print("methane by hand: %s %r, derivation %r" % (k, v, gas[k]))
            failures += 1
    print("selftest: %s" % ("ok" if failures == 0 else "%d failures" % failures))
    return failures


def main(argv):
    if len(argv) > 1 and argv[1] == "--selftest":
        return 1 if selftest() else 0
    if len(argv) > 2 and argv[1] in ("--check", "--write"):
        comp = argv[3] if len(argv) > 3 else DEFAULT_COMPOSITION
        if argv[1] == "--write":
            write(argv[2], comp)
            return 0
        bad = check(argv[2], comp)
        print("%s: %s" % (argv[2], "agrees with the derivation" if bad == 0 else "%d differences" % bad))
        return 1 if bad else 0
    comp = argv[1] if len(argv) > 1 else DEFAULT_COMPOSITION
    cols = list(DECIMALS)
    print("BRSTNR," + ",".join(cols))
    for nr, c in sorted(all_coefficients(comp).items()):
        print("%d,%s" % (nr, ",".join(c[k] for k in cols)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
