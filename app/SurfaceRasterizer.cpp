#include "app/SurfaceRasterizer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

struct SurfaceRasterizer::Target {
    SDL_Surface* surface;
    SDL_Rect clip;  // in the surface, already inside it
    int rShift, gShift, bShift;
    uint32_t alphaBits;  // what a written pixel carries in its alpha channel (0 without one)
};

namespace {

struct Rgba {
    uint32_t r, g, b, a;
};

Rgba Unpack(ImU32 color) {
    return {(color >> IM_COL32_R_SHIFT) & 0xFF, (color >> IM_COL32_G_SHIFT) & 0xFF,
            (color >> IM_COL32_B_SHIFT) & 0xFF, (color >> IM_COL32_A_SHIFT) & 0xFF};
}

// The pixels whose centres lie in [from, to): the first and one past the last.
void Span(float from, float to, int low, int high, int& first, int& end) {
    first = std::max(low, static_cast<int>(std::ceil(from - 0.5f)));
    end = std::min(high, static_cast<int>(std::ceil(to - 0.5f)));
}

// x * y / 255, rounded, for bytes.
inline uint32_t Times(uint32_t x, uint32_t y) {
    uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// `source` over `below` with `alpha` (and `keep` = 255 - alpha), rounded, for bytes.
inline uint32_t Mix(uint32_t source, uint32_t below, uint32_t alpha, uint32_t keep) {
    return (source * alpha + below * keep + 127) / 255;
}

}  // namespace

bool SurfaceRasterizer::Supports(const SDL_Surface* surface) {
    if (surface == nullptr || surface->format == nullptr || surface->format->BytesPerPixel != 4) return false;
    const SDL_PixelFormat& f = *surface->format;
    return f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0 && f.Rmask != 0 && f.Gmask != 0 && f.Bmask != 0;
}

bool SurfaceRasterizer::DrawQuad(Target& target, SDL_Texture* texture, const Pixels& pixels,
                                 const ImDrawVert* v) {
    // Dear ImGui writes a rectangle as its corners a, b, c, d clockwise from the upper left.
    const ImVec2& a = v[0].pos;
    const ImVec2& c = v[2].pos;
    if (v[1].pos.x != c.x || v[1].pos.y != a.y || v[3].pos.x != a.x || v[3].pos.y != c.y) return false;
    if (v[0].col != v[1].col || v[0].col != v[2].col || v[0].col != v[3].col) return false;
    const ImVec2& uvA = v[0].uv;
    const ImVec2& uvC = v[2].uv;
    bool solid =
        texture == nullptr || (uvA.x == uvC.x && uvA.y == uvC.y && v[1].uv.x == uvA.x && v[3].uv.y == uvA.y);
    if (!solid && (v[1].uv.x != uvC.x || v[1].uv.y != uvA.y || v[3].uv.x != uvA.x || v[3].uv.y != uvC.y))
        return false;
    if (texture != nullptr && pixels.rgba == nullptr) return false;
    if (c.x <= a.x || c.y <= a.y) return true;

    Rgba color = Unpack(v[0].col);
    if (color.a == 0) return true;
    const SDL_Rect& clip = target.clip;
    int x0, x1, y0, y1;
    Span(a.x, c.x, clip.x, clip.x + clip.w, x0, x1);
    Span(a.y, c.y, clip.y, clip.y + clip.h, y0, y1);
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_Surface& surface = *target.surface;
    auto row = [&](int y) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                           static_cast<ptrdiff_t>(y) * surface.pitch);
    };
    const int rs = target.rShift;
    const int gs = target.gShift;
    const int bs = target.bShift;
    const uint32_t alphaBits = target.alphaBits;
    auto blend = [rs, gs, bs, alphaBits](uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b,
                                         uint32_t alpha) {
        uint32_t keep = 255 - alpha;
        uint32_t d = pixel;
        pixel = Mix(r, (d >> rs) & 0xFF, alpha, keep) << rs | Mix(g, (d >> gs) & 0xFF, alpha, keep) << gs |
                Mix(b, (d >> bs) & 0xFF, alpha, keep) << bs | alphaBits;
    };

    // No texture, or one texel of it (Dear ImGui's untextured shapes use its white texel): a fill.
    if (solid && texture != nullptr) {
        int tx = std::clamp(static_cast<int>(uvA.x * static_cast<float>(pixels.width)), 0, pixels.width - 1);
        int ty =
            std::clamp(static_cast<int>(uvA.y * static_cast<float>(pixels.height)), 0, pixels.height - 1);
        const uint8_t* texel =
            pixels.rgba +
            (static_cast<size_t>(ty) * static_cast<size_t>(pixels.width) + static_cast<size_t>(tx)) * 4;
        color = {Times(color.r, texel[0]), Times(color.g, texel[1]), Times(color.b, texel[2]),
                 Times(color.a, texel[3])};
    }
    if (solid) {
        ++stats_.fills;
        if (color.a == 0) return true;
        if (color.a == 255) {
            // Plain stores, not SDL_FillRect: its streaming stores push the pixels out of the cache, and
            // the glyphs drawn over them next would wait for memory.
            uint32_t pixel = color.r << rs | color.g << gs | color.b << bs | alphaBits;
            for (int y = y0; y < y1; ++y)
                std::fill(row(y) + x0, row(y) + x1, pixel);
            return true;
        }
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = row(y);
            for (int x = x0; x < x1; ++x)
                blend(out[x], color.r, color.g, color.b, color.a);
        }
        return true;
    }

    // A copy: each pixel takes the nearest texel at its centre, modulated by the colour.
    ++stats_.copies;
    float texelsPerPixelX = (uvC.x - uvA.x) * static_cast<float>(pixels.width) / (c.x - a.x);
    float texelsPerPixelY = (uvC.y - uvA.y) * static_cast<float>(pixels.height) / (c.y - a.y);
    float startU =
        uvA.x * static_cast<float>(pixels.width) + (static_cast<float>(x0) + 0.5f - a.x) * texelsPerPixelX;
    float startV =
        uvA.y * static_cast<float>(pixels.height) + (static_cast<float>(y0) + 0.5f - a.y) * texelsPerPixelY;
    columns_.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        int tx = static_cast<int>(startU + static_cast<float>(x - x0) * texelsPerPixelX);
        columns_[static_cast<size_t>(x - x0)] = std::clamp(tx, 0, pixels.width - 1) * 4;
    }
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255;
    const uint32_t width = static_cast<uint32_t>(pixels.width);
    for (int y = y0; y < y1; ++y) {
        int ty = std::clamp(static_cast<int>(startV + static_cast<float>(y - y0) * texelsPerPixelY), 0,
                            pixels.height - 1);
        const uint8_t* texels = pixels.rgba + static_cast<size_t>(ty) * width * 4;
        uint32_t* out = row(y) + x0;
        for (int i = 0, n = x1 - x0; i < n; ++i) {
            const uint8_t* texel = texels + columns_[static_cast<size_t>(i)];
            uint32_t alpha = color.a == 255 ? texel[3] : Times(texel[3], color.a);
            // Most texels of a glyph are clear or opaque: both are cheaper than a blend.
            if (alpha == 0) continue;
            uint32_t r = texel[0];
            uint32_t g = texel[1];
            uint32_t b = texel[2];
            if (!plain) {
                r = Times(r, color.r);
                g = Times(g, color.g);
                b = Times(b, color.b);
            }
            if (alpha == 255) {
                out[i] = r << rs | g << gs | b << bs | alphaBits;
            } else {
                blend(out[i], r, g, b, alpha);
            }
        }
    }
    return true;
}

