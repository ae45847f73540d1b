/*
 * Draws the engine's node tree through a Dear ImGui draw list of its own, without running ImGui
 * frames, and redraws as little as it can. Draw compares a key of all that affects the picture
 * with the last one, then marks the changed nodes and asks the damage tracker which regions
 * differ. Only the marks touching those regions become primitives, with the field's caret last.
 * The finished list goes either to the surface rasterizer, which can redraw parts, or to the SDL
 * renderer, which redraws everything. Fonts, textures and the list persist between calls, and the
 * caller's ImGui context is put back after each draw.
 */
#include "app/TreeRenderer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/FieldGeometry.h"
#include "app/FontAtlas.h"
#include "app/InputTranslator.h"
#include "app/PlaceholderTile.h"
#include "app/SurfaceRasterizer.h"
#include "app/TextureCache.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "engine/Utf8.h"

namespace {

// Tint scales the three colour channels and alpha only the fourth. Each product is clamped before
// it is scaled, so a tint above 1 saturates: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut
// to 255.
ImU32 Pack(const Color& color, float tint = 1, float alpha = 1) {
    auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    return IM_COL32(channel(color.r * tint), channel(color.g * tint), channel(color.b * tint),
                    channel(color.a * alpha));
}

// Half away from zero, as std::round, without a call into the maths library for every glyph.
float Round(float value) {
    // From 2^23 on every float is whole (and infinities and NaN stay as they are).
    if (!(std::fabs(value) < 8388608.0f)) return value;
    // The cast cuts towards zero, so the half is added away from it: 2.5 becomes 3.0 and then 3,
    // -2.5 becomes -3. The check above keeps the value within int32_t.
    return static_cast<float>(static_cast<int32_t>(value + (value < 0 ? -0.5f : 0.5f)));
}

}  // namespace

// All set-up runs with this object's own context current, because the ImGui calls and both
// backends work on the current one. A context that was current before is restored at the end;
// without one, this stays current.
TreeRenderer::TreeRenderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface)
    : renderer_(renderer), window_(window), surface_(surface) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of Dear ImGui's own is kept between runs: the game draws no ImGui windows.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    fonts_ = std::make_unique<FontAtlas>(*io.Fonts);
    // The list is used outside ImGui's frame, so it gets its own shared data. Setting the circle
    // error also fills the table of segment counts that round shapes read.
    shared_ = std::make_unique<ImDrawListSharedData>();
    shared_->SetCircleTessellationMaxError(ImGui::GetStyle().CircleTessellationMaxError);
    list_ = std::make_unique<ImDrawList>(shared_.get());
    data_ = std::make_unique<ImDrawData>();
    // Only for its hints (a click that focuses the window reaches the game too); its frame does not run,
    // as nothing reads Dear ImGui's input (SDL itself holds the pointer while a button is down).
    if (window_ != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(window_);
    // The backend also sets the vertex offset flag in the IO, which BeginList reads later.
    ImGui_ImplSDLRenderer_Init(renderer_);
    textures_ = std::make_unique<TextureCache>(renderer_);
    SDL_RendererInfo info{};
    // Only a software renderer shares its pixels with a surface that can be written directly. In
    // other cases rasterizer_ stays null and Draw takes the renderer's path.
    bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software && (window_ != nullptr || surface_ != nullptr)) {
        ImFontAtlas* atlas = io.Fonts;
        TextureCache* textures = textures_.get();
        rasterizer_ = std::make_unique<SurfaceRasterizer>(
            renderer_, [atlas, textures](SDL_Texture* texture, SurfaceRasterizer::Pixels& pixels) {
                // The atlas is asked at each lookup and nothing is copied out of it, as a bake
                // replaces both its texture and its pixels. The two captured pointers must outlive
                // the rasterizer.
                if (texture == static_cast<SDL_Texture*>(atlas->TexID)) {
                    pixels.rgba = reinterpret_cast<const uint8_t*>(atlas->TexPixelsRGBA32);
                    pixels.width = atlas->TexWidth;
                    pixels.height = atlas->TexHeight;
                    pixels.white = true;  // Dear ImGui makes the atlas's RGBA from its alpha
                    pixels.alpha = atlas->TexPixelsAlpha8;
                    return pixels.rgba != nullptr;
                }
                const unsigned char* rgba = nullptr;
                if (!textures->PixelsOf(texture, rgba, pixels.width, pixels.height, pixels.opaque))
                    return false;
                pixels.rgba = rgba;
                return true;
            });
    }
    if (previous != nullptr) ImGui::SetCurrentContext(previous);
}

