#pragma once
// Valve types added to the open table SONST (key "ABLV"), as a maker's data would add them:
// the shipped tables hold none.

#include "values/CDatenbank.h"
#include "values/CSonstTable.h"
#include "values/DbColumns.h"

namespace orvtest {

inline void AddValveType(const char *name, const char *values, const char *key = "ABLV") {
    CSonstTable &s = *theDatenbank.SONST;
    s.Data().appendBlank();
    AssignFieldString(s.KEY, key);
    AssignFieldString(s.BEZ, name);
    s.WERTE.AssignString(values);
    s.Data().flush();
}

} // namespace orvtest
