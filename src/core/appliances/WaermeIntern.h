#pragma once
// What the split source files of the heat generator and its calculators share: the limits
// and remembered units read once per run from the settings section WRZ, the numbers of the
// document queries the heat generator sends and the status text of its value controls.

#include "settings/COrvalinApp.h"

// Status text "F1 = Hilfe" of a value control.
constexpr unsigned short kStatusHilfe = 40;

// Limits of section WRZ (one set for all appliances of the run).
struct SWrzLimits {
    bool gelesen = false;
    double Qnmin = 0.5, Qnmax = 99999.0;
    double Qfmin = 0.5, Qfmax = 99999.0;
    double Etamin = 1.0, Etamax = 130.0;
    double Volmin = 1.0, Volmax = 150000.0;
    double CO2min = 0.5, CO2max = 25.0;
    double O2min = 1.0, O2max = 21.0;
    double Mmin = 0.00001, Mmax = 50.0;
    double Twmin = 20.0, Twmax = 999.0;
    double Geomin = 0.05, Geomax = 2.0;
    double Pwmin = 0.0, Pwmax = 500.0;
    double Pwumin = 0.0, Pwumax = 9999999.0;
    // remembered shown units of the value groups (controls 1035, 111, 112, 113, 120, 104)
    unsigned short unitQ = 0x0100;
    unsigned short unitM = 0x0400;
    unsigned short unitT = 0x0200;
    unsigned short unitP = 0x0300;
    unsigned short unitGeo = 0x0500;
    unsigned short unitFeu = 0x0500;
};
SWrzLimits &WrzLimits();

// A number answered as an integer or through a pointer to a double.
inline double DocNumber(const CDocInfoResult &r) {
    return r.AsDoublePtr() ? *r.AsDoublePtr() : static_cast<double>(r.AsInt());
}
