#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "tests/support/TestKit.h"
#include "tests/ui/framework/LayoutRects.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"

namespace overlay_check {

inline bool Meets(const Rect& a, const Rect& b) {
    const Rect overlap = a.Intersect(b);
    // Half a pixel: rectangles that only touch do not meet.
    return overlap.width > 0.5f && overlap.height > 0.5f;
}

inline bool Below(const Node& node, const Node& ancestor) {
    for (const Node* up = &node; up; up = up->ParentRaw())
        if (up == &ancestor) return true;
    return false;
}

// The part of the text at `node` its lines cover (screen pixels).
inline Rect InkOf(Engine& engine, const Node& node) {
    const Rect field = engine.ScreenRect(node);
    const Text* text = node.TextRaw();
    if (!text) return field;
    const float scale = engine.CanvasScale();
    const float width = std::min(field.width, text->PreferredWidth() * scale);
    const float height = std::min(field.height, text->PreferredHeight() * scale);
    const int alignment = static_cast<int>(text->Alignment());
    return {field.x + (field.width - width) * static_cast<float>(alignment % 3) / 2,
            field.y + (field.height - height) * static_cast<float>(alignment / 3) / 2, width, height};
}

// The controls a click would reach now (a button, toggle or input field whose shown part's middle a
// click lands on), with their shown parts in screen pixels.
struct Control {
    const Node* node;
    std::string path;
    Rect shown;
};
inline std::vector<Control> PressableControls(Engine& engine) {
    std::vector<Control> found;
    engine.Walk([&](const DrawItem& item) {
        const Node& node = *item.node;
        if (!node.Get<Button>() && !node.Get<Toggle>() && !node.Get<InputField>()) return;
        const Rect shown = item.screen.Intersect(item.clip);
        if (shown.width <= 0 || shown.height <= 0) return;
        NodeRef hit = engine.HitTest(shown.Center());
        if (hit && Below(*hit, node)) found.push_back({&node, node.Path(), shown});
    });
    return found;
}

// Every control of the scene, shown or not (a dialog that is closed now is opened later), as far as the
// lists holding it show it.
inline std::vector<Control> EveryControl(Engine& engine, const Node& root) {
    std::vector<Control> found;
    for (const NodeRef& node : UiHelper::GetAllChildObjects(root.Self())) {
        if (!node->Get<Button>() && !node->Get<Toggle>() && !node->Get<InputField>()) continue;
        Rect shown = engine.ScreenRect(*node);
        for (const Node* up = node->ParentRaw(); up; up = up->ParentRaw())
            if (up->Clips()) shown = shown.Intersect(engine.ScreenRect(*up));
        if (shown.width > 0 && shown.height > 0) found.push_back({node.Get(), node->Path(), shown});
    }
    return found;
}

// What the band across the top shows the player, shown or not, as far as it lies inside the band: in
// the main scene the head-up band (the avatar, the name, the money and the total stats with their
// pictures and labels), in the battle the band of the theme, the time and the judges. None in a scene
// without such a band.
inline std::vector<Control> HudFigures(Engine& engine, const Node& root) {
    std::vector<Control> found;
    NodeRef hud;
    if (NodeRef canvas = root.Name() == "Canvas" ? root.Self() : root.Find("Canvas")) {
        for (const NodeRef& child : canvas->Children())
            if (!hud && (child->Name() == "Hud" || child->Name() == "Top")) hud = child;
    }
    if (!hud) return found;
    for (const NodeRef& node : UiHelper::GetAllChildObjects(hud)) {
        // The band's own panel and its rule are the background the figures stand on.
        if (node == hud || node->Name() == "Rule" || !node->Get<Graphic>()) continue;
        const Rect shown = engine.ScreenRect(*node).Intersect(engine.ScreenRect(*hud));
        if (shown.width > 0 && shown.height > 0) found.push_back({node.Get(), node->Path(), shown});
    }
    return found;
}

}  // namespace overlay_check

