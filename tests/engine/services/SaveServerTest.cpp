/*
 * Talks to the test save server through the real libcurl client and checks its clock, saves,
 * convert codes, points and answers to faulty requests. Each test gets its own server and client
 * from the fixture, whose helpers post a form and wait for the result. Tests set and advance the
 * server's clock by hand, so ages in seconds come out exact. They also reach into the server
 * directly, to put data in place or to see what a request left behind.
 */
#include "tests/support/SaveServer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/services/CurlHttpClient.h"

namespace {

using Fields = std::vector<HttpFormField>;
// The default code from Config, which a server built without arguments expects as well.
const std::string kCode = Config().GameCode;

// Runs one request against the server and waits for its result.
class SaveServerTest : public testing::Test {
protected:
    // Waits through the client until the request is done, and gives up after 120 seconds so that a
    // stuck server cannot hang the run. A network error fails the test, but an HTTP error status
    // does not, since many tests ask for one.
    std::shared_ptr<HttpRequest> Send(std::shared_ptr<HttpRequest> request) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp)
            client.Wait(100);
        EXPECT_TRUE(request->IsDone());
        EXPECT_FALSE(request->IsNetworkError()) << request->Error();
        return request;
    }
    // The script name is appended directly, as the server's address ends in a slash. The order of
    // the fields matters, because the server checks it.
    std::shared_ptr<HttpRequest> Post(const std::string& script, Fields fields) {
        return Send(client.Post(server.SaveServerUrl() + script, std::move(fields)));
    }
    // The points scripts sit in another folder of the same server, so they need their own base
    // address.
    std::shared_ptr<HttpRequest> PostPoints(const std::string& script, Fields fields) {
        return Send(client.Post(server.PointsServerUrl() + script, std::move(fields)));
    }

    // Declared before the client, so the client is destroyed first and does not outlive the server
    // it talks to.
    SaveServer server;
    CurlHttpClient client;
};

}  // namespace

TEST_F(SaveServerTest, TellsItsClock) {
    server.SetTime(1600000000);
    EXPECT_EQ(Send(client.Get(server.BaseUrl() + "servertime.php?action=getservertime"))->Text(),
              "1600000000");
    server.AdvanceTime(45);
    EXPECT_EQ(Send(client.Get(server.BaseUrl() + "servertime.php?action=getservertime"))->Text(),
              "1600000045");
    EXPECT_EQ(Send(client.Get(server.BaseUrl() + "servertime.php?action=other"))->StatusCode(), 400);
}

TEST_F(SaveServerTest, KeepsAnUploadedSaveUnderEveryIdentityAndHandsItBackWithTheTimeAway) {
    server.SetTime(1000);
    // One upload carries two identities, Kong 77 and Android g:55, and each of them alone must
    // find the save afterwards.
    auto upload = Post("insertsave.php", {{"GameCode", kCode},
                                          {"KongUserId", "77"},
                                          {"KongUserName", "Alice"},
                                          {"AndroidId", "g:55"},
                                          {"Points", "1234"},
                                          {"UserSave", "SAVE-1"}});
    EXPECT_EQ(upload->StatusCode(), 200);
    EXPECT_FALSE(upload->Text().empty());
    server.AdvanceTime(120);

    // The reply is the seconds since the upload, a semicolon and the save: stored at 1000 and
    // fetched at 1120 gives 120.
    EXPECT_EQ(Post("getsave.php", {{"GameCode", kCode}, {"AndroidId", "g:55"}})->Text(), "120;SAVE-1");
    EXPECT_EQ(
        Post("getsave.php", {{"GameCode", kCode}, {"KongUserId", "77"}, {"KongUserName", "Alice"}})->Text(),
        "120;SAVE-1");
    // Looks into the server's store directly, because getsave.php does not hand back the name and
    // the points.
    std::optional<SaveServer::StoredSave> stored = server.FindSave(SaveServer::Identity::Kong, "77");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, "Alice");
    EXPECT_EQ(stored->Points, 1234);

    // The newest of the identities sent wins.
    server.PutSave(SaveServer::Identity::Steam, "765", "SAVE-STEAM", 1100);
    // At 1120 the Steam save from 1100 is newer than the Android one from 1000, so the reply has
    // its text and its age, 1120 - 1100 = 20.
    EXPECT_EQ(Post("getsave.php",
                   {{"GameCode", kCode}, {"SteamId", "765"}, {"SteamName", "S"}, {"AndroidId", "g:55"}})
                  ->Text(),
              "20;SAVE-STEAM");

    std::vector<SaveServer::Received> received = server.Requests();
    // One upload and three fetches: PutSave() and FindSave() are direct calls and do not count as
    // requests.
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].Path, "/games/kesh/php/insertsave.php");
    // Fields are recorded in the order they arrived, so a test can check the order in which they
    // were sent.
    EXPECT_EQ(received[0].Fields.front().first, "GameCode");
    EXPECT_EQ(received[0].Fields.back().second, "SAVE-1");
    EXPECT_EQ(received[1].Status, 200);
}

