#pragma once

#include <cstdint>

#include "engine/Random.h"

// Marsaglia's xorshift128 generator (shifts 11, 8 and 19) over four 32-bit words x, y, z, w.
//
// Seeding from a 32-bit integer s sets x = s and each following word from the one before as
// word * 1812433253 + 1, so every seed gives a non-zero state. One draw is
//     t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8); return w;
// GetState() is the first word x. Seeding with it gives the same first word again, so a seed
// read after drawing moves on: after exactly one draw from seed s it is s * 1812433253 + 1, a
// chain that visits all 2^32 seeds before it repeats. It is not the whole 128-bit state, so
// the numbers after re-seeding are a new sequence, not the continuation of the old one.
class XorShift128 : public RandomSource {
public:
    explicit XorShift128(int32_t seed = 0) { InitState(seed); }

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    float Range(float min, float max) override;
    void InitState(int32_t seed) override;
    int32_t GetState() const override { return static_cast<int32_t>(x_); }

    // The next raw 32-bit output; every range draw uses exactly one.
    uint32_t NextUInt();

private:
    uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};
