// Feeds arbitrary bytes to the multiple-occupancy result record of any file version and any
// small size, then checks every condition, copies the record and writes it again: a damaged
// file must give an archive error, never a crash, a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "components/CErgebnis_MF.h"
#include "platform/mfc/CArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2)
        return 0;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    const int rows = data[1] & 7;
    const int cols = (data[1] >> 4) & 7;
    CMemFile file(data + 2, size - 2);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);

    CErgebnis_MF record(rows, cols);
    try {
        record.Serialize(ar);
    } catch (const CException &) {
    }
    int met = record.AllConditionsMet();
    for (int code = 0; code <= 18; ++code)
        met += record.CheckCondition(code);
    CErgebnis_MF copy(record);
    CErgebnis_MF other(cols, rows);
    other.CopyFrom(record);
    CMemFile out;
    CArchive store(&out, CArchive::store);
    copy.Serialize(store);
    return met < 0 ? -1 : 0;
}
