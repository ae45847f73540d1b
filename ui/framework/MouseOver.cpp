#include "ui/framework/MouseOver.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "ui/framework/UiHelper.h"

namespace {

bool TooltipsOn() {
    std::shared_ptr<GameState> state = App::State;
    return !state || !state->GameSettings || state->GameSettings->ShowTooltips;
}

Vec3 PointerOf(const PointerEvent& event) {
    return {event.canvas.x, event.canvas.y, 0};
}

// Screen pixels between the panel and its widget, and between two places tried along a side.
constexpr float Gap = 6;
constexpr float Step = 12;
// What covering a figure costs, and moving the panel a pixel further along its side: a tooltip far from
// its widget is hard to connect with it, but one over the figure beside it hides what it explains.
constexpr float FigureCost = 3000;
constexpr float SlideCost = 40;
// What each pixel the panel stands past the edge of its dialog costs: out over the darkened screen it
// is cut off from the dialog the player is reading, so it counts four times a pixel slid along a side.
constexpr float OverhangCost = SlideCost * 4;
// How much a figure of the band across the top counts (the widget's own row counts 4, its panel 1): the
// name, the money and the stats are read all the time.
constexpr float BandWeight = 2;

float Covered(const Rect& a, const Rect& b) {
    const Rect overlap = a.Intersect(b);
    return overlap.width * overlap.height;
}

bool Within(const Node& node, const Node* ancestor) {
    for (const Node* up = &node; up; up = up->ParentRaw())
        if (up == ancestor) return true;
    return false;
}

bool IsControl(const Node& node) {
    return node.Get<Button>() || node.Get<Toggle>() || node.Get<InputField>();
}

// The part of a text's rectangle its lines cover (screen pixels): a short figure in a wide
// right-aligned field covers only the field's right end.
Rect InkOf(const Text& text, const Rect& field, float scale) {
    const float width = std::min(field.width, text.PreferredWidth() * scale);
    const float height = std::min(field.height, text.PreferredHeight() * scale);
    const int alignment = static_cast<int>(text.Alignment());
    const float across = static_cast<float>(alignment % 3) / 2;  // left, centre, right
    const float down = static_cast<float>(alignment / 3) / 2;    // upper, middle, lower
    return {field.x + (field.width - width) * across, field.y + (field.height - height) * down, width,
            height};
}

// One side of the widget: the panel's coordinate across it is fixed, the one along it slides from
// `from` (level with the widget's start) within `low` .. `high` (the canvas).
struct Side {
    bool vertical;  // left or right of the widget: x is fixed and y slides
    float across;
    float from;
    float low;
    float high;
    // What standing this far out costs: a place past the controls beside the widget is further from it.
    float penalty = 0;
};

// What the places may cover, as the screen shows it now (screen pixels).
struct Surroundings {
    struct Control {
        const Node* node;
        Rect shown;
        bool pressable;
    };
    // A text shown, and how much covering it counts: the figures beside the widget (in its row or group)
    // most, then those of the group around that.
    struct Figure {
        Rect shown;
        float weight;
    };
    std::vector<Control> controls;
    std::vector<Figure> texts;
};

// The bands across the top that stay in view whatever screen or tab is open (the main scene's head-up
// band, the battle's band of theme, time and judges): what they show, the player reads at any moment.
bool IsBand(const Node& node) {
    return node.Name() == "Hud" || node.Name() == "Top";
}

// The topmost target of `targets` (in drawing order) at `point`, or none.
const Node* HitAt(const std::vector<std::pair<const Node*, Rect>>& targets, Vec2 point) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->second.Contains(point)) return it->first;
    return nullptr;
}

