// The engine's geometry: screen rectangles, the drawing walk and hit testing.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/RectMask.h"
#include "engine/RectTransform.h"
#include "engine/ScreenCanvas.h"

namespace {

// Where a node's rectangle lies, in canvas units of its canvas (origin lower left, y up).
struct Placement {
    Vec2 pivot;        // the pivot's position
    Vec2 scale{1, 1};  // accumulated local scales
    Vec2 size;         // unscaled size
    Vec2 pivotFraction{0.5f, 0.5f};
    Rect area;  // the scaled rectangle
};

Placement CanvasFrame(const Node& canvas) {
    Placement frame;
    RectTransform* rect = canvas.RectRaw();
    frame.size = rect != nullptr ? rect->SizeNow() : Vec2{1200, 750};
    frame.pivotFraction = rect != nullptr ? rect->Pivot() : Vec2{0.5f, 0.5f};
    frame.pivot = frame.size.Scale(frame.pivotFraction);
    frame.area = {0, 0, frame.size.x, frame.size.y};
    return frame;
}

Placement ChildFrame(const Placement& parent, const Node& node) {
    RectTransform* rect = node.RectRaw();
    if (rect == nullptr) return parent;
    Placement frame;
    Vec2 anchorMin = rect->AnchorMin();
    Vec2 anchorMax = rect->AnchorMax();
    Vec2 pivot = rect->Pivot();
    Vec2 anchorPoint = parent.size.Scale(anchorMin + (anchorMax - anchorMin).Scale(pivot));
    Vec2 local = anchorPoint + rect->AnchoredPosition() - parent.size.Scale(parent.pivotFraction);
    frame.pivot = parent.pivot + parent.scale.Scale(local);
    Vec3 own = rect->LocalScale();
    frame.scale = parent.scale.Scale({own.x, own.y});
    frame.size = parent.size.Scale(anchorMax - anchorMin) + rect->SizeDelta();
    frame.pivotFraction = pivot;
    Vec2 scaled = frame.size.Scale(frame.scale);
    Vec2 corner = frame.pivot - scaled.Scale(pivot);
    frame.area = {std::min(corner.x, corner.x + scaled.x), std::min(corner.y, corner.y + scaled.y),
                  std::abs(scaled.x), std::abs(scaled.y)};
    return frame;
}

bool IsCanvasRoot(const Node& node) {
    if (node.CanvasRaw() == nullptr) return false;
    for (const Node* up = node.ParentRaw(); up != nullptr && !up->IsContainer(); up = up->ParentRaw()) {
        if (up->RectRaw() != nullptr) return false;
    }
    return true;
}

// The canvas that `node` is drawn on; `chain` gets the nodes from `node` up to below that canvas.
// Null for a node on no canvas.
const Node* CanvasAbove(const Node& node, std::vector<const Node*>& chain) {
    for (const Node* up = &node; up != nullptr && !up->IsContainer(); up = up->ParentRaw()) {
        if (IsCanvasRoot(*up)) return up;
        chain.push_back(up);
    }
    return nullptr;
}

// Canvas units to screen pixels (origin top left, y down).
Rect ToScreen(const Rect& area, float scale, float screenHeight) {
    return {area.x * scale, screenHeight - (area.y + area.height) * scale, area.width * scale,
            area.height * scale};
}

void WalkNode(const Node& node, const Placement& parent, Rect clip, float scale, float screenHeight,
              int depth, const std::function<void(const DrawItem&)>& visit) {
    if (!node.ActiveInTree()) return;
    Placement frame = ChildFrame(parent, node);
    Rect screen = ToScreen(frame.area, scale, screenHeight);
    DrawItem item{&node, screen, clip, scale * frame.scale.x, depth};
    visit(item);
    if (node.Clips()) clip = clip.Intersect(screen);
    // The nodes lie apart in memory and, after a frame's drawing, out of the cache: while one child's
    // subtree is walked, the next children, their rectangles and child lists are fetched.
    constexpr size_t Ahead = 4;
    const auto& children = node.ChildList();
    for (size_t i = 0; i < children.size() && i < Ahead; ++i)
        __builtin_prefetch(children[i].get());
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + Ahead < children.size()) __builtin_prefetch(children[i + Ahead].get());
        if (i + 1 < children.size()) {
            const Node& next = *children[i + 1];
            __builtin_prefetch(next.RectRaw());
            __builtin_prefetch(next.ChildList().data());
        }
        WalkNode(*children[i], frame, clip, scale, screenHeight, depth + 1, visit);
    }
}

