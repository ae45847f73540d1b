#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/Math.h"

// An SDL software renderer drawing into a surface in memory: the window's drawing, tested without a display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
          renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
    ~OffscreenTarget() {
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Surface* Surface() const { return surface_; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

    struct Rgba {
        int r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };
    // The pixel at (x, y), origin top left.
    Rgba At(int x, int y) const {
        const auto* row =
            static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
        const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // The colour a Color becomes in the surface (channels rounded to bytes).
    static Rgba Of(const Color& color) {
        auto byte = [](float value) { return static_cast<int>(value * 255 + 0.5f); };
        return {byte(color.r), byte(color.g), byte(color.b), 255};
    }
    // True when each channel differs by at most `tolerance`.
    static bool Near(Rgba a, Rgba b, int tolerance = 3) {
        auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
        return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};
