#include "values/NumericFunctions.h"

#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unistd.h>

#include "app/COrvalinApp.h"
#include "platform/ini/CIniFile.h"

namespace fs = std::filesystem;

double RoundTo(double x, double n) {
    // trunc in double keeps the result defined where x·n leaves the int32 range
    double p = x * n;
    double r = x < 0 ? std::trunc(p - 0.5) : std::trunc(p + 0.5);
    return r / n;
}

double Sign(double x) { return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0); }

double CelsiusToKelvin(double t) { return t + 273.15; }

double StringToDouble(const CString& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    const char* end = p + std::strlen(p);
    // from_chars takes no leading '+'
    bool plus = *p == '+';
    if (plus) ++p;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(p, end, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: what C's reading gives (infinity, or the
        // nearest tiny value), read in the C locale so that no desktop locale cuts the text.
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return cLocale ? strtod_l(p, nullptr, cLocale) : (*p == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    if (ec != std::errc() || ptr == p) return 0.0;
    return v;
}

CString FormatTrimmedDouble(double x, int width, int maxDecimals) {
    CString s;
    s.Format("%f", x);
    int n = 0;
    int dot = s.Find('.');
    if (dot >= 0) {
        CString dec = s.Mid(dot + 1);
        dec.TrimRight('0');
        n = dec.GetLength();
    }
    if (maxDecimals != 0 && n > maxDecimals) n = maxDecimals;
    CString fmt;
    if (width != 0)
        fmt.Format("%%%d.%df", width, n);
    else
        fmt.Format("%%.%df", n);
    CString out;
    out.Format(fmt.c_str(), x);  // NOLINT: the format is built from two integers only
    return out;
}

namespace {

std::mutex g_folderMutex;
std::optional<CString> g_programFolder;
std::string g_argv0;
std::optional<CString> g_dbBase;

CString WithoutTrailingSeparator(CString s) {
    while (s.GetLength() > 1 && (s.Right(1) == "/" || s.Right(1) == "\\")) s.Truncate(s.GetLength() - 1);
    return s;
}

}  // namespace

void SetProgramPath(const char* argv0) {
    std::lock_guard lock(g_folderMutex);
    g_argv0 = argv0 ? argv0 : "";
    g_programFolder.reset();
}

CString GetProgramFolder() {
    std::lock_guard lock(g_folderMutex);
    if (g_programFolder) return *g_programFolder;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path folder;
    if (!ec && !exe.empty())
        folder = exe.parent_path();
    else if (!g_argv0.empty())
        folder = fs::absolute(fs::path(g_argv0), ec).parent_path();
    if (folder.empty()) folder = fs::current_path(ec);
    g_programFolder = WithoutTrailingSeparator(CString(folder.string()));
    return *g_programFolder;
}

CString BackslashIfMissing(const CString& folder) {
    // an empty folder stays empty, so a bare file name stays relative
    if (folder.IsEmpty()) return CString();
    char last = folder.GetAt(folder.GetLength() - 1);
    return (last == '/' || last == '\\') ? CString() : CString("/");
}

void ResetDatabaseFolderCache() {
    std::lock_guard lock(g_folderMutex);
    g_dbBase.reset();
}

void SetProgramFolder(const CString& folder) {
    std::lock_guard lock(g_folderMutex);
    if (folder.IsEmpty())
        g_programFolder.reset();
    else
        g_programFolder = WithoutTrailingSeparator(folder);
    g_dbBase.reset();
}

CString GetShippedDataFolder() {
    // Beside the program in the build tree; below share/ when installed (bin/../share/orvalin).
    const fs::path program(GetProgramFolder().str());
    std::error_code ec;
    for (const fs::path& candidate : {program / "data", program.parent_path() / "share" / "orvalin" / "data"}) {
        if (fs::is_directory(candidate, ec)) return CString(candidate.lexically_normal().string());
    }
    return CString();
}

CString GetDatabaseFolder(const char* kind) {
    if (g_DBInProgrammPfad) return GetProgramFolder();
    CString base;
    {
        std::unique_lock lock(g_folderMutex);
        if (!g_dbBase) {
            lock.unlock();
            // Without a configured folder the tables shipped with the program are used, so a
            // fresh installation can calculate; the current directory only when none ships.
            CString fallback = GetShippedDataFolder();
            if (fallback.IsEmpty()) {
                std::error_code ec;
                fallback = fs::current_path(ec).string();
            }
            CString configured =
                WithoutTrailingSeparator(NativePath(theApp.GetProfileString("Datenbank", "Pfad", fallback.c_str())));
            lock.lock();
            if (!g_dbBase) g_dbBase = configured;
        }
        base = *g_dbBase;
    }
    CString key = kind ? CString::Formatted("Pfad_%s", kind) : CString("Pfad");
    return WithoutTrailingSeparator(NativePath(theApp.GetProfileString("Datenbank", key.c_str(), base.c_str())));
}

CString WithDatabaseFolder(const CString& fileName, const char* kind) {
    if (theApp.GetProfileInt("Global", "WithDBPfad", 1) == 0) return fileName;
    CString folder = GetDatabaseFolder(kind);
    return folder + BackslashIfMissing(folder) + fileName;
}

CString NativePath(const CString& path) {
    CString p = path;
    p.Replace('\\', '/');
    return FindFileNoCase(p);
}

CString FindFileNoCase(const CString& path) {
    std::error_code ec;
    if (path.IsEmpty() || fs::exists(fs::path(path.str()), ec)) return path;
    fs::path p(path.str());
    fs::path resolved = p.is_absolute() ? p.root_path() : fs::path();
    bool found = true;
    for (const auto& part : p.relative_path()) {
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
        if (!found) resolved /= part;
    }
    return CString(resolved.string());
}