// The controls shown now, each marked pressable when a click at the middle of its shown part reaches
// it (one under a dialog's click blocker does not count), the texts of `panel` other than the widget's
// own, and the figures of a band across the top that are in view (not under a dialog).
Surroundings Survey(Engine& engine, const Node& widget, const Node* panel) {
    Surroundings scene;
    // Everything that catches the pointer, in drawing order: the last one containing a point is hit.
    std::vector<std::pair<const Node*, Rect>> targets;
    // A band's figures, each with its band, kept while they may still be covered by what is drawn later.
    std::vector<std::pair<const Node*, Rect>> bandTexts;
    engine.Walk([&](const DrawItem& item) {
        const Rect part = item.screen.Intersect(item.clip);
        if (part.width <= 0 || part.height <= 0) return;
        const Node& node = *item.node;
        if (const Graphic* graphic = node.GraphicRaw();
            graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled())
            targets.emplace_back(&node, part);
        if (Within(node, &widget)) return;
        if (IsControl(node)) scene.controls.push_back({&node, part, false});
        const Text* text = node.TextRaw();
        if (!text || !text->IsActiveAndEnabled() || text->GetText().empty()) return;
        const Rect ink = InkOf(*text, item.screen, item.scale).Intersect(item.clip);
        if (Within(node, panel)) {
            // The widget's own row or group first, then the group that holds it.
            const Node* group = widget.ParentRaw();
            const float weight = Within(node, group)                         ? 4.0f
                                 : group && Within(node, group->ParentRaw()) ? 2.0f
                                                                             : 1.0f;
            scene.texts.push_back({ink, weight});
        } else {
            for (const Node* up = node.ParentRaw(); up; up = up->ParentRaw()) {
                if (up->ParentRaw() && up->ParentRaw()->CanvasRaw() && IsBand(*up)) {
                    if (ink.width > 0 && ink.height > 0) bandTexts.emplace_back(up, ink);
                    break;
                }
            }
        }
    });
    for (Surroundings::Control& control : scene.controls) {
        const Node* hit = HitAt(targets, control.shown.Center());
        control.pressable = hit && Within(*hit, control.node);
    }
    for (const auto& [band, ink] : bandTexts) {
        // Under a dialog's click blocker the band is dimmed and out of the player's mind.
        const Node* hit = HitAt(targets, ink.Center());
        if (!hit || Within(*hit, band)) scene.texts.push_back({ink, BandWeight});
    }
    return scene;
}

// The canvas of `widget`, and its own panel: the canvas's child it lies in.
struct Frame {
    const Node* canvas = nullptr;
    const Node* panel = nullptr;
};
Frame FrameOf(const Node& widget) {
    Frame frame{nullptr, &widget};
    for (const Node* up = &widget; up; up = up->ParentRaw()) {
        if (up->CanvasRaw()) {
            frame.canvas = up;
            break;
        }
        frame.panel = up;
    }
    return frame;
}

// The panel a dialog's widget stands on: the child of the dialog's click blocker (a canvas child that
// covers the whole canvas) that holds the widget. Zero-sized for a widget of a tab area or a band.
Rect DialogPanelOf(Engine& engine, const Node& widget, const Frame& frame, const Rect& canvas) {
    if (!frame.panel || frame.panel == &widget) return {};
    const Rect blocker = engine.ScreenRect(*frame.panel).Intersect(canvas);
    if (blocker.width < canvas.width - 0.5f || blocker.height < canvas.height - 0.5f) return {};
    const Node* panel = &widget;
    while (panel->ParentRaw() && panel->ParentRaw() != frame.panel)
        panel = panel->ParentRaw();
    return panel == &widget ? Rect{} : engine.ScreenRect(*panel);
}

// How far `spot` stands past the edges of `panel`, summed over its four sides (screen pixels).
float Overhang(const Rect& panel, const Rect& spot) {
    return std::max(0.0f, panel.x - spot.x) + std::max(0.0f, panel.y - spot.y) +
           std::max(0.0f, spot.x + spot.width - (panel.x + panel.width)) +
           std::max(0.0f, spot.y + spot.height - (panel.y + panel.height));
}

// What a panel at `spot` covers: the area of pressable controls, and what the figures covered cost.
struct Cover {
    float controls = 0;
    float figures = 0;
};
Cover CoverOf(const Surroundings& scene, const Rect& spot) {
    Cover cover;
    for (const Surroundings::Control& control : scene.controls)
        if (control.pressable) cover.controls += Covered(spot, control.shown);
    // A figure partly covered is as unreadable as one covered whole, and a short one as much missed as
    // a long one.
    for (const Surroundings::Figure& text : scene.texts)
        if (Covered(spot, text.shown) > 0) cover.figures += FigureCost * text.weight;
    return cover;
}

// The body's rectangle starts this far right of the panel's left edge.
constexpr float BodyLeft = 15;

