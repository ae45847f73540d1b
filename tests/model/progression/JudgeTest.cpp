/*
 * Checks how a Judge turns a cooking duel into scores. GetScore adds presentation and quality,
 * multiplies the sum by the taste, weight, research, pairing and stats factors, and leaves a
 * readable breakdown in the judge. SetScoreAfterBattle does this for both cooks and stores the two
 * results. Most tests start from the same JudgedDuel, change one input and read one factor back
 * from the breakdown, so a failure points to a single rule. The rest cover the judge's description
 * and the random drawing of a panel.
 */
#include "model/progression/Judge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cooking/Names.h"
#include "model/progression/CookingBattle.h"
#include "tests/model/progression/DuelFixtures.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"

namespace {

// A duel of theme Rice between two cooks of even stats 10, each cooking one plain portion of 250 g
// (quality 60, theme Rice) arranged to level 10; the judge looks at presentation by half, quality by
// 40 % and has no taste preference or pairing emphasis.
struct JudgedDuel {
    JudgedDuel() {
        battle.Theme = Themes::Rice;
        battle.Player = EvenCook("Player", 10);
        battle.CPU = EvenCook("Rival", 10);
        // PlainDish is called once per cook, so a test can change the player's dish and leave the
        // rival's as a reference.
        for (const auto& cook : {battle.Player, battle.CPU}) {
            cook->PresentationLevel = 10;
            cook->CookingDish =
                PlainDish("Plain rice", Themes::Rice, {PlainPortion(Ingredients::Rice, 250, 1)});
        }
        judge.Looks = 50;
        judge.Quality = 40;
    }

    Recipe& PlayerDish() { return *battle.Player->CookingDish; }
    // Needs at least one ingredient: front() on an empty list is undefined, so do not call this
    // after clearing the dish.
    Ingredient& PlayerPortion() { return *PlayerDish().Ingredients->front(); }

    // The player's factor named `name` in the breakdown ("weight multi"), as written there.
    std::string Factor(const std::string& name) {
        // The breakdown is a by-product of scoring, so it has to be computed anew before it is
        // read. The argument true selects the player's side.
        judge.GetScore(battle, *battle.Player, *battle.CPU, true);
        const std::string& info = judge.ScoreInfoPlayer;
        const size_t at = info.find(name + ": ");
        if (at == std::string::npos) return "missing";
        // Skips the name and the ": " behind it, so the result begins at the number.
        const size_t start = at + name.size() + 2;
        // The last factor has no comma behind it. find then returns npos, the length becomes huge,
        // and substr stops at the end of the text, which is how "stats multi" is read.
        return info.substr(start, info.find(',', start) - start);
    }

