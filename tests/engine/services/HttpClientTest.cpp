/*
 * Checks which client HttpClient::Current() hands out and that a fake can answer requests made
 * through it. With the fake installed, a request stays pending until Poll() gives it the result
 * set for its script, or until the test completes it by hand.
 */
#include "engine/services/HttpClient.h"

#include <gtest/gtest.h>

#include "engine/services/CurlHttpClient.h"
#include "tests/support/FakeHttp.h"

TEST(HttpClient, TheCurrentClientIsLibcurlUnlessAFakeIsInstalled) {
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&HttpClient::Current()), nullptr);
    {
        ScopedHttp fake;
        fake.http->Reply("servertime.php", 200, "1700000000");
        fake.http->FailNetwork("getsave.php", "Could not resolve host");
        auto time = HttpClient::Current().Get("https://time.example/servertime.php?action=getservertime");
        auto save = HttpClient::Current().Post("https://api.example/games/kesh/php/getsave.php",
                                               {{"GameCode", "c"}, {"AndroidId", "a"}});
        auto other = HttpClient::Current().Post("https://api.example/games/kesh/php/insertsave.php", {});
        // Two of the three already have a result waiting, but nothing completes before Poll().
        EXPECT_EQ(HttpClient::Current().PendingCount(), 3u);
        HttpClient::Current().Poll();
        EXPECT_EQ(time->Text(), "1700000000");
        EXPECT_TRUE(save->IsNetworkError());
        EXPECT_EQ(FakeHttp::FieldNames(*save), (std::vector<std::string>{"GameCode", "AndroidId"}));
        EXPECT_FALSE(other->IsDone());
        // No result was set for insertsave.php, so Poll() left this one open, and completing it by
        // hand takes the count from 1 to 0.
        other->CompleteWithReply(500, "oops");
        EXPECT_TRUE(other->IsHttpError());
        EXPECT_EQ(HttpClient::Current().PendingCount(), 0u);
    }
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&HttpClient::Current()), nullptr);
}
