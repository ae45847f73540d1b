/*
 * Keeps the node tree: creates, moves, searches, copies and destroys nodes. Parents own their
 * children and components through unique_ptr, with raw pointers leading back up. A structural
 * change edits the lists and flags first, tells the engine, and only then calls SyncComponents, so
 * that component handlers meet a finished tree. Copies are made in two passes, first the objects
 * and then the references between them. The engine may be absent, so steps that merely notify it
 * go through EngineIfAny.
 */
#include "engine/Node.h"

#include <algorithm>
#include <unordered_map>

#include "engine/ComponentRegistry.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RectMask.h"
#include "engine/RectTransform.h"
#include "engine/ScreenCanvas.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace {

Engine* EngineIfAny() {
    return Engine::Exists() ? &Engine::Get() : nullptr;
}

}  // namespace

void SyncComponents(const std::vector<Component*>& components) {
    // Each component is checked again when its turn comes, so handlers that change the tree while these
    // notifications run still leave every component with the notification matching its final state.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    // A component that an earlier handler destroyed reads as absent here and is skipped.
    for (const Ref<Component>& ref : refs) {
        if (Component* component = ref.Get()) component->Sync();
    }
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

// A container has no parent to take its flags from, so they are set here and its children inherit
// them. With `inScene` false nothing below it can become active, whatever the own flags say.
std::unique_ptr<Node> Node::MakeContainer(bool inScene) {
    std::unique_ptr<Node> node(new Node(""));
    node->container_ = true;
    node->inScene_ = inScene;
    node->activeInTree_ = inScene;
    return node;
}

NodeRef Node::Create(const std::string& name, NodeRef parent) {
    // An empty handle with a nonzero slot once named a node. Throwing keeps a destroyed parent
    // from being taken for "no parent", which would quietly make a root.
    if (!parent && parent.Id().slot != 0) throw MissingObjectError("Node::Create: the parent was destroyed");
    Node* target = parent ? parent.Get() : &Engine::Get().SceneContainer();
    std::unique_ptr<Node> node(new Node(name));
    Node* raw = node.get();
    target->AttachChild(std::move(node));
    return NodeRef(raw);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    ApplyTreeChange();
    // The parent is marked rather than this node, because showing or hiding a child affects how
    // the parent arranges its children.
    if (parent_ != nullptr) {
        if (Engine* engine = EngineIfAny()) engine->MarkLayoutDirty(*parent_);
    }
}

// Recomputes the subtree from the parent's flags; a node without a parent counts as inactive and
// outside the scene. The components are synced last, since their handlers may change the tree
// again.
void Node::ApplyTreeChange() {
    std::vector<Component*> changed;
    bool parentActive = parent_ != nullptr && parent_->activeInTree_;
    bool inScene = parent_ != nullptr && parent_->inScene_;
    RefreshTree(parentActive, inScene, changed);
    if (Engine* engine = EngineIfAny()) engine->TreeChanged();
    SyncComponents(changed);
}

// Passes the flags down, parents before children. An inactive node makes everything below it
// inactive in the tree but leaves the own flags there alone, so they count again when it is
// reactivated. Components are collected whether or not their state changed; Sync sorts that out.
void Node::RefreshTree(bool parentActive, bool inScene, std::vector<Component*>& changed) {
    inScene_ = inScene;
    activeInTree_ = parentActive && activeSelf_ && inScene;
    for (const auto& component : components_)
        changed.push_back(component.get());
    for (const auto& child : children_)
        child->RefreshTree(activeInTree_, inScene, changed);
}

// A container is hidden from callers, so a root reports no parent.
NodeRef Node::Parent() const {
    if (parent_ == nullptr || parent_->container_) return {};
    return NodeRef(parent_);
}

void Node::SetParent(NodeRef parent) {
    if (destroyed_ || container_) return;
    if (!parent && parent.Id().slot != 0) throw MissingObjectError("SetParent: the new parent was destroyed");
    Node* target = parent ? parent.Get() : &Engine::Get().SceneContainer();
    // The walk starts at the target itself, so a node cannot become its own parent either. Such a
    // move would leave the subtree owning itself, cut off from the tree.
    for (Node* up = target; up != nullptr; up = up->parent_) {
        if (up == this) {
            Log::Error("SetParent: cannot move " + Path() + " below itself");
            return;
        }
    }
    // The flags are recomputed only after attaching, so a move between two active parents does not
    // show the components an inactive state in between.
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) return;
    target->AttachChild(std::move(self));
}

