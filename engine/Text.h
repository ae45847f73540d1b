#pragma once

#include <cstdint>
#include <string>

#include "engine/Graphic.h"
#include "engine/TextAlignment.h"
#include "engine/TextLayout.h"
#include "engine/VisualChange.h"

// A text widget. Measured with TextMetrics::Current(); with rich text on, tags are parsed (RichText) and
// do not count towards the size.
class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Font sizes a scene file may give, pixels of the 1200 x 750 canvas.
    static constexpr int MinFontSize = 1;
    static constexpr int MaxFontSize = 500;

    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool SupportRichText() const { return rich_; }
    void SetSupportRichText(bool rich);
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) {
        if (alignment == alignment_) return;
        alignment_ = alignment;
        NoteVisualChange(*this);
    }
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    bool Italic() const { return italic_; }
    void SetItalic(bool italic);
    // Whether lines break at the rectangle's width (true by default).
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);

    // The width of the longest line, without wrapping, canvas units.
    float PreferredWidth() const;
    // The height of all lines, wrapped at the laid-out width when Wrap() is on.
    float PreferredHeight() const;
    // The height of all lines wrapped at `width` (no wrapping when `width` <= 0 or Wrap() is off).
    float PreferredHeightAt(float width) const;
    // The width of the text's rectangle as laid out.
    float LaidOutWidth() const;
    // The lines to draw at the laid-out width. They are kept apart from what measuring the text at
    // other widths lays out, so the reference stays valid, and its lines as they are, until the text or
    // its laid-out width changes (either moves the engine's draw version on).
    const TextLayout& Lines() const;
    // The style runs of the text (what the parser made of it).
    std::vector<TextRun> Runs() const;
    // Grows with every change that alters how the text looks (the window caches by it).
    uint64_t Version() const { return version_; }

protected:
    // The laid-out lines carry the colour, so they are built again; the layout itself stays.
    void ColorChanged() override { ++version_; }

private:
    void Changed();
    void Measure() const;
    const TextLayout& LayoutAt(float width) const;

    std::string text_;
    int fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    float lineSpacing_ = 1;
    bool rich_ = true;
    bool bold_ = false;
    bool italic_ = false;
    bool wrap_ = true;
    uint64_t version_ = 1;
    mutable uint64_t cachedVersion_ = 0;
    mutable float cachedWidth_ = -1;
    mutable TextLayout cached_;
    mutable uint64_t linesVersion_ = 0;
    mutable float linesWidth_ = -1;
    mutable TextLayout lines_;
    mutable uint64_t unwrappedVersion_ = 0;
    mutable TextLayout unwrapped_;
    mutable uint64_t measuredVersion_ = 0;
    mutable bool plainLine_ = false;
    mutable float unwrappedWidth_ = 0;
    mutable float lineHeight_ = 0;
};
