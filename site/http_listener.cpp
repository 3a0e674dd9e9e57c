/*
 * Opens a listening TCP socket and runs one thread that accepts connections from it until stopped,
 * handing each one to the Take callback. Open must succeed before Start. Stop, which the
 * destructor also runs, sets stopping_ and shuts the socket down so the blocked accept returns. It
 * then joins the thread and closes the descriptor.
 */
#include "site/http_listener.h"

#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace site {

Listener::~Listener() {
    Stop();
}

int Listener::Open(const sockaddr* address, socklen_t size, int backlog) {
    fd_ = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return -1;
    const int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_storage bound{};
    socklen_t boundSize = sizeof bound;
    if (bind(fd_, address, size) != 0 || listen(fd_, backlog) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &boundSize) != 0) {
        // close may change errno, so the error from bind, listen or getsockname is saved and
        // restored for the caller.
        const int error = errno;
        close(fd_);
        fd_ = -1;
        errno = error;
        return -1;
    }
    // getsockname reports the port actually bound, so an address with port 0 returns the one the
    // system chose.
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

void Listener::Start(Take take, Trouble trouble) {
    take_ = std::move(take);
    trouble_ = std::move(trouble);
    thread_ = std::thread([this] { run(); });
}

void Listener::Stop() {
    if (fd_ < 0) return;
    stopping_ = true;
    // Wakes the thread from its accept.
    shutdown(fd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(fd_);
    fd_ = -1;
}

void Listener::run() {
    while (!stopping_) {
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        const int fd = accept4(fd_, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            take_(fd, reinterpret_cast<sockaddr*>(&peer), size);
            continue;
        }
        // A failure after Stop's shutdown ends the loop instead of being reported as trouble.
        if (stopping_) return;
        if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
        // Out of descriptors or memory: the connections wait in the queue until some end.
        trouble_(errno);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace site
