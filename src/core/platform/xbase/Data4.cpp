// Invariants of an open table (what every public call leaves true):
// - Record buffer: m_record holds exactly m_recordLen bytes, the record m_recNo as read or
//   as changed through its fields; m_changed says it differs from the file. With eof/bof
//   there is no current record and nothing is written for it.
// - Flush on move: every call that leaves the current record (top, bottom, go, skip, seek,
//   pack, unlock, close) first writes a changed record (flushCurrent); a record begun with
//   appendStart and never appended is dropped. Memos assigned to the record are written with it.
// - Header: m_recCount is the count of complete records in the file; records another
//   program appended are taken in (refresh) before a walk, a seek or an append, once per
//   view: a view of the file (its header and the records read) holds for kViewTime unless
//   this process writes a file of the engine or the handle takes or gives back a lock.
// - Tags: every tag holds one key per record 1..m_recCount, deleted ones included; a
//   write updates the record's keys, an append adds them, pack and reindex rebuild them.
// - Locks: a write holds the record's lock (its own or a temporary one), an append the
//   append lock, both at the dBASE IV positions; lockAll covers the whole range; unlock
//   flushes first, then gives back every lock this handle holds.

#include "platform/xbase/Data4.h"

#include "platform/xbase/Pool4.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/xbase/Bytes4.h"
#include "platform/xbase/Number4.h"
#include "platform/xbase/Replace4.h"
#include "platform/xbase/Tag4.h"

namespace {

std::atomic<uint64_t> g_serial{0};

// dBASE IV lock positions (see the format notes): record n at kLockHeader - n, the header
// at kLockHeader, appending at kLockAppend, the whole table from kLockAllStart on.
constexpr uint64_t kLockHeader = 0xEFFFFFFEull;
constexpr uint64_t kLockAppend = 0xEFFFFFFFull;
constexpr uint64_t kLockAllStart = 0x40000000ull;
constexpr uint64_t kLockAllLen = kLockAppend - kLockAllStart + 1;
// Every open of ours holds a shared lock on this byte (just past the dBASE range, so that
// record and table locks keep their dBASE meaning); pack, the structure upgrade and an
// exclusive open take it exclusively, so they see every other open of the table.
constexpr uint64_t kLockOpen = 0xF0000000ull;

uint16_t U16(const std::string &h, size_t o) {
    return static_cast<uint16_t>(static_cast<unsigned char>(h[o]) |
                                 (static_cast<unsigned char>(h[o + 1]) << 8));
}

void PutToday(char *p3) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    p3[0] = static_cast<char>(tm.tm_year & 0xFF); // year - 1900
    p3[1] = static_cast<char>(tm.tm_mon + 1);
    p3[2] = static_cast<char>(tm.tm_mday);
}

bool EndsWithNoCase(const std::string &s, std::string_view suffix) {
    return s.size() >= suffix.size() &&
           FieldNameEquals4(std::string_view(s).substr(s.size() - suffix.size()), suffix);
}

std::string Hex2(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X", v & 0xFF);
    return b;
}

// A new file beside target for writing a replacement; empty when none could be made.
std::string MakeTempBeside(const std::string &target, File4 &f) {
    static std::atomic<unsigned> counter{0};
    for (int i = 0; i < 100; ++i) {
        const std::string p =
            target + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
        if (f.createExclusive(p))
            return p;
        if (errno != EEXIST)
            break;
    }
    return {};
}

void RemoveQuietly(const std::string &p) {
    if (!p.empty()) {
        std::error_code ec;
        std::filesystem::remove(p, ec);
    }
}

bool RenameOver(const std::string &from, const std::string &to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool ValidNewFieldName(std::string_view n) {
    if (n.empty() || n.size() > 10)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(n[0])))
        return false;
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

} // namespace

Data4::~Data4() {
    close();
}

int Data4::fail(int code, const std::string &text) const {
    if (m_code)
        m_code->error(code, text);
    return code;
}

std::string Data4::alias() const {
    return std::filesystem::path(m_base).filename().string();
}

int16_t Data4::headerWord12() const {
    if (m_header.size() < 14)
        return 0;
    return static_cast<int16_t>(U16(m_header, 12));
}

// ---------------------------------------------------------------- open, create, close

int Data4::open(Code4 &code, const std::string &path) {
    close();
    m_code = &code;
    const std::string base = EndsWithNoCase(path, ".dbf") ? path.substr(0, path.size() - 4) : path;
    std::string file;
    for (int round = 0;; ++round) {
        // A replacement of the files that was interrupted is finished before anything is read.
        // Its journal is named after the table file (or, for a table being created, found
        // by name without regard to case).
        file = File4::findNoCase(base, ".DBF");
        if (file.empty() ? !File4::findNoCase(base, ".DBF.roll").empty()
                         : File4::exists(JournalPath4(file))) {
            std::string err;
            const int rf = RollForward4(base, code.lockAttempts, code.lockDelayMs, err);
            if (rf != r4success)
                return fail(rf == r4locked ? r4locked : e4open, err);
            file = File4::findNoCase(base, ".DBF");
        }
        if (file.empty())
            return fail(e4open, "Tabelle nicht gefunden: " + base + ".DBF");
        if (!m_file.open(file, code.readOnly))
            return fail(e4open, "Tabelle kann nicht geöffnet werden: " + file + " (" +
                                    std::strerror(m_file.lastErrno()) + ")");
        const bool exclusive = code.accessMode == 1 && !m_file.isReadOnly();
        const bool held = exclusive ? m_file.lock(kLockOpen, 1, code.lockAttempts, code.lockDelayMs)
                                    : m_file.lockShared(kLockOpen, 1, code.lockAttempts, code.lockDelayMs);
        // A file system without byte-range locks cannot show opens to each other: the table
        // is used as before, unmarked.
        if (!held && (errno == EAGAIN || errno == EACCES || errno == EINTR)) {
            m_file.close();
            return fail(r4locked, "Tabelle wird von einem anderen Programm " +
                                      std::string(exclusive ? "benutzt: " : "exklusiv benutzt: ") + file);
        }
        // The table may have been replaced (pack, upgrade) while we waited for the lock.
        if (m_file.isCurrentAtPath())
            break;
        m_file.close();
        if (round >= 5)
            return fail(e4open, "Tabelle wird fortlaufend ersetzt: " + file);
    }
    m_openExclusive = code.accessMode == 1 && !m_file.isReadOnly();
    m_path = file;
    m_base = file.substr(0, file.size() - 4);
    m_readOnly = m_file.isReadOnly();
    const int rc = parseHeader(file);
    if (rc != r4success) {
        m_file.close();
        m_fields.clear();
        m_header.clear();
        return rc;
    }
    openMemo();
    m_serial = ++g_serial;
    m_tagSerial = ++g_serial;
    code.attach(this);
    if (code.accessMode == 1 && !m_readOnly) {
        if (!lockRange(kLockAllStart, kLockAllLen)) {
            close();
            return fail(r4locked, "Tabelle wird von einem anderen Programm benutzt: " + file);
        }
        m_fileLocked = true;
    }
    blankRecord();
    const int t = top();
    return t < 0 ? t : r4success;
}

