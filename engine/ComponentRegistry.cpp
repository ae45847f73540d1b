/*
 * Maps the component names used in scene files to creators, cloners and property readers, and C++
 * types back to names. One static Registry holds it all, and lookups go through Ready, which
 * registers the built-in types on first use. Create makes a component by name; its type's
 * properties take scene values through the readers in property_detail, which report a bad value to
 * the SceneContext and tell the caller to leave the target alone. RemapReferences walks the same
 * property list to redirect the references of a copy.
 */
#include "engine/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <unordered_map>

#include "engine/Animation.h"
#include "engine/AudioSource.h"
#include "engine/BoxLayout.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Graphic.h"
#include "engine/GridLayout.h"
#include "engine/HorizontalLayout.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/RichText.h"
#include "engine/ScreenCanvas.h"
#include "engine/ScrollView.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "engine/Toggle.h"
#include "engine/VerticalLayout.h"

namespace {

struct Registry {
    // Owns the entries. Both maps below hold plain pointers to them, which stay valid when the
    // vector grows because each entry is allocated on its own.
    std::vector<std::unique_ptr<ComponentType>> types;
    std::map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
    // Cache of C++ names for unregistered types. It must stay a container whose elements don't
    // move, since ComponentTypeNameOf returns addresses of the strings in it.
    std::map<std::type_index, std::string> readableNames;
    bool builtInsDone = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The four numbers fill Padding's members in their declared order. After a bad list, already
// reported by ReadVector, the padding keeps its old value.
void ReadPadding(Padding& padding, const SceneValue& value, SceneContext& context) {
    float v[4] = {0, 0, 0, 0};
    if (!property_detail::ReadVector(value, context, 4, 4, v)) return;
    padding = {v[0], v[1], v[2], v[3]};
}

// Takes the builder of a type already being registered, which is why the graphic types below keep
// their builder in a variable. T must have both setters.
template <class T>
void AddGraphicProperties(TypeBuilder<T>& type) {
    type.Property("color", &T::SetColor).Property("raycastTarget", &T::SetRaycastTarget);
}

// Replaces the whole list of states. A value that is no list leaves the old states in place, and
// an item that is no map is reported and skipped. Properties left out keep the defaults of
// AnimationState: {name: Score, duration: 1, alphaTo: 0} fades from 1 to 0 in one second with no
// move and a scale of 1.
void ReadStates(Animation& animation, const SceneValue& value, SceneContext& context) {
    if (!value.IsSequence()) {
        context.Error(value, "expected a list of states");
        return;
    }
    animation.states.clear();
    for (const SceneValue& item : value.items) {
        if (!item.IsMap()) {
            context.Error(item, "expected a state with a name");
            continue;
        }
        AnimationState state;
        for (const auto& entry : item.entries) {
            std::string key = entry.first.Scalar();
            const SceneValue& v = entry.second;
            double number = 0;
            float pair[2] = {0, 0};
            if (key == "name") {
                state.name = v.Scalar();
            } else if (key == "move") {
                if (property_detail::ReadVector(v, context, 2, 2, pair)) state.move = {pair[0], pair[1]};
            } else if (key == "duration" || key == "scaleFrom" || key == "scaleTo" || key == "alphaFrom" ||
                       key == "alphaTo") {
                // Skips just this property, which keeps its default; ReadNumber has reported the
                // error, and the rest of the state is still read.
                if (!property_detail::ReadNumber(v, context, number)) continue;
                auto f = static_cast<float>(number);
                if (key == "duration") state.duration = f;
                if (key == "scaleFrom") state.scaleFrom = f;
                if (key == "scaleTo") state.scaleTo = f;
                if (key == "alphaFrom") state.alphaFrom = f;
                if (key == "alphaTo") state.alphaTo = f;
            } else {
                context.Error(entry.first,
                              "an animation state has no property \"" + key +
                                  "\" (known: name, duration, move, scaleFrom, scaleTo, alphaFrom, alphaTo)");
            }
        }
        if (state.name.empty()) context.Error(item, "an animation state needs a name");
        animation.states.push_back(state);
    }
}

// Lists each built-in type with the property names scene files may use. Property takes a setter,
// Field a public member, and Custom a function that reads the scene value itself, for values that
// need their own checks or touch only part of a member. Renaming a string here breaks scene files
// that use it.
void RegisterBuiltIns() {
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::SetPivot)
        .Property("size", &RectTransform::SetSizeDelta)
        .Property("pos", &RectTransform::SetAnchoredPosition)
        .Custom("z",
                [](RectTransform& rect, const SceneValue& value, SceneContext& context) {
                    double z = 0;
                    if (!property_detail::ReadNumber(value, context, z)) return;
                    // The position is read, changed in z and written back whole, so that x and y
                    // set through "pos" survive.
                    Vec3 position = rect.AnchoredPosition3D();
                    position.z = static_cast<float>(z);
                    rect.SetAnchoredPosition3D(position);
                })
        .Property("scale", &RectTransform::SetLocalScale)
        .Custom("stretch",
                [](RectTransform& rect, const SceneValue& value, SceneContext& context) {
                    // "true" stretches the rectangle; "false" is accepted but changes nothing, so
                    // it does not undo an earlier stretch.
                    if (value.IsScalar() && value.Scalar() == "true") {
                        rect.Stretch();
                    } else if (!(value.IsScalar() && value.Scalar() == "false")) {
                        context.Error(value, "expected true or false");
                    }
                })
        .Property("offsetMin", &RectTransform::SetOffsetMin)
        .Property("offsetMax", &RectTransform::SetOffsetMax);

