// What the duels give and take: an area win, a challenger win, the random ingredient reward, the three
// challengers, the player's best dish and the comparison with the next opponent. The battle screen,
// the map screen's instant win and the screenless duels settle through these.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Leaderboards.h"
#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Upgrades.h"

namespace {

bool InChallengersChallenge(const Statistics& statistics) {
    return statistics.CurrentChallenge == ChallengeType::ChallengerChallenge;
}

// A challenger's nine values, the player's times `factor`.
void ScaleFromPlayer(Cook& challenger, const Cook& player, const CDouble& factor) {
    // All nine values are assigned from the player's, not multiplied in place, so scaling the same
    // challenger again replaces the earlier factor instead of compounding it.
    challenger.Speed = player.Speed * factor;
    challenger.Precision = player.Precision * factor;
    challenger.Sense = player.Sense * factor;
    challenger.Instinct = player.Instinct * factor;
    challenger.Taste = player.Taste * factor;
    // Fame sets the later reward too: GetChallengerReward pays a twentieth of it, so a player with
    // 1000 fame and a factor of 1.2 gets 1200 / 20 = 60 at full percent.
    challenger.Fame = player.Fame * factor;
    challenger.Intelligence = player.Intelligence * factor;
    challenger.Idea = player.Idea * factor;
    challenger.Experience = player.Experience * factor;
}

}  // namespace

// Settles a won area at once and returns the rich text that describes it, which is why the area,
// opponent and dish names are escaped here. Callers add their own heading, as DoAutoBattle does
// with the score.
std::string GameState::AddBattleWon(const std::shared_ptr<Cook>& opponent,
                                    const std::shared_ptr<Area>& area) {
    Statistics& stats = *Statistic;
    stats.TotalWins += CDouble(1);
    stats.WeeklyWonDuels += CDouble(1);
    // The last duel is won now: the main screen's notice of a lost one must not follow it.
    LastBattleLost = false;
    Player->BattlesWon += CDouble(1);
    // Auto-progress waits for 100 before it fights the next area, so the win sends it back to
    // exploring. FightOfflineDuels sets 100 again before each of its duels.
    Player->Preparation = 0;
    Player->AddExperience(opponent->BattleExpGain(*this), true);

    area->IsPlayerProperty = true;
    if (area->Owner) area->Restaurant->Staff->AddCook(area->Owner);
    area->Restaurant->SetPriceVariables(*area, *this);

    // The added 1 makes even an opponent without fame worth something: 52 fame gives 10 + 1 = 11,
    // and 0 gives 1.
    const CDouble fame = (opponent->Fame / CDouble(5)).Floored() + CDouble(1);
    Player->Fame += fame;
    std::string medalText;
    if (!CookingBattle::NameHolds(*opponent, "doe")) {
        const CDouble medals = 1;
        Upgrades->AddCookingMedals(medals);
        medalText = "You received " + medals.GuiText() + " cooking medal!";
    }
    Ingredient::AddIngredientAfterWin(*this, area->index);
    SetupCombinations();

    std::string text = "\nYou are now the owner of " + RichText::Escape(area->Name) +
                       " and can sell food in its restaurant.\nYou gained " + fame.ToString() + " fame!\n" +
                       RichText::Escape(opponent->Name()) + " will now work for you.\n" + medalText;

    // The opponent's dish is won only by a new highest area, and never within the two challenges.
    const std::shared_ptr<Recipe>& dish = opponent->CpuBattleRecipe;
    // The comparison is strict: with HighestAreaOwned at 7, area 8 can bring its dish but area 7
    // cannot. Once either completed counter has left zero, no area does.
    if (dish && stats.HighestAreaOwned < CDouble(area->index) && stats.CompletedCCs == CDouble(0) &&
        stats.CompletedPPCs == CDouble(0)) {
        // Recipes are compared by Id, not by pointer, so an equal dish held as another object
        // still counts as known.
        const std::string id = dish->Id();
        bool known = false;
        for (const std::shared_ptr<Recipe>& recipe : Recipes)
            known = known || recipe->Id() == id;
        if (!known) {
            // The list shares the opponent's Recipe object, so the research levels and ingredient
            // values that DoAutoBattle gave it come along.
            Recipes.push_back(dish);
            // Only the total grows here. SecretsGainedThisRun stays as it is, so a won dish uses
            // up nothing of the limit that GetChallengerReward checks.
            stats.SecretsGainedTotal += dish->Secrets;
            SetSecrets();
            text += "\nYou received the cooking recipe for " + RichText::Escape(dish->Name) + "!";
        }
    }

    TotalExploreTimer = 0;
    TotalWorkTimer = 0;
    Autohire(*area->Restaurant, 4);
    CheckRestaurantRecipes();
    Leaderboards::SubmitStat(LeaderBoardType::BattlesWon, *this, false);
    Init();
    ScreenHooks::SetNextAction(Actions::Init);
    return text;
}

