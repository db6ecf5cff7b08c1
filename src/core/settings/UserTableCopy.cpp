#include "settings/UserTableCopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/ini/CIniFile.h"
#include "platform/mfc/FaultInjection.h"
#include "settings/COrvalinApp.h"
#include "settings/UserCopyMakers.h"

namespace fs = std::filesystem;

namespace usercopy {

constexpr const char *kRecords = ".orvalin-tables.ini";
constexpr const char *kTablesSection = "Tabellen";        // <TABLE>=hash of its files
constexpr const char *kShippedSection = "Installiert";    // <TABLE>=hash of the installed one
constexpr const char *kInstalledSection = "Installation"; // the installed set last taken
constexpr const char *kSetKey = "Tabellen";
constexpr const char *kSizeListKey = "Groessenliste";
constexpr const char *kReplacesKey = "Vorher"; // the tables of the copy a swap put aside
constexpr const char *kLinkedKey = "Verweis";  // the installed set said not taken into a link
constexpr const char *kChanged = "-";          // the user's: never replaced
constexpr const char *kSizeListName = "INNENTAB.INI";

// Tables that refer to each other, replaced only together: heat generators and fans name
// their maker (HERSTELL); constructions have their cross-sections by SYSNR (QUERSCHN) and
// their layers by material number (MATERIAL), whose values MATKENNW holds by that number.
const std::vector<std::vector<std::string>> kTogether = {
    {"WAERMEDB", "HERSTELL", "SAUGER"},
    {"BAUART", "QUERSCHN", "MATERIAL", "MATKENNW"},
};

std::mutex g_mutex;
UserCopyNotice g_notice;
std::string g_lockPath;
int g_lockFd = -1;
int g_lockErrno = 0; // why the lock could not be taken

// The settings' record of the installed set a start without the lock said it could not take
// (the copy itself may take no record then: a read-only mount).
constexpr const char *kSaidSection = "Datenbank";
constexpr const char *kNotTakenKey = "NichtUebernommen";

std::string Upper(std::string s) {
    for (char &c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Two independent 64-bit lanes (FNV-1a and a multiply-rotate mix): a change of a table's
// bytes shows, by chance or by a tool that rewrote it.
struct Hasher {
    uint64_t a = 0xcbf29ce484222325ULL;
    uint64_t b = 0x9e3779b97f4a7c15ULL;
    void Add(const char *p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(p[i]);
            a = (a ^ c) * 0x100000001b3ULL;
            b = (b ^ c) * 0xff51afd7ed558ccdULL;
            b = (b << 31) | (b >> 33);
        }
    }
    void AddText(const std::string &s) { Add(s.c_str(), s.size() + 1); }
    std::string Hex() const {
        char out[33];
        std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                      static_cast<unsigned long long>(b));
        return out;
    }
};

bool AddFile(const fs::path &file, Hasher &h) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    char buf[65536];
    uint64_t size = 0;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        h.Add(buf, static_cast<size_t>(in.gcount()));
        size += static_cast<uint64_t>(in.gcount());
    }
    if (in.bad())
        return false;
    h.AddText(std::to_string(size));
    return true;
}

// The table units of a folder: the upper-case name of each .DBF with its files (.DBF, .DBT,
// .MDX, in that order).
using Units = std::map<std::string, std::vector<fs::path>>;

int ExtRank(const fs::path &p) {
    const std::string ext = Upper(p.extension().string());
    return ext == ".DBF" ? 0 : ext == ".DBT" ? 1 : ext == ".MDX" ? 2 : -1;
}

Units TableUnits(const fs::path &folder) {
    Units units;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (ExtRank(it->path()) >= 0 && it->is_regular_file(fe))
            units[Upper(it->path().stem().string())].push_back(it->path());
    }
    for (auto it = units.begin(); it != units.end();) {
        auto &files = it->second;
        std::sort(files.begin(), files.end(),
                  [](const fs::path &x, const fs::path &y) { return ExtRank(x) < ExtRank(y); });
        if (ExtRank(files.front()) != 0)
            it = units.erase(it); // a memo or index without its table is no table
        else
            ++it;
    }
    return units;
}

