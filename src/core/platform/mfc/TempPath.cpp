#include "platform/mfc/TempPath.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// True when path is a real folder of this user that no one else may enter (made so when
// it is ours but too open).
bool IsPrivateFolder(const std::string &path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(path.c_str(), S_IRWXU) != 0)
        return false;
    return true;
}

} // namespace

CString GetUserTempFolder() {
    const char *env = std::getenv("TMPDIR");
    std::string base = env && *env ? env : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::string folder = base + "/orvalin-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return CString();
    return IsPrivateFolder(folder) ? CString(folder) : CString();
}

CString CreateUniqueTempFolder(const char *prefix) {
    const CString base = GetUserTempFolder();
    if (base.IsEmpty())
        return CString();
    std::string tmpl = base.str() + "/" + (prefix ? prefix : "") + "XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr)
        return CString();
    return CString(tmpl);
}

namespace {

constexpr const char *kFolderLock = ".lock";
// What sets a writer's temporary file apart from the user's own files beside the target.
constexpr std::string_view kTempMark = ".~orv";

bool OldEnough(const struct stat &st, int minAgeSeconds) {
    // The file system stamps with the fine clock; time() reads a coarse one that can still
    // show the second before a stamp just made, which would keep a folder of age 0.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec >= minAgeSeconds;
}

// The pid of "<name>.~<pid>-<n>.tmp", 0 when the name is not of that form.
long TablePid(const std::string &name) {
    const size_t tilde = name.rfind(".~");
    if (tilde == std::string::npos || name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0)
        return 0;
    const std::string mid = name.substr(tilde + 2, name.size() - 4 - tilde - 2);
    const size_t dash = mid.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == mid.size())
        return 0;
    for (size_t i = 0; i < mid.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(mid[i])))
            return 0;
    return dash > 9 ? 0 : std::stol(mid.substr(0, dash));
}

// type F_WRLCK for a writer's own descriptor, F_RDLCK for one opened only to look.
bool TryLock(int fd, short type = F_WRLCK) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

} // namespace

bool IsLeftoverTempName(const std::string &name) {
    if (TablePid(name) > 0)
        return true;
    // mkstemp's "<name>.~orvXXXXXX"
    if (name.size() < kTempMark.size() + 7)
        return false;
    const size_t at = name.size() - kTempMark.size() - 6;
    if (name.compare(at, kTempMark.size(), kTempMark) != 0 || at == 0)
        return false;
    for (size_t i = at + kTempMark.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

namespace {

// How a writer's temporary file beside a file of this name begins: the name and the mark,
// the name cut (never inside a character) where the whole would not fit a folder entry, so
// that every name the file system takes can be written through a temporary file.
std::string TempPrefixOf(const std::string &name) {
    constexpr size_t kRoom = NAME_MAX - kTempMark.size() - 6;
    std::string kept = name.substr(0, kRoom);
    while (!kept.empty() && kept.size() < name.size() &&
           (static_cast<unsigned char>(name[kept.size()]) & 0xC0) == 0x80)
        kept.pop_back();
    return kept + std::string(kTempMark);
}

// Removes the file at path unless a writer holds it in use (see LockAsInUse). The file is
// removed while this look holds the lock, so a writer that has just made it can never take
// it meanwhile: its own lock fails, or it finds its file gone (CreateTemp in CFile.cpp makes
// another one then). A file that cannot be opened counts as held.
bool RemoveUnlessHeld(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat held {
    }, named{};
    const bool removed = TryLock(fd, F_RDLCK) && ::fstat(fd, &held) == 0 &&
                         ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                         held.st_ino == named.st_ino && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace

std::string TempBesideTemplate(const std::string &target) {
    const size_t slash = target.rfind('/');
    const size_t at = slash == std::string::npos ? 0 : slash + 1;
    return target.substr(0, at) + TempPrefixOf(target.substr(at)) + "XXXXXX";
}

int RemoveLeftoverTempFiles(const CString &folder, int minAgeSeconds) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder.str(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsLeftoverTempName(name))
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            !OldEnough(st, minAgeSeconds))
            continue;
        const long pid = TablePid(name);
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))
            continue; // its writer still runs
        if (pid == 0) {
            removed += RemoveUnlessHeld(it->path().string()) ? 1 : 0;
            continue;
        }
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

bool LockAsInUse(int fd) {
    return TryLock(fd);
}

int RemoveLeftoversOf(const CString &target, int minAgeSeconds) {
    namespace fs = std::filesystem;
    const fs::path path(target.str());
    const std::string prefix = TempPrefixOf(path.filename().string());
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
            !IsLeftoverTempName(name))
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            !OldEnough(st, minAgeSeconds))
            continue;
        // a writer that still runs holds its file's lock
        removed += RemoveUnlessHeld(it->path().string()) ? 1 : 0;
    }
    return removed;
}

int LockTempFolder(const CString &folder) {
    const std::string lock = folder.str() + "/" + kFolderLock;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (!TryLock(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int RemoveStaleTempFolders(const char *prefix, int minAgeSeconds) {
    namespace fs = std::filesystem;
    const CString base = GetUserTempFolder();
    if (base.IsEmpty() || !prefix || !*prefix)
        return 0;
    const std::string want = prefix;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(base.str(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != want.size() + 6 || name.compare(0, want.size(), want) != 0)
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const std::string lock = it->path().string() + "/" + kFolderLock;
        const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            const bool free = TryLock(fd);
            ::close(fd);
            if (!free)
                continue; // its upgrade still runs
        } else if (!OldEnough(st, minAgeSeconds)) {
            continue; // just made, its lock not yet taken
        }
        std::error_code rm;
        fs::remove_all(it->path(), rm);
        if (!rm)
            ++removed;
    }
    return removed;
}
