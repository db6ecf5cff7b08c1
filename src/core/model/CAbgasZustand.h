#pragma once
// The flue-gas state that the components hand from one to the next during a calculation:
// gas composition and temperature once for the temperature condition and once for the
// pressure condition, the sums of the pressure check, the mass flows and areas of the
// previous component, fuel and condensation state, the junction the flow has passed, and
// success flags. Components keep their outgoing state as a member and return it, so a
// returned state is valid until that component calculates again.

#include "model/CZetaEintrag.h"

class CObject;

// The block of flue-gas values of one condition. Temperatures in °C.
struct CAbgasBlock {
    double m_dSigmaCO2 = 0.0; // CO2 content, vol-%
    double m_dSigmaH2O = 0.0; // water-vapour content, vol-%
    double m_dR = 0.0;        // gas constant, J/(kg K)
    double m_dT = 0.0;        // flue-gas temperature
    double m_dCp = 0.0;       // specific heat capacity, J/(kg K)
    double m_dFc0 = 0.0;      // the fuel's four heat-capacity coefficients
    double m_dFc1 = 0.0;
    double m_dFc2 = 0.0;
    double m_dFc3 = 0.0;
    double m_dMassenstromK = 0.0; // mass flow left after condensation (used instead when above 0)
    double m_dTL = 0.0;           // combustion-air temperature at the gap (air-flue systems)
    double m_dF = 0.0;            // counter-flow factor of the last section
    double m_dAlphaLi = 0.0;      // heat transfer between gap air and flue pipe
    double m_dBauart = 0.0;       // construction kind of the last section
};

// Numbers of the pressure sums.
enum : int {
    DS_SUMME_VERB = 0,       // ΣP_V: pressure balance over the connecting pieces
    DS_SUMME_SCHORN = 1,     // ΣP_S: pressure balance over the chimney sections
    DS_ALPHA_I = 2,          // α_i,T of the last section's temperature record
    DS_K = 3,                // k_T of that record
    DS_RW = 4,               // thermal resistance of the last section's wall
    DS_DH = 5,               // its hydraulic diameter
    DS_S = 6,                // its wall thickness
    DS_ALPHA_A = 7,          // its outer heat-transfer coefficient
    DS_T_OV = 8,             // outlet temperature of the last connecting piece
    DS_RAUHIGKEIT = 9,       // roughness of the last section
    DS_SUMME_H = 10,         // ΣH of the chimney sections passed
    DS_TP = 11,              // dew point of the last section's record
    DS_FREI = 12,            // set by no pipe section
    DS_WM = 13,              // mean velocity of the last section
    DS_WO = 14,              // outlet velocity of the last section
    DS_SUMME_GESAMT = 15,    // ΣP_total of all sections
    DS_SUMME_LUFT = 16,      // ΣP_L combustion-air pressures
    DS_SUMME_LUFT_VERB = 17, // ΣP_LV combustion-air pressures of the connecting pieces
    DS_T_UMGEBUNG = 18,      // surrounding-air temperature of the case
    DS_TG_ZUSCHLAG = 19,     // fuel-dependent increment of the limit temperature over the dew point
    DS_ANZAHL = 20
};

// Junction kinds the junction writes before it walks its links.
enum : int { AB_KEINE = 0, AB_DURCHGANG = 1, AB_ABZWEIG = 2 };

