#include "core/Leaderboards.h"

// The scores and their queue come with the leaderboards' own rules; the callers are in place already.
void Leaderboards::SubmitStat(LeaderBoardType /*type*/, GameState& /*state*/, bool /*force*/) {}
