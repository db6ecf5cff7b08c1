// Feeds arbitrary bytes to the project reader as a whole project file: the document must
// either read it or refuse it with the framework's exception, and a project it read must be
// written and read back again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "document/COrvalinDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool kQuiet = [] {
        COrvalinDoc::SetPrintMode(true); // no shadow copy, no posted calculation
        return true;
    }();
    (void)kQuiet;
    const std::vector<uint8_t> bytes(data, data + size);
    COrvalinDoc doc;
    try {
        doc.LoadFromBytes(bytes, (size % 2) ? "fuzz.SPD" : "fuzz.ov1");
    } catch (const CException &) {
        return 0;
    }
    const std::vector<uint8_t> again = doc.StoreToBytes();
    COrvalinDoc back;
    try {
        back.LoadFromBytes(again, "fuzz.ov1");
    } catch (const CException &) {
        std::abort(); // what we wrote must read back
    }
    return 0;
}
