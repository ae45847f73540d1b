#include "model/progression/LuckyDraw.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/model/progression/RecordText.h"
#include "tests/support/FakeRandom.h"

namespace {

TEST(LuckyDrawTest, RecordRoundTripsAndKeepsItsSeed) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    random->state = 777;

    LuckyDraw draw;
    EXPECT_EQ(draw.LastLuckyDraw, LuckyType::None);
    EXPECT_EQ(draw.LuckyState, 0);
    draw.LastLuckyDraw = LuckyType::Money3;
    draw.LuckyState = -123456789;
    std::string record = draw.Serialize();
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

}  // namespace
