#pragma once
// One open dBASE table (.DBF, with its .DBT memo file): the header and field list, the
// current record and its position, the tags built in memory, writing (flush, append,
// delete flag, pack), and record locks at the dBASE IV lock positions.
//
// Texts in records are bytes of the table's code page; conversion to the program's UTF-8
// happens in the table wrappers. All calls report failures by their result and in the
// context (Code4::errorCode/errorText); none throws and none ends the program.
//
// A record changed through its fields is written when the table moves to another record,
// on flush and on close. Deleted records stay visible (and in every tag) until pack.
//
// Other programs may share the table: records they append are taken in when a walk or a
// seek starts; changes they make to the keys of existing records are seen after reindex
// (or a new open), since the tags live in this process.
//
// Every open holds a shared lock on one byte past the dBASE lock range; an exclusive open
// and pack take it exclusively, so they refuse while any other open of ours exists. Create
// and pack replace the memo file and the table through a journal (Replace4.h): an open
// first finishes a replacement that a crash interrupted. A failed append leaves both files
// as they were.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xbase/Code4.h"
#include "platform/xbase/FieldDesc4.h"
#include "platform/xbase/File4.h"
#include "platform/xbase/Memo4File.h"
#include "platform/xbase/TagIndex4.h"

class Field4;
class Tag4;

class Data4 {
public:
    Data4() = default;
    Data4(Code4 &code, const std::string &path) { open(code, path); }
    ~Data4();
    Data4(const Data4 &) = delete;
    Data4 &operator=(const Data4 &) = delete;

    // Opens "<path>.DBF" (path may also name the .DBF itself; the name is matched without
    // regard to case when the exact one is missing). Returns 0 or an error code.
    int open(Code4 &code, const std::string &path);
    // Creates a new table (and its dBASE IV memo file when a field is of type M) and opens
    // it; with tags, builds them. Refused (r4noCreate) when the file exists and safety is on.
    int create(Code4 &code, const std::string &path, std::span<const Field4info> fields,
               std::span<const Tag4info> tags = {});
    // Builds the tags of the table in memory from their layout (replaces earlier ones).
    int indexOpen(std::span<const Tag4info> tags);
    int close();
    bool isValid() const { return m_file.isOpen(); }

    // --- the table
    Code4 *codeBase() const { return m_code; }
    const std::string &fileName() const { return m_path; } // the .DBF file
    std::string alias() const;                             // table name without folder and extension
    bool isReadOnly() const { return m_readOnly; }
    uint8_t version() const { return m_header.empty() ? 0 : static_cast<uint8_t>(m_header[0]); }
    uint8_t codePageId() const { return m_header.size() > 29 ? static_cast<uint8_t>(m_header[29]) : 0; }
    // The signed 16-bit word at header offset 12 (reserved by dBASE; kept on every write).
    int16_t headerWord12() const;
    // Memo fields exist but their .DBT is missing (or unusable): memos cannot be read.
    bool memoFileMissing() const { return m_hasMemoFields && !m_memo.isOpen(); }

    int numFields() const { return static_cast<int>(m_fields.size()); }
    const std::vector<FieldDesc4> &fields() const { return m_fields; }
    // Index (0-based) of the first field of that name (case-insensitive), -1 when none.
    int fieldIndex(std::string_view name) const;
    std::vector<Field4info> fieldInfo() const;
    int recWidth() const { return static_cast<int>(m_recordLen); }

    // --- tags
    int numTags() const { return static_cast<int>(m_tags.size()); }
    TagIndex4 *tagAt(int i) const;
    TagIndex4 *tagByName(std::string_view name) const;
    // Selects the order of positioning (an invalid or null tag: record-number order).
    int select(const Tag4 &tag);
    int select(std::string_view tagName);
    int selectNone();
    TagIndex4 *tagSelected() const { return m_selected; }
    // Rebuilds every tag from the records.
    int reindex();

    // --- position
    int top();
    int bottom();
    int go(long recNo);
    int skip(long n = 1);
    int goBof();
    int goEof();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    long recNo() const { return m_recNo; }
    long recCount() const { return static_cast<long>(m_recCount); }
    // Re-reads the record count from the header (records appended by another program).
    int refresh();

    // Seeks in the selected tag. A text key shorter than the tag's key matches on its
    // length. 0 found; r4after positioned on the next key; r4eof nothing after it.
    int seek(std::string_view key);
    int seek(double key);
    int seekDouble(double key) { return seek(key); }
    // The next record with the same key (or a fresh seek when the current record's key
    // does not match): 0 found, r4after a different key follows, r4eof at the end.
    int seekNext(std::string_view key);
    int seekNextDouble(double key);

    // --- records
    std::string_view record() const { return m_record; }
    bool deleted() const { return !m_record.empty() && m_record[0] == '*'; }
    int deleteRec();
    int recall();
    bool changed() const { return m_changed; }
    int appendBlank();
    // appendStart blanks the buffer for field assignments; append writes it as a new record.
    int appendStart();
    int append();
    // Writes a changed current record and the header.
    int flush();
    // Removes deleted records (and dead memo space) for good; rewrites through new files.
    int pack();

