#pragma once
// The calculation record of one flue-gas section for one operating case of one run: the
// properties of CStoff plus heat transmission, cooling number and temperatures, the pressure
// terms, layer and inner-wall temperatures, the counter-flowing combustion air of air-flue
// sections, heat contents and the stepwise condensation in the section.

#include <memory>
#include <vector>

#include "model/CStoff.h"
#include "platform/mfc/CArray.h"
#include "platform/mfc/CString.h"

// The integer failure code the condensation throws when it finds no finite solution (its
// inner iteration does not settle, or a step gives no finite number). The pipe section's
// round catches it and goes on without condensation values.
constexpr int RECHNEN_KEINE_LOESUNG = 1;

// What a component that ends a run with RECHNEN_KEINE_LOESUNG could not solve, for the
// message the run's end shows: the component and the value without a finite solution. The
// thrower sets it, the catcher takes it (which empties it); empty when nothing was named.
void SetKeineLoesungUrsache(const CString &text);
CString TakeKeineLoesungUrsache();
// The message of a run without a solution (10876), followed by what the component named,
// which it takes.
CString TakeKeineLoesungMessage();

class CRechnen : public CStoff {
public:
    explicit CRechnen(CGrunddaten *grunddaten = nullptr);
    ~CRechnen() override;

    // k = 1 / (1/α + S_H·(D_h/(D_ha·α_a) + R_w)), α = α_i + α_K.
    void CalcHeatTransmission(double rw, double alphaA, double dh, double dha, double sh);
    // The same with α_a at most 23 (above 8) and an added resistance.
    void CalcHeatTransmissionOutdoor(double rw, double alphaA, double dh, double dha, double sh, double rz);
    void CalcCoolingCoefficient(double u, double length, double massFlow);
    void CalcMeanTemperature(double tu, double te);
    void CalcOutletTemperature(double tu, double te);
    void CalcWiderstandsdruck(double length, double dh, double sumZeta);
    void CalcTotalWiderstandsdruck();
    void CalcVelocityChangePressure();
    void CalcVelocityChangePressure2(double rho2, double w2);
    void CalcRuhedruck(double h, double rhoL);
    void CalcCondensationLength(double u, double tu, double tuw, double massFlow, double length, int wet);
    void CalcInnerWallTemperature(double u, double massFlow, double x, double tu, double tuw, double te);
    void CalcHeatContent(double massFlow);
    // Steps through a section in which the flue gas condenses. Throws RECHNEN_KEINE_LOESUNG
    // (int) when a step finds no solution; the record keeps the last finished step.
    void CalcCondensation(double length, double tu, double massFlowK, double massFlow, double te, double rw,
                          double alphaA, double dh, double dha, double u, double area, double sh);
    // CalcCondensation for a round that goes on without condensation: when a step finds no
    // solution, mean and outlet temperature, cooling number, k, density and velocity are
    // those from before the call and α_K is 0.
    void CalcCondensationOrKeep(double length, double tu, double massFlowK, double massFlow, double te,
                                double rw, double alphaA, double dh, double dha, double u, double area,
                                double sh);
    // The gas at its mean temperature m_Tm, from density and velocity through the friction
    // factors (a wall without roughness takes the smooth one) to Nusselt number and α_i; the
    // heat capacity with the CO2 content and the fuel's coefficients given.
    void CalcFlowAtMeanTemperature(double massFlow, double area, double dh, double roughness, double length,
                                   double sigmaCO2, double c0, double c1, double c2, double c3);
    void BuildStateText(int caseFlags);

    // Number of equal steps of the condensation calculation and their length: the length is
    // halved until it is at most 0.05 m.
    static int CondensationSteps(double length, double *stepLength);
    // Condensation efficiency at the gas temperature t: formula 0 or 1 (Kondensation/
    // Variante), limited to 0.1 .. 0.8.
    static double CondensationEfficiency(double t, int variante);
    // Saturation pressure of water vapour, Pa.
    static double SaturationPressure(double t);
    // The next wall temperature of a condensation step's inner iteration on the pair (T_w,
    // T_calc) against the step's inlet temperature t: in pass 1 a move of 0.2 K towards the
    // solution, then secant steps. A secant without a slope, or one that stalls, starts again
    // from the inner wall at the inlet twie and sets restart (the caller resets its pass).
    static double NextWallTemperature(int pass, double t, double tw, double twPrev, double tCalc,
                                      double tCalcPrev, double twie, bool &restart);

    void CopyFrom(const CRechnen &other);
    void Serialize(CArchive &ar) override;

