/*
 * Finds named objects and their components below a root node, and binds handlers, texts, sprites
 * and sizes to them. Lookups return a null reference when the root, the object or the component is
 * missing, so callers can chain them and test once at the end. Binding a button, input field or
 * toggle first removes the earlier listeners of that event, which lets a dialog be set up again on
 * each opening without a click running twice. The tab and square button backgrounds are loaded on
 * first use and then shared by all buttons.
 */
#include "ui/framework/UiHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/CDouble.h"
#include "core/Conv.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace {

// Visits `node`'s subtree depth first, `node` first; stops early when `visit` returns false.
template <class Visit>
bool Walk(const Node& node, Visit&& visit) {
    // The false is passed up through every level, so stopping at one node ends the whole walk and
    // not just its branch.
    if (!visit(node)) return false;
    for (const auto& child : node.ChildList()) {
        if (!Walk(*child, visit)) return false;
    }
    return true;
}

// Fills the caller's cached sprite on first use. A failed load leaves it empty, so the next call
// tries again.
SpritePtr Loaded(SpritePtr& sprite, const char* path) {
    if (!sprite) sprite = Resources::LoadSprite(path);
    return sprite;
}

// Without a sprite the image is told which path was missing, so the gap can be traced to a file.
void ShowSprite(Ref<Image> image, const SpritePtr& sprite, const std::string& path) {
    if (!image) return;
    if (sprite) {
        image->SetSprite(sprite);
    } else {
        image->SetMissingSprite(path);
    }
}

// The button must not be null; both callers test it first. A button without a "Text" child gives a
// null result.
Ref<Text> Label(const Ref<Button>& button) {
    NodeRef label = UiHelper::GetChildObject(button->GetNode(), "Text");
    return label ? label->Get<Text>() : Ref<Text>();
}

}  // namespace

NodeRef UiHelper::GetChildObject(NodeRef root, const std::string& name) {
    return root ? root->Find(name) : NodeRef();
}

// The root itself is the first element, and each parent comes before its children.
std::vector<NodeRef> UiHelper::GetAllChildObjects(NodeRef root) {
    std::vector<NodeRef> all;
    if (!root) return all;
    Walk(*root, [&all](const Node& node) {
        all.push_back(node.Self());
        return true;
    });
    return all;
}

// Works in two ways. With no handler, the first object of that name decides, even if it has no
// button, and the result may be null. With a handler, namesakes without a button are logged and
// passed over until one with a button is found, and that one gets the handler.
Ref<Button> UiHelper::GetButton(NodeRef root, const std::string& name, Action handler) {
    if (!root) return {};
    Ref<Button> found;
    Walk(*root, [&](const Node& node) {
        if (node.Name() != name) return true;
        Ref<Button> button = node.Get<Button>();
        if (!handler) {
            // Without a handler only the first object of the name counts.
            found = button;
            return false;
        }
        if (!button) {
            Log::Error("Failed to get button! " + name);
            return true;
        }
        AddListener(button, handler);
        found = button;
        return false;
    });
    return found;
}

Ref<Text> UiHelper::GetText(NodeRef root, const std::string& name) {
    NodeRef node = GetChildObject(root, name);
    return node ? node->Get<Text>() : Ref<Text>();
}

Ref<Image> UiHelper::GetImage(NodeRef root, const std::string& name) {
    NodeRef node = GetChildObject(root, name);
    return node ? node->Get<Image>() : Ref<Image>();
}

// Binds the change event of a field and filters its text; the end-of-edit event is left alone. The
// handler may be empty, in which case only the filtering remains.
Ref<InputField> UiHelper::GetInputField(NodeRef root, const std::string& name,
                                        std::function<void(const std::string&)> handler) {
    NodeRef node = GetChildObject(root, name);
    Ref<InputField> field = node ? node->Get<InputField>() : Ref<InputField>();
    if (!field) return field;
    // Typed and pasted text leaves the separators out before the field's limit counts it; a text set
    // from code is cleaned by the listener.
    field->SetDroppedCharacters(";:&");
    field->onValueChanged.RemoveAllListeners();
    field->onValueChanged.AddListener([field, handler](const std::string& typed) {
        // For a text "a;b:c" set from code the field is rewritten to "abc", and the handler
        // receives "abc" too. The handler therefore never sees a separator character.
        std::string cleaned = typed;
        cleaned.erase(std::remove_if(cleaned.begin(), cleaned.end(),
                                     [](char c) { return c == ';' || c == ':' || c == '&'; }),
                      cleaned.end());
        // Writing back from inside the listener does not run the listeners again.
        if (cleaned != typed && field) field->SetText(cleaned);
        if (handler) handler(cleaned);
    });
    return field;
}

// Lets `take` process the text when editing ends and puts its answer in the field. With a `take`
// that caps at 100, typing 250 would leave "100" on display. The field also keeps the filtering
// from GetInputField.
Ref<InputField> UiHelper::BindTypedValue(NodeRef root, const std::string& name,
                                         std::function<std::string(const std::string&)> take) {
    Ref<InputField> field = GetInputField(root, name);
    if (!field) return field;
    field->onEndEdit.RemoveAllListeners();
    field->onEndEdit.AddListener([field, take](const std::string& typed) {
        if (!take) return;
        const std::string shown = take(typed);
        // Written without notification, so the corrected text does not run the change listeners as
        // if it had been typed.
        if (field) field->SetTextWithoutNotify(shown);
    });
    return field;
}

