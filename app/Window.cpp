#include "app/Window.h"

#include <cstdlib>

#include "app/TreeRenderer.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/services/Config.h"

namespace {

// The window never gets smaller than this; the canvas scales down with it.
constexpr int MinimumWidth = 480;
constexpr int MinimumHeight = 300;

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    // SDL_VIDEODRIVER may name a driver that needs no display (offscreen, dummy).
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

}  // namespace

std::string Window::NoDisplayMessage(const std::string& reason) {
    return "velmora: cannot open a window: " + reason +
           "\nStart Velmora from a desktop session, or run it without a window:\n"
           "    velmora --headless [--frames N] [--fast]\n";
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, const std::string& renderer,
                                     std::string& error) {
    if (!HasDisplay()) {
        error = NoDisplayMessage("no display is available (DISPLAY and WAYLAND_DISPLAY are not set)");
        return nullptr;
    }
    // The game keeps the screen awake while it runs.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (!renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer.c_str());
    // The software renderer draws into the window's own surface; otherwise SDL would start OpenGL just to
    // show that surface, which costs more start-up time than the whole first frame.
    if (renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = NoDisplayMessage(std::string("the display cannot be reached (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (config.FullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = config.Width > 0 ? config.Width : 1200;
    int height = config.Height > 0 ? config.Height : 750;
    window->window_ =
        SDL_CreateWindow("Velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window->window_ == nullptr) {
        error = NoDisplayMessage(std::string("the window cannot be created (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window->window_, MinimumWidth, MinimumHeight);
    Uint32 rendererFlags = config.VSync ? SDL_RENDERER_PRESENTVSYNC : 0;
    window->renderer_ = SDL_CreateRenderer(window->window_, -1, rendererFlags);
    if (window->renderer_ == nullptr) {
        error =
            NoDisplayMessage(std::string("no renderer can draw into the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_DisableScreenSaver();
    window->appliedWidth_ = width;
    window->appliedHeight_ = height;
    window->appliedFullscreen_ = config.FullScreen;
    window->appliedVSync_ = config.VSync ? 1 : 0;
    window->drawer_ = std::make_unique<TreeRenderer>(window->renderer_, window->window_);
    window->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    window->beam_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    Log::Debug("Window open: " + std::to_string(width) + " x " + std::to_string(height) + ", renderer " +
               window->RendererName() + (config.FullScreen ? ", full screen" : ""));
    return window;
}

Window::~Window() {
    drawer_.reset();
    if (arrow_ != nullptr) SDL_FreeCursor(arrow_);
    if (beam_ != nullptr) SDL_FreeCursor(beam_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string Window::RendererName() const {
    SDL_RendererInfo info{};
    if (renderer_ == nullptr || SDL_GetRendererInfo(renderer_, &info) != 0 || info.name == nullptr)
        return "unknown";
    return info.name;
}

void Window::ApplySettings(Engine& engine) {
    int vsync = engine.VSyncCount() > 0 ? 1 : 0;
    if (vsync != appliedVSync_) {
        appliedVSync_ = vsync;
        if (SDL_RenderSetVSync(renderer_, vsync) != 0)
            Log::Error(std::string("Vertical sync cannot be changed: ") + SDL_GetError());
    }
    // The display the window stands on changes only as the window moves or the displays change.
    if (!displayKnown_) {
        displayKnown_ = true;
        SDL_DisplayMode display{};
        if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0)
            engine.SetDisplaySize(display.w, display.h);
    }
    bool fullscreen = engine.Fullscreen();
    int width = engine.RequestedWidth();
    int height = engine.RequestedHeight();
    if (fullscreen != appliedFullscreen_) {
        appliedFullscreen_ = fullscreen;
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Error(std::string("Full screen cannot be changed: ") + SDL_GetError());
        }
        if (!fullscreen) appliedWidth_ = 0;  // back in a window: take the asked size again
    }
    // A new request is applied even when it names the size of the last one: the player may have
    // dragged the window to another size since.
    bool asked = engine.ResolutionRequests() != appliedRequests_;
    if (!fullscreen && width > 0 && height > 0 &&
        (asked || width != appliedWidth_ || height != appliedHeight_)) {
        appliedRequests_ = engine.ResolutionRequests();
        appliedWidth_ = width;
        appliedHeight_ = height;
        SDL_SetWindowSize(window_, std::max(width, MinimumWidth), std::max(height, MinimumHeight));
    }
}

void Window::UpdateCursor(Engine& engine) {
    // Whether the pointer is over a field changes only with what it hovers or with the tree.
    Node* hovered = engine.Hovered().Get();
    if (cursorKnown_ && hovered == cursorHovered_ && engine.TreeVersion() == cursorTree_) return;
    cursorKnown_ = true;
    cursorHovered_ = hovered;
    cursorTree_ = engine.TreeVersion();
    bool overField = false;
    for (Node* up = hovered; up != nullptr && !overField; up = up->Parent().Get()) {
        overField = static_cast<bool>(up->Get<InputField>());
    }
    if (overField == beamShown_) return;
    beamShown_ = overField;
    SDL_Cursor* cursor = overField ? beam_ : arrow_;
    if (cursor != nullptr) SDL_SetCursor(cursor);
}

void Window::BeforeFrame(Engine& engine) {
    ApplySettings(engine);
    int windowWidth = 0;
    int windowHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    if (windowWidth > 0 && windowHeight > 0) {
        input_.SetPointerScale(static_cast<float>(pixelWidth) / static_cast<float>(windowWidth),
                               static_cast<float>(pixelHeight) / static_cast<float>(windowHeight));
    }
    engine.SetScreenSize(pixelWidth, pixelHeight);
    // One pump a frame, then the queue is read out: SDL_PollEvent would also push and take out a marker
    // of the end of its poll cycle in every frame.
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (event.type == SDL_DISPLAYEVENT) displayKnown_ = false;
        if (state_.Handle(event, engine)) {
            if (event.type != SDL_WINDOWEVENT) continue;
        }
        input_.Handle(event, engine);
        if (event.type != SDL_WINDOWEVENT) continue;
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
                engine.SetScreenSize(pixelWidth, pixelHeight);
                drawer_->Invalidate();
                break;
            case SDL_WINDOWEVENT_MOVED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                displayKnown_ = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // The window system may have lost what the window showed.
                drawer_->Invalidate();
                break;
            default:
                break;
        }
    }
    state_.Apply(engine);
    input_.Sync(engine);
    UpdateCursor(engine);
}

void Window::AfterFrame(Engine& engine) {
    if (state_.Minimized() || state_.Hidden()) return;
    input_.Sync(engine);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened_).count();
    const TreeRenderer::Frame& frame = drawer_->Draw(engine, &input_, seconds);
    switch (frame.outcome) {
        case TreeRenderer::Outcome::Kept:
            break;  // the window goes on showing the last picture
        case TreeRenderer::Outcome::Partial:
            // Drawn straight into the window's surface: only the changed rectangles go to the display.
            SDL_UpdateWindowSurfaceRects(window_, frame.regions.data(),
                                         static_cast<int>(frame.regions.size()));
            break;
        case TreeRenderer::Outcome::Full:
            SDL_RenderPresent(renderer_);
            break;
    }
    ++drawn_;
    if (drawn_ == 1 && firstFrame_) firstFrame_();
}

void Window::Wait(double seconds) {
    auto milliseconds = static_cast<Uint32>(seconds * 1000);
    if (milliseconds > 0) SDL_Delay(milliseconds);
}
