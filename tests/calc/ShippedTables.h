#pragma once
// The shipped tables open and the fuels of natural gas and oil loaded, as the program has them,
// in a program folder of the test's own.

#include "../document/DocumentTestSupport.h"
#include "support/ShippedData.h"
#include "values/CBrstTable.h"
#include "values/CDatenbank.h"

namespace orvtest {

struct ShippedTables {
    ShippedTables() {
        theDatenbank.OpenAll();
        theDatenbank.BRST->LoadFuelTable(0);
    }
    ~ShippedTables() { theDatenbank.CloseAll(); }
    ShippedDataFolder folder;
    DocumentTestEnv env;
};

} // namespace orvtest
