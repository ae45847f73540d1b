/*
 * Turns resource paths into text, sprites, templates and audio clips and keeps every outcome in
 * one process-wide cache. A loader looks in its own map first, then adds a file extension, asks
 * the installed source for the bytes and stores what came of it, failures included, so a bad path
 * is not tried again until the cache is cleared. The default source goes through ReadDataFile,
 * which tries the exact path before the slower search that ignores letter case. Replacing the
 * source also clears the cache, since its entries came from the old one.
 */
#include "engine/Resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/SceneLoader.h"
#include "engine/Template.h"

bool ReadPictureSize(const std::string& bytes, int& width, int& height);

namespace {

// The sizes are compared first because this form of std::equal takes no end for `b` and would read
// past a shorter one.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold for bytes
               // above 127, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The file below `root` whose path equals `relativePath` when letter case is ignored, folder by folder;
// of several such names in one folder the first in byte order, so the choice does not depend on the
// file system's listing order.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& root,
                                                      const std::string& relativePath) {
    std::filesystem::path at = root;
    std::error_code error;
    for (const std::filesystem::path& part : std::filesystem::path(relativePath)) {
        // An exact name wins without listing the folder. For "Images/egg.png" with Egg.png on
        // disk, "Images" is taken as it is and only the last part needs the scan. A folder once
        // chosen is kept: later parts are looked for only inside it.
        if (std::filesystem::exists(at / part, error)) {
            at /= part;
            continue;
        }
        std::vector<std::string> matches;
        // When `at` is not a readable folder this sets `error`, the loop is skipped and the search
        // ends with none.
        std::filesystem::directory_iterator entry(at, error);
        for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            std::string name = entry->path().filename().string();
            if (SameIgnoringCase(name, part.string())) matches.push_back(name);
        }
        if (error || matches.empty()) return std::nullopt;
        // Capitals sort before small letters in byte order, so EGG.png is chosen over Egg.png.
        at /= *std::min_element(matches.begin(), matches.end());
    }
    return at;
}

// The bytes of the file at `path`, or none when it cannot be opened. In one read where its size is
// known, without a stream: the game reads some data files at every load of a save. A file that grows
// meanwhile is read to its end.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat info {};
    size_t size = 0;
    // The size is only a first guess. When fstat fails or the file is not a regular one it stays
    // 0, and the loop below grows the buffer as needed.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        size = static_cast<size_t>(info.st_size);
    bytes.resize(size + 1);  // one more byte, to see the end without another call
    size_t done = 0;
    while (true) {
        // Reached only when the buffer is full. A 10-byte file gets 11 bytes: the first read
        // returns 10, the next returns 0, and nothing is resized.
        if (done == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it read anything, so it is repeated, not taken for
        // the end.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the end, or an error: what was read so far
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    // Cuts off the unused tail; an empty file gives an empty string, which is not the same as
    // none.
    bytes.resize(done);
    return bytes;
}

class FolderSource : public ResourceSource {
public:
    std::optional<std::string> Read(const std::string& relativePath) override {
        return Resources::ReadDataFile(relativePath);
    }
};

// An entry holding none or a null pointer records a lookup that failed; a path without an entry
// has not been tried.
struct Cache {
    std::shared_ptr<ResourceSource> source = std::make_shared<FolderSource>();
    std::map<std::string, std::optional<std::string>> texts;
    std::map<std::string, SpritePtr> sprites;
    std::map<std::string, std::shared_ptr<const Template>> templates;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::set<std::string> missing;
};

// Built on first use, so a loader called during static initialisation still finds it ready.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The kind is part of the key, so one path missing both as text and as sprite is logged once for
// each.
void LogMissingOnce(const std::string& kind, const std::string& path, const std::string& why) {
    if (TheCache().missing.insert(kind + ":" + path).second) {
        Log::Error("Resource " + kind + " \"" + path + "\" " + why);
    }
}

}  // namespace

std::optional<std::string> Resources::ReadDataFile(const std::string& relativePath) {
    const std::string root = Paths::ResourceDir();
    std::optional<std::string> bytes = ReadWholeFile(root + "/" + relativePath);
    if (bytes) return bytes;
    std::optional<std::filesystem::path> found = FindIgnoringCase(root, relativePath);
    if (!found) return std::nullopt;
    return ReadWholeFile(found->string());
}

