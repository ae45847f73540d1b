#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/AudioOutput.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/SceneValue.h"
#include "engine/Sprite.h"
#include "engine/TextAlignment.h"

class Template;

// What a property reader needs while a scene file loads: where it is, and a way to ask for a reference
// to another node of the file, resolved once the whole file is built.
class SceneContext {
public:
    virtual ~SceneContext() = default;
    // Records an error at the value's line.
    virtual void Error(const SceneValue& at, const std::string& message) = 0;
    // Resolves the node path `path` after the file is built and calls `assign` with the node (nullptr for
    // a `null` reference). `assign` returns an error text, empty when it took the node.
    virtual void Refer(const SceneValue& at, const std::string& path,
                       std::function<std::string(Node* node)> assign) = 0;
};

// Reads one property value from YAML (specialised below for every supported type).
template <class V, class = void>
struct PropertyValue;

// One property a scene file can set on a component type.
struct PropertyInfo {
    std::string name;
    // Reads the value into the component; errors go to the context.
    std::function<void(Component&, const SceneValue&, SceneContext&)> read;
    // For properties that hold references: points them at the copies when a tree is copied.
    std::function<void(Component&, const std::function<Object*(ObjectId)>&)> remap;
};

// A component type known by name to scene files.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    Component::Cloner cloner = nullptr;
    std::vector<PropertyInfo> properties;  // applied in this order, whatever the file's order

    const PropertyInfo* Find(const std::string& property) const;
};

// Adds properties to a registered type: Field for a public member, Property for a setter, Custom for
// anything else. Returned by ComponentRegistry::Register.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A public member `member` set from the file as `name`; members that hold NodeRef, Ref<T> or lists
    // of them are references to other nodes of the file (their node paths).
    template <class B, class V>
    TypeBuilder& Field(const std::string& name, V B::*member) {
        static_assert(std::is_base_of_v<B, T>, "Field: the member must belong to the type or a base");
        PropertyInfo info;
        info.name = name;
        info.read = [member](Component& component, const SceneValue& value, SceneContext& context) {
            PropertyValue<V>::Read(
                value, context,
                [member, &component](V read) { static_cast<T&>(component).*member = std::move(read); },
                [member, &component]() -> V& { return static_cast<T&>(component).*member; });
        };
        if constexpr (PropertyValue<V>::IsReference) {
            info.remap = [member](Component& component, const std::function<Object*(ObjectId)>& map) {
                PropertyValue<V>::Remap(static_cast<T&>(component).*member, map);
            };
        }
        type_.properties.push_back(std::move(info));
        return *this;
    }

    // A value given to `setter` (a member function of T taking one argument).
    template <class B, class Arg>
    TypeBuilder& Property(const std::string& name, void (B::*setter)(Arg)) {
        static_assert(std::is_base_of_v<B, T>, "Property: the setter must belong to the type or a base");
        using V = std::remove_cvref_t<Arg>;
        static_assert(!PropertyValue<V>::IsReference, "use Field for references");
        PropertyInfo info;
        info.name = name;
        info.read = [setter](Component& component, const SceneValue& value, SceneContext& context) {
            V holder{};
            PropertyValue<V>::Read(
                value, context,
                [setter, &component](V read) { (static_cast<T&>(component).*setter)(std::move(read)); },
                [&holder]() -> V& { return holder; });
        };
        type_.properties.push_back(std::move(info));
        return *this;
    }

    // A property read by `read` (for values no other form fits).
    TypeBuilder& Custom(const std::string& name,
                        std::function<void(T&, const SceneValue&, SceneContext&)> read) {
        PropertyInfo info;
        info.name = name;
        info.read = [read](Component& component, const SceneValue& value, SceneContext& context) {
            read(static_cast<T&>(component), value, context);
        };
        type_.properties.push_back(std::move(info));
        return *this;
    }

private:
    ComponentType& type_;
};

