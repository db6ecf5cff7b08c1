// The settings half of the test helpers: only test programs of the settings layer and
// above link it, so the platform tests stay free of the settings service.
#include "settings/COrvalinApp.h"
#include "settings/ProgramFolders.h"
#include "support/TestSupport.h"

namespace orvtest {

ScopedSettings::ScopedSettings(const std::string &iniPath) : m_prev(theApp.GetProfilePath().str()) {
    theApp.SetProfilePath(iniPath.c_str());
    ResetDatabaseFolderCache();
}

ScopedSettings::~ScopedSettings() {
    theApp.SetProfilePath(m_prev.c_str());
    ResetDatabaseFolderCache();
}

} // namespace orvtest
