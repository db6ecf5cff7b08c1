#include "platform/mfc/CFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/mfc/FaultInjection.h"
#include "platform/mfc/TempPath.h"

namespace {
CFileException::Cause CauseOf(int err) {
    switch (err) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return CFileException::accessDenied;
    case ENOSPC:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}
} // namespace

CFile::CFile(const CString &path, unsigned flags) {
    CFileException e(CFileException::none, path);
    if (!Open(path, flags, &e))
        throw e;
}

CFile::~CFile() {
    if (m_fp)
        std::fclose(m_fp);
}

bool CFile::Open(const CString &path, unsigned flags, CFileException *pError) {
    Close();
    m_strFileName = path;
    const char *mode = "rb";
    if (flags & modeCreate)
        mode = (flags & modeReadWrite) ? "w+b" : "wb";
    else if (flags & modeReadWrite)
        mode = "r+b";
    else if (flags & modeWrite)
        mode = "r+b";
    m_fp = std::fopen(path.c_str(), mode);
    if (!m_fp) {
        if (pError)
            *pError = CFileException(CauseOf(errno), path, errno);
        return false;
    }
    return true;
}

void CFile::Close() {
    if (m_fp) {
        std::FILE *fp = m_fp;
        m_fp = nullptr;
        if (std::fclose(fp) != 0)
            throw CFileException(CauseOf(errno), m_strFileName, errno);
    }
}

size_t CFile::Read(void *buf, size_t n) {
    if (!m_fp || n == 0)
        return 0;
    size_t got = std::fread(buf, 1, n, m_fp);
    if (got < n && std::ferror(m_fp))
        throw CFileException(CauseOf(errno), m_strFileName, errno);
    return got;
}

void CFile::Write(const void *buf, size_t n) {
    if (!m_fp)
        throw CFileException(CFileException::genericException, m_strFileName);
    if (n && orv::fio::Fwrite(buf, 1, n, m_fp) != n)
        throw CFileException(CauseOf(errno), m_strFileName, errno);
}

void CFile::Flush() {
    if (m_fp && std::fflush(m_fp) != 0)
        throw CFileException(CauseOf(errno), m_strFileName, errno);
}

uint64_t CFile::GetLength() const {
    if (!m_fp)
        return 0;
    long pos = std::ftell(m_fp);
    std::fseek(m_fp, 0, SEEK_END);
    long len = std::ftell(m_fp);
    std::fseek(m_fp, pos, SEEK_SET);
    return len < 0 ? 0 : static_cast<uint64_t>(len);
}

uint64_t CFile::GetPosition() const {
    if (!m_fp)
        return 0;
    long pos = std::ftell(m_fp);
    return pos < 0 ? 0 : static_cast<uint64_t>(pos);
}

void CFile::SeekTo(uint64_t pos) {
    if (m_fp && std::fseek(m_fp, static_cast<long>(pos), SEEK_SET) != 0)
        throw CFileException(CauseOf(errno), m_strFileName, errno);
}

CString CFile::GetFileName() const {
    int slash = m_strFileName.ReverseFind('/');
    int back = m_strFileName.ReverseFind('\\');
    int cut = slash > back ? slash : back;
    return cut < 0 ? m_strFileName : m_strFileName.Mid(cut + 1);
}

CMemFile::CMemFile(const void *data, size_t n)
    : m_data(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + n) {}

size_t CMemFile::Read(void *buf, size_t n) {
    size_t avail = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
    size_t got = n < avail ? n : avail;
    if (got)
        std::memcpy(buf, m_data.data() + m_pos, got);
    m_pos += got;
    return got;
}

void CMemFile::Write(const void *buf, size_t n) {
    if (n == 0)
        return;
    const auto *bytes = static_cast<const uint8_t *>(buf);
    // an archive writes a project value by value, a few bytes at a time, at the end
    if (m_pos == m_data.size()) {
        m_data.insert(m_data.end(), bytes, bytes + n);
    } else {
        if (m_pos + n > m_data.size())
            m_data.resize(m_pos + n);
        std::memcpy(m_data.data() + m_pos, bytes, n);
    }
    m_pos += n;
}

void CMemFile::SeekTo(uint64_t pos) {
    m_pos = pos > m_data.size() ? m_data.size() : static_cast<size_t>(pos);
}