    auto image = ComponentRegistry::Register<Image>("Image").Custom(
        "sprite", [](Image& image, const SceneValue& value, SceneContext& context) {
            bool ok = true;
            SpritePtr sprite = property_detail::ReadSprite(value, context, ok);
            // ok is false just for a value of the wrong kind, and then the old sprite stays. A
            // null value or a picture that is not found gives an empty sprite with ok still true,
            // and that empty sprite is set.
            if (!ok) return;
            image.SetSprite(sprite);
            // Kept so that the missing picture can be shown as a tile that names it.
            if (!sprite && value.IsScalar()) image.SetMissingSprite(value.Scalar());
        });
    AddGraphicProperties(image);
    auto texture = ComponentRegistry::Register<TextureImage>("TextureImage")
                       .Property("texture", &TextureImage::SetTexture);
    AddGraphicProperties(texture);
    auto text = ComponentRegistry::Register<Text>("Text")
                    .Property("text", &Text::SetText)
                    .Custom("fontSize",
                            [](Text& text, const SceneValue& value, SceneContext& context) {
                                int size = 0;
                                if (!property_detail::ReadWhole(value, context, size)) return;
                                // Both limits are themselves allowed. A size outside them is
                                // refused, not clamped, so the text keeps the size it had.
                                if (size < Text::MinFontSize || size > Text::MaxFontSize) {
                                    context.Error(value, "expected a font size from " +
                                                             std::to_string(Text::MinFontSize) + " to " +
                                                             std::to_string(Text::MaxFontSize));
                                    return;
                                }
                                text.SetFontSize(size);
                            })
                    .Property("richText", &Text::SetSupportRichText)
                    .Property("alignment", &Text::SetAlignment)
                    .Property("bold", &Text::SetBold)
                    .Property("italic", &Text::SetItalic)
                    .Property("wrap", &Text::SetWrap)
                    .Property("lineSpacing", &Text::SetLineSpacing);
    AddGraphicProperties(text);
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<ScreenCanvas>("ScreenCanvas")
        .Field("referenceWidth", &ScreenCanvas::referenceWidth)
        .Field("referenceHeight", &ScreenCanvas::referenceHeight);
    ComponentRegistry::Register<Button>("Button")
        .Property("interactable", &Button::SetInteractable)
        .Field("image", &Button::targetImage);
    ComponentRegistry::Register<Toggle>("Toggle")
        .Property("isOn", &Toggle::SetIsOnWithoutNotify)
        .Property("interactable", &Toggle::SetInteractable)
        .Field("graphic", &Toggle::graphic);
    ComponentRegistry::Register<Slider>("Slider")
        .Property("min", &Slider::SetMinValue)
        .Property("max", &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::SetWholeNumbers)
        .Property("value", &Slider::SetValueWithoutNotify)
        .Property("interactable", &Slider::SetInteractable)
        .Field("fill", &Slider::fill);
    ComponentRegistry::Register<Scrollbar>("Scrollbar")
        .Property("value", &Scrollbar::SetValueWithoutNotify)
        .Property("size", &Scrollbar::SetSize)
        .Field("handle", &Scrollbar::handle);
    ComponentRegistry::Register<ScrollView>("ScrollView")
        .Field("viewport", &ScrollView::viewport)
        .Field("content", &ScrollView::content)
        .Field("verticalScrollbar", &ScrollView::verticalScrollbar)
        .Field("scrollStep", &ScrollView::scrollStep);
    ComponentRegistry::Register<InputField>("InputField")
        .Property("text", &InputField::SetTextWithoutNotify)
        .Property("characterLimit", &InputField::SetCharacterLimit)
        .Property("interactable", &InputField::SetInteractable)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder);
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Property("clip", &AudioSource::SetClip)
        .Property("loop", &AudioSource::SetLoop)
        .Property("volume", &AudioSource::SetVolume)
        .Field("playOnEnable", &AudioSource::playOnEnable);
    ComponentRegistry::Register<Animation>("Animation").Custom("states", ReadStates);
    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
    // BoxLayout names its switches by stacking direction, scene files by axis. In a vertical stack
    // the main direction is the height, so controlChildHeight sets controlChildMain.
    ComponentRegistry::Register<VerticalLayout>("VerticalLayout")
        .Custom("padding",
                [](VerticalLayout& l, const SceneValue& v, SceneContext& c) { ReadPadding(l.padding, v, c); })
        .Field("spacing", &VerticalLayout::spacing)
        .Field("controlChildHeight", &VerticalLayout::controlChildMain)
        .Field("controlChildWidth", &VerticalLayout::controlChildCross);
    // Here the main direction is the width, so the two controlChild names map the other way round
    // than for VerticalLayout.
    ComponentRegistry::Register<HorizontalLayout>("HorizontalLayout")
        .Custom("padding", [](HorizontalLayout& l, const SceneValue& v,
                              SceneContext& c) { ReadPadding(l.padding, v, c); })
        .Field("spacing", &HorizontalLayout::spacing)
        .Field("controlChildWidth", &HorizontalLayout::controlChildMain)
        .Field("controlChildHeight", &HorizontalLayout::controlChildCross);
    ComponentRegistry::Register<GridLayout>("GridLayout")
        .Custom("padding",
                [](GridLayout& l, const SceneValue& v, SceneContext& c) { ReadPadding(l.padding, v, c); })
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns);
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Field("fitWidth", &ContentSizeFitter::fitWidth)
        .Field("fitHeight", &ContentSizeFitter::fitHeight);
}

