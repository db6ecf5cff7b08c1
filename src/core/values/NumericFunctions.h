#pragma once
// Small numeric helpers used throughout the program.

#include <cmath>

#include "platform/mfc/CString.h"
// Kept here for the callers that found them here before they moved below the values layer.
#include "platform/mfc/NumberText.h"
#include "settings/ProgramFolders.h"

namespace orvmath {
// π as the calculation has always taken it (ten digits): areas and perimeters keep their values.
inline constexpr double kPi = 3.141592654;
} // namespace orvmath

// x rounded to the resolution 1/n, halves away from zero. Inline: the iterations of the
// calculation round in their innermost loops, and a call there costs more than the rounding.
// trunc in double keeps the result defined where x·n leaves the integer range.
inline double RoundTo(double x, double n) {
    const double p = x * n;
    const double r = x < 0 ? std::trunc(p - 0.5) : std::trunc(p + 0.5);
    return r / n;
}
// RoundTo(x, n) == 0 without the division (n finite and not 0): a whole number divided by n
// is 0 only when it is 0 itself.
inline bool RoundsToZero(double x, double n) {
    const double p = x * n;
    return (x < 0 ? std::trunc(p - 0.5) : std::trunc(p + 0.5)) == 0.0;
}
double Sign(double x);
double CelsiusToKelvin(double t);
// x with only the decimals it needs (at most maxDecimals when that is not 0), right-aligned
// in width characters when width is not 0.
CString FormatTrimmedDouble(double x, int width, int maxDecimals);
