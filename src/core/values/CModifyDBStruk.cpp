#include "values/CModifyDBStruk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/mfc/FaultInjection.h"
#include "platform/mfc/TempPath.h"
#include "platform/ui/UiHooks.h"
#include "platform/xbase/Field4.h"
#include "platform/xbase/File4.h"
#include "platform/xbase/Replace4.h"
#include "resources/StringTable.h"
#include "values/CDatenbank.h"
#include "values/NumericFunctions.h"
#include "values/SafeFormat.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned IDS_CONVERSION_FAILED = 29101;
constexpr unsigned IDS_CONVERSION_UNFINISHED = 29103;

// Restores the engine switches that an open or a create changes for a moment.
class CEngineSwitches {
public:
    explicit CEngineSwitches(Code4 &code)
        : m_code(code), m_safety(code.safety), m_readOnly(code.readOnly), m_accessMode(code.accessMode),
          m_codePage(code.codePageId), m_hook(code.errorHook) {}
    ~CEngineSwitches() {
        m_code.safety = m_safety;
        m_code.readOnly = m_readOnly;
        m_code.accessMode = m_accessMode;
        m_code.codePageId = m_codePage;
        m_code.errorHook = m_hook;
    }
    CEngineSwitches(const CEngineSwitches &) = delete;
    CEngineSwitches &operator=(const CEngineSwitches &) = delete;

private:
    Code4 &m_code;
    bool m_safety;
    bool m_readOnly;
    int m_accessMode;
    uint8_t m_codePage;
    std::function<void(int, const std::string &)> m_hook;
};

// Runs an action when the scope ends, unless released.
class CScopeExit {
public:
    explicit CScopeExit(std::function<void()> f) : m_f(std::move(f)) {}
    ~CScopeExit() {
        if (m_f)
            m_f();
    }
    void Release() { m_f = nullptr; }
    CScopeExit(const CScopeExit &) = delete;
    CScopeExit &operator=(const CScopeExit &) = delete;

private:
    std::function<void()> m_f;
};

bool IsMemoType(char t) {
    return t == 'M' || t == 'B' || t == 'G';
}

std::string SystemError(int err) {
    return std::strerror(err);
}

// Copies the file src into the open descriptor fd (from its start), with the permission bits
// of modeOf, and writes it through to the disk.
bool CopyInto(const std::string &src, const std::string &modeOf, int fd, std::string &err) {
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        err = src + " (" + SystemError(errno) + ")";
        return false;
    }
    bool ok = true;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = src + " (" + SystemError(errno) + ")";
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = orv::fio::Write(fd, buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                err = SystemError(errno);
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    struct stat st {};
    if (ok && ::stat(modeOf.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 0777);
    ::close(in);
    if (ok && orv::fio::Fsync(fd) != 0) {
        err = SystemError(errno);
        ok = false;
    }
    return ok;
}

// A complete copy of src under a new unique name "<beside>.~orvXXXXXX" (in beside's folder),
// with the permissions of beside when that exists (else those of src); the name of the
// copy, or empty with err set.
std::string CopyBeside(const std::string &src, const std::string &beside, std::string &err) {
    std::string tmpl = TempBesideTemplate(beside);
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        err = beside + " (" + SystemError(errno) + ")";
        return std::string();
    }
    std::error_code ec;
    const bool ok = CopyInto(src, fs::exists(beside, ec) ? beside : src, fd, err);
    if (::close(fd) != 0 && ok) {
        err = SystemError(errno);
        ::unlink(tmpl.c_str());
        return std::string();
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        return std::string();
    }
    return tmpl;
}

// Makes the backup "backup" of file unless a backup of that name exists already: the first
// backup ever made is the one kept. The backup appears only complete.
bool BackupOnce(const std::string &file, const std::string &backup, std::string &err) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(backup, ec)))
        return true;
    const std::string copy = CopyBeside(file, backup, err);
    if (copy.empty())
        return false;
    bool ok = true;
    if (::link(copy.c_str(), backup.c_str()) != 0 && errno != EEXIST) {
        // A file system without hard links: rename, which cannot refuse an existing name.
        if (!fs::exists(fs::symlink_status(backup, ec)) &&
            orv::fio::Rename(copy.c_str(), backup.c_str()) != 0) {
            err = backup + " (" + SystemError(errno) + ")";
            ok = false;
        }
    }
    ::unlink(copy.c_str());
    return ok;
}

