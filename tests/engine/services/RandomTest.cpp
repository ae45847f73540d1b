/*
 * Checks that a scripted random source can replace the shared one for a scope, and that the shared
 * one can be seeded and respects its bounds. The scripted source deals its ints and floats in the
 * order given.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include "tests/support/FakeRandom.h"

TEST(Random, DrawsFromTheInstalledSourceAndReturnsToTheSharedOne) {
    RandomSource& shared = Random::Source();
    auto fake = std::make_shared<FakeRandom>();
    fake->ints = {4, 9};
    fake->floats = {0.25f};
    {
        ScopedRandom scope(fake);
        EXPECT_EQ(Random::Range(0, 10), 4);
        EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range takes no scripted value
        EXPECT_EQ(Random::Range(0, 10), 9);
        EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
        // The seed goes to the installed source, which records it, and a negative one must arrive
        // unchanged.
        Random::InitState(-12);
        EXPECT_EQ(Random::GetState(), -12);
    }
    EXPECT_EQ(fake->seeds, std::vector<int32_t>{-12});
    EXPECT_EQ(&Random::Source(), &shared);
}

TEST(Random, TheSharedGeneratorIsSeedableAndKeepsItsUpperBoundOut) {
    Random::InitState(1234);
    int32_t first = Random::Range(0, 352);
    Random::InitState(1234);
    EXPECT_EQ(Random::Range(0, 352), first);
    // With two possible values, an upper bound let in by mistake would almost certainly turn up
    // within a thousand draws.
    for (int i = 0; i < 1000; ++i) {
        int32_t value = Random::Range(-1, 1);
        ASSERT_TRUE(value == -1 || value == 0);
    }
}
