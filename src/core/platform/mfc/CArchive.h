#pragma once
// The framework's binary archive: little-endian numbers, length-prefixed texts and
// objects by run-time class, byte for byte as the project files of every version hold them.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mfc/CFile.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"

class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile *pFile, Mode mode);
    ~CArchive() = default;
    CArchive(const CArchive &) = delete;
    CArchive &operator=(const CArchive &) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    CFile *GetFile() const { return m_pFile; }
    CString GetFilePath() const { return m_pFile ? m_pFile->GetFilePath() : CString(); }
    void Flush() {
        if (m_pFile)
            m_pFile->Flush();
    }
    void Close() { Flush(); }

    // The file version of the archive being read (118 when writing). Records test it for
    // their version gates; it belongs to this archive, not to the process.
    int GetDateiVersion() const { return m_nDateiVersion; }
    void SetDateiVersion(int v) { m_nDateiVersion = v; }

    // Raw bytes. Read throws CArchiveException(endOfFile) when fewer than n bytes remain.
    void Read(void *buf, size_t n);
    void Write(const void *buf, size_t n);
    // Bytes not yet read (loading only); lets readers check counts before allocating.
    uint64_t GetRemaining() const;
    // A floating-point number read that is no finite number (NaN, +-inf): the value object
    // whose number it is (null for a plain number) and the record being read then (null
    // outside any record a reader named).
    struct SNoNumber {
        const void *value = nullptr;
        const void *record = nullptr;
    };
    // Each number read so far that is no finite number, in the order read; of a damaged file
    // that holds more than kMaxNoNumbersNoted, the first ones (NoNumbersRead counts them all).
    const std::vector<SNoNumber> &NoNumbers() const { return m_NoNumbers; }
    int NoNumbersRead() const { return m_nNoNumbers; }
    // How many of the floating-point numbers written so far are no finite number (a value
    // object that writes its number by its bits tells it with NoNumberWritten).
    int NoNumbersWritten() const { return m_nNoNumbersWritten; }
    void NoNumberWritten() { ++m_nNoNumbersWritten; }
    static constexpr int kMaxNoNumbersNoted = 4096;
    // A value object tells that the number it just read is its own.
    void NoNumberIsValue(const void *value) {
        if (!m_NoNumbers.empty() && static_cast<int>(m_NoNumbers.size()) == m_nNoNumbers)
            m_NoNumbers.back().value = value;
    }
    // The numbers read while it stands belong to the record (an object of the reader's),
    // those read before and after it to the record that stood before.
    class CRecordScope {
    public:
        CRecordScope(CArchive &ar, const void *record) : m_ar(ar), m_pPrevious(ar.m_pRecord) {
            ar.m_pRecord = record;
        }
        ~CRecordScope() { m_ar.m_pRecord = m_pPrevious; }
        CRecordScope(const CRecordScope &) = delete;
        CRecordScope &operator=(const CRecordScope &) = delete;

    private:
        CArchive &m_ar;
        const void *m_pPrevious;
    };

    CArchive &operator<<(uint8_t v);
    CArchive &operator<<(int8_t v) { return *this << static_cast<uint8_t>(v); }
    CArchive &operator<<(char v) { return *this << static_cast<uint8_t>(v); }
    CArchive &operator<<(bool v); // one byte
    CArchive &operator<<(uint16_t v);
    CArchive &operator<<(int16_t v);
    CArchive &operator<<(int32_t v);
    CArchive &operator<<(uint32_t v);
    CArchive &operator<<(int64_t v);
    CArchive &operator<<(uint64_t v);
    CArchive &operator<<(float v);
    CArchive &operator<<(double v);
    CArchive &operator<<(const CString &s);

    CArchive &operator>>(uint8_t &v);
    CArchive &operator>>(int8_t &v);
    CArchive &operator>>(char &v);
    CArchive &operator>>(bool &v);
    CArchive &operator>>(uint16_t &v);
    CArchive &operator>>(int16_t &v);
    CArchive &operator>>(int32_t &v);
    CArchive &operator>>(uint32_t &v);
    CArchive &operator>>(int64_t &v);
    CArchive &operator>>(uint64_t &v);
    CArchive &operator>>(float &v);
    CArchive &operator>>(double &v);
    CArchive &operator>>(CString &s);

    // Texts: one length byte below 255; else 0xFF and a 16-bit length below 0xFFFE; else
    // 0xFF 0xFFFF and a 32-bit length. 0xFF 0xFFFE announces UTF-16 text. Stored in the
    // disk code page.
    void WriteString(const CString &s);
    CString ReadCString();

    // Objects with their class: 0 for null, 0xFFFF + schema + name for a new class,
    // 0x8000|index for a known class, an index for an object already written.
    void WriteObject(const CObject *pOb);
    // Reads an object; the caller owns it. Throws badClass when it is not of pRequired.
    CObject *ReadObject(const CRuntimeClass *pRequired);
    template <class T> std::unique_ptr<T> ReadObjectAs() {
        return std::unique_ptr<T>(static_cast<T *>(ReadObject(T::GetThisClass())));
    }

    // Throws the typed error of this archive (file name filled in).
    [[noreturn]] void ThrowError(CArchiveException::Cause cause, const std::string &detail = {}) const;

    static constexpr int kCurrentVersion = 118;

private:
    CFile *m_pFile;
    Mode m_mode;
    int m_nDateiVersion = kCurrentVersion;
    // object/class maps of the archive's object protocol (index 0 = null)
    std::unordered_map<const void *, uint32_t> m_storeMap;
    std::vector<std::pair<int, const void *>> m_loadArray; // kind 0 = class, 1 = object
    uint32_t m_nMapCount = 1;
    int m_nNoNumbers = 0;
    int m_nNoNumbersWritten = 0;
    std::vector<SNoNumber> m_NoNumbers;
    const void *m_pRecord = nullptr;
    void NoteNoNumber() {
        if (m_nNoNumbers++ < kMaxNoNumbersNoted)
            m_NoNumbers.push_back({nullptr, m_pRecord});
    }
};

template <class E>
requires std::is_enum_v<E> CArchive &operator<<(CArchive &ar, E v) {
    return ar << static_cast<int32_t>(v);
}
