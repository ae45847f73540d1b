#include "core/Kongregate.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/services/WebPortal.h"
#include "model/progression/Cook.h"

namespace {

// The pieces of "id|name|token"; missing pieces are empty.
std::vector<std::string> UserInfoPieces(const std::string& userInfo) {
    std::vector<std::string> pieces(1);
    for (char c : userInfo) {
        if (c == '|') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    pieces.resize(std::max<size_t>(pieces.size(), 3));
    return pieces;
}

std::string TrimmedLower(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r\n");
    std::string lower = text.substr(begin, end - begin + 1);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

bool Kongregate::IsGuest() {
    if (!m_IsGuest && m_Username.empty()) CallAPIFunction("kongregate.services.isGuest()", "SetIsGuest");
    return m_IsGuest;
}

std::string Kongregate::Username() {
    if (m_Username.empty()) CallAPIFunction("kongregate.services.getUsername()", "SetUsername");
    return m_Username;
}

std::string Kongregate::UserId() {
    if (m_UserId.empty()) CallAPIFunction("kongregate.services.getUserId()", "SetUserId");
    return m_UserId;
}

int64_t Kongregate::UserIdLong() {
    return std::max<int64_t>(Conv::StringToLong(UserId()), 0);
}

void Kongregate::SubmitStat(const std::string& /*statistic*/, int32_t /*value*/, bool /*force*/) {}

void Kongregate::CallAPIFunction(const std::string& functionCall, const std::string& /*callback*/) {
    if (APILoaded) WebPortal::Current().EvaluateScript(functionCall);
}

void Kongregate::OnKongregateAPILoaded(const std::string& userInfo) {
    Log::Debug("[Kongregate] API Loaded");
    APILoaded = true;
    std::vector<std::string> pieces = UserInfoPieces(userInfo);
    // Portal ids go beyond 32 bits; the game state keeps them as 64-bit numbers. Only an id above 0 is
    // a user: any other would be taken for one and never give way to a real sign-in.
    if (Conv::StringToLong(pieces[0]) > 0) {
        m_UserId = pieces[0];
        m_Username = pieces[1];
        m_IsGuest = false;
        m_GameAuthToken = pieces[2];
    } else {
        m_IsGuest = true;
        m_Username.clear();
    }
    App::ConnectToKongregate();
}

void Kongregate::OnLogin(const std::string& userInfo) {
    std::vector<std::string> pieces = UserInfoPieces(userInfo);
    if (Conv::StringToLong(pieces[0]) > 0) {
        m_UserId = pieces[0];
        m_Username = pieces[1];
        m_IsGuest = false;
        m_GameAuthToken = pieces[2];
    } else {
        // A login without a user id is no user: the game goes on as a guest's.
        Log::Error("The portal reported a login without a user id: " + Conv::LogExcerpt(pieces[0]));
        m_UserId.clear();
        m_IsGuest = true;
        m_Username.clear();
    }
    Log::Debug("Logged in to kong");
    // As the main screen decides at its start: a player without a name is no game yet.
    std::shared_ptr<GameState> state = App::State;
    if (!state || !state->Player || state->Player->Name().empty()) App::Init(nullptr, 0);
    App::ConnectToKongregate();
}

void Kongregate::SetIsGuest(const std::string& isGuest) {
    m_IsGuest = TrimmedLower(isGuest) == "true";
    if (m_IsGuest) m_Username.clear();
}

void Kongregate::SetUsername(const std::string& username) {
    m_Username = username;
}

void Kongregate::SetUserId(const std::string& userId) {
    m_UserId = userId;
}

void Kongregate::LogMessage(const std::string& message) {
    Log::Debug(message);
}

void Kongregate::RegisterPageMethods(const std::string& objectName) {
    WebPortal& page = WebPortal::Current();
    page.Register(objectName, "OnKongregateAPILoaded", &Kongregate::OnKongregateAPILoaded);
    page.Register(objectName, "OnLogin", &Kongregate::OnLogin);
    page.Register(objectName, "SetIsGuest", &Kongregate::SetIsGuest);
    page.Register(objectName, "SetUsername", &Kongregate::SetUsername);
    page.Register(objectName, "SetUserId", &Kongregate::SetUserId);
    page.Register(objectName, "LogMessage", &Kongregate::LogMessage);
}

void Kongregate::OnEnable() {
    ScreenHooks::ApplyScreenPlatform();
    if (!registeredName_.empty() || !GetNode()) return;
    registeredName_ = GetNode()->Name();
    RegisterPageMethods(registeredName_);
}

void Kongregate::OnDestroy() {
    if (!registeredName_.empty()) WebPortal::Current().Unregister(registeredName_);
}
