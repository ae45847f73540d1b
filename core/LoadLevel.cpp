#include "core/LoadLevel.h"

#include <memory>

#include "core/App.h"
#include "core/GameState.h"
#include "core/UpdateStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

void LoadLevel::Load(Scenes scene, bool addToBackstack) {
    // The closing time stands for the moment of the change: the duel's scene runs no frame driver, and
    // the catch-up after it measures the duel from here.
    if (App::State) UpdateStats::RecordClosingTime(*App::State);
    SafeActualScene();
    if (addToBackstack) BackStack.push_back(scene);
    Engine::Get().LoadScene(ToString(scene));
}

void LoadLevel::SafeActualScene() {
    Preferences::SetString(LastSceneKey, Engine::Get().SceneName());
}

void LoadLevel::GoBack() {
    if (BackStack.size() > 1) {
        BackStack.pop_back();
        Engine::Get().LoadScene(ToString(BackStack.back()));
        return;
    }
    if (!Preferences::HasKey(LastSceneKey)) return;
    std::string name = Preferences::GetString(LastSceneKey, "");
    // The stored text picks a scene file, so only the game's own scene names are followed.
    for (Scenes scene : {Scenes::Main, Scenes::Battle, Scenes::Afk}) {
        if (ToString(scene) == name) {
            Engine::Get().LoadScene(name);
            return;
        }
    }
    Log::Error("LastScene names no scene of the game: " + name);
}