// Money, fame, experience and medals are paid directly; the return value is just the secrets
// gained. `percent` scales the first three, while below 100 it is the chance of getting the
// secrets and the base medals at all.
CDouble GameState::GetChallengerReward(double percent, const std::shared_ptr<Recipe>& recipe,
                                       const std::shared_ptr<Cook>& challenger, bool isAutoBattle) {
    Statistics& stats = *Statistic;
    const CDouble d = CurrentChallengerDifficulty;
    const CDouble share = CDouble(percent) / CDouble(100);
    // The factor grows with the difficulty up to 21: difficulty 4 gives 5, and 30 gives 21. With a
    // base of 10000 and 50 percent, difficulty 4 pays 25000.
    const CDouble stakeFactor = CDouble(1) + d < CDouble(21) ? CDouble(1) + d : CDouble(21);
    const CDouble money = ChallengerBaseCost * stakeFactor * share;
    stats.TotalWins += CDouble(1);
    stats.WeeklyWonDuels += CDouble(1);
    LastBattleLost = false;

    const CDouble fame = challenger->Fame / CDouble(20) * share;
    CDouble secrets = d + CDouble(1);
    CDouble medals = ChallengerMedalCost;
    stats.SetNextChallengerTheme();
    if (percent < 100) {
        // Secrets and medals are rolled separately, so one can be lost without the other. At 0
        // percent no roll succeeds.
        if (!(Random::Range(0, 100) < percent)) secrets = 0;
        if (!(Random::Range(0, 100) < percent)) medals = 0;
    }
    // A win counts towards the challenge only when fought by hand, with a dish of the wanted
    // theme, primary or secondary, and at least one difficulty above the completed count.
    if (InChallengersChallenge(stats) && !isAutoBattle && recipe) {
        const ::Themes wanted = stats.NextCCTheme();
        if ((recipe->Theme == wanted || recipe->ThemeSecondary == wanted) &&
            d >= stats.CompletedCCs + CDouble(1))
            stats.CCThemesWon += CDouble(1);
    }
    // This bonus comes after the roll above and can give medals even when that roll took them. A
    // count of 3 gives p = 30 for one extra medal; 12 gives one for certain and p = 20 for a
    // second.
    if (stats.CompletedCCs > CDouble(0)) {
        CDouble p = (stats.CompletedCCs * CDouble(10)).Floored();
        if (stats.CompletedCCs >= CDouble(10)) {
            medals += CDouble(1);
            p = ((stats.CompletedCCs - CDouble(10)) * CDouble(10)).Floored();
        }
        if (p >= CDouble(Random::Range(0, 100))) medals += CDouble(1);
    }
    // AutoFightChallengers works out its number of fights before the first reward, because this
    // reset clears the time it is based on.
    stats.ChallengerTimer = 0;
    stats.ChallengerWins += CDouble(1);
    Player->AddExperience(challenger->BattleExpGain(*this) * share, true);

    Money += money;
    Player->Fame += fame;
    stats.ChallengersDefeated += CDouble(1);
    if (stats.StrongestChallengerDefeated < d) stats.StrongestChallengerDefeated = d;
    Upgrades->AddCookingMedals(medals);

    // The limit is tested before the gain, so it blocks further secrets but does not trim the
    // current ones. Money, fame and medals are already paid when this returns 0.
    if (stats.SecretsGainedThisRun >= Upgrades->MaxSecretsPupil || secrets <= CDouble(0)) return 0;
    stats.SecretsGainedThisRun += secrets;
    stats.SecretsGainedTotal += secrets;
    SetSecrets();
    return secrets;
}

void GameState::AddRandomIngredient() {
    // Stays null when there is nothing left to give, so callers can tell that case apart.
    NewlyAddedIngredient = nullptr;
    if (Ingredients.size() < Ingredient::All.size()) {
        std::vector<std::shared_ptr<Ingredient>> candidates;
        for (const std::shared_ptr<Ingredient>& entry : Ingredient::All) {
            if (Ingredient::IsAreaIngredient(entry->Type)) continue;
            bool owned = false;
            for (const std::shared_ptr<Ingredient>& mine : Ingredients)
                owned = owned || mine->Type == entry->Type;
            if (!owned) candidates.push_back(entry);
        }
        if (!candidates.empty()) {
            const auto pick = Random::Range(0, static_cast<int32_t>(candidates.size()));
            NewlyAddedIngredient = candidates[static_cast<size_t>(pick)];
            Ingredients.push_back(NewlyAddedIngredient);
        }
    }
    SetupCombinations();
}

