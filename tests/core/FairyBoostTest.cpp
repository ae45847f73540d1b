// GameState::FairyBoost and GameState::FairyMulti: how the other rules read the fairies' skills.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/GameState.h"
#include "model/progression/Fairy.h"

namespace {

// A fairy holding `first` in its first slot; below 483 magic its boost is magic / 100 percent.
std::shared_ptr<Fairy> MakeFairy(FairySkill first, double magic, bool unlocked = true) {
    auto fairy = std::make_shared<Fairy>();
    fairy->Skill1 = first;
    fairy->Magic = magic;
    fairy->IsUnlocked = unlocked;
    return fairy;
}

TEST(FairyBoostTest, WithoutAnUnlockedFairyEveryBoostIsZeroAndEveryFactorOne) {
    GameState state;
    state.Fairies = Fairy::Initial();  // all locked
    state.Fairies.front()->Magic = 400;
    for (FairySkill skill : AllFairySkill) {
        EXPECT_EQ(state.FairyBoost(skill), CDouble(0)) << ToString(skill);
        EXPECT_EQ(state.FairyMulti(skill), CDouble(1)) << ToString(skill);
    }
}

TEST(FairyBoostTest, SumsTheUnlockedFairiesHoldingTheSkill) {
    GameState state;
    // log base 1.1 of 1.1^70, less 60: a boost of 10.
    state.Fairies = {MakeFairy(FairySkill::Research, std::pow(1.1, 70)), MakeFairy(FairySkill::Research, 450),
                     MakeFairy(FairySkill::Research, 400, false), MakeFairy(FairySkill::Battle, 300)};
    EXPECT_EQ(state.FairyBoost(FairySkill::Research), CDouble(14.5));
    EXPECT_NEAR(state.FairyMulti(FairySkill::Research).Value(), 1.145, 1e-9);
    EXPECT_EQ(state.FairyBoost(FairySkill::Battle), CDouble(3));
    EXPECT_EQ(state.FairyBoost(FairySkill::Training), CDouble(0));
}

TEST(FairyBoostTest, ASkillHeldInTwoSlotsCountsTwiceAtItsSkillStrength) {
    GameState state;
    auto fairy = MakeFairy(FairySkill::Battle, 400);
    fairy->Skill2 = FairySkill::Combination;
    fairy->Skill3 = FairySkill::Combination;
    state.Fairies = {fairy};
    // The combination skill acts at a quarter of the boost: 1 percent per slot.
    EXPECT_EQ(state.FairyBoost(FairySkill::Combination), CDouble(2));
    EXPECT_EQ(state.FairyMulti(FairySkill::Combination), CDouble(1.02));
}

TEST(FairyBoostTest, ANegativeSumCountsAsNoBoost) {
    GameState state;
    // Poisoned fairies have negative magic and so negative boosts; only the sum is clamped.
    state.Fairies = {MakeFairy(FairySkill::Research, -800), MakeFairy(FairySkill::Research, 300)};
    EXPECT_EQ(state.FairyBoost(FairySkill::Research), CDouble(0));
    EXPECT_EQ(state.FairyMulti(FairySkill::Research), CDouble(1));
    state.Fairies.push_back(MakeFairy(FairySkill::Research, 450));
    state.Fairies.push_back(MakeFairy(FairySkill::Research, 250));
    EXPECT_EQ(state.FairyBoost(FairySkill::Research), CDouble(2));
}

}  // namespace
