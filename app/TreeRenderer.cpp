#include "app/TreeRenderer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "app/FieldGeometry.h"
#include "app/FontAtlas.h"
#include "app/InputTranslator.h"
#include "app/PlaceholderTile.h"
#include "app/SurfaceRasterizer.h"
#include "app/TextureCache.h"
#include "app/Utf8.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "engine/Toggle.h"

namespace {

ImU32 Pack(const Color& color, float tint = 1, float alpha = 1) {
    auto channel = [](float value) { return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    return IM_COL32(channel(color.r * tint), channel(color.g * tint), channel(color.b * tint),
                    channel(color.a * alpha));
}

// The size of a placeholder tile's label at a canvas scale.
float PlaceholderLabelPixels(float scale) {
    return std::max(8.0f, 10 * scale);
}

// Half away from zero, as std::round, without a call into the maths library for every glyph.
float Round(float value) {
    // From 2^23 on every float is whole (and infinities and NaN stay as they are).
    if (!(std::fabs(value) < 8388608.0f)) return value;
    return static_cast<float>(static_cast<int32_t>(value + (value < 0 ? -0.5f : 0.5f)));
}

bool Empty(const Rect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

// The pixels a fill of `rect` covers as the surface rasterizer fills them, those whose centres lie inside
// it (none: all zero).
Rect CoveredPixels(const Rect& rect) {
    if (!(rect.width > 0 && rect.height > 0)) return {};
    float left = std::ceil(rect.x - 0.5f);
    float right = std::ceil(rect.x + rect.width - 0.5f);
    float top = std::ceil(rect.y - 0.5f);
    float bottom = std::ceil(rect.y + rect.height - 0.5f);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// The bit of a mark's kind that tells an image showing the placeholder of a missing picture.
constexpr uint32_t MissingPicture = 1u << 16;

// What a component's type is to the drawing, found with dynamic_cast once per type: casting every
// component of every node in every frame costs more than drawing them.
struct TypeKinds {
    TreeRenderer::Drawn drawn = TreeRenderer::Drawn::Nothing;
    TreeRenderer::Widget widget = TreeRenderer::Widget::None;
};

const TypeKinds& KindsOf(const Component& component) {
    static std::unordered_map<const std::type_info*, TypeKinds> known;
    const std::type_info* type = &typeid(component);
    auto found = known.find(type);
    if (found != known.end()) return found->second;
    TypeKinds kinds;
    const Component* c = &component;
    using Drawn = TreeRenderer::Drawn;
    using Widget = TreeRenderer::Widget;
    if (dynamic_cast<const Text*>(c)) kinds.drawn = Drawn::Text;
    if (dynamic_cast<const Image*>(c)) kinds.drawn = Drawn::Image;
    if (dynamic_cast<const TextureImage*>(c)) kinds.drawn = Drawn::Texture;
    if (dynamic_cast<const Button*>(c)) kinds.widget = Widget::Button;
    if (dynamic_cast<const Toggle*>(c)) kinds.widget = Widget::Toggle;
    if (dynamic_cast<const InputField*>(c)) kinds.widget = Widget::Field;
    if (dynamic_cast<const Slider*>(c)) kinds.widget = Widget::Slider;
    if (dynamic_cast<const Scrollbar*>(c)) kinds.widget = Widget::Scrollbar;
    return known.emplace(type, kinds).first->second;
}

// Whether the widget `component` (of kind `widget`), active and enabled, can be used now.
bool Interactable(const Component& component, TreeRenderer::Widget widget) {
    switch (widget) {
        case TreeRenderer::Widget::Button:
            return static_cast<const Button&>(component).Interactable();
        case TreeRenderer::Widget::Toggle:
            return static_cast<const Toggle&>(component).Interactable();
        case TreeRenderer::Widget::Field:
            return static_cast<const InputField&>(component).Interactable();
        case TreeRenderer::Widget::Slider:
            return static_cast<const Slider&>(component).Interactable();
        default:
            return true;
    }
}

}  // namespace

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
    shared_ = std::make_unique<ImDrawListSharedData>();
    shared_->SetCircleTessellationMaxError(ImGui::GetStyle().CircleTessellationMaxError);
    list_ = std::make_unique<ImDrawList>(shared_.get());
    data_ = std::make_unique<ImDrawData>();
    // Only for its hints (a click that focuses the window reaches the game too); its frame does not run,
    // as nothing reads Dear ImGui's input (SDL itself holds the pointer while a button is down).
    if (window_ != nullptr) ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    textures_ = std::make_unique<TextureCache>(renderer_);
    SDL_RendererInfo info{};
    bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (software && (window_ != nullptr || surface_ != nullptr)) {
        ImFontAtlas* atlas = io.Fonts;
        TextureCache* textures = textures_.get();
        rasterizer_ = std::make_unique<SurfaceRasterizer>(
            renderer_, [atlas, textures](SDL_Texture* texture, SurfaceRasterizer::Pixels& pixels) {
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
    ImGui::SetCurrentContext(previous != context_ ? previous : nullptr);
}

TreeRenderer::Look TreeRenderer::LookOf(const Entry& entry) const {
    const Node* node = entry.item.node;
    if (!targetLooks_.empty()) {
        auto target = targetLooks_.find(node);
        if (target != targetLooks_.end()) return target->second;
    }
    if (entry.widget == nullptr) return {};
    if (!entry.usable) return {0.78f, 0.5f};
    bool hovered = std::find(hovered_.begin(), hovered_.end(), node) != hovered_.end();
    if (pressed_ == node) return {hovered ? 0.72f : 0.9f, 1};
    if (hovered) return {0.88f, 1};
    return {};
}

void TreeRenderer::Walk(Engine& engine) {
    // While the tree is as it was, the walk meets the same nodes in the same order and only their places
    // may have changed; what each node draws is sorted out again only when the tree changed.
    size_t index = 0;
    bool same = entriesTree_ == engine.TreeVersion() && entriesValid_;
    if (!same) entries_.clear();
    engine.Walk([&](const ::DrawItem& item) {
        if (same && index < entries_.size() && entries_[index].item.node == item.node) {
            entries_[index++].item = item;
            return;
        }
        if (same) {
            entries_.resize(index);
            same = false;
        }
        Entry entry;
        entry.item = item;
        entry.graphic = item.node->GraphicRaw();
        if (entry.graphic != nullptr) entry.drawn = KindsOf(*entry.graphic).drawn;
        entry.shown = entry.drawn != Drawn::Nothing && entry.graphic->IsActiveAndEnabled();
        for (const auto& component : item.node->ComponentList()) {
            const TypeKinds& kinds = KindsOf(*component);
            if (kinds.widget != Widget::None && entry.widget == nullptr) {
                entry.widget = component.get();
                entry.widgetKind = kinds.widget;
                entry.widgetActive = component->IsActiveAndEnabled();
            }
        }
        entries_.push_back(entry);
        ++index;
    });
    entries_.resize(index);
    if (!same || entriesTree_ != engine.TreeVersion() || !entriesValid_ ||
        indices_.size() != entries_.size()) {
        indices_.clear();
        indices_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i)
            indices_.emplace(entries_[i].item.node, i);
    }
    entriesTree_ = engine.TreeVersion();
    entriesValid_ = true;
    changed_.assign(1, {0, entries_.size()});
}

bool TreeRenderer::WalkChanged(Engine& engine) {
    // What changed since the last walk lies in the subtrees of the nodes the engine names: a node's own
    // look or place, and the places of the nodes below it (a slider's fill or a new text moves nothing
    // beside it). Only those subtrees are walked again; the engine's layout has named every node it moved.
    if (!engine.DrawChangesSince(walkVersion_, named_)) return false;
    starts_.clear();
    for (ObjectId id : named_) {
        const auto* node = static_cast<const Node*>(Object::Lookup(id));
        if (node == nullptr) continue;  // gone: the tree changed, or it was never drawn
        auto found = indices_.find(node);
        if (found != indices_.end()) {
            starts_.push_back(found->second);
        } else if (node->ActiveInTree()) {
            return false;  // drawn where the last walk did not see it
        }
    }
    std::sort(starts_.begin(), starts_.end());
    starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
    changed_.clear();
    for (size_t start : starts_) {
        if (!changed_.empty() && start < changed_.back().second) continue;  // below one walked already
        const int depth = entries_[start].item.depth;
        size_t end = start + 1;
        while (end < entries_.size() && entries_[end].item.depth > depth)
            ++end;
        size_t at = start;
        bool same = true;
        bool walked = engine.WalkSubtree(*entries_[start].item.node, [&](const ::DrawItem& item) {
            if (!same || at >= end || entries_[at].item.node != item.node) {
                same = false;
                return;
            }
            entries_[at++].item = item;
        });
        if (!walked || !same || at != end) return false;
        changed_.push_back({start, end});
    }
    return true;
}

bool TreeRenderer::Prepare(Engine& engine, const InputTranslator* input) {
    // Nothing the walk finds (the nodes, their order, places, clips and scale) changes while the engine's
    // DrawVersion stands still: the last walk still holds, and only the pointer's looks may have changed.
    engine.UpdateLayout();
    const uint64_t version = engine.DrawVersion();
    const bool walk = !walkValid_ || walkVersion_ != version || entriesTree_ != engine.TreeVersion();
    changed_.clear();
    if (walk) {
        const bool tree = !entriesValid_ || entriesTree_ != engine.TreeVersion();
        if (tree || !walkValid_ || !WalkChanged(engine)) Walk(engine);
    }
    // A walk that laid the tree out may have moved the version on itself: it is kept only when it did not.
    walkValid_ = engine.DrawVersion() == version;
    walkVersion_ = version;

    hovered_.clear();
    for (Node* up = engine.Hovered().Get(); up != nullptr; up = up->Parent().Get())
        hovered_.push_back(up);
    pressed_ = input != nullptr ? input->Pressed().Get() : nullptr;
    return walk;
}

void TreeRenderer::RequestFonts() {
    // Fonts once asked for stay: an entry asks again only when what it would ask for may have changed
    // (its text, the width it is laid out at, its scale, its picture).
    for (const auto& [from, to] : changed_) {
        for (size_t i = from; i < to; ++i)
            RequestFonts(entries_[i]);
    }
}

void TreeRenderer::RequestFonts(Entry& entry) {
    {
        const ::DrawItem& item = entry.item;
        if (entry.drawn == Drawn::Nothing || Empty(item.clip.Intersect(item.screen))) return;
        if (entry.drawn == Drawn::Text) {
            const auto& text = static_cast<const Text&>(*entry.graphic);
            const Entry::Asked asked{text.Version(), text.LaidOutWidth(), item.scale, nullptr};
            if (entry.fontsAsked && entry.asked == asked) return;
            entry.fontsAsked = true;
            entry.asked = asked;
            if (text.GetText().empty()) return;
            for (const TextLine& line : text.Lines().lines) {
                for (const PlacedRun& run : line.runs)
                    fonts_->Get(run.bold, run.italic, run.size * item.scale);
            }
            return;
        }
        // A placeholder tile names its picture: its label's size must be there when it is first drawn.
        SpritePtr sprite = entry.drawn == Drawn::Image
                               ? static_cast<const Image&>(*entry.graphic).GetSprite()
                               : static_cast<const TextureImage&>(*entry.graphic).GetTexture();
        const Entry::Asked asked{0, 0, item.scale, sprite.get()};
        // An image without a sprite may name a missing picture, which can change without the sprite.
        if (sprite && entry.fontsAsked && entry.asked == asked) return;
        entry.fontsAsked = true;
        entry.asked = asked;
        bool placeholder = sprite ? textures_->Get(sprite) == nullptr
                                  : entry.drawn == Drawn::Image &&
                                        !static_cast<const Image&>(*entry.graphic).MissingSprite().empty();
        if (placeholder) fonts_->Get(false, false, PlaceholderLabelPixels(item.scale));
    }
}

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

void TreeRenderer::Invalidate() {
    lastKey_.valid = false;
    damage_.Forget();
}

void TreeRenderer::ForgetTree() {
    Invalidate();
    walkValid_ = false;
    marksValid_ = false;
}

bool TreeRenderer::RefillLastFrame() {
    if (!rasterizer_) return false;
    SDL_Surface* surface = surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_);
    if (surface == nullptr || !SurfaceRasterizer::Supports(surface)) return false;
    if (!drawn_) return false;
    rasterizer_->Render(*data_, surface, Pack(Background));
    return true;
}

const TreeRenderer::Frame& TreeRenderer::Draw(Engine& engine, const InputTranslator* input, double seconds) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ++frames_;
    if (frames_ % 600 == 0) textures_->Trim();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = nullptr;
    if (rasterizer_) surface = surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_);
    if (surface != nullptr && !SurfaceRasterizer::Supports(surface)) surface = nullptr;

    frame_.regions.clear();
    stats_ = {};
    Key key = KeyOf(engine, input, seconds, width, height, surface);
    if (key == lastKey_) {
        frame_.outcome = Outcome::Kept;
    } else {
        lastKey_ = key;
        const bool walked = Prepare(engine, input);
        if (walked) RequestFonts();
        if (fonts_->Bake()) {
            ImGui_ImplSDLRenderer_DestroyFontsTexture();
            ImGui_ImplSDLRenderer_CreateFontsTexture();
            damage_.Forget();  // every glyph may stand elsewhere in the atlas
        }
        // The nodes' looks are read again only where the walk found a change: every setter that
        // changes one names its node to the engine.
        if (!marksValid_) changed_.assign(1, {0, entries_.size()});
        MarkNodes(key);
        marksValid_ = true;
        const std::vector<SDL_Rect>& regions = damage_.Compare(width, height);
        const bool whole =
            surface == nullptr || (regions.size() == 1 && regions[0].w == width && regions[0].h == height);
        if (regions.empty()) {
            frame_.outcome = Outcome::Kept;
        } else {
            frame_.outcome = whole ? Outcome::Full : Outcome::Partial;
            if (!whole) frame_.regions = regions;
            for (const SDL_Rect& region : regions)
                stats_.pixels += static_cast<long>(region.w) * region.h;
            if (whole) stats_.pixels = static_cast<long>(width) * height;
            DrawMarked(engine, input, seconds, width, height, surface, whole);
        }
    }
    ImGui::SetCurrentContext(previous != nullptr ? previous : context_);
    return frame_;
}

// What tells the marks of a caret apart from the nodes'.
constexpr size_t CaretEntry = static_cast<size_t>(-1);

void TreeRenderer::ReadLook(Entry& entry) {
    entry.usable =
        entry.widget != nullptr && entry.widgetActive && Interactable(*entry.widget, entry.widgetKind);
    entry.lookTarget = nullptr;
    if (entry.widgetKind == Widget::Button) {
        // Without a target image of its own a button shows its state on its own node's image.
        const Image* target = static_cast<const Button*>(entry.widget)->targetImage.Get();
        const Node* node = target != nullptr ? target->GetNode().Get() : nullptr;
        if (node != entry.item.node) entry.lookTarget = node;
    }
    if (!entry.shown) return;
    const ::DrawItem& item = entry.item;
    const Graphic& graphic = *entry.graphic;
    Rect visible = item.clip.Intersect(item.screen);
    entry.visible = !Empty(visible);
    entry.color = graphic.GetColor();
    entry.kind = static_cast<uint32_t>(entry.drawn);
    entry.content = 0;
    entry.bounds = visible;
    entry.sprite = nullptr;
    entry.texture = nullptr;
    entry.textureKnown = false;
    if (entry.drawn == Drawn::Text) {
        const auto& text = static_cast<const Text&>(graphic);
        entry.content = text.Version();
        entry.kind |= static_cast<uint32_t>(text.Alignment()) << 8;
        entry.lines = nullptr;
        if (entry.visible && !text.GetText().empty()) entry.lines = &text.Lines();
        entry.bounds = entry.lines != nullptr ? TextBounds(item, *entry.lines, text.Alignment()) : Rect{};
    } else if (entry.drawn == Drawn::Image) {
        const auto& image = static_cast<const Image&>(graphic);
        entry.sprite = image.GetSprite();
        if (entry.sprite) {
            entry.content = reinterpret_cast<uintptr_t>(entry.sprite.get());
        } else if (!image.MissingSprite().empty()) {
            entry.content = std::hash<std::string>()(image.MissingSprite());
            entry.kind |= MissingPicture;
        }
    } else {
        entry.sprite = static_cast<const TextureImage&>(graphic).GetTexture();
        entry.content = reinterpret_cast<uintptr_t>(entry.sprite.get());
    }
}

void TreeRenderer::MarkNodes(const Key& key) {
    std::vector<FrameDamage::Mark>& marks = damage_.Next();
    for (const auto& [from, to] : changed_) {
        stats_.nodes += to - from;
        for (size_t i = from; i < to; ++i)
            ReadLook(entries_[i]);
    }
    const Node* caretNode =
        key.caretField != nullptr ? static_cast<const InputField*>(key.caretField)->GetNode().Get() : nullptr;
    const ::DrawItem* caretItem = nullptr;
    // Dear ImGui's backend draws through the renderer, whose own rules for a pixel's coverage hold.
    const bool pixelRule = key.surface != nullptr;
    // A button may show its state on an image of another node (its target image).
    targetLooks_.clear();
    for (const Entry& entry : entries_) {
        if (entry.lookTarget != nullptr) targetLooks_[entry.lookTarget] = LookOf(entry);
    }
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        const ::DrawItem& item = entry.item;
        if (caretNode != nullptr && item.node == caretNode) caretItem = &item;
        if (!entry.shown) continue;
        if (!entry.visible) {
            ++stats_.culled;
            continue;
        }
        FrameDamage::Mark mark;
        mark.node = item.node;
        mark.graphic = entry.graphic;
        // Straight into the pixels a plain rectangle fills the pixels whose centres it covers: one that
        // moves by less than a pixel (a slowly filling bar) may fill the same pixels and be the same mark.
        mark.screen =
            pixelRule && entry.drawn == Drawn::Image && !entry.sprite && (entry.kind & MissingPicture) == 0
                ? CoveredPixels(item.screen)
                : item.screen;
        mark.clip = item.clip;
        mark.scale = item.scale;
        mark.color = entry.color;
        entry.look = LookOf(entry);
        mark.tint = entry.look.tint;
        mark.alpha = entry.look.alpha;
        mark.kind = entry.kind;
        mark.content = entry.content;
        mark.bounds = entry.bounds;
        mark.entry = i;
        marks.push_back(mark);
    }
    // The caret and the selection are drawn last, inside the field.
    if (caretItem != nullptr) {
        FrameDamage::Mark mark;
        mark.node = caretItem->node;
        mark.graphic = key.caretField;
        mark.screen = caretItem->screen;
        mark.clip = caretItem->clip;
        mark.content = static_cast<uint64_t>(key.caret) << 32 | static_cast<uint64_t>(key.anchor);
        mark.kind = key.caretShown ? 1 : 0;
        mark.bounds = caretItem->clip.Intersect(caretItem->screen);
        mark.entry = CaretEntry;
        marks.push_back(mark);
    }
}

