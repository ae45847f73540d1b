#pragma once

#include <string>

#include "engine/Text.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"

// What the player reads in the running main scene: texts, tooltips, the toast and the overlay's dialog,
// and the two buttons of that dialog.
namespace scene_reader {

inline const std::string Dialog = "Canvas/_BaseTools/BgDialog";

// The text at `path` ("<no text PATH>" when there is none).
inline std::string TextAt(const MainScene& s, const std::string& path) {
    NodeRef node = s.Find(path);
    Ref<Text> text = node ? node->Get<Text>() : Ref<Text>();
    return text ? text->GetText() : "<no text " + path + ">";
}

// The text of the first object named `name` below `root` ("<no text NAME>" when there is none); for rows,
// whose paths do not tell one from another.
inline std::string TextIn(const NodeRef& root, const std::string& name) {
    Ref<Text> text = root ? UiHelper::GetText(root, name) : Ref<Text>();
    return text ? text->GetText() : "<no text " + name + ">";
}

// The header and text the tooltip of `node` would show, as "HEADER | TEXT".
inline std::string TooltipOf(const NodeRef& node) {
    Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>();
    return tooltip ? tooltip->ToolTipHeader + " | " + tooltip->ToolTipText : "<no tooltip>";
}
inline std::string TooltipAt(const MainScene& s, const std::string& path) {
    return TooltipOf(s.Find(path));
}

// The toast now shown ("" when none).
inline std::string Toast(const MainScene& s) {
    return s.Active("Canvas/_BaseTools/Toast") ? TextAt(s, "Canvas/_BaseTools/Toast/Text") : std::string();
}

// The overlay's message dialog: its header ("" while it is closed), its message, its first and second
// button.
inline std::string DialogHeader(const MainScene& s) {
    return s.Active(Dialog) ? TextAt(s, Dialog + "/TextHeader") : std::string();
}
inline std::string DialogMessage(const MainScene& s) {
    return TextAt(s, Dialog + "/TextMessage");
}
inline ::testing::AssertionResult DialogOk(MainScene& s) {
    ::testing::AssertionResult clicked = s.kit.Click(Dialog + "/Buttons/BtnOk");
    s.kit.Frame();
    return clicked;
}
inline ::testing::AssertionResult DialogCancel(MainScene& s) {
    ::testing::AssertionResult clicked = s.kit.Click(Dialog + "/Buttons/BtnCancel");
    s.kit.Frame();
    return clicked;
}

// Clicks the node at `path` and runs the frame that follows.
inline ::testing::AssertionResult Click(MainScene& s, const std::string& path) {
    ::testing::AssertionResult clicked = s.kit.Click(path);
    s.kit.Frame();
    return clicked;
}

}  // namespace scene_reader
