#pragma once

#include <string>
#include <string_view>
#include <vector>

// The window's settings, for the program that opens it.
struct WindowConfig {
    int Width = 1200;
    int Height = 750;
    bool FullScreen = false;
    bool VSync = true;
    // Frames per second the window aims at.
    int TargetFrameRate = 60;
    // Seconds per fixed step.
    double FixedDeltaTime = 0.02;
};

// The program's configuration: server addresses, the game code, links, platform and window.
// Values come from the defaults below, then config.toml in Paths::ConfigDir(), then the command line
// (ConfigCommandLine). The game never writes the file. Not to be confused with the player's option
// record, `Settings`, which is saved with the game.
//
// config.toml (every key optional):
//     [servers]  time ("local" or an address), save, points (addresses), game_code, connect_timeout_seconds,
//                request_timeout_seconds
//     [links]    support_mail, wiki, wiki_name, chat, other_games
//     [game]     test_mode_code
//     [platform] name ("Kongregate", "Steam" or "Android"), android_user_id
//     [window]   width, height, fullscreen, vsync, target_frame_rate, fixed_dt
class Config {
public:
    // What measures the time away: `ComputerClock` ("local", the default) for this computer's own clock,
    // or the base address of a time server, to which the request appends
    // "servertime.php?action=getservertime".
    static constexpr const char* ComputerClock = "local";
    std::string TimeServerUrl = ComputerClock;
    // Base address of the online-save server; its path ends in "games/kesh/php/".
    std::string SaveServerUrl = "https://api.velmora-game.example/games/kesh/php/";
    // Base address of the other game's points server; its path ends in "ombra/".
    std::string PointsServerUrl = "https://api.velmora-game.example/ombra/";
    // Sent first with every save-server request; 36 characters. Not a secret, but not built in either.
    std::string GameCode = "7c1e4a9d-35b2-4f08-9e6a-d2b87f3c5a10";
    std::string SupportMail = "support@velmora-game.example";
    std::string WikiUrl = "https://wiki.velmora-game.example/";
    // The name of the service that hosts the wiki, as the info screen's tooltip names it.
    std::string WikiName = "Fandom";
    std::string ChatUrl = "https://chat.velmora-game.example/invite/velmora";
    std::string OtherGamesUrl = "https://velmora-game.example/games/";
    // What the info screen's hidden entry must hold for the feedback button to switch the test mode on
    // instead of opening the mail. Never empty: an empty entry would switch it on.
    std::string TestModeCode = "velmora-testmode-1022";
    // The platform's name as the game's `Platform` values spell it: "Kongregate", "Steam" or "Android".
    std::string Platform = "Android";
    // The phone account's user id; when empty the account cannot sign in on the desktop.
    std::string AndroidUserId;
    // Seconds allowed to connect, and for a whole request.
    double ConnectTimeoutSeconds = 10;
    double RequestTimeoutSeconds = 30;
    // The longest time-out accepted: one day.
    static constexpr double MaxTimeoutSeconds = 86400;
    WindowConfig Window;

    // The configuration in force: the defaults until the program installs another.
    static const Config& Current();
    static void Install(const Config& config);

    // Applies a config.toml text over this configuration; `sourceName` names it in messages.
    // A text that does not parse changes nothing; a value of the wrong kind keeps its current
    // value. Every problem is logged with its line and also returned.
    std::vector<std::string> ReadToml(std::string_view text, const std::string& sourceName);
    // ReadToml of a file; a missing file is no problem and changes nothing.
    std::vector<std::string> ReadFile(const std::string& path);
    // Paths::ConfigDir() + "/config.toml".
    static std::string DefaultPath();

    // The checks each value must pass, shared by the file and the command line: the empty text when
    // `value` is acceptable, else what is wrong with it.
    static std::string CheckServerUrl(const std::string& value);
    // A time server: ComputerClock, or a server base address.
    static std::string CheckTimeServer(const std::string& value);
    static std::string CheckLinkUrl(const std::string& value);
    static std::string CheckGameCode(const std::string& value);
    static std::string CheckMailAddress(const std::string& value);
    static std::string CheckPlatform(const std::string& value);
    // A short line of text (a name, a code): not empty, at most 100 bytes, no control characters.
    static std::string CheckShortText(const std::string& value);
    static std::string CheckUserId(const std::string& value);
    // Seconds per fixed step: from Engine::MinFixedDeltaTime (shorter ones the engine ignores) to 1.
    static std::string CheckFixedDeltaTime(double seconds);
    // A server base address as requests need it: ending in "/". ComputerClock, which is no address, stays
    // as it is.
    static std::string WithTrailingSlash(const std::string& url);
};
