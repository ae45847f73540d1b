#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/HttpClient.h"

// An HTTP client for tests that sends nothing. Every request is kept in `requests`; in Poll() a
// request whose address contains a rule's text gets that rule's answer (the first matching rule;
// rules stay for later requests). Requests without a rule stay pending until the test completes
// them itself (CompleteWithReply / CompleteWithNetworkError on the request).
class FakeHttp : public HttpClient {
public:
    struct Rule {
        std::string urlPart;
        long status;
        std::string body;
        std::string networkError;  // when not empty, the answer is this network error
    };

    // Answers requests to addresses containing `urlPart` with `status` and `body`.
    void Reply(std::string urlPart, long status, std::string body) {
        rules.push_back({std::move(urlPart), status, std::move(body), ""});
    }
    // Fails requests to addresses containing `urlPart` without a reply.
    void FailNetwork(std::string urlPart, std::string error) {
        rules.push_back({std::move(urlPart), 0, "", std::move(error)});
    }

    std::shared_ptr<HttpRequest> Get(const std::string& url) override {
        requests.push_back(std::make_shared<HttpRequest>(HttpRequest::Method::Get, url));
        return requests.back();
    }
    std::shared_ptr<HttpRequest> Post(const std::string& url, std::vector<HttpFormField> fields) override {
        requests.push_back(std::make_shared<HttpRequest>(HttpRequest::Method::Post, url, std::move(fields)));
        return requests.back();
    }
    void Poll() override {
        ++polls;
        // A copy: answering may run callbacks that start new requests, which wait for the next Poll().
        std::vector<std::shared_ptr<HttpRequest>> current = requests;
        for (const std::shared_ptr<HttpRequest>& request : current) {
            if (request->IsDone()) continue;
            for (const Rule& rule : rules) {
                if (request->Url().find(rule.urlPart) == std::string::npos) continue;
                if (rule.networkError.empty()) {
                    request->CompleteWithReply(rule.status, rule.body,
                                               "HTTP/1.1 " + std::to_string(rule.status));
                } else {
                    request->CompleteWithNetworkError(rule.networkError);
                }
                break;
            }
        }
    }
    size_t PendingCount() const override {
        size_t pending = 0;
        for (const std::shared_ptr<HttpRequest>& request : requests)
            pending += request->IsDone() ? 0 : 1;
        return pending;
    }

    // The newest request, or none.
    std::shared_ptr<HttpRequest> Last() const { return requests.empty() ? nullptr : requests.back(); }
    // The names of a POST's fields, in order.
    static std::vector<std::string> FieldNames(const HttpRequest& request) {
        std::vector<std::string> names;
        for (const HttpFormField& field : request.Fields())
            names.push_back(field.Name);
        return names;
    }

    std::vector<std::shared_ptr<HttpRequest>> requests;
    std::vector<Rule> rules;
    int polls = 0;
};

// Installs a FakeHttp for one test's lifetime and returns to the libcurl client afterwards.
class ScopedHttp {
public:
    ScopedHttp() : http(std::make_shared<FakeHttp>()) { HttpClient::Install(http); }
    ~ScopedHttp() { HttpClient::Install(nullptr); }
    ScopedHttp(const ScopedHttp&) = delete;
    ScopedHttp& operator=(const ScopedHttp&) = delete;

    std::shared_ptr<FakeHttp> http;
};
