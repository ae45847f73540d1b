#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/Actions.h"
#include "core/CDouble.h"
#include "ui/framework/ShownNumber.h"
#include "ui/framework/Tabs.h"
#include "ui/framework/UiBase.h"

struct AudioClip;
class AudioSource;
class GameState;
class Goal;
class Ingredient;
class Slider;
class Text;
enum class Gender : int;
enum class PartType : int;
struct Lookup;

// The main scene's controller: the start-up, the tab bar, the mailbox of deferred actions and the notice
// queue. The model posts to it only through ScreenHooks (core/ScreenHooks.h), whose slots lead to the
// statics below, and never calls the screen itself; the screen performs what is pending in its own frame.
// The screens use the statics directly.
class UiMain : public UiBase {
public:
    // One information dialog waiting to be shown.
    struct InfoDialog {
        std::string Header;
        std::string Text;
        bool KeepOnReplace = false;  // a replacing dialog leaves it queued
    };

    // --- statics: they live for the whole process and survive scene loads ---
    // One-slot mailbox of requests for the main screen; None when empty. A later request replaces one
    // not yet performed. The screen performs it once in its next frame and resets the slot.
    static inline Actions NextAction = Actions::None;
    // The tab the main screen switches to after its pending request; None when none is asked for.
    static inline Tabs NextTab = Tabs::None;
    // The tab last shown; shown first at every start of the main screen.
    static inline Tabs CurrentTab = Tabs::Train;
    // The one notice waiting to be shown for 3.5 s (empty when none).
    static inline std::string ToastText;
    // The same slot under the name the model's tests have used so far.
    static inline std::string& PendingToast = ToastText;
    // Information dialogs waiting to be shown, first in first out.
    static inline std::deque<InfoDialog> InfoDialogs;
    // Seconds of fixed steps gathered toward the next refresh of the live texts (0.05 s, or 1 s in the
    // idle view), the 20 s checks and the 7200 s reload of the main scene; the age of "Yay".
    static inline CDouble TimeProgressed = 0;
    static inline CDouble TimeProgressedCheck = 0;
    static inline CDouble TimeProgressedReload = 0;
    static inline CDouble TimeYayText = 0;
    // A catch-up has run since the main screen last looked (ScreenHooks::CaughtUp): the screen checks
    // again for the notice of a lost duel, which the catch-up's duels may have brought, in its first
    // frame in which no notice queued before it waits or shows (the catch-up's report comes first).
    static inline bool CheckAfterCatchUp = false;
    // The music button of the main scene (absent in other scenes); the music's one source, made the
    // first time music is on and kept across scene loads; the clip it was last given.
    static inline Ref<Button> BtnMusic;
    static inline Ref<AudioSource> bgMusic;
    static inline std::shared_ptr<const AudioClip> bgMusicMp3;

    // --- the scene's widgets, found when the screen starts ---
    Ref<Button> BtnUpgrades;
    Ref<Button> BtnRestaurants;
    Ref<Button> BtnTrain;
    Ref<Button> BtnMap;
    Ref<Button> BtnStats;
    Ref<Button> BtnInfo;
    Ref<Button> BtnPupil;
    Ref<Button> BtnRecipes;
    Ref<Button> BtnResearch;
    Ref<Button> BtnMagic;
    Ref<Button> BtnQuest;
    Ref<Text> TextMoney;
    Ref<Text> TextStats;
    ShownNumber MoneyShown;
    ShownNumber StatsShown;
    Ref<Text> TextName;  // "TextNameTitle": the player's name and title
    Ref<Text> MagicText;
    Ref<Text> TrainText;
    // Seconds until the Train tab is shown after the start; counted down by the fixed step.
    float TimerAfterInit = 0;
    // The tutorial's "Yay", found at the start: the fixed step hides it, and a search of the whole
    // canvas in every fixed step would cost more than all the rest of an idle frame.
    NodeRef Yay;
    // The goal box "TutorialFairy", found at the start: every rebuild of the tab bar (at each research
    // step of the tutorial) redraws it.
    NodeRef GoalBox;
    // The goal the box's buttons were last bound to, and the box's widgets found then: a rebuild that
    // shows the same goal again only brings its texts and colour up to date.
    std::shared_ptr<Goal> BoundGoal;
    Ref<Text> GoalInfoText;  // "Background/InfoText"
    Ref<Text> GoalLabel;     // "BtnShowGoal/Text"
    // The weekly-quest dialog's texts; absent until that dialog was opened in this scene.
    Ref<Text> DishesSold;
    Ref<Text> TimeLeftWeekly;

