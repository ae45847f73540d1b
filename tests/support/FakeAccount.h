#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/GameServicesAccount.h"

// A scriptable game-services account. Sign-in answers `signInSucceeds` at once, or, with
// `answerLater`, when the test calls AnswerSignIns(). A successful sign-in makes `userId` the user.
class FakeAccount : public GameServicesAccount {
public:
    void Activate() override { ++activations; }
    void SignIn(SignInDone done) override {
        ++signIns;
        waiting.push_back(std::move(done));
        if (!answerLater) AnswerSignIns();
    }
    bool IsSignedIn() const override { return signedIn; }
    std::string UserId() const override { return signedIn ? userId : ""; }

    // Answers every waiting sign-in with `signInSucceeds`.
    void AnswerSignIns() {
        std::vector<SignInDone> answering;
        answering.swap(waiting);
        for (SignInDone& done : answering) {
            signedIn = signInSucceeds;
            if (done) done(signInSucceeds);
        }
    }

    std::string userId = "fake-android-user";
    bool signInSucceeds = true;
    bool answerLater = false;
    bool signedIn = false;
    int activations = 0;
    int signIns = 0;
    std::vector<SignInDone> waiting;
};

// Installs a FakeAccount for one test's lifetime.
class ScopedAccount {
public:
    ScopedAccount() : account(std::make_shared<FakeAccount>()) { GameServicesAccount::Install(account); }
    ~ScopedAccount() { GameServicesAccount::Install(nullptr); }
    ScopedAccount(const ScopedAccount&) = delete;
    ScopedAccount& operator=(const ScopedAccount&) = delete;

    std::shared_ptr<FakeAccount> account;
};
