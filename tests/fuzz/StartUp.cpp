#include "tests/fuzz/StartUp.h"

#include <optional>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ScopedGame.h"

namespace fuzz {

void StartUpWith(const std::string& stored) {
    Prepare();
    ScopedGame game;
    game.store->SetString(Storage::AutoSave, stored);
    App::Init(nullptr, 0);
    if (!App::State) Fail("start-up part 1 left no game state");
    // A text that did not load whole must be kept aside, byte for byte, before anything saves over it.
    if (Storage::DecodeSaveString(stored).damaged) {
        bool kept = false;
        for (const auto& [key, value] : game.store->Values())
            kept = kept || (key.rfind(App::UnreadableSavePrefix, 0) == 0 && value == stored);
        if (!kept) Fail("a damaged save was not kept aside");
    }
    App::ServerTimeSec = 1800000000;
    App::InitPart2Timer = 2;
    App::InitPart2();
    App::SaveGameState();

    // Whether loading and saving again settles is the records harness's question (GameState).
    std::string saved = game.store->GetString(Storage::AutoSave, "");
    if (!Storage::FromCompressedString(saved)) Fail("the game's own save does not load again");
}

}  // namespace fuzz
