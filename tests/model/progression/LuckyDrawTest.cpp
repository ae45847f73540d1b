/*
 * Pins down how a lucky draw picks its prize and carries its own seed, so that a reloaded save
 * gives the same prizes again. The record tests run on a bare LuckyDraw; the drawing tests share
 * the DrawTest fixture, which works on the lucky state and the held draws of a live game.
 * ScopedRandom puts a generator in place for a test: a FakeRandom where exact values matter, an
 * XorShift128 where whole sequences or frequencies do. The pool test and the frequency test both
 * read kWeights, so a change to the pool has to be made there too.
 */
#include "model/progression/LuckyDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "engine/services/XorShift128.h"
#include "model/progression/Upgrades.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"

namespace {

TEST(LuckyDrawTest, RecordRoundTripsAndKeepsItsSeed) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Differs from the seed saved below, so a load that took a new word from the generator would
    // show up as 777.
    random->state = 777;

    LuckyDraw draw;
    EXPECT_EQ(draw.LastLuckyDraw, LuckyType::None);
    EXPECT_EQ(draw.LuckyState, 0);
    draw.LastLuckyDraw = LuckyType::Money3;
    draw.LuckyState = -123456789;
    std::string record = draw.Serialize();
    // The prize is stored as its number, 13 for Money3, so renumbering LuckyType would change what
    // existing records mean.
    EXPECT_EQ(RecordBody(record), "13;-123456789;");

    LuckyDraw read(record);
    EXPECT_EQ(read.LastLuckyDraw, LuckyType::Money3);
    EXPECT_EQ(read.LuckyState, -123456789);  // a saved seed is kept, not redrawn
    EXPECT_EQ(read.ToString(), "Money3");
    EXPECT_EQ(read.Serialize(), record);
}

TEST(LuckyDrawTest, MissingOrZeroSeedIsTakenFromTheGenerator) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    random->state = 4242;
    // A seed of 0, a missing slot, an unreadable one and an empty body all count as no seed, so
    // each load takes the generator's 4242.
    for (const char* body : {"4;0;", "4;", "4;not a number;", ""}) {
        SCOPED_TRACE(body);
        LuckyDraw read(RecordOf(body));
        EXPECT_EQ(read.LuckyState, 4242);
    }
    LuckyDraw fresh;
    fresh.InitState();
    EXPECT_EQ(fresh.LuckyState, 4242);
}

TEST(LuckyDrawTest, DrawTextNamesThePrize) {
    EXPECT_EQ(LuckyDraw::DrawText(LuckyType::Medal1, 0), "You received one Cooking Medal...");
    EXPECT_EQ(LuckyDraw::DrawText(LuckyType::GPMedal250, 0), "You received 250 Cooking Medals!");
    EXPECT_EQ(LuckyDraw::DrawText(LuckyType::FairyToken, 0), "You received one Magic Token!");
    EXPECT_EQ(LuckyDraw::DrawText(LuckyType::Money8, 80000),
              "You received " + CDouble(80000).DollarText() + "!");
    EXPECT_EQ(LuckyDraw::DrawText(LuckyType::None, 5), "");
}

// The weights of the prize pool, in the order they are added.
struct Weight {
    LuckyType prize;
    int entries;
};
const Weight kWeights[] = {
    {LuckyType::GPMedal2, 60},  {LuckyType::GPMedal5, 25},      {LuckyType::Medal10, 10},
    {LuckyType::GPMedal25, 5},  {LuckyType::Medal50, 3},        {LuckyType::GPMedal100, 2},
    {LuckyType::GPMedal250, 1}, {LuckyType::ResearchPotion, 5}, {LuckyType::TrainingPotion, 5},
    {LuckyType::FairyToken, 1}, {LuckyType::Money1, 60},        {LuckyType::Money3, 30},
    {LuckyType::Money8, 15},    {LuckyType::Medal1, 130},
};

