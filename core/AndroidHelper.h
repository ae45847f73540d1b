#pragma once

// What the game keeps of the phone's game-services account besides the user id in the game state.
class AndroidHelper {
public:
    // Set once the game-services sign-in succeeded; nothing in the game reads it yet.
    static inline bool GooglePlayActivated = false;
};
