/*
 * Pins the fixed text lists of Names and the pickers that draw from them. The lists are checked by
 * size and by sample entries. The pickers run against a scripted FakeRandom, which hands out the
 * queued numbers and records the bounds of each call, so the expected entry follows directly from
 * the queued number.
 */
#include "model/cooking/Names.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/support/FakeRandom.h"

TEST(Names, ListsHoldTheirFixedEntries) {
    // The sizes are asserted rather than expected because the fixed positions and the begin() +
    // 200 steps below would run past the end of a shorter list.
    ASSERT_EQ(Names::Males.size(), 206u);
    ASSERT_EQ(Names::Females.size(), 205u);
    ASSERT_EQ(Names::MotivationalText.size(), 63u);

    struct Case {
        const std::vector<std::string>& list;
        size_t position;
        const char* text;
    };
    const Case cases[] = {
        {Names::Males, 0, "Brad Myers"},
        {Names::Males, 7, "Terry Caldwell"},
        {Names::Males, 133, "Juan Hansen"},
        {Names::Males, 199, "Angelo Robertson"},
        {Names::Females, 0, "Ana Hayes"},
        {Names::Females, 7, "Winifred Haynes"},
        {Names::Females, 86, "Zuvid Barker"},
        {Names::Females, 133, "Anita Wilkerson"},
        {Names::Females, 199, "Marguerite Hill"},
        {Names::MotivationalText, 0,
         "We are what we repeatedly do. Excellence, therefore, is not an act but a habit."},
        {Names::MotivationalText, 23,
         "Love your work and enjoy it, if you don\u2019t, you will end up with failure."},
        {Names::MotivationalText, 60,
         "A stone is broken by the last stroke of hammer. This doesn't mean the first stroke is useless.."},
        {Names::MotivationalText, 62,
         "Do not pray for an easy life, pray for the strenght to endure a difficult one."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.list[c.position], c.text) << c.position;

    for (const auto* list : {&Names::Males, &Names::Females, &Names::MotivationalText}) {
        for (const std::string& entry : *list)
            EXPECT_FALSE(entry.empty());
    }
    // Positions from 200 on hold the nicknames: 206 - 200 = 6 male and 205 - 200 = 5 female ones,
    // so the set reaches 11 only if none repeats within or across the lists.
    std::set<std::string> nicknames(Names::Males.begin() + 200, Names::Males.end());
    nicknames.insert(Names::Females.begin() + 200, Names::Females.end());
    EXPECT_EQ(nicknames.size(), 11u) << "the nicknames are all different";
}

TEST(Names, RandomNameDrawsOverBothListsTogether) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Both lists form one range of 206 + 205 = 411 numbers. 0 to 205 index Males directly; from
    // 206 on, 206 is subtracted to index Females, so 410 gives 204, the last entry.
    random->ints = {0, 205, 206, 410};
    EXPECT_EQ(Names::RandomName(), "Brad Myers");
    EXPECT_EQ(Names::RandomName(), Names::Males[205]);
    EXPECT_EQ(Names::RandomName(), "Ana Hayes");
    EXPECT_EQ(Names::RandomName(), Names::Females[204]);
    for (const auto& call : random->intCalls)
        EXPECT_EQ(call, (std::pair<int32_t, int32_t>{0, 411}));
}

TEST(Names, EachPickerDrawsOverItsWholeList) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Each number is the last position of its list, one below the exclusive upper bound checked
    // further down.
    random->ints = {205, 204, 62};
    EXPECT_EQ(Names::RandomMaleName(), Names::Males[205]);
    EXPECT_EQ(Names::RandomFemaleName(), Names::Females[204]);
    EXPECT_EQ(Names::RandomMotivation(), Names::MotivationalText[62]);
    ASSERT_EQ(random->intCalls.size(), 3u);
    EXPECT_EQ(random->intCalls[0], (std::pair<int32_t, int32_t>{0, 206}));
    EXPECT_EQ(random->intCalls[1], (std::pair<int32_t, int32_t>{0, 205}));
    EXPECT_EQ(random->intCalls[2], (std::pair<int32_t, int32_t>{0, 63}));
}
