/*
 * Computes a node's size and position from its anchors, pivot and offsets on demand, walking up
 * the parent rectangles; no result is stored here. Setters report through Changed, while Size and
 * LocalPosition first bring a dirty layout up to date. SizeNow and ParentSizeNow skip that step,
 * so they can be used during a layout pass.
 */
#include "engine/RectTransform.h"

#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Node.h"
#include "engine/ScreenCanvas.h"

namespace {

// The nearest ancestor's rectangle that this node's rectangle is measured in.
const RectTransform* ParentRect(const Node* node) {
    // Nodes without a rectangle are passed over, but a container ends the search, so rectangles
    // above it have no influence.
    for (const Node* up = node->ParentRaw(); up != nullptr && !up->IsContainer(); up = up->ParentRaw()) {
        if (up->RectRaw() != nullptr) return up->RectRaw();
    }
    return nullptr;
}

void EnsureLaidOut() {
    // During a pass this does nothing; otherwise reading a size there could start a second layout
    // inside the first.
    if (Engine::Exists() && !Layout::Running()) {
        Engine& engine = Engine::Get();
        if (engine.LayoutDirty()) engine.UpdateLayout();
    }
}

}  // namespace

RectTransform::RectTransform() {
    SetReceivesSteps(false);
}

void RectTransform::Changed() {
    if (!Layout::Running()) {
        // Outside a pass a change asks for a new layout; inside one it only reports the moved node
        // to the engine.
        MarkLayoutDirty();
    } else if (const Node* owner = NodeRaw(); owner != nullptr && Engine::Exists()) {
        Engine::Get().PlaceChanged(*owner);
    }
}

void RectTransform::SetAnchorMin(Vec2 value) {
    if (value == anchorMin_) return;
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    if (value == anchorMax_) return;
    anchorMax_ = value;
    Changed();
}

void RectTransform::SetPivot(Vec2 value) {
    if (value == pivot_) return;
    pivot_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition3D(Vec3 value) {
    z_ = value.z;
    SetAnchoredPosition(value.XY());
}

void RectTransform::SetSizeDelta(Vec2 value) {
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    Changed();
}

Vec2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - sizeDelta_.Scale(pivot_);
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + sizeDelta_.Scale(Vec2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    // Read before the fields change, since OffsetMax derives from both. With size 100, pivot 0.5
    // and position 0 the corners are -50 and 50; setting the lower one to -70 gives size 120 and
    // position -70 + 60 = -10, so the upper stays at 50.
    Vec2 max = OffsetMax();
    Vec2 size = max - value;
    sizeDelta_ = size;
    anchoredPosition_ = value + size.Scale(pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 min = OffsetMin();
    Vec2 size = value - min;
    sizeDelta_ = size;
    anchoredPosition_ = min + size.Scale(pivot_);
    Changed();
}

void RectTransform::Stretch() {
    // Writes the fields directly so that Changed runs once for all four.
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    Changed();
}

void RectTransform::SetLocalScale(Vec3 value) {
    if (value == localScale_) return;
    localScale_ = value;
    Changed();
}

bool RectTransform::IsCanvasRoot() const {
    const Node* owner = NodeRaw();
    // A canvas nested below another rectangle is not a root and is sized by its anchors like other
    // nodes.
    return owner != nullptr && owner->CanvasRaw() != nullptr && ParentRect(owner) == nullptr;
}

Vec2 RectTransform::ParentSizeNow() const {
    const Node* owner = NodeRaw();
    if (owner == nullptr) return {0, 0};
    const RectTransform* parent = ParentRect(owner);
    return parent != nullptr ? parent->SizeNow() : Vec2{0, 0};
}

// Recurses through ParentSizeNow until it meets a fixed size, a root canvas or a node without a
// parent rectangle, whose parent size counts as zero.
Vec2 RectTransform::SizeNow() const {
    const Node* owner = NodeRaw();
    // With both anchors at one point the parent's size does not matter (the common case in lists).
    if (anchorMin_ == anchorMax_ && (owner == nullptr || owner->CanvasRaw() == nullptr)) return sizeDelta_;
    if (owner != nullptr && owner->CanvasRaw() != nullptr && ParentRect(owner) == nullptr) {
        if (const ScreenCanvas* canvas = owner->CanvasRaw()) {
            if (!Engine::Exists()) return {canvas->referenceWidth, canvas->referenceHeight};
            Engine& engine = Engine::Get();
            float width = static_cast<float>(engine.ScreenWidth());
            float height = static_cast<float>(engine.ScreenHeight());
            float scale = canvas->ScaleFor(width, height);
            // Screen pixels become canvas units: 1920 pixels at scale 2 are 960 units.
            return {width / scale, height / scale};
        }
    }
    // A parent 800 wide with anchors 0 and 1 and a sizeDelta of -20 gives 780.
    return ParentSizeNow().Scale(anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::Size() const {
    EnsureLaidOut();
    return SizeNow();
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vec3 RectTransform::LocalPosition() const {
    EnsureLaidOut();
    const Node* owner = NodeRaw();
    const RectTransform* parent = owner ? ParentRect(owner) : nullptr;
    if (parent == nullptr) return {anchoredPosition_.x, anchoredPosition_.y, z_};
    Vec2 parentSize = parent->SizeNow();
    // The point between the anchors that the pivot is measured from: parent width 800, anchors
    // 0.25 and 0.75 and pivot 0.5 give 800 * 0.5 = 400.
    Vec2 anchorPoint = parentSize.Scale(anchorMin_ + (anchorMax_ - anchorMin_).Scale(pivot_));
    // Moves the origin from the parent's lower-left corner to its pivot: 400 + 10 - 400 = 10 for a
    // centred parent pivot.
    Vec2 local = anchorPoint + anchoredPosition_ - parentSize.Scale(parent->Pivot());
    return {local.x, local.y, z_};
}

void RectTransform::SetLocalPosition(Vec3 value) {
    const Node* owner = NodeRaw();
    const RectTransform* parent = owner ? ParentRect(owner) : nullptr;
    z_ = value.z;
    if (parent == nullptr) {
        SetAnchoredPosition(value.XY());
        return;
    }
    Vec2 parentSize = parent->SizeNow();
    Vec2 anchorPoint = parentSize.Scale(anchorMin_ + (anchorMax_ - anchorMin_).Scale(pivot_));
    // Solves LocalPosition's sum for the anchored position, so both must use the same anchor point
    // formula.
    SetAnchoredPosition(value.XY() - anchorPoint + parentSize.Scale(parent->Pivot()));
}
