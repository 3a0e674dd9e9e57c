/*
 * Builds the site's HTML as strings: small helpers render a match and a knockout round, and they
 * feed the group tables, the bracket and the ranking tables. The page builders (home, program,
 * contact) put those fragments together and hand the body to PageLayout with the page's own path.
 * Every text comes from Tr in the visit's language. Values that come from the tournament, the
 * rankings or the visitor's form go through html_escape before they are inserted. Nothing is
 * shared between calls: each call builds its own string.
 */
#include "site/pages.h"

#include "app/edition_files.h"
#include "site/catalogue.h"
#include "site/html.h"

namespace site {

namespace {

std::string esc(std::string_view s) {
    return html_escape(s);
}

// An empty name means the match's side is not known yet, so it shows the translated "to come" note
// instead of an empty cell. Any other name is escaped.
std::string teamOrDash(Lang lang, const std::string& team) {
    return team.empty() ? std::string("<span class=\"note\">") + Tr(lang, "bracket.to_come") + "</span>"
                        : esc(team);
}

// Each side is wrapped in a div. m.winner selects the side that gets the "won" class: 1 marks the
// first team and 2 the second, and any other value marks neither. Goals are written only once
// m.played() holds, so a match still to be played shows the teams without scores. The whole match
// takes m.info as its hover title when info is not empty.
std::string matchHtml(Lang lang, const MatchView& m, bool showPens = true) {
    std::string out = "<div class=\"match\"";
    if (!m.info.empty()) out += " title=\"" + esc(m.info) + "\"";
    out += ">";
    const auto side = [&](const std::string& team, const std::string& goals, const std::string& pens,
                          int who) {
        out += m.winner == who ? "<div class=\"won\">" : "<div>";
        out += "<span>" + teamOrDash(lang, team) + "</span><span>";
        out += m.played() ? esc(goals) : "";
        // Penalties are shown only when the caller allows them, the match was played, and pens
        // holds something other than empty or "-". With pens1 "4" and pens2 "-", only the first
        // side gets the penalty span.
        if (showPens && m.played() && pens != "-" && !pens.empty()) {
            out += " <span class=\"pen\">" + Tr(lang, "bracket.pens", {esc(pens)}) + "</span>";
        }
        out += "</span></div>";
    };
    side(m.first, m.goals1, m.pens1, 1);
    side(m.second, m.goals2, m.pens2, 2);
    out += "</div>";
    return out;
}

// N comes from the array's size, so one template serves the 8, 4, 2 and 1 match rounds. The title
// is inserted as given, not escaped, because the callers pass it translated text.
template <size_t N>
std::string roundHtml(Lang lang, const std::string& title, const std::array<MatchView, N>& matches) {
    std::string out = "<div class=\"round\"><h3>";
    out += title;
    out += "</h3>";
    for (const MatchView& m : matches) out += matchHtml(lang, m);
    out += "</div>";
    return out;
}

}  // namespace

// Emits one card per group, in the order of t.groups. Rows are written in the order given, and
// r.place is used only for the number shown and the row class.
std::string GroupTablesHtml(Lang lang, const TournamentView& t) {
    std::string out = "<div class=\"grid\">";
    for (const GroupView& g : t.groups) {
        out += "<section class=\"card\"><h3>";
        out += Tr(lang, "match.group", {std::string(1, g.letter)});
        out += "</h3><table><tr><th class=\"team\">";
        out += Tr(lang, "groups.team");
        out += "</th>";
        // Each column's full name shows when the mouse rests on its short heading.
        static constexpr const char* kColumns[][2] = {{"groups.played", "groups.played.short"},
                                                      {"groups.for", "groups.for.short"},
                                                      {"groups.against", "groups.against.short"},
                                                      {"groups.difference", "groups.difference.short"},
                                                      {"groups.points", "groups.points.short"}};
        for (const auto& c : kColumns)
            out += "<th title=\"" + Tr(lang, c[0]) + "\">" + Tr(lang, c[1]) + "</th>";
        out += "</tr>";
        for (const TeamRow& r : g.rows) {
            // Places 1 and 2 get the "through" class and place 3 gets "third", so the stylesheet
            // can mark who qualifies. Places 4 and below get a plain row.
            out += r.place <= 2 ? "<tr class=\"through\">" : r.place == 3 ? "<tr class=\"third\">" : "<tr>";
            // The row's figures are strings from the view, so they are escaped like names rather
            // than formatted here.
            out += "<td class=\"team\">" + std::to_string(r.place) + ". " + esc(r.team) + "</td>";
            out += "<td>" + esc(r.played) + "</td><td>" + esc(r.goalsFor) + "</td><td>" +
                   esc(r.goalsAgainst) + "</td><td>" + esc(r.difference) + "</td><td><b>" + esc(r.points) +
                   "</b></td></tr>";
        }
        out += "</table>";
        // The note appears only when the group needs a drawing of lots to settle its order.
        if (g.lotsNeeded) {
            out += std::string("<p class=\"note\">") + Tr(lang, "groups.lots") + "</p>";
        }
        out += "</section>";
    }
    out += "</div>";
    // The best-thirds line is escaped as one string and placed under all the group cards, not
    // inside any one of them.
    if (!t.bestThirds.empty()) {
        out +=
            std::string("<p class=\"note\">") + Tr(lang, "groups.best_thirds", {esc(t.bestThirds)}) + "</p>";
    }
    return out;
}

// The podium is written only once a champion is known. Runner-up and semi-finalists sit inside the
// same block.
std::string BracketHtml(Lang lang, const TournamentView& t) {
    std::string out;
    if (!t.champion.empty()) {
        out += std::string("<div class=\"podium\"><div class=\"first\">") +
               Tr(lang, "bracket.champion", {esc(t.champion)}) + "</div>";
        out += "<div>" + Tr(lang, "bracket.runner_up", {esc(t.runnerUp)}) + "</div>";
        // Semi-finalists that are still empty are skipped, so a podium may list fewer than all of
        // them.
        for (const std::string& s : t.semiFinalists) {
            if (!s.empty()) {
                out += std::string("<div>") + Tr(lang, "bracket.semi_finalist", {esc(s)}) + "</div>";
            }
        }
        out += "</div>";
    }
    out += "<div class=\"bracket\">";
    out += roundHtml(lang, Tr(lang, "bracket.round_of_16"), t.roundOf16);
    out += roundHtml(lang, Tr(lang, "bracket.quarter_finals"), t.quarterFinals);
    out += roundHtml(lang, Tr(lang, "bracket.semi_finals"), t.semiFinals);
    // The final is a single MatchView. It is copied into a one-element array so that roundHtml
    // renders it like the other rounds.
    out += roundHtml(lang, Tr(lang, "bracket.final"), std::array<MatchView, 1>{t.final});
    out += "</div>";
    return out;
}

// An empty list gives a "nobody yet" note instead of a table with only its header row. Rows are
// written in the order given, with their rank and points as the caller computed them.
std::string RankingTableHtml(Lang lang, const std::vector<RankingRow>& rows) {
    if (rows.empty()) {
        return std::string("<p class=\"note\">") + Tr(lang, "ranking.nobody") + "</p>";
    }
    std::string out = std::string("<table class=\"ranking\"><tr><th>") + Tr(lang, "ranking.rank") +
                      "</th><th class=\"team\">" + Tr(lang, "ranking.nickname") + "</th><th>" +
                      Tr(lang, "ranking.points") + "</th></tr>";
    for (const RankingRow& r : rows) {
        out += "<tr><td>" + std::to_string(r.rank) + "</td><td class=\"team\">" + esc(r.pseudonym) +
               "</td><td>" + std::to_string(r.points) + "</td></tr>";
    }
    out += "</table>";
    return out;
}

// Inserts contest.page and contest.fileName into the translated steps as they stand. The
// send-button note is added only when the contest's file can be handed in by the program's button.
std::string HowToTakePart(Lang lang, const ContestEntry& contest) {
    std::string out = "<ol class=\"howto\"><li>";
    out += Tr(lang, "howto.register", {contest.page});
    out += "</li><li>";
    out += Tr(lang, "howto.save");
    out += "</li><li>";
    out += Tr(lang, "howto.hand_in", {contest.fileName});
    out += "</li></ol>";
    if (contest.sendButton) out += "<p class=\"note\">" + Tr(lang, "howto.send_button") + "</p>";
    return out;
}

// Lays out the home page in this order: news, a notice when nothing is published, how to take
// part, the two top-player cards, then the bracket and group tables when a tournament exists, and
// finally the links. c.tournament is nullptr while nothing is published.
std::string HomePage(const Visit& v, const HomeContent& c) {
    const Lang lang = v.lang;
    std::string body;
    const TournamentView* t = c.tournament;
    // The published file's news in the page's language only.
    if (const std::string* news = t ? &t->news[static_cast<size_t>(lang)] : nullptr;
        news && !news->empty() && *news != "-") {
        body += "<section class=\"news\"><p>" + esc(*news) + "</p></section>";
    }
    if (!t) {
        body += std::string("<p class=\"note\">") + Tr(lang, "home.nothing_published") + "</p>";
    }

    // Called with the default ContestEntry, so the steps name the tournament's registration page
    // and file.
    body += std::string("<h2>") + Tr(lang, "home.contest") + "</h2>" + HowToTakePart(lang);
    body += "<div class=\"grid\"><section class=\"card\"><h3>Valmirade 2024</h3>";
    // The same translated link text serves both cards.
    const std::string& full = Tr(lang, "home.full_ranking");
    body += RankingTableHtml(lang, c.tournamentTop);
    body += "<p><a href=\"" + std::string(kRankingPath) + "\">" + full + "</a></p></section>";
    body += std::string("<section class=\"card\"><h3>") + Tr(lang, "home.qualifiers") + "</h3>" +
            RankingTableHtml(lang, c.qualifiersTop);
    body += "<p><a href=\"" + std::string(kQualifiersRankingPath) + "\">" + full + "</a></p></section></div>";
    // The bracket and the groups are computed from the published file. Without one, only the
    // rankings and the links remain.
    if (t) {
        body += std::string("<h2>") + Tr(lang, "home.knockout_stage") + "</h2>" + BracketHtml(lang, *t);
        body += std::string("<h2>") + Tr(lang, "home.group_stage") + "</h2>" + GroupTablesHtml(lang, *t);
    }
    body += std::string("<h2>") + Tr(lang, "home.links") + "</h2><ul><li>" + Tr(lang, "home.link_program") +
            "</li><li>" + Tr(lang, "home.link_results_file") +
            "</li><li><a href=\"/contacter.php?sub=Site\">" + Tr(lang, "contact.title") + "</a></li></ul>";
    return PageLayout(v, Tr(lang, "home.title"), body, kHomePath);
}

namespace {

// The program and the version the published file needs.
std::string programIntro(Lang lang, const std::string& version, const std::string& dataVersion) {
    std::string body;
    body += "<p>" + Tr(lang, "program.intro", {esc(version)});
    // An empty or "-" data version means the published file names none, so only the program's
    // version is stated.
    if (!dataVersion.empty() && dataVersion != "-")
        body += " " + Tr(lang, "program.needs_version", {esc(dataVersion)});
    return body + "</p>";
}

std::string whatItDoes(Lang lang) {
    std::string body = "<h2>";
    body += Tr(lang, "program.what_it_does");
    body += "</h2><ul><li>";
    body += Tr(lang, "program.scores");
    body += "</li><li>";
    body += Tr(lang, "program.update");
    body += "</li><li>";
    body += Tr(lang, "program.more");
    body += "</li><li>";
    body += Tr(lang, "program.contest");
    body += "</li><li>";
    body += Tr(lang, "program.languages");
    return body + "</li></ul>";
}

std::string installing(Lang lang) {
    std::string body = "<h2>";
    body += Tr(lang, "program.installing");
    body += "</h2><p>";
    body += Tr(lang, "program.debian");
    body += "</p><pre>make run</pre><p class=\"note\">";
    body += Tr(lang, "program.command");
    return body + "</p>";
}

}  // namespace

// The version is built from the major and minor constants, for example 1 and 0 give "1.0".
// dataVersion is the published file's version, or empty when no file is published.
std::string ProgramPage(const Visit& v, const std::string& dataVersion) {
    const Lang lang = v.lang;
    const std::string version =
        std::to_string(zenkor::kProgramMajorVersion) + "." + std::to_string(zenkor::kProgramMinorVersion);
    return PageLayout(v, "Zenkor " + version,
                      programIntro(lang, version, dataVersion) + whatItDoes(lang) + installing(lang),
                      kProgramPath);
}

// Shows at most one notice above the form. The form is refilled with what the visitor typed, so a
// refused message can be corrected without retyping it.
std::string ContactPage(const Visit& v, const std::string& subject, ContactNotice notice,
                        const ContactMessage& typed) {
    const Lang lang = v.lang;
    std::string body;
    const auto say = [&](const char* cls, const char* key) {
        body += std::string("<p class=\"message ") + cls + "\">" + Tr(lang, key) + "</p>";
    };
    switch (notice) {
        case ContactNotice::Sent:
            say("ok", "contact.sent");
            break;
        case ContactNotice::Missing:
            say("error", "contact.missing");
            break;
        // Unlike the other notices, this one takes the limit as a parameter, so the text states
        // the same number as kContactTextMax.
        case ContactNotice::TooLong:
            body += "<p class=\"message error\">" +
                    Tr(lang, "contact.too_long", {std::to_string(kContactTextMax)}) + "</p>";
            break;
        case ContactNotice::Unavailable:
            say("error", "contact.unavailable");
            break;
        case ContactNotice::TooMany:
            say("error", "contact.too_many");
            break;
        case ContactNotice::TooManyOnSite:
            say("error", "contact.too_many_all");
            break;
        // No notice: a first visit, or a form shown without any outcome.
        case ContactNotice::None:
            break;
    }
    // A subject the visitor typed wins over the one prefilled from the link.
    const std::string shownSubject = typed.subject.empty() ? subject : typed.subject;
    // The field names sujet, nom, email and message are the ones contactPost reads. The maxlength
    // values 200 and 4000 match kContactFieldMax and kContactTextMax.
    body += "<form method=\"post\" action=\"/contacter.php\">";
    body += std::string("<label for=\"sujet\">") + Tr(lang, "contact.subject") +
            "</label><input type=\"text\" id=\"sujet\" name=\"sujet\" maxlength=\"200\" value=\"" +
            esc(shownSubject) + "\">";
    body += std::string("<label for=\"nom\">") + Tr(lang, "contact.name") +
            "</label><input type=\"text\" id=\"nom\" name=\"nom\" maxlength=\"200\" value=\"" +
            esc(typed.name) + "\">";
    body += std::string("<label for=\"email\">") + Tr(lang, "contact.email") +
            "</label><input type=\"email\" id=\"email\" name=\"email\" maxlength=\"200\" value=\"" +
            esc(typed.email) + "\">";
    body += std::string("<label for=\"message\">") + Tr(lang, "contact.message") +
            "</label><textarea id=\"message\" name=\"message\" maxlength=\"4000\" required>" +
            esc(typed.text) + "</textarea>";
    body += std::string("<button type=\"submit\">") + Tr(lang, "contact.send") + "</button></form>";
    return PageLayout(v, Tr(lang, "contact.title"), body, kContactPath);
}

}  // namespace site
