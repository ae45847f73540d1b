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
    // The generator's state as a 32-bit integer; seeding with it continues the sequence from here.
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

    static RandomSource& Source();
    // Installs `source` (tests install scripted ones); an empty pointer restores the shared generator.
    static void Install(std::shared_ptr<RandomSource> source);
};
