// Static: Dear ImGui, in the program, calls the stb_truetype of Debian's libstb, built with stb_rect_pack;
// exported copies of these functions, built without it, would take their place and corrupt its font atlas.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <array>
#include <cmath>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/Log.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"

namespace {

const char* const RegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const BoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One font file with its advances cached at size 1.
class FontFace {
public:
    bool Load(const char* path) {
        // Opened at the end so that tellg gives the file size; a short read then fails the stream
        // check below.
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        if (!file) return false;
        data_.resize(static_cast<size_t>(file.tellg()));
        file.seekg(0);
        file.read(data_.data(), static_cast<std::streamsize>(data_.size()));
        if (!file) return false;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
        // info_ keeps a pointer into data_, so data_ must not be resized or released while the
        // face is in use, and a copied face would still read the original's bytes.
        if (data_.empty() || !stbtt_InitFont(&info_, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)))
            return false;
        unitScale_ = stbtt_ScaleForPixelHeight(&info_, 1.0f);
        // -1 marks an advance not measured yet; 0 cannot, because it is a valid advance.
        small_.fill(-1);
        return true;
    }

    // Low code points use a flat array, the rest a hash map. The call is const but fills these
    // caches without a lock, so a face must not be measured from two threads at once.
    float Advance(char32_t codepoint) const {
        if (codepoint < small_.size()) {
            float& cached = small_[codepoint];
            if (cached < 0) cached = Measure(codepoint);
            return cached;
        }
        auto it = large_.find(codepoint);
        if (it != large_.end()) return it->second;
        float value = Measure(codepoint);
        large_.emplace(codepoint, value);
        return value;
    }

private:
    // Converts font units to a size of 1: an advance of 1000 at a scale of 1/2000 is 0.5, which
    // the caller turns into 7 at size 14. A character the font lacks gets the advance of its
    // missing-glyph box.
    float Measure(char32_t codepoint) const {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info_, static_cast<int>(codepoint), &advance, &bearing);
        return static_cast<float>(advance) * unitScale_;
    }

    std::vector<char> data_;
    stbtt_fontinfo info_{};
    float unitScale_ = 0;
    mutable std::array<float, 0x2000> small_{};
    mutable std::unordered_map<char32_t, float> large_;
};

class TrueTypeMetrics : public TextMetrics {
public:
    bool Load() { return regular_.Load(RegularFont) && bold_.Load(BoldFont); }
    float Advance(char32_t codepoint, bool bold, float size) const override {
        return (bold ? bold_ : regular_).Advance(codepoint) * size;
    }
    float LineHeight(float size) const override { return size; }
    // Gives the base class's sum without a virtual call per character, and multiplies by the size
    // once at the end. ASCII bytes skip the decoder.
    float Width(const std::string& text, bool bold, float size) const override {
        const FontFace& face = bold ? bold_ : regular_;
        float width = 0;
        for (size_t i = 0; i < text.size();) {
            auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) {
                width += face.Advance(c);
                ++i;
            } else {
                width += face.Advance(Utf8::Decode(text, i));
            }
        }
        return width * size;
    }

private:
    FontFace regular_;
    FontFace bold_;
};

// Both faces have to load; if either fails, regular and bold alike fall back to fixed widths, so
// the two never mix.
std::shared_ptr<const TextMetrics> MakeDefault() {
    auto fonts = std::make_shared<TrueTypeMetrics>();
    if (fonts->Load()) return fonts;
    Log::Error(std::string("The fonts ") + RegularFont + " and " + BoldFont +
               " cannot be read (Debian package fonts-dejavu-core); text is measured with fixed widths");
    return std::make_shared<FixedTextMetrics>();
}

std::shared_ptr<const TextMetrics>& Installed() {
    static std::shared_ptr<const TextMetrics> metrics;
    return metrics;
}

}  // namespace

float TextMetrics::Width(const std::string& text, bool bold, float size) const {
    float width = 0;
    for (size_t i = 0; i < text.size();)
        width += Advance(Utf8::Decode(text, i), bold, size);
    return width;
}

// A line feed takes no width; every other character, combining marks included, takes the same,
// bold or not: 0.5 at size 14 gives 7.
float FixedTextMetrics::Advance(char32_t codepoint, bool, float size) const {
    if (codepoint == '\n') return 0;
    return width_ * size;
}

const TextMetrics& TextMetrics::Current() {
    std::shared_ptr<const TextMetrics>& metrics = Installed();
    if (!metrics) {
        // The fonts are read on the first call that finds nothing installed, then kept until the
        // program ends, so restoring them later does not read the files again.
        static std::shared_ptr<const TextMetrics> real = MakeDefault();
        return *real;
    }
    return *metrics;
}

// Gives up the share in the previous metrics. A reference taken from Current() before this stays
// valid only if another owner keeps them alive.
void TextMetrics::Install(std::shared_ptr<const TextMetrics> metrics) {
    Installed() = std::move(metrics);
}
