#include "core/Storage.h"

#include <fcntl.h>
#include <lzf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "core/App.h"
#include "core/CDouble.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/SessionSaves.h"
#include "model/progression/Cook.h"

const std::string Storage::AutoSave = "AutoSave.txt";
const std::string Storage::ManualSave = "ManualSave.txt";

namespace {

const std::string kTrailer = "-9001-HelloCheater";
const std::string kSplit = "-9001-";

// The LZF compression of `bytes`, valid until the next call. The buffer is kept for the next save: a
// fresh one of a save's few hundred KB costs more to map and clear than to fill.
std::string_view LzfCompress(std::string_view bytes) {
    static std::unique_ptr<char[]> buffer;
    static size_t capacity = 0;
    if (bytes.empty()) return {};
    // LZF never grows data by more than one control byte per 32 literals.
    size_t needed = bytes.size() + bytes.size() / 32 + 16;
    if (needed > capacity) {
        buffer.reset(new char[needed]);
        capacity = needed;
    }
    unsigned int written = lzf_compress(bytes.data(), static_cast<unsigned int>(bytes.size()), buffer.get(),
                                        static_cast<unsigned int>(needed));
    return {buffer.get(), written};
}

// Walks the instructions of an LZF stream without producing output: the exact decompressed size, or
// nothing when the stream ends inside an instruction or refers back before the start of the output.
// The format carries no length; this costs far less than decompressing into ever larger buffers.
std::optional<size_t> LzfDecompressedSize(std::string_view bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t end = bytes.size();
    size_t at = 0;
    size_t out = 0;
    while (at < end) {
        unsigned int ctrl = in[at++];
        if (ctrl < 32) {  // a literal run of ctrl + 1 bytes
            size_t length = ctrl + 1;
            if (end - at < length) return std::nullopt;
            at += length;
            out += length;
            continue;
        }
        size_t length = ctrl >> 5;  // a back reference
        if (length == 7) {
            if (at >= end) return std::nullopt;
            length += in[at++];
        }
        if (at >= end) return std::nullopt;
        size_t distance = ((ctrl & 0x1f) << 8) + in[at++] + 1;
        if (distance > out) return std::nullopt;
        out += length + 2;
    }
    return out;
}

// A buffer kept from one load to the next, so that a load neither maps nor clears a fresh one for
// the save's few hundred KB; one grown past a few real saves' size is given back after its use.
class KeptBuffer {
public:
    char* Reserve(size_t size) {
        if (size > capacity_) {
            data_.reset(new char[size]);
            capacity_ = size;
        }
        return data_.get();
    }
    size_t Capacity() const { return capacity_; }
    void ReleaseIfLarge() {
        constexpr size_t kKeptBytes = 4u << 20;
        if (capacity_ > kKeptBytes) {
            data_.reset();
            capacity_ = 0;
        }
    }

private:
    std::unique_ptr<char[]> data_;
    size_t capacity_ = 0;
};

KeptBuffer decompressed;  // what LzfDecompress returns
KeptBuffer decoded;       // the Base64 decoding of a save string

// The LZF decompression of `bytes`, in `decompressed` (valid until the next call and until its
// ReleaseIfLarge); none, with the reason in `error`, when the stream is not LZF or expands too far.
std::optional<std::string_view> LzfDecompress(std::string_view bytes, std::string& error) {
    if (bytes.empty()) return std::string_view();
    const unsigned int inLength = static_cast<unsigned int>(bytes.size());
    // Saves expand about twice; a first buffer of four times the input holds nearly every one, and
    // the library itself refuses data that is not LZF.
    size_t first = std::min(Storage::MaxDecompressedBytes, bytes.size() * 4 + 64);
    char* out = decompressed.Reserve(first);
    errno = 0;
    unsigned int written =
        lzf_decompress(bytes.data(), inLength, out, static_cast<unsigned int>(decompressed.Capacity()));
    if (written > 0) return std::string_view(out, written);
    if (errno == EINVAL) {
        error = "The save data is not valid LZF data";
        return std::nullopt;
    }
    // Too large for the first buffer: take the exact size, which also checks the whole stream, so
    // that bad data never makes the buffer grow.
    std::optional<size_t> size = LzfDecompressedSize(bytes);
    if (!size) {
        error = "The save data is not valid LZF data";
        return std::nullopt;
    }
    if (*size > Storage::MaxDecompressedBytes) {
        error = "The save data expands to " + std::to_string(*size) + " bytes, more than a save can hold";
        return std::nullopt;
    }
    out = decompressed.Reserve(*size);
    written = lzf_decompress(bytes.data(), inLength, out, static_cast<unsigned int>(*size));
    if (written != *size) {
        error = "The save data is not valid LZF data";
        return std::nullopt;
    }
    return std::string_view(out, written);
}

// Base64 and then LZF: the text, in `decompressed` (see LzfDecompress), or none with the reason.
std::optional<std::string_view> DecompressKept(const std::string& compressedText, std::string& error) {
    std::string_view text = NumberText::TrimBlanks(compressedText);
    // At most three bytes for every four characters; Conv's rules decide what is Base64.
    char* bytes = decoded.Reserve(text.size() / 4 * 3 + 3);
    std::optional<size_t> length = Conv::BytesFromBase64(text, bytes, decoded.Capacity());
    if (!length) {
        error = "The save data is not Base64";
        return std::nullopt;
    }
    std::optional<std::string_view> result = LzfDecompress(std::string_view(bytes, *length), error);
    decoded.ReleaseIfLarge();
    return result;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The save string of `state`; none when its text is too large to be loaded again.
std::optional<std::string> BuildSaveString(GameState& state) {
    // The record and its trailer are put together in a buffer kept for the next save: appending to
    // the record itself would move it to a fresh allocation twice its size at every save.
    static std::string text;
    const std::string record = state.Serialize();
    text.assign(record.data(), record.size());  // into the kept capacity
    text += kTrailer;
    std::optional<std::string> saveString;
    if (text.size() <= Storage::MaxDecompressedBytes) {
        saveString = Storage::CompressString(text);
    } else {
        Log::Error("The save holds " + std::to_string(text.size()) + " bytes, more than a save can hold (" +
                   std::to_string(Storage::MaxDecompressedBytes) + "); it would not load again");
    }
    if (text.capacity() > (4u << 20)) std::string().swap(text);
    return saveString;
}

}  // namespace

std::string Storage::ToCompressedString(GameState& state) {
    std::optional<std::string> saveString = BuildSaveString(state);
    return saveString ? std::move(*saveString) : std::string();
}

std::optional<std::string> Storage::LoadableSaveString(GameState& state) {
    return BuildSaveString(state);
}

std::string Storage::CompressString(const std::string& text) {
    return Conv::ToBase64(LzfCompress(text));
}

std::optional<std::string> Storage::DecompressString(const std::string& compressedText, std::string* error) {
    std::string reason;
    std::optional<std::string> result;
    if (std::optional<std::string_view> text = DecompressKept(compressedText, reason)) {
        result.emplace(*text);
    } else if (error != nullptr) {
        *error = reason;
    }
    decompressed.ReleaseIfLarge();
    return result;
}

std::shared_ptr<GameState> Storage::FromCompressedString(const std::string& gamestateString) {
    return DecodeSaveString(gamestateString).state;
}

Storage::DecodedSave Storage::DecodeSaveString(const std::string& gamestateString) {
    DecodedSave result;
    if (gamestateString.empty()) {
        result.state = std::make_shared<GameState>();
        return result;
    }
    result.damaged = true;
    try {
        std::string error;
        // The record is read where it was decompressed: a save is not copied again.
        struct Release {
            ~Release() { decompressed.ReleaseIfLarge(); }
        } release;
        std::optional<std::string_view> text = DecompressKept(gamestateString, error);
        if (!text) {
            Log::Error(error + "\nFailed to load GameState");
            return result;
        }
        size_t first = text->find(kSplit);
        size_t pieces = 1;
        for (size_t at = first; at != std::string::npos; at = text->find(kSplit, at + kSplit.size()))
            ++pieces;
        if (pieces != 2) {
            Log::Error("Something went wrong" + std::to_string(pieces) + "new gamestate is returned");
            result.state = std::make_shared<GameState>();
            return result;
        }
        uint64_t failuresBefore = Conv::FailedRecordReads();
        result.state = std::make_shared<GameState>(text->substr(0, first));
        uint64_t failures = Conv::FailedRecordReads() - failuresBefore;
        if (failures > 0) {
            Log::Error("The save holds " + std::to_string(failures) +
                       " records that did not read whole (a field that cannot be decoded, or a number that "
                       "is not finite); what could not be read starts from its defaults");
        }
        result.damaged = failures > 0 || result.state->Player->Name().empty();
        return result;
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + "\nFailed to load GameState");
        result.state = nullptr;
        return result;
    }
}

