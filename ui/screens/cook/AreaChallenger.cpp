// The challenger duels, the trainings screen's third sub-tab: once an hour has passed since the last one,
// three challengers offer a duel at three difficulties; each row shows its bet, and a confirmed duel is
// handed to the battle scene, which settles the bet when it ends.
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CDouble.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/LoadLevel.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The bet base: the average income of 30 minutes in this run, at least 10000.
CDouble BetBase(const GameState& state) {
    // The floor matters early in a run: with nothing earned yet the bet still starts from 10000.
    return Check::AtLeast(state.MoneyEarnedLast30Min(), 10000);
}

// The money bet: the base times (1 + difficulty), at most 21 times the base.
CDouble MoneyBet(const CDouble& base, const CDouble& d) {
    // A base of 10000 gives 10000 at difficulty 0, 30000 at 2 and 210000 at 20. Beyond that the
    // limit holds, so difficulty 25 also costs 210000.
    const CDouble factor = CDouble(1) + d;
    return base * (factor < CDouble(21) ? factor : CDouble(21));
}

// The medal bet: one medal for difficulties 0 to 2, two for 3 to 5, three from 6 on.
CDouble MedalBet(const CDouble& d) {
    // Difficulty 2 gives 1.67 and so one medal, 5 gives 2.67 and so two. At 9 the formula reaches
    // 4 and is cut to three.
    return Check::MinMax((CDouble(1) + d / CDouble(3)).Floored(), 1, 3);
}

// The research level of the challenger's dish, by the rule the duel applies to it.
CDouble DishResearchLevel(const CDouble& d) {
    // The steps are tested from the top down, so their order matters. The level jumps at the
    // borders: 4 gives 410, 5 gives 1000, 10 gives 5000, 20 gives 10000 and 21 gives 13230.
    if (d > CDouble(20)) return CDouble(30) * d * d;
    if (d >= CDouble(10)) return CDouble(500) * d;
    if (d >= CDouble(5)) return CDouble(200) * d;
    return CDouble(10) + CDouble(100) * d;
}

// The boost in percent of the battle fairy a challenger brings above difficulty 1.
CDouble FairyBoost(const CDouble& d) {
    // Difficulty 5 gives 250, 6 gives 450, 10 gives 750 and 11 gives 1100. The function does not
    // test for difficulty 1 and below; its caller does.
    if (d > CDouble(10)) return CDouble(100) * d;
    if (d > CDouble(5)) return CDouble(75) * d;
    return CDouble(50) * d;
}

// The challenge notice; "" outside the challengers challenge.
std::string ChallengeNotice(const Statistics& stats) {
    // The empty string tells ShowChallenger to use its ordinary texts. With two challenges
    // completed, the notice asks for wins at difficulty 3.
    if (stats.CurrentChallenge != ChallengeType::ChallengerChallenge) return "";
    return "You need to defeat challengers in difficulty " + (stats.CompletedCCs + CDouble(1)).GuiText() +
           " in all 13 Themes for your challenge.\nCurrently you won in " + stats.CCThemesWon.GuiText() +
           " Themes.\nThe next Theme is " + ToString(stats.NextCCTheme()) + ".";
}

}  // namespace

