// Feeds arbitrary bytes to the records of the chimney head (with its result records and the
// outlet), the overflow opening and the heat exchanger, of any file version, then copies
// the object and writes it again: a damaged file must give an archive error, never a crash,
// a hang or a huge allocation.
#include <cstddef>
#include <cstdint>

#include "components/CSKopf.h"
#include "components/CUeberStroem.h"
#include "components/CWTauscher.h"
#include "model/CAufBauE.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Exceptions.h"

namespace {

template <class T> void RoundTrip(T &object, CArchive &ar, T &copy) {
    try {
        object.Serialize(ar);
    } catch (const CException &) {
    }
    copy.CopyFrom(object);
    CMemFile out;
    CArchive store(&out, CArchive::store);
    copy.Serialize(store);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2)
        return 0;
    static CAufBauE aufbau;
    const int version = 1 + data[0] % CArchive::kCurrentVersion;
    CMemFile file(data + 2, size - 2);
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    switch (data[1] % 3) {
    case 0: {
        CSKopf head, copy;
        head.m_pAufBauE = &aufbau;
        copy.m_pAufBauE = &aufbau;
        RoundTrip(head, ar, copy);
        int it = 0;
        CString value, name;
        while (copy.DefineReportVariables(&it, &value, &name)) {
        }
        break;
    }
    case 1: {
        CUeberStroem opening, copy;
        RoundTrip(opening, ar, copy);
        copy.TakeBestIterate(true);
        copy.GetMassFlow();
        break;
    }
    default: {
        CWTauscher exchanger, copy;
        exchanger.m_pAufBauE = &aufbau;
        RoundTrip(exchanger, ar, copy);
        break;
    }
    }
    return 0;
}
