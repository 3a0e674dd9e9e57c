/*
 * Reads the contest's data files, a tournament file or a qualifiers file, into real matches with
 * scores, winners, kick-off times and each group's teams, and checks a player's upload before its
 * predictions are taken. Bytes first go through IniText, which detects the file's encoding and
 * gives every value as UTF-8. The tournament path then reads the view that site::ComputeTournament
 * builds and walks it with forEachMatch, while the qualifiers path builds its matches from the
 * group grid itself. Kick-off times are read as Paris wall-clock times and turned into UTC through
 * an ICU zone that is built once. PublishProblem vets a file about to be published, and ReadUpload
 * refuses a bad upload or returns its predictions.
 */
#include "site/contest/upload_reader.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/datetime.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "platform/text_file.h"
#include "qualifiers/qualifiers.h"
#include "site/tournament.h"

namespace contest {

namespace {

// Group letters: six groups for the tournament, nine for the qualifiers, each qualifier group
// having six team slots.
constexpr std::string_view kTournamentGroups = "ABCDEF";
constexpr std::string_view kQualifierGroups = "ABCDEFGHI";
constexpr int kQualifierTeams = 6;

// A data file's values in UTF-8, as the program reads the file: Windows-1252, or UTF-8 when an editor or
// the program itself saved it so.
class IniText {
  public:
    // form_ is initialised first because the index needs it: the first form_.mark bytes are cut
    // off and the encoding chosen from the detected kind.
    explicit IniText(std::string_view bytes)
        : form_(platform::DetectText(bytes)),
          index_(bytes.substr(form_.mark), form_.kind == platform::TextKind::Utf8
                                               ? platform::IniEncoding::Utf8
                                               : platform::IniEncoding::Cp1252) {}
    std::optional<std::string> operator()(std::string_view section, std::string_view key) const {
        auto raw = index_.find(section, key);
        // A missing key passes through as nullopt, and a UTF-8 file's values are already in the
        // wanted form; only Windows-1252 values are converted.
        if (!raw || form_.kind == platform::TextKind::Utf8) return raw;
        return platform::Cp1252ToUtf8(*raw);
    }

