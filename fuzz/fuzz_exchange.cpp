// Feeds arbitrary bytes to the chimney section's exchanges with other programs: as the text
// import file of the first chimney section, or as a chimney-section record of another
// program's calculation file (any file version) that is then taken over, exported and
// measured. Untrusted input must give defaults, an archive error or a faulty status, never a
// crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "components/CSchorn.h"

namespace {

const std::string &ImportPath() {
    static const std::string path = fuzzsupport::ProcessFile("fuzz_exchange_");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    uint8_t mode = 0;
    if (!fuzzsupport::TakeMode(data, size, mode))
        return 0;

    if (mode % 2 == 0) {
        CSchorn s;
        (void)fuzzsupport::ImportText(s, ImportPath(), data, size);
        (void)s.GetMasseXml();
        return 0;
    }

    CSchorn source;
    if (!fuzzsupport::LoadForeign(source, data, size, mode))
        return 0;
    CSchorn target;
    target.m_Bauart = mode % 4;
    target.TakeOverFromImport(source);
    CString text;
    source.ExportTags(text, 0);
    target.ExportTags(text, 0);
    (void)source.GetMasseXml();
    (void)target.GetMasseXml();
    return 0;
}