// The component types that scene files can name. The engine's own widgets are registered already; game
// code registers its screens and row components once at start-up (before the first scene loads):
//     ComponentRegistry::Register<UiMain>("UiMain").Field("BtnBack", &UiMain::BtnBack);
// A type must be default-constructible; copy-constructible types can also be copied from templates.
class ComponentRegistry {
public:
    // Registers T under `name` (again: replaces the earlier registration's properties).
    template <class T>
    static TypeBuilder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "Register<T>: T must derive from Component");
        ComponentType& type = Add(name, typeid(T));
        type.create = [] {
            std::unique_ptr<Component> made = std::make_unique<T>();
            return made;
        };
        type.cloner = &CloneOf<T>;
        return TypeBuilder<T>(type);
    }

    // The type registered as `name`, or nullptr.
    static const ComponentType* Find(const std::string& name);
    // The type registered for the C++ type `type`, or nullptr.
    static const ComponentType* Find(const std::type_info& type);
    // Every registered name, sorted.
    static std::vector<std::string> Names();
    // A new component of the type named `name` (nullptr when unknown), ready to be added to a node.
    static std::unique_ptr<Component> Create(const std::string& name);
    // Points the reference properties of `copy` at the copied objects (`map` gives a copy for an
    // original's identity, nullptr when the original was not copied).
    static void RemapReferences(Component& copy, const std::function<Object*(ObjectId)>& map);

private:
    static ComponentType& Add(const std::string& name, const std::type_info& type);
    template <class T>
    static std::unique_ptr<Component> CloneOf(const Component& original) {
        if constexpr (std::is_copy_constructible_v<T>) {
            return std::make_unique<T>(static_cast<const T&>(original));
        } else {
            return nullptr;
        }
    }
};

// --- values ---

namespace property_detail {
// A finite number that a float holds too (property values are floats or doubles).
bool ReadNumber(const SceneValue& value, SceneContext& context, double& out);
bool ReadVector(const SceneValue& value, SceneContext& context, size_t minimum, size_t maximum, float* out);
bool ReadColor(const SceneValue& value, SceneContext& context, Color& out);
bool ReadAlignment(const SceneValue& value, SceneContext& context, TextAlignment& out);
std::string ComponentMissing(const std::type_info& type, Node* node);
SpritePtr ReadSprite(const SceneValue& value, SceneContext& context, bool& ok);
std::shared_ptr<const AudioClip> ReadClip(const SceneValue& value, SceneContext& context, bool& ok);
std::shared_ptr<const Template> ReadTemplate(const SceneValue& value, SceneContext& context, bool& ok);

// A number that the integer type V holds exactly, else an error: converting a fraction or a number out
// of V's range would be undefined behaviour.
template <class V>
bool ReadWhole(const SceneValue& value, SceneContext& context, V& out) {
    double number = 0;
    if (!ReadNumber(value, context, number)) return false;
    // 2 to the number of value bits: exact in a double for every integer type.
    const double end = std::ldexp(1.0, std::numeric_limits<V>::digits);
    const double start = std::numeric_limits<V>::is_signed ? -end : 0;
    if (number != std::trunc(number) || number < start || number >= end) {
        context.Error(value, "expected a whole number from " + std::to_string(std::numeric_limits<V>::min()) +
                                 " to " + std::to_string(std::numeric_limits<V>::max()));
        return false;
    }
    out = static_cast<V>(number);
    return true;
}
}  // namespace property_detail

template <>
struct PropertyValue<bool> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        if (value.IsScalar()) {
            const std::string& text = value.Scalar();
            if (text == "true" || text == "false") {
                set(text == "true");
                return;
            }
        }
        context.Error(value, "expected true or false");
    }
};

template <class V>
struct PropertyValue<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        if constexpr (std::is_integral_v<V>) {
            V whole{};
            if (property_detail::ReadWhole(value, context, whole)) set(whole);
        } else {
            double number = 0;
            if (property_detail::ReadNumber(value, context, number)) set(static_cast<V>(number));
        }
    }
};

// An enumeration by its number, or by its name when a `std::string ToString(E)` exists (as every
// enumeration of the game has).
template <class V>
struct PropertyValue<V, std::enable_if_t<std::is_enum_v<V> && !std::is_same_v<V, TextAlignment>>> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        if constexpr (requires(V e) {
                          { ToString(e) } -> std::convertible_to<std::string>;
                      }) {
            if (value.IsScalar()) {
                for (int i = 0; i < 1024; ++i) {
                    if (ToString(static_cast<V>(i)) == value.Scalar()) {
                        set(static_cast<V>(i));
                        return;
                    }
                }
            }
        }
        std::underlying_type_t<V> number{};
        if (property_detail::ReadWhole(value, context, number)) set(static_cast<V>(number));
    }
};

