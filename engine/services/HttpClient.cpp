#include "engine/services/HttpClient.h"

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
