#pragma once
// Wrapper of the table SAUGER: fans.

#include "values/CDbTable.h"
#include "values/DbColumns.h"

class CSaugerTable : public CDbTable {
public:
    explicit CSaugerTable(CDatenbank& db);

    // Columns (bound by field name; unbound when an older file lacks the field).
    CCharCol BEZEICHNUN;
    CCharCol TYP;
    CNumericCol VOLMIN;
    CNumericCol VOLMAX;
    CCharCol A;
    CCharCol B;
    CCharCol C;
    CCharCol D;
    CCharCol LAND;
    CCharCol BMP;
    CNumericCol HERSTELLER;
    CNumericCol EINSATZ;
    CNumericCol OMEGA;
    // Tags.
    Tag4 tagHERSTELLER;
    Tag4 tagPRIMARY;
    Tag4 tagLAND;

protected:
    void BindColumns() override;
};
