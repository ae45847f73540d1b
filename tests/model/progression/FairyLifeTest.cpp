// A fairy's life on one game: unlocked, fed, poisoned, meditating and levelling in steps of any length,
// evolved, and placed as a restaurant's mascot.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Theme.h"
#include "model/progression/Fairy.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/ShownText.h"

namespace {

constexpr double kHourMs = 3600000;
constexpr double kFullStoreMs = 24 * kHourMs;

// An ingredient made by hand: 100 g at the lowest quality and freshness (20).
std::shared_ptr<Ingredient> Portion(Ingredients type) {
    auto ingredient = std::make_shared<Ingredient>();
    ingredient->Type = type;
    ingredient->Name = ToString(type);
    ingredient->WeightGram = 100;
    ingredient->Count = 1;
    ingredient->Quality = 20;
    ingredient->Fresh = 20;
    return ingredient;
}

// The running game with the ten fairies, the themes and a map of twelve areas whose first is the
// player's. The Water Fairy (skill Research, wish Rice) lives through the tests.
class FairyLifeTest : public testing::Test {
protected:
    FairyLifeTest() {
        state.Themes = Theme::Initial();
        for (int i = 0; i < 12; ++i) {
            auto area = std::make_shared<Area>();
            area->index = i + 1;
            state.Areas->AllAreas.push_back(area);
        }
        state.Areas->AllAreas.front()->IsPlayerProperty = true;
    }

    // An unlocked fairy with a full food store that meditates from the next step on.
    static void ReadyToMeditate(Fairy& fairy, double growth) {
        fairy.IsUnlocked = true;
        fairy.MagicGrowth = growth;
        fairy.FeedCoolDown = kFullStoreMs;
        fairy.IsMeditating = true;
    }

    // A dish of `theme`; `withRice` adds a rice portion, so that the dish has a quality (12), and
    // `mandragoras` portions of Mandragora.
    static Recipe Dish(Themes theme, bool withRice = false, int mandragoras = 0) {
        Recipe dish;
        dish.Name = "Rice bowl";
        dish.Theme = theme;
        if (withRice) dish.Ingredients->push_back(Portion(Ingredients::Rice));
        for (int i = 0; i < mandragoras; ++i)
            dish.Ingredients->push_back(Portion(Ingredients::Mandragora));
        return dish;
    }

    // Gives the state the ten fairies, for the members that refer to one of them.
    static std::vector<std::shared_ptr<Fairy>>& TenFairies(GameState& state) {
        state.Fairies = Fairy::Initial();
        return state.Fairies;
    }

    Fairy& Kind(FairyType type) {
        for (const auto& fairy : state.Fairies) {
            if (fairy->Type == type) return *fairy;
        }
        throw std::logic_error("no fairy of that kind");
    }

