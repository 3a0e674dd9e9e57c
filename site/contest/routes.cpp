#include "site/contest/routes.h"

#include "site/contest/route_parts.h"
#include "site/http.h"

namespace contest {

void RegisterContestRoutes(site::Routes& server, Contest& contest) {
    // The server's own payload limit (256 KB) turns away larger requests before they reach these routes.
    for (Kind kind : {Kind::Tournament, Kind::Qualifiers}) {
        const ContestPages& p = PagesOf(kind);
        Contest* c = &contest;
        const auto page = [c, &p](ContestPage fn) {
            return
                [c, &p, fn](const site::Request& req, site::Response& res) { Answer(fn, *c, p, req, res); };
        };
        // Logins hash a password and uploads write the database: on a worker of their own. The page
        // itself only reads, and is served at once whatever crowd waits for the workers.
        server.Get(p.page, page(ContestGet), [](const site::Request& req) {
            return req.HasParam("mdp") || req.HasParam("pseudo") ? site::Pace::Slow : site::Pace::Quick;
        });
        server.Post(p.page, page(ContestPost), site::Pace::Slow);
        server.Get(p.ranking, page(RankingPage));
        server.Get(p.player, page(PlayerPage));
        server.Get(p.match, page(MatchPage));
    }
}

}  // namespace contest
