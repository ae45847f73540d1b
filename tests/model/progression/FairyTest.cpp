#include "model/progression/Fairy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/progression/RecordText.h"

namespace {

TEST(FairyTest, InitialListHoldsTheTenFairiesLocked) {
    struct Expected {
        const char* name;
        FairyType type;
        FairySkill skill;
    };
    const Expected expected[] = {
        {"Fire Fairy", FairyType::Fire, FairySkill::Battle},
        {"Water Fairy", FairyType::Water, FairySkill::Research},
        {"Wood Fairy", FairyType::Wood, FairySkill::Mascot},
        {"Light Fairy", FairyType::Light, FairySkill::Pupil},
        {"Dark Fairy", FairyType::Dark, FairySkill::Training},
        {"Dark Cat", FairyType::Cat, FairySkill::Secret},
        {"Golden Dragon", FairyType::Dragon, FairySkill::Medals},
        {"Red Mushroom", FairyType::Mushroom, FairySkill::Magic},
        {"Green Plant", FairyType::Plant, FairySkill::Combination},
        {"Blue Robo", FairyType::Robo, FairySkill::Defender},
    };
    auto fairies = Fairy::Initial();
    ASSERT_EQ(fairies.size(), 10u);
    for (size_t i = 0; i < fairies.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fairies[i]->Name, expected[i].name);
        EXPECT_EQ(fairies[i]->Type, expected[i].type);
        EXPECT_EQ(fairies[i]->Skill1, expected[i].skill);
        EXPECT_EQ(fairies[i]->Skill2, FairySkill::None);
        EXPECT_EQ(fairies[i]->MagicGrowth, CDouble(1));
        EXPECT_EQ(fairies[i]->Level, CDouble(1));
        EXPECT_FALSE(fairies[i]->IsUnlocked);
        EXPECT_EQ(fairies[i]->WantedDish, Themes::Rice);
        EXPECT_EQ(fairies[i]->TotalHungerTime, CDouble(86400000));
    }
    EXPECT_NE(Fairy::Initial()[0], fairies[0]);  // new objects every call
}

TEST(FairyTest, EveryFieldKeepsItsSlot) {
    Fairy fairy;
    fairy.Name = "Sparky";
    fairy.Type = FairyType::Dragon;
    fairy.MagicGrowth = 310.5;
    fairy.Skill1 = FairySkill::Medals;
    fairy.Skill2 = FairySkill::Research;
    fairy.Skill3 = FairySkill::Magic;
    fairy.Level = 12;
    fairy.Magic = 98765.43;
    fairy.Experience = 321;
    fairy.CurrentMeditationTime = 750;
    fairy.IsMeditating = true;
    fairy.FeedCoolDown = 10800000;
    fairy.IsUnlocked = true;
    fairy.MascotInArea = 3;
    fairy.WantedDish = Themes::Curry;
    fairy.WantedIngredient = Ingredients::Apple;
    fairy.Evolution = 3;

    std::string record = fairy.Serialize();
    EXPECT_EQ(RecordBody(record), "Sparky;6;310.5;10;2;9;12;98765.43;321;750;1;10800000;1;3;3;" +
                                      std::to_string(static_cast<int>(Ingredients::Apple)) + ";;3;");

    Fairy read(record);
    EXPECT_EQ(read.Name, "Sparky");
    EXPECT_EQ(read.Type, FairyType::Dragon);
    EXPECT_EQ(read.MagicGrowth, CDouble(310.5));
    EXPECT_EQ(read.Skill1, FairySkill::Medals);
    EXPECT_EQ(read.Skill2, FairySkill::Research);
    EXPECT_EQ(read.Skill3, FairySkill::Magic);
    EXPECT_EQ(read.Level, CDouble(12));
    EXPECT_EQ(read.Magic, CDouble(98765.43));
    EXPECT_EQ(read.Experience, CDouble(321));
    EXPECT_EQ(read.CurrentMeditationTime, CDouble(750));
    EXPECT_TRUE(read.IsMeditating);
    EXPECT_EQ(read.FeedCoolDown, CDouble(10800000));
    EXPECT_TRUE(read.IsUnlocked);
    EXPECT_EQ(read.MascotInArea, 3);
    EXPECT_EQ(read.WantedDish, Themes::Curry);
    EXPECT_EQ(read.WantedIngredient, Ingredients::Apple);
    EXPECT_EQ(read.EvolutionOld, CDouble(0));
    EXPECT_EQ(read.Evolution, CDouble(3));
    EXPECT_EQ(read.Serialize(), record);
}

