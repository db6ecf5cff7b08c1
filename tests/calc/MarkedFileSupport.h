#pragma once
// Where a number stands in a project file: the file saved once more with the number set to a
// bit pattern no other number of a project has, and that pattern found in its bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace orvtest {

// The bit pattern the number is saved as (std::bit_cast<double>(kMarker)).
inline constexpr std::uint64_t kMarker = 0x0123456789ABCDEFull;

// The offset of the marked number in the file's bytes; std::string::npos where the pattern
// stands nowhere or more than once, so a test never patches the wrong bytes.
inline size_t OffsetOfMarker(const std::vector<char> &bytes) {
    char pattern[sizeof kMarker];
    std::memcpy(pattern, &kMarker, sizeof kMarker);
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    if (at == bytes.end() ||
        std::search(at + 1, bytes.end(), std::begin(pattern), std::end(pattern)) != bytes.end())
        return std::string::npos;
    return static_cast<size_t>(at - bytes.begin());
}

} // namespace orvtest
