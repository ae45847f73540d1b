// The statistics screen's request of the other game's points and the reward for them.

#include <cmath>
#include <memory>
#include <optional>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/OnlineRequests.h"
#include "core/Statistics.h"
#include "engine/Log.h"
#include "engine/RichText.h"
#include "engine/services/HttpClient.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"
#include "ui/screens/world/AreaStats.h"

namespace {

// Asks the points server for the player's points and pays a reward when they have grown.
// CheckPoints is a coroutine that builds the request, waits for the answer and hands a positive
// number to SetOmbraPoints, which works out the reward, books it and shows the result. The last
// score and the medals already paid are kept in the statistics, and a new answer is measured
// against both.
constexpr double kToastSeconds = 3.5;
const std::string kNotLoggedIn = "You need to be logged in to be able to load online!";

}  // namespace

Routine AreaStats::CheckPoints() {
    std::shared_ptr<GameState> state = App::State;
    std::optional<OnlineRequests::Request> points;
    if (state && OnlineRequests::HasIdentity(*state))
        points = OnlineRequests::PointsRequest(*state, App::CurrentPlatform, BaseUrlOMBRA, GameCode);
    if (!points) {
        ShowToast(kNotLoggedIn, nullptr, kToastSeconds);
        co_return;
    }
    std::shared_ptr<HttpRequest> request = HttpClient::Current().Post(points->Url, points->Fields);
    co_await request;
    if (ReportFailure(*request, "Failed to load points from server!\n", "the points server")) co_return;
    Log::Debug(Conv::LogExcerpt(request->Text()));
    int64_t received = OnlineRequests::ReadNumber(request->Text());
    // Zero and negative answers stop here, so the stored score stays as it was and SetOmbraPoints
    // receives at least 1.
    if (received < 1) {
        ShowToast("There are no points in Ombra for your user available!", nullptr, kToastSeconds);
        co_return;
    }
    SetOmbraPoints(CDouble(received));
}

void AreaStats::SetOmbraPoints(CDouble points) {
    std::shared_ptr<GameState> state = App::State;
    Statistics& stats = *state->Statistic;
    CDouble reward = 0;
    bool first = false;
    if ((points - stats.OmbraScore).ToLong(false) > 0) {
        if (stats.OmbraScore == CDouble(0)) {
            state->Upgrades->MagicTokens += CDouble(1);
            reward = 20;
            first = true;
        }
        CDouble millions = points / CDouble(1000000);
        // A factor of 1.1 above one million is worth one medal: 10 million give ln 10 / ln 1.1,
        // about 24.2. Below a million the logarithm would be negative, so it is left out.
        if (millions >= CDouble(1)) reward += CDouble(std::log(millions.Value()) / std::log(1.1));
        reward -= stats.OmbraMedalsReceived;
    }
    // Stored even when no medals are due: the same points then bring nothing next time, and the
    // token branch, which needs a stored zero, stays closed.
    stats.OmbraScore = points;
    if (!(reward > CDouble(0))) {
        ShowToast("Thank you for playing Ombra.", nullptr, kToastSeconds);
        return;
    }
    state->Upgrades->AddCookingMedals(reward);
    stats.OmbraMedalsReceived += reward;
    std::string received = first
                               ? "\nYou received one Magic Token and " + reward.GuiText() + " Cooking Medals!"
                               : "\nYou received " + reward.GuiText() + " Cooking Medals!";
    ShowInfoText("Hello " + RichText::Escape(state->Player->Name()),
                 "Thank you for playing Ombra.\n" + received + "\nYour Points are " + points.GuiText() + ".");
}