TEST(FairyTest, LoadingRepairsMissingWishAndOldEvolutionTier) {
    // An older record: wish field empty (None) and a tier of the earlier scheme in slot 17.
    Fairy old(RecordOf("Fire Fairy;0;5;3;0;0;1;;;;0;;1;0;;;1;;"));
    EXPECT_EQ(old.WantedDish, Themes::Rice);
    EXPECT_EQ(old.EvolutionOld, CDouble(0));
    EXPECT_EQ(old.Evolution, CDouble(2));

    // The shortest record: just a name; everything else takes the reader's defaults and repairs.
    Fairy named(RecordOf("Nameless;"));
    EXPECT_EQ(named.Name, "Nameless");
    EXPECT_EQ(named.WantedDish, Themes::Rice);
    EXPECT_EQ(named.Evolution, CDouble(0));
}

TEST(FairyTest, CheckIfAllFairiesAppendsOnlyTheMissingKindsInListOrder) {
    auto cat = std::make_shared<Fairy>();
    cat->Type = FairyType::Cat;
    cat->Name = "Mine";
    auto robo = std::make_shared<Fairy>();
    robo->Type = FairyType::Robo;
    std::vector<std::shared_ptr<Fairy>> saved = {robo, cat};

    auto completed = Fairy::CheckIfAllFairies(saved);
    ASSERT_EQ(completed.size(), 10u);
    EXPECT_EQ(completed[0], robo);  // the saved objects stay, in their order
    EXPECT_EQ(completed[1], cat);
    const FairyType appended[] = {FairyType::Fire, FairyType::Water,  FairyType::Wood,     FairyType::Light,
                                  FairyType::Dark, FairyType::Dragon, FairyType::Mushroom, FairyType::Plant};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(completed[i + 2]->Type, appended[i]);

    EXPECT_EQ(Fairy::CheckIfAllFairies({}).size(), 10u);
    EXPECT_EQ(Fairy::CheckIfAllFairies(completed).size(), 10u);
}

TEST(FairyTest, BoostPiecesMeetAtTheirBounds) {
    struct Case {
        double magic;
        double boost;
    };
    const Case cases[] = {
        {0, 0},
        {482, 4.82},
        {483, std::log(483.0) / std::log(1.1) - 60},
        {10000, std::log(10000.0) / std::log(1.1) - 60},
        {1e12, std::log(1e12) / std::log(1.1) - 60},
        {2e12, std::pow(2e12, 0.2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.magic);
        Fairy fairy;
        fairy.Magic = c.magic;
        EXPECT_NEAR(fairy.Boost().Value(), c.boost, 1e-9);
    }
    Fairy at483;
    at483.Magic = 483;
    EXPECT_EQ(at483.Boost().Serialize(2), "4.84");
}

TEST(FairyTest, SkillBoostAndMascotMultiplier) {
    Fairy fairy;
    fairy.Magic = 10000;
    const double boost = std::log(10000.0) / std::log(1.1) - 60;
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Research).Value(), boost, 1e-9);
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Magic).Value(), boost / 2, 1e-9);
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Combination).Value(), boost / 4, 1e-9);
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Mascot).Value(), boost / 2 + 25, 1e-9);

    fairy.SetMascotMulti();  // no Mascot skill: every mascot gives 25 %
    EXPECT_EQ(fairy.MascotMulti, CDouble(1.25));
    EXPECT_EQ(fairy.MascotBoost(), CDouble(25));

    fairy.Skill3 = FairySkill::Mascot;
    fairy.SetMascotMulti();
    EXPECT_NEAR(fairy.MascotMulti.Value(), (boost / 2 + 25 + 100) / 100, 1e-12);

    fairy.Magic = 0;  // the Mascot skill without magic is worth what any mascot is
    fairy.SetMascotMulti();
    EXPECT_EQ(fairy.MascotMulti, CDouble(1.25));
}

TEST(FairyTest, ToStringNamesKindLevelAndGrowth) {
    Fairy fairy;
    fairy.Type = FairyType::Mushroom;
    fairy.Level = 3;
    fairy.MagicGrowth = 42;
    EXPECT_EQ(fairy.ToString(), "Mushroom, Level 3, Growth: 42");
}

}  // namespace
