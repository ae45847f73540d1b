#include "engine/services/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Utf8.h"
#include "engine/services/Config.h"

namespace {

void InitCurlOnce() {
    static const bool initialised = [] {
        CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK) Log::Error(std::string("libcurl could not start: ") + curl_easy_strerror(code));
        return code == CURLE_OK;
    }();
    (void)initialised;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

}  // namespace

HttpClientOptions HttpClientOptions::FromConfig(const Config& config) {
    HttpClientOptions options;
    // Installed configurations are checked, but a hand-made one may hold anything.
    auto milliseconds = [](double seconds) {
        if (!(seconds > 0)) return 1L;
        return static_cast<long>(std::min(seconds, Config::MaxTimeoutSeconds) * 1000);
    };
    options.ConnectTimeoutMs = milliseconds(config.ConnectTimeoutSeconds);
    options.TotalTimeoutMs = milliseconds(config.RequestTimeoutSeconds);
    return options;
}

struct CurlHttpClient::Transfer {
    CurlHttpClient* client = nullptr;
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    std::string body;
    std::string statusLine;
    size_t maxBytes = 0;
    bool tooLarge = false;
    bool paused = false;     // the poll's byte budget ran out; resumed by the next Poll()
    bool reserved = false;   // room for the whole body was made
    std::string startError;  // set when the transfer could not even start
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (mime != nullptr) curl_mime_free(mime);
    }

    // Room for the whole reply, made when its first bytes come: growing a long text copies all of it (tens
    // of milliseconds in one poll at 32 MiB), while reserved memory is only touched as the reply fills it.
    // A reply of no announced size gets room for the limit, given back when it ends small.
    void Reserve(size_t first) {
        reserved = true;
        curl_off_t announced = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        size_t room = announced >= 0 ? std::min(static_cast<size_t>(announced), maxBytes) : maxBytes;
        body.reserve(std::max(room, body.size() + first));
    }

    // The body as the request keeps it: without the room of a reply that ended far below it, as long as
    // copying it stays cheap.
    std::string TakeBody() {
        constexpr size_t CheapCopy = 1024 * 1024;
        if (body.size() <= CheapCopy && body.capacity() > 2 * body.size() + 4096) body.shrink_to_fit();
        return std::move(body);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        size_t bytes = size * count;
        if (transfer.body.size() + bytes > transfer.maxBytes) {
            transfer.tooLarge = true;
            return 0;  // makes libcurl stop with a write error
        }
        size_t& taken = transfer.client->pollBytes_;
        if (taken >= transfer.client->options_.MaxBytesPerPoll) {
            // libcurl keeps this piece and hands it over again once the transfer is resumed.
            transfer.paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        if (!transfer.reserved) transfer.Reserve(bytes);
        transfer.body.append(data, bytes);
        taken += bytes;
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        std::string line(data, size * count);
        // Several status lines come with redirects and "100 Continue"; the last one is the reply's.
        if (line.rfind("HTTP/", 0) == 0) {
            transfer.statusLine = Trimmed(line);
            transfer.body.clear();
        }
        return size * count;
    }
};

CurlHttpClient::CurlHttpClient(HttpClientOptions options) : options_(std::move(options)) {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (multi_ == nullptr) Log::Error("libcurl could not make a transfer set; web requests will fail");
}

