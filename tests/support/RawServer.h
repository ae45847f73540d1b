#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A bare TCP server on 127.0.0.1 for the HTTP client's tests and benchmark: each case writes the bytes
// it needs, well-formed HTTP or not, and closes connections when it likes.

inline void WriteAll(int connection, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // No SIGPIPE when the client has closed: the write fails and the server stops.
        ssize_t n = send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Reads and drops what comes until the peer closes the connection.
inline void WaitForClose(int connection) {
    char buffer[256];
    while (read(connection, buffer, sizeof buffer) > 0) {
    }
}

// Reads one HTTP request (its head and a body of the announced length); false when the peer closed.
inline bool ReadRequest(int connection, std::string& head) {
    std::string bytes;
    char buffer[4096];
    size_t end = std::string::npos;
    while ((end = bytes.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) return false;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    head = bytes.substr(0, end);
    size_t length = 0;
    if (size_t at = head.find("Content-Length: "); at != std::string::npos)
        length = std::stoul(head.substr(at + 16));
    while (bytes.size() < end + 4 + length) {
        ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) return false;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// A server on 127.0.0.1 that speaks through `handle`, called with each connection it accepts (each on
// a thread of its own); the connection is closed after `handle` returns.
class RawServer {
public:
    using Handler = std::function<void(int connection)>;

    explicit RawServer(Handler handle) : handle_(std::move(handle)) {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(socket_, 4);
        socklen_t length = sizeof address;
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] {
            while (true) {
                int connection = accept(socket_, nullptr, nullptr);
                if (connection < 0) return;
                std::lock_guard<std::mutex> lock(mutex_);
                connections_.push_back(connection);
                threads_.emplace_back([this, connection] {
                    handle_(connection);
                    shutdown(connection, SHUT_RDWR);
                });
            }
        });
    }
    // Answers the first request of the one connection with `reply` (not HTTP) and closes.
    explicit RawServer(std::string reply)
        : RawServer([reply](int connection) {
              char buffer[4096];
              ssize_t ignored = read(connection, buffer, sizeof buffer);
              (void)ignored;
              WriteAll(connection, reply);
          }) {}
    ~RawServer() {
        shutdown(socket_, SHUT_RDWR);
        close(socket_);
        acceptor_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        for (int connection : connections_)
            shutdown(connection, SHUT_RDWR);
        for (std::thread& thread : threads_)
            thread.join();
        for (int connection : connections_)
            close(connection);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    Handler handle_;
    int socket_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> connections_;
    std::vector<std::thread> threads_;
};
