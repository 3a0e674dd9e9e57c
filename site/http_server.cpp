#include "site/http_server.h"

#include <malloc.h>
#include <microhttpd.h>
#include <netdb.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "site/client_address.h"
#include "site/http_framing.h"
#include "site/http_pools.h"

namespace site {

namespace {

using Clock = std::chrono::steady_clock;

// What is read of a refused body, past its limit, before the connection is cut instead of answered.
constexpr size_t kThrownAwayMax = 1024 * 1024;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Where a connection is, for its deadlines: waiting for a request's headers, reading its body, answering.
enum class Phase { Waiting, Body, Answering, Ended };

// One TCP connection (libmicrohttpd's socket context).
struct Link {
    int fd = -1;
    std::atomic<Phase> phase{Phase::Waiting};
    std::atomic<std::int64_t> since{0};  // when the phase began, in ms of the steady clock
    bool nulInPath = false;              // the request being read has a %00 in its path
    std::string address;                 // the peer's

    void enter(Phase p) {
        since = nowMs();
        phase = p;
    }
};

// One request, from its headers to its answer (libmicrohttpd's request context).
struct Exchange {
    Request req;
    const Route* route = nullptr;
    bool ready = false;  // answered by a worker, the connection resumed to send it
    Response response;
    MHD_PostProcessor* post = nullptr;
    size_t received = 0;  // bytes of the body so far
    int refusal = 0;      // the status refusing the body, once it is known
    std::multimap<std::string, FormPart>::iterator part;
    Params::iterator field;
    BodyBudget* budget = nullptr;  // what the body holds of it, given back with the exchange
    std::string budgetAddress;
    size_t budgeted = 0;

    ~Exchange() {
        if (post) MHD_destroy_post_processor(post);
        if (budget) budget->Give(budgetAddress, budgeted);
    }
};

// What every answer says of the site's pages: never sniffed into another type, never in another site's
// frame, no address of the site (a program's login holds a password) in the Referer of another.
void addSiteHeaders(MHD_Response* r) {
    MHD_add_response_header(r, "X-Content-Type-Options", "nosniff");
    MHD_add_response_header(r, "Content-Security-Policy", "frame-ancestors 'none'");
    MHD_add_response_header(r, "X-Frame-Options", "DENY");
    MHD_add_response_header(r, "Referrer-Policy", "same-origin");
}

class Prepared : public PreparedBody {
  public:
    Prepared(std::shared_ptr<const void> owner, std::string_view bytes, std::string type,
             std::vector<std::pair<std::string, std::string>> headers)
        : bytes_(bytes), type_(std::move(type)), headers_(std::move(headers)) {
        // The engine sends the bytes as long as a connection holds the response, after this body is gone
        // too (a publish during a slow download): the response keeps their owner alive.
        auto* kept = new std::shared_ptr<const void>(std::move(owner));
        response_ = MHD_create_response_from_buffer_with_free_callback_cls(
            bytes_.size(), const_cast<char*>(bytes_.data()),
            [](void* k) { delete static_cast<std::shared_ptr<const void>*>(k); }, kept);
        if (!response_) delete kept;
        if (response_) decorate(response_);
    }
    ~Prepared() override {
        if (response_) MHD_destroy_response(response_);
    }
    MHD_Response* response() const { return response_; }
    std::string_view bytes() const { return bytes_; }

    void decorate(MHD_Response* r) const {
        addSiteHeaders(r);
        if (!type_.empty()) MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, type_.c_str());
        for (const auto& [name, value] : headers_) MHD_add_response_header(r, name.c_str(), value.c_str());
    }

  private:
    std::string_view bytes_;
    std::string type_;
    std::vector<std::pair<std::string, std::string>> headers_;
    MHD_Response* response_ = nullptr;
};

// Whether the port is free for a socket of its own: the engines share it among themselves (SO_REUSEPORT),
// which another process of the same user could join; a plain bind is refused while any socket holds it.
bool PortIsFree(const sockaddr_storage& address, bool v6) {
    const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return true;  // nothing to learn here: the engines' own binds will tell
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);  // connections closing on it are no owner
    const bool free = bind(fd, reinterpret_cast<const sockaddr*>(&address),
                           v6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in)) == 0 ||
                      errno != EADDRINUSE;
    close(fd);
    return free;
}

