#include "values/CBrstTable.h"

#include "values/CDatenbank.h"
#include "values/NumericFunctions.h"

CBrstTable::CBrstTable(CDatenbank& db) : CDbTable(TableLayouts::BRST) {
    if (Open(db, InFolder(nullptr, "BRST")) != r4success)
        return;
    SelectTag(tagBRSTNR);
}

void CBrstTable::BindColumns() {
    Bind(BRST, "BRST");
    Bind(BRSTNR, "BRSTNR");
    Bind(RESID, "RESID");
    Bind(GRUPPE, "GRUPPE");
    Bind(CO2MAX, "CO2MAX");
    Bind(FM1, "FM1");
    Bind(FM2, "FM2");
    Bind(FR_OK, "FR_OK");
    Bind(FR_MK, "FR_MK");
    Bind(FC0, "FC0");
    Bind(FC1, "FC1");
    Bind(FC2, "FC2");
    Bind(FC3, "FC3");
    Bind(FW, "FW");
    Bind(FS1, "FS1");
    Bind(FS2, "FS2");
    Bind(FX1, "FX1");
    Bind(FX2, "FX2");
    Bind(FX3, "FX3");
    Bind(ATMO, "ATMO");
    Bind(FLAG_A, "FLAG_A");
    Bind(FLAG_O, "FLAG_O");
    Bind(FLAG_L, "FLAG_L");
    Bind(FLAG_B, "FLAG_B");
    Bind(RESID1, "RESID1");
    Bind(RESID2, "RESID2");
    Bind(AKTIV, "AKTIV");
    Bind(HU, "HU");
    Bind(tagBRSTNR, "BRSTNR");
}