    // Makes a record exactly what a new record for the basic data is, in the memory it has:
    // the components start their records anew at every walk of a calculation's first case,
    // and keep the old ones for it. The record must have been created as a CRechnen.
    static void Renew(CRechnen &record, CGrunddaten *grunddaten);

    // The value objects of the record by number 0..60.
    CWDouble &RecordValue(int i);
    const CWDouble &RecordValue(int i) const;
    static constexpr int kRecordCount = 61;

    CWDouble m_k;           // heat transmission to the surroundings, W/(m²·K)
    CWDouble m_kOb;         // heat transmission for the inner-wall check
    CWDouble m_Abkuehlzahl; // cooling number K
    CWDouble m_Tm;          // mean flue-gas temperature
    CWDouble m_To;          // outlet temperature
    CWDouble m_Te;          // inlet temperature
    CWDouble m_Tiob;        // inner wall temperature at the outlet
    CWDouble m_PReibung;    // friction and form resistance, Pa
    CWDouble m_PR;          // total resistance pressure with S_E
    CWDouble m_PH;          // theoretical draught
    CWDouble m_PG;          // pressure change by velocity change
    CWDouble m_P13;         // junction branch pressure term
    CWDouble m_P23;         // junction passage pressure term
    CWDouble m_Zeta23;
    CWDouble m_Zeta13;
    CWDouble m_TSchichtM[5]; // layer temperatures at the mean gas temperature
    CWDouble m_TSchichtE[5]; // at the inlet
    CWDouble m_TSchichtA[5]; // at the outlet
    CWDouble m_TwiE;         // inner wall temperature at the inlet
    CWDouble m_TwiA;         // inner wall temperature at the outlet
    CWDouble m_TL;           // gas temperature at a given length
    CWDouble m_TwiL;         // inner wall temperature there
    CWDouble m_Wdw;          // thermal resistance of the wall used, m²·K/W
    CWDouble m_kL;           // air side: heat transmission
    CWDouble m_AbkuehlzahlL;
    CWDouble m_TmL;
    CWDouble m_ToL;
    CWDouble m_TeL;
    CWDouble m_WaermeVerh; // ratio of the heat capacity flows
    CWDouble m_F;          // counter-flow factor
    CWDouble m_TwGegen1;
    CWDouble m_TwGegen2;
    CWDouble m_Zeta23L;
    CWDouble m_Zeta13L;
    CWDouble m_PHL;
    CWDouble m_PGL;
    CWDouble m_P13L;
    CWDouble m_P23L;
    CWDouble m_PReibungL;
    CWDouble m_PRL;
    CWDouble m_Q1, m_Q2, m_Q3, m_Q4, m_Q5, m_Q6; // heat flows of the counter-flow balance
    CWDouble m_WaermeE;                          // heat content at the inlet, J/s
    CWDouble m_WaermeA;                          // at the outlet
    CWDouble m_WaermeM;                          // at the mean temperature

    double m_dWert0 = 0.0;
    double m_Massenstrom = 0.0;  // flue-gas mass flow, kg/s (0: the record is empty)
    double m_MassenstromL = 0.0; // combustion-air mass flow, kg/s
    double m_dWert1 = 0.0;
    double m_dWert2 = 0.0;
    double m_dDruck1 = 0.0;
    double m_dFoerderdruckZuluft = 0.0;
    double m_SigmaCO2 = 0.0; // CO2 content, %
    double m_dWert3 = 0.0;
    double m_dWert4 = 0.0;
    int m_nFlag = 1;
    double m_dDruck2 = 0.0;
    double m_dDruck3 = 0.0;
    double m_dWert5 = 0.0;
    double m_AlphaK = 0.0;       // condensation addition to α_i, W/(m²·K)
    double m_MassenstromK = 0.0; // mass flow left after the condensation, kg/s
    int m_nZaehler = 0;
    double m_Fc0 = 0.0, m_Fc1 = 0.0, m_Fc2 = 0.0, m_Fc3 = 0.0;
    double m_dGrenze = 1e18;
    int m_nAbbruch = 0;
    CString m_Text; // caption of the calculated state
};

// The records a component's calculation no longer holds, kept for its next walk: a
// calculation starts its records anew at every walk of its first case, and a record taken
// from here is renewed rather than allocated (not copied with the component, not stored).
class CRechnenSpares {
public:
    // Empties the list into the spares.
    void Keep(CTypedObArray<CRechnen> &list);
    void Keep(std::unique_ptr<CRechnen> record);
    // A new record for the basic data: a spare one renewed, else one allocated.
    std::unique_ptr<CRechnen> Take(CGrunddaten *grunddaten);

private:
    std::vector<std::unique_ptr<CRechnen>> m_spare;
};
