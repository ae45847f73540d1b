#pragma once

#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "engine/TextAlignment.h"

class Engine;
class InputField;

// Where the characters of an input field's text stand on the screen: the caret positions the window
// draws and clicks on. Measured with the engine's own text metrics, so the caret sits where the drawn
// glyphs meet. Only single-line text is measured (the fields are single-line).
struct FieldGeometry {
    // False when the field has no text widget to measure.
    bool valid = false;
    // The x of every caret position, 0 to the number of characters, screen pixels.
    std::vector<float> edges;
    // The caret's vertical span, screen pixels.
    float top = 0;
    float height = 0;

    // Measures `field` as laid out in `engine` now.
    static FieldGeometry Of(Engine& engine, const InputField& field);
    // The caret position nearest to the screen x `x`.
    size_t IndexAt(float x) const;

    // Where an alignment puts a line across its rectangle's width (0 left, 0.5 centre, 1 right) and the
    // lines down its height (0 top, 0.5 middle, 1 bottom).
    static float HorizontalFraction(TextAlignment alignment);
    static float VerticalFraction(TextAlignment alignment);
};