int Data4::parseHeader(const std::string &file) {
    const uint64_t size = m_file.size();
    std::string h(32, '\0');
    if (size < 32 || m_file.readAt(0, h.data(), 32) != 32)
        return fail(e4data, "Tabelle beschädigt (Dateikopf zu kurz): " + file);
    const unsigned ver = static_cast<unsigned char>(h[0]);
    if ((ver & 0x07) != 3)
        return fail(e4data, "Keine dBASE-III/IV-Tabelle (Kennung " + Hex2(ver) + "): " + file);
    if (ver != 0x03 && ver != 0x83 && ver != 0x8B)
        m_readOnly = true; // a dBASE variant we read but do not write
    if (h[15] == 1)
        return fail(e4data, "Tabelle ist verschlüsselt: " + file);
    const uint32_t headerLen = U16(h, 8);
    const uint32_t recordLen = U16(h, 10);
    const uint32_t count = GetU32(h.data() + 4);
    if (headerLen < 32 + 32 + 1 || headerLen > size)
        return fail(e4data, "Tabelle beschädigt (Kopflänge " + std::to_string(headerLen) + "): " + file);
    if (recordLen < 2)
        return fail(e4data, "Tabelle beschädigt (Satzlänge " + std::to_string(recordLen) + "): " + file);
    h.resize(headerLen);
    if (m_file.readAt(0, h.data(), headerLen) != headerLen)
        return fail(e4data, "Tabelle beschädigt (Kopf unvollständig): " + file);

    std::vector<FieldDesc4> fields;
    for (size_t pos = 32; pos + 32 <= headerLen && h[pos] != '\x0D'; pos += 32) {
        if (static_cast<int>(fields.size()) >= xbase4::kMaxFields)
            return fail(e4data, "Tabelle beschädigt (zu viele Felder): " + file);
        const char *d = h.data() + pos;
        FieldDesc4 f;
        f.name.assign(d, strnlen(d, 11));
        f.type = d[11];
        f.len = static_cast<unsigned char>(d[16]);
        f.dec = static_cast<unsigned char>(d[17]);
        if (f.name.empty() || f.len == 0)
            return fail(e4data, "Tabelle beschädigt (Feldbeschreibung " + std::to_string(fields.size() + 1) +
                                    "): " + file);
        fields.push_back(std::move(f));
    }
    if (fields.empty())
        return fail(e4data, "Tabelle beschädigt (keine Felder): " + file);
    uint64_t sum = 0;
    for (const FieldDesc4 &f : fields)
        sum += static_cast<uint64_t>(f.len);
    if (1 + sum > recordLen) {
        // Some writers keep the high byte of a long character field's width in the
        // decimals byte; accept that only when the record length then adds up exactly.
        uint64_t wide = 0;
        for (const FieldDesc4 &f : fields)
            wide += static_cast<uint64_t>(f.len) + (f.type == 'C' ? 256u * static_cast<unsigned>(f.dec) : 0u);
        if (1 + wide != recordLen)
            return fail(e4data, "Tabelle beschädigt (Satzlänge passt nicht zu den Feldern): " + file);
        for (FieldDesc4 &f : fields)
            if (f.type == 'C') {
                f.len += 256 * f.dec;
                f.dec = 0;
            }
        m_readOnly = true;
    }
    int offset = 1;
    m_hasMemoFields = false;
    for (FieldDesc4 &f : fields) {
        f.offset = offset;
        offset += f.len;
        switch (f.type) {
        case 'C':
        case 'N':
        case 'F':
        case 'L':
        case 'D':
            break;
        case 'M':
            m_hasMemoFields = true;
            break;
        default:
            m_readOnly = true; // unknown types are passed through as raw bytes
        }
    }
    if (static_cast<uint64_t>(count) * recordLen > size - headerLen)
        return fail(e4data, "Tabelle unvollständig (" + std::to_string(count) +
                                " Sätze angegeben, Datei zu kurz): " + file);
    m_header = std::move(h);
    m_headerLen = headerLen;
    m_recordLen = recordLen;
    m_recCount = count;
    m_fields = std::move(fields);
    m_staleIndex = m_header[28] == 1;
    return r4success;
}

void Data4::openMemo() {
    m_memoProblem.clear();
    if (!m_hasMemoFields)
        return;
    const std::string dbt = File4::findNoCase(m_base, ".DBT");
    if (dbt.empty()) {
        m_memoProblem = "Memodatei fehlt: " + m_base + ".DBT";
        return;
    }
    const auto hint = (version() & 0x08) ? Memo4File::Style::DbaseIV : Memo4File::Style::DbaseIII;
    // 0x83 and 0x8B name the memo style; other bytes (0x03 with memo fields) leave it open.
    const bool decides = version() == 0x83 || version() == 0x8B;
    std::string err;
    if (m_memo.open(dbt, m_readOnly, hint, err, decides) != r4success)
        m_memoProblem = err;
}

