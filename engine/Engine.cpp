/*
 * Runs a game frame by frame over two trees, one for the loaded scene and one for nodes kept
 * across scene changes. A frame applies a queued scene load, runs pending starts, delivers fixed
 * steps, frame hooks, routines and GUI hooks, settles layout and hover, and last frees what was
 * destroyed. Hooks may change the tree while they run, so lists hold object identities that are
 * looked up again before each call, and destroyed objects stay parked until the end of the frame.
 * A versioned log records which nodes changed on screen.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/Guard.h"
#include "engine/InputField.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/services/HttpClient.h"
#include "engine/services/ProcessLauncher.h"

namespace {

Engine* current = nullptr;

// The active, enabled components below `node` in tree order; only those with steps when `steppedOnly`.
void Collect(Node& node, std::vector<ObjectId>& out, bool steppedOnly) {
    // An inactive node ends the walk for its whole subtree.
    if (!node.ActiveInTree()) return;
    for (const auto& component : node.ComponentList()) {
        if (component->IsActiveAndEnabled() && (!steppedOnly || component->ReceivesSteps())) {
            out.push_back(component->Id());
        }
    }
    for (const auto& child : node.ChildList())
        Collect(*child, out, steppedOnly);
}

NodeRef FindIn(const Node& node, const std::string& name, bool activeOnly) {
    if (activeOnly && !node.ActiveInTree()) return {};
    // A container never matches by name, but its children are still searched. A parent is tried
    // before its children, so the first match in tree order wins.
    if (!node.IsContainer() && node.Name() == name) return node.Self();
    for (const auto& child : node.ChildList()) {
        if (NodeRef found = FindIn(*child, name, activeOnly)) return found;
    }
    return {};
}

std::vector<ObjectId> AllActive(Node& scene, Node& kept) {
    std::vector<ObjectId> all;
    Collect(scene, all, false);
    Collect(kept, all, false);
    return all;
}

std::string Describe(const Component& component, const char* hook) {
    std::string text = component.TypeName() + "." + hook;
    if (NodeRef node = component.GetNode()) text += " on " + node->Path();
    return text;
}

}  // namespace

Engine::Engine()
    : sceneRoot_(Node::MakeContainer(true)),
      keptRoot_(Node::MakeContainer(true)),
      audio_(std::make_shared<NullAudioOutput>()) {
    // Thrown before current is touched, so the engine that already exists stays registered; no
    // destructor runs for the one that failed to construct.
    if (current != nullptr) throw std::logic_error("Engine: only one engine may exist at a time");
    current = this;
}

Engine::~Engine() {
    // Quiet teardown: no hooks run. Routine frames go first since their locals may point into components.
    routines_.Clear();
    sceneRoot_.reset();
    keptRoot_.reset();
    buriedNodes_.clear();
    buriedComponents_.clear();
    // Cleared last, so that destructors run by the resets above can still reach the engine through
    // Get.
    current = nullptr;
}

Engine& Engine::Get() {
    if (current == nullptr) throw std::logic_error("Engine::Get: no engine exists");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

void Engine::SetFixedDeltaTime(double seconds) {
    // A smaller step, or NaN, leaves the old value in place.
    if (seconds >= MinFixedDeltaTime) fixedDeltaTime_ = seconds;
}

void Engine::SetMaximumDeltaTime(double seconds) {
    if (seconds > 0) maximumDeltaTime_ = seconds;
}

void Engine::Frame(double dt) {
    if (inFrame_) {
        Log::Error("Engine::Frame was called from inside a frame; ignored");
        return;
    }
    // Written as a negation so that NaN, which fails every comparison, becomes 0 just as a
    // negative time does.
    if (!(dt >= 0)) dt = 0;
    // A long stall is cut short, which also bounds the fixed steps below: with a maximum of 0.1, a
    // dt of 5 counts as 0.1, in time_ too.
    if (dt > maximumDeltaTime_) dt = maximumDeltaTime_;
    inFrame_ = true;
    ++frameCount_;
    deltaTime_ = dt;
    time_ += dt;
    keyDownFrame_ = keyDownNext_;
    keyDownNext_ = {};

    // Before the starts, so that components of a new scene can get OnStart ahead of their first
    // step.
    ApplyPendingScene();
    RunStarts();

    fixedAccumulator_ += dt;
    int steps = 0;
    // Whole steps are taken and the rest is carried over: with a step of 0.02, an accumulated 0.05
    // gives two steps and leaves 0.01. The 1e-9 keeps rounding from delaying a step that is due.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && steps < 1000) {
        inFixedStep_ = true;
        double fixed = fixedDeltaTime_;
        Deliver(StepOrder(), true, "OnFixedStep",
                [fixed](Component& component) { component.OnFixedStep(fixed); });
        inFixedStep_ = false;
        // Cleared after the first step, so later steps of the same frame do not see the same press
        // again. A frame without a step leaves it for the next one.
        keyDownFixed_ = {};
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    // The tolerance above can take a step slightly early and leave a tiny negative rest.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    Deliver(StepOrder(), true, "OnFrame", [dt](Component& component) { component.OnFrame(dt); });
    // Web requests complete here, so that a routine waiting for one resumes in the same frame.
    Guard("the web client", [] { HttpClient::PollCurrent(); });
    // A browser opener that failed tells so here, on the main thread.
    Guard("the program launcher", [] { ProcessLauncher::Current().Poll(); });
    routines_.RunPhase();
    Deliver(StepOrder(), true, "OnGui", [](Component& component) { component.OnGui(); });
    UpdateLayout();
    // A dialog that opened over the field being edited takes the value as it stands.
    if (EndEditUnderCover()) UpdateLayout();
    UpdateHover();
    // Still inside the frame: a Quit called from an OnDestroy hook only sets its flag and is
    // delivered at the end of the next frame.
    EndOfFrame();
    inFrame_ = false;
}

void Engine::QueueStart(Component& component) {
    component.startQueued_ = true;
    pendingStarts_.push_back(component.Id());
}

void Engine::RunStarts() {
    // Each round takes the whole queue; what OnStart hooks add forms the next round. At the limit
    // the remaining identities stay queued.
    for (int round = 0; !pendingStarts_.empty(); ++round) {
        if (round == 1000) {
            Log::Error("Engine: starts keep adding components; the rest start next frame");
            return;
        }
        std::vector<ObjectId> batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (ObjectId id : batch) {
            auto* component = static_cast<Component*>(Object::Lookup(id));
            if (component == nullptr) continue;
            component->startQueued_ = false;
            // One that is inactive now waits: it is queued again by its next OnEnable.
            if (component->started_ || !component->IsActiveAndEnabled()) continue;
            // Set before the call, so a component queued again from its own OnStart is skipped.
            component->started_ = true;
            GuardWith([component] { return Describe(*component, "OnStart"); },
                      [component] { component->OnStart(); });
        }
    }
}

const std::vector<ObjectId>& Engine::StepOrder() {
    // The order is rebuilt only when treeVersion_ has moved, so a change that brings a component
    // into the order must raise it. Components that left since are filtered out by Deliver.
    if (stepOrder_.version != treeVersion_) {
        stepOrder_.components.clear();
        Collect(*sceneRoot_, stepOrder_.components, true);
        Collect(*keptRoot_, stepOrder_.components, true);
        stepOrder_.version = treeVersion_;
    }
    return stepOrder_.components;
}

// Each identity is looked up just before its call, because an earlier handler may have destroyed,
// disabled or deactivated that component. With startedOnly, a component whose OnStart has not run
// yet is passed over.
template <class F>
void Engine::Deliver(std::vector<ObjectId> order, bool startedOnly, const char* hook, F&& call) {
    // `order` is a copy: handlers may change the tree; what they add waits for the next delivery.
    for (ObjectId id : order) {
        auto* component = static_cast<Component*>(Object::Lookup(id));
        if (component == nullptr || (startedOnly && !component->started_) ||
            !component->IsActiveAndEnabled()) {
            continue;
        }
        GuardWith([component, hook] { return Describe(*component, hook); }, [&] { call(*component); });
    }
}

void Engine::LoadScene(const std::string& name) {
    // Only recorded here, so a later call before the next frame replaces this one. The null
    // template makes ApplyPendingScene load by name.
    pendingSceneName_ = name;
    pendingScene_ = nullptr;
}

void Engine::LoadScene(const std::string& name, std::shared_ptr<const Template> scene) {
    pendingSceneName_ = name;
    pendingScene_ = std::move(scene);
}

void Engine::ApplyPendingScene() {
    if (!SceneLoadPending()) return;
    // The request is taken out first, so a LoadScene made while the scenes are being exchanged is
    // kept for the next frame.
    std::string name = std::move(pendingSceneName_);
    std::shared_ptr<const Template> scene = std::move(pendingScene_);
    pendingSceneName_.clear();
    pendingScene_ = nullptr;
    if (!scene) scene = Resources::LoadScene(name);
    // Checked before anything is destroyed, which is what lets the running scene stay.
    if (!scene) {
        Log::Error("Scene " + name + " could not be loaded; the running scene stays");
        return;
    }
    std::vector<NodeRef> old = sceneRoot_->Children();
    for (NodeRef& root : old) {
        if (root) root->Destroy();
    }
    sceneName_ = name;
    NodeRef holder = scene->Holder();
    InstantiateChildren(*holder, *sceneRoot_);
}

std::vector<NodeRef> Engine::Roots() const {
    std::vector<NodeRef> roots = sceneRoot_->Children();
    for (NodeRef& kept : keptRoot_->Children())
        roots.push_back(kept);
    return roots;
}

void Engine::KeepAcrossScenes(NodeRef node) {
    if (!node) return;
    // Only direct children of the kept root are left alone; a node deeper in a kept tree is
    // detached and becomes a kept root itself.
    if (node->ParentRaw() == keptRoot_.get()) return;
    std::unique_ptr<Node> detached = node->DetachFromParent();
    if (detached) keptRoot_->AttachChild(std::move(detached));
}

NodeRef Engine::Find(const std::string& name) const {
    // The loaded scene is searched first, so its node wins over a kept one of the same name.
    if (NodeRef found = FindIn(*sceneRoot_, name, true)) return found;
    return FindIn(*keptRoot_, name, true);
}

NodeRef Engine::FindIncludingInactive(const std::string& name) const {
    if (NodeRef found = FindIn(*sceneRoot_, name, false)) return found;
    return FindIn(*keptRoot_, name, false);
}

void Engine::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Stored before delivery, so a handler that sets the same value again returns at the check
    // above.
    paused_ = paused;
    Deliver(AllActive(*sceneRoot_, *keptRoot_), false, "OnPause",
            [paused](Component& component) { component.OnPause(paused); });
    pauseChanged.Invoke(paused);
}

void Engine::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    Deliver(AllActive(*sceneRoot_, *keptRoot_), false, "OnFocus",
            [focused](Component& component) { component.OnFocus(focused); });
    focusChanged.Invoke(focused);
}

void Engine::Quit() {
    quitRequested_ = true;
    // Inside a frame the hooks wait for EndOfFrame; outside one they run at once.
    if (!inFrame_) DeliverQuit();
}

void Engine::DeliverQuit() {
    if (quitDelivered_) return;
    // Set first, so a Quit from an OnQuit hook cannot deliver the hooks twice.
    quitDelivered_ = true;
    Deliver(AllActive(*sceneRoot_, *keptRoot_), false, "OnQuit",
            [](Component& component) { component.OnQuit(); });
    quitting.Invoke();
}

void Engine::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    MarkLayoutDirty(*sceneRoot_);
    MarkLayoutDirty(*keptRoot_);
    VisualChanged();  // every place and scale on the screen
}

void Engine::RequestResolution(int width, int height, bool fullscreen) {
    requestedWidth_ = width;
    requestedHeight_ = height;
    fullscreen_ = fullscreen;
    ++resolutionRequests_;
}

void Engine::SetDisplaySize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    displayWidth_ = width;
    displayHeight_ = height;
}

void Engine::SetAudioOutput(std::shared_ptr<AudioOutput> output) {
    // Null selects the silent output, so audio_ is never null.
    audio_ = output ? std::move(output) : std::make_shared<NullAudioOutput>();
}

void Engine::Bury(std::unique_ptr<Node> node) {
    // Takes ownership and keeps the node alive until EndOfFrame, so a hook that destroys its own
    // node can finish.
    buriedNodes_.push_back(std::move(node));
}

void Engine::Bury(std::unique_ptr<Component> component) {
    buriedComponents_.push_back(std::move(component));
}

void Engine::MarkLayoutDirty(Node& node) {
    if (!node.InScene()) return;
    ++drawVersion_;
    // A container stands for its whole tree, so it is logged as null, meaning everything changed.
    LogDrawChange(node.IsContainer() ? nullptr : &node);
    layoutDirty_ = true;
    // A node already listed for this layout pass is not listed again.
    if (node.layoutPass_ == layoutPass_ + 1) return;
    // The stamp names the coming pass, so no mark needs clearing: at pass 7 a node is stamped 8;
    // once UpdateLayout raises the pass to 8, the test looks for 9 and the node can be listed
    // again.
    node.layoutPass_ = layoutPass_ + 1;
    dirtyLayout_.push_back(node.Id());
}

void Engine::VisualChanged(const Node* node) {
    ++drawVersion_;
    // A node outside the scene draws nothing until it joins it, which changes the tree.
    if (node == nullptr || node->InScene()) LogDrawChange(node);
}

void Engine::PlaceChanged(const Node& node) {
    // Outside a layout pass the change also asks for one, which logs it.
    if (node.InScene()) LogDrawChange(&node);
}

void Engine::LogDrawChange(const Node* node) {
    // The log is read by version, so that any number of windows can each read what changed since they
    // last drew; it keeps the newest changes, enough for many frames between two readings.
    constexpr size_t Kept = 4096;
    // Everything changed: single entries no longer matter, and any reader at an older version is
    // told so by DrawChangesSince.
    if (node == nullptr) {
        drawChanges_.clear();
        drawChangesFrom_ = drawVersion_;
        return;
    }
    if (drawChanges_.size() >= Kept) {
        // Whoever read at the version of the last change dropped still finds every later one.
        const size_t dropped = Kept / 2;
        // With 4096 entries the oldest 2048 go, and the version of entry 2047 becomes the oldest
        // one that can still be answered.
        drawChangesFrom_ = drawChanges_[dropped - 1].version;
        drawChanges_.erase(drawChanges_.begin(), drawChanges_.begin() + static_cast<ptrdiff_t>(dropped));
    }
    drawChanges_.push_back({drawVersion_, node->Id()});
}

// False means the log cannot answer and the caller must treat everything as changed. Otherwise
// nodes come newest first, possibly repeated. If the log starts at 10 and holds versions 11, 12
// and 14, asking from 12 gives only the last, and asking from 9 gives false.
bool Engine::DrawChangesSince(uint64_t version, std::vector<ObjectId>& nodes) const {
    nodes.clear();
    if (version < drawChangesFrom_ || version > drawVersion_) return false;
    for (auto it = drawChanges_.rbegin(); it != drawChanges_.rend() && it->version > version; ++it)
        nodes.push_back(it->node);
    return true;
}

void Engine::UpdateLayout() {
    if (!layoutDirty_) return;
    // Flag and list are reset before the run, so nodes marked during it are collected for the next
    // pass.
    layoutDirty_ = false;
    std::vector<ObjectId> dirty = std::move(dirtyLayout_);
    dirtyLayout_.clear();
    ++layoutPass_;
    Layout::Run(*this, dirty);
}

void Engine::EndOfFrame() {
    if (quitRequested_ && !quitDelivered_) DeliverQuit();
    // OnDestroy hooks may bury more, which the next round takes; whatever is left after 100 rounds
    // waits for the next frame.
    for (int round = 0; (!buriedNodes_.empty() || !buriedComponents_.empty()) && round < 100; ++round) {
        std::vector<std::unique_ptr<Node>> nodes = std::move(buriedNodes_);
        std::vector<std::unique_ptr<Component>> components = std::move(buriedComponents_);
        buriedNodes_.clear();
        buriedComponents_.clear();
        std::vector<Component*> dying;
        for (auto& node : nodes)
            node->CollectComponents(dying);
        for (auto& component : components)
            dying.push_back(component.get());
        for (Component* component : dying) {
            GuardWith([component] { return component->TypeName() + ".OnDestroy"; },
                      [component] { component->OnDestroy(); });
        }
        // Runs while this round's nodes and components still exist; they are freed when the loop
        // body ends.
        routines_.Collect();
    }
    routines_.Collect();
    keyDownFrame_ = {};
}
