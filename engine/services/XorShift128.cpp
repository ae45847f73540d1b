#include "engine/services/XorShift128.h"

namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;

}  // namespace

void XorShift128::InitState(int32_t seed) {
    x_ = static_cast<uint32_t>(seed);
    y_ = x_ * kSeedMultiplier + 1u;
    z_ = y_ * kSeedMultiplier + 1u;
    w_ = z_ * kSeedMultiplier + 1u;
}

uint32_t XorShift128::NextUInt() {
    uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int32_t XorShift128::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Scaling by the high bits keeps the whole span reachable, even INT32_MIN..INT32_MAX.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float XorShift128::Range(float min, float max) {
    // 23 bits over 2^23 - 1 steps, so that both ends can come up.
    float t = static_cast<float>(NextUInt() >> 9) / 8388607.0f;
    return min * (1.0f - t) + max * t;
}
