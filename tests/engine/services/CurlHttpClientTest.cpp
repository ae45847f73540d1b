#include "engine/services/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Paths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RawServer.h"
#include "tests/support/SaveServer.h"

namespace {

const std::string kGameCode = Config().GameCode;

// Polls until the request is done. The limit only keeps a broken client from hanging the test run;
// it is far above any time-out used here, and no test asserts how long anything took.
void WaitFor(CurlHttpClient& client, const HttpRequest& request) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!request.IsDone() && std::chrono::steady_clock::now() < giveUp)
        client.Wait(100);
    ASSERT_TRUE(request.IsDone()) << "no result for " << request.Url();
}

// Only for the cases about a time-out. Every other case keeps the default time-outs, so that a busy
// machine cannot turn the reply a case expects into a time-out.
HttpClientOptions ShortTimeouts() {
    HttpClientOptions options;
    options.ConnectTimeoutMs = 5000;
    options.TotalTimeoutMs = 1500;
    return options;
}

// A self-signed certificate for 127.0.0.1 (valid 2000 to 2099) and its key, only for the loopback
// TLS server below: the client must refuse it unless told to trust exactly this certificate.
const char* kTestCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBXDCCAQKgAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMDAwMTAxMDAwMDAwWhgPMjA5OTEyMzEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABHPsBIq4iXiQmQ4P
7B8cq+8OZy6Q9qzgePKG57oLJshg9Qt3PKcRSrJLQ10kHctbnINOKTBXG4WDnUYX
EQrdCrajQzBBMA8GA1UdEwEB/wQFMAMBAf8wDwYDVR0RBAgwBocEfwAAATAdBgNV
HQ4EFgQUU4vj0dUUq5aVV4b519wiOnUr8d8wCgYIKoZIzj0EAwIDSAAwRQIhAMT5
knZISfcmxK1pfxfHP5BtpkiTth93o2TY+owEMm03AiBcwiyC6dw2Nq72WonbJIea
tgNGvt0BV141GUtg7RPRgg==
-----END CERTIFICATE-----
)";
const char* kTestKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgxgVWsrWPUB3Eg94R
/3c569izbPFUcK3HHrHyurFRVWGhRANCAARz7ASKuIl4kJkOD+wfHKvvDmcukPas
4Hjyhue6CybIYPULdzynEUqyS0NdJB3LW5yDTikwVxuFg51GFxEK3Qq2
-----END PRIVATE KEY-----
)";

std::string WriteTemp(const std::string& name, const std::string& text) {
    Paths::EnsureDir(Paths::DataDir());
    std::string path = Paths::DataDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace

TEST(CurlHttpClient, GetsTheServerTime) {
    SaveServer server;
    server.SetTime(1700000123);
    CurlHttpClient client;
    auto request = client.Get(server.BaseUrl() + "servertime.php?action=getservertime");
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(client.PendingCount(), 1u);
    WaitFor(client, *request);
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->StatusCode(), 200);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Text(), "1700000123");
    EXPECT_EQ(client.PendingCount(), 0u);
}

TEST(CurlHttpClient, PostsFormFieldsInTheGivenOrderAndUnchanged) {
    SaveServer server;
    server.SetTime(5000);
    CurlHttpClient client;
    std::string save(600 * 1024, 'S');
    save += "=+/;&\r\n\"--boundary\"";
    std::vector<HttpFormField> fields = {
        {"GameCode", kGameCode}, {"KongUserId", "77"},   {"KongUserName", "Zoë & \"Max\"; x=1"},
        {"SteamId", "765611"},   {"SteamName", "Ståle"}, {"AndroidId", "g:123/abc?x"},
        {"Points", "42"},        {"UserSave", save},
    };
    auto request = client.Post(server.SaveServerUrl() + "insertsave.php", fields);
    WaitFor(client, *request);
    ASSERT_FALSE(request->IsNetworkError()) << request->Error();
    ASSERT_FALSE(request->IsHttpError()) << request->Error() << ": " << request->Text();

    std::vector<SaveServer::Received> received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Method, "POST");
    ASSERT_EQ(received[0].Fields.size(), fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(received[0].Fields[i].first, fields[i].Name);
        EXPECT_EQ(received[0].Fields[i].second, fields[i].Value) << fields[i].Name;
    }
    std::optional<SaveServer::StoredSave> stored =
        server.FindSave(SaveServer::Identity::Android, "g:123/abc?x");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Save, save);
    EXPECT_EQ(stored->Points, 42);
}

