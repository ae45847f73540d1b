#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"

class RectTransform;
class Text;

// The hover tooltip of a widget. While the pointer rests on the widget it fills the tooltip panel (the
// overlay's "ToolTip", handed over by UiBase::SetMouseOver) with a header and a text, sizes it to them and
// stands it beside the widget (PlaceBeside); it closes when the pointer leaves. A screen may give enter and
// exit actions instead (a side panel filled on entry). Nothing opens while the player's tooltips setting
// is off.
class MouseOver : public Component {
public:
    MouseOver();

    // When set, called with the pointer position (canvas units) on entry instead of showing a tooltip.
    std::function<void(Vec3)> OnEnterAction;
    // Called with the pointer position when the pointer leaves or the tooltip is closed.
    std::function<void(Vec3)> OnExitAction;
    // The panel to fill and show; empty: nothing is shown.
    NodeRef ToolTip;
    // The body; a change shows in the open panel within a frame.
    std::string ToolTipText;
    // When set, gives the body as the tooltip opens (ToolTipText takes it), for a body that costs too much
    // to keep up to date while nobody reads it: its screen then updates ToolTipText only while it shows.
    std::function<std::string()> TextOnOpen;
    // The header; when not empty the body is drawn below it.
    std::string ToolTipHeader;
    // The panel is sized to the text every frame.
    bool Resize = true;
    // The spot the screen suggested, in the panel parent's units (its centre x, its lower edge y). The
    // panel does not stand there: a fixed spot covers whatever the screen shows there, so it stands
    // beside its widget instead.
    Vec2 Position;
    // The panel size worked out when the tooltip opened.
    Vec2 TextSize;
    // The panel's rectangle and body text while the tooltip shows.
    Ref<RectTransform> BgTransform;
    Ref<Text> TTText;

    // A request to close the open tooltip, served by the next tooltip component's frame step.
    static inline bool CloseAll = false;

    bool IsShowing() const { return isShowing_; }
    // Closes the tooltip now, as when the pointer leaves.
    void Hide();
    // Asks the open tooltip to close (see CloseAll).
    static void HideAll() { CloseAll = true; }

    // Where a panel of `size` (screen pixels, y down) stands beside `widget`, in `place`: inside the
    // canvas, clear of the widget, on the first side with room (right, left, below, above), and clear of
    // every control the player can press there now (a button, toggle or input field that a click would
    // reach). Among the places clear of controls it takes the one covering the least of the texts of the
    // widget's own panel (the figures the player is reading), nearest to the widget and, for a dialog's
    // widget, standing least past the dialog's edge; `cost` (when given) tells how much it covers and
    // how far it moved. False when every place covers a control; `place` is then the one covering the
    // least of them.
    static bool PlaceBeside(const Node& widget, Vec2 size, Rect& place, float* cost = nullptr);

protected:
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnFrame(double dt) override;

private:
    void Open(Vec3 pointer);
    void Close(Vec3 pointer);
    std::string Body() const;
    // Fills the panel's header and body and works out TextSize from them; sizes the panel when Resize.
    // The body is measured at the width it is drawn at, not at the width the shared panel has from the
    // tooltip shown before.
    void FitToText();
    // Stands the open panel beside this component's widget, placing it anew only when its size or the
    // widget's rectangle changed, or when the tree changed and the panel now covers a control or a
    // figure it did not cover where it was placed. A panel sized to its text that covers a control or a
    // figure wherever it stands tries wider (so shorter) shapes too, and takes the one that stands best.
    void StandBeside();
    // What a panel at `spot` (screen pixels) beside `widget` covers now: the area of controls a click
    // would reach, and what the figures covered cost (as PlaceBeside weighs them).
    static void Measure(const Node& widget, const Rect& spot, float& controls, float& figures);

    bool isShowing_ = false;
    // What the last placement was for (screen pixels) and the panel's local position it gave; where it
    // stands on the screen, the tree it was placed over and what it covered there.
    Rect placedWidget_;
    Vec2 placedSize_;
    Vec3 placedPosition_;
    Rect placedSpot_;
    uint64_t placedTree_ = 0;
    float placedControls_ = 0;
    float placedFigures_ = 0;
    bool placed_ = false;
};

// Runs an action the moment the pointer goes down on its widget, before the click completes (the
// widget's click handler still runs when the click does).
class BtnPointerDown : public Component {
public:
    BtnPointerDown();

    std::function<void()> PointerDownAction;

protected:
    void OnPointerDown(const PointerEvent& event) override;
};
