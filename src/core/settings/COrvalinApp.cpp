#include "settings/COrvalinApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/mfc/CodePage.h"
#include "platform/mfc/NumberText.h"
#include "settings/ProgramFolders.h"

struct COrvalinApp::CSettingsState {
    // What was read while a hold lasts, by section, key and default as the caller spelled
    // them: the file does not change then, except by the program's own writes, which empty it.
    struct CHeldReads {
        std::unordered_map<std::string, int> ints;
        std::unordered_map<std::string, CString> strings;
        void clear() {
            ints.clear();
            strings.clear();
        }
    };
    CString profilePath;
    CString defaultsPath; // program-folder copy read as defaults when the settings live elsewhere
    std::unique_ptr<CIniFile> settings;
    std::unique_ptr<CIniFile> defaults;
    long long stamp = -1;
    CHeldReads held;
};

constinit COrvalinApp theApp;

COrvalinApp::~COrvalinApp() = default;

COrvalinApp::CSettingsState &COrvalinApp::State() {
    if (!m_state)
        m_state = std::make_unique<CSettingsState>();
    return *m_state;
}
bool g_DBInProgrammPfad = false;
CString sDecimal = ".";
int g_Tuev = 1;

namespace {

long long FileStamp(const CString &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec +
           st.st_size * 7919LL;
}

bool FolderWritable(const CString &folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}

} // namespace

void COrvalinApp::SetProfilePath(const CString &path) {
    State() = CSettingsState{};
    State().profilePath = path;
}

CString COrvalinApp::GetProfilePath() {
    if (State().profilePath.IsEmpty())
        InitSettingsFile("orvalin");
    return State().profilePath;
}

void COrvalinApp::InitSettingsFile(const CString &programName, const CString &language) {
    CString name = programName;
    if (!language.IsEmpty())
        name += "_" + language;
    name += ".ini";
    CString folder = GetProgramFolder();
    CString inProgram = folder + BackslashIfMissing(folder) + name;
    inProgram = FindFileNoCase(inProgram);
    bool exists = ::access(inProgram.c_str(), F_OK) == 0;
    if (exists ? ::access(inProgram.c_str(), W_OK) == 0 : FolderWritable(folder)) {
        SetProfilePath(inProgram);
        return;
    }
    // The program folder is read-only (an installed program): the user's settings live in
    // the configuration folder, and the program folder's copy supplies the defaults.
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    const char *home = std::getenv("HOME");
    std::filesystem::path base = (xdg && *xdg)     ? std::filesystem::path(xdg)
                                 : (home && *home) ? std::filesystem::path(home) / ".config"
                                                   : std::filesystem::temp_directory_path();
    base /= "orvalin";
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    SetProfilePath((base / name.str()).string());
    if (exists)
        State().defaultsPath = inProgram;
}

CIniFile &COrvalinApp::Settings() {
    if (m_nHolds > 0 && State().settings)
        return *State().settings;
    CString path = GetProfilePath();
    long long stamp = FileStamp(path);
    if (!State().settings || stamp != State().stamp) {
        State().settings = std::make_unique<CIniFile>(path);
        State().stamp = stamp;
    }
    if (!State().defaultsPath.IsEmpty() && !State().defaults)
        State().defaults = std::make_unique<CIniFile>(State().defaultsPath);
    return *State().settings;
}

namespace {

constexpr std::string_view kUtf8Path = "utf8:";
// The longest value the profile functions hand out whole.
constexpr size_t kMaxProfileValue = 1023;

} // namespace

CString COrvalinApp::PathForProfile(const CString &path) {
    const std::string_view p = path.view();
    std::string text;
    if (orv::IsStorableOnDisk(p) && p.substr(0, kUtf8Path.size()) != kUtf8Path) {
        text = p;
    } else {
        static const char hex[] = "0123456789ABCDEF";
        text = kUtf8Path;
        for (const char c : p) {
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0x80 || c == '%') {
                text += '%';
                text += hex[b >> 4];
                text += hex[b & 15];
            } else {
                text += c;
            }
        }
    }
    // a longer value would come back cut, as the path of another file or of none: the file
    // cuts a value at that many bytes of its text as it is read (UTF-8), not of its code page
    if (text.size() > kMaxProfileValue)
        return CString();
    return CString(text);
}

CString COrvalinApp::PathFromProfile(const CString &text) {
    const std::string_view t = text.view();
    if (t.substr(0, kUtf8Path.size()) != kUtf8Path)
        return text;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string path;
    for (size_t i = kUtf8Path.size(); i < t.size(); ++i) {
        if (t[i] == '%' && i + 2 < t.size() && digit(t[i + 1]) >= 0 && digit(t[i + 2]) >= 0) {
            path += static_cast<char>(digit(t[i + 1]) * 16 + digit(t[i + 2]));
            i += 2;
        } else {
            path += t[i];
        }
    }
    return CString(path);
}

bool COrvalinApp::IsSettingsFileRefused() {
    return Settings().IsRefused();
}

COrvalinApp::CSettingsHold::CSettingsHold(COrvalinApp &app) : m_app(app) {
    // the file as it is now
    if (m_app.m_nHolds == 0) {
        m_app.Settings();
        m_app.State().held.clear();
    }
    ++m_app.m_nHolds;
}

