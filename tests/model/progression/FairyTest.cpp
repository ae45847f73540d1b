/*
 * Drives Fairy through its public fields and checks what its methods compute from them. Magic
 * feeds Boost, SkillBoost scales that boost per skill, and both the mascot multiplier and the
 * skill texts build on the result. Evolution feeds the growth and medal demands, the evolution
 * text and the picture, while level, experience and the timers feed the progress displays. Other
 * cases save and load records through RecordBody and RecordOf, and complete a saved list so that
 * it holds each kind. The tests share no fairy, so they can run in any order.
 */
#include "model/progression/Fairy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/model/progression/RecordText.h"

namespace {

TEST(FairyTest, InitialListHoldsTheTenFairiesLocked) {
    // The rows stand in the order Initial must return, because the loop below pairs row and fairy
    // by index.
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
    // This has to be an ASSERT: the loop runs to fairies.size(), and a longer list would read past
    // the ten expected rows.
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
        // In milliseconds: 24 x 60 x 60 x 1000 = 86400000, so a full day passes until a fairy is
        // hungry.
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

    // EvolutionOld is the one slot left alone here. It is slot 17 of the record and comes out as
    // the empty field between the ingredient and the final 3.
    std::string record = fairy.Serialize();
    // Enum values are stored as their numbers: Dragon is 6, Medals 10, Research 2, Magic 9 and
    // Curry 3. Reordering one of these enums would therefore change the meaning of existing
    // records. Flags are written as 1, and the ingredient number is taken from the enum so that
    // this test does not fix it.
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
    // The empty slot 17 reads back as zero, so the current tier in slot 18 is not taken for one
    // that needs converting.
    EXPECT_EQ(read.EvolutionOld, CDouble(0));
    EXPECT_EQ(read.Evolution, CDouble(3));
    // Writing the loaded fairy must give the same text again, so repeated saving and loading does
    // not drift.
    EXPECT_EQ(read.Serialize(), record);
}

TEST(FairyTest, LoadingRepairsMissingWishAndOldEvolutionTier) {
    // An older record: wish field empty (None) and a tier of the earlier scheme in slot 17.
    Fairy old(RecordOf("Fire Fairy;0;5;3;0;0;1;;;;0;;1;0;;;1;;"));
    // Slot 15 is empty in the record. The loader replaces the missing wish with Rice, the same
    // wish the initial fairies have.
    EXPECT_EQ(old.WantedDish, Themes::Rice);
    // The old tier 1 is moved into Evolution, where it becomes 2, and its own field is cleared.
    // Without the clearing, the next save would still carry the old tier and the next load would
    // convert it again.
    EXPECT_EQ(old.EvolutionOld, CDouble(0));
    EXPECT_EQ(old.Evolution, CDouble(2));

    // The shortest record: just a name; everything else takes the reader's defaults and repairs.
    Fairy named(RecordOf("Nameless;"));
    EXPECT_EQ(named.Name, "Nameless");
    EXPECT_EQ(named.WantedDish, Themes::Rice);
    // With no tier in either slot there is nothing to convert, so the fairy stays at tier 0.
    EXPECT_EQ(named.Evolution, CDouble(0));
}

TEST(FairyTest, CheckIfAllFairiesAppendsOnlyTheMissingKindsInListOrder) {
    // The names show that kinds are matched by Type alone. The cat is called "Mine" instead of
    // "Dark Cat" and the robo gets no name, yet neither kind may be appended a second time.
    auto cat = std::make_shared<Fairy>();
    cat->Type = FairyType::Cat;
    cat->Name = "Mine";
    auto robo = std::make_shared<Fairy>();
    robo->Type = FairyType::Robo;
    // Robo comes before Cat here, the reverse of the initial list, so a function that sorted its
    // result would fail the checks below.
    std::vector<std::shared_ptr<Fairy>> saved = {robo, cat};

    auto completed = Fairy::CheckIfAllFairies(saved);
    ASSERT_EQ(completed.size(), 10u);
    // These compare pointers, not contents: a copy of the saved fairy would lose identity with
    // objects held elsewhere and fails here.
    EXPECT_EQ(completed[0], robo);  // the saved objects stay, in their order
    EXPECT_EQ(completed[1], cat);
    const FairyType appended[] = {FairyType::Fire, FairyType::Water,  FairyType::Wood,     FairyType::Light,
                                  FairyType::Dark, FairyType::Dragon, FairyType::Mushroom, FairyType::Plant};
    // The offset 2 skips the two saved fairies. The remaining eight kinds follow in the order of
    // Initial, with Cat and Robo left out.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(completed[i + 2]->Type, appended[i]);

    // An empty list is filled with all ten kinds, and a complete one gains nothing, so the call
    // can be repeated on each load.
    EXPECT_EQ(Fairy::CheckIfAllFairies({}).size(), 10u);
    EXPECT_EQ(Fairy::CheckIfAllFairies(completed).size(), 10u);
}

TEST(FairyTest, BoostPiecesMeetAtTheirBounds) {
    struct Case {
        double magic;
        double boost;
    };
    // Three formulas cover the range. Up to 482 the boost is magic / 100; from 483 up to 1e12 it
    // is the logarithm to base 1.1 minus 60; at 2e12 it is the fifth root. The rows sit on both
    // sides of each change: 482 gives 4.82 and 483 about 4.84, while 1e12 gives about 229.9 and
    // 2e12 about 288.5.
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
        // The logarithm and the power are inexact in floating point, so the comparison allows a
        // small tolerance.
        EXPECT_NEAR(fairy.Boost().Value(), c.boost, 1e-9);
    }
    Fairy at483;
    at483.Magic = 483;
    // The logarithmic piece gives 4.841 at 483, written with two decimals.
    EXPECT_EQ(at483.Boost().Serialize(2), "4.84");
}

