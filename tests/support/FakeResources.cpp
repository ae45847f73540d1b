/*
 * Serves resource bytes from a map filled by the test; a path not in it goes to the fallback
 * source or data folder if fallback is on, and otherwise yields nothing.
 */
#include "tests/support/FakeResources.h"

namespace {

// A valid 1 x 1 white PNG.
const unsigned char OnePixelPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
    0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0x0F, 0x04, 0x00, 0x09, 0xFB, 0x03,
    0xFD, 0xFB, 0x5E, 0x6B, 0x2B, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

}  // namespace

std::optional<std::string> FakeResources::Read(const std::string& relativePath) {
    // Counted before the lookup, so reads that find nothing or go to the fallback count too.
    ++reads_[relativePath];
    auto it = files_.find(relativePath);
    if (it != files_.end()) return it->second;
    if (!fallBack_) return std::nullopt;
    return fallBackSource_ ? fallBackSource_->Read(relativePath) : Resources::ReadDataFile(relativePath);
}

void FakeResources::AddFile(const std::string& relativePath, std::string bytes) {
    files_[relativePath] = std::move(bytes);
    // Otherwise a resource cached before this call could hide the new bytes.
    Resources::ClearCache();
}

void FakeResources::AddSprite(const std::string& path) {
    // The explicit length matters: the PNG holds zero bytes, which would end a C string early.
    AddFile(path + ".png", std::string(reinterpret_cast<const char*>(OnePixelPng), sizeof OnePixelPng));
}

int FakeResources::Reads(const std::string& relativePath) const {
    auto it = reads_.find(relativePath);
    return it == reads_.end() ? 0 : it->second;
}
