/*
 * Keeps OnEnable and OnDisable calls in step with a component's real state and takes it off its
 * node. SetEnabled and Destroy change a flag and then call Sync, which compares
 * IsActiveAndEnabled() with the state it delivered last and runs a hook only on a difference.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Node.h"

Component::Component() = default;

// The node, the start flags and destroyed_ keep their defaults, so a copy is detached and gets its
// own OnEnable and OnStart.
Component::Component(const Component& other)
    : Object(other),
      cloner_(other.cloner_),
      typeName_(other.typeName_),
      pointerEvents_(other.pointerEvents_),
      enabled_(other.enabled_),
      receivesSteps_(other.receivesSteps_) {}

Component::~Component() = default;

NodeRef Component::GetNode() const {
    return NodeRef(node_);
}

Node& Component::node() const {
    if (node_ == nullptr) throw MissingObjectError("component " + TypeName() + " has no node");
    return *node_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Engine::Exists()) Engine::Get().TreeChanged();
    Sync();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && node_ != nullptr && node_->ActiveInTree();
}

const std::string& Component::TypeName() const {
    static const std::string unnamed = "Component";
    return typeName_ != nullptr ? *typeName_ : unnamed;
}

void Component::Sync() {
    bool active = IsActiveAndEnabled();
    if (active == notifiedEnabled_) return;
    // Recorded before the hook runs, so a hook that calls SetEnabled re-enters Sync with the right
    // last state.
    notifiedEnabled_ = active;
    auto describe = [this, active] {
        return TypeName() + (active ? ".OnEnable" : ".OnDisable") + (node_ ? " on " + node_->Path() : "");
    };
    if (active) {
        if (!started_ && !startQueued_ && Engine::Exists()) Engine::Get().QueueStart(*this);
        GuardWith(describe, [this] { OnEnable(); });
    } else {
        GuardWith(describe, [this] { OnDisable(); });
    }
}

void Component::Destroy() {
    if (destroyed_ || node_ == nullptr) return;
    // Set before Sync, so that OnDisable runs while node_ is still valid; a nested Destroy returns
    // at once.
    destroyed_ = true;
    if (Engine::Exists()) Engine::Get().Routines().StopAll(Id());
    Sync();
    Node* owner = node_;
    // Keeps the component alive past the erase, since the steps below still use its members; the
    // engine then takes ownership.
    std::unique_ptr<Component> self;
    for (auto it = owner->components_.begin(); it != owner->components_.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            owner->components_.erase(it);
            break;
        }
    }
    owner->RefreshCaches();
    if (Engine::Exists()) {
        Engine& engine = Engine::Get();
        engine.TreeChanged();
        engine.MarkLayoutDirty(*owner);
    }
    node_ = nullptr;
    Invalidate();
    if (self) {
        if (Engine::Exists()) {
            Engine::Get().Bury(std::move(self));
        }  // else: freed here, no frame will come
    }
}

RoutineRef Component::StartRoutine(Routine routine) {
    return Engine::Get().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineRef routine) {
    if (Engine::Exists()) Engine::Get().Routines().Stop(routine);
}

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().Routines().StopAll(Id());
}

std::unique_ptr<Component> Component::Clone() const {
    return cloner_ != nullptr ? cloner_(*this) : nullptr;
}

void Component::MarkLayoutDirty() {
    if (node_ != nullptr && Engine::Exists()) Engine::Get().MarkLayoutDirty(*node_);
}