// Meant for repeated refreshes: a field being edited is left alone, so the player's half-typed
// text is not overwritten, and an unchanged text is not set again.
void UiHelper::ShowTypedValue(const Ref<InputField>& field, const std::string& text) {
    if (field && !field->IsFocused() && field->GetText() != text) field->SetTextWithoutNotify(text);
}

// Infinity and not-a-number become 0, so callers can calculate with the result without testing it.
double UiHelper::TypedNumber(const std::string& text) {
    const double value = Conv::StringToDouble(text);
    return std::isfinite(value) ? value : 0;
}

// Reads a whole number and never fails: "3000000000" gives 2147483647, "-3000000000" gives
// -2147483648, and an empty text or plain words give 0.
int32_t UiHelper::TypedInt(const std::string& text) {
    int32_t value = 0;
    if (Conv::TryParseInt(text, value)) return value;
    // A whole number too long for 32 bits is still the player's "as much as it goes": it reads as the
    // nearest value that fits, which the field then caps to its own range.
    std::string_view digits = NumberText::TrimBlanks(text);
    // The sign is noted before it is cut off. Only one is removed, so when parsing has failed on
    // "--5" the remaining "-5" does not pass the digit test and the result is 0.
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
}

Ref<Toggle> UiHelper::SetToggle(NodeRef root, const std::string& name, bool isOn,
                                std::function<void(bool)> handler) {
    NodeRef node = GetChildObject(root, name);
    Ref<Toggle> toggle = node ? node->Get<Toggle>() : Ref<Toggle>();
    if (!toggle) return toggle;
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([handler](bool on) {
        if (handler) handler(on);
    });
    // The state is set after the listeners are exchanged, so if this raises a change event, it
    // reaches the new handler and not one from an earlier binding.
    toggle->SetIsOn(isOn);
    return toggle;
}

// Replaces instead of adding, so a button has one click handler at a time from here. Code that
// needs two actions on a click must put both in one handler.
void UiHelper::AddListener(Ref<Button> button, Action handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(handler));
}

// Collects the parts of a progress row. A part the row lacks stays null in the result, so each has
// to be tested before use.
SliderElement UiHelper::GetSliderElement(NodeRef row) {
    SliderElement element;
    if (NodeRef slider = GetChildObject(row, "SliderProgress"))
        element.SliderProgress = slider->Get<Slider>();
    element.TextProgress = GetText(row, "TextProgress");
    element.TextLevel = GetText(row, "Level");
    return element;
}

std::shared_ptr<const Template> UiHelper::TemplateFromRes(const std::string& name) {
    return Resources::LoadTemplate("Prefabs/" + name);
}

SpritePtr UiHelper::SpriteFromRes(const std::string& path) {
    return Resources::LoadSprite(path);
}

void UiHelper::SetSprite(Ref<Image> image, const std::string& path) {
    ShowSprite(image, SpriteFromRes(path), path);
}

// Selecting also turns the label white; deselecting changes the background alone and leaves the
// label colour as it is.
void UiHelper::SetButtonSelected(Ref<Button> button, bool selected) {
    if (!button) return;
    if (selected) {
        ShowSprite(button->GetImage(), Loaded(BtnBgSelected, "Images/Ui/main_tab_selected"),
                   "Images/Ui/main_tab_selected");
        if (Ref<Text> label = Label(button)) label->SetColor(Color::White());
    } else {
        ShowSprite(button->GetImage(), Loaded(BtnBg, "Images/Ui/main_tab"), "Images/Ui/main_tab");
    }
}

void UiHelper::SetQuadButtonSelected(Ref<Button> button, bool selected) {
    if (!button) return;
    Ref<Text> label = Label(button);
    if (selected) {
        ShowSprite(button->GetImage(), Loaded(BtnBgSelectedQuad, "Images/Ui/btn_quad_selected"),
                   "Images/Ui/btn_quad_selected");
        if (label) label->SetColor(Color::White());
    } else {
        ShowSprite(button->GetImage(), Loaded(BtnBgQuad, "Images/Ui/btn_quad"), "Images/Ui/btn_quad");
        // Unlike the tab buttons, a square button gets a light grey label back when it is
        // deselected.
        if (label) label->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
    }
}

// Resizes around the pivot by moving the two offsets apart. Growing the width by 100 with a pivot
// of 0.5 moves the left edge by -50 and the right by +50; with a pivot of 0 the left edge stays
// and the right moves by 100. Both offsets are read before either is written, as setting one could
// change the figures for the other.
void UiHelper::SetSize(Ref<RectTransform> rect, Vec2 size) {
    if (!rect) return;
    Vec2 delta = size - rect->Size();
    Vec2 pivot = rect->Pivot();
    Vec2 offsetMin = rect->OffsetMin();
    Vec2 offsetMax = rect->OffsetMax();
    rect->SetOffsetMin({offsetMin.x - delta.x * pivot.x, offsetMin.y - delta.y * pivot.y});
    rect->SetOffsetMax({offsetMax.x + delta.x * (1 - pivot.x), offsetMax.y + delta.y * (1 - pivot.y)});
}

Ref<RectTransform> UiHelper::AddTransform(NodeRef object, float left, float top, float width, float height) {
    if (!object) return {};
    Ref<RectTransform> rect = object->GetOrAddRect();
    SetSize(rect, {width, height});
    // Clears the depth as well, which the two-value setter on the next line is not given. Size
    // comes first, because SetSize moves the offsets; the position is then set last and holds.
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetAnchoredPosition({left, top});
    rect->SetLocalScale({1, 1, 1});
    return rect;
}
