#include "platform/mfc/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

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
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: what C's reading gives (infinity, or the
        // nearest tiny value), read in the C locale so that no desktop locale cuts the text.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return cLocale ? strtod_l(p, nullptr, cLocale) : (*p == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    if (ec != std::errc() || ptr == p)
        return 0.0;
    return v;
}

bool ShowsNoNumber(const CString &shown) {
    std::string text = shown.str();
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0; };
    for (const std::string word : {"nan", "inf"})
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            if ((at == 0 || !letter(text[at - 1])) &&
                (at + word.size() == text.size() || !letter(text[at + word.size()])))
                return true;
    return false;
}
