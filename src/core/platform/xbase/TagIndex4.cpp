#include "platform/xbase/TagIndex4.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/xbase/Xbase4.h"

int TagIndex4::init(const Tag4info &info, const std::vector<FieldDesc4> &fields, std::string &err) {
    m_name = std::string(info.name);
    for (char &c : m_name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    m_descending = info.descending;
    const int rc = m_expr.parse(info.expression, fields, err);
    if (rc != r4success) {
        err = "Tag " + m_name + ": " + err;
        return rc;
    }
    m_keyLen = static_cast<size_t>(m_expr.keyLength());
    m_keys.release();
    m_count = m_capacity = 0;
    m_order.clear();
    return r4success;
}

void TagIndex4::reserveKeys(size_t count, size_t kept) {
    if (count <= m_capacity)
        return;
    const size_t capacity = std::max(count, m_capacity * 2);
    auto keys = PooledBuffer4::take(capacity * m_keyLen + 1);
    if (kept)
        std::memcpy(keys.get(), m_keys.get(), kept * m_keyLen);
    m_keys = std::move(keys);
    m_capacity = capacity;
}

void TagIndex4::start(uint32_t count) {
    m_count = 0;
    reserveKeys(count, 0);
    m_count = count;
    m_order.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_order[i] = i + 1;
}

void TagIndex4::setKey(uint32_t recNo, const char *rec) {
    m_expr.key(rec, keyPtr(recNo), m_scratch);
}

void TagIndex4::setKey(uint32_t recNo, const char *rec, std::string &scratch) {
    m_expr.key(rec, keyPtr(recNo), scratch);
}

void TagIndex4::blankFrom(uint32_t recNo) {
    for (uint32_t r = std::max<uint32_t>(recNo, 1); r <= m_count; ++r)
        std::memset(keyPtr(r), ' ', m_keyLen);
}

bool TagIndex4::before(uint32_t a, uint32_t b) const {
    int c = std::memcmp(keyPtr(a), keyPtr(b), m_keyLen);
    if (m_descending)
        c = -c;
    return c != 0 ? c < 0 : a < b;
}

namespace {

struct SortEntry4 {
    uint64_t prefix; // eight key bytes in memcmp order (inverted for a descending tag)
    uint32_t rec;
};

bool EntryBefore4(const SortEntry4 &a, const SortEntry4 &b) {
    return a.prefix != b.prefix ? a.prefix < b.prefix : a.rec < b.rec;
}

// Sorts entries that are in record-number order by their prefixes, keeping that order among
// equal prefixes: a byte-wise radix sort that skips the bytes all prefixes share.
void RadixSortPrefixes4(SortEntry4 *v, size_t b, size_t e, SortEntry4 *tmp) {
    const size_t n = e - b;
    SortEntry4 *src = v + b, *dst = tmp;
    // the counts of all eight bytes in one pass
    static thread_local size_t count[8][256];
    std::memset(count, 0, sizeof count);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t p = src[i].prefix;
        for (int d = 0; d < 8; ++d)
            ++count[d][(p >> (8 * d)) & 0xFF];
    }
    bool inTmp = false;
    for (int d = 0; d < 8; ++d) {
        const int shift = 8 * d;
        size_t *c = count[d];
        if (c[(src[0].prefix >> shift) & 0xFF] == n)
            continue; // every entry has this byte
        size_t pos = 0;
        for (int k = 0; k < 256; ++k) {
            const size_t m = c[k];
            c[k] = pos;
            pos += m;
        }
        for (size_t i = 0; i < n; ++i)
            dst[c[(src[i].prefix >> shift) & 0xFF]++] = src[i];
        std::swap(src, dst);
        inTmp = !inTmp;
    }
    if (inTmp)
        std::copy(src, src + n, v + b);
}

} // namespace

namespace {

uint64_t Load8(const char *p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// First position in [from, to) where a and b differ; to when they agree there.
size_t Mismatch4(const char *a, const char *b, size_t from, size_t to) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; from + 8 <= to; from += 8)
            if (const uint64_t x = Load8(a + from) ^ Load8(b + from))
                return from + static_cast<size_t>(std::countr_zero(x)) / 8;
    }
    while (from < to && a[from] == b[from])
        ++from;
    return from;
}

// Eight bytes from p as one number in memcmp order; bytes at or past avail count as zero.
uint64_t Prefix4(const char *p, size_t avail) {
    if (avail >= 8) {
        const uint64_t v = Load8(p);
        if constexpr (std::endian::native == std::endian::little)
            return __builtin_bswap64(v);
        else
            return v;
    }
    uint64_t v = 0;
    for (size_t j = 0; j < 8; ++j)
        v = (v << 8) | (j < avail ? static_cast<unsigned char>(p[j]) : 0u);
    return v;
}

} // namespace

