// The battle screen's finish dialog: the judges score both dishes, the totals are compared, and the duel
// is settled: a challenger duel's stakes by this screen, an area win by the game state, an area loss here.
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Leaderboards.h"
#include "core/LoadLevel.h"
#include "core/Statistics.h"
#include "core/Title.h"
#include "core/UpdateStats.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/FairySkill.h"
#include "model/progression/Judge.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMapTexts.h"
#include "ui/screens/world/UiBattle.h"
#include "ui/screens/world/UiBattleTexts.h"

namespace Texts = UiBattleTexts;
using AreaMapTexts::SetText;

namespace {

// The challenger's battle fairy boost in percent by the duel's difficulty.
CDouble ChallengerFairyBoost(const CDouble& d) {
    // The rate itself jumps at each band, so the boost climbs faster than the difficulty: 1 gives
    // 0, 2 gives 100, 5 gives 250, 6 gives 450, 10 gives 750 and 11 gives 1100 percent.
    if (d <= CDouble(1)) return 0;
    if (d <= CDouble(5)) return CDouble(50) * d;
    if (d <= CDouble(10)) return CDouble(75) * d;
    return CDouble(100) * d;
}

// A total with the fairies' share: "1234 (100% from fairies )".
std::string TotalText(const CDouble& total, const CDouble& boost) {
    // The total passed in already includes the boost; the percentage is only printed here, so
    // applying it again would count it twice.
    if (!(boost > CDouble(0))) return total.GuiText();
    return total.GuiText() + " (" + boost.ToGuiText(false) + "% from fairies )";
}

// Copes with a null dish: the image node is switched off and the name is set to an empty string. A
// dish without a sprite keeps its name but hides its image.
void ShowDish(const NodeRef& dialog, const char* image, const char* name,
              const std::shared_ptr<Recipe>& dish) {
    SpritePtr sprite = dish ? dish->SpriteImage() : nullptr;
    if (NodeRef node = UiHelper::GetChildObject(dialog, image)) {
        node->SetActive(sprite != nullptr);
        if (Ref<Image> widget = node->Get<Image>(); widget && sprite) widget->SetSprite(sprite);
    }
    SetText(dialog, name, dish ? RichText::Escape(dish->Name) : std::string());
}

}  // namespace

// Finds the player's stored recipe behind the cooked dish by comparing Id() values, so it works
// even if the dish is a separate object. The first match wins, and null means that no stored
// recipe corresponds to the dish.
std::shared_ptr<Recipe> UiBattle::CookedRecipe() const {
    const std::shared_ptr<Recipe>& dish = Battle->Player->CookingDish;
    // A duel given up before any dish was chosen cooked nothing: its empty dish's identity would match
    // any blank recipe of the player's.
    if (!dish || dish->Name.empty() || !dish->Ingredients || dish->Ingredients->empty()) return nullptr;
    const std::string id = dish->Id();
    for (const std::shared_ptr<Recipe>& recipe : App::State->Recipes) {
        if (recipe->Id() == id) return recipe;
    }
    return nullptr;
}