// An empty list gets three new challengers; otherwise the present ones are only rescaled and keep
// their names and themes. Whoever wants new opponents must clear the list first, as
// AutoFightChallengers does after each reward.
void GameState::InitChallengers() {
    const Statistics& stats = *Statistic;
    const CDouble c = stats.ChallengerDifficulty;
    if (Challengers.empty()) {
        bool themeCooked = false;
        for (const std::shared_ptr<Recipe>& recipe : Recipes)
            themeCooked = themeCooked || recipe->Theme == stats.NextChallengerTheme;
        for (int32_t i = 0; i < 3; ++i) {
            auto challenger = std::make_shared<Cook>();
            challenger->SetName(Names::RandomMaleName());
            if (Random::Range(0, 100) > 50) {
                challenger->SetName(Names::RandomFemaleName());
                challenger->Sex = Gender::Female;
            }
            // Each challenger is a tenth of the player's values above the one before: difficulty 2
            // gives factors of 1.2, 1.3 and 1.4.
            ScaleFromPlayer(*challenger, *Player, CDouble(1) + (c + CDouble(i)) * CDouble(0.1));
            challenger->ChallengerBattleTheme = themeCooked ? stats.NextChallengerTheme : ::Themes::None;
            // Replaces the theme of the one challenger exactly one above the completed count. With
            // difficulty 2 and 3 completed, that is the third.
            if (InChallengersChallenge(stats) && c + CDouble(i) == stats.CompletedCCs + CDouble(1))
                challenger->ChallengerBattleTheme = stats.NextCCTheme();
            Challengers.push_back(challenger);
        }
        return;
    }
    // Rescaled challengers come back a little weaker than new ones.
    for (size_t i = 0; i < Challengers.size(); ++i) {
        ScaleFromPlayer(*Challengers[i], *Player,
                        CDouble(0.95) + (c + CDouble(static_cast<int64_t>(i))) * CDouble(0.1));
    }
}

// The first match in quality order wins, whether by primary or secondary theme. Recipes left out
// of the first list are used only when it is empty, and null means there are no recipes.
std::shared_ptr<Recipe> GameState::GetBestRecipe(::Themes theme) {
    const std::vector<std::shared_ptr<Recipe>> candidates = CookingBattle::ByQuality(Recipes, true);
    if (candidates.empty()) {
        const std::vector<std::shared_ptr<Recipe>> all = CookingBattle::ByQuality(Recipes, false);
        return all.empty() ? nullptr : all.front();
    }
    if (theme != ::Themes::None) {
        for (const std::shared_ptr<Recipe>& recipe : candidates) {
            if (recipe->Theme == theme || (recipe->ThemeSecondary == theme && Upgrades->HasSecondaryTheme))
                return recipe;
        }
    }
    return candidates.front();
}

// Returns the player's quality divided by the modelled opponent's, so above 1 the player's dish is
// better. Without a fitting dish the result is 0.
CDouble GameState::CompareRecipesToNextOpponent() {
    const std::shared_ptr<Area> area = Areas->LastVisibleArea();
    const std::vector<std::shared_ptr<Recipe>> candidates = CookingBattle::ByQuality(Recipes, true);
    std::shared_ptr<Recipe> best;
    for (const std::shared_ptr<Recipe>& recipe : candidates) {
        if (recipe->Theme == area->BattleTheme) {
            best = recipe;
            break;
        }
    }
    // A secondary theme is considered only when no primary one fits, even if that dish has the
    // higher quality.
    for (size_t i = 0; !best && i < candidates.size(); ++i) {
        if (candidates[i]->ThemeSecondary == area->BattleTheme) best = candidates[i];
    }
    if (!best && area->BattleTheme == ::Themes::None && !candidates.empty()) best = candidates.front();
    const CDouble bestQuality = best ? best->TotalQuality() : CDouble(0);

    // A model of the opponent's dish: one apple of the area's quality, researched by the player's wins.
    Recipe model;
    // Follows the owner's dish in DoAutoBattle, so both must change together: 5 wins give level
    // 20, and 0 or 1 win gives 0.
    const CDouble level = Check::MinMax(Player->BattlesWon - CDouble(1), 0, 9999) * CDouble(5);
    model.QualityResearch->Level = level;
    model.SpeedResearch->Level = level;
    auto apple = std::make_shared<Ingredient>(::Ingredients::Apple, 1.0);
    apple->Fresh = CDouble(area->index + 20);
    apple->Quality = CDouble(area->index + 20);
    apple->WeightGram = 100;
    apple->Count = 1;
    model.Ingredients->push_back(apple);
    return bestQuality / model.TotalQuality();
}

// An average over the whole run scaled to half an hour, not a record of the last one: 600000
// earned in two hours gives 150000.
CDouble GameState::MoneyEarnedLast30Min() const {
    const CDouble played = Statistic->TimePlayedThisRun;
    if (!(played > CDouble(0))) return 0;
    const CDouble average = MoneySinceRetirement / played * CDouble(30 * Conv::OneMinuteMs);
    // A quotient that overflows or is not a number becomes 0, which AutoFightChallengers then
    // raises to its minimum of 10000.
    return std::isfinite(average.Value()) ? average : CDouble(0);
}