void TagIndex4::finish() {
    // The keys are sorted eight bytes at a time: a run of keys (at first all of them) skips
    // the bytes all its keys share, is sorted by the next eight bytes read as one number (the
    // byte order of memcmp), and each run of equal numbers goes on from the bytes after them.
    // Every step keeps record-number order among equal numbers, so a run whose keys agree to
    // their end is in record-number order: the result is the order of before().
    const size_t n = m_order.size();
    PooledBuffer4 room = PooledBuffer4::take(2 * n * sizeof(SortEntry4));
    SortEntry4 *entries = reinterpret_cast<SortEntry4 *>(room.get());
    SortEntry4 *tmp = entries + n;
    for (size_t i = 0; i < n; ++i)
        entries[i] = {0, m_order[i]};
    if (!std::is_sorted(m_order.begin(), m_order.end()))
        std::sort(entries, entries + n, EntryBefore4);
    struct Run {
        size_t b, e, offset;
    };
    std::vector<Run> runs;
    if (n > 1)
        runs.push_back({0, n, 0});
    while (!runs.empty()) {
        Run r = runs.back();
        runs.pop_back();
        const char *first = keyPtr(entries[r.b].rec);
        size_t common = m_keyLen;
        // the keys of a run lie anywhere: fetch them some entries ahead
        constexpr size_t kAhead = 16;
        for (size_t i = r.b + 1; i < r.e && common > r.offset; ++i) {
            if (i + kAhead < r.e)
                __builtin_prefetch(keyPtr(entries[i + kAhead].rec) + r.offset);
            common = Mismatch4(first, keyPtr(entries[i].rec), r.offset, common);
        }
        if (common >= m_keyLen)
            continue; // equal keys, in record-number order
        r.offset = common;
        const size_t avail = m_keyLen - r.offset;
        for (size_t i = r.b; i < r.e; ++i) {
            if (i + kAhead < r.e)
                __builtin_prefetch(keyPtr(entries[i + kAhead].rec) + r.offset);
            const uint64_t p = Prefix4(keyPtr(entries[i].rec) + r.offset, avail);
            entries[i].prefix = m_descending ? ~p : p;
        }
        if (r.e - r.b < 64)
            std::sort(entries + r.b, entries + r.e, EntryBefore4);
        else
            RadixSortPrefixes4(entries, r.b, r.e, tmp);
        const size_t next = r.offset + 8;
        if (next >= m_keyLen)
            continue;
        for (size_t i = r.b; i < r.e;) {
            size_t j = i + 1;
            while (j < r.e && entries[j].prefix == entries[i].prefix)
                ++j;
            if (j - i > 1)
                runs.push_back({i, j, next});
            i = j;
        }
    }
    for (size_t i = 0; i < n; ++i)
        m_order[i] = entries[i].rec;
}

std::string_view TagIndex4::keyOf(uint32_t recNo) const {
    if (recNo == 0 || recNo > m_count)
        return {};
    return std::string_view(keyPtr(recNo), m_keyLen);
}

size_t TagIndex4::positionOf(uint32_t recNo) const {
    if (recNo == 0 || recNo > m_count)
        return m_order.size();
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), recNo,
                                     [this](uint32_t a, uint32_t b) { return before(a, b); });
    if (it == m_order.end() || *it != recNo)
        return m_order.size();
    return static_cast<size_t>(it - m_order.begin());
}

void TagIndex4::update(uint32_t recNo, const char *rec) {
    if (recNo == 0 || recNo > m_count)
        return;
    std::string fresh(m_keyLen, ' ');
    m_expr.key(rec, fresh.data(), m_scratch);
    if (std::memcmp(fresh.data(), keyPtr(recNo), m_keyLen) == 0)
        return;
    const size_t pos = positionOf(recNo);
    if (pos < m_order.size())
        m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(pos));
    std::memcpy(keyPtr(recNo), fresh.data(), m_keyLen);
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), recNo,
                                     [this](uint32_t a, uint32_t b) { return before(a, b); });
    m_order.insert(it, recNo);
}

void TagIndex4::append(uint32_t recNo, const char *rec) {
    if (recNo != m_count + 1)
        return; // not the next record number: the caller rebuilds instead
    reserveKeys(m_count + 1, m_count);
    ++m_count;
    setKey(recNo, rec);
    const auto it = std::lower_bound(m_order.begin(), m_order.end(), recNo,
                                     [this](uint32_t a, uint32_t b) { return before(a, b); });
    m_order.insert(it, recNo);
}

int TagIndex4::comparePrefix(const char *key, std::string_view seek) const {
    const size_t n = std::min(seek.size(), m_keyLen);
    int c = std::memcmp(key, seek.data(), n);
    // A seek longer than the key matches only when the rest is the key's blank padding;
    // otherwise the key sorts before it, as a shorter text does.
    if (c == 0 && seek.size() > m_keyLen && seek.find_first_not_of(' ', m_keyLen) != std::string_view::npos)
        c = -1;
    return m_descending ? -c : c;
}

size_t TagIndex4::lowerBound(std::string_view seekKey) const {
    const auto it = std::partition_point(m_order.begin(), m_order.end(),
                                         [&](uint32_t r) { return comparePrefix(keyPtr(r), seekKey) < 0; });
    return static_cast<size_t>(it - m_order.begin());
}

bool TagIndex4::matches(size_t pos, std::string_view seekKey) const {
    return pos < m_order.size() && comparePrefix(keyPtr(m_order[pos]), seekKey) == 0;
}
