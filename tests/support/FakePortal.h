#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/WebPortal.h"

// A scriptable web page. It records every script evaluated; a script with a scripted answer queues
// that answer, a call of a named object's method, which the page makes when the test calls
// DeliverCalls() (the real page answers later too). Call() makes a call from the page at once.
class FakePortal : public WebPortal {
public:
    struct PageCall {
        std::string objectName;
        std::string methodName;
        std::string argument;
    };

    bool HasPage() const override { return true; }
    void EvaluateScript(const std::string& script) override {
        scripts.push_back(script);
        auto answer = answers.find(script);
        if (answer != answers.end()) queued.push_back(answer->second);
    }

    // When `script` is evaluated, the page will call `objectName`.`methodName`(`argument`).
    void Answer(const std::string& script, const std::string& objectName, const std::string& methodName,
                const std::string& argument) {
        answers[script] = {objectName, methodName, argument};
    }
    // Makes the queued calls, oldest first; the number made.
    int DeliverCalls() {
        std::vector<PageCall> calls;
        calls.swap(queued);
        for (const PageCall& call : calls)
            Call(call.objectName, call.methodName, call.argument);
        return static_cast<int>(calls.size());
    }

    std::vector<std::string> scripts;
    std::map<std::string, PageCall> answers;
    std::vector<PageCall> queued;
};

// Installs a FakePortal for one test's lifetime.
class ScopedPortal {
public:
    ScopedPortal() : portal(std::make_shared<FakePortal>()) { WebPortal::Install(portal); }
    ~ScopedPortal() { WebPortal::Install(nullptr); }
    ScopedPortal(const ScopedPortal&) = delete;
    ScopedPortal& operator=(const ScopedPortal&) = delete;

    std::shared_ptr<FakePortal> portal;
};
