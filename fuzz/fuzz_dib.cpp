// BMP files from outside: every size and offset must be checked before it is used.
#include <cstddef>
#include <cstdint>

#include "platform/dib/CDib.h"
#include "platform/mfc/CFile.h"
#include "platform/ui/UiHooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static CSilentUiHooks quiet(nullptr);
    SetUiHooks(&quiet);
    CMemFile file(data, size);
    CDib dib;
    if (dib.Read(file)) {
        CMemFile out;
        dib.Write(out);
        // the packed form of what was read must be accepted again
        std::vector<uint8_t> bytes = out.Detach();
        if (bytes.size() > CDib::kFileHeaderSize)
            dib.AttachPackedDib(bytes.data() + CDib::kFileHeaderSize, bytes.size() - CDib::kFileHeaderSize,
                                true);
    }
    return 0;
}