// Scores, compares, settles and saves in one pass. Every call pays or charges the stakes again, so
// it must run once per duel; StepScreen ensures this with FinishDialogOpen.
void UiBattle::ShowFinishDialog() {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !Battle) return;
    HideMouseOvers();
    NodeRef dialog = UiHelper::GetChildObject(Canvas, "DialogFinish");
    if (dialog) dialog->SetActive(true);

    Cook& player = *Battle->Player;
    Cook& cpu = *Battle->CPU;
    // The dialog is filled for at most three judges, while the scoring loop below counts every
    // judge in the battle.
    for (size_t i = 0; i < Battle->judges.size() && i < 3; ++i)
        SetText(dialog, "Judge" + std::to_string(i + 1), Battle->judges[i]->Name);
    ShowDish(dialog, "ImageDishPlayer", "DishPlayer", player.CookingDish);
    SetText(dialog, "PlayerName", RichText::Escape(player.Name()));
    ShowDish(dialog, "ImageDishCPU", "DishCPU", cpu.CookingDish);
    SetText(dialog, "CPUName", RichText::Escape(cpu.Name()));

    CDouble judgedPlayer = 0;
    CDouble judgedCpu = 0;
    for (const std::shared_ptr<Judge>& judge : Battle->judges) {
        // Each judge has to be scored before its two dish scores and its info texts are read, both
        // for the sums here and for the labels further down.
        judge->SetScoreAfterBattle(*Battle);
        judgedPlayer += judge->ScorePlayerDish;
        judgedCpu += judge->ScoreCPUDish;
    }
    SetMouseOver(UiHelper::GetChildObject(dialog, "Judge1"), "Calculation", Texts::CalculationTooltip);
    for (size_t i = 0; i < Battle->judges.size() && i < 3; ++i) {
        const Judge& judge = *Battle->judges[i];
        const std::string n = std::to_string(i + 1);
        SetText(dialog, "PlayerScore" + n, judge.ScorePlayerDish.GuiText());
        SetText(dialog, "CPUScore" + n, judge.ScoreCPUDish.GuiText());
        SetMouseOver(UiHelper::GetChildObject(dialog, "PlayerScore" + n), "Calculation",
                     judge.ScoreInfoPlayer);
        SetMouseOver(UiHelper::GetChildObject(dialog, "CPUScore" + n), "Calculation", judge.ScoreInfoCPU);
    }
    SetText(dialog, "PlayerBattleScore", player.BattleScore.GuiText());
    SetText(dialog, "CPUBattleScore", cpu.BattleScore.GuiText());

    // The battle score works as a percentage of the judges' points: 200 judged points with a
    // battle score of 150 give 300.
    CDouble totalPlayer = judgedPlayer * player.BattleScore / CDouble(100);
    CDouble totalCpu = judgedCpu * cpu.BattleScore / CDouble(100);
    const CDouble playerBoost = state->FairyBoost(FairySkill::Battle);
    // The difficulty has to be read before SettleChallenger runs, because that method resets it to
    // 0 and the boost would vanish.
    const CDouble cpuBoost = IsChallengeBattle ? ChallengerFairyBoost(state->CurrentChallengerDifficulty) : 0;
    // The boost is added on top of the full total: at difficulty 2 it is 100 percent, so 300
    // becomes 600.
    if (cpuBoost > CDouble(0)) totalCpu = totalCpu * (CDouble(100) + cpuBoost) / CDouble(100);
    SetText(dialog, "CPUScoreTotal", TotalText(totalCpu, cpuBoost));
    if (playerBoost > CDouble(0)) totalPlayer = totalPlayer * (CDouble(100) + playerBoost) / CDouble(100);
    SetText(dialog, "PlayerScoreTotal", TotalText(totalPlayer, playerBoost));

    // BattleArea is only looked at when this is no challenger duel. In Hell a mandragora does not
    // kill the judges, so the normal comparison decides.
    const bool inHell = !IsChallengeBattle && Battle->BattleArea->Name == "Hell";
    const bool judgesKilled = !inHell && CookingBattle::HasMandragora(*player.CookingDish);
    if (judgesKilled) {
        // Only the per-judge labels are overwritten. The totals keep their computed values, and
        // the loss comes from the check of judgesKilled below.
        for (const char* score :
             {"PlayerScore1", "PlayerScore2", "PlayerScore3", "CPUScore1", "CPUScore2", "CPUScore3"})
            SetText(dialog, score, "died!");
    }
    player.DishesCooked += CDouble(1);

    // A tie counts as a loss, since the player's total must be strictly higher. Giving up or
    // killing the judges loses whatever the totals say.
    const bool won = totalPlayer > totalCpu && !Battle->PlayerGaveUp && !judgesKilled;
    SetText(dialog, "Result", won ? "You Won!" : "You Lost!");
    NodeRef loot = UiHelper::GetChildObject(dialog, "Loot");
    // Stays true for challenger duels and area wins; SettleArea clears it on an area loss, so the
    // loot node is then not activated.
    bool lootShown = true;
    std::string lootText;
    if (IsChallengeBattle) {
        lootText = SettleChallenger(won);
    } else {
        lootText = SettleArea(won, player.CookingDish, lootShown);
    }
    // Assigned on every outcome, so a loss or a challenger duel also clears an area left from an
    // earlier win.
    state->AreaWonInDuel = won && !IsChallengeBattle ? Battle->BattleArea : nullptr;
    SetText(dialog, "Loot", lootText);
    if (loot && lootShown) loot->SetActive(true);

    // The duel is already settled by the time this button can be pressed, so it only changes the
    // scene and requests the offline calculation.
    UiHelper::GetButton(dialog, "BtnOk", [] {
        LoadLevel::Load(Scenes::Main, false);
        UpdateStats::StartOfflineCalcAfterBattle = true;
    });
    if (judgesKilled) {
        ShowDialog("Judges died", Texts::JudgesDied, "OK");
        state->AddTitle(Title::KillerCook);
    }
    // Saving comes last so that the stakes, the counters and a possible title are stored together,
    // without waiting for the OK button.
    App::SaveGameState();
}