// The order matters: the rasterizer's callback points at the texture cache, the draw data at the
// list, and the list at the shared data. The backends and the fonts, which use the context's IO
// and atlas, must go before the context itself.
TreeRenderer::~TreeRenderer() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    rasterizer_.reset();
    textures_.reset();
    data_.reset();
    list_.reset();
    shared_.reset();
    ImGui_ImplSDLRenderer_Shutdown();
    if (window_ != nullptr) ImGui_ImplSDL2_Shutdown();
    fonts_.reset();
    ImGui::DestroyContext(context_);
    // When the destroyed context was the current one, there is nothing valid to go back to.
    ImGui::SetCurrentContext(previous != context_ ? previous : nullptr);
}

// Gathers what a frame depends on, so that two equal keys mean the picture can be kept. Anything
// new that alters the drawing without raising the draw version has to be added here.
TreeRenderer::Key TreeRenderer::KeyOf(Engine& engine, const InputTranslator* input, double seconds, int width,
                                      int height, const SDL_Surface* surface) const {
    Key key;
    key.valid = true;
    key.drawVersion = engine.DrawVersion();
    key.hovered = engine.Hovered().Get();
    key.width = width;
    key.height = height;
    key.surface = surface;
    if (input != nullptr) {
        key.pressed = input->Pressed().Get();
        const FieldEditor& editor = input->Editor();
        const InputField* field = editor.Field().Get();
        // Time enters the key only through the caret's on or off state, and only for a focused
        // field. At 10.1 and 10.5 seconds the keys are equal; at 10.7 the caret is off and the key
        // differs. The 0.6 must match the one in DrawCaret.
        if (field != nullptr && field->IsActiveAndEnabled() && field->IsFocused()) {
            key.caretField = field;
            key.caret = editor.Caret();
            key.anchor = editor.Anchor();
            // The caret blinks about twice a second.
            key.caretShown = std::fmod(seconds, 1.0) < 0.6;
        }
    }
    return key;
}

// KeyOf always sets valid, so clearing it sets the stored key apart from any new one. The damage
// is forgotten as well, or the comparison could still find nothing to redraw.
void TreeRenderer::Invalidate() {
    lastKey_.valid = false;
    damage_.Forget();
}

// Goes further than Invalidate: with marksValid_ off, the next Draw lists the whole range of
// entries as changed instead of only what the walk reports.
void TreeRenderer::ForgetTree() {
    Invalidate();
    walkValid_ = false;
    marksValid_ = false;
}

// Replays the stored draw data into the surface without walking the tree. The data points into
// list_, whose buffers stand until the next BeginList. Returns false when there is no rasterizer,
// no usable surface or nothing drawn yet.
bool TreeRenderer::RefillLastFrame() {
    if (!rasterizer_) return false;
    SDL_Surface* surface = surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_);
    if (surface == nullptr || !SurfaceRasterizer::Supports(surface)) return false;
    if (!drawn_) return false;
    rasterizer_->Render(*data_, surface, Pack(Background));
    return true;
}

