// The part of TreeRenderer that sorts out the tree: the walk (whole, or below what changed), the nodes'
// looks and the marks compared from frame to frame.
#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "app/FieldGeometry.h"
#include "app/FontAtlas.h"
#include "app/InputTranslator.h"
#include "app/TextureCache.h"
#include "app/TreeRenderer.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextureImage.h"
#include "engine/Toggle.h"

namespace {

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

void TreeRenderer::Prepare(Engine& engine, const InputTranslator* input) {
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
}

void TreeRenderer::RequestFonts(Entry& entry) {
    // Fonts once asked for stay: an entry asks again only when what it would ask for may have changed
    // (its text, the width it is laid out at, its scale, its picture).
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
    // One pass over the nodes read again, each node's graphic met once. After a frame's drawing the
    // graphics are out of the cache: asking for those a few nodes ahead lets their loads overlap.
    // A text's width is its node's rectangle's: the node is fetched first, its rectangle once it is in.
    constexpr size_t Ahead = 8;
    for (const auto& [from, to] : changed_) {
        stats_.nodes += to - from;
        for (size_t i = from; i < to; ++i) {
            if (i + 2 * Ahead < to) __builtin_prefetch(entries_[i + 2 * Ahead].item.node);
            if (i + Ahead < to) {
                const Entry& ahead = entries_[i + Ahead];
                if (ahead.drawn == Drawn::Text) __builtin_prefetch(ahead.item.node->RectRaw());
                const char* graphic = reinterpret_cast<const char*>(ahead.graphic);
                if (graphic != nullptr) {
                    for (int line = 0; line < 4; ++line)
                        __builtin_prefetch(graphic + 64 * line);
                }
            }
            RequestFonts(entries_[i]);
            ReadLook(entries_[i]);
        }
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
