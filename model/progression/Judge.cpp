/*
 * Creates the judges of a cooking duel and scores both dishes. SetScoreAfterBattle calls GetScore
 * once per side with the cooks swapped, so each cook's stats are measured against the other's. A
 * score starts as presentation plus quality, is multiplied by the judge's tastes, the dish's own
 * factors and the stat comparison, and is cut last by how well the dish fits the theme. Scoring is
 * not read-only: it replaces pairing lists in the dish's ingredients and reads the running game's
 * stock through App::State.
 */
#include "model/progression/Judge.h"

#include <cmath>

#include "core/App.h"
#include "core/Check.h"
#include "core/GameState.h"
#include "engine/Random.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"

namespace {

// The dish's weight factor: a dish of the wrong size for its theme disappoints. Later matches replace
// earlier ones.
CDouble WeightMulti(Themes theme, const CDouble& w) {
    // Weights that meet no limit below keep the full factor.
    CDouble weight = 1;
    if (theme == Themes::Dessert) {
        // The limits rise, so the last one passed wins: a dessert of 600 passes 200 and 500 and
        // ends at 0.7. Reversing the order would leave every heavy dessert at 0.85.
        if (w > CDouble(200)) weight = 0.85;
        if (w > CDouble(500)) weight = 0.7;
        if (w > CDouble(750)) weight = 0.5;
    } else if (theme == Themes::Drink) {
        if (w < CDouble(200)) weight = 0.4;
        if (w > CDouble(500)) weight = 0.8;
        if (w > CDouble(750)) weight = 0.6;
    } else {
        // Main dishes and all other themes: 250 gives 0.6, 300 to 750 keeps 1, and 1200 passes
        // both upper limits and ends at 0.75.
        if (w < CDouble(200)) weight = 0.4;
        if (w >= CDouble(200) && w < CDouble(300)) weight = 0.6;
        if (w > CDouble(750)) weight = 0.9;
        if (w > CDouble(1000)) weight = 0.75;
    }
    return weight;
}

// The dish's ingredients pair as the player's own stock of their type does.
void LendStockPairings(Recipe& dish) {
    // Without a running game the ingredients keep the lists they have.
    if (!App::State || !dish.Ingredients) return;
    for (const std::shared_ptr<Ingredient>& ingredient : *dish.Ingredients) {
        for (const std::shared_ptr<Ingredient>& owned : App::State->Ingredients) {
            // The first stock entry of the type is used; an ingredient without one keeps its own
            // list.
            if (owned->Type == ingredient->Type) {
                ingredient->Combinations = owned->Combinations;
                break;
            }
        }
    }
}

// Neutral at 1 when either number is 0. A preference of -50 and a value of 40 give (10000 - 2000)
// / 10000 = 0.8; a preference of 50 gives 1.2.
CDouble TasteMulti(const CDouble& preference, const CDouble& value) {
    return (CDouble(10000) + preference * value) / CDouble(10000);
}

}  // namespace

std::vector<std::shared_ptr<Judge>> Judge::GetRandom3() {
    std::vector<std::shared_ptr<Judge>> judges;
    for (int i = 0; i < 3; ++i) {
        auto judge = std::make_shared<Judge>();
        judge->Name = Names::RandomName();
        // The upper bound is exclusive, so 99 is the highest value.
        judge->Sweet = Random::Range(-100, 100);
        judge->Spicy = Random::Range(-100, 100);
        judge->Salty = Random::Range(-100, 100);
        judge->Sour = Random::Range(-100, 100);
        judge->Looks = Random::Range(20, 100);
        judge->Combination = Random::Range(20, 100);
        judge->Quality = Random::Range(20, 100);
        judges.push_back(judge);
    }
    return judges;
}

std::string Judge::Description() const {
    std::string text;
    // Tastes from -30 to 30 are not mentioned, yet they still count in GetScore.
    const CDouble dislike(-30);
    const CDouble like(30);
    const CDouble emphasis(50);
    if (Sweet < dislike) text += "Doesn't like sweet food.\n";
    if (Spicy < dislike) text += "Doesn't like spicy food.\n";
    if (Salty < dislike) text += "Doesn't like salty food.\n";
    if (Sour < dislike) text += "Doesn't like sour food.\n";
    if (Sweet > like) text += "Likes sweet food.\n";
    if (Spicy > like) text += "Likes spicy food.\n";
    if (Salty > like) text += "Likes salty food.\n";
    if (Sour > like) text += "Likes sour food.\n";
    if (Looks > emphasis) text += "Pays a lot of attention to the apperance of food.\n";
    if (Combination > emphasis) text += "The combination of ingredients matters a lot.\n";
    if (Quality > emphasis) text += "The quality of ingredients is really important.\n";
    return text.empty() ? "Doesn't have any preferences." : text;
}

