#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/AppStateTracker.h"
#include "app/FrameHost.h"
#include "app/InputTranslator.h"

struct WindowConfig;
class TreeRenderer;

// The game's window: an SDL2 window with an SDL renderer, in which TreeRenderer draws the engine's tree
// every frame. It keeps the screen awake while it runs, feeds the engine's input and application state
// from SDL's events, reports its drawable size as the engine's screen size, and follows the window settings
// the game asks for through the engine (resolution, full screen, vertical sync).
class Window : public FrameHost {
public:
    // Opens the window; nullptr when it cannot be opened, with `error` saying why and how to run the
    // game without one. `renderer` names an SDL render driver ("" lets SDL choose).
    static std::unique_ptr<Window> Open(const WindowConfig& config, const std::string& renderer,
                                        std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Applies the engine's window settings, then handles SDL's events.
    void BeforeFrame(Engine& engine) override;
    // Draws and presents what changed in the frame (nothing while minimised or hidden).
    void AfterFrame(Engine& engine) override;
    void Wait(double seconds) override;

    // Frames shown so far: drawn and presented, or (when nothing visible changed) the last picture kept.
    long DrawnFrames() const { return drawn_; }
    // Runs once, right after the first frame was presented.
    void OnFirstFrame(std::function<void()> callback) { firstFrame_ = std::move(callback); }
    // The name of the SDL render driver in use ("software", "opengl", ...).
    std::string RendererName() const;

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    TreeRenderer& Drawer() { return *drawer_; }

    // The message shown when no window can be opened (no display): what went wrong and how to run the
    // game headless.
    static std::string NoDisplayMessage(const std::string& reason);

private:
    Window() = default;
    void ApplySettings(Engine& engine);
    void UpdateCursor(Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TreeRenderer> drawer_;
    InputTranslator input_;
    AppStateTracker state_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* beam_ = nullptr;
    bool beamShown_ = false;
    // What the cursor was last chosen for: the hovered node and the engine's tree version.
    bool cursorKnown_ = false;
    const Node* cursorHovered_ = nullptr;
    uint64_t cursorTree_ = 0;
    int appliedWidth_ = 0;
    int appliedHeight_ = 0;
    bool appliedFullscreen_ = false;
    uint64_t appliedRequests_ = 0;
    int appliedVSync_ = -1;
    bool displayKnown_ = false;  // the engine has the size of the display the window stands on
    long drawn_ = 0;
    std::function<void()> firstFrame_;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
};