  private:
    // Declared before index_ because members are initialised in declaration order and index_'s
    // initialiser reads form_.
    platform::TextForm form_;
    platform::IniIndex index_;
};

// A score box's goals: a whole number; "-", empty or anything else is no score.
std::optional<int> goalsOf(std::string_view text) {
    // Accepts one or two digits after trimming, so 0 to 99: " 3 " gives 3, while "100", "-1" and
    // "2a" give no score.
    const std::string t = platform::Trim(text);
    if (t.empty() || t.size() > 2 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::atoi(t.c_str());
}

bool isTeamName(const std::string& name) {
    // "-" marks an empty team slot, just as an empty name does.
    return !name.empty() && name != "-";
}

// The teams of every group, as the file names them; nothing when a group lacks one.
std::optional<std::map<char, std::set<std::string>>> groupTeams(const IniText& ini, std::string_view groups,
                                                                int first, int count, int least) {
    std::map<char, std::set<std::string>> teams;
    for (char g : groups) {
        // A set drops duplicates, so a team named twice in a group counts once towards least; with
        // least 0 this function never returns nothing.
        std::set<std::string>& set = teams[g];
        for (int k = first; k < first + count; ++k) {
            const auto name = ini("Equip" + std::string(1, g), std::to_string(k));
            if (name && isTeamName(platform::Trim(*name))) set.insert(platform::Trim(*name));
        }
        if (static_cast<int>(set.size()) < least) return std::nullopt;
    }
    return teams;
}

std::string ordinalLabel(const char* round, int k) {
    return std::string(round) + " " + std::to_string(k + 1);
}

RealMatch fromView(const site::MatchView& v, std::string key, std::string label) {
    RealMatch m;
    m.key = std::move(key);
    m.label = std::move(label);
    m.team1 = v.first;
    m.team2 = v.second;
    m.goals1 = goalsOf(v.goals1);
    m.goals2 = goalsOf(v.goals2);
    m.winner = v.winner;
    m.kickoff = KickoffOf(v.info);
    return m;
}

// Every match of the tournament in the pages' order: fn(view, key, label, group match).
template <typename Fn>
void forEachMatch(const site::TournamentView& t, Fn fn) {
    // Group matches are taken round by round across the groups (A0, B0 … F0, then A2 …), then the
    // knockout rounds under the letters V, W, X and Z.
    for (int m = 0; m < 6; ++m) {
        for (const site::GroupView& g : t.groups) {
            // Keys use even numbers: group B's fourth match, m = 3, gets key "B6".
            fn(g.matches[static_cast<size_t>(m)], std::string(1, g.letter) + std::to_string(2 * m),
               "group " + std::string(1, g.letter), true);
        }
    }
    for (int k = 0; k < 8; ++k)
        fn(t.roundOf16[static_cast<size_t>(k)], "V" + std::to_string(2 * k), ordinalLabel("round of 16", k),
           false);
    for (int k = 0; k < 4; ++k) {
        fn(t.quarterFinals[static_cast<size_t>(k)], "W" + std::to_string(2 * k),
           ordinalLabel("quarter-final", k), false);
    }
    for (int k = 0; k < 2; ++k)
        fn(t.semiFinals[static_cast<size_t>(k)], "X" + std::to_string(2 * k), ordinalLabel("semi-final", k),
           false);
    fn(t.final, "Z0", "final", false);
}

Results tournamentMatches(const site::TournamentView& t) {
    Results r;
    forEachMatch(t, [&r](const site::MatchView& v, std::string key, std::string label, bool group) {
        RealMatch match = fromView(v, std::move(key), std::move(label));
        // A group match has no shoot-out: its winner is in its score.
        if (group) {
            // A group winner comes from the score: 2-1 gives 1, 1-2 gives 2, 1-1 or an unplayed
            // match gives 0.
            match.winner = match.played() ? (*match.goals1 > *match.goals2   ? 1
                                             : *match.goals2 > *match.goals1 ? 2
                                                                             : 0)
                                          : 0;
        }
        r.add(std::move(match));
    });
    return r;
}

// The first score box of the tournament that holds neither a number of goals nor "-" (or nothing), named
// by its match; "" when there is none. Such a box would leave its match unscored without a word.
std::string unreadableScore(const site::TournamentView& t) {
    std::string problem;
    forEachMatch(t, [&problem](const site::MatchView& v, const std::string&, const std::string& label, bool) {
        // Checks the two penalty boxes as well as the two goal boxes.
        for (const std::string* box : {&v.goals1, &v.goals2, &v.pens1, &v.pens2}) {
            const std::string text = platform::Trim(*box);
            // Once a problem is found every later box is skipped, so the first unreadable box in
            // the pages' order is the one reported.
            if (!problem.empty() || text.empty() || text == "-" || goalsOf(text)) continue;
            problem = "the " + label + (v.first.empty() ? "" : " " + v.first + " - " + v.second) +
                      " has the score \"" + text + "\"; a score box holds a number of goals, or \"-\"";
        }
    });
    return problem;
}

// The qualifying day of a pair, from the program's fixture table ("dd/mm/yyyy|home|away|group").
std::optional<std::int64_t> qualifierKickoff(char group, const std::string& home, const std::string& away) {
    // Built once, on the first call; the fixtures are loaded and copied while the window model
    // mutex is held.
    static const std::array<std::string, 261> table = [] {
        std::lock_guard lock(site::WindowModelMutex());
        zenkor::LoadQualifierFixtures();
        return zenkor::QualifierFixtures();
    }();
    for (const std::string& row : table) {
        const auto fields = platform::Split(row, "|");
        // A row needs exactly four fields and must match home, away and the group in that order,
        // so the return leg is a different row.
        if (fields.size() == 4 && fields[1] == home && fields[2] == away &&
            fields[3] == std::string(1, group)) {
            // The table gives days only: the match locks when its day begins.
            const auto day = platform::ParseDate(fields[0]);
            // The day is converted from Paris time to UTC; a row whose date does not parse is
            // passed over and the search goes on.
            if (day) return ParisToUtc(day->seconds);
        }
    }
    return std::nullopt;
}

Results qualifierMatches(std::string_view bytes, bool withKickoffs) {
    const IniText ini(bytes);
    Results r;
    for (char g : kQualifierGroups) {
        const std::string letter(1, g);
        std::array<std::string, kQualifierTeams> teams;
        for (int k = 0; k < kQualifierTeams; ++k) {
            // A missing team key becomes an empty name, which isTeamName rejects below.
            teams[static_cast<size_t>(k)] =
                platform::Trim(ini("Equip" + letter, std::to_string(k)).value_or(""));
        }
        // Row x of a group is the x-th ordered pair of its teams, home index major, as the grid builds it.
        int x = 0;
        for (int i = 0; i < kQualifierTeams; ++i) {
            for (int j = 0; j < kQualifierTeams; ++j) {
                const std::string& home = teams[static_cast<size_t>(i)];
                const std::string& away = teams[static_cast<size_t>(j)];
                if (i == j || !isTeamName(home) || !isTeamName(away)) continue;
                RealMatch m;
                // The key holds the group and the ordered pair, "A:home|away", so each leg of a
                // pair has its own key.
                m.key = letter + ":" + home + "|" + away;
                m.label = "group " + letter;
                m.team1 = home;
                m.team2 = away;
                // A pair's goals sit in the "But" section under keys 2x and 2x+1, so pair x = 2
                // reads keys 4 and 5. A missing key reads as "-", which is no score.
                m.goals1 = goalsOf(ini("But" + letter, std::to_string(2 * x)).value_or("-"));
                m.goals2 = goalsOf(ini("But" + letter, std::to_string(2 * x + 1)).value_or("-"));
                if (m.played()) m.winner = *m.goals1 > *m.goals2 ? 1 : *m.goals2 > *m.goals1 ? 2 : 0;
                // Uploads pass false, so reading a player's file never loads the fixture table.
                if (withKickoffs) m.kickoff = qualifierKickoff(g, home, away);
                r.add(std::move(m));
                ++x;
            }
        }
    }
    // least is 0 here, so the group teams are always filled in.
    if (auto teams = groupTeams(ini, kQualifierGroups, 0, kQualifierTeams, 0))
        r.groupTeams = std::move(*teams);
    return r;
}

std::vector<Match> predictionsOf(const Results& r) {
    std::vector<Match> out;
    out.reserve(r.matches.size());
    // Copies only the Match part of each real match into the predictions.
    for (const RealMatch& m : r.matches) out.push_back(static_cast<const Match&>(m));
    return out;
}

// The sets of teams agree group by group with the published file (when it has them).
bool sameCompetition(const std::map<char, std::set<std::string>>& teams, const Results& published) {
    // Published results without group teams accept any file's teams.
    if (published.groupTeams.empty()) return true;
    return teams == published.groupTeams;
}

// The tournament's wall clock: ICU's zone of Paris (the rules of Berlin, where it is played, are the same).
const icu::BasicTimeZone& parisZone() {
    // Built once. ICU returns a zone of another id when it lacks the one asked for, so the id
    // check turns that into an exception; the cast check makes sure the zone can answer
    // getOffsetFromLocal.
    static const std::unique_ptr<icu::TimeZone> zone = [] {
        std::unique_ptr<icu::TimeZone> z(icu::TimeZone::createTimeZone("Europe/Paris"));
        icu::UnicodeString id;
        if (z->getID(id) != icu::UnicodeString("Europe/Paris") ||
            !dynamic_cast<icu::BasicTimeZone*>(z.get())) {
            throw std::runtime_error("ICU has no time zone Europe/Paris");
        }
        return z;
    }();
    return static_cast<const icu::BasicTimeZone&>(*zone);
}

}  // namespace

std::int64_t ParisToUtc(std::int64_t local) {
    // A wall-clock time skipped in spring counts in winter time, one met twice in autumn in summer time.
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    // ICU works in milliseconds, so seconds are multiplied by 1000 here and the offset divided by
    // 1000 below.
    parisZone().getOffsetFromLocal(static_cast<UDate>(local) * 1000.0, UCAL_TZ_LOCAL_FORMER,
                                   UCAL_TZ_LOCAL_FORMER, raw, dst, status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU time zone: ") + u_errorName(status));
    // In summer raw + dst is 3,600,000 + 3,600,000 ms, so 14:00 local becomes 12:00 UTC; in winter
    // it becomes 13:00.
    return local - (raw + dst) / 1000;
}

std::int64_t UtcToParis(std::int64_t utc) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    // false tells ICU that the time given is UTC, not local.
    parisZone().getOffset(static_cast<UDate>(utc) * 1000.0, false, raw, dst, status);
    if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU time zone: ") + u_errorName(status));
    return utc + (raw + dst) / 1000;
}

std::optional<std::int64_t> KickoffOf(std::string_view info) {
    const std::string t = platform::Trim(info);
    // The date and time are taken from the last 14 characters, so any text before them is ignored.
    constexpr size_t kDateAndTime = 14;  // "dd/mm/yy HH:MM"
    // A text shorter than a date and time has no kick-off.
    if (t.size() < kDateAndTime) return std::nullopt;
    const auto when = platform::ParseDate(std::string_view(t).substr(t.size() - kDateAndTime));
    if (!when) return std::nullopt;
    return ParisToUtc(when->seconds);
}

namespace {

Results editionResults(const site::TournamentView& t, std::string_view bytes) {
    Results r = tournamentMatches(t);
    // Tournament teams sit under keys 1 to 4; least is 0, so the group teams are always set.
    if (auto teams = groupTeams(IniText(bytes), kTournamentGroups, 1, 4, 0)) r.groupTeams = std::move(*teams);
    return r;
}

}  // namespace

Results ReadEditionResults(std::string_view bytes) {
    return editionResults(site::ComputeTournament(bytes), bytes);
}

Results ReadQualifierResults(std::string_view bytes) {
    return qualifierMatches(bytes, true);
}

std::string PublishProblem(std::string_view published, std::string_view candidate, bool newTeams) {
    const site::TournamentView view = site::ComputeTournament(candidate);
    // Checks run in order: an unreadable score first, then missing kick-offs, then a change of
    // teams; the first problem found is returned.
    if (std::string problem = unreadableScore(view); !problem.empty()) return problem;
    const Results next = editionResults(view, candidate);
    std::string missing;
    int count = 0;
    for (const RealMatch& m : next.matches) {
        if (m.kickoff) continue;
        // Only the first three labels are named: five matches without a kick-off give "5 match(es)
        // … (label1, label2, label3, ...)".
        if (++count <= 3) missing += (missing.empty() ? "" : ", ") + m.label;
    }
    if (count > 0) {
        return std::to_string(count) + " match(es) without a kick-off date and time (" + missing +
               (count > 3 ? ", ..." : "") + "): predictions could no longer lock at kick-off";
    }
    // A first publication, or an explicit request for new teams, skips the team comparison.
    if (newTeams || published.empty()) return {};
    const Results current = ReadEditionResults(published);
    // Only the groups of the published file are compared; one missing from the candidate, or
    // differing by any team, refuses the publication.
    for (const auto& [group, teams] : current.groupTeams) {
        const auto it = next.groupTeams.find(group);
        if (it == next.groupTeams.end() || it->second != teams) {
            return std::string("group ") + group +
                   " has other teams than the published file; add --new-teams to publish a new team list";
        }
    }
    return {};
}

std::variant<std::vector<Match>, Refusal> ReadUpload(Kind kind, std::string_view bytes,
                                                     const Results& published) {
    // Checks run cheapest first: empty, over the size limit, a NUL byte, and only then the file's
    // content.
    if (bytes.empty()) return Refusal{"the file is empty", RefusalReason::Empty};
    if (bytes.size() > kMaxUploadBytes) return Refusal{"the file is over 256 KB", RefusalReason::TooLarge};
    if (bytes.find('\0') != std::string_view::npos) {
        return Refusal{"the file is not text", RefusalReason::NotText};
    }
    if (kind == Kind::Tournament) {
        // least 4 with keys 1 to 4 means each of the six groups must name four distinct teams.
        const auto teams = groupTeams(IniText(bytes), kTournamentGroups, 1, 4, 4);
        if (!teams) {
            return Refusal{"not a tournament file: its six groups do not have four teams each",
                           RefusalReason::NotTournament};
        }
        if (!sameCompetition(*teams, published)) {
            return Refusal{"its groups do not have the published file's teams",
                           RefusalReason::OtherTournament};
        }
        // Predictions are read through the same computed view and walk as the real matches, so
        // their keys line up with the published ones.
        return predictionsOf(tournamentMatches(site::ComputeTournament(bytes)));
    }
    // A qualifiers file needs at least two distinct teams in each of the nine groups.
    const auto teams = groupTeams(IniText(bytes), kQualifierGroups, 0, kQualifierTeams, 2);
    if (!teams) {
        return Refusal{"not a qualifiers file: it does not have the teams of the nine groups",
                       RefusalReason::NotQualifiers};
    }
    if (!sameCompetition(*teams, published)) {
        return Refusal{"its groups do not have the published qualifiers file's teams",
                       RefusalReason::OtherQualifiers};
    }
    // Predictions need no kick-off times, so none are looked up.
    return predictionsOf(qualifierMatches(bytes, false));
}

}  // namespace contest
