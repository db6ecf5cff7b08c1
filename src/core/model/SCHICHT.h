#pragma once
// One layer of a wall: its name, thickness, conductivity and resistance, the flags that say
// where its values come from, and the material's table of values by temperature and
// thickness.

#include "platform/mfc/CObject.h"
#include "values/CWDouble.h"
#include "values/CWString.h"

// Columns of a table row.
enum : int { ST_SDICKE = 0, ST_WDW = 1, ST_WLZ = 2, ST_TEMP = 3 };

class SCHICHT : public CObject {
public:
    static constexpr int kZeilen = 20;

    // An empty layer.
    SCHICHT() = default;
    SCHICHT(const SCHICHT &other) : CObject() { CopyFrom(other); }
    SCHICHT &operator=(const SCHICHT &other) {
        CopyFrom(other);
        return *this;
    }
    ~SCHICHT() override = default;

    // Copies the name text, the three values with their states, the eight ints and the
    // table; the value objects' definitions stay.
    void CopyFrom(const SCHICHT &other);
    // CopyFrom without the name and the table: for a layer that already holds the name and the
    // table of other, which does not change them.
    void CopyValuesFrom(const SCHICHT &other);
    // Empties the layer: values 0, flags as at construction, table cleared.
    void Clear();
    void ClearTable();
    // Number of rows of the table in use (up to the first empty row).
    int TableRows() const;

    CWString m_Name;       // material or construction name
    CWDouble m_Dicke;      // thickness s, m
    CWDouble m_Wlz;        // thermal conductivity λ, W/(m·K)
    CWDouble m_Wdw;        // thermal resistance R, m²·K/W
    int m_nTabelle = 0;    // the table is in use
    int m_nLuft = 0;       // an air layer
    int m_nTempAbh = 1;    // its values depend on temperature
    int m_nWlzRechnen = 1; // R follows from λ (else R is given)
    int m_nSysNr = 0;      // system number of a construction
    int m_nInUse = 0;
    int m_nAusBauart = 0;          // built from the layers of its construction
    int m_nPos = -1;               // position index
    double m_Tab[kZeilen][4] = {}; // SDICKE, WDW, WLZ, TEMP
};
