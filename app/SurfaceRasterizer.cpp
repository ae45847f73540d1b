#include "app/SurfaceRasterizer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct SurfaceRasterizer::Target {
    SDL_Surface* surface;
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

// std::ceil as an int, for values an int holds, without a call into the maths library for every quad.
inline int Ceil(float value) {
    const int truncated = static_cast<int>(value);
    return truncated + (static_cast<float>(truncated) < value ? 1 : 0);
}

// The pixels whose centres lie in [from, to): the first and one past the last.
void Span(float from, float to, int low, int high, int& first, int& end) {
    first = std::max(low, Ceil(from - 0.5f));
    end = std::min(high, Ceil(to - 0.5f));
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

// Where the coverage of a run of pixels comes from: pixel i takes the byte at row[columns[i] * stride].
// `contiguous`: the columns are consecutive texels.
struct Coverage {
    const uint8_t* row;
    const int* columns;
    int stride;
    bool contiguous;
};

// `count` pixels at `out` get `source` (a pixel without its alpha bits) blended over them with their
// coverage (times `colorAlpha`), as Blend does; a clear alpha leaves the pixel as it is and an opaque one
// gives `source`. Four pixels at a time where the processor allows; the last group of four may reach
// into the `spare` pixels after the run (still in the surface's row), which it leaves exactly as they are.
void BlendRun(uint32_t* out, int count, int spare, const Coverage& coverage, uint32_t source,
              uint32_t colorAlpha, uint32_t colorBits, uint32_t alphaBits) {
    const uint32_t opaque = source | alphaBits;
    auto alphaAt = [&](int i) -> uint32_t {
        return coverage.row[static_cast<ptrdiff_t>(coverage.columns[i]) * coverage.stride];
    };
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i sourceLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(source)), zero);
    const __m128i keepBits = _mm_set1_epi32(static_cast<int>(colorBits));
    const __m128i setBits = _mm_set1_epi32(static_cast<int>(alphaBits));
    const int reach = count + std::min(spare, 3);
    const uint8_t* first = coverage.row + static_cast<ptrdiff_t>(coverage.columns[0]) * coverage.stride;
    for (; i < count && i + 4 <= reach; i += 4) {
        uint32_t four = 0;
        if (coverage.contiguous && coverage.stride == 1 && i + 4 <= count) {
            std::memcpy(&four, first + i, 4);  // pixel k of the group in byte k
        } else if (coverage.contiguous) {
            for (int k = 0; k < 4 && i + k < count; ++k)
                four |= static_cast<uint32_t>(first[static_cast<ptrdiff_t>(i + k) * coverage.stride])
                        << (8 * k);
        } else {
            for (int k = 0; k < 4 && i + k < count; ++k)
                four |= alphaAt(i + k) << (8 * k);
        }
        // Most of a glyph's texels are clear or opaque.
        if (four == 0) continue;
        if (colorAlpha != 255) {
            uint32_t scaled = 0;
            for (int k = 0; k < 4; ++k)
                scaled |= Times((four >> (8 * k)) & 0xFF, colorAlpha) << (8 * k);
            four = scaled;
            if (four == 0) continue;
        }
        if (four == 0xFFFFFFFFu) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = opaque;
            continue;
        }
        // Each pixel's alpha in its four 16-bit channel lanes.
        __m128i alpha32 =
            _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), zero);
        const __m128i clear = _mm_cmpeq_epi32(alpha32, zero);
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
        // A clear texel (and a pixel past the run) stays exactly as it was, alpha bits included.
        mixed = _mm_or_si128(_mm_and_si128(clear, below), _mm_andnot_si128(clear, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), mixed);
    }