Registry& Ready() {
    Registry& registry = TheRegistry();
    if (!registry.builtInsDone) {
        // Set before the call, because registering a built-in comes back here through Add; with
        // the flag still false that would recurse without end.
        registry.builtInsDone = true;
        RegisterBuiltIns();
    }
    return registry;
}

}  // namespace

// Compares exact names, one by one. The pointer leads into the properties vector, so it is good
// only until that list changes, for example when Add clears it for a repeated name.
const PropertyInfo* ComponentType::Find(const std::string& property) const {
    for (const PropertyInfo& info : properties) {
        if (info.name == property) return &info;
    }
    return nullptr;
}

// Gives the entry for `name`, with an empty property list for the caller to fill. A name
// registered again reuses its entry instead of getting a new one, so pointers to the entry, and
// the name pointers Create puts into components, stay valid.
ComponentType& ComponentRegistry::Add(const std::string& name, const std::type_info& type) {
    Registry& registry = Ready();
    auto it = registry.byName.find(name);
    if (it != registry.byName.end()) {
        it->second->properties.clear();
        registry.byType[std::type_index(type)] = it->second;
        it->second->type = std::type_index(type);
        return *it->second;
    }
    auto made = std::make_unique<ComponentType>();
    made->name = name;
    made->type = std::type_index(type);
    ComponentType* raw = made.get();
    registry.types.push_back(std::move(made));
    registry.byName[name] = raw;
    registry.byType[std::type_index(type)] = raw;
    return *raw;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    Registry& registry = Ready();
    auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

// Matches the exact type only: an unregistered class derived from Button is not found as a Button.
const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    Registry& registry = Ready();
    auto it = registry.byType.find(std::type_index(type));
    return it == registry.byType.end() ? nullptr : it->second;
}

