#pragma once

#include <imgui.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

// The fonts the window draws text with: DejaVu Sans in its regular, bold, oblique and bold oblique faces
// (the files the engine measures text with, so drawn text is exactly as wide as laid out). Each face is
// baked into Dear ImGui's atlas at the whole pixel sizes the screens ask for, so text is drawn at its size
// instead of scaled from another one. A size asked for the first time is baked before the next frame;
// until then the nearest baked size stands in.
class FontAtlas {
public:
    // Files of the four faces: regular, bold, italic (oblique), bold italic.
    static constexpr const char* RegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr const char* ItalicFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    static constexpr const char* BoldItalicFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    // At most this many sizes are baked for each face; further sizes use the nearest one.
    static constexpr int MaximumSizesPerFace = 24;

    // Reads the font files into `atlas` (the ImGui context's atlas). A missing italic or bold face falls
    // back to the regular one; without the regular face ImGui's built-in font is used (logged).
    explicit FontAtlas(ImFontAtlas& atlas);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The font for drawing text of `pixelSize` pixels. Never null once Bake() has run.
    ImFont* Get(bool bold, bool italic, float pixelSize);
    // Bakes the sizes asked for since the last call; true when the atlas changed (its texture must be
    // uploaded again). Must not run while a frame's draw list is being filled.
    bool Bake();
    // The whole pixel size a font of `pixelSize` is baked at.
    static int BakedSize(float pixelSize);
    // False when the DejaVu files could not be read.
    bool HasDejaVu() const { return !faces_[0].empty(); }
    // The number of fonts baked so far.
    size_t BakedCount() const { return fonts_.size(); }

private:
    int Face(bool bold, bool italic) const;
    ImFont* Nearest(int face, int size) const;

    ImFontAtlas& atlas_;
    std::array<std::vector<char>, 4> faces_;
    std::map<std::pair<int, int>, ImFont*> fonts_;  // (face, size) -> font
    std::set<std::pair<int, int>> pending_;
    ImFont* fallback_ = nullptr;
    bool built_ = false;
};
