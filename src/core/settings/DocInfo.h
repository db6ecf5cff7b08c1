#pragma once
// The numbered document queries: components, pages and print jobs ask the current
// project document for project-wide values and objects by a code. Results are typed:
// an integer, a pointer to a double, or an object.

#include <cstdint>

class CObject;
class CString;

// Argument b of a query: an integer, an object or a double, as the code expects.
struct CDocInfoArg {
    CDocInfoArg() = default;
    CDocInfoArg(int v) : n(v) {}
    // A position pair: first and second position number of a component.
    CDocInfoArg(int id1, int id2) : n(id1), n2(id2) {}
    CDocInfoArg(CObject *pOb) : p(pOb) {}
    CDocInfoArg(double *pD) : pd(pD) {}
    int n = 0;
    int n2 = 0;
    CObject *p = nullptr;
    double *pd = nullptr;
};

class CDocInfoResult {
public:
    CDocInfoResult() = default;
    CDocInfoResult(int v) : m_n(v) {}
    CDocInfoResult(double *pd) : m_pd(pd), m_n(pd ? 1 : 0) {}
    CDocInfoResult(CObject *p) : m_p(p), m_n(p ? 1 : 0) {}
    // A text of the document, valid until its next query.
    CDocInfoResult(const CString *s) : m_ps(s), m_n(s ? 1 : 0) {}

    int AsInt() const { return m_n; }
    double *AsDoublePtr() const { return m_pd; }
    CObject *AsObject() const { return m_p; }
    const CString *AsText() const { return m_ps; }
    template <class T> T *As() const { return dynamic_cast<T *>(m_p); }
    explicit operator bool() const { return m_n != 0 || m_pd || m_p || m_ps; }

private:
    double *m_pd = nullptr;
    const CString *m_ps = nullptr;
    CObject *m_p = nullptr;
    int m_n = 0;
};

// Implemented by the project document (and by small test documents).
class IDocInfoProvider {
public:
    virtual ~IDocInfoProvider() = default;
    // A code the document does not handle gives an empty result (0).
    virtual CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) = 0;
};

