#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameState;

// Turns the whole game state into the save string and back, and keeps save strings on the device.
//
// Save string: Base64 of the raw LZF compression (no length header) of the state's record text
// followed by "-9001-HelloCheater". The web portal and the phone keep saves in the preferences store;
// the desktop store keeps them in files (see GetFilePath).
class Storage {
public:
    static const std::string AutoSave;    // "AutoSave.txt": every 30 s, on pause and at quit
    static const std::string ManualSave;  // "ManualSave.txt": written and read on the info screen

    // The largest decompressed save accepted (bytes); anything bigger is treated as corrupt. A late-game
    // record is about 230 KB, so a real save never comes near it, while a hostile one stays cheap.
    static constexpr size_t MaxDecompressedBytes = 16u * 1024u * 1024u;

    // What decoding a save string gave.
    struct DecodedSave {
        // The state; none when the text cannot be decoded at all.
        std::shared_ptr<GameState> state;
        // The text is not empty and did not load whole: it cannot be decoded, or it gives a state
        // whose player has no name, or some record in it at any depth could not be decoded (the
        // reader then went on with that record's defaults). Such a text is worth keeping aside.
        bool damaged = false;
    };

    // The save string of `state`; "" (logged) when it is one loading would refuse (see
    // LoadableSaveString).
    static std::string ToCompressedString(GameState& state);
    // Base64 of the LZF compression of the text's bytes.
    static std::string CompressString(const std::string& text);
    // The text whose compression `compressedText` is; none when it is not Base64 or not valid LZF
    // (then `error`, when given, says why). Memory stays bounded: a first buffer of four times the
    // input, and only for a valid stream that does not fit, one of its exact size, at most
    // MaxDecompressedBytes.
    static std::optional<std::string> DecompressString(const std::string& compressedText,
                                                       std::string* error = nullptr);
    // Decodes a save string: "" gives a new empty state (player without a name), a text that does not
    // split into exactly two pieces at "-9001-" an empty state with a log line, and a text that cannot
    // be decoded no state (logged). Never throws.
    static std::shared_ptr<GameState> FromCompressedString(const std::string& gamestateString);
    // The same decoding, also telling whether the text is damaged (see DecodedSave).
    static DecodedSave DecodeSaveString(const std::string& gamestateString);
    // A save from outside the device (the online-save server, a transfer code, a save file): the state
    // only when the text loads whole by the rule start-up applies to the autosave, so that a save that
    // is not whole can never replace the running game and be saved over the stored one; else none, and
    // the log says why.
    static std::shared_ptr<GameState> DecodeWholeSave(const std::string& gamestateString);

    // The save string of `state`, or none (and a log line) when loading it would be refused: its text
    // is larger than MaxDecompressedBytes. Such a save must not replace one that loads.
    static std::optional<std::string> LoadableSaveString(GameState& state);

    // What is stored under a key: its save string, nothing, or a save that is there but cannot be read
    // (a file the game may not open, an input/output error, a store that fails to read). Only "nothing"
    // is a first start: a save that cannot be read must neither be taken for an empty one nor be saved
    // over, so that the player can mend the cause and get the game back.
    struct StoredSave {
        std::optional<std::string> text;  // the save string; none when nothing is stored or unreadable
        std::string error;                // why the stored save cannot be read; empty when it could

        bool Unreadable() const { return !error.empty(); }
    };

    // Builds the save string and stores it under `filename` ("" means AutoSave): in the preferences
    // store (flushed), or on the desktop store in the file LoadGameState reads, replaced atomically.
    // A save that loading would refuse is not stored (see LoadableSaveString), nor is anything while
    // the session saves nothing (SessionSaves): the last good one stays.
    // Returns the save string, "" when it was not stored.
    static std::string SaveGameState(GameState& state, const std::string& filename);
    // The state stored under `filename`; none when nothing is stored, it cannot be read, or it cannot be
    // decoded.
    static std::shared_ptr<GameState> LoadGameState(const std::string& filename);
    // The save string LoadGameState decodes: the preferences store's text under `filename`, or on the
    // desktop store the text of its file. No text when the store lacks the key, the file does not exist
    // or, on the desktop store, `filename` is empty; an error when it is there but cannot be read.
    static StoredSave LoadSaveString(const std::string& filename);

    // The kept copies of damaged autosaves (App::UnreadableSavePrefix), oldest first: the preferences
    // store's keys, or on the desktop store the files' paths.
    static std::vector<std::string> KeptDamagedSaves();
    // The preferences store files that earlier starts set aside as no store of this game, by path,
    // oldest first, where the store holds the saves (not on the desktop store, whose saves are files):
    // each may hold a game. The one set aside at this start is told of by the store's own notice.
    static std::vector<std::string> KeptUnreadableStores();
    // Removes the temporary files that WriteFileAtomic leaves when the process ends in the middle of a
    // save ("AutoSave.txt.tmp-XXXXXX" beside the autosave, the same beside the manual save), and only
    // while this process holds the data folder (DataFolderLock): another running copy may be writing
    // one. Returns how many were removed.
    static int RemoveLeftoverTemporaryFiles();

    // The desktop store's save folder, ending in "/": Paths::DataDir() + "/Velmora/" for the autosave,
    // Paths::DataDir() + "/Saves/" for every other save.
    static std::string GetFilePath(bool isAutosave);
    // The file's lines joined without line breaks; "" (and a log line) when it cannot be read.
    static std::string LoadFile(const std::string& fileName);
    // What reading a file gave: its lines joined without line breaks, or no file at all, or a file that
    // is there (or may be) but could not be read, with `error` saying why.
    enum class FileRead { Read, Missing, Failed };
    static FileRead ReadFile(const std::string& fileName, std::string& text, std::string& error);
    // Renames the file `from` to `to`, which must not exist, and makes the rename durable. False (and a
    // log line) on failure, leaving both as they were.
    static bool MoveFile(const std::string& from, const std::string& to);
    // Replaces the file with `text` atomically: a temporary file beside it, flushed to disk, renamed
    // over it. False (and a log line) on failure, leaving the old file as it was.
    static bool WriteFileAtomic(const std::string& fileName, const std::string& text);
};