// Passes two gates before drawing: an equal key keeps the frame without touching the tree, and an
// empty comparison keeps it after the walk. The returned frame is a member, overwritten by the
// next call.
const TreeRenderer::Frame& TreeRenderer::Draw(Engine& engine, const InputTranslator* input, double seconds) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ++frames_;
    // Counts calls, kept frames included, so textures of dead sprites are also freed while the
    // picture stands still.
    if (frames_ % 600 == 0) textures_->Trim();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = nullptr;
    // The window's surface is asked for on each call because SDL replaces it when the window is
    // resized. The pointer is part of the key, so a different surface counts as a change.
    if (rasterizer_) surface = surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_);
    if (surface != nullptr && !SurfaceRasterizer::Supports(surface)) surface = nullptr;

    // Cleared before the key is compared, so a kept frame reports no regions and no work.
    frame_.regions.clear();
    stats_ = {};
    Key key = KeyOf(engine, input, seconds, width, height, surface);
    if (key == lastKey_) {
        frame_.outcome = Outcome::Kept;
    } else {
        lastKey_ = key;
        Prepare(engine, input);
        // The nodes' looks are read again only where the walk found a change: every setter that
        // changes one names its node to the engine. The fonts they need are asked for on the way.
        if (!marksValid_) changed_.assign(1, {0, entries_.size()});
        MarkNodes(key);
        marksValid_ = true;
        // Baking comes after the marking, which requests the fonts, and before any drawing, which
        // needs their final places in the atlas. The SDL texture is made anew, since the old one
        // holds the former atlas.
        if (fonts_->Bake()) {
            ImGui_ImplSDLRenderer_DestroyFontsTexture();
            ImGui_ImplSDLRenderer_CreateFontsTexture();
            damage_.Forget();  // every glyph may stand elsewhere in the atlas
        }
        const std::vector<SDL_Rect>& regions = damage_.Compare(width, height);
        // Without a surface the renderer redraws everything, however small the damage. With one, a
        // single region as large as the output counts as whole and skips the tests against
        // regions.
        const bool whole =
            surface == nullptr || (regions.size() == 1 && regions[0].w == width && regions[0].h == height);
        if (regions.empty()) {
            frame_.outcome = Outcome::Kept;
        } else {
            frame_.outcome = whole ? Outcome::Full : Outcome::Partial;
            // DrawMarked reads these regions back from the frame, so they must be set before it is
            // called.
            if (!whole) frame_.regions = regions;
            for (const SDL_Rect& region : regions)
                stats_.pixels += static_cast<long>(region.w) * region.h;
            // Replaces the sum where everything is redrawn anyway: on an 800 by 600 renderer
            // target a damaged 100 by 50 region costs 480000 pixels, not 5000.
            if (whole) stats_.pixels = static_cast<long>(width) * height;
            DrawMarked(engine, input, seconds, width, height, surface, whole);
        }
    }
    ImGui::SetCurrentContext(previous != nullptr ? previous : context_);
    return frame_;
}

void TreeRenderer::DrawMarked(Engine& engine, const InputTranslator* input, double seconds, int width,
                              int height, SDL_Surface* surface, bool whole) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_NewFrame();  // makes the font texture when there is none
    // The engine lays out in the renderer's pixels, so the lists are drawn in them too.
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // Must follow the two steps above: the list starts with the atlas's texture, which NewFrame
    // may just have made, and with a full-screen clip taken from the display size.
    ImDrawList& list = BeginList();

    // Only what overlaps the regions drawn again: the rest of the picture stays.
    const std::vector<SDL_Rect>& regions = frame_.regions;
    bool caret = false;
    clipped_ = false;
    for (const FrameDamage::Mark& mark : damage_.Last()) {
        if (!whole && !FrameDamage::Touches(mark.bounds, regions)) continue;
        // The caret has a mark but no entry, so its value must not index entries_. It is only
        // noted here and drawn after the loop, on top of the nodes.
        if (mark.entry == CaretEntry) {
            caret = true;
        } else {
            DrawNode(list, entries_[mark.entry]);
        }
    }
    // Takes off the clip the last node left, as DrawNode pops one only when the next differs.
    // DrawCaret then pushes its own.
    if (clipped_) list.PopClipRect();
    if (caret && input != nullptr) DrawCaret(list, engine, *input, seconds);

    const ImDrawData& data = EndList();
    if (surface != nullptr) {
        // Null regions make the rasterizer clear and draw the whole surface; otherwise pixels
        // outside the regions stay as they are.
        rasterizer_->Render(data, surface, Pack(Background), whole ? nullptr : &regions);
    } else {
        auto channel = [](float value) { return static_cast<Uint8>(std::lround(value * 255)); };
        SDL_SetRenderDrawColor(renderer_, channel(Background.r), channel(Background.g), channel(Background.b),
                               255);
        // The renderer path keeps nothing from the last frame, so the background is painted over
        // everything first.
        SDL_RenderClear(renderer_);
        ImGui_ImplSDLRenderer_RenderDrawData(const_cast<ImDrawData*>(&data));
    }
}

