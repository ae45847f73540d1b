/*
 * Plays one named state at a time on a node, blending its move, scale and alpha linearly over the
 * state's duration. Play picks the state and shows its start at once; OnFrame then advances the
 * time and applies the fraction reached until it is 1.
 */
#include "engine/Animation.h"

#include <algorithm>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace {

// Overwrites the alpha of the node's graphics and, recursively, of its whole subtree; red, green
// and blue stay.
void SetAlpha(Node& node, float alpha) {
    for (const Ref<Graphic>& graphic : node.GetAll<Graphic>()) {
        Color color = graphic->GetColor();
        color.a = alpha;
        graphic->SetColor(color);
    }
    for (const auto& child : node.ChildList())
        SetAlpha(*child, alpha);
}

}  // namespace

Animation::Animation() = default;

bool Animation::Play(const std::string& name) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name != name) continue;
        playing_ = static_cast<int>(i);
        current_ = name;
        elapsed_ = 0;
        // The move starts afresh from where the node stands now; whatever an interrupted state
        // already added stays.
        applied_ = {};
        Apply(0);
        return true;
    }
    Log::Error("Animation on " + node().Path() + " has no state \"" + name + "\"");
    return false;
}

void Animation::OnFrame(double dt) {
    if (playing_ < 0) return;
    elapsed_ += static_cast<float>(dt);
    const AnimationState& state = states[static_cast<size_t>(playing_)];
    // A duration of 0 or less finishes on the first frame, without a division by zero.
    float fraction = state.duration > 0 ? std::min(1.0f, elapsed_ / state.duration) : 1.0f;
    Apply(fraction);
    if (fraction >= 1) playing_ = -1;
}

void Animation::Apply(float fraction) {
    if (playing_ < 0) return;
    const AnimationState& state = states[static_cast<size_t>(playing_)];
    Node& owner = node();
    // Only the share moved by this animation is added, so code that moves the node meanwhile keeps its move.
    if (Ref<RectTransform> rect = owner.Rect()) {
        Vec2 target = state.move * fraction;
        // With a move of 100, 10 already applied and a fraction of 0.25, this adds 25 - 10 = 15.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + (target - applied_));
        applied_ = target;
        float scale = state.scaleFrom + (state.scaleTo - state.scaleFrom) * fraction;
        rect->SetLocalScale({scale, scale, 1});
    }
    SetAlpha(owner, state.alphaFrom + (state.alphaTo - state.alphaFrom) * fraction);
}