    // --- the idle view's widgets below "AfkArea", found when it opens and forgotten when it closes ---
    NodeRef AfkArea;
    Ref<Text> AfkMoney;            // "TextMoney"
    Ref<Text> AfkGameUpdateTimer;  // "GameUpdateTimer": time to the next 15 s of steps
    Ref<Text> AfkStats;            // "StatsValue"
    Ref<Text> AfkOpponentStats;    // "OpponentStatsValue"
    Ref<Text> AfkCurrentArea;      // "CurrentAreaValue"
    Ref<Text> AfkTimerText;        // "TimerChallengersValue"
    Ref<Slider> AfkAutoProgressSlider;
    Ref<Text> AfkAutoProgressText;  // the slider's "TextName"
    Ref<Text> AfkAutoProgressPerc;  // the slider's "TextProgress"
    Ref<Text> Motivation;           // "MotivationText"
    Ref<Text> BalanceMin;           // "BalanceMinValue"
    // Idle refreshes since the balance and the motivation were last drawn; 15 at first, so the first
    // refresh draws them. Kept when the view closes.
    int AfkUpdateCount = 15;

    // Keeps `text` as the pending notice; a later call before it is shown replaces it. Never fails.
    static void Toast(const std::string& text);
    // Queues an information dialog; with `replaceOld` the queue is emptied first, except for the dialogs
    // queued with `keepOnReplace` (a notice the player must see once, such as a damaged save's).
    static void ShowInfoDialog(const std::string& header, const std::string& text, bool replaceOld = false,
                               bool keepOnReplace = false);
    // Applies the music settings to the one music source: the button's picture, the clip ("battle_loop"
    // with `battle`, else "bg_loop"), the volume, and play or pause by Settings::MusicOn. The source is
    // made the first time music is on and lives until the process ends.
    static void PlayMusic(bool battle);

    // The start routine: the base's set-up, start-up part 1 for a player without a name, the frame rate,
    // the tab bar and the head-up texts, then the current tab, the rebuild, the start checks and the
    // warm-up of every tab screen. It opens no overlay panel (a screen starting later would close it).
    void SetUpScreen();
    // The frame step: the base's step, the pending action or else one notice, then the pending tab.
    void StepScreen();
    // The fixed step (UiMainTimers.cpp), `dt` seconds: the Train tab and the area-30 bonus one second
    // after the start, Escape (latched by the engine until the first fixed step after the press), the
    // live texts every 0.05 s (the idle view's every 1 s), the 20 s checks, the 7200 s scene reload
    // (not in the idle view, postponed by an open dialog) and the Train tab's colour.
    void StepFixed(double dt);

    // Shows `tab`: its area alone, its screen's rebuild, the tab bar's selected look.
    void ShowTab(Tabs tab);
    // Activates every tab area but the recipe book's and the cover "BlankArea", and raises every tab
    // screen's rebuild flag.
    void InitAllTabs();
    // Rebuilds the tab bar's visibility, the avatar, the highest-area statistic and the goal box.
    void Init();
    // The once-only notices: the first tutorial page, the last area beaten, the first lost duel.
    void CheckTutorial();
    // The once-only notice of a lost duel, when the last duel was lost and it has not been shown.
    void CheckDefeat();
    // Settles a finished challenge.
    void CheckChallengeResult();
    // A panel of this screen's overlay, or one of the main scene's dialogs, is open.
    bool IsDialogOpen();
    // The live texts: money, total stats, the weekly quest's texts once known, the player's name and
    // title; and the new-ingredient dialog for an ingredient just won, which is then forgotten.
    void UpdateInfos();
    // The titles check of the 20 s step: every title not held whose condition holds is added, each with a
    // toast of 5 s (a later one replaces an earlier one, so only the last stays in view).
    void CheckTitles();