// Stands the body's rectangle 15 below the panel's top, as tall as its text of `height`. Its two leading
// line breaks keep it clear of a header of one line; a header the panel's width wraps into more lines
// moves it down by the lines beyond the first.
void PlaceBody(Text& body, const Text* header, float height) {
    const float below = header ? std::max(0.0f, header->PreferredHeight() - header->PreferredHeightAt(0)) : 0;
    if (Ref<RectTransform> rect = body.GetNode()->Rect()) {
        rect->SetOffsetMin({BodyLeft, -15 - below - height});
        rect->SetOffsetMax({rect->OffsetMax().x, -15 - below});
    }
}

// The width the body's lines break at once the panel is `panelWidth` wide: its rectangle stretches with
// the panel by its anchors, less its insets. The panel shared by every tooltip still has the width the
// last one gave it, so measuring the body as laid out now would measure it for that tooltip's panel.
float BodyWidthAt(const Text& body, float panelWidth) {
    const RectTransform* rect = body.GetNode()->RectRaw();
    if (!rect) return 0;  // a text without a rectangle of its own does not wrap
    const float stretch = rect->AnchorMax().x - rect->AnchorMin().x;
    return std::max(0.0f, panelWidth * stretch + rect->OffsetMax().x - BodyLeft);
}

}  // namespace

bool MouseOver::PlaceBeside(const Node& widget, Vec2 size, Rect& place, float* cost) {
    if (!Engine::Exists()) return false;
    Engine& engine = Engine::Get();
    const Rect shown = engine.ScreenRect(widget);
    const auto [canvas, panel] = FrameOf(widget);
    const Rect bounds = canvas ? engine.ScreenRect(*canvas) : shown;
    const float right = bounds.x + bounds.width;
    const float bottom = bounds.y + bounds.height;
    const float xHigh = std::max(bounds.x, right - size.x);
    const float yHigh = std::max(bounds.y, bottom - size.y);

    // Right, left, below, above: a side whose room is too small for the panel is left out.
    std::vector<Side> sides;
    if (shown.x + shown.width + Gap + size.x <= right)
        sides.push_back({true, shown.x + shown.width + Gap, shown.y, bounds.y, yHigh});
    if (shown.x - Gap - size.x >= bounds.x)
        sides.push_back({true, shown.x - Gap - size.x, shown.y, bounds.y, yHigh});
    if (shown.y + shown.height + Gap + size.y <= bottom)
        sides.push_back({false, shown.y + shown.height + Gap, shown.x, bounds.x, xHigh});
    if (shown.y - Gap - size.y >= bounds.y)
        sides.push_back({false, shown.y - Gap - size.y, shown.x, bounds.x, xHigh});
    if (sides.empty()) {
        // No side has room for the whole panel: it stands inside the canvas, right of the widget as far
        // as it goes.
        place = {std::clamp(shown.x + shown.width + Gap, bounds.x, xHigh),
                 std::clamp(shown.y, bounds.y, yHigh), size.x, size.y};
        if (cost) *cost = size.x * size.y;
        return false;
    }

    const Surroundings scene = Survey(engine, widget, panel);
    const Rect dialog = DialogPanelOf(engine, widget, {canvas, panel}, bounds);
    // A widget in a row of controls (the head-up band's buttons) may have no room on any side next to
    // it: the panel may also stand past the controls of its row, left or right, level with the widget.
    const std::vector<Side>::size_type besideSides = sides.size();
    for (const Surroundings::Control& control : scene.controls) {
        const Rect& c = control.shown;
        if (!control.pressable) continue;
        if (c.y >= shown.y + shown.height || c.y + c.height <= shown.y) continue;
        if (c.x + c.width <= shown.x) {
            const float across = c.x - Gap - size.x;
            if (across >= bounds.x)
                sides.push_back(
                    {true, across, shown.y, bounds.y, yHigh, (shown.x - (across + size.x)) * SlideCost});
        } else if (c.x >= shown.x + shown.width) {
            const float across = c.x + c.width + Gap;
            if (across + size.x <= right)
                sides.push_back(
                    {true, across, shown.y, bounds.y, yHigh, (across - (shown.x + shown.width)) * SlideCost});
        }
    }
    Rect best;
    bool found = false;
    float bestControls = 0;
    float bestScore = 0;
    for (size_t order = 0; order < sides.size(); ++order) {
        const Side& side = sides[order];
        const float from = std::clamp(side.from, side.low, side.high);
        // From the place level with the widget's start outward both ways, a step at a time, and the
        // two ends of the side (flush with the canvas's edges), which the steps may miss by a little.
        std::vector<float> alongs;
        for (float offset = 0; offset <= side.high - side.low + Step; offset += Step) {
            for (float sign : {1.0f, -1.0f}) {
                if (offset == 0 && sign < 0) continue;
                const float along = from + sign * offset;
                if (along >= side.low - 0.01f && along <= side.high + 0.01f) alongs.push_back(along);
            }
        }
        alongs.push_back(side.low);
        alongs.push_back(side.high);
        for (const float along : alongs) {
            const Rect spot = side.vertical ? Rect{side.across, along, size.x, size.y}
                                            : Rect{along, side.across, size.x, size.y};
            const Cover cover = CoverOf(scene, spot);
            const float controls = cover.controls;
            // The figures covered, then how far the panel moved from its widget's side, then the side's
            // order.
            float score = static_cast<float>(std::min(order, besideSides)) + side.penalty + cover.figures;
            score += std::abs(along - from) * SlideCost;
            if (dialog.width > 0) score += Overhang(dialog, spot) * OverhangCost;
            if (!found || controls < bestControls || (controls == bestControls && score < bestScore)) {
                best = spot;
                found = true;
                bestControls = controls;
                bestScore = score;
            }
        }
    }
    place = best;
    if (cost) *cost = bestScore;
    return bestControls <= 0;
}

