// Feeds arbitrary text to the INI parser and exercises lookups and a rewrite.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/ini/CIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string_view text(reinterpret_cast<const char *>(data), size);
    CIniFile ini = CIniFile::FromText(text);
    for (const CString &section : ini.GetSections()) {
        for (const CString &key : ini.GetKeys(section)) {
            (void)ini.GetString(section, key, "");
            (void)ini.GetInt(section, key, 0);
        }
    }
    ini.SetString("Global", "Tuev", "1");
    CIniFile again = CIniFile::FromText(ini.ToText());
    // what was written must be read back, whatever else the file held
    if (again.GetInt("Global", "Tuev", 0) != 1)
        __builtin_trap();
    return 0;
}
