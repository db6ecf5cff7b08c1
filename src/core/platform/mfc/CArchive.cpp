#include "platform/mfc/CArchive.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/mfc/CodePage.h"

namespace {
constexpr uint16_t kNullTag = 0;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint32_t kBigClassTag = 0x80000000u;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kMaxMapCount = 0x3FFFFFFEu;
// Longest class name the framework writes; anything longer is a damaged file.
constexpr uint16_t kMaxClassName = 64;

template <class T> T FromLittle(T v) {
    if constexpr (std::endian::native == std::endian::big) {
        auto *p = reinterpret_cast<unsigned char *>(&v);
        for (size_t i = 0; i < sizeof(T) / 2; ++i)
            std::swap(p[i], p[sizeof(T) - 1 - i]);
    }
    return v;
}
} // namespace

CArchive::CArchive(CFile *pFile, Mode mode) : m_pFile(pFile), m_mode(mode) {}

void CArchive::ThrowError(CArchiveException::Cause cause, const std::string &detail) const {
    throw CArchiveException(cause, GetFilePath(), detail);
}

void CArchive::Read(void *buf, size_t n) {
    if (!IsLoading())
        ThrowError(CArchiveException::writeOnly);
    if (n == 0)
        return;
    if (!m_pFile || m_pFile->Read(buf, n) != n)
        ThrowError(CArchiveException::endOfFile);
}

void CArchive::Write(const void *buf, size_t n) {
    if (!IsStoring())
        ThrowError(CArchiveException::readOnly);
    if (n && m_pFile)
        m_pFile->Write(buf, n);
}

uint64_t CArchive::GetRemaining() const {
    if (!m_pFile)
        return 0;
    uint64_t len = m_pFile->GetLength(), pos = m_pFile->GetPosition();
    return len > pos ? len - pos : 0;
}

// Every number little-endian, as the framework writes it on any machine. A floating-point
// number written that is no finite number is counted, one read is noted with the record being
// read.
#define ORV_ARCHIVE_POD(T)                                                                                   \
    CArchive &CArchive::operator<<(T v) {                                                                    \
        T le = FromLittle(v);                                                                                \
        Write(&le, sizeof le);                                                                               \
        if constexpr (std::is_floating_point_v<T>) {                                                         \
            if (!std::isfinite(v))                                                                           \
                ++m_nNoNumbersWritten;                                                                       \
        }                                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    CArchive &CArchive::operator>>(T &v) {                                                                   \
        T le;                                                                                                \
        Read(&le, sizeof le);                                                                                \
        v = FromLittle(le);                                                                                  \
        if constexpr (std::is_floating_point_v<T>) {                                                         \
            if (!std::isfinite(v))                                                                           \
                NoteNoNumber();                                                                              \
        }                                                                                                    \
        return *this;                                                                                        \
    }

ORV_ARCHIVE_POD(uint8_t)
ORV_ARCHIVE_POD(uint16_t)
ORV_ARCHIVE_POD(int16_t)
ORV_ARCHIVE_POD(int32_t)
ORV_ARCHIVE_POD(uint32_t)
ORV_ARCHIVE_POD(int64_t)
ORV_ARCHIVE_POD(uint64_t)
ORV_ARCHIVE_POD(float)
ORV_ARCHIVE_POD(double)
#undef ORV_ARCHIVE_POD

CArchive &CArchive::operator>>(int8_t &v) {
    uint8_t b;
    *this >> b;
    v = static_cast<int8_t>(b);
    return *this;
}

CArchive &CArchive::operator>>(char &v) {
    uint8_t b;
    *this >> b;
    v = static_cast<char>(b);
    return *this;
}

CArchive &CArchive::operator<<(bool v) {
    return *this << static_cast<uint8_t>(v ? 1 : 0);
}

CArchive &CArchive::operator>>(bool &v) {
    uint8_t b;
    *this >> b;
    v = b != 0;
    return *this;
}

CArchive &CArchive::operator<<(const CString &s) {
    WriteString(s);
    return *this;
}

CArchive &CArchive::operator>>(CString &s) {
    s = ReadCString();
    return *this;
}

void CArchive::WriteString(const CString &s) {
    std::string bytes = orv::Utf8ToDisk(s.view());
    size_t n = bytes.size();
    if (n < 255) {
        *this << static_cast<uint8_t>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(n);
    } else {
        if (n > 0xFFFFFFFEu)
            ThrowError(CArchiveException::badLength);
        *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFF) << static_cast<uint32_t>(n);
    }
    Write(bytes.data(), n);
}

