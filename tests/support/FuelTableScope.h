#pragma once
// The fuel table the start-up loads from the tables, made of ten fuels for one test: the
// calculation and optimisation commands refuse to run without it.

#include "values/BrstTabelle.h"

namespace orvtest {

// A fuel table of ten fuels (codes 0 1 4 5 6 11 13 14 15 16 at indices 0-9) for one test.
class CFuelTableScope {
public:
    CFuelTableScope() {
        ClearFuelTable();
        for (int code : {0, 1, 4, 5, 6, 11, 13, 14, 15, 16}) {
            BRSTSATZ s;
            s.nBrstNr = static_cast<decltype(s.nBrstNr)>(code);
            s.dCO2Max = 11.0;
            AppendFuelRecord(s);
        }
    }
    ~CFuelTableScope() { ClearFuelTable(); }
    CFuelTableScope(const CFuelTableScope &) = delete;
    CFuelTableScope &operator=(const CFuelTableScope &) = delete;
};

} // namespace orvtest
