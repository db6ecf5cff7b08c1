// Feeds arbitrary bytes to the archive reader through a file on disk, as a project file is
// read: texts, numbers and objects by class, with the file's own length and position.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"

namespace {

class CFuzzFileItem : public CObject {
    DECLARE_SERIAL(CFuzzFileItem)
public:
    void Serialize(CArchive &ar) override {
        if (ar.IsLoading()) {
            ar >> m_text >> m_n;
            m_child.reset(ar.ReadObject(CFuzzFileItem::GetThisClass()));
        }
    }
    CString m_text;
    int32_t m_n = 0;
    std::unique_ptr<CObject> m_child;
};
IMPLEMENT_SERIAL(CFuzzFileItem, CObject, 0xFFFF)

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
        while (ar.GetRemaining() > 0) {
            uint8_t kind;
            ar >> kind;
            switch (kind % 4) {
            case 0:
                (void)ar.ReadCString();
                break;
            case 1: {
                double d;
                int16_t s;
                ar >> d >> s;
                break;
            }
            case 2:
                delete ar.ReadObject(nullptr);
                break;
            default: {
                uint32_t u;
                ar >> u;
                break;
            }
            }
        }
    } catch (const CException &) {
    }
    return 0;
}
