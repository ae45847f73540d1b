/*
 * Draws the restaurant hub for the area under the map cursor and wires its navigation.
 * ShowRestaurant does the whole job: it fills the header, sets the visibility of the arrow buttons
 * through CheckPrevNext, attaches the click handlers and opens one sub-tab panel. A click that
 * moves the cursor or picks a sub-tab changes Areas or CurrentArea first and then runs
 * ShowRestaurant again, so the page is redrawn from that shared state. The sub-tab screens are not
 * drawn here; the open one is only asked to rebuild itself.
 */
#include "ui/screens/restaurant/AreaRestaurant.h"

#include <string>

#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/SceneLint.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "ui/framework/UiHelper.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/restaurant/AreaRestConfig.h"
#include "ui/screens/restaurant/AreaRestMenu.h"
#include "ui/screens/restaurant/AreaRestStaff.h"
#include "ui/screens/restaurant/AreaRestStats.h"
#include "ui/screens/restaurant/AreaRestaurants.h"
#include "ui/screens/restaurant/RestaurantScreenKit.h"
#include "ui/screens/world/AreaMap.h"

namespace Kit = RestaurantScreenKit;

namespace {

// The four sub-tabs: their button, their panel and their screen's rebuild request.
struct SubTab {
    AreaRestaurant::AreaType type;
    const char* button;
    const char* panel;
    void (*show)();
};
const SubTab kSubTabs[] = {
    {AreaRestaurant::AreaType::Menu, "BtnMenu", "MenuArea", &AreaRestMenu::Show},
    {AreaRestaurant::AreaType::Stats, "BtnStats", "StatsArea", &AreaRestStats::Show},
    {AreaRestaurant::AreaType::Staff, "BtnStaff", "StaffArea", &AreaRestStaff::Show},
    {AreaRestaurant::AreaType::Config, "BtnConfig", "ConfigArea", &AreaRestConfig::Show},
};

// Whether the area just before the cursor is the player's.
bool PreviousAreaOwned(const Areas& areas) {
    // HasPreviousArea has to be tested first, so that Index - 1 is used as a subscript only when
    // an area lies before the cursor.
    return areas.HasPreviousArea() && areas.AllAreas[static_cast<size_t>(areas.Index - 1)]->IsPlayerProperty;
}

// The first owned area before the cursor, or -1.
int32_t FirstOwnedBefore(const Areas& areas) {
    // The scan runs upward and stops short of the cursor's own area: with the cursor at 4 and
    // areas 1 and 2 owned it returns 1, and with the cursor at 0 it returns -1. The size test
    // covers a cursor beyond the end of the list.
    for (int32_t i = 0; i < areas.Index && i < static_cast<int32_t>(areas.AllAreas.size()); ++i) {
        if (areas.AllAreas[static_cast<size_t>(i)]->IsPlayerProperty) return i;
    }
    return -1;
}

}  // namespace