// What a junction passes to the first component below it.
struct CAbzweigDaten {
    double m_dWinkel = 0.0; // angle of the first fitting of the section with the side inlet
    int m_nArt = AB_KEINE;  // junction kind
    CZetaEintrag m_Zeta;    // a copy of that fitting
    // flue-gas side
    double m_dMassenstromVereint = 0.0; // joined stream (the section above the junction)
    double m_dMassenstromAbzweig = 0.0; // branch
    double m_dFlaecheVereint = 0.0;
    double m_dFlaecheAbzweig = 0.0;
    double m_dW = 0.0;   // mean velocity of the last section passed
    double m_dRho = 0.0; // mean density of the last section passed
    int m_nReserve = 0;
    int m_nGeraetInBetrieb = 0;  // appliance in operation
    int m_nGeraetZu = 0;         // appliance closed
    int m_nMFTemperaturLauf = 0; // 1 while the multiple-occupancy driver runs the temperature pass
    // air side
    double m_dLuftW = 0.0;
    double m_dLuftRho = 0.0;
    double m_dLuftTAus = 0.0; // outlet temperature of the combustion air
    double m_dLuftFlaecheVereint = 0.0;
    double m_dLuftFlaecheAbzweig = 0.0;
    double m_dLuftMassenstromVereint = 0.0;
    double m_dLuftMassenstromAbzweig = 0.0;
    CObject *m_pTempIteration = nullptr; // the chimney head's temperature-iteration object (not owned)
};

class CAbgasZustand {
public:
    // Every number 0, the fitting entry empty, both success bytes 1.
    CAbgasZustand() = default;
    CAbgasZustand(const CAbgasZustand &) = default;
    CAbgasZustand &operator=(const CAbgasZustand &) = default;
    ~CAbgasZustand() = default;

    // Assignment of every field; the fitting entry by its own assignment.
    void CopyFrom(const CAbgasZustand &other) { *this = other; }
    // Back to a newly constructed state.
    void Reset() { *this = CAbgasZustand(); }
    // The flow leaves a component of area a (no air joined behind it yet).
    void PassArea(double a) {
        m_dFlaeche = a;
        m_dFlaecheZustrom = 0.0;
    }

    // The block of the condition in use: the temperature block while the multiple-occupancy
    // temperature pass runs, else the pressure block.
    CAbgasBlock &AktiverBlock() { return m_Abzweig.m_nMFTemperaturLauf ? m_Temp : m_Druck; }

    CAbgasBlock m_Temp;              // temperature condition
    CAbgasBlock m_Druck;             // pressure condition
    double m_dDruck[DS_ANZAHL] = {}; // pressure sums
    double m_dFlaeche = 0.0;         // area of the previous component, m²
    // Area at which air from the room joined the flow right after the previous component (a
    // secondary-air device or an exhaust-air opening), m²; 0 where nothing joined. That air
    // entered at rest and the junction charged the joined flow's dynamic pressure at this area,
    // where the section behind starts: only the flue gas (m_dMassenstrom1) came through
    // m_dFlaeche, and its change of speed into the junction is the appliance's.
    double m_dFlaecheZustrom = 0.0;
    double m_dLuftFlaeche = 0.0;     // its air-side area, m²
    double m_dMassenstrom1 = 0.0;    // flue-gas mass flow, kg/s
    double m_dMassenstrom2 = 0.0;    // air mixed in (secondary or exhaust air), kg/s
    double m_dMassenstromL = 0.0;    // combustion-air mass flow, kg/s
    double m_dTuP = 0.0;             // surrounding temperature of the pressure condition
    double m_dZusatzT = 0.0;         // a temperature the combustion-air duct reads
    double m_dZusatz = 0.0;          // a value the combustion-air duct reads
    double m_dRhoLuft = 0.0;         // air density for the draught
    double m_dRhoAustritt = 0.0;     // outlet density of the last section
    int m_nBrst = 0;                 // row of the loaded fuel table
    int m_nBetriebsweise = 0;        // 1 dry, 2 condensing operation
    CAbzweigDaten m_Abzweig;         // the junction part
    int m_nAlleErfuellt = 0;         // all conditions fulfilled (ANDed by the pressure walk)
    unsigned char m_bDruckOk = 1;    // pressure calculation succeeded
    unsigned char m_bTempOk = 1;     // temperature calculation succeeded
    unsigned char m_bGegenstrom = 0; // an air-flue counter-flow section was passed
    int m_nStartFlag = 0;            // 1: the pressure walk starts at the chimney head
    int m_nLuftfall = 0;             // 1: the walk uses the second outside-air case
};