ImDrawList& TreeRenderer::BeginList() {
    // Set up as Dear ImGui's frame sets up its background list, from the atlas as it is now (a bake moves
    // its white pixel) and the style.
    const ImGuiIO& io = ImGui::GetIO();
    const ImGuiStyle& style = ImGui::GetStyle();
    ImDrawListSharedData& shared = *shared_;
    shared.TexUvWhitePixel = io.Fonts->TexUvWhitePixel;
    shared.TexUvLines = io.Fonts->TexUvLines;
    shared.ClipRectFullscreen = ImVec4(0, 0, io.DisplaySize.x, io.DisplaySize.y);
    shared.CurveTessellationTol = style.CurveTessellationTol;
    shared.InitialFlags = ImDrawListFlags_None;
    if (style.AntiAliasedLines) shared.InitialFlags |= ImDrawListFlags_AntiAliasedLines;
    if (style.AntiAliasedLinesUseTex && (io.Fonts->Flags & ImFontAtlasFlags_NoBakedLines) == 0)
        shared.InitialFlags |= ImDrawListFlags_AntiAliasedLinesUseTex;
    if (style.AntiAliasedFill) shared.InitialFlags |= ImDrawListFlags_AntiAliasedFill;
    // With vertex offsets a list can grow past the 65536 vertices that 16-bit indices reach.
    if ((io.BackendFlags & ImGuiBackendFlags_RendererHasVtxOffset) != 0)
        shared.InitialFlags |= ImDrawListFlags_AllowVtxOffset;
    ImDrawList& list = *list_;
    // The reset empties the buffers but keeps their memory. It also empties the texture and clip
    // stacks, so both need a base value before anything is added.
    list._ResetForNewFrame();
    list.PushTextureID(io.Fonts->TexID);
    list.PushClipRectFullScreen();
    return list;
}

const ImDrawData& TreeRenderer::EndList() {
    const ImGuiIO& io = ImGui::GetIO();
    ImDrawList& list = *list_;
    // Drops a trailing command that received no elements, such as one opened by the last texture
    // or clip change.
    list._PopUnusedDrawCmd();
    ImDrawData& data = *data_;
    data.Clear();
    data.Valid = true;
    // A list that holds no command draws nothing; the target is still cleared.
    const bool empty =
        list.CmdBuffer.Size == 0 || (list.CmdBuffer.Size == 1 && list.CmdBuffer[0].ElemCount == 0 &&
                                     list.CmdBuffer[0].UserCallback == nullptr);
    if (!empty) {
        // The draw data keeps the address of this array, so it has to be a member: RefillLastFrame
        // reads it after this call has returned.
        lists_[0] = &list;
        data.CmdLists = lists_;
        data.CmdListsCount = 1;
        data.TotalVtxCount = list.VtxBuffer.Size;
        data.TotalIdxCount = list.IdxBuffer.Size;
    }
    data.DisplayPos = ImVec2(0, 0);
    data.DisplaySize = io.DisplaySize;
    data.FramebufferScale = io.DisplayFramebufferScale;
    drawn_ = true;
    return data;
}