TEST(LuckyDrawTest, PoolHoldsEachPrizeByItsWeightInOrder) {
    const std::vector<LuckyType>& pool = LuckyDraw::Pool();
    // The weights add up to 352 and the pool holds one entry per unit of weight, so GPMedal5 fills
    // entries 60 to 84 and Medal1 the last 130.
    ASSERT_EQ(pool.size(), 352u);
    size_t at = 0;
    for (const Weight& w : kWeights) {
        SCOPED_TRACE(ToString(w.prize));
        for (int i = 0; i < w.entries; ++i, ++at)
            ASSERT_EQ(pool[at], w.prize) << "entry " << at;
    }
    EXPECT_EQ(at, pool.size());
}

// The one seed whose word after a pick is 0, which a record reads back as "no seed yet".
int32_t SeedBeforeZero() {
    // The inverse of the multiplier modulo 2^32 by Newton's iteration; 0 = s x m + 1 gives s = -1 / m.
    const uint32_t m = 1812433253u;
    // An odd m satisfies m x m = 1 modulo 8, so m itself is already right in its lowest 3 bits. A
    // step doubles the number of right bits: 6, 12, 24, 48. Four steps cover all 32 bits and the
    // fifth changes nothing.
    uint32_t inverse = m;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - m * inverse;
    return static_cast<int32_t>(0u - inverse);
}

// The live game with plenty of lucky draws in its store and a lucky-draw state past its first
// draw.
class DrawTest : public testing::Test {
protected:
    DrawTest() {
        state.Upgrades->LuckyDraws = 1000000;
        // None here would make the next draw the account's first, which has a fixed prize.
        lucky.LastLuckyDraw = LuckyType::Medal1;
        lucky.LuckyState = 20190601;
    }

    // Members are built in the order they are declared: the game comes first because the two
    // references below are bound through App::State.
    ScopedGame game;
    GameState& state = *App::State;
    LuckyDraw& lucky = *state.Lucky;
};

TEST_F(DrawTest, FirstDrawOfTheAccountIsFiveMedalsWhateverTheSeed) {
    ScopedRandom scoped(std::make_shared<XorShift128>());
    for (int32_t seed : {1, -7, 123456789, INT32_MIN, SeedBeforeZero()}) {
        SCOPED_TRACE(seed);
        lucky.LastLuckyDraw = LuckyType::None;
        lucky.LuckyState = seed;
        EXPECT_EQ(lucky.Draw(), LuckyType::GPMedal5);
        EXPECT_EQ(lucky.LastLuckyDraw, LuckyType::GPMedal5);
        EXPECT_NE(lucky.LuckyState, seed) << "the first draw picks nothing, yet its seed moves on";
        EXPECT_NE(lucky.LuckyState, 0);
    }
}

TEST_F(DrawTest, TheLastEntryCanBeDrawn) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Indices into the pool: 351 is the last Medal1, 0 the first GPMedal2, and 85 the first
    // Medal10, as GPMedal2 and GPMedal5 take 60 + 25 entries before it.
    random->ints = {351, 0, 85};
    EXPECT_EQ(lucky.Draw(), LuckyType::Medal1);
    EXPECT_EQ(lucky.Draw(), LuckyType::GPMedal2);
    EXPECT_EQ(lucky.Draw(), LuckyType::Medal10);
    ASSERT_EQ(random->intCalls.size(), 3u);
    // The upper bound is exclusive: with 352 the highest index is 351, so the last entry can come
    // up and no index runs past the pool.
    EXPECT_EQ(random->intCalls[0], std::make_pair(0, 352));
    EXPECT_EQ(random->seeds.front(), 20190601) << "the draw seeds the generator with its saved word";
}

