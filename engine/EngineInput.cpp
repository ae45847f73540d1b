// The engine's input: pointer events with hover bubbling, key latches and typing into input fields.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/InputField.h"
#include "engine/ScreenCanvas.h"
#include "engine/Utf8.h"

class PointerDispatch {
public:
    static bool Wants(const Component& component, unsigned event) {
        return (component.pointerEvents_ & event) != 0 && !component.destroyed_;
    }

    // The first node from `node` upwards with an active component that asks for `event`.
    static Node* Handler(Node* node, unsigned event) {
        for (Node* up = node; up != nullptr && !up->IsContainer(); up = up->ParentRaw()) {
            for (const auto& component : up->ComponentList()) {
                if (Wants(*component, event) && component->IsActiveAndEnabled()) return up;
            }
        }
        return nullptr;
    }

    template <class F>
    static void Send(Node& node, unsigned event, bool activeOnly, const char* hook, F&& call) {
        std::vector<Ref<Component>> targets;
        for (const auto& component : node.ComponentList()) {
            if (Wants(*component, event) && (!activeOnly || component->IsActiveAndEnabled())) {
                targets.emplace_back(component.get());
            }
        }
        for (const Ref<Component>& target : targets) {
            Component* component = target.Get();
            if (component == nullptr) continue;
            GuardWith([component, hook] { return component->TypeName() + "." + hook; },
                      [&] { call(*component); });
        }
    }

    static PointerEvent MakeEvent(const Engine& engine, Vec2 screen, int button) {
        PointerEvent event;
        event.screen = screen;
        float scale = engine.CanvasScale();
        event.canvas = {screen.x / scale, (static_cast<float>(engine.ScreenHeight()) - screen.y) / scale};
        event.button = button;
        return event;
    }

    static void Exit(Node& node, const PointerEvent& event) {
        Send(node, PointerEvents::Exit, false, "OnPointerExit",
             [&](Component& component) { component.OnPointerExit(event); });
    }

    static void Enter(Node& node, const PointerEvent& event) {
        Send(node, PointerEvents::Enter, true, "OnPointerEnter",
             [&](Component& component) { component.OnPointerEnter(event); });
    }
};

