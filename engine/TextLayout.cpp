/*
 * Turns styled runs into placed lines. Text with no wrap width and no line feed takes a direct
 * path that measures the runs as given; everything else goes through a builder that first cuts the
 * runs into words, spaces and breaks, then fills one open line at a time. Closing a line fixes its
 * top at the height reached so far and then adds its own, so lines have to be closed from top to
 * bottom. Both paths yield at least one line, even for no runs.
 */
#include "engine/TextLayout.h"

#include <algorithm>

#include "engine/Utf8.h"

namespace {

enum class Piece { Word, Space, Break };

struct Token {
    size_t run;
    std::string text;
    float width;
    Piece piece;
};

class Builder {
public:
    Builder(const std::vector<TextRun>& runs, float wrap, float spacing, const TextMetrics& metrics)
        : runs_(runs), wrap_(wrap), spacing_(spacing), metrics_(metrics) {}

    // Runs once per builder, since the result is moved out of layout_. The last EndLine is
    // unconditional, so "a\n" gives two lines, the second one empty.
    TextLayout Build() {
        std::vector<Token> tokens = Tokenize();
        NewLine();
        for (size_t t = 0; t < tokens.size(); ++t) {
            Token& token = tokens[t];
            if (token.piece == Piece::Break) {
                EndLine();
                NewLine();
                continue;
            }
            if (token.piece == Piece::Space) {
                // A space that starts a wrapped line is dropped.
                if (line_.runs.empty() && wrappedHere_) continue;
                Place(token);
                continue;
            }
            // The 0.001 keeps float rounding from pushing down a word that fits exactly. With
            // characters 5 wide and a wrap of 50, "hello world" stands at 30 after the space; 30 +
            // 25 passes 50, so the space is trimmed, the first line closes at 25 and "world"
            // starts the next. An empty line is never closed here, or a word that is too long
            // would leave a blank line above it.
            if (wrap_ > 0 && !line_.runs.empty() && line_.width + token.width > wrap_ + 0.001f) {
                TrimTrailingSpace();
                EndLine();
                NewLine();
                wrappedHere_ = true;
            }
            if (wrap_ > 0 && token.width > wrap_ + 0.001f) {
                PlaceBrokenWord(token);
            } else {
                Place(token);
            }
            wrappedHere_ = false;
        }
        EndLine();
        for (const TextLine& line : layout_.lines)
            layout_.width = std::max(layout_.width, line.width);
        return std::move(layout_);
    }

private:
    std::vector<Token> Tokenize() {
        std::vector<Token> tokens;
        for (size_t r = 0; r < runs_.size(); ++r) {
            const TextRun& run = runs_[r];
            size_t i = 0;
            while (i < run.text.size()) {
                size_t start = i;
                char32_t code = Utf8::Decode(run.text, i);
                // Only LF and the plain space are special; a tab or a no-break space counts as
                // part of a word. Each space is a token of its own.
                Piece piece = code == '\n' ? Piece::Break : code == ' ' ? Piece::Space : Piece::Word;
                float width = piece == Piece::Break ? 0 : metrics_.Advance(code, run.bold, run.size);
                if (!tokens.empty() && piece == Piece::Word && tokens.back().piece == Piece::Word &&
                    tokens.back().run == r) {
                    tokens.back().text.append(run.text, start, i - start);
                    tokens.back().width += width;
                } else {
                    tokens.push_back({r, run.text.substr(start, i - start), width, piece});
                }
            }
        }
        // A word that changes style midway is two tokens and may wrap between them.
        return tokens;
    }

    void NewLine() {
        line_ = TextLine{};
        line_.height = 0;
    }

    // Appends to the open line, whose height becomes that of its tallest run. Neighbours of equal
    // style merge into one placed run, even when they come from different source runs.
    void Place(const Token& token) {
        const TextRun& run = runs_[token.run];
        line_.height = std::max(line_.height, metrics_.LineHeight(run.size) * spacing_);
        if (!line_.runs.empty() && line_.runs.back().text.size() > 0 && SameStyle(line_.runs.back(), run)) {
            line_.runs.back().text += token.text;
            line_.runs.back().width += token.width;
        } else {
            PlacedRun placed;
            placed.text = token.text;
            placed.bold = run.bold;
            placed.italic = run.italic;
            placed.color = run.color;
            placed.size = run.size;
            placed.x = line_.width;
            placed.width = token.width;
            line_.runs.push_back(std::move(placed));
        }
        line_.width += token.width;
    }

