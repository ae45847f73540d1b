#pragma once

#include <functional>
#include <memory>
#include <string>

// The phone's game-services account. The game activates it, signs in with a result callback and reads
// the signed-in flag and the user's id. Tests install a scriptable fake.
class GameServicesAccount {
public:
    using SignInDone = std::function<void(bool success)>;

    virtual ~GameServicesAccount() = default;
    // Prepares the account service; calling it again does nothing more.
    virtual void Activate() = 0;
    // Asks to sign in; `done` receives the result once, at once or later, on the main thread.
    virtual void SignIn(SignInDone done) = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in user's id; empty while not signed in.
    virtual std::string UserId() const = 0;

    // The installed account: unless a test installed another, the desktop account made on first use
    // from Config::Current().AndroidUserId (install the configuration first).
    static GameServicesAccount& Current();
    // Installs `account`; an empty pointer returns to the desktop account.
    static void Install(std::shared_ptr<GameServicesAccount> account);
};

// The desktop's stand-in: there is no phone account, so sign-in succeeds exactly when a user id is
// configured, and answers at once.
class DesktopGameServicesAccount : public GameServicesAccount {
public:
    explicit DesktopGameServicesAccount(std::string configuredUserId);

    void Activate() override;
    void SignIn(SignInDone done) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string UserId() const override { return signedIn_ ? userId_ : ""; }

private:
    std::string userId_;
    bool activated_ = false;
    bool signedIn_ = false;
};
