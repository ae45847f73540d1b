#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "engine/Ref.h"
#include "model/cooking/Themes.h"
#include "model/progression/BattleAction.h"
#include "model/progression/CookingWorks.h"
#include "model/progression/Gender.h"

class Area;
class GameState;
class Recipe;
class SliderElement;
// The battle screen's widgets, only named here: the duel side holds handles to them.
class Button;
class Node;
class Slider;
class Text;

// Every person who cooks: the player (the only cook with IsPlayer), staff cooks of the restaurants and of
// the hire pool, the owner of every area, and the challengers. Cooks are shared by reference: a beaten
// area owner is the same object in the area and in the restaurant's staff.
class Cook : public Serializer {
public:
    // The explicit name; empty when the name comes from the name lists (see Name()).
    std::string name;
    std::string Description;  // area owners: a text of the cook data file (plain text)
    Gender Sex = Gender::Male;
    // The player's base stats (the trainings' base levels); 0 for every other cook. Not saved.
    CDouble BaseSpeed = 0;
    CDouble BasePrecision = 0;
    CDouble BaseSense = 0;
    CDouble BaseInstinct = 0;
    CDouble BaseTaste = 0;
    CDouble BaseIntelligence = 0;
    CDouble BaseIdea = 0;
    // The effective stats every rule reads; saved at full precision.
    CDouble Speed = 0;
    CDouble Precision = 0;
    CDouble Sense = 0;
    CDouble Instinct = 0;
    CDouble Taste = 0;
    CDouble Intelligence = 0;
    CDouble Idea = 0;
    CDouble Experience = 0;   // counts in TotalStats; saved at full precision
    CDouble Preparation = 0;  // the player's preparation for the next area duel, 0 to 100
    CDouble Corruption = 0;   // from the cook data file; saved, read by no rule
    CDouble Fame = 0;
    // A staff cook in training stops once its salary reaches this; 0 = no cap. Not saved: the game
    // state's rebuild copies the area's cap into every cook in training.
    CDouble SalaryCap = 0;
    CDouble BattlesWon = 0;
    CDouble BattlesLost = 0;
    CDouble DishesCooked = 0;
    CDouble DifferentDishes = 0;  // kept in the record only
    // Above 0: the name is entry NameIndex of the male or female name list.
    int32_t NameIndex = 0;
    int32_t HomeArea = 0;  // the area a cook of the data file belongs to
    bool IsTraining = false;
    bool IsPlayer = false;
    CDouble CurrentTrainingTime = 0;  // ms into the current staff-training cycle
    CDouble SpeedMulti = 0;           // staff-training speed; 0 until first computed
    CDouble TotalTrainingTimeMs = 10000;
    Themes ChallengerBattleTheme = Themes::Poultry;
    // The dish this cook cooks as the computer side of a duel; none for most cooks.
    std::shared_ptr<Recipe> CpuBattleRecipe;

    // --- the duel side: state of a running cooking duel, not saved ---
    double TotalPreparetimeMs = 1;  // ms one level of each stage takes
    CDouble PreparetimeMs = 0;      // progress of the current level of each stage, ms
    double TotalCookingtimeMs = 1;
    CDouble CookingtimeMs = 0;
    double TotalPresentationtimeMs = 1;
    CDouble PresentationtimeMs = 0;
    // The progress rows of the three stages; the battle screen replaces them with its own rows.
    std::shared_ptr<SliderElement> SePreparation;
    std::shared_ptr<SliderElement> SeCooking;
    std::shared_ptr<SliderElement> SePresentation;
    CookingWorks CurrentWork = CookingWorks::Preparation;
    std::shared_ptr<Recipe> CookingDish;  // the dish of this duel; a new empty recipe at construction
    CDouble TimeLostFromActions = 0;      // ms of stage work the opponent's actions destroyed
    CDouble PreparationLevel = 0;
    CDouble PresentationLevel = 0;
    CDouble CookingLevel = 0;
    bool IsCpu = false;
    bool BattleFinished = false;
    CDouble BattleSpeedMulti = 1;
    CDouble BattleScore = 0;
    // The battle screen's score animation, called on every gain of battle points when set; a duel
    // without a screen leaves it unset.
    using ScoreAnimationCallback = std::function<void(CDouble points, bool forPlayer, bool negative)>;
    ScoreAnimationCallback ScoreAnimation;
    // The battle screen's widgets for this side, bound for a live duel and left unset otherwise.
    Ref<Node> ActionArea;
    Ref<Node> ButtonArea;  // player only
    Ref<Node> DefendArea;  // player only
    Ref<Text> ActionResult;
    Ref<Slider> SliderAction;
    Ref<Text> SliderProgress;  // the action's percent text
    Ref<Slider> SliderDefend;
    Ref<Text> TextDefendProgress;
    Ref<Button> ButtonDefend;
    CDouble DefendTotalTime = 1;  // the defend window, ms
    CDouble DefendTimeMs = 1;     // its remaining time; negative after it ran out
    CDouble ActionTotalTimeMs = 1;
    CDouble ActionTimeMs = 0;
    BattleAction CurrentAction = BattleAction::None;
    int32_t LevelsReducedWithAction = 0;  // shown and cleared by the battle screen
    CDouble CPUActionCooldown = 0;        // ms until the next automatic action