    // --- locks (dBASE IV positions; OFD locks, advisory)
    int lock(long recNo);
    int lockAll();
    int lockAppend();
    int unlock();
    bool lockedAll() const { return m_fileLocked; }

    // Handles (Field4/Tag4) check these to know that what they were bound to still exists.
    uint64_t serial() const { return m_serial; }
    uint64_t tagSerial() const { return m_tagSerial; }

    // Reads records in record order in large blocks: fn(recNo, bytes) for each record.
    template <class F> int scan(F &&fn) const;

private:
    friend class Code4;
    friend class Field4;
    friend class Relate4;

    int fail(int code, const std::string &text) const;
    int parseHeader(const std::string &path);
    void openMemo();
    int buildTags();
    // Builds every tag from all records read at once, the tags on threads of their own; false
    // (nothing built) when the table is too small or too large for it or could not be read.
    bool buildTagsInParallel();
    void blankRecord();
    int readRecord(long recNo);
    int loadAt(long recNo); // read and make current
    int flushCurrent();     // write the current record when changed
    int writeCurrent();
    int writeMemos(std::string &rec, std::vector<Memo4File::Undo> *undos = nullptr);
    void undoMemos(const std::vector<Memo4File::Undo> &undos);
    int appendBytes(std::string &rec);
    int writeHeaderCount();
    int clearStaleIndexFlag();
    int packRecordMemos(uint32_t recNo, std::string &rec, Memo4File &newMemo, std::string &failure);
    void reopenPacked(bool packMemo, bool tempLock, std::string hdr, uint32_t kept);
    int positionOfCurrent(size_t &pos) const; // position in the selected order
    int moveTo(size_t pos);                   // position in the selected order
    int seekKey(std::string_view key);
    bool keyMatches(std::string_view key) const;
    int encodeSeek(std::string_view textKey, std::string &out) const;
    int indexNewRecords(uint32_t from);
    bool lockRange(uint64_t start, uint64_t len);
    void unlockRange(uint64_t start, uint64_t len);
    int readMemo(int field, const std::string *&out) const;
    int assignMemo(int field, std::string_view data);
    int checkWritable() const;
    void resetMemoState();
    // The view of the file: the record count and the records read since the view began.
    bool viewCurrent() const;
    void dropView();

    Code4 *m_code = nullptr;
    File4 m_file;
    Memo4File m_memo;
    std::string m_path; // .DBF
    std::string m_base; // path without extension
    bool m_readOnly = false;
    bool m_hasMemoFields = false;
    bool m_staleIndex = false; // header byte 28 announces an .MDX we do not maintain
    bool m_dateWritten = false;
    std::string m_header; // the header as read (header length bytes)
    uint32_t m_headerLen = 0;
    uint32_t m_recordLen = 0;
    uint32_t m_recCount = 0;
    std::vector<FieldDesc4> m_fields;
    std::vector<std::unique_ptr<TagIndex4>> m_tags;
    TagIndex4 *m_selected = nullptr;

    std::string m_record;
    long m_recNo = 0;
    bool m_eof = false;
    bool m_bof = false;
    bool m_changed = false;
    bool m_appendMode = false;
    mutable std::vector<std::optional<std::string>> m_memoCache; // read memos of the current record
    std::vector<std::optional<std::string>> m_memoNew;           // assigned, not yet written

    std::set<long> m_lockedRecords;
    bool m_fileLocked = false;
    bool m_openExclusive = false; // opened exclusively: no other open of the table exists
    bool m_appendLocked = false;
    uint64_t m_serial = 0;
    uint64_t m_tagSerial = 0;
    std::string m_memoProblem; // why memos cannot be read (missing or damaged .DBT)

    // A view holds for kViewTime after the header was read, as long as no file of the engine
    // was written in this process (File4::ChangeCount) and no lock was taken or given back:
    // seeks and walks in quick succession read the header once and each record once, as a
    // reader without locks sees a table that another program changes at the same moment.
    static constexpr std::chrono::milliseconds kViewTime{100};
    bool m_viewValid = false;
    std::chrono::steady_clock::time_point m_viewStart;
    uint64_t m_viewChanges = 0;
    std::unordered_map<long, std::string> m_viewRecords;
};

template <class F> int Data4::scan(F &&fn) const {
    if (!m_file.isOpen())
        return e4struct;
    const uint32_t perBlock = std::max<uint32_t>(1, (1u << 20) / std::max<uint32_t>(1, m_recordLen));
    std::string buf;
    for (uint32_t first = 1; first <= m_recCount; first += perBlock) {
        const uint32_t n = std::min(perBlock, m_recCount - first + 1);
        buf.resize(static_cast<size_t>(n) * m_recordLen);
        const uint64_t pos = m_headerLen + static_cast<uint64_t>(first - 1) * m_recordLen;
        if (m_file.readAt(pos, buf.data(), buf.size()) != buf.size())
            return fail(e4read, "Tabelle kann nicht gelesen werden: " + m_path);
        for (uint32_t i = 0; i < n; ++i)
            fn(first + i, buf.data() + static_cast<size_t>(i) * m_recordLen);
    }
    return r4success;
}