void SyncFolder(const std::string &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CModifyDBStruk::CModifyDBStruk(CDatenbank &db) : m_pDatenbank(&db) {}

CModifyDBStruk::~CModifyDBStruk() {
    m_Target.close();
    m_Source.close();
}

int CModifyDBStruk::OpenSource(bool exclusive) {
    CDatenbank &db = *m_pDatenbank;
    CEngineSwitches keep(db);
    db.errorHook = nullptr; // a missing table is no error here, and failures are ours to report
    db.readOnly = !exclusive;
    db.accessMode = exclusive ? 1 : 0;
    db.errorSet(0);
    const int rc = m_Source.open(db, m_Path.str());
    if (rc != r4success)
        m_Error = CString(db.errorText());
    db.errorSet(0);
    return rc;
}

bool CModifyDBStruk::NeedsConversion() const {
    if (!m_pLayout)
        return false;
    for (const Field4info &want : m_pLayout->fields) {
        const FieldDesc4 *have = nullptr;
        for (const FieldDesc4 &f : m_ExistingFields)
            if (f.name == want.name) {
                have = &f;
                break;
            }
        if (!have || have->type != want.type || have->len != want.len || have->dec != want.dec)
            return true;
    }
    return false;
}

bool CModifyDBStruk::Convert(const CString &path, const TableLayout &layout) {
    m_Path = NativePath(path);
    m_pLayout = &layout;
    m_nQuit = 0;
    m_bUnfinished = false;
    m_Error.Empty();
    m_TempPath.Empty();
    m_ExistingFields.clear();

    // A table that does not exist or cannot be read is left to its wrapper, which creates
    // it or reports it.
    if (OpenSource(false) != r4success)
        return false;
    m_ExistingFields = m_Source.fields();
    const bool needed = NeedsConversion();
    m_Source.close();
    if (!needed)
        return false;

    // From here on the table is held against every other program until it is replaced.
    const int rc = OpenSource(true);
    if (rc == r4locked) {
        Refuse(m_Path);
        return false;
    }
    if (rc != r4success) {
        Fail(m_Error);
        return false;
    }
    if (m_Source.isReadOnly()) {
        const std::string file = m_Source.fileName();
        m_Source.close();
        Fail(CString("Die Tabelle ist schreibgeschützt: " + file));
        return false;
    }
    m_ExistingFields = m_Source.fields();
    if (!NeedsConversion()) { // converted meanwhile by another program
        m_Source.close();
        return false;
    }

    const CString folder = CreateUniqueTempFolder("upgrade-");
    if (folder.IsEmpty()) {
        m_Source.close();
        Fail("Kein privater temporärer Ordner verfügbar.");
        return false;
    }
    // Marks the folder as in use, so that a program starting meanwhile leaves it alone.
    const int folderLock = LockTempFolder(folder);
    CScopeExit removeFolder([&] {
        m_Target.close();
        if (folderLock >= 0)
            ::close(folderLock);
        std::error_code ec;
        fs::remove_all(folder.str(), ec);
    });
    m_TempPath = folder + "/" + fs::path(m_Path.str()).filename().string();

    bool ok = CreateTarget() && CopyRecords();
    if (m_Target.isValid() && m_Target.close() != r4success && ok) {
        m_Error = CString(m_pDatenbank->errorText());
        ok = false;
    }
    ok = ok && ReplaceFiles();
    m_Source.close();
    m_pDatenbank->errorSet(0);
    if (!ok) {
        Fail(m_Error);
        return false;
    }
    return true;
}

bool CModifyDBStruk::CreateTarget() {
    CDatenbank &db = *m_pDatenbank;
    CEngineSwitches keep(db);
    db.safety = true;
    if (m_Source.codePageId() != 0)
        db.codePageId = m_Source.codePageId(); // the texts are copied byte for byte
    db.errorSet(0);
    if (m_Target.create(db, m_TempPath.str(), m_pLayout->fields) != r4success) {
        m_Error = CString(db.errorText());
        return false;
    }
    return true;
}

bool CModifyDBStruk::CopyRecords() {
    Code4 &db = *m_pDatenbank;
    struct Pair {
        Field4 from;
        Field4 to;
        bool memo;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < m_pLayout->fields.size(); ++i) {
        const Field4info &want = m_pLayout->fields[i];
        const int from = m_Source.fieldIndex(want.name);
        if (from < 0)
            continue; // a field new in this layout stays blank
        Pair p{Field4(), Field4(), IsMemoType(want.type)};
        p.from.initNumber(m_Source, from + 1);
        p.to.initNumber(m_Target, static_cast<int>(i) + 1);
        pairs.push_back(std::move(p));
    }
    auto failAt = [&](const std::string &what) {
        m_Error = CString("Satz " + std::to_string(m_Source.recNo()) + what + ": " + db.errorText());
        return false;
    };

    int rc = m_Source.top();
    while (rc == r4success) {
        if (m_Target.appendStart() != r4success)
            return failAt("");
        for (Pair &p : pairs) {
            int r = r4success;
            if (p.memo) {
                const std::string_view text = p.from.memoStr();
                if ((r = p.from.memoStatus()) == r4success && !text.empty())
                    r = p.to.memoAssign(text);
            } else {
                r = p.to.assignField(p.from);
            }
            if (r != r4success)
                return failAt(", Feld " + p.to.name());
        }
        if (m_Target.append() != r4success)
            return failAt("");
        if (m_Source.deleted() && m_Target.deleteRec() != r4success)
            return failAt("");
        rc = m_Source.skip(1);
    }
    if (rc < 0)
        return failAt("");
    return m_Target.flush() == r4success || failAt("");
}

bool CModifyDBStruk::ReplaceFiles() {
    const std::string liveDbf = m_Source.fileName();
    const std::string liveBase = liveDbf.substr(0, liveDbf.size() - 4);
    const bool lowerExt = liveDbf.compare(liveDbf.size() - 4, 4, ".dbf") == 0;
    auto liveFile = [&](const char *ext) {
        std::string f = File4::findNoCase(liveBase, ext);
        if (f.empty()) {
            std::string e = ext;
            if (lowerExt)
                for (char &c : e)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            f = liveBase + e;
        }
        return f;
    };

    // The old files are kept as they were before the first conversion ever made.
    std::string err;
    for (const char *ext : {".DBF", ".MDX", ".DBT"}) {
        const std::string f = File4::findNoCase(liveBase, ext);
        if (!f.empty() && !BackupOnce(f, f + ".OLD", err)) {
            m_Error = CString("Sicherung kann nicht angelegt werden: " + err);
            return false;
        }
    }

    // Complete copies of the new files beside the live ones first, then the renames, so the
    // live names only ever hold a whole old or a whole new file.
    struct Staged {
        std::string copy;
        std::string live;
    };
    std::vector<Staged> staged;
    CScopeExit removeStaged([&] {
        for (const Staged &s : staged)
            ::unlink(s.copy.c_str());
    });
    for (const char *ext : {".DBT", ".DBF"}) {
        const std::string made = File4::findNoCase(m_TempPath.str(), ext);
        if (made.empty())
            continue;
        const std::string live = liveFile(ext);
        const std::string copy = CopyBeside(made, live, err);
        if (copy.empty()) {
            m_Error = CString("Neue Tabelle kann nicht abgelegt werden: " + err);
            return false;
        }
        staged.push_back({copy, live});
    }
    // The memo file and the table change names as one step: a journal beside them lets the
    // next open finish what an interruption left half done.
    std::vector<Replace4File> files;
    for (const Staged &s : staged)
        files.push_back({s.copy, s.live});
    const int replaced = ReplaceFiles4(liveDbf, files, err);
    if (replaced == e4write) {
        m_Error = CString("Datei kann nicht ersetzt werden: " + err);
        return false;
    }
    removeStaged.Release(); // committed: the staged files belong to the journal now
    if (replaced != r4success && RollForward4(liveBase, 1, 0, err) != r4success) {
        m_bUnfinished = true;
        m_Error = CString(err);
        return false;
    }

    // The old production index describes the old file; the new one announces none. Its
    // backup keeps it.
    const std::string mdx = File4::findNoCase(liveBase, ".MDX");
    std::error_code ec;
    if (!mdx.empty() && fs::exists(mdx + ".OLD", ec))
        fs::remove(mdx, ec);
    SyncFolder(fs::path(liveDbf).parent_path().string());
    return true;
}

void CModifyDBStruk::Refuse(const CString &path) {
    m_nQuit = 1;
    AfxMessageBox("Die Datenbank " + path +
                      " muss konvertiert werden.\nDazu müssen alle Programme, die auf " + path +
                      " zugreifen beendet werden.\nStarten Sie danach die Software nochmals.",
                  MB_OK | MB_ICONSTOP);
    PostQuitMessage(0);
}

void CModifyDBStruk::Fail(const CString &why) {
    m_Error = why;
    AfxMessageBox(
        FormatMessageText(LoadStringId(m_bUnfinished ? IDS_CONVERSION_UNFINISHED : IDS_CONVERSION_FAILED),
                          {m_Path, why}),
        MB_OK | MB_ICONEXCLAMATION);
}
