#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// The rectangle of a node in its parent's rectangle, in canvas units with y up. The rectangle spans
// from the parent's point at `anchorMin` to its point at `anchorMax` (fractions of the parent's size),
// widened by `sizeDelta`; `anchoredPosition` moves the `pivot` (a fraction of the node's own size) away from
// the anchors' reference point. offsetMin/offsetMax are the lower-left and upper-right corners relative to
// the anchor corners. A node without a RectTransform takes its parent's rectangle.
class RectTransform : public Component {
public:
    RectTransform();

    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 value);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 value);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 value);
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 value);
    Vec3 AnchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, z_}; }
    void SetAnchoredPosition3D(Vec3 value);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 value);
    // The lower-left corner relative to the lower-left anchor; setting it keeps offsetMax.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 value);
    // The upper-right corner relative to the upper-right anchor; setting it keeps offsetMin.
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 value);
    // Anchors 0..1 and zero offsets: the node fills its parent.
    void Stretch();

    // The pivot's position relative to the parent's pivot, in the parent's units; setting it moves the
    // anchored position accordingly.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 value);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 value);

    // The laid-out size (lays out pending changes first).
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    Vec2 Size() const;
    // The laid-out rectangle relative to the pivot: x, y is the lower-left corner.
    Rect LocalRect() const;

    // Layout internals: the same values without laying out first.
    Vec2 SizeNow() const;
    Vec2 ParentSizeNow() const;
    bool IsCanvasRoot() const;

private:
    void Changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    float z_ = 0;
    Vec3 localScale_{1, 1, 1};
};