#endif
    const uint64_t spread = Spread(source);
    for (; i < count; ++i) {
        uint32_t alpha = alphaAt(i);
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

// One quad of the draw data as the loops here see it.
struct SurfaceRasterizer::Quad {
    bool drawn = false;                  // an axis-aligned rectangle of one colour, which the loops here draw
    bool solid = false;                  // a fill: no texture, or one texel of it
    Rgba color{};                        // the vertices' colour; for a fill, with its texel applied
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the pixels it covers inside the clip (none when x1 <= x0)
};

SurfaceRasterizer::Quad SurfaceRasterizer::ReadQuad(const ImDrawVert* v, SDL_Texture* texture,
                                                    const Pixels& pixels, const SDL_Rect& clip) {
    Quad quad;
    // Dear ImGui writes a rectangle as its corners a, b, c, d clockwise from the upper left.
    const ImVec2& a = v[0].pos;
    const ImVec2& c = v[2].pos;
    if (v[1].pos.x != c.x || v[1].pos.y != a.y || v[3].pos.x != a.x || v[3].pos.y != c.y) return quad;
    if (v[0].col != v[1].col || v[0].col != v[2].col || v[0].col != v[3].col) return quad;
    const ImVec2& uvA = v[0].uv;
    const ImVec2& uvC = v[2].uv;
    quad.solid =
        texture == nullptr || (uvA.x == uvC.x && uvA.y == uvC.y && v[1].uv.x == uvA.x && v[3].uv.y == uvA.y);
    if (!quad.solid && (v[1].uv.x != uvC.x || v[1].uv.y != uvA.y || v[3].uv.x != uvA.x || v[3].uv.y != uvC.y))
        return quad;
    if (texture != nullptr && pixels.rgba == nullptr) return quad;
    quad.drawn = true;
    quad.color = Unpack(v[0].col);
    if (c.x <= a.x || c.y <= a.y || quad.color.a == 0) return quad;
    // Dear ImGui's untextured shapes use a white texel of its atlas.
    if (quad.solid && texture != nullptr) {
        int tx = std::clamp(static_cast<int>(uvA.x * static_cast<float>(pixels.width)), 0, pixels.width - 1);
        int ty =
            std::clamp(static_cast<int>(uvA.y * static_cast<float>(pixels.height)), 0, pixels.height - 1);
        const uint8_t* texel =
            pixels.rgba +
            (static_cast<size_t>(ty) * static_cast<size_t>(pixels.width) + static_cast<size_t>(tx)) * 4;
        quad.color = {Times(quad.color.r, texel[0]), Times(quad.color.g, texel[1]),
                      Times(quad.color.b, texel[2]), Times(quad.color.a, texel[3])};
        if (quad.color.a == 0) return quad;
    }
    Span(a.x, c.x, clip.x, clip.x + clip.w, quad.x0, quad.x1);
    Span(a.y, c.y, clip.y, clip.y + clip.h, quad.y0, quad.y1);
    if (quad.y1 <= quad.y0) quad.x1 = quad.x0;
    return quad;
}

// What one command of the draw data draws with, its clip inside the region being drawn.
struct SurfaceRasterizer::Command {
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    Pixels pixels;
    const ImDrawIdx* index = nullptr;
    const ImDrawVert* vertices = nullptr;
};

// A quad the loops here draw (`quad.drawn`), or a run of triangles for the renderer: the indices
// [first, end) of its command, and the rows [y0, y1) it may touch.
struct SurfaceRasterizer::Piece {
    uint32_t command = 0;
    uint32_t first = 0;
    uint32_t end = 0;
    int y0 = 0;
    int y1 = 0;
    Quad quad;
};

SurfaceRasterizer::SurfaceRasterizer(SDL_Renderer* renderer, PixelsOf pixelsOf)
    : renderer_(renderer), pixelsOf_(std::move(pixelsOf)) {}

SurfaceRasterizer::~SurfaceRasterizer() = default;

void SurfaceRasterizer::DrawQuad(Target& target, const Quad& quad, const Pixels& pixels,
                                 const ImDrawVert* v) {
    const int x0 = quad.x0;
    const int x1 = quad.x1;
    const int y0 = quad.y0;
    const int y1 = quad.y1;
    const ImVec2& a = v[0].pos;
    const ImVec2& c = v[2].pos;
    const ImVec2& uvA = v[0].uv;
    const ImVec2& uvC = v[2].uv;
    Rgba color = quad.color;
    SDL_Surface& surface = *target.surface;
    const int rs = target.rShift;
    const int gs = target.gShift;
    const int bs = target.bShift;
    const uint32_t alphaBits = target.alphaBits;
    const uint32_t colorBits = target.colorBits;
    auto pack = [rs, gs, bs](uint32_t r, uint32_t g, uint32_t b) { return r << rs | g << gs | b << bs; };

    if (quad.solid) {
        const uint32_t source = pack(color.r, color.g, color.b);
        if (color.a == 255) {
            for (int y = y0; y < y1; ++y)
                Fill(Row(surface, y) + x0, x1 - x0, source | alphaBits);
            return;
        }
        const uint64_t over = Spread(source) * color.a;
        const uint32_t keep = 255 - color.a;
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = Row(surface, y);
            for (int x = x0; x < x1; ++x)
                out[x] = (Blend(over, out[x], keep) & colorBits) | alphaBits;
        }
        return;
    }

    // A copy: each pixel takes the nearest texel at its centre, modulated by the colour.
    const float width = static_cast<float>(pixels.width);
    const float height = static_cast<float>(pixels.height);
    const float texelsPerPixelX = (uvC.x - uvA.x) * width / (c.x - a.x);
    const float texelsPerPixelY = (uvC.y - uvA.y) * height / (c.y - a.y);
    columns_.resize(static_cast<size_t>(x1 - x0));
    bool contiguous = true;  // one texel a pixel, as glyphs drawn at their baked size
    for (int x = x0; x < x1; ++x) {
        int column = Texel(uvA.x * width, a.x, texelsPerPixelX, x, pixels.width);
        if (x > x0 && column != columns_[static_cast<size_t>(x - x0 - 1)] + 1) contiguous = false;
        columns_[static_cast<size_t>(x - x0)] = column;
    }
    const int* columns = columns_.data();
    const int n = x1 - x0;
    const size_t rowBytes = static_cast<size_t>(pixels.width) * 4;

    if (pixels.white) {
        // Glyphs: the colour is the source everywhere, the texel only says how much of it.
        const uint32_t source = pack(color.r, color.g, color.b);
        const int stride = pixels.alpha != nullptr ? 1 : 4;
        const uint8_t* plane = pixels.alpha != nullptr ? pixels.alpha : pixels.rgba + 3;
        const size_t planeRow = static_cast<size_t>(pixels.width) * static_cast<size_t>(stride);
        const int spare = surface.w - x1;
        for (int y = y0; y < y1; ++y) {
            const int ty = Texel(uvA.y * height, a.y, texelsPerPixelY, y, pixels.height);
            const Coverage coverage{plane + static_cast<size_t>(ty) * planeRow, columns, stride, contiguous};
            BlendRun(Row(surface, y) + x0, n, spare, coverage, source, color.a, colorBits, alphaBits);
        }
        return;
    }

    const bool plain = color.r == 255 && color.g == 255 && color.b == 255;
    for (int y = y0; y < y1; ++y) {
        const int ty = Texel(uvA.y * height, a.y, texelsPerPixelY, y, pixels.height);
        const uint8_t* texels = pixels.rgba + static_cast<size_t>(ty) * rowBytes;
        uint32_t* out = Row(surface, y) + x0;
        for (int i = 0; i < n; ++i) {
            const uint8_t* texel = texels + static_cast<ptrdiff_t>(columns[i]) * 4;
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
}

void SurfaceRasterizer::FlushTriangles(SDL_Texture* texture, const SDL_Rect& clip) {
    if (triangles_.empty()) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_RenderGeometry(renderer_, texture, triangles_.data(), static_cast<int>(triangles_.size()), nullptr,
                       0);
    // The renderer queues its drawing: it must be done before the next pixels are written here.
    SDL_RenderFlush(renderer_);
    triangles_.clear();
}

namespace {

// Six indices a, a+1, a+2, a, a+2, a+3 over four vertices in a row: one of Dear ImGui's rectangles.
inline bool IsQuad(const ImDrawIdx* index) {
    return index[1] == index[0] + 1 && index[2] == index[0] + 2 && index[3] == index[0] &&
           index[4] == index[0] + 2 && index[5] == index[0] + 3;
}

}  // namespace

void SurfaceRasterizer::Collect(const ImDrawData& data, const SDL_Rect& region) {
    commands_.clear();
    pieces_.clear();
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
            Command drawn;
            drawn.clip = {left, top, right - left, bottom - top};
            drawn.texture = static_cast<SDL_Texture*>(command.GetTexID());
            if (drawn.texture != nullptr && !pixelsOf_(drawn.texture, drawn.pixels)) drawn.pixels = {};
            drawn.index = list.IdxBuffer.Data + command.IdxOffset;
            drawn.vertices = list.VtxBuffer.Data + command.VtxOffset;
            const auto which = static_cast<uint32_t>(commands_.size());
            commands_.push_back(drawn);
            const ImDrawIdx* index = drawn.index;
            const unsigned int count = command.ElemCount;
            unsigned int i = 0;
            while (i + 3 <= count) {
                if (i + 6 <= count && IsQuad(index + i)) {
                    const ImDrawVert* v = drawn.vertices + index[i];
                    const Quad quad = ReadQuad(v, drawn.texture, drawn.pixels, drawn.clip);
                    if (quad.drawn) {
                        if (quad.x1 > quad.x0) {
                            pieces_.push_back({which, i, i + 6, quad.y0, quad.y1, quad});
                            ++(quad.solid ? stats_.fills : stats_.copies);
                        }
                        i += 6;
                        continue;
                    }
                }
                // A triangle for the renderer: it joins the triangles just before it in the same command.
                float low = drawn.vertices[index[i]].pos.y;
                float high = low;
                for (unsigned int k = 1; k < 3; ++k) {
                    low = std::min(low, drawn.vertices[index[i + k]].pos.y);
                    high = std::max(high, drawn.vertices[index[i + k]].pos.y);
                }
                const int y0 = std::max(top, static_cast<int>(std::floor(low)) - 1);
                const int y1 = std::min(bottom, static_cast<int>(std::ceil(high)) + 1);
                Piece* last = pieces_.empty() ? nullptr : &pieces_.back();
                if (last != nullptr && last->command == which && !last->quad.drawn && last->end == i) {
                    last->end = i + 3;
                    last->y0 = std::min(last->y0, y0);
                    last->y1 = std::max(last->y1, y1);
                } else {
                    pieces_.push_back({which, i, i + 3, y0, y1, Quad{}});
                }
                stats_.triangles += 1;
                i += 3;
            }
        }
    }
}