    ScopedGame game;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
    GameState& state = *App::State;
    Fairy& water = *TenFairies(state)[1];
};

TEST_F(FairyLifeTest, UnlockingSpendsOneMagicTokenAndALockedFairyStandsStill) {
    water.FeedCoolDown = 5 * kHourMs;
    water.IsMeditating = true;
    water.CurrentMeditationTime = 100;
    water.UpdateDuration(10000, nullptr);
    EXPECT_EQ(water.FeedCoolDown, CDouble(5 * kHourMs)) << "a locked fairy's food does not go down";
    EXPECT_EQ(water.CurrentMeditationTime, CDouble(100));
    EXPECT_EQ(water.Magic, CDouble(0));

    water.Unlock(*state.Upgrades);
    EXPECT_FALSE(water.IsUnlocked) << "no token";
    state.Upgrades->MagicTokens = 2;
    water.Unlock(*state.Upgrades);
    EXPECT_TRUE(water.IsUnlocked);
    EXPECT_EQ(state.Upgrades->MagicTokens, CDouble(1));
}

TEST_F(FairyLifeTest, FeedingIsAcceptedWithTwentyOneHoursStoredAndRefusedOneMillisecondMore) {
    water.IsUnlocked = true;
    random->ints = {9};
    Recipe dish = Dish(Themes::Rice);

    water.FeedCoolDown = 21 * kHourMs + 1;
    EXPECT_FALSE(water.CanBeFed());
    EXPECT_EQ(water.Feed(state, dish, true), "Water Fairy is not hungry yet.");
    EXPECT_EQ(UiMain::PendingToast, "Water Fairy is not hungry yet.");
    EXPECT_EQ(water.FeedCoolDown, CDouble(21 * kHourMs + 1));
    EXPECT_EQ(water.MagicGrowth, CDouble(1));
    EXPECT_EQ(water.WantedDish, Themes::Rice);
    EXPECT_TRUE(random->intCalls.empty()) << "no new wish";
    EXPECT_EQ(state.Statistic->FairyFeedsInTimer, CDouble(0));

    UiMain::PendingToast.clear();
    water.FeedCoolDown = 21 * kHourMs;
    EXPECT_TRUE(water.CanBeFed());
    const std::string text = water.Feed(state, dish, true);
    // Liked (the wish is Rice), no Mandragora, no quality, combination or research: 1 + 1.
    EXPECT_EQ(text,
              "Water Fairy ate your Rice bowl.\nWater Fairy really liked it!\nHer magic growth was "
              "increased by 2. \n");
    EXPECT_EQ(UiMain::PendingToast, text);
    EXPECT_EQ(water.FeedCoolDown, CDouble(kFullStoreMs));
    EXPECT_EQ(water.MagicGrowth, CDouble(3));
    EXPECT_EQ(water.WantedDish, Themes::Meat);
    ASSERT_EQ(random->intCalls.size(), 1u);
    EXPECT_EQ(random->intCalls[0], std::make_pair(1, 13)) << "Drink to Vegetarian";
    EXPECT_EQ(state.Statistic->FairyFeedsInTimer, CDouble(1));
    EXPECT_EQ(state.Statistic->WeeklyFairyFeeds, CDouble(1));
    EXPECT_EQ(state.Statistic->FairyGoodFeedsInTimer, CDouble(1));

    // Feeding every hungry fairy at once collects the texts instead of showing each.
    UiMain::PendingToast.clear();
    water.FeedCoolDown = 0;
    EXPECT_EQ(water.Feed(state, dish, false).rfind("Water Fairy ate your Rice bowl.\n", 0), 0u);
    EXPECT_EQ(UiMain::PendingToast, "");
    EXPECT_EQ(state.Statistic->FairyGoodFeedsInTimer, CDouble(1)) << "the wish was Meat";
}

TEST_F(FairyLifeTest, GrowthAddsTheWishTheWantedThemesResearchAndTheDishsQualityAndCombination) {
    const struct {
        const char* what;
        Themes theme;
        double riceResearch;     // level of the wanted theme (Rice)
        double qualityResearch;  // the dish's own quality research
        double combiBonus;
        double growth;
    } cases[] = {
        // A dish of one portion has a quality of 10 + 10 x 20 / 100 = 12: 0.12 growth.
        {"not wanted", Themes::Egg, 0, 0, 0, 1.12},
        {"wanted", Themes::Rice, 0, 0, 0, 2.12},
        {"the wanted theme's research counts for any dish", Themes::Egg, 500, 0, 0, 1.62},
        {"research counts up to 1", Themes::Rice, 3000, 0, 0, 3.12},
        {"quality 110", Themes::Rice, 0, 490, 0, 3.1},
        {"quality counts up to 2", Themes::Rice, 0, 5000, 0, 4},
        {"combination 150", Themes::Rice, 0, 0, 150, 2.62},
        {"combination counts up to 1", Themes::Rice, 0, 0, 900, 3.12},
    };
    water.IsUnlocked = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        water.FeedCoolDown = 0;
        water.MagicGrowth = 1;
        water.WantedDish = Themes::Rice;
        state.Themes[static_cast<size_t>(Themes::Rice) - 1]->Research->Level = c.riceResearch;
        Recipe dish = Dish(c.theme, true);
        dish.QualityResearch->Level = c.qualityResearch;
        dish.CombiBonus = c.combiBonus;
        water.Feed(state, dish, false);
        EXPECT_EQ(water.MagicGrowth, CDouble(1 + c.growth));
    }
}

