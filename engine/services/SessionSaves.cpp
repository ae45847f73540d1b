/*
 * Works out whether the session may save from a held reason and the data folder lock. Hold and
 * MayWrite share the last logged reason, so a writer refused right after a Hold adds no second
 * line.
 */
#include "engine/services/SessionSaves.h"

#include "engine/Log.h"
#include "engine/services/DataFolderLock.h"

namespace {

struct Saves {
    std::string held;    // Hold's reason; empty while none was given
    std::string logged;  // the reason the log last named
};

Saves& TheSaves() {
    static Saves saves;
    return saves;
}

}  // namespace

std::string SessionSaves::Reason() {
    const Saves& saves = TheSaves();
    if (!saves.held.empty()) return saves.held;
    // Asked afresh on each call, never stored in the held reason.
    if (DataFolderLock::Refused()) return AnotherCopy;
    return {};
}

void SessionSaves::Hold(const std::string& reason) {
    Saves& saves = TheSaves();
    saves.held = reason;
    if (saves.logged == reason) return;
    saves.logged = reason;
    Log::Error("This session saves nothing from now on: " + reason);
}

bool SessionSaves::MayWrite(const std::string& what) {
    const std::string reason = Reason();
    if (reason.empty()) return true;
    Saves& saves = TheSaves();
    if (saves.logged != reason) {
        saves.logged = reason;
        Log::Error("Nothing is saved in this session (" + what + " was the first not written): " + reason);
    }
    return false;
}

void SessionSaves::Release() {
    // Clears only the state kept here; a refused data folder still stops saving.
    TheSaves() = Saves();
}
