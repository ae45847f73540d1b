#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Resources.h"

// Resources held in memory for a test; installed with Install() (and removed when the test kit ends).
// Files not added here are read from the data folder when `fallBackToData` is on, or from `fallBack`.
class FakeResources : public ResourceSource {
public:
    explicit FakeResources(bool fallBackToData = false) : fallBack_(fallBackToData) {}
    explicit FakeResources(std::shared_ptr<ResourceSource> fallBack)
        : fallBack_(fallBack != nullptr), fallBackSource_(std::move(fallBack)) {}

    std::optional<std::string> Read(const std::string& relativePath) override;

    // Adds a file below the resource folder ("Prefabs/Row.yaml").
    void AddFile(const std::string& relativePath, std::string bytes);
    // Adds the text resource `path` ("Text/story1").
    void AddText(const std::string& path, std::string text) { AddFile(path + ".txt", std::move(text)); }
    // Adds the template `path` ("Prefabs/Row") from YAML text.
    void AddTemplate(const std::string& path, std::string yaml) { AddFile(path + ".yaml", std::move(yaml)); }
    // Adds a 1 x 1 picture as the sprite `path` ("Images/Ui/main_tab").
    void AddSprite(const std::string& path);
    // Adds an (empty) audio clip `path` ("Audio/bg_loop").
    void AddAudio(const std::string& path) { AddFile(path + ".ogg", ""); }
    // The number of reads of `relativePath` so far.
    int Reads(const std::string& relativePath) const;

private:
    std::map<std::string, std::string> files_;
    std::map<std::string, int> reads_;
    bool fallBack_;
    std::shared_ptr<ResourceSource> fallBackSource_;  // none: the data folder
};