    // Fills lines character by character and leaves the last one open for the next token. Twelve
    // characters 5 wide at a wrap of 25 give lines of 5, 5 and 2. A line takes its first character
    // whatever its width, so a wrap narrower than one character still makes progress.
    void PlaceBrokenWord(const Token& token) {
        const TextRun& run = runs_[token.run];
        size_t i = 0;
        while (i < token.text.size()) {
            size_t start = i;
            char32_t code = Utf8::Decode(token.text, i);
            float width = metrics_.Advance(code, run.bold, run.size);
            if (!line_.runs.empty() && line_.width + width > wrap_ + 0.001f) {
                EndLine();
                NewLine();
            }
            Place({token.run, token.text.substr(start, i - start), width, Piece::Word});
        }
    }

    // Called only before a wrap; spaces ahead of a line feed or at the end of the text stay and
    // count in the width. It can cross several runs, and removes those it empties.
    void TrimTrailingSpace() {
        while (!line_.runs.empty()) {
            PlacedRun& last = line_.runs.back();
            if (last.text.empty() || last.text.back() != ' ') return;
            float space = metrics_.Advance(' ', last.bold, last.size);
            last.text.pop_back();
            last.width -= space;
            line_.width -= space;
            if (last.text.empty()) line_.runs.pop_back();
        }
    }

    void EndLine() {
        // Nothing gave this line a height, as with the middle line of "a\n\nb". It takes the size
        // of the last run of the whole text, not of the run that holds the break.
        if (line_.height == 0) {
            float size = runs_.empty() ? 14 : runs_.back().size;
            line_.height = metrics_.LineHeight(size) * spacing_;
        }
        line_.top = layout_.height;
        layout_.height += line_.height;
        layout_.lines.push_back(std::move(line_));
        line_ = TextLine{};
    }

    static bool SameStyle(const PlacedRun& placed, const TextRun& run) {
        return placed.bold == run.bold && placed.italic == run.italic && placed.color == run.color &&
               placed.size == run.size;
    }

    // References, not copies: the runs and metrics must outlive the builder.
    const std::vector<TextRun>& runs_;
    float wrap_;
    float spacing_;
    const TextMetrics& metrics_;
    TextLayout layout_;
    TextLine line_;
    bool wrappedHere_ = false;
};

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, float wrapWidth, float lineSpacing,
                             const TextMetrics& metrics) {
    if (lineSpacing <= 0) lineSpacing = 1;
    // The direct path keeps one placed run per source run, empty ones included, and an empty run
    // still counts towards the height. The builder merges equal styles and gets no tokens from
    // empty runs, so callers cannot rely on the two having the same run count.
    bool oneLine = wrapWidth <= 0;
    for (const TextRun& run : runs)
        oneLine = oneLine && run.text.find('\n') == std::string::npos;
    if (!oneLine) return Builder(runs, wrapWidth, lineSpacing, metrics).Build();
    // Most texts are one unwrapped line: measure the runs as they are.
    TextLayout layout;
    TextLine line;
    for (const TextRun& run : runs) {
        PlacedRun placed;
        placed.bold = run.bold;
        placed.italic = run.italic;
        placed.color = run.color;
        placed.size = run.size;
        placed.x = line.width;
        for (size_t i = 0; i < run.text.size();)
            placed.width += metrics.Advance(Utf8::Decode(run.text, i), run.bold, run.size);
        placed.text = run.text;
        line.width += placed.width;
        line.height = std::max(line.height, metrics.LineHeight(run.size) * lineSpacing);
        line.runs.push_back(std::move(placed));
    }
    if (line.height == 0)
        line.height = metrics.LineHeight(runs.empty() ? 14 : runs.back().size) * lineSpacing;
    layout.width = line.width;
    layout.height = line.height;
    layout.lines.push_back(std::move(line));
    return layout;
}