// The fewest pixels an opaque quad must cover to be left out of the pixels under it.
constexpr int MinimumCover = 1024;
// How many pieces after a large opaque fill are looked at for what covers it.
constexpr size_t Lookahead = 32;

bool SurfaceRasterizer::Opaque(const Piece& piece) const {
    // A pixel that such a quad paints ends up as that quad (and what is drawn over it) made it, whatever
    // was there before.
    const Quad& quad = piece.quad;
    return quad.drawn && quad.color.a == 255 && (quad.solid || commands_[piece.command].pixels.opaque);
}

bool SurfaceRasterizer::Covers(const Piece& piece) const {
    if (!Opaque(piece)) return false;
    const Quad& quad = piece.quad;
    // Small quads (icons, buttons, bars) mostly stand on bigger ones, and each cover makes the sweep
    // dearer: the few pixels they alone cover are filled for nothing, which is cheaper.
    return (quad.x1 - quad.x0) * (quad.y1 - quad.y0) >= MinimumCover;
}

void SurfaceRasterizer::AddCover(const Piece& piece, const SDL_Rect& area) {
    const Quad& quad = piece.quad;
    const int x0 = std::max(area.x, quad.x0);
    const int x1 = std::min(area.x + area.w, quad.x1);
    const int y0 = std::max(area.y, quad.y0);
    const int y1 = std::min(area.y + area.h, quad.y1);
    if (x1 > x0 && y1 > y0) covers_.push_back({x0, y0, x1 - x0, y1 - y0});
}

