#!/usr/bin/env python3
"""Two whole single-occupancy projects worked out from the EN 13384-1 formulas, without the
program's code: heat generator -> connecting piece -> chimney section -> outlet, full and part
load, each in the temperature condition (S_H = 1, surrounding temperature of the zone) and the
pressure condition (S_H of the basic data, outside air T_L).

  1  gas boiler at negative pressure, dry chimney
  2  condensing boiler at positive pressure, wet chimney

Printed per project and load: outlet temperatures T_o of both sections (both conditions), the
inner-wall temperature at the chimney outlet T_iob, P_Z and P_Ze (negative pressure) or P_ZO and
P_ZOe (positive pressure) and the two verdicts.

Run: python3 single_projects.py
"""
import math
import sys

DEBUG = '-v' in sys.argv

G = 9.81
R_L = 288.0
GEO_H, T_L = 325.0, 15.0
S_E, S_H = 1.5, 0.5
T_ROOM, T_OUT_DRY, T_OUT_WET = 20.0, -5.0, 0.0
P_L = 97000.0 * math.exp(-G * GEO_H / (R_L * (T_L + 273.15)))
RHO_L = P_L / (R_L * (T_L + 273.15))

# test fuel: f_R (dry, condensing), f_w, heat-capacity coefficients
FR_OK, FR_MK, F_W = 0.0045, 0.0041, 44.0
# limit increment of the fuel above the dew point in dry operation: f_s1 + f_s2 ln 2
F_S1, F_S2 = 3.0, 1.5
TG_ADD = F_S1 + F_S2 * math.log(2.0)
FC = (3.3, 0.014, -0.0000054, 0.0125)


def colebrook(re, dh, r):
    psi = 0.02
    for _ in range(100):
        psi_new = (-2.0 * math.log10(2.51 / (re * math.sqrt(psi)) + r / (3.71 * dh))) ** -2
        if abs(psi_new - psi) < 1e-12:
            break
        psi = psi_new
    return psi_new


def cp(t, co2):
    c0, c1, c2, c3 = FC
    return (1011.0 + 0.05 * t + 0.0003 * t * t + (c0 + c1 * t + c2 * t * t) * co2) / (1.0 + c3 * co2)


def h2o(co2):
    return 100.0 / (1.0 + F_W / co2) + 1.1


def dew_point(co2):
    pd = h2o(co2) / 100.0 * P_L
    return 4077.9 / (23.6448 - math.log(pd)) - 236.67


def gas_constant(co2, condensing):
    return (1.0 + (FR_MK if condensing else FR_OK) * co2) * R_L


def section(sec, m, co2, te, tu, sh, a_prev, wet, tu_wall, temperature_condition, condensing=False):
    """Mean-temperature iteration of one section; returns its outlet values and pressures."""
    dh, L = sec["dh"], sec["L"]
    A, U = math.pi * dh * dh / 4.0, math.pi * dh
    tp = dew_point(co2)
    # the operating state (dry or condensing) is decided on the temperature condition; the
    # pressure condition works with the gas constant of that state
    R = gas_constant(co2, condensing)
    tm = te
    tdw = te
    for _ in range(100):
        if temperature_condition and wet:
            condensing = tp > tdw
            R = gas_constant(co2, condensing)
        rho = P_L / (R * (tm + 273.15))
        w = m / (A * rho)
        eta = 15e-6 + 47e-9 * tm - 20e-12 * tm * tm
        # below 0.5 m/s the heat transfer is worked out with 0.5 m/s, below Re 2300 with 2300
        re = max(max(w, 0.5) * dh * rho / eta, 2300.0)
        lam = 0.0223 + 0.000065 * tm
        c = cp(tm, co2)
        pr = eta * c / lam
        psi, psi0 = colebrook(re, dh, sec["rough"]), colebrook(re, dh, 0.0)
        nu = (psi / psi0) ** 0.67 * 0.0214 * (re ** 0.8 - 100.0) * pr ** 0.4 * (1.0 + (dh / L) ** 0.67)
        alpha_i = nu * lam / dh
        k = 1.0 / (1.0 / alpha_i + sh * (sec["rw"] + dh / (sec["dha"] * sec["alpha_a"])))
        K = k * U * L / (m * c)
        tm_new = tu + (te - tu) / K * (1.0 - math.exp(-K))
        to = tu + (te - tu) * math.exp(-K)
        tiob = to - (to - tu_wall) * k / alpha_i
        tdw = tiob
        if abs(tm_new - tm) < 1e-9:
            tm = tm_new
            break
        tm = tm_new
    rho_m = P_L / (R * (tm + 273.15))
    w_m = m / (A * rho_m)
    rho_e = P_L / (R * (te + 273.15))
    rho_o = P_L / (R * (to + 273.15))
    p_fric = (psi * L / dh + sec["zeta"]) * rho_m / 2.0 * w_m * w_m
    p_g = rho_o * (m / (A * rho_o)) ** 2 / 2.0 - rho_e * (m / (a_prev * rho_e)) ** 2 / 2.0
    p_r = S_E * p_fric + (S_E if p_g > 0 else 1.0) * p_g
    p_h = (RHO_L - rho_m) * G * sec["H"]
    return dict(To=to, Tiob=tiob, PH=p_h, PR=p_r, PG=p_g, Tp=tp, A=A, condensing=condensing)


