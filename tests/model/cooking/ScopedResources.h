#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// Points the game's resource folder at a private folder for the lifetime of the object, so a test can
// hand the readers text resources of its own. The previous folder is restored afterwards.
class ScopedResources {
public:
    ScopedResources() {
        static int counter = 0;
        const char* base = std::getenv("XDG_STATE_HOME");
        dir_ =
            std::filesystem::path(base != nullptr ? base : std::filesystem::temp_directory_path().string()) /
            ("resources-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_ / "Text");
        if (const char* old = std::getenv("VELMORA_DATA_DIR")) old_ = old;
        setenv("VELMORA_DATA_DIR", dir_.c_str(), 1);
    }
    ~ScopedResources() {
        if (old_) {
            setenv("VELMORA_DATA_DIR", old_->c_str(), 1);
        } else {
            unsetenv("VELMORA_DATA_DIR");
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScopedResources(const ScopedResources&) = delete;
    ScopedResources& operator=(const ScopedResources&) = delete;

    // Writes the text resource `resourcePath` ("Text/Velmora - Areas") with exactly `text`.
    void Write(const std::string& resourcePath, const std::string& text) const {
        WriteFile(resourcePath + ".txt", text);
    }
    // Writes the file `relativePath` ("Images/Food/Egg.png") with exactly `bytes`, making its folders.
    void WriteFile(const std::string& relativePath, const std::string& bytes) const {
        std::filesystem::create_directories((dir_ / relativePath).parent_path());
        std::ofstream out(dir_ / relativePath, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path dir_;
    std::optional<std::string> old_;
};
