#pragma once
// Test guards for the program-wide values that value objects read: limits mode, results
// flag, decimal separator and the history size.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CArchive.h"
#include "settings/COrvalinApp.h"
#include "support/TestSupport.h"
#include "values/CWerte.h"
#include "values/ProgramGlobals.h"

namespace orvtest {

// Restores Grenzen, g_BerechnungAktuell, sDecimal and the history size after a test.
class ScopedValueGlobals {
public:
    ScopedValueGlobals() : m_grenzen(Grenzen), m_aktuell(g_BerechnungAktuell), m_decimal(sDecimal) {}
    ~ScopedValueGlobals() {
        Grenzen = m_grenzen;
        g_BerechnungAktuell = m_aktuell;
        sDecimal = m_decimal;
        CWerte::ResetUndoSize();
    }
    ScopedValueGlobals(const ScopedValueGlobals &) = delete;
    ScopedValueGlobals &operator=(const ScopedValueGlobals &) = delete;

private:
    int m_grenzen;
    int m_aktuell;
    CString m_decimal;
};

// A settings file with the given text for the lifetime of the object; value objects
// constructed afterwards read their history size from it.
class ScopedSettingsText {
public:
    explicit ScopedSettingsText(const std::string &iniText)
        : m_path((m_dir.path() / "orvalin.ini").string()) {
        WriteText(m_path, iniText);
        m_settings = std::make_unique<ScopedSettings>(m_path);
        CWerte::ResetUndoSize();
    }
    ~ScopedSettingsText() { CWerte::ResetUndoSize(); }
    const std::string &path() const { return m_path; }

private:
    TempDir m_dir;
    std::string m_path;
    std::unique_ptr<ScopedSettings> m_settings;
};

// The bytes of a value's file record, and a record read back into a value.
inline std::vector<uint8_t> StoreRecord(CWerte &w) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    w.Serialize(ar);
    return file.Detach();
}

inline void LoadRecord(CWerte &w, std::vector<uint8_t> bytes) {
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    w.Serialize(ar);
}

} // namespace orvtest
