#pragma once
// Wrapper of the table BRST: fuels.

#include "values/CDbTable.h"
#include "values/DbColumns.h"

class CBrstTable : public CDbTable {
public:
    explicit CBrstTable(CDatenbank& db);

    // Columns (bound by field name; unbound when an older file lacks the field).
    CCharCol BRST;
    CNumericCol BRSTNR;
    CNumericCol RESID;
    CNumericCol GRUPPE;
    CNumericCol CO2MAX;
    CNumericCol FM1;
    CNumericCol FM2;
    CNumericCol FR_OK;
    CNumericCol FR_MK;
    CNumericCol FC0;
    CNumericCol FC1;
    CNumericCol FC2;
    CNumericCol FC3;
    CNumericCol FW;
    CNumericCol FS1;
    CNumericCol FS2;
    CNumericCol FX1;
    CNumericCol FX2;
    CNumericCol FX3;
    CNumericCol ATMO;
    CNumericCol FLAG_A;
    CNumericCol FLAG_O;
    CNumericCol FLAG_L;
    CNumericCol FLAG_B;
    CNumericCol RESID1;
    CNumericCol RESID2;
    CBoolCol AKTIV;
    CNumericCol HU;
    // Tags.
    Tag4 tagBRSTNR;

protected:
    void BindColumns() override;
};
