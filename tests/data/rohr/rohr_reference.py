#!/usr/bin/env python3
"""Reference values for the pipe-section tests, worked out from the EN 13384-1 formulas
of the calculation (properties, heat transmission, cooling, inner wall temperature,
condensation length, pressures) without the program's code.

Two fixture sections, each for the temperature condition (surrounding temperature of the
zones, S_H = 1) and the pressure condition (surrounding temperature of the state, S_H of
the basic data):
  A  connecting piece, round 0.15 m, wall given by its resistance, dry operation
  B  chimney section, round 0.20 m, wall of two layers (steel and insulation), wet
     operation with a flue gas below its dew point at the inner wall
  C  the section of B planned for dry operation (condensation length below L)

Run: python3 rohr_reference.py   (prints the numbers the C++ test expects)
"""
import math

# ------------------------------------------------------------------ basic data and fuel
GEO_H = 325.0
T_L = 15.0           # outside air temperature, air case 0
R_L = 288.0          # gas constant of air
S_E = 1.5
S_H = 0.5
RE_MIN = 2300.0
T_ROOM, T_WARM, T_COLD, T_OUT, T_OUT_WET = 20.0, 15.0, 5.0, -5.0, 0.0

FR_OK, FR_MK, FS1, FS2 = 0.0045, 0.0041, 3.0, 1.5
FC = (3.3, 0.014, -0.0000054, 0.0125)

P_L = 97000.0 * math.exp(-9.81 * GEO_H / (R_L * (T_L + 273.15)))


def round_to(x, n):
    p = x * n
    r = math.trunc(p - 0.5) if x < 0 else math.trunc(p + 0.5)
    return r / n


def colebrook(re, dh, r):
    re = max(re, 2300.0)
    psi, prev = 0.00002, 0.0
    for _ in range(50):
        if round_to(psi, 100000.0) == round_to(prev, 100000.0):
            break
        prev = psi
        x = -2.0 * math.log10(2.51 / (re * math.sqrt(psi)) + r / (3.71 * dh))
        psi = 1.0 / (x * x)
    return psi


def cp_gas(t, co2):
    c0, c1, c2, c3 = FC
    return (1011.0 + 0.05 * t + 0.0003 * t * t + (c0 + c1 * t + c2 * t * t) * co2) / (1.0 + c3 * co2)


def dew_point(sigma_h2o):
    pd = sigma_h2o / 100.0 * P_L
    return 4077.9 / (23.6448 - math.log(pd)) - 236.67


def layered_wall(dh, layers):
    """Thermal resistance of round layers (thickness, conductivity) and their thickness."""
    d, total, s_sum = dh, 0.0, 0.0
    for s, lam in layers:
        total += round_to(dh / (2.0 * lam) * math.log((d + 2.0 * s) / d), 10000)
        d += 2.0 * s
        s_sum += s
    return total, s_sum


def section(sec, state, tu, sh, temperature_condition):
    """The thermal iteration of one record, then the inlet/outlet values and pressures."""
    L, dh, rough = sec["L"], sec["dh"], sec["rough"]
    A = math.pi * dh * dh / 4.0
    U = math.pi * dh
    rw, s = sec["rw"], sec["s"]
    dha = dh + 2.0 * s
    alpha_a = sec["alpha_a"]
    m = state["m"]
    te = state["T"]
    co2 = state["co2"]
    wet = sec["wet"]
    tp = dew_point(state["h2o"])
    # gas constant: dry or condensing operation decided on the temperature condition
    R = state["R"]
    zustand = 1
    if temperature_condition:
        zustand = 2 if (wet and tp > te) else 1
        R = (1.0 + (FR_OK if zustand == 1 else FR_MK) * co2) * R_L
    r_in = R
    tm, tdw = te, te
    k = 0.0
    tiob = 0.0
    lk = L
    for rnd in range(26):
        t_old = tm
        if temperature_condition:
            z = 2 if (wet and tp > tdw) else 1
            if z != zustand:
                zustand = z
                R = (1.0 + (FR_OK if zustand == 1 else FR_MK) * co2) * R_L
                r_in = R
        rho = P_L / (R * (tm + 273.15))
        w = m / (A * rho)
        eta = 15e-6 + 47e-9 * tm - 20e-12 * tm * tm
        re = max(w, 0.5) * dh * rho / eta
        if re < RE_MIN:
            re = RE_MIN
        cp = cp_gas(tm, co2)
        lam = 0.0223 + 0.000065 * tm
        pr = eta * cp / lam
        psi = colebrook(re, dh, rough)
        psi0 = colebrook(re, dh, 0.0)
        nu = (psi / psi0) ** 0.67 * 0.0214 * (re ** 0.8 - 100.0) * pr ** 0.4 * (1.0 + (dh / L) ** 0.67)
        alpha_i = nu * lam / dh
        k = 1.0 / (1.0 / alpha_i + sh * (dh / (dha * alpha_a) + rw))
        K = k * U * L / (m * cp)
        tm = tu + (te - tu) * (1.0 - math.exp(-K)) / K
        to = tu + (te - tu) * math.exp(-K)
        a_ob = 23.0 if sec["l_frei"] != 0.0 else 8.0
        k_ob = 1.0 / (1.0 / alpha_i + sh * (dh / (dha * a_ob) + rw))
        t_wall = sec["t_wall"](tu)
        tiob = to - (to - t_wall) * k_ob / alpha_i
        tdw = tiob
        # condensation length: where the inner wall reaches its limit
        tg = 0.0 if wet else tp
        h = k / alpha_i
        tq = (tg - h * (t_wall if temperature_condition else tu)) / (1.0 - h)
        ll = (te - tu) / (tq - tu)
        lk = m * cp / (U * k) * math.log(ll) if ll > 0 else L
        lk = min(max(lk, 0.0), L)
        if round_to(t_old, 1000) == round_to(tm, 1000) or rnd >= 25:
            break
    rho_e = P_L / r_in / (te + 273.15)
    w_e = m / state["A_prev"] / rho_e
    rho_a = P_L / R / (to + 273.15)
    w_a = m / A / rho_a
    # pressures (the pressure pass reads the record of the condition)
    p_reib = (psi * L / dh + sec["zeta"]) * rho / 2.0 * w * w
    p_g = rho_a * w_a ** 2 / 2.0 - rho_e * w_e ** 2 / 2.0
    p_r = S_E * p_reib + (S_E if p_g > 0 else 1.0) * p_g
    p_h = (state["rho_luft"] - rho) * 9.81 * sec["H"]
    return dict(To=to, Tm=tm, Tiob=tiob, PH=p_h, PR=p_r, Zustand=zustand, Tp=tp, Lk=lk, R=R, k=k)