void SurfaceRasterizer::FillUncovered(Target& target, const SDL_Rect& area, uint32_t pixel) {
    // The covers (covers_, inside `area`) are left as they are; every other pixel of `area` is set.
    SDL_Surface& surface = *target.surface;
    const int top = area.y;
    const int bottom = area.y + area.h;
    if (covers_.empty()) {
        for (int y = top; y < bottom; ++y)
            Fill(Row(surface, y) + area.x, area.w, pixel);
        return;
    }
    // Bands of rows between the covers' top and bottom edges: in a band the same covers cover every row.
    std::sort(covers_.begin(), covers_.end(), [](const SDL_Rect& l, const SDL_Rect& r) { return l.y < r.y; });
    edges_.clear();
    edges_.push_back(top);
    edges_.push_back(bottom);
    for (const SDL_Rect& cover : covers_) {
        edges_.push_back(cover.y);
        edges_.push_back(cover.y + cover.h);
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    size_t next = 0;
    active_.clear();
    for (size_t e = 0; e + 1 < edges_.size(); ++e) {
        const int from = edges_[e];
        const int to = edges_[e + 1];
        while (next < covers_.size() && covers_[next].y <= from)
            active_.push_back(covers_[next++]);
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [from](const SDL_Rect& cover) { return cover.y + cover.h <= from; }),
                      active_.end());
        std::sort(active_.begin(), active_.end(),
                  [](const SDL_Rect& l, const SDL_Rect& r) { return l.x < r.x; });
        int x = area.x;
        auto fill = [&](int left, int right) {
            if (right <= left) return;
            for (int y = from; y < to; ++y)
                Fill(Row(surface, y) + left, right - left, pixel);
        };
        for (const SDL_Rect& cover : active_) {
            fill(x, cover.x);
            x = std::max(x, cover.x + cover.w);
        }
        fill(x, area.x + area.w);
    }
}