TEST(CurlHttpClient, AnErrorStatusIsAnHttpErrorWithTheReplyKept) {
    SaveServer server;
    CurlHttpClient client;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string url;
        std::vector<HttpFormField> fields;
        long status;
    };
    const Case cases[] = {
        {"wrong game code",
         [] {},
         server.SaveServerUrl() + "getsave.php",
         {{"GameCode", "not-the-code"}, {"AndroidId", "a"}},
         403},
        {"unknown identity",
         [] {},
         server.SaveServerUrl() + "getsave.php",
         {{"GameCode", kGameCode}, {"AndroidId", "nobody"}},
         404},
        {"server failure",
         [&server] { server.SetMode(SaveServer::Mode::Fail); },
         server.BaseUrl() + "servertime.php",
         {},
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        auto request = c.fields.empty() ? client.Get(c.url) : client.Post(c.url, c.fields);
        WaitFor(client, *request);
        EXPECT_FALSE(request->IsNetworkError());
        EXPECT_TRUE(request->IsHttpError());
        EXPECT_EQ(request->StatusCode(), c.status);
        EXPECT_NE(request->Error().find(std::to_string(c.status)), std::string::npos) << request->Error();
        EXPECT_FALSE(request->Text().empty());
    }
}

TEST(CurlHttpClient, AGarbageBodyIsPassedOnAsText) {
    SaveServer server;
    server.SetMode(SaveServer::Mode::Garbage);
    server.SetGarbageText("\x01\x02not;a;save\xff");
    CurlHttpClient client;
    auto request = client.Post(server.SaveServerUrl() + "getsave.php", {{"GameCode", kGameCode}});
    WaitFor(client, *request);
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_EQ(request->Text(), "\x01\x02not;a;save\xff");
}

TEST(CurlHttpClient, TransportFailuresAreNetworkErrors) {
    CurlHttpClient client;

    {
        SCOPED_TRACE("a server that hangs");
        SaveServer server;
        server.SetMode(SaveServer::Mode::Hang);
        CurlHttpClient hasty(ShortTimeouts());
        auto request = hasty.Get(server.BaseUrl() + "servertime.php?action=getservertime");
        WaitFor(hasty, *request);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_FALSE(request->IsHttpError());
        EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
        EXPECT_EQ(request->Text(), "");
    }
    {
        SCOPED_TRACE("a server that refuses");
        SaveServer server;
        std::string url = server.BaseUrl() + "servertime.php?action=getservertime";
        server.Stop();
        auto request = client.Get(url);
        WaitFor(client, *request);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_NE(request->Error().find("connect"), std::string::npos) << request->Error();
    }
    {
        SCOPED_TRACE("a reply that is not HTTP");
        RawServer raw("SSH-2.0-OpenSSH_9.2\r\n\x01\x02\x03garbage\r\n\r\n");
        auto request = client.Get(raw.Url());
        WaitFor(client, *request);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_NE(request->Error(), "");
    }
    {
        SCOPED_TRACE("an address of another kind");
        auto request = client.Get("ftp://127.0.0.1/file.txt");
        WaitFor(client, *request);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_NE(request->Error().find("ftp"), std::string::npos) << request->Error();
    }
    {
        SCOPED_TRACE("a reply that is too large");
        SaveServer server;
        server.SetMode(SaveServer::Mode::Garbage);
        server.SetGarbageText(std::string(5000, 'x'));
        HttpClientOptions options;
        options.MaxReplyBytes = 1000;
        CurlHttpClient small(options);
        auto request = small.Get(server.BaseUrl());
        WaitFor(small, *request);
        EXPECT_TRUE(request->IsNetworkError());
        EXPECT_NE(request->Error().find("larger than 1000 bytes"), std::string::npos) << request->Error();
    }
}