// The hash of a table's files; empty when one cannot be read.
std::string UnitHash(const std::vector<fs::path> &files) {
    Hasher h;
    for (const fs::path &f : files) {
        h.AddText(Upper(f.extension().string()));
        if (!AddFile(f, h))
            return std::string();
    }
    return h.Hex();
}

// The hash of a whole set of tables, each unit's hash put into perUnit.
std::string SetHash(const Units &units, std::map<std::string, std::string> *perUnit) {
    Hasher h;
    for (const auto &[name, files] : units) {
        const std::string unit = UnitHash(files);
        (*perUnit)[name] = unit;
        h.AddText(name);
        h.AddText(unit);
    }
    return h.Hex();
}

fs::path FindNoCase(const fs::path &folder, const std::string &name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (Upper(it->path().filename().string()) == Upper(name))
            return it->path();
    return folder / name;
}

std::string FileHash(const fs::path &file) {
    Hasher h;
    std::error_code ec;
    return fs::is_regular_file(file, ec) && AddFile(file, h) ? h.Hex() : std::string();
}

// One file copied through the file layer (so a full disk shows as it happens); 0 or errno.
int CopyOneFile(const fs::path &from, const fs::path &to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st {};
    ::fstat(in, &st);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(in, buf, sizeof buf);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            err = got < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < got && err == 0;) {
            const ssize_t put = orv::fio::Write(out, buf + done, static_cast<size_t>(got - done));
            if (put < 0 && errno != EINTR)
                err = errno;
            else if (put > 0)
                done += put;
        }
        if (err)
            break;
    }
    // the copy is the user's own to write, whatever the installed file's mode
    if (err == 0 && ::fchmod(out, (st.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0)
        err = errno;
    if (::close(out) != 0 && err == 0)
        err = errno;
    ::close(in);
    return err;
}

// The regular files and folders below `from` copied into `to`, leaving out the files
// `skip` says; 0 or errno.
template <class Skip> int CopyTree(const fs::path &from, const fs::path &to, const Skip &skip) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; it != end; it.increment(ec)) {
        if (ec)
            return ec.value();
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (ec)
            return ec.value();
        std::error_code fe;
        if (it->is_directory(fe)) {
            if (!fs::create_directory(target, fe) && !fs::is_directory(target))
                return fe ? fe.value() : EEXIST;
            fs::permissions(target, fs::perms::owner_all, fs::perm_options::add, fe);
        } else if (it->is_regular_file(fe) && !skip(it->path())) {
            if (const int err = CopyOneFile(it->path(), target))
                return err;
        } // links and special files are no tables
    }
    return ec ? ec.value() : 0;
}

