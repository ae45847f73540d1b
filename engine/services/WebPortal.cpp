#include "engine/services/WebPortal.h"

#include <cstdio>
#include <exception>

#include "engine/Log.h"

namespace {

std::shared_ptr<WebPortal>& Installed() {
    static std::shared_ptr<WebPortal> portal;
    return portal;
}

}  // namespace

void WebPortal::Register(const std::string& objectName, const std::string& methodName, Method method) {
    methods_[{objectName, methodName}] = std::move(method);
}

void WebPortal::Unregister(const std::string& objectName) {
    for (auto it = methods_.begin(); it != methods_.end();) {
        it = it->first.first == objectName ? methods_.erase(it) : std::next(it);
    }
}

bool WebPortal::Call(const std::string& objectName, const std::string& methodName,
                     const std::string& argument) {
    auto found = methods_.find({objectName, methodName});
    if (found == methods_.end()) {
        Log::Error("The page called " + objectName + "." + methodName + ", which does not exist");
        return false;
    }
    // A copy, since the method may unregister itself.
    Method method = found->second;
    try {
        method(argument);
    } catch (const std::exception& error) {
        Log::Error("The page's call of " + objectName + "." + methodName + " failed: " + error.what());
    } catch (...) {
        Log::Error("The page's call of " + objectName + "." + methodName + " failed");
    }
    return true;
}

std::string WebPortal::ScriptString(const std::string& text) {
    std::string quoted = "'";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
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
            default:
                if (c < 0x20 || c == 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
                    quoted += escaped;
                } else if (c == 0xE2 && i + 2 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                    // U+2028 and U+2029 end a line inside older script strings.
                    quoted += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                    i += 2;
                } else {
                    quoted += static_cast<char>(c);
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

void WebPortal::Install(std::shared_ptr<WebPortal> portal) {
    Installed() = std::move(portal);
}

void DesktopWebPortal::EvaluateScript(const std::string& script) {
    Log::Debug("No web page hosts the game; not evaluated: " + script);
}
