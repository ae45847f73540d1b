#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "engine/Sprite.h"

// The SDL textures of the sprites drawn so far, made from their pixels the first time each is drawn.
// A sprite whose pixels cannot be decoded has no texture (it is drawn as a placeholder).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `sprite`, or nullptr when it has no pixels.
    SDL_Texture* Get(const SpritePtr& sprite);
    // The pixels (RGBA, rows from the top) of a texture made here, and whether every one of them is
    // opaque; false for any other texture.
    bool PixelsOf(SDL_Texture* texture, const unsigned char*& rgba, int& width, int& height,
                  bool& opaque) const;
    // Frees the textures of sprites nobody holds any more.
    void Trim();
    size_t Size() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };
    SDL_Renderer* renderer_;
    std::map<const Sprite*, Entry> textures_;
    std::map<SDL_Texture*, const Sprite*> sprites_;
};