int Data4::create(Code4 &code, const std::string &path, std::span<const Field4info> fields,
                  std::span<const Tag4info> tags) {
    close();
    m_code = &code;
    const std::string base = EndsWithNoCase(path, ".dbf") ? path.substr(0, path.size() - 4) : path;
    if (fields.empty() || fields.size() > static_cast<size_t>(xbase4::kMaxFields))
        return fail(e4create, "Ungültige Feldliste für " + base + ".DBF");
    int recordLen = 1;
    bool memo = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field4info &f = fields[i];
        const std::string what = "Feld " + std::string(f.name) + " von " + base + ".DBF";
        if (!ValidNewFieldName(f.name))
            return fail(e4create, "Ungültiger Feldname: " + what);
        for (size_t j = 0; j < i; ++j)
            if (FieldNameEquals4(fields[j].name, f.name))
                return fail(e4create, "Doppelter Feldname: " + what);
        bool ok = false;
        switch (f.type) {
        case 'C':
            ok = f.len >= 1 && f.len <= 254 && f.dec == 0;
            break;
        case 'N':
        case 'F':
            ok = f.len >= 1 && f.len <= 20 && f.dec >= 0 && f.dec <= 18 && (f.dec == 0 || f.dec <= f.len - 2);
            break;
        case 'L':
            ok = f.len == 1 && f.dec == 0;
            break;
        case 'D':
            ok = f.len == 8 && f.dec == 0;
            break;
        case 'M':
            ok = f.len == 10 && f.dec == 0;
            memo = true;
            break;
        default:
            ok = false;
        }
        if (!ok)
            return fail(e4create, "Ungültiger Typ, Breite oder Dezimalen: " + what);
        recordLen += f.len;
    }
    if (recordLen > 4000)
        return fail(e4create, "Satz zu lang für " + base + ".DBF");

    std::string target = File4::findNoCase(base, ".DBF");
    if (!target.empty() && code.safety)
        return fail(r4noCreate, "Tabelle existiert bereits: " + target);
    if (target.empty())
        target = base + ".DBF";
    const std::string fileBase = target.substr(0, target.size() - 4);

    const uint32_t headerLen = static_cast<uint32_t>(32 + 32 * fields.size() + 1);
    std::string h(headerLen + 1, '\0');
    h[0] = static_cast<char>(memo ? 0x8B : 0x03);
    PutToday(h.data() + 1);
    h[8] = static_cast<char>(headerLen & 0xFF);
    h[9] = static_cast<char>(headerLen >> 8);
    h[10] = static_cast<char>(recordLen & 0xFF);
    h[11] = static_cast<char>(recordLen >> 8);
    h[29] = static_cast<char>(code.codePageId);
    for (size_t i = 0; i < fields.size(); ++i) {
        char *d = h.data() + 32 + 32 * i;
        for (size_t k = 0; k < fields[i].name.size(); ++k)
            d[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[i].name[k])));
        d[11] = fields[i].type;
        d[16] = static_cast<char>(fields[i].len);
        d[17] = static_cast<char>(fields[i].dec);
    }
    h[headerLen - 1] = '\x0D';
    h[headerLen] = '\x1A';

    // Write both files beside their targets and rename them into place, the memo file
    // first, so that no half-written table ever carries the table's name.
    std::string dbtTarget, dbtTemp;
    if (memo) {
        dbtTarget = File4::findNoCase(fileBase, ".DBT");
        if (dbtTarget.empty())
            dbtTarget = fileBase + (EndsWithNoCase(target, ".DBF") && target.back() == 'f' ? ".dbt" : ".DBT");
        File4 probe;
        dbtTemp = MakeTempBeside(dbtTarget, probe);
        probe.close();
        RemoveQuietly(dbtTemp);
        Memo4File mf;
        std::string err;
        const std::string name = std::filesystem::path(fileBase).filename().string();
        if (dbtTemp.empty() ||
            mf.create(dbtTemp, Memo4File::Style::DbaseIV, 512, name, {}, err) != r4success) {
            RemoveQuietly(dbtTemp);
            return fail(e4create, "Memodatei kann nicht angelegt werden: " + dbtTarget);
        }
        mf.file().sync();
    }
    File4 out;
    const std::string temp = MakeTempBeside(target, out);
    if (temp.empty() || !out.writeAt(0, h.data(), h.size()) || !out.sync()) {
        out.close();
        RemoveQuietly(temp);
        RemoveQuietly(dbtTemp);
        return fail(e4create, "Tabelle kann nicht angelegt werden: " + target);
    }
    out.close();
    std::vector<Replace4File> files;
    if (memo)
        files.push_back({dbtTemp, dbtTarget});
    files.push_back({temp, target});
    std::string err;
    const int replaced = ReplaceFiles4(target, files, err);
    if (replaced == e4write) {
        RemoveQuietly(temp);
        RemoveQuietly(dbtTemp);
        return fail(e4create, "Tabelle kann nicht angelegt werden: " + target + " (" + err + ")");
    }
    if (replaced != r4success) {
        // Committed: the next open puts the new files in place (it tries at once, too).
        if (RollForward4(fileBase, 1, 0, err) != r4success)
            return fail(e4unfinished, "Tabelle angelegt, aber noch nicht eingesetzt (" + err +
                                          "); das nächste Öffnen setzt sie ein: " + target);
    }
    int rc = open(code, target);
    if (rc == r4success && !tags.empty())
        rc = indexOpen(tags);
    return rc;
}

int Data4::indexOpen(std::span<const Tag4info> tags) {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    std::vector<std::unique_ptr<TagIndex4>> fresh;
    for (const Tag4info &info : tags) {
        auto t = std::make_unique<TagIndex4>();
        std::string err;
        const int rc = t->init(info, m_fields, err);
        if (rc != r4success)
            return fail(rc, err + " (" + m_path + ")");
        fresh.push_back(std::move(t));
    }
    m_selected = nullptr;
    m_tags = std::move(fresh);
    m_tagSerial = ++g_serial;
    return buildTags();
}

namespace {

// Tags are built side by side when the table is large enough to gain from it; a smaller one
// builds them on the calling thread.
constexpr uint32_t kParallelRecords = 2048;
// More threads than this gain little: starting them and the traffic of the keys through
// memory then cost about what they save.
constexpr unsigned kMaxThreads = 4;
// Records are read in blocks small enough to stay in the cache while every tag takes its key.
constexpr size_t kBlockBytes = 128u << 10;

// Runs work on up to n threads (the calling one included) and waits for all of them. A thread
// that cannot be started leaves its share to the others.
template <class F> void RunOnThreads4(unsigned n, F &&work) {
    std::vector<std::thread> pool;
    for (unsigned i = 1; i < n; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error &) {
            break;
        }
    }
    work();
    for (std::thread &t : pool)
        t.join();
}

} // namespace