    // Empty texts, zero stats, a new empty CookingDish and three new unset progress rows.
    Cook();
    // The defaults, then the record read by Deserialize.
    explicit Cook(std::string_view base64String);

    // The record of 24 values; the name is left empty when it comes from the name lists.
    std::string Serialize() override;
    // Reads the 24 values; everything else keeps its constructed value.
    void Deserialize(std::string_view base64String) override;

    // The most characters of the player's name, as the character selection's name field takes it.
    static constexpr size_t MaxPlayerNameLength = 20;
    // The most characters of a description read from a save: the cook data file's longest has 158, and
    // nothing else writes one.
    static constexpr size_t MaxDescriptionLength = 200;

    // The explicit name, else entry NameIndex of the name list of Sex, else "".
    std::string Name() const;
    void SetName(const std::string& value) { name = value; }
    std::string ToString() const { return Name(); }

    // The sum of the seven effective stats.
    CDouble TotalStatsNoExp() const;
    // TotalStatsNoExp plus Experience.
    CDouble TotalStats() const;
    // The seven base stats plus Experience.
    CDouble TotalBaseStats() const;
    // TotalStats for the player; for any other cook TotalStats x the staff-stats upgrade (percent) / 100.
    CDouble TotalStatsWithUpgrades(const GameState& state) const;
    // Money per minute: 0 for the player; TotalStats x App::BuyCostMulti / 5 below 670000 total stats,
    // from there on the logarithm of TotalStats to the base 1.0001.
    CDouble Salary() const;

    // Adds `value` to Experience, which never ends above half the seven stats' sum: a gain that would
    // pass it sets it there, so a gain while Experience is already above it lowers it. `fromBattle`
    // marks the gains of duels (always the player's).
    void AddExperience(const CDouble& value, bool fromBattle);
    // The experience of `minutes` salary minutes worked (fractions count): TotalStats / 5000 for each
    // minute, through AddExperience and so within its cap. A salary charge passes all the minutes it
    // covers, a whole catch-up's included.
    void AddWorkExperience(const CDouble& minutes);
    // The experience the player in `state` gains from beating this cook: this cook's Experience, halved
    // when above 100, then divided by 3 when still above 1000, by 4 above 10000 and by 5 above 1000000,
    // x (5000 + the master's experience bonus) / 5000, then at least 1 and at most half the player's
    // Intelligence.
    CDouble BattleExpGain(const GameState& state) const;

    // Recomputes SpeedMulti, the staff-training speed, from the running game (App::State).
    void UpdateSpeedMulti();
    // One staff-training tick of `ms` milliseconds; `log`, given only by the offline catch-up, receives
    // the report and brings a salary above the cap back to it. A cycle lasts TotalStats x 1500 /
    // SpeedMulti ms and gives one stat point (a random stat), or for a tick of more than six cycles the
    // closed form of the cycles it holds, spread over the seven stats; time beyond the cycle is dropped.
    // Returns true when the training ended at the salary cap (a cap of 0 or less is no cap).
    bool UpdateDuration(const CDouble& ms, std::string* log);
    // The current training cycle for the staff screens: 0 to 1 (0 when the cycle has no length yet),
    // its whole percent text ("37%"), and the ms left.
    float Progress() const;
    std::string PercentText() const;
    CDouble TrainingTimeLeft() const;