void AreaRestaurant::ShowRestaurant() {
    // The sprites are kept in fields, so later rebuilds, which happen on every move and sub-tab
    // click, do not load them again.
    if (!BtnBg) BtnBg = UiHelper::SpriteFromRes("Images/Ui/main_tab");
    if (!BtnBgSelected) BtnBgSelected = UiHelper::SpriteFromRes("Images/Ui/main_tab_selected");
    std::shared_ptr<GameState> state = Kit::State();
    NodeRef hub = UiHelper::GetChildObject(Canvas, "RestaurantArea");
    std::shared_ptr<Area> area = Kit::CurrentArea();
    if (!state || !hub || !area) return;
    Restaurant = area->Restaurant;

    Kit::SetText(hub, "TextName", RichText::Escape(Restaurant->GetName(*area)));
    const std::shared_ptr<Fairy>& mascot = Restaurant->FairyMascot;
    Kit::ShowMascot(*this, UiHelper::GetChildObject(hub, "Fairy"), mascot, "price",
                    mascot ? mascot->MascotBoost().GuiText() : "", 100, 120);
    CheckPrevNext(hub);

    Ref<AreaRestaurant> self(this);
    // Shared by the handlers that move the cursor. They must move it first, because ShowRestaurant
    // reads the current area afresh.
    auto rebuild = [self] {
        if (self) self->ShowRestaurant();
    };
    // The hub moves only between the player's own restaurants: a rival's would show every control of a
    // restaurant the player cannot run, and take the player's staff.
    UiHelper::GetButton(hub, "BtnNext", [self, rebuild] {
        // State and area are fetched at the click, not captured at the build, so the handler acts
        // on the game as it is now.
        std::shared_ptr<GameState> running = Kit::State();
        std::shared_ptr<Area> shown = Kit::CurrentArea();
        if (!self || !running || !shown) return;
        Areas& areas = *running->Areas;
        // A negative Index means no next area here, even if HasNextArea says otherwise. The result
        // is then null, which the tests below allow for.
        std::shared_ptr<Area> next = areas.HasNextArea() && areas.Index >= 0
                                         ? areas.AllAreas[static_cast<size_t>(areas.Index + 1)]
                                         : nullptr;
        if (shown->IsPlayerProperty && next && next->IsPlayerProperty) {
            areas.NextArea();
            rebuild();
        } else if (!shown->IsPlayerProperty || next) {
            // The rival is the next area's owner when the player stands on an owned area,
            // otherwise the owner of the shown area. The branch condition guarantees that next is
            // set in the first case. On an owned area with nothing after it, no message appears.
            const std::shared_ptr<Area>& rival = shown->IsPlayerProperty ? next : shown;
            self->ShowToast("You need to defeat " +
                                (rival->Owner ? RichText::Escape(rival->Owner->Name()) : std::string()) +
                                " in a cooking challenge first before you can move to the next area!",
                            nullptr, Kit::ToastSeconds);
        }
    });
    UiHelper::GetButton(hub, "BtnPrev", [rebuild] {
        std::shared_ptr<GameState> running = Kit::State();
        if (!running) return;
        Areas& areas = *running->Areas;
        if (PreviousAreaOwned(areas)) {
            areas.PreviousArea();
            rebuild();
        }
    });
    UiHelper::GetButton(hub, "BtnFirst", [rebuild] {
        std::shared_ptr<GameState> running = Kit::State();
        if (!running) return;
        // The target is worked out again at the click, and -1 must be caught before the cast to
        // size_t would turn it into a huge subscript.
        const int32_t first = FirstOwnedBefore(*running->Areas);
        if (first < 0) return;
        running->Areas->SetArea(running->Areas->AllAreas[static_cast<size_t>(first)]);
        rebuild();
    });
    UiHelper::GetButton(hub, "BtnLast", [rebuild] {
        if (std::shared_ptr<GameState> running = Kit::State()) running->Areas->LastArea();
        rebuild();
    });
    UiHelper::GetButton(hub, "BtnBack", [] {
        // Nothing is hidden or shown directly: the handler only sets the requested tab and clears
        // the flag that keeps the Restaurant tab on the hub.
        UiMain::NextTab = Tabs::Restaurant;
        AreaRestaurants::IsRestaurantShown = false;
    });
    UiHelper::GetButton(hub, "BtnArea", [self] {
        if (!self) return;
        // The hub and the map page are separate panels under the canvas, so one is hidden as the
        // other appears, and the map is then asked to rebuild.
        Kit::SetActive(self->Canvas, "RestaurantArea", false);
        Kit::SetActive(self->Canvas, "MapArea", true);
        AreaMap::Show();
    });
    for (const SubTab& tab : kSubTabs) {
        const AreaType type = tab.type;
        UiHelper::GetButton(hub, tab.button, [self, type] {
            if (!self) return;
            self->CurrentArea = type;
            self->ShowRestaurant();
        });
    }

    for (const SubTab& tab : kSubTabs) {
        // Exactly one panel matches CurrentArea, so this pass hides the other three and resets
        // their buttons as well as marking the open one.
        const bool selected = tab.type == CurrentArea;
        Kit::SetActive(hub, tab.panel, selected);
        Ref<Button> button = UiHelper::GetButton(hub, tab.button);
        if (button && button->GetImage()) button->GetImage()->SetSprite(selected ? BtnBgSelected : BtnBg);
        Kit::ColorLabel(button, selected);
        // Only the visible sub-tab is asked to rebuild. A hidden one gets its request when it is
        // selected, so it picks up the then current area.
        if (selected) tab.show();
    }
}

void AreaRestaurant::CheckPrevNext(NodeRef area) {
    std::shared_ptr<GameState> state = Kit::State();
    if (!state) return;
    const Areas& areas = *state->Areas;
    // One test governs both forward buttons, but the backward ones differ: with the cursor at 2
    // and only area 0 owned before it, "BtnFirst" is shown and "BtnPrev" is hidden.
    const bool next = areas.IsNextAreaOwned();
    Kit::SetActive(area, "BtnNext", next);
    Kit::SetActive(area, "BtnLast", next);
    Kit::SetActive(area, "BtnPrev", PreviousAreaOwned(areas));
    Kit::SetActive(area, "BtnFirst", FirstOwnedBefore(areas) >= 0);
}

std::vector<::Lookup> AreaRestaurant::SceneLookups() {
    const std::string hub = "Canvas/RestaurantArea";
    std::vector<::Lookup> lookups = {
        {"Canvas", "RestaurantArea", "", ""},
        {hub, "TextName", "Text", "Header/TextName"},
        {hub, "Fairy", "MouseOver", "Header/Fairy"},
        {"Canvas", "MapArea", "", ""},
    };
    for (const char* button : {"BtnNext", "BtnPrev", "BtnFirst", "BtnLast", "BtnBack", "BtnArea"})
        lookups.push_back({hub, button, "Button", ""});
    // A sub-tab contributes three names: its button, the "Text" label under that button and its
    // panel. A new kSubTabs entry is therefore linted without a change here.
    for (const SubTab& tab : kSubTabs) {
        lookups.push_back({hub, tab.button, "Button", ""});
        lookups.push_back({hub + "/" + tab.button, "Text", "Text", ""});
        lookups.push_back({hub, tab.panel, "", ""});
    }
    return lookups;
}
