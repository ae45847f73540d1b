// Names the player types (the cook, restaurants, recipes, fairies, research lists) show as they were
// typed wherever the screens put them: markup in a name is text, never a size or a colour.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "tests/ui/framework/ScreenTour.h"
#include "tests/ui/screens/world/WorldScenes.h"

namespace {

// Each kind of name carries markup that would show if it were read as such.
const std::string kCook = "<size=300>Ann</size>";
const std::string kRestaurant = "<size=300>Ann's Inn";
const std::string kFairy = "<size=300>Fay";           // every fairy's name starts so
const std::string kRecipe = "<color=#00000000>Dish";  // every recipe's name starts so

void NameEverything(GameState& state) {
    state.Player->SetName(kCook);
    for (size_t i = 0; i < state.Recipes.size(); ++i)
        state.Recipes[i]->Name = kRecipe + " " + std::to_string(i);
    for (size_t i = 0; i < state.Fairies.size(); ++i)
        state.Fairies[i]->Name = kFairy + " " + std::to_string(i);
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (area->IsPlayerProperty) area->Restaurant->Name = kRestaurant;
    }
}

// Reads every text drawn: no run of it takes a typed name's markup, and `seen` gets the kinds of names
// shown, markup and all.
void ReadTexts(Engine& engine, const std::string& where, std::set<std::string>& seen) {
    engine.Walk([&](const DrawItem& item) {
        const Text* text = item.node->TextRaw();
        if (text == nullptr || !text->IsActiveAndEnabled()) return;
        std::string shown;
        for (const TextRun& run : text->Runs()) {
            EXPECT_NE(run.size, 300.0f) << where << ": " << item.node->Path();
            EXPECT_FALSE(run.color == Color(0, 0, 0, 0) && !(text->GetColor() == Color(0, 0, 0, 0)))
                << where << ": " << item.node->Path();
            shown += run.text;
        }
        for (const std::string& name : {kCook, kRestaurant, kFairy, kRecipe}) {
            if (shown.find(name) != std::string::npos) seen.insert(name);
        }
    });
}

}  // namespace

TEST(PlayerNames, NamesOfMarkupShowAsTypedOnEveryScreenOfTheMainScene) {
    std::set<std::string> seen;
    TourMainScene([&](restaurant_scene::RestaurantScene& s,
                      const TourStop& stop) { ReadTexts(s.kit.engine, stop.where, seen); },
                  NameEverything);
    EXPECT_EQ(seen, (std::set<std::string>{kCook, kRestaurant, kFairy, kRecipe})) << "every kind was shown";
}

TEST(PlayerNames, TheDuelScreenShowsTheCookAndTheDishAsTyped) {
    std::shared_ptr<GameState> state = DuelGame();
    NameEverything(*state);
    BattleScene s(state);
    ASSERT_TRUE(s.loaded);
    std::set<std::string> seen;
    ReadTexts(s.kit.engine, "the duel's set-up", seen);
    EXPECT_EQ(seen, (std::set<std::string>{kCook, kRecipe}));
}
