#include "settings/ProgramFolders.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/ini/CIniFile.h"
#include "settings/COrvalinApp.h"
#include "settings/UserTableCopy.h"

namespace fs = std::filesystem;

namespace {

std::mutex g_folderMutex;
std::optional<CString> g_programFolder;
bool g_programFolderCertain = false;
std::string g_argv0;
std::optional<CString> g_dbBase;

CString WithoutTrailingSeparator(CString s) {
    while (s.GetLength() > 1 && (s.Right(1) == "/" || s.Right(1) == "\\"))
        s.Truncate(s.GetLength() - 1);
    return s;
}

} // namespace

void SetProgramPath(const char *argv0) {
    std::lock_guard lock(g_folderMutex);
    g_argv0 = argv0 ? argv0 : "";
    g_programFolder.reset();
}

namespace {

// The real folder of an existing program file; empty when it is not one.
CString RealFolderOf(const fs::path &file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return CString();
    const fs::path real = fs::canonical(file, ec);
    return ec ? CString() : CString(real.parent_path().string());
}

} // namespace

CString ResolveProgramFolder(const std::string &procExe, const std::string &argv0, const std::string &pathEnv,
                             bool *certain) {
    if (certain)
        *certain = true;
    std::error_code ec;
    if (!procExe.empty())
        if (CString folder = RealFolderOf(procExe); !folder.IsEmpty())
            return folder;
    if (argv0.find('/') != std::string::npos) {
        // a path, relative to the working folder the program was started in
        if (CString folder = RealFolderOf(fs::absolute(argv0, ec)); !folder.IsEmpty())
            return folder;
    } else if (!argv0.empty()) {
        // a bare name: the program was found through PATH, as the shell finds it (an empty
        // entry is the working folder)
        std::size_t from = 0;
        for (;;) {
            const std::size_t colon = pathEnv.find(':', from);
            std::string dir =
                pathEnv.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
            if (dir.empty())
                dir = ".";
            const fs::path candidate = fs::absolute(fs::path(dir) / argv0, ec);
            if (::access(candidate.c_str(), X_OK) == 0)
                if (CString folder = RealFolderOf(candidate); !folder.IsEmpty())
                    return folder;
            if (colon == std::string::npos)
                break;
            from = colon + 1;
        }
    }
    // Not known for sure: the working folder, for the tables at most.
    if (certain)
        *certain = false;
    return CString(fs::current_path(ec).string());
}

CString GetProgramFolder() {
    std::lock_guard lock(g_folderMutex);
    if (g_programFolder)
        return *g_programFolder;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const char *path = std::getenv("PATH");
    g_programFolder = WithoutTrailingSeparator(ResolveProgramFolder(
        ec ? std::string() : exe.string(), g_argv0, path ? path : "", &g_programFolderCertain));
    return *g_programFolder;
}

bool IsProgramFolderCertain() {
    GetProgramFolder();
    std::lock_guard lock(g_folderMutex);
    return g_programFolderCertain;
}

CString BackslashIfMissing(const CString &folder) {
    // an empty folder stays empty, so a bare file name stays relative
    if (folder.IsEmpty())
        return CString();
    char last = folder.GetAt(folder.GetLength() - 1);
    return (last == '/' || last == '\\') ? CString() : CString("/");
}

void ResetDatabaseFolderCache() {
    std::lock_guard lock(g_folderMutex);
    g_dbBase.reset();
}

void SetProgramFolder(const CString &folder) {
    std::lock_guard lock(g_folderMutex);
    if (folder.IsEmpty())
        g_programFolder.reset();
    else
        g_programFolder = WithoutTrailingSeparator(folder);
    g_programFolderCertain = true;
    g_dbBase.reset();
}

CString GetShippedDataFolder() {
    // Beside the program in the build tree; below share/ when installed (bin/../share/orvalin).
    const fs::path program(GetProgramFolder().str());
    std::error_code ec;
    for (const fs::path &candidate :
         {program / "data", program.parent_path() / "share" / "orvalin" / "data"}) {
        if (fs::is_directory(candidate, ec))
            return CString(candidate.lexically_normal().string());
    }
    return CString();
}

