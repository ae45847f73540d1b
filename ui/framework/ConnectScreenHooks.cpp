/*
 * Gives the core code its way to the screens: each slot gets a small function that calls a
 * screen's static method or writes a static flag, so core callers need only ScreenHooks.
 */
#include "ui/framework/ConnectScreenHooks.h"

#include "core/App.h"
#include "core/ScreenHooks.h"
#include "ui/framework/UiBase.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaTrainings.h"
#include "ui/screens/restaurant/AreaResearch.h"
#include "ui/screens/restaurant/AreaRestStaff.h"

void ConnectScreenHooks() {
    // A reference, so the assignments below fill the shared slots and not a copy. The functions
    // capture nothing and reach the statics when called.
    ScreenHooks::Slots& slots = ScreenHooks::Connected;
    slots.Toast = [](const std::string& text) { UiMain::Toast(text); };
    slots.ShowInfoDialog = [](const std::string& header, const std::string& text, bool replaceOld,
                              bool keepOnReplace) {
        UiMain::ShowInfoDialog(header, text, replaceOld, keepOnReplace);
    };
    slots.SetNextAction = [](Actions action) { UiMain::NextAction = action; };
    slots.RefreshMap = [] { UiBase::Refresh = true; };
    slots.RefreshStaff = [] { AreaRestStaff::RefreshData = true; };
    slots.InitTrainings = [] { AreaTrainings::Init(); };
    slots.InitResearch = [] { AreaResearch::Init(); };
    slots.ShowTrainingsSubTab = [] { AreaTrainings::CurrentArea = TrainingArea::Trainings; };
    slots.AddTimeSinceOnlineRequest = [](double seconds) { UiBase::TimeSinceLastOnlineRequest += seconds; };
    // Copies the platform at the time of the call; a later change of ScreenPlatform needs another
    // call.
    slots.ApplyScreenPlatform = [] { App::CurrentPlatform = UiBase::ScreenPlatform; };
    slots.CaughtUp = [] { UiMain::CheckAfterCatchUp = true; };
}
