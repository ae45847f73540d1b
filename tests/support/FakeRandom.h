#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "engine/Random.h"

// A random source that answers from a script, for tests that must choose each draw.
// Scripted integers are handed out in order and must lie in the range asked for (a value outside
// it fails the test); with the script used up an integer draw answers the lower bound and a float
// draw answers `min`. An empty integer range answers its lower bound and takes no scripted value.
class FakeRandom : public RandomSource {
public:
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        intCalls.emplace_back(minInclusive, maxExclusive);
        if (maxExclusive <= minInclusive || ints.empty()) return minInclusive;
        int32_t value = ints.front();
        ints.pop_front();
        if (value < minInclusive || value >= maxExclusive) {
            ADD_FAILURE() << "scripted " << value << " is outside [" << minInclusive << ", " << maxExclusive
                          << ")";
        }
        return value;
    }

    float Range(float min, float max) override {
        floatCalls.emplace_back(min, max);
        if (floats.empty()) return min;
        float value = floats.front();
        floats.pop_front();
        return value;
    }

    void InitState(int32_t seed) override {
        seeds.push_back(seed);
        state = seed;
    }

    int32_t GetState() const override { return state; }

    std::deque<int32_t> ints;
    std::deque<float> floats;
    // What GetState() answers; InitState sets it, a test may set it too.
    int32_t state = 0;
    std::vector<std::pair<int32_t, int32_t>> intCalls;
    std::vector<std::pair<float, float>> floatCalls;
    std::vector<int32_t> seeds;
};

// Installs a source for one test's lifetime and restores the shared generator afterwards.
class ScopedRandom {
public:
    explicit ScopedRandom(std::shared_ptr<RandomSource> source) { Random::Install(std::move(source)); }
    ~ScopedRandom() { Random::Install(nullptr); }
    ScopedRandom(const ScopedRandom&) = delete;
    ScopedRandom& operator=(const ScopedRandom&) = delete;
};
