/*
 * Gathers an engine's application events, widget values and drawn rectangles, and renders them as
 * text that replaces a file. Listeners add to the counters and the click list as events fire,
 * while AfterFrame overwrites the rest from the engine and the node tree. Both meet in one Shared
 * block, which Render reads without touching the engine. The listeners hold that block weakly, so
 * one that outlives the recorder does nothing.
 */
#include "app/StateRecorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/FieldGeometry.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Toggle.h"

// The counters and `clicks` build up over the whole run; `values` is rebuilt by each Follow, and
// the other fields are overwritten by each AfterFrame.
struct StateRecorder::Shared {
    long frames = 0;
    long drawn = 0;
    std::string scene;
    int width = 0;
    int height = 0;
    bool focused = true;
    bool paused = false;
    bool quit = false;
    long focusChanges = 0;
    long pauseChanges = 0;
    long quits = 0;
    std::vector<std::string> clicks;
    std::map<std::string, std::string> values;  // "input.NAME", "toggle.NAME", ... -> value
};

namespace {

// The slot fills the upper 32 bits and the generation the lower: slot 2, generation 3 gives
// 0x0000000200000003.
uint64_t IdKey(ObjectId id) {
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

// Each number is rounded on its own, so x 0.4 and width 10.4 give 0 and 10 although the right
// edge, 10.8, would round to 11.
std::string RectText(const Rect& rect) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f,%.0f,%.0f,%.0f", rect.x, rect.y, rect.width, rect.height);
    return text;
}

// Where the window draws a text's lines (screen pixels), as far as they reach: past the text's own
// rectangle when they do not fit it.
Rect LinesOf(const Text& text, const DrawItem& item) {
    const TextLayout& layout = text.Lines();
    const float height = layout.height * item.scale;
    // The spare height is negative when the lines are taller than the rectangle: 30 pixels of
    // lines in 20 at fraction 0.5 start 5 pixels above it.
    const float top =
        item.screen.y + (item.screen.height - height) * FieldGeometry::VerticalFraction(text.Alignment());
    const float across = FieldGeometry::HorizontalFraction(text.Alignment());
    // The bounds start inverted, at the opposite edges, so that the first line's start and end
    // pull them into place.
    float left = item.screen.x + item.screen.width;
    float right = item.screen.x;
    for (const TextLine& line : layout.lines) {
        const float start = item.screen.x + (item.screen.width - line.width * item.scale) * across;
        left = std::min(left, start);
        right = std::max(right, start + line.width * item.scale);
    }
    // Without lines the inverted bounds would put the empty rectangle at the right edge; this puts
    // it at the left.
    if (layout.lines.empty()) left = right = item.screen.x;
    return {left, top, std::max(0.0f, right - left), height};
}

}  // namespace

StateRecorder::StateRecorder(std::string path)
    : path_(std::move(path)), shared_(std::make_shared<Shared>()) {}

StateRecorder::~StateRecorder() = default;