TEST(FairyTest, SkillBoostAndMascotMultiplier) {
    Fairy fairy;
    fairy.Magic = 10000;
    // About 36.64. Research takes it whole, Magic half (18.32), Combination a quarter (9.16), and
    // Mascot half plus a fixed 25 (43.32).
    const double boost = std::log(10000.0) / std::log(1.1) - 60;
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Research).Value(), boost, 1e-9);
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Magic).Value(), boost / 2, 1e-9);
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Combination).Value(), boost / 4, 1e-9);
    EXPECT_NEAR(fairy.SkillBoost(FairySkill::Mascot).Value(), boost / 2 + 25, 1e-9);

    fairy.SetMascotMulti();  // no Mascot skill: every mascot gives 25 %
    // The multiplier is a stored field, so SetMascotMulti has to run again after a change of skill
    // or magic before it is read. MascotBoost expresses the same bonus in percent: 1.25 is 25.
    EXPECT_EQ(fairy.MascotMulti, CDouble(1.25));
    EXPECT_EQ(fairy.MascotBoost(), CDouble(25));

    // The skill counts in the third slot too, not just in the first.
    fairy.Skill3 = FairySkill::Mascot;
    fairy.SetMascotMulti();
    // The percentage becomes a factor: (18.32 + 25 + 100) / 100 is about 1.433.
    EXPECT_NEAR(fairy.MascotMulti.Value(), (boost / 2 + 25 + 100) / 100, 1e-12);

    fairy.Magic = 0;  // the Mascot skill without magic is worth what any mascot is
    fairy.SetMascotMulti();
    // Magic 0 gives boost 0, so 0 / 2 + 25 leaves just the fixed part.
    EXPECT_EQ(fairy.MascotMulti, CDouble(1.25));
}

