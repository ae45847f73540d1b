/*
 * Finds scene objects by name below a root, changes how they look, and answers questions about the
 * running game. Nothing is kept between calls: the objects live in the scene and the game in
 * App::State. A lookup by name that finds nothing leaves the call without effect, whereas
 * MenusServing expects a state whose areas are loaded.
 */
#include "ui/screens/restaurant/RestaurantScreenKit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Fairy.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiHelper.h"

namespace RestaurantScreenKit {

namespace {

// The main text colour and the good and bad numbers of the game's palette.
constexpr Color Dark{0x4A / 255.f, 0x34 / 255.f, 0x26 / 255.f};
constexpr Color Good{0x3E / 255.f, 0x7D / 255.f, 0x32 / 255.f};
constexpr Color Bad{0xB3 / 255.f, 0x26 / 255.f, 0x1E / 255.f};

}  // namespace

void SetText(const NodeRef& root, const std::string& name, const std::string& text) {
    if (Ref<Text> widget = UiHelper::GetText(root, name)) widget->SetText(text);
}

void SetActive(const NodeRef& root, const std::string& name, bool active) {
    if (NodeRef node = UiHelper::GetChildObject(root, name)) node->SetActive(active);
}

NodeRef ButtonNode(const NodeRef& root, const std::string& name) {
    Ref<Button> button = UiHelper::GetButton(root, name);
    return button ? button->GetNode() : NodeRef();
}

void ColorLabel(const Ref<Button>& button, bool selected) {
    if (!button) return;
    if (Ref<Text> label = UiHelper::GetText(button->GetNode(), "Text"))
        label->SetColor(selected ? Color::White() : Dark);
}

void MarkChoice(const Ref<Button>& button, bool selected) {
    UiHelper::SetButtonSelected(button, selected);
    ColorLabel(button, selected);
}

void ShowMascot(UiBase& screen, const NodeRef& image, const std::shared_ptr<Fairy>& mascot,
                const std::string& raises, const std::string& boost, float x, float y) {
    if (!image) return;
    // Hiding comes before the early return, so an image that showed another restaurant's mascot
    // does not stay visible when this one has none.
    image->SetActive(mascot != nullptr);
    if (!mascot) return;
    UiHelper::SetSprite(image->Get<Image>(), mascot->ImagePath());
    // The name is escaped because the tooltip is read as rich text; `raises` and `boost` go in as
    // they are, so markup in them is the caller's concern.
    screen.SetMouseOver(image, "Mascot",
                        "Your " + RichText::Escape(mascot->Name) +
                            " is a mascot in this restaurant. It increases the " + raises + " by " + boost +
                            "% without decreasing the sell speed.",
                        x, y);
}

void ShowMoney(const Ref<Text>& text, const CDouble& value) {
    if (!text) return;
    text->SetText(value.DollarText());
    // Only values strictly below 0 turn red: -1 is bad, while 0 counts as good.
    text->SetColor(value < CDouble(0) ? Bad : Good);
}

NodeRef AddRow(const std::string& templateName, const NodeRef& parent) {
    std::shared_ptr<const Template> row = UiHelper::TemplateFromRes(templateName);
    if (!row || !parent) return {};
    NodeRef node = row->Instantiate(parent);
    if (Ref<RectTransform> rect = node->Rect()) {
        rect->SetLocalScale({1, 1, 1});
        rect->SetLocalPosition({0, 0, 0});
    }
    return node;
}

int32_t MenusServing(const GameState& state, const Recipe& recipe, std::string* names) {
    const std::string id = recipe.Id();
    int32_t count = 0;
    for (const std::shared_ptr<Area>& area : state.Areas->AllAreas) {
        if (!area->IsPlayerProperty) continue;
        const std::vector<std::shared_ptr<Recipe>>& menu = area->Restaurant->Menu;
        // Recipes match by Id and not by pointer, so a separate object of the same recipe counts.
        // A menu holding it twice still adds 1, because the search stops at the first match.
        const bool served = std::any_of(menu.begin(), menu.end(), [&](const std::shared_ptr<Recipe>& entry) {
            return entry->Id() == id;
        });
        if (!served) continue;
        if (names) {
            // The break goes in before the 4th, 7th and 10th name: four areas A to D append "A, B,
            // C, ", a line break and "D, ". The last ", " stays in the text.
            if (count > 0 && count % 3 == 0) *names += "\n";
            *names += RichText::Escape(area->Name) + ", ";
        }
        ++count;
    }
    return count;
}

std::shared_ptr<GameState> State() {
    return App::State;
}

std::shared_ptr<Area> CurrentArea() {
    std::shared_ptr<GameState> state = App::State;
    return state && state->Areas ? state->Areas->CurrentArea : nullptr;
}

}  // namespace RestaurantScreenKit
