#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/PointerEvent.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class Node;
class Engine;
using NodeRef = Ref<Node>;

// A piece of behaviour or state attached to a node. Derive from it, override the hooks you need, and
// register the type (ComponentRegistry) when scene files are to name it. All hooks run on the main thread,
// each inside its own exception boundary.
//
// Life cycle, as the frame loop drives it:
//   OnEnable    each time the component becomes active and enabled (also when its scene loads)
//   OnStart     once, before its first step, in the first frame in which it is active and enabled
//   OnFixedStep each fixed step (0..n a frame), OnFrame once a frame, OnGui once a frame, in tree order
//   OnDisable   each time it stops being active and enabled (also when destroyed)
//   OnDestroy   once, at the end of the frame in which it or its node was destroyed
// OnPause, OnFocus and OnQuit reach every active, enabled component once per change of the application's
// state (see Engine for listeners that run once per change however many components exist).
class Component : public Object {
public:
    ~Component() override;

    // The node this component is attached to (empty for a component not attached yet).
    NodeRef GetNode() const;
    Node& node() const;

    // The component's own enabled flag.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, attached to a node that is active in the tree of the running scene.
    bool IsActiveAndEnabled() const;
    // True once OnStart has run.
    bool Started() const { return started_; }
    // Whether the frame loop calls its step hooks (false for the built-in state-only widgets).
    bool ReceivesSteps() const { return receivesSteps_; }

    // The registered type name ("Button", "UiMain"); a readable C++ name for unregistered types.
    const std::string& TypeName() const;

    // Detaches the component at once (no longer found, handles read absent); it is freed at the end of
    // the frame.
    void Destroy();

    // Starts `routine` on this component: it runs at once up to its first co_await.
    RoutineRef StartRoutine(Routine routine);
    // Ends one routine of this component (nothing when it has ended already).
    void StopRoutine(RoutineRef routine);
    // Ends every routine of this component.
    void StopAllRoutines();

    // A handle to this component.
    Ref<Component> Self() { return Ref<Component>(this); }

    // A copy of this component with its field values, attached to no node (nullptr when the type cannot
    // be copied). Used to copy templates.
    std::unique_ptr<Component> Clone() const;

protected:
    Component();
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // `dt`: the fixed step's length in seconds.
    virtual void OnFixedStep(double /*dt*/) {}
    // `dt`: the frame's length in seconds.
    virtual void OnFrame(double /*dt*/) {}
    virtual void OnGui() {}
    virtual void OnDestroy() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

    // Pointer hooks; they are called only for the events asked for with HandlePointer.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&, float /*delta*/) {}

    // Asks for the pointer events in `events` (bits of PointerEvents). Enter and exit reach the hovered
    // node and every ancestor that asks for them; down, click and drag reach the first node from the one
    // under the pointer upwards that asks for them.
    void HandlePointer(unsigned events) { pointerEvents_ = events; }
    // Built-in state-only components switch the per-frame hooks off to keep the frame cheap.
    void SetReceivesSteps(bool receives) { receivesSteps_ = receives; }

    // Called after a change of the component's rectangle or content that may move the layout.
    void MarkLayoutDirty();
    // The node, without a handle check (nullptr when detached).
    Node* NodeRaw() const { return node_; }

public:
    // Makes a copy of a component of the right type (set by Node::Add and the registry).
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

private:
    friend class Node;
    friend class Engine;
    friend class ComponentRegistry;
    friend class PointerDispatch;
    friend struct TreeCopier;
    friend void SyncComponents(const std::vector<Component*>& components);

    void Sync();  // delivers OnEnable/OnDisable so that they match IsActiveAndEnabled()

    Node* node_ = nullptr;
    Cloner cloner_ = nullptr;
    const std::string* typeName_ = nullptr;
    unsigned pointerEvents_ = 0;
    bool enabled_ = true;
    bool notifiedEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool receivesSteps_ = true;
};
