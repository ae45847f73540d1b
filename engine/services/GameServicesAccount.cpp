/*
 * Chooses the account the game talks to and implements the desktop one. Current prefers an
 * installed account and otherwise makes the desktop account once, keeping it in the same static
 * record. SignIn decides from the configured id alone and reports before it returns.
 */
#include "engine/services/GameServicesAccount.h"

#include "engine/Log.h"
#include "engine/services/Config.h"

namespace {

struct Accounts {
    std::shared_ptr<GameServicesAccount> installed;
    std::shared_ptr<GameServicesAccount> desktop;
};

Accounts& TheAccounts() {
    static Accounts accounts;
    return accounts;
}

}  // namespace

GameServicesAccount& GameServicesAccount::Current() {
    Accounts& accounts = TheAccounts();
    if (accounts.installed) return *accounts.installed;
    // The user id is read just this once; a configuration installed later does not change the
    // existing desktop account.
    if (!accounts.desktop)
        accounts.desktop = std::make_shared<DesktopGameServicesAccount>(Config::Current().AndroidUserId);
    return *accounts.desktop;
}

void GameServicesAccount::Install(std::shared_ptr<GameServicesAccount> account) {
    TheAccounts().installed = std::move(account);
}

DesktopGameServicesAccount::DesktopGameServicesAccount(std::string configuredUserId)
    : userId_(std::move(configuredUserId)) {}

void DesktopGameServicesAccount::Activate() {
    if (activated_) return;
    activated_ = true;
    Log::Debug("Game services: the desktop account is active");
}

void DesktopGameServicesAccount::SignIn(SignInDone done) {
    // Set before done runs, so a callback that asks IsSignedIn or UserId already sees the result.
    signedIn_ = !userId_.empty();
    if (signedIn_) {
        Log::Debug("Game services: signed in as the configured user");
    } else {
        Log::Debug("Game services: no user id is configured (platform.android_user_id), so sign-in fails");
    }
    if (done) done(signedIn_);
}