// Draws the whole sub-tab anew: the info texts, the timer and, once a duel is due, one row per
// challenger. Each row packs its terms into an offer, which its button passes to RequestFight and,
// after the player agrees, to ConfirmFight.
void AreaTrainings::ShowChallenger(NodeRef challengerArea) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !challengerArea) return;
    Statistics& stats = *state->Statistic;

    const std::string notice = ChallengeNotice(stats);
    // The auto battle panel and the plain info text exclude each other, and a challenge notice
    // goes into whichever is visible. Each completed PPC adds 10 percent to the rewards named in
    // the text, so three give 30%.
    if (stats.CompletedPPCs > CDouble(0)) {
        Kit::SetActive(challengerArea, "InfoText", false);
        Kit::SetActive(challengerArea, "BgAutoBattle", true);
        Kit::SetText(challengerArea, "AutoInfo",
                     notice.empty()
                         ? "If Auto Battle is on, you will automatically fight the first difficulty and "
                           "receive " +
                               (stats.CompletedPPCs * CDouble(10)).GuiText() +
                               "% of the rewards. No risk to lose anything but you can't fight them "
                               "manually."
                         : notice);
        UiHelper::SetToggle(challengerArea, "ToggleAutobattle", state->GameSettings->AutoFightChallenger,
                            [](bool on) {
                                if (App::State) App::State->GameSettings->AutoFightChallenger = on;
                            });
    } else {
        Kit::SetActive(challengerArea, "InfoText", true);
        if (!notice.empty()) Kit::SetText(challengerArea, "InfoText", notice);
        Kit::SetActive(challengerArea, "BgAutoBattle", false);
    }

    // The old rows go first, or a redraw would add a second set below them.
    NodeRef list = UiHelper::GetChildObject(challengerArea, "SvElements");
    DestroyChildElements(list);
    // Has to run before the loop below reads the challengers.
    state->InitChallengers();
    SetMouseOver(
        UiHelper::GetChildObject(challengerArea, "Difficulty"), "Difficulty",
        "A higher difficulty than 1 means the opponent is stronger than you, you can win more rewards, "
        "but also lose more.\nIf you lose in the lowest difficulty, the next challengers after that will "
        "have a lower difficulty 0 (= 95% of your stats) is minimum. if you win in the highest "
        "difficulty, the next challengers will have a higher difficulty.\nThe money cost is 30 minutes "
        "of your average income with this cook.",
        125, 0);
    // The note is left out once the player owns as many ingredients as exist, since there is no
    // new one to win.
    const std::string ingredientNote =
        state->Ingredients.size() == Ingredient::All.size()
            ? std::string()
            : std::string(" You will also receive one random ingredient you can use for future recipes.");

    ChallengerTimer = UiHelper::GetText(challengerArea, "TimerValue");
    // The timer counts up in milliseconds, so the label shows the rest: 2,700,000 ms leave
    // 900,000, or 15 minutes. The member ChallengerTimer is the label; the one in the statistics
    // is the time.
    const bool due = stats.ChallengerTimer >= CDouble(Conv::OneHourMs);
    if (ChallengerTimer)
        ChallengerTimer->SetText(
            due ? std::string("Now!")
                : Conv::MsToGuiText(CDouble(Conv::OneHourMs) - stats.ChallengerTimer, true));

    // Taken once per redraw, so the cost text and all rows rest on the same income.
    const CDouble base = BetBase(*state);
    Ref<Text> infoCost = UiHelper::GetText(challengerArea, "InfoCost");
    if (infoCost) infoCost->GetNode()->SetActive(!due);
    // The rows' column heads stand over rows only.
    Kit::SetActive(challengerArea, "ListHeader", due);
    // While the wait lasts, the list stays empty and a line explains the cost instead.
    if (!due) {
        if (infoCost)
            infoCost->SetText(
                "The cost for the bet when fighting challengers depends on the average income since "
                "your last retirement and is currently " +
                base.GuiText() + " * (1 + difficulty).");
        return;
    }

    Ref<AreaTrainings> self(this);
    // Sorted once for all rows. The loop below takes the first recipe with the battle's theme as
    // the best one, so it depends on this order running from best to worst.
    const std::vector<std::shared_ptr<Recipe>> byQuality = CookingBattle::ByQuality(state->Recipes, false);
    for (size_t i = 0; i < state->Challengers.size(); ++i) {
        const std::shared_ptr<Cook>& challenger = state->Challengers[i];
        NodeRef row = Kit::AddRow("BuildingLine", list);
        if (!row) continue;
        // Each row is one step harder than the one before: a current difficulty of 4 offers 4, 5
        // and 6.
        const CDouble d = stats.ChallengerDifficulty + CDouble(static_cast<int64_t>(i));
        Kit::SetActive(row, "BoostValue", false);
        // The row layout is shared with the building lists, so its upgrade button is relabelled
        // here.
        if (Ref<Button> battle = UiHelper::GetButton(row, "BtnUpgrade"))
            Kit::SetText(battle->GetNode(), "Text", "Battle");
        Kit::SetText(row, "Name", RichText::Escape(challenger->Name()));
        Kit::SetText(row, "LevelValue", d.ToString());

        // A snapshot of the terms the row shows. The button's handler keeps a copy, so the
        // question and the fight use these values even if income or challengers change meanwhile.
        ChallengerOffer offer;
        offer.challenger = challenger;
        offer.difficulty = d;
        offer.base = base;
        offer.money = MoneyBet(base, d);
        offer.medals = MedalBet(d);
        // A twentieth of the challenger's fame: 500 gives 25. The offer carries it only inside the
        // reward text, not as a value of its own.
        const CDouble fame = challenger->Fame / CDouble(20);
        const Themes theme = challenger->ChallengerBattleTheme;
        std::string dishLine;
        for (const std::shared_ptr<Recipe>& recipe : byQuality) {
            if (recipe->Theme != theme) continue;
            // Without a recipe of the battle's theme this line stays empty and the tooltip simply
            // ends earlier.
            dishLine = "\nYour best " + ToString(theme) + " recipe research is " +
                       recipe->QualityResearch->Level.GuiText() + " ( + " + recipe->Secrets.GuiText() +
                       " secrets).";
            break;
        }
        // Difficulty 1 still comes without a fairy; 2 brings one with a boost of 100%.
        const std::string fairyLine =
            d > CDouble(1) ? ", uses a battle fairy with a boost of " + FairyBoost(d).GuiText() + "%."
                           : std::string();
        // Used twice, in the row's tooltip and in the confirmation question, so the player agrees
        // to the same terms the row displayed. The secrets follow 1 + difficulty without the limit
        // of the money bet: difficulty 25 gives 26.
        offer.reward =
            "You bet: " + offer.money.DollarText() + ", " + offer.medals.GuiText() + " Cooking Medals, " +
            fame.GuiText() +
            " fame. You will win that if you win the battle and lose it, if you lose the battle.\nYou "
            "will gain " +
            (CDouble(1) + d).ToString() + " secrets to the recipe you use." + ingredientNote + "\n";
        SetMouseOver(UiHelper::GetChildObject(row, "Name"), RichText::Escape(challenger->Name()),
                     "Total stats: " + challenger->TotalStats().GuiText() + fairyLine + "\n" + offer.reward +
                         "\n\nThe battle theme is " + ToString(theme) +
                         "\nResearch level of the challenger's dish is " + DishResearchLevel(d).GuiText() +
                         "." + dishLine,
                     100, 0);
        UiHelper::AddListener(UiHelper::GetButton(row, "BtnUpgrade"), [self, offer] {
            if (self) self->RequestFight(offer);
        });
    }
}

