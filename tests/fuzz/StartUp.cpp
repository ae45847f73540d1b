#include "tests/fuzz/StartUp.h"

#include <cstdint>
#include <optional>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "model/progression/Cook.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ScopedGame.h"

namespace fuzz {

namespace {

// Whether `saved`, a save the game made, loads again. A stored text that does not load gives the same
// new game every time, and so the same save, as do many changes to a save that loads: a text seen to
// load is not decoded again.
bool LoadsAgain(const std::string& saved) {
    static KeptTexts loaded(256);
    if (loaded.Has(saved)) return true;
    if (!Storage::FromCompressedString(saved)) return false;
    loaded.Add(saved);
    return true;
}

// Whether `stored`, which start-up part 1 has just read into App::State, loaded whole, as
// Storage::DecodeSaveString judges it, without decoding it again: the records read in part 1 all
// decoded (`failedReads`, the Conv::FailedRecordReads of part 1, is 0) and the state holds a cook. A text
// that gives no state at all leaves App::State the stand-in game of App::Init, whose cook is "Default",
// as a save's own cook may be: only then is the text decoded again.
bool LoadedWhole(const std::string& stored, uint64_t failedReads) {
    if (stored.empty()) return true;
    const std::string& cook = App::State->Player->Name();
    if (failedReads > 0 || cook.empty()) return false;
    return cook != "Default" || !Storage::DecodeSaveString(stored).damaged;
}

}  // namespace

void StartUpWith(const std::string& stored) {
    Prepare();
    ScopedGame game;
    game.store->SetString(Storage::AutoSave, stored);
    const uint64_t failedReads = Conv::FailedRecordReads();
    App::Init(nullptr, 0);
    if (!App::State) Fail("start-up part 1 left no game state");
    // A text that did not load whole must be kept aside, byte for byte, before anything saves over it.
    // A copy kept aside settles it; a text without one must have loaded whole (see LoadedWhole).
    bool kept = false;
    for (const auto& [key, value] : game.store->Values())
        kept = kept || (key.rfind(App::UnreadableSavePrefix, 0) == 0 && value == stored);
    if (!kept && !LoadedWhole(stored, Conv::FailedRecordReads() - failedReads)) {
        Fail("a damaged save was not kept aside");
    }
    App::ServerTimeSec = 1800000000;
    App::InitPart2Timer = 2;
    App::InitPart2();
    App::SaveGameState();

    // Whether loading and saving again settles is the records harness's question (GameState).
    std::string saved = game.store->GetString(Storage::AutoSave, "");
    if (!LoadsAgain(saved)) Fail("the game's own save does not load again");
}

}  // namespace fuzz