// Hands ownership to the caller: dropping the result frees the whole subtree. The tree flags keep
// their old values until the caller attaches or destroys the node. Gives null when there is no
// parent to detach from.
std::unique_ptr<Node> Node::DetachFromParent() {
    if (parent_ == nullptr) return nullptr;
    Node* old = parent_;
    auto it = std::find_if(old->children_.begin(), old->children_.end(),
                           [this](const std::unique_ptr<Node>& child) { return child.get() == this; });
    if (it == old->children_.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    old->children_.erase(it);
    parent_ = nullptr;
    if (Engine* engine = EngineIfAny()) {
        engine->TreeChanged();
        if (!old->container_) engine->MarkLayoutDirty(*old);
    }
    return self;
}

// Takes ownership of `child` and inserts it at `index`; a negative index or one past the end
// appends. `parent_` has to be set before ApplyTreeChange, which reads the new parent's flags.
void Node::AttachChild(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    raw->parent_ = this;
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    raw->ApplyTreeChange();
    if (Engine* engine = EngineIfAny()) engine->MarkLayoutDirty(*raw);
}

NodeRef Node::Child(size_t index) const {
    if (index >= children_.size()) return {};
    return NodeRef(children_[index].get());
}

std::vector<NodeRef> Node::Children() const {
    std::vector<NodeRef> list;
    list.reserve(children_.size());
    for (const auto& child : children_)
        list.emplace_back(child.get());
    return list;
}

int Node::SiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    int current = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    std::unique_ptr<Node> self = std::move(siblings[current]);
    // Erasing first makes `index` the final position: in A B C D, moving B to 2 leaves A C D and
    // then gives A C B D. The parent stays the same, so no flags need recomputing.
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
    if (Engine* engine = EngineIfAny()) {
        engine->TreeChanged();
        engine->MarkLayoutDirty(*parent_);
    }
}

