// The real zenkor-site process on 127.0.0.1, alone and behind nginx (--trusted-proxy), against requests
// whose end is in doubt, bodies that hide a request, bodies that never end or never stop, clients that
// never read, and a process short of descriptors.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/text.h"
#include "tests/site/site_process.h"
#include "tests/support/fakes.h"

namespace site_testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A field of /proc/PID/status, in KiB.
long memoryField(pid_t pid, const std::string& name) {
    // Returns -1 when no line starts with the name and a colon, for instance when the field is
    // absent or the file cannot be read.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // rfind at position 0 is a prefix test; stol skips the spaces after the colon and stops at
        // the unit, so "VmRSS:    1234 kB" gives 1234.
        if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
    }
    return -1;
}

int connectTo(int port) {
    // A failed connection is only a non-fatal expectation: the test goes on and gets the negative
    // descriptor back.
    const int fd = ConnectTo(port);
    EXPECT_GE(fd, 0);
    return fd;
}

void sendAll(int fd, const std::string& bytes) {
    // ASSERT_EQ here returns from sendAll only, not from the calling test. MSG_NOSIGNAL turns a
    // peer reset into a -1 result, which fails the check, instead of a SIGPIPE.
    ASSERT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// What fd receives until the peer closes (closed) or wait passes; stop, when given, ends it early once
// it holds for what came.
struct Received {
    std::string text;
    bool closed = false;
};
// The stop predicate is checked before each poll, so a predicate already true of the empty text
// returns at once. Each poll waits only for the time left, so the whole call ends near the
// deadline. A timeout or poll error leaves closed false.
Received receive(int fd, std::chrono::milliseconds wait, bool (*stop)(const std::string&) = nullptr) {
    Received r;
    const auto deadline = Clock::now() + wait;
    while (!(stop && stop(r.text))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[16384];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero is the peer's orderly close and a negative result is a reset or error; both count
        // as closed.
        if (n <= 0) {
            r.closed = true;
            break;
        }
        r.text.append(buffer, static_cast<size_t>(n));
    }
    return r;
}

// Once a whole response with a Content-Length is in.
bool oneResponse(const std::string& text) {
    // The head ends at the first blank line; a Content-Length found only after it belongs to a
    // later message, so the head alone is taken as whole. Example: end at 100 and "Content-Length:
    // 12" needs at least 116 bytes. Matching is case-sensitive, so a lower-case header name counts
    // as no length.
    const size_t end = text.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    const size_t at = text.find("Content-Length: ");
    if (at == std::string::npos || at > end) return true;
    // The header name takes 16 characters; stoul stops at the carriage return after the digits.
    return text.size() >= end + 4 + std::stoul(text.substr(at + 16));
}

int statusOf(const std::string& response) {
    // Characters 9 to 11 of "HTTP/1.1 303 See Other" are "303". Text that does not start with
    // "HTTP/1." or has 12 characters or fewer gives 0, which matches no expected status.
    return response.rfind("HTTP/1.", 0) == 0 && response.size() > 12 ? std::stoi(response.substr(9, 3)) : 0;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character past each match, so overlapping matches are counted too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The site on 127.0.0.1, reached directly or through nginx in front of it (the parameter).
class HttpFraming : public ::testing::TestWithParam<bool> {
  protected:
    HttpFraming()
        : site(box.folder() / "site-data", behindProxy()
                                               ? std::vector<std::string>{"--trusted-proxy", "127.0.0.1"}
                                               : std::vector<std::string>{}) {
        if (behindProxy()) proxy.emplace(NginxProcess::Proxy(box.folder() / "nginx", site.port()));
    }
    bool behindProxy() const { return GetParam(); }
    // Every raw connection in a parameterised test goes through nginx in the BehindNginx run.
    int port() const { return proxy ? proxy->port() : site.port(); }

    // The player of that pseudonym has registered.
    bool registered(const std::string& pseudonym) {
        // A fresh client for each check. No response at all is a failure and counts as not
        // registered; only a 200 page counts as registered.
        httplib::Client client("127.0.0.1", port());
        auto page = client.Get("/joueur.php?pseudo=" + pseudonym);
        EXPECT_TRUE(page);
        return page && page->status == 200;
    }

    // Members are built in this order: the sandbox, then the site that keeps its data inside the
    // sandbox, then the proxy that needs the site's port. They are destroyed in reverse.
    testing_support::Sandbox box;
    SiteProcess site;
    std::optional<NginxProcess> proxy;
};

// A login of its own address: a player registered from an address of the attacker's choosing.
std::string hiddenLogin(const std::string& pseudonym, int address) {
    // The text is a whole request ending in its blank line, so when appended after another
    // request's head it reads as a second request by itself.
    return "GET /expZenkor2024.php?mdp=secret&pseudo=" + pseudonym +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: 198.51.100." + std::to_string(address) +
           "\r\n\r\n";
}

TEST_P(HttpFraming, ARequestHiddenInABodyNeverRunsAndAnAnswerBeforeTheBodyEndsTheConnection) {
    // What a hidden request would do, done in the open: the observation works.
    {
        // The same request sent alone must get a 303 and register "Visible". This shows that
        // registered() sees a login that did run.
        const int fd = connectTo(port());
        sendAll(fd, hiddenLogin("Visible", 1));
        EXPECT_EQ(statusOf(receive(fd, 3s, oneResponse).text), 303);
        close(fd);
        ASSERT_TRUE(registered("Visible"));
    }
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    const struct {
        const char* pseudonym;
        std::string head;  // what comes before the hidden request
        int status;        // the site's answer (nginx may refuse first)
    } cases[] = {
        {"HiddenInAGet", "GET /Zenkor2024.ini HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: LEN\r\n\r\n",
         200},
        {"HiddenCrossSite",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://evil.example\r\n" + form +
             "Content-Length: LEN\r\n\r\n",
         403},
        {"HiddenTwoLengths",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + form +
             "Content-Length: 9\r\nContent-Length: LEN9\r\n\r\nmessage=x",
         400},
        {"HiddenLengthAndChunks",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + form +
             "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         400},
        {"HiddenSignedLength",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + form + "Content-Length: +LEN\r\n\r\n", 400},
        {"HiddenLengthNotANumber",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + form + "Content-Length: 0x\r\n\r\n", 400},
        // Chunks the engine would not read as such: their bytes would be the next request.
        {"HiddenAfterChunkedAndABlank",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + form + "Transfer-Encoding: chunked \r\n\r\n",
         400},
        {"HiddenAfterChunkedAndATab",
         "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + form +
             "Transfer-Encoding: chunked\t\r\n\r\n",
         400},
        // What a proxy may read as two lines, or as another host.
        {"HiddenAfterABareReturn", "GET /Zenkor2024.ini HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Note: a\rb\r\n\r\n",
         400},
        {"HiddenAfterTwoHosts",
         "GET /Zenkor2024.ini HTTP/1.1\r\nHost: 127.0.0.1\r\nHost: other.example\r\n\r\n", 400},
    };
    int address = 10;
    for (const auto& c : cases) {
        const std::string hidden = hiddenLogin(c.pseudonym, ++address);
        std::string request = c.head;
        // LEN9 is replaced before LEN, because replacing LEN first would leave its number followed
        // by a stray 9. With a 100-byte hidden request, LEN9 becomes 109: the nine bytes of
        // "message=x" plus the hidden request.
        request = platform::Replace(request, "LEN9", std::to_string(hidden.size() + 9));
        request = platform::Replace(request, "LEN", std::to_string(hidden.size()));
        const int fd = connectTo(port());
        // Head and hidden request go out in one send, so they can arrive in the same read.
        sendAll(fd, request + hidden);
        // Alone, the site closes the connection; nginx keeps its own with the client open.
        const Received r = receive(fd, behindProxy() ? 1500ms : 5s);
        close(fd);
        // libmicrohttpd 0.9.75 writes the header block of its own 400 twice, in one answer that ends the
        // connection: never a second answer.
        EXPECT_EQ(count(r.text, "HTTP/1.1 200") + count(r.text, "HTTP/1.1 303"), c.status == 200 ? 1u : 0u)
            << c.pseudonym << ":\n"
            << r.text;
        // Status and close are checked only when alone, because nginx may refuse with its own
        // status first.
        if (!behindProxy()) {
            EXPECT_EQ(statusOf(r.text), c.status) << c.pseudonym;
            EXPECT_TRUE(r.closed) << c.pseudonym;
        }
        // The decisive check: whatever was answered, the hidden pseudonym never registered.
        EXPECT_FALSE(registered(c.pseudonym)) << c.pseudonym;
    }
}

TEST_P(HttpFraming, SlowChunkedUploadsAndClientsThatNeverReadDelayNoOtherVisitor) {
    std::vector<int> slow, pipelining;
    // Seventy chunked POSTs send their head and no chunk, so each request stays open waiting for a
    // body.
    for (int i = 0; i < 70; ++i) {
        slow.push_back(connectTo(port()));
        sendAll(slow.back(),
                "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n");
    }
    std::string requests;
    // 900 pipelined GETs for each connection. These clients never read, so the site's answers pile
    // up unread.
    for (int i = 0; i < 900; ++i) requests += "GET /Zenkor2024.ini HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int i = 0; i < 70; ++i) {
        pipelining.push_back(connectTo(port()));
        (void)!send(pipelining.back(), requests.data(), requests.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    std::atomic<bool> done{false};
    // Every 500 ms each slow upload gets one more one-byte chunk, so its body keeps going and
    // never ends.
    std::thread dribble([&] {
        while (!done) {
            for (int fd : slow) (void)!send(fd, "1\r\na\r\n", 6, MSG_NOSIGNAL | MSG_DONTWAIT);
            std::this_thread::sleep_for(500ms);
        }
    });

    for (int i = 0; i < 10; ++i) {
        httplib::Client visitor("127.0.0.1", port());
        // Both timeouts are in seconds and only keep a stalled visitor from hanging the test; the
        // 1000 ms bound below is the real check.
        visitor.set_connection_timeout(3);
        visitor.set_read_timeout(3);
        const auto start = Clock::now();
        auto r = visitor.Get(i % 2 ? "/" : "/Zenkor2024.ini");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_TRUE(r && r->status == 200) << "visitor " << i << ": " << httplib::to_string(r.error());
        EXPECT_LT(took.count(), 1000) << "visitor " << i << " waited, in ms";
        std::this_thread::sleep_for(100ms);
    }
    // done must be set before join, or the dribble loop never ends. The descriptors are closed
    // only after the join, so the thread never sends on a closed one.
    done = true;
    dribble.join();
    for (int fd : slow) close(fd);
    for (int fd : pipelining) close(fd);
}

TEST_P(HttpFraming, AHugeChunkedBodyIsRefusedWhileTheMemoryStaysFlat) {
    httplib::Client client("127.0.0.1", port());
    // The first page is served before the baseline, so resting memory includes what serving a page
    // leaves behind.
    ASSERT_TRUE(client.Get("/"));
    // The peak from here on.
    std::ofstream(("/proc/" + std::to_string(site.pid()) + "/clear_refs")) << "5";
    const long rest = memoryField(site.pid(), "VmRSS");
    ASSERT_GT(rest, 0);

    const int fd = connectTo(port());
    timeval timeout{5, 0};
    // With a 5 s send timeout, a blocking send that the site stops draining fails instead of
    // hanging, and the loop ends.
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sendAll(fd,
            "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
            "application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n");
    // The hexadecimal size 10000 is 65536 bytes; with its framing each chunk is 65545 bytes on the
    // wire.
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'a') + "\r\n";
    constexpr size_t kChunks = 120 * 16;  // 120 MiB
    size_t sent = 0;
    // The loop stops at the first short or failed send, which is taken as the site cutting the
    // upload short.
    while (sent < kChunks &&
           send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(chunk.size()))
        ++sent;
    // The terminating zero-size chunk is sent only if all 1920 chunks went through.
    if (sent == kChunks) sendAll(fd, "0\r\n\r\n");
    const Received r = receive(fd, 5s, oneResponse);
    close(fd);
    // Refused: cut short, or answered 413 (alone; nginx has its own body limit).
    EXPECT_TRUE(sent < kChunks || statusOf(r.text) == 413) << r.text.substr(0, 200);
    const long peak = memoryField(site.pid(), "VmHWM");
    // The limit is in KiB: the peak may rise by less than 64 MiB, about half of the 120 MiB body.
    EXPECT_LT(peak - rest, 64 * 1024) << "KiB above the rest of " << rest << " KiB";
    // The same client must still get the home page after the refusal.
    auto home = client.Get("/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->status, 200);
}

TEST_P(HttpFraming, AClientThatExpectsToContinueIsToldAtOnce) {
    const int fd = connectTo(port());
    const std::string body = "sujet=Zenkor+V1.0&message=Bonjour";
    const auto start = Clock::now();
    sendAll(fd,
            "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
            "application/x-www-form-urlencoded\r\n"
            "Expect: 100-continue\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\n\r\n");
    // Reading stops at the first blank line, which ends the head of the interim 100 response.
    const Received told =
        receive(fd, 2s, [](const std::string& t) { return t.find("\r\n\r\n") != std::string::npos; });
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    EXPECT_EQ(told.text.rfind("HTTP/1.1 100 Continue\r\n", 0), 0u) << told.text;
    // Under a second, so the site answers the Expect header at once instead of waiting for a body
    // that the client holds back.
    EXPECT_LT(took.count(), 1000);
    sendAll(fd, body);
    // The body sent after the 100 must still get the form's final 303.
    EXPECT_EQ(statusOf(receive(fd, 3s, oneResponse).text), 303);
    close(fd);
}

TEST_P(HttpFraming, AContactMessageOfFourThousandAccentedCharactersIsStoredWhole) {
    std::string text;
    while (platform::Len(text) < 4000) text += "Déjà l'été à Noël ! ";
    text = platform::Left(text, 4000);
    ASSERT_GT(text.size(), 4000u);
    httplib::Client client("127.0.0.1", port());
    // httplib sends the Params form-encoded.
    auto sent = client.Post("/contacter.php", httplib::Params{{"sujet", "Zenkor V1.0"}, {"message", text}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 303);

    sqlite3* db = nullptr;
    // The database is opened read-only after the 303, so the message must already be stored.
    ASSERT_EQ(sqlite3_open_v2((site.data() / "contest.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT message FROM contact_messages", -1, &st, nullptr), SQLITE_OK);
    std::vector<std::string> stored;
    while (sqlite3_step(st) == SQLITE_ROW)
        stored.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Exactly one row, equal byte for byte: nothing cut at 4000 bytes and no accented letter
    // altered.
    EXPECT_EQ(stored, std::vector<std::string>{text});
}

// Each parameterised test runs twice, once named Alone and once named BehindNginx.
INSTANTIATE_TEST_SUITE_P(Site, HttpFraming, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BehindNginx" : "Alone"; });

TEST(HttpLimits, ShortOfDescriptorsTheSiteSaysItRefusesAndServesTheConnectionsItHolds) {
    testing_support::Sandbox box;
    const auto log = box.folder() / "site.log";
    // The site's output goes to log, which the test reads further down.
    SiteProcess site(box.folder() / "site-data", {}, {}, Launch{96, log});
    const std::string get = "GET /Zenkor2024.ini HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<int> held;
    // These four connections are served before the flood, so the site already holds them.
    for (int i = 0; i < 4; ++i) {
        held.push_back(connectTo(site.port()));
        sendAll(held.back(), get);
        ASSERT_EQ(statusOf(receive(held.back(), 3s, oneResponse).text), 200);
    }
    std::vector<int> flood;
    // 150 connections that never send a request.
    for (int i = 0; i < 150; ++i) flood.push_back(connectTo(site.port()));
    // Gives the site time to accept or refuse the flood before the held connections are used
    // again.
    std::this_thread::sleep_for(500ms);

    for (int fd : held) {
        sendAll(fd, get);
        EXPECT_EQ(statusOf(receive(fd, 2s, oneResponse).text), 200);
    }
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The site must have logged that it refuses connections.
    EXPECT_NE(said.find("refusing connections"), std::string::npos) << said;

    for (int fd : flood) close(fd);
    for (int fd : held) close(fd);
    // Once everything is closed, a new visitor must be served again.
    std::this_thread::sleep_for(200ms);
    httplib::Client visitor("127.0.0.1", site.port());
    auto home = visitor.Get("/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->status, 200);
}

TEST(HttpLimits, LoginsWaitingToHashTheirPasswordsDelayNoOtherVisitor) {
    testing_support::Sandbox box;
    // Behind a proxy of its own, so each login comes from an address of its own and is hashed.
    SiteProcess site(box.folder() / "site-data", {"--trusted-proxy", "127.0.0.1"});
    std::vector<int> logins;
    for (int i = 0; i < 64; ++i) {
        logins.push_back(connectTo(site.port()));
        sendAll(logins.back(), "GET /expZenkor2024.php?mdp=secret&pseudo=Joueur" + std::to_string(i) +
                                   " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: 10.0." +
                                   std::to_string(i / 200) + "." + std::to_string(i % 200 + 1) + "\r\n\r\n");
    }
    for (int i = 0; i < 5; ++i) {
        httplib::Client visitor("127.0.0.1", site.port());
        visitor.set_read_timeout(5);
        const auto start = Clock::now();
        // Pages that need nothing of the contest, whose database the logins keep busy.
        auto r = visitor.Get(i % 2 ? "/zenkor.php" : "/Zenkor2024.ini");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_TRUE(r && r->status == 200) << "visitor " << i;
        EXPECT_LT(took.count(), 1000) << "visitor " << i << " waited, in ms";
    }
    // Each login is answered: registered, or asked to come back while the site is busy hashing.
    for (int fd : logins) {
        // Each waiting login gets up to 10 s for its answer.
        const int status = statusOf(receive(fd, 10s, oneResponse).text);
        EXPECT_TRUE(status == 303 || status == 503) << status;
        close(fd);
    }
}

// A TCP connection to port of 127.0.0.1 from source, an address of the loopback network.
int connectFrom(int port, const std::string& source) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd);
        ADD_FAILURE() << "no connection from " << source;
        return -1;
    }
    return fd;
}

TEST(HttpLimits, AThousandBodiesOneByteShortHoldLittleMemoryAndDelayNoVisitor) {
    testing_support::Sandbox box;
    // Under the address sanitizer, what the site frees stays resident a while: not the site's to count.
    SiteProcess site(box.folder() / "site-data", {}, {"ASAN_OPTIONS=quarantine_size_mb=16"});
    httplib::Client client("127.0.0.1", site.port());
    ASSERT_TRUE(client.Get("/"));
    // A first form POST before the baseline, so resting memory includes a handled post.
    ASSERT_TRUE(client.Post("/contacter.php", "message=Bonjour", "application/x-www-form-urlencoded"));
    std::ofstream(("/proc/" + std::to_string(site.pid()) + "/clear_refs")) << "5";
    const long rest = memoryField(site.pid(), "VmRSS");
    ASSERT_GT(rest, 0);

    // Each sends all of a 256 KB form but its last byte, from four addresses.
    constexpr size_t kLength = 256 * 1024;
    const std::string request =
        "POST /contacter.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(kLength) + "\r\n\r\nmessage=" + std::string(kLength - 9, 'a');
    struct Sender {
        int fd;
        size_t sent = 0;
    };
    std::vector<Sender> senders;
    for (int i = 0; i < 1000; ++i) {
        const int fd = connectFrom(site.port(), "127.0.0." + std::to_string(1 + i % 4));
        ASSERT_GE(fd, 0);
        // Non-blocking, so one full send buffer does not stall the other senders.
        fcntl(fd, F_SETFL, O_NONBLOCK);
        senders.push_back({fd});
    }
    const auto until = Clock::now() + 20s;
    // Round-robin over all senders until each has sent everything or been refused, or until 20 s
    // have passed.
    for (bool more = true; more && Clock::now() < until;) {
        more = false;
        for (Sender& s : senders) {
            if (s.sent == request.size()) continue;
            const ssize_t n = send(s.fd, request.data() + s.sent, request.size() - s.sent, MSG_NOSIGNAL);
            if (n > 0) s.sent += static_cast<size_t>(n);
            // Refused and closed by the site: nothing more to send.
            if (n < 0 && errno != EAGAIN) s.sent = request.size();
            more = more || s.sent < request.size();
        }
        if (more) std::this_thread::sleep_for(5ms);
    }
    // One more second for the site to take in what was sent before the peak is read.
    std::this_thread::sleep_for(1s);

    const long peak = memoryField(site.pid(), "VmHWM");
    // A thousand bodies of 256 KB would take about 250 MiB if buffered; the peak may rise by less
    // than 64 MiB.
    EXPECT_LT(peak - rest, 64 * 1024) << "KiB above the rest of " << rest << " KiB";
    httplib::Client visitor("127.0.0.1", site.port());
    visitor.set_read_timeout(2);
    auto home = visitor.Get("/");
    EXPECT_TRUE(home && home->status == 200);
    // The connections stay open until this point, so the memory and the visitor are both measured
    // while they are held.
    for (const Sender& s : senders) close(s.fd);
}

TEST(HttpLimits, ABurstOfRegistrationsFromOneAddressHoldsNoOtherVisitorsContestPage) {
    testing_support::Sandbox box;
    SiteProcess site(box.folder() / "site-data", {"--trusted-proxy", "127.0.0.1"});
    std::vector<int> registrations;
    for (int i = 0; i < 250; ++i) {
        registrations.push_back(connectTo(site.port()));
        sendAll(registrations.back(),
                "GET /expZenkor2024.php?mdp=secret&pseudo=Classe" + std::to_string(i) +
                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Forwarded-For: 198.51.100.7\r\n\r\n");
    }
    for (int i = 0; i < 5; ++i) {
        httplib::Client visitor("127.0.0.1", site.port());
        visitor.set_read_timeout(5);
        const auto start = Clock::now();
        // The contest page itself, without parameters, must still answer 200 within a second.
        auto r = visitor.Get("/expZenkor2024.php");
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_TRUE(r && r->status == 200) << "visitor " << i;
        EXPECT_LT(took.count(), 1000) << "visitor " << i << " waited, in ms";
        std::this_thread::sleep_for(100ms);
    }
    // Each registration is answered: registered, or told at once when to come back.
    for (int fd : registrations) {
        const std::string answer = receive(fd, 20s, oneResponse).text;
        const int status = statusOf(answer);
        // A 503 counts only with a Retry-After header telling the client when to come back.
        EXPECT_TRUE(status == 303 || (status == 503 && answer.find("Retry-After: ") != std::string::npos))
            << answer.substr(0, 300);
        close(fd);
    }
}

}  // namespace
}  // namespace site_testing