TEST_F(DrawTest, FewerThanOneDrawHeldDrawsNothing) {
    ScopedRandom scoped(std::make_shared<XorShift128>(5));
    // 0.99 shows that a whole draw must be held, not just a count above 0.
    for (double held : {0.99, 0.0, -2.0}) {
        SCOPED_TRACE(held);
        state.Upgrades->LuckyDraws = held;
        const int32_t generator = Random::GetState();
        EXPECT_EQ(lucky.Draw(), LuckyType::None);
        EXPECT_EQ(lucky.LastLuckyDraw, LuckyType::Medal1);
        EXPECT_EQ(lucky.LuckyState, 20190601);
        EXPECT_EQ(Random::GetState(), generator) << "the generator is not reseeded";
    }
}

// Many draws in a row from one seed: the seed after every draw is new, under the shared generator and
// under a source whose word does not move at all, so that no prize repeats for ever.
TEST_F(DrawTest, TheSeedMovesOnAtEveryDraw) {
    struct Case {
        const char* name;
        std::shared_ptr<RandomSource> source;
        bool firstDraw;
    };
    const Case cases[] = {
        {"shared generator", std::make_shared<XorShift128>(), false},
        {"shared generator from the first draw", std::make_shared<XorShift128>(), true},
        {"a generator whose word never moves", std::make_shared<FakeRandom>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedRandom scoped(c.source);
        lucky.LastLuckyDraw = c.firstDraw ? LuckyType::None : LuckyType::Medal1;
        lucky.LuckyState = 20190601;
        // The starting seed counts as seen, so a cycle that leads back to it fails as well.
        std::set<int32_t> seen = {lucky.LuckyState};
        for (int i = 0; i < 20000; ++i) {
            lucky.Draw();
            ASSERT_NE(lucky.LuckyState, 0) << "draw " << i;
            ASSERT_TRUE(seen.insert(lucky.LuckyState).second) << "draw " << i << " repeats a seed";
        }
    }
}

TEST_F(DrawTest, ReloadingAndDrawingAgainGivesTheSamePrizes) {
    for (int32_t seed : {20190601, SeedBeforeZero()}) {
        SCOPED_TRACE(seed);
        ScopedRandom scoped(std::make_shared<XorShift128>(99));
        lucky.LastLuckyDraw = LuckyType::Money1;
        lucky.LuckyState = seed;
        lucky.Draw();  // from the second seed this leaves the word 0, which no record can keep
        const std::string saved = lucky.Serialize();
        // Compared again after the reload: if Draw left a 0 here, the load would take a word from
        // the generator instead and the prizes would differ.
        const int32_t savedSeed = lucky.LuckyState;
        std::vector<LuckyType> first;
        for (int i = 0; i < 50; ++i)
            first.push_back(lucky.Draw());
        const std::string after = lucky.Serialize();

        // Other rules draw from the shared generator in between; the saved seed alone decides.
        for (int i = 0; i < 7; ++i)
            Random::Range(0, 1000);
        *state.Lucky = LuckyDraw(saved);
        LuckyDraw& reloaded = *state.Lucky;
        EXPECT_EQ(reloaded.LuckyState, savedSeed);
        std::vector<LuckyType> again;
        for (int i = 0; i < 50; ++i)
            again.push_back(reloaded.Draw());
        EXPECT_EQ(again, first);
        EXPECT_EQ(reloaded.Serialize(), after);
    }
}

TEST_F(DrawTest, PrizesComeUpByTheirWeights) {
    ScopedRandom scoped(std::make_shared<XorShift128>());
    // Gives 200 expected draws per pool entry. For a prize of weight 1 sigma is about 14.1, so
    // counts from 130 to 270 pass. The fixture's fixed seed makes every run draw the same
    // sequence.
    const int draws = 352 * 200;
    std::map<LuckyType, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[lucky.Draw()];
    for (const Weight& w : kWeights) {
        SCOPED_TRACE(ToString(w.prize));
        const double p = w.entries / 352.0;
        const double expected = draws * p;
        const double sigma = std::sqrt(draws * p * (1 - p));
        EXPECT_NEAR(counts[w.prize], expected, 5 * sigma);
    }
    EXPECT_EQ(counts[LuckyType::None], 0);
}

}  // namespace
