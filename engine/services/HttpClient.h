#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpRequest.h"

// Starts web requests and drives them; everything happens on the main thread, in Poll().
// The game uses HttpClient::Current(); tests install a fake or a client with short time-outs.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET of a web address. Only http and https are fetched: addresses come from the
    // configuration and from the web portal's page, and any other scheme (file: above all, which would
    // read the device's files) fails as a network error.
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url) = 0;
    // Starts a multipart-form POST of the text fields, sent in the given order; http and https only.
    virtual std::shared_ptr<HttpRequest> Post(const std::string& url, std::vector<HttpFormField> fields) = 0;
    // Moves every request on without blocking and completes those that finished (running their
    // callbacks). Called once a frame by the frame loop.
    virtual void Poll() = 0;
    // Requests started and not yet done.
    virtual size_t PendingCount() const = 0;

    // Whether `url` is an address the clients fetch: "http://" or "https://" (any letter case) and a
    // host.
    static bool IsWebAddress(const std::string& url);

    // The installed client: unless a test installed another, the libcurl client, made on first use
    // with the time-outs of Config::Current().
    static HttpClient& Current();
    // Installs `client`; an empty pointer returns to the libcurl client.
    static void Install(std::shared_ptr<HttpClient> client);
    // Polls the installed client, or the libcurl client once it exists (it is not made for this). The
    // engine's frame loop calls it once a frame, before the routines run.
    static void PollCurrent();
};