TEST(CurlHttpClient, AFailedRequestIsNeverRetried) {
    SaveServer server;
    {
        // Closed again at once: a connection kept open for reuse would hold up the server's stop.
        CurlHttpClient client;
        server.SetMode(SaveServer::Mode::Fail);
        auto failed = client.Post(server.SaveServerUrl() + "insertsave.php", {{"GameCode", kGameCode}});
        WaitFor(client, *failed);
        EXPECT_TRUE(failed->IsHttpError());
    }

    server.SetMode(SaveServer::Mode::Hang);
    CurlHttpClient hasty(ShortTimeouts());
    auto timedOut = hasty.Get(server.BaseUrl() + "servertime.php?action=getservertime");
    WaitFor(hasty, *timedOut);
    EXPECT_TRUE(timedOut->IsNetworkError());
    // Letting the hanging handler finish records its one request.
    server.SetMode(SaveServer::Mode::Normal);
    server.Stop();
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(CurlHttpClient, APostIsNeverSentTwice) {
    // Answers a GET and keeps its connection open; reads a POST in full and closes the connection
    // without a reply, as a server going down between request and reply would.
    std::atomic<int> gets = 0;
    std::atomic<int> posts = 0;
    RawServer server([&](int connection) {
        std::string head;
        while (ReadRequest(connection, head)) {
            if (head.rfind("POST ", 0) == 0) {
                ++posts;
                return;
            }
            ++gets;
            WriteAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok");
        }
    });
    CurlHttpClient client;
    auto get = client.Get(server.Url() + "servertime.php");
    WaitFor(client, *get);
    ASSERT_EQ(get->Text(), "ok") << get->Error();

    auto post = client.Post(server.Url() + "insertsave.php", {{"GameCode", kGameCode}, {"UserSave", "S"}});
    WaitFor(client, *post);
    EXPECT_TRUE(post->IsNetworkError());
    EXPECT_EQ(posts, 1);
    // A GET after it may still reuse a connection.
    auto again = client.Get(server.Url() + "servertime.php");
    WaitFor(client, *again);
    EXPECT_EQ(again->Text(), "ok") << again->Error();
    EXPECT_EQ(posts, 1);
}

TEST(CurlHttpClient, AReplyAnnouncedAsTooLargeIsRefusedBeforeItsBody) {
    // The head announces 100 MB and no body ever follows: only refusing at the head ends the request
    // before the time-out.
    RawServer server([](int connection) {
        std::string head;
        if (!ReadRequest(connection, head)) return;
        WriteAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n");
        WaitForClose(connection);
    });
    HttpClientOptions options;
    options.MaxReplyBytes = 1000;
    options.TotalTimeoutMs = 60000;
    CurlHttpClient client(options);
    auto request = client.Get(server.Url());
    WaitFor(client, *request);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_NE(request->Error().find("larger than 1000 bytes"), std::string::npos) << request->Error();
}

TEST(CurlHttpClient, ALargeReplyIsTakenInOverManyPollsEachOfBoundedSize) {
    std::string big;
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += std::to_string(i) + ",";
    std::string asked;
    RawServer server([&big, &asked](int connection) {
        std::string head;
        if (!ReadRequest(connection, head)) return;
        asked = head;
        WriteAll(connection,
                 "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big);
        WaitForClose(connection);
    });
    HttpClientOptions options;
    options.MaxBytesPerPoll = 64 * 1024;
    CurlHttpClient client(options);
    auto request = client.Get(server.Url());
    size_t largest = 0;
    int polls = 0;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!request->IsDone() && std::chrono::steady_clock::now() < giveUp) {
        client.Wait(100);
        largest = std::max(largest, client.BytesTakenInLastPoll());
        if (client.BytesTakenInLastPoll() > 0) ++polls;
    }
    ASSERT_TRUE(request->IsDone());
    ASSERT_FALSE(request->IsNetworkError()) << request->Error();
    EXPECT_EQ(request->Text(), big);
    // A compressed reply would be inflated inside libcurl, past any budget.
    EXPECT_EQ(asked.find("Accept-Encoding"), std::string::npos) << asked;
    // One piece of libcurl's (at most 16 KiB) may go over the budget.
    EXPECT_LE(largest, options.MaxBytesPerPoll + 16 * 1024);
    EXPECT_GE(polls, static_cast<int>(big.size() / (options.MaxBytesPerPoll + 16 * 1024)));
}

TEST(CurlHttpClient, CallbacksRunOnceFromPoll) {
    SaveServer server;
    server.SetTime(99);
    CurlHttpClient client;
    LogCapture log;
    int calls = 0;
    std::shared_ptr<HttpRequest> second;
    auto first = client.Get(server.BaseUrl() + "servertime.php?action=getservertime");
    first->OnDone([&](HttpRequest& done) {
        ++calls;
        EXPECT_EQ(done.Text(), "99");
        // Starting another request from a callback is fine.
        second = client.Get(server.BaseUrl() + "servertime.php?action=getservertime");
        second->OnDone([](HttpRequest&) { throw std::runtime_error("handler bug"); });
    });
    EXPECT_EQ(calls, 0);
    WaitFor(client, *first);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(second);
    WaitFor(client, *second);
    EXPECT_TRUE(log.Contains("handler bug"));

    int late = 0;
    first->OnDone([&late](HttpRequest&) { ++late; });  // already done: runs at once
    EXPECT_EQ(late, 1);
    client.Poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 1);
}

TEST(CurlHttpClient, AnAbortedRequestIsDoneAndRunsNoCallback) {
    SaveServer server;
    server.SetMode(SaveServer::Mode::Hang);
    CurlHttpClient client;
    bool called = false;
    auto request = client.Get(server.BaseUrl() + "servertime.php?action=getservertime");
    request->OnDone([&called](HttpRequest&) { called = true; });
    client.Poll();
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    client.Poll();
    EXPECT_EQ(client.PendingCount(), 0u);
    EXPECT_FALSE(called);
}

