/*
 * Compiles the stb_image function bodies into this source file, limited to PNG data in memory, and
 * uses them to decode a sprite on first request. The implementation macro must be defined in just
 * one source file of a program, or the linker finds duplicates.
 */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "engine/Sprite.h"

Sprite::Sprite(std::string name, std::string bytes, int width, int height)
    : name_(std::move(name)), bytes_(std::move(bytes)), width_(width), height_(height) {}

const std::vector<unsigned char>& Sprite::Pixels() const {
    if (!decoded_) {
        // Set before decoding, so a picture that fails is not tried again and keeps its empty
        // pixels.
        decoded_ = true;
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes_.data()),
                                                    static_cast<int>(bytes_.size()), &w, &h, &channels, 4);
        if (data != nullptr) {
            // The last argument above asks for four channels whatever the file has, hence 4 bytes
            // a pixel.
            pixels_.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
            stbi_image_free(data);
        }
    }
    return pixels_;
}

// Reads a PNG's size without decoding it (Resources.cpp).
bool ReadPictureSize(const std::string& bytes, int& width, int& height) {
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
}
