#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "tests/app/ChildProcess.h"

// The screenshots of the window tests go beside the program, build/NAME/screenshots, to be looked at.
inline std::string ScreenshotFolder() {
    std::filesystem::path folder = std::filesystem::path(VELMORA_PROGRAM).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// How many different colours every seventh pixel of a PNG shows (0 when it cannot be read): a blank or
// unreadable shot shows one or none.
inline size_t Colours(const std::string& path) {
    Sprite picture(path, ReadWholeFile(path), 0, 0);
    const std::vector<unsigned char>& pixels = picture.Pixels();
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    return colours.size();
}