void Engine::UpdateHover() {
    if (!pointerInside_) return;
    // What lies under the pointer follows from the same things the window draws from, and from whether
    // each graphic catches the pointer (which notes a visual change too): while neither the draw version
    // nor the pointer moved since the last test, the frame's test would find the same nodes. The version
    // is taken before the enter and exit handlers run, so that whatever they change is tested again.
    if (hoverTested_ && hoverVersion_ == drawVersion_ && hoverPointer_ == pointer_) return;
    hoverTested_ = true;
    hoverVersion_ = drawVersion_;
    hoverPointer_ = pointer_;
    ++hoverTests_;
    PointerEvent event = PointerDispatch::MakeEvent(*this, pointer_, 0);
    std::vector<ObjectId> chain;
    for (Node* up = HitTest(pointer_).Get(); up != nullptr && !up->IsContainer(); up = up->ParentRaw()) {
        chain.push_back(up->Id());
    }
    if (chain == hovered_) return;
    std::vector<ObjectId> old = hovered_;
    hovered_ = chain;
    auto contains = [](const std::vector<ObjectId>& list, ObjectId id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    for (ObjectId id : old) {  // deepest first
        if (contains(chain, id)) continue;
        if (auto* node = static_cast<Node*>(Object::Lookup(id))) PointerDispatch::Exit(*node, event);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {  // outermost first
        if (contains(old, *it)) continue;
        if (auto* node = static_cast<Node*>(Object::Lookup(*it))) PointerDispatch::Enter(*node, event);
    }
}

void Engine::NodeLeaving(Node& node) {
    // Hovered nodes inside a subtree being destroyed get their exit now, while they can still be reached.
    PointerEvent event = PointerDispatch::MakeEvent(*this, pointer_, 0);
    std::vector<ObjectId> remaining;
    std::vector<Node*> leaving;
    for (ObjectId id : hovered_) {
        auto* hoveredNode = static_cast<Node*>(Object::Lookup(id));
        bool inside = false;
        for (Node* up = hoveredNode; up != nullptr && !inside; up = up->ParentRaw())
            inside = up == &node;
        if (inside) {
            leaving.push_back(hoveredNode);
        } else {
            remaining.push_back(id);
        }
    }
    if (leaving.empty()) return;
    hovered_ = remaining;
    hoverTested_ = false;
    for (Node* left : leaving)
        PointerDispatch::Exit(*left, event);
}

NodeRef Engine::Hovered() const {
    if (hovered_.empty()) return {};
    return NodeRef(static_cast<Node*>(Object::Lookup(hovered_.front())));
}

void Engine::PointerMove(Vec2 screen) {
    pointer_ = screen;
    pointerInside_ = true;
    UpdateHover();
    if (pressed_) {
        if (auto* node = static_cast<Node*>(Object::Lookup(dragTarget_))) {
            PointerEvent event = PointerDispatch::MakeEvent(*this, screen, 0);
            PointerDispatch::Send(*node, PointerEvents::Drag, true, "OnDrag",
                                  [&](Component& component) { component.OnDrag(event); });
        }
    }
}

void Engine::PointerLeave() {
    pointerInside_ = false;
    hoverTested_ = false;
    PointerEvent event = PointerDispatch::MakeEvent(*this, pointer_, 0);
    std::vector<ObjectId> old = std::move(hovered_);
    hovered_.clear();
    for (ObjectId id : old) {
        if (auto* node = static_cast<Node*>(Object::Lookup(id))) PointerDispatch::Exit(*node, event);
    }
}

void Engine::PointerDown(Vec2 screen, int button) {
    PointerMove(screen);
    PointerEvent event = PointerDispatch::MakeEvent(*this, screen, button);
    Node* hit = HitTest(screen).Get();
    pressed_ = true;
    // Pressing anywhere but on the focused input field ends its edit.
    if (InputField* field = focusedInput_.Get()) {
        Node* click = PointerDispatch::Handler(hit, PointerEvents::Click);
        if (click == nullptr || click != field->NodeRaw()) hit = EndEditUnder(screen, hit);
    }
    Node* down = PointerDispatch::Handler(hit, PointerEvents::Down);
    Node* click = PointerDispatch::Handler(hit, PointerEvents::Click);
    Node* drag = PointerDispatch::Handler(hit, PointerEvents::Drag);
    pressTarget_ = down != nullptr ? down->Id() : ObjectId{};
    clickTarget_ = click != nullptr ? click->Id() : ObjectId{};
    dragTarget_ = drag != nullptr ? drag->Id() : ObjectId{};
    if (down != nullptr) {
        PointerDispatch::Send(*down, PointerEvents::Down, true, "OnPointerDown",
                              [&](Component& component) { component.OnPointerDown(event); });
    }
}

namespace {

// One node on the way from a pressed node up to its canvas: which node, and where it stood.
struct PressStep {
    ObjectId id;
    std::string name;
    size_t index = 0;  // among its parent's children
};

// The way from `pressed` up to the canvas, the pressed node first.
std::vector<PressStep> WayUp(Node* pressed) {
    std::vector<PressStep> way;
    for (Node* up = pressed; up != nullptr && !up->IsContainer(); up = up->ParentRaw())
        way.push_back({up->Id(), up->Name(), static_cast<size_t>(up->SiblingIndex())});
    return way;
}

// The node that now stands where the way's first node stood: down from the nearest node of the way that
// still exists, through a child of the same name at the same sibling index at every level. Null when
// any level has no such child (or nothing of the way is left).
Node* SamePlaceNow(const std::vector<PressStep>& way) {
    size_t kept = 0;
    while (kept < way.size() && Object::Lookup(way[kept].id) == nullptr)
        ++kept;
    if (kept == way.size()) return nullptr;
    Node* node = static_cast<Node*>(Object::Lookup(way[kept].id));
    for (size_t step = kept; step-- > 0;) {
        node = node->Child(way[step].index).Get();
        if (node == nullptr || node->Name() != way[step].name) return nullptr;
    }
    return node;
}

}  // namespace

Node* Engine::EndEditUnder(Vec2 screen, Node* hit) {
    const std::vector<PressStep> pressed = WayUp(hit);
    SetFocusedInput({});
    if (pressed.empty() || Object::Lookup(pressed.front().id) != nullptr) return hit;
    // The end of the edit destroyed the pressed node: its listener drew the rows again for the value
    // taken. The press goes on only to the same control drawn again: the node in the pressed one's place
    // in the tree, which is also the one the pointer finds at the press (its rectangle holds the point and
    // nothing drawn over it takes the press). A row that moved away from the point, or one at the point
    // that stands elsewhere in the tree, is not what the player aimed at.
    Node* remade = SamePlaceNow(pressed);
    if (remade == nullptr) return nullptr;
    UpdateLayout();
    return HitTest(screen).Get() == remade ? remade : nullptr;
}

void Engine::PointerUp(Vec2 screen, int button) {
    PointerMove(screen);
    if (!pressed_) return;
    pressed_ = false;
    PointerEvent event = PointerDispatch::MakeEvent(*this, screen, button);
    ObjectId pressed = pressTarget_;
    ObjectId clickTarget = clickTarget_;
    pressTarget_ = clickTarget_ = dragTarget_ = {};
    if (auto* node = static_cast<Node*>(Object::Lookup(pressed))) {
        PointerDispatch::Send(*node, PointerEvents::Up, true, "OnPointerUp",
                              [&](Component& component) { component.OnPointerUp(event); });
    }
    Node* click = PointerDispatch::Handler(HitTest(screen).Get(), PointerEvents::Click);
    if (click != nullptr && click->Id() == clickTarget) {
        PointerDispatch::Send(*click, PointerEvents::Click, true, "OnPointerClick",
                              [&](Component& component) { component.OnPointerClick(event); });
    }
}

void Engine::Scroll(Vec2 screen, float delta) {
    PointerMove(screen);
    PointerEvent event = PointerDispatch::MakeEvent(*this, screen, 0);
    Node* target = PointerDispatch::Handler(HitTest(screen).Get(), PointerEvents::Scroll);
    if (target == nullptr) return;
    PointerDispatch::Send(*target, PointerEvents::Scroll, true, "OnScroll",
                          [&](Component& component) { component.OnScroll(event, delta); });
}

void Engine::KeyDown(Key key) {
    auto index = static_cast<size_t>(key);
    if (index < keyDownNext_.size()) {
        keyDownNext_[index] = true;
        keyDownFixed_[index] = true;
    }
    InputField* field = focusedInput_.Get();
    if (field == nullptr || !field->IsActiveAndEnabled() || EndEditUnderCover()) return;
    if (key == Key::Backspace) {
        Guard("InputField backspace", [field] { field->Backspace(); });
    } else if (key == Key::Enter) {
        SetFocusedInput({});
    }
}

bool Engine::KeyWentDown(Key key) const {
    auto index = static_cast<size_t>(key);
    if (index >= keyDownFrame_.size()) return false;
    return inFixedStep_ ? keyDownFixed_[index] : keyDownFrame_[index];
}

void Engine::TypeText(const std::string& text) {
    if (EndEditUnderCover()) return;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        Utf8::Decode(text, at);
        InputField* field = focusedInput_.Get();
        // A full field takes nothing more, so the rest of the text need not be read.
        if (field == nullptr || !field->IsActiveAndEnabled() || field->IsFull()) return;
        const std::string_view character(text.data() + start, at - start);
        Guard("InputField typing", [&] { field->Type(character); });
    }
}

void Engine::SetFocusedInput(Ref<InputField> field) {
    if (field == focusedInput_) return;
    Ref<InputField> old = focusedInput_;
    focusedInput_ = field;
    if (InputField* leaving = old.Get()) Guard("InputField end of edit", [leaving] { leaving->EndEdit(); });
}

bool Engine::EndEditUnderCover() {
    InputField* field = focusedInput_.Get();
    if (field == nullptr) return false;
    UpdateLayout();
    if (uncoveredInput_ == field->Id() && uncoveredAt_ == drawVersion_) return false;
    const Node* node = field->NodeRaw();
    if (node == nullptr || !UnderCover(*node)) {
        uncoveredInput_ = field->Id();
        uncoveredAt_ = drawVersion_;
        return false;
    }
    SetFocusedInput({});
    return true;
}