template <class F>
void ForEachCanvas(const Node& node, F&& each) {
    if (!node.ActiveInTree()) return;
    if (IsCanvasRoot(node)) {
        each(node);
        return;
    }
    for (const auto& child : node.ChildList())
        ForEachCanvas(*child, each);
}

// The topmost node in `node`'s subtree that catches the point (later siblings and children on top).
const Node* Hit(const Node& node, const Placement& parent, Vec2 point, float scale, float screenHeight) {
    if (!node.ActiveInTree()) return nullptr;
    Placement frame = ChildFrame(parent, node);
    Rect screen = ToScreen(frame.area, scale, screenHeight);
    if (node.Clips() && !screen.Contains(point)) return nullptr;
    const auto& children = node.ChildList();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (const Node* found = Hit(**it, frame, point, scale, screenHeight)) return found;
    }
    const Graphic* graphic = node.GraphicRaw();
    if (graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() &&
        screen.Contains(point)) {
        return &node;
    }
    return nullptr;
}

// Whether `outer` holds `inner` whole (within a hundredth of a pixel, which rounding may move).
bool Holds(const Rect& outer, const Rect& inner) {
    constexpr float Slack = 0.01f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.width <= outer.x + outer.width + Slack &&
           inner.y + inner.height <= outer.y + outer.height + Slack;
}

// Whether `node`'s own graphic catches the pointer and, shown at `shown`, covers all of `area`.
bool CatchesPointerOver(const Node& node, const Rect& shown, const Rect& area) {
    const Graphic* graphic = node.GraphicRaw();
    return graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() &&
           Holds(shown, area);
}

// Whether a graphic in `node`'s subtree that catches the pointer and is drawn after `target` shows over
// all of `area`. The subtree is searched from the topmost node down and the search ends at `target`
// (`reached`): everything after it in the search is drawn before it, its ancestors included.
bool Covers(const Node& node, const Node& target, const Placement& parent, Rect clip, const Rect& area,
            float scale, float screenHeight, bool& reached) {
    if (!node.ActiveInTree()) return false;
    if (&node == &target) {
        reached = true;
        return false;
    }
    Placement frame = ChildFrame(parent, node);
    Rect shown = clip.Intersect(ToScreen(frame.area, scale, screenHeight));
    const Rect inner = node.Clips() ? shown : clip;
    const auto& children = node.ChildList();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (Covers(**it, target, frame, inner, area, scale, screenHeight, reached)) return true;
        if (reached) return false;
    }
    return CatchesPointerOver(node, shown, area);
}

}  // namespace

float Engine::CanvasScale() const {
    float scale = 1;
    bool found = false;
    auto first = [&](const Node& canvas) {
        if (!found)
            scale = canvas.CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_),
                                                 static_cast<float>(screenHeight_));
        found = true;
    };
    ForEachCanvas(*sceneRoot_, first);
    if (!found) ForEachCanvas(*keptRoot_, first);
    if (!found)
        scale = ScreenCanvas().ScaleFor(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    return scale;
}

void Engine::Walk(const std::function<void(const DrawItem&)>& visit) {
    UpdateLayout();
    float height = static_cast<float>(screenHeight_);
    Rect whole{0, 0, static_cast<float>(screenWidth_), height};
    auto walkCanvas = [&](const Node& canvas) {
        float scale = canvas.CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_), height);
        Placement frame = CanvasFrame(canvas);
        DrawItem item{&canvas, ToScreen(frame.area, scale, height), whole, scale, 0};
        visit(item);
        Rect clip = canvas.Clips() ? whole.Intersect(item.screen) : whole;
        for (const auto& child : canvas.ChildList())
            WalkNode(*child, frame, clip, scale, height, 1, visit);
    };
    ForEachCanvas(*sceneRoot_, walkCanvas);
    ForEachCanvas(*keptRoot_, walkCanvas);
}

