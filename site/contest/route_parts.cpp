/*
 * Shared pieces for the contest's pages. They read the session and known-browser cookies, build
 * their Set-Cookie values and the contest links, read request fields, turn translation keys into
 * text with plural and ordinal forms, and send a page. Answer wraps a page handler so that a write
 * the storage refuses becomes a 503 page with Retry-After. TrCount picks a plural category from
 * ICU's rules for the language, then picks the matching form out of a translation made of
 * category:text pieces split by bars.
 */
#include "site/contest/route_parts.h"

#include <sodium.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/text.h"
#include "site/contest/accounts.h"
#include "site/contest/database.h"
#include "site/contest/routes.h"
#include "site/contest/scoring.h"
#include "site/html.h"
#include "site/server.h"

namespace contest {

using site::Lang;
using site::Tr;

namespace {

constexpr std::string_view kSessionCookie = "sid";
constexpr std::string_view kKnownBrowserPrefix = "kb_";

// The value of the cookie name in the request's Cookie header.
std::string cookie(const site::Request& req, std::string_view name) {
    // Walks the header's semicolon-separated pairs, skipping leading spaces; the first pair whose
    // name matches exactly wins. Example: for a=1; sid=xy and name sid it returns xy, and an
    // absent cookie gives an empty string.
    const std::string cookies = req.Header("Cookie");
    size_t pos = 0;
    while (pos < cookies.size()) {
        size_t end = cookies.find(';', pos);
        if (end == std::string::npos) end = cookies.size();
        std::string_view item(cookies.data() + pos, end - pos);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        // size above name.size() makes sure a character follows the name; a longer name such as
        // sidx fails the = test for sid.
        if (item.size() > name.size() && item.substr(0, name.size()) == name && item[name.size()] == '=')
            return std::string(item.substr(name.size() + 1));
        pos = end + 1;
    }
    return {};
}

// The known-browser cookie's name for a pseudonym: a hash of its key, so that the name holds only safe
// characters and does not show the pseudonym.
std::string knownBrowserName(std::string_view pseudonym) {
    const std::string key = PseudonymKey(pseudonym);
    unsigned char hash[8];
    // Eight bytes of BLAKE2b give a sixteen-hex-digit suffix, the same for every spelling that
    // PseudonymKey maps to one key.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                       nullptr, 0);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return std::string(kKnownBrowserPrefix) + hex;
}

// "12 points", "1 point"
std::string points(Lang lang, int count) {
    return TrCount(lang, "count.points", count);
}

const icu::PluralRules& pluralRules(Lang lang) {
    // Built once on first use for the three languages, indexed by each Lang's numeric value; if
    // ICU fails, the throw leaves it unbuilt and the next call tries again.
    static const std::array<std::unique_ptr<icu::PluralRules>, 3> rules = [] {
        std::array<std::unique_ptr<icu::PluralRules>, 3> all;
        for (const Lang l : {Lang::Fr, Lang::En, Lang::Es}) {
            UErrorCode status = U_ZERO_ERROR;
            all[static_cast<size_t>(l)].reset(
                icu::PluralRules::forLocale(icu::Locale(std::string(site::LangCode(l)).c_str()), status));
            if (U_FAILURE(status))
                throw std::runtime_error(std::string("ICU plural rules: ") + u_errorName(status));
        }
        return all;
    }();
    return *rules[static_cast<size_t>(lang)];
}

// The form of a text for a plural category; the whole text when it has no forms.
std::string_view formOf(std::string_view text, std::string_view category) {
    // Example: with one:1 point|other:N points, category one gives 1 point; category few finds no
    // piece and falls back to other. A piece without a colon is skipped.
    if (text.find('|') == std::string_view::npos) return text;
    std::string_view other = text;
    while (!text.empty()) {
        const size_t bar = text.find('|');
        const std::string_view form = text.substr(0, bar);
        const size_t colon = form.find(':');
        if (colon != std::string_view::npos) {
            if (form.substr(0, colon) == category) return form.substr(colon + 1);
            if (form.substr(0, colon) == "other") other = form.substr(colon + 1);
        }
        // When no bar is left, the last piece has been read and the loop ends.
        text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
    }
    return other;
}

}  // namespace

const ContestPages& PagesOf(Kind kind) {
    // Function-local statics are built once and live to the end of the program, so the returned
    // references stay valid.
    static const ContestPages tournament{Kind::Tournament, kTournamentPath, site::kRankingPath,
                                         kPlayerPath,      kMatchPath,      "contest.tournament",
                                         "Zenkor2024.ini"};
    static const ContestPages qualifiers{
        Kind::Qualifiers,      kQualifiersPath,      site::kQualifiersRankingPath,
        kQualifiersPlayerPath, kQualifiersMatchPath, "contest.qualifiers",
        "Elim2024.ini"};
    return kind == Kind::Tournament ? tournament : qualifiers;
}

const std::string& TitleOf(const ContestPages& p, Lang lang) {
    return Tr(lang, p.titleKey);
}

std::string PlayerHref(const ContestPages& p, std::string_view pseudonym) {
    // Percent-encoding lets any character of the pseudonym survive in the query string.
    return std::string(p.player) + "?pseudo=" + platform::PercentEncode(pseudonym);
}

std::string MatchHref(const ContestPages& p, std::string_view key) {
    return std::string(p.match) + "?m=" + platform::PercentEncode(key);
}

std::string SessionToken(const site::Request& req) {
    return cookie(req, kSessionCookie);
}

std::string SessionCookie(std::string_view token, std::int64_t maxAge) {
    // HttpOnly keeps page scripts from reading the token; SameSite=Lax withholds it from
    // cross-site subrequests and cross-site POSTs.
    return std::string(kSessionCookie) + "=" + std::string(token) +
           "; Path=/; HttpOnly; SameSite=Lax; Max-Age=" + std::to_string(maxAge);
}

std::string KnownBrowserToken(const site::Request& req, std::string_view pseudonym) {
    return cookie(req, knownBrowserName(pseudonym));
}

std::string KnownBrowserCookie(std::string_view pseudonym, std::string_view token) {
    return knownBrowserName(pseudonym) + "=" + std::string(token) +
           "; Path=/; HttpOnly; SameSite=Lax; Max-Age=" + std::to_string(kKnownBrowserSeconds);
}

int NumberParam(const site::Request& req, const char* name, int fallback) {
    const std::string v = req.Param(name);
    int n = fallback;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // Only a whole non-negative decimal fitting an int is taken: 12 gives 12, while empty text,
    // 12a, -3 and +5 give fallback.
    return ec == std::errc() && ptr == v.data() + v.size() && n >= 0 ? n : fallback;
}

std::string Field(const site::Request& req, const char* name) {
    // A field sent as an uploaded file is read as the file's content, so a form may send it either
    // way.
    if (req.HasFile(name)) return req.File(name).content;
    return req.Param(name);
}

std::string ParisTime(Lang lang, std::int64_t utc) {
    return site::DateAndTime(lang, UtcToParis(utc));
}

void SendPage(site::Response& res, const site::Visit& v, int status, std::string_view title,
              const std::string& body, std::string_view active) {
    res.status = status;
    // no-store asks browsers and caches not to keep the page.
    res.SetHeader("Cache-Control", "no-store");
    res.SetContent(site::PageLayout(v, title, body, active), site::kHtmlType);
}

void Answer(ContestPage page, Contest& c, const ContestPages& p, const site::Request& req,
            site::Response& res) {
    try {
        page(c, p, req, res);
    } catch (const CannotWrite& e) {
        std::fprintf(stderr, "zenkor-site: %s %s: %s\n", req.method.c_str(), req.path.c_str(), e.what());
        // The response is replaced whole, dropping anything the handler had set, and the visit is
        // read again before the error page is built.
        res = site::Response();
        const site::Visit v = site::VisitOf(req, res);
        res.SetHeader("Retry-After", std::to_string(kCannotWriteRetry));
        SendPage(res, v, 503, TitleOf(p, v.lang), Message("error", site::Tr(v.lang, "error.cannot_write")));
    }
}

std::string Message(std::string_view cls, std::string_view text) {
    return "<p class=\"message " + std::string(cls) + "\">" + site::html_escape(text) + "</p>\n";
}

std::string TrCount(Lang lang, std::string_view key, std::int64_t n) {
    // select takes a 32-bit count, so n is narrowed; the category name, such as one or other, then
    // chooses the form.
    icu::UnicodeString category = pluralRules(lang).select(static_cast<int32_t>(n));
    std::string name;
    category.toUTF8String(name);
    const std::string count = std::to_string(n);
    return site::Fill(formOf(Tr(lang, key), name), {count});
}

std::string Ordinal(Lang lang, int rank) {
    // Each language says which ending a rank takes: the first, those ending in 1, 2 or 3 (but 11 to 13),
    // and the others.
    const int tens = rank % 100, units = rank % 10;
    // Example: 1 takes ordinal.1; 11, 12, 13 and 111 take ordinal.n; 21 takes ordinal.n1, 22
    // ordinal.n2, 104 ordinal.n.
    const char* key = rank == 1                  ? "ordinal.1"
                      : tens >= 11 && tens <= 13 ? "ordinal.n"
                      : units == 1               ? "ordinal.n1"
                      : units == 2               ? "ordinal.n2"
                      : units == 3               ? "ordinal.n3"
                                                 : "ordinal.n";
    return Tr(lang, key, {std::to_string(rank)});
}

std::string MatchLabel(Lang lang, std::string_view key) {
    // A key whose second character is a colon is a group match, labelled by its first character.
    if (key.size() >= 2 && key[1] == ':') return Tr(lang, "match.group", {key.substr(0, 1)});
    // The number after the first character, halved and plus one, numbers the match within its
    // round: 0 or 1 give 1, 2 or 3 give 2; atoi gives 0 without digits.
    const std::string k = std::to_string(std::atoi(std::string(key.substr(1)).c_str()) / 2 + 1);
    switch (RoundOf(key)) {
        case Round::RoundOf16:
            return Tr(lang, "match.round_of_16", {k});
        case Round::QuarterFinal:
            return Tr(lang, "match.quarter_final", {k});
        case Round::SemiFinal:
            return Tr(lang, "match.semi_final", {k});
        case Round::Final:
            return Tr(lang, "match.final");
        case Round::None:
            break;
    }
    // A key that RoundOf places in no round falls back to the group label.
    return Tr(lang, "match.group", {key.substr(0, 1)});
}

std::string RulesText(Lang lang, Kind kind) {
    std::string out = "<p>" + Tr(lang, "rules.matches",
                                 {points(lang, kExactPoints), points(lang, kDifferencePoints),
                                  points(lang, kOutcomePoints)});
    // The qualifiers have no knockout bonus, so their rules end after the match points and the day
    // rule.
    if (kind == Kind::Qualifiers) return out + " " + Tr(lang, "rules.qualifiers_day") + "</p>\n";
    out += " " + Tr(lang, "rules.knockout_teams") + "</p>\n<p>";
    out += Tr(lang, "rules.bonus", {points(lang, kRoundTeamPoints), points(lang, kChampionPoints)});
    return out + "</p>\n<p>" + Tr(lang, "rules.kickoff") + "</p>\n";
}

std::string PseudonymProblemText(Lang lang, std::string_view pseudonym) {
    switch (CheckPseudonym(pseudonym)) {
        case PseudonymIssue::None:
            return {};
        case PseudonymIssue::Empty:
            return Tr(lang, "pseudonym.empty");
        case PseudonymIssue::Characters:
            return Tr(lang, "pseudonym.characters");
        case PseudonymIssue::TooLong:
            return Tr(lang, "pseudonym.too_long", {std::to_string(kMaxPseudonym)});
    }
    return {};
}

std::string PasswordProblemText(Lang lang, std::string_view password) {
    if (password.empty()) return Tr(lang, "password.empty");
    // Length is measured in bytes against kMaxPassword.
    if (password.size() > kMaxPassword) return Tr(lang, "password.too_long", {std::to_string(kMaxPassword)});
    return {};
}

std::string LimitText(Lang lang, LimitHit limit, std::int64_t retryAfter) {
    const char* key = "limit.busy";
    switch (limit) {
        case LimitHit::None:
            // None stands for no particular limit and gets the generic busy text with no waiting
            // time.
            return Tr(lang, "limit.busy");
        case LimitHit::PseudonymPasswords:
            key = "limit.pseudonym_passwords";
            break;
        case LimitHit::PseudonymAddressPasswords:
            key = "limit.pseudonym_address_passwords";
            break;
        case LimitHit::AddressPasswords:
            key = "limit.address_passwords";
            break;
        case LimitHit::KnownBrowserPasswords:
            key = "limit.known_browser_passwords";
            break;
        case LimitHit::KnownBrowserAddressPasswords:
            key = "limit.known_browser_address_passwords";
            break;
        case LimitHit::ChangeAddressPasswords:
            key = "limit.change_address_passwords";
            break;
        case LimitHit::ChangePasswords:
            key = "limit.change_passwords";
            break;
        case LimitHit::AddressRegistrations:
            key = "limit.address_registrations";
            break;
        case LimitHit::AllRegistrations:
            key = "limit.all_registrations";
            break;
        case LimitHit::PlayerFiles:
            key = "limit.player_files";
            break;
        case LimitHit::AddressFiles:
            key = "limit.address_files";
            break;
        case LimitHit::AllFiles:
            key = "limit.all_files";
            break;
        case LimitHit::Storage:
            key = "limit.storage";
            break;
        case LimitHit::AddressMessages:
            key = "limit.address_messages";
            break;
        case LimitHit::AllMessages:
            key = "limit.all_messages";
            break;
    }
    // Seconds are rounded up to whole minutes, never below one: 61 seconds gives 2 minutes, 0
    // gives 1.
    const std::int64_t minutes = std::max<std::int64_t>(1, (retryAfter + 59) / 60);
    return Tr(lang, key, {TrCount(lang, "count.minutes", minutes)});
}

std::string RefusalText(Lang lang, RefusalReason reason) {
    switch (reason) {
        case RefusalReason::Empty:
            return Tr(lang, "refusal.empty");
        case RefusalReason::TooLarge:
            return Tr(lang, "refusal.too_large");
        case RefusalReason::NotText:
            return Tr(lang, "refusal.not_text");
        case RefusalReason::NotTournament:
            return Tr(lang, "refusal.not_tournament");
        case RefusalReason::OtherTournament:
            return Tr(lang, "refusal.other_tournament");
        case RefusalReason::NotQualifiers:
            return Tr(lang, "refusal.not_qualifiers");
        case RefusalReason::OtherQualifiers:
            return Tr(lang, "refusal.other_qualifiers");
    }
    return {};
}

}  // namespace contest