Rect TreeRenderer::TextBounds(const ::DrawItem& item, const TextLayout& layout,
                              TextAlignment alignment) const {
    // Where DrawText puts the lines, with room for glyphs that reach past their advance (italics,
    // overhangs, rounding to whole pixels).
    float scale = item.scale;
    float horizontal = FieldGeometry::HorizontalFraction(alignment);
    float top = item.screen.y +
                (item.screen.height - layout.height * scale) * FieldGeometry::VerticalFraction(alignment);
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
    bool any = false;
    for (const TextLine& line : layout.lines) {
        float largest = 0;
        for (const PlacedRun& run : line.runs)
            largest = std::max(largest, run.size);
        float pad = largest * scale * 0.5f + 2;
        float left = item.screen.x + (item.screen.width - line.width * scale) * horizontal - pad;
        float right = left + line.width * scale + 2 * pad;
        float lineTop = top + line.top * scale - pad;
        float lineBottom = top + (line.top + line.height) * scale + pad;
        x0 = any ? std::min(x0, left) : left;
        x1 = any ? std::max(x1, right) : right;
        y0 = any ? std::min(y0, lineTop) : lineTop;
        y1 = any ? std::max(y1, lineBottom) : lineBottom;
        any = true;
    }
    if (!any) return {};
    return item.clip.Intersect({x0, y0, x1 - x0, y1 - y0});
}

