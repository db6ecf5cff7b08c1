#pragma once
// Shared pieces of the benchmark projects: the test fuel, the basic data of round numbers and
// round sections, connecting pieces and chimney sections.

#include "components/CRohr.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/CAufBauE.h"
#include "values/BrstTabelle.h"

namespace orvbench {

// The fuel's make-up and group (enough for a single section fed a ready flue-gas state).
inline BRSTSATZ BasicFuel() {
    BRSTSATZ f;
    f.dFR_OK = 0.0045;
    f.dFR_MK = 0.0041;
    f.dFW = 44.0;
    f.dFS1 = 3.0;
    f.dFS2 = 1.5;
    f.nGruppe = 2;
    return f;
}

// The fuel with its heat-capacity coefficients and number, as whole projects need it.
inline BRSTSATZ ProjectFuel() {
    BRSTSATZ f = BasicFuel();
    f.dFC0 = 3.3;
    f.dFC1 = 0.014;
    f.dFC2 = -0.0000054;
    f.dFC3 = 0.0125;
    f.nBrstNr = 7;
    return f;
}

// The fuel table holds just this one fuel.
inline void UseFuel(const BRSTSATZ &f) {
    ClearFuelTable();
    AppendFuelRecord(f);
}

// 325 m above sea level, 15 °C outside, R_L 288, S_E 1.5, S_H 0.5, critical Reynolds number 2300.
inline void SetBasics(CGrunddaten &gd) {
    gd.m_GeoH.SetValue(325.0);
    gd.m_dTl.SetValue(15.0);
    gd.m_RL.SetValue(288.0);
    gd.m_Se.SetValue(1.5);
    gd.m_Sh.SetValue(0.5);
    gd.m_ReKrit.SetValue(2300.0);
}

// A round section of diameter d with wall thickness s.
inline void MakeRound(CRohr &r, double d, double s) {
    r.m_Wangendicke.SetValue(s);
    r.SetCrossSection(d, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
}

// A connecting piece of length l and height h, round of diameter d in a thin wall.
inline void Piece(CVerb &v, double l, double h, double d) {
    v.m_L.SetValue(l);
    v.m_H.SetValue(h);
    MakeRound(v, d, 0.001);
    v.m_Wdw.SetValue(0.12);
    v.m_Rauigkeit.SetValue(0.001);
}

// A vertical chimney section of length l, round of diameter d.
inline void ChimneySection(CSchorn &s, double l, double d) {
    s.m_L.SetValue(l);
    s.m_H.SetValue(l);
    MakeRound(s, d, 0.051);
    s.m_Wdw.SetValue(0.5);
    s.m_Rauigkeit.SetValue(0.0015);
}

} // namespace orvbench