// Works out the stakes, applies the outcome and returns the loot text. It ends by clearing the
// challenge, so the values needed for the text are copied into locals first.
std::string UiBattle::SettleChallenger(bool won) {
    GameState& state = *App::State;
    Statistics& stats = *state.Statistic;
    const std::shared_ptr<Cook> challenger = Battle->CPU;
    const CDouble d = state.CurrentChallengerDifficulty;
    // The money stake grows with the difficulty but is capped at 21 times the base cost:
    // difficulty 4 gives factor 5, while 20 and above give 21.
    const CDouble factor = CDouble(1) + d < CDouble(21) ? CDouble(1) + d : CDouble(21);
    const CDouble money = state.ChallengerBaseCost * factor;
    const CDouble medals = state.ChallengerMedalCost;
    // A twentieth of the challenger's fame is at stake, so 400 fame puts 20 on the line.
    const CDouble fame = challenger->Fame / CDouble(20);
    const std::string medalPhrase =
        medals.GuiText() + (medals == CDouble(1) ? " cooking medal, " : " cooking medals, ");

    stats.ChallengerTimer = 0;
    const std::shared_ptr<Recipe> recipe = CookedRecipe();
    std::string loot;
    if (won) {
        // This branch adds no money, medals or fame itself. The call returns the number of
        // secrets, which selects the wording below.
        const CDouble secrets = state.GetChallengerReward(100, recipe, challenger, false);
        // Only a win exactly two levels above the stored difficulty raises it: with 3 stored,
        // beating a 5 makes it 4, while beating a 4 leaves it at 3.
        if (d == stats.ChallengerDifficulty + CDouble(2)) stats.ChallengerDifficulty += CDouble(1);
        state.AddRandomIngredient();
        const std::string secretPhrase = secrets == CDouble(0)  ? std::string(Texts::NoSecret)
                                         : secrets > CDouble(1) ? secrets.ToString() + " secrets."
                                                                : std::string("one secret.");
        loot = "\nYou received " + medalPhrase + money.DollarText() + " and " + fame.GuiText() +
               " fame.\nYour recipe received " + secretPhrase;
        Leaderboards::SubmitStat(LeaderBoardType::ChallengerBattlesWon, state, false);
    } else {
        stats.ChallengerLosses += CDouble(1);
        // The bet is paid in full, even into debt: the player agreed to it on the trainings screen.
        state.Upgrades->RemoveCookingMedals(medals);
        state.Money -= money;
        state.Player->Fame -= fame;
        std::string secretPhrase = Texts::NoSecret;
        // A lost duel still earns one secret, provided the dish matches a stored recipe and this
        // run's limit is not reached. The run and total counters rise together.
        if (recipe && stats.SecretsGainedThisRun < state.Upgrades->MaxSecretsPupil) {
            stats.SecretsGainedThisRun += CDouble(1);
            stats.SecretsGainedTotal += CDouble(1);
            Leaderboards::SubmitStat(LeaderBoardType::TotalSecrets, state, false);
            secretPhrase = "one secret.";
        }
        state.LastBattleLost = true;
        // Losing at exactly the stored difficulty lowers it by one, for example from 3 to 2; at 0
        // it stays there.
        if (d == stats.ChallengerDifficulty && stats.ChallengerDifficulty > CDouble(0))
            stats.ChallengerDifficulty -= CDouble(1);
        const bool fits = Battle->FitsTheme(*Battle->Player->CookingDish);
        loot = (fits ? std::string() : std::string(Texts::ThemeNotice)) + "\nYou lost " + medalPhrase +
               money.DollarText() + " and " + fame.GuiText() + " fame.\nYou received " + secretPhrase;
    }
    // Called after both branches, once a secret gained by losing has been counted.
    state.SetSecrets();
    state.CurrentChallengerDifficulty = 0;
    state.CurrentChallenger = nullptr;
    state.Challengers = {};
    return loot;
}

// A win is handed to the game state, which supplies the loot text. A loss is booked here and also
// sets lootShown to false; on a win the caller's value is left alone.
std::string UiBattle::SettleArea(bool won, const std::shared_ptr<Recipe>& dish, bool& lootShown) {
    GameState& state = *App::State;
    if (won) return state.AddBattleWon(Battle->CPU, Battle->BattleArea);
    lootShown = false;
    state.Player->BattlesLost += CDouble(1);
    state.Statistic->TotalLosses += CDouble(1);
    state.LastBattleLost = true;
    // Giving up still counts in both loss counters above but earns no experience.
    if (Battle->PlayerGaveUp) return "";
    // A fought loss earns a tenth of the opponent's experience value, so 500 becomes 50.
    state.Player->AddExperience(Battle->CPU->BattleExpGain(state) / CDouble(10), true);
    return Battle->FitsTheme(*dish) ? std::string() : std::string(Texts::ThemeNotice);
}
