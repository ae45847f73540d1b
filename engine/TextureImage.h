/*
 * Holds the picture as a sprite pointer and reports a visual change only when a different pointer
 * is set; with no texture, the name is an empty string.
 */
#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "engine/VisualChange.h"

// A picture widget that shows a whole texture (avatar layers).
class TextureImage : public Graphic {
public:
    SpritePtr GetTexture() const { return texture_; }
    void SetTexture(SpritePtr texture) {
        if (texture == texture_) return;
        texture_ = std::move(texture);
        NoteVisualChange(*this);
    }
    std::string TextureName() const { return texture_ ? texture_->Name() : std::string(); }

private:
    SpritePtr texture_;
};