void TreeRenderer::DrawMarked(Engine& engine, const InputTranslator* input, double seconds, int width,
                              int height, SDL_Surface* surface, bool whole) {
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplSDLRenderer_NewFrame();  // makes the font texture when there is none
    // The engine lays out in the renderer's pixels, so the lists are drawn in them too.
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    ImDrawList& list = BeginList();

    // Only what overlaps the regions drawn again: the rest of the picture stays.
    const std::vector<SDL_Rect>& regions = frame_.regions;
    bool caret = false;
    clipped_ = false;
    for (const FrameDamage::Mark& mark : damage_.Last()) {
        if (!whole && !FrameDamage::Touches(mark.bounds, regions)) continue;
        if (mark.entry == CaretEntry) {
            caret = true;
        } else {
            DrawNode(list, entries_[mark.entry]);
        }
    }
    if (clipped_) list.PopClipRect();
    if (caret && input != nullptr) DrawCaret(list, engine, *input, seconds);

    const ImDrawData& data = EndList();
    if (surface != nullptr) {
        rasterizer_->Render(data, surface, Pack(Background), whole ? nullptr : &regions);
    } else {
        auto channel = [](float value) { return static_cast<Uint8>(std::lround(value * 255)); };
        SDL_SetRenderDrawColor(renderer_, channel(Background.r), channel(Background.g), channel(Background.b),
                               255);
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
    if ((io.BackendFlags & ImGuiBackendFlags_RendererHasVtxOffset) != 0)
        shared.InitialFlags |= ImDrawListFlags_AllowVtxOffset;
    ImDrawList& list = *list_;
    list._ResetForNewFrame();
    list.PushTextureID(io.Fonts->TexID);
    list.PushClipRectFullScreen();
    return list;
}

const ImDrawData& TreeRenderer::EndList() {
    const ImGuiIO& io = ImGui::GetIO();
    ImDrawList& list = *list_;
    list._PopUnusedDrawCmd();
    ImDrawData& data = *data_;
    data.Clear();
    data.Valid = true;
    // A list that holds no command draws nothing; the target is still cleared.
    const bool empty =
        list.CmdBuffer.Size == 0 || (list.CmdBuffer.Size == 1 && list.CmdBuffer[0].ElemCount == 0 &&
                                     list.CmdBuffer[0].UserCallback == nullptr);
    if (!empty) {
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

void TreeRenderer::DrawNode(ImDrawList& list, Entry& entry) {
    const ::DrawItem& item = entry.item;
    if (!entry.shown || !entry.visible) return;
    const Look& look = entry.look;
    const Color& color = entry.color;
    // Most nodes share their clip with the one before: it is set only when it changes.
    if (!clipped_ || !(clip_ == item.clip)) {
        if (clipped_) list.PopClipRect();
        list.PushClipRect(ImVec2(item.clip.x, item.clip.y),
                          ImVec2(item.clip.x + item.clip.width, item.clip.y + item.clip.height), false);
        clip_ = item.clip;
        clipped_ = true;
    }
    ImVec2 min(item.screen.x, item.screen.y);
    ImVec2 max(item.screen.x + item.screen.width, item.screen.y + item.screen.height);
    bool drew = false;
    if (entry.drawn == Drawn::Text) {
        // Its lines as they were read for its mark (the text's own, which stand while the draw version
        // does), with its alignment from its kind: the text itself is not read again.
        if (entry.lines != nullptr)
            DrawText(list, item, *entry.lines, static_cast<TextAlignment>((entry.kind >> 8) & 0xFF),
                     look.alpha);
        drew = true;
    } else if (entry.sprite) {
        if (!entry.textureKnown) {
            entry.texture = textures_->Get(entry.sprite);
            entry.textureKnown = true;
        }
        if (entry.texture != nullptr) {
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

void TreeRenderer::DrawText(ImDrawList& list, const ::DrawItem& item, const TextLayout& layout,
                            TextAlignment alignment, float alpha) {
    float scale = item.scale;
    float horizontal = FieldGeometry::HorizontalFraction(alignment);
    float top = item.screen.y +
                (item.screen.height - layout.height * scale) * FieldGeometry::VerticalFraction(alignment);
    for (const TextLine& line : layout.lines) {
        float lineTop = top + line.top * scale;
        if (lineTop > item.clip.y + item.clip.height) break;
        if (lineTop + line.height * scale < item.clip.y) continue;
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
    if (top > bottom || top + pixels < clip.y) return;
    list.PushTextureID(font.ContainerAtlas->TexID);
    // Room for a glyph per byte, a chunk at a time (a draw command holds at most 65536 vertices); what a
    // chunk did not use is given back.
    constexpr int Chunk = 256;
    int room = 0;
    for (size_t offset = 0; offset < text.size();) {
        char32_t code = Utf8::Decode(text, offset);
        if (code == '\n' || code == '\r') continue;
        const ImFontGlyph* glyph = font.FindGlyph(code <= 0xFFFF ? static_cast<ImWchar>(code) : 0xFFFD);
        if (glyph == nullptr) continue;
        if (x > right) break;
        if (glyph->Visible) {
            float x0 = Round(x + glyph->X0 * scale);
            float x1 = x0 + (glyph->X1 - glyph->X0) * scale;
            if (x1 >= clip.x) {
                if (room == 0) {
                    room = static_cast<int>(std::min<size_t>(Chunk, text.size() - offset + 1));
                    list.PrimReserve(6 * room, 4 * room);
                }
                float y0 = top + Round(glyph->Y0 * scale);
                float y1 = y0 + (glyph->Y1 - glyph->Y0) * scale;
                list.PrimRectUV(ImVec2(x0, y0), ImVec2(x1, y1), ImVec2(glyph->U0, glyph->V0),
                                ImVec2(glyph->U1, glyph->V1), color);
                --room;
            }
        }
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
    float border = std::max(1.0f, std::round(scale));
    ImU32 inkColor = Pack(ink);
    list.AddRectFilled(min, ImVec2(max.x, min.y + border), inkColor);
    list.AddRectFilled(ImVec2(min.x, max.y - border), max, inkColor);
    list.AddRectFilled(min, ImVec2(min.x + border, max.y), inkColor);
    list.AddRectFilled(ImVec2(max.x - border, min.y), max, inkColor);
    float pixels = PlaceholderLabelPixels(scale);
    ImFont* font = fonts_->Get(false, false, pixels);
    if (font == nullptr || area.width < pixels || area.height < pixels) return;
    std::string label = PlaceholderTile::Label(name);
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
    for (const Entry& entry : entries_) {
        if (entry.item.node == fieldNode) shown = &entry.item;
    }
    if (shown == nullptr) return;
    FieldGeometry geometry = FieldGeometry::Of(engine, *field);
    if (!geometry.valid || geometry.edges.empty()) return;
    Rect clip = shown->clip.Intersect(shown->screen);
    if (Empty(clip)) return;
    list.PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.x + clip.width, clip.y + clip.height), false);
    auto edge = [&](size_t index) { return geometry.edges[std::min(index, geometry.edges.size() - 1)]; };
    if (editor.HasSelection()) {
        float from = edge(std::min(editor.Caret(), editor.Anchor()));
        float to = edge(std::max(editor.Caret(), editor.Anchor()));
        list.AddRectFilled(ImVec2(from, geometry.top), ImVec2(to, geometry.top + geometry.height),
                           IM_COL32(51, 128, 230, 96));
    }
    // The caret blinks about twice a second.
    if (std::fmod(seconds, 1.0) < 0.6) {
        float x = std::floor(edge(editor.Caret()));
        float width = std::max(1.0f, std::round(shown->scale));
        Color color = field->textComponent ? field->textComponent->GetColor() : Color::Black();
        list.AddRectFilled(ImVec2(x, std::round(geometry.top)),
                           ImVec2(x + width, std::round(geometry.top + geometry.height)), Pack(color));
    }
    list.PopClipRect();
}
