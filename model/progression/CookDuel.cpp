// The duel side of Cook: preparing a cook for a duel, the stage machine with its automatic plan, the
// actions against the opponent and the defence. The battle screen binds its widgets into both cooks;
// every widget write below checks its handle, so a duel without a screen runs the same rules.

#include <cmath>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/SliderElement.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/RichText.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/StaffTraining.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"

namespace {

// The running game's settings; the defaults while there is no game (a duel set up by a test).
const Settings& DuelSettings() {
    // Being a function-local static, the defaults outlive every call, so the returned reference
    // stays valid.
    static const Settings defaults;
    return App::State && App::State->GameSettings ? *App::State->GameSettings : defaults;
}

// False without a running game too, so a duel set up by a test follows the rules of an area duel.
bool InChallengerDuel() {
    return App::State && App::State->CurrentChallenger != nullptr;
}

// An empty handle gives an empty node, which SetShown and ComponentOfChild both accept, so lookups
// can be chained without checks in between.
template <class C>
Ref<Node> NodeOf(const Ref<C>& component) {
    return component ? component->GetNode() : Ref<Node>();
}

void SetShown(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Returns an empty handle when the root or the named child is missing, so a partly built screen
// only loses the widgets it lacks.
template <class C>
Ref<C> ComponentOfChild(const Ref<Node>& root, const std::string& name) {
    if (!root) return {};
    Ref<Node> child = root->Find(name);
    return child ? child->Get<C>() : Ref<C>();
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetSlider(const Ref<Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

// One stage's progress row: the slider, the percent text unless the game runs with fewer updates, the
// level as a whole number.
void ShowRow(const std::shared_ptr<SliderElement>& row, float progress, const std::string& percent,
             const CDouble& level, bool lowPerformance) {
    if (!row) return;
    SetSlider(row->SliderProgress, progress);
    if (!lowPerformance) SetText(row->TextProgress, percent);
    SetText(row->TextLevel, level.GuiText());
}

// An unlocked fairy whose first skill is Defender wards off every action against the player.
bool PlayerHasDefender() {
    if (!App::State) return false;
    for (const std::shared_ptr<Fairy>& fairy : App::State->Fairies) {
        if (fairy->IsUnlocked && fairy->Skill1 == FairySkill::Defender) return true;
    }
    return false;
}

// GainBattlePoints multiplies by this count, so a dish with no ingredient list, or an empty one,
// scores nothing.
CDouble IngredientCount(const Recipe& recipe) {
    return CDouble(static_cast<int64_t>(recipe.Ingredients ? recipe.Ingredients->size() : 0));
}

// The research levels of an area owner's dish: 5 for every win of the player after the first.
CDouble AreaDuelResearchLevel(const GameState& state) {
    // With 0 or 1 wins the result is 0, with 4 wins it is 3 * 5 = 15, and the cap of 9999 limits
    // it to 49995.
    return Check::MinMax(state.Player->BattlesWon - CDouble(1), 0, 9999) * CDouble(5);
}

// What an action works on: one stage of the opponent.
struct ActionTarget {
    // Pointers to members let UpdateBattleAction run one calculation for all three actions. The
    // stat pointer is applied to both cooks, the level, timer and total time only to the opponent.
    CDouble Cook::*stat;
    CDouble Cook::*level;
    CDouble Cook::*timer;
    double Cook::*totalTime;
    const char* verb;
    const char* ending;
};

// The default branch serves Manipulate. None and Defend do not get here, because StartAction
// returns before storing either of them in CurrentAction.
ActionTarget TargetOf(BattleAction action) {
    switch (action) {
        case BattleAction::Taunt:
            return {&Cook::Instinct, &Cook::CookingLevel,  &Cook::CookingtimeMs, &Cook::TotalCookingtimeMs,
                    "taunt",         " levels in cooking!"};
        case BattleAction::Demotivate:
            return {&Cook::Idea,
                    &Cook::PresentationLevel,
                    &Cook::PresentationtimeMs,
                    &Cook::TotalPresentationtimeMs,
                    "demotivate",
                    " levels in presentation!"};
        default:
            return {&Cook::Intelligence,  &Cook::PreparationLevel,
                    &Cook::PreparetimeMs, &Cook::TotalPreparetimeMs,
                    "manipulate",         " levels in preparation!"};
    }
}

}  // namespace

// Resets the stages, score and finish flag, then binds the widgets. This and InitCookingDish call
// each other, but only one way per side: a computer cook gets its dish from here, while a player's
// choice of dish calls back here first. IsCpu must therefore be set before InitCookingDish runs,
// or the two would call each other without end.
void Cook::InitBattle(Ref<Node> actionArea, Ref<Node> buttonArea, Ref<Node> defendArea, bool isCpu,
                      const Area* duelArea) {
    CookingDish = std::make_shared<Recipe>();
    CurrentWork = CookingWorks::Preparation;
    PreparationLevel = 0;
    CookingLevel = 0;
    PresentationLevel = 0;
    PreparetimeMs = 0;
    CookingtimeMs = 0;
    PresentationtimeMs = 0;
    IsCpu = isCpu;
    BattleScore = 0;
    TimeLostFromActions = 0;
    BattleFinished = false;

    if (isCpu) {
        if (CpuBattleRecipe && App::State) {
            Recipe& dish = *CpuBattleRecipe;
            if (InChallengerDuel()) {
                const CDouble d = App::State->CurrentChallengerDifficulty;
                // The level jumps at the bounds: difficulty 4 gives 410, 5 gives 1000, 10 gives
                // 5000 and 20 still gives 10000, while 21 gives 30 * 21 * 21 = 13230.
                CDouble level = CDouble(10) + CDouble(100) * d;
                if (d > CDouble(20)) {
                    level = CDouble(30) * d * d;
                } else if (d >= CDouble(10)) {
                    level = CDouble(500) * d;
                } else if (d >= CDouble(5)) {
                    level = CDouble(200) * d;
                }
                // InitCookingDish adds half the secrets to the speed research, so clearing them
                // leaves the difficulty alone to decide the challenger's speed.
                dish.Secrets = 0;
                dish.QualityResearch->Level = level;
                dish.SpeedResearch->Level = level;
            } else {
                const CDouble level = AreaDuelResearchLevel(*App::State);
                dish.QualityResearch->Level = level;
                dish.SpeedResearch->Level = level;
                // Without an area the ingredients keep their own values. The area with index 3
                // sets both freshness and quality to 23, written into the dish's own ingredient
                // objects.
                if (duelArea && dish.Ingredients) {
                    const CDouble value = CDouble(duelArea->index + 20);
                    for (const std::shared_ptr<Ingredient>& ingredient : *dish.Ingredients) {
                        ingredient->Fresh = value;
                        ingredient->Quality = value;
                    }
                }
            }
        }
        // Has to follow the research levels set above, since the stage times are derived from
        // them. A missing recipe is turned into an empty dish there.
        InitCookingDish(CpuBattleRecipe);
    }

    const bool lowPerformance = DuelSettings().LowPerformance;
    // Only the player's cook has buttons and a defence display, so a computer cook leaves these
    // handles as they are.
    if (!isCpu) {
        ButtonArea = buttonArea;
        DefendArea = defendArea;
        SliderDefend = ComponentOfChild<Slider>(defendArea, "SliderDefend");
        TextDefendProgress = ComponentOfChild<Text>(NodeOf(SliderDefend), "TextProgress");
        ButtonDefend = ComponentOfChild<Button>(defendArea, "BtnDefend");
        if (lowPerformance) SetShown(NodeOf(TextDefendProgress), false);
    }
    // Both cooks have an action area. It stays hidden until StartAction shows it.
    ActionArea = actionArea;
    SetShown(ActionArea, false);
    SliderAction = ComponentOfChild<Slider>(actionArea, "SliderAction");
    ActionResult = ComponentOfChild<Text>(actionArea, "ActionResult");
    SliderProgress = ComponentOfChild<Text>(NodeOf(SliderAction), "TextProgress");
    if (lowPerformance) SetShown(NodeOf(SliderProgress), false);
}

// Takes the dish and derives the three stage times and BattleSpeedMulti from it. For the player
// this restarts the duel state with the widget areas already bound. That reset puts an empty
// recipe into CookingDish, so the new dish must be assigned after it.
void Cook::InitCookingDish(std::shared_ptr<Recipe> recipe) {
    if (!IsCpu) InitBattle(ActionArea, ButtonArea, DefendArea, false);
    CookingDish = recipe ? std::move(recipe) : std::make_shared<Recipe>();

    // Four ingredients with a total weight of 100 give a base of 500 + 4 * 250 = 1500 ms. A stat
    // of 90 divides that by log10(100) = 2, which makes 750 ms. The 10 added to the stat keeps the
    // divisor at 1 or more for any stat from 0 up.
    const CDouble n = IngredientCount(*CookingDish);
    const CDouble base = CDouble(500) + n * CDouble(250) * CookingDish->TotalWeight() / CDouble(100);
    auto stageTime = [&](const CDouble& stat) {
        return Check::MinMax(base / CDouble(std::log10((stat + CDouble(10)).Value())), 500, 2000).Value();
    };
    TotalPreparetimeMs = stageTime(Speed);
    TotalCookingtimeMs = stageTime(Intelligence);
    TotalPresentationtimeMs = stageTime(Idea);

    // The fallback of 1 is there for the logarithm below, which has no finite value at 0.
    const CDouble research =
        Check::NotNull(CookingDish->SpeedResearch->Level + CookingDish->Secrets / CDouble(2), 1);
    // Grows slowly with research: level 1 gives 0.9, which lengthens the times, and level 1000
    // gives about 1.45, which cuts 750 ms to about 516. The result can fall below the 500 ms
    // minimum applied above, which is what the doubling below deals with.
    const double r = std::log(research.Value()) / std::log(1.005) / 2500 + 0.9;
    TotalPreparetimeMs /= r;
    TotalCookingtimeMs /= r;
    TotalPresentationtimeMs /= r;

    // A fast dish doubles its stage times, and with them the points of every level; a time that is no
    // positive number would never reach 500 ms.
    BattleSpeedMulti = 1;
    // Only the preparation time is tested, and all three are doubled together so that their ratios
    // hold. 344 ms becomes 688 with a multiplier of 2, while a cooking time shorter than the
    // preparation time may stay below 500.
    while (TotalPreparetimeMs < 500 && TotalPreparetimeMs > 0) {
        TotalPreparetimeMs *= 2;
        TotalCookingtimeMs *= 2;
        TotalPresentationtimeMs *= 2;
        BattleSpeedMulti *= CDouble(2);
    }
    // Rounds down to whole 50 ms steps, the step the battle screen uses, so a stage fills exactly:
    // 688 becomes 650, which is 13 steps.
    TotalPreparetimeMs = std::floor(TotalPreparetimeMs / 50) * 50;
    TotalCookingtimeMs = std::floor(TotalCookingtimeMs / 50) * 50;
    TotalPresentationtimeMs = std::floor(TotalPresentationtimeMs / 50) * 50;
}

// In a challenger duel neither side gets a bonus. In an area duel the computer cook has a fixed 2,
// and the player climbs towards the same 2: Preparation 40 gives 1.4, and 100 or more gives 2.
CDouble Cook::PreparationMulti() const {
    if (InChallengerDuel()) return 1;
    if (IsCpu) return 2;
    const CDouble multi = CDouble(1) + Preparation / CDouble(100);
    return multi > CDouble(2) ? CDouble(2) : multi;
}

// Called once for each completed level, with the two stats of that stage. Experience is added
// inside the first logarithm only. Stats of 90 and 90 without experience give 2 * 2 = 4; four
// ingredients make 16, a preparation factor of 1.5 makes 24, a speed factor of 2 makes 48, and a
// quality of 100 makes 72.
void Cook::GainBattlePoints(const CDouble& a, const CDouble& b) {
    const CDouble points = CDouble(std::log10((a + CDouble(10) + Experience).Value())) *
                           CDouble(std::log10((b + CDouble(10)).Value())) * IngredientCount(*CookingDish) *
                           PreparationMulti() * BattleSpeedMulti *
                           (CDouble(100) + CookingDish->TotalQuality() / CDouble(2)) / CDouble(100);
    // Points stay when the level is later used up, gets cold or is lost to an action, so reaching
    // the same level again scores again.
    BattleScore += points;
    if (ScoreAnimation) ScoreAnimation(points, !IsCpu, false);
}

// One step of the cook's work: the automatic plan picks the stage, the rows are drawn, then the
// three stages move. The rows therefore show the state before this step's work. The stage blocks
// run in the order preparation, cooking, presentation, and each reads what the one before it has
// left over.
void Cook::UpdateDurationBattle(const CDouble& ms, const CDouble& totalTimeMs, const CDouble& timeleftMs) {
    const Settings& settings = DuelSettings();
    const CDouble totalPrepare(TotalPreparetimeMs);
    const CDouble totalCooking(TotalCookingtimeMs);
    const CDouble totalPresentation(TotalPresentationtimeMs);

    // The target is the number of full rounds that fit into the duel with 10 seconds held back.
    // 60000 ms with stage times adding up to 2000 give 25 levels to prepare. Time lost to the
    // opponent's actions lowers it, so the remaining rounds still fit.
    if (IsCpu || settings.AutoBattle) {
        CDouble target = (totalTimeMs - CDouble(10000) - TimeLostFromActions) /
                         (totalPrepare + totalCooking + totalPresentation);
        target.Floor();
        if (CurrentWork == CookingWorks::Preparation && PreparationLevel >= target)
            CurrentWork = CookingWorks::Cooking;
        // Moves on once everything prepared is used up. It tests CurrentWork again, so it can
        // follow the switch to cooking within the same step.
        if (CurrentWork == CookingWorks::Cooking && PreparationLevel < CDouble(1) &&
            PreparetimeMs <= CDouble(0))
            CurrentWork = CookingWorks::Presentation;
        // Finishes only with at least one arranged level, and then either in the last second or
        // when no cooked food is left. Once the flag is set, CookingBattle no longer steps this
        // cook, which keeps its levels from decaying.
        if (PresentationLevel >= CDouble(1) &&
            (timeleftMs < CDouble(1000) || (CookingLevel < CDouble(1) && CookingtimeMs < CDouble(1)))) {
            BattleFinished = true;
        }
    }

    ShowRow(SePreparation, PrepareProgress(), PreparePercentText(), PreparationLevel,
            settings.LowPerformance);
    ShowRow(SeCooking, CookingProgress(), CookingPercentText(), CookingLevel, settings.LowPerformance);
    ShowRow(SePresentation, PresentationProgress(), PresentationPercentText(), PresentationLevel,
            settings.LowPerformance);

    // A cook whose dish has no name does no work, though the plan and the rows above have already
    // run.
    if (!CookingDish || CookingDish->Name.empty()) return;

    // Preparation grows while preparing and is used up while cooking.
    if (CurrentWork == CookingWorks::Preparation) {
        // The full bar is tested before time is added, so completing takes a step of its own: 650
        // ms in steps of 50 needs 13 steps to fill and a 14th to gain the level.
        if (PreparetimeMs >= totalPrepare) {
            PreparetimeMs = 0;
            PreparationLevel += CDouble(1);
            GainBattlePoints(Speed, Precision);
        } else {
            PreparetimeMs += ms;
        }
    } else if (CurrentWork == CookingWorks::Cooking &&
               (PreparationLevel > CDouble(0) || PreparetimeMs > CDouble(0))) {
        // Scaled so that cooking one level uses up one prepared level. With 1000 ms to prepare and
        // 500 to cook, each 50 ms step takes 100 ms, and both run out after 10 steps.
        PreparetimeMs -= ms * totalPrepare / totalCooking;
        if (PreparetimeMs < CDouble(0)) PreparetimeMs = 0;
        // An empty bar borrows from the level below: level 2 at 0 ms becomes level 1 with a full
        // bar. The test for a level above 0 keeps the count from going negative.
        if (PreparetimeMs == CDouble(0) && PreparationLevel > CDouble(0)) {
            PreparationLevel -= CDouble(1);
            PreparetimeMs = totalPrepare;
        }
    }

    // Cooking needs something prepared; cooked food is used up by the arrangement and goes off while
    // the cook prepares.
    if (CurrentWork == CookingWorks::Cooking) {
        // Tested after the drain above, so a step that takes the last prepared time adds no
        // cooking time.
        if (PreparationLevel >= CDouble(1) || PreparetimeMs > CDouble(0)) {
            // Unlike preparation, the completing step also adds its time to the next level. At 650
            // ms in steps of 50 the first level comes on step 14 and each later one 13 steps after
            // the last.
            if (CookingtimeMs >= totalCooking) {
                CookingtimeMs = 0;
                CookingLevel += CDouble(1);
                GainBattlePoints(Instinct, Taste);
            }
            CookingtimeMs += ms;
        }
    } else if (CookingLevel > CDouble(0) || CookingtimeMs > CDouble(0)) {
        // While arranging, the rate is scaled so that one arranged level uses one cooked level.
        // While preparing, food goes off at plain speed, so a cooked level is gone in the time it
        // took to cook.
        CookingtimeMs -=
            CurrentWork == CookingWorks::Presentation ? ms * totalCooking / totalPresentation : ms;
        if (CookingtimeMs < CDouble(0)) CookingtimeMs = 0;
        if (CookingtimeMs == CDouble(0) && CookingLevel > CDouble(0)) {
            CookingLevel -= CDouble(1);
            CookingtimeMs = totalCooking;
        }
    }

    // The arrangement needs cooked food and gets cold while the cook does anything else.
    if (CurrentWork == CookingWorks::Presentation) {
        if (CookingLevel >= CDouble(1) || CookingtimeMs > CDouble(0)) {
            if (PresentationtimeMs >= totalPresentation) {
                PresentationtimeMs = 0;
                PresentationLevel += CDouble(1);
                GainBattlePoints(Sense, Idea);
            } else {
                PresentationtimeMs += ms;
            }
        }
    } else if (PresentationLevel > CDouble(0) || PresentationtimeMs > CDouble(0)) {
        // Food gets cold at half speed: a level that took 1000 ms to arrange lasts 2000 ms.
        PresentationtimeMs -= ms / CDouble(2);
        if (PresentationtimeMs < CDouble(0)) PresentationtimeMs = 0;
        if (PresentationtimeMs == CDouble(0) && PresentationLevel > CDouble(0)) {
            PresentationLevel -= CDouble(1);
            PresentationtimeMs = totalPresentation;
        }
    }
}

// Starts an action or a defence; UpdateBattleAction carries it through. A defence only sets its
// own timer and leaves CurrentAction alone, so it can run beside an action already under way.
void Cook::StartAction(BattleAction action) {
    if (action == BattleAction::None) return;
    DefendTotalTime = 500;
    ActionTotalTimeMs = 5000;
    if (action == BattleAction::Defend) {
        DefendTimeMs = 500;
        return;
    }
    // The buttons stay hidden until UpdateBattleAction has resolved the action, so the screen
    // offers no second one meanwhile.
    SetShown(ButtonArea, false);
    const Ref<Node> slider = NodeOf(SliderAction);
    SetShown(slider, true);
    const char* name = action == BattleAction::Manipulate ? "Manipulating..."
                       : action == BattleAction::Taunt    ? "Taunting..."
                                                          : "Demotivating...";
    SetText(ComponentOfChild<Text>(slider, "TextName"), name);
    CurrentAction = action;
    ActionTimeMs = 0;
    LevelsReducedWithAction = 0;
    SetText(ActionResult, "");
    SetShown(ActionArea, true);
}

// Has to run on every step even with no action under way, because the defence and cooldown timers
// count down here.
void Cook::UpdateBattleAction(const CDouble& ms, Cook& opponent) {
    const bool lowPerformance = DuelSettings().LowPerformance;
    SetSlider(SliderAction, ActionProgress());
    if (!lowPerformance) SetText(SliderProgress, ActionPercentText());

    // Both timers run on below zero. The negative part measures the time since they ended: the
    // defence button below waits for it, and StepCook starts an automatic action only once the
    // cooldown is negative.
    DefendTimeMs -= ms;
    CPUActionCooldown -= ms;
    if (!IsCpu) {
        const bool defending = DefendTimeMs >= CDouble(0);
        SetShown(NodeOf(SliderDefend), defending);
        if (defending) {
            SetSlider(SliderDefend, DefendProgress());
            if (!lowPerformance) SetText(TextDefendProgress, DefendPercentText());
        }
        // The button comes back 1500 ms after a defence started.
        SetShown(NodeOf(ButtonDefend), DefendTimeMs < CDouble(-1000));
    }

    if (CurrentAction == BattleAction::None) return;
    ActionTimeMs += ms;
    // The time must exceed the total, so an action of 5000 ms in 50 ms steps resolves on step 101.
    if (!(ActionTimeMs > ActionTotalTimeMs)) return;

    CPUActionCooldown = 2000;
    // Only the slider is hidden. The action area stays visible so that the result can be read.
    SetShown(NodeOf(SliderAction), false);
    SetShown(ButtonArea, true);

    // The texts speak from the player's side, so the same outcome reads as a success or a failure
    // depending on who acted.
    const bool againstPlayer = !opponent.IsCpu;
    // The result text is rich text; the player typed one of the two names.
    const std::string opponentName = RichText::Escape(opponent.Name());
    std::string result;
    // The fairy skill protects only the player, while a running defence protects either cook. Both
    // leave the opponent's timer and levels untouched.
    if ((againstPlayer && PlayerHasDefender()) || opponent.DefendTimeMs > CDouble(0)) {
        result = againstPlayer ? "You defended successfully!"
                               : "Failure! " + opponentName + " defended against your action.";
    } else {
        const ActionTarget target = TargetOf(CurrentAction);
        if (opponent.BattleFinished) {
            result = std::string("Failed to ") + target.verb + " " + opponentName + "...";
        } else {
            const CDouble x = this->*target.stat;
            const CDouble y = opponent.*target.stat;
            // Equal stats give 50 whatever their size. An attacker with 100 against 0 gets 200 *
            // 100 / 300, about 67, and the reverse gives about 33.
            const CDouble percent = (CDouble(100) + x) * CDouble(100) / (CDouble(200) + x + y);
            // The progress towards the next level is wiped even when no full level is lost.
            opponent.*target.timer = 0;
            const int32_t lost = GetLevelsLost(opponent.*target.level, percent);
            opponent.*target.level -= CDouble(lost);
            // Books the work that was destroyed, so two levels of 650 ms add 1300 ms and the
            // automatic plan aims for fewer levels.
            opponent.TimeLostFromActions += CDouble(opponent.*target.totalTime) * CDouble(lost);
            LevelsReducedWithAction = lost;
            result = (againstPlayer ? std::string("Failure! You") : "Success! " + opponentName) + " lost " +
                     std::to_string(lost) + target.ending;
        }
    }
    SetText(ActionResult, result);
    // Cleared last, since the target and the texts above depend on it.
    CurrentAction = BattleAction::None;
    ActionTimeMs = 0;
}

// Takes up to a tenth of the levels plus one, but leaves at least one level standing if there was
// one. Level 50 at 50 percent loses 2 + 1 = 3, level 2 loses 1, and levels 1 and 0 lose nothing.
int32_t Cook::GetLevelsLost(const CDouble& value, const CDouble& percent) {
    const CDouble keep = value == CDouble(0) ? 0 : 1;
    CDouble lost = (value * percent / CDouble(1000)).Floored() + CDouble(1);
    if (lost < CDouble(1)) lost = 1;
    // When the loss would cut into the kept level, only what lies above it is taken, and never
    // less than 0.
    if (value - lost >= keep) return lost.ToInt();
    const CDouble rest = (value - keep).Floored();
    return rest < CDouble(0) ? 0 : rest.ToInt();
}

float Cook::PrepareProgress() const {
    return StaffTraining::Progress(PreparetimeMs, TotalPreparetimeMs);
}

float Cook::CookingProgress() const {
    return StaffTraining::Progress(CookingtimeMs, TotalCookingtimeMs);
}

float Cook::PresentationProgress() const {
    return StaffTraining::Progress(PresentationtimeMs, TotalPresentationtimeMs);
}

// Runs from full to empty, because DefendTimeMs counts down, while the action bar fills up.
float Cook::DefendProgress() const {
    return StaffTraining::Progress(DefendTimeMs, DefendTotalTime);
}

float Cook::ActionProgress() const {
    return StaffTraining::Progress(ActionTimeMs, ActionTotalTimeMs);
}

std::string Cook::PreparePercentText() const {
    return StaffTraining::PercentText(PrepareProgress());
}

std::string Cook::CookingPercentText() const {
    return StaffTraining::PercentText(CookingProgress());
}

std::string Cook::PresentationPercentText() const {
    return StaffTraining::PercentText(PresentationProgress());
}

std::string Cook::DefendPercentText() const {
    return StaffTraining::PercentText(DefendProgress());
}

std::string Cook::ActionPercentText() const {
    return StaffTraining::PercentText(ActionProgress());
}

// The time shown is that of one level after InitCookingDish has applied research, doubling and
// rounding, so it changes with the dish.
std::string Cook::TooltipPreparation() const {
    return "How well your ingredients and cooking utensils are prepared before you continue with your "
           "cooking.\nIt will increase when you prepare and decrease when you cook.\nTime needed: " +
           Conv::MsToGuiText(CDouble(TotalPreparetimeMs), true);
}

std::string Cook::TooltipCooking() const {
    return "You can't start cooking with nothing prepared.\nIt will increase if you start to cook and "
           "decrease if left alone.\nSo you should hurry up, arrange and finish it as soon as possible "
           "after it is cooked.\nTime needed: " +
           Conv::MsToGuiText(CDouble(TotalCookingtimeMs), true);
}

std::string Cook::TooltipPresentation() const {
    return "After your food is cooked, you can arrange it on plates. The higher the vaue is, the better it "
           "appeals to the eye, but you shouldn't arrange it too long or the food will get cold.\nTime "
           "needed: " +
           Conv::MsToGuiText(CDouble(TotalPresentationtimeMs), true);
}
