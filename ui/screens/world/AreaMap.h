#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "ui/framework/TabScreen.h"

class Area;
class Cook;
class GameState;
class Recipe;
class Slider;
class Text;
class Waiter;
struct Lookup;

// The map screen: one area of the world map at a time, the area under the model's cursor, as a page with
// its name, description, speciality, population, income, owner and the player's preparation, and the
// buttons of an owned area (restaurant, advertise, work in it, build) or of a foreign one (challenge,
// explore, work for the owner, auto-progress). Show asks for its rebuild (see TabScreen); the live values
// are redrawn every 0.05 s. Nothing of it is saved.
class AreaMap : public TabScreen<AreaMap> {
public:
    // Seconds gathered toward the next 0.05 s refresh.
    static inline CDouble TimeProgressed = 0;
    // The buildings dialog's all-areas toggle.
    static inline bool BuildForAllAreas = false;

    NodeRef mapArea;
    // The explore/work progress row and its percent text; ProgressPercent is bound by the first page build.
    Ref<Slider> SliderProgress;
    Ref<Text> ProgressPercent;
    Ref<Text> Speciality;
    Ref<Text> Preparation;
    Ref<Text> AdInfo;
    // The auto-progress row, bound while a foreign page is shown.
    Ref<Slider> AutoProgressSlider;
    Ref<Text> AutoProgressText;
    Ref<Text> AutoProgressPercent;
    // GameState::CompareRecipesToNextOpponent of the last page build: a factor of the instant-battle ratio.
    CDouble RecipeQualityRatio = 1;
    // The Dizuvazi Rare page stands in place of the area page.
    bool UCShown = false;
    // State of the dialogs of the buildings, advertising, story and contest pages.
    int32_t CurrentStoryPage = 0;
    bool AdvertiseAllAreas = false;
    int32_t BuildingCount = 1;
    std::vector<std::shared_ptr<Cook>> AvailableCooks;
    std::vector<std::shared_ptr<Waiter>> AvailableWaiters;

    // The frame step: the base's step, the rebuild when asked for, the arrow keys, the 0.05 s refresh and
    // the rebuild the model asks for through UiBase::Refresh.
    void StepScreen(double dt);
    void Build() { ShowArea(); }
    // Builds the page of Areas::CurrentArea.
    void ShowArea();
    // Moves the cursor one area back and rebuilds.
    void Previous();
    // Moves the cursor one area on and rebuilds; refused with a toast while `area` is not the player's.
    void Next(const std::shared_ptr<Area>& area);
    // In `uiArea`: "BtnLast" shown exactly when the current area is owned, "BtnNext" when there is a next
    // area, "BtnPrev" and "BtnFirst" when there is a previous one.
    void CheckPrevNext(NodeRef uiArea);
    // The live values of the page: progress row, status line, auto-progress row, preparation, speciality.
    void UpdateElements();

    // --- the page's actions (AreaMapActions.cpp) ---
    // The Challenge button of a foreign page: the refusals, the fee, then the instant win or the duel.
    void Challenge();
    // Wins the current area's duel at once and shows the owned page.
    void InstantWin();
    // The Explore button of a foreign page: leaves any own restaurant, toggles exploring, shows the row
    // and labels, and rebuilds the page.
    void StartExploring(Ref<Text> progressInfo, NodeRef sliderProgress, Ref<Text> workText,
                        Ref<Text> exploreText);
    // The Work button of a foreign page: toggles working for the owner.
    void WorkForOwner();
    // The Work button of an owned page: the player joins this area's kitchen, or leaves it.
    void WorkInRestaurant();
    // The Restaurant button of an owned page: the hub of the current area.
    void OpenRestaurant();
    // The auto-progress toggle. Switching on starts an exploration only while none runs (it never stops
    // one); switching off only clears the setting.
    void SwitchAutoProgress(bool on);
    // The Build, Advertise and Story buttons of an owned page: the dialogs below for the page's area.
    void ShowBuildings();
    void ShowAdvertise();
    void ShowStory();

