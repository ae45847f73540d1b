#pragma once

#include <string>
#include <vector>

#include "core/Scenes.h"

// Scene changes with their bookkeeping: the closing time, the scene left ("LastScene") and a back stack.
// Every caller changes scenes without the back stack, so going back loads the scene named by
// "LastScene".
class LoadLevel {
public:
    // The preference key of the name of the scene left last.
    static inline const std::string LastSceneKey = "LastScene";
    // Scenes loaded with addToBackstack, oldest first; empty at process start.
    static inline std::vector<Scenes> BackStack;

    // Records the closing time (when the server clock is known), stores the active scene's name under
    // "LastScene", appends `scene` to the back stack when asked to, and starts loading `scene`.
    static void Load(Scenes scene, bool addToBackstack);
    // Stores the active scene's name under "LastScene".
    static void SafeActualScene();
    // Loads the previous scene of the back stack, or else the scene named by "LastScene" (nothing when
    // there is none, or when it names no scene of the game). Records nothing.
    static void GoBack();
};
