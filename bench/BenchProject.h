#pragma once
// Shared pieces of the benchmark projects: the test fuel, the basic data of round numbers and
// round sections, connecting pieces and chimney sections; and the whole projects the
// benchmarks calculate. The results test of the calculation (tests/calc) builds the same
// projects, so that a change made for speed cannot change a number unseen.

#include <algorithm>

#include "calc/CMultiCalculation.h"
#include "calc/CSingleCalculation.h"
#include "calc/CalcCommand.h"
#include "components/CRohr.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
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

// ---------------------------------------------------------------- projects on the stand-in fuel

// The make-up of the single-occupancy projects: one heat generator, a connecting piece, a
// chimney and a secondary-air device in the chimney.
inline void SingleMakeUp(CAufBauE &a) {
    a.m_AnzWrz.SetValue(0);
    a.m_AbsVerb.SetValue(0);
    a.m_AbsSchorn.SetValue(1);
    a.m_Nebenluft.SetValue(1);
    a.m_NebenluftOrt.SetValue(3);
}

// Single occupancy (the fuel table must hold ProjectFuel): heat generator, connecting piece,
// two chimney sections and a secondary-air device; eight load cases (full and part load, each
// also at the largest permissible negative pressure, and all four again with secondary air).
inline void BuildSingleBenchProject(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    SingleMakeUp(a);
    doc.BuildSingleStructure();
    doc.NebenLuft().ApplyRecommendedGroup();
    doc.NebenLuft().m_mNL.SetValue(0.001);
    CGrunddaten &gd = a.GetGrunddaten();
    SetBasics(gd);
    for (int i = 0; i < GD_SETS; ++i) {
        gd.m_Tub[i].SetValue(20.0);
        gd.m_Tuh[i].SetValue(15.0);
        gd.m_Tuu[i].SetValue(5.0);
        gd.m_Tuo[i].SetValue(-5.0);
        gd.m_Tul[i].SetValue(-5.0);
    }
    CWaerme &w = *doc.Waerme().GetAt(0);
    w.m_Brst.SetValue(0);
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
    w.m_PuMaxFlag.SetValue(1);
    Piece(*doc.Verb().GetAt(0), 2.0, 1.0, 0.15);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        ChimneySection(*doc.Schorn().GetAt(i), 4.0, 0.15);
}

// Spreads n heat generators over the occupancies of the make-up (at most its number of
// occupancies, the first ones taking one more when they do not divide evenly) and returns the
// number of occupancies used.
inline int Occupancies(CAufBauE &a, int n) {
    const int occupancies = std::min(n, a.GetBelegungen());
    a.m_AnzBelegungen.SetValue(occupancies);
    for (int i = 0; i < occupancies; ++i)
        a.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(n / occupancies + (i < n % occupancies ? 1 : 0));
    return occupancies;
}