bool Engine::WalkSubtree(const Node& node, const std::function<void(const DrawItem&)>& visit) {
    UpdateLayout();
    if (!node.ActiveInTree() || node.IsContainer()) return false;
    // The way down from the node's canvas, as Walk goes it.
    std::vector<const Node*> chain;
    const Node* canvas = CanvasAbove(node, chain);
    if (canvas == nullptr) return false;
    // A canvas inside another one that has no rectangle is walked as a node of the outer one.
    for (const Node* up = canvas->ParentRaw(); up != nullptr && !up->IsContainer(); up = up->ParentRaw()) {
        if (IsCanvasRoot(*up)) return false;
    }
    float height = static_cast<float>(screenHeight_);
    Rect whole{0, 0, static_cast<float>(screenWidth_), height};
    float scale = canvas->CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_), height);
    Placement frame = CanvasFrame(*canvas);
    Rect screen = ToScreen(frame.area, scale, height);
    if (chain.empty()) {
        visit(DrawItem{canvas, screen, whole, scale, 0});
        Rect clip = canvas->Clips() ? whole.Intersect(screen) : whole;
        for (const auto& child : canvas->ChildList())
            WalkNode(*child, frame, clip, scale, height, 1, visit);
        return true;
    }
    Rect clip = canvas->Clips() ? whole.Intersect(screen) : whole;
    int depth = 1;
    for (auto it = chain.rbegin(); it + 1 != chain.rend(); ++it, ++depth) {
        frame = ChildFrame(frame, **it);
        if ((*it)->Clips()) clip = clip.Intersect(ToScreen(frame.area, scale, height));
    }
    WalkNode(node, frame, clip, scale, height, depth, visit);
    return true;
}

Rect Engine::ScreenRect(const Node& node) {
    UpdateLayout();
    std::vector<const Node*> chain;
    const Node* canvas = CanvasAbove(node, chain);
    if (canvas == nullptr) return {};
    float height = static_cast<float>(screenHeight_);
    float scale = canvas->CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_), height);
    Placement frame = CanvasFrame(*canvas);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        frame = ChildFrame(frame, **it);
    return ToScreen(frame.area, scale, height);
}

NodeRef Engine::HitTest(Vec2 screen) const {
    std::vector<const Node*> canvases;
    auto collect = [&](const Node& canvas) { canvases.push_back(&canvas); };
    ForEachCanvas(*sceneRoot_, collect);
    ForEachCanvas(*keptRoot_, collect);
    float height = static_cast<float>(screenHeight_);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Node& canvas = **it;
        float scale = canvas.CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_), height);
        Placement frame = CanvasFrame(canvas);
        Rect area = ToScreen(frame.area, scale, height);
        if (canvas.Clips() && !area.Contains(screen)) continue;
        const auto& children = canvas.ChildList();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (const Node* found = Hit(**child, frame, screen, scale, height)) return found->Self();
        }
        const Graphic* graphic = canvas.GraphicRaw();
        if (graphic != nullptr && graphic->RaycastTarget() && graphic->IsActiveAndEnabled() &&
            area.Contains(screen)) {
            return canvas.Self();
        }
    }
    return {};
}

bool Engine::UnderCover(const Node& node) {
    UpdateLayout();
    if (!node.ActiveInTree()) return false;
    std::vector<const Node*> chain;
    const Node* own = CanvasAbove(node, chain);
    if (own == nullptr) return false;
    // The part of the node that is drawn: its rectangle within its masks and the screen.
    float height = static_cast<float>(screenHeight_);
    Rect whole{0, 0, static_cast<float>(screenWidth_), height};
    float scale = own->CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_), height);
    Placement frame = CanvasFrame(*own);
    Rect area = own->Clips() ? whole.Intersect(ToScreen(frame.area, scale, height)) : whole;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        frame = ChildFrame(frame, **it);
        if (*it == &node || (*it)->Clips()) area = area.Intersect(ToScreen(frame.area, scale, height));
    }
    if (area.width <= 0 || area.height <= 0) return false;

    std::vector<const Node*> canvases;
    auto collect = [&](const Node& canvas) { canvases.push_back(&canvas); };
    ForEachCanvas(*sceneRoot_, collect);
    ForEachCanvas(*keptRoot_, collect);
    bool reached = false;
    for (auto it = canvases.rbegin(); it != canvases.rend() && !reached; ++it) {
        const Node& canvas = **it;
        if (&canvas == &node) return false;
        float canvasScale = canvas.CanvasRaw()->ScaleFor(static_cast<float>(screenWidth_), height);
        Placement canvasFrame = CanvasFrame(canvas);
        Rect shown = whole.Intersect(ToScreen(canvasFrame.area, canvasScale, height));
        Rect clip = canvas.Clips() ? shown : whole;
        const auto& children = canvas.ChildList();
        for (auto child = children.rbegin(); child != children.rend() && !reached; ++child) {
            if (Covers(**child, node, canvasFrame, clip, area, canvasScale, height, reached)) return true;
        }
        if (reached) return false;
        if (CatchesPointerOver(canvas, shown, area)) return true;
    }
    return false;
}
