/*
 * Checks addresses and hands them to the process launcher, builds escaped mail addresses, names
 * the data folder and splits text files into lines. OpenUrl puts each address through
 * CheckOpenableUrl first, so a refused one never reaches xdg-open. Problems are logged or returned
 * as text, not thrown by this code's own checks, and no state is kept between calls.
 */
#include "engine/services/Device.h"

#include <curl/curl.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/services/ProcessLauncher.h"

namespace {

// Longer addresses would not fit into one program argument on every system.
constexpr size_t kMaxUrlLength = 100000;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string ForLog(const std::string& url) {
    return url.size() > 200 ? url.substr(0, 200) + "..." : url;
}

}  // namespace

std::string Device::CheckOpenableUrl(const std::string& url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else if (StartsWithNoCase(url, "mailto:")) {
        rest = 7;
    } else {
        return "only http, https and mailto addresses are opened";
    }
    if (rest >= url.size() || url[rest] == '/') return "the address names nothing to open";
    if (url.size() > kMaxUrlLength) return "the address is too long";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not become negative where char is signed and
    // count as control characters.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f) return "the address contains spaces or control characters";
    }
    return "";
}

bool Device::OpenUrl(const std::string& url, std::function<void()> notOpened) {
    std::string problem = CheckOpenableUrl(url);
    if (!problem.empty()) {
        Log::Error("Not opening \"" + ForLog(url) + "\": " + problem);
        if (notOpened) notOpened();
        return false;
    }
    Log::Debug("Opening " + ForLog(url));
    // The opener may fail after this call has returned, so the callback owns copies of notOpened
    // and of the shortened address.
    ProcessLauncher::Failed failed = [notOpened, shown = ForLog(url)] {
        Log::Error("Could not open \"" + shown + "\": xdg-open ended with a failure (no program for it?)");
        if (notOpened) notOpened();
    };
    if (ProcessLauncher::Current().Launch("xdg-open", {url}, std::move(failed))) return true;
    if (notOpened) notOpened();
    return false;
}

std::string Device::EscapeUrl(const std::string& text) {
    if (text.empty()) return "";
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) {
        Log::Error("Could not escape a text for an address");
        return "";
    }
    // The escaped text is libcurl's memory: it is copied first, then given back with curl_free.
    std::string result = escaped;
    curl_free(escaped);
    return result;
}

std::string Device::MailtoUrl(const std::string& address, const std::string& subject,
                              const std::string& body) {
    // Escaping keeps the two fields apart: a subject "A & B" becomes "A%20%26%20B", so its "&"
    // cannot start a new field.
    return "mailto:" + address + "?subject=" + EscapeUrl(subject) + "&body=" + EscapeUrl(body);
}

std::string Device::PersistentDataPath() {
    return Paths::DataDir();
}

std::string Device::ApplicationDataPath() {
    return Paths::DataDir();
}

TextFileLines Device::ReadLines(const std::string& path) {
    TextFileLines result;
    std::error_code code;
    // Opening a folder as a stream can succeed on Linux, so it is ruled out first. With the error
    // code a missing path does not throw here but goes on to fail at the open.
    if (std::filesystem::is_directory(path, code)) {
        result.Error = "Could not read " + path + ": it is a folder";
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.Error = "Could not read " + path + ": " + std::strerror(errno);
        return result;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        result.Error = "Could not read " + path;
        return result;
    }
    const std::string text = content.str();
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            result.Lines.push_back(line);
            line.clear();
            // Steps over the second half of "\r\n", which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no ending. "a\n\nb" gives "a", "" and "b", while "a\n" gives just
    // "a"; an empty file gives no lines and is still Ok.
    if (!line.empty()) result.Lines.push_back(line);
    result.Ok = true;
    return result;
}
