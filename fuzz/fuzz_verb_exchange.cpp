// Feeds arbitrary bytes to the connecting piece's exchanges with other programs: as the
// project text import (section "Verbindungsstück-1"), or as a connecting-piece record of
// another program's calculation file (any file version) that is then taken over, exported
// and measured. The exported text is read back by the tag parser. Untrusted input must give
// defaults, an archive error or a faulty status, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "components/CVerb.h"
#include "document/CTagParser.h"
#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

namespace {

const std::string &ImportPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_verb_" + std::to_string(getpid()) + ".txt"))
            .string();
    return path;
}

void ReadBack(const CString &text) {
    CTagParser p;
    int pos = 0;
    while (p.FindNextTag(text, pos)) {
        CString v;
        p.GetAttribute("BEZEICHNUNG", v);
    }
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
        CVerb v;
        v.SetId(1, 1 + mode % 3);
        v.ImportFromText(CString(ImportPath()));
        CString text;
        v.ExportTags(text, 0);
        ReadBack(text);
        (void)v.GetMasseXml();
        return 0;
    }

    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    CMemFile file(data + 1, size - 1);
    file.SetFilePath((mode & 2) ? "fremd.SPD" : "fremd.ov1");
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    CVerb source;
    try {
        source.Serialize(ar);
    } catch (const CException &) {
        return 0;
    }
    CVerb target;
    target.TakeOverFromImport(source);
    CString text;
    source.ExportTags(text, 0);
    target.ExportTags(text, 0);
    ReadBack(text);
    (void)target.GetMasseXml();
    return 0;
}
