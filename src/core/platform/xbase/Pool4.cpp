#include "platform/xbase/Pool4.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Small buffers are cheap to allocate; the pool keeps the large ones, up to a limit.
constexpr size_t kPooledFrom = 64u << 10;
constexpr size_t kPoolLimit = 64u << 20;

struct Pool {
    std::mutex lock;
    std::vector<std::pair<size_t, char *>> free; // capacity, room
    size_t bytes = 0;
};

// Never destroyed: a table that outlives the other statics still gives its room back.
Pool &ThePool() {
    static Pool *const pool = new Pool;
    return *pool;
}

} // namespace

PooledBuffer4 PooledBuffer4::take(size_t bytes) {
    bytes = std::max<size_t>(bytes, 1);
    if (bytes >= kPooledFrom) {
        Pool &p = ThePool();
        std::lock_guard<std::mutex> g(p.lock);
        // the smallest kept buffer that holds the request, when it is not much larger
        auto best = p.free.end();
        for (auto it = p.free.begin(); it != p.free.end(); ++it)
            if (it->first >= bytes && it->first / 2 <= bytes &&
                (best == p.free.end() || it->first < best->first))
                best = it;
        if (best != p.free.end()) {
            const auto [capacity, data] = *best;
            p.bytes -= capacity;
            p.free.erase(best);
            return PooledBuffer4(data, capacity);
        }
    }
    return PooledBuffer4(static_cast<char *>(::operator new[](bytes)), bytes);
}

void PooledBuffer4::release() {
    char *data = std::exchange(m_data, nullptr);
    const size_t capacity = std::exchange(m_capacity, 0);
    if (!data)
        return;
    if (capacity >= kPooledFrom) {
        Pool &p = ThePool();
        std::lock_guard<std::mutex> g(p.lock);
        if (p.bytes + capacity <= kPoolLimit) {
            try {
                p.free.emplace_back(capacity, data);
                p.bytes += capacity;
                return;
            } catch (const std::bad_alloc &) {
                // no room to remember it: give it back
            }
        }
    }
    ::operator delete[](data);
}
