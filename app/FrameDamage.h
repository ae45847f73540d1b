#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

// What changed on the screen since the last frame drawn. Every node that draws leaves a mark: what it
// draws (its graphic, colour, content and look) and where (its rectangle, clip and scale), with the
// rectangle of pixels it may touch. Two frames' marks are compared in drawing order: a mark that is the
// same at the same place in the order draws the same pixels in both frames, so only the rectangles of
// the marks that differ, where they were and where they are now, must be drawn again (with every node
// that overlaps them, in order). Those rectangles are merged into a few.
class FrameDamage {
public:
    // At most this many rectangles come out of a comparison; more are merged.
    static constexpr size_t MaximumRegions = 12;

    struct Mark {
        // What draws, and where: two marks with all of these equal draw the same pixels.
        const void* node = nullptr;
        const void* graphic = nullptr;
        Rect screen;
        Rect clip;
        float scale = 1;
        Color color;
        float tint = 1;
        float alpha = 1;
        uint64_t content = 0;  // what it shows (a text's version, a sprite, ...)
        uint32_t kind = 0;     // how it shows it (the kind of graphic, a text's alignment, ...)
        // Not compared, since it follows from the above: the pixels the mark may touch.
        Rect bounds;
        // The renderer's own index of what left the mark.
        size_t entry = 0;

        bool Same(const Mark& other) const;
    };

    // The marks of the frame being prepared, in drawing order; emptied by Compare.
    std::vector<Mark>& Next() { return next_; }
    const std::vector<Mark>& Last() const { return last_; }

    // Compares the marks of Next() with the last frame's, for a screen of `width` x `height` pixels, and
    // keeps them as the last frame's. The result is the pixel rectangles to draw again, inside the
    // screen: none when the picture stays as it is, the whole screen after Forget() or when the size
    // changed.
    const std::vector<SDL_Rect>& Compare(int width, int height);
    // Forgets the last frame, so that the next comparison asks for the whole screen.
    void Forget() { known_ = false; }

    // True when `rect` (screen pixels) overlaps one of `regions`.
    static bool Touches(const Rect& rect, const std::vector<SDL_Rect>& regions);

private:
    void Add(const Rect& bounds);
    void AddPixels(SDL_Rect rect);
    void Merge();

    std::vector<Mark> last_;
    std::vector<Mark> next_;
    std::vector<SDL_Rect> regions_;
    bool known_ = false;
    int width_ = 0;
    int height_ = 0;
};
