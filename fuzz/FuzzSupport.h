#pragma once
// Shared pieces of the fuzz targets: input written to a file of the process's own, a temporary
// folder removed at exit, and the split of the exchange targets' input into a mode byte and
// either an import text or a foreign record loaded from an archive of any file version.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/mfc/CArchive.h"
#include "platform/ui/UiHooks.h"

namespace fuzzsupport {

inline void Write(const std::string &path, const uint8_t *p, size_t n) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(p), static_cast<std::streamsize>(n));
}

// A file name in the temporary folder, unique to this process.
inline std::string ProcessFile(const std::string &stem) {
    return (std::filesystem::temp_directory_path() / (stem + std::to_string(getpid()) + ".txt")).string();
}

// A fresh temporary folder, removed when the object ends.
struct TempFolder {
    explicit TempFolder(const std::string &stem) {
        path = (std::filesystem::temp_directory_path() / (stem + "_XXXXXX")).string();
        if (!::mkdtemp(path.data()))
            std::abort();
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    std::string path;
};

// Silences the dialogs and takes the mode byte off the input; false when too little is left.
inline bool TakeMode(const uint8_t *&data, size_t &size, uint8_t &mode) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    if (size < 2)
        return false;
    mode = data[0];
    data += 1;
    size -= 1;
    return true;
}

// Writes the input as the record's text import file, imports it and returns the record's
// exported text.
template <class T> CString ImportText(T &record, const std::string &path, const uint8_t *data, size_t size) {
    Write(path, data, size);
    record.ImportFromText(CString(path));
    CString text;
    record.ExportTags(text, 0);
    return text;
}

// Loads a record of another program's calculation file: the first byte picks the file
// version, bit 2 of the mode the foreign file type. False when the archive refused it.
template <class T> bool LoadForeign(T &record, const uint8_t *data, size_t size, uint8_t mode) {
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    CMemFile file(data + 1, size - 1);
    file.SetFilePath((mode & 2) ? "fremd.SPD" : "fremd.ov1");
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    try {
        record.Serialize(ar);
    } catch (const CException &) {
        return false;
    }
    return true;
}

} // namespace fuzzsupport