// Draws one entry as the first case that fits: text, sprite, placeholder for a missing picture, or
// plain rectangle. The clip it sets stays pushed for the next node.
void TreeRenderer::DrawNode(ImDrawList& list, Entry& entry) {
    const ::DrawItem& item = entry.item;
    if (!entry.shown || !entry.visible) return;
    const Look& look = entry.look;
    const Color& color = entry.color;
    // Most nodes share their clip with the one before: it is set only when it changes.
    if (!clipped_ || !(clip_ == item.clip)) {
        // The old clip is popped before the new one is pushed, so there is at most one node clip
        // on the stack. The false below means it replaces the clip under it instead of being cut
        // by it.
        if (clipped_) list.PopClipRect();
        list.PushClipRect(ImVec2(item.clip.x, item.clip.y),
                          ImVec2(item.clip.x + item.clip.width, item.clip.y + item.clip.height), false);
        clip_ = item.clip;
        clipped_ = true;
    }
    ImVec2 min(item.screen.x, item.screen.y);
    ImVec2 max(item.screen.x + item.screen.width, item.screen.y + item.screen.height);
    bool drew = false;
    // Bits 8 to 15 of the kind carry the alignment: 0x0305 gives 3.
    if (entry.drawn == Drawn::Text) {
        // Its lines as they were read for its mark (the text's own, which stand while the draw version
        // does), with its alignment from its kind: the text itself is not read again.
        if (entry.lines != nullptr)
            DrawText(list, item, *entry.lines, static_cast<TextAlignment>((entry.kind >> 8) & 0xFF),
                     look.alpha);
        drew = true;
    } else if (entry.sprite) {
        // The lookup is done once per entry and a null result is remembered too, so a sprite
        // without a texture goes straight to its placeholder on later draws.
        if (!entry.textureKnown) {
            entry.texture = textures_->Get(entry.sprite);
            entry.textureKnown = true;
        }
        if (entry.texture != nullptr) {
            // A fully transparent picture adds no vertices, yet still counts as drawn in the
            // statistics.
            if (color.a * look.alpha > 0) {
                list.AddImage(entry.texture, min, max, ImVec2(0, 0), ImVec2(1, 1),
                              Pack(color, look.tint, look.alpha));
            }
        } else {
            DrawPlaceholder(list, item.screen, entry.sprite->Name(), item.scale);
        }
        drew = true;
    } else if ((entry.kind & MissingPicture) != 0) {
        DrawPlaceholder(list, item.screen, static_cast<const Image&>(*entry.graphic).MissingSprite(),
                        item.scale);
        drew = true;
    } else if (entry.drawn == Drawn::Image && color.a * look.alpha > 0) {
        list.AddRectFilled(min, max, Pack(color, look.tint, look.alpha));
        drew = true;
    }
    if (drew) ++stats_.drawn;
}

// Places laid-out lines in the item's rectangle; layout sizes are unscaled and become pixels
// through the item's scale. With a height of 100, a layout of 20 at scale 2 and a vertical
// fraction of 0.5, the text starts (100 - 40) * 0.5 = 30 pixels down.
void TreeRenderer::DrawText(ImDrawList& list, const ::DrawItem& item, const TextLayout& layout,
                            TextAlignment alignment, float alpha) {
    float scale = item.scale;
    float horizontal = FieldGeometry::HorizontalFraction(alignment);
    float top = item.screen.y +
                (item.screen.height - layout.height * scale) * FieldGeometry::VerticalFraction(alignment);
    for (const TextLine& line : layout.lines) {
        float lineTop = top + line.top * scale;
        // Lines run downwards, so the first one below the clip ends the loop, while one above it
        // is only skipped.
        if (lineTop > item.clip.y + item.clip.height) break;
        if (lineTop + line.height * scale < item.clip.y) continue;
        // Each line is aligned by its own width, so centred lines of different lengths start at
        // different places.
        float left = item.screen.x + (item.screen.width - line.width * scale) * horizontal;
        float largest = 0;
        for (const PlacedRun& run : line.runs)
            largest = std::max(largest, run.size);
        for (const PlacedRun& run : line.runs) {
            if (run.text.empty() || run.color.a * alpha <= 0) continue;
            float pixels = run.size * scale;
            ImFont* font = fonts_->Get(run.bold, run.italic, pixels);
            if (font == nullptr) continue;
            // Smaller runs share the line's baseline with the largest one.
            float ascent = font->FontSize > 0 ? font->Ascent / font->FontSize : 0.8f;
            // Example with sizes 20 and 10, scale 2 and an ascent of 0.8: the small run moves down
            // 10 * 2 * 0.8 = 16 pixels. Its own ascent of 16 then ends at 32, where the large
            // run's baseline lies.
            float y = lineTop + (largest - run.size) * scale * ascent;
            DrawGlyphs(list, *font, pixels, left + run.x * scale, y, run.text, Pack(run.color, 1, alpha),
                       item.clip);
        }
    }
}

