#pragma once

// Every static the engine and the game keep, put back to its value at the start of a test program, so
// that no test's verdict depends on the tests run before it. The test main runs all three before every
// test; ScopedGame runs ResetGame again when a test makes its fresh game.
//
// Left as they are: the caches of what the data files give (sprites, templates, parsed texts and
// tables, the text measures, the button looks, the battle's damage template), the component registry,
// the object handles' table, the counters that callers only ever read as differences (failed record
// reads, catalogue parses, searched nodes), scratch buffers overwritten by every use, the shared random
// generator's stream (a test that needs given draws installs its own), and the desktop services made
// from the configuration on first use.
namespace ProcessStatics {

// The engine's services and process-wide state: the installed clock, random source, resources,
// text measures, preferences store (the disk store closed), HTTP client, game-services account, web
// portal and process launcher, the configuration, the data-folder lock, the session's refusal to
// save, and the log's hook and file.
void ResetEngine();

// The game's statics: the shell (the live state a default one), the frame driver, the screens'
// mailboxes, the tab screens' timers and flags, the leaderboard queue and the web-portal bridge.
void ResetGame();

// What the model keeps beside the game: the ingredient catalogue, the number display and the screen
// hooks, as the test main connects them.
void ResetModel();

}  // namespace ProcessStatics
