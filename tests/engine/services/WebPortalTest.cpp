/*
 * Tests the bridge between the game and the web page around it, in both directions. The page calls
 * methods that the game registered under an object and a method name, and the game sends scripts
 * to the page. The desktop portal has no page and just logs scripts, while the fake one records
 * them and hands over prepared answers when told to. Text put into a script goes through
 * ScriptString first, whose quoting is checked case by case.
 */
#include "engine/services/WebPortal.h"

#include <gtest/gtest.h>

#include "tests/support/FakePortal.h"
#include "tests/support/LogCapture.h"

TEST(WebPortal, ThePageCallsRegisteredMethodsByName) {
    DesktopWebPortal portal;
    std::vector<std::string> received;
    portal.Register("Kongregate", "SetUsername",
                    [&received](const std::string& text) { received.push_back(text); });
    portal.Register("Kongregate", "Fail",
                    [](const std::string&) { throw std::runtime_error("bad page data"); });
    portal.Register("Other", "SetUsername",
                    [&received](const std::string& text) { received.push_back("other " + text); });

    LogCapture log;
    EXPECT_TRUE(portal.Call("Kongregate", "SetUsername", "Alice|x"));
    EXPECT_TRUE(portal.Call("Other", "SetUsername", "Bob"));
    // True means that the method was found, not that it succeeded: the exception is caught and
    // logged, so bad data from the page cannot unwind into the caller.
    EXPECT_TRUE(portal.Call("Kongregate", "Fail", ""));
    EXPECT_TRUE(log.Contains("bad page data"));
    EXPECT_FALSE(portal.Call("Kongregate", "Unknown", "x"));
    EXPECT_TRUE(log.Contains("Kongregate.Unknown"));
    EXPECT_EQ(received, (std::vector<std::string>{"Alice|x", "other Bob"}));

    // Removes the methods of this one object. The method with the same name under "Other" keeps
    // working.
    portal.Unregister("Kongregate");
    EXPECT_FALSE(portal.Call("Kongregate", "SetUsername", "again"));
    EXPECT_TRUE(portal.Call("Other", "SetUsername", "still"));
}

TEST(WebPortal, TheDesktopHasNoPageAndOnlyLogsScripts) {
    LogCapture log;
    EXPECT_FALSE(WebPortal::Current().HasPage());
    WebPortal::Current().EvaluateScript("kongregate.services.getUsername()");
    EXPECT_TRUE(log.Contains("kongregate.services.getUsername()"));
}

TEST(WebPortal, AFakePageRecordsScriptsAndAnswersLater) {
    ScopedPortal scope;
    std::string name;
    WebPortal::Current().Register("Kongregate", "SetUsername",
                                  [&name](const std::string& text) { name = text; });
    scope.portal->Answer("kongregate.services.getUsername()", "Kongregate", "SetUsername", "Alice");
    WebPortal::Current().EvaluateScript("kongregate.services.getUsername()");
    WebPortal::Current().EvaluateScript("kongregate.services.isGuest()");
    // The script has run, but its answer waits until DeliverCalls, so code that expects the name
    // right after asking would fail here.
    EXPECT_EQ(name, "");
    // One call for two scripts, because only the first was given an answer.
    EXPECT_EQ(scope.portal->DeliverCalls(), 1);
    EXPECT_EQ(name, "Alice");
    EXPECT_EQ(scope.portal->scripts, (std::vector<std::string>{"kongregate.services.getUsername()",
                                                               "kongregate.services.isGuest()"}));
}

TEST(WebPortal, QuotesTextForScripts) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The result includes the surrounding single quotes. A quote in the text gets a backslash, or
    // it would end the literal early, and "<" becomes \x3C so that "</script>" cannot close the
    // script element. Control characters without a short form take two hex digits, as the tab does
    // with \x09, while well-formed text such as "è" passes unchanged.
    const Case cases[] = {
        {"", "''"},
        {"https://wiki.example/a?b=c&d", "'https://wiki.example/a?b=c&d'"},
        {"');alert(1);('", "'\\');alert(1);(\\''"},
        {"a\\b\"c", "'a\\\\b\\\"c'"},
        {"line\nnext\r", "'line\\nnext\\r'"},
        {"</script><b>", "'\\x3C/script>\\x3Cb>'"},
        {"tab\tbell\x07", "'tab\\x09bell\\x07'"},
        {"S\xe2\x80\xa8"
         "e\xe2\x80\xa9",
         "'S\\u2028e\\u2029'"},
        {"Crème", "'Crème'"},
        // Ill-formed bytes are characters of their own, U+FFFD, one per maximal invalid subpart.
        {"A\x80"
         "B\xC3",
         "'A\xEF\xBF\xBD"
         "B\xEF\xBF\xBD'"},
        // An overlong form of U+2028 is no line end; it never reaches the page as one.
        {"S\xF0\x82\x80\xA8"
         "e",
         "'S\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "e'"},
        {"cut\xE2\x80", "'cut\xEF\xBF\xBD'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebPortal::ScriptString(c.text), c.quoted) << c.text;
}