CString CArchive::ReadCString() {
    // length prefix; a 0xFFFE marker switches to UTF-16 and is followed by a new prefix
    bool wide = false;
    uint64_t n = 0;
    for (;;) {
        uint8_t b;
        *this >> b;
        if (b < 0xFF) {
            n = b;
            break;
        }
        uint16_t w;
        *this >> w;
        if (w == 0xFFFE) {
            if (wide)
                ThrowError(CArchiveException::badLength, "doppelte Unicode-Kennung");
            wide = true;
            continue;
        }
        if (w < 0xFFFF) {
            n = w;
            break;
        }
        uint32_t d;
        *this >> d;
        if (d == 0xFFFFFFFFu)
            ThrowError(CArchiveException::badLength, "Text zu lang");
        n = d;
        break;
    }
    uint64_t bytes = wide ? n * 2 : n;
    if (bytes > GetRemaining())
        ThrowError(CArchiveException::endOfFile);
    if (wide) {
        std::u16string u(static_cast<size_t>(n), u'\0');
        Read(u.data(), static_cast<size_t>(bytes));
        for (auto &c : u)
            c = FromLittle(c);
        return CString(orv::Utf16LeToUtf8(u));
    }
    std::string raw(static_cast<size_t>(n), '\0');
    Read(raw.data(), raw.size());
    return CString(orv::DiskToUtf8(raw));
}

void CArchive::WriteObject(const CObject *pOb) {
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    auto known = m_storeMap.find(pOb);
    if (known != m_storeMap.end()) {
        uint32_t idx = known->second;
        if (idx < kBigObjectTag) {
            *this << static_cast<uint16_t>(idx);
        } else {
            *this << kBigObjectTag << idx;
        }
        return;
    }
    const CRuntimeClass *pClass = pOb->GetRuntimeClass();
    auto cls = m_storeMap.find(pClass);
    if (cls != m_storeMap.end()) {
        uint32_t idx = cls->second;
        if (idx < kBigObjectTag) {
            *this << static_cast<uint16_t>(kClassTag | idx);
        } else {
            *this << kBigObjectTag << (kBigClassTag | idx);
        }
    } else {
        *this << kNewClassTag;
        std::string name = pClass->m_lpszClassName;
        *this << static_cast<uint16_t>(pClass->m_wSchema) << static_cast<uint16_t>(name.size());
        Write(name.data(), name.size());
        if (m_nMapCount >= kMaxMapCount)
            ThrowError(CArchiveException::badIndex);
        m_storeMap[pClass] = m_nMapCount++;
    }
    if (m_nMapCount >= kMaxMapCount)
        ThrowError(CArchiveException::badIndex);
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject *>(pOb)->Serialize(*this);
}

CObject *CArchive::ReadObject(const CRuntimeClass *pRequired) {
    uint16_t tag;
    *this >> tag;
    uint32_t obTag;
    if (tag == kBigObjectTag) {
        *this >> obTag;
    } else {
        obTag = (static_cast<uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }

    const CRuntimeClass *pClass = nullptr;
    if (tag == kNewClassTag) {
        uint16_t schema, len;
        *this >> schema >> len;
        if (len == 0 || len > kMaxClassName)
            ThrowError(CArchiveException::badClass);
        std::string name(len, '\0');
        Read(name.data(), len);
        pClass = CRuntimeClass::FromName(name);
        // the class the caller asks for needs no registration
        if (!pClass && pRequired && name == pRequired->m_lpszClassName)
            pClass = pRequired;
        if (!pClass)
            ThrowError(CArchiveException::badClass, name);
        if (pClass->m_wSchema != schema)
            ThrowError(CArchiveException::badSchema, name);
        m_loadArray.emplace_back(0, pClass);
        ++m_nMapCount;
    } else if (obTag & kBigClassTag) {
        uint32_t idx = obTag & ~kBigClassTag;
        if (idx == 0 || idx > m_loadArray.size() || m_loadArray[idx - 1].first != 0)
            ThrowError(CArchiveException::badIndex);
        pClass = static_cast<const CRuntimeClass *>(m_loadArray[idx - 1].second);
    } else {
        // reference to an object read before (0 = null)
        if (obTag == 0)
            return nullptr;
        if (obTag > m_loadArray.size() || m_loadArray[obTag - 1].first != 1)
            ThrowError(CArchiveException::badIndex);
        // objects read before are owned elsewhere; a second reference to an owned object is
        // not supported by the owning arrays of this program
        ThrowError(CArchiveException::badIndex, "doppelter Objektverweis");
    }

    if (pRequired && !pClass->IsDerivedFrom(pRequired))
        ThrowError(CArchiveException::badClass, pClass->m_lpszClassName);
    std::unique_ptr<CObject> pOb(pClass->CreateObject());
    if (!pOb)
        ThrowError(CArchiveException::badClass, pClass->m_lpszClassName);
    m_loadArray.emplace_back(1, pOb.get());
    ++m_nMapCount;
    pOb->Serialize(*this);
    return pOb.release();
}
