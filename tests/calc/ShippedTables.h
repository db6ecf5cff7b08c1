#pragma once
// The shipped tables open and the fuels of natural gas and oil loaded, as the program has them,
// in a program folder of the test's own.

#include "../../bench/BenchProject.h"
#include "../document/DocumentDialogsTestSupport.h"
#include "../document/DocumentTestSupport.h"
#include "document/COrvalinDoc.h"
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

// The benchmark's shared chimney of three gas boilers on the shipped tables, with the answers
// that start an optimisation from 0.5 m down through the shipped sizes.
struct MultiOptimisationProject {
    MultiOptimisationProject() {
        dialogs.optiAnswer = true;
        dialogs.optiD = 0.5;
        orvbench::BuildUserMultiProject(doc, 3);
    }
    ShippedTables tables;
    RecordingDocumentDialogs dialogs;
    COrvalinDoc doc;
    COrvalinDoc::CScope scope{doc};
};

} // namespace orvtest
