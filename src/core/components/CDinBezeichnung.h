#pragma once
// The DIN V 18160-1 designation of one section of the flue-gas path: the six classes the
// section must have for the calculated operation (temperature, pressure, condensate
// resistance, corrosion, soot-fire resistance, thermal resistance) and the designation text
// built from them. Every pipe section holds one; a single-occupancy calculation rebuilds it
// from the section's first calculation records.

#include <cstdint>

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CString.h"
#include "values/CWString.h"

class CAufBauE;
class CRechnen;

class CDinBezeichnung {
public:
    CDinBezeichnung();
    CDinBezeichnung(const CDinBezeichnung &) = delete;
    CDinBezeichnung &operator=(const CDinBezeichnung &) = delete;
    ~CDinBezeichnung() = default;

    // Builds all classes and the designation text from the section's first temperature and
    // pressure records. pressureAddition counts only for a connecting piece (verb set); fuel
    // is the row of the loaded fuel array (an index outside the loaded rows counts as a fuel
    // of group 0). The make-up is the current document's.
    void Build(const CRechnen &temp, const CRechnen &press, double pressureAddition, int fuel, bool verb);
    // The same with the make-up given (null: no make-up, moisture and kind of appliance 0).
    void Build(const CRechnen &temp, const CRechnen &press, double pressureAddition, int fuel, bool verb,
               const CAufBauE *makeUp);

    void CopyFrom(const CDinBezeichnung &other);
    // The six class texts in the order temperature, pressure, corrosion, soot fire,
    // condensate, thermal resistance; the flag and the designation text are not stored: a
    // record read back composes its text from the classes.
    void Serialize(CArchive &ar);
    // The designation text from the six classes (empty when no class is set).
    void Compose();

    // The class texts alone (each from the numbers the calculation records give).
    static CString TemperatureClass(double t, int fuelGroup);
    static CString PressureClass(double x);
    static CString ThermalResistanceClass(double r);
    static CString CorrosionClass(int fuelGroup, int artFeuerstaette);

    CString m_Temperatur;   // "T" + class, e.g. "T200"
    CString m_Druck;        // "N1/N2", "P1/P2" or "H1/H2"
    CString m_Korrosion;    // "1", "2" or "3"
    CString m_Russbrand;    // "G" soot-fire resistant, "O" not
    CString m_Kondensat;    // "W" wet, "D" dry
    CString m_Waermewid;    // "TR" + two digits
    uint8_t m_bVerb = 0;    // built for a connecting piece
    CWString m_Bezeichnung; // the whole designation text
};