std::shared_ptr<GameState> Storage::DecodeWholeSave(const std::string& gamestateString) {
    DecodedSave decoded = DecodeSaveString(gamestateString);
    if (!decoded.state) return nullptr;  // logged by the decoding
    if (decoded.damaged || decoded.state->Player->Name().empty()) {
        Log::Error(decoded.damaged ? "The save did not load whole; it is not taken"
                                   : "The save holds no game; it is not taken");
        return nullptr;
    }
    return decoded.state;
}

std::string Storage::SaveGameState(GameState& state, const std::string& filename) {
    std::string key = filename.empty() ? AutoSave : filename;
    if (!SessionSaves::MayWrite("the save " + key)) return "";
    std::optional<std::string> loadable = LoadableSaveString(state);
    if (!loadable) {
        Log::Error("The game was not saved under " + key + "; the last save that loads is kept");
        return "";
    }
    std::string saveString = std::move(*loadable);
    if (App::CurrentPlatform == Platform::Steam) {
        std::string folder = GetFilePath(key == AutoSave);
        if (!Paths::EnsureDir(folder)) {
            Log::Error("Could not create the save folder " + folder);
        } else {
            WriteFileAtomic(folder + key, saveString);
        }
    } else {
        Preferences::SetString(key, saveString);
        if (!Preferences::Flush()) Log::Error("Could not flush the preferences store after saving " + key);
    }
    return saveString;
}

