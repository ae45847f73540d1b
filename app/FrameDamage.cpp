#include "app/FrameDamage.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t Area(const SDL_Rect& r) {
    return static_cast<int64_t>(r.w) * r.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

// Two rectangles are drawn as one when that costs little more than drawing both: each region drawn is
// one more pass over the frame's drawing.
bool WorthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) <= (Area(a) + Area(b)) * 5 / 4 + 64 * 64;
}

}  // namespace

bool FrameDamage::Mark::Same(const Mark& o) const {
    return node == o.node && graphic == o.graphic && screen == o.screen && clip == o.clip &&
           scale == o.scale && color == o.color && tint == o.tint && alpha == o.alpha &&
           content == o.content && kind == o.kind;
}

bool FrameDamage::Touches(const Rect& rect, const std::vector<SDL_Rect>& regions) {
    for (const SDL_Rect& r : regions) {
        if (rect.x < static_cast<float>(r.x + r.w) && rect.x + rect.width > static_cast<float>(r.x) &&
            rect.y < static_cast<float>(r.y + r.h) && rect.y + rect.height > static_cast<float>(r.y))
            return true;
    }
    return false;
}

void FrameDamage::Add(const Rect& bounds) {
    if (bounds.width <= 0 || bounds.height <= 0) return;
    // Whole pixels around it: a pixel is drawn when its centre lies inside, and one more on every side
    // leaves room for rounding.
    int left = std::max(0, static_cast<int>(std::floor(bounds.x)) - 1);
    int top = std::max(0, static_cast<int>(std::floor(bounds.y)) - 1);
    int right = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.width)) + 1);
    int bottom = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.height)) + 1);
    if (right <= left || bottom <= top) return;
    AddPixels({left, top, right - left, bottom - top});
}

void FrameDamage::AddPixels(SDL_Rect rect) {
    // Folding it into an overlapping or nearby region may make that one overlap another: go on until
    // it stands alone.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < regions_.size(); ++i) {
            if (SDL_HasIntersection(&rect, &regions_[i]) == SDL_TRUE || WorthMerging(rect, regions_[i])) {
                rect = Union(rect, regions_[i]);
                regions_.erase(regions_.begin() + static_cast<ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    regions_.push_back(rect);
}

void FrameDamage::Merge() {
    // Too many regions: join the pair that grows least, until few enough are left.
    while (regions_.size() > MaximumRegions) {
        size_t bestA = 0;
        size_t bestB = 1;
        int64_t bestGrowth = -1;
        for (size_t a = 0; a < regions_.size(); ++a) {
            for (size_t b = a + 1; b < regions_.size(); ++b) {
                int64_t growth =
                    Area(Union(regions_[a], regions_[b])) - Area(regions_[a]) - Area(regions_[b]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        SDL_Rect joined = Union(regions_[bestA], regions_[bestB]);
        regions_.erase(regions_.begin() + static_cast<ptrdiff_t>(bestB));
        regions_.erase(regions_.begin() + static_cast<ptrdiff_t>(bestA));
        AddPixels(joined);
    }
}

const std::vector<SDL_Rect>& FrameDamage::Compare(int width, int height) {
    regions_.clear();
    const bool whole = !known_ || width != width_ || height != height_;
    width_ = width;
    height_ = height;
    if (whole) {
        if (width > 0 && height > 0) regions_.push_back({0, 0, width, height});
    } else if (last_.size() == next_.size()) {
        for (size_t i = 0; i < next_.size(); ++i) {
            if (next_[i].Same(last_[i])) continue;
            Add(last_[i].bounds);
            Add(next_[i].bounds);
        }
    } else {
        // Marks came or went: what lies between the unchanged start and the unchanged end is redrawn.
        size_t shorter = std::min(last_.size(), next_.size());
        size_t start = 0;
        while (start < shorter && next_[start].Same(last_[start]))
            ++start;
        size_t end = 0;
        while (end < shorter - start && next_[next_.size() - 1 - end].Same(last_[last_.size() - 1 - end]))
            ++end;
        for (size_t i = start; i < last_.size() - end; ++i)
            Add(last_[i].bounds);
        for (size_t i = start; i < next_.size() - end; ++i)
            Add(next_[i].bounds);
    }
    Merge();
    known_ = true;
    last_.swap(next_);
    next_.clear();
    return regions_;
}
