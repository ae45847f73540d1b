#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Platform.h"
#include "engine/services/HttpRequest.h"

class GameState;

// The requests of the online-save server and the other game's points server, as the servers expect
// them: which identity goes in which field and in which order, and how a reply is read. The routines
// that send them live with the screens that start them (UiBase, AreaInfo, AreaStats).
//
// The protocol carries no authentication: a request names the player by the ids of the game state, and
// whoever knows a player's id can ask for that player's online save.
class OnlineRequests {
public:
    // A save the server handed back: the seconds it was away by the server's count, and the state;
    // none when the save does not load whole (see Storage::DecodeWholeSave).
    struct ReceivedSave {
        int64_t OfflineSeconds = 0;
        std::shared_ptr<GameState> State;
    };
    // Where a request goes and what it sends.
    struct Request {
        std::string Url;
        std::vector<HttpFormField> Fields;
    };

    // A web-portal id above 0, a desktop-store id that is a number above 0, or a phone id.
    static bool HasIdentity(const GameState& state);
    // "insertsave.php": the game code, every identity, "Points" from area 30 on, and the save string of
    // `state`; none when that save would not load again (Storage::LoadableSaveString), so that it
    // cannot replace the online save that does.
    static std::optional<std::vector<HttpFormField>> UploadFields(GameState& state,
                                                                  const std::string& gameCode);
    // "getsave.php": the game code and every identity, as the upload sends them.
    static std::vector<HttpFormField> DownloadFields(const GameState& state, const std::string& gameCode);
    // "get_convert_code.php": the game code and every identity, under the transfer's own field names.
    static std::vector<HttpFormField> ConvertCodeFields(const GameState& state, const std::string& gameCode);
    // "check_convert_code.php": the game code, the code, and the identity of `platform` with the
    // platform's number ("1" portal, "2" store, "3" phone) when the state has that identity.
    static std::vector<HttpFormField> CheckCodeFields(const GameState& state, Platform platform,
                                                      const std::string& gameCode, int64_t code);
    // The other game's points request of `platform` below `pointsUrl`; none when the state lacks the
    // identity of that platform (then nothing is to be sent).
    static std::optional<Request> PointsRequest(const GameState& state, Platform platform,
                                                const std::string& pointsUrl, const std::string& gameCode);

    // A reply read as a whole number; 0 when it is not one.
    static int64_t ReadNumber(const std::string& reply);
    // A save reply, "offline seconds;save string"; none when it does not split at ";" into exactly two
    // pieces. Its State is empty when the save string does not load whole: it cannot be decoded, it
    // holds no game (an empty text decodes to an empty state: taking that would replace the running
    // game with nothing) or a record in it is damaged. A reply that splits logs its offline seconds
    // ("timeOffline:"), 0 when the first piece is no number.
    static std::optional<ReceivedSave> ReadSaveReply(const std::string& reply);
    // What the player is told of a save from outside that does not load whole.
    static inline const std::string LoadFailed = "Failed to load the gamestate!";
    // Whether `state` is a game (a state whose player has a name), not the empty state of a save that
    // held nothing.
    static bool IsGame(const std::shared_ptr<GameState>& state);
    // The running game's identities replace those of a transferred save, each where the running game has
    // one; the others stay as the save has them.
    static void TakeIdentities(GameState& received, const GameState& running);
    // The owner check before a save from elsewhere replaces the running game: "" when the identity of
    // `platform` matches or one of the two lacks it; else the refusal shown to the player, naming the
    // save's owner as the save holds the name: plain text, which a rich text shows through
    // RichText::Escape.
    static std::string ForeignSaveMessage(const GameState& running, const GameState& loaded,
                                          Platform platform);
};
