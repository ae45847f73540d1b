#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "ui/framework/UiHelper.h"

class Theme;
class UiBase;

// Small widget steps the recipe dialogs repeat. A name that is not there changes nothing: the scene
// lint test checks that every looked-up name exists.
namespace RecipeWidgets {

// The palette's main and hint text colours and the two row colours.
inline constexpr Color MainText{0x4A / 255.0f, 0x34 / 255.0f, 0x26 / 255.0f, 1};
inline constexpr Color HintText{0xA8 / 255.0f, 0x96 / 255.0f, 0x8A / 255.0f, 1};
inline constexpr Color RowLight{0xFF / 255.0f, 0xF8 / 255.0f, 0xEE / 255.0f, 1};
inline constexpr Color RowDark{0xF5 / 255.0f, 0xEB / 255.0f, 0xDD / 255.0f, 1};

inline void SetText(const NodeRef& root, const std::string& name, const std::string& text) {
    if (Ref<Text> widget = UiHelper::GetText(root, name)) widget->SetText(text);
}

inline std::string GetText(const NodeRef& root, const std::string& name) {
    Ref<Text> widget = UiHelper::GetText(root, name);
    return widget ? widget->GetText() : std::string();
}

inline void SetActive(const NodeRef& root, const std::string& name, bool active) {
    if (NodeRef node = UiHelper::GetChildObject(root, name)) node->SetActive(active);
}

inline void SetActive(const Ref<Button>& button, bool active) {
    if (button) button->GetNode()->SetActive(active);
}

// Shows `sprite` in the image `name` below `root`; a missing picture is drawn as a tile naming `path`.
inline void SetImage(const NodeRef& root, const std::string& name, const SpritePtr& sprite,
                     const std::string& path) {
    Ref<Image> image = UiHelper::GetImage(root, name);
    if (!image) return;
    if (sprite) {
        image->SetSprite(sprite);
    } else {
        image->SetMissingSprite(path);
    }
}

// The tab look of a side-panel or category button. An unselected tab keeps its label's colour (a
// white label left by an earlier selection would vanish on the light tab), so the dialogs give it the
// main text colour back.
inline void SetTabLook(const Ref<Button>& button, bool selected) {
    UiHelper::SetButtonSelected(button, selected);
    if (!button || selected) return;
    if (Ref<Text> label = UiHelper::GetText(button->GetNode(), "Text")) label->SetColor(MainText);
}

// A new row from the template "Prefabs/" + `name` in `container`, by the row convention: attached,
// scale 1, position 0. The rows of a list alternate between the two row colours by their position.
inline NodeRef MakeRow(const std::string& name, const NodeRef& container) {
    std::shared_ptr<const Template> row = UiHelper::TemplateFromRes(name);
    if (!row || !container) return {};
    NodeRef made = row->Instantiate(container);
    if (!made) return made;
    if (Ref<RectTransform> rect = made->Rect()) {
        rect->SetLocalScale({1, 1, 1});
        rect->SetLocalPosition({0, 0, 0});
    }
    if (Ref<Image> background = made->Get<Image>(); background && !made->Get<Button>()) {
        bool odd = container->ChildCount() % 2 == 0;
        background->SetColor(odd ? RowDark : RowLight);
    }
    return made;
}

// The order of names in the dialogs' lists, as players read it: letter case ignored ("apple pie" before
// "Banana bread"), and on a tie the lower-case spelling first.
inline bool NameLess(const std::string& a, const std::string& b) {
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int x = fold(static_cast<unsigned char>(a[i]));
        int y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    // Equal but for letter case: the first letter that differs decides, lower case first.
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return a[i] > b[i];
    }
    return false;
}

// A theme's row in a theme dialog: its picture and name, its description as the row's tooltip, and a
// "Select" button, which is returned (its click is the caller's); `row` is set to the new row. The
// choices of a recipe's theme and the recipe list's filter share it.
Ref<Button> ThemeRow(UiBase& screen, const std::shared_ptr<Theme>& theme, const NodeRef& container,
                     NodeRef& row);

}  // namespace RecipeWidgets