template <>
struct PropertyValue<TextAlignment> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        TextAlignment alignment{};
        if (property_detail::ReadAlignment(value, context, alignment)) set(alignment);
    }
};

template <>
struct PropertyValue<std::string> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        if (value.IsScalar()) {
            set(value.Scalar());
        } else if (value.IsNull()) {
            set(std::string());
        } else {
            context.Error(value, "expected a text");
        }
    }
};

template <>
struct PropertyValue<Vec2> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        float v[2] = {0, 0};
        if (property_detail::ReadVector(value, context, 2, 2, v)) set(Vec2{v[0], v[1]});
    }
};

template <>
struct PropertyValue<Vec3> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        float v[3] = {0, 0, 0};
        if (property_detail::ReadVector(value, context, 2, 3, v)) set(Vec3{v[0], v[1], v[2]});
    }
};

template <>
struct PropertyValue<Color> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        Color color;
        if (property_detail::ReadColor(value, context, color)) set(color);
    }
};

template <>
struct PropertyValue<SpritePtr> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        bool ok = true;
        SpritePtr sprite = property_detail::ReadSprite(value, context, ok);
        if (ok) set(sprite);
    }
};

template <>
struct PropertyValue<std::shared_ptr<const AudioClip>> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        bool ok = true;
        auto clip = property_detail::ReadClip(value, context, ok);
        if (ok) set(clip);
    }
};

template <>
struct PropertyValue<std::shared_ptr<const Template>> {
    static constexpr bool IsReference = false;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        bool ok = true;
        auto found = property_detail::ReadTemplate(value, context, ok);
        if (ok) set(found);
    }
};

// A reference to a node: its path in the file ("Canvas/Dialog/BtnOk"), or null.
template <>
struct PropertyValue<NodeRef> {
    static constexpr bool IsReference = true;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        if (value.IsNull()) {
            set(NodeRef());
            return;
        }
        if (!value.IsScalar()) {
            context.Error(value, "expected the path of a node");
            return;
        }
        context.Refer(value, value.Scalar(), [set](Node* node) -> std::string {
            set(NodeRef(node));
            return {};
        });
    }
    static void Remap(NodeRef& ref, const std::function<Object*(ObjectId)>& map) {
        if (Object* copy = map(ref.Id())) ref = NodeRef(static_cast<Node*>(copy));
    }
};

// A reference to a component: the path of the node that carries it.
template <class C>
struct PropertyValue<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr bool IsReference = true;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get) {
        if (value.IsNull()) {
            set(Ref<C>());
            return;
        }
        if (!value.IsScalar()) {
            context.Error(value, "expected the path of a node");
            return;
        }
        context.Refer(value, value.Scalar(), [set](Node* node) -> std::string {
            if (node == nullptr) {
                set(Ref<C>());
                return {};
            }
            Ref<C> found = node->Get<C>();
            if (!found) return property_detail::ComponentMissing(typeid(C), node);
            set(found);
            return {};
        });
    }
    static void Remap(Ref<C>& ref, const std::function<Object*(ObjectId)>& map) {
        if (Object* copy = map(ref.Id())) ref = Ref<C>(dynamic_cast<C*>(copy));
    }
};

// A list of values.
template <class V>
struct PropertyValue<std::vector<V>> {
    static constexpr bool IsReference = PropertyValue<V>::IsReference;
    template <class Set, class Get>
    static void Read(const SceneValue& value, SceneContext& context, Set set, Get get) {
        if (!value.IsSequence()) {
            context.Error(value, "expected a list");
            return;
        }
        if constexpr (PropertyValue<V>::IsReference) {
            // References are filled in later, straight into the list that the component holds.
            set(std::vector<V>(value.size()));
            for (size_t i = 0; i < value.size(); ++i) {
                PropertyValue<V>::Read(
                    value[i], context, [get, i](V read) { get()[i] = std::move(read); },
                    [get, i]() -> V& { return get()[i]; });
            }
        } else {
            std::vector<V> list(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                PropertyValue<V>::Read(
                    value[i], context, [&list, i](V read) { list[i] = std::move(read); },
                    [&list, i]() -> V& { return list[i]; });
            }
            set(std::move(list));
        }
    }
    static void Remap(std::vector<V>& list, const std::function<Object*(ObjectId)>& map) {
        if constexpr (PropertyValue<V>::IsReference) {
            for (V& item : list)
                PropertyValue<V>::Remap(item, map);
        }
    }
};