    // Must stay the first member. Members are built in this order and destroyed in reverse, so the
    // game state exists before the battle and the judge and outlives both.
    ScopedGame game;
    CookingBattle battle;
    Judge judge;
};

TEST(JudgeTest, TheScoreMultipliesEveryFactorOfTheBreakdown) {
    JudgedDuel duel;
    // presentation 10 x 1 x 50 / 100 = 5; quality (10 + 10 x 60 / 100) x 40 / 100 x 10 = 64; weight 0.6
    // for 250 g; the stats of two even cooks 1 + 1/2 + 1/3 + 1 + 1 + 1 = 29/6.
    const CDouble score = duel.judge.GetScore(duel.battle, *duel.battle.Player, *duel.battle.CPU, true);
    // Presentation and quality are added, 5 + 64 = 69, and the remaining factors multiply that
    // sum: 69 x 0.6 x 29 / 6 = 200.1.
    EXPECT_NEAR(score.Value(), 69 * 0.6 * 29.0 / 6.0, 1e-9);
    // The text rounds, 4.8333 to 4.83, while the score above uses the full value. Factor looks
    // these labels up by their exact spelling, so a renamed label makes it return "missing".
    EXPECT_EQ(
        duel.judge.ScoreInfoPlayer,
        "Presentation: 5, quality multi: 64, sweet multi: 1, spicy multi: 1, salty multi: 1, sour multi: 1, "
        "bitter multi: 1, taste multi: 1, weight multi: 0.6, research multi: 1, combinaton multi: 1, "
        "stats multi: 4.83");
    // Scoring the player must not touch the rival's breakdown.
    EXPECT_EQ(duel.judge.ScoreInfoCPU, "");
}

TEST(JudgeTest, TastePreferencesResearchAndPairingEmphasisScaleTheScore) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; one that
        // captured a variable would not convert to it.
        void (*set)(JudgedDuel&);
        const char* factor;
        const char* expected;
    };
    // A preference and a taste are both percentages, so their product is divided by 10000 and
    // added to 1: 50 x 20 gives 1.1 for sweet and -50 x 40 gives 0.8 for sour. Pairings follow the
    // same pattern, 50 x 40 giving 1.2. Bitterness needs no preference: it costs what exceeds the
    // sweetness, 1 - (30 - 20) / 100 = 0.9, held between 0.5 and 1.
    const Case cases[] = {
        {"a sweet tooth likes 20 sweetness",
         [](JudgedDuel& d) { d.judge.Sweet = 50, d.PlayerPortion().sweet = 20; }, "sweet multi", "1.1"},
        // Spiciness counts three times its mean: 15.
        {"a judge who hates spice", [](JudgedDuel& d) { d.judge.Spicy = -100, d.PlayerPortion().spicy = 5; },
         "spicy multi", "0.85"},
        {"salt", [](JudgedDuel& d) { d.judge.Salty = 99, d.PlayerPortion().salty = 10; }, "salty multi",
         "1.1"},
        {"sourness", [](JudgedDuel& d) { d.judge.Sour = -50, d.PlayerPortion().sour = 40; }, "sour multi",
         "0.8"},
        {"bitterness beyond the sweetness",
         [](JudgedDuel& d) { d.PlayerPortion().bitter = 30, d.PlayerPortion().sweet = 20; }, "bitter multi",
         "0.9"},
        {"bitterness is clamped at a half", [](JudgedDuel& d) { d.PlayerPortion().bitter = 80; },
         "bitter multi", "0.5"},
        {"sweetness beyond the bitterness is clamped at 1",
         [](JudgedDuel& d) { d.PlayerPortion().sweet = 40; }, "bitter multi", "1"},
        {"a tastier dish", [](JudgedDuel& d) { d.PlayerPortion().taste = 30; }, "taste multi", "2"},
        {"quality research", [](JudgedDuel& d) { d.PlayerDish().QualityResearch->Level = 25; },
         "research multi", "1.25"},
        {"pairings weigh with the judge's emphasis",
         [](JudgedDuel& d) { d.judge.Combination = 50, d.PlayerDish().CombiBonus = 40; }, "combinaton multi",
         "1.2"},
        {"an opponent without stats divides by 1",
         [](JudgedDuel& d) {
             *d.battle.CPU = Cook();
             // Pointers let the loop write to the cook's own fields; iterating over the values
             // would change copies.
             for (CDouble* stat :
                  {&d.battle.Player->Precision, &d.battle.Player->Sense, &d.battle.Player->Instinct,
                   &d.battle.Player->Taste, &d.battle.Player->Idea})
                 *stat = 2;
         },
         // 2 + 2/2 + 2/3 + 2 + 2 + (0 + 3) / (0 + 3)
         "stats multi", "8.67"},
        {"speed and intelligence do not count",
         [](JudgedDuel& d) { d.battle.Player->Speed = 1000, d.battle.Player->Intelligence = 1000; },
         "stats multi", "4.83"},
    };
    for (const Case& c : cases) {
        // Each case gets a new duel, so the changes do not add up.
        JudgedDuel duel;
        c.set(duel);
        EXPECT_EQ(duel.Factor(c.factor), c.expected) << c.what;
    }
}

TEST(JudgeTest, WeightFactorFollowsTheMainTheme) {
    struct Case {
        Themes theme;
        double grams;
        const char* expected;
    };
    // The best weight depends on the theme. A dessert loses from 250 g on, a drink is best at 300
    // g, and a rice dish gets the full factor at 300 and 750 g and less on either side.
    // Neighbouring rows with equal factors, such as 200 and 250 g of rice, show that the factor
    // moves in steps and not gradually.
    const Case cases[] = {
        {Themes::Dessert, 150, "1"},   {Themes::Dessert, 250, "0.85"}, {Themes::Dessert, 600, "0.7"},
        {Themes::Dessert, 800, "0.5"}, {Themes::Drink, 150, "0.4"},    {Themes::Drink, 300, "1"},
        {Themes::Drink, 600, "0.8"},   {Themes::Drink, 800, "0.6"},    {Themes::Rice, 150, "0.4"},
        {Themes::Rice, 200, "0.6"},    {Themes::Rice, 250, "0.6"},     {Themes::Rice, 300, "1"},
        {Themes::Rice, 750, "1"},      {Themes::Rice, 800, "0.9"},     {Themes::Rice, 1200, "0.75"},
    };
    for (const Case& c : cases) {
        JudgedDuel duel;
        // With no theme set for the duel, the weight table can only come from the dish's own main
        // theme.
        duel.battle.Theme = Themes::None;
        duel.PlayerDish().Theme = c.theme;
        // The dish has a single portion, so this is the weight of the whole dish.
        duel.PlayerPortion().WeightGram = c.grams;
        EXPECT_EQ(duel.Factor("weight multi"), c.expected) << ToString(c.theme) << " " << c.grams << " g";
    }
}

