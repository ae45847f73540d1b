#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Sprite.h"
#include "engine/VisualChange.h"

// A picture widget showing a sprite (none: a plain rectangle of its colour).
class Image : public Graphic {
public:
    SpritePtr GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) {
        if (sprite == sprite_ && missing_.empty()) return;
        sprite_ = std::move(sprite);
        missing_.clear();
        NoteVisualChange(*this);
    }
    // The sprite's resource name ("" without one); what tests compare.
    std::string SpriteName() const { return sprite_ ? sprite_->Name() : std::string(); }
    // The picture a scene file named that is not there ("" when none): the image has no sprite, and the
    // window draws a placeholder tile with this name in its place.
    const std::string& MissingSprite() const { return missing_; }
    void SetMissingSprite(std::string name) {
        sprite_ = nullptr;
        missing_ = std::move(name);
        NoteVisualChange(*this);
    }

private:
    SpritePtr sprite_;
    std::string missing_;
};