namespace {

// A folder the program can write into: an installed program's shipped tables cannot be.
bool IsWritableFolder(const CString &folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Whether the shipped tables are those of an installation (below share/), not those the
// build wrote beside the program.
bool IsInstalledDataFolder(const CString &shipped) {
    const fs::path program(GetProgramFolder().str());
    return fs::path(shipped.str()) != (program / "data").lexically_normal();
}

} // namespace

CString GetUserDataFolder() {
    const char *xdg = std::getenv("XDG_DATA_HOME");
    const char *home = std::getenv("HOME");
    fs::path base;
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return CString();
    return CString((base / "orvalin" / "data").string());
}

CString GetUserCopyOfShippedData() {
    const CString shipped = GetShippedDataFolder();
    if (shipped.IsEmpty() || !IsInstalledDataFolder(shipped))
        return CString();
    const CString own = GetUserDataFolder();
    if (own.IsEmpty())
        return CString();
    // An installation the user could write may hold rows he entered into it: its tables
    // count as his own, and no later installation replaces them unasked.
    return PrepareUserCopy(shipped, own, GetUserSizeListPath(), !IsWritableFolder(shipped)) ? own : CString();
}

CString GetUserSizeListPath() {
    if (g_DBInProgrammPfad)
        return FindFileNoCase(GetProgramFolder() + "/INNENTAB.INI");
    CString name = NativePath(theApp.GetProfileString("INNENTAB", "DatName", "INNENTAB"));
    fs::path p(name.str());
    if (p.is_relative()) {
        // only a plain file name is taken: no folder parts, no way out of the settings folder
        p = fs::path(theApp.GetProfilePath().str()).parent_path() / p.filename();
    }
    CString path(p.string());
    CString found = FindFileNoCase(path);
    // a name without extension is the file of that name, or else the ".INI" file of that
    // name, which a first list of the user's own also becomes
    if (!fs::exists(found.str()) && p.extension().empty())
        return FindFileNoCase(path + ".INI");
    return found;
}

CString GetDatabaseFolder(const char *kind) {
    if (g_DBInProgrammPfad)
        return GetProgramFolder();
    CString base;
    {
        std::unique_lock lock(g_folderMutex);
        if (!g_dbBase) {
            lock.unlock();
            CString configured = theApp.GetProfileString("Datenbank", "Pfad", "");
            if (configured.IsEmpty()) {
                // Without a configured folder the tables shipped with the program are used, so
                // a fresh installation can calculate; when they cannot be written (an installed
                // program), the user's own copy of them, so that what he enters is kept; the
                // current directory only when no tables ship.
                configured = GetUserCopyOfShippedData();
                if (configured.IsEmpty())
                    configured = GetShippedDataFolder();
                if (configured.IsEmpty()) {
                    std::error_code ec;
                    configured = fs::current_path(ec).string();
                }
            }
            configured = WithoutTrailingSeparator(NativePath(configured));
            lock.lock();
            if (!g_dbBase)
                g_dbBase = configured;
        }
        base = *g_dbBase;
    }
    CString key = kind ? CString::Formatted("Pfad_%s", kind) : CString("Pfad");
    return WithoutTrailingSeparator(
        NativePath(theApp.GetProfileString("Datenbank", key.c_str(), base.c_str())));
}

CString GetProgramDataFolder() {
    // the layouts and templates of the user's copy are those of the installation it was
    // copied from: a later installation's own belong to its program
    const CString folder = GetDatabaseFolder(nullptr);
    const CString own = GetUserDataFolder();
    if (!own.IsEmpty() && folder == own && !g_DBInProgrammPfad)
        if (const CString shipped = GetShippedDataFolder(); !shipped.IsEmpty())
            return shipped;
    return folder;
}

CString WithDatabaseFolder(const CString &fileName, const char *kind) {
    if (theApp.GetProfileInt("Global", "WithDBPfad", 1) == 0)
        return fileName;
    CString folder = GetDatabaseFolder(kind);
    return folder + BackslashIfMissing(folder) + fileName;
}

CString NativePath(const CString &path) {
    CString p = path;
    p.Replace('\\', '/');
    return FindFileNoCase(p);
}

CString FindFileNoCase(const CString &path) {
    std::error_code ec;
    if (path.IsEmpty() || fs::exists(fs::path(path.str()), ec))
        return path;
    fs::path p(path.str());
    fs::path resolved = p.is_absolute() ? p.root_path() : fs::path();
    bool found = true;
    for (const auto &part : p.relative_path()) {
        if (!found) {
            resolved /= part;
            continue;
        }
        fs::path candidate = resolved / part;
        if (fs::exists(candidate, ec)) {
            resolved = candidate;
            continue;
        }
        found = false;
        fs::path dir = resolved.empty() ? fs::path(".") : resolved;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (ProfileNameEquals(it->path().filename().string(), part.string())) {
                resolved /= it->path().filename();
                found = true;
                break;
            }
        }
        if (!found)
            resolved /= part;
    }
    return CString(resolved.string());
}