bool Data4::buildTagsInParallel() {
    const unsigned cpus = std::min(kMaxThreads, std::max(1u, std::thread::hardware_concurrency()));
    if (cpus < 2 || m_recCount < kParallelRecords || m_tags.empty())
        return false;
    const uint32_t perBlock =
        static_cast<uint32_t>(std::max<size_t>(64, kBlockBytes / std::max<uint32_t>(1, m_recordLen)));
    const uint32_t blocks = (m_recCount + perBlock - 1) / perBlock;
    // First the keys: each thread reads blocks of records and sets the keys of all tags for
    // them (the keys of different records are apart, each thread has its own scratch room).
    // Every block is counted when it is done (or could not be read); then each tag sorts its
    // keys, one tag per thread.
    std::atomic<uint32_t> nextBlock{0}, doneBlocks{0};
    std::atomic<bool> readFailed{false};
    std::atomic<size_t> nextTag{0};
    RunOnThreads4(
        std::min<unsigned>(cpus, std::max<uint32_t>(blocks, static_cast<uint32_t>(m_tags.size()))), [&] {
            PooledBuffer4 buf;
            std::string scratch;
            for (uint32_t b = nextBlock++; b < blocks; b = nextBlock++) {
                const uint32_t first = 1 + b * perBlock;
                const uint32_t n = std::min(perBlock, m_recCount - first + 1);
                const size_t bytes = static_cast<size_t>(n) * m_recordLen;
                if (!readFailed) {
                    if (!buf.get())
                        buf = PooledBuffer4::take(static_cast<size_t>(perBlock) * m_recordLen);
                    const uint64_t pos = m_headerLen + static_cast<uint64_t>(first - 1) * m_recordLen;
                    if (m_file.readAt(pos, buf.get(), bytes) == bytes) {
                        for (auto &t : m_tags)
                            for (uint32_t i = 0; i < n; ++i)
                                t->setKey(first + i, buf.get() + static_cast<size_t>(i) * m_recordLen,
                                          scratch);
                    } else {
                        readFailed = true; // the scan reads what it can and reports the failure
                    }
                }
                if (++doneBlocks == blocks)
                    doneBlocks.notify_all();
            }
            buf.release();
            for (uint32_t d = doneBlocks.load(); d < blocks; d = doneBlocks.load())
                doneBlocks.wait(d);
            if (readFailed)
                return;
            for (size_t i = nextTag++; i < m_tags.size(); i = nextTag++)
                m_tags[i]->finish();
        });
    return !readFailed;
}

int Data4::buildTags() {
    for (auto &t : m_tags)
        t->start(m_recCount);
    if (buildTagsInParallel())
        return r4success;
    uint32_t done = 0;
    const int rc = scan([this, &done](uint32_t recNo, const char *rec) {
        for (auto &t : m_tags)
            t->setKey(recNo, rec);
        done = recNo;
    });
    for (auto &t : m_tags) {
        // the records the scan could not read have blank keys
        t->blankFrom(done + 1);
        t->finish();
    }
    return rc;
}

int Data4::close() {
    if (!m_file.isOpen()) {
        if (m_code)
            m_code->detach(this);
        return r4success;
    }
    const int rc = flushCurrent();
    unlock();
    dropView();
    m_file.close();
    m_memo.close();
    m_tags.clear();
    m_selected = nullptr;
    m_fields.clear();
    m_header.clear();
    m_record.clear();
    m_memoCache.clear();
    m_memoNew.clear();
    m_recCount = m_headerLen = m_recordLen = 0;
    m_recNo = 0;
    m_eof = m_bof = m_changed = m_appendMode = false;
    m_dateWritten = false;
    m_openExclusive = false;
    m_serial = 0;
    m_tagSerial = 0;
    if (m_code)
        m_code->detach(this);
    return rc;
}

// ---------------------------------------------------------------- fields and tags

int Data4::fieldIndex(std::string_view name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (FieldNameEquals4(m_fields[i].name, name))
            return static_cast<int>(i);
    return -1;
}

std::vector<Field4info> Data4::fieldInfo() const {
    std::vector<Field4info> out;
    out.reserve(m_fields.size());
    for (const FieldDesc4 &f : m_fields)
        out.push_back(Field4info{f.name, f.type, f.len, f.dec});
    return out;
}

TagIndex4 *Data4::tagAt(int i) const {
    return i >= 0 && i < static_cast<int>(m_tags.size()) ? m_tags[static_cast<size_t>(i)].get() : nullptr;
}

TagIndex4 *Data4::tagByName(std::string_view name) const {
    for (const auto &t : m_tags)
        if (FieldNameEquals4(t->name(), name))
            return t.get();
    return nullptr;
}

int Data4::select(const Tag4 &tag) {
    TagIndex4 *t = tag.data() == this ? tag.index() : nullptr;
    m_selected = t;
    return r4success;
}

int Data4::select(std::string_view tagName) {
    if (tagName.empty())
        return selectNone();
    TagIndex4 *t = tagByName(tagName);
    if (!t)
        return fail(e4tagName, "Tag " + std::string(tagName) + " fehlt in " + m_path);
    m_selected = t;
    return r4success;
}

int Data4::selectNone() {
    m_selected = nullptr;
    return r4success;
}

int Data4::reindex() {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    return buildTags();
}

// ---------------------------------------------------------------- records and position

void Data4::resetMemoState() {
    m_memoCache.assign(m_fields.size(), std::nullopt);
    m_memoNew.assign(m_fields.size(), std::nullopt);
}

void Data4::blankRecord() {
    m_record.assign(m_recordLen, ' ');
    resetMemoState();
}

bool Data4::viewCurrent() const {
    return m_viewValid && m_viewChanges == File4::ChangeCount() &&
           std::chrono::steady_clock::now() - m_viewStart < kViewTime;
}

void Data4::dropView() {
    m_viewValid = false;
    m_viewRecords.clear();
}

int Data4::readRecord(long recNo) {
    // records read since the view began are served from memory (up to 16 MB of them)
    const bool current = viewCurrent();
    if (current) {
        if (const auto it = m_viewRecords.find(recNo); it != m_viewRecords.end()) {
            m_record = it->second;
            return r4success;
        }
    } else if (m_viewValid) {
        dropView();
    }
    std::string buf(m_recordLen, ' ');
    const uint64_t pos = m_headerLen + static_cast<uint64_t>(recNo - 1) * m_recordLen;
    if (m_file.readAt(pos, buf.data(), buf.size()) != buf.size())
        return fail(e4read, "Satz " + std::to_string(recNo) + " kann nicht gelesen werden: " + m_path);
    if (current) {
        if ((m_viewRecords.size() + 1) * m_recordLen > (16u << 20))
            m_viewRecords.clear();
        m_viewRecords.emplace(recNo, buf);
    }
    m_record = std::move(buf);
    return r4success;
}

int Data4::loadAt(long recNo) {
    const int rc = readRecord(recNo);
    if (rc != r4success)
        return rc;
    m_recNo = recNo;
    m_eof = m_bof = false;
    m_changed = false;
    resetMemoState();
    return r4success;
}

int Data4::checkWritable() const {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    if (m_readOnly)
        return fail(e4readOnly, "Tabelle ist nur lesbar: " + m_path);
    return r4success;
}

int Data4::flushCurrent() {
    if (!m_changed)
        return r4success;
    if (m_appendMode) {
        // A record started with appendStart but never appended is dropped, as in dBASE.
        m_appendMode = false;
        m_changed = false;
        return r4success;
    }
    return writeCurrent();
}

