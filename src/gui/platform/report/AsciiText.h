#pragma once
// The report's INI texts (layouts, printer configurations) read their keys and keywords without
// regard to case: compared in ASCII lower case, whatever the locale.

#include <cctype>
#include <string>
#include <string_view>

inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
