#pragma once

#include <string>

namespace fuzz {

// The start of a game whose stored autosave is `stored`, as the program runs it: start-up part 1 (load),
// part 2 once the time server has answered (rebuild, time away caught up), then the next autosave.
// Fails when no state comes of it, when a text that did not load whole is not kept aside, or when the
// game's own save does not load again.
void StartUpWith(const std::string& stored);

}  // namespace fuzz
