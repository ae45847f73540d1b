#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

// Server addresses for a program that a test or benchmark starts: a port on 127.0.0.1 that is bound and
// never listened on, so that every request is refused at once and no run looks up a public host name.
// The port stays taken while the object lives.
class RefusingServers {
public:
    RefusingServers() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ >= 0 && bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~RefusingServers() {
        if (socket_ >= 0) close(socket_);
    }
    RefusingServers(const RefusingServers&) = delete;
    RefusingServers& operator=(const RefusingServers&) = delete;

    // "http://127.0.0.1:PORT/"; port 1 (nothing listens there either) when no port could be bound.
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // The [servers] section of a config.toml with these addresses.
    std::string ConfigToml() const {
        return "[servers]\ntime = \"" + BaseUrl() + "\"\nsave = \"" + BaseUrl() +
               "games/kesh/php/\"\npoints = \"" + BaseUrl() + "ombra/\"\n";
    }
    // The program's command-line options with these addresses.
    std::vector<std::string> Options() const {
        return {"--time-server",   BaseUrl(),           "--save-server", BaseUrl() + "games/kesh/php/",
                "--points-server", BaseUrl() + "ombra/"};
    }

private:
    int socket_ = -1;
    int port_ = 1;
};
