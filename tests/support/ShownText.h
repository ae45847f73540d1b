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
