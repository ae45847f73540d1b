#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

// The web portal's page that hosts the game, both ways in plain text: the game evaluates script text
// in the page (answers never come back as results), and the page calls a named method of a named
// object with one text argument. Tests install a scriptable fake.
class WebPortal {
public:
    using Method = std::function<void(const std::string& argument)>;

    virtual ~WebPortal() = default;
    // Whether a page hosts the game; never on the desktop.
    virtual bool HasPage() const = 0;
    // Evaluates `script` in the page.
    virtual void EvaluateScript(const std::string& script) = 0;

    // Lets the page call `methodName` on `objectName`; replaces an earlier method of both names.
    void Register(const std::string& objectName, const std::string& methodName, Method method);
    // Removes every method of `objectName` (when the object goes away).
    void Unregister(const std::string& objectName);
    // The most bytes of a call's text that reach a method: the page hands over ids, names, tokens and
    // log messages, all far shorter, and a page that sends megabytes must not cost as much memory.
    static constexpr size_t MaxArgumentBytes = 4096;

    // A call from the page: runs the method with `argument`, cut to MaxArgumentBytes at a character
    // boundary (with a log line) when it is longer. False, with a log line, when no such method is
    // registered; a method that throws is logged and counts as called.
    bool Call(const std::string& objectName, const std::string& methodName, const std::string& argument);

    // `text` as a quoted script string (single quotes, with quotes, backslashes, line breaks and
    // "<" escaped), so that a text can be put into script text without changing what it does. The text
    // is read as UTF-8 (engine/Utf8): ill-formed bytes are written as U+FFFD, so the script is valid
    // UTF-8.
    static std::string ScriptString(const std::string& text);

    // The installed page: the desktop's (no page) unless a test installed another.
    static WebPortal& Current();
    // Installs `portal`; an empty pointer returns to the desktop's.
    static void Install(std::shared_ptr<WebPortal> portal);

private:
    std::map<std::pair<std::string, std::string>, Method> methods_;
};

// The desktop has no page: evaluating script text only writes it to the log.
class DesktopWebPortal : public WebPortal {
public:
    bool HasPage() const override { return false; }
    void EvaluateScript(const std::string& script) override;
};
