// Feeds arbitrary bytes to the archive reader: texts, numbers and objects by class.
#include <cstddef>
#include <cstdint>

#include "platform/mfc/CArchive.h"

namespace {
class CFuzzItem : public CObject {
    DECLARE_SERIAL(CFuzzItem)
public:
    void Serialize(CArchive &ar) override {
        if (ar.IsLoading()) {
            ar >> m_text >> m_n;
            m_child.reset(ar.ReadObject(CFuzzItem::GetThisClass()));
        }
    }
    CString m_text;
    int32_t m_n = 0;
    std::unique_ptr<CObject> m_child;
};
IMPLEMENT_SERIAL(CFuzzItem, CObject, 0xFFFF)
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    CRuntimeClass::Register(RUNTIME_CLASS(CFuzzItem));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    CMemFile file(data, size);
    CArchive ar(&file, CArchive::load);
    try {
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