// Multiple occupancy with n heat generators (the fuel table must hold ProjectFuel): one per
// occupancy up to five, then spread evenly over five occupancies (3: 3 × 1, 10: 5 × 2); each
// with a connecting piece, natural-draught curves, part load, the first also with the run of
// the largest permissible negative pressure; one chimney section per occupancy and one above.
inline void BuildMultiBenchProject(COrvalinDoc &doc, int n) {
    CAufBauE &a = doc.AufBauE();
    const int occupancies = Occupancies(a, n);
    a.m_AbsSchorn.SetValue(1);
    CGrunddaten &gd = a.GetGrunddaten();
    SetBasics(gd);
    doc.BuildMultiStructure();
    for (CBelegTabelle *t : {&a.m_TabVollAlle, &a.m_TabTeilAlle, &a.m_TabVollEinzel, &a.m_TabTeilEinzel,
                             &a.m_TabTemperatur, &a.m_TabMaxUnterdruck})
        for (int i = 0; i < occupancies; ++i)
            for (int j = 0; j < a.m_BelegAnzahl[static_cast<size_t>(i)].GetValue(); ++j)
                if (t->Inside(i, j))
                    t->At(i, j).SetValue(0);
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *doc.Waerme().GetAt(i);
        w.m_Brst.SetValue(0);
        w.SetCrossSection(0.13, 0.0, 0.0, 0, 0.0, 0.0, 0.0, 0);
        w.m_M.SetValue(0.008 + 0.001 * i);
        w.m_Qn.SetValue(1500.0 * w.m_M.GetValue());
        w.m_Tw.SetValue(160.0);
        w.m_CO2.SetValue(9.0);
        w.m_Pw.SetValue(5.0);
        w.m_Teillast.SetValue(1);
        w.m_M_TL.SetValue(0.5 * w.m_M.GetValue());
        w.m_Tw_TL.SetValue(110.0);
        w.m_CO2_TL.SetValue(7.0);
        w.m_Pw_TL.SetValue(2.0);
        w.m_PuMax.SetValue(15.0);
        w.m_PuMax_TL.SetValue(15.0);
        w.m_PuMaxFlag.SetValue(i == 0 ? 1 : 0);
        w.m_Kennlinie.SetTyp(1);
        w.m_Kennlinie.ApplyTypePresets();
        for (CWerte *v : {static_cast<CWerte *>(&w.m_Tw), static_cast<CWerte *>(&w.m_Pw),
                          static_cast<CWerte *>(&w.m_Tw_TL), static_cast<CWerte *>(&w.m_Pw_TL)})
            w.OnValueEdited(v);
    }
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        Piece(*doc.Verb().GetAt(i), 1.0, 0.5, 0.13);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        ChimneySection(*doc.Schorn().GetAt(i), 3.0, n <= 3 ? 0.2 : 0.3);
}

// ---------------------------------------------------------------- projects as a user enters them

// What a page does with an entry: the value takes it, its owner derives what depends on it.
template <class V, class T> void Enter(CVRQBase &owner, V &value, T x) {
    value.SetValue(x);
    owner.OnValueEdited(&value);
}

// What a page does when it is closed: the owner's limits are checked and its status set.
inline void Confirm(CVRQBase &owner) {
    owner.SetOwnerStatus(owner.CheckLimits(nullptr, nullptr) ? VRQ_FEHLER : VRQ_OK);
}

inline void ConfirmAll(COrvalinDoc &doc) {
    Confirm(doc.AufBauE());
    Confirm(doc.AufBauE().GetGrunddaten());
    Confirm(doc.AufRaum());
    for (int i = 0; i < doc.AufRaumMF().GetSize(); ++i)
        Confirm(*doc.AufRaumMF().GetAt(i));
    for (int i = 0; i < doc.Waerme().GetSize(); ++i)
        Confirm(*doc.Waerme().GetAt(i));
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        Confirm(*doc.Verb().GetAt(i));
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        Confirm(*doc.Schorn().GetAt(i));
}

// The shipped generic constructions the user projects are built from.
inline const char *const kKonstruktionVerb = "Stahl einwandig (Edelstahl 1 mm)";
inline const char *const kKonstruktionSchorn = "Stahl doppelwandig, 25 mm Mineralwolle";

// A round section of a shipped construction, its wall calculated from the construction's
// layers (as the section's page leaves it when the user picks the construction).
inline void TableSection(CRohr &r, double l, double h, double d, const char *construction) {
    Enter(r, r.m_L, l);
    Enter(r, r.m_H, h);
    r.m_SchichtModus.SetValue(1);
    r.m_WandArt.SetValue(6);
    r.SetInnerConstruction(construction);
    Enter(r, r.m_Wangendicke, r.m_Wand.m_Schicht[0].m_Dicke.GetValue());
    Enter(r, r.m_Dh, d);
}

// A gas boiler of the shipped fuel table (natural gas with burner fan): nominal output and
// flue-gas temperatures entered, efficiency, CO2, mass flows and draught from the fuel's
// formulas; part load at half the output.
inline void TableGasBoiler(CWaerme &w, double qn, double tw, double twTl) {
    w.m_Hersteller.SetValue("Beispiel");
    w.m_Typ.SetValue("Gas-Heizkessel");
    Enter(w, w.m_Brst, 0);
    Enter(w, w.m_Qn, qn);
    Enter(w, w.m_Tw, tw);
    Enter(w, w.m_Teillast, 1);
    Enter(w, w.m_Qn_TL, qn / 2.0);
    Enter(w, w.m_Tw_TL, twTl);
    Enter(w, w.m_Dhw, 0.13);
}

