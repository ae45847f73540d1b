#include "core/App.h"

#include "core/GameState.h"

Platform App::CurrentPlatform = Platform::Kongregate;
std::shared_ptr<GameState> App::State = std::make_shared<GameState>();
int64_t App::ServerTimeSec = 0;
CDouble App::BuyCostMulti = 1;
CDouble App::IncomeMulti = 1;