CAtomicFile::CAtomicFile(const CString &targetPath) : m_target(targetPath) {
    std::string tmpl = TempBesideTemplate(targetPath.str());
    int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        throw CFileException(CauseOf(errno), targetPath, errno);
    LockAsInUse(fd);
    m_lockFd = fd;
    m_temp = tmpl;
    CFileException e(CFileException::none, targetPath);
    if (!Open(m_temp, modeCreate | modeWrite, &e)) {
        std::remove(m_temp.c_str());
        ::close(m_lockFd);
        m_lockFd = -1;
        throw CFileException(e.m_cause, targetPath, e.m_lOsError);
    }
}

CAtomicFile::~CAtomicFile() {
    if (!m_committed) {
        try {
            CFile::Close();
        } catch (...) {
        }
        std::remove(m_temp.c_str());
    }
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

void CAtomicFile::Commit() {
    Flush();
    CFile::Close();
    // keep the permissions of the file being replaced
    std::error_code ec;
    auto perms = std::filesystem::status(m_target.str(), ec).permissions();
    if (!ec) {
        std::filesystem::permissions(m_temp.str(), perms, ec);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        std::filesystem::permissions(m_temp.str(), static_cast<std::filesystem::perms>(0666 & ~mask), ec);
    }
    // The data must be on the disk before the new name points at it: a crash after the
    // rename must not leave an empty file in place of the old one.
    int fd = m_durable ? ::open(m_temp.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (m_durable && (fd < 0 || orv::fio::Fsync(fd) != 0)) {
        int err = errno;
        if (fd >= 0)
            ::close(fd);
        std::remove(m_temp.c_str());
        m_committed = true;
        throw CFileException(CauseOf(err), m_target, err);
    }
    if (fd >= 0)
        ::close(fd);
    // A rename that replaces a file makes the file system write the new one out at once
    // (its guard for programs that do not sync): a copy kept only against a crash of the
    // program takes the old name after the old file is gone, and stays in the file cache.
    if (!m_durable)
        ::unlink(m_target.c_str());
    if (orv::fio::Rename(m_temp.c_str(), m_target.c_str()) != 0) {
        int err = errno;
        std::remove(m_temp.c_str());
        m_committed = true;
        throw CFileException(CauseOf(err), m_target, err);
    }
    m_committed = true;
}

void WriteFileAtomically(const CString &path, const void *data, size_t n, bool durable) {
    constexpr size_t kStep = 4096;
    CAtomicFile file(path);
    file.SetDurable(durable);
    const auto *p = static_cast<const uint8_t *>(data);
    for (size_t done = 0; done < n; done += kStep)
        file.Write(p + done, n - done < kStep ? n - done : kStep);
    file.Commit();
}

namespace {

// The folder of a target, held open, and the target's name in it: every look at the name
// and every rename goes through this one handle, so a link among the folder's entries is
// never followed and the folder cannot change under the operation.
class CTargetFolder {
public:
    explicit CTargetFolder(const CString &path) : m_path(path) {
        const std::string &p = path.str();
        const size_t slash = p.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : p.substr(0, slash);
        m_name = slash == std::string::npos ? p : p.substr(slash + 1);
        m_fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            throw CFileException(CauseOf(errno), path, errno);
    }
    ~CTargetFolder() { ::close(m_fd); }
    CTargetFolder(const CTargetFolder &) = delete;
    CTargetFolder &operator=(const CTargetFolder &) = delete;

    // What stands under name (the target's own by default), not following a link.
    TargetKind Kind(struct stat &st, const std::string *name = nullptr) const {
        const std::string &n = name ? *name : m_name;
        if (n.empty() || n == "." || n == "..")
            return TargetKind::folder; // "x/" names a folder
        if (::fstatat(m_fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                return TargetKind::none;
            throw CFileException(CauseOf(errno), m_path, errno);
        }
        return S_ISREG(st.st_mode)   ? TargetKind::regular
               : S_ISDIR(st.st_mode) ? TargetKind::folder
               : S_ISLNK(st.st_mode) ? TargetKind::link
                                     : TargetKind::other;
    }
    TargetKind Kind(const std::string &name) const {
        struct stat st {};
        return Kind(st, &name);
    }

    // A name "<name>.~orvXXXXXX" beside the target (the name leftovers are known by).
    std::string TempName() const {
        static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        static std::atomic<uint64_t> counter{std::random_device{}()};
        const std::string tmpl = TempBesideTemplate(m_name);
        std::string name = tmpl.substr(0, tmpl.size() - 6);
        uint64_t r = counter.fetch_add(0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull;
        for (int i = 0; i < 6; ++i, r /= 62)
            name += kChars[r % 62];
        return name;
    }

    // A new file of such a name, opened for writing and marked in use; its mode is mode less
    // the umask.
    int CreateTemp(std::string &tempName, mode_t mode) const {
        for (int attempt = 0; attempt < 100; ++attempt) {
            tempName = TempName();
            const int fd =
                ::openat(m_fd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) {
                // Another writer of the target, clearing a killed one's leftovers, may have
                // looked at the file before its lock was had: then it holds the lock or has
                // removed the file, and a new one is made.
                struct stat st {};
                const bool held = LockAsInUse(fd) || (errno != EAGAIN && errno != EACCES);
                if (held && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
                    return fd;
                ::close(fd);
                continue;
            }
            if (errno != EEXIST)
                throw CFileException(CauseOf(errno), m_path, errno);
        }
        throw CFileException(CFileException::genericException, m_path, EEXIST);
    }

    int Rename(const std::string &from, const std::string &to, unsigned flags) const {
        return orv::fio::RenameAt(m_fd, from.c_str(), m_fd, to.c_str(), flags);
    }
    void Unlink(const std::string &name) const { ::unlinkat(m_fd, name.c_str(), 0); }
    const std::string &Name() const { return m_name; }
    const CString &Path() const { return m_path; }

private:
    CString m_path;
    std::string m_name;
    int m_fd = -1;
};

bool FlagsUnsupported(int err) {
    return err == EINVAL || err == ENOSYS || err == ENOTSUP;
}

// Puts the file written as temp in the place of the target, which was found to be of kind
// (none or regular): a name that is free is taken only while it is free, a regular file is
// exchanged and what came out is looked at; anything that is not a regular file goes back.
// Returns the kind that stood there; temp is gone afterwards in any case.
TargetKind PutInPlace(const CTargetFolder &dir, const std::string &temp, TargetKind kind) {
    for (int round = 0; round < 2; ++round) {
        if (kind == TargetKind::none) {
            if (dir.Rename(temp, dir.Name(), RENAME_NOREPLACE) == 0)
                return TargetKind::none;
            if (errno == EEXIST) {
                kind = dir.Kind(dir.Name()); // something came meanwhile
                if (kind == TargetKind::regular || kind == TargetKind::none)
                    continue;
                dir.Unlink(temp);
                return kind;
            }
            if (!FlagsUnsupported(errno))
                break;
        } else {
            if (dir.Rename(temp, dir.Name(), RENAME_EXCHANGE) == 0) {
                // temp now holds what stood under the name
                const TargetKind was = dir.Kind(temp);
                if (was == TargetKind::regular || was == TargetKind::none) {
                    dir.Unlink(temp);
                    return TargetKind::regular;
                }
                const int err = dir.Rename(temp, dir.Name(), RENAME_EXCHANGE) == 0 ? 0 : errno;
                if (err != 0)
                    throw CFileException(CauseOf(err), dir.Path(), err);
                dir.Unlink(temp);
                return was;
            }
            if (errno == ENOENT) {
                kind = TargetKind::none; // gone meanwhile
                continue;
            }
            if (!FlagsUnsupported(errno))
                break;
        }
        // A file system without these renames (some network ones): the kind is looked at once
        // more right before the plain rename.
        kind = dir.Kind(dir.Name());
        if (kind != TargetKind::none && kind != TargetKind::regular) {
            dir.Unlink(temp);
            return kind;
        }
        if (dir.Rename(temp, dir.Name(), 0) == 0)
            return kind;
        break;
    }
    const int err = errno;
    dir.Unlink(temp);
    throw CFileException(CauseOf(err), dir.Path(), err);
}

} // namespace

TargetKind ReplaceRegularFiles(const std::vector<FileToWrite> &files, size_t &at) {
    struct Staged {
        std::unique_ptr<CTargetFolder> dir;
        struct stat st {};
        TargetKind kind = TargetKind::none;
        std::string temp; // empty once put in place
        int fd = -1;      // held open until then: the lock tells it from a killed writer's
    };
    std::vector<Staged> staged(files.size());
    // whatever ends this early, nothing of it stays beside the targets
    struct Cleanup {
        std::vector<Staged> &staged;
        ~Cleanup() {
            for (Staged &s : staged) {
                if (!s.temp.empty())
                    s.dir->Unlink(s.temp);
                if (s.fd >= 0)
                    ::close(s.fd);
            }
        }
    } cleanup{staged};
    // every target looked at before anything is written
    for (size_t i = 0; i < files.size(); ++i) {
        at = i;
        staged[i].dir = std::make_unique<CTargetFolder>(files[i].path);
        staged[i].kind = staged[i].dir->Kind(staged[i].st);
        if (staged[i].kind != TargetKind::none && staged[i].kind != TargetKind::regular)
            return staged[i].kind;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        Staged &s = staged[i];
        at = i;
        // what a writer of this target left when it was killed goes with this write
        RemoveLeftoversOf(files[i].path, 0);
        // the permissions of the file being replaced; a new one's as the umask leaves them
        s.fd = s.dir->CreateTemp(s.temp, s.kind == TargetKind::regular ? (s.st.st_mode & 07777) : 0666);
        int err = 0;
        if (s.kind == TargetKind::regular && ::fchmod(s.fd, s.st.st_mode & 07777) != 0)
            err = errno;
        const auto *p = static_cast<const uint8_t *>(files[i].data);
        for (size_t done = 0; err == 0 && done < files[i].n;) {
            const ssize_t w = orv::fio::Write(s.fd, p + done, files[i].n - done);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                err = w < 0 ? errno : ENOSPC;
            else
                done += static_cast<size_t>(w);
        }
        // the data on the disk before the name points at it
        if (err == 0 && orv::fio::Fsync(s.fd) != 0)
            err = errno;
        if (err != 0)
            throw CFileException(CauseOf(err), files[i].path, err);
    }
    // only a set written whole is put in place
    TargetKind kind = TargetKind::none;
    for (size_t i = 0; i < files.size(); ++i) {
        Staged &s = staged[i];
        const std::string temp = std::move(s.temp);
        s.temp.clear();
        at = i;
        kind = PutInPlace(*s.dir, temp, s.kind);
        if (kind != TargetKind::none && kind != TargetKind::regular)
            return kind;
    }
    return kind;
}

TargetKind ReplaceRegularFile(const CString &path, const void *data, size_t n) {
    size_t at = 0;
    return ReplaceRegularFiles({FileToWrite{path, data, n}}, at);
}

TargetKind RemoveRegularFile(const CString &path) {
    const CTargetFolder dir(path);
    struct stat st {};
    const TargetKind kind = dir.Kind(st);
    if (kind != TargetKind::regular)
        return kind;
    // Moved aside first (onto a free name only) and looked at there: only what was moved is
    // removed, so that a file of another kind put under the name meanwhile goes back.
    std::string aside;
    for (int attempt = 0;; ++attempt) {
        aside = dir.TempName();
        if (dir.Rename(dir.Name(), aside, RENAME_NOREPLACE) == 0)
            break;
        const int err = errno;
        if (err == EEXIST && attempt < 100)
            continue;
        if (err == ENOENT)
            return TargetKind::none; // gone meanwhile
        if (!FlagsUnsupported(err))
            throw CFileException(CauseOf(err), path, err);
        // a file system without these renames: looked at once more right before the removal
        const TargetKind now = dir.Kind(dir.Name());
        if (now == TargetKind::regular)
            dir.Unlink(dir.Name());
        return now;
    }
    const TargetKind was = dir.Kind(aside);
    if (was == TargetKind::regular || was == TargetKind::none) {
        dir.Unlink(aside);
        return TargetKind::regular;
    }
    if (dir.Rename(aside, dir.Name(), RENAME_NOREPLACE) != 0) {
        const int err = errno;
        throw CFileException(CauseOf(err), path, err);
    }
    return was;
}

ReadFileResult ReadRegularFile(const CString &path, uint64_t maxBytes, std::string &bytes) {
    bytes.clear();
    // Non-blocking: opening a FIFO without a writer must not wait; a regular file reads the same.
    const int fd = orv::fio::OpenRead(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadFileResult::missing : ReadFileResult::failed;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return ReadFileResult::failed;
    if (!S_ISREG(st.st_mode))
        return ReadFileResult::notRegular;
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return ReadFileResult::tooLarge;
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ReadFileResult::failed;
        if (n == 0)
            break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > maxBytes) // grew while being read
            return ReadFileResult::tooLarge;
    }
    bytes = std::move(data);
    return ReadFileResult::ok;
}