def project(name, v, s, loads, wet, overpressure):
    tu_out = T_OUT_WET if wet else T_OUT_DRY
    print(name)
    for load, (m, tw, co2, pw) in loads.items():
        a_w = v["a_stutzen"]
        vt = section(v, m, co2, tw, T_ROOM, 1.0, a_w, wet, T_ROOM, True)
        st = section(s, m, co2, vt["To"], T_ROOM, 1.0, vt["A"], wet, tu_out, True)
        vp = section(v, m, co2, tw, T_L, S_H, a_w, wet, T_L, False, vt["condensing"])
        sp = section(s, m, co2, vp["To"], T_L, S_H, vp["A"], wet, tu_out, False, st["condensing"])
        tg = 0.0 if wet else st["Tp"] + TG_ADD
        if DEBUG:
            print("   ", {k: round(x, 4) for k, x in vp.items()}, {k: round(x, 4) for k, x in sp.items()})
            print("   ", {k: round(x, 4) for k, x in vt.items()}, {k: round(x, 4) for k, x in st.items()})
        if overpressure:
            pzo = sp["PR"] - sp["PH"]
            pzoe = pw - (vp["PR"] - vp["PH"])
            ok_p = pzo <= pzoe
            p = f"PZO={pzo:.4f} PZOe={pzoe:.4f}"
        else:
            pz = sp["PH"] - sp["PR"]
            pze = pw + vp["PR"] - vp["PH"]
            ok_p = pz >= pze
            p = f"PZ={pz:.4f} PZe={pze:.4f}"
        print(f"  {load}: V.To T={vt['To']:.4f} P={vp['To']:.4f}  S.To T={st['To']:.4f} P={sp['To']:.4f}  "
              f"S.Tiob T={st['Tiob']:.4f}  Tg={tg:.4f}  {p}  pressure={'ok' if ok_p else 'fails'} "
              f"temperature={'ok' if st['Tiob'] >= tg else 'fails'}")


def round_pipe(d, s):
    return dict(dh=d, dha=d + 2.0 * s)


if __name__ == "__main__":
    # 1: connecting piece 2 m (1 m rise), round 0.15 m, 1/Λ 0.12, ζ 0.5; chimney 6 m, round 0.15 m,
    # 1/Λ 0.5, wall 0.051 m; all in the building (20 °C), outlet at -5 °C
    v1 = dict(round_pipe(0.15, 0.001), L=2.0, H=1.0, rough=0.001, rw=0.12, alpha_a=8.0, zeta=0.5,
              a_stutzen=math.pi * 0.15 ** 2 / 4.0)
    s1 = dict(round_pipe(0.15, 0.051), L=6.0, H=6.0, rough=0.0015, rw=0.5, alpha_a=8.0, zeta=0.0)
    project("project 1", v1, s1, {"full": (0.02, 200.0, 9.0, 10.0), "part": (0.01, 130.0, 7.0, 5.0)},
            wet=False, overpressure=False)
    # 2: condensing boiler, 0.10 m plastic pipes; connecting piece 1.5 m (0.5 m rise), chimney 8 m
    v2 = dict(round_pipe(0.10, 0.002), L=1.5, H=0.5, rough=0.0001, rw=0.01, alpha_a=8.0, zeta=1.0,
              a_stutzen=math.pi * 0.10 ** 2 / 4.0)
    s2 = dict(round_pipe(0.10, 0.002), L=8.0, H=8.0, rough=0.0001, rw=0.01, alpha_a=8.0, zeta=0.0)
    project("project 2", v2, s2, {"full": (0.011, 60.0, 9.5, 50.0), "part": (0.003, 45.0, 8.5, 20.0)},
            wet=True, overpressure=True)
