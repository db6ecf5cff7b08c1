// What the archive fuzz targets read: texts, numbers and objects of one class that nests itself,
// chosen by a kind byte, until the archive ends. Included by one target each.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/mfc/CArchive.h"

namespace fuzzitems {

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

inline void RegisterItems() {
    CRuntimeClass::Register(RUNTIME_CLASS(CFuzzItem));
}

// Reads items until the archive ends; archive errors end the input as a damaged file would.
inline void ReadItems(CArchive &ar) {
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
}

} // namespace fuzzitems