CurlHttpClient::~CurlHttpClient() {
    for (std::unique_ptr<Transfer>& transfer : transfers_) {
        if (multi_ != nullptr && transfer->easy != nullptr) curl_multi_remove_handle(multi_, transfer->easy);
        transfer->request->Cancel("The HTTP client was shut down");
    }
    transfers_.clear();
    if (multi_ != nullptr) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(const std::string& url) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Post(const std::string& url, std::vector<HttpFormField> fields) {
    return Start(std::make_shared<HttpRequest>(HttpRequest::Method::Post, url, std::move(fields)));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Start(std::shared_ptr<HttpRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->client = this;
    transfer->request = request;
    transfer->maxBytes = options_.MaxReplyBytes;
    Transfer* t = transfer.get();
    CURL* easy = curl_easy_init();
    t->easy = easy;
    if (easy == nullptr || multi_ == nullptr) {
        t->startError = "libcurl could not start the request";
        transfers_.push_back(std::move(transfer));
        return request;
    }

    const std::string& url = request->Url();
    if (!IsWebAddress(url)) {
        // The address may come from the web portal's page: the error names its head only, in whole
        // characters.
        t->startError = "Only http and https addresses are fetched, not \"" +
                        std::string(Utf8::FirstBytes(url, 64)) + "\"";
        transfers_.push_back(std::move(transfer));
        return request;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     StartsWithNoCase(url, "https:") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.CaBundlePath.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.CaBundlePath.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.ConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options_.TotalTimeoutMs);
    // A reply that announces a longer body is refused before any of it is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.MaxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.UserAgent.c_str());
    // No compressed replies: libcurl inflates all of what one read brings (up to a thousand times its
    // size) before a paused transfer can stop it, so no poll budget would hold.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);

    if (request->GetMethod() == HttpRequest::Method::Post) {
        // libcurl only ever sends a request again on a reused connection (one that dropped before the
        // reply); on a new one a drop is the request's error.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        t->mime = curl_mime_init(easy);
        for (const HttpFormField& field : request->Fields()) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, field.Name.c_str());
            curl_mime_data(part, field.Value.data(), field.Value.size());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
    }

    CURLMcode added = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (added != CURLM_OK)
        t->startError = std::string("libcurl could not start the request: ") + curl_multi_strerror(added);
    transfers_.push_back(std::move(transfer));
    return request;
}

void CurlHttpClient::Poll() {
    pollBytes_ = 0;
    if (transfers_.empty()) return;
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (std::unique_ptr<Transfer>& transfer : transfers_) {
        if (!transfer->paused) continue;
        // Resuming hands the kept piece over at once; the transfer may pause again inside.
        transfer->paused = false;
        curl_easy_pause(transfer->easy, CURLPAUSE_CONT);
    }
    if (multi != nullptr) {
        int running = 0;
        curl_multi_perform(multi, &running);
    }

    // Results are gathered first and handed out after the bookkeeping, because a callback may start
    // new requests.
    struct Finished {
        std::shared_ptr<HttpRequest> request;
        bool networkError;
        long status;
        std::string body;
        std::string statusLineOrError;
    };
    std::vector<Finished> finished;
    std::vector<Transfer*> done;

    int left = 0;
    while (CURLMsg* message = multi != nullptr ? curl_multi_info_read(multi, &left) : nullptr) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        if (t == nullptr) continue;
        CURLcode result = message->data.result;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            finished.push_back({t->request, false, status, t->TakeBody(), t->statusLine});
        } else {
            std::string error;
            if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
                error = "The reply was larger than " + std::to_string(t->maxBytes) + " bytes";
            } else if (t->errorBuffer[0] != '\0') {
                error = Trimmed(std::string(curl_easy_strerror(result)) + ": " + t->errorBuffer);
            } else {
                error = curl_easy_strerror(result);
            }
            finished.push_back({t->request, true, 0, "", error});
        }
        done.push_back(t);
    }
    for (std::unique_ptr<Transfer>& transfer : transfers_) {
        Transfer* t = transfer.get();
        if (!t->startError.empty()) {
            finished.push_back({t->request, true, 0, "", t->startError});
            done.push_back(t);
        } else if (t->request->IsAborted() && std::find(done.begin(), done.end(), t) == done.end()) {
            done.push_back(t);
        }
    }

    for (Transfer* t : done) {
        if (multi != nullptr && t->easy != nullptr) curl_multi_remove_handle(multi, t->easy);
    }
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [&done](const std::unique_ptr<Transfer>& transfer) {
                                        return std::find(done.begin(), done.end(), transfer.get()) !=
                                               done.end();
                                    }),
                     transfers_.end());

    for (Finished& f : finished) {
        if (f.networkError) {
            Log::Debug("Web request failed: " + f.request->Url() + ": " + f.statusLineOrError);
            f.request->CompleteWithNetworkError(f.statusLineOrError);
        } else {
            f.request->CompleteWithReply(f.status, std::move(f.body), f.statusLineOrError);
        }
    }
}

void CurlHttpClient::Wait(int maxMilliseconds) {
    if (transfers_.empty()) return;
    // A paused transfer watches no socket: waiting would only delay it.
    bool paused = std::any_of(transfers_.begin(), transfers_.end(),
                              [](const std::unique_ptr<Transfer>& transfer) { return transfer->paused; });
    if (multi_ != nullptr && !paused)
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
    Poll();
}