TEST(JudgeTest, ThemeFitGivesAllHalfOrNothingButAlwaysTheBreakdown) {
    struct Case {
        Themes duelTheme;
        double share;
    };
    // The dish is Rice first and Fish second. Its main theme, or a duel without a theme, earns the
    // full 200.1; the secondary theme earns half, 100.05; a theme it lacks earns 0.
    const Case cases[] = {{Themes::Rice, 1}, {Themes::None, 1}, {Themes::Fish, 0.5}, {Themes::Meat, 0}};
    // This dish has no secondary theme set, so the full-share rows also show that having one costs
    // nothing.
    JudgedDuel reference;
    const CDouble full =
        reference.judge.GetScore(reference.battle, *reference.battle.Player, *reference.battle.CPU, true);
    for (const Case& c : cases) {
        JudgedDuel duel;
        duel.PlayerDish().ThemeSecondary = Themes::Fish;
        duel.battle.Theme = c.duelTheme;
        const CDouble score = duel.judge.GetScore(duel.battle, *duel.battle.Player, *duel.battle.CPU, true);
        EXPECT_NEAR(score.Value(), full.Value() * c.share, 1e-9) << ToString(c.duelTheme);
        // Even the Meat duel, which scores 0, must explain the dish. A dish without presentation
        // is treated differently: its breakdown is not written.
        EXPECT_NE(duel.judge.ScoreInfoPlayer.find("Presentation: 5"), std::string::npos)
            << ToString(c.duelTheme);
    }
}

TEST(JudgeTest, ADishWithoutPresentationScoresNothingAndKeepsTheEarlierBreakdown) {
    JudgedDuel arranged;
    arranged.judge.SetScoreAfterBattle(arranged.battle);
    // Makes sure the unchanged duel scores above zero; otherwise the zeros below would prove
    // nothing.
    ASSERT_GT(arranged.judge.ScorePlayerDish.Value(), 0);

    JudgedDuel noLevel;
    noLevel.battle.Player->PresentationLevel = 0;
    JudgedDuel noIngredients;
    noIngredients.PlayerDish().Ingredients->clear();
    for (JudgedDuel* duel : {&noLevel, &noIngredients}) {
        // Neither value can come from scoring. The 99 must be overwritten with 0, while "earlier"
        // must survive.
        duel->judge.ScorePlayerDish = 99;
        duel->judge.ScoreInfoPlayer = "earlier";
        duel->judge.SetScoreAfterBattle(duel->battle);
        EXPECT_EQ(duel->judge.ScorePlayerDish, CDouble(0));
        EXPECT_EQ(duel->judge.ScoreInfoPlayer, "earlier");
        // The rival is still scored, so the player's empty result does not end the scoring early.
        EXPECT_GT(duel->judge.ScoreCPUDish.Value(), 0);
    }
}

TEST(JudgeTest, OnlyAJohnDoeLosesAQuarterOfItsScore) {
    struct Case {
        const char* name;
        double share;
    };
    // The name is searched for anywhere and without regard to case, but both words must match:
    // "John Dorian" and "Jane Doe" keep the full score.
    const Case cases[] = {
        {"John Doe", 0.75}, {"big JOHN DOE the third", 0.75}, {"John Dorian", 1}, {"Jane Doe", 1}};
    JudgedDuel reference;
    reference.judge.SetScoreAfterBattle(reference.battle);
    for (const Case& c : cases) {
        JudgedDuel duel;
        duel.battle.CPU->SetName(c.name);
        duel.judge.SetScoreAfterBattle(duel.battle);
        EXPECT_NEAR(duel.judge.ScoreCPUDish.Value(), reference.judge.ScoreCPUDish.Value() * c.share, 1e-9)
            << c.name;
        // The rival's name must not reach the player's score, so the two values have to be exactly
        // equal.
        EXPECT_EQ(duel.judge.ScorePlayerDish, reference.judge.ScorePlayerDish) << c.name;
    }
}

TEST(JudgeTest, ScoringLendsTheDishThePairingsOfThePlayersStock) {
    JudgedDuel duel;
    // App::State is available because JudgedDuel holds a ScopedGame; the duel has to be created
    // before this line. The stock weighs 100 g against 250 g in the dishes, so the match is by
    // ingredient and not by amount.
    App::State->Ingredients = {PlainPortion(Ingredients::Rice, 100, 1)};
    const auto stockPairings = App::State->Ingredients.front()->Combinations;
    auto foreign = PlainPortion(Ingredients::Salt, 5, 1);
    const auto ownPairings = foreign->Combinations;
    // The stock holds no salt, so this portion has nothing to borrow from.
    duel.battle.CPU->CookingDish->Ingredients->push_back(foreign);
    duel.judge.SetScoreAfterBattle(duel.battle);
    EXPECT_EQ(duel.PlayerPortion().Combinations, stockPairings);
    // The rival's dish borrows from the player's stock as well, which lets both dishes be judged
    // by the same pairings.
    EXPECT_EQ(duel.battle.CPU->CookingDish->Ingredients->front()->Combinations, stockPairings);
    // An ingredient absent from the stock keeps the pairings it came with.
    EXPECT_EQ(foreign->Combinations, ownPairings);
}

