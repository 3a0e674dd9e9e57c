// zenkor-site: the author's web site.
//   zenkor-site [--data DIR] [--listen HOST:PORT] [--trusted-proxy ADDR]... [--clock EPOCH]   serves
//   zenkor-site [--data DIR] publish FILE [--new-teams]   publishes an edition file
//   zenkor-site [--data DIR] messages                 prints the contact messages
//   zenkor-site [--data DIR] reset-password PSEUDO     gives a player a new password, printed
//   zenkor-site [--data DIR] remove-player PSEUDO      removes a player and all they sent
#include <signal.h>
#include <sodium.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/ini.h"
#include "platform/runtime.h"
#include "site/client_address.h"
#include "site/contest/contest.h"
#include "site/contest/messages.h"
#include "site/contest/routes.h"
#include "site/contest/upload_reader.h"
#include "site/http_server.h"
#include "site/pictures.h"
#include "site/server.h"
#include "site/tournament.h"

namespace {

// Written to stderr whenever parse rejects the command line; main then exits with status 2.
constexpr const char* kUsage =
    "usage: zenkor-site [--data DIR] [--listen HOST:PORT] [--trusted-proxy ADDR]... [--clock EPOCH]\n"
    "       zenkor-site [--data DIR] publish FILE [--new-teams]\n"
    "       zenkor-site [--data DIR] messages\n"
    "       zenkor-site [--data DIR] reset-password PSEUDO\n"
    "       zenkor-site [--data DIR] remove-player PSEUDO\n"
    "Serves the site on HOST:PORT (default 127.0.0.1:8080; port 0 picks a free port), keeping its data in "
    "DIR\n"
    "(default ${XDG_DATA_HOME:-~/.local/share}/zenkor-site). publish checks FILE and makes it the edition\n"
    "file the site serves, keeping the previous one; every match needs its kick-off, and the groups\n"
    "keep their teams unless --new-teams. messages prints the messages of the contact page.\n"
    "reset-password gives the player PSEUDO a new password, printed, and ends the player's sessions.\n"
    "remove-player removes the player PSEUDO with their sessions, files and predictions; the rankings\n"
    "go on without them.\n"
    "--trusted-proxy names the IP address of a reverse proxy in front of the site: its requests count\n"
    "as coming from the client it names last in X-Forwarded-For. --clock starts the contest's clock at\n"
    "EPOCH (UTC seconds), for rehearsing a tournament that is over.\n";

// What parse fills in, starting from these defaults. At most one of publish, messages, reset and
// remove is set, and it names the command; when none is set, the site is served.
struct Arguments {
    std::filesystem::path data = site::DefaultDataFolder();
    std::string host = "127.0.0.1";
    int port = 8080;
    std::vector<std::string> trustedProxies;
    std::string publish;                // the file to publish, when publishing
    bool newTeams = false;              // the published file may name other teams
    bool messages = false;              // print the contact messages
    std::optional<std::string> reset;   // the player whose password to reset
    std::optional<std::string> remove;  // the player to remove
    std::optional<std::int64_t> clock;  // the contest's clock at start, UTC epoch seconds
};

// Splits at the last colon, so an IPv6 address keeps its own colons: "[::1]:8080" and "::1:8080"
// both give host "::1" and port 8080. ":8080" is refused because its host is empty. a.port may
// already be written when a later check fails, but parse then fails as a whole.
bool parseListen(const std::string& value, Arguments& a) {
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    const std::string port = value.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // stoi cannot throw here: the port has at most five digits, so at most 99999, and the next
    // line refuses anything above 65535.
    a.port = std::stoi(port);
    if (a.port > 65535) return false;
    a.host = value.substr(0, colon);
    // The brackets are removed only when something lies between them, so "[]" stays as it is.
    if (a.host.size() > 2 && a.host.front() == '[' && a.host.back() == ']')
        a.host = a.host.substr(1, a.host.size() - 2);
    return true;
}

// Options and commands may come in any order. An option missing its value falls through to the
// last branch and fails. A repeated --data or --listen keeps the last value. A second publish,
// reset-password or remove-player fails, while --trusted-proxy may repeat.
bool parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            a.data = argv[++i];
        } else if (arg == "--listen" && i + 1 < argc) {
            if (!parseListen(argv[++i], a)) return false;
        } else if (arg == "--trusted-proxy" && i + 1 < argc) {
            a.trustedProxies.push_back(argv[++i]);
        } else if (arg == "--clock" && i + 1 < argc) {
            const std::string value = argv[++i];
            // At most twelve digits, so stoll neither throws nor overflows.
            if (value.empty() || value.size() > 12 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return false;
            a.clock = std::stoll(value);
        } else if (arg == "publish" && i + 1 < argc && a.publish.empty()) {
            a.publish = argv[++i];
        } else if (arg == "--new-teams") {
            a.newTeams = true;
        } else if (arg == "messages") {
            a.messages = true;
        } else if (arg == "reset-password" && i + 1 < argc && !a.reset) {
            a.reset = argv[++i];
        } else if (arg == "remove-player" && i + 1 < argc && !a.remove) {
            a.remove = argv[++i];
        } else {
            return false;
        }
    }
    // Each bool counts as 0 or 1, so this is the number of commands given.
    const int commands = !a.publish.empty() + a.messages + a.reset.has_value() + a.remove.has_value();
    // The rules: at most one command, --new-teams only with publish, and --clock only when
    // serving. Because && stops early, SetTrustedProxies runs only when all the other checks hold.
    return !a.data.empty() && commands <= 1 && (!a.newTeams || !a.publish.empty()) &&
           (commands == 0 || !a.clock) && site::SetTrustedProxies(a.trustedProxies);
}

