#pragma once
// The thermodynamic and flow properties of the flue gas in one section for one calculation
// state, after EN 13384-1: gas constant, water vapour and dew point, density, velocity,
// viscosity, conductivity, heat capacity, Prandtl, Reynolds and Nusselt numbers, inner heat
// transfer and the pipe friction factor (Colebrook); and the same kind of values for the
// combustion air in the annular gap of air-flue systems.
//
// Every operation stores its result in the member named for it; later formulas read the
// results of earlier ones, so callers keep the order: density, velocity, viscosity,
// Reynolds, heat capacity, conductivity, Prandtl, friction factor (rough, then smooth),
// Nusselt, heat-transfer coefficient. A result that is no finite number (a zero area or
// diameter, a pressure of 0) raises CCalcExeption instead of travelling on.

#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"

class CGrunddaten;

// No run-time class of its own: records are created by their owners, never by name.
struct BRSTSATZ;

class CStoff : public CObject {
public:
    explicit CStoff(CGrunddaten *grunddaten = nullptr);
    ~CStoff() override;
    CStoff(const CStoff &) = delete;
    CStoff &operator=(const CStoff &) = delete;

    // The loaded fuel at an index; a calculation failure (with a message saying why) when no
    // fuel table is loaded.
    static const BRSTSATZ &LoadedFuel(int fuelIndex);
    // R = (1 + f·σCO2)·R_L with f the fuel's factor for dry (m_Zustand 1) or condensing operation.
    void CalcGasConstant(int fuelIndex, double sigmaCO2);
    // Length-weighted gas constant of a section that condenses from m_Lk on.
    void CalcGasConstantMixed(double length, int fuelIndex, double sigmaCO2);
    void CalcWaterVapourContent(int fuelIndex, double sigmaCO2);
    void CalcDewPoint();
    void CalcLimitTemperature(int fuelIndex);
    void CalcDensity(double t);
    void CalcAirDensity(double t);
    double CalcVelocity(double massFlow, double area);
    void CalcViscosity(double t);
    void CalcReynolds(double dh, double unused1 = 0.0, double unused2 = 0.0);
    void CalcConductivity(double t);
    void CalcHeatCapacity(double t, double sigmaCO2, double c0, double c1, double c2, double c3);
    void CalcPrandtl();
    // Colebrook with Re at least 2300; roughness 0 writes m_PsiGlatt, else m_Psi.
    void CalcFrictionFactor(double dh, double roughness);
    void CalcNusselt(double dh, double length);
    void CalcHeatTransferCoefficient(double dh, int unused = 0);

    // The heat capacity formula alone (also used for heat contents).
    static double HeatCapacity(double t, double sigmaCO2, double c0, double c1, double c2, double c3);
    // Properties of air (the combustion air in the annular gap, secondary and exhaust air):
    // viscosity as for the flue gas, conductivity 0.0242 + 0.000067·t (as for the air layer of
    // a wall), heat capacity 1011 + 0.05·t + 0.0003·t², t in °C.
    static double AirViscosity(double t) { return 15e-6 + 47e-9 * t - 20e-12 * t * t; }
    static double AirConductivity(double t) { return 0.0242 + 0.000067 * t; }
    static double AirHeatCapacity(double t) { return 1011.0 + 0.05 * t + 0.0003 * t * t; }
    // The Colebrook iteration alone: at most 50 rounds, ends when two rounds agree to 1e-5.
    static double Colebrook(double re, double dh, double roughness);

    void CopyFrom(const CStoff &other);
    void Serialize(CArchive &ar) override;
    // Makes the properties what a new record for the basic data has, in the memory they have
    // (undoSize: CWerte::GetUndoSize()).
    void ResetAsNew(CGrunddaten *grunddaten, int undoSize);

    CGrunddaten *GetGrunddaten() const { return m_pGrunddaten; }
    void SetGrunddaten(CGrunddaten *grunddaten) { m_pGrunddaten = grunddaten; }
    bool GetDinKorrektur() const { return m_DinKorrektur; }
    void SetDinKorrektur(bool on) { m_DinKorrektur = on; }

    // The property value objects by number 0..41.
    CWDouble &PropertyValue(int i);
    const CWDouble &PropertyValue(int i) const;
    static constexpr int kPropertyCount = 42;

    CWDouble m_Reserve0;
    CWDouble m_Cp;         // specific heat capacity, J/(kg·K)
    CWDouble m_R;          // gas constant, J/(kg·K)
    CWDouble m_SigmaH2O;   // water-vapour content, vol-%
    CWDouble m_Tp;         // water dew point, °C
    CWDouble m_Lk;         // length from the inlet with the wall above the condensation limit, m
    CWDouble m_TpZuschlag; // dew-point supplement, K
    CWDouble m_Lambda;     // thermal conductivity, W/(m·K)
    CWDouble m_Eta;        // dynamic viscosity, N·s/m²
    CWDouble m_Rho;        // density, kg/m³
    CWDouble m_W;          // velocity, m/s
    CWDouble m_Re;         // Reynolds number
    CWDouble m_Pr;         // Prandtl number
    CWDouble m_Nu;         // Nusselt number
    CWDouble m_AlphaI;     // inner heat-transfer coefficient, W/(m²·K)
    CWDouble m_Psi;        // friction factor, rough wall
    CWDouble m_PsiGlatt;   // friction factor, smooth wall
    CWDouble m_PD;         // partial pressure of the water vapour, Pa
    CWDouble m_RhoE;       // density at the inlet
    CWDouble m_WE;         // velocity at the inlet
    CWDouble m_RhoA;       // density at the outlet
    CWDouble m_WA;         // velocity at the outlet
    CWDouble m_Reserve22;
    CWDouble m_RhoL;    // air in the annular gap: density
    CWDouble m_WL;      // velocity
    CWDouble m_LambdaL; // conductivity
    CWDouble m_EtaL;    // viscosity
    CWDouble m_ReL;     // Reynolds number
    CWDouble m_PrL;     // Prandtl number
    CWDouble m_NuL;     // Nusselt number
    CWDouble m_NuLi;    // Nusselt number, flue-pipe side
    CWDouble m_NuLa;    // Nusselt number, shaft side
    CWDouble m_AlphaLi; // heat transfer gap air - flue pipe
    CWDouble m_AlphaLa; // heat transfer gap air - shaft
    CWDouble m_Reserve34;
    CWDouble m_PsiGlattL; // friction factor of the air, smooth
    CWDouble m_PsiL;      // friction factor of the air, rough
    CWDouble m_CpL;       // heat capacity of the air
    CWDouble m_RhoLE;     // air density at the inlet of the gap
    CWDouble m_WLE;       // air velocity at the inlet
    CWDouble m_RhoLA;     // air density at the outlet of the gap
    CWDouble m_WLA;       // air velocity at the outlet

    int m_Zustand = 1;                    // 1 dry operation, 2 condensing operation
    int m_ReBegrenzt = 0;                 // 1 when the last Reynolds number was raised to its lower limit
    int m_Fall = 0;                       // flags of the operating case of the record
    bool m_DinKorrektur = true;           // Global/DinKorrektur at construction
    CGrunddaten *m_pGrunddaten = nullptr; // not owned

protected:
    // The basic data the formulas read; a record without basic data cannot be calculated.
    const CGrunddaten &Grunddaten() const;
    // Stores v in the value object when it is finite, else raises CCalcExeption.
    static void Store(CWDouble &member, double v, const char *what);
};
