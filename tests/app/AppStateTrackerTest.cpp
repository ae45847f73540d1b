/*
 * Feeds batches of made-up SDL events to an AppStateTracker and checks which pause, focus and quit
 * notifications come out of the engine. Heard records the notifications, and its Batch plays one
 * frame: every event goes through Handle before a single Apply, so expectations hold per frame and
 * not per event. Both tests are tables whose cases each get a new Heard, so no state carries over.
 */
#include "app/AppStateTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/app/SdlEvents.h"
#include "tests/support/TestKit.h"

using namespace SdlEvents;

namespace {

// What the engine's application listeners heard.
struct Heard {
    TestKit kit;
    AppStateTracker tracker;
    std::vector<bool> pauses;
    std::vector<bool> focus;
    int quits = 0;

    // The listeners capture this, so a Heard has to stay at the address where it was built.
    Heard() {
        kit.engine.pauseChanged.AddListener([this](bool paused) { pauses.push_back(paused); });
        kit.engine.focusChanged.AddListener([this](bool focused) { focus.push_back(focused); });
        kit.engine.quitting.AddListener([this] { ++quits; });
    }
    // One frame's events, then what they changed.
    void Batch(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events)
            tracker.Handle(event, kit.engine);
        tracker.Apply(kit.engine);
    }
};

}  // namespace

TEST(AppStateTracker, ThePauseAndFocusChangesReachTheEngineOnceEach) {
    struct Case {
        const char* what;
        // The outer list holds frames, the inner one the events of a frame.
        std::vector<std::vector<SDL_Event>> batches;
        std::vector<bool> pauses;
        std::vector<bool> focus;
    };
    // What counts is the state at a frame's end: shown, hidden and shown again in one batch
    // expects no pause call. Minimised and hidden count separately, so in the last case a restore
    // while still hidden leaves the pauses at {true}.
    const Case cases[] = {
        {"a new window is shown, hidden and shown while it is mapped",
         {{WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_HIDDEN),
           WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
         {},
         {}},
        {"minimised and hidden together, then restored",
         {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
           WindowEvent(SDL_WINDOWEVENT_HIDDEN)},
          {WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_RESTORED),
           WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}},
         {true, false},
         {false, true}},
        {"focus lost twice, in two frames",
         {{WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}},
         {},
         {false}},
        {"minimised, then shown again without a restore",
         {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
          {WindowEvent(SDL_WINDOWEVENT_EXPOSED)},
          {WindowEvent(SDL_WINDOWEVENT_SHOWN)}},
         {true, false},
         {}},
        {"hidden while minimised, restored while still hidden",
         {{WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
          {WindowEvent(SDL_WINDOWEVENT_HIDDEN)},
          {WindowEvent(SDL_WINDOWEVENT_RESTORED)}},
         {true},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard heard;
        for (const auto& batch : c.batches)
            heard.Batch(batch);
        EXPECT_EQ(heard.pauses, c.pauses);
        EXPECT_EQ(heard.focus, c.focus);
        EXPECT_EQ(heard.quits, 0);
    }
}

TEST(AppStateTracker, ClosingTheWindowCtrlQAndQuitEventsQuitOnce) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool quits;
    };
    const Case cases[] = {
        {"the window's close button", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
        {"SDL's quit (also SIGINT and SIGTERM)",
         [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             return quit;
         }(),
         true},
        {"Ctrl+Q", KeyDown(SDLK_q, KMOD_LCTRL), true},
        {"Ctrl+Alt+Q is not Ctrl+Q", KeyDown(SDLK_q, KMOD_LCTRL | KMOD_LALT), false},
        {"Q alone", KeyDown(SDLK_q), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard heard;
        // Two copies in one frame and a third in the next: neither kind of repeat may raise the
        // count above 1.
        heard.Batch({c.event, c.event});
        heard.Batch({c.event});
        EXPECT_EQ(heard.quits, c.quits ? 1 : 0);
        EXPECT_EQ(heard.kit.engine.QuitRequested(), c.quits);
    }
}
