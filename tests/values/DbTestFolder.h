#pragma once
// A database folder for the table tests: a temporary folder named in a settings file of
// its own (Datenbank/Pfad), a manager of the test's own, and recorded message boxes.

#include <filesystem>
#include <string>

#include "platform/ui/UiHooks.h"
#include "platform/xbase/Data4.h"
#include "platform/xbase/Field4.h"
#include "support/TestSupport.h"
#include "values/CDatenbank.h"
#include "values/DbColumns.h"
#include "values/TableLayouts.h"

namespace orvtest {

class DbTestFolder {
public:
    // extraIni: further settings lines (sections included).
    explicit DbTestFolder(const std::string &extraIni = {})
        : m_ini(writeIni(extraIni)), m_settings(m_ini), m_hooks(&ui) {}
    const std::filesystem::path &path() const { return m_dir.path(); }
    std::string table(const std::string &name) const { return m_dir.file(name); }

    // Writes a table with a given layout (an older one, say) before the manager opens it.
    void createTable(const std::string &name, std::span<const Field4info> fields) {
        Code4 code;
        Data4 d;
        code.safety = false;
        d.create(code, table(name), fields);
    }

    CRecordingUiHooks ui;

private:
    std::string writeIni(const std::string &extra) {
        const std::string ini = m_dir.file("test.ini");
        WriteText(ini, "[Datenbank]\nPfad=" + m_dir.path().string() + "\n" + extra);
        return ini;
    }
    TempDir m_dir;
    std::string m_ini;
    ScopedSettings m_settings;
    CScopedUiHooks m_hooks;
};

// Appends a record to a wrapper's table with texts (and numbers) by column name.
template <class Wrapper>
void AddRecord(Wrapper &w, std::initializer_list<std::pair<const char *, const char *>> values) {
    w.Data().appendBlank();
    for (const auto &[name, text] : values) {
        Field4 f(w.Data(), name);
        AssignFieldString(f, text);
    }
    w.Data().flush();
}

} // namespace orvtest