int Data4::writeCurrent() {
    int rc = checkWritable();
    if (rc != r4success)
        return rc;
    if (m_recNo < 1 || m_recNo > static_cast<long>(m_recCount)) {
        m_changed = false; // no record (end of file): nothing to write
        return r4success;
    }
    if ((rc = clearStaleIndexFlag()) != r4success)
        return rc;
    std::string rec = m_record;
    if ((rc = writeMemos(rec)) != r4success)
        return rc;
    const uint64_t lockPos = kLockHeader - static_cast<uint64_t>(m_recNo);
    const bool tempLock = !m_fileLocked && !m_lockedRecords.count(m_recNo);
    if (tempLock && !lockRange(lockPos, 1))
        return fail(r4locked, "Satz " + std::to_string(m_recNo) + " ist gesperrt: " + m_path);
    const bool ok = m_file.writeAt(m_headerLen + static_cast<uint64_t>(m_recNo - 1) * m_recordLen, rec.data(),
                                   rec.size());
    if (tempLock)
        unlockRange(lockPos, 1);
    if (!ok)
        return fail(e4write, "Satz " + std::to_string(m_recNo) + " kann nicht geschrieben werden: " + m_path);
    m_record = std::move(rec);
    m_changed = false;
    for (auto &t : m_tags)
        t->update(static_cast<uint32_t>(m_recNo), m_record.data());
    if (!m_dateWritten) {
        char date[3];
        PutToday(date);
        if (m_file.writeAt(1, date, 3))
            std::memcpy(m_header.data() + 1, date, 3);
        m_dateWritten = true;
    }
    return r4success;
}

void Data4::undoMemos(const std::vector<Memo4File::Undo> &undos) {
    for (auto it = undos.rbegin(); it != undos.rend(); ++it)
        m_memo.undoAppend(*it, m_code ? m_code->lockAttempts : 40, m_code ? m_code->lockDelayMs : 25);
}

int Data4::writeMemos(std::string &rec, std::vector<Memo4File::Undo> *undos) {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_memoNew[i])
            continue;
        const FieldDesc4 &f = m_fields[i];
        std::string ptr(static_cast<size_t>(f.len), ' ');
        if (!m_memoNew[i]->empty()) {
            if (!m_memo.isOpen())
                return fail(e4memo, m_memoProblem + " (Feld " + f.name + ")");
            uint32_t block = 0;
            std::string err;
            Memo4File::Undo undo;
            const int rc = m_memo.append(*m_memoNew[i], block, m_code ? m_code->lockAttempts : 40,
                                         m_code ? m_code->lockDelayMs : 25, err, &undo);
            if (rc != r4success) {
                if (undos)
                    undoMemos(*undos);
                return fail(rc, err);
            }
            if (undos)
                undos->push_back(undo);
            const std::string num = std::to_string(block);
            if (num.size() > ptr.size())
                return fail(e4memo, "Memoverweis passt nicht in Feld " + f.name + ": " + m_path);
            ptr.replace(ptr.size() - num.size(), num.size(), num);
        }
        rec.replace(static_cast<size_t>(f.offset), ptr.size(), ptr);
        m_memoCache[i] = std::move(*m_memoNew[i]);
        m_memoNew[i].reset();
    }
    return r4success;
}

int Data4::clearStaleIndexFlag() {
    if (!m_staleIndex)
        return r4success;
    // First clear the flag (and the per-field tag marks), then move the index aside, so
    // that no moment exists where the header promises an index that is gone or stale.
    std::string patched = m_header;
    patched[28] = 0;
    for (size_t i = 0; i < m_fields.size(); ++i)
        patched[32 + 32 * i + 31] = 0;
    if (!m_file.writeAt(0, patched.data(), patched.size()))
        return fail(e4write, "Tabellenkopf kann nicht geschrieben werden: " + m_path);
    m_header = std::move(patched);
    m_staleIndex = false;
    const std::string mdx = File4::findNoCase(m_base, ".MDX");
    if (!mdx.empty())
        RenameOver(mdx, mdx + ".stale");
    return r4success;
}

int Data4::positionOfCurrent(size_t &pos) const {
    const size_t n = m_selected ? m_selected->size() : m_recCount;
    if (m_eof) {
        pos = n;
        return r4success;
    }
    if (m_recNo < 1 || m_recNo > static_cast<long>(m_recCount))
        return r4bof; // no current record: before the first
    pos = m_selected ? m_selected->positionOf(static_cast<uint32_t>(m_recNo))
                     : static_cast<size_t>(m_recNo - 1);
    return pos < n ? r4success : e4data;
}

int Data4::moveTo(size_t pos) {
    const size_t n = m_selected ? m_selected->size() : m_recCount;
    if (pos >= n) {
        m_eof = true;
        m_bof = n == 0;
        m_recNo = static_cast<long>(m_recCount) + 1;
        blankRecord();
        m_changed = false;
        return r4eof;
    }
    const long recNo = m_selected ? static_cast<long>(m_selected->recAt(pos)) : static_cast<long>(pos) + 1;
    return loadAt(recNo);
}

int Data4::top() {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    refresh(); // a walk starts: take in what other programs appended
    const int r = moveTo(0);
    if (r == r4eof)
        m_bof = true;
    return r;
}

int Data4::bottom() {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    refresh();
    const size_t n = m_selected ? m_selected->size() : m_recCount;
    const int r = moveTo(n == 0 ? 0 : n - 1);
    if (r == r4eof)
        m_bof = true;
    return r;
}

int Data4::go(long recNo) {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    if (recNo > static_cast<long>(m_recCount))
        refresh();
    if (recNo < 1 || recNo > static_cast<long>(m_recCount))
        return r4entry;
    return loadAt(recNo);
}

int Data4::skip(long n) {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    const size_t size = m_selected ? m_selected->size() : m_recCount;
    size_t pos = 0;
    const int where = positionOfCurrent(pos);
    long long cur = 0;
    if (where == r4success)
        cur = static_cast<long long>(pos);
    else if (where == r4bof)
        cur = -1;
    else
        return fail(e4data, "Satz fehlt im Tag: " + m_path);
    if (n == 0)
        return m_eof ? r4eof : loadAt(m_recNo);
    const long long target = cur + n;
    if (target >= static_cast<long long>(size))
        return moveTo(size);
    if (target < 0) {
        const int r = moveTo(0);
        m_bof = true;
        return r == r4success ? r4bof : r;
    }
    return moveTo(static_cast<size_t>(target));
}

int Data4::goBof() {
    const int rc = top();
    m_bof = true;
    return rc == r4success ? r4bof : rc;
}

