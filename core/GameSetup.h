#pragma once

class Config;

// The game's side of the program's start: what the program calls once before the first scene loads, so
// that the program itself stays a thin window around the engine.
class GameSetup {
public:
    // Registers the game's components with the scene files' registry, takes the server addresses from
    // `config` and lets number texts follow the live player's number setting.
    static void Prepare(const Config& config);
    // Registers the game's components (UpdateStats and the screens) under their class names, and lets
    // the screens fill the slots through which the model reaches them (ScreenHooks).
    static void RegisterComponents();
    // The server addresses and the screens' platform from `config`.
    static void ApplyConfig(const Config& config);
};
