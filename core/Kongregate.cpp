#include "core/Kongregate.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/ScreenHooks.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Utf8.h"
#include "engine/services/WebPortal.h"
#include "model/progression/Cook.h"

namespace {

// The page is outside the game, and whatever it hands over is bounded before the bridge keeps or logs
// it (WebPortal::Call bounds a whole call's text already). Every text is cut in characters, so that no
// character is cut in half, after its ill-formed bytes became U+FFFD.
// A user name: the portal's own names are far shorter; the game state keeps an identity of this size.
constexpr size_t kNameCharacters = GameState::MaxIdentityLength;
// A user id is a whole number: 20 digits hold any 64-bit one, with room for blanks around them.
constexpr size_t kUserIdCharacters = 32;
// The game token, kept and never read (the portal's are a few dozen characters).
constexpr size_t kTokenCharacters = 256;
// The head of a page's log message that one log line holds.
constexpr size_t kLogMessageCharacters = 300;

// A name as it may be kept and shown: without control characters, which would break the lines it is
// shown and logged on, and without "<" and ">", which rich text would read as markup.
std::string PageName(std::string_view text) {
    return Utf8::Cleaned(text, kNameCharacters, "<>");
}

std::string PageUserId(std::string_view text) {
    return Utf8::Cleaned(text, kUserIdCharacters);
}

struct UserInfo {
    std::string id;
    std::string name;
    std::string token;
};

// The pieces of "id|name|token", each bounded; missing pieces are empty and pieces after a third bar
// are not read.
UserInfo ReadUserInfo(std::string_view userInfo) {
    std::string_view pieces[3];
    for (std::string_view& piece : pieces) {
        const size_t bar = userInfo.find('|');
        piece = userInfo.substr(0, bar);
        if (bar == std::string_view::npos) break;
        userInfo.remove_prefix(bar + 1);
    }
    return {PageUserId(pieces[0]), PageName(pieces[1]), Utf8::Cleaned(pieces[2], kTokenCharacters)};
}

// Takes the user the page reported into the bridge's fields. Portal ids go beyond 32 bits; the game
// state keeps them as 64-bit numbers. Only an id above 0 is a user: any other would be taken for one
// and never give way to a real sign-in, so the page's user is then a guest, with neither id nor name.
// False for a guest.
bool TakeUser(UserInfo user) {
    if (Conv::StringToLong(user.id) <= 0) {
        Kongregate::m_UserId.clear();
        Kongregate::m_Username.clear();
        Kongregate::m_IsGuest = true;
        return false;
    }
    Kongregate::m_UserId = std::move(user.id);
    Kongregate::m_Username = std::move(user.name);
    Kongregate::m_IsGuest = false;
    Kongregate::m_GameAuthToken = std::move(user.token);
    return true;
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
    TakeUser(ReadUserInfo(userInfo));
    App::ConnectToKongregate();
}

void Kongregate::OnLogin(const std::string& userInfo) {
    UserInfo user = ReadUserInfo(userInfo);
    const std::string id = user.id;
    // A login without a user id is no user: the game goes on as a guest's.
    if (!TakeUser(std::move(user)))
        Log::Error("The portal reported a login without a user id: " + Conv::LogExcerpt(id));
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
    m_Username = PageName(username);
}

void Kongregate::SetUserId(const std::string& userId) {
    m_UserId = PageUserId(userId);
}

void Kongregate::LogMessage(const std::string& message) {
    // One line, as every log line is: no control character, and the head of a long message.
    std::string line = Utf8::Cleaned(message, kLogMessageCharacters);
    if (Utf8::FirstCharacters(message, kLogMessageCharacters).size() < message.size())
        line += "... (" + std::to_string(message.size()) + " bytes)";
    Log::Debug(line);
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
