#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

// The bridge to the web portal's page that hosts the game, both ways in plain text. The game evaluates
// script text in the page (only once the portal's script interface has loaded); the page calls the
// methods below by name, on the scene object that carries this component, with one text argument. What
// the page told is kept in statics that the properties read at once, so a value the page has not
// delivered yet reads as empty, 0 or "no guest".
//
// The bridge is a scene component and nothing of a screen: it has no overlay, no frame work and no start
// of its own. Like every screen component it switches the game to the screens' platform when it is
// enabled.
class Kongregate : public Component {
public:
    // The page reported that the portal's script interface is loaded.
    static inline bool APILoaded = false;
    static inline bool m_IsGuest = false;
    static inline std::string m_Username;
    static inline std::string m_UserId;
    // Kept for completeness; nothing reads it.
    static inline std::string m_GameAuthToken;

    // Whether the page user is a guest; asks the page first while neither guest state nor name is known.
    static bool IsGuest();
    // The portal user name; asks the page first while it is unknown.
    static std::string Username();
    // The portal user id as text; asks the page first while it is unknown.
    static std::string UserId();
    // UserId as a 64-bit whole number, as the game state stores it; 0 when it is not one above 0 (only
    // those are users).
    static int64_t UserIdLong();
    static std::string GameToken() { return m_GameAuthToken; }
    // Does nothing: no score goes to the portal.
    static void SubmitStat(const std::string& statistic, int32_t value, bool force);
    // Evaluates `functionCall` in the page while its interface is loaded; `callback` only names the
    // method the page will answer with.
    static void CallAPIFunction(const std::string& functionCall, const std::string& callback = "");

    // --- called by the page ---
    // What the page hands over is kept bounded: an id of at most 32 characters, a name of at most
    // GameState::MaxIdentityLength without control characters and without "<" and ">" (names are shown
    // in rich text), a token of at most 256; ill-formed UTF-8 becomes U+FFFD.
    // The portal's script interface has loaded; `userInfo` is "id|name|token". An id that is not a whole
    // number above 0 is a guest, who has neither id nor name (an earlier user's are forgotten). Then the
    // application shell connects to the portal.
    static void OnKongregateAPILoaded(const std::string& userInfo);
    // The user signed in; `userInfo` taken as above (an id that is not above 0 leaves a guest). Runs
    // start-up part 1 first when the application holds no game yet (a player without a name), then
    // connects to the portal again.
    static void OnLogin(const std::string& userInfo);
    // "true" or "false" in any letter case (anything else reads as false); a guest has no user name.
    static void SetIsGuest(const std::string& isGuest);
    static void SetUsername(const std::string& username);
    static void SetUserId(const std::string& userId);
    // Writes the page's text to the log as one line: without control characters, and a long text as its
    // first 300 characters and its length.
    static void LogMessage(const std::string& message);

    // The names of the methods above, as the page calls them.
    static void RegisterPageMethods(const std::string& objectName);

protected:
    // The page can call the bridge as soon as its object is in the scene.
    void OnEnable() override;
    void OnDestroy() override;

private:
    // The name this component registered its page methods under; empty while none are.
    std::string registeredName_;
};
