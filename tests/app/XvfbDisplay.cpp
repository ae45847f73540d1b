/*
 * Runs a private Xvfb server for a test and tells X clients how to reach it. Start makes a
 * temporary folder, writes a cookie for the server, launches it with a pipe, and waits for the
 * display number to come back through that pipe before it writes the clients' cookie entry. The
 * returned object owns both the process and the folder, and its destructor ends them. Environment
 * is what a client process must be given to connect.
 */
#include "tests/app/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/app/ChildProcess.h"

namespace {

// 16 random bytes in hexadecimal: the server's cookie.
std::string NewCookie() {
    std::ifstream random("/dev/urandom", std::ios::binary);
    unsigned char bytes[16] = {};
    random.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    std::string hex;
    char two[3];
    for (unsigned char byte : bytes) {
        // The leading zero matters: byte 7 must give "07", so that 16 bytes make 32 digits.
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

// Reads the display number the server writes once it accepts clients.
bool ReadDisplayNumber(int fd, double seconds, std::string& number) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        // A short poll lets the deadline be checked about ten times a second, even when the server
        // writes nothing.
        if (poll(&wait, 1, 100) <= 0) continue;
        char buffer[32];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;  // the server closed the pipe: it failed
        // The number may come in pieces, so they are joined until a newline ends it: "9" and then
        // "9\n" give "99".
        number.append(buffer, static_cast<size_t>(got));
        if (number.find('\n') != std::string::npos) {
            number = number.substr(0, number.find('\n'));
            return !number.empty();
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<XvfbDisplay> XvfbDisplay::Start(std::string& whyNot, int width, int height, double seconds) {
    if (!ChildProcess::Installed("Xvfb")) {
        whyNot = "Xvfb is not installed (Debian package xvfb; scripts/install-deps installs it)";
        return nullptr;
    }
    std::unique_ptr<XvfbDisplay> display(new XvfbDisplay());
    display->folder_ = std::filesystem::temp_directory_path().string() + "/velmora-x-XXXXXX";
    // mkdtemp replaces the X's in place, so folder_ itself then holds the real name.
    if (mkdtemp(display->folder_.data()) == nullptr) {
        whyNot = "no private folder can be made for the X server";
        return nullptr;
    }
    std::string cookie = NewCookie();
    std::string serverAuthority = display->folder_ + "/server.auth";
    display->clientAuthority_ = display->folder_ + "/client.auth";
    // The server admits every cookie in its file, whatever display the entry names.
    bool authorised =
        ChildProcess::Installed("xauth") &&
        ChildProcess::Run({"xauth", "-q", "-f", serverAuthority, "add", ":0", ".", cookie}) == 0;

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        whyNot = "no pipe for the X server";
        return nullptr;
    }
    ChildProcess::Options options;
    options.args = {"Xvfb",      "-displayfd", "3",
                    "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
                    "-nolisten", "tcp"};
    if (authorised) {
        options.args.push_back("-auth");
        options.args.push_back(serverAuthority);
    }
    options.passAsFd3 = pipeFds[1];
    options.stderrPath = display->folder_ + "/xvfb.log";
    std::string error;
    display->server_ = ChildProcess::Start(options, error);
    // The parent's copy of the write end must be closed before reading; otherwise a server that
    // dies would never bring end of file, and the wait would last until the deadline.
    close(pipeFds[1]);
    std::string number;
    bool ready = display->server_ && ReadDisplayNumber(pipeFds[0], seconds, number);
    close(pipeFds[0]);
    if (!ready) {
        // The log is read now because returning destroys display, and its folder with it.
        whyNot =
            display->server_ ? "Xvfb did not start: " + ReadWholeFile(display->folder_ + "/xvfb.log") : error;
        display->server_.reset();
        return nullptr;
    }
    display->display_ = ":" + number;
    if (authorised) {
        ChildProcess::Run(
            {"xauth", "-q", "-f", display->clientAuthority_, "add", display->display_, ".", cookie});
    }
    return display;
}

XvfbDisplay::~XvfbDisplay() {
    if (server_) server_->Stop();
    std::error_code ignored;
    // The error_code overload reports a failure without throwing, which a destructor must not do.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::map<std::string, std::optional<std::string>> XvfbDisplay::Environment() const {
    std::map<std::string, std::optional<std::string>> env;
    env["DISPLAY"] = display_;
    env["XAUTHORITY"] = clientAuthority_;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    return env;
}

pid_t XvfbDisplay::ServerPid() const {
    // Check for -1 before signalling: kill takes it as every process the caller may signal.
    return server_ ? server_->Pid() : -1;
}
