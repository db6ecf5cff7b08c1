// Feeds arbitrary bytes to the archive reader through a file on disk, as a project file is
// read: texts, numbers and objects by class, with the file's own length and position.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ArchiveFuzzItems.h"
#include "platform/mfc/CFile.h"

namespace {

const std::string &FilePath() {
    static const std::string path = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "fuzz_archive_file_XXXXXX").string();
        if (!::mkdtemp(dir.data()))
            std::abort();
        return dir + "/projekt.orv";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzitems::RegisterItems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    try {
        CFile file(FilePath(), CFile::modeRead);
        if (file.GetLength() != size)
            __builtin_trap();
        CArchive ar(&file, CArchive::load);
        fuzzitems::ReadItems(ar);
    } catch (const CException &) {
    }
    return 0;
}