int Data4::goEof() {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    return moveTo(m_selected ? m_selected->size() : m_recCount);
}

int Data4::refresh() {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    if (viewCurrent())
        return r4success;
    dropView();
    char b[4];
    if (m_file.readAt(4, b, 4) != 4)
        return fail(e4read, "Tabellenkopf kann nicht gelesen werden: " + m_path);
    m_viewValid = true;
    m_viewStart = std::chrono::steady_clock::now();
    m_viewChanges = File4::ChangeCount();
    const uint32_t count = GetU32(b);
    if (count <= m_recCount)
        return r4success;
    const uint64_t size = m_file.size();
    if (static_cast<uint64_t>(count) * m_recordLen > size - m_headerLen)
        return r4success; // another program is still appending: keep what is complete
    const uint32_t from = m_recCount + 1;
    m_recCount = count;
    PutU32(m_header.data() + 4, count);
    return indexNewRecords(from);
}

int Data4::indexNewRecords(uint32_t from) {
    std::string buf(m_recordLen, ' ');
    for (uint32_t r = from; r <= m_recCount; ++r) {
        if (m_file.readAt(m_headerLen + static_cast<uint64_t>(r - 1) * m_recordLen, buf.data(), buf.size()) !=
            buf.size())
            return fail(e4read, "Satz " + std::to_string(r) + " kann nicht gelesen werden: " + m_path);
        for (auto &t : m_tags)
            t->append(r, buf.data());
    }
    return r4success;
}

// ---------------------------------------------------------------- seeking

int Data4::encodeSeek(std::string_view textKey, std::string &out) const {
    if (!m_selected)
        return fail(e4tagName, "Suche ohne gewählten Tag: " + m_path);
    if (!m_selected->isNumeric()) {
        out.assign(textKey);
        return r4success;
    }
    double v = 0;
    if (ParseNumber4(textKey, v) == Number4State::Invalid)
        return fail(e4parm, "Suchschlüssel ist keine Zahl: " + m_path);
    out.assign(8, '\0');
    EncodeNumberKey4(v, out.data());
    return r4success;
}

int Data4::seekKey(std::string_view key) {
    refresh();
    const size_t pos = m_selected->lowerBound(key);
    const int rc = moveTo(pos);
    if (rc != r4success)
        return rc;
    return m_selected->matches(pos, key) ? r4success : r4after;
}

int Data4::seek(std::string_view key) {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    std::string k;
    const int e = encodeSeek(key, k);
    return e != r4success ? e : seekKey(k);
}

int Data4::seek(double key) {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if (!m_selected)
        return fail(e4tagName, "Suche ohne gewählten Tag: " + m_path);
    if (!m_selected->isNumeric())
        return fail(e4parm, "Zahlensuche im Texttag " + m_selected->name() + ": " + m_path);
    char k[8];
    EncodeNumberKey4(key, k);
    return seekKey(std::string_view(k, 8));
}

int Data4::seekNext(std::string_view key) {
    const int rc = flushCurrent();
    if (rc < 0)
        return rc;
    std::string k;
    const int e = encodeSeek(key, k);
    if (e != r4success)
        return e;
    size_t pos = 0;
    if (positionOfCurrent(pos) == r4success && m_selected->matches(pos, k)) {
        const int r = moveTo(pos + 1);
        if (r != r4success)
            return r;
        return m_selected->matches(pos + 1, k) ? r4success : r4after;
    }
    return seekKey(k);
}

int Data4::seekNextDouble(double key) {
    if (m_selected && m_selected->isNumeric()) {
        char k[8];
        EncodeNumberKey4(key, k);
        const int rc = flushCurrent();
        if (rc < 0)
            return rc;
        size_t pos = 0;
        const std::string_view kv(k, 8);
        if (positionOfCurrent(pos) == r4success && m_selected->matches(pos, kv)) {
            const int r = moveTo(pos + 1);
            if (r != r4success)
                return r;
            return m_selected->matches(pos + 1, kv) ? r4success : r4after;
        }
        return seekKey(kv);
    }
    return seek(key); // reports the missing or textual tag
}

// ---------------------------------------------------------------- writing

int Data4::deleteRec() {
    const int rc = checkWritable();
    if (rc != r4success)
        return rc;
    if (m_eof || m_recNo < 1)
        return fail(e4parm, "Kein aktueller Satz zum Löschen: " + m_path);
    if (m_record[0] != '*') {
        m_record[0] = '*';
        m_changed = true;
    }
    return r4success;
}

int Data4::recall() {
    const int rc = checkWritable();
    if (rc != r4success)
        return rc;
    if (m_eof || m_recNo < 1)
        return fail(e4parm, "Kein aktueller Satz: " + m_path);
    if (m_record[0] != ' ') {
        m_record[0] = ' ';
        m_changed = true;
    }
    return r4success;
}

int Data4::appendBlank() {
    int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if ((rc = checkWritable()) != r4success)
        return rc;
    resetMemoState();
    std::string rec(m_recordLen, ' ');
    return appendBytes(rec);
}

int Data4::appendStart() {
    int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if ((rc = checkWritable()) != r4success)
        return rc;
    blankRecord();
    m_recNo = 0;
    m_eof = m_bof = false;
    m_appendMode = true;
    return r4success;
}

int Data4::append() {
    if (!m_appendMode)
        return fail(e4parm, "append ohne appendStart: " + m_path);
    m_appendMode = false;
    std::string rec = m_record;
    rec[0] = ' ';
    return appendBytes(rec);
}

