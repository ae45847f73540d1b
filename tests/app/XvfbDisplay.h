#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

class ChildProcess;

// A private X server (Xvfb) for tests and benchmarks: it picks a free display number itself (-displayfd),
// listens on no network port, and admits only clients that hold its cookie (an authority file of its
// own). The server ends with the object.
class XvfbDisplay {
public:
    // Starts a server with one screen of `width` x `height` pixels; nullptr with `whyNot` saying why
    // when none can be started (Xvfb missing, or it failed or took longer than `seconds`).
    static std::unique_ptr<XvfbDisplay> Start(std::string& whyNot, int width = 1280, int height = 800,
                                              double seconds = 60);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N"
    const std::string& Display() const { return display_; }
    // The variables a client needs: DISPLAY and XAUTHORITY (WAYLAND_DISPLAY removed, so SDL takes X).
    std::map<std::string, std::optional<std::string>> Environment() const;
    // A private folder that lives as long as the server (for screenshots and other files).
    const std::string& Folder() const { return folder_; }
    // The server's process (for measuring the work it does for a client).
    pid_t ServerPid() const;

private:
    XvfbDisplay() = default;
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::string folder_;
    std::string clientAuthority_;
};
