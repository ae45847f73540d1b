/*
 * Opens and closes the panels of a scene's shared overlay and runs the toast's countdown. Opening
 * goes through Show, which closes everything with Hide before it activates one panel; the texts
 * and listeners are filled in after that. The scene nodes and the toast timer are common to all
 * tools, while the record of the open panel sits in state_, which copies of one object share. The
 * toast takes its own path: ShowToast sets the timer, StepOverlay lowers it and RefreshToast turns
 * it into visibility.
 */
#include "ui/framework/BaseTools.h"

#include "core/App.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneLint.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "ui/framework/UiHelper.h"

namespace {

// Does nothing for an empty reference, which lets Hide and Show run on tools built without an
// overlay.
void SetActive(const NodeRef& node, bool active) {
    if (node) node->SetActive(active);
}

bool ActiveInTree(const NodeRef& node) {
    return node && node->ActiveInTree();
}

void SetText(const NodeRef& root, const std::string& name, const std::string& text) {
    if (Ref<Text> widget = UiHelper::GetText(root, name)) widget->SetText(text);
}

}  // namespace

BaseTools::BaseTools(NodeRef overlay) {
    if (!overlay) return;
    ToolsRoot = overlay;
    ToolsRoot->SetActive(true);
    ClickBlockPanel = UiHelper::GetChildObject(overlay, "ClickBlockPanel");
    Tooltip = UiHelper::GetChildObject(overlay, "ToolTip");
    Toast = UiHelper::GetChildObject(overlay, "Toast");
    TextToast = UiHelper::GetText(Toast, "Text");
    Dialog = UiHelper::GetChildObject(overlay, "BgDialog");
    InfoView = UiHelper::GetChildObject(overlay, "InfoView");
    // This acts on the scene's nodes, so building new tools also closes a panel that older tools
    // have open; those find out in CurrentTool.
    Hide();
}

NodeRef BaseTools::PanelOf(Tools panel) const {
    switch (panel) {
        case Tools::Dialog:
            return Dialog;
        case Tools::InfoView:
            return InfoView;
        // The other kinds have no node here, so CurrentTool reports None for them even right after
        // Show.
        default:
            return {};
    }
}

BaseTools::Tools BaseTools::CurrentTool() {
    // Opening a panel through other tools, or their Hide (a screen that starts later builds tools that
    // close everything), closes this one's panel without telling these tools.
    NodeRef panel = PanelOf(state_->current);
    // ActiveSelf is asked, not ActiveInTree: a panel that is merely hidden along with a parent
    // still counts as open.
    if (state_->current != Tools::None && !(panel && panel->ActiveSelf())) state_->current = Tools::None;
    return state_->current;
}

// Leaves ToastTimer alone, so a toast with time left comes back at the next RefreshToast.
void BaseTools::Hide() {
    SetActive(ClickBlockPanel, false);
    SetActive(Toast, false);
    SetActive(Dialog, false);
    SetActive(Tooltip, false);
    SetActive(InfoView, false);
    state_->current = Tools::None;
}

void BaseTools::Show(Tools panel) {
    SetActive(ToolsRoot, true);
    // Has to come before the steps below: Hide switches the blocker off and sets current to None,
    // which would undo the opening.
    Hide();
    SetActive(ClickBlockPanel, true);
    state_->current = panel;
    SetActive(PanelOf(panel), true);
}

void BaseTools::ShowDialog(const std::string& header, const std::string& message, Action leftAction,
                           Action rightAction, const std::string& leftBtnText,
                           const std::string& rightBtnText) {
    Show(Tools::Dialog);
    SetText(Dialog, "TextHeader", header);
    SetText(Dialog, "TextMessage", message);
    Ref<Button> ok = UiHelper::GetButton(Dialog, "BtnOk");
    Ref<Button> cancel = UiHelper::GetButton(Dialog, "BtnCancel");
    if (ok) SetText(ok->GetNode(), "Text", leftBtnText);
    if (cancel) {
        SetText(cancel->GetNode(), "Text", rightBtnText);
        // One action is enough to show the second button: a plain notice passes none and gets a
        // single button, while a question with only leftAction can still be declined.
        cancel->GetNode()->SetActive(leftAction || rightAction);
    }
    // The dialog closes before the action runs, so an action may open the next dialog.
    UiHelper::AddListener(ok, [tools = *this, leftAction]() mutable {
        tools.Hide();
        if (leftAction) leftAction();
    });
    UiHelper::AddListener(cancel, [tools = *this, rightAction]() mutable {
        tools.Hide();
        if (rightAction) rightAction();
    });
}