    // Opens the idle view: the tab bar, the avatar and the head-up band's right side go, the frame rate
    // drops to 10 and the game runs 15 s of live steps at a time until its "BtnBack".
    void ShowAfkArea();
    // The idle view's refresh, once a second.
    void UpdateAfkArea();
    // The desktop store's escape dialog: back, quit, the window's size and full screen.
    void ShowDialogEsc();
    // The application gained (true) or lost focus: logged.
    void OnFocusChanged(bool focused);

    // --- character selection (UiMainCharacter.cpp) ---
    // Shows "AreaSelectChar", or draws it again, for a cook of `gender` dressed as `avatar` (none: a new
    // avatar). The avatar takes `gender` at every showing. New game (`isRetire` false): the accepted
    // choice replaces the whole game; retire mode: it names and dresses the pupil the retirement made.
    // The panel has no close button; it stays until a start is accepted.
    void ShowSelectCharacter(Gender gender, std::shared_ptr<Avatar> avatar, bool isRetire);
    // Binds the part row `row` of the panel to the part `type` of `avatar`: its count text and the two
    // buttons, which step the part round in either direction and draw the panel again.
    void SetAvatarPart(NodeRef row, std::shared_ptr<Avatar> avatar, PartType type, bool isRetire);
    // Closes the selection, and its "Start Game" question, once the game it was opened over is no longer
    // the running one: a save taken meanwhile (an online load, a transfer, a save file from the page) is
    // the player's game, and the selection's start would replace it. The Train tab then shows the loaded
    // game. Only a game (a state whose player has a name) closes it: a new state without a cook leaves it
    // open, and its start then starts the game in that state's place. Run every frame.
    void CloseSelectionOfAReplacedGame();

    // --- the tutorial goals, the light fairy and the titles (UiMainGoals.cpp) ---
    // Unlocks the light fairy (paid by the retirement goal), tells the player so in "DialogFairyUnlock"
    // and shows the Magic tab.
    void UnlockLightFairy();

    // --- the achievements, weekly quest, new-ingredient and patch-notes dialogs (UiMainDialogs.cpp) ---
    // "DialogAchievements": the reached tiers against all, the boost they give, and one picture per tier.
    void ShowAchievementsDialog();
    // "DialogQuest": the six weekly counters against their needed values, the time left and the reward.
    void ShowQuestDialog();
    // "DialogNewIngredient" for an ingredient just won (none: nothing).
    void ShowDialogNewIngredient(std::shared_ptr<Ingredient> ingredient);
    // "PatchNotes" with the text resource "Text/versions_info"; its first closing shows the Train tab.
    void ShowPatchnotes();

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();
    // The tab areas in the order ShowTab switches them off.
    static const std::vector<std::string>& TabAreas();

protected:
    void OnStart() override;
    void OnFrame(double dt) override;
    void OnFixedStep(double dt) override;
    void OnFocus(bool focused) override;

private:
    // Binds one tab button below "AreaTabs" to ShowTab(`tab`).
    Ref<Button> BindTab(NodeRef tabs, const std::string& name, Tabs tab);
    void SetActive(const std::string& name, bool active);
    void ShowNotice();
    // The goal box "TutorialFairy" for the first unpaid goal `goal`, which its reward button pays.
    void ShowGoal(const std::shared_ptr<Goal>& goal);
    // What `goal`'s reward button does: the model's reward, the rebuild, and the screen's own extras
    // for a goal that was reached.
    void GetGoalReward(const std::shared_ptr<Goal>& goal);
    // The open character selection: its panel and the game it was opened over (empty while closed),
    // and whether its "Start Game" question is open.
    NodeRef selectionPanel_;
    std::weak_ptr<GameState> selectionGame_;
    bool selectionOpen_ = false;
    bool startAsked_ = false;
    // The names each group of dialogs looks up, for SceneLookups.
    static std::vector<::Lookup> CharacterLookups();
    static std::vector<::Lookup> GoalLookups();
    static std::vector<::Lookup> MainDialogLookups();
};
