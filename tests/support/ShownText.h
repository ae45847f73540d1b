#pragma once

#include <string>

#include "engine/RichText.h"
#include "engine/Text.h"

// What `text` shows when every character of it shows in the text's own style, so that no markup in it
// took effect; "(styled)" otherwise.
inline std::string ShownPlain(const Text& text) {
    std::string shown;
    for (const TextRun& run : text.Runs()) {
        if (run.size != static_cast<float>(text.FontSize()) || !(run.color == text.GetColor()) ||
            run.bold != text.Bold() || run.italic != text.Italic())
            return "(styled)";
        shown += run.text;
    }
    return shown;
}

// What a rich text `text` shows when no markup in it takes effect (every run in the base style);
// "(styled)" otherwise. For texts the model composes for a toast, a report or a dialog.
inline std::string ShownPlain(const std::string& text) {
    const TextRun base;
    std::string shown;
    for (const TextRun& run : RichText::Parse(text, true, base)) {
        if (run.size != base.size || !(run.color == base.color) || run.bold != base.bold ||
            run.italic != base.italic)
            return "(styled)";
        shown += run.text;
    }
    return shown;
}