    // --- the duel (CookDuel.cpp); the rules read the running game, App::State ---
    // Prepares this cook for a duel: an empty dish, the Preparation stage, levels, stage timers, score
    // and lost time 0, not finished; the action cooldown and the defend window keep their values. The
    // computer cook (`isCpu`) then gets its dish: in a challenger duel (GameState::CurrentChallenger
    // set) its CpuBattleRecipe loses its secrets and takes research levels from the challenger
    // difficulty; in an area duel the research levels come from the player's wins and the ingredients'
    // freshness and quality from `duelArea` (its index + 20; left as they are without an area). A cook
    // without a CpuBattleRecipe cooks an empty dish. The widgets are bound, for the player the defend
    // panel too; any of them may be absent (a duel without a screen binds none).
    void InitBattle(Ref<Node> actionArea, Ref<Node> buttonArea, Ref<Node> defendArea, bool isCpu,
                    const Area* duelArea = nullptr);
    // Makes `recipe` the duel dish (an empty dish when none) and times its stages; for the player the
    // duel state is first reset by InitBattle with the widgets already bound. One level of a stage takes
    // (500 + 250 x ingredients x weight in grams / 100) / log10(stat + 10) ms (Speed, Intelligence,
    // Idea), clamped to 500 .. 2000, divided by the speed research factor, doubled with the points
    // (BattleSpeedMulti) while preparation is below 500 ms, and cut to a multiple of 50 ms.
    void InitCookingDish(std::shared_ptr<Recipe> recipe);
    // The stage machine of one duel step of `ms` with `timeleftMs` of `totalTimeMs` left: the automatic
    // plan (the computer cook, and the player under the AutoBattle setting), the progress rows, then
    // the three bars. A cook whose dish has no name makes no progress.
    void UpdateDurationBattle(const CDouble& ms, const CDouble& totalTimeMs, const CDouble& timeleftMs);
    // Starts an action of 5000 ms against the opponent, or with Defend opens a defend window of 500 ms.
    // None does nothing.
    void StartAction(BattleAction action);
    // The action timers of one step of `ms`: the defend window and the cooldown run down, and a running
    // action resolves against `opponent` on the first step its time exceeds 5000 ms, unless the
    // opponent's defend window is still open or the opponent is the player with a Defender fairy first.
    void UpdateBattleAction(const CDouble& ms, Cook& opponent);
    // The levels an action of `percent` takes off a stage at level `value`: value x percent / 1000 + 1
    // (whole), but a stage that has a level always keeps one; never below 0.
    static int32_t GetLevelsLost(const CDouble& value, const CDouble& percent);
    // The factor on battle points: 1 in a challenger duel; else 2 for the computer cook and
    // 1 + Preparation / 100, at most 2, for the player.
    CDouble PreparationMulti() const;
    // Progress of the current level of each stage, of the defend window and of the running action,
    // 0 to 1, and each as a whole percent ("37%").
    float PrepareProgress() const;
    float CookingProgress() const;
    float PresentationProgress() const;
    float DefendProgress() const;
    float ActionProgress() const;
    std::string PreparePercentText() const;
    std::string CookingPercentText() const;
    std::string PresentationPercentText() const;
    std::string DefendPercentText() const;
    std::string ActionPercentText() const;
    // The battle screen's tooltips of the three stages, each with the time one level takes.
    std::string TooltipPreparation() const;
    std::string TooltipCooking() const;
    std::string TooltipPresentation() const;

private:
    // Adds the battle points of one finished stage level, from two of the stats, and shows them.
    void GainBattlePoints(const CDouble& a, const CDouble& b);
    // Lowers the seven stats and Experience in 5 % steps while the salary is at or above SalaryCap,
    // then raises the seven stats in 1 % steps while it is below: it ends at or just above the cap.
    void ScaleToSalaryCap();
};
