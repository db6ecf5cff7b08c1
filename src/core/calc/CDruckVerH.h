#pragma once
// The pressure at every heat generator per operating state of a shared chimney with
// overpressure appliances: which states can be chosen and what each row shows.

#include <vector>

#include "platform/mfc/CString.h"

struct CDruckVerHWrz {
    int pairFirst = 0, pairSecond = 0;
    std::vector<bool> inOperation; // per case index
    std::vector<double> pressure;  // per case index, Pa
    bool shutOff = false;          // the connecting piece has a tight damper
    bool partLoad = false;
    bool einstellwert = false;
    // the make-up lets it work alone ("Norm") at full and at minimum load: only then did the
    // calculation give it a state of its own in that pass
    bool aloneFull = true, aloneMin = true;
};

struct CDruckVerHInput {
    std::vector<CDruckVerHWrz> wrz;
    int allFull = 0;         // case index of all at full load
    int allMin = -1;         // all at minimum load; negative: not calculated
    int lastSingleFull = -1; // the own full-load state of the last heat generator working alone
    int lastSingleMin = -1;  // the same at minimum load, of the last one with part load
};

struct CDruckVerHState {
    CString text;
    int caseIndex;
};

struct CDruckVerHRow {
    CString position, pressure, inOperation, shutOff;
};

class CDruckVerH {
public:
    // A damper of a kind above 0 that closes with at least ζ 1000 shuts the appliance off.
    static bool IsShutOff(int damperKind, double zetaClosed) {
        return damperKind > 0 && zetaClosed >= 1000.0;
    }
    static std::vector<CDruckVerHState> States(const CDruckVerHInput &in);
    // One row per heat generator, from the last to the first; none for a negative index.
    static std::vector<CDruckVerHRow> Rows(const CDruckVerHInput &in, int caseIndex);
};