STATE = dict(m=0.02, T=200.0, co2=9.0, h2o=18.0, R=(1.0 + FR_OK * 9.0) * R_L, rho_luft=1.13)
TU_P = -10.0

# A: connecting piece in the installation room, wall 1/Λ = 0.12 entered, 0.001 m thick
A_SEC = dict(L=2.0, H=1.0, dh=0.15, rough=0.001, rw=0.12, s=0.001, alpha_a=8.0, zeta=0.5, wet=False,
             l_frei=0.0, t_wall=lambda tu: tu)
A_TU = T_ROOM
# B: chimney section, 20 % outdoors, 10 % in the cold area, the rest in the installation room
RW_B, S_B = layered_wall(0.20, [(0.001, 15.0), (0.05, 0.04)])
B_SEC = dict(L=6.0, H=6.0, dh=0.20, rough=0.0015, rw=RW_B, s=S_B, alpha_a=8.0 + 0.15 * 20.0, zeta=0.0,
             wet=True, l_frei=1.2, t_wall=lambda tu: T_OUT_WET)
B_TU = (70.0 * T_ROOM + 10.0 * T_COLD + 0.0 * T_WARM + 20.0 * T_OUT_WET) / 100.0
STATE_B = dict(STATE, T=80.0)
# C: the same chimney section planned for dry operation: the inner wall reaches the dew point
C_SEC = dict(B_SEC, wet=False, t_wall=lambda tu: T_OUT)
C_TU = (70.0 * T_ROOM + 10.0 * T_COLD + 0.0 * T_WARM + 20.0 * T_OUT) / 100.0


def run(name, sec, state, tu_t):
    area = math.pi * sec["dh"] ** 2 / 4.0
    st = dict(state, A_prev=area)
    t = section(sec, st, tu_t, 1.0, True)
    p = section(sec, dict(st, R=t["R"]), TU_P, S_H, False)
    print(f"{name}: R_w={sec['rw']:.4f} Tu={tu_t:.4f}")
    for cond, r in (("T", t), ("P", p)):
        print(f"  {cond}: To={r['To']:.6f} Tm={r['Tm']:.6f} Tiob={r['Tiob']:.6f} PH={r['PH']:.6f} "
              f"PR={r['PR']:.6f} Zustand={r['Zustand']} Tp={r['Tp']:.6f} Lk={r['Lk']:.6f} R={r['R']:.6f}")


def closed_form_check(K, KL, R, t_in, t_b, tu):
    """The closed-form step against a direct solution of the two energy balances."""
    k = lambda t: t + 273.15
    to = (k(t_in) * (2 - K) * (2 - KL) - 2 * K * (k(tu) * KL + k(t_in) * R - 2 * k(t_b))) / \
         ((2 + K) * (2 - KL) - 2 * K * R) - 273.15
    tel = k(to) + k(t_in) - k(t_b) - 2 * (k(t_in) - k(to)) / K - 273.15
    # gas: T_in - T_o = K (T_m - T_Lm); air: T_B - T_Le = R (T_in - T_o) - K_L (T_Lm - T_u)
    # unknowns x = T_o, y = T_Le (°C; the balances are linear, kelvin cancels)
    a11, a12, b1 = 1 + K / 2, -K / 2, t_in - K * t_in / 2 + K * t_b / 2
    a21, a22, b2 = -R, 1 - KL / 2, t_b - R * t_in + KL * t_b / 2 - KL * tu
    # second balance rearranged: T_B - T_Le - R T_in + R T_o + K_L((T_B + T_Le)/2 - T_u) = 0
    a21, a22, b2 = R, -1 + KL / 2, R * t_in - t_b - KL * t_b / 2 + KL * tu
    det = a11 * a22 - a12 * a21
    x = (b1 * a22 - a12 * b2) / det
    y = (a11 * b2 - a21 * b1) / det
    return to, tel, x, y


if __name__ == "__main__":
    print(f"p_L={P_L:.6f}")
    run("A", A_SEC, STATE, A_TU)
    run("B", B_SEC, STATE_B, B_TU)
    run("C", C_SEC, STATE_B, C_TU)
    print("closed form vs balances:", closed_form_check(0.3, 0.05, 0.9, 180.0, 40.0, 0.0))
