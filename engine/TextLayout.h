#pragma once

#include <string>
#include <vector>

#include "engine/RichText.h"
#include "engine/TextMetrics.h"

// One piece of a laid-out line, in one style.
struct PlacedRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 14;
    float x = 0;  // from the line's left edge, canvas units
    float width = 0;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float width = 0;
    float height = 0;
    float top = 0;  // distance from the text's top edge to the line's top edge
};

// Runs broken into lines: at line breaks, and at spaces where a line would pass `wrapWidth`
// (a word longer than the width breaks between characters).
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // the widest line
    float height = 0;  // all lines

    // Lays `runs` out; `wrapWidth` <= 0 breaks only at line breaks. `lineSpacing` scales line heights.
    static TextLayout Build(const std::vector<TextRun>& runs, float wrapWidth, float lineSpacing,
                            const TextMetrics& metrics);
};
