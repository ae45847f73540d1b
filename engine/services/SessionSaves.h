#pragma once

#include <string>

// The one answer to "does this session save the player's game?". Every writer of a save asks it: the
// autosave and the manual save (through Storage::SaveGameState, which writes the device's save slot),
// the online upload, the keeping aside of a damaged autosave, and the read-only preferences store.
//
// A session stops saving for good once its stored game must not be replaced (Hold: the stored save is
// there but cannot be read, or could not be copied aside), and while another running copy of the game
// holds the data folder (DataFolderLock). The reason is a sentence for the player, which a refused
// writer may show as it stands; the log names it once, and again only when it changes, so that a held
// session's autosave every 30 s does not fill the log.
//
// Process-wide state, main thread only.
class SessionSaves {
public:
    // Whether this session writes the player's game.
    static bool Allowed() { return Reason().empty(); }
    // Why this session saves nothing, in the player's words; empty while it saves. A reason given to
    // Hold comes before another copy's.
    static std::string Reason();
    // From now on this session saves nothing, for `reason` (a sentence the player is shown); a later
    // reason replaces an earlier one.
    static void Hold(const std::string& reason);
    // A writer's question before it writes `what` (for the log, e.g. "the save AutoSave.txt"): true
    // when it may go ahead; false when the session saves nothing, with the reason logged once.
    static bool MayWrite(const std::string& what);
    // Lets this session save again and forgets what was logged (tests; a running game keeps holding).
    static void Release();

    // The reason while another running copy of the game holds the data folder.
    static constexpr const char* AnotherCopy =
        "Another copy of the game is running with your saved data, so this copy saves nothing.";
};
