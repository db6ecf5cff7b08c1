// Feeds arbitrary bytes as INNENTAB.INI to the loader of the size lists: every list comes
// out sorted and of finite sizes, whatever the file holds.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "components/CRohr.h"
#include "platform/ui/UiHooks.h"
#include "settings/COrvalinApp.h"
#include "values/NumericFunctions.h"

namespace {

struct FuzzFolder {
    FuzzFolder() {
        path = (std::filesystem::temp_directory_path() / "fuzz_innentab_XXXXXX").string();
        if (!::mkdtemp(path.data()))
            std::abort();
        // The settings name the file (a path of its own is taken as it stands).
        std::ofstream(path + "/orvalin.ini") << "[INNENTAB]\nDatName=" << path << "/INNENTAB.INI\n";
        theApp.SetProfilePath((path + "/orvalin.ini").c_str());
        SetUiHooks(&silent);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
    CSilentUiHooks silent{nullptr};
};

const std::string &Folder() {
    static const FuzzFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        std::ofstream out(Folder() + "/INNENTAB.INI", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    CRohr::LoadInnenTab();
    for (const std::vector<double> *list : {CRohr::InnenTabRund(), CRohr::InnenTabQuadrat()}) {
        if (!list)
            __builtin_trap();
        for (size_t i = 0; i < list->size(); ++i)
            if (!std::isfinite((*list)[i]) ||
                (i > 0 && CRohr::CompareInnenTabValues((*list)[i - 1], (*list)[i]) > 0))
                __builtin_trap();
    }
    const auto *pairs = CRohr::InnenTabPaare();
    if (!pairs)
        __builtin_trap();
    for (size_t i = 0; i < pairs->size(); ++i)
        if (!std::isfinite((*pairs)[i].w1) || !std::isfinite((*pairs)[i].w2) ||
            (i > 0 && CRohr::CompareInnenTabPairs((*pairs)[i - 1], (*pairs)[i]) > 0))
            __builtin_trap();
    return 0;
}
