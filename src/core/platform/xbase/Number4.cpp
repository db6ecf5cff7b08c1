#include "platform/xbase/Number4.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/xbase/FieldDesc4.h"

bool FieldNameEquals4(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

Number4State ParseNumber4(std::string_view text, double &value) {
    value = 0.0;
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\0'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\0'))
        --e;
    if (b == e)
        return Number4State::Blank;
    if (text[b] == '+')
        ++b;
    if (b == e)
        return Number4State::Invalid;
    // Only digits, one '.', and one leading '-' are a plain number (no exponent, no blanks).
    bool digit = false, point = false;
    // The digits as a whole number and the count of them after the point.
    uint64_t mantissa = 0;
    int digits = 0, decimals = 0;
    for (size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
            if (mantissa != 0 || c != '0')
                ++digits;
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            if (point)
                ++decimals;
        } else if (c == '.' && !point)
            point = true;
        else if (c == '-' && i == b)
            continue;
        else
            return Number4State::Invalid;
    }
    if (!digit)
        return Number4State::Invalid;
    if (digits <= 15 && decimals <= 22) {
        // Both the digits and the power of ten are exact doubles, so one division rounds
        // exactly as reading the decimal text does.
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        double v = static_cast<double>(mantissa) / kTens[decimals];
        if (text[b] == '-')
            v = -v;
        value = v == 0.0 ? 0.0 : v; // no negative zero
        return Number4State::Valid;
    }
    double v = 0.0;
    const auto r = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != text.data() + e || !std::isfinite(v))
        return Number4State::Invalid;
    value = v == 0.0 ? 0.0 : v; // no negative zero
    return Number4State::Valid;
}

bool FormatNumberInto4(double v, int width, int dec, char *out) {
    if (!std::isfinite(v) || width <= 0 || width > 64 || dec < 0 || dec > 30)
        return false;
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, dec);
    if (r.ec != std::errc())
        return false;
    const char *b = buf;
    // "-0.00" is written as "0.00".
    if (buf[0] == '-' && std::all_of(buf + 1, r.ptr, [](char c) { return c == '0' || c == '.' || c == '-'; }))
        ++b;
    const size_t n = static_cast<size_t>(r.ptr - b);
    if (n > static_cast<size_t>(width))
        return false;
    std::memset(out, ' ', static_cast<size_t>(width) - n);
    std::memcpy(out + (static_cast<size_t>(width) - n), b, n);
    return true;
}

bool FormatNumber4(double v, int width, int dec, std::string &out) {
    char buf[64];
    if (!FormatNumberInto4(v, width, dec, buf))
        return false;
    out.assign(buf, static_cast<size_t>(width));
    return true;
}

void Str4Into(double v, int width, int dec, char *out) {
    if (!FormatNumberInto4(v, width, dec, out))
        std::memset(out, '*', static_cast<size_t>(width > 0 ? width : 0));
}

std::string Str4(double v, int width, int dec) {
    std::string out(static_cast<size_t>(width > 0 ? width : 0), ' ');
    Str4Into(v, width, dec, out.data());
    return out;
}

void EncodeNumberKey4(double v, char *out8) {
    if (v == 0.0 || !std::isfinite(v))
        v = 0.0;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    if (bits & 0x8000000000000000ull)
        bits = ~bits;
    else
        bits |= 0x8000000000000000ull;
    for (int i = 0; i < 8; ++i)
        out8[i] = static_cast<char>((bits >> (56 - 8 * i)) & 0xFF);
}

double DecodeNumberKey4(const char *in8) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(in8[i]);
    if (bits & 0x8000000000000000ull)
        bits &= ~0x8000000000000000ull;
    else
        bits = ~bits;
    double v = 0;
    std::memcpy(&v, &bits, 8);
    return v;
}
