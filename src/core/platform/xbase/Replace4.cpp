#include "platform/xbase/Replace4.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/mfc/FaultInjection.h"
#include "platform/mfc/TempPath.h"
#include "platform/xbase/File4.h"
#include "platform/xbase/Xbase4.h"

namespace fs = std::filesystem;

namespace {

constexpr const char *kMagic = "ORVALIN-ROLL 1\n";
constexpr const char *kEnd = "END\n";

std::string FolderOf(const std::string &path) {
    const std::string d = fs::path(path).parent_path().string();
    return d.empty() ? "." : d;
}

std::string NameOf(const std::string &path) {
    return fs::path(path).filename().string();
}

bool SyncFolder(const std::string &folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = orv::fio::Fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteAll(int fd, const std::string &text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t w = orv::fio::Write(fd, text.data() + done, text.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    return true;
}

bool LockWhole(int fd, int attempts, int delayMs) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    for (int i = 0; i < (attempts < 1 ? 1 : attempts); ++i) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return false;
        if (i + 1 < attempts && delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    return false;
}

std::string SystemError() {
    return std::strerror(errno);
}

} // namespace

std::string JournalPath4(const std::string &dbfPath) {
    return dbfPath + ".roll";
}

int ReplaceFiles4(const std::string &dbfPath, const std::vector<Replace4File> &files, std::string &err) {
    const std::string folder = FolderOf(dbfPath);
    const std::string journal = JournalPath4(dbfPath);
    std::string text = kMagic;
    for (const Replace4File &f : files) {
        if (FolderOf(f.staged) != folder || FolderOf(f.live) != folder ||
            (NameOf(f.staged) + NameOf(f.live)).find_first_of("\t\n") != std::string::npos) {
            err = "Ersatzdatei liegt nicht im Ordner der Tabelle: " + f.staged;
            return e4write;
        }
        text += NameOf(f.staged) + "\t" + NameOf(f.live) + "\n";
    }
    text += kEnd;

    std::string tmpl = TempBesideTemplate(journal);
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        err = journal + " (" + SystemError() + ")";
        return e4write;
    }
    if (!LockWhole(fd, 1, 0) || !WriteAll(fd, text) || orv::fio::Fsync(fd) != 0 ||
        orv::fio::Rename(tmpl.c_str(), journal.c_str()) != 0) {
        err = journal + " (" + SystemError() + ")";
        ::close(fd);
        ::unlink(tmpl.c_str());
        return e4write;
    }
    // From here on the replacement is committed: whatever fails now is finished later.
    int rc = r4success;
    if (!SyncFolder(folder)) {
        err = folder + " (" + SystemError() + ")";
        rc = e4unfinished;
    }
    for (size_t i = 0; rc == r4success && i < files.size(); ++i) {
        if (orv::fio::Rename(files[i].staged.c_str(), files[i].live.c_str()) != 0) {
            err = "Datei kann nicht ersetzt werden: " + files[i].live + " (" + SystemError() + ")";
            rc = e4unfinished;
        }
    }
    if (rc == r4success && !SyncFolder(folder)) {
        err = folder + " (" + SystemError() + ")";
        rc = e4unfinished;
    }
    if (rc == r4success) {
        // A journal left behind now would only repeat renames already done: harmless.
        ::unlink(journal.c_str());
        SyncFolder(folder);
    }
    ::close(fd);
    return rc;
}

int RollForward4(const std::string &base, int lockAttempts, int lockDelayMs, std::string &err) {
    for (int round = 0; round < 3; ++round) {
        const std::string journal = File4::findNoCase(base, ".DBF.roll");
        if (journal.empty())
            return r4success;
        const int fd = ::open(journal.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue; // finished by its writer meanwhile
            err = "Unterbrochene Umstellung kann nicht abgeschlossen werden: " + journal + " (" +
                  SystemError() + ")";
            return e4write;
        }
        if (!LockWhole(fd, lockAttempts, lockDelayMs)) {
            ::close(fd);
            err = "Tabelle wird gerade von einem anderen Programm ersetzt: " + base;
            return r4locked;
        }
        struct stat mine {
        }, named{};
        if (::fstat(fd, &mine) != 0 || ::stat(journal.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
            mine.st_dev != named.st_dev) {
            ::close(fd); // finished (or replaced) by its writer meanwhile: look again
            continue;
        }
        std::string text;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || text.size() > (1u << 16))
                break;
            text.append(buf, static_cast<size_t>(n));
        }
        const std::string folder = FolderOf(journal);
        const size_t endLen = std::strlen(kEnd);
        const bool complete = text.rfind(kMagic, 0) == 0 && text.size() >= endLen &&
                              text.compare(text.size() - endLen, endLen, kEnd) == 0;
        int rc = r4success;
        if (complete) {
            size_t pos = std::strlen(kMagic);
            const size_t stop = text.size() - endLen;
            while (rc == r4success && pos < stop) {
                const size_t eol = text.find('\n', pos);
                const std::string line = text.substr(pos, eol - pos);
                pos = eol + 1;
                const size_t tab = line.find('\t');
                const std::string staged = line.substr(0, tab);
                const std::string live = tab == std::string::npos ? std::string() : line.substr(tab + 1);
                // Only plain names in the table's own folder are followed.
                if (staged.empty() || live.empty() || staged.find('/') != std::string::npos ||
                    live.find('/') != std::string::npos || staged == ".." || live == "..") {
                    err = "Umstellungsprotokoll beschädigt: " + journal;
                    rc = e4write;
                    break;
                }
                const std::string from = folder + "/" + staged;
                std::error_code ec;
                if (!fs::exists(fs::symlink_status(from, ec)))
                    continue; // renamed before the interruption
                if (orv::fio::Rename(from.c_str(), (folder + "/" + live).c_str()) != 0) {
                    err = "Unterbrochene Umstellung kann nicht abgeschlossen werden: " + folder + "/" + live +
                          " (" + SystemError() + ")";
                    rc = e4write;
                }
            }
            if (rc == r4success && !SyncFolder(folder)) {
                err = folder + " (" + SystemError() + ")";
                rc = e4write;
            }
        }
        // A journal without its end line was never committed: the live files are the old ones.
        if (rc == r4success) {
            ::unlink(journal.c_str());
            SyncFolder(folder);
        }
        ::close(fd);
        return rc;
    }
    return r4success;
}

int RollForwardAll4(const std::string &folder) {
    int pending = 0;
    std::error_code ec;
    std::vector<std::string> bases;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string tail = name.size() > 9 ? name.substr(name.size() - 9) : std::string();
        for (char &c : tail)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".dbf.roll")
            bases.push_back(it->path().string().substr(0, it->path().string().size() - 9));
    }
    for (const std::string &base : bases) {
        std::string err;
        if (RollForward4(base, 1, 0, err) != r4success)
            ++pending;
    }
    return pending;
}
