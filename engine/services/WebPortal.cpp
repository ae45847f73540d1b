/*
 * Connects the game with the page that hosts it, as text in both directions. Calls from the page
 * are looked up in a table keyed by object and method name, which the game's objects fill when
 * they register and must clear before they go away. Text going the other way is quoted first, so
 * that it can be put inside a script. One process-wide slot holds the portal in use, with a
 * desktop portal standing in while the slot is empty. Each portal keeps its own table, so methods
 * registered on one are not found after another is installed.
 */
#include "engine/services/WebPortal.h"

#include <cstdio>
#include <exception>
#include <string_view>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace {

// A static inside the function is built on first use, so it is ready even when another file's
// static initialiser asks for it.
std::shared_ptr<WebPortal>& Installed() {
    static std::shared_ptr<WebPortal> portal;
    return portal;
}

// An object's or a method's name as the page gave it, for a log line.
std::string Named(const std::string& objectName, const std::string& methodName) {
    // The page chooses both names, so each is cut to 64 bytes: together with the dot they add at
    // most 129 bytes to a log line.
    constexpr size_t kShown = 64;
    return std::string(Utf8::FirstBytes(objectName, kShown)) + "." +
           std::string(Utf8::FirstBytes(methodName, kShown));
}

}  // namespace

void WebPortal::Register(const std::string& objectName, const std::string& methodName, Method method) {
    methods_[{objectName, methodName}] = std::move(method);
}

void WebPortal::Unregister(const std::string& objectName) {
    for (auto it = methods_.begin(); it != methods_.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = it->first.first == objectName ? methods_.erase(it) : std::next(it);
    }
}

bool WebPortal::Call(const std::string& objectName, const std::string& methodName,
                     const std::string& argument) {
    auto found = methods_.find({objectName, methodName});
    if (found == methods_.end()) {
        Log::Error("The page called " + Named(objectName, methodName) + ", which does not exist");
        return false;
    }
    // A copy, since the method may unregister itself.
    Method method = found->second;
    // This is a view into `argument`, so measuring the cut copies nothing: 5000 bytes of ASCII
    // give a view of 4096.
    const std::string_view bounded = Utf8::FirstBytes(argument, MaxArgumentBytes);
    if (bounded.size() < argument.size()) {
        Log::Error("The page's call of " + Named(objectName, methodName) + " handed over " +
                   std::to_string(argument.size()) + " bytes; only the first " +
                   std::to_string(bounded.size()) + " are taken");
    }
    // Exceptions end here instead of unwinding into the code that passed on the page's call.
    try {
        method(bounded.size() < argument.size() ? std::string(bounded) : argument);
    } catch (const std::exception& error) {
        Log::Error("The page's call of " + Named(objectName, methodName) + " failed: " + error.what());
    } catch (...) {
        Log::Error("The page's call of " + Named(objectName, methodName) + " failed");
    }
    return true;
}

std::string WebPortal::ScriptString(const std::string& text) {
    std::string quoted = "'";
    quoted.reserve(text.size() + 2);
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        // Decode moves `at` past the character it read, which is why the loop header has no
        // increment.
        const char32_t code = Utf8::Decode(text, at);
        switch (code) {
            case '\'':
                quoted += "\\'";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '<':
                quoted += "\\x3C";  // so that "</script>" cannot end a script block
                break;
            case 0x2028:  // U+2028 and U+2029 end a line inside older script strings
                quoted += "\\u2028";
                break;
            case 0x2029:
                quoted += "\\u2029";
                break;
            // A well-formed U+FFFD in the text lands here too and comes out unchanged.
            case Utf8::Replacement:
                // Ill-formed bytes reach the page as the character they read as everywhere else, so that
                // the script text is valid UTF-8 whatever the page's decoder makes of stray bytes.
                quoted += "\xEF\xBF\xBD";
                break;
            default:
                if (code < 0x20 || code == 0x7f) {
                    char escaped[8];
                    // Two hex digits are written even for small codes (a tab becomes \x09), so a
                    // digit that follows in the text cannot join the escape.
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(code));
                    quoted += escaped;
                } else {
                    // The character's own bytes are copied, two of them for "é", so nothing is
                    // encoded again.
                    quoted.append(text, start, at - start);
                }
        }
    }
    return quoted + "'";
}

WebPortal& WebPortal::Current() {
    static DesktopWebPortal desktop;
    std::shared_ptr<WebPortal>& installed = Installed();
    return installed ? *installed : desktop;
}

// Dropping the last owner destroys the earlier portal, so a reference obtained from Current() must
// not be kept across this call.
void WebPortal::Install(std::shared_ptr<WebPortal> portal) {
    Installed() = std::move(portal);
}

void DesktopWebPortal::EvaluateScript(const std::string& script) {
    Log::Debug("No web page hosts the game; not evaluated: " + script);
}