namespace {

uint64_t searchedNodes = 0;

// Stops at the first match in depth-first order. A container counts as searched but is never the
// result itself.
const Node* FindRaw(const Node& node, const std::string& name) {
    ++searchedNodes;
    if (!node.IsContainer() && node.Name() == name) return &node;
    for (const auto& child : node.ChildList()) {
        if (const Node* found = FindRaw(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

NodeRef Node::Find(const std::string& name) const {
    const Node* found = FindRaw(*this, name);
    return found != nullptr ? found->Self() : NodeRef();
}

uint64_t Node::SearchedNodes() {
    return searchedNodes;
}

std::string Node::Path() const {
    std::string path = name_;
    // Names are put in front while walking up, and the walk ends below the container, so C under B
    // under root A gives "A/B/C".
    for (const Node* up = parent_; up != nullptr && !up->container_; up = up->parent_)
        path = up->name_ + "/" + path;
    return path;
}

Ref<Component> Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return {};
    Component* raw = component.get();
    // The component brings its own cloner and type name. They are read through `raw` because
    // ownership moves away in the same call.
    Adopt(std::move(component), raw->cloner_, raw->typeName_);
    return Ref<Component>(raw);
}

// Takes ownership of the component and links it to this node. A null `cloner` or `typeName` leaves
// the value that the component already has.
void Node::Adopt(std::unique_ptr<Component> component, Component::Cloner cloner,
                 const std::string* typeName) {
    Component* raw = component.get();
    raw->node_ = this;
    if (cloner != nullptr) raw->cloner_ = cloner;
    if (typeName != nullptr) raw->typeName_ = typeName;
    components_.push_back(std::move(component));
    CacheKinds(raw);
    if (Engine* engine = EngineIfAny()) {
        engine->TreeChanged();
        engine->MarkLayoutDirty(*this);
    }
    // Comes last, because a handler run from here may already use the node and its cached
    // pointers.
    raw->Sync();
}

// Starts from nothing and goes through the components in order, so when a cached one has been
// destroyed the next of its kind takes its place.
void Node::RefreshCaches() {
    rect_ = nullptr;
    graphic_ = nullptr;
    canvas_ = nullptr;
    group_ = nullptr;
    fitter_ = nullptr;
    element_ = nullptr;
    text_ = nullptr;
    scroll_ = nullptr;
    clips_ = false;
    for (const auto& component : components_) {
        if (!component->destroyed_) CacheKinds(component.get());
    }
}

void Node::CacheKinds(Component* component) {
    // The first component of each kind is remembered, so that layout and drawing need no casts.
    if (rect_ == nullptr) rect_ = dynamic_cast<RectTransform*>(component);
    if (graphic_ == nullptr) graphic_ = dynamic_cast<Graphic*>(component);
    if (canvas_ == nullptr) canvas_ = dynamic_cast<ScreenCanvas*>(component);
    // A fitter is a LayoutController too, so it is tested first; otherwise it could occupy the
    // slot meant for row containers. A second fitter is ignored and does not become the group.
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component)) {
        if (fitter_ == nullptr) fitter_ = fitter;
    } else if (auto* group = dynamic_cast<LayoutController*>(component); group && group_ == nullptr) {
        group_ = group;
    }
    if (element_ == nullptr) element_ = dynamic_cast<LayoutElement*>(component);
    if (text_ == nullptr) text_ = dynamic_cast<Text*>(component);
    if (scroll_ == nullptr) scroll_ = dynamic_cast<ScrollView*>(component);
    if (!clips_ && dynamic_cast<RectMask*>(component) != nullptr) clips_ = true;
}

std::vector<Ref<Component>> Node::Components() const {
    std::vector<Ref<Component>> list;
    for (const auto& component : components_) {
        if (!component->destroyed_) list.emplace_back(component.get());
    }
    return list;
}

Ref<RectTransform> Node::Rect() const {
    return Ref<RectTransform>(rect_);
}

Ref<RectTransform> Node::GetOrAddRect() {
    if (rect_ != nullptr) return Ref<RectTransform>(rect_);
    return Add<RectTransform>();
}

// Flags the whole subtree before any handler runs, so no handler sees it half destroyed. The
// components are collected parents first.
void Node::MarkDestroyed(std::vector<Component*>& changed) {
    destroyed_ = true;
    activeInTree_ = false;
    for (const auto& component : components_) {
        component->destroyed_ = true;
        changed.push_back(component.get());
    }
    for (const auto& child : children_)
        child->MarkDestroyed(changed);
}

void Node::CollectComponents(std::vector<Component*>& out) {
    for (const auto& component : components_)
        out.push_back(component.get());
    for (const auto& child : children_)
        child->CollectComponents(out);
}

namespace {

// Only gathers the node, its components and everything below; the caller does the invalidating.
void InvalidateTree(Node& node, std::vector<Object*>& out) {
    out.push_back(&node);
    for (const auto& component : node.ComponentList())
        out.push_back(component.get());
    for (const auto& child : node.ChildList())
        InvalidateTree(*child, out);
}

}  // namespace

// Takes the subtree out in a fixed order: notify the engine, detach, flag, stop routines, sync,
// invalidate, bury. A repeated call, also one from a handler during the sync, returns at once
// because `destroyed_` is set by then.
void Node::Destroy() {
    if (destroyed_ || container_) return;
    Engine* engine = EngineIfAny();
    // Called while the node is still linked to its parent and not yet flagged as destroyed.
    if (engine != nullptr) engine->NodeLeaving(*this);
    std::unique_ptr<Node> self = DetachFromParent();
    std::vector<Component*> changed;
    MarkDestroyed(changed);
    if (engine != nullptr) {
        for (Component* component : changed)
            engine->Routines().StopAll(component->Id());
    }
    // Must come before Invalidate: SyncComponents reaches the components through handles, which
    // would read absent afterwards, and no handler would run.
    SyncComponents(changed);
    std::vector<Object*> objects;
    // Walked after the handlers have run, so that anything they added below this node is
    // invalidated as well.
    InvalidateTree(*this, objects);
    for (Object* object : objects)
        object->Invalidate();
    if (self && engine != nullptr) engine->Bury(std::move(self));
    // Without an engine (a template being dropped) `self` frees the subtree here.
}

// --- copies ---

struct TreeCopier {
    std::unordered_map<uint64_t, Object*> map;  // original identity -> copy

    // Packs both parts into one number, so a reused slot with a new generation gets another key:
    // slot 2, generation 3 gives 2 * 2^32 + 3 = 8589934595.
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.slot) << 32) | id.generation; }

    // Builds a detached copy in which no handler runs: the tree flags stay false until the result
    // is attached. References inside the cloned components are left for Remap, as their targets
    // may not be copied yet.
    std::unique_ptr<Node> Copy(const Node& original) {
        std::unique_ptr<Node> copy(new Node(original.name_));
        copy->activeSelf_ = original.activeSelf_;
        copy->layer_ = original.layer_;
        map[Key(original.Id())] = copy.get();
        std::vector<std::pair<const Component*, Component*>> pairs;
        for (const auto& component : original.components_) {
            if (component->destroyed_) continue;
            std::unique_ptr<Component> clone = component->Clone();
            if (!clone) {
                Log::Error("Instantiate: the component " + component->TypeName() + " on " + original.Path() +
                           " cannot be copied; the copy goes without it");
                continue;
            }
            map[Key(component->Id())] = clone.get();
            clone->node_ = copy.get();
            pairs.emplace_back(component.get(), clone.get());
            copy->components_.push_back(std::move(clone));
        }
        // Finds the clone of a cached component, which spares the casts of CacheKinds. A null
        // pointer matches no pair and stays null.
        auto copied = [&pairs](const Component* original) -> Component* {
            for (const auto& [from, to] : pairs) {
                if (from == original) return to;
            }
            return nullptr;
        };
        copy->rect_ = static_cast<RectTransform*>(copied(original.rect_));
        copy->graphic_ = static_cast<Graphic*>(copied(original.graphic_));
        copy->canvas_ = static_cast<ScreenCanvas*>(copied(original.canvas_));
        copy->group_ = static_cast<LayoutController*>(copied(original.group_));
        copy->fitter_ = static_cast<ContentSizeFitter*>(copied(original.fitter_));
        copy->element_ = static_cast<LayoutElement*>(copied(original.element_));
        copy->text_ = static_cast<Text*>(copied(original.text_));
        copy->scroll_ = static_cast<ScrollView*>(copied(original.scroll_));
        copy->clips_ = original.clips_;
        for (const auto& child : original.children_) {
            std::unique_ptr<Node> childCopy = Copy(*child);
            childCopy->parent_ = copy.get();
            copy->children_.push_back(std::move(childCopy));
        }
        return copy;
    }

    // Needs the complete map, so it may run only after Copy has finished for every tree that
    // shares this copier.
    void Remap(Node& copy) {
        for (const auto& component : copy.components_) {
            ComponentRegistry::RemapReferences(*component, [this](ObjectId id) -> Object* {
                auto it = map.find(Key(id));
                // Null means that the object is not among the copies.
                return it == map.end() ? nullptr : it->second;
            });
        }
        for (const auto& child : copy.children_)
            Remap(*child);
    }
};

