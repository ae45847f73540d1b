#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SliderElement.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "ui/framework/Action.h"

class Button;
class Image;
class InputField;
class RectTransform;
class Template;
class Text;
class Toggle;

// Widget lookup by name and rebinding of listeners. Screens find every widget below a known root each
// time they show a dialog; a lookup that binds a handler first removes the widget's earlier listeners, so
// showing a dialog again replaces its handlers instead of adding to them. Lookups walk the subtree depth
// first, the root first, children in order, inactive objects included; the first match wins.
class UiHelper {
public:
    // The display layer of widgets made in code.
    static constexpr int LayerUI = 5;
    // The tab button looks and the square button looks, loaded when first needed.
    static inline SpritePtr BtnBg;
    static inline SpritePtr BtnBgSelected;
    static inline SpritePtr BtnBgQuad;
    static inline SpritePtr BtnBgSelectedQuad;

    // The first object named `name` in `root`'s subtree (root itself first); empty when none.
    static NodeRef GetChildObject(NodeRef root, const std::string& name);
    // Every object of `root`'s subtree, root first, in the same order.
    static std::vector<NodeRef> GetAllChildObjects(NodeRef root);
    // The button of the object named `name`. With `handler`, every earlier click listener is replaced by
    // it; an object of that name without a button is then logged ("Failed to get button! NAME") and the
    // next object of the name is tried. Without a handler: the first such object's button, unchanged.
    static Ref<Button> GetButton(NodeRef root, const std::string& name, Action handler = nullptr);
    // The text or image widget of the first object named `name` (empty when either is missing).
    static Ref<Text> GetText(NodeRef root, const std::string& name);
    static Ref<Image> GetImage(NodeRef root, const std::string& name);
    // The input field of the object named `name`, with one listener: every change first removes each
    // ";", ":" and "&" (they separate the fields of saved records) and writes the cleaned text back, then
    // hands the cleaned text to `handler` when one is given. Typed and pasted text loses them before it
    // reaches the field, so that they take no room under its limit.
    static Ref<InputField> GetInputField(NodeRef root, const std::string& name,
                                         std::function<void(const std::string&)> handler = nullptr);
    // A typed value that acts (a target, a cap, a count) in the input field named `name`: `take` runs
    // once the edit ends (Enter, or the focus leaving the field) with the cleaned text, never on a
    // keystroke (typing "150" would pass "1" on the way), and returns the text of the value it took,
    // which the field then shows: "abc" taken as 0 reads "0", so no field keeps text the game did not
    // take. Keystrokes are only cleaned as GetInputField does. Returns the field (empty when none).
    static Ref<InputField> BindTypedValue(NodeRef root, const std::string& name,
                                          std::function<std::string(const std::string&)> take);
    // Shows `text` in `field` unless the player is typing in it: a refresh or a rebuild never rewrites
    // a field being edited. Runs no listener.
    static void ShowTypedValue(const Ref<InputField>& field, const std::string& text);
    // The typed text as a number; a text that is not a finite number counts as 0.
    static double TypedNumber(const std::string& text);
    // The typed text as a whole number (no decimal point); a whole number beyond 32 bits counts as the
    // nearest 32-bit value (the field's own range caps it further), any other text as 0.
    static int32_t TypedInt(const std::string& text);
    // The toggle of the object named `name`, with `handler` as its only listener; then its state is set
    // to `isOn`, which runs the handler only when that changes the state.
    static Ref<Toggle> SetToggle(NodeRef root, const std::string& name, bool isOn,
                                 std::function<void(bool)> handler);
    // Replaces every click listener of `button` by `handler` (nothing for an absent button).
    static void AddListener(Ref<Button> button, Action handler);
    // A progress row's widgets: the slider "SliderProgress", the text "TextProgress" and, when the row
    // has one, the text "Level".
    static SliderElement GetSliderElement(NodeRef row);
    // The row template "Prefabs/" + `name`; none when there is no such resource.
    static std::shared_ptr<const Template> TemplateFromRes(const std::string& name);
    // The sprite at the resource path `path` ("Images/Ui/main_tab"); none when it is missing.
    static SpritePtr SpriteFromRes(const std::string& path);
    // Shows the picture at `path` in `image`; a missing picture is drawn as a tile naming it.
    static void SetSprite(Ref<Image> image, const std::string& path);
    // The tab look: selected gives the image "Images/Ui/main_tab_selected" and a white label (the
    // child "Text"); unselected gives "Images/Ui/main_tab" and leaves the label's colour as it is.
    // Nothing for an absent button.
    static void SetButtonSelected(Ref<Button> button, bool selected);
    // The square look: "Images/Ui/btn_quad_selected" with a white label, or "Images/Ui/btn_quad" with a
    // light grey one.
    static void SetQuadButtonSelected(Ref<Button> button, bool selected);
    // Gives `rect` the size `size` (canvas units) while its pivot stays where it is.
    static void SetSize(Ref<RectTransform> rect, Vec2 size);
    // The object's rectangle (added when it has none) sized `width` x `height` and placed at the anchored
    // position (`left`, `top`), scale 1.
    static Ref<RectTransform> AddTransform(NodeRef object, float left, float top, float width, float height);
};