COrvalinApp::CSettingsHold::~CSettingsHold() {
    if (--m_app.m_nHolds == 0)
        m_app.State().held.clear();
}

namespace {

std::string HeldKey(const char *section, const char *key, const char *def) {
    std::string k = section ? section : "";
    k += '\0';
    k += key ? key : "";
    k += '\0';
    k += def ? def : "";
    return k;
}

} // namespace

const CIniFile &COrvalinApp::ReadableIni(const CString &path, std::optional<CIniFile> &own) {
    const CString native = NativePath(path);
    if (m_nHolds > 0 && m_state && m_state->settings && !m_state->profilePath.IsEmpty() &&
        native == m_state->profilePath)
        return *m_state->settings;
    return own.emplace(native);
}

CString COrvalinApp::GetProfileString(const char *section, const char *key, const char *def) {
    CIniFile &s = Settings();
    std::string held;
    if (m_nHolds > 0) {
        held = HeldKey(section, key, def);
        if (const auto it = State().held.strings.find(held); it != State().held.strings.end())
            return it->second;
    }
    const CString v = s.HasKey(section, key) || !State().defaults
                          ? s.GetString(section, key, def ? def : "")
                          : State().defaults->GetString(section, key, def ? def : "");
    if (m_nHolds > 0)
        State().held.strings.emplace(std::move(held), v);
    return v;
}

int COrvalinApp::GetProfileInt(const char *section, const char *key, int def) {
    CIniFile &s = Settings();
    std::string held;
    if (m_nHolds > 0) {
        held = HeldKey(section, key, std::to_string(def).c_str());
        if (const auto it = State().held.ints.find(held); it != State().held.ints.end())
            return it->second;
    }
    const int v = s.HasKey(section, key) || !State().defaults ? s.GetInt(section, key, def)
                                                              : State().defaults->GetInt(section, key, def);
    if (m_nHolds > 0)
        State().held.ints.emplace(std::move(held), v);
    return v;
}

bool COrvalinApp::WriteProfileString(const char *section, const char *key, const char *value) {
    CIniFile &s = Settings();
    State().held.clear();
    if (!s.Write(section, key, value))
        return false;
    bool ok = s.Save(GetProfilePath());
    State().stamp = FileStamp(GetProfilePath());
    // A write that did not reach the file must not live on in memory: read the file again.
    if (!ok)
        State().settings.reset();
    return ok;
}

bool COrvalinApp::WriteProfileInt(const char *section, const char *key, int value) {
    return WriteProfileString(section, key, CString::Formatted("%d", value));
}

bool COrvalinApp::ReadIniDouble(const char *section, const char *key, double *out, const CString &file,
                                double def) {
    std::optional<CIniFile> own;
    const CIniFile &ini = theApp.ReadableIni(file, own);
    if (!ini.HasKey(section, key)) {
        if (out)
            *out = def;
        return false;
    }
    CString v = ini.GetString(section, key, "");
    v.Replace(',', '.'); // files written on a German desktop use a decimal comma
    const double d = StringToDouble(v);
    // "inf", "nan" or a number beyond a double is no setting the calculation can use.
    if (!std::isfinite(d)) {
        if (out)
            *out = def;
        return false;
    }
    if (out)
        *out = d;
    return true;
}

bool COrvalinApp::ReadIniString(const char *section, const char *key, CString &out, const CString &file,
                                const char *def) {
    std::optional<CIniFile> own;
    const CIniFile &ini = theApp.ReadableIni(file, own);
    bool found = ini.HasKey(section, key);
    out = ini.GetString(section, key, def ? def : "");
    return found;
}

bool COrvalinApp::ReadIniInt(const char *section, const char *key, int *out, const CString &file, int def) {
    std::optional<CIniFile> own;
    const CIniFile &ini = theApp.ReadableIni(file, own);
    bool found = ini.HasKey(section, key);
    if (out)
        *out = ini.GetInt(section, key, def);
    return found;
}

CDocInfoResult COrvalinApp::QueryDocInfo(int code, CDocInfoArg b, double *c) {
    IDocInfoProvider *doc = GetCurrentDocument();
    return doc ? doc->QueryDocInfo(code, b, c) : CDocInfoResult();
}

void COrvalinApp::RegisterDocument(IDocInfoProvider *doc) {
    UnregisterDocument(doc);
    m_docs.push_back(doc);
}

void COrvalinApp::UnregisterDocument(IDocInfoProvider *doc) {
    m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
    if (m_pActiveDoc == doc)
        m_pActiveDoc = nullptr;
    if (m_pScopedDoc == doc)
        m_pScopedDoc = nullptr;
}

IDocInfoProvider *COrvalinApp::GetCurrentDocument() const {
    if (m_pScopedDoc)
        return m_pScopedDoc;
    if (m_pActiveDoc)
        return m_pActiveDoc;
    return m_docs.empty() ? nullptr : m_docs.back();
}

COrvalinApp::CCurrentDocScope::CCurrentDocScope(COrvalinApp &app, IDocInfoProvider *doc)
    : m_app(app), m_prev(app.m_pScopedDoc) {
    app.m_pScopedDoc = doc;
}

COrvalinApp::CCurrentDocScope::~CCurrentDocScope() {
    m_app.m_pScopedDoc = m_prev;
}
