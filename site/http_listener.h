// The site's listening socket, with one thread of its own that accepts every connection and hands it to
// the engine: the engine's threads never wait on the socket together, so a new connection wakes one
// thread, not all of them.
#pragma once

#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <thread>

namespace site {

class Listener {
  public:
    // A connection accepted (non-blocking), now the taker's to close.
    using Take = std::function<void(int fd, const sockaddr* peer, socklen_t size)>;
    // Why accepting fails for now (out of descriptors): said, then tried again a moment later.
    using Trouble = std::function<void(int error)>;

    Listener() = default;
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // Listens on address (port 0: a free one) with a queue of backlog; the port, or -1 (errno says why).
    int Open(const sockaddr* address, socklen_t size, int backlog);
    void Start(Take take, Trouble trouble);
    // No connection is accepted after it returns; those in the queue are refused.
    void Stop();

  private:
    void run();

    int fd_ = -1;
    std::atomic<bool> stopping_{false};
    Take take_;
    Trouble trouble_;
    std::thread thread_;
};

}  // namespace site
