/*
 * Turns the game state into the form fields the two servers receive, and turns their replies back
 * into numbers and saves. The functions keep no state between calls: the builders return fields or
 * a whole request, and the caller does the sending. A downloaded reply goes through ReadSaveReply;
 * IsGame, ForeignSaveMessage and TakeIdentities then check or adjust the state it yields. An
 * identity counts as absent when its id is 0 or below, or when the phone id is empty.
 */
#include "core/OnlineRequests.h"

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Log.h"
#include "model/progression/Cook.h"

namespace {

// The identity fields of the upload and the download, each sent only when the state has it.
void AddSaveIdentities(const GameState& state, std::vector<HttpFormField>& fields) {
    // Id and name go out as a pair under the one test of the id, so a name is never sent without
    // its id.
    if (state.KongUserId > 0) {
        fields.push_back({"KongUserId", std::to_string(state.KongUserId)});
        fields.push_back({"KongUserName", state.KongUserName});
    }
    if (state.SteamIdLong() > 0) {
        // The id goes out as the stored text, although the test reads it as a number;
        // ConvertCodeFields sends the number itself.
        fields.push_back({"SteamId", state.SteamId});
        fields.push_back({"SteamName", state.SteamName});
    }
    if (!state.AndroidId.empty()) fields.push_back({"AndroidId", state.AndroidId});
}

std::string Refusal(const std::string& owner) {
    return "This is a save from " + owner + ".\nYou can't load saves from other people!";
}

}  // namespace

bool OnlineRequests::HasIdentity(const GameState& state) {
    // The requests send a portal or store id only above 0, so only such an id is an identity.
    return state.KongUserId > 0 || state.SteamIdLong() > 0 || !state.AndroidId.empty();
}

std::optional<std::vector<HttpFormField>> OnlineRequests::UploadFields(GameState& state,
                                                                       const std::string& gameCode) {
    std::optional<std::string> saveString = Storage::LoadableSaveString(state);
    // The save string is made before any field, so a state whose save would not load again yields
    // no request at all instead of one without UserSave.
    if (!saveString) return std::nullopt;
    std::vector<HttpFormField> fields{{"GameCode", gameCode}};
    AddSaveIdentities(state, fields);
    // Area 29 sends no Points field, area 30 does; below the bound the field is left out rather
    // than sent as 0.
    if (state.Statistic->HighestAreaOwned >= CDouble(30))
        fields.push_back({"Points", std::to_string(state.GetKeshScore().ToLong(false))});
    fields.push_back({"UserSave", std::move(*saveString)});
    return fields;
}

std::vector<HttpFormField> OnlineRequests::DownloadFields(const GameState& state,
                                                          const std::string& gameCode) {
    std::vector<HttpFormField> fields{{"GameCode", gameCode}};
    AddSaveIdentities(state, fields);
    return fields;
}

// AddSaveIdentities does not fit here: this request calls the portal fields KongId and KongName
// and puts the store identity before the portal one.
std::vector<HttpFormField> OnlineRequests::ConvertCodeFields(const GameState& state,
                                                             const std::string& gameCode) {
    std::vector<HttpFormField> fields{{"GameCode", gameCode}};
    if (state.SteamIdLong() > 0) {
        fields.push_back({"SteamId", std::to_string(state.SteamIdLong())});
        fields.push_back({"SteamName", state.SteamName});
    }
    if (state.KongUserId > 0) {
        fields.push_back({"KongId", std::to_string(state.KongUserId)});
        fields.push_back({"KongName", state.KongUserName});
    }
    if (!state.AndroidId.empty()) fields.push_back({"AndroidId", state.AndroidId});
    return fields;
}

std::vector<HttpFormField> OnlineRequests::CheckCodeFields(const GameState& state, Platform platform,
                                                           const std::string& gameCode, int64_t code) {
    // The code travels as TimeStamp. When the state lacks the platform's identity, these two
    // fields are all that is returned, whereas PointsRequest returns none in that case.
    std::vector<HttpFormField> fields{{"GameCode", gameCode}, {"TimeStamp", std::to_string(code)}};
    switch (platform) {
        case Platform::Kongregate:
            if (state.KongUserId >= 1) {
                fields.push_back({"Id", std::to_string(state.KongUserId)});
                fields.push_back({"Platform", "1"});
            }
            break;
        case Platform::Steam:
            if (state.SteamIdLong() > 0) {
                fields.push_back({"Id", std::to_string(state.SteamIdLong())});
                fields.push_back({"Platform", "2"});
            }
            break;
        case Platform::Android:
            if (!state.AndroidId.empty()) {
                fields.push_back({"Id", state.AndroidId});
                fields.push_back({"Platform", "3"});
            }
            break;
    }
    return fields;
}