// How many sockets of this machine listen on the port, as the kernel lists them.
size_t ListenersOn(int port) {
    char local[16];
    std::snprintf(local, sizeof local, ":%04X", static_cast<unsigned>(port));
    size_t count = 0;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);  // the column names
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, address, remote, state;
            fields >> slot >> address >> remote >> state;
            if (state == "0A" && address.size() > 5 && address.compare(address.size() - 5, 5, local) == 0)
                ++count;
        }
    }
    return count;
}

}  // namespace

class HttpServer::Engine {
  public:
    Engine(const Routes& routes, ServerLimits limits)
        : routes_(routes), limits_(limits), budget_(limits.bodiesHeld, limits.bodiesHeldPerAddress) {}

    ~Engine() { stop(); }

    int start(const std::string& host, int port) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) {
            std::fprintf(stderr, "zenkor-site: %s is not an address to listen on\n", host.c_str());
            return -1;
        }
        sockaddr_storage address{};
        std::memcpy(&address, found->ai_addr, found->ai_addrlen);
        const bool v6 = found->ai_family == AF_INET6;
        freeaddrinfo(found);

        // Each connection takes and gives back its memory (32 KB and more): kept by the allocator rather
        // than handed back to the system at once, it is not faulted in again, page by page, by the next.
        mallopt(M_TRIM_THRESHOLD, 64 << 20);

        // One engine per thread, each with a listening socket of its own on the same port (SO_REUSEPORT):
        // the system hands each new connection to one of them, so a connection wakes one thread, not
        // every thread waiting on one socket, and nothing passes between threads. The limits on
        // connections in all and per address are the site's, held across all of them (accept, connection).
        // (Not MHD_USE_TURBO: it leaves a connection to close without shutting it down first, and clients
        // that close after the answer then wait for it: half the rate.)
        unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG | MHD_ALLOW_SUSPEND_RESUME;
        if (v6) flags |= MHD_USE_IPv6;
        if (port != 0 && !PortIsFree(address, v6)) {
            std::fprintf(stderr, "zenkor-site: port %d is already in use\n", port);
            return -1;
        }
        for (unsigned i = 0; i < limits_.threads; ++i) {
            shards_.push_back(std::make_unique<Shard>());
            shards_.back()->engine = this;
            MHD_Daemon* d = MHD_start_daemon(
                flags, 0, &Engine::accept, this, &Engine::access, this, MHD_OPTION_EXTERNAL_LOGGER,
                &Engine::log, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
                MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u, MHD_OPTION_CONNECTION_LIMIT, limits_.connections,
                MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(limits_.idle.count()),
                MHD_OPTION_CONNECTION_MEMORY_LIMIT, limits_.memoryPerConnection,
                MHD_OPTION_LISTEN_BACKLOG_SIZE, limits_.backlog, MHD_OPTION_STRICT_FOR_CLIENT, 1,
                MHD_OPTION_NOTIFY_COMPLETED, &Engine::completed, this, MHD_OPTION_NOTIFY_CONNECTION,
                &Engine::connection, shards_.back().get(), MHD_OPTION_URI_LOG_CALLBACK, &Engine::uri, this,
                MHD_OPTION_END);
            if (!d) {
                stopDaemons();
                return -1;
            }
            daemons_.push_back(d);
            // The first one's port (a free one when port is 0) is every other one's.
            if (i == 0) {
                const MHD_DaemonInfo* info = MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT);
                port = info ? info->port : port;
                const auto p = htons(static_cast<uint16_t>(port));
                if (v6)
                    reinterpret_cast<sockaddr_in6*>(&address)->sin6_port = p;
                else
                    reinterpret_cast<sockaddr_in*>(&address)->sin_port = p;
            }
        }
        // Another site that started at the same moment shares the port: neither keeps it.
        if (ListenersOn(port) > daemons_.size()) {
            stopDaemons();
            std::fprintf(stderr, "zenkor-site: port %d is already in use\n", port);
            return -1;
        }
        sweeper_ = std::thread([this] { sweep(); });
        workers_ = std::make_unique<WorkPool>(limits_.workers, limits_.queued);
        return port;
    }

    void stop() {
        if (daemons_.empty()) return;
        {
            std::lock_guard lock(sweepMutex_);
            stopping_ = true;
        }
        sweepWake_.notify_all();
        sweeper_.join();
        // The workers finish what they hold, resuming its connections: none stays suspended at the stop.
        workers_->Stop();
        stopDaemons();
    }

    void stopDaemons() {
        for (MHD_Daemon* d : daemons_) MHD_stop_daemon(d);
        daemons_.clear();
        shards_.clear();  // after the engines: closing their connections still tells their shard
    }

  private:
    // Accepted: within the site's limit of open connections, else closed at once, said in the log.
    static MHD_Result accept(void* cls, const sockaddr*, socklen_t) {
        auto* self = static_cast<Engine*>(cls);
        if (self->open_.load() < self->limits_.connections) return MHD_YES;
        self->note("refusing connections: %u are open, the most this process holds", self->open_.load());
        return MHD_NO;
    }

    // The connections of one engine thread, told to it alone, for the sweeper to look over: each thread
    // has its own, so that threads opening and closing connections at once do not queue on one lock (one
    // for all cost each connection-per-request client some 7 % more processor time, waiting and waking).
    struct Shard {
        Engine* engine = nullptr;
        std::mutex mutex;
        std::unordered_set<Link*> links;
    };

    static void connection(void* cls, MHD_Connection* c, void** context, MHD_ConnectionNotificationCode toe) {
        auto* shard = static_cast<Shard*>(cls);
        Engine* self = shard->engine;
        if (toe == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* link = new Link;
            const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            link->fd = info ? info->connect_fd : -1;
            if (const MHD_ConnectionInfo* peer =
                    MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
                link->address = AddressText(peer->client_addr);
            link->enter(Phase::Waiting);
            *context = link;
            ++self->open_;
            bool over = false;
            {
                std::lock_guard lock(self->addressMutex_);
                over = ++self->byAddress_[link->address] > self->limits_.connectionsPerAddress;
            }
            std::lock_guard lock(shard->mutex);
            shard->links.insert(link);
            // One address past its share: the connection ends at once, the engine closing it.
            if (over) {
                link->phase = Phase::Ended;
                if (link->fd >= 0) shutdown(link->fd, SHUT_RDWR);
            }
            return;
        }
        auto* link = static_cast<Link*>(*context);
        if (!link) return;
        {
            // The sweeper may be shutting this socket down: the descriptor stays ours until it is done.
            std::lock_guard lock(shard->mutex);
            shard->links.erase(link);
        }
        {
            std::lock_guard lock(self->addressMutex_);
            const auto mine = self->byAddress_.find(link->address);
            if (mine != self->byAddress_.end() && --mine->second == 0) self->byAddress_.erase(mine);
        }
        --self->open_;
        delete link;
        *context = nullptr;
    }

    static Link* linkOf(MHD_Connection* c) {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Link*>(info->socket_context) : nullptr;
    }

    // The request's target as it came, before the engine decodes it into a C string that a %00 would cut.
    static void* uri(void*, const char* target, MHD_Connection* c) {
        if (Link* link = linkOf(c)) {
            const std::string_view t(target ? target : "");
            link->nulInPath = t.substr(0, t.find('?')).find("%00") != std::string_view::npos;
        }
        return nullptr;
    }

    static void completed(void*, MHD_Connection* c, void** context, MHD_RequestTerminationCode) {
        delete static_cast<Exchange*>(*context);
        *context = nullptr;
        if (Link* link = linkOf(c)) link->enter(Phase::Waiting);
    }

    static MHD_Result access(void* cls, MHD_Connection* c, const char* url, const char* method,
                             const char* version, const char* data, size_t* size, void** context) {
        auto* self = static_cast<Engine*>(cls);
        auto* ex = static_cast<Exchange*>(*context);
        if (!ex) {
            ex = new Exchange;
            *context = ex;
            return self->begin(c, *ex, url, method, version);
        }
        if (*size > 0) {
            const size_t taken = *size;
            *size = 0;
            return self->take(*ex, data, taken);
        }
        if (ex->post) {
            // The last field is complete only now.
            if (MHD_destroy_post_processor(ex->post) != MHD_YES && ex->refusal == 0) ex->refusal = 400;
            ex->post = nullptr;
        }
        if (ex->refusal != 0) return self->refuse(c, *ex, ex->refusal, true);
        return self->run(c, *ex, false);
    }

    // The request's headers are in, none of its body: refused now, answered now, or its body awaited.
    MHD_Result begin(MHD_Connection* c, Exchange& ex, const char* url, const char* method,
                     const char* version) {
        Link* link = linkOf(c);
        if (link) link->enter(Phase::Body);
        Request& req = ex.req;
        req.method = method;
        req.path = url;
        if (const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS))
            req.remoteAddr = AddressText(info->client_addr);
        MHD_get_connection_values_n(c, MHD_HEADER_KIND, &Engine::header, &req);
        MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, &Engine::argument, &req);

        const Framing framing =
            CheckFraming(req, std::strcmp(version, MHD_HTTP_VERSION_1_1) == 0, limits_.bodyMax);
        const bool body = framing.body;
        if (framing.refusal) return refuse(c, ex, framing.refusal, body);
        if (link && link->nulInPath) return refuse(c, ex, 400, body);
        Response res;
        if (routes_.check && routes_.check(req, res)) return answer(c, ex, res, body);
        ex.part = req.files.end();
        ex.field = req.params.end();
        ex.route = routes_.Find(req.method, req.path);
        // Only a form is read; any other body is counted against the limit and thrown away.
        if (body && ex.route && req.method == "POST") {
            ex.budget = &budget_;
            ex.budgetAddress = AddressKey(ClientAddress(req));
            // A declared length is held from the start; chunks as they come.
            const std::string length = req.Header("Content-Length");
            if (!length.empty() && !hold(ex, std::stoull(length))) return refuse(c, ex, 503, true);
            const std::string type = req.Header("Content-Type");
            req.multipart = strncasecmp(type.c_str(), "multipart/form-data", 19) == 0;
            ex.post = MHD_create_post_processor(c, 16 * 1024, &Engine::field, &ex);
            return MHD_YES;
        }
        // Without a body, answered at the next call: one queued now would end the connection.
        if (!body) return MHD_YES;
        // Answered before its body was read: the connection ends, the body never taken for a next request.
        return run(c, ex, true);
    }

    // Takes bytes of the budget of bodies for ex, up to what it has received; false when it is spent.
    bool hold(Exchange& ex, size_t upTo) {
        if (upTo <= ex.budgeted) return true;
        if (!budget_.Take(ex.budgetAddress, upTo - ex.budgeted)) return false;
        ex.budgeted = upTo;
        return true;
    }

    // An answer of the engine's own: the status's page; a busy site says when to come back.
    MHD_Result refuse(MHD_Connection* c, Exchange& ex, int status, bool close) {
        Response res;
        res.status = status;
        if (status == 503) res.SetHeader("Retry-After", "5");
        return answer(c, ex, res, close);
    }

    // A piece of the body. The engine answers only once the body is in: a body found too large or broken
    // is read on and thrown away, a little of it, then the connection cut.
    MHD_Result take(Exchange& ex, const char* data, size_t size) {
        ex.received += size;
        if (ex.refusal == 0 && ex.received > limits_.bodyMax) ex.refusal = 413;
        if (ex.refusal == 0 && ex.post && !hold(ex, ex.received)) ex.refusal = 503;
        if (ex.refusal == 0 && ex.post && MHD_post_process(ex.post, data, size) != MHD_YES) ex.refusal = 400;
        if (ex.refusal == 0 || ex.received <= limits_.bodyMax + kThrownAwayMax) return MHD_YES;
        note("%s %s from %s: the body goes on past its limit, the connection is cut", ex.req.method.c_str(),
             ex.req.path.c_str(), ex.req.remoteAddr.c_str());
        return MHD_NO;
    }

    // Runs the request's handler (or finds it none) and queues its answer; a slow one runs on a worker,
    // the connection suspended meanwhile, and is answered when the engine calls again.
    MHD_Result run(MHD_Connection* c, Exchange& ex, bool close) {
        if (ex.ready) return answer(c, ex, ex.response, close);
        if (ex.route && !close && ex.route->PaceFor(ex.req) == Pace::Slow) return hand(c, ex);
        Response res;
        handle(ex, res);
        return answer(c, ex, res, close);
    }

    void handle(Exchange& ex, Response& res) const {
        const Request& req = ex.req;
        if (!ex.route) {
            const std::string allowed = routes_.Allowed(req.path);
            res.status = allowed.empty() ? 404 : 405;
            if (!allowed.empty()) res.SetHeader("Allow", allowed);
            return;
        }
        try {
            ex.route->handler(req, res);
        } catch (const std::exception& e) {
            failed(req, res, e.what());
        } catch (...) {
            failed(req, res, "unknown exception");
        }
    }

    // To a worker, the connection suspended until its answer is ready; a full queue is answered busy
    // at once, as is a request that comes while the engine stops.
    MHD_Result hand(MHD_Connection* c, Exchange& ex) {
        const bool queued = workers_->Post(
            [this, c, &ex] {
                handle(ex, ex.response);
                ex.ready = true;
                MHD_resume_connection(c);
            },
            [c] {
                if (Link* link = linkOf(c)) link->enter(Phase::Answering);
                MHD_suspend_connection(c);
            });
        return queued ? MHD_YES : refuse(c, ex, 503, false);
    }

    static void failed(const Request& req, Response& res, const char* what) {
        // Never a detail for the visitor: the reason goes to the log only.
        std::fprintf(stderr, "zenkor-site: %s %s: %s\n", req.method.c_str(), req.path.c_str(), what);
        res = Response();
        res.status = 500;
    }

    MHD_Result answer(MHD_Connection* c, Exchange& ex, Response& res, bool close) {
        if (Link* link = linkOf(c)) link->enter(Phase::Answering);
        if (routes_.finish) {
            try {
                routes_.finish(ex.req, res);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "zenkor-site: %s %s: %s\n", ex.req.method.c_str(), ex.req.path.c_str(),
                             e.what());
            }
        }
        const auto* prepared = dynamic_cast<const Prepared*>(res.prepared.get());
        if (prepared && prepared->response() && !close)
            return MHD_queue_response(c, static_cast<unsigned>(res.status), prepared->response());
        MHD_Response* r = nullptr;
        if (prepared) {
            r = MHD_create_response_from_buffer(
                prepared->bytes().size(), const_cast<char*>(prepared->bytes().data()), MHD_RESPMEM_MUST_COPY);
            if (r) prepared->decorate(r);
        } else {
            auto* body = new std::string(std::move(res.body));
            r = MHD_create_response_from_buffer_with_free_callback_cls(
                body->size(), body->data(), [](void* b) { delete static_cast<std::string*>(b); }, body);
            if (!r) delete body;
            if (r && !res.contentType.empty())
                MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, res.contentType.c_str());
            for (const auto& [name, value] : res.headers)
                if (r) MHD_add_response_header(r, name.c_str(), value.c_str());
        }
        if (!r) return MHD_NO;
        if (!prepared) addSiteHeaders(r);
        if (close) MHD_add_response_header(r, MHD_HTTP_HEADER_CONNECTION, "close");
        const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(res.status), r);
        MHD_destroy_response(r);
        return queued;
    }

    // Whole values, a NUL byte in one included, for the framing check to see.
    static MHD_Result header(void* cls, MHD_ValueKind, const char* key, size_t keySize, const char* value,
                             size_t valueSize) {
        static_cast<Request*>(cls)->headers.emplace_back(
            std::string(key ? key : "", key ? keySize : 0),
            std::string(value ? value : "", value ? valueSize : 0));
        return MHD_YES;
    }

    static MHD_Result argument(void* cls, MHD_ValueKind, const char* key, const char* value) {
        static_cast<Request*>(cls)->params.emplace(key ? key : "", value ? value : "");
        return MHD_YES;
    }

    // A piece of a form's field: a new value at offset 0, else the rest of the last one.
    static MHD_Result field(void* cls, MHD_ValueKind, const char* key, const char* filename,
                            const char* contentType, const char*, const char* data, uint64_t offset,
                            size_t size) {
        auto* ex = static_cast<Exchange*>(cls);
        Request& req = ex->req;
        const std::string name = key ? key : "";
        if (req.multipart) {
            if (offset == 0 || ex->part == req.files.end() || ex->part->first != name) {
                FormPart part;
                part.filename = filename ? filename : "";
                part.contentType = contentType ? contentType : "";
                ex->part = req.files.emplace(name, std::move(part));
            }
            ex->part->second.content.append(data, size);
        } else {
            if (offset == 0 || ex->field == req.params.end() || ex->field->first != name)
                ex->field = req.params.emplace(name, std::string());
            ex->field->second.append(data, size);
        }
        return MHD_YES;
    }

    static void log(void* cls, const char* format, va_list args) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        static_cast<Engine*>(cls)->note("%s", text);
    }

    // A line of the log, at most a few a second: a flood of refusals leaves a count, not a full disk.
    [[gnu::format(printf, 2, 3)]] void note(const char* format, ...) {
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        size_t n = std::strlen(text);
        while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r')) text[--n] = '\0';
        std::lock_guard lock(logMutex_);
        const std::int64_t second = nowMs() / 1000;
        if (second != logSecond_) {
            if (logDropped_ > 0) std::fprintf(stderr, "zenkor-site: %u more such lines\n", logDropped_);
            logSecond_ = second;
            logLines_ = 0;
            logDropped_ = 0;
        }
        if (++logLines_ > 20) {
            ++logDropped_;
            return;
        }
        std::fprintf(stderr, "zenkor-site: %s\n", text);
    }

    // A request's headers and its body each have a deadline, however slowly their bytes keep coming; the
    // engine's own timeout ends connections where nothing moves.
    void sweep() {
        std::unique_lock wait(sweepMutex_);
        while (!sweepWake_.wait_for(wait, std::chrono::milliseconds(250), [this] { return stopping_; })) {
            const std::int64_t now = nowMs();
            const std::int64_t headers = std::chrono::milliseconds(limits_.headerDeadline).count();
            const std::int64_t bodies = std::chrono::milliseconds(limits_.requestDeadline).count();
            for (const std::unique_ptr<Shard>& shard : shards_) {
                std::lock_guard lock(shard->mutex);
                for (Link* link : shard->links) {
                    const Phase phase = link->phase;
                    const std::int64_t age = now - link->since;
                    if ((phase == Phase::Waiting && age > headers) ||
                        (phase == Phase::Body && age > bodies)) {
                        // The engine sees the end of the stream and closes the connection in its own thread.
                        link->phase = Phase::Ended;
                        if (link->fd >= 0) shutdown(link->fd, SHUT_RDWR);
                    }
                }
            }
        }
    }

    const Routes& routes_;
    const ServerLimits limits_;
    std::vector<MHD_Daemon*> daemons_;
    std::atomic<unsigned> open_{0};
    std::vector<std::unique_ptr<Shard>> shards_;  // one per engine, in the order of daemons_
    std::mutex addressMutex_;
    std::unordered_map<std::string, unsigned> byAddress_;  // open connections per peer address
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    bool stopping_ = false;
    std::thread sweeper_;
    std::unique_ptr<WorkPool> workers_;
    BodyBudget budget_;
    std::mutex logMutex_;
    std::int64_t logSecond_ = 0;
    unsigned logLines_ = 0, logDropped_ = 0;
};

unsigned ConnectionsFor(unsigned long files, unsigned threads) {
    // Each thread of the engine holds an epoll set and a wake-up descriptor; SQLite, the fonts and the
    // standard streams some more.
    const unsigned long kept = 48 + 4ul * threads;
    const unsigned long room = files > kept + 16 ? files - kept : 16;
    return static_cast<unsigned>(std::min<unsigned long>(room, ServerLimits().connections));
}

HttpServer::HttpServer(const Routes& routes, ServerLimits limits)
    : engine_(std::make_unique<Engine>(routes, limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::Start(const std::string& host, int port) {
    return engine_->start(host, port);
}

void HttpServer::Stop() {
    engine_->stop();
}

std::shared_ptr<const PreparedBody> PrepareBody(
    std::shared_ptr<const void> owner, std::string_view bytes, const std::string& contentType,
    const std::vector<std::pair<std::string, std::string>>& headers) {
    return std::make_shared<Prepared>(std::move(owner), bytes, contentType, headers);
}

}  // namespace site
