#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/AudioOutput.h"
#include "engine/Sprite.h"

class Template;

// Where resource files come from: the data folder, or an in-memory set installed by tests.
class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The bytes of the file at `relativePath` below the resource folder ("Images/Ui/x.png"), or none.
    virtual std::optional<std::string> Read(const std::string& relativePath) = 0;
};

// The game's resources by path, as design.md §3 names them:
//   text      "Text/NAME"     data/Text/NAME.txt
//   sprite    "Images/NAME"   data/Images/NAME.png (also texture)
//   template  "Prefabs/NAME"  data/Prefabs/NAME.yaml
//   scene     "NAME"          data/scenes/NAME.yaml
//   audio     "Audio/NAME"    data/Audio/NAME.ogg or .wav ("NAME" alone is looked up below Audio/ too)
// A path that names no file exactly finds the file whose path differs from it only in letter case (the
// game names "Images/Food/Ingredients/egg" for Egg.png). Loaded resources are cached. A missing (or, for
// templates and scenes, invalid) resource reads as none and is logged once. A sprite path that is empty
// or ends in "/" names no picture: it reads as none without a log line.
class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    static SpritePtr LoadSprite(const std::string& path);
    static SpritePtr LoadTexture(const std::string& path) { return LoadSprite(path); }
    static std::shared_ptr<const Template> LoadTemplate(const std::string& path);
    static std::shared_ptr<const Template> LoadScene(const std::string& name);
    static std::shared_ptr<const AudioClip> LoadAudio(const std::string& path);

    // Installs `source` and empties the cache; an empty pointer returns to the data folder
    // (Paths::ResourceDir()).
    static void Install(std::shared_ptr<ResourceSource> source);
    // Forgets every cached resource and every logged miss.
    static void ClearCache();
    // The installed source.
    static ResourceSource& Source();
    // The bytes of the file at `relativePath` below the data folder (Paths::ResourceDir()), found by the
    // letter-case rule above; none when there is no such file.
    static std::optional<std::string> ReadDataFile(const std::string& relativePath);
};
