#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "ui/framework/TabScreen.h"
#include "ui/screens/cook/TrainingArea.h"
#include "ui/screens/cook/TrainingUiElement.h"

class Building;
class Cook;
class Text;
class Training;
struct Lookup;

// The trainings screen, the main scene's Train tab, with three sub-tabs: the player's seven stat
// trainings (one runs at a time, next-at targets, automatic moving on), the training centre where the
// buildings that multiply the trainings are bought with money (AreaTrainingCentre.cpp), and the challenger
// duels with their bets (AreaChallenger.cpp). Show asks for its rebuild (see TabScreen); the rows are
// redrawn every 0.05 s and the challengers every 5 s while they are shown. Its frame step leaves out the
// base's step. The model reaches Init and CurrentArea through ScreenHooks.
class AreaTrainings : public TabScreen<AreaTrainings, BaseStep::Skipped> {
public:
    // Set by Init: the next draw of the Trainings sub-tab recreates its rows from the current Training
    // objects (a load, a new game or a retirement replaces them). Never cleared.
    static inline bool init = false;
    // The sub-tab the screen shows; retirement sets it back to Trainings.
    static inline TrainingArea CurrentArea = TrainingArea::Trainings;
    // Seconds gathered toward the next 0.05 s refresh and toward the next 5 s redraw of the challengers.
    static inline CDouble TimeProgressed = 0;
    static inline CDouble TimeProgressedChallenger = 0;

    // Asks for the rebuild of the training rows; draws nothing and touches no model object.
    static void Init() { init = true; }

    // The challengers' countdown text; empty until the Challenger sub-tab is first drawn.
    Ref<Text> ChallengerTimer;
    // The looks of an idle and of the running training's Start button, loaded at the first rebuild.
    SpritePtr BtnBg;
    SpritePtr BtnBgSelected;
    // One record per training row of the last draw.
    std::vector<TrainingUiElement> TrainingElements;
    // The levels one click of the training centre buys; never below 1 once typed.
    double UpgradeCount = 1;
    // Never filled: the training centre is drawn anew at every draw.
    std::vector<std::shared_ptr<Building>> Buildings;

    // The frame step: the rebuild when asked for, the 0.05 s refresh and the 5 s redraw of the
    // challengers.
    void StepScreen(double dt);
    void Build();
    // Draws the sub-tab bar, the help button and the sub-tab of CurrentArea.
    void ShowArea();
    // The 0.05 s refresh: the training rows, or the challengers' countdown.
    void UpdateElements();
    // The Trainings sub-tab in `trainingArea` ("TrainingArea"): the rows, the advanced-options switch and
    // the automatic moving on. The rows are made again only at the first draw and after Init.
    void ShowTrainings(NodeRef trainingArea);
    // A row's Start / Stop: the running training stops; an idle one starts and every other one stops.
    void StartOrStop(const std::shared_ptr<Training>& training);
    // A row's next-at input ended its edit with `text`: the training's target level (0, no target, for a
    // text that is no finite number). Returns the text of the target taken.
    std::string TakeNextAt(const std::shared_ptr<Training>& training, const std::string& text);

    // --- the training centre (AreaTrainingCentre.cpp) ---
    // The buildings in `buildingArea` ("AreaBuildings") with their levels, boosts and Upgrade buttons.
    void ShowTrainingCenter(NodeRef buildingArea);
    // The count input ended its edit with `text`: UpgradeCount, at least 1, then the sub-tab is drawn
    // again. Returns the count's text as the input shows it.
    std::string TakeUpgradeCount(NodeRef buildingArea, const std::string& text);
    // A row's Upgrade: the confirmation when the money dialogs are on, then the purchase.
    void UpgradeBuilding(NodeRef buildingArea, const std::shared_ptr<Building>& building);
    void BuyLevels(NodeRef buildingArea, const std::shared_ptr<Building>& building);

    // --- the challenger duels (AreaChallenger.cpp) ---
    // What one row of the challengers offers; the confirmation and the fight use the figures of the row
    // the player saw, whatever a later redraw computes.
    struct ChallengerOffer {
        std::shared_ptr<Cook> challenger;
        CDouble difficulty = 0;
        CDouble base = 0;  // the bet base the row was computed from
        CDouble money = 0;
        CDouble medals = 0;
        std::string reward;  // the bet-and-reward text of the row
    };
    // The Challenger sub-tab in `challengerArea` ("AreaChallenger"): the countdown, or the three
    // challengers with their bets once the hour has passed.
    void ShowChallenger(NodeRef challengerArea);
    // A row's Battle: refused with a toast, or the confirmation of the duel.
    void RequestFight(const ChallengerOffer& offer);
    // The confirmation's OK: checked again, then the duel is handed to the battle scene.
    void ConfirmFight(const ChallengerOffer& offer);
    // Why the duel of `offer` cannot be fought now; "" when it can.
    std::string FightRefusal(const ChallengerOffer& offer) const;

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // Binds a sub-tab button that needs the area at `index` of the map: shown and choosing `area` once
    // that area is owned, else hidden with a tooltip `header` / "You need to own AREA" + `needs`.
    void BindLockedTab(NodeRef trainingArea, const std::string& button, size_t index, TrainingArea area,
                       const std::string& header, const std::string& needs);
    // Redraws the look of a training row from its training.
    void ShowRowState(const TrainingUiElement& element) const;
};
