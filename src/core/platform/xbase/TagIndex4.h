#pragma once
// One tag of an open table, kept in memory: the key of every record (by record number)
// and the record numbers in tag order. Equal keys keep record-number order; a descending
// tag reverses the key order only. Built when the table is opened (from the layout in
// code) and kept current as records are written.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/Expr4.h"
#include "platform/xbase/FieldDesc4.h"
#include "platform/xbase/Pool4.h"

class TagIndex4 {
public:
    // Compiles the tag's key expression. Returns 0 or e4expr (reason in err).
    int init(const Tag4info &info, const std::vector<FieldDesc4> &fields, std::string &err);

    const std::string &name() const { return m_name; }
    const Expr4 &expr() const { return m_expr; }
    bool descending() const { return m_descending; }
    bool isNumeric() const { return m_expr.type() == Expr4::Type::Numeric; }
    int keyLength() const { return m_keyLen; }
    size_t size() const { return m_order.size(); }

    // Full build: start(n), setKey for records 1..n in any order, then finish(). The keys
    // are not filled by start: a build that could not set every key blanks the rest
    // (blankFrom) before it finishes.
    void start(uint32_t count);
    void setKey(uint32_t recNo, const char *rec);
    // The same with the caller's scratch room: threads may set keys of different records of
    // one tag at the same time.
    void setKey(uint32_t recNo, const char *rec, std::string &scratch);
    void blankFrom(uint32_t recNo);
    void finish();
    // A record was written: recompute its key and move it when the key changed.
    void update(uint32_t recNo, const char *rec);
    // A record was appended (recNo = previous count + 1).
    void append(uint32_t recNo, const char *rec);

    uint32_t recAt(size_t pos) const { return m_order[pos]; }
    std::string_view keyOf(uint32_t recNo) const;
    // Position of a record in tag order (size() when absent).
    size_t positionOf(uint32_t recNo) const;
    // First position whose key, compared over the length of the search key, is not before
    // it in tag order; size() when there is none.
    size_t lowerBound(std::string_view seekKey) const;
    bool matches(size_t pos, std::string_view seekKey) const;

private:
    const char *keyPtr(uint32_t recNo) const {
        return m_keys.get() + static_cast<size_t>(recNo - 1) * m_keyLen;
    }
    char *keyPtr(uint32_t recNo) { return m_keys.get() + static_cast<size_t>(recNo - 1) * m_keyLen; }
    // Room for the keys of count records, the first kept keys of the old ones kept.
    void reserveKeys(size_t count, size_t kept);
    bool before(uint32_t a, uint32_t b) const; // a sorts before b
    int comparePrefix(const char *key, std::string_view seek) const;

    std::string m_name;
    Expr4 m_expr;
    bool m_descending = false;
    size_t m_keyLen = 0;
    // The keys by record number - 1, m_count of them, room for m_capacity (allocated without
    // filling: every key is written before it is read).
    PooledBuffer4 m_keys;
    size_t m_count = 0;
    size_t m_capacity = 0;
    std::vector<uint32_t> m_order; // record numbers in tag order
    std::string m_scratch;
};