void MouseOver::Measure(const Node& widget, const Rect& spot, float& controls, float& figures) {
    controls = figures = 0;
    if (!Engine::Exists()) return;
    const Cover cover = CoverOf(Survey(Engine::Get(), widget, FrameOf(widget).panel), spot);
    controls = cover.controls;
    figures = cover.figures;
}

MouseOver::MouseOver() {
    HandlePointer(PointerEvents::Enter | PointerEvents::Exit);
}

void MouseOver::OnPointerEnter(const PointerEvent& event) {
    Open(PointerOf(event));
}

void MouseOver::OnPointerExit(const PointerEvent& event) {
    Close(PointerOf(event));
}

void MouseOver::Hide() {
    Close(Engine::Exists() ? Vec3{Engine::Get().PointerPosition().x, Engine::Get().PointerPosition().y, 0}
                           : Vec3{});
}

std::string MouseOver::Body() const {
    return ToolTipHeader.empty() ? ToolTipText : "\n\n" + ToolTipText;
}

void MouseOver::Open(Vec3 pointer) {
    if (!TooltipsOn()) return;
    if (OnEnterAction) {
        OnEnterAction(pointer);
        return;
    }
    if (!ToolTip) return;
    if (TextOnOpen) ToolTipText = TextOnOpen();
    ToolTip->SetActive(true);
    isShowing_ = true;
    placed_ = false;
    FitToText();
    StandBeside();
}

void MouseOver::FitToText() {
    TextSize = {0, 0};
    Ref<Text> header = UiHelper::GetText(ToolTip, "TextHeader");
    if (header) {
        header->SetText(ToolTipHeader);
        TextSize = {header->LaidOutWidth(), header->PreferredHeight()};
    }
    BgTransform = ToolTip->Rect();
    if (Ref<Text> body = UiHelper::GetText(ToolTip, "Text")) {
        // The two line breaks keep the body clear of the header drawn over its first lines.
        body->SetText(header ? Body() : ToolTipText);
        TTText = body;
        // Measured at the width it is drawn at: the panel's width to come when it is sized to the text,
        // else the width it keeps.
        const float width = TextSize.x + 25;
        const float drawnAt = Resize || !BgTransform ? width : BgTransform->Width();
        const float height = body->PreferredHeightAt(BodyWidthAt(*body, drawnAt));
        PlaceBody(*body, header.Get(), height);
        TextSize = {width, TextSize.y + height + 10};
    }
    if (Resize) UiHelper::SetSize(BgTransform, TextSize);
}

