/*
 * Makes an SDL texture from a sprite's pixels on first request and hands the same one back
 * afterwards. Two maps are kept in step: sprite address to entry, and texture back to sprite
 * address. Get adds to both, Trim drops the entries of dead sprites from both, and PixelsOf
 * follows them backwards from a texture to its sprite's pixels. Entries hold their sprites weakly,
 * so caching never keeps a sprite alive, while the textures are owned here.
 */
#include "app/TextureCache.h"

#include "engine/Log.h"

TextureCache::~TextureCache() {
    for (auto& [sprite, entry] : textures_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
}

SDL_Texture* TextureCache::Get(const SpritePtr& sprite) {
    if (!sprite) return nullptr;
    auto found = textures_.find(sprite.get());
    if (found != textures_.end()) {
        // The same address may be a new sprite after the old one was freed.
        if (found->second.sprite.lock() == sprite) return found->second.texture;
        if (found->second.texture != nullptr) {
            // The reverse entry goes before the texture does, since SDL may hand the same address
            // to a later texture.
            sprites_.erase(found->second.texture);
            SDL_DestroyTexture(found->second.texture);
        }
        textures_.erase(found);
    }
    Entry entry{sprite, nullptr};
    const std::vector<unsigned char>& pixels = sprite->Pixels();
    int width = sprite->Width();
    int height = sprite->Height();
    // Four bytes a texel: a 2 by 3 sprite must hold exactly 24. The product is taken in size_t so
    // that large sizes do not overflow int.
    if (width > 0 && height > 0 &&
        pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        entry.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (entry.texture != nullptr) {
            entry.opaque = true;
            // Alpha is the fourth byte of each texel; the scan stops at the first one below 255.
            for (size_t i = 3; i < pixels.size() && entry.opaque; i += 4)
                entry.opaque = pixels[i] == 255;
            SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), width * 4);
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        } else {
            Log::Error("The picture " + sprite->Name() + " cannot be made a texture: " + SDL_GetError());
        }
    } else {
        Log::Error("The picture " + sprite->Name() + " cannot be decoded; it is drawn as a placeholder");
    }
    // A failure is stored too, with a null texture, so it is logged once and not at every draw.
    textures_[sprite.get()] = entry;
    if (entry.texture != nullptr) sprites_[entry.texture] = sprite.get();
    return entry.texture;
}

void TextureCache::Trim() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture != nullptr) {
                sprites_.erase(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureCache::PixelsOf(SDL_Texture* texture, const unsigned char*& rgba, int& width, int& height,
                            bool& opaque) const {
    auto found = sprites_.find(texture);
    if (found == sprites_.end()) return false;
    auto entry = textures_.find(found->second);
    if (entry == textures_.end()) return false;
    // The hold taken here ends on return, so the caller may use the pixels only while something
    // else keeps the sprite.
    SpritePtr sprite = entry->second.sprite.lock();
    if (!sprite) return false;
    rgba = sprite->Pixels().data();
    width = sprite->Width();
    height = sprite->Height();
    opaque = entry->second.opaque;
    return true;
}
