/*
 * Chooses the client that serves web requests: an installed one comes first, otherwise a libcurl
 * client made on demand. Both live in one function-local static, so installing another client
 * leaves the libcurl one and its requests in place, though only the client in use is polled.
 */
#include "engine/services/HttpClient.h"

#include <cctype>
#include <string_view>

#include "engine/services/Config.h"
#include "engine/services/CurlHttpClient.h"

namespace {

struct Clients {
    std::shared_ptr<HttpClient> installed;
    std::shared_ptr<HttpClient> curl;
};

Clients& TheClients() {
    static Clients clients;
    return clients;
}

}  // namespace

bool HttpClient::IsWebAddress(const std::string& url) {
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(url[i])) == scheme[i];
        if (same) return url[scheme.size()] != '/';
    }
    return false;
}

HttpClient& HttpClient::Current() {
    Clients& clients = TheClients();
    if (clients.installed) return *clients.installed;
    if (!clients.curl)
        clients.curl = std::make_shared<CurlHttpClient>(HttpClientOptions::FromConfig(Config::Current()));
    return *clients.curl;
}

void HttpClient::Install(std::shared_ptr<HttpClient> client) {
    TheClients().installed = std::move(client);
}

void HttpClient::PollCurrent() {
    Clients& clients = TheClients();
    if (clients.installed) {
        clients.installed->Poll();
    } else if (clients.curl) {
        clients.curl->Poll();
    }
}
