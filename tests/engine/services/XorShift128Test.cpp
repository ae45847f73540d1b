#include "engine/services/XorShift128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

// Saved games keep generator seeds (the lucky draw), so the exact numbers of a seed are part of
// the save format: these values were computed independently from the documented rule.
TEST(XorShift128, FollowsTheDocumentedSequence) {
    struct Case {
        int32_t seed;
        uint32_t first[3];
        int32_t stateAfter;
    };
    const Case cases[] = {
        {0, {0x714ac516u, 0x714ac336u, 0x215638c0u}, 1900727103},
        {1, {0xdbfff5aau, 0x8be31b0au, 0xacd72a7au}, -603986212},
        {-1, {0x0695a888u, 0x56897250u, 0x1235af23u}, 110473122},
        {123456789, {0x8cfb94f2u, 0xaa644a51u, 0xeae4b203u}, 1427228704},
    };
    for (const Case& c : cases) {
        XorShift128 generator(c.seed);
        EXPECT_EQ(generator.GetState(), c.seed);
        for (uint32_t expected : c.first)
            EXPECT_EQ(generator.NextUInt(), expected) << "seed " << c.seed;
        EXPECT_EQ(generator.GetState(), c.stateAfter) << "seed " << c.seed;
    }
}

TEST(XorShift128, IntegerRangeExcludesTheUpperBound) {
    struct Case {
        int32_t min, max;
    };
    const Case cases[] = {
        {0, 1}, {-3, 3}, {0, 352}, {1000, 1003}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const Case& c : cases) {
        XorShift128 generator(42);
        std::set<int32_t> seen;
        for (int i = 0; i < 20000; ++i) {
            int32_t value = generator.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        int64_t span = static_cast<int64_t>(c.max) - c.min;
        // Small ranges must reach every value, both ends included.
        if (span <= 400) {
            EXPECT_EQ(static_cast<int64_t>(seen.size()), span) << c.min << ".." << c.max;
        }
    }
}

TEST(XorShift128, EmptyIntegerRangeAnswersTheLowerBoundWithoutDrawing) {
    const int32_t ranges[][2] = {{5, 5}, {7, 3}, {INT_MAX, INT_MIN}};
    for (const auto& range : ranges) {
        XorShift128 generator(9);
        XorShift128 untouched(9);
        EXPECT_EQ(generator.Range(range[0], range[1]), range[0]);
        EXPECT_EQ(generator.NextUInt(), untouched.NextUInt());
    }
}

TEST(XorShift128, IntegerDrawsAreEvenlySpread) {
    // A lucky-draw sized range: every bucket near 1000 of 352000 draws (a fixed seed, so stable).
    XorShift128 generator(2024);
    std::vector<int> counts(352, 0);
    for (int i = 0; i < 352000; ++i)
        ++counts[static_cast<size_t>(generator.Range(0, 352))];
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_GT(counts[i], 850) << "bucket " << i;
        EXPECT_LT(counts[i], 1150) << "bucket " << i;
    }
}

TEST(XorShift128, FloatRangeStaysWithinBothBoundsInEitherOrder) {
    XorShift128 generator(7);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float value = generator.Range(-2.5f, 4.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        float reversed = generator.Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(low, -2.4f);
    EXPECT_GT(high, 3.9f);
    EXPECT_EQ(generator.Range(0.75f, 0.75f), 0.75f);
}

TEST(XorShift128, ASeedFixesTheNumbersThatFollow) {
    XorShift128 a(31337), b(5);
    b.NextUInt();
    b.InitState(31337);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));

    // Reading the state and seeding with it at once changes nothing.
    XorShift128 c(77);
    c.InitState(c.GetState());
    XorShift128 d(77);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(c.NextUInt(), d.NextUInt());
}

TEST(XorShift128, SeedReadAfterOneDrawLeadsOnWithoutRepeating) {
    // The lucky draw: seed with the saved seed, draw once, keep the state as the next seed.
    XorShift128 generator;
    int32_t seed = 0;
    std::set<int32_t> seeds;
    std::set<int32_t> prizes;
    for (int draw = 0; draw < 100000; ++draw) {
        generator.InitState(seed);
        int32_t prize = generator.Range(0, 352);
        prizes.insert(prize);
        int32_t next = generator.GetState();
        EXPECT_EQ(static_cast<uint32_t>(next), static_cast<uint32_t>(seed) * 1812433253u + 1u);
        ASSERT_TRUE(seeds.insert(next).second) << "seed repeated after " << draw << " draws";

        // Reloading the saved seed and drawing again gives the same prize.
        generator.InitState(seed);
        ASSERT_EQ(generator.Range(0, 352), prize);
        seed = next;
    }
    EXPECT_EQ(prizes.size(), 352u);
}
