/*
 * Starts and ends the processes the site tests run against: the site program, nginx and headless
 * Chromium, each through spawn, which forks with stdout and stderr into one pipe and makes the
 * child get SIGTERM when the thread that started it ends. SiteProcess reads that pipe until the
 * site prints its listening address and takes the port from it. RunProgram drains the pipe while
 * polling for the exit under a deadline, and NginxProcess writes a configuration for a free port
 * and waits until that port accepts connections. RawClient and ConnectTo speak HTTP over plain
 * sockets, and PageOverflow serves a measuring page from an httplib server in this process for
 * Chromium to load.
 */
#include "tests/site/site_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace site_testing {

namespace {

// Starts argv with stdout and stderr into a pipe; the pipe's read end goes to *out.
pid_t spawn(const std::vector<std::string>& argv, int* out, const std::vector<std::string>& environment,
            const Launch& launch = {}) {
    // Both ends are close-on-exec. The dup2 copies onto 1 and 2 do not carry that flag, so only
    // stdout and stderr reach the new program, and the parent keeps only the read end.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    // Taken before fork, so the child can compare it with getppid.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // No site outlives its test or benchmark, even one that aborts.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent ended before PR_SET_PDEATHSIG was set, the child has already been
        // reparented and no signal would ever come, so it quits with 127 instead of running
        // unwatched.
        if (getppid() != parent) _exit(127);
        // One pipe for both streams, so a reader sees stdout and stderr interleaved in the order
        // they were written.
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        // A log file replaces only stderr. stdout still goes to the pipe, where the site prints
        // the address the constructor waits for.
        if (!launch.log.empty()) {
            const int log = open(launch.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (log >= 0) dup2(log, 2);
        }
        // The soft and hard limits are set alike, so the program cannot raise its own soft limit
        // past this value.
        if (launch.files > 0) {
            const rlimit files{launch.files, launch.files};
            setrlimit(RLIMIT_NOFILE, &files);
        }
        // putenv keeps the pointer itself rather than a copy. The child's copy of environment
        // stays untouched until execv, which passes these settings on to the program.
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a full path. If it fails, the child exits
        // with 127, and callers see that as its exit status.
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent's copy of the write end must be closed, or reading the pipe would never see end
    // of file after the child exits.
    close(fds[1]);
    *out = fds[0];
    return pid;
}

// Reads from fd until pred holds for what was read, the pipe closes or the deadline passes.
template <class Pred>
std::string readUntil(int fd, std::chrono::steady_clock::time_point deadline, Pred pred) {
    std::string text;
    char buffer[4096];
    // The predicate is checked before the first read too, so one that already holds on empty text
    // returns at once.
    while (!pred(text)) {
        // The time left is computed again each round, so many short reads together still stop at
        // the single deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        // A timeout or a poll error ends the loop. The text so far is returned even though the
        // predicate does not hold, and the caller decides what that means.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // 0 is end of file: every holder of the write end has closed it, usually because the child
        // exited.
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

// Polls every 10 ms for the child's exit. Returns its exit code after a normal exit, and -1 when a
// signal ended it. A child still alive at the deadline gets SIGKILL and is reaped, so no zombie
// remains.
int waitFor(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

SiteProcess::SiteProcess(std::filesystem::path data, const std::vector<std::string>& extra,
                         const std::vector<std::string>& environment, const Launch& launch)
    : data_(std::move(data)) {
    // Port 0 lets the kernel choose a free port, which is why the port is known only from what the
    // site prints.
    std::vector<std::string> argv{ZENKOR_SITE_BINARY, "--data", data_.string(), "--listen", "127.0.0.1:0"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    int out = -1;
    pid_ = spawn(argv, &out, environment, launch);
    // Static, so the pattern is compiled once for every site a test binary starts.
    static const std::regex kAddress(R"(listening on http://127\.0\.0\.1:(\d+)/)");
    std::smatch m;
    // The search is repeated below on the returned text, so that the match refers into a string
    // that is still alive.
    const std::string text =
        readUntil(out, std::chrono::steady_clock::now() + std::chrono::seconds(20),
                  [&](const std::string& t) { return std::regex_search(t, m, kAddress); });
    // Nothing after the startup text is read from the site's output.
    close(out);
    // With no address within 20 s, or with the pipe closed first, the child is killed and reaped
    // and pid_ is reset. The exception carries whatever the site printed.
    if (!std::regex_search(text, m, kAddress)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        throw std::runtime_error("zenkor-site did not start: " + text);
    }
    port_ = std::stoi(m[1]);
}

SiteProcess::~SiteProcess() {
    Stop();
}

// Returns -1 when the site never started or was already stopped. Otherwise it sends SIGTERM and
// allows 10 s for a clean exit, after which waitFor kills it and reports -1. Clearing pid_ makes a
// second Stop, or the destructor, do nothing.
int SiteProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    const int status = waitFor(pid_, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    pid_ = -1;
    return status;
}

// Waits for the child after SIGKILL, so no zombie remains and pid_ can be cleared.
void SiteProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

// Runs the same binary with the caller's arguments and a 30 s limit. Unlike the constructor, it
// waits for the program to end and returns its status.
int SiteProcess::Run(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> argv{ZENKOR_SITE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, 30, output);
}

int RunProgram(const std::vector<std::string>& argv, int seconds, std::string* output,
               const std::vector<std::string>& environment) {
    int out = -1;
    const pid_t pid = spawn(argv, &out, environment);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string text;
    int status = -1;
    bool open = true, exited = false;
    // Until the program ends: a helper process it leaves behind may hold the pipe open for longer.
    while (!exited && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out, POLLIN, 0};
        // While the pipe is open, the 50 ms poll is also the pause between exit checks. Once the
        // pipe has closed, the 10 ms sleep below takes that role.
        if (open && poll(&p, 1, 50) > 0) {
            char buffer[4096];
            const ssize_t n = read(out, buffer, sizeof buffer);
            if (n > 0) {
                text.append(buffer, static_cast<size_t>(n));
                // continue skips the exit check while data keeps flowing, so output is drained
                // before the status is taken.
                continue;
            }
            // read returned 0 or failed: the pipe is finished, and only the exit is left to wait
            // for.
            open = false;
        }
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) {
            exited = true;
            status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        } else if (!open) {
            usleep(10000);
        }
    }
    for (pollfd p{out, POLLIN, 0}; open && poll(&p, 1, 0) > 0;) {  // what it wrote just before it ended
        char buffer[4096];
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out);
    // At the deadline the program is killed and reaped, and status stays -1.
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // output is filled even when the program had to be killed, with what it printed before that.
    if (output) *output = text;
    return status;
}

RawClient::~RawClient() {
    disconnect();
}

long RawClient::Get(const std::string& path, Use use) {
    // Connects lazily. After a Close or Http10 request, or after a failure, fd_ is -1 and this
    // call opens a new connection.
    if (fd_ < 0 && !connectTo()) return -1;
    // Host is always sent. Http10 sends no Connection header, so the answer is read until the
    // server closes.
    const std::string request = "GET " + path + (use == Use::Http10 ? " HTTP/1.0" : " HTTP/1.1") +
                                "\r\nHost: 127.0.0.1\r\n" +
                                (use == Use::Close ? "Connection: close\r\n" : "") + "\r\n";
    if (send(fd_, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return fail();
    // Cleared for each request, so only this answer's bytes are parsed.
    buffer_.clear();
    size_t headerEnd = std::string::npos, need = 0;
    bool closed = false;
    // Keeps reading until the headers are complete and the whole body has arrived, and with Http10
    // also until the server closes.
    while (headerEnd == std::string::npos || buffer_.size() < need || (use == Use::Http10 && !closed)) {
        char chunk[65536];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed = n == 0;
            break;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        // Content-Length is looked for once, when the blank line first appears. If there is none,
        // or it only appears after the headers, the request fails. Example: headers ending at
        // offset 120 with Content-Length: 500 give need = 120 + 4 + 500 = 624.
        if (headerEnd == std::string::npos && (headerEnd = buffer_.find("\r\n\r\n")) != std::string::npos) {
            const size_t at = buffer_.find("Content-Length: ");
            if (at == std::string::npos || at > headerEnd) return fail();
            // stoul reads the digits and stops at the CR that follows them.
            need = headerEnd + 4 + std::stoul(buffer_.substr(at + 16));
        }
    }
    // Offset 9 is just past "HTTP/1.1 " or "HTTP/1.0 ", so the three characters compared are the
    // status code.
    if (headerEnd == std::string::npos || buffer_.size() < need || (use == Use::Http10 && !closed) ||
        buffer_.compare(9, 3, "200") != 0)
        return fail();
    if (use != Use::KeepAlive) disconnect();
    // The size comes from Content-Length, not from the bytes read.
    return static_cast<long>(need - headerEnd - 4);
}

bool RawClient::connectTo() {
    fd_ = ConnectTo(port_);
    if (fd_ < 0) return false;
    const int one = 1;
    // TCP_NODELAY sends each small request at once instead of holding it back under Nagle's
    // algorithm.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
}

// A blocking connect to the loopback address. On any failure the descriptor is closed and -1 is
// returned.
int ConnectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

std::string UrlEncode(const std::string& text) {
    std::string out;
    char hex[4];
    for (const unsigned char c : text) {
        // isalnum is given an unsigned char, as it requires for bytes above 127.
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            // Every other byte becomes %XX in upper-case hex: a space gives %20, and é in UTF-8
            // gives %C3%A9. hex holds those three characters plus the terminator.
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void RawClient::disconnect() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

// Drops the connection as well, so the next Get starts fresh instead of reading what is left of a
// failed answer.
long RawClient::fail() {
    disconnect();
    return -1;
}

// Binding to port 0 lets the kernel pick a port, and getsockname reads which one it picked. The
// socket is closed before returning. The result is 0 when bind or getsockname failed.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";

// A completed connect means something listens on the port. The connection is closed at once.
bool accepts(int port) {
    const int fd = ConnectTo(port);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

}  // namespace

bool NginxProcess::Installed() {
    return access(kNginx, X_OK) == 0;
}

NginxProcess NginxProcess::Proxy(const std::filesystem::path& folder, int sitePort) {
    // As deployed: HTTP/1.1 and kept-alive connections to the site.
    return NginxProcess(
        folder,
        "proxy_pass http://site;\n            proxy_http_version 1.1;\n"
        "            proxy_set_header Connection \"\";\n            proxy_set_header Host $host;\n"
        "            proxy_set_header X-Forwarded-For $proxy_add_x_forwarded_for;",
        "upstream site {\n        server 127.0.0.1:" + std::to_string(sitePort) +
            ";\n        keepalive 32;\n    }\n");
}

NginxProcess NginxProcess::Files(const std::filesystem::path& folder, const std::filesystem::path& root) {
    return NginxProcess(folder, "root " + root.string() + ";");
}

NginxProcess::NginxProcess(const std::filesystem::path& folder, const std::string& location,
                           const std::string& upstream) {
    std::filesystem::create_directories(folder);
    const std::string dir = folder.string();
    // Up to five attempts, each with a new port from FreePort and a rewritten configuration,
    // stopping at the first nginx that accepts connections.
    for (int attempt = 0; attempt < 5 && pid_ < 0; ++attempt) {
        port_ = FreePort();
        // daemon off keeps nginx as the spawned child, so this pid is the one waited on and
        // signalled. Its pid file, logs and temporary folders all live in folder.
        std::ofstream(folder / "nginx.conf")
            << "user root;\ndaemon off;\nmaster_process on;\nworker_processes auto;\npid " << dir
            << "/nginx.pid;\nerror_log " << dir
            << "/error.log;\nevents { worker_connections 4096; }\nhttp {\n"
            << "    access_log off;\n    client_body_temp_path " << dir << "/body;\n    proxy_temp_path "
            << dir << "/proxy;\n    fastcgi_temp_path " << dir << "/fastcgi;\n    uwsgi_temp_path " << dir
            << "/uwsgi;\n    scgi_temp_path " << dir << "/scgi;\n    keepalive_requests 100000;\n    "
            << upstream << "    server {\n        listen 127.0.0.1:" << port_
            << ";\n        location / {\n            " << location << "\n        }\n    }\n}\n";
        int out = -1;
        const pid_t pid =
            spawn({kNginx, "-p", dir, "-e", dir + "/error.log", "-c", dir + "/nginx.conf"}, &out, {});
        // Startup is judged by the port accepting connections, not by output, so the pipe is
        // closed unread.
        close(out);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A nonzero waitpid means nginx has already exited, for example because its port was
        // taken, and the attempt ends without waiting out the 10 s.
        while (std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
            if (accepts(port_)) {
                pid_ = pid;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A failed attempt is killed and reaped before the next port is tried.
        if (pid_ < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (pid_ < 0) throw std::runtime_error("nginx did not start in " + dir);
}

// The moved-from object gets pid_ -1, so only the new owner's destructor stops nginx. Proxy and
// Files depend on this when they return by value.
NginxProcess::NginxProcess(NginxProcess&& other) noexcept : pid_(other.pid_), port_(other.port_) {
    other.pid_ = -1;
}

// nginx gets SIGTERM and up to 10 s to stop its workers, after which waitFor kills it.
NginxProcess::~NginxProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitFor(pid_, std::chrono::steady_clock::now() + std::chrono::seconds(10));
}

int Screenshot(const std::string& url, const std::filesystem::path& png, int width, int height,
               const std::filesystem::path& profile, std::string* output) {
    // Removing the old picture first means that a file found afterwards was written by this run.
    std::filesystem::remove(png);
    std::filesystem::create_directories(profile);
    return RunProgram({"/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                       "--no-first-run", "--disable-background-networking", "--disable-component-update",
                       "--disable-sync", "--hide-scrollbars", "--user-data-dir=" + profile.string(),
                       "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                       "--screenshot=" + png.string(), url},
                      90, output);
}

std::string PageOverflow(const std::string& url, int width, const std::filesystem::path& profile) {
    std::filesystem::create_directories(profile);
    // The frame is as wide as the window would be. With web security off, the outer page, served over
    // HTTP by the test (a file's page may not read a frame, whatever the flags), reads the frame's.
    std::ostringstream page;
    page << "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" style=\"border:0;width:" << width
         << "px;height:1200px\" src=\"" << url << "\"></iframe><script>\n"
         << R"js(document.getElementById('f').addEventListener('load', () => {
  const d = document.getElementById('f').contentDocument;
  const out = [];
  const wider = (e, name) => {
    if (e.scrollWidth > e.clientWidth) out.push(name + ' +' + (e.scrollWidth - e.clientWidth));
  };
  if (d) {
    wider(d.documentElement, 'html');
    d.querySelectorAll('.card, .bracket, main, .grid, table, pre').forEach(e =>
      wider(e, e.tagName.toLowerCase() + '.' + e.className.split(' ').join('.')));
  }
  const p = document.createElement('pre');
  // The markers are made here, so that the script's own text in the dump holds neither.
  p.textContent = d ? 'meas' + 'ured:' + out.join(', ') + ':e' + 'nd' : 'no access';
  document.body.appendChild(p);
});
</script></body></html>
)js";
    // The measuring page is served over HTTP on a port chosen by bind_to_any_port.
    // listen_after_bind blocks, so it runs on its own thread, which is stopped and joined once
    // Chromium is done.
    httplib::Server harness;
    const std::string html = page.str();
    harness.Get("/measure.html", [&html](const httplib::Request&, httplib::Response& res) {
        res.set_content(html, "text/html; charset=utf-8");
    });
    const int port = harness.bind_to_any_port("127.0.0.1");
    std::thread serving([&harness] { harness.listen_after_bind(); });
    std::string output;
    // The window is 20 pixels wider than the frame. --dump-dom prints the DOM once the virtual
    // time budget has run, by which point the frame's load handler has added the pre with the
    // markers.
    RunProgram(
        {"/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
         "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--hide-scrollbars", "--disable-web-security", "--user-data-dir=" + profile.string(),
         "--window-size=" + std::to_string(width + 20) + ",1200", "--virtual-time-budget=10000", "--dump-dom",
         "http://127.0.0.1:" + std::to_string(port) + "/measure.html"},
        90, &output);
    harness.stop();
    serving.join();
    // Example: "measured:html +12:end" gives "html +12", and "measured::end" gives an empty
    // string.
    const size_t begin = output.find("measured:"), end = output.find(":end", begin);
    // Without both markers, the first 2000 characters of Chromium's output are returned to explain
    // why.
    if (begin == std::string::npos || end == std::string::npos) return "no answer: " + output.substr(0, 2000);
    return output.substr(begin + 9, end - begin - 9);
}

}  // namespace site_testing