void TreeRenderer::DrawGlyphs(ImDrawList& list, const ImFont& font, float pixels, float x, float y,
                              const std::string& text, ImU32 color, const Rect& clip) {
    // Each glyph stands on a whole pixel, so that every copy of a letter looks the same, while the pen
    // moves by the exact advances the engine measured: the run stays as wide as laid out.
    float scale = font.FontSize > 0 ? pixels / font.FontSize : 1;
    float right = clip.x + clip.width;
    float bottom = clip.y + clip.height;
    float top = Round(y);
    // Returns before the texture is pushed, so there is nothing to pop.
    if (top > bottom || top + pixels < clip.y) return;
    list.PushTextureID(font.ContainerAtlas->TexID);
    // Room for a glyph per byte, a chunk at a time (a draw command holds at most 65536 vertices); what a
    // chunk did not use is given back.
    constexpr int Chunk = 256;
    int room = 0;
    for (size_t offset = 0; offset < text.size();) {
        char32_t code = Utf8::Decode(text, offset);
        if (code == '\n' || code == '\r') continue;
        // Code points above 0xFFFF do not fit the font's 16-bit characters and are shown as the
        // replacement character.
        const ImFontGlyph* glyph = font.FindGlyph(code <= 0xFFFF ? static_cast<ImWchar>(code) : 0xFFFD);
        if (glyph == nullptr) continue;
        // The pen moves rightwards, so the rest of the run lies outside too. Leaving by break
        // still reaches the code that returns unused room and pops the texture.
        if (x > right) break;
        if (glyph->Visible) {
            // Only the left edge is rounded and the width is added to it, so a letter keeps its
            // size wherever it lands: a pen at 10.3 with an offset of 0.4 starts at 11.
            float x0 = Round(x + glyph->X0 * scale);
            float x1 = x0 + (glyph->X1 - glyph->X0) * scale;
            if (x1 >= clip.x) {
                if (room == 0) {
                    // The offset is already past this glyph, hence the + 1. For "abc" at its first
                    // letter that is 3 - 1 + 1 = 3, enough because a character takes at least one
                    // byte.
                    room = static_cast<int>(std::min<size_t>(Chunk, text.size() - offset + 1));
                    // PrimRectUV writes without checking for space, so the room must be reserved
                    // first: 6 indices and 4 vertices a rectangle.
                    list.PrimReserve(6 * room, 4 * room);
                }
                float y0 = top + Round(glyph->Y0 * scale);
                float y1 = y0 + (glyph->Y1 - glyph->Y0) * scale;
                list.PrimRectUV(ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(glyph->U0, glyph->V0),
                                ImVec2(glyph->U1, glyph->V1), color);
                --room;
            }
        }
        // Invisible glyphs such as spaces, and those left of the clip, still move the pen.
        x += glyph->AdvanceX * scale;
    }
    if (room > 0) list.PrimUnreserve(6 * room, 4 * room);
    list.PopTextureID();
}

