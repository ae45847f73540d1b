#pragma once

#include <functional>
#include <string>
#include <vector>

// The lines of a text file, or why it could not be read.
struct TextFileLines {
    bool Ok = false;
    std::vector<std::string> Lines;
    std::string Error;
};

// The device services the game needs besides the clock (engine/Clock.h): opening addresses in the
// browser or mail program, URL escaping, the data folders and reading a text file.
class Device {
public:
    // Opens an http, https or mailto address with xdg-open, the address passed as its one argument
    // (never through a shell). Any other address, or one with spaces or control characters, is
    // refused with a log line. True when the opener started. `notOpened`, when given, runs when the
    // address does not open: at once when it is refused or the opener cannot start, or in a later frame
    // when the opener ends with a failure (no browser or mail program for it).
    static bool OpenUrl(const std::string& url, std::function<void()> notOpened = nullptr);
    // The empty text when OpenUrl would accept `url`, else why it would refuse it.
    static std::string CheckOpenableUrl(const std::string& url);

    // Percent-encodes every byte of the UTF-8 `text` except letters, digits and "-._~" (libcurl), so
    // a space becomes "%20".
    static std::string EscapeUrl(const std::string& text);
    // "mailto:" + address + "?subject=" + escaped subject + "&body=" + escaped body.
    static std::string MailtoUrl(const std::string& address, const std::string& subject,
                                 const std::string& body);

    // The folder the game keeps its data in across runs: Paths::DataDir().
    static std::string PersistentDataPath();
    // The application's data folder, where a desktop-store installation looks for imported save files
    // (below "/Saves/"): Paths::DataDir() as well, since the game's own folder is not the player's.
    static std::string ApplicationDataPath();

    // Reads a UTF-8 text file as lines; a line ends at "\n", "\r\n" or "\r", and a final line ending
    // adds no empty line.
    static TextFileLines ReadLines(const std::string& path);
};
