#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/framework/Action.h"

class Text;
struct Lookup;

// The shared overlay of a scene ("_BaseTools" below "Canvas"): the toast, the message dialog, the info
// view, the tooltip panel and the click blocker under an open panel. Every screen component wraps the one
// overlay in tools of its own: the panel objects and the toast timer are shared, while CurrentTool (the
// panel these tools opened) belongs to each. One panel is open at a time: opening one closes every panel,
// whoever opened it, without running its actions. The toast is visible exactly while its timer runs.
class BaseTools {
public:
    // The overlay's panels; the game opens only Dialog and InfoView.
    enum class Tools : int {
        None = 0,
        PageMenu = 1,
        EscMenu = 2,
        Toast = 3,
        Dialog = 4,
        Tooltip = 5,
        Conversation = 6,
        InfoView = 7,
        DialogNumberEdit = 8,
    };

    NodeRef ToolsRoot;
    NodeRef ClickBlockPanel;
    NodeRef Dialog;  // "BgDialog"
    NodeRef InfoView;
    NodeRef Tooltip;  // "ToolTip"
    NodeRef Toast;
    Ref<Text> TextToast;
    // Seconds the toast still shows; shared by every tools object of the process and kept across scenes.
    static inline float ToastTimer = 0;

    // Empty tools (no overlay).
    BaseTools() = default;
    // Tools over `overlay` (empty tools when it is absent): activates it, finds its panels and closes
    // every one of them.
    explicit BaseTools(NodeRef overlay);

    // The panel these tools opened and nobody has closed since; None when closed. A panel that other
    // tools closed (any opening or a Hide closes them all) reads as closed here too.
    Tools CurrentTool();
    // Opens `panel` above the click blocker, closing every panel first.
    void Show(Tools panel);
    // Closes every panel and the click blocker.
    void Hide();
    // Opens the message dialog. Its first button closes the dialog and then runs `leftAction`, its
    // second "BtnCancel" (hidden when both actions are absent) closes it and runs `rightAction`; an action
    // may open the next dialog.
    void ShowDialog(const std::string& header, const std::string& message, Action leftAction,
                    Action rightAction, const std::string& leftBtnText, const std::string& rightBtnText);
    // Opens the info view with a header and a scrollable rich text; its "BtnBack" closes it.
    void ShowInfoView(const std::string& header, const std::string& message);
    // Shows `text` in the toast for `time` seconds from the next GUI step on, replacing a toast still
    // showing. `finished` is kept and never run.
    void ShowToast(const std::string& text, Action finished, double time);
    // Ends the toast at the next GUI step.
    static void HideToast();
    // The frame step: the toast timer falls by the frame time once a frame (however many tools step),
    // and off the phone Escape closes an open message dialog or info view. True when it closed one.
    bool StepOverlay();
    // The GUI step: the toast is active exactly while its timer is above 0.
    void RefreshToast();

    // Puts the toast's statics back to their process-start values (tests).
    static void ResetStatics() {
        ToastTimer = 0;
        toastFrame_ = -1;
    }

    // The names these tools look up, for the scene lint.
    static std::vector<::Lookup> SceneLookups();

private:
    // What the listeners bound by these tools share with them: the listeners hold a copy of the tools,
    // so a button outliving its screen never reaches a freed object.
    struct State {
        Tools current = Tools::None;
        // The info view's back listener of these tools is added once, at their first showing.
        bool infoBackBound = false;
        Action toastFinished;
    };

    NodeRef PanelOf(Tools panel) const;

    std::shared_ptr<State> state_ = std::make_shared<State>();
    // The frame whose time the toast timer last lost.
    static inline long toastFrame_ = -1;
};

// The panel's own name; the integer's text for a value outside the enumeration.
std::string ToString(BaseTools::Tools value);