void BaseTools::ShowInfoView(const std::string& header, const std::string& message) {
    Show(Tools::InfoView);
    SetText(InfoView, "TextHeader", header);
    NodeRef contentNode = UiHelper::GetChildObject(InfoView, "Content");
    if (Ref<Text> content = contentNode ? contentNode->Get<Text>() : Ref<Text>()) {
        content->SetSupportRichText(true);
        content->SetText(message);
        Ref<RectTransform> rect = contentNode->Rect();
        NodeRef parent = contentNode->Parent();
        Ref<RectTransform> frame = parent ? parent->Rect() : Ref<RectTransform>();
        if (rect && frame) {
            // The content fills the view's frame across, less the scrollbar's room, and is exactly as
            // tall as its text; its top stands at the frame's top.
            Vec2 frameSize = frame->Size();
            rect->SetAnchoredPosition3D({0, 0, 0});
            rect->SetAnchoredPosition({0, 0});
            rect->SetLocalScale({1, 1, 1});
            rect->SetOffsetMax({-60, 0});
            // Measured at the width the offsets leave, 5 on the left and 60 on the right, so the
            // lines break as they will be drawn.
            float height = content->PreferredHeightAt(frameSize.x - 65);
            // The bottom offset is the difference between frame and text: a frame 300 high with a
            // text of 500 gives -200, so the content reaches 200 below the frame and can be
            // scrolled.
            rect->SetOffsetMin({5, frameSize.y - height});
        }
        // Searches from the content's parent up to InfoView itself and sets the nearest scroll
        // view to its top, so a new text does not open where the last one was left.
        for (NodeRef up = parent; up && up != InfoView->Parent(); up = up->Parent()) {
            if (Ref<ScrollView> view = up->Get<ScrollView>()) {
                view->SetVerticalPosition(1);
                break;
            }
        }
    }
    // Without the flag each showing would add one more listener. It is set only once the button is
    // found, so a later showing tries again.
    if (!state_->infoBackBound) {
        if (Ref<Button> back = UiHelper::GetButton(InfoView, "BtnBack")) {
            // Added, not replacing: the back button closes the view through every tools object of the
            // scene that has shown it, so each of them learns that its panel is closed.
            back->onClick.AddListener([tools = *this]() mutable { tools.Hide(); });
            state_->infoBackBound = true;
        }
    }
}

// Sets only the text and the countdown; the node itself is switched by RefreshToast. A time of 0
// or less shows nothing.
void BaseTools::ShowToast(const std::string& text, Action finished, double time) {
    if (TextToast) TextToast->SetText(text);
    state_->toastFinished = std::move(finished);
    ToastTimer = static_cast<float>(time);
}

void BaseTools::HideToast() {
    ToastTimer = 0;
}

bool BaseTools::StepOverlay() {
    if (!Engine::Exists()) return false;
    Engine& engine = Engine::Get();
    // The frame number is shared, so just the first tools to step in a frame take its time: three
    // steps in a frame of 0.02 seconds take 0.02, not 0.06.
    if (toastFrame_ != engine.FrameCount()) {
        toastFrame_ = engine.FrameCount();
        ToastTimer -= static_cast<float>(engine.DeltaTime());
    }
    // Looks at the nodes instead of current, so a panel opened by other tools closes too. Once it
    // is closed, the next tools stepping in this frame find nothing open and return false.
    if (App::CurrentPlatform != Platform::Android && engine.KeyWentDown(Key::Escape) &&
        (ActiveInTree(Dialog) || ActiveInTree(InfoView))) {
        Hide();
        return true;
    }
    return false;
}

void BaseTools::RefreshToast() {
    if (!Toast) return;
    bool show = ToastTimer > 0;
    if (Toast->ActiveSelf() != show) Toast->SetActive(show);
}

// A name changed in a lookup above has to change here as well. The two tooltip texts are the names
// MouseOver looks up in its panel.
std::vector<Lookup> BaseTools::SceneLookups() {
    const std::string overlay = "Canvas/_BaseTools";
    return {
        {"Canvas", "_BaseTools", "", ""},
        {overlay, "ClickBlockPanel", "", ""},
        {overlay, "ToolTip", "", ""},
        {overlay + "/ToolTip", "TextHeader", "Text", ""},
        {overlay + "/ToolTip", "Text", "Text", ""},
        {overlay, "Toast", "", ""},
        {overlay + "/Toast", "Text", "Text", ""},
        {overlay, "BgDialog", "", ""},
        {overlay + "/BgDialog", "TextHeader", "Text", ""},
        {overlay + "/BgDialog", "TextMessage", "Text", ""},
        {overlay + "/BgDialog", "BtnOk", "Button", ""},
        {overlay + "/BgDialog/BtnOk", "Text", "Text", ""},
        {overlay + "/BgDialog", "BtnCancel", "Button", ""},
        {overlay + "/BgDialog/BtnCancel", "Text", "Text", ""},
        {overlay, "InfoView", "", ""},
        {overlay + "/InfoView", "TextHeader", "Text", ""},
        {overlay + "/InfoView", "Content", "Text", ""},
        {overlay + "/InfoView", "BtnBack", "Button", ""},
    };
}

std::string ToString(BaseTools::Tools value) {
    switch (value) {
        case BaseTools::Tools::None:
            return "None";
        case BaseTools::Tools::PageMenu:
            return "PageMenu";
        case BaseTools::Tools::EscMenu:
            return "EscMenu";
        case BaseTools::Tools::Toast:
            return "Toast";
        case BaseTools::Tools::Dialog:
            return "Dialog";
        case BaseTools::Tools::Tooltip:
            return "Tooltip";
        case BaseTools::Tools::Conversation:
            return "Conversation";
        case BaseTools::Tools::InfoView:
            return "InfoView";
        case BaseTools::Tools::DialogNumberEdit:
            return "DialogNumberEdit";
    }
    // Reached only by a number cast to the enumeration without a name there: 42 gives "42".
    return std::to_string(static_cast<int>(value));
}