// Points at every widget of the running scene whose hover tooltip the screens filled and that the player
// can point at now, and checks where the tooltip panel stands: inside the canvas, clear of the widget,
// clear of every control a click would reach and of the band's figures in view. `where` names the screen in
// the failures. Returns how many tooltips were looked at.
inline int ExpectTooltipsBesideTheirWidgets(TestKit& kit, const std::string& where) {
    using namespace overlay_check;
    Engine& engine = kit.engine;
    NodeRef canvas = kit.Find("Canvas");
    if (!canvas) {
        ADD_FAILURE() << where << ": no Canvas";
        return 0;
    }
    std::vector<Ref<MouseOver>> tooltips;
    for (const NodeRef& node : UiHelper::GetAllChildObjects(canvas)) {
        if (!node->ActiveInTree()) continue;
        for (const Ref<MouseOver>& tooltip : node->GetAll<MouseOver>()) {
            // A tooltip that fills a side panel instead, or that nobody filled, shows no panel.
            if (!tooltip->ToolTip || tooltip->OnEnterAction) continue;
            if (tooltip->ToolTipHeader.empty() && tooltip->ToolTipText.empty()) continue;
            tooltips.push_back(tooltip);
        }
    }
    // The controls as they stand before any tooltip opens, and the figures of the band across the top
    // that are in view (not under a dialog): the texts the player reads at any moment.
    const std::vector<Control> controls = PressableControls(engine);
    std::vector<Control> bandFigures;
    for (const Control& figure : HudFigures(engine, *canvas)) {
        const Text* text = figure.node->TextRaw();
        if (!text || text->GetText().empty() || !figure.node->ActiveInTree()) continue;
        const Rect ink = InkOf(engine, *figure.node);
        NodeRef hit = engine.HitTest(ink.Center());
        const Node* band = figure.node;
        while (band->ParentRaw() && band->ParentRaw() != canvas.Get())
            band = band->ParentRaw();
        if (!hit || Below(*hit, *band)) bandFigures.push_back({figure.node, figure.path, ink});
    }
    int looked = 0;
    for (const Ref<MouseOver>& tooltip : tooltips) {
        if (!tooltip) continue;
        NodeRef widget = tooltip->GetNode();
        kit.Unhover();
        kit.Frame();
        // Covered by a dialog, scrolled away or hidden since: the player cannot point at it.
        if (!widget || !widget->ActiveInTree() || !kit.Hover(widget)) continue;
        kit.Frame();
        NodeRef panel = tooltip->ToolTip;
        if (!panel || !panel->ActiveInTree()) {
            ADD_FAILURE() << where << ": the tooltip of " << widget->Path() << " did not open";
            continue;
        }
        ++looked;
        const Rect shown = engine.ScreenRect(*panel);
        const std::string tip =
            where + ": the tooltip \"" + tooltip->ToolTipHeader + "\" of " + widget->Path();
        EXPECT_TRUE(Inside(shown, engine.ScreenRect(*canvas))) << tip << " leaves the canvas";
        EXPECT_FALSE(Meets(shown, engine.ScreenRect(*widget))) << tip << " covers its widget";
        for (const Control& control : controls) {
            if (Below(*control.node, *widget)) continue;
            EXPECT_FALSE(Meets(shown, control.shown)) << tip << " covers the control " << control.path;
        }
        // A widget of the band itself may find no room but the band beside its figures (the research
        // tab's buttons fill the space below the band's buttons); any other stands clear of them.
        const bool inBand = !bandFigures.empty() && [&] {
            const Node* up = widget.Get();
            while (up->ParentRaw() && up->ParentRaw() != canvas.Get())
                up = up->ParentRaw();
            return Below(*bandFigures.front().node, *up);
        }();
        for (const Control& figure : bandFigures) {
            if (inBand) break;
            EXPECT_FALSE(Meets(shown, figure.shown)) << tip << " covers the figure " << figure.path;
        }
    }
    kit.Unhover();
    kit.Frame();
    return looked;
}

// Checks that the toast stands clear of every control of the scene and of every figure of its head-up
// band, shown now or not. `where` names the screen in the failures.
inline void ExpectToastClearOfControlsAndFigures(TestKit& kit, const std::string& where) {
    using namespace overlay_check;
    NodeRef toast = kit.Find("Canvas/_BaseTools/Toast");
    NodeRef canvas = kit.Find("Canvas");
    if (!toast || !canvas) {
        ADD_FAILURE() << where << ": no toast";
        return;
    }
    const Rect shown = kit.engine.ScreenRect(*toast);
    EXPECT_TRUE(Inside(shown, kit.engine.ScreenRect(*canvas))) << where << ": the toast leaves the canvas";
    for (const Control& control : EveryControl(kit.engine, *canvas))
        EXPECT_FALSE(Meets(shown, control.shown))
            << where << ": the toast covers the control " << control.path;
    for (const Control& figure : HudFigures(kit.engine, *canvas))
        EXPECT_FALSE(Meets(shown, figure.shown)) << where << ": the toast covers the figure " << figure.path;
}
