#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

class Config;

struct HttpClientOptions {
    // Milliseconds allowed to connect, and for a whole request (connecting included).
    long ConnectTimeoutMs = 10000;
    long TotalTimeoutMs = 30000;
    // A longer reply fails as a network error instead of filling memory; one that announces a longer
    // size fails before its body is read.
    size_t MaxReplyBytes = 32u * 1024u * 1024u;
    // Reply bytes one Poll() takes in, over all requests, so that a large reply cannot hold up a frame;
    // the rest waits in the paused transfer for the next Poll(). The last piece taken may go over by at
    // most one piece of libcurl's (16 KiB).
    size_t MaxBytesPerPoll = 256u * 1024u;
    std::string UserAgent = std::string("Velmora/") + VELMORA_VERSION;
    // A PEM file of the certificates to trust in place of the system's; empty for the system's.
    std::string CaBundlePath;

    // The time-outs of a configuration.
    static HttpClientOptions FromConfig(const Config& config);
};

// The HTTP client on libcurl's multi interface: no threads of its own, all work done in Poll().
// Certificates are verified; redirects are followed (from https only to https, never to a file);
// replies come uncompressed, so that each Poll() does a bounded amount of work.
// A GET may reuse a kept-alive connection; a POST always opens a new one, because libcurl silently
// sends a request again when a reused connection drops before the reply, and a POST (an upload, a
// transfer code) must never reach a server twice. No request is ever retried by this client.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(HttpClientOptions options = {});
    // Requests still running are cancelled: they read as network errors and run no callback.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(const std::string& url) override;
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::vector<HttpFormField> fields) override;
    void Poll() override;
    size_t PendingCount() const override { return transfers_.size(); }

    // Sleeps until a request has something to do or `maxMilliseconds` pass, then polls; for headless
    // runs and tests, which have no frame pacing of their own. Returns at once when nothing is pending,
    // and polls without sleeping while a reply waits for the next Poll().
    void Wait(int maxMilliseconds);
    // The reply bytes the last Poll() took in (see HttpClientOptions::MaxBytesPerPoll).
    size_t BytesTakenInLastPoll() const { return pollBytes_; }

    const HttpClientOptions& Options() const { return options_; }

private:
    struct Transfer;

    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request);

    HttpClientOptions options_;
    void* multi_ = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers_;
    size_t pollBytes_ = 0;  // reply bytes taken in by the current (or last) Poll()
};