TEST(FairyTest, EvolutionTiersAskMoreGrowthAndMedalsAndRoundTheTierFirst) {
    // One row per tier. Growth and medals stop rising at tier 3: tiers 4 and 9 ask the same 10000
    // and 90. A skill can be chosen at tiers 1 and 3 but not at 0, 2, 4 or 9.
    const struct {
        double tier;
        double rounded;  // halves to even
        double growth;
        double medals;
        bool skill;
        const char* effect;
    } cases[] = {
        {0, 0, 300, 15, false, "It will increase the meditation speed by 25%"},
        {0.6, 1, 1000, 35, true, "It will give it a second skill you can select and changes the image."},
        {1, 1, 1000, 35, true, "It will give it a second skill you can select and changes the image."},
        {2.5, 2, 3000, 60, false, "It will increase the mediation speed by 33.3%"},
        {3, 3, 10000, 90, true, "It will give it a third skill you can select and changes the image."},
        {4, 4, 10000, 90, false, "It will give it a third skill you can select and changes the image."},
        {9, 9, 10000, 90, false, "It will give it a third skill you can select and changes the image."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tier);
        Fairy fairy;
        fairy.Evolution = c.tier;
        // This getter has a side effect: it writes the rounded tier back into Evolution. From 2.5
        // it stores 2 and returns 3000, the growth for tier 2.
        EXPECT_EQ(fairy.GetEvoMinGrowth(), CDouble(c.growth));
        EXPECT_EQ(fairy.Evolution.Value(), c.rounded) << "rounded in place";
        EXPECT_EQ(fairy.GetEvoMedalCost(), CDouble(c.medals));
        // The unrounded tier is put back before each of the next two calls, since the earlier ones
        // have already rounded the field. Only so do the rows 0.6 and 2.5 show that each method
        // rounds for itself.
        fairy.Evolution = c.tier;
        EXPECT_EQ(fairy.CanGetEvolutionSkill(), c.skill);
        fairy.Evolution = c.tier;
        // The numbers are formatted by CDouble here as well, so this checks the wording and the
        // values but leaves the number format to CDouble.
        EXPECT_EQ(fairy.EvolutionInfo(),
                  "Current tier is " + CDouble(c.rounded).ToString() +
                      ".\nYou can evolve it by 1 tier if the base magic growth is at least " +
                      CDouble(c.growth).GuiText() + ".\nEvolving your creature costs " +
                      CDouble(c.medals).GuiText() + " cooking medals. " + c.effect);
    }
}

TEST(FairyTest, SkillTextsShowTheStrengthOfEachSkill) {
    Fairy fairy;
    fairy.Magic = 450;  // a boost of 4.5
    // The left text carries the current strength, the right one describes the skill without it.
    // From 4.5, Mascot shows 4.5 / 2 + 25 = 27.25, Magic 2.25, and Combination 1.125 rounded to
    // 1.13. Secret, Defender and Medals do not show the boost. The value 11 lies just past Medals
    // and must give two empty texts.
    const struct {
        FairySkill skill;
        const char* now;
        const char* base;
    } cases[] = {
        {FairySkill::None, "This skill is not unlocked yet.", "This skill is not unlocked yet."},
        {FairySkill::Training, "This skill boosts your training speed by 4.5%",
         "This fairy has a skill to boost your training speed by a percentage depending on its magic."},
        {FairySkill::Research, "This skill boosts your research speed by 4.5%",
         "This fairy has a skill to boost your research speed by a percentage depending on its magic."},
        {FairySkill::Battle, "This skill will increase the points you gain in cooking battles by 4.5%",
         "This fairy has a skill which increases the points you receive in Cooking Duels by a percentage "
         "depending on its magic."},
        {FairySkill::Pupil, "This skill will increase the multipliers your pupil will gain by 4.5%",
         "This fairy has a skill to increase the multipliers your Pupil will receive after you retire by a "
         "percentage depending on its magic."},
        {FairySkill::Mascot,
         "This skill will increase sell prices in the restaurant to set it as a mascot by 27.25% without "
         "decreasing the sell speed.\nThis will also make it possible to meditade at half speed while being "
         "a "
         "mascot.",
         "Her skill will boost the sell speed in the restaurant it is set as a mascot by a percentage "
         "depending "
         "on its magic. It will also enable meditation as a mascot."},
        {FairySkill::Secret,
         "This skill will increase your total secrets by 2 + 2 * evolutions for each feeding.",
         "Its skill will increase the secrets of the dishes you feed her by one."},
        {FairySkill::Defender,
         "This skill will automatically defend all incoming manipulation, taunts and demotivation attacks in "
         "cooking battles. (unique)",
         "Its skill will automatically defend all incoming manipulation, taunts and demotivation attacks in "
         "cooking battles (unique)."},
        {FairySkill::Combination,
         "This skill will increase the effect of combinations in your dishes by 1.13%",
         "Its skill will increase the effect of combinations in your dishes by a percentage depending on its "
         "magic."},
        {FairySkill::Magic, "This skill will increase the magic gain of all your creatures by 2.25%",
         "Its skill will increase the magic gain of all your creatures by a percentage depending on its "
         "magic."},
        {FairySkill::Medals, "This skill will give you one cooking medal after feeding (unique).",
         "Its skill will give you one cooking medal after feeding (unique)."},
        {static_cast<FairySkill>(11), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.skill));
        EXPECT_EQ(fairy.SkillDescription(c.skill), c.now);
        EXPECT_EQ(fairy.BaseSkillDescription(c.skill), c.base);
    }
}

