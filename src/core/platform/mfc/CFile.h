#pragma once
// Byte streams under an archive: a file on disk or a buffer in memory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/mfc/CString.h"
#include "platform/mfc/Exceptions.h"

class CFile {
public:
    enum OpenFlags { modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002, modeCreate = 0x1000 };

    CFile() = default;
    // Opens a file; throws CFileException when it cannot be opened.
    CFile(const CString &path, unsigned flags);
    virtual ~CFile();
    CFile(const CFile &) = delete;
    CFile &operator=(const CFile &) = delete;

    bool Open(const CString &path, unsigned flags, CFileException *pError = nullptr);
    virtual void Close();
    // Reads up to n bytes; returns how many were read (0 at the end).
    virtual size_t Read(void *buf, size_t n);
    virtual void Write(const void *buf, size_t n);
    virtual void Flush();
    virtual uint64_t GetLength() const;
    virtual uint64_t GetPosition() const;
    virtual void SeekTo(uint64_t pos);
    virtual CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const; // the name without its folder

protected:
    CString m_strFileName;

private:
    std::FILE *m_fp = nullptr;
};

// A file in memory, for archives of snapshots, undo copies, clipboard data and tests.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<uint8_t> data) : m_data(std::move(data)) {}
    CMemFile(const void *data, size_t n);

    void Close() override {}
    size_t Read(void *buf, size_t n) override;
    void Write(const void *buf, size_t n) override;
    void Flush() override {}
    uint64_t GetLength() const override { return m_data.size(); }
    uint64_t GetPosition() const override { return m_pos; }
    void SeekTo(uint64_t pos) override;
    void SetFilePath(const CString &path) { m_strFileName = path; }

    const std::vector<uint8_t> &Data() const { return m_data; }
    std::vector<uint8_t> Detach() {
        m_pos = 0;
        return std::move(m_data);
    }

private:
    std::vector<uint8_t> m_data;
    size_t m_pos = 0;
};

// Writes a file through a temporary file beside it that replaces the target only when
// everything was written (rename), so a failed save never destroys the previous file.
class CAtomicFile : public CFile {
public:
    explicit CAtomicFile(const CString &targetPath); // throws CFileException
    ~CAtomicFile() override;                         // discards the temporary if not committed
    void Commit();                                   // flush, sync, rename; throws CFileException
    // A copy kept only against a crash of the program (the calculation's snapshot of the
    // input) need not wait for the disk: Commit then renames without the sync, after removing
    // the file it replaces (for a moment there is none).
    void SetDurable(bool durable) { m_durable = durable; }
    CString GetFilePath() const override { return m_target; }

private:
    CString m_target;
    CString m_temp;
    bool m_committed = false;
    bool m_durable = true;
    // The temporary file's own descriptor, holding a lock on it while this writer lives: a
    // file of that name without the lock is a leftover of a writer that was killed.
    int m_lockFd = -1;
};

// Replaces the file at path with data through a CAtomicFile (written in buffer steps,
// synced unless not durable, renamed); throws CFileException and leaves the old file as it was.
void WriteFileAtomically(const CString &path, const void *data, size_t n, bool durable = true);
// What stands under a name that a file is to take, seen without following a symbolic link:
// a link counts as a link wherever it points, also at a regular file or at nothing.
enum class TargetKind { none, regular, folder, link, other };
// Writes data as the file at path, through a temporary file beside it that takes the name only
// when everything was written (as WriteFileAtomically), but replaces only a regular file: a
// folder, a FIFO, a device or a symbolic link of that name stays as it was, and its kind is
// returned (none or regular when the file was written). The name is looked at and replaced
// through one handle on its folder, never through a link, and what is replaced is what was
// looked at: a file of another kind put in its place meanwhile is put back, not replaced.
// Throws CFileException when the file cannot be written (the old file stays then too).
// A temporary file that a writer killed before its rename left beside the target goes with
// the next write of that target; one that a running writer holds stays.
TargetKind ReplaceRegularFile(const CString &path, const void *data, size_t n);
// Several files written as one set (the pages of a report as pictures): every target is
// looked at first, every file is written beside its target, and only when all are written
// are they put in place, so a failure on one page leaves every file of the set as it was.
// Returns the kind of the first target that is neither free nor a regular file, with its
// index in at (nothing written then); none or regular when the set was written. Throws
// CFileException when a file cannot be written, at naming it.
struct FileToWrite {
    CString path;
    const void *data = nullptr;
    size_t n = 0;
};
TargetKind ReplaceRegularFiles(const std::vector<FileToWrite> &files, size_t &at);
// Removes the regular file at path in the same way: anything else stays, and the kind found
// is returned (none when nothing was there, regular when it was removed). Throws
// CFileException when the folder cannot be read or the file cannot be removed.
TargetKind RemoveRegularFile(const CString &path);

// A whole file that comes from outside (a request, an import, a settings file): only a regular
// file is read, a FIFO, device or folder is refused without waiting on it, and a file larger
// than maxBytes is refused before anything of it is kept.
enum class ReadFileResult { ok, missing, notRegular, tooLarge, failed };
ReadFileResult ReadRegularFile(const CString &path, uint64_t maxBytes, std::string &bytes);
