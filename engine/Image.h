#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Sprite.h"

// A picture widget showing a sprite (none: a plain rectangle of its colour).
class Image : public Graphic {
public:
    SpritePtr GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    // The sprite's resource name ("" without one); what tests compare.
    std::string SpriteName() const { return sprite_ ? sprite_->Name() : std::string(); }

private:
    SpritePtr sprite_;
};
