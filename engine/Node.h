#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

class Graphic;
class ScreenCanvas;
class LayoutController;
class ContentSizeFitter;
class LayoutElement;
class Text;
class ScrollView;
class Template;

// The registered name of a component type, or a readable C++ name (ComponentRegistry.cpp).
const std::string* ComponentTypeNameOf(const std::type_info& type);

// One object of the tree. Names are exact, case-sensitive and not unique; children keep the order they
// were added in (their sibling order: later siblings draw on top). A node belongs to the running scene, to
// the nodes kept across scenes, or to a template (then it is never active in the tree and gets no events).
class Node : public Object {
public:
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Makes a node named `name`, last child of `parent`, or a root of the running scene when `parent` is
    // empty. Its components (added later) get OnEnable when it is active in the tree.
    static NodeRef Create(const std::string& name, NodeRef parent = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The node's own active flag.
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and part of the running scene.
    bool ActiveInTree() const { return activeInTree_; }
    // Sets the own flag; components below whose state changes get OnEnable or OnDisable at once.
    void SetActive(bool active);

    // The integer layer (drawing and game use; no meaning to the engine).
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // The parent node; empty for a root.
    NodeRef Parent() const;
    // Moves this node to the end of `parent`'s children (a root of the running scene when empty). Its
    // rectangle values are kept as they are. Moving a node below itself is refused (logged).
    void SetParent(NodeRef parent);
    size_t ChildCount() const { return children_.size(); }
    // The child at `index` in sibling order (empty when out of range).
    NodeRef Child(size_t index) const;
    std::vector<NodeRef> Children() const;
    // The position among the parent's children (or among the roots).
    int SiblingIndex() const;
    // Moves this node to `index` among its siblings (clamped).
    void SetSiblingIndex(int index);

    // The first node named `name` in this subtree: depth first, this node first, children in order,
    // inactive nodes included. Empty when there is none.
    NodeRef Find(const std::string& name) const;
    // The nodes that Find has looked at in this process so far: a screen that searches the tree in
    // every frame shows here.
    static uint64_t SearchedNodes();
    // The names from a root down to this node, joined with "/" (for messages).
    std::string Path() const;

    // The first component of type T (or derived from T) on this node, or empty.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_)
                return Ref<T>(typed);
        }
        return {};
    }
    // Every component of type T on this node, in the order they were added.
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_)
                found.emplace_back(typed);
        }
        return found;
    }
    // Adds a new component of type T built from `args`; it gets OnEnable at once when the node is active.
    template <class T, class... Args>
    Ref<T> Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "Add<T>: T must derive from Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Adopt(std::move(component), &CloneAs<T>, ComponentTypeNameOf(typeid(T)));
        return Ref<T>(raw);
    }
    // Adds a component made elsewhere (by the registry or Clone); returns it.
    Ref<Component> AddComponent(std::unique_ptr<Component> component);
    // Every component on this node, in order.
    std::vector<Ref<Component>> Components() const;

    // The rectangle transform, or empty when the node has none.
    Ref<RectTransform> Rect() const;
    // The rectangle transform, added first when the node has none.
    Ref<RectTransform> GetOrAddRect();

    // Detaches this node and its subtree at once: no longer found, walked or stepped, handles read
    // absent, components get OnDisable now and OnDestroy at the end of the frame, when the memory is freed.
    void Destroy();

    NodeRef Self() const { return NodeRef(const_cast<Node*>(this)); }

    // Engine internals below.
    bool InScene() const { return inScene_; }
    RectTransform* RectRaw() const { return rect_; }
    Graphic* GraphicRaw() const { return graphic_; }
    bool Clips() const { return clips_; }
    ScreenCanvas* CanvasRaw() const { return canvas_; }
    // The first component of each kind the layout pass looks for (nullptr when none).
    LayoutController* GroupRaw() const { return group_; }
    ContentSizeFitter* FitterRaw() const { return fitter_; }
    LayoutElement* ElementRaw() const { return element_; }
    Text* TextRaw() const { return text_; }
    ScrollView* ScrollRaw() const { return scroll_; }
    const std::vector<std::unique_ptr<Node>>& ChildList() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components_; }
    Node* ParentRaw() const { return parent_; }
    bool IsContainer() const { return container_; }

private:
    friend class Engine;
    friend class Template;
    friend class Component;
    friend class SceneLoader;
    friend NodeRef Instantiate(NodeRef original, NodeRef parent);
    friend std::vector<NodeRef> InstantiateChildren(const Node& from, Node& to);
    friend struct TreeCopier;

    explicit Node(std::string name);

    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& original) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(original));
        } else {
            return nullptr;
        }
    }

    static std::unique_ptr<Node> MakeContainer(bool inScene);
    void Adopt(std::unique_ptr<Component> component, Component::Cloner cloner, const std::string* typeName);
    void AttachChild(std::unique_ptr<Node> child, int index = -1);
    std::unique_ptr<Node> DetachFromParent();
    // Recomputes the tree flags below this node and collects the components whose state may have changed.
    void RefreshTree(bool parentActive, bool inScene, std::vector<Component*>& changed);
    void MarkDestroyed(std::vector<Component*>& changed);
    void CollectComponents(std::vector<Component*>& out);
    void ApplyTreeChange();
    void RefreshCaches();
    void CacheKinds(Component* component);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
    Graphic* graphic_ = nullptr;
    ScreenCanvas* canvas_ = nullptr;
    LayoutController* group_ = nullptr;
    ContentSizeFitter* fitter_ = nullptr;
    LayoutElement* element_ = nullptr;
    Text* text_ = nullptr;
    ScrollView* scroll_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = false;
    bool inScene_ = false;
    bool container_ = false;   // the invisible holder of a scene's roots or a template's roots
    uint64_t layoutPass_ = 0;  // the engine's layout pass this node was last listed for
    bool clips_ = false;
    bool destroyed_ = false;
};

// A deep copy of `original` with its components, their field values (references into the copied subtree
// point into the copy) and active flags, made the last child of `parent` (a root when empty).
NodeRef Instantiate(NodeRef original, NodeRef parent = {});
// Copies every child of `from` (a template's or scene's holder) below `to` in one pass: references between
// the copies point into the copies, and OnEnable runs only once all of them are in place.
std::vector<NodeRef> InstantiateChildren(const Node& from, Node& to);
