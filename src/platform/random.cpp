#include "platform/random.h"

namespace tv {

float Random::value() {
    // 24 random bits give every float step in [0, 1] with 1 itself reachable.
    std::uint32_t bits = engine_() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

int Random::range_int(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Draws past the last whole multiple of the span are thrown back, so no value is favoured.
    const std::uint64_t draws = std::uint64_t{1} << 32;
    const std::uint64_t usable = draws - draws % span;
    std::uint64_t bits = engine_();
    while (bits >= usable) bits = engine_();
    return static_cast<int>(lo + static_cast<std::int64_t>(bits % span));
}

} // namespace tv