void SurfaceRasterizer::FlushTriangles(SDL_Texture* texture, const SDL_Rect& clip) {
    if (triangles_.empty()) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderGeometry(renderer_, texture, triangles_.data(), static_cast<int>(triangles_.size()), nullptr,
                       0);
    // The renderer queues its drawing: it must be done before the next pixels are written here.
    SDL_RenderFlush(renderer_);
    stats_.triangles += triangles_.size() / 3;
    triangles_.clear();
}

void SurfaceRasterizer::Render(const ImDrawData& data, SDL_Surface* surface, ImU32 background) {
    stats_ = {};
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat& format = *surface->format;
    Target target{surface, {}, format.Rshift, format.Gshift, format.Bshift, format.Amask};
    Rgba clear = Unpack(background);
    uint32_t backgroundPixel =
        clear.r << format.Rshift | clear.g << format.Gshift | clear.b << format.Bshift | format.Amask;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        std::fill(row, row + surface->w, backgroundPixel);
    }
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr || command.ElemCount == 0) continue;
            int left = std::max(0, static_cast<int>(command.ClipRect.x - data.DisplayPos.x));
            int top = std::max(0, static_cast<int>(command.ClipRect.y - data.DisplayPos.y));
            int right = std::min(surface->w, static_cast<int>(command.ClipRect.z - data.DisplayPos.x));
            int bottom = std::min(surface->h, static_cast<int>(command.ClipRect.w - data.DisplayPos.y));
            if (right <= left || bottom <= top) continue;
            target.clip = {left, top, right - left, bottom - top};

            auto* texture = static_cast<SDL_Texture*>(command.GetTexID());
            Pixels pixels;
            if (texture != nullptr && !pixelsOf_(texture, pixels)) pixels = {};
            const ImDrawIdx* index = list.IdxBuffer.Data + command.IdxOffset;
            const ImDrawVert* base = list.VtxBuffer.Data + command.VtxOffset;
            unsigned int i = 0;
            while (i + 3 <= command.ElemCount) {
                // A quad is six indices a, a+1, a+2, a, a+2, a+3 over four vertices in a row.
                if (i + 6 <= command.ElemCount && index[i + 1] == index[i] + 1 &&
                    index[i + 2] == index[i] + 2 && index[i + 3] == index[i] &&
                    index[i + 4] == index[i] + 2 && index[i + 5] == index[i] + 3) {
                    // Triangles gathered so far go first, so that what is drawn keeps its order.
                    FlushTriangles(texture, target.clip);
                    if (DrawQuad(target, texture, pixels, base + index[i])) {
                        i += 6;
                        continue;
                    }
                }
                for (unsigned int k = 0; k < 3; ++k) {
                    const ImDrawVert& vertex = base[index[i + k]];
                    Rgba color = Unpack(vertex.col);
                    triangles_.push_back({{vertex.pos.x, vertex.pos.y},
                                          {static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                                           static_cast<Uint8>(color.b), static_cast<Uint8>(color.a)},
                                          {vertex.uv.x, vertex.uv.y}});
                }
                i += 3;
            }
            FlushTriangles(texture, target.clip);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_RenderSetClipRect(renderer_, nullptr);
}
