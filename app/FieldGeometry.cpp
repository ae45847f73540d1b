/*
 * Measures a field's line of text in screen pixels, character by character. Of adds up the scaled
 * advances, shifts the line by its alignment and records one more edge than there are characters;
 * IndexAt goes the other way, from a screen x to an index into those edges.
 */
#include "app/FieldGeometry.h"

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/TextMetrics.h"
#include "engine/Utf8.h"

float FieldGeometry::HorizontalFraction(TextAlignment alignment) {
    // The alignments run left, centre, right along each of the three rows.
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

float FieldGeometry::VerticalFraction(TextAlignment alignment) {
    return static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

FieldGeometry FieldGeometry::Of(Engine& engine, const InputField& field) {
    FieldGeometry geometry;
    const Text* text = field.textComponent.Get();
    if (text == nullptr) return geometry;
    NodeRef node = text->GetNode();
    if (!node) return geometry;
    Rect area = engine.ScreenRect(*node);
    float laidOut = text->LaidOutWidth();
    // An area 300 pixels wide for a layout width of 200 gives 1.5; the canvas scale steps in when
    // either width is not positive.
    float scale = laidOut > 0 && area.width > 0 ? area.width / laidOut : engine.CanvasScale();

    const TextMetrics& metrics = TextMetrics::Current();
    auto size = static_cast<float>(text->FontSize());
    const std::string& value = field.GetText();
    std::vector<float> advances;
    float width = 0;
    // Decode moves `offset` past the character it reads, so the loop has no step of its own.
    for (size_t offset = 0; offset < value.size();) {
        float advance = metrics.Advance(Utf8::Decode(value, offset), text->Bold(), size) * scale;
        advances.push_back(advance);
        width += advance;
    }
    float x = area.x + (area.width - width) * HorizontalFraction(text->Alignment());
    geometry.edges.reserve(advances.size() + 1);
    geometry.edges.push_back(x);
    for (float advance : advances) {
        x += advance;
        geometry.edges.push_back(x);
    }
    geometry.height = metrics.LineHeight(size) * text->LineSpacing() * scale;
    geometry.top = area.y + (area.height - geometry.height) * VerticalFraction(text->Alignment());
    geometry.valid = true;
    return geometry;
}

size_t FieldGeometry::IndexAt(float x) const {
    if (edges.empty()) return 0;
    size_t best = 0;
    for (size_t i = 1; i < edges.size(); ++i) {
        // A character's right half belongs to the edge after it: with edges 10, 20 and 40, x = 29
        // gives 1 and x = 30 gives 2.
        float middle = (edges[i - 1] + edges[i]) / 2;
        if (x >= middle) best = i;
    }
    return best;
}
