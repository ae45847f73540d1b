#pragma once

#include <functional>
#include <string>

#include "core/Actions.h"

// Everything the game core and the model ask of the screens: a notice, an information dialog, a request
// for the main screen, a redraw of the map or the staff tab, a rebuild of the trainings or research rows,
// the trainings screen back on its first sub-tab, the time since the last manual online request, the
// platform every screen component switches the game to, and the end of a catch-up. The model calls the
// statics below and never names a screen; the screens fill the slots when the program starts
// (ConnectScreenHooks). A slot left empty does nothing, so the model runs without any screen.
class ScreenHooks {
public:
    struct Slots {
        std::function<void(const std::string& text)> Toast;
        std::function<void(const std::string& header, const std::string& text, bool replaceOld,
                           bool keepOnReplace)>
            ShowInfoDialog;
        std::function<void(Actions action)> SetNextAction;
        std::function<void()> RefreshMap;
        std::function<void()> RefreshStaff;
        std::function<void()> InitTrainings;
        std::function<void()> InitResearch;
        std::function<void()> ShowTrainingsSubTab;
        std::function<void(double seconds)> AddTimeSinceOnlineRequest;
        std::function<void()> ApplyScreenPlatform;
        std::function<void()> CaughtUp;
    };
    // What the screens filled in; empty until they do.
    static inline Slots Connected;

    // Keeps `text` as the one pending notice of the main screen; a later one replaces it.
    static void Toast(const std::string& text) {
        if (Connected.Toast) Connected.Toast(text);
    }
    // Queues an information dialog on the main screen; with `replaceOld` the queue is emptied first,
    // except for the dialogs queued with `keepOnReplace`.
    static void ShowInfoDialog(const std::string& header, const std::string& text, bool replaceOld = false,
                               bool keepOnReplace = false) {
        if (Connected.ShowInfoDialog) Connected.ShowInfoDialog(header, text, replaceOld, keepOnReplace);
    }
    // Leaves `action` in the main screen's one-slot mailbox, replacing a request not yet performed.
    static void SetNextAction(Actions action) {
        if (Connected.SetNextAction) Connected.SetNextAction(action);
    }
    // An exploration has completed: the map screen redraws its area view in its next frame.
    static void RefreshMap() {
        if (Connected.RefreshMap) Connected.RefreshMap();
    }
    // A cook or waiter in training went back to work: the staff tab rebuilds its view.
    static void RefreshStaff() {
        if (Connected.RefreshStaff) Connected.RefreshStaff();
    }
    // The next draw of the trainings rows, or of the research rows, recreates them from the current model.
    static void InitTrainings() {
        if (Connected.InitTrainings) Connected.InitTrainings();
    }
    static void InitResearch() {
        if (Connected.InitResearch) Connected.InitResearch();
    }
    // The trainings screen shows its Trainings sub-tab again.
    static void ShowTrainingsSubTab() {
        if (Connected.ShowTrainingsSubTab) Connected.ShowTrainingsSubTab();
    }
    // `seconds` more since the last manual online request.
    static void AddTimeSinceOnlineRequest(double seconds) {
        if (Connected.AddTimeSinceOnlineRequest) Connected.AddTimeSinceOnlineRequest(seconds);
    }
    // Sets App::CurrentPlatform to the platform the screens run the game as, as every screen component
    // does when it is enabled.
    static void ApplyScreenPlatform() {
        if (Connected.ApplyScreenPlatform) Connected.ApplyScreenPlatform();
    }
    // A catch-up has settled the time away, its duels included: the main screen looks again, in its next
    // frame, at what its start looked at before them (a lost duel's notice).
    static void CaughtUp() {
        if (Connected.CaughtUp) Connected.CaughtUp();
    }
};
