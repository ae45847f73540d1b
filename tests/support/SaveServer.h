#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/Config.h"

namespace httplib {
class Server;
}

// A loopback stand-in for the maker's servers, for tests over real HTTP: the time server, the
// online-save server (below "games/kesh/php/") and the other game's points server (below "ombra/"),
// with saves, transfer codes and points kept in SQLite in a private temporary folder.
//
// It binds to 127.0.0.1 on a free port when made and stops when destroyed (or on Stop()). It speaks
// the game's protocol strictly: form fields must come in the protocol's order, the game code first;
// a wrong game code (403), a missing, unexpected or misplaced field (400) or an unknown identity or
// code (404) gets an error status with a short text. It can be told to fail, hang, reply garbage or
// start a reply it never finishes.
//
//   GET  servertime.php?action=getservertime    -> Unix seconds of the server's clock
//   POST insertsave.php   GameCode [KongUserId KongUserName] [SteamId SteamName] [AndroidId] [Points]
//                         UserSave              -> a text for the player; the save is kept under every
//                                                  identity sent
//   POST getsave.php      GameCode + the same identities -> "<offline seconds>;<save>" of the newest
//   POST get_convert_code.php  GameCode [SteamId SteamName] [KongId KongName] [AndroidId]
//                         -> a random code above 1550000000, valid for 300 seconds of the server clock
//   POST check_convert_code.php  GameCode TimeStamp Id Platform ("1" portal, "2" store, "3" phone)
//                         -> as getsave, for the identities that asked for the code; a code works once
//   POST ombra/{kong,steam,android}_checkpoints.php  GameCode and KongUserId / SteamId / AndroidId
//                         -> the points as a whole number
// Offline seconds are the server clock now minus the time the save was stored, at least 0.
class SaveServer {
public:
    enum class Mode {
        Normal,
        Fail,     // every request gets 500 and a short text
        Hang,     // requests get no answer until the mode changes or the server stops
        Garbage,  // every request gets 200 and GarbageText()
        Endless,  // every request gets 200 and the start of a body ("12;") that never ends: the rest
                  // never comes until the mode changes or the server stops, and then the reply is cut
    };
    enum class Identity { Kong, Steam, Android };

    struct Received {
        std::string Method;
        std::string Path;  // without the query
        std::string Query;
        // Multipart form fields in the order they arrived.
        std::vector<std::pair<std::string, std::string>> Fields;
        int Status = 0;
    };
    struct StoredSave {
        std::string Save;
        std::string Name;
        int64_t Points = 0;
        int64_t SavedAt = 0;
    };

    // Starts serving; `gameCode` is the code the server accepts.
    explicit SaveServer(std::string gameCode = Config().GameCode);
    ~SaveServer();
    SaveServer(const SaveServer&) = delete;
    SaveServer& operator=(const SaveServer&) = delete;

    // Stops serving: later requests are refused. Hanging requests are let go first.
    void Stop();

    int Port() const { return port_; }
    // "http://127.0.0.1:PORT/": the time server's base address.
    std::string BaseUrl() const;
    std::string SaveServerUrl() const { return BaseUrl() + "games/kesh/php/"; }
    std::string PointsServerUrl() const { return BaseUrl() + "ombra/"; }
    // A configuration whose server addresses and game code point here.
    Config MakeConfig(Config base = Config()) const;

    void SetMode(Mode mode);
    void SetGarbageText(std::string text);
    std::string GarbageText() const;

    // The server clock: the real time unless set; once set it moves only by AdvanceTime.
    void SetTime(int64_t unixSeconds);
    void AdvanceTime(int64_t seconds);
    int64_t Now() const;

    // Test data and inspection.
    void PutSave(Identity identity, const std::string& id, const std::string& save, int64_t savedAt,
                 const std::string& name = "");
    std::optional<StoredSave> FindSave(Identity identity, const std::string& id) const;
    void SetPoints(Identity identity, const std::string& id, int64_t points);
    // Every request so far, oldest first.
    std::vector<Received> Requests() const;

private:
    struct Storage;
    struct Reply {
        int status;
        std::string text;
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    void Route();
    Reply Handle(const std::string& path, const std::string& query, const Fields& fields);
    Reply InsertSave(const Fields& fields);
    Reply GetSave(const Fields& fields);
    Reply GetConvertCode(const Fields& fields);
    Reply CheckConvertCode(const Fields& fields);
    Reply CheckPoints(Identity identity, const Fields& fields);
    // Holds a request while the mode is Hang; the mode to answer in.
    Mode WaitWhileHanging();

    std::string gameCode_;
    std::string folder_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable modeChanged_;
    Mode mode_ = Mode::Normal;
    bool stopping_ = false;
    std::string garbage_ = "<html><body>Service temporarily unavailable</body></html>";
    std::optional<int64_t> fixedTime_;
    std::vector<Received> received_;
};
