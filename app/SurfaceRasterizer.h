#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

struct ImDrawData;
struct ImDrawVert;

// Draws Dear ImGui's draw data straight into the pixels of a 32-bit surface: the window's own surface
// under SDL's software renderer, which would otherwise rasterise every rectangle as two triangles, pixel
// by pixel, through its generic (and slow) triangle code. Every axis-aligned quad of one colour (all the
// window draws: fills, pictures and glyphs) is filled or copied here with plain loops; anything else goes
// to the renderer as triangles. Pixels are covered by their centres, textures sampled at the nearest
// texel and blended over what is there, as SDL's renderers do. A pixel's value never depends on which
// part of the surface is being drawn, so drawing a region again gives exactly the pixels a whole frame
// would.
class SurfaceRasterizer {
public:
    // RGBA bytes of a texture, rows from the top.
    struct Pixels {
        const uint8_t* rgba = nullptr;
        int width = 0;
        int height = 0;
        // Every texel is white and only its alpha varies (Dear ImGui's font atlas): a copy then only
        // reads the alpha, from `alpha` when given (one byte a texel, rows of `width`).
        bool white = false;
        const uint8_t* alpha = nullptr;
        // Every texel is opaque: a copy of it in an opaque colour paints over all it covers.
        bool opaque = false;
    };
    // Finds the pixels of a texture the draw data names; false when they are unknown.
    using PixelsOf = std::function<bool(SDL_Texture* texture, Pixels& pixels)>;

    SurfaceRasterizer(SDL_Renderer* renderer, PixelsOf pixelsOf);
    ~SurfaceRasterizer();
    SurfaceRasterizer(const SurfaceRasterizer&) = delete;
    SurfaceRasterizer& operator=(const SurfaceRasterizer&) = delete;

    // True when `surface` is one this can draw into: 32 bits a pixel, 8 bits a colour channel.
    static bool Supports(const SDL_Surface* surface);
    // Clears `target` (which must be supported) to `background` (a Dear ImGui colour) and draws `data`
    // into it; the renderer draws into the same pixels. With `regions` only those rectangles of the
    // surface are cleared and drawn (the rest keeps its pixels); without, the whole surface.
    void Render(const ImDrawData& data, SDL_Surface* target, unsigned int background,
                const std::vector<SDL_Rect>* regions = nullptr);

    struct Stats {
        size_t fills = 0;
        size_t copies = 0;
        size_t triangles = 0;
    };
    const Stats& LastStats() const { return stats_; }

    // How many rows of pixels are drawn together (see RenderRegion); the picture is the same for any.
    void SetBandRows(int rows) { bandRows_ = rows; }

private:
    struct Target;
    struct Quad;
    struct Command;
    struct Piece;
    static Quad ReadQuad(const ImDrawVert* corners, SDL_Texture* texture, const Pixels& pixels,
                         const SDL_Rect& clip);
    // Sorts the commands of `data` whose clip reaches into `region` into pieces, in drawing order.
    void Collect(const ImDrawData& data, const SDL_Rect& region);
    // Whether `piece` paints every pixel it touches opaque; Covers: and is large enough to leave out.
    bool Opaque(const Piece& piece) const;
    bool Covers(const Piece& piece) const;
    // Adds the pixels of `piece` inside `area` to the covers.
    void AddCover(const Piece& piece, const SDL_Rect& area);
    // Sets every pixel of `area` that no cover covers to `pixel`.
    void FillUncovered(Target& target, const SDL_Rect& area, uint32_t pixel);
    void RenderRegion(const ImDrawData& data, Target& target, const SDL_Rect& region, uint32_t background);
    void DrawQuad(Target& target, const Quad& quad, const Pixels& pixels, const ImDrawVert* corners);
    void FlushTriangles(SDL_Texture* texture, const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    PixelsOf pixelsOf_;
    std::vector<SDL_Vertex> triangles_;
    std::vector<int> columns_;  // texels of a copy's columns
    std::vector<SDL_Rect> covers_;
    std::vector<SDL_Rect> active_;
    std::vector<int> edges_;
    std::vector<Command> commands_;
    std::vector<Piece> pieces_;
    std::vector<std::vector<uint32_t>> bands_;  // the pieces that reach into each band, in drawing order
    int bandRows_ = 32;
    Stats stats_;
};