void SurfaceRasterizer::RenderRegion(const ImDrawData& data, Target& target, const SDL_Rect& region,
                                     uint32_t background) {
    Collect(data, region);
    // The region is drawn a band of rows at a time, each band whole before the next: its pixels stay in
    // the processor's cache while the quads over them are filled and blended, instead of going out to
    // memory and back for every layer. Every pixel comes out as drawing the region at once makes it.
    const int rows = std::max(1, bandRows_);
    const size_t bands = static_cast<size_t>((region.h + rows - 1) / rows);
    if (bands_.size() < bands) bands_.resize(bands);
    for (size_t b = 0; b < bands; ++b)
        bands_[b].clear();
    for (size_t p = 0; p < pieces_.size(); ++p) {
        const Piece& piece = pieces_[p];
        if (piece.y1 <= piece.y0) continue;
        const int first = (piece.y0 - region.y) / rows;
        const int last = (piece.y1 - 1 - region.y) / rows;
        for (int b = first; b <= last; ++b)
            bands_[static_cast<size_t>(b)].push_back(static_cast<uint32_t>(p));
    }
    for (size_t b = 0; b < bands; ++b) {
        const int top = region.y + static_cast<int>(b) * rows;
        const SDL_Rect band{region.x, top, region.w, std::min(rows, region.y + region.h - top)};
        const std::vector<uint32_t>& inBand = bands_[b];
        covers_.clear();
        for (uint32_t p : inBand) {
            if (Covers(pieces_[p])) AddCover(pieces_[p], band);
        }
        FillUncovered(target, band, background);
        for (size_t k = 0; k < inBand.size(); ++k) {
            const Piece& piece = pieces_[inBand[k]];
            const Command& command = commands_[piece.command];
            if (piece.quad.drawn) {
                Quad quad = piece.quad;
                quad.y0 = std::max(quad.y0, band.y);
                quad.y1 = std::min(quad.y1, band.y + band.h);
                if (quad.y1 <= quad.y0) continue;
                // A large opaque fill leaves out what the opaque quads drawn soon after it paint over (a
                // row's icon, bar and button): those come right after it in the tree.
                if (quad.solid && Covers(piece)) {
                    const SDL_Rect area{quad.x0, quad.y0, quad.x1 - quad.x0, quad.y1 - quad.y0};
                    covers_.clear();
                    for (size_t later = k + 1; later < std::min(inBand.size(), k + 1 + Lookahead); ++later) {
                        const Piece& above = pieces_[inBand[later]];
                        if (Opaque(above)) AddCover(above, area);
                    }
                    if (!covers_.empty()) {
                        const Rgba& c = quad.color;
                        FillUncovered(target, area,
                                      c.r << target.rShift | c.g << target.gShift | c.b << target.bShift |
                                          target.alphaBits);
                        continue;
                    }
                }
                DrawQuad(target, quad, command.pixels, command.vertices + command.index[piece.first]);
                continue;
            }
            for (uint32_t i = piece.first; i < piece.end; ++i) {
                const ImDrawVert& vertex = command.vertices[command.index[i]];
                Rgba color = Unpack(vertex.col);
                triangles_.push_back({{vertex.pos.x, vertex.pos.y},
                                      {static_cast<Uint8>(color.r), static_cast<Uint8>(color.g),
                                       static_cast<Uint8>(color.b), static_cast<Uint8>(color.a)},
                                      {vertex.uv.x, vertex.uv.y}});
            }
            SDL_Rect clip;
            if (SDL_IntersectRect(&command.clip, &band, &clip) == SDL_TRUE) {
                FlushTriangles(command.texture, clip);
            } else {
                triangles_.clear();
            }
        }
    }
}

void SurfaceRasterizer::Render(const ImDrawData& data, SDL_Surface* surface, ImU32 background,
                               const std::vector<SDL_Rect>* regions) {
    stats_ = {};
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat& format = *surface->format;
    Target target{surface,       format.Rshift, format.Gshift,
                  format.Bshift, format.Amask,  format.Rmask | format.Gmask | format.Bmask};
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
