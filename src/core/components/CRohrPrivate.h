#pragma once
// What the split files of CRohr (CRohr*.cpp) and its two kinds (CSchorn, CVerb) share
// beyond the class; no file outside the pipe sections includes it.

#include "model/CAufBauE.h"
#include "model/CGrunddaten.h"
#include "settings/DocQuery.h"

// The make-up runs the installation wet (condensing operation allowed).
inline bool IsWet(const CAufBauE *a) {
    return a && a->m_Feuchte.GetValue() != 0;
}

// The outside air temperature of the section's arrangement class, for the length outdoors
// and in the cold area of the whole installation: the one route every split file takes.
inline double OutsideAirTemperature(const CGrunddaten &gd, int arrangementClass, const CAufBauE *a) {
    return gd.GetAirTemperature(arrangementClass, IsWet(a) ? 1 : 0, DocQuery::LenOutdoors());
}

// The limits and presets every section of one kind (chimney section or connecting piece)
// shares, read from the settings by the first construction of that kind.
struct PipeLimits {
    double lMin = 0.01, lMax = 200.0, hMin = 0.0, hMax = 200.0;
    double dhMin = 0.05, dhMax = 2.0, wdwMax = 10.0, waMin = 0.0001, waMax = 1.0;
    double rMin = 0.0005, rMax = 0.005;
    double rVor = -1.0; // -1: not read yet
    // remembered display units of the controls, in the order they are read
    unsigned short u1036 = 0, u1039 = 0, u1196 = 0, u1043 = 0, u1044 = 0, u1051 = 0, u1047 = 0, u1088 = 0,
                   u1198 = 0, u1089 = 0;

    bool IsLoaded() const { return rVor != -1.0; }
    // Read again at the next construction (tests, changed settings).
    void Forget() { rVor = -1.0; }
};

// Where a kind keeps its limits and what it takes when the settings name none.
struct PipeLimitKeys {
    const char *limitSection; // settings section of the limits
    const char *unitSection;  // settings section of the remembered units
    const char *lMaxDefault;
    const char *hMinDefault;
    const char *hMaxDefault;
    double lMaxFixed = -1.0; // not negative: the maximum length whatever the settings say
};

void LoadPipeLimits(PipeLimits &limits, const PipeLimitKeys &keys);

// What a chimney section and a connecting piece define differently in the values both have:
// status texts, action bits, states, an input kind and limits.
struct SectionValueVariant {
    unsigned short lStatus, hStatus, hActions;
    short hState;
    double hMin;
    unsigned short weite2Status, weite2UnitLabel;
    short wandArtState;
    unsigned short wdwStatus, wdwActions;
    short wdwState, dickeDaemmState;
    unsigned short anteilActions, anteilWarmStatus, anteilWarmActions, laengeActions;
    double laengeMax;
    unsigned short lWarmStatus, lWarmActions, lSchachtStatus, lSchachtActions;
    short wdwSchachtState;
    unsigned short wandArtSchachtKind, weite2SchachtStatus;
};
