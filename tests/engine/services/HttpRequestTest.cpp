/*
 * Checks the ways a request can end, without a network: a reply, a network error or an abort.
 * Whichever comes first settles the request, and later ones change neither its flags nor its text.
 */
#include "engine/services/HttpRequest.h"

#include <gtest/gtest.h>

TEST(HttpRequest, FlagsFollowTheReply) {
    struct Case {
        long status;
        const char* statusLine;
        bool httpError;
        const char* error;
    };
    // The error range starts at 400: 399 and the redirect 302 count as plain replies. The error
    // text is the status line, or is built from the number when that line is empty, as in "HTTP
    // 404".
    const Case cases[] = {
        {200, "HTTP/1.1 200 OK", false, ""},
        {0, "", false, ""},  // a local file
        {302, "HTTP/1.1 302 Found", false, ""},
        {399, "", false, ""},
        {400, "HTTP/1.1 400 Bad Request", true, "HTTP/1.1 400 Bad Request"},
        {404, "", true, "HTTP 404"},
        {503, "HTTP/2 503", true, "HTTP/2 503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        HttpRequest request(HttpRequest::Method::Get, "http://host/");
        EXPECT_FALSE(request.IsDone());
        request.CompleteWithReply(c.status, "body", c.statusLine);
        EXPECT_TRUE(request.IsDone());
        // A reply, even a 503, means that the network worked, so the two error flags stay apart.
        EXPECT_FALSE(request.IsNetworkError());
        EXPECT_EQ(request.IsHttpError(), c.httpError);
        EXPECT_EQ(request.Error(), c.error);
        EXPECT_EQ(request.Text(), "body");
        EXPECT_EQ(request.StatusCode(), c.status);
    }
}

TEST(HttpRequest, CompletesOnlyOnce) {
    int calls = 0;
    HttpRequest request(HttpRequest::Method::Post, "http://host/insertsave.php", {{"GameCode", "x"}});
    request.OnDone([&calls](HttpRequest&) { ++calls; });
    // The timeout settles the request, so the late 200 leaves no text and Abort() does not mark it
    // as aborted.
    request.CompleteWithNetworkError("Timeout was reached");
    request.CompleteWithReply(200, "late");
    request.Abort();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_FALSE(request.IsAborted());
    EXPECT_EQ(request.Error(), "Timeout was reached");
    EXPECT_EQ(request.Text(), "");
    ASSERT_EQ(request.Fields().size(), 1u);
    EXPECT_EQ(request.Fields()[0].Name, "GameCode");
}

TEST(HttpRequest, AnAbortedRequestNeverRunsItsCallback) {
    int calls = 0;
    HttpRequest request(HttpRequest::Method::Get, "http://host/");
    request.OnDone([&calls](HttpRequest&) { ++calls; });
    request.Abort();
    request.CompleteWithReply(200, "after abort");
    // Registering a callback after the abort must not run it at once either.
    request.OnDone([&calls](HttpRequest&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(request.IsAborted());
    // An abort also counts as a network error, so code that has to tell the two apart must ask
    // IsAborted().
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_EQ(request.Text(), "");
}