// The reference lasts only as long as the source stays installed or someone else shares it.
ResourceSource& Resources::Source() {
    return *TheCache().source;
}

void Resources::Install(std::shared_ptr<ResourceSource> source) {
    TheCache().source = source ? std::move(source) : std::make_shared<FolderSource>();
    ClearCache();
}

// The source stays. Objects already handed out live on with their holders, but the next load makes
// new ones.
void Resources::ClearCache() {
    Cache& cache = TheCache();
    cache.texts.clear();
    cache.sprites.clear();
    cache.templates.clear();
    cache.clips.clear();
    cache.missing.clear();
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    Cache& cache = TheCache();
    auto it = cache.texts.find(path);
    if (it != cache.texts.end()) return it->second;
    std::optional<std::string> text = cache.source->Read(path + ".txt");
    if (!text) LogMissingOnce("text", path, "not found (" + path + ".txt)");
    cache.texts.emplace(path, text);
    return text;
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    // A folder and an empty picture name ("Images/Food/Dishes/" for a dish without a picture) name no
    // picture: nothing to load, and nothing missing.
    if (path.empty() || path.back() == '/') return nullptr;
    Cache& cache = TheCache();
    auto it = cache.sprites.find(path);
    if (it != cache.sprites.end()) return it->second;
    SpritePtr sprite;
    std::optional<std::string> bytes = cache.source->Read(path + ".png");
    int width = 0;
    int height = 0;
    if (!bytes) {
        LogMissingOnce("sprite", path, "not found (" + path + ".png)");
    } else if (!ReadPictureSize(*bytes, width, height)) {
        LogMissingOnce("sprite", path, "is not a PNG picture");
    } else {
        // The size has been read from the bytes by now; they are moved into the sprite and must
        // not be used afterwards.
        sprite = std::make_shared<Sprite>(path, std::move(*bytes), width, height);
    }
    cache.sprites.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<const Template> Resources::LoadTemplate(const std::string& path) {
    Cache& cache = TheCache();
    auto it = cache.templates.find(path);
    if (it != cache.templates.end()) return it->second;
    std::shared_ptr<const Template> loaded;
    std::string file = path + ".yaml";
    std::optional<std::string> text = cache.source->Read(file);
    if (!text) {
        LogMissingOnce("template", path, "not found (" + file + ")");
    } else {
        SceneLoadResult result = SceneLoader::Parse(*text, file);
        if (result.scene) {
            loaded = std::move(result.scene);
        } else {
            // The null result is cached below, so these errors are not repeated at each request.
            for (const std::string& error : result.errors)
                Log::Error(error);
            LogMissingOnce("template", path, "has errors and is not used");
        }
    }
    cache.templates.emplace(path, loaded);
    return loaded;
}

// Shares the template cache: LoadScene("Main") and LoadTemplate("scenes/Main") return the same
// object.
std::shared_ptr<const Template> Resources::LoadScene(const std::string& name) {
    return LoadTemplate("scenes/" + name);
}

std::shared_ptr<const AudioClip> Resources::LoadAudio(const std::string& path) {
    Cache& cache = TheCache();
    auto it = cache.clips.find(path);
    if (it != cache.clips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::string> bases = {path};
    // "click" is tried as click.ogg, click.wav, Audio/click.ogg and Audio/click.wav, and the first
    // hit wins. A path already starting with "Audio/" gets only the first two.
    if (path.rfind("Audio/", 0) != 0) bases.push_back("Audio/" + path);
    for (const std::string& base : bases) {
        for (const char* extension : {".ogg", ".wav"}) {
            // Leaves the inner loop only; the outer one goes on, but reads nothing more once a
            // clip is found.
            if (clip) break;
            std::string file = base + extension;
            // The read only tests that the file exists: its bytes are dropped, and the clip keeps
            // the requested path and the file name.
            if (cache.source->Read(file)) clip = std::make_shared<AudioClip>(AudioClip{path, file});
        }
    }
    if (!clip) LogMissingOnce("audio clip", path, "not found (.ogg or .wav)");
    cache.clips.emplace(path, clip);
    return clip;
}