TEST(JudgeTest, DescriptionListsOnlyPreferencesBeyondTheThresholds) {
    struct Case {
        double sweet, spicy, salty, sour, looks, combination, quality;
        const char* expected;
    };
    // The limits are strict: 30 and -30 say nothing, 31 and -31 do, and an emphasis must exceed
    // 50. Low emphases such as 20 are not mentioned. Dislikes come before likes whatever the
    // taste, so the third row names salty and sour before sweet. Each line ends with a line break,
    // but the text for no preferences does not.
    const Case cases[] = {
        {-30, 30, 0, 30, 50, 50, 50, "Doesn't have any preferences."},
        {-31, -100, 99, 31, 51, 20, 99,
         "Doesn't like sweet food.\nDoesn't like spicy food.\nLikes salty food.\nLikes sour food.\n"
         "Pays a lot of attention to the apperance of food.\nThe quality of ingredients is really "
         "important.\n"},
        {31, 0, -31, -31, 20, 51, 20,
         "Doesn't like salty food.\nDoesn't like sour food.\nLikes sweet food.\n"
         "The combination of ingredients matters a lot.\n"},
    };
    for (const Case& c : cases) {
        Judge judge;
        judge.Sweet = c.sweet;
        judge.Spicy = c.spicy;
        judge.Salty = c.salty;
        judge.Sour = c.sour;
        judge.Looks = c.looks;
        judge.Combination = c.combination;
        judge.Quality = c.quality;
        EXPECT_EQ(judge.Description(), c.expected);
    }
}

TEST(JudgeTest, APanelDrawsANameFourTastesAndThreeEmphasesPerJudge) {
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    // Judge 1 takes the first male name, judge 2 the first female name, judge 3 no script left.
    const auto males = static_cast<int32_t>(Names::Males.size());
    // Each judge takes eight numbers. The first is an index into the male names followed by the
    // female ones, so the value males picks the first female name.
    random->ints = {0, -100, 99, -5, 5, 20, 99, 50, males, 1, 2, 3, 4, 21, 22, 23};
    const auto judges = Judge::GetRandom3();
    ASSERT_EQ(judges.size(), 3u);
    EXPECT_EQ(judges[0]->Name, Names::Males.front());
    EXPECT_EQ(judges[0]->Sweet, CDouble(-100));
    EXPECT_EQ(judges[0]->Spicy, CDouble(99));
    EXPECT_EQ(judges[0]->Salty, CDouble(-5));
    EXPECT_EQ(judges[0]->Sour, CDouble(5));
    EXPECT_EQ(judges[0]->Looks, CDouble(20));
    EXPECT_EQ(judges[0]->Combination, CDouble(99));
    EXPECT_EQ(judges[0]->Quality, CDouble(50));
    EXPECT_EQ(judges[1]->Name, Names::Females.front());
    EXPECT_EQ(judges[1]->Sour, CDouble(4));
    EXPECT_EQ(judges[1]->Quality, CDouble(23));
    // Once the script has run out, each draw yields its lower bound: -100 for a taste and 20 for
    // an emphasis.
    EXPECT_EQ(judges[2]->Sweet, CDouble(-100));
    EXPECT_EQ(judges[2]->Looks, CDouble(20));
    // Three judges with eight draws each. An extra or missing draw would shift the numbers of the
    // judges after it.
    ASSERT_EQ(random->intCalls.size(), 24u);
    // The upper bound for the name is the size of both lists together, one past the last valid
    // index.
    const std::pair<int32_t, int32_t> perJudge[] = {{0, males + static_cast<int32_t>(Names::Females.size())},
                                                    {-100, 100},
                                                    {-100, 100},
                                                    {-100, 100},
                                                    {-100, 100},
                                                    {20, 100},
                                                    {20, 100},
                                                    {20, 100}};
    // The remainder by 8 repeats the pattern for each judge: draw 8 is the second judge's name
    // again.
    for (size_t i = 0; i < random->intCalls.size(); ++i)
        EXPECT_EQ(random->intCalls[i], perJudge[i % 8]) << "draw " << i;
    EXPECT_EQ(Judge().ScorePlayerDish, CDouble(0));
}

}  // namespace
