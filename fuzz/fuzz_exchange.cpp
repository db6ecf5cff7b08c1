// Feeds arbitrary bytes to the chimney section's exchanges with other programs: as the text
// import file of the first chimney section, or as a chimney-section record of another
// program's calculation file (any file version) that is then taken over, exported and
// measured. Untrusted input must give defaults, an archive error or a faulty status, never a
// crash or a hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "components/CSchorn.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

namespace {

const std::string &ImportPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_exchange_" + std::to_string(getpid()) + ".txt"))
            .string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 2)
        return 0;
    const uint8_t mode = data[0];
    data += 1;
    size -= 1;

    if (mode % 2 == 0) {
        {
            std::ofstream out(ImportPath(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
        }
        CSchorn s;
        s.ImportFromText(CString(ImportPath()));
        CString text;
        s.ExportTags(text, 0);
        (void)s.GetMasseXml();
        return 0;
    }

    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    CMemFile file(data + 1, size - 1);
    file.SetFilePath((mode & 2) ? "fremd.SPD" : "fremd.ov1");
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    CSchorn source;
    try {
        source.Serialize(ar);
    } catch (const CException &) {
        return 0;
    }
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