NodeRef Instantiate(NodeRef original, NodeRef parent) {
    if (!original) throw MissingObjectError("Instantiate: the original is absent");
    if (!parent && parent.Id().slot != 0) throw MissingObjectError("Instantiate: the parent was destroyed");
    TreeCopier copier;
    // The copy is complete before it is attached, so `parent` may lie inside `original` without
    // the walk running into the new nodes.
    std::unique_ptr<Node> copy = copier.Copy(*original);
    copier.Remap(*copy);
    Node* raw = copy.get();
    Node* target = parent ? parent.Get() : &Engine::Get().SceneContainer();
    target->AttachChild(std::move(copy));
    return NodeRef(raw);
}

std::vector<NodeRef> InstantiateChildren(const Node& from, Node& to) {
    // One copier serves all the children, so a reference from one root's subtree into another's
    // finds its copy.
    TreeCopier copier;
    std::vector<std::unique_ptr<Node>> copies;
    for (const auto& child : from.ChildList())
        copies.push_back(copier.Copy(*child));
    for (auto& copy : copies)
        copier.Remap(*copy);
    // Every copy is in place before the first OnEnable runs, so handlers can find nodes of later roots.
    std::vector<NodeRef> roots;
    std::vector<Node*> raws;
    for (auto& copy : copies) {
        Node* raw = copy.get();
        // Linked by hand because AttachChild would sync each copy's components at once, before the
        // later roots are in place.
        raw->parent_ = &to;
        to.children_.push_back(std::move(copy));
        roots.emplace_back(raw);
        raws.push_back(raw);
    }
    std::vector<Component*> changed;
    for (Node* raw : raws)
        raw->RefreshTree(to.activeInTree_, to.inScene_, changed);
    if (Engine* engine = EngineIfAny()) {
        engine->TreeChanged();
        for (Node* raw : raws)
            engine->MarkLayoutDirty(*raw);
    }
    // The handlers run last. One of them may destroy a copied root, in which case its handle in
    // the returned list reads absent.
    SyncComponents(changed);
    return roots;
}