// Codes of the numbered document queries. Callers may pass the numbers; these are their
// names. b and c are the query's arguments; a text result stays valid until the next query
// to the same document, a double* result points at the document's shared result number
// unless said otherwise.
enum EDocInfo : int {
    DI_BRENNSTOFF_ART = 0,       // 1 when an appliance burns fuel number 1, 3 or 5
    DI_LAGE = 1,                 // 1 when the make-up's location is not 0
    DI_IS_MULTI = 2,             // 1 in multiple occupancy
    DI_WAERME_COUNT = 3,         // the number of heat generators
    DI_BRST_GRUPPE = 4,          // b = position pair: 2 fuel group 1 or 2, 1 group 3, 0 other, 3 none
    DI_TEXT_QN = 5,              // b = position pair: the nominal-output text
    DI_TEXT_TW = 6,              // b = position pair: the flue-gas temperature text
    DI_TEXT_PW = 7,              // b = position pair: the draught text
    DI_PASS_FLAG = 8,            // multiple occupancy: the condition pass being run
    DI_SKOPF = 9,                // the chimney head
    DI_ZUL_EXPONENT = 10,        // double*: exponent of the supply-air draught (1.5 in single occupancy)
    DI_ALL_BRST_GRUPPE4 = 11,    // 1 when every heat generator burns a fuel of group 4
    DI_FUEL_KIND_12 = 12,        // 1 when an active heat generator burns a fuel of kind 1 or 2
    DI_DOKART = 13,              // the document kind the main window last saw
    DI_DAEMMART = 14,            // the chimney head's insulation kind
    DI_RAUMLUFT_UNABH = 15,      // 1 when the combustion air is room-independent
    DI_CONFIG_1130 = 16,         // 1 when the make-up's CONFIG code is 0x20001130 or 0x20001230
    DI_PL_VOLLLAST = 17,         // double*: P_L of the newest full-load result
    DI_CLEAR_CALCULATED = 18,    // clears the calculated flag here and program-wide; views told
    DI_PWU_FLAG = 19,            // the first heat generator's overpressure flag
    DI_TEXT_DHW = 20,            // b = position pair: the connector-diameter text
    DI_SET_MODIFIED = 21,        // b: also reset proposals when Tuev is on
    DI_SUM_LENGTH = 22,          // chimney length in mm (the number: in metres)
    DI_SUM_HEIGHT = 23,          // chimney height in mm, 3 m for a section without (number: metres)
    DI_VERB_KLAPPE = 24,         // b = position pair: damper kind of the heat generator's piece
    DI_BRST_NAME = 25,           // b = position pair: the first word of the fuel's name
    DI_HERSTELLER = 26,          // b = position pair: the heat generator's manufacturer
    DI_TYP = 27,                 // b = position pair: the heat generator's type
    DI_FEUERSTAETTE_TEXT = 28,   // b = position pair: the kind of the heat generator as text
    DI_VERB_TEXT = 29,           // b = position pair: name, lengths and diameter of the piece
    DI_SCHORN_TEXT = 30,         // b = position pair: lengths of the chimney section
    DI_SCHORN_DH_TEXT = 31,      // b = position pair: diameter of the chimney section
    DI_SCHORN_ABSCHNITTE = 32,   // chimney sections of the make-up, the top attachment counted
    DI_AUFSATZ = 33,             // the make-up's top-attachment option
    DI_CHIMNEY_TEXT = 34,        // the description of the chimney
    DI_CONDITIONS_TEXT = 35,     // the pressure and temperature verdicts of multiple occupancy
    DI_MF_CONDITIONS_MET = 36,   // 1 when the multiple-occupancy result meets its conditions
    DI_DOCUMENT = 37,            // the document itself
    DI_HOSENSTUECK = 38,         // the make-up's Y-piece option
    DI_BELEG_ART = 39,           // b = occupancy: its kind when it has two appliances or more
    DI_KONDENSAT = 40,           // setting Kondensation/Kondensat
    DI_SET_KONDENSAT = 41,       // b: stores the condensation mode
    DI_ABGAS_MSTROM = 42,        // double*: first appliance's full-load flue-gas mass flow
    DI_FEUERSTAETTE_ART1 = 43,   // 1 when the make-up's kind of appliance is 1
    DI_SCHORN_WINKEL = 44,       // double*: angle of the first fitting of the first chimney section
    DI_VERB_BAUART = 45,         // construction kind of the first connecting piece
    DI_PROGRESS = 46,            // the progress window of the running calculation
    DI_TAKE_INLET_TREE = 47,     // walk the tree taking the inlet values
    DI_MAX_SCHORN_ID1 = 48,      // largest first position number of the chimney sections
    DI_ROHR_BY_SLOT = 49,        // b: slot of a connecting piece or chimney section
    DI_SAUGER_AUS = 50,          // 1 when the fan's first operating switch is off
    DI_AUFBAU = 51,              // the make-up
    DI_WRITE_ALLGEMEIN_INI = 54, // writes the project data into vrq_allgemein.ini
    DI_ROHR_AT_POSITION = 55,    // b = 1, 2 connecting piece, 5, 6 chimney section: the first/second
    DI_ROHR_ABOVE_POSITION = 56, // the same, one element further
    DI_LOWEST_ROHR = 57,         // b = 1 the first connecting piece, 2 the first chimney section
    DI_SECOND_ROHR = 58,         // b = 1 the second connecting piece, 2 the second chimney section
    DI_GASKONSTANTE = 59,        // setting Gaskonstante/R
    DI_SET_GASKONSTANTE = 60,    // b: stores the gas-constant mode
    DI_PL_TEILLAST = 61,         // double*: P_L of the newest part-load result
    DI_MIN_GESCHW = 62,          // minimum draught and velocity are not shown (the norm flag)
    DI_VERB_GESCHLOSSEN = 63,    // b = component: its connecting piece is shut by a damper
    DI_MUENDUNG_DATA = 64,       // b = pipe section: outlet data of the topmost chimney section
    DI_KOPF_ZETA_LUFT = 65,      // b = pipe section: head's air-side resistance coefficient
    DI_WDW_LUFT = 66,            // 1 when the wall resistance of the air layer is calculated
    DI_NAV_ROOT = 67,            // the root of the sketch symbols
    DI_LEN_OUTDOORS = 68,        // double*: length outdoors and in the cold area of all sections
    DI_AUFRAUM = 69,             // single occupancy: the installation room
    DI_VERB_AN_WRZ = 70,         // b = appliance: the connecting piece its flue gas enters
    DI_KLAPPE_ZU = 71,           // b = component: its connecting piece gets a shut damper
    DI_WRZ_UEBERDRUCK = 72,      // 1 when a heat generator works with overpressure
    DI_GET_ITER_VALUE = 73,      // b = 1 or 2: double* to a copy of the iteration value
    DI_MAX_DISTANCE = 74,        // double*: Global/MaxDistance (0.4 in single occupancy)
    DI_SET_ITER_VALUE = 75,      // b = 1 or 2, c = double*: store the iteration value
    DI_LUFT_TEMPERATUR = 76,     // b = run index << 16 | case code: start temperature of the air
    DI_SET_WDW_SCHICHTEN = 77,   // b: stores the layer mode of the wall resistance
    DI_WDW_SCHICHTEN = 78,       // setting WDW/Schichten
    DI_ANZAHL_WRZ = 79,          // number of heat generators
    DI_CASE_VALUE_SUM = 80,      // b = (part load, case): double*: sum of the case values
    DI_ROOM_VENTILATED = 81,     // b = position number
    DI_SET_PLACE_ID = 82,        // b = the project's place identifier
    DI_EINSTELLWERT = 83,        // the first heat generator uses its setting-value set
    DI_SWITCH_TO_SINGLE = 84,    // returns the old multiple-occupancy flag; one occupancy, flag 0
    DI_SWITCH_TO_MULTI = 85,     // returns the old flag; b > 1 also sets the occupancies; flag 1
    DI_SET_TUO = 86,             // b = double*: the outdoor temperatures of the basic data
    DI_SET_WERT87 = 87,          // b: stores the value of the project
    DI_EXTRA_VALUE = 88,         // b = first position number: double*: the heat generator's extra value
    DI_SET_RS_VARIANTE = 89,     // b: the pipe-section calculation variant, program-wide
    DI_MAX_UNTERDRUCK = 90,      // the runs of the largest permissible negative pressure exist
    DI_ALWAYS_FALSE = 91,        // 0
    DI_STANDARD_CALC = 92,       // the make-up's IsStandardCalculation()
    DI_RESET_MODES = 93,         // every calculation-mode entry of the make-up back to 0
    DI_DIN_KORREKTUR = 94,       // setting Global/DinKorrektur
    DI_MAX_ITERATION = 95,       // the largest number of iteration steps
    DI_CODE_COUNT = 96,          // one beyond the highest code
};
