#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/FrameDamage.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/TextAlignment.h"

struct ImGuiContext;
struct ImDrawList;
struct ImDrawListSharedData;
struct ImDrawData;
struct ImFont;
class FontAtlas;
class SurfaceRasterizer;
class InputTranslator;
class TextureCache;
class Text;
class Graphic;
class Component;
struct TextLayout;

// Draws the engine's active tree with Dear ImGui into an SDL renderer: every node in the engine's drawing
// order (later siblings on top), each clipped as the engine says (scroll views clip their content).
// Images draw their sprite tinted with their colour, or a plain rectangle without one; a sprite whose
// pixels cannot be decoded, or a missing picture the node names, draws as a placeholder tile. Texts draw
// the engine's own line layout (its rich-text runs, wrapping, alignment, bold and italic) with the fonts
// the engine measures with. Buttons, toggles, sliders and input fields look lighter under the pointer,
// darker while pressed and faded while not interactable; the focused input field shows its caret and
// selection.
//
// An idle game shows the same picture for most of its frames, so a frame is drawn only when something
// visible changed: nothing at all happens while the engine's DrawVersion, the pointer's hover and press
// and the caret stand still; otherwise the nodes' marks (FrameDamage) say which rectangles changed, and
// with the software renderer only those are drawn again (every node overlapping them, in order) and
// presented. The picture is the same as drawing the whole frame.
class TreeRenderer {
public:
    // The colour behind everything.
    static constexpr Color Background{0.11f, 0.11f, 0.13f, 1};

    // `window` may be null (drawing into a renderer of its own, such as a surface's); with a window Dear
    // ImGui's SDL2 platform backend sets its hints. With SDL's software renderer the drawing goes straight
    // into the pixels of the window's surface, or of `surface` when the renderer draws into one (the
    // same picture as SDL's own software rasterising, several times faster); without either, or with any
    // other renderer, through Dear ImGui's SDL_Renderer backend.
    explicit TreeRenderer(SDL_Renderer* renderer, SDL_Window* window = nullptr,
                          SDL_Surface* surface = nullptr);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    // What a Draw did to the target, which tells the caller how to present it.
    enum class Outcome : unsigned char {
        Kept,     // nothing visible changed: the target holds the last picture, there is nothing to present
        Partial,  // only `regions` of the target were drawn again (the rest holds the last picture)
        Full,     // the whole target was cleared and drawn
    };
    struct Frame {
        Outcome outcome = Outcome::Full;
        std::vector<SDL_Rect> regions;  // target pixels, with Partial only
    };

    // Brings the renderer's target up to date with the tree (the caller presents). `input` gives the
    // pressed widget and the caret (may be null); `seconds` is a running time for the caret's blink.
    // Through Dear ImGui's SDL_Renderer backend a changed frame is always drawn whole (Full), since a
    // GPU's back buffer holds nothing of the last picture.
    const Frame& Draw(Engine& engine, const InputTranslator* input, double seconds);
    // The target lost its picture (a window exposed, restored or resized): the next Draw draws it whole.
    void Invalidate();
    // Invalidate, and the next Draw walks the whole tree and reads every node again, as a new renderer's
    // first one does.
    void ForgetTree();
    // Fills the whole target again from the draw lists of the last frame drawn, without walking the tree
    // or building lists: the least a whole frame can cost, for benchmarks. False without the software
    // renderer's own path or before a frame was drawn.
    bool RefillLastFrame();

    // What a node's graphic is, and which widget it carries (for its look).
    enum class Drawn : unsigned char { Nothing, Text, Image, Texture };
    enum class Widget : unsigned char { None, Button, Toggle, Field, Slider, Scrollbar };