// Returns the first reason against the duel, or "" when it may go ahead. The caller has to make
// sure a game state exists. Having exactly the amount of money or medals is enough; fame is not
// tested.
std::string AreaTrainings::FightRefusal(const ChallengerOffer& offer) const {
    const GameState& state = *App::State;
    if (state.GameSettings->AutoFightChallenger) return "Please disable Auto Battle first!";
    if (state.Money < offer.money)
        return "You don't have enough money!\nYou need " + offer.money.DollarText() + ".";
    if (state.Upgrades->CookingMedals < offer.medals) return "You don't have enough Cooking Medals!";
    return "";
}

// The first of two steps: it refuses or asks, and changes nothing in the game state. The offer is
// copied into the answer's handler, because the row it came from may be gone by then.
void AreaTrainings::RequestFight(const ChallengerOffer& offer) {
    if (!App::State || !offer.challenger) return;
    if (const std::string refusal = FightRefusal(offer); !refusal.empty()) {
        ShowToast(refusal, nullptr, Kit::ToastSeconds);
        return;
    }
    Ref<AreaTrainings> self(this);
    ShowDialog(
        "Fight",
        "Do you want to fight " + RichText::Escape(offer.challenger->Name()) + " in a cooking battle? \n" +
            offer.reward,
        [self, offer] {
            if (self) self->ConfirmFight(offer);
        },
        nullptr, "OK", "Cancel");
}

void AreaTrainings::ConfirmFight(const ChallengerOffer& offer) {
    std::shared_ptr<GameState> state = App::State;
    if (!state || !offer.challenger) return;
    // The money may have gone to research while the question was open, and a lost bet is taken even into
    // debt: the stake the player agreed to must still be there.
    if (const std::string refusal = FightRefusal(offer); !refusal.empty()) {
        ShowToast(refusal, nullptr, Kit::ToastSeconds);
        return;
    }
    // The battle screen settles the bet from these: the base of the row confirmed, not of a later redraw.
    state->ChallengerBaseCost = offer.base;
    // Only the terms are recorded here; neither money nor medals are taken yet.
    state->CurrentChallenger = offer.challenger;
    state->CurrentChallengerDifficulty = offer.difficulty;
    state->ChallengerMedalCost = offer.medals;
    // Loading comes last, because the battle scene finds its opponent and stake in the fields set
    // above.
    LoadLevel::Load(Scenes::Battle, false);
}