std::string StateRecorder::Escape(const std::string& value) {
    std::string escaped;
    escaped.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '=':
                escaped += "\\=";
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

// A second call on the same engine would add the listeners again and count every event twice.
void StateRecorder::Attach(Engine& engine) {
    std::weak_ptr<Shared> weak = shared_;
    engine.focusChanged.AddListener([weak](bool) {
        if (auto shared = weak.lock()) ++shared->focusChanges;
    });
    engine.pauseChanged.AddListener([weak](bool) {
        if (auto shared = weak.lock()) ++shared->pauseChanges;
    });
    engine.quitting.AddListener([weak] {
        if (auto shared = weak.lock()) ++shared->quits;
    });
}

void StateRecorder::FollowNode(Node& node) {
    std::weak_ptr<Shared> weak = shared_;
    const std::string& name = node.Name();
    // The walk meets the same button after every frame; only the first insertion of its id adds a
    // listener, or one click would be recorded many times.
    if (Ref<Button> button = node.Get<Button>(); button && followed_.insert(IdKey(button.Id())).second) {
        // The button is looked up again when the click arrives, and the name recorded is the one
        // its node has then.
        button->onClick.AddListener([weak, button] {
            auto shared = weak.lock();
            Button* clicked = button.Get();
            if (shared && clicked != nullptr) shared->clicks.push_back(clicked->GetNode()->Name());
        });
    }
    // emplace keeps the first entry of a key, so among fields of one name the first in the walk
    // wins, a parent before its children.
    if (Ref<InputField> field = node.Get<InputField>())
        shared_->values.emplace("input." + name, field->GetText());
    if (Ref<Toggle> toggle = node.Get<Toggle>())
        shared_->values.emplace("toggle." + name, toggle->IsOn() ? "1" : "0");
    if (Ref<Slider> slider = node.Get<Slider>()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", slider->Value());
        shared_->values.emplace("slider." + name, text);
    }
    for (const auto& child : node.ChildList())
        FollowNode(*child);
}

void StateRecorder::Follow(Engine& engine) {
    // Without clearing, emplace would keep last frame's values, and widgets that are gone would
    // stay in the file.
    shared_->values.clear();
    for (const NodeRef& root : engine.Roots()) {
        if (Node* node = root.Get()) FollowNode(*node);
    }
    // Rectangles only of what is shown, as the walk of the drawing sees it.
    std::map<std::string, int> drawn;  // by path, how many were drawn so far
    engine.Walk([&](const DrawItem& item) {
        const Node& node = *item.node;
        const bool control =
            node.Get<Button>() || node.Get<InputField>() || node.Get<Toggle>() || node.Get<Slider>();
        const Graphic* graphic = node.GraphicRaw();
        // Items that leave here are not counted in `drawn`, so they take no number from later ones
        // with the same path.
        if (!control && !(graphic && graphic->IsActiveAndEnabled())) return;
        // Names repeat across dialogs; the path from the scene's top tells them apart.
        std::string path = node.Name();
        // Built from the node upwards: BtnOk, then Dialog/BtnOk, then Canvas/Dialog/BtnOk.
        for (NodeRef up = node.Parent(); up; up = up->Parent())
            path = up->Name() + "/" + path;
        // Rows made from one template share their paths: the later ones go by their number.
        // The "#" and the number appended one after the other, as GCC 12's -O3 takes "#" + number for an
        // overlapping copy (-Wrestrict) in the release build.
        if (const int seen = ++drawn[path]; seen > 1) {
            path += '#';
            path += std::to_string(seen);
        }
        const std::string rect = RectText(item.screen);
        if (control) shared_->values.emplace("rect." + node.Name(), rect);
        shared_->values.emplace("rect." + path, rect);
        const Text* text = node.TextRaw();
        if (text && text->IsActiveAndEnabled() && !text->GetText().empty())
            shared_->values.emplace("lines." + path, RectText(LinesOf(*text, item)));
    });
}

void StateRecorder::AfterFrame(Engine& engine, long drawn, bool finished) {
    Shared& shared = *shared_;
    shared.frames = engine.FrameCount();
    shared.drawn = drawn;
    shared.scene = engine.SceneName();
    shared.width = engine.ScreenWidth();
    shared.height = engine.ScreenHeight();
    shared.focused = engine.Focused();
    shared.paused = engine.Paused();
    shared.quit = engine.QuitRequested();
    // Must come before Render, which only reads what is stored.
    Follow(engine);
    std::string text = Render();
    // The frame count is part of the text, so a change in it alone leads to a write; the last call
    // writes even an unchanged text.
    if (text == written_ && !finished) return;
    // Remembered only after a successful write, so a failed one is tried again on the next call
    // even if the text stays the same.
    if (WriteFile(text)) written_ = std::move(text);
}

std::string StateRecorder::Render() const {
    const Shared& shared = *shared_;
    std::ostringstream out;
    out << "frames=" << shared.frames << "\n"
        << "drawn=" << shared.drawn << "\n"
        << "scene=" << Escape(shared.scene) << "\n"
        << "screen=" << shared.width << "x" << shared.height << "\n"
        << "focused=" << (shared.focused ? 1 : 0) << "\n"
        << "paused=" << (shared.paused ? 1 : 0) << "\n"
        << "quit=" << (shared.quit ? 1 : 0) << "\n"
        << "focusChanges=" << shared.focusChanges << "\n"
        << "pauseChanges=" << shared.pauseChanges << "\n"
        << "quits=" << shared.quits << "\n";
    out << "clicks=";
    for (size_t i = 0; i < shared.clicks.size(); ++i)
        out << (i > 0 ? "," : "") << Escape(shared.clicks[i]);
    out << "\n";
    // The map iterates in key order, so equal state gives equal text, which AfterFrame's
    // comparison relies on. Keys hold node names and need escaping as well.
    for (const auto& [key, value] : shared.values)
        out << Escape(key) << "=" << Escape(value) << "\n";
    return out.str();
}

bool StateRecorder::WriteFile(const std::string& text) {
    std::string temporary = path_ + ".tmp";
    {
        // The flush brings out buffered write errors while the old file is still in place, and the
        // end of this block closes the stream before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file || !(file << text) || !file.flush()) {
            // Both failures share `reported_`, which is never reset: after either has been logged,
            // later ones only return false.
            if (!reported_) Log::Error("Cannot write the state file " + temporary);
            reported_ = true;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
        if (!reported_) Log::Error("Cannot replace the state file " + path_);
        reported_ = true;
        return false;
    }
    return true;
}