    // Of the last Draw; all zero when it kept the picture.
    struct Stats {
        size_t nodes = 0;   // nodes walked and read again (only below what changed)
        size_t drawn = 0;   // nodes that drew something
        size_t culled = 0;  // nodes outside their clip
        long pixels = 0;    // pixels of the regions drawn again
    };
    const Stats& LastStats() const { return stats_; }
    FontAtlas& Fonts() { return *fonts_; }

private:
    // The bit of a mark's kind that tells an image showing the placeholder of a missing picture.
    static constexpr uint32_t MissingPicture = 1u << 16;
    // What tells the marks of a caret apart from the nodes'.
    static constexpr size_t CaretEntry = static_cast<size_t>(-1);
    // The size of a placeholder tile's label at a canvas scale.
    static float PlaceholderLabelPixels(float scale) { return std::max(8.0f, 10 * scale); }
    static bool Empty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }

    struct Look {
        float tint = 1;   // colour factor
        float alpha = 1;  // alpha factor
    };
    // One node of this frame's walk, sorted out once. What it knows of its components' active and
    // enabled flags holds as long as the tree does: every change of them is a change of the tree.
    struct Entry {
        ::DrawItem item;
        const Graphic* graphic = nullptr;
        Drawn drawn = Drawn::Nothing;
        bool shown = false;         // it has a graphic that draws, active and enabled
        bool widgetActive = false;  // its widget is active and enabled
        const Component* widget = nullptr;
        Widget widgetKind = Widget::None;
        // What its graphic and widget showed when the marks were last made anew. It holds while the
        // draw version stands still, since every setter that changes a look moves it on: a frame that
        // only has to be drawn again (the target lost its picture, the pointer moved) reads none of the
        // nodes' own objects for its marks.
        bool visible = false;              // not wholly outside its clip
        bool usable = false;               // its widget is active, enabled and interactable
        const Node* lookTarget = nullptr;  // another node whose image shows its button's state
        Color color;
        uint64_t content = 0;
        uint32_t kind = 0;
        Rect bounds;
        SpritePtr sprite;                // an image's or a texture's picture
        SDL_Texture* texture = nullptr;  // its texture, once looked up (while textureKnown)
        bool textureKnown = false;
        Look look;                          // this frame's, set when its mark is made
        const TextLayout* lines = nullptr;  // a text's lines (none: empty or not visible)
        // What its fonts were last asked for, while fontsAsked.
        struct Asked {
            uint64_t text = 0;  // a text's version
            float width = 0;    // the width a text is laid out at
            float scale = 0;
            const Sprite* sprite = nullptr;  // an image's or a texture's picture
            bool operator==(const Asked&) const = default;
        };
        Asked asked;
        bool fontsAsked = false;
    };
    // What the last drawn frame was drawn from besides the nodes' marks: while none of it changes, the
    // picture stays as it is.
    struct Key {
        bool valid = false;
        uint64_t drawVersion = 0;
        const Node* hovered = nullptr;
        const Node* pressed = nullptr;
        const void* caretField = nullptr;
        size_t caret = 0;
        size_t anchor = 0;
        bool caretShown = false;
        int width = 0;
        int height = 0;
        const SDL_Surface* surface = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key KeyOf(Engine& engine, const InputTranslator* input, double seconds, int width, int height,
              const SDL_Surface* surface) const;
    // Sorts out this frame's nodes and looks; the entries it walked anew (whole or in part) are in
    // changed_.
    void Prepare(Engine& engine, const InputTranslator* input);
    void Walk(Engine& engine);
    // Walks again only the subtrees of the nodes the engine names as changed since the last walk; false
    // when it cannot tell (then the whole tree must be walked).
    bool WalkChanged(Engine& engine);
    // Makes this frame's marks, reading the graphics and widgets of the entries in changed_ again and
    // asking for the fonts they draw with (baked before the frame is drawn).
    void MarkNodes(const Key& key);
    void ReadLook(Entry& entry);
    void DrawMarked(Engine& engine, const InputTranslator* input, double seconds, int width, int height,
                    SDL_Surface* surface, bool whole);
    // The draw list the nodes go into, emptied, and the draw data that hands it to the rasterizer or the
    // backend. Dear ImGui's own frame never runs: the game shows no ImGui window, and beginning a frame
    // begins ImGui's fallback window each time, which cost more than drawing the changed rows.
    ImDrawList& BeginList();
    const ImDrawData& EndList();
    Rect TextBounds(const ::DrawItem& item, const TextLayout& layout, TextAlignment alignment) const;
    void DrawNode(ImDrawList& list, Entry& entry);
    void DrawText(ImDrawList& list, const ::DrawItem& item, const TextLayout& layout, TextAlignment alignment,
                  float alpha);
    void DrawGlyphs(ImDrawList& list, const ImFont& font, float pixels, float x, float y,
                    const std::string& text, unsigned int color, const Rect& clip);
    void DrawPlaceholder(ImDrawList& list, const Rect& area, const std::string& name, float scale);
    void DrawCaret(ImDrawList& list, Engine& engine, const InputTranslator& input, double seconds);
    void RequestFonts(Entry& entry);
    Look LookOf(const Entry& entry) const;

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    ImGuiContext* context_ = nullptr;
    std::unique_ptr<FontAtlas> fonts_;
    std::unique_ptr<ImDrawListSharedData> shared_;
    std::unique_ptr<ImDrawList> list_;
    std::unique_ptr<ImDrawData> data_;  // of the last frame drawn, while drawn_
    ImDrawList* lists_[1] = {nullptr};
    bool drawn_ = false;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SurfaceRasterizer> rasterizer_;  // with the software renderer only
    SDL_Surface* surface_ = nullptr;                 // the surface it draws into, when not the window's
    std::vector<Entry> entries_;
    uint64_t entriesTree_ = 0;  // the engine's TreeVersion when entries_ were sorted out
    bool entriesValid_ = false;
    uint64_t walkVersion_ = 0;  // the engine's DrawVersion of the last walk, while walkValid_
    bool walkValid_ = false;
    bool marksValid_ = false;  // the entries' looks were read
    // Each node's entry, while entriesValid_.
    std::unordered_map<const Node*, size_t> indices_;
    // The entries walked again in this frame, as ranges [first, second) in order.
    std::vector<std::pair<size_t, size_t>> changed_;
    std::vector<ObjectId> named_;  // what the engine named as changed
    std::vector<size_t> starts_;
    std::vector<const Node*> hovered_;
    const Node* pressed_ = nullptr;
    std::unordered_map<const Node*, Look> targetLooks_;  // image nodes that show another node's widget state
    FrameDamage damage_;
    Rect clip_;  // the clip the nodes drawn last were drawn with, while clipped_
    bool clipped_ = false;
    Key lastKey_;
    Frame frame_;
    Stats stats_;
    long frames_ = 0;
};