TEST_F(SaveServerTest, AnswersProtocolFaultsWithAnErrorStatus) {
    // Gives "known" a save, so the rows that use it fail because of their fault and not for want
    // of a save.
    server.PutSave(SaveServer::Identity::Android, "known", "SAVE", 0);
    struct Case {
        const char* name;
        const char* script;
        Fields fields;
        long status;
        // A part of the reply's text, searched for below, so the words around it may differ.
        const char* text;
    };
    // The game code must be present, come first and be right. Kong and Steam ids need their name
    // beside them and must fit a number: 9999999999999999999 is above the signed 64-bit maximum,
    // 9223372036854775807. Fields follow a fixed order, which is why a repeated field counts as
    // out of order. A well-formed request for an unknown identity or script gets 404 instead of
    // 400.
    const Case cases[] = {
        {"wrong game code",
         "getsave.php",
         {{"GameCode", "x"}, {"AndroidId", "known"}},
         403,
         "Wrong game code"},
        {"game code missing", "getsave.php", {{"AndroidId", "known"}}, 400, "Missing field GameCode"},
        {"game code not first",
         "getsave.php",
         {{"AndroidId", "known"}, {"GameCode", kCode}},
         400,
         "out of order"},
        {"unknown identity", "getsave.php", {{"GameCode", kCode}, {"AndroidId", "stranger"}}, 404, "No save"},
        {"no identity", "getsave.php", {{"GameCode", kCode}}, 400, "Missing identity"},
        {"id without name", "getsave.php", {{"GameCode", kCode}, {"KongUserId", "7"}}, 400, "KongUserName"},
        {"name without id", "getsave.php", {{"GameCode", kCode}, {"SteamName", "S"}}, 400, "SteamId"},
        {"id not a number",
         "getsave.php",
         {{"GameCode", kCode}, {"SteamId", "abc"}, {"SteamName", "S"}},
         400,
         "number"},
        {"id too large for a number",
         "getsave.php",
         {{"GameCode", kCode}, {"SteamId", "9999999999999999999"}, {"SteamName", "S"}},
         400,
         "number"},
        {"save missing",
         "insertsave.php",
         {{"GameCode", kCode}, {"AndroidId", "a"}},
         400,
         "Missing field UserSave"},
        {"points after the save",
         "insertsave.php",
         {{"GameCode", kCode}, {"AndroidId", "a"}, {"UserSave", "S"}, {"Points", "1"}},
         400,
         "out of order"},
        {"a field twice",
         "insertsave.php",
         {{"GameCode", kCode}, {"AndroidId", "a"}, {"AndroidId", "b"}, {"UserSave", "S"}},
         400,
         "out of order"},
        {"unexpected field",
         "getsave.php",
         {{"GameCode", kCode}, {"AndroidId", "known"}, {"UserSave", "S"}},
         400,
         "Unexpected field UserSave"},
        {"unknown script", "deletesave.php", {{"GameCode", kCode}}, 404, "Not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto reply = Post(c.script, c.fields);
        EXPECT_EQ(reply->StatusCode(), c.status);
        EXPECT_NE(reply->Text().find(c.text), std::string::npos) << reply->Text();
    }
    // Three of the faulty uploads name the id "a", and none of them may have left a save behind.
    EXPECT_EQ(server.FindSave(SaveServer::Identity::Android, "a"), std::nullopt);
}

TEST_F(SaveServerTest, CarriesASaveToAnotherPlatformByAShortLivedCode) {
    server.SetTime(50000);
    // Two codes for one identity: the first is redeemed in time, the second is left to grow too
    // old.
    auto first = Post("get_convert_code.php", {{"GameCode", kCode}, {"KongId", "77"}, {"KongName", "Alice"}});
    auto second =
        Post("get_convert_code.php", {{"GameCode", kCode}, {"KongId", "77"}, {"KongName", "Alice"}});
    int64_t code = std::stoll(first->Text());
    // Codes lie above 1550000000 even with the clock at 50000. The faults below test that edge:
    // 1550000000 is rejected as malformed, while 1550000001 could be a code and is merely not
    // found.
    EXPECT_GT(code, 1550000000);
    // Codes asked for at the same clock time must still differ, or redeeming one would use up the
    // other.
    EXPECT_NE(first->Text(), second->Text());
    EXPECT_EQ(Post("get_convert_code.php", {{"GameCode", kCode}})->StatusCode(), 400);

    // The save is uploaded after the code is issued, as the game does.
    Post("insertsave.php",
         {{"GameCode", kCode}, {"KongUserId", "77"}, {"KongUserName", "Alice"}, {"UserSave", "KONG"}});
    server.AdvanceTime(299);
    Fields check = {{"GameCode", kCode}, {"TimeStamp", first->Text()}, {"Id", "g:phone"}, {"Platform", "3"}};
    // The save was uploaded at 50000 and is fetched at 50299, so its age is 299. The code is just
    // as old and still works.
    EXPECT_EQ(Post("check_convert_code.php", check)->Text(), "299;KONG");
    EXPECT_EQ(Post("check_convert_code.php", check)->StatusCode(), 404);  // a code works once

    server.AdvanceTime(2);  // the second code is now 301 seconds old
    Fields late = {{"GameCode", kCode}, {"TimeStamp", second->Text()}, {"Id", "765"}, {"Platform", "2"}};
    // The save is still stored under Kong 77, so this 404 comes from the code and not from a
    // missing save.
    EXPECT_EQ(Post("check_convert_code.php", late)->StatusCode(), 404);

    struct Case {
        Fields fields;
        long status;
    };
    // A code at the lower edge, a code that is no number, the platform 4 and a missing Id are
    // malformed and get 400. The fourth row is well formed, but its code was not issued, so it
    // gets 404.
    const Case faults[] = {
        {{{"GameCode", kCode}, {"TimeStamp", "1550000000"}, {"Id", "x"}, {"Platform", "1"}}, 400},
        {{{"GameCode", kCode}, {"TimeStamp", "abc"}, {"Id", "x"}, {"Platform", "1"}}, 400},
        {{{"GameCode", kCode}, {"TimeStamp", "1550000001"}, {"Id", "x"}, {"Platform", "4"}}, 400},
        {{{"GameCode", kCode}, {"TimeStamp", "1550000001"}, {"Id", "x"}, {"Platform", "1"}}, 404},
        {{{"GameCode", kCode}, {"TimeStamp", "1550000001"}, {"Platform", "1"}}, 400},
    };
    for (const Case& c : faults)
        EXPECT_EQ(Post("check_convert_code.php", c.fields)->StatusCode(), c.status);
}

TEST_F(SaveServerTest, AnswersTheOtherGamesPointsPerPlatform) {
    // Points are set without any save in this test, so the server must answer for them
    // independently of saves.
    server.SetPoints(SaveServer::Identity::Kong, "77", 12);
    server.SetPoints(SaveServer::Identity::Steam, "765", 2500000);
    server.SetPoints(SaveServer::Identity::Android, "g:55", 0);
    EXPECT_EQ(PostPoints("kong_checkpoints.php", {{"GameCode", kCode}, {"KongUserId", "77"}})->Text(), "12");
    EXPECT_EQ(PostPoints("steam_checkpoints.php", {{"GameCode", kCode}, {"SteamId", "765"}})->Text(),
              "2500000");
    EXPECT_EQ(PostPoints("android_checkpoints.php", {{"GameCode", kCode}, {"AndroidId", "g:55"}})->Text(),
              "0");
    // An id without an entry gets 404, while g:55 with its stored zero gets "0", so the caller can
    // tell no points from an unknown player.
    EXPECT_EQ(
        PostPoints("android_checkpoints.php", {{"GameCode", kCode}, {"AndroidId", "nobody"}})->StatusCode(),
        404);
    // Kong 77 does have points, but the Steam script wants a SteamId and does not accept another
    // platform's field in its place.
    EXPECT_EQ(PostPoints("steam_checkpoints.php", {{"GameCode", kCode}, {"KongUserId", "77"}})->StatusCode(),
              400);
    EXPECT_EQ(PostPoints("kong_checkpoints.php", {{"GameCode", "wrong"}, {"KongUserId", "77"}})->StatusCode(),
              403);
}

TEST_F(SaveServerTest, ItsConfigurationPointsTheGameHere) {
    // A game run with this Config sends its time, save and points requests to this one server,
    // told apart by their folders.
    Config config = server.MakeConfig();
    EXPECT_EQ(config.TimeServerUrl, server.BaseUrl());
    EXPECT_EQ(config.SaveServerUrl, server.BaseUrl() + "games/kesh/php/");
    EXPECT_EQ(config.PointsServerUrl, server.BaseUrl() + "ombra/");
    EXPECT_EQ(config.GameCode, kCode);
    // A second server runs beside the fixture's on a port of its own, and the code it was built
    // with must show up in its Config in place of the default.
    SaveServer other("0123456789abcdef0123456789abcdef0123");
    EXPECT_NE(other.Port(), server.Port());
    EXPECT_EQ(other.MakeConfig().GameCode, "0123456789abcdef0123456789abcdef0123");
}