CDouble Judge::GetScore(const CookingBattle& battle, Cook& cook, const Cook& opponent, bool isPlayer) {
    if (!cook.CookingDish) return 0;
    Recipe& dish = *cook.CookingDish;
    // Must run before the dish's figures are read, so that they rest on the lent pairings.
    LendStockPairings(dish);
    const CDouble n = CDouble(static_cast<int64_t>(dish.Ingredients ? dish.Ingredients->size() : 0));

    const CDouble presentation = cook.PresentationLevel * n * Looks / CDouble(100);
    // Quality is added, not multiplied, so without this exit a dish with no presentation could
    // still score. It also ends the work for a dish whose Ingredients is null, as n is 0 then.
    if (presentation == CDouble(0)) return 0;
    const CDouble quality = dish.TotalQuality() * Quality / CDouble(100) * CDouble(10);
    const CDouble base = presentation + quality;
    const CDouble sweet = TasteMulti(Sweet, dish.Sweet());
    const CDouble spicy = TasteMulti(Spicy, dish.Spicy());
    const CDouble salty = TasteMulti(Salty, dish.Salty());
    const CDouble sour = TasteMulti(Sour, dish.Sour());
    // Only bitterness beyond the sweetness hurts: an excess of 30 gives 0.7, one of 50 or more
    // stays at 0.5, and none gives 1.
    const CDouble bitter = Check::MinMax(CDouble(1) - (dish.Bitter() - dish.Sweet()) / CDouble(100), 0.5, 1);
    // A taste of 0 gives 0.5, 10 gives 1 and 20 gives 1.5.
    const CDouble taste = (CDouble(20) + dish.Taste()) / CDouble(20) - CDouble(0.5);
    const CDouble weight = WeightMulti(dish.Theme, dish.TotalWeight());
    const CDouble research = CDouble(1) + dish.QualityResearch->Level / CDouble(100);
    const CDouble s = base * sweet * spicy * salty * sour * bitter * taste * weight * research;
    // A Combination of 50 and a dish value of 40 give (100 + 20) / 100 = 1.2.
    const CDouble combination =
        (CDouble(100) + Combination * dish.Combination() / CDouble(100)) / CDouble(100);

    // Speed and Intelligence make a cook quicker, not better.
    auto ratio = [](const CDouble& mine, const CDouble& theirs) { return mine / Check::NotNull(theirs, 1); };
    // The ratios are summed, so one weak stat cannot wipe out the score. Equal nonzero stats give
    // 1 + 1/2 + 1/3 + 1 + 1 + 1, about 4.83. The 3 added to experience softens the gap between
    // beginners: 3 against 0 counts as 6 / 3 = 2.
    const CDouble stats = ratio(cook.Precision, opponent.Precision) +
                          ratio(cook.Sense, opponent.Sense) / CDouble(2) +
                          ratio(cook.Instinct, opponent.Instinct) / CDouble(3) +
                          ratio(cook.Taste, opponent.Taste) + ratio(cook.Idea, opponent.Idea) +
                          ratio(cook.Experience + CDouble(3), opponent.Experience + CDouble(3));

    CDouble score = s * combination * stats;
    if (!battle.FitsTheme(dish)) score = battle.FitsSecondaryTheme(dish) ? score / CDouble(2) : CDouble(0);

    auto text = [](const CDouble& value) { return value.ToGuiText(false); };
    // Lists the factors before the theme cut, so a dish that scores 0 for its theme still gets a
    // full breakdown.
    std::string info = "Presentation: " + text(presentation) + ", quality multi: " + text(quality) +
                       ", sweet multi: " + text(sweet) + ", spicy multi: " + text(spicy) +
                       ", salty multi: " + text(salty) + ", sour multi: " + text(sour) +
                       ", bitter multi: " + text(bitter) + ", taste multi: " + text(taste) +
                       ", weight multi: " + text(weight) + ", research multi: " + text(research) +
                       ", combinaton multi: " + text(combination) + ", stats multi: " + text(stats);
    (isPlayer ? ScoreInfoPlayer : ScoreInfoCPU) = std::move(info);
    return score;
}

void Judge::SetScoreAfterBattle(const CookingBattle& battle) {
    ScorePlayerDish = GetScore(battle, *battle.Player, *battle.CPU, true);
    ScoreCPUDish = GetScore(battle, *battle.CPU, *battle.Player, false);
    // Applied after GetScore has written its text, so ScoreInfoCPU does not show this cut.
    if (CookingBattle::NameHolds(*battle.CPU, "john doe")) ScoreCPUDish = ScoreCPUDish * CDouble(0.75);
}