// The names come out sorted, because byName is an ordered map, and include the built-in types.
std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, type] : Ready().byName)
        names.push_back(name);
    return names;
}

// Gives nullptr for an unknown name. The new component is attached to no node yet.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    const ComponentType* type = Find(name);
    if (type == nullptr) return nullptr;
    std::unique_ptr<Component> component = type->create();
    // Clone calls this function to copy the component as its real type; without it Clone returns
    // nullptr.
    component->cloner_ = type->cloner;
    // Points into the registry's entry instead of copying the text, so entries must not be removed
    // while components exist.
    component->typeName_ = &type->name;
    return component;
}

// Redirects the references a copied component holds, using `map` to find the object that stands
// for an old id. Only registered properties that have a remap function are visited; a reference in
// a member that is not registered, or in an unregistered type, is left as the copy made it.
void ComponentRegistry::RemapReferences(Component& copy, const std::function<Object*(ObjectId)>& map) {
    // typeid on a reference to a polymorphic object gives its real type, not Component.
    const ComponentType* type = Find(typeid(copy));
    if (type == nullptr) return;
    for (const PropertyInfo& info : type->properties) {
        if (info.remap) info.remap(copy, map);
    }
}

// A registered name wins; otherwise the readable C++ name is worked out once and cached. The
// result is never nullptr, and the string stays in place because cached entries are neither moved
// nor removed.
const std::string* ComponentTypeNameOf(const std::type_info& type) {
    if (const ComponentType* registered = ComponentRegistry::Find(type)) return &registered->name;
    // Ready is not needed here, since the Find above has already run it.
    Registry& registry = TheRegistry();
    auto it = registry.readableNames.find(std::type_index(type));
    if (it == registry.readableNames.end()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        // When demangling fails, the raw type name is used, so there is still a text to show.
        std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
        // The demangler allocates its result with malloc, so it must go to free, after the text
        // was copied into `name`. A null pointer is fine here.
        std::free(demangled);
        it = registry.readableNames.emplace(std::type_index(type), name).first;
    }
    return &it->second;
}

// --- values ---

