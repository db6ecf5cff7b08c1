// Feeds arbitrary bytes to the archive reader: texts, numbers and objects by class.
#include <cstddef>
#include <cstdint>

#include "ArchiveFuzzItems.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzzitems::RegisterItems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CMemFile file(data, size);
    CArchive ar(&file, CArchive::load);
    try {
        fuzzitems::ReadItems(ar);
    } catch (const CException &) {
    }
    return 0;
}
