#pragma once
// How the exchange texts of the chimney and the connecting piece read and write numbers of
// another program's file.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace orvexchange {

// An import file is a short text; anything larger is not one.
inline constexpr std::uintmax_t kMaxImportBytes = 1 << 20;

// Metres to whole millimetres (and degrees to whole degrees), truncated towards zero; a
// value outside the range of an int is clamped.
inline int Truncated(double x) {
    if (!std::isfinite(x))
        return 0;
    return static_cast<int>(
        std::clamp(std::trunc(x), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
inline int Millimetres(double metres) {
    return Truncated(metres * 1000.0);
}

// A number of another program's file: anything not finite counts as 0.
inline double Sane(double x) {
    return std::isfinite(x) ? x : 0.0;
}

} // namespace orvexchange