void TreeRenderer::DrawPlaceholder(ImDrawList& list, const Rect& area, const std::string& name, float scale) {
    ImVec2 min(area.x, area.y);
    ImVec2 max(area.x + area.width, area.y + area.height);
    Color ink = PlaceholderTile::InkFor(name);
    list.AddRectFilled(min, max, Pack(PlaceholderTile::FillFor(name)));
    // At least one pixel, so the frame does not vanish at small scales: 0.4 would round to 0.
    float border = std::max(1.0f, std::round(scale));
    ImU32 inkColor = Pack(ink);
    list.AddRectFilled(min, ImVec2(max.x, min.y + border), inkColor);
    list.AddRectFilled(ImVec2(min.x, max.y - border), max, inkColor);
    list.AddRectFilled(min, ImVec2(min.x + border, max.y), inkColor);
    list.AddRectFilled(ImVec2(max.x - border, min.y), max, inkColor);
    float pixels = PlaceholderLabelPixels(scale);
    ImFont* font = fonts_->Get(false, false, pixels);
    // A tile narrower or lower than the label's font size keeps only its fill and frame.
    if (font == nullptr || area.width < pixels || area.height < pixels) return;
    std::string label = PlaceholderTile::Label(name);
    // Here the clip is intersected with the node's own, so a long label stays inside both the tile
    // and what the node may show.
    list.PushClipRect(min, max, true);
    float pad = 2 * scale;
    DrawGlyphs(list, *font, pixels, min.x + pad, min.y + pad, label, Pack(ink), area);
    list.PopClipRect();
}

void TreeRenderer::DrawCaret(ImDrawList& list, Engine& engine, const InputTranslator& input, double seconds) {
    const FieldEditor& editor = input.Editor();
    const InputField* field = editor.Field().Get();
    if (field == nullptr || !field->IsActiveAndEnabled() || !field->IsFocused()) return;
    const Node* fieldNode = field->GetNode().Get();
    const ::DrawItem* shown = nullptr;
    // There is no early exit, so when several entries belong to the field's node the last one is
    // taken.
    for (const Entry& entry : entries_) {
        if (entry.item.node == fieldNode) shown = &entry.item;
    }
    if (shown == nullptr) return;
    FieldGeometry geometry = FieldGeometry::Of(engine, *field);
    if (!geometry.valid || geometry.edges.empty()) return;
    // Limits caret and selection to the visible part of the field, however far its text runs
    // beyond it.
    Rect clip = shown->clip.Intersect(shown->screen);
    if (Empty(clip)) return;
    list.PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.x + clip.width, clip.y + clip.height), false);
    // An index past the end gives the last edge: with 4 edges, 9 becomes 3. The list must not be
    // empty, which is checked above.
    auto edge = [&](size_t index) { return geometry.edges[std::min(index, geometry.edges.size() - 1)]; };
    if (editor.HasSelection()) {
        // The caret may stand on either side of the anchor, so the two are put in order first.
        float from = edge(std::min(editor.Caret(), editor.Anchor()));
        float to = edge(std::max(editor.Caret(), editor.Anchor()));
        list.AddRectFilled(ImVec2(from, geometry.top), ImVec2(to, geometry.top + geometry.height),
                           IM_COL32(51, 128, 230, 96));
    }
    // The caret blinks about twice a second.
    if (std::fmod(seconds, 1.0) < 0.6) {
        // Starting on a whole pixel with a whole width of at least 1 keeps the caret sharp.
        float x = std::floor(edge(editor.Caret()));
        float width = std::max(1.0f, std::round(shown->scale));
        Color color = field->textComponent ? field->textComponent->GetColor() : Color::Black();
        list.AddRectFilled(ImVec2(x, std::round(geometry.top)),
                           ImVec2(x + width, std::round(geometry.top + geometry.height)), Pack(color));
    }
    list.PopClipRect();
}
