#include "app/SurfaceRasterizer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct SurfaceRasterizer::Target {
    SDL_Surface* surface;
    SDL_Rect clip;  // in the surface, already inside it
    int rShift, gShift, bShift;
    uint32_t alphaBits;  // what a written pixel carries in its alpha channel (0 without one)
    uint32_t colorBits;  // the three colour channels of a pixel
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

// Blending works on the four bytes of a pixel at once, each in a 16-bit lane of a 64-bit word, so the
// channels need no unpacking whatever their order in the surface's format. The result is exactly
// (source * alpha + below * (255 - alpha) + 127) / 255 in every channel.
constexpr uint64_t Lanes = 0x00FF00FF00FF00FFull;

inline uint64_t Spread(uint32_t pixel) {
    uint64_t x = pixel;
    return (x | (x << 24)) & Lanes;
}

// `sourceTimesAlpha` (a spread source pixel times alpha) over `below`, with `keep` = 255 - alpha.
inline uint32_t Blend(uint64_t sourceTimesAlpha, uint32_t below, uint32_t keep) {
    uint64_t t = sourceTimesAlpha + Spread(below) * keep + 0x0080008000800080ull;
    t = ((t + ((t >> 8) & Lanes)) >> 8) & Lanes;
    return static_cast<uint32_t>(t | (t >> 24));
}

// Sets `count` pixels from `out` on to `pixel`. Plain stores, not SDL_FillRect: its streaming stores push
// the pixels out of the cache, and the glyphs drawn over them next would wait for memory.
inline void Fill(uint32_t* out, int count, uint32_t pixel) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), four);
    }
#endif
    for (; i < count; ++i)
        out[i] = pixel;
}

// `count` pixels at `out` get `source` (a pixel without its alpha bits) blended over them with the
// alphas `alphas[columns[i]]` (times `colorAlpha`), as Blend does; a clear alpha leaves the pixel as it
// is and an opaque one gives `source`. Four pixels at a time where the processor allows.
void BlendRun(uint32_t* out, int count, const uint8_t* alphas, const int* columns, uint32_t source,
              uint32_t colorAlpha, uint32_t colorBits, uint32_t alphaBits) {
    const uint32_t opaque = source | alphaBits;
    const uint64_t spread = Spread(source);
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i sourceLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    const __m128i keepBits = _mm_set1_epi32(static_cast<int>(colorBits));
    const __m128i setBits = _mm_set1_epi32(static_cast<int>(alphaBits));
    for (; i + 4 <= count; i += 4) {
        uint32_t a0 = alphas[columns[i]];
        uint32_t a1 = alphas[columns[i + 1]];
        uint32_t a2 = alphas[columns[i + 2]];
        uint32_t a3 = alphas[columns[i + 3]];
        if (colorAlpha != 255) {
            a0 = Times(a0, colorAlpha);
            a1 = Times(a1, colorAlpha);
            a2 = Times(a2, colorAlpha);
            a3 = Times(a3, colorAlpha);
        }
        const uint32_t four = a0 | a1 << 8 | a2 << 16 | a3 << 24;
        // Most of a glyph's texels are clear or opaque.
        if (four == 0) continue;
        if (four == 0xFFFFFFFFu) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = opaque;
            continue;
        }
        // Each pixel's alpha in its four 16-bit channel lanes.
        __m128i alpha32 =
            _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), zero);
        alpha32 = _mm_or_si128(alpha32, _mm_slli_epi32(alpha32, 16));
        const __m128i alphaLow = _mm_unpacklo_epi32(alpha32, alpha32);
        const __m128i alphaHigh = _mm_unpackhi_epi32(alpha32, alpha32);
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        auto mix = [&](__m128i belowLanes, __m128i alpha) {
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(sourceLanes, alpha),
                                      _mm_mullo_epi16(belowLanes, _mm_sub_epi16(full, alpha)));
            t = _mm_add_epi16(t, half);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(below, zero), alphaLow),
                                         mix(_mm_unpackhi_epi8(below, zero), alphaHigh));
        mixed = _mm_or_si128(_mm_and_si128(mixed, keepBits), setBits);
        // A clear texel leaves its pixel exactly as it was, alpha bits included.
        const __m128i clear = _mm_cmpeq_epi32(alpha32, zero);
        mixed = _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
#endif
    for (; i < count; ++i) {
        uint32_t alpha = alphas[columns[i]];
        if (colorAlpha != 255) alpha = Times(alpha, colorAlpha);
        if (alpha == 0) continue;
        out[i] = alpha == 255 ? opaque : (Blend(spread * alpha, out[i], 255 - alpha) & colorBits) | alphaBits;
    }
}

uint32_t* Row(SDL_Surface& surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface.pixels) +
                                       static_cast<ptrdiff_t>(y) * surface.pitch);
}

