#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

// One stretch of text with one style.
struct TextRun {
    std::string text;  // UTF-8; may hold line breaks
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 14;
};

// The one rich-text parser, shared by measuring and drawing. Tags: <b>..</b>, <i>..</i>,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME> .. </color>, <size=N>..</size>, and <lt>, which
// stands for a plain "<". A tag that is not one of these, or a closing tag with nothing open, stays in
// the text as typed; a tag left open lasts to the end.
class RichText {
public:
    // Splits `text` into runs starting from the base style; with `rich` false the whole text is one run
    // and tags are plain text.
    static std::vector<TextRun> Parse(const std::string& text, bool rich, const TextRun& base);
    // `text` written so that rich text shows it as it stands, tags and all ("<" becomes "<lt>"): for
    // what the player typed (a name) put into a text with rich text on, on its own or inside the game's
    // own markup. Text without "<" comes back as it is.
    static std::string Escape(std::string_view text);
    // `text`, which the game means to hold plain text and what Escape wrote only (a saved text that the
    // game writes with names in it), written so that whatever else it holds shows as typed: every "<"
    // that does not start an <lt> becomes one. Such a text as the game wrote it comes back as it is.
    static std::string EscapeMarkup(std::string_view text);
    // The colour of a <color=...> value ("#FF0000", "#FF000080", "red"); false when it is none.
    static bool ParseColor(const std::string& value, Color& color);
};