    // --- advertising and buildings (AreaMapBuildings.cpp) ---
    // Opens (or draws again) "DialogAdvertise" for the current area: five campaigns of 10 to 50 % more
    // selling speed for Upgrades::AdBoostDuration seconds, costing 100 x i^4 x App::BuyCostMulti x the
    // population / 100 of this area, or summed over every owned area in the all-areas mode.
    void ShowAdvertismentDialog();
    // Buys one campaign: refused with a toast without the money; else pays `costValue` and starts the
    // campaign on the area's restaurant (`costValue` booked there), or in the all-areas mode on every
    // owned restaurant, each booking its own share `costBase` x its population / 100. A running
    // campaign is replaced. `boostDuration` is in seconds.
    void StartAdvertisment(NodeRef dialog, CDouble costValue, std::shared_ptr<Area> area, CDouble boostValue,
                           CDouble boostDuration, CDouble costBase);
    // Opens (or draws again) "DialogBuildings" for `area`: the count bought per click (taken when its
    // edit ends), the all-areas toggle, the money and the seven building lines.
    void ShowBuildDialog(std::shared_ptr<Area> area);
    // Draws building line `index` (1 to 7) of `dialog` for `currentArea`: the areas it buys in (every
    // owned area with BuildForAllAreas), the cost of BuildingCount more buildings in each (doubled from
    // the 100th building the batch reaches, x6 from the 1000th, x24 from the 10000th) summed, and the
    // Build button with those values. `desc` is not used.
    void SetupBuildingLine(NodeRef dialog, std::shared_ptr<Area> currentArea, const std::string& nameLine,
                           const std::string& desc, int32_t index);
    // Buys BuildingCount buildings of line `index` in every area of `areas` for the total `cost`:
    // refused with a toast without the money; `infoText` names what grows.
    void BuyBuildings(int32_t index, std::shared_ptr<Area> currentArea,
                      const std::vector<std::shared_ptr<Area>>& areas, CDouble cost,
                      const std::string& infoText);

    // --- story pages (AreaMapStory.cpp) ---
    // The pages of a story text: split at every "-----", empty pieces kept.
    static std::vector<std::string> StoryPages(const std::string& text);
    // Opens (or draws again) "DialogStory" on page CurrentStoryPage (clamped to the pages there are) of
    // the story "Text/story" + the area's number.
    void ShowStoryDialog(std::shared_ptr<Area> area);

    // --- the Dizuvazi Rare team contest (AreaMapContest.cpp) ---
    // "Dizuvazi Rare" at level 0, else "Dizuvazi Rare V" + the level.
    static std::string UltimateChefName(const CDouble& level);
    // The Dizuvazi Rare page in place of the area page.
    void ShowUCArea();
    // Draws "DialogUltimateChef": the best thirteen staff cooks and twenty-eight waiters of all
    // restaurants with one dish for each theme and the player's free dish. `initial` starts a new
    // line-up; too few cooks or waiters close the dialog with a toast.
    void ShowPrepareUCDialog(bool initial);
    // Draws theme dish `index` (0 to 12) of the line-up inside `go`; `initial` appends its entry.
    void SetUCElement(NodeRef go, int32_t index, bool initial);
    // Draws "DialogUltimateChefBattle" with the last contest; a non-empty `rewardText` replaces the
    // result line.
    void ShowUCBattleDialog(GameState& state, const std::string& rewardText);
    // The player's stats, with half of the battle fairies' boost, against the owner's, times
    // RecipeQualityRatio; an instant win needs 10.
    CDouble InstantBattleRatio(const Area& area) const;

    // The names this screen looks up in the main scene, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

protected:
    void OnFrame(double dt) override { StepScreen(dt); }

private:
    // The page of the area's owner or of the player; both bind what their buttons need.
    void ShowOwnedArea(const std::shared_ptr<Area>& area);
    void ShowForeignArea(const std::shared_ptr<Area>& area);
    void BindNavigation();
    void BindAutoProgressRow();
    void SetPlayerInfo(const std::string& text);

    // What the last page build found for its buttons' handlers.
    std::shared_ptr<Area> pageArea_;
    Ref<Text> workLabel_;
    Ref<Text> exploreLabel_;
    Ref<Text> playerInfo_;
    Ref<Text> progressName_;
    NodeRef progressRow_;
};