namespace property_detail {

// The whole text must be a finite number that fits a float. "12" is read as 12, while "12px" stops
// at the p and is refused, as are an empty text and "nan". "1e39" is finite as a double but above
// the float range, so it gets the "too large" message. `out` may be overwritten even when the
// result is false, so use it only on success.
bool ReadNumber(const SceneValue& value, SceneContext& context, double& out) {
    if (value.IsScalar()) {
        const std::string& text = value.Scalar();
        char* end = nullptr;
        out = std::strtod(text.c_str(), &end);
        if (!text.empty() && end != nullptr && *end == '\0' && std::isfinite(out)) {
            // Converting a larger one to float would be undefined behaviour.
            if (std::abs(out) <= std::numeric_limits<float>::max()) return true;
            context.Error(value, "the number " + text + " is too large");
            return false;
        }
    }
    context.Error(value, "expected a number");
    return false;
}

// `out` needs room for `maximum` floats. A shorter list leaves the remaining elements as the
// caller set them, and a bad element ends the reading with the earlier ones already written. The
// callers here therefore read into a local array and copy it on success.
bool ReadVector(const SceneValue& value, SceneContext& context, size_t minimum, size_t maximum, float* out) {
    if (!value.IsSequence() || value.size() < minimum || value.size() > maximum) {
        context.Error(value, minimum == maximum ? "expected a list of " + std::to_string(minimum) + " numbers"
                                                : "expected a list of " + std::to_string(minimum) + " to " +
                                                      std::to_string(maximum) + " numbers");
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        double number = 0;
        if (!ReadNumber(value[i], context, number)) return false;
        out[i] = static_cast<float>(number);
    }
    return true;
}

// A text is tried as a colour first; one that cannot be parsed falls through to the error at the
// end, since a scalar is no sequence.
bool ReadColor(const SceneValue& value, SceneContext& context, Color& out) {
    if (value.IsScalar() && RichText::ParseColor(value.Scalar(), out)) return true;
    if (value.IsSequence() && (value.size() == 3 || value.size() == 4)) {
        // Starts at 1 so that a list of three is opaque: [1, 0, 0] becomes {1, 0, 0, 1}.
        float v[4] = {1, 1, 1, 1};
        // Returns directly because ReadVector has already reported the problem; falling through
        // would report it twice.
        if (!ReadVector(value, context, 3, 4, v)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    context.Error(value, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", a colour name or [r, g, b, a])");
    return false;
}

bool ReadAlignment(const SceneValue& value, SceneContext& context, TextAlignment& out) {
    if (value.IsScalar()) {
        // Tries each value from 0 to LowerRight against its exact name. This relies on LowerRight
        // being the last value of the enum and on there being no gaps; one added after it would
        // not be found.
        for (int i = 0; i <= static_cast<int>(TextAlignment::LowerRight); ++i) {
            if (ToString(static_cast<TextAlignment>(i)) == value.Scalar()) {
                out = static_cast<TextAlignment>(i);
                return true;
            }
        }
    }
    context.Error(value, "expected an alignment (UpperLeft, UpperCenter, ..., LowerRight)");
    return false;
}

// Builds the message text only. `node` must not be null, as its path is read without a check.
std::string ComponentMissing(const std::type_info& type, Node* node) {
    return "the node " + node->Path() + " has no " + *ComponentTypeNameOf(type);
}

// `ok` is set to false on an error but never to true, so the caller must start it as true. An
// empty result with `ok` still true means "no sprite", which is a valid value.
SpritePtr ReadSprite(const SceneValue& value, SceneContext& context, bool& ok) {
    if (value.IsNull()) return nullptr;
    if (!value.IsScalar()) {
        context.Error(value, "expected a sprite's resource name");
        ok = false;
        return nullptr;
    }
    // A picture that is not there yet is not an error of the scene: it is logged once and drawn as none.
    return Resources::LoadSprite(value.Scalar());
}

// Follows the same `ok` rule as ReadSprite: the result of LoadAudio is returned as it is, and an
// empty one is no error of the scene.
std::shared_ptr<const AudioClip> ReadClip(const SceneValue& value, SceneContext& context, bool& ok) {
    if (value.IsNull()) return nullptr;
    if (!value.IsScalar()) {
        context.Error(value, "expected an audio clip's resource name");
        ok = false;
        return nullptr;
    }
    return Resources::LoadAudio(value.Scalar());
}

// Stricter than the sprite and clip readers: a named template that cannot be loaded is an error
// and clears `ok`. A null value is still accepted as "no template".
std::shared_ptr<const Template> ReadTemplate(const SceneValue& value, SceneContext& context, bool& ok) {
    if (value.IsNull()) return nullptr;
    if (!value.IsScalar()) {
        context.Error(value, "expected a template's resource path");
        ok = false;
        return nullptr;
    }
    auto found = Resources::LoadTemplate(value.Scalar());
    if (!found) {
        context.Error(value, "the template \"" + value.Scalar() + "\" cannot be loaded");
        ok = false;
    }
    return found;
}

}  // namespace property_detail
