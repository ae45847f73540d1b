#pragma once

#include <functional>
#include <string>
#include <vector>

// One text field of a multipart form.
struct HttpFormField {
    std::string Name;
    std::string Value;
};

// One web request and, once it is done, its result. Made by an HttpClient; read on the main thread.
// Routines wait for it with `co_await request;` (the engine resumes them once IsDone() is true), or
// a caller registers OnDone. A request is tried once: nothing ever retries it.
class HttpRequest {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(HttpRequest& request)>;

    HttpRequest(Method method, std::string url, std::vector<HttpFormField> fields = {});

    // True once a reply arrived or the request failed.
    bool IsDone() const { return done_; }
    // True when no complete reply arrived: refused, unreachable, timed out, a certificate that does not
    // verify, a reply that is not HTTP, aborted.
    bool IsNetworkError() const { return networkError_; }
    // True when the server replied with a status of 400 or more.
    bool IsHttpError() const { return statusCode_ >= 400; }
    // The reply's HTTP status; 0 before a reply, after a network error and for a local file.
    long StatusCode() const { return statusCode_; }
    // What went wrong, for the log and the player; empty when neither error flag is set.
    const std::string& Error() const { return error_; }
    // The reply's body as text (also on an HTTP error); empty after a network error.
    const std::string& Text() const { return text_; }

    const std::string& Url() const { return url_; }
    Method GetMethod() const { return method_; }
    // The form fields of a POST, in the order they are sent.
    const std::vector<HttpFormField>& Fields() const { return fields_; }

    // Runs `callback` once when the request completes, on the main thread, from the client's Poll();
    // at once when it is already done. A later call replaces an earlier callback.
    void OnDone(Callback callback);
    // Gives the request up: it reads as done with a network error, and its callback never runs.
    void Abort() { Cancel("Request aborted"); }
    bool IsAborted() const { return aborted_; }

    // For clients: the reply arrived (any status). `statusLine` (e.g. "HTTP/1.1 404 Not Found")
    // becomes the error text of a status of 400 or more. Runs the callback. Ignored once done.
    void CompleteWithReply(long statusCode, std::string body, const std::string& statusLine = "");
    // For clients: the request failed without a reply. Runs the callback. Ignored once done.
    void CompleteWithNetworkError(std::string error);
    // For clients: done with a network error, without running the callback (shutting down).
    void Cancel(std::string error);

private:
    void RunCallback();

    Method method_;
    std::string url_;
    std::vector<HttpFormField> fields_;
    bool done_ = false;
    bool networkError_ = false;
    bool aborted_ = false;
    long statusCode_ = 0;
    std::string error_;
    std::string text_;
    Callback callback_;
};