std::shared_ptr<GameState> Storage::LoadGameState(const std::string& filename) {
    StoredSave stored = LoadSaveString(filename);
    if (!stored.text) return nullptr;
    return FromCompressedString(*stored.text);
}

Storage::StoredSave Storage::LoadSaveString(const std::string& filename) {
    StoredSave stored;
    if (App::CurrentPlatform != Platform::Steam) {
        PreferencesValue found = Preferences::Read(filename);
        switch (found.result) {
            case PreferencesValue::Result::Found:
                stored.text = std::move(found.value);
                break;
            case PreferencesValue::Result::Missing:
                break;
            case PreferencesValue::Result::Failed:
                // The store's own words name what failed, and where.
                stored.error = found.error.empty() ? "the save store could not be read" : found.error;
                Log::Error("The save " + filename + " could not be read: " + found.error);
                break;
        }
        return stored;
    }
    if (filename.empty()) return stored;
    std::string text;
    std::string error;
    switch (ReadFile(GetFilePath(filename == AutoSave) + filename, text, error)) {
        case FileRead::Read:
            stored.text = std::move(text);
            break;
        case FileRead::Missing:
            break;
        case FileRead::Failed:
            stored.error = error;
            break;
    }
    return stored;
}

std::vector<std::string> Storage::KeptDamagedSaves() {
    if (App::CurrentPlatform != Platform::Steam)
        return Preferences::KeysWithPrefix(App::UnreadableSavePrefix);
    std::vector<std::string> kept;
    std::error_code code;
    std::filesystem::directory_iterator entries(GetFilePath(true), code);
    for (; !code && entries != std::filesystem::directory_iterator(); entries.increment(code)) {
        if (entries->path().filename().string().rfind(App::UnreadableSavePrefix, 0) == 0)
            kept.push_back(entries->path().string());
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

std::vector<std::string> Storage::KeptUnreadableStores() {
    if (App::CurrentPlatform == Platform::Steam) return {};
    return Preferences::SetAsideStores();
}

int Storage::RemoveLeftoverTemporaryFiles() {
    if (DataFolderLock::Current() != DataFolderLock::State::Held) return 0;
    // mkstemp's pattern: the save's name, ".tmp-" and six letters or digits.
    auto isTemporaryOf = [](const std::string& name, const std::string& save) {
        const std::string stem = save + ".tmp-";
        if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    };
    int removed = 0;
    for (const auto& [folder, save] :
         {std::pair{GetFilePath(true), AutoSave}, {GetFilePath(false), ManualSave}}) {
        std::error_code code;
        std::filesystem::directory_iterator entries(folder, code);
        for (; !code && entries != std::filesystem::directory_iterator(); entries.increment(code)) {
            const std::string name = entries->path().filename().string();
            std::error_code kind;
            if (!isTemporaryOf(name, save) || !entries->is_regular_file(kind)) continue;
            if (::unlink(entries->path().c_str()) == 0) {
                ++removed;
            } else {
                Log::Error("Could not remove the temporary file " + entries->path().string() + ": " +
                           std::strerror(errno));
            }
        }
    }
    if (removed > 0)
        Log::Debug("Removed " + std::to_string(removed) + " temporary save files left by an earlier run");
    return removed;
}

std::string Storage::GetFilePath(bool isAutosave) {
    return Paths::DataDir() + (isAutosave ? "/Velmora/" : "/Saves/");
}

std::string Storage::LoadFile(const std::string& fileName) {
    std::string text;
    std::string error;
    if (ReadFile(fileName, text, error) != FileRead::Read) return "";
    return text;
}

Storage::FileRead Storage::ReadFile(const std::string& fileName, std::string& text, std::string& error) {
    text.clear();
    int fd;
    do {
        fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Only a file that is not there is no save; any other failure leaves a save that may be there.
        if (errno == ENOENT) return FileRead::Missing;
        error = "the file " + fileName + " could not be opened (" + std::strerror(errno) + ")";
        Log::Error("Could not read the file " + fileName + ": " + std::strerror(errno) + "\n");
        return FileRead::Failed;
    }
    std::string bytes;
    char buffer[1 << 16];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "the file " + fileName + " could not be read (" + std::strerror(errno) + ")";
            Log::Error("Could not read the file " + fileName + ": " + std::strerror(errno) + "\n");
            ::close(fd);
            return FileRead::Failed;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // The lines joined without their breaks; a file written on Windows ends its lines with "\r\n".
    text.reserve(bytes.size());
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        size_t stop = end == std::string::npos ? bytes.size() : end;
        size_t length = stop - start;
        if (length > 0 && bytes[stop - 1] == '\r') --length;
        text.append(bytes, start, length);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return FileRead::Read;
}

namespace {

// A rename is durable only once its folder is flushed.
void SyncFolderOf(const std::string& fileName) {
    std::string folder = fileName.substr(0, fileName.find_last_of('/') + 1);
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

bool Storage::MoveFile(const std::string& from, const std::string& to) {
    // Never over an existing file; a file system that cannot promise that gets a check before.
    int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && errno == EINVAL) {
        struct stat existing;
        if (::lstat(to.c_str(), &existing) == 0) {
            errno = EEXIST;
        } else {
            rc = ::rename(from.c_str(), to.c_str());
        }
    }
    if (rc != 0) {
        Log::Error("Could not keep the file " + from + " as " + to + ": " + std::strerror(errno));
        return false;
    }
    SyncFolderOf(to);
    return true;
}

bool Storage::WriteFileAtomic(const std::string& fileName, const std::string& text) {
    std::string temp = fileName + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Log::Error("Could not create a temporary file for " + fileName + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), fileName.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::Error("Could not write the file " + fileName + ": " + std::strerror(savedErrno));
        return false;
    }
    SyncFolderOf(fileName);
    return true;
}