void MouseOver::StandBeside() {
    NodeRef widget = GetNode();
    NodeRef parent = ToolTip ? ToolTip->Parent() : NodeRef();
    if (!BgTransform || !widget || !parent || !Engine::Exists()) return;
    Engine& engine = Engine::Get();
    const float scale = engine.CanvasScale();
    Vec2 size = BgTransform->Size();
    const Rect shown = engine.ScreenRect(*widget);
    if (placed_ && engine.TreeVersion() != placedTree_) {
        // The screen was built anew under the panel (rows made, a dialog opened): what stands there
        // now may be a control or a figure that was not there when the panel was placed.
        placedTree_ = engine.TreeVersion();
        float controls = 0;
        float figures = 0;
        Measure(*widget, placedSpot_, controls, figures);
        // Half a pixel of a control: rectangles that only touch do not meet.
        if (controls > placedControls_ + 0.5f || figures > placedFigures_) {
            // Placed as when it opened: from the shape of its text, not from a shape widened for the
            // old surroundings.
            placed_ = false;
            FitToText();
            size = BgTransform->Size();
        }
    }
    if (!placed_ || !(shown == placedWidget_) || !(size == placedSize_)) {
        Rect place;
        float cost = 0;
        bool clear = PlaceBeside(*widget, {size.x * scale, size.y * scale}, place, &cost);
        Ref<Text> header = UiHelper::GetText(ToolTip, "TextHeader");
        if ((!clear || cost > 0) && Resize && TTText && header) {
            // A long text in the narrow shape finds no room between the controls, or covers what the
            // player reads: the same text in wider lines is shorter. A wider shape has to stand clearly
            // better to be taken.
            const float headerHeight = header->PreferredHeight();
            const Vec2 narrow = size;
            for (float widen : {100.0f, 200.0f, 300.0f, 400.0f}) {
                const float width = narrow.x + widen;
                const float body = TTText->PreferredHeightAt(BodyWidthAt(*TTText, width));
                const Vec2 wider{width, headerHeight + body + 10};
                Rect spot;
                float spotCost = 0;
                const bool spotClear =
                    PlaceBeside(*widget, {wider.x * scale, wider.y * scale}, spot, &spotCost);
                spotCost += widen * SlideCost;
                if (!spotClear || (clear && spotCost >= cost)) continue;
                clear = true;
                cost = spotCost;
                place = spot;
                size = wider;
                PlaceBody(*TTText, header.Get(), body);
            }
            if (!(size == narrow)) {
                TextSize = size;
                UiHelper::SetSize(BgTransform, TextSize);
            }
        }
        // From the place on the screen (y down) to the panel's pivot relative to its parent's pivot in
        // canvas units (y up).
        const Rect frame = engine.ScreenRect(*parent);
        const Vec2 pivot = BgTransform->Pivot();
        const Ref<RectTransform> parentRect = parent->Rect();
        const Vec2 parentPivot = parentRect ? parentRect->Pivot() : Vec2{0.5f, 0.5f};
        const float x = place.x + pivot.x * place.width - (frame.x + parentPivot.x * frame.width);
        const float y =
            (frame.y + (1 - parentPivot.y) * frame.height) - (place.y + (1 - pivot.y) * place.height);
        placedPosition_ = {x / scale, y / scale, 0};
        placedWidget_ = shown;
        placedSize_ = size;
        placedSpot_ = place;
        placedTree_ = engine.TreeVersion();
        Measure(*widget, place, placedControls_, placedFigures_);
        placed_ = true;
    }
    BgTransform->SetLocalPosition(placedPosition_);
}

void MouseOver::Close(Vec3 pointer) {
    if (OnExitAction) OnExitAction(pointer);
    if (ToolTip) ToolTip->SetActive(false);
    isShowing_ = false;
}

void MouseOver::OnFrame(double) {
    if (isShowing_) {
        if (TTText) TTText->SetText(Body());
        if (BgTransform) {
            if (Resize) UiHelper::SetSize(BgTransform, TextSize);
            StandBeside();
        }
    }
    if (CloseAll) {
        Close({});
        CloseAll = false;
    }
}

BtnPointerDown::BtnPointerDown() {
    HandlePointer(PointerEvents::Down);
}

void BtnPointerDown::OnPointerDown(const PointerEvent&) {
    if (PointerDownAction) PointerDownAction();
}
