#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/VisualChange.h"

// The base of everything that draws (Image, TextureImage, Text): a colour and whether it catches the
// pointer. A graphic with raycastTarget is what hit testing finds, so a full-screen image blocks clicks.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) {
        if (color == color_) return;
        color_ = color;
        NoteVisualChange(*this);
        ColorChanged();
    }
    // Whether the pointer hits this graphic (true by default). A change moves the draw version on, which
    // tells the engine to find what lies under the pointer again.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) {
        if (value == raycastTarget_) return;
        raycastTarget_ = value;
        NoteVisualChange(*this);
    }

protected:
    Graphic() { SetReceivesSteps(false); }
    // Runs after the colour changed.
    virtual void ColorChanged() {}

private:
    Color color_;
    bool raycastTarget_ = true;
};