TEST_F(FairyLifeTest, MandragoraPoisonsAndNegativeGrowthMeditatesIntoNegativeMagic) {
    water.IsUnlocked = true;
    Recipe dish = Dish(Themes::Rice, false, 2);
    const std::string text = water.Feed(state, dish, false);
    // Liked, two Mandragora and their quality: 2 - 10 + 0.12.
    EXPECT_EQ(water.MagicGrowth, CDouble(1 - 7.88));
    EXPECT_EQ(text,
              "Water Fairy ate your Rice bowl.\nWater Fairy really liked it!\nReceived food poisoning "
              "which reduced the growth by 5...\nHer magic growth was increased by -7.88. \n");

    water.UpdateDuration(1, nullptr);  // fed: meditates from the next step on
    ASSERT_TRUE(water.IsMeditating);
    water.UpdateDuration(20000, nullptr);
    // Ten cycles of (1 + 0.1) x -6.88: the magic and the skill turn negative, and stay so.
    EXPECT_EQ(water.Magic, CDouble(-75.68));
    EXPECT_EQ(water.Experience, CDouble(-75.68));
    EXPECT_EQ(water.Level, CDouble(1));
    EXPECT_NEAR(water.SkillBoost(FairySkill::Research).Value(), -0.7568, 1e-9);
    // Only the sum of the fairies' boosts is clamped at 0.
    EXPECT_EQ(state.FairyBoost(FairySkill::Research), CDouble(0));
    auto helper = std::make_shared<Fairy>();
    helper->IsUnlocked = true;
    helper->Skill1 = FairySkill::Research;
    helper->Magic = 400;
    state.Fairies.push_back(helper);
    EXPECT_NEAR(state.FairyBoost(FairySkill::Research).Value(), 4 - 0.7568, 1e-9);
}

TEST_F(FairyLifeTest, ANewWishIsDrawnAndCurryWaitsForTheTwelfthArea) {
    const struct {
        const char* what;
        int draw;
        size_t areas;
        bool twelfthOwned;
        Themes wish;
    } cases[] = {
        {"Drink", 1, 12, false, Themes::Drink},
        {"Vegetarian", 12, 12, false, Themes::Vegetarian},
        {"Curry once the twelfth area is the player's", 3, 12, true, Themes::Curry},
        {"else Rice", 3, 12, false, Themes::Rice},
        {"a map of eleven areas has no twelfth", 3, 11, false, Themes::Rice},
        {"nor has an empty one", 3, 0, false, Themes::Rice},
    };
    water.IsUnlocked = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& areas = state.Areas->AllAreas;
        areas.resize(c.areas);
        areas.shrink_to_fit();  // nothing readable past the last area
        if (c.areas == 12) areas[11]->IsPlayerProperty = c.twelfthOwned;
        random->ints = {c.draw};
        water.FeedCoolDown = 0;
        Recipe dish = Dish(Themes::Egg);
        water.Feed(state, dish, false);
        EXPECT_EQ(water.WantedDish, c.wish);
        while (areas.size() < 12)
            areas.push_back(std::make_shared<Area>());
    }
}

TEST_F(FairyLifeTest, TheDragonPaysMedalsAndASecretSkillInAnySlotPaysSecrets) {
    Fairy& dragon = Kind(FairyType::Dragon);
    dragon.IsUnlocked = true;
    Recipe dish = Dish(Themes::Rice);
    const struct {
        double completedCCs;
        double medals;  // 1 + CCs / 10, halves to even
    } medalCases[] = {{0, 1}, {15, 2}, {25, 4}, {31, 4}};
    for (const auto& c : medalCases) {
        SCOPED_TRACE(c.completedCCs);
        state.Statistic->CompletedCCs = c.completedCCs;
        state.Upgrades->CookingMedals = 10;
        dragon.FeedCoolDown = 0;
        dragon.WantedDish = Themes::Rice;
        const std::string text = dragon.Feed(state, dish, false);
        EXPECT_EQ(state.Upgrades->CookingMedals, CDouble(10 + c.medals));
        EXPECT_EQ(text,
                  "Golden Dragon ate your Rice bowl.\nGolden Dragon really liked it!\nHer magic growth "
                  "was increased by 2. \nYou also received " +
                      CDouble(c.medals).ToString() + " x cooking medal!\n");
    }
    // Medals act only as the first skill.
    water.IsUnlocked = true;
    water.Skill2 = FairySkill::Medals;
    state.Upgrades->CookingMedals = 0;
    water.Feed(state, dish, false);
    EXPECT_EQ(state.Upgrades->CookingMedals, CDouble(0));

    auto recipe = std::make_shared<Recipe>();
    state.Recipes = {recipe};
    state.Statistic->SecretsGainedTotal = 0;
    Fairy& cat = Kind(FairyType::Cat);
    cat.IsUnlocked = true;
    cat.Evolution = 1;
    const std::string catText = cat.Feed(state, dish, false);
    EXPECT_EQ(state.Statistic->SecretsGainedTotal, CDouble(4)) << "2 + 2 x the tier";
    EXPECT_NE(catText.find("\nYour total secrets also increased by 4!\n"), std::string::npos) << catText;
    EXPECT_EQ(recipe->Secrets, CDouble(4.0 / 13)) << "the secrets are shared out again";

    water.FeedCoolDown = 0;
    water.Skill3 = FairySkill::Secret;
    water.Feed(state, dish, false);
    EXPECT_EQ(state.Statistic->SecretsGainedTotal, CDouble(6)) << "the third slot counts as well";
}

