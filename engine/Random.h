#pragma once

#include <cstdint>
#include <memory>

// A source of random numbers: the game's one shared generator, or a scripted one in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer from `minInclusive` up to but not including `maxExclusive`; `minInclusive` when the
    // range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
    // A float from `min` to `max`, both included.
    virtual float Range(float min, float max) = 0;
    // Seeds the generator from a 32-bit integer.
    virtual void InitState(int32_t seed) = 0;
    // The generator's state as a 32-bit integer. Seeding with it fixes the numbers that follow, and a
    // state read after a draw differs from the seed before it, so storing it as the next seed moves
    // on (see engine/services/XorShift128.h for the exact rule of the shared generator).
    virtual int32_t GetState() const = 0;
};

// The shared generator every game rule draws from (xorshift128, seeded once from the clock at start).
class Random {
public:
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        return Source().Range(minInclusive, maxExclusive);
    }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static void InitState(int32_t seed) { Source().InitState(seed); }
    static int32_t GetState() { return Source().GetState(); }

    // The installed source: the shared generator unless a test installed another.
    static RandomSource& Source();
    // Installs `source` (tests install scripted ones); an empty pointer restores the shared generator.
    static void Install(std::shared_ptr<RandomSource> source);
};
