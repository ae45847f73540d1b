#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/UiBase.h"

// The bridge to the web portal's page that hosts the game. The page's answers arrive as calls of named
// methods, so what it told is kept in statics that the properties below read at once (a value the page
// has not delivered yet reads as empty, 0 or "no guest").
//
// So far only the statics and the properties the application shell reads are here; the methods the page
// calls come with the bridge itself and extend this class.
class Kongregate : public UiBase {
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
    // UserId as a whole number; 0 when it is not one.
    static int64_t UserIdLong();
    static std::string GameToken() { return m_GameAuthToken; }
    // Does nothing: no score goes to the portal.
    static void SubmitStat(const std::string& statistic, int32_t value, bool force);
    // Evaluates `functionCall` in the page while its interface is loaded; `callback` only names the
    // method the page will answer with.
    static void CallAPIFunction(const std::string& functionCall, const std::string& callback = "");

protected:
    // The bridge has a start of its own and no overlay: it skips the screens' set-up (which would build
    // tools that close the scene's open panels), so its frame and GUI steps find no tools and do nothing.
    void OnStart() override {}
};
