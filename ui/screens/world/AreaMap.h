#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/CDouble.h"
#include "engine/Node.h"
#include "ui/framework/TabScreen.h"

class Area;
class Cook;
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
    // The dialogs of the buildings, the advertising and the story pages; they come with their own screens
    // and until then only log what they were asked.
    void ShowBuildings();
    void ShowAdvertise();
    void ShowStory();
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
    // The Dizuvazi Rare page in place of the area page.
    void ShowUltimateChef();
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
