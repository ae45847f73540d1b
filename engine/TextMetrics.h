#pragma once

#include <memory>
#include <string>

// Measures text for layout. The default is DejaVu Sans and DejaVu Sans Bold read through stb_truetype,
// scaled so that a font size of N gives lines N units high (as the window's renderer scales the same
// fonts), without kerning. Tests may install a fixed-width one for exact arithmetic.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The advance of `codepoint` at font size `size`, canvas units.
    virtual float Advance(char32_t codepoint, bool bold, float size) const = 0;
    // The height of one line at font size `size`, canvas units.
    virtual float LineHeight(float size) const = 0;
    // The width of the UTF-8 `text` on one line (the sum of its advances).
    virtual float Width(const std::string& text, bool bold, float size) const;

    // The installed metrics (the real fonts unless a test installed others).
    static const TextMetrics& Current();
    // Installs `metrics`; an empty pointer restores the real fonts.
    static void Install(std::shared_ptr<const TextMetrics> metrics);
};

// Every character `width` times the font size wide, lines as high as the font size. Used when the font
// files are missing, and by tests.
class FixedTextMetrics : public TextMetrics {
public:
    explicit FixedTextMetrics(float width = 0.5f) : width_(width) {}
    float Advance(char32_t codepoint, bool bold, float size) const override;
    float LineHeight(float size) const override { return size; }

private:
    float width_;
};
