#pragma once
// Room for the keys of the tags and their sort, kept for the next table when a table is
// closed: opening a large table then writes into memory that is already mapped instead of
// faulting in fresh pages for every key (which costs more than building the keys).

#include <cstddef>
#include <utility>

class PooledBuffer4 {
public:
    PooledBuffer4() = default;
    PooledBuffer4(PooledBuffer4 &&o) noexcept
        : m_data(std::exchange(o.m_data, nullptr)), m_capacity(std::exchange(o.m_capacity, 0)) {}
    PooledBuffer4 &operator=(PooledBuffer4 &&o) noexcept {
        if (this != &o) {
            release();
            m_data = std::exchange(o.m_data, nullptr);
            m_capacity = std::exchange(o.m_capacity, 0);
        }
        return *this;
    }
    PooledBuffer4(const PooledBuffer4 &) = delete;
    PooledBuffer4 &operator=(const PooledBuffer4 &) = delete;
    ~PooledBuffer4() { release(); }

    // At least bytes of room, not filled (aligned for any scalar); throws std::bad_alloc.
    static PooledBuffer4 take(size_t bytes);
    char *get() const { return m_data; }
    size_t capacity() const { return m_capacity; }
    // Gives the room back to the pool (or to the system when the pool is full).
    void release();

private:
    PooledBuffer4(char *d, size_t c) : m_data(d), m_capacity(c) {}
    char *m_data = nullptr;
    size_t m_capacity = 0;
};