// Single occupancy on the shipped tables (they must be open, the fuels of kind 0 loaded): a
// 24 kW gas boiler with the run of the largest permissible negative pressure, a connecting
// piece and two chimney sections of shipped constructions, a secondary-air device in the
// chimney; all eight load cases.
inline void BuildUserSingleProject(COrvalinDoc &doc) {
    CAufBauE &a = doc.AufBauE();
    SingleMakeUp(a);
    doc.SetMehrfach(false);
    doc.BuildSingleStructure();
    CGrunddaten &gd = a.GetGrunddaten();
    Enter(gd, gd.m_GeoH, 325.0);
    gd.CalcAirPressure();
    CWaerme &w = *doc.Waerme().GetAt(0);
    TableGasBoiler(w, 24.0, 140.0, 120.0);
    Enter(w, w.m_PuMaxFlag, 1);
    TableSection(*doc.Verb().GetAt(0), 1.5, 1.0, 0.13, kKonstruktionVerb);
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        TableSection(*doc.Schorn().GetAt(i), i == 0 ? 1.5 : 6.5, i == 0 ? 1.5 : 6.5, 0.16,
                     kKonstruktionSchorn);
    doc.NebenLuft().ApplyRecommendedGroup();
    ConfirmAll(doc);
    Confirm(doc.NebenLuft());
}

// Multiple occupancy on the shipped tables with n gas boilers of 18 kW (spread over the
// occupancies as above) with natural-draught curves, each with a connecting piece;
// one chimney section per occupancy and one above, all of shipped constructions.
inline void BuildUserMultiProject(COrvalinDoc &doc, int n) {
    CAufBauE &a = doc.AufBauE();
    Occupancies(a, n);
    a.m_AbsSchorn.SetValue(1);
    doc.SetMehrfach(true);
    doc.BuildMultiStructure();
    CGrunddaten &gd = a.GetGrunddaten();
    Enter(gd, gd.m_GeoH, 325.0);
    gd.CalcAirPressure();
    for (int i = 0; i < doc.Waerme().GetSize(); ++i) {
        CWaerme &w = *doc.Waerme().GetAt(i);
        TableGasBoiler(w, 18.0, 130.0, 110.0);
        // curves whose draught need grows with the square of the flow, referred to the
        // entered values: 5 Pa at full and 3 Pa at part load
        w.m_Kennlinie.SetTyp(1);
        w.m_Kennlinie.ApplyTypePresets();
        Enter(w, w.m_Tw, 130.0);
        Enter(w, w.m_Pw, 5.0);
        Enter(w, w.m_Tw_TL, 110.0);
        Enter(w, w.m_Pw_TL, 3.0);
    }
    for (int i = 0; i < doc.Verb().GetSize(); ++i)
        TableSection(*doc.Verb().GetAt(i), 1.0, 0.5, 0.13, kKonstruktionVerb);
    const double d = n <= 3 ? 0.2 : n <= 10 ? 0.3 : 0.4;
    for (int i = 0; i < doc.Schorn().GetSize(); ++i)
        TableSection(*doc.Schorn().GetAt(i), 2.75, 2.75, d, kKonstruktionSchorn);
    ConfirmAll(doc);
    doc.StoreToBytes(); // the rooms are linked by the first write
}

// ---------------------------------------------------------------- the calculate command

// The calculate command as the project window gives it: the open pages hand over, the input
// is checked and kept, the driver of single occupancy (with the window's candidate lists and
// measures in data) or of multiple occupancy runs, the undo history takes the result. A
// calculated project counts as changed, so that every call calculates. False when nothing ran.
inline bool CalculateAsWindows(COrvalinDoc &doc, CSingleCalcData &data) {
    doc.SetBerechnet(false);
    CMultiCalculation::Install();
    if (!doc.IsMehrfach())
        CCalcCommand::SetDriver([&data](COrvalinDoc &d) { CSingleCalculation(d, data).CalculateSingle(); });
    const bool ran = CCalcCommand::OnCalculate(doc);
    CCalcCommand::SetDriver(nullptr);
    return ran;
}

} // namespace orvbench