int Data4::appendBytes(std::string &rec) {
    int rc = clearStaleIndexFlag();
    if (rc != r4success)
        return rc;
    std::vector<Memo4File::Undo> memoUndo;
    if ((rc = writeMemos(rec, &memoUndo)) != r4success)
        return rc;
    const bool tempLock = !m_fileLocked && !m_appendLocked;
    if (tempLock && !lockRange(kLockAppend, 1)) {
        undoMemos(memoUndo);
        return fail(r4locked, "Tabelle ist zum Anfügen gesperrt: " + m_path);
    }
    // Another program may have appended since we read the header.
    rc = refresh();
    if (rc == r4success) {
        const uint32_t recNo = m_recCount + 1;
        const uint64_t pos = m_headerLen + static_cast<uint64_t>(recNo - 1) * m_recordLen;
        std::string block = rec;
        block.push_back('\x1A');
        // What the append overwrites, so that a failure leaves the file as it was.
        const uint64_t oldSize = m_file.size();
        std::string oldTail(
            static_cast<size_t>(std::min<uint64_t>(block.size(), oldSize > pos ? oldSize - pos : 0)), '\0');
        oldTail.resize(m_file.readAt(pos, oldTail.data(), oldTail.size()));
        char oldHead[7];
        std::memcpy(oldHead, m_header.data() + 1, 7);
        if (!m_file.writeAt(pos, block.data(), block.size())) {
            rc = fail(e4write, "Satz kann nicht angefügt werden: " + m_path);
        } else {
            char head[7];
            PutToday(head);
            PutU32(head + 3, recNo);
            if (!m_file.writeAt(1, head, 7)) {
                rc = fail(e4write, "Tabellenkopf kann nicht geschrieben werden: " + m_path);
                m_file.writeAt(1, oldHead, 7);
            } else {
                std::memcpy(m_header.data() + 1, head, 7);
                m_dateWritten = true;
                m_recCount = recNo;
            }
        }
        if (rc != r4success) {
            m_file.writeAt(pos, oldTail.data(), oldTail.size());
            m_file.truncate(oldSize);
        }
    }
    if (tempLock)
        unlockRange(kLockAppend, 1);
    if (rc != r4success) {
        undoMemos(memoUndo);
        return rc;
    }
    for (auto &t : m_tags)
        t->append(m_recCount, rec.data());
    m_record = rec;
    m_recNo = static_cast<long>(m_recCount);
    m_eof = m_bof = false;
    m_changed = false;
    return r4success;
}

int Data4::flush() {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    return flushCurrent();
}

// A kept record's memos copied into the new memo file, its pointers to the new blocks (an
// empty memo gets none).
int Data4::packRecordMemos(uint32_t recNo, std::string &rec, Memo4File &newMemo, std::string &failure) {
    for (const FieldDesc4 &f : m_fields) {
        if (f.type != 'M')
            continue;
        const std::string_view ptr(rec.data() + f.offset, static_cast<size_t>(f.len));
        uint64_t block = 0;
        bool digits = false;
        for (char c : ptr)
            if (c >= '0' && c <= '9') {
                block = block * 10 + static_cast<uint64_t>(c - '0');
                digits = true;
            }
        if (!digits || block == 0 || block > 0xFFFFFFFFull)
            continue;
        std::string text, err;
        if (m_memo.read(static_cast<uint32_t>(block), text, err) != r4success) {
            failure = "Packen abgebrochen, Memo von Satz " + std::to_string(recNo) + " unlesbar: " + err;
            return e4memo;
        }
        uint32_t nb = 0;
        std::string newPtr(static_cast<size_t>(f.len), ' ');
        if (!text.empty()) {
            if (newMemo.append(text, nb, 1, 0, err) != r4success) {
                failure = err;
                return e4write;
            }
            const std::string num = std::to_string(nb);
            newPtr.replace(newPtr.size() - num.size(), num.size(), num);
        }
        rec.replace(static_cast<size_t>(f.offset), newPtr.size(), newPtr);
    }
    return r4success;
}

// The new files replace the old ones: reopen them (locks of the old ones are gone).
void Data4::reopenPacked(bool packMemo, bool tempLock, std::string hdr, uint32_t kept) {
    const std::string memoPath = packMemo ? m_memo.path() : std::string();
    m_file.open(m_path, false);
    if (m_openExclusive ? !m_file.lock(kLockOpen, 1, 1, 0) : !m_file.lockShared(kLockOpen, 1, 1, 0))
        m_openExclusive = false; // someone opened the new files meanwhile
    if (packMemo) {
        std::string err;
        const auto style = m_memo.style();
        m_memo.close();
        if (m_memo.open(memoPath, false, style, err, true) != r4success)
            m_memoProblem = err;
    }
    m_header = std::move(hdr);
    m_recCount = kept;
    m_lockedRecords.clear();
    m_appendLocked = false;
    if (!tempLock && !lockRange(kLockAllStart, kLockAllLen))
        m_fileLocked = false;
    m_dateWritten = true;
}

int Data4::pack() {
    int rc = flushCurrent();
    if (rc < 0)
        return rc;
    if ((rc = checkWritable()) != r4success)
        return rc;
    // No other open of the table, by any program of ours, may outlive the old files.
    if (!m_openExclusive && !lockRange(kLockOpen, 1))
        return fail(r4locked, "Tabelle wird von einem anderen Programm benutzt: " + m_path);
    const bool tempLock = !m_fileLocked;
    if (tempLock && !lockRange(kLockAllStart, kLockAllLen)) {
        if (!m_openExclusive)
            m_file.lockShared(kLockOpen, 1, 1, 0);
        return fail(r4locked, "Tabelle wird von einem anderen Programm benutzt: " + m_path);
    }
    auto finish = [&](int code) {
        if (tempLock)
            unlockRange(kLockAllStart, kLockAllLen);
        if (!m_openExclusive)
            m_file.lockShared(kLockOpen, 1, 1, 0); // back to a plain open
        return code;
    };
    if ((rc = clearStaleIndexFlag()) != r4success)
        return finish(rc);

    // The header as it is on disk now (bytes that other programs keep there survive).
    std::string hdr(m_headerLen, '\0');
    if (m_file.readAt(0, hdr.data(), hdr.size()) != hdr.size())
        return finish(fail(e4read, "Tabellenkopf kann nicht gelesen werden: " + m_path));

    const bool packMemo = m_hasMemoFields && m_memo.isOpen();
    Memo4File newMemo;
    std::string memoTemp;
    if (packMemo) {
        File4 probe;
        memoTemp = MakeTempBeside(m_memo.path(), probe);
        probe.close();
        RemoveQuietly(memoTemp);
        std::string err;
        if (memoTemp.empty() || newMemo.create(memoTemp, m_memo.style(), m_memo.blockSize(), {},
                                               m_memo.header(), err) != r4success) {
            RemoveQuietly(memoTemp);
            return finish(fail(e4write, "Memodatei kann nicht neu geschrieben werden: " + m_memo.path()));
        }
    }
    File4 out;
    const std::string temp = MakeTempBeside(m_path, out);
    if (temp.empty()) {
        newMemo.close();
        RemoveQuietly(memoTemp);
        return finish(fail(e4write, "Tabelle kann nicht neu geschrieben werden: " + m_path));
    }
    uint32_t kept = 0;
    std::string failure;
    int failCode = r4success;
    std::string chunk;
    auto writeChunk = [&]() {
        if (!chunk.empty() && failCode == r4success) {
            const uint64_t pos = m_headerLen + static_cast<uint64_t>(kept) * m_recordLen - chunk.size();
            if (!out.writeAt(pos, chunk.data(), chunk.size())) {
                failCode = e4write;
                failure = "Tabelle kann nicht neu geschrieben werden: " + m_path;
            }
        }
        chunk.clear();
    };
    rc = scan([&](uint32_t recNo, const char *recPtr) {
        if (failCode != r4success || recPtr[0] == '*')
            return;
        std::string rec(recPtr, m_recordLen);
        if (packMemo && (failCode = packRecordMemos(recNo, rec, newMemo, failure)) != r4success)
            return;
        chunk += rec;
        ++kept;
        if (chunk.size() >= (1u << 20))
            writeChunk();
    });
    writeChunk();
    if (rc == r4success && failCode == r4success) {
        PutToday(hdr.data() + 1);
        PutU32(hdr.data() + 4, kept);
        const char eof = '\x1A';
        if (!out.writeAt(0, hdr.data(), hdr.size()) ||
            !out.writeAt(m_headerLen + static_cast<uint64_t>(kept) * m_recordLen, &eof, 1) || !out.sync() ||
            (packMemo && !newMemo.file().sync())) {
            failCode = e4write;
            failure = "Tabelle kann nicht neu geschrieben werden: " + m_path;
        }
    }
    out.close();
    newMemo.close();
    if (rc == r4success && failCode == r4success) {
        std::vector<Replace4File> files;
        if (packMemo)
            files.push_back({memoTemp, m_memo.path()});
        files.push_back({temp, m_path});
        std::string err;
        const int replaced = ReplaceFiles4(m_path, files, err);
        if (replaced == e4write) {
            failCode = e4write;
            failure = "Gepackte Tabelle kann nicht eingesetzt werden: " + m_path + " (" + err + ")";
        } else if (replaced != r4success && RollForward4(m_base, 1, 0, err) != r4success) {
            // The packed files are committed but not all in place: this handle's files are
            // no longer the table. The next open finishes the replacement.
            const std::string table = m_path;
            m_changed = false;
            close();
            return fail(e4unfinished, "Packen nicht abgeschlossen (" + err +
                                          "); das nächste Öffnen der Tabelle schließt es ab: " + table);
        }
    }
    if (rc != r4success || failCode != r4success) {
        RemoveQuietly(temp);
        RemoveQuietly(memoTemp);
        return finish(rc != r4success ? rc : fail(failCode, failure));
    }
    reopenPacked(packMemo, tempLock, std::move(hdr), kept);
    rc = buildTags();
    if (rc != r4success)
        return rc;
    const int t = top();
    return t < 0 ? t : r4success;
}