// Formats UTC seconds as "YYYY-MM-DD HH:MM UTC"; 40 bytes leave room for any year of the clock's
// range of digits.
std::string dateText(std::int64_t utc) {
    const platform::DateTime t{utc};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d UTC", platform::Year(t), platform::Month(t),
                  platform::Day(t), platform::Hour(t), platform::Minute(t));
    return text;
}

// Prints every stored message, oldest or newest as ReadContactMessages gives them. An empty store
// prints a note and still returns 0; a failure to read returns 1.
int messages(const Arguments& a) {
    try {
        const auto all = contest::ReadContactMessages(a.data);
        if (all.empty()) std::printf("No contact message in %s.\n", a.data.c_str());
        // A visitor's words never reach the terminal as commands.
        const auto line = [](const std::string& text) { return contest::Printable(text, false); };
        for (const contest::StoredMessage& m : all) {
            std::printf("Message %lld, %s, from %s\nSubject: %s\nName: %s\nAddress: %s\n\n%s\n-----\n",
                        static_cast<long long>(m.id), dateText(m.receivedAt).c_str(), line(m.address).c_str(),
                        line(m.subject).c_str(), line(m.name).c_str(), line(m.email).c_str(),
                        contest::Printable(m.message, true).c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenkor-site: %s\n", e.what());
        return 1;
    }
}

// ResetPassword answers nullopt when the pseudonym names no player; that gives status 1 with
// nothing changed.
int resetPassword(const Arguments& a) {
    try {
        contest::ContestOptions options;
        options.dataFolder = a.data;
        const auto password = contest::ResetPassword(options, *a.reset);
        if (!password) {
            std::fprintf(stderr, "zenkor-site: no player is called %s\n", a.reset->c_str());
            return 1;
        }
        std::printf("New password for %s: %s\n", a.reset->c_str(), password->c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenkor-site: %s\n", e.what());
        return 1;
    }
}

int removePlayer(const Arguments& a) {
    // Filtered before the try, so the not-found message below shows the name the same way.
    const std::string who = contest::Printable(*a.remove, false);
    try {
        const auto removed = contest::RemovePlayer(a.data, *a.remove);
        if (!removed) {
            std::fprintf(stderr, "zenkor-site: no player is called %s\n", who.c_str());
            return 1;
        }
        std::printf("Removed %s with %d file%s\n", contest::Printable(removed->pseudonym, false).c_str(),
                    removed->files, removed->files == 1 ? "" : "s");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenkor-site: %s\n", e.what());
        return 1;
    }
}

// The file's first `limit` bytes and one more, so that a larger file is refused without being read whole.
std::optional<std::string> readAtMost(const std::filesystem::path& file, size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Asks for limit + 1 bytes. A file of exactly limit bytes comes back whole, while a larger one
    // comes back with limit + 1 bytes, which tells it apart.
    std::string bytes(limit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Only bad() counts as failure: a short file sets eof and fail, and that is its normal end.
    if (in.bad()) return std::nullopt;
    // gcount trims the string to the bytes actually read.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Checks the candidate in two steps, its own format first and then against the edition now
// published. The contest check runs only when the format passes. Nothing is published unless both
// checks give an empty reason.
int publish(const Arguments& a) {
    platform::RemoveLeftoverTemporaries(a.data);
    std::error_code ec;
    // A directory is refused before opening. Errors such as a missing path leave is_directory
    // false, so readAtMost then fails to open it and "cannot read" is printed.
    const auto bytes = std::filesystem::is_directory(a.publish, ec)
                           ? std::nullopt
                           : readAtMost(a.publish, site::kEditionFileMax);
    if (!bytes) {
        std::fprintf(stderr, "zenkor-site: cannot read %s\n", a.publish.c_str());
        return 1;
    }
    // With no edition published yet, PublishProblem compares against an empty string.
    const std::string current = platform::ReadFileBytes(a.data / site::kPublishedName).value_or("");
    std::string problem = site::CheckEditionFile(*bytes).reason();
    if (problem.empty()) problem = contest::PublishProblem(current, *bytes, a.newTeams);
    if (!problem.empty()) {
        std::fprintf(stderr, "zenkor-site: %s not published: %s\n", a.publish.c_str(), problem.c_str());
        return 1;
    }
    if (platform::Result done = site::PublishEditionFile(a.data, *bytes); !done) {
        std::fprintf(stderr, "zenkor-site: %s not published: %s\n", a.publish.c_str(), done.reason().c_str());
        return 1;
    }
    std::printf("Published %s as %s\n", a.publish.c_str(), (a.data / site::kPublishedName).c_str());
    return 0;
}

// Builds the contest's settings; the qualifiers file is looked for next to the program.
contest::ContestOptions contestOptions(const Arguments& a) {
    contest::ContestOptions options;
    options.dataFolder = a.data;
    options.shippedQualifiers = platform::ProgramFolder() / "Elim2024.ini";
    if (a.clock) {
        // The rehearsal clock is start plus the whole seconds elapsed on the steady clock, so it
        // runs at real pace and ignores changes to the wall clock. For example, --clock 1000 read
        // 90.7 s later gives 1090, because duration_cast truncates.
        options.clock = [start = *a.clock, started = std::chrono::steady_clock::now()] {
            return start + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                            started)
                               .count();
        };
    }
    return options;
}

// The contest of the data folder, its first edition file published; none, said why, when it cannot start.
std::unique_ptr<contest::Contest> openContest(const Arguments& a) {
    // The database is checked first: a data folder that is not the site's is left as it was.
    try {
        std::filesystem::create_directories(a.data);
        // Opened and closed within this scope only to check the database; the contest opens its
        // own below.
        contest::Database checked(a.data / "contest.sqlite");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenkor-site: cannot start: %s\n", e.what());
        return nullptr;
    }
    // Reached only once the database check has passed, so a foreign folder is never given an
    // edition file.
    if (platform::Result first = site::EnsurePublished(a.data); !first) {
        std::fprintf(stderr, "zenkor-site: cannot set up %s: %s\n", a.data.c_str(), first.reason().c_str());
        return nullptr;
    }
    try {
        return std::make_unique<contest::Contest>(contestOptions(a));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zenkor-site: cannot start: %s\n", e.what());
        return nullptr;
    }
}

// The site's pages ask the contest for its ranking and keep their contact messages in its database.
void connectContest(site::Site& state, contest::Contest& contest) {
    // Both lambdas hold the contest by reference, so the contest must outlive every route of
    // state. A negative limit is passed on as 0.
    state.contest.ranking = [&contest](site::ContestKind kind, int limit) {
        std::vector<site::RankingRow> rows;
        const auto which =
            kind == site::ContestKind::Tournament ? contest::Kind::Tournament : contest::Kind::Qualifiers;
        for (const contest::RankRow& r : contest.Ranking(which, static_cast<size_t>(std::max(limit, 0)))) {
            rows.push_back({r.rank, r.pseudonym, r.points});
        }
        return rows;
    };
    // Any exception becomes Failed, so a database error never escapes into the request.
    // AllMessages maps to TooManyOnSite and any other limit to TooMany.
    state.contest.storeContact = [&contest](const site::ContactMessage& m) {
        try {
            const contest::ContactResult r =
                contest.StoreContact({m.subject, m.name, m.email, m.text, m.address}, contest.Now());
            if (r.stored == contest::ContactStored::Stored) return site::ContactStored::Stored;
            return r.limit == contest::LimitHit::AllMessages ? site::ContactStored::TooManyOnSite
                                                             : site::ContactStored::TooMany;
        } catch (const std::exception&) {
            return site::ContactStored::Failed;
        }
    };
}

// The engine's limits for this process: as many connections as its descriptors allow.
site::ServerLimits serverLimits() {
    site::ServerLimits limits;
    // With no limit on descriptors the default of 4096 connections stays. main has already raised
    // the soft limit to the hard one by the time this runs.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
        limits.connections = site::ConnectionsFor(files.rlim_cur, limits.threads);
    return limits;
}

// Serves until SIGINT or SIGTERM, which this thread waits for (blocked in every other one).
int listenUntilStopped(const site::Routes& routes, const Arguments& a) {
    site::HttpServer server(routes, serverLimits());
    // With port 0 the returned port is the one actually bound, and that is the one printed below.
    const int port = server.Start(a.host, a.port);
    if (port < 0) {
        std::fprintf(stderr, "zenkor-site: cannot listen on %s:%d\n", a.host.c_str(), a.port);
        return 1;
    }
    // A host containing a colon is taken as IPv6 and bracketed in the URL.
    const bool v6 = a.host.find(':') != std::string::npos;
    std::printf("zenkor-site: listening on http://%s%s%s:%d/ (data in %s)\n", v6 ? "[" : "", a.host.c_str(),
                v6 ? "]" : "", port, a.data.c_str());
    // Flushed so the line reaches a pipe or log at once, not when the buffer fills.
    std::fflush(stdout);

    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    int sig = 0;
    // Works because main blocked both signals before any thread was started, so the engine's
    // threads inherit the mask and only this wait receives them. Whatever sigwait returns, Stop
    // follows.
    sigwait(&set, &sig);
    server.Stop();
    return 0;
}

int serve(const Arguments& a) {
    // What a site killed earlier left: the window model's folder, a publish's temporary file.
    site::RemoveLeftoverModelFolders();
    platform::RemoveLeftoverTemporaries(a.data);

    // Declared before state and routes, so it is destroyed after them and after the server that
    // uses them.
    const std::unique_ptr<contest::Contest> contest = openContest(a);
    if (!contest) return 1;
    site::Site state(a.data);
    site::Routes routes;
    // ConfigureServer runs before any route is added; the site's routes then come ahead of the
    // contest's.
    site::ConfigureServer(routes);
    site::AddSiteRoutes(routes, state);
    connectContest(state, *contest);
    contest::RegisterContestRoutes(routes, *contest);
    state.published.current();  // computes the tournament before the first visitor asks
    return listenUntilStopped(routes, a);
}

}  // namespace

// Exit statuses: 2 for a bad command line, 1 for any failure, 0 otherwise. The one-shot commands
// return before the signal mask, libsodium, pictures and descriptor limit are set up.
int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!args.publish.empty()) {
        site::InstallHeadlessServices();
        return publish(args);
    }
    if (args.messages) return messages(args);
    if (args.reset) return resetPassword(args);
    if (args.remove) return removePlayer(args);

    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Blocked here, before any thread exists, so every thread made later inherits the mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A write to a closed socket then returns an error instead of killing the process.
    signal(SIGPIPE, SIG_IGN);
    // A file that may not grow (a limit on file sizes) fails its write, said to the visitor, and the site
    // goes on.
    signal(SIGXFSZ, SIG_IGN);

    // Only a negative result is failure; 1 means libsodium was already set up.
    if (sodium_init() < 0) {
        std::fputs("zenkor-site: libsodium could not start\n", stderr);
        return 1;
    }
    if (!site::PreparePictures()) {
        std::fprintf(stderr, "zenkor-site: the font %s is missing\n", site::kPictureFont);
        return 1;
    }
    site::InstallHeadlessServices();
    // Each waiting connection holds a descriptor.
    if (rlimit files{}; getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        // The soft limit is raised to the hard one. If setrlimit fails, the old limit stays and
        // serverLimits counts with it.
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const int rc = serve(args);
    // Reached only after PreparePictures succeeded, whatever serve returned.
    site::ReleasePictures();
    return rc;
}
