#pragma once

#include <memory>
#include <string>
#include <vector>

// A picture resource ("Images/Ui/main_tab" is data/Images/Ui/main_tab.png). It keeps the resource name
// it was loaded by; its pixels are decoded (stb_image) only when first asked for.
class Sprite {
public:
    // `bytes` holds the PNG file; `width` and `height` are read from it by Resources.
    Sprite(std::string name, std::string bytes, int width, int height);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA, 8 bits a channel, rows from the top; empty when the file cannot be decoded.
    const std::vector<unsigned char>& Pixels() const;

private:
    std::string name_;
    std::string bytes_;
    int width_;
    int height_;
    mutable bool decoded_ = false;
    mutable std::vector<unsigned char> pixels_;
};

using SpritePtr = std::shared_ptr<const Sprite>;
