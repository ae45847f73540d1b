/*
 * Takes a request from pending to done and hands the result to its callback. A reply, a network
 * error and a cancel each check done_ first, so the first to arrive settles the request and later
 * ones change nothing.
 */
#include "engine/services/HttpRequest.h"

#include <exception>

#include "engine/Log.h"

HttpRequest::HttpRequest(Method method, std::string url, std::vector<HttpFormField> fields)
    : method_(method), url_(std::move(url)), fields_(std::move(fields)) {}

void HttpRequest::OnDone(Callback callback) {
    callback_ = std::move(callback);
    if (done_ && !aborted_) RunCallback();
}

void HttpRequest::CompleteWithReply(long statusCode, std::string body, const std::string& statusLine) {
    if (done_) return;
    // Set before the callback runs, so an Abort() from inside it is ignored and the result stands.
    done_ = true;
    statusCode_ = statusCode;
    text_ = std::move(body);
    // A 404 without a status line reads "HTTP 404".
    if (statusCode >= 400) error_ = statusLine.empty() ? "HTTP " + std::to_string(statusCode) : statusLine;
    RunCallback();
}

void HttpRequest::CompleteWithNetworkError(std::string error) {
    if (done_) return;
    done_ = true;
    networkError_ = true;
    error_ = error.empty() ? "Network error" : std::move(error);
    RunCallback();
}

void HttpRequest::Cancel(std::string error) {
    if (done_) return;
    done_ = true;
    networkError_ = true;
    aborted_ = true;
    error_ = std::move(error);
    callback_ = nullptr;
}

void HttpRequest::RunCallback() {
    // Taken out first: the callback runs once, even when it registers another or throws.
    Callback callback = std::move(callback_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    callback_ = nullptr;
    if (!callback) return;
    try {
        callback(*this);
    } catch (const std::exception& error) {
        Log::Error("A web request's handler failed (" + url_ + "): " + error.what());
    } catch (...) {
        Log::Error("A web request's handler failed (" + url_ + ")");
    }
}
