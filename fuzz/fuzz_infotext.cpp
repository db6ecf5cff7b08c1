// Feeds arbitrary database texts to the format that fills one integer and one real, and
// arbitrary command lines to the command-line parser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/CMassnahmenText.h"
#include "settings/CCmdLineInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string text(reinterpret_cast<const char *>(data), size);
    const CString out = CMassnahmenText::FormatIntReal(CString(text), 12, -3.25);
    // without a conversion the text comes back as it was, "%%" aside
    if (text.find('%') == std::string::npos && text.find('\0') == std::string::npos && out.str() != text)
        __builtin_trap();

    std::vector<std::string> args{"orvalin"};
    std::string cur;
    for (char c : text) {
        if (c == '\0') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    args.push_back(cur);
    std::vector<const char *> argv;
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    CCmdLineInfo info;
    info.Parse(static_cast<int>(argv.size()), argv.data());
    return 0;
}
