/*
 * Holds a text with its style and answers how large it is and how its lines break. Each setter
 * that changes something raises a version number, and every cached measure or layout remembers the
 * version it was built from, so stale ones are rebuilt when next asked for. Unwrapped, measured
 * and displayed layouts are cached apart.
 */
#include "engine/Text.h"

#include "engine/Node.h"
#include "engine/RectTransform.h"

Text::Text() = default;

void Text::Changed() {
    ++version_;
    MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

void Text::SetFontSize(int size) {
    // Sizes of zero or less are ignored and the old size stays.
    if (size == fontSize_ || size <= 0) return;
    fontSize_ = size;
    Changed();
}

void Text::SetSupportRichText(bool rich) {
    if (rich == rich_) return;
    rich_ = rich;
    Changed();
}

void Text::SetBold(bool bold) {
    if (bold == bold_) return;
    bold_ = bold;
    Changed();
}

void Text::SetItalic(bool italic) {
    if (italic == italic_) return;
    italic_ = italic;
    Changed();
}

void Text::SetWrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing_ || spacing <= 0) return;
    lineSpacing_ = spacing;
    Changed();
}

std::vector<TextRun> Text::Runs() const {
    TextRun base;
    base.bold = bold_;
    base.italic = italic_;
    base.color = GetColor();
    base.size = static_cast<float>(fontSize_);
    return RichText::Parse(text_, rich_, base);
}

void Text::Measure() const {
    if (measuredVersion_ == version_) return;
    measuredVersion_ = version_;
    // Without a line break, and without a '<' when rich text is on, the text is one run in one
    // style.
    plainLine_ = (!rich_ || text_.find('<') == std::string::npos) && text_.find('\n') == std::string::npos;
    if (plainLine_) {
        // The common case, measured without building lines: one line in one style.
        const TextMetrics& metrics = TextMetrics::Current();
        auto size = static_cast<float>(fontSize_);
        unwrappedWidth_ = metrics.Width(text_, bold_, size);
        lineHeight_ = metrics.LineHeight(size) * lineSpacing_;
    } else {
        unwrappedWidth_ = LayoutAt(0).width;
        lineHeight_ = LayoutAt(0).height;
    }
}

const TextLayout& Text::LayoutAt(float width) const {
    // A width of 0 stands for no wrapping.
    if (!wrap_) width = 0;
    if (unwrappedVersion_ != version_) {
        unwrapped_ = TextLayout::Build(Runs(), 0, lineSpacing_, TextMetrics::Current());
        unwrappedVersion_ = version_;
    }
    // A text that fits the width wraps nowhere: its unwrapped lines serve.
    if (width <= 0 || unwrapped_.width <= width + 0.001f) return unwrapped_;
    // One width is kept at a time; asking for another replaces it, which also changes what an
    // earlier returned reference shows.
    if (cachedVersion_ != version_ || cachedWidth_ != width) {
        cached_ = TextLayout::Build(Runs(), width, lineSpacing_, TextMetrics::Current());
        cachedVersion_ = version_;
        cachedWidth_ = width;
    }
    return cached_;
}

float Text::PreferredWidth() const {
    Measure();
    return unwrappedWidth_;
}

float Text::PreferredHeightAt(float width) const {
    Measure();
    if (plainLine_ && (!wrap_ || width <= 0 || unwrappedWidth_ <= width + 0.001f)) return lineHeight_;
    return LayoutAt(width).height;
}

float Text::PreferredHeight() const {
    return PreferredHeightAt(LaidOutWidth());
}

float Text::LaidOutWidth() const {
    // The window asks for every text's lines in every frame it draws: no handle is checked on the way.
    const Node* node = NodeRaw();
    const RectTransform* rect = node != nullptr ? node->RectRaw() : nullptr;
    return rect != nullptr ? rect->Width() : 0;
}

// Returns the lines for the node's present width. They have a cache of their own, so that
// measuring at other widths, which overwrites cached_, does not force them to be rebuilt at the
// next call.
const TextLayout& Text::Lines() const {
    float width = wrap_ ? LaidOutWidth() : 0;
    const TextLayout& unwrapped = LayoutAt(0);
    if (width <= 0 || unwrapped.width <= width + 0.001f) return unwrapped;
    if (linesVersion_ != version_ || linesWidth_ != width) {
        // What a measure at this width laid out serves, when it is still there.
        if (cachedVersion_ == version_ && cachedWidth_ == width) {
            // Copied rather than referenced, because a later measure may replace cached_.
            lines_ = cached_;
        } else {
            lines_ = TextLayout::Build(Runs(), width, lineSpacing_, TextMetrics::Current());
        }
        linesVersion_ = version_;
        linesWidth_ = width;
    }
    return lines_;
}