TEST(FairyTest, DisplaysShowTheCycleTheFoodStoreAndTheLevel) {
    Fairy fairy;
    fairy.Level = 2;
    fairy.Experience = 1500;
    fairy.CurrentMeditationTime = 750;
    fairy.FeedCoolDown = 75600000;  // 21 of 24 hours
    // The cycle lasts 2000 ms: 750 / 2000 = 0.375.
    EXPECT_FLOAT_EQ(fairy.ProgressMeditation(), 0.375f);
    // The text cuts the fraction off, so 37.5 becomes 37 and not 38. The hunger text below keeps
    // two decimals instead.
    EXPECT_EQ(fairy.PercentTextMeditation(), "37%");
    EXPECT_FLOAT_EQ(fairy.ProgressHunger(), 0.875f);
    EXPECT_EQ(fairy.PercentTextHunger(), "87.50%");
    // FeedCoolDown counts the time already passed: 86400000 - 75600000 leaves 10800000, three
    // hours.
    EXPECT_EQ(fairy.HungerTimeLeft(), CDouble(10800000));
    EXPECT_EQ(fairy.ExpToNextLevel(), CDouble(2000));
    EXPECT_EQ(fairy.TotalExpUsed(), CDouble(1000));
    // The bar is 1500 / 2000, experience over the next threshold; the 1000 of TotalExpUsed is not
    // subtracted.
    EXPECT_FLOAT_EQ(fairy.ProgressLevel(), 0.75f);
    EXPECT_EQ(fairy.PercentTextLevel(), "75%");
    EXPECT_EQ(fairy.TotalMagicGrowth(), CDouble(0)) << "no growth yet";
    fairy.MagicGrowth = 40;
    // At level 2 the factor is 1.2, and 1.2 x 40 = 48.
    EXPECT_EQ(fairy.TotalMagicGrowth(), CDouble(48)) << "(1 + 0.1 x level) x growth";

    // A damaged record can hold level 0: its bar is empty instead of a division by zero every frame.
    fairy.Level = 0;
    // Experience is still 1500 here. The exact comparison also catches an infinite or NaN result,
    // because neither equals 0.
    EXPECT_EQ(fairy.ProgressLevel(), 0.0f);
    EXPECT_EQ(fairy.PercentTextLevel(), "0%");
}

TEST(FairyTest, ThePictureShowsTheKindAndEveryOtherTier) {
    // The number at the end of the path is the tier halved without remainder, plus 1, and at most
    // 3. Tier 3 gives 3 / 2 + 1 = 2 and tier 5 gives 3, while tier 7 would give 4 and is held at
    // 3. The name before it depends on the kind alone.
    const struct {
        FairyType type;
        double evolution;
        const char* path;
    } cases[] = {
        {FairyType::Light, 0, "Images/Fairies/fairy_light1"},
        {FairyType::Light, 1, "Images/Fairies/fairy_light1"},
        {FairyType::Light, 2, "Images/Fairies/fairy_light2"},
        {FairyType::Fire, 3, "Images/Fairies/fairy_fire2"},
        {FairyType::Dark, 4, "Images/Fairies/fairy_dark3"},
        {FairyType::Cat, 0, "Images/Fairies/cat_black1"},
        {FairyType::Dragon, 2, "Images/Fairies/dragon_light2"},
        {FairyType::Plant, 7, "Images/Fairies/plant3"},
        {FairyType::Robo, 0, "Images/Fairies/robo1"},
        {FairyType::Mushroom, 5, "Images/Fairies/mushroom_red3"},
    };
    for (const auto& c : cases) {
        Fairy fairy;
        fairy.Type = c.type;
        fairy.Evolution = c.evolution;
        EXPECT_EQ(fairy.ImagePath(), c.path);
    }
}

TEST(FairyTest, ToStringNamesKindLevelAndGrowth) {
    Fairy fairy;
    fairy.Type = FairyType::Mushroom;
    fairy.Level = 3;
    fairy.MagicGrowth = 42;
    // The text starts with the kind, not with Name, which is left unset here.
    EXPECT_EQ(fairy.ToString(), "Mushroom, Level 3, Growth: 42");
}

}  // namespace
