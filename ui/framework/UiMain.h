#pragma once

#include <deque>
#include <string>

#include "ui/framework/Actions.h"
#include "ui/framework/Tabs.h"
#include "ui/framework/UiBase.h"

// The main scene's controller. The model posts to it only through the statics below (the mailbox, the
// toast and the queue of information dialogs) and never calls the screen itself; the screen performs
// what is pending in its own frame. This header includes nothing heavy, so any model source may use it.
//
// So far the component only runs start-up part 1 when it starts; the tabs, the mailbox's actions and the
// notices' display come with the main screen itself and extend this class.
class UiMain : public UiBase {
public:
    // One information dialog waiting to be shown.
    struct InfoDialog {
        std::string Header;
        std::string Text;
    };

    // One-slot mailbox of requests for the main screen; None when empty. A later request replaces one
    // not yet performed. The screen performs it once in its next frame and resets the slot.
    static inline Actions NextAction = Actions::None;
    // The tab the main screen switches to after its pending request; None when none is asked for.
    static inline Tabs NextTab = Tabs::None;
    // The one notice waiting to be shown for 3.5 s (empty when none).
    static inline std::string PendingToast;
    // Information dialogs waiting to be shown, first in first out.
    static inline std::deque<InfoDialog> InfoDialogs;

    // Keeps `text` as the pending notice; a later call before it is shown replaces it. Never fails.
    static void Toast(const std::string& text);
    // Queues an information dialog; with `replaceOld` the queue is emptied first.
    static void ShowInfoDialog(const std::string& header, const std::string& text, bool replaceOld = false);

protected:
    // Runs start-up part 1 when the live player has no name yet (a fresh process; a reload of the main
    // scene keeps the running game), then asks for 30 frames a second without vertical sync.
    void OnStart() override;
};
