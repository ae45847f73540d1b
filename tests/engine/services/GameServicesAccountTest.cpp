/*
 * Checks that the desktop account signs in exactly when it was given a user id, and that a fake
 * can take the place of the current account for a scope. The desktop account answers inside
 * SignIn(), while the fake can hold its answers back until AnswerSignIns(), so callers have to
 * cope with both.
 */
#include "engine/services/GameServicesAccount.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/services/Config.h"
#include "tests/support/FakeAccount.h"

TEST(DesktopGameServicesAccount, SignsInExactlyWhenAUserIdIsConfigured) {
    struct Case {
        std::string userId;
        bool signedIn;
    };
    for (const Case& c : {Case{"g:1234567890", true}, Case{"", false}}) {
        SCOPED_TRACE(c.userId);
        DesktopGameServicesAccount account(c.userId);
        // Activating, even twice, signs nobody in: the id stays hidden until SignIn() succeeds.
        account.Activate();
        account.Activate();
        EXPECT_FALSE(account.IsSignedIn());
        EXPECT_EQ(account.UserId(), "");
        // An optional keeps "not answered" apart from "answered false", which a plain bool would
        // mix up when no id is configured.
        std::optional<bool> result;
        account.SignIn([&result](bool success) { result = success; });
        ASSERT_TRUE(result.has_value());  // answered at once
        EXPECT_EQ(*result, c.signedIn);
        EXPECT_EQ(account.IsSignedIn(), c.signedIn);
        EXPECT_EQ(account.UserId(), c.signedIn ? c.userId : "");
        account.SignIn(nullptr);  // no callback is fine
    }
}

TEST(GameServicesAccount, TheDefaultAccountUsesTheConfiguredUserAndAFakeCanReplaceIt) {
    GameServicesAccount& desktop = GameServicesAccount::Current();
    EXPECT_NE(dynamic_cast<DesktopGameServicesAccount*>(&desktop), nullptr);
    {
        ScopedAccount fake;
        fake.account->answerLater = true;
        std::vector<bool> results;
        GameServicesAccount::Current().SignIn([&results](bool success) { results.push_back(success); });
        EXPECT_TRUE(results.empty());
        EXPECT_FALSE(GameServicesAccount::Current().IsSignedIn());
        fake.account->AnswerSignIns();
        EXPECT_EQ(results, std::vector<bool>{true});
        EXPECT_EQ(GameServicesAccount::Current().UserId(), "fake-android-user");
    }
    EXPECT_EQ(&GameServicesAccount::Current(), &desktop);
}
