/*
 * Derives a tile's colours and label from the picture's name alone, with nothing stored. FillFor
 * hashes the name and turns parts of the hash into a hue and a saturation, InkFor darkens that
 * same fill, and Label shortens the path.
 */
#include "app/PlaceholderTile.h"

#include <cmath>
#include <cstdint>

namespace {

// FNV-1a: cheap, stable across runs and machines.
uint32_t Hash(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Unsigned, so bytes above 127 hash alike whether or not plain char is signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

Color FromHsv(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = hue / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0;
    float g = 0;
    float b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    float m = value - c;
    return {r + m, g + m, b + m, 1};
}

}  // namespace

Color PlaceholderTile::FillFor(const std::string& name) {
    uint32_t hash = Hash(name);
    float hue = static_cast<float>(hash % 360);
    // The shift takes other bits than the lowest ones; the result runs from 0.35 to 0.54.
    float saturation = 0.35f + static_cast<float>((hash >> 9) % 20) / 100.0f;
    return FromHsv(hue, saturation, 0.85f);
}

Color PlaceholderTile::InkFor(const std::string& name) {
    Color fill = FillFor(name);
    return {fill.r * 0.35f, fill.g * 0.35f, fill.b * 0.35f, 1};
}

std::string PlaceholderTile::Label(const std::string& name) {
    size_t slash = name.find_last_of('/');
    std::string label = slash == std::string::npos ? name : name.substr(slash + 1);
    // "food/cake" gives "cake"; "food/" would leave nothing, so the whole name is kept.
    return label.empty() ? name : label;
}
