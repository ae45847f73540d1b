#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "core/SliderElement.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "ui/framework/UiBase.h"

class Button;
class Cook;
class CookingBattle;
class MouseOver;
class Recipe;
class Template;
class Text;
enum class CookingWorks : int;
struct Lookup;

// The battle scene's controller: one cooking duel fought live. The map (an area duel) or the trainings
// screen (a challenger duel) prepares the duel in the game state and loads the scene; the set-up creates
// the duel, binds both cooks' widgets and every control and pre-selects the player's dish. After the start
// button the duel advances one 50 ms step in each frame in which 0.05 s have gathered, paused while the
// recipe list or an overlay panel is open; when both cooks are finished the finish dialog has the judges
// score both dishes and settles the result, and its OK returns to the main scene. Nothing is saved here
// but through the game state.
class UiBattle : public UiBase {
public:
    // Seconds gathered toward the next duel step; kept across duels, so a duel starts with the last one's
    // remainder below 0.05 s.
    static inline CDouble TimeProgressed = 0;
    // The floating score "Prefabs/AnimScore", loaded at the first step that needs it.
    static inline std::shared_ptr<const Template> damageTemplate;

    // The duel timer row; its level text is the remaining time.
    SliderElement Timer;
    std::shared_ptr<CookingBattle> Battle;
    Ref<Button> BtnPrepare;
    Ref<Button> BtnCook;
    Ref<Button> BtnArrange;
    // "Give up", and "Finish" once the player's dish has a presentation level.
    Ref<Text> BtnFinishText;
    // The work buttons' plank pictures, loaded at their first use.
    SpritePtr BtnBg;
    SpritePtr BtnBgSelected;
    NodeRef AreaPlayer;
    NodeRef AreaCPU;
    Ref<Text> PlayerScore;
    Ref<Text> OpponentScore;
    // The player's three stage-row tooltips, which follow the chosen dish.
    Ref<MouseOver> moPreparation;
    Ref<MouseOver> moCooking;
    Ref<MouseOver> moPresenation;
    // The four action buttons' tooltips, closed together after each action.
    std::vector<Ref<MouseOver>> Mouseovers;
    bool IsChallengeBattle = false;
    // The player pressed start with a dish chosen; the duel stands still until then.
    bool StartBattle = false;
    // The recipe list is open; the duel pauses meanwhile.
    bool ReceipesOpen = false;
    bool FinishDialogOpen = false;
    NodeRef CPUActions;
    NodeRef BtnStartBattle;
    NodeRef AreaDefend;

    // --- set-up and controls (UiBattle.cpp) ---
    // The set-up of the scene: the duel, both cooks' widgets, the controls, texts, pictures, tooltips,
    // the first-battle hint and the pre-selected dish.
    void SetUpScreen();
    // The player works on `work`; its button shows the selected plank.
    void SetSelection(CookingWorks work);
    // The player's cook fights by itself; the work buttons hide while it does.
    void AutoBattle(bool on);
    // Makes `recipe` the player's dish and redraws what follows from it.
    void InitPlayerRecipe(std::shared_ptr<Recipe> recipe);
    // Both sides' dish names and pictures; "Please select recipe" while the player has none.
    void SetDishNames();
    // The first-battle tutorial pages, one after the other; empty: the eight pages after the hint.
    void ShowTutorial(const std::vector<Tutorials>& pages, bool unused);
    void HideMouseOvers();
    // The recipe list, the tutorial pages or an overlay panel (a hover tooltip's too) is open.
    bool IsMenuOpen();
    // The player's best recipe without Mandragora for the duel theme (the secondary theme counts with its
    // upgrade), else the best without Mandragora; none when every recipe holds one or there is none.
    std::shared_ptr<Recipe> PreselectedDish() const;

    // --- the step and the display (UiBattleStep.cpp) ---
    // The frame step: at most one 50 ms duel step a frame, the attack pop-ups, the redraw, the finish
    // dialog once, the finish button's label.
    void StepScreen(double dt);
    void UpdateInfos();
    // The duel's callback for every gain of points; nothing with low performance on.
    void ScoreAnim(CDouble score, bool player, bool negative);
    // A floating "+n" or a red "-n" on the player's side or the opponent's for 0.5 s. Without its
    // template it is skipped with a log line.
    Routine ShowScore(CDouble score, bool player, bool negative);

    // --- the finish dialog and the settlement (UiBattleFinish.cpp) ---
    void ShowFinishDialog();

    // The names this screen looks up in the battle scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnStart() override { SetUpScreen(); }
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    void BindControls();
    void SetTooltips();
    void SelectDish();
    // The player's own recipe cooked in this duel: the first of the player's recipes with its identity;
    // none for a duel without a dish.
    std::shared_ptr<Recipe> CookedRecipe() const;
    // Settles a challenger duel or an area duel and returns the loot text.
    std::string SettleChallenger(bool won);
    std::string SettleArea(bool won, const std::shared_ptr<Recipe>& dish, bool& lootShown);
};
