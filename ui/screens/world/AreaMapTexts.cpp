/*
 * Builds the area map's longer strings and finds and changes the page's widgets by node name. The
 * string builders only read the state and area given to them, and escape the owner's name and
 * description because the results go into rich text. The widget helpers hold no references between
 * calls: each looks its node up again, and the setters do nothing when it is not found.
 */
#include "ui/screens/world/AreaMapTexts.h"

#include <memory>
#include <vector>

#include "core/Check.h"
#include "core/GameState.h"
#include "engine/RectTransform.h"
#include "engine/RichText.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "model/cooking/Area.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Cook.h"
#include "model/progression/CookingBattle.h"
#include "model/progression/Upgrades.h"
#include "ui/framework/UiHelper.h"

namespace AreaMapTexts {

std::string ChallengeTooltip(const Area& area) {
    return "You will challenge the owner of this area to a cooking battle. To do that you need to pay a "
           "participation fee of " +
           area.ChallengeFee.DollarText() + ". \nYour fame also needs to be at least " +
           area.MinFame.GuiText() +
           ". The higher your fame is, the faster the challenge will start.\n\nIf you win the battle, you "
           "will "
           "gain ownership of this area, can open a restaurant and the previous owner might work for you as "
           "a "
           "cook.\nIf you lose the battle, you need to wait until you can challenge again.";
}

std::string OwnerEstimates(const GameState& state, const Area& area) {
    // The player and the upgrades must exist here; only the owner may be absent, which gives an
    // empty description and total stats of 0.
    const Cook& player = *state.Player;
    // The estimate is 6 for each win after the first, bounded before the multiplication: 0 wins
    // give 0, 11 wins give 60, and the cap is 9999 * 6 = 59994.
    const CDouble research = Check::MinMax(player.BattlesWon - CDouble(1), 0, 9999) * CDouble(6);
    const CDouble quality = CDouble(area.index + 20);
    std::string best;
    if (player.Preparation >= CDouble(100)) {
        // Takes the first recipe of the battle theme in ByQuality's order. Below 100 preparation
        // the entry stays out, as it would hint at a speciality the player has yet to find out.
        for (const std::shared_ptr<Recipe>& recipe : CookingBattle::ByQuality(state.Recipes, false)) {
            if (recipe->Theme != area.BattleTheme) continue;
            best = ", best recipe research: " + (recipe->QualityResearch->Level + recipe->Secrets).GuiText();
            break;
        }
    }
    const std::string description = area.Owner ? RichText::Escape(area.Owner->Description) : std::string();
    const CDouble ownerStats = area.Owner ? area.Owner->TotalStats() : CDouble(0);
    return description + "\nTotal Stats: " + ownerStats.GuiText() +
           ", recipe research: " + research.GuiText() + ", ingredient quality: " + quality.GuiText() +
           "\nYour values:\nTotal Stats: " + player.TotalStats().GuiText() + best +
           ", ingredient quality: " + state.Upgrades->MaxIngredientQuality.GuiText();
}

std::string OwnerName(const Area& area) {
    return area.Owner ? RichText::Escape(area.Owner->Name()) : std::string();
}

void SetActive(const NodeRef& root, const std::string& name, bool active) {
    if (NodeRef node = UiHelper::GetChildObject(root, name)) node->SetActive(active);
}

void SetText(const NodeRef& root, const std::string& name, const std::string& text) {
    if (Ref<Text> widget = UiHelper::GetText(root, name)) widget->SetText(text);
}

Ref<Text> LabelOf(const NodeRef& root, const std::string& button) {
    return UiHelper::GetText(UiHelper::GetChildObject(root, button), "Text");
}

void SetLabel(const NodeRef& root, const std::string& button, const std::string& text) {
    if (Ref<Text> label = LabelOf(root, button)) label->SetText(text);
}

void ShowScrolledText(const NodeRef& content, const std::string& text) {
    Ref<Text> widget = content ? content->Get<Text>() : Ref<Text>();
    if (!widget) return;
    // Markup and text are set before the height is measured below, since the widget measures what
    // it holds.
    widget->SetSupportRichText(true);
    widget->SetText(text);
    Ref<RectTransform> rect = content->Rect();
    NodeRef frameNode = content->Parent();
    Ref<RectTransform> frame = frameNode ? frameNode->Rect() : Ref<RectTransform>();
    // The insets of 5 and 60 are the 65 taken off the width for measuring, so change them
    // together. In a frame of 665 x 400, a text needing 1000 at width 600 gets a bottom offset of
    // 400 - 1000 = -600.
    if (rect && frame) {
        const Vec2 size = frame->Size();
        rect->SetAnchoredPosition({0, 0});
        rect->SetLocalScale({1, 1, 1});
        rect->SetOffsetMax({-60, 0});
        rect->SetOffsetMin({5, size.y - widget->PreferredHeightAt(size.x - 65)});
    }
    // Only the nearest scroll view above the text is moved; one further out keeps its position.
    for (NodeRef up = frameNode; up; up = up->Parent()) {
        if (Ref<ScrollView> view = up->Get<ScrollView>()) {
            view->SetVerticalPosition(1);
            break;
        }
    }
}

Ref<Toggle> ToggleOf(const NodeRef& root, const std::string& name) {
    NodeRef node = UiHelper::GetChildObject(root, name);
    return node ? node->Get<Toggle>() : Ref<Toggle>();
}

}  // namespace AreaMapTexts
