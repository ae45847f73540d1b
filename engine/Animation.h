#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

// One named state of a small timed effect: over `duration` seconds the node moves by `move` (canvas
// units), its scale goes from `scaleFrom` to `scaleTo` and the alpha of every graphic below it from
// `alphaFrom` to `alphaTo`.
struct AnimationState {
    std::string name;
    float duration = 0.5f;
    Vec2 move{0, 0};
    float scaleFrom = 1;
    float scaleTo = 1;
    float alphaFrom = 1;
    float alphaTo = 1;
};

// Plays named states on its node (the battle's floating score plays "Score").
class Animation : public Component {
public:
    Animation();

    std::vector<AnimationState> states;

    // Starts the state named `name`; false (logged) when there is none.
    bool Play(const std::string& name);
    bool IsPlaying() const { return playing_ >= 0; }
    // The state playing or played last ("" before the first Play).
    const std::string& CurrentState() const { return current_; }
    // Seconds since the state started.
    float Elapsed() const { return elapsed_; }

protected:
    void OnFrame(double dt) override;

private:
    void Apply(float fraction);
    int playing_ = -1;
    std::string current_;
    float elapsed_ = 0;
    Vec2 applied_;
};