// The texel index a pixel centre at `pixel` samples, for a quad starting at `start` (pixels) whose texture
// starts at `startTexel` and advances `texelsPerPixel` a pixel. Computed from the pixel alone, so that a
// region drawn again samples exactly as the whole frame did.
inline int Texel(float startTexel, float start, float texelsPerPixel, int pixel, int count) {
    int texel = static_cast<int>(startTexel + (static_cast<float>(pixel) + 0.5f - start) * texelsPerPixel);
    return std::clamp(texel, 0, count - 1);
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
    const int rs = target.rShift;
    const int gs = target.gShift;
    const int bs = target.bShift;
    const uint32_t alphaBits = target.alphaBits;
    const uint32_t colorBits = target.colorBits;
    auto pack = [rs, gs, bs](uint32_t r, uint32_t g, uint32_t b) { return r << rs | g << gs | b << bs; };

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
        const uint32_t source = pack(color.r, color.g, color.b);
        if (color.a == 255) {
            for (int y = y0; y < y1; ++y)
                Fill(Row(surface, y) + x0, x1 - x0, source | alphaBits);
            return true;
        }
        const uint64_t over = Spread(source) * color.a;
        const uint32_t keep = 255 - color.a;
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = Row(surface, y);
            for (int x = x0; x < x1; ++x)
                out[x] = (Blend(over, out[x], keep) & colorBits) | alphaBits;
        }
        return true;
    }

    // A copy: each pixel takes the nearest texel at its centre, modulated by the colour.
    ++stats_.copies;
    const float width = static_cast<float>(pixels.width);
    const float height = static_cast<float>(pixels.height);
    const float texelsPerPixelX = (uvC.x - uvA.x) * width / (c.x - a.x);
    const float texelsPerPixelY = (uvC.y - uvA.y) * height / (c.y - a.y);
    columns_.resize(static_cast<size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x)
        columns_[static_cast<size_t>(x - x0)] =
            Texel(uvA.x * width, a.x, texelsPerPixelX, x, pixels.width) * 4;
    const int* columns = columns_.data();
    const int n = x1 - x0;
    const size_t rowBytes = static_cast<size_t>(pixels.width) * 4;

    if (pixels.white) {
        // Glyphs: the colour is the source everywhere, the texel only says how much of it.
        const uint32_t source = pack(color.r, color.g, color.b);
        for (int y = y0; y < y1; ++y) {
            const int ty = Texel(uvA.y * height, a.y, texelsPerPixelY, y, pixels.height);
            BlendRun(Row(surface, y) + x0, n, pixels.rgba + static_cast<size_t>(ty) * rowBytes + 3, columns,
                     source, color.a, colorBits, alphaBits);
        }
        return true;
    }

    const bool plain = color.r == 255 && color.g == 255 && color.b == 255;
    for (int y = y0; y < y1; ++y) {
        const int ty = Texel(uvA.y * height, a.y, texelsPerPixelY, y, pixels.height);
        const uint8_t* texels = pixels.rgba + static_cast<size_t>(ty) * rowBytes;
        uint32_t* out = Row(surface, y) + x0;
        for (int i = 0; i < n; ++i) {
            const uint8_t* texel = texels + columns[i];
            uint32_t alpha = color.a == 255 ? texel[3] : Times(texel[3], color.a);
            if (alpha == 0) continue;
            uint32_t r = texel[0];
            uint32_t g = texel[1];
            uint32_t b = texel[2];
            if (!plain) {
                r = Times(r, color.r);
                g = Times(g, color.g);
                b = Times(b, color.b);
            }
            const uint32_t source = pack(r, g, b);
            out[i] = alpha == 255
                         ? source | alphaBits
                         : (Blend(Spread(source) * alpha, out[i], 255 - alpha) & colorBits) | alphaBits;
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

void SurfaceRasterizer::RenderRegion(const ImDrawData& data, Target& target, const SDL_Rect& region,
                                     uint32_t background) {
    SDL_Surface& surface = *target.surface;
    for (int y = region.y; y < region.y + region.h; ++y)
        Fill(Row(surface, y) + region.x, region.w, background);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback != nullptr || command.ElemCount == 0) continue;
            int left = std::max(region.x, static_cast<int>(command.ClipRect.x - data.DisplayPos.x));
            int top = std::max(region.y, static_cast<int>(command.ClipRect.y - data.DisplayPos.y));
            int right =
                std::min(region.x + region.w, static_cast<int>(command.ClipRect.z - data.DisplayPos.x));
            int bottom =
                std::min(region.y + region.h, static_cast<int>(command.ClipRect.w - data.DisplayPos.y));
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
}

void SurfaceRasterizer::Render(const ImDrawData& data, SDL_Surface* surface, ImU32 background,
                               const std::vector<SDL_Rect>* regions) {
    stats_ = {};
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat& format = *surface->format;
    Target target{surface,
                  {},
                  format.Rshift,
                  format.Gshift,
                  format.Bshift,
                  format.Amask,
                  format.Rmask | format.Gmask | format.Bmask};
    Rgba clear = Unpack(background);
    uint32_t backgroundPixel =
        clear.r << format.Rshift | clear.g << format.Gshift | clear.b << format.Bshift | format.Amask;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (regions == nullptr) {
        RenderRegion(data, target, whole, backgroundPixel);
    } else {
        for (const SDL_Rect& region : *regions) {
            SDL_Rect inside;
            if (SDL_IntersectRect(&region, &whole, &inside) == SDL_TRUE)
                RenderRegion(data, target, inside, backgroundPixel);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_RenderSetClipRect(renderer_, nullptr);
}
