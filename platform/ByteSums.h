#pragma once
// Sums of byte counts stop at the largest value instead of wrapping: sparse
// files can claim exabytes, and a few of them must not add up to a negative
// size that sorts after a small one.
#include <cstdint>
#include <limits>

namespace dustwane {

constexpr std::int64_t saturatingAdd(std::int64_t total, std::int64_t bytes) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total, bytes, &sum))
        return bytes > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return sum;
}

// True when adding would have gone past the largest (or smallest) value.
constexpr bool additionSaturates(std::int64_t total, std::int64_t bytes) {
    std::int64_t sum = 0;
    return __builtin_add_overflow(total, bytes, &sum);
}

}  // namespace dustwane