// ---------------------------------------------------------------- memos

int Data4::readMemo(int field, const std::string *&out) const {
    static const std::string empty;
    out = &empty;
    const size_t i = static_cast<size_t>(field);
    if (m_memoNew[i]) {
        out = &*m_memoNew[i];
        return r4success;
    }
    if (m_memoCache[i]) {
        out = &*m_memoCache[i];
        return r4success;
    }
    const FieldDesc4 &f = m_fields[i];
    const std::string_view ptr(m_record.data() + f.offset, static_cast<size_t>(f.len));
    uint64_t block = 0;
    bool digits = false;
    for (char c : ptr) {
        if (c >= '0' && c <= '9') {
            block = block * 10 + static_cast<uint64_t>(c - '0');
            digits = true;
            if (block > 0xFFFFFFFFull)
                break;
        } else if (c != ' ' && c != '\0') {
            return fail(e4memo, "Memoverweis ungültig (Feld " + f.name + ", Satz " + std::to_string(m_recNo) +
                                    "): " + m_path);
        }
    }
    if (!digits || block == 0) {
        m_memoCache[i] = std::string();
        out = &*m_memoCache[i];
        return r4success;
    }
    if (!m_memo.isOpen())
        return fail(e4memo, m_memoProblem + " (Feld " + f.name + ", Satz " + std::to_string(m_recNo) + ")");
    if (block > 0xFFFFFFFFull)
        return fail(e4memo, "Memoverweis ungültig (Feld " + f.name + "): " + m_path);
    std::string text, err;
    if (m_memo.read(static_cast<uint32_t>(block), text, err) != r4success)
        return fail(e4memo, err + " (Feld " + f.name + ", Satz " + std::to_string(m_recNo) + ")");
    m_memoCache[i] = std::move(text);
    out = &*m_memoCache[i];
    return r4success;
}

int Data4::assignMemo(int field, std::string_view data) {
    const int rc = checkWritable();
    if (rc != r4success)
        return rc;
    if (!m_memo.isOpen())
        return fail(e4memo, m_memoProblem + " (Memo nicht geschrieben, Feld " +
                                m_fields[static_cast<size_t>(field)].name + ")");
    m_memoNew[static_cast<size_t>(field)] = std::string(data);
    m_changed = true;
    return r4success;
}

// ---------------------------------------------------------------- locks

bool Data4::lockRange(uint64_t start, uint64_t len) {
    // what a lock protects is read anew
    dropView();
    const int attempts = m_code ? m_code->lockAttempts : 40;
    const int delay = m_code ? m_code->lockDelayMs : 25;
    return m_file.lock(start, len, attempts, delay);
}

void Data4::unlockRange(uint64_t start, uint64_t len) {
    dropView();
    m_file.unlock(start, len);
}

int Data4::lock(long recNo) {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    if (m_fileLocked || m_lockedRecords.count(recNo))
        return r4success;
    if (recNo < 1 || !lockRange(kLockHeader - static_cast<uint64_t>(recNo), 1))
        return r4locked;
    m_lockedRecords.insert(recNo);
    return r4success;
}

int Data4::lockAll() {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    if (m_fileLocked)
        return r4success;
    if (!lockRange(kLockAllStart, kLockAllLen))
        return r4locked;
    m_fileLocked = true;
    return r4success;
}

int Data4::lockAppend() {
    if (!isValid())
        return fail(e4struct, "Tabelle nicht geöffnet");
    if (m_fileLocked || m_appendLocked)
        return r4success;
    if (!lockRange(kLockAppend, 1))
        return r4locked;
    m_appendLocked = true;
    return r4success;
}

int Data4::unlock() {
    int rc = r4success;
    if (m_file.isOpen() && m_changed)
        rc = flushCurrent();
    if (m_fileLocked) {
        unlockRange(kLockAllStart, kLockAllLen);
    } else {
        for (long r : m_lockedRecords)
            unlockRange(kLockHeader - static_cast<uint64_t>(r), 1);
        if (m_appendLocked)
            unlockRange(kLockAppend, 1);
    }
    m_lockedRecords.clear();
    m_fileLocked = m_appendLocked = false;
    return rc;
}
