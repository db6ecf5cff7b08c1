#include "values/CSaugerTable.h"

#include "values/CDatenbank.h"
#include "values/NumericFunctions.h"

CSaugerTable::CSaugerTable(CDatenbank& db) : CDbTable(TableLayouts::SAUGER) {
    if (Open(db, InFolder(nullptr, "SAUGER")) != r4success)
        return;
    SelectTag(tagPRIMARY);
    CreateRelation();
}

void CSaugerTable::BindColumns() {
    Bind(BEZEICHNUN, "BEZEICHNUN");
    Bind(TYP, "TYP");
    Bind(VOLMIN, "VOLMIN");
    Bind(VOLMAX, "VOLMAX");
    Bind(A, "A");
    Bind(B, "B");
    Bind(C, "C");
    Bind(D, "D");
    Bind(LAND, "LAND");
    Bind(BMP, "BMP");
    Bind(HERSTELLER, "HERSTELLER");
    Bind(EINSATZ, "EINSATZ");
    Bind(OMEGA, "OMEGA");
    Bind(tagHERSTELLER, "HERSTELLER");
    Bind(tagPRIMARY, "PRIMARY");
    Bind(tagLAND, "LAND");
}