TEST_F(FairyLifeTest, ALevelUpTakesOneStepOrIsSolvedForWhenTheSurplusIsLarge) {
    const struct {
        double level;
        double experience;
        double newLevel;
        double left;
        const char* log;
    } cases[] = {
        {1, 1000, 1, 1000, ""},
        {1, 1001, 2, 1, "Water Fairy meditated for 0 magic. She gained 1 levels!\n"},
        {1, 2000, 2, 1000, "Water Fairy meditated for 0 magic. She gained 1 levels!\n"},
        // sqrt(3000 / 1000) x sqrt(2) = 2.449: level 2 and 0.449 of its 2000.
        {1, 3000, 2, 898.98, "Water Fairy meditated for 0 magic. She gained 1 levels!\n"},
        // 3000 used for levels 1 and 2: sqrt(13) x sqrt(2) = 5.099: level 5 and 0.099 of its 5000.
        {3, 10000, 5, 495.1, "Water Fairy meditated for 0 magic. She gained 2 levels!\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        ReadyToMeditate(water, 0);  // a cycle gains nothing: the experience given decides
        water.Level = c.level;
        water.Experience = c.experience;
        std::string log;
        water.UpdateDuration(2000, &log);
        EXPECT_EQ(water.Level, CDouble(c.newLevel));
        EXPECT_EQ(water.Experience, CDouble(c.left));
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(FairyLifeTest, OneLongStepAndManyShortStepsReachTheSameLevel) {
    auto twin = std::make_shared<Fairy>(water);
    state.Fairies.push_back(twin);
    ReadyToMeditate(water, 10);
    ReadyToMeditate(*twin, 10);

    // 900000 ms: 450 cycles credited at level 1 (11 magic each), then solved for the level reached.
    std::string log;
    water.UpdateDuration(900000, &log);
    EXPECT_EQ(water.Magic, CDouble(4950));
    EXPECT_EQ(water.Level, CDouble(3));
    EXPECT_EQ(water.Experience, CDouble(439.28));
    EXPECT_EQ(log, "Water Fairy meditated for " + CDouble(4950).GuiText() + " magic. She gained 2 levels!\n");
    EXPECT_EQ(water.CurrentMeditationTime, CDouble(0));

    // The live step: a cycle every 40 steps, each at the magic of the level it is in.
    std::string shortLog;
    for (int i = 0; i < 18000; ++i)
        twin->UpdateDuration(50, &shortLog);
    EXPECT_EQ(twin->Level, CDouble(3));
    EXPECT_EQ(twin->Experience, CDouble(2501));
    EXPECT_EQ(twin->Magic, CDouble(5501));
    EXPECT_EQ(twin->FeedCoolDown, water.FeedCoolDown);
    EXPECT_EQ(shortLog,
              "Water Fairy meditated for 11 magic. She gained 1 levels!\n"
              "Water Fairy meditated for 12 magic. She gained 1 levels!\n")
        << "single cycles report only their level-ups";
}

TEST_F(FairyLifeTest, AStepCreditsItsWholeCyclesWithTheMagicFairiesFactorAndDropsTheRest) {
    Fairy& mushroom = Kind(FairyType::Mushroom);
    mushroom.IsUnlocked = true;
    mushroom.Magic = 400;  // a Magic skill of 4 / 2 = 2 %
    const struct {
        double evolution;
        double cycles;  // of 2000, 1500 or 1000 ms in 15000 ms
    } cases[] = {{0, 7}, {1, 10}, {2, 10}, {3, 15}, {6, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.evolution);
        ReadyToMeditate(water, 10);
        water.Magic = 0;
        water.Experience = 0;
        water.Evolution = c.evolution;
        std::string log;
        water.UpdateDuration(15000, &log);
        const CDouble gain = CDouble(c.cycles * 11 * 1.02);
        EXPECT_EQ(water.Magic, gain);
        EXPECT_EQ(log, "Water Fairy meditated for " + gain.GuiText() + " magic.\n");
        EXPECT_EQ(water.CurrentMeditationTime, CDouble(0)) << "the unfinished cycle is dropped";
        EXPECT_EQ(water.FeedCoolDown, CDouble(kFullStoreMs - 15000));
    }
    EXPECT_EQ(CDouble(7 * 11 * 1.02).GuiText(), "79");
}

TEST_F(FairyLifeTest, MeditationFollowsTheFoodStore) {
    water.IsUnlocked = true;
    water.UpdateDuration(50, nullptr);
    EXPECT_FALSE(water.IsMeditating) << "nothing stored";

    water.FeedCoolDown = 3000;
    water.UpdateDuration(50, nullptr);
    EXPECT_TRUE(water.IsMeditating) << "from the step after the feeding";
    EXPECT_EQ(water.CurrentMeditationTime, CDouble(0)) << "not yet in that step";
    water.UpdateDuration(1000, nullptr);
    EXPECT_EQ(water.CurrentMeditationTime, CDouble(1000));
    water.UpdateDuration(5000, nullptr);
    EXPECT_EQ(water.FeedCoolDown, CDouble(0)) << "the store never goes below empty";
    EXPECT_FALSE(water.IsMeditating);
    EXPECT_EQ(water.Magic, CDouble(1.1))
        << "the last step meditated while the food lasted, 1950 of its 5000 ms: one cycle";
}

// Six hours away with an hour of food: the fairy meditates the hour its food lasts, in one step as in
// live steps. (The long step credits the whole hour at the growth of its first level, where live play
// levels up within it.)
TEST_F(FairyLifeTest, ALongStepMeditatesOnlyWhileTheFoodLasts) {
    const struct {
        const char* name;
        bool mascot;  // with the Mascot skill: half speed
    } cases[] = {{"a fairy", false}, {"a mascot", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prepare = [&](Fairy& fairy) {
            ReadyToMeditate(fairy, 50);
            fairy.FeedCoolDown = kHourMs;
            fairy.Magic = 0;
            fairy.Experience = 0;
            fairy.Level = 1;
            fairy.CurrentMeditationTime = 0;
            fairy.MascotInArea = c.mascot ? 1 : 0;
            fairy.Skill1 = c.mascot ? FairySkill::Mascot : FairySkill::Research;
        };
        Fairy sixHours = water;
        Fairy oneHour = water;
        Fairy live = water;
        for (Fairy* fairy : {&sixHours, &oneHour, &live})
            prepare(*fairy);
        sixHours.UpdateDuration(6 * kHourMs, nullptr);
        oneHour.UpdateDuration(kHourMs, nullptr);
        for (int i = 0; i < 6 * 72000; ++i)
            live.UpdateDuration(50, nullptr);

        const double cycles = (c.mascot ? 0.5 : 1) * kHourMs / 2000;
        EXPECT_EQ(oneHour.Magic, CDouble(cycles * 1.1 * 50));
        EXPECT_EQ(sixHours.Magic, oneHour.Magic) << "the food ran out after an hour";
        EXPECT_LE(sixHours.Magic.Value(), live.Magic.Value());
        for (const Fairy* fairy : {&sixHours, &live}) {
            EXPECT_EQ(fairy->FeedCoolDown, CDouble(0));
            EXPECT_FALSE(fairy->IsMeditating);
        }
    }
}

TEST_F(FairyLifeTest, EvolvingNeedsGrowthAndMedalsAndChangesTheCycleAndThePicture) {
    ReadyToMeditate(water, 299);
    state.Upgrades->CookingMedals = 100;
    state.Upgrades->TotalGainedCookingMedals = 100;
    water.Evolve(state);
    EXPECT_EQ(water.Evolution, CDouble(0)) << "growth 300 needed";
    EXPECT_EQ(water.ImagePath(), "Images/Fairies/fairy_water1");

    water.MagicGrowth = 300;
    state.Upgrades->CookingMedals = 14;
    water.Evolve(state);
    EXPECT_EQ(water.Evolution, CDouble(0)) << "15 medals needed";

    state.Upgrades->CookingMedals = 15;
    water.Evolve(state);
    EXPECT_EQ(water.Evolution, CDouble(1));
    EXPECT_EQ(state.Upgrades->CookingMedals, CDouble(0));
    EXPECT_EQ(state.Upgrades->TotalGainedCookingMedals, CDouble(100)) << "spending is no loss of gains";
    water.UpdateDuration(1500, nullptr);
    EXPECT_EQ(water.Magic, CDouble(330)) << "one cycle of 1500 ms at 1.1 x 300";
    EXPECT_EQ(water.ImagePath(), "Images/Fairies/fairy_water1");

    water.MagicGrowth = 1000;
    state.Upgrades->CookingMedals = 35;
    EXPECT_TRUE(water.CanGetEvolutionSkill());
    water.Evolve(state);
    water.Skill2 = FairySkill::Battle;  // the skill the player picks
    EXPECT_EQ(water.Evolution, CDouble(2));
    EXPECT_EQ(water.ImagePath(), "Images/Fairies/fairy_water2");
}

TEST_F(FairyLifeTest, AMascotMeditatesOnlyWithTheMascotSkillAndThenAtHalfSpeed) {
    ReadyToMeditate(water, 10);
    const auto& area = state.Areas->AllAreas.front();
    // Placed as the screens place it: both sides of the link.
    water.MascotInArea = 1;
    area->Restaurant->FairyMascot = state.Fairies[1];
    water.SetMascotMulti();
    EXPECT_EQ(water.MascotMulti, CDouble(1.25));
    EXPECT_EQ(water.MascotBoost(), CDouble(25));

    water.UpdateDuration(2000, nullptr);
    EXPECT_EQ(water.Magic, CDouble(11)) << "it was meditating when the step began";
    EXPECT_FALSE(water.IsMeditating) << "a mascot without the skill stops, fed as it is";
    water.UpdateDuration(20000, nullptr);
    EXPECT_EQ(water.Magic, CDouble(11));

    water.Skill2 = FairySkill::Mascot;
    water.UpdateDuration(50, nullptr);
    ASSERT_TRUE(water.IsMeditating);
    water.UpdateDuration(2000, nullptr);
    EXPECT_EQ(water.CurrentMeditationTime, CDouble(1000)) << "half speed";
    water.UpdateDuration(2000, nullptr);
    EXPECT_EQ(water.Magic, CDouble(22));

    // Very negative magic makes the mascot skill worth less than any mascot; it is not clamped.
    water.Magic = -10000;
    water.SetMascotMulti();
    EXPECT_EQ(water.MascotMulti, CDouble(0.75));
    EXPECT_EQ(water.MascotBoost(), CDouble(-25));

    // Removed: full speed again.
    water.MascotInArea = 0;
    area->Restaurant->FairyMascot = nullptr;
    water.UpdateDuration(2000, nullptr);
    EXPECT_EQ(water.Magic, CDouble(-10000 + 11));
}

}  // namespace

// The player names fairies and recipes, so a name of markup shows as typed in every text the fairy's
// life composes for a toast or the offline report.
TEST_F(FairyLifeTest, NamesOfMarkupShowAsTypedInTheFeedingTextsAndTheMeditationLog) {
    water.Name = "<size=300>Nia";
    water.IsUnlocked = true;
    random->ints = {9};
    Recipe dish = Dish(Themes::Rice);
    dish.Name = "<color=#00000000>Stew";

    water.FeedCoolDown = 21 * kHourMs + 1;
    EXPECT_EQ(ShownPlain(water.Feed(state, dish, true)), "<size=300>Nia is not hungry yet.");
    EXPECT_EQ(ShownPlain(UiMain::PendingToast), "<size=300>Nia is not hungry yet.");

    water.FeedCoolDown = 21 * kHourMs;
    const std::string fed = ShownPlain(water.Feed(state, dish, true));
    EXPECT_EQ(fed.rfind("<size=300>Nia ate your <color=#00000000>Stew.\n<size=300>Nia really liked it!", 0),
              0u)
        << fed;

    ReadyToMeditate(water, 50);
    std::string log;
    water.UpdateDuration(kHourMs, &log);
    EXPECT_EQ(ShownPlain(log).rfind("<size=300>Nia meditated for ", 0), 0u) << log;
}
