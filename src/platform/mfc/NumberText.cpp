#include "platform/mfc/NumberText.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

double StringToDouble(const CString &text) {
    const char *p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f')
        ++p;
    const char *end = p + std::strlen(p);
    // from_chars takes no leading '+'
    bool plus = *p == '+';
    if (plus)
        ++p;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(p, end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return std::strtod(p, nullptr);
    if (ec != std::errc() || ptr == p)
        return 0.0;
    return v;
}
