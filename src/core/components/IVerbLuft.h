#pragma once
// What a pipe section needs of the combustion-air duct it may own: the geometry of the
// annular gap that the section hands to it, its fittings, its friction factor and its
// pressure loss per case. The duct itself (CVerbLuft) belongs to the combustion-air side of
// the program, which is built on top of the pipe sections; it derives from this interface
// and installs its factory, so the sections create ducts without knowing their class.

#include <functional>
#include <memory>

#include "model/CAusgabeZeile.h"
#include "model/CVRQBase.h"
#include "model/CZeta.h"
#include "values/CWDouble.h"

class CAbgasZustand;
class CArchive;
class CAufBauE;

// The air in the duct for one calculated run, as the section's listings show it.
struct VerbLuftLauf {
    double eta = 0.0;    // dynamic viscosity, N·s/m²
    double re = 0.0;     // Reynolds number
    double psi = 0.0;    // friction factor
    double rho = 0.0;    // density, kg/m³
    double w = 0.0;      // velocity, m/s
    double p = 0.0;      // the duct's draught of the supply air, Pa
    double m = 0.0;      // air mass flow, kg/s
    double tl = 0.0;     // supply-air temperature, °C
    double zeta13 = 0.0; // junction into the common flow
    double p13 = 0.0;
    double zeta23 = 0.0; // straight passage
    double p23 = 0.0;
};

class IVerbLuft : public CVRQBase {
public:
    ~IVerbLuft() override = default;

    // A copy of this duct (values, fittings, flags and per-case records).
    virtual std::unique_ptr<IVerbLuft> Clone() const = 0;
    // Values, fittings, flags and a deep copy of the per-case records.
    virtual void CopyFrom(const IVerbLuft &other) = 0;
    // Values, flags and fitting list.
    virtual bool IsEqual(const IVerbLuft &other) const = 0;
    virtual void Serialize(CArchive &ar) = 0;

    // Pipe friction factor (Colebrook, Re at least 2300).
    virtual double CalcFrictionFactor(double re, double roughness, int flag) = 0;
    // The duct's pressure loss for one case (Pa); keeps one per-case record per run index
    // (index -1 starts anew).
    virtual double CalcPressureLoss(CAbgasZustand &state, short caseCode, short runIndex, int a, int b) = 0;
    // Empties the per-case records.
    virtual void ResetResults() = 0;
    // Velocity and density of the per-case record of a run; false when there is none.
    virtual bool GetCaseFlow(int runIndex, double *w, double *rho) const = 0;
    // The number of runs with a record, and the record of a run (false: none).
    virtual int GetRunCount() const { return 0; }
    virtual bool GetRunValues(int, VerbLuftLauf &) const { return false; }
    // The duct's own group of the input listing (numbered group, 0, 0).
    virtual void AddOutputLines(int, int, CAusgabeListe &) {}
    // The temperature of the supply air the loss calculation takes (null: the duct has none).
    virtual CWDouble *SupplyAirTemperature() { return nullptr; }

    CWDouble m_Laenge; // length, m
    int m_nQForm = 0;  // 0 round, 1 square, 2 rectangular, 3 oval
    double m_dDurchmesser = 0.0;
    double m_dWeite1 = 0.0;
    double m_dWeite2 = 0.0;
    double m_dRauigkeit = 0.0;      // m
    double m_dFlaeche = 0.0;        // flow area, m²
    double m_dUmfang = 0.0;         // perimeter, m
    double m_dDh = 0.0;             // hydraulic diameter, m
    double m_dNachbarFlaeche = 0.0; // area handed by the neighbour, m²
    double m_dZetaSumme = 0.0;      // written by the section in the counter-flow case
    // The resistance coefficient of the inlet the air passes before it enters the duct (the
    // chimney head's air inlet of a concentric system), counted with the fittings' sum by the
    // next loss calculation. The section sets it for the call; it is not stored.
    double m_dZetaVorgeschaltet = 0.0;
    int m_nZetaMaske = 0; // fitting classes offered on the duct's page
    CZeta m_Zeta;         // fittings (the section writes its combustion-air fittings here)

    // The factory the combustion-air side installs; without one no duct is created.
    using Factory = std::function<std::unique_ptr<IVerbLuft>(CAufBauE *makeUp)>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<IVerbLuft> Create(CAufBauE *makeUp);
};
