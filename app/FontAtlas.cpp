#include "app/FontAtlas.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace {

// The characters the game's texts use: Latin with its accents, punctuation and a few symbols. Every size
// of every face rasterises all of them, so the list stays short; anything else draws as ImGui's fallback
// glyph.
const ImWchar GlyphRanges[] = {
    0x0020, 0x017F,  // Basic Latin, Latin-1, Latin Extended-A
    0x2010, 0x2044,  // dashes, quotation marks, bullets, ellipsis, per mille
    0x20AC, 0x20AC,  // euro sign
    0x2122, 0x2122,  // trade mark
    0x2190, 0x2195,  // arrows
    0x221E, 0x221E,  // infinity
    0x25B2, 0x25BC,  // up and down triangles
    0x2605, 0x2606,  // stars
    0x2665, 0x2665,  // heart
    0x2713, 0x2717,  // check and cross marks
    0xFFFD, 0xFFFD,  // the replacement character, which bytes that were not UTF-8 became
    0,
};

std::vector<char> ReadFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

FontAtlas::FontAtlas(ImFontAtlas& atlas) : atlas_(atlas) {
    const char* files[4] = {RegularFile, BoldFile, ItalicFile, BoldItalicFile};
    for (int face = 0; face < 4; ++face)
        faces_[face] = ReadFile(files[face]);
    if (faces_[0].empty()) {
        Log::Error(
            std::string("The font ") + RegularFile +
            " cannot be read (Debian package fonts-dejavu-core); texts are drawn with a built-in font");
        for (auto& face : faces_)
            face.clear();
    }
    // Clears Dear ImGui's default font so that the atlas holds only what is baked here.
    atlas_.Clear();
    atlas_.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
}

int FontAtlas::BakedSize(float pixelSize) {
    if (!(pixelSize > 0)) pixelSize = 1;
    int size = static_cast<int>(std::lround(pixelSize));
    if (size < 6) size = 6;
    if (size > 160) size = 160;
    // Large sizes come in steps: a pixel more or less is not seen there, and each size costs atlas room.
    if (size > 48) return (size + 2) / 4 * 4;
    if (size > 28) return (size + 1) / 2 * 2;
    return size;
}

int FontAtlas::Face(bool bold, bool italic) const {
    int face = (bold ? 1 : 0) | (italic ? 2 : 0);
    if (faces_[face].empty()) face = bold && !faces_[1].empty() ? 1 : 0;
    return face;
}

ImFont* FontAtlas::Nearest(int face, int size) const {
    ImFont* best = nullptr;
    int bestDistance = 0;
    for (const auto& [key, font] : fonts_) {
        int distance = std::abs(key.second - size) * 2 + (key.first == face ? 0 : 1000);
        if (best == nullptr || distance < bestDistance) {
            best = font;
            bestDistance = distance;
        }
    }
    return best != nullptr ? best : fallback_;
}

ImFont* FontAtlas::Get(bool bold, bool italic, float pixelSize) {
    int face = Face(bold, italic);
    int size = BakedSize(pixelSize);
    if (!HasDejaVu()) return fallback_;
    auto found = fonts_.find({face, size});
    if (found != fonts_.end()) return found->second;
    int sizesOfFace = 0;
    for (const auto& entry : fonts_)
        sizesOfFace += entry.first.first == face ? 1 : 0;
    if (sizesOfFace < MaximumSizesPerFace) pending_.insert({face, size});
    return Nearest(face, size);
}

bool FontAtlas::Bake() {
    if (built_ && pending_.empty()) return false;
    if (!HasDejaVu()) {
        if (built_) return false;
        fallback_ = atlas_.AddFontDefault();
        built_ = atlas_.Build();
        return true;
    }
    if (!built_ && pending_.empty()) pending_.insert({0, BakedSize(14)});
    atlas_.ClearTexData();
    for (const auto& [face, size] : pending_) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;  // the bytes stay in faces_
        // One sample a pixel: each size is drawn at its own size, and the advances must stay those the
        // engine measured (no snapping).
        config.OversampleH = 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        std::snprintf(config.Name, sizeof config.Name, "DejaVu %d/%dpx", face, size);
        std::vector<char>& bytes = faces_[face];
        ImFont* font = atlas_.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()),
                                                   static_cast<float>(size), &config, GlyphRanges);
        if (font != nullptr) fonts_[{face, size}] = font;
    }
    pending_.clear();
    built_ = atlas_.Build();
    if (!built_) Log::Error("The font atlas could not be built");
    if (fallback_ == nullptr && !fonts_.empty()) fallback_ = fonts_.begin()->second;
    return true;
}