std::optional<OnlineRequests::Request> OnlineRequests::PointsRequest(const GameState& state,
                                                                     Platform platform,
                                                                     const std::string& pointsUrl,
                                                                     const std::string& gameCode) {
    switch (platform) {
        case Platform::Kongregate:
            if (state.KongUserId < 1) return std::nullopt;
            // The script name is appended directly, so pointsUrl has to end with its slash.
            return Request{pointsUrl + "kong_checkpoints.php",
                           {{"GameCode", gameCode}, {"KongUserId", std::to_string(state.KongUserId)}}};
        case Platform::Steam:
            if (state.SteamIdLong() <= 0) return std::nullopt;
            return Request{pointsUrl + "steam_checkpoints.php",
                           {{"GameCode", gameCode}, {"SteamId", state.SteamId}}};
        case Platform::Android:
            if (state.AndroidId.empty()) return std::nullopt;
            return Request{pointsUrl + "android_checkpoints.php",
                           {{"GameCode", gameCode}, {"AndroidId", state.AndroidId}}};
    }
    return std::nullopt;
}

int64_t OnlineRequests::ReadNumber(const std::string& reply) {
    return Conv::StringToLong(reply);
}

std::optional<OnlineRequests::ReceivedSave> OnlineRequests::ReadSaveReply(const std::string& reply) {
    size_t separator = reply.find(';');
    // "3600;abc" splits into 3600 seconds and the save abc; "3600" and "3600;abc;" are both turned
    // down, the first for having no separator and the second for having one too many.
    if (separator == std::string::npos || reply.find(';', separator + 1) != std::string::npos)
        return std::nullopt;
    ReceivedSave save;
    save.OfflineSeconds = ReadNumber(reply.substr(0, separator));
    Log::Debug("timeOffline:" + std::to_string(save.OfflineSeconds));
    save.State = Storage::DecodeWholeSave(reply.substr(separator + 1));
    // Returned even when State is empty, which lets the caller tell a save that does not load from
    // a reply of the wrong shape.
    return save;
}

bool OnlineRequests::IsGame(const std::shared_ptr<GameState>& state) {
    // The order matters: each test guards the pointer the next one follows.
    return state && state->Player && !state->Player->Name().empty();
}

void OnlineRequests::TakeIdentities(GameState& received, const GameState& running) {
    // Id and name are replaced together, so the save cannot end up with one player's id beside
    // another's name.
    if (running.KongUserId > 0) {
        received.KongUserId = running.KongUserId;
        received.KongUserName = running.KongUserName;
    }
    if (running.SteamIdLong() > 0) {
        received.SteamId = running.SteamId;
        received.SteamName = running.SteamName;
    }
    if (!running.AndroidId.empty()) received.AndroidId = running.AndroidId;
}

std::string OnlineRequests::ForeignSaveMessage(const GameState& running, const GameState& loaded,
                                               Platform platform) {
    switch (platform) {
        case Platform::Kongregate:
            // Portal ids 5 and 7 are refused; 5 and 5, or 0 on either side, pass. Only the given
            // platform's identity is compared, so a difference in the other two has no effect.
            if (running.KongUserId >= 1 && loaded.KongUserId >= 1 && running.KongUserId != loaded.KongUserId)
                return Refusal(loaded.KongUserName);
            break;
        case Platform::Steam:
            if (running.SteamIdLong() > 0 && loaded.SteamIdLong() > 0 &&
                running.SteamIdLong() != loaded.SteamIdLong())
                return Refusal(loaded.SteamName);
            break;
        case Platform::Android:
            // The phone account has no name of its own; the save's cook stands for its owner.
            if (!running.AndroidId.empty() && !loaded.AndroidId.empty() &&
                running.AndroidId != loaded.AndroidId)
                return Refusal(loaded.Player ? loaded.Player->Name() : "");
            break;
    }
    return "";
}