TEST(CurlHttpClient, ShuttingDownCancelsWhatIsStillRunning) {
    SaveServer server;
    server.SetMode(SaveServer::Mode::Hang);
    std::shared_ptr<HttpRequest> request;
    bool called = false;
    {
        CurlHttpClient client;
        request = client.Get(server.BaseUrl());
        request->OnDone([&called](HttpRequest&) { called = true; });
        client.Poll();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_FALSE(called);
}

TEST(CurlHttpClient, ARefusedAddressIsNamedByItsHeadInWholeCharacters) {
    // The address may come from the web portal's page with any bytes; each stray continuation byte is
    // a character of its own, so the head keeps all that fit.
    const std::string address = "Z" + std::string(100, '\x80');
    CurlHttpClient client;
    auto request = client.Get(address);
    WaitFor(client, *request);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(),
              "Only http and https addresses are fetched, not \"" + address.substr(0, 64) + "\"");
}

TEST(CurlHttpClient, FetchesHttpAndHttpsAddressesOnly) {
    // Addresses come from the web portal's page too: a file address would read the device's files.
    std::string path = WriteTemp("reply.txt", "a local secret\n");
    SaveServer server;
    const std::string refused[] = {"file://" + path,
                                   "FILE://" + path,
                                   "file:" + path,
                                   path,
                                   "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/",
                                   "dict://127.0.0.1:" + std::to_string(server.Port()) + "/",
                                   "http:///servertime.php",
                                   ""};
    CurlHttpClient client;
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(HttpClient::IsWebAddress(url));
        auto get = client.Get(url);
        auto post = client.Post(url, {{"GameCode", "x"}});
        WaitFor(client, *get);
        WaitFor(client, *post);
        for (const auto& request : {get, post}) {
            EXPECT_TRUE(request->IsNetworkError());
            EXPECT_EQ(request->Text(), "");
            EXPECT_EQ(request->Error().rfind("Only http and https addresses are fetched, not \"", 0), 0u)
                << request->Error();
        }
    }
    EXPECT_TRUE(server.Requests().empty());

    // A web address in any letter case goes out.
    for (const std::string& base : {server.BaseUrl(), "HTTP" + server.BaseUrl().substr(4)}) {
        EXPECT_TRUE(HttpClient::IsWebAddress(base));
        auto request = client.Get(base + "servertime.php?action=getservertime");
        WaitFor(client, *request);
        EXPECT_FALSE(request->IsNetworkError()) << request->Error();
    }
    EXPECT_TRUE(HttpClient::IsWebAddress("https://example.com/"));
}

TEST(CurlHttpClient, VerifiesCertificates) {
    std::string certificate = WriteTemp("test-cert.pem", kTestCertificate);
    std::string key = WriteTemp("test-key.pem", kTestKey);
    httplib::SSLServer tls(certificate.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    tls.Get("/servertime.php", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("12345", "text/plain");
    });
    int port = tls.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&tls] { tls.listen_after_bind(); });
    std::string url = "https://127.0.0.1:" + std::to_string(port) + "/servertime.php";

    CurlHttpClient client;
    auto untrusted = client.Get(url);
    WaitFor(client, *untrusted);
    EXPECT_TRUE(untrusted->IsNetworkError());
    EXPECT_NE(untrusted->Error().find("certificate"), std::string::npos) << untrusted->Error();

    HttpClientOptions trusting;
    trusting.CaBundlePath = certificate;
    CurlHttpClient trustingClient(trusting);
    auto trusted = trustingClient.Get(url);
    WaitFor(trustingClient, *trusted);
    EXPECT_FALSE(trusted->IsNetworkError()) << trusted->Error();
    EXPECT_EQ(trusted->Text(), "12345");

    tls.stop();
    serving.join();
}

TEST(CurlHttpClient, TakesItsTimeoutsFromTheConfiguration) {
    Config config;
    config.ConnectTimeoutSeconds = 2.5;
    config.RequestTimeoutSeconds = 7;
    HttpClientOptions options = HttpClientOptions::FromConfig(config);
    EXPECT_EQ(options.ConnectTimeoutMs, 2500);
    EXPECT_EQ(options.TotalTimeoutMs, 7000);

    config.RequestTimeoutSeconds = 1e300;  // unchecked: never overflows
    config.ConnectTimeoutSeconds = -3;
    options = HttpClientOptions::FromConfig(config);
    EXPECT_EQ(options.TotalTimeoutMs, 86400000);
    EXPECT_EQ(options.ConnectTimeoutMs, 1);
}
