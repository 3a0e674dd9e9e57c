/*
 * Implements the loopback test server and the helper that builds a published edition. The
 * constructor binds a listener on a port the kernel picks and starts one thread running run().
 * That thread polls every 20 ms so it notices the destructor's stopping_ flag, accepts one client
 * at a time and hands it to serve(). serve() reads the request, records its path and looks up the
 * answer under mutex_, which it shares with answer(), requests(), count() and forgetRequests()
 * called from the test thread; unknown paths get a 404 page.
 */
#include "tests/support/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/ini.h"

namespace online_testing {

// Edits are applied in order over the shipped file's bytes, so a later edit to the same section
// and key wins; with no edits the shipped file comes back unchanged.
std::string PublishedEdition(const std::vector<IniEdit>& edits) {
    auto bytes = platform::ReadFileBytes(std::filesystem::path(ZENKOR_DATA_DIR) / "Zenkor2024.ini");
    if (!bytes) throw std::runtime_error("no shipped Zenkor2024.ini");
    for (const IniEdit& e : edits)
        *bytes = platform::IniAssign(*bytes, e.section, e.key, e.value, platform::IniEncoding::Cp1252);
    return *bytes;
}

namespace {

int listenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname then reads back the one it chose.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    port = ntohs(addr.sin_port);
    return fd;
}

// Returns true only when poll reports the descriptor ready; a timeout and a poll error both give
// false.
bool waitReadable(int fd, int milliseconds) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, milliseconds) > 0;
}

// Loops because send may write fewer bytes than asked, and gives up quietly on an error or a
// closed peer; MSG_NOSIGNAL keeps a closed socket from raising SIGPIPE.
void sendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

HttpServer::HttpServer() {
    listener_ = listenOnLoopback(port_);
    thread_ = std::thread([this] { run(); });
}

// stopping_ must be set before join, because run() and the Silent and Slow loops check it only
// between waits; without it the thread would never end.
HttpServer::~HttpServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string HttpServer::host() const {
    return "127.0.0.1:" + std::to_string(port_);
}

void HttpServer::answer(const std::string& path, Answer a) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(a);
}

std::vector<std::string> HttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int HttpServer::count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), path));
}

void HttpServer::forgetRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Binds a free port and closes it at once, so connections to it are refused unless something else
// takes that port in between.
std::string HttpServer::closedHost() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    ::close(fd);
    return "127.0.0.1:" + std::to_string(port);
}

void HttpServer::run() {
    while (!stopping_) {
        // Clients are served one at a time on this thread, so a Silent answer holds back any later
        // connection until it ends.
        if (!waitReadable(listener_, 20)) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        serve(client);
        ::close(client);
    }
}

void HttpServer::serve(int client) {
    std::string request;
    char buffer[4096];
    // Reads until the blank line that ends the headers, or until 2 s pass with no data; a request
    // body is never awaited.
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(client, 2000)) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
    }
    // For "GET /live?x=1 HTTP/1.1" the path is "/live?x=1", query included, and that string is the
    // key in answers_ and requests_.
    const size_t space = request.find(' ');
    const size_t end = request.find(' ', space + 1);
    if (space == std::string::npos || end == std::string::npos) return;
    const std::string path = request.substr(space + 1, end - space - 1);

    // The answer is copied while the lock is held, so the test thread can call answer() while this
    // one is still sending.
    Answer a{404, "<html><body>Not found</body></html>"};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        if (auto it = answers_.find(path); it != answers_.end()) a = it->second;
    }
    // Keeps the connection open for up to 20 s, draining whatever the client sends, and leaves
    // early if the client closes or the server stops.
    if (a.mode == Answer::Mode::Silent) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stopping_ && std::chrono::steady_clock::now() < until) {
            if (waitReadable(client, 20) && ::recv(client, buffer, sizeof buffer, 0) <= 0) return;
        }
        return;
    }
    // A Truncated 200-byte body announces Content-Length 1200, then closes, leaving the client
    // 1000 bytes short.
    const size_t announced = a.body.size() + (a.mode == Answer::Mode::Truncated ? 1000 : 0);
    std::string head = "HTTP/1.1 " + std::to_string(a.status) + " " + reason(a.status) + "\r\n";
    if (a.mode != Answer::Mode::Unsized) head += "Content-Length: " + std::to_string(announced) + "\r\n";
    if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (a.mode != Answer::Mode::Slow) {
        sendAll(client, head + a.body);
        return;
    }
    sendAll(client, head);
    // With SlowAnswer splitting 1000 bytes into 4 pieces, piece is 250 and each piece follows a
    // pause, so the body takes about 4 × pauseMs.
    for (size_t at = 0; at < a.body.size() && !stopping_; at += a.piece) {
        std::this_thread::sleep_for(std::chrono::milliseconds(a.pauseMs));
        if (::send(client, a.body.data() + at, std::min(a.piece, a.body.size() - at), MSG_NOSIGNAL) <= 0)
            return;
    }
}

}  // namespace online_testing