// A new staging folder "<own>.tmpXXXXXX"; empty with errno set when none can be made.
std::string MakeStaging(const fs::path &own, const char *mark) {
    std::string pattern = own.string() + mark + "XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

bool WriteRecords(const fs::path &folder, const std::string &set, const std::string &sizeList,
                  const std::map<std::string, std::string> &tables,
                  const std::map<std::string, std::string> &installed, const std::string &replaces = {}) {
    CIniFile ini;
    ini.SetString(kInstalledSection, kSetKey, set.c_str());
    ini.SetString(kInstalledSection, kSizeListKey, sizeList.c_str());
    if (!replaces.empty())
        ini.SetString(kInstalledSection, kReplacesKey, replaces.c_str());
    for (const auto &[name, hash] : tables)
        ini.SetString(kTablesSection, name.c_str(), hash.empty() ? kChanged : hash.c_str());
    for (const auto &[name, hash] : installed)
        ini.SetString(kShippedSection, name.c_str(), hash.c_str());
    return ini.Save(CString((folder / kRecords).string()));
}

// The lock file's bytes: the first is held shared by every running start and alone by a
// start that replaces or removes anything; the second alone by a start that puts an earlier
// state back or makes the copy. Those hold the first shared, so that a start waiting for the
// second never waits for a window that is open.
constexpr off_t kUseByte = 0;
constexpr off_t kMendByte = 1;

bool SetLock(short type, off_t at, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    if (!wait)
        return ::fcntl(g_lockFd, F_OFD_SETLK, &fl) == 0;
    while (::fcntl(g_lockFd, F_OFD_SETLKW, &fl) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Takes the lock of the copy: exclusive when no other start holds it, else shared (after a
// start that holds it alone is done). False when there is no lock to take.
bool LockCopy(const fs::path &lockFile, bool *exclusive) {
    *exclusive = false;
    if (g_lockPath != lockFile.string()) {
        if (g_lockFd >= 0)
            ::close(g_lockFd);
        g_lockFd = orv::fio::OpenWrite(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        g_lockErrno = g_lockFd >= 0 ? 0 : errno;
        g_lockPath = g_lockFd >= 0 ? lockFile.string() : std::string();
    }
    if (g_lockFd < 0)
        return false;
    if (SetLock(F_WRLCK, kUseByte, false)) {
        *exclusive = true;
        return true;
    }
    if (SetLock(F_RDLCK, kUseByte, true))
        return true;
    g_lockErrno = errno;
    return false;
}

// Back to the shared hold every running start keeps.
void ShareCopyLock() {
    SetLock(F_RDLCK, kUseByte, false);
}

bool IsStagingName(const std::string &name, const std::string &own) {
    for (const char *mark : {".tmp", ".old"}) {
        const std::string prefix = own + mark;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

// The earlier states of the copy beside it (folders of this user named "<own>.oldXXXXXX"):
// a swap without an exchange puts the copy aside under such a name before the new folder
// takes its place.
std::vector<fs::path> EarlierStates(const fs::path &own) {
    const std::string name = own.filename().string();
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(own.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        struct stat st {};
        if (IsStagingName(n, name) && n.compare(name.size(), 4, ".old") == 0 &&
            ::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
            out.push_back(it->path());
    }
    return out;
}

// Whether a start has to mend the copy before it is used: it is missing, or an earlier state
// lies beside it.
bool NeedsMending(const fs::path &own) {
    std::error_code ec;
    return !fs::exists(fs::symlink_status(own, ec)) || !EarlierStates(own).empty();
}

// A folder of ours that goes: first out of the names a start reads as an earlier state, so
// that a start cut short while it is removed leaves a staging folder and not a part of it.
void Discard(const fs::path &folder, const fs::path &own) {
    std::error_code ec;
    const std::string away = MakeStaging(own, ".tmp");
    if (!away.empty() && orv::fio::Rename(folder.c_str(), away.c_str()) == 0)
        fs::remove_all(away, ec);
    else if (!away.empty())
        fs::remove(away, ec);
}

// What a swap cut short left beside the copy (by one start at a time, with no swap running):
// without the copy, the earlier state put aside last takes its place again; beside a whole
// copy, an empty one goes, and so does the one the copy was made from by its last swap; any
// other may hold rows the copy lacks: it is kept under a name no tidy-up takes, and named.
// False when the copy is missing and an earlier state could not be put back: no copy may be
// made in its place then.
bool MendBeside(const fs::path &own) {
    std::vector<fs::path> states = EarlierStates(own);
    std::error_code ec;
    auto isEmpty = [](const fs::path &p) {
        std::error_code e;
        return fs::is_empty(p, e) && !e;
    };
    if (!fs::exists(fs::symlink_status(own, ec))) {
        auto latest = states.end();
        struct timespec when {};
        for (auto it = states.begin(); it != states.end(); ++it) {
            struct stat st {};
            if (isEmpty(*it) || ::lstat(it->c_str(), &st) != 0)
                continue;
            if (latest == states.end() || st.st_ctim.tv_sec > when.tv_sec ||
                (st.st_ctim.tv_sec == when.tv_sec && st.st_ctim.tv_nsec > when.tv_nsec)) {
                latest = it;
                when = st.st_ctim;
            }
        }
        if (latest != states.end()) {
            if (orv::fio::Rename(latest->c_str(), own.c_str()) != 0) {
                g_notice.failedFolder = own.string();
                g_notice.failedErrno = errno;
                return false;
            }
            states.erase(latest);
        }
    }
    if (!fs::is_directory(own, ec))
        return true; // only empty ones beside: they go with the next tidy-up
    const CIniFile records(CString((own / kRecords).string()));
    const std::string replaced = records.GetString(kInstalledSection, kReplacesKey, "").str();
    for (const fs::path &state : states) {
        std::map<std::string, std::string> perUnit;
        if (isEmpty(state)) {
            fs::remove(state, ec);
        } else if (!replaced.empty() && SetHash(TableUnits(state), &perUnit) == replaced) {
            Discard(state, own);
        } else {
            const std::string name = state.filename().string();
            const fs::path kept =
                state.parent_path() / (own.filename().string() + ".frueher" + name.substr(name.size() - 6));
            const bool renamed = !fs::exists(fs::symlink_status(kept, ec)) &&
                                 orv::fio::Rename(state.c_str(), kept.c_str()) == 0;
            g_notice.earlierStates.emplace_back((renamed ? kept : state).string());
        }
    }
    return true;
}

// What killed starts left beside the copy (only while no other start runs): a swap cut
// short between its renames is mended; staging folders go.
bool TidyBeside(const fs::path &own) {
    const fs::path parent = own.parent_path();
    const std::string name = own.filename().string();
    std::error_code ec;
    const bool whole = MendBeside(own);
    std::vector<fs::path> gone;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat st {};
        const std::string n = it->path().filename().string();
        if (IsStagingName(n, name) && n.compare(name.size(), 4, ".old") != 0 &&
            ::lstat(it->path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
            gone.push_back(it->path());
    }
    for (const fs::path &p : gone)
        fs::remove_all(p, ec);
    // the empty earlier states a swap cut short before its first rename left
    for (const fs::path &p : EarlierStates(own))
        if (fs::is_empty(p, ec) && !ec)
            fs::remove(p, ec);
    return whole;
}

// Puts the complete new folder at staging in the place of the copy at own by one rename
// that swaps the two; the old copy, now under the staging name, goes after it. A file system
// that cannot swap gets two renames (the old copy aside, the new one in); a start cut short
// between them is mended by the next (see MendBeside). 0, or errno with the old copy in place.
int SwapIn(const std::string &staging, const fs::path &own) {
    std::error_code ec;
    if (orv::fio::Exchange(staging.c_str(), own.c_str()) == 0) {
        fs::remove_all(staging, ec);
        return 0;
    }
    int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP) {
        fs::remove_all(staging, ec);
        return err;
    }
    const std::string old = MakeStaging(own, ".old");
    if (old.empty() || orv::fio::Rename(own.c_str(), old.c_str()) != 0) {
        err = errno;
        fs::remove_all(staging, ec);
        if (!old.empty())
            fs::remove(old, ec);
        return err;
    }
    if (orv::fio::Rename(staging.c_str(), own.c_str()) != 0) {
        err = errno;
        orv::fio::Rename(old.c_str(), own.c_str());
        fs::remove_all(staging, ec);
        return err;
    }
    Discard(old, own);
    return 0;
}

// The first copy: whole, with its records, into a staging folder that then takes its name.
bool MakeCopy(const fs::path &shipped, const fs::path &own, const std::string &sizeList, bool recordTables) {
    std::error_code ec;
    const std::string staging = MakeStaging(own, ".tmp");
    if (staging.empty()) {
        g_notice.failedFolder = own.string();
        g_notice.failedErrno = errno;
        return false;
    }
    int err = CopyTree(shipped, staging, [](const fs::path &) { return false; });
    if (err == 0) {
        std::map<std::string, std::string> installed;
        const std::string set = SetHash(TableUnits(shipped), &installed);
        std::map<std::string, std::string> tables = installed;
        if (!recordTables)
            for (auto &entry : tables)
                entry.second.clear();
        if (!WriteRecords(staging, set, sizeList, tables, installed))
            err = errno ? errno : EIO;
    }
    // another start may have finished its copy first: that one is taken
    if (err == 0 && orv::fio::Rename(staging.c_str(), own.c_str()) == 0)
        return true;
    if (err == 0)
        err = errno;
    fs::remove_all(staging, ec);
    if (fs::is_directory(own, ec))
        return true;
    g_notice.failedFolder = own.string();
    g_notice.failedErrno = err;
    return false;
}

// Constructions taken beside the user's own maker table: the makers they name that his
// table lacks are to be added to it. When he holds one of their numbers for another maker,
// or a table cannot be read, the constructions with their partners are not taken.
ConstructionMakers MakersOfTakenConstructions(const Units &shippedUnits, const Units &ownUnits,
                                              std::set<std::string> *take) {
    ConstructionMakers out;
    if (!take->count("BAUART") || take->count("HERSTELL") || !ownUnits.count("HERSTELL") ||
        !shippedUnits.count("HERSTELL"))
        return out;
    out = FindConstructionMakers(shippedUnits.at("BAUART").front().string(),
                                 ownUnits.at("HERSTELL").front().string(),
                                 shippedUnits.at("HERSTELL").front().string());
    if (out.wait)
        for (const auto &group : kTogether)
            if (std::find(group.begin(), group.end(), "BAUART") != group.end())
                for (const std::string &name : group)
                    take->erase(name);
    return out;
}

// The makers into the user's maker table in the new folder; his record of that table follows
// when it was the program's own. False when they could not be written.
bool AddMakersToStaging(const ConstructionMakers &makers, const fs::path &staging, const Units &ownUnits,
                        const Units &shippedUnits, std::map<std::string, std::string> *recorded) {
    if (makers.missing.empty())
        return true;
    const std::vector<fs::path> &mine = ownUnits.at("HERSTELL");
    const auto rec = recorded->find("HERSTELL");
    const bool programs = rec != recorded->end() && !rec->second.empty() && rec->second == UnitHash(mine);
    if (!AddInstalledMakers((staging / mine.front().filename()).string(),
                            shippedUnits.at("HERSTELL").front().string(), makers.missing))
        return false;
    if (programs) {
        const Units now = TableUnits(staging);
        const auto found = now.find("HERSTELL");
        (*recorded)["HERSTELL"] = found == now.end() ? std::string() : UnitHash(found->second);
    }
    return true;
}

// A start holding the copy alone, with another installed set than the one recorded: the
// tables the user never changed are replaced, the others kept and named.
void TakeNewInstallation(const fs::path &shipped, const fs::path &own, const std::string &sizeList,
                         const fs::path &userSizeList) {
    std::map<std::string, std::string> installed;
    const Units shippedUnits = TableUnits(shipped);
    const std::string set = SetHash(shippedUnits, &installed);
    std::error_code ec;
    const fs::path recordsFile = own / kRecords;
    const bool hasRecords = fs::exists(recordsFile, ec);
    const CIniFile records(CString(recordsFile.string()));
    const std::string lastSizeList = records.GetString(kInstalledSection, kSizeListKey, "").str();
    const bool sizeListNews = lastSizeList != sizeList && fs::exists(userSizeList, ec);
    if (hasRecords && records.GetString(kInstalledSection, kSetKey, "").str() == set &&
        lastSizeList == sizeList)
        return;

    std::map<std::string, std::string> recorded;
    for (const auto &[name, hash] : records.GetSectionEntries(kTablesSection))
        recorded[Upper(name.str())] = hash == kChanged ? std::string() : hash.str();
    const Units ownUnits = TableUnits(own);
    std::set<std::string> differ, untouched;
    for (const auto &[name, hash] : installed) {
        const auto mine = ownUnits.find(name);
        const std::string current = mine == ownUnits.end() ? std::string() : UnitHash(mine->second);
        if (!current.empty() && current == hash) {
            recorded[name] = hash; // the same as installed: nothing to take
            continue;
        }
        differ.insert(name);
        const auto rec = recorded.find(name);
        if (mine == ownUnits.end() ||
            (rec != recorded.end() && !rec->second.empty() && rec->second == current))
            untouched.insert(name);
    }
    std::set<std::string> take;
    for (const std::string &name : untouched) {
        bool partnersToo = true;
        for (const auto &group : kTogether)
            if (std::find(group.begin(), group.end(), name) != group.end())
                for (const std::string &partner : group)
                    if (differ.count(partner) && !untouched.count(partner))
                        partnersToo = false;
        if (partnersToo)
            take.insert(name);
    }
    std::set<std::string> waiting = take;
    const ConstructionMakers makers = MakersOfTakenConstructions(shippedUnits, ownUnits, &take);
    for (const std::string &name : take)
        waiting.erase(name);

    // the new tables could not be taken: said, and tried again at the next start
    const auto notTaken = [&](int err) {
        g_notice.notTakenFolder = own.string();
        g_notice.notTakenErrno = err ? err : EIO;
        g_notice.newVersionsFolder = shipped.string();
    };
    if (take.empty()) {
        errno = 0;
        if (!WriteRecords(own, set, sizeList, recorded, installed))
            return notTaken(errno);
    } else if (fs::is_symlink(own, ec)) {
        // the folder the user linked stays his: swapping it would put a folder in place of his
        // link, and a new folder beside his would be made where he did not choose; said once
        // for each installation
        if (records.GetString(kInstalledSection, kLinkedKey, "").str() != set) {
            g_notice.notTakenFolder = own.string();
            g_notice.notTakenLinkTarget = fs::canonical(own, ec).string();
            g_notice.newVersionsFolder = shipped.string();
            CIniFile said(CString(recordsFile.string()));
            said.SetString(kInstalledSection, kLinkedKey, set.c_str());
            said.Save(CString(recordsFile.string()));
        }
        return;
    } else {
        // the new folder whole beside the old one, put in place by rename
        const std::string staging = MakeStaging(own, ".tmp");
        if (staging.empty())
            return notTaken(errno);
        std::set<fs::path> replaced;
        for (const std::string &name : take)
            if (const auto mine = ownUnits.find(name); mine != ownUnits.end())
                replaced.insert(mine->second.begin(), mine->second.end());
        int err = CopyTree(own, staging, [&](const fs::path &p) {
            return replaced.count(p) > 0 || (p.parent_path() == own && p.filename() == kRecords);
        });
        for (const std::string &name : take) {
            for (const fs::path &f : shippedUnits.at(name))
                if (err == 0)
                    err = CopyOneFile(f, fs::path(staging) / f.filename());
            recorded[name] = installed[name];
        }
        // the old copy's tables, by which an earlier state of it a swap cut short left is
        // known as the one this copy was made from
        std::map<std::string, std::string> before;
        const std::string replaces = err == 0 ? SetHash(ownUnits, &before) : std::string();
        if (err == 0 && !AddMakersToStaging(makers, staging, ownUnits, shippedUnits, &recorded))
            err = EIO;
        errno = 0;
        if (err == 0 && !WriteRecords(staging, set, sizeList, recorded, installed, replaces))
            err = errno ? errno : EIO;
        if (err != 0) {
            fs::remove_all(staging, ec);
            return notTaken(err);
        }
        if (const int swapErr = SwapIn(staging, own))
            return notTaken(swapErr);
    }
    // named are the kept tables whose installed version is new to the user
    for (const std::string &name : differ)
        if (!take.count(name) && !waiting.count(name) &&
            records.GetString(kShippedSection, name.c_str(), "").str() != installed[name])
            g_notice.keptTables.emplace_back(name);
    g_notice.makers = {makers.missing, makers.clashes, makers.wait};
    if (!g_notice.keptTables.empty() || makers.wait)
        g_notice.newVersionsFolder = shipped.string();
    if (sizeListNews) {
        g_notice.sizeList = userSizeList.string();
        g_notice.newVersionsFolder = shipped.string();
    }
}

// A start that cannot take the lock of the copy (its lock file cannot be opened for writing, as
// on a read-only mount) never holds the copy alone, so a later installation is not taken: said
// once for each installed set, with the folder and the cause, and tried again at every start.
// Held by a start from its look at the record of what was told to its write (a lock file
// beside the settings file, whose own inode changes with each write): of two starts at once
// one tells and the other then finds it told. A start waits for it a little only, and goes
// on without it where it cannot be had (the settings folder read-only too, or a start that
// hangs), telling once more rather than waiting long.
class CToldLock {
public:
    explicit CToldLock(const CString &settings) {
        m_fd = ::open((settings.str() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        for (int waited = 0; m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0; waited += 10) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= kWaitMs) {
                ::close(m_fd);
                m_fd = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~CToldLock() {
        if (m_fd >= 0)
            ::close(m_fd); // the lock goes with it
    }
    CToldLock(const CToldLock &) = delete;
    CToldLock &operator=(const CToldLock &) = delete;

private:
    static constexpr int kWaitMs = 3000;
    int m_fd = -1;
};

void TellInstallationNotTaken(const fs::path &shipped, const fs::path &own) {
    std::map<std::string, std::string> installed;
    const std::string set = SetHash(TableUnits(shipped), &installed);
    const CIniFile records(CString((own / kRecords).string()));
    if (records.GetString(kInstalledSection, kSetKey, "").str() == set)
        return;
    // read under the lock: the settings are read again where another start wrote them meanwhile
    const CToldLock told(theApp.GetProfilePath());
    if (theApp.GetProfileString(kSaidSection, kNotTakenKey, "").str() == set)
        return;
    g_notice.notTakenFolder = own.string();
    g_notice.notTakenErrno = g_lockErrno ? g_lockErrno : EIO;
    g_notice.newVersionsFolder = shipped.string();
    theApp.WriteProfileString(kSaidSection, kNotTakenKey, set.c_str());
}

} // namespace usercopy

using namespace usercopy;

CString UserCopyLockFile(const CString &own) {
    return CString(fs::path(own.str()).string() + ".lock");
}

CString UserCopyRecordsFile(const CString &own) {
    return CString((fs::path(own.str()) / kRecords).string());
}

bool PrepareUserCopy(const CString &shipped, const CString &own, const CString &userSizeList,
                     bool recordTables) {
    std::lock_guard lock(g_mutex);
    const fs::path ownPath(own.str());
    std::error_code ec;
    fs::create_directories(ownPath.parent_path(), ec);
    if (ec || !fs::is_directory(ownPath.parent_path())) {
        g_notice.failedFolder = own;
        g_notice.failedErrno = ec ? ec.value() : ENOTDIR;
        return false;
    }
    bool exclusive = false;
    const bool locked = LockCopy(UserCopyLockFile(own).str(), &exclusive);
    // A start that finds no copy, or an earlier state of it beside, mends it alone: several
    // starts that waited for one cut short must not each decide on their own.
    const bool needsMending = locked && !exclusive && NeedsMending(ownPath);
    const bool mending = needsMending && SetLock(F_WRLCK, kMendByte, true);
    bool whole = true;
    if (exclusive)
        whole = TidyBeside(ownPath);
    else if (needsMending || !locked)
        whole = MendBeside(ownPath);
    const std::string sizeList = FileHash(FindNoCase(shipped.str(), kSizeListName));
    bool ok = true;
    if (!whole)
        ok = false; // an earlier state with his rows stays beside: no fresh copy over it
    else if (!fs::is_directory(ownPath, ec))
        ok = MakeCopy(shipped.str(), ownPath, sizeList, recordTables);
    else if (exclusive)
        TakeNewInstallation(shipped.str(), ownPath, sizeList, userSizeList.str());
    else if (!locked)
        TellInstallationNotTaken(shipped.str(), ownPath);
    if (mending)
        SetLock(F_UNLCK, kMendByte, false);
    if (locked && exclusive)
        ShareCopyLock();
    return ok;
}

UserCopyNotice TakeUserCopyNotice() {
    std::lock_guard lock(g_mutex);
    UserCopyNotice out = std::move(g_notice);
    g_notice = UserCopyNotice();
    return out;
}

namespace {

// The records of the folder a table lies in, and the table's name in them.
bool TableRecord(const CString &tablePath, fs::path *folder, std::string *name) {
    fs::path p(tablePath.str());
    if (Upper(p.extension().string()) == ".DBF")
        p.replace_extension();
    *folder = p.parent_path();
    *name = Upper(p.filename().string());
    std::error_code ec;
    return fs::exists(*folder / kRecords, ec);
}

std::string PresentHash(const fs::path &folder, const std::string &name) {
    const Units units = TableUnits(folder);
    const auto found = units.find(name);
    return found == units.end() ? std::string() : UnitHash(found->second);
}

} // namespace

bool UserCopyTableMatchesRecord(const CString &tablePath) {
    std::lock_guard lock(g_mutex);
    fs::path folder;
    std::string name;
    if (!TableRecord(tablePath, &folder, &name))
        return false;
    const CIniFile records(CString((folder / kRecords).string()));
    const std::string hash = records.GetString(kTablesSection, name.c_str(), "").str();
    return !hash.empty() && hash != kChanged && hash == PresentHash(folder, name);
}

void RenewUserCopyRecord(const CString &tablePath) {
    std::lock_guard lock(g_mutex);
    fs::path folder;
    std::string name;
    if (!TableRecord(tablePath, &folder, &name))
        return;
    const CString file((folder / kRecords).string());
    CIniFile records(file);
    const std::string hash = PresentHash(folder, name);
    if (hash.empty() || records.IsRefused())
        return;
    records.SetString(kTablesSection, name.c_str(), hash.c_str());
    records.Save(file);
}
