/*
 * Wires the site's routes and request checks. Requests that change anything and come from another
 * site are refused. VisitOf works out each page's language and the query it keeps, and sets the
 * language headers. Pages get their data from Site: the published snapshot, and the rankings and
 * contact storage through optional callbacks. The contact form follows post, then redirect, then
 * get: a stored message redirects to the form with a "sent" flag, and a refused one is shown again
 * with its notice and an error status. ConfigureServer's finish hook gives an error page to error
 * answers that carry no body of their own.
 */
#include "site/server.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/text.h"
#include "site/catalogue.h"
#include "site/client_address.h"
#include "site/html.h"
#include "site/http_server.h"
#include "site/pages.h"
#include "site/pictures.h"

namespace site {

namespace fs = std::filesystem;

namespace {

constexpr int kHomeTopPlayers = 10;
constexpr int kPictureTopPlayers = 5;

void noStore(Response& res) {
    res.SetHeader("Cache-Control", "no-cache");
}

void html(Response& res, std::string page) {
    noStore(res);
    res.SetContent(std::move(page), kHtmlType);
}

// A missing parameter and an empty one both give an empty string.
std::string field(const Request& req, const char* name) {
    return req.HasParam(name) ? req.Param(name) : std::string();
}

// Statuses not listed here fall back to a generic text: 502 gives error.500, and 429 gives
// error.other.
const std::string& statusMessage(Lang lang, int status) {
    switch (status) {
        case 400:
            return Tr(lang, "error.400");
        case 403:
            return Tr(lang, "error.403");
        case 404:
            return Tr(lang, "error.404");
        case 405:
            return Tr(lang, "error.405");
        case 413:
            return Tr(lang, "error.413");
        case 415:
            return Tr(lang, "error.415");
        case 503:
            return Tr(lang, "error.503");
        default:
            return status >= 500 ? Tr(lang, "error.500") : Tr(lang, "error.other");
    }
}

// Fields are cut to 200 characters before use. The message is checked at full length first, so a
// text that is too long is refused rather than stored shortened.
void contactPost(Site& site, const Request& req, Response& res) {
    constexpr int kFieldChars = static_cast<int>(kContactFieldMax),
                  kTextChars = static_cast<int>(kContactTextMax);
    const Visit visit = VisitOf(req, res);
    ContactMessage m;
    m.subject = platform::Left(field(req, "sujet"), kFieldChars);
    m.name = platform::Left(field(req, "nom"), kFieldChars);
    m.email = platform::Left(field(req, "email"), kFieldChars);
    m.text = field(req, "message");
    // The form counts characters, as its page says: so does the check, and a cut never splits one.
    const bool tooLong = platform::Len(m.text) > kTextChars;
    m.address = ClientAddress(req);
    ContactNotice notice = ContactNotice::None;
    // An empty text, or one made only of spaces, tabs and line breaks, counts as missing. The
    // length check comes after it, so a text that is too long takes precedence.
    if (m.text.find_first_not_of(" \t\r\n") == std::string::npos) notice = ContactNotice::Missing;
    if (tooLong) notice = ContactNotice::TooLong;
    if (notice == ContactNotice::None) {
        // Storage is tried only for a text that passed both checks. With no storeContact callback,
        // the form reports itself unavailable.
        const ContactStored stored =
            site.contest.storeContact ? site.contest.storeContact(m) : ContactStored::Failed;
        if (stored == ContactStored::TooMany) notice = ContactNotice::TooMany;
        if (stored == ContactStored::TooManyOnSite) notice = ContactNotice::TooManyOnSite;
        if (stored == ContactStored::Failed) notice = ContactNotice::Unavailable;
    }
    if (notice == ContactNotice::None) {
        // 303 makes the browser follow with a GET, so reloading the page does not post the message
        // again.
        res.Redirect("/contacter.php?envoye=1", 303);
        return;
    }
    // The text is cut only for redisplay, so the form's 4000-character field can hold it. Status
    // codes: unavailable gives 503, either per-day limit gives 429, and missing or too long gives
    // 400.
    if (tooLong) m.text = platform::Left(m.text, kTextChars);
    const bool tooMany = notice == ContactNotice::TooMany || notice == ContactNotice::TooManyOnSite;
    res.status = notice == ContactNotice::Unavailable ? 503 : tooMany ? 429 : 400;
    // Messages are counted per day: an hour is a fair time to look again.
    if (tooMany) res.SetHeader("Retry-After", "3600");
    // A storage that refuses writes (a full disk) is looked at again in minutes, as the contest's pages say.
    if (notice == ContactNotice::Unavailable) res.SetHeader("Retry-After", "300");
    html(res, ContactPage(visit, m.subject, notice, m));
}

}  // namespace

// Returns an empty list when no ranking callback is set, and the pages then show their "nobody"
// note.
std::vector<RankingRow> Site::ranking(ContestKind kind, int limit) const {
    if (!contest.ranking) return {};
    return contest.ranking(kind, limit);
}

// The prepared body is rebuilt only when a different snapshot object arrives. While the file is
// unchanged, every request shares one body. The mutex covers the comparison and the replacement
// together. s must not be nullptr, and the route checks this before calling.
std::shared_ptr<const PreparedBody> Site::fileBody(
    const std::shared_ptr<const PublishedEdition::Snapshot>& s) {
    std::lock_guard lock(fileMutex_);
    if (fileSnapshot_ != s) {
        fileBody_ =
            PrepareBody(s, s->bytes, "text/plain; charset=windows-1252", {{"Cache-Control", "no-cache"}});
        fileSnapshot_ = s;
    }
    return fileBody_;
}

// The message is escaped, so callers may pass any text.
std::string ErrorPage(const Visit& visit, int status, std::string_view message) {
    const Lang lang = visit.lang;
    std::string body = "<p class=\"message error\">" + html_escape(message) + "</p><p><a href=\"/\">" +
                       Tr(lang, "error.back_home") + "</a></p>";
    return PageLayout(visit, Tr(lang, "error.title", {std::to_string(status)}), body);
}

std::string ErrorPage(const Visit& visit, int status) {
    return ErrorPage(visit, status, statusMessage(visit.lang, status));
}

namespace {

// Returns the value of the first cookie whose name matches exactly: "lang" does not match
// "language=fr" because the character after the name must be '='. Returns an empty string when
// there is no such cookie.
std::string cookieValue(const Request& req, std::string_view name) {
    const std::string cookies = req.Header("Cookie");
    for (const std::string& item : platform::Split(cookies, ";")) {
        const std::string c = platform::Trim(item);
        if (c.size() > name.size() && c.compare(0, name.size(), name) == 0 && c[name.size()] == '=')
            return c.substr(name.size() + 1);
    }
    return {};
}

}  // namespace

// The language is chosen in this order: a valid lang parameter, then the lang cookie, then
// Accept-Language.
Visit VisitOf(const Request& req, Response& res) {
    Visit v;
    v.path = req.path;
    // The switch reloads the page as it was asked for, from the arguments the pages know, each once and
    // short: never a form's fields, the program's password, nor whatever else a link carried.
    static const char* const kKept[] = {"pseudo", "m",    "page",      "sub",       "bienvenue",
                                        "envoi",  "pris", "commences", "mdpchange", "envoye"};
    constexpr size_t kKeptValueMax = 64;
    // A kept parameter is dropped when the request is not a GET, when it carries mdp, or when its
    // value is longer than 64 bytes. The kept ones are percent-encoded and joined with '&' in
    // kKept's order.
    for (const char* name : kKept) {
        const auto it = req.params.find(name);
        if (req.method != "GET" || req.HasParam("mdp") || it == req.params.end() ||
            it->second.size() > kKeptValueMax)
            continue;
        if (!v.query.empty()) v.query += '&';
        v.query += std::string(name) + "=" + platform::PercentEncode(it->second);
    }
    if (const auto chosen = req.HasParam("lang") ? LangFromCode(req.Param("lang")) : std::nullopt) {
        // The switch's choice holds for the pages that follow.
        v.lang = *chosen;
        // 31536000 seconds is 365 days.
        res.SetHeader("Set-Cookie",
                      "lang=" + std::string(LangCode(v.lang)) + "; Path=/; SameSite=Lax; Max-Age=31536000");
    } else if (const auto kept = LangFromCode(cookieValue(req, "lang"))) {
        v.lang = *kept;
    } else {
        v.lang = PreferredLang(req.Header("Accept-Language"));
    }
    res.SetHeader("Content-Language", std::string(LangCode(v.lang)));
    // The page depends on both headers, so a cache must not serve one language's copy to a visitor
    // who asked for another.
    res.SetHeader("Vary", "Accept-Language, Cookie");
    return v;
}

// When Sec-Fetch-Site is present, it alone decides. Otherwise the Origin header without its scheme
// must equal Host, ignoring case. A request that has neither header counts as coming from the same
// site.
bool CrossSite(const Request& req) {
    // Browsers say where a request comes from; "none" is the user's own act (an address opened).
    const std::string from = req.Header("Sec-Fetch-Site");
    if (!from.empty()) return from != "same-origin" && from != "none";
    std::string origin = req.Header("Origin");
    if (origin.empty()) return false;
    for (const char* scheme : {"http://", "https://"}) {
        if (origin.rfind(scheme, 0) == 0) origin.erase(0, std::strlen(scheme));
    }
    std::string host = req.Header("Host");
    for (std::string* s : {&origin, &host}) {
        for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return origin != host;
}

const std::string& CrossSiteMessage(Lang lang) {
    return Tr(lang, "error.cross_site");
}

void ConfigureServer(Routes& routes) {
    // Returning true means the request has been answered here and goes no further.
    routes.check = [](const Request& req, Response& res) {
        const auto refuse = [&](int status) {
            const Visit visit = VisitOf(req, res);
            res.status = status;
            res.SetContent(
                ErrorPage(visit, status,
                          status == 403 ? CrossSiteMessage(visit.lang) : statusMessage(visit.lang, status)),
                kHtmlType);
            return true;
        };
        // Nothing the site takes comes compressed: refused before a byte of it is read, so no small
        // request inflates into gigabytes.
        if (req.HasHeader("Content-Encoding")) return refuse(415);
        // GET, HEAD and OPTIONS change nothing, so only other methods are checked for their
        // origin.
        const bool changes = req.method != "GET" && req.method != "HEAD" && req.method != "OPTIONS";
        if (changes && CrossSite(req)) return refuse(403);
        return false;
    };
    // Only answers without a body of their own get the site's error page.
    routes.finish = [](const Request& req, Response& res) {
        // Statuses below 400, bodies already set and prepared bodies are left as they are. This is
        // how the 404 for a missing edition file gets its page.
        if (res.status < 400 || !res.body.empty() || res.prepared) return;
        res.SetContent(ErrorPage(VisitOf(req, res), res.status), kHtmlType);
    };
}

void AddSiteRoutes(Routes& server, Site& site) {
    // Served from the prepared body, so the published bytes go out unchanged and are labelled
    // windows-1252.
    server.Get("/Zenkor2024.ini", [&site](const Request&, Response& res) {
        const auto snapshot = site.published.current();
        if (!snapshot) {
            res.status = 404;
            return;
        }
        res.prepared = site.fileBody(snapshot);
    });
    // The program's picture boxes speak French, as the program does first.
    const auto leaders = [&site](ContestKind kind, const char* titleKey) {
        // Each picture route gets its own handler, which holds its contest kind and title key.
        return [&site, kind, titleKey](const Request&, Response& res) {
            noStore(res);
            res.SetContent(LeadersGif(Tr(Lang::Fr, titleKey), site.ranking(kind, kPictureTopPlayers)),
                           "image/gif");
        };
    };
    server.Get("/imzenkor.php", leaders(ContestKind::Tournament, "leaders.tournament"));
    server.Get("/imelimzenkor.php", leaders(ContestKind::Qualifiers, "leaders.qualifiers"));
    // The banner is built once, when the routes are added, and every request shares it.
    static const std::string banner = BannerJpeg();
    server.Get("/433x120.jpg", [](const Request&, Response& res) { res.SetContent(banner, "image/jpeg"); });
    server.Get("/style.css", [](const Request&, Response& res) {
        res.SetHeader("Cache-Control", "max-age=3600");
        res.SetContent(std::string(Stylesheet()), "text/css; charset=utf-8");
    });
    server.Get("/", [&site](const Request& req, Response& res) {
        const Visit visit = VisitOf(req, res);
        const auto snapshot = site.published.current();
        HomeContent content;
        content.tournament = snapshot ? &snapshot->tournament : nullptr;
        content.tournamentTop = site.ranking(ContestKind::Tournament, kHomeTopPlayers);
        content.qualifiersTop = site.ranking(ContestKind::Qualifiers, kHomeTopPlayers);
        html(res, HomePage(visit, content));
    });
    server.Get("/zenkor.php", [&site](const Request& req, Response& res) {
        const Visit visit = VisitOf(req, res);
        const auto snapshot = site.published.current();
        html(res, ProgramPage(visit, snapshot ? snapshot->tournament.dataVersion : std::string()));
    });
    // The sub parameter prefills the subject and is cut like a typed one. The envoye parameter is
    // what contactPost's redirect sets to show the "sent" notice.
    server.Get("/contacter.php", [](const Request& req, Response& res) {
        const bool sent = req.HasParam("envoye");
        html(res, ContactPage(VisitOf(req, res),
                              platform::Left(field(req, "sub"), static_cast<int>(kContactFieldMax)),
                              sent ? ContactNotice::Sent : ContactNotice::None));
    });
    // Stored in the database: on a worker of its own.
    server.Post(
        "/contacter.php", [&site](const Request& req, Response& res) { contactPost(site, req, res); },
        Pace::Slow);
}

// Publishes the built-in first edition only when no published file is found. It goes through the
// same checks and backup as any other publish.
platform::Result EnsurePublished(const fs::path& dataFolder) {
    std::error_code ec;
    if (fs::exists(dataFolder / kPublishedName, ec)) return {};
    return PublishEditionFile(dataFolder, FirstEdition());
}

fs::path DefaultDataFolder() {
    // XDG_DATA_HOME is used only when it is an absolute path. Otherwise the folder goes under
    // HOME, or under the working directory when HOME is unset or empty.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "zenkor-site";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "zenkor-site";
}

}  // namespace site
