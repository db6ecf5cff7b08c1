#include "platform/mfc/TempPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

// True when path is a real folder of this user that no one else may enter (made so when
// it is ours but too open).
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), S_IRWXU) != 0)
        return false;
    return true;
}

} // namespace

CString GetUserTempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string base = env && *env ? env : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string folder = base + "/orvalin-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return CString();
    return IsPrivateFolder(folder) ? CString(folder) : CString();
}

CString CreateUniqueTempFolder(const char* prefix) {
    const CString base = GetUserTempFolder();
    if (base.IsEmpty())
        return CString();
    std::string tmpl = base.str() + "/" + (prefix ? prefix : "") + "XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr)
        return CString();
    return CString(tmpl);
}
