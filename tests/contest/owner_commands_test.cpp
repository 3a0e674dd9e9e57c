// The owner's commands on the data folder of a real zenkor-site, while it serves it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/ini.h"
#include "site/contest/contest.h"
#include "tests/site/site_process.h"
#include "tests/support/fakes.h"

namespace {

namespace fs = std::filesystem;
using site_testing::SiteProcess;

// Clock value for the whole file: the Contest is driven with it, and the site process gets it
// through --clock, so both see the same moment.
constexpr std::int64_t kBeforeTournament = 1717200000;

// A data folder with the real results published, and the contest's options on it.
contest::ContestOptions contestIn(const fs::path& data) {
    // Builds a data folder holding a copy of the shipped results file and returns contest options
    // on it. The hash limits are at their minimum so that each login's password hashing stays fast
    // in tests.
    fs::create_directories(data);
    const auto file = platform::ReadFileBytes(fs::path(ZENKOR_DATA_DIR) / "site/Zenkor2024.ini");
    EXPECT_TRUE(file && platform::WriteFileAtomically(data / "Zenkor2024.ini", *file));
    contest::ContestOptions options;
    options.dataFolder = data;
    options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
    options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
    return options;
}

// A contact message with raw control bytes, terminal sequences, invisible and private code points
// is stored through the library, then printed by the site's "messages" command.
TEST(OwnerCommands, MessagesShowAVisitorsControlCharactersAsEscapesAndKeepTheLines) {
    testing_support::Sandbox box;
    const fs::path data = box.folder() / "site-data";
    {
        // The Contest lives only in this block, so it is gone before the separate process reads
        // the same folder.
        contest::Contest c(contestIn(data));
        c.StoreContactMessage({"Titre\x1b]0;owned\x07", "Nom\rFaux", "a@b.example\n",
                               "Ligne 1\r\nLigne 2\x1b[2J\x9b \xc2\x9b\xe2\x80\xae fin\x7f\r\n"
                               "Zéro\u200djoint, c\u00adoupé, \U000e0041\U000e007f\ue000\U000e0000 fin",
                               "192.0.2.1"},
                              kBeforeTournament);
    }
    std::string output;
    // Exit code 0 is required; the command's whole output is kept for the checks below and for the
    // failure message.
    ASSERT_EQ(SiteProcess::Run({"--data", data.string(), "messages"}, &output), 0) << output;
    // Every byte must be a newline or printable ASCII (at least 0x20, not 0x7f). Bytes from 0x80
    // up pass, so UTF-8 text such as "é" is still allowed through.
    for (size_t i = 0; i < output.size(); ++i) {
        const auto c = static_cast<unsigned char>(output[i]);
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << "byte " << static_cast<int>(c) << " at " << i;
    }
    // The raw multi-byte sequences of the input must not reach the output in any form other than
    // their escapes.
    EXPECT_EQ(output.find("\xc2\x9b"), std::string::npos);
    EXPECT_EQ(output.find("\xe2\x80\xae"), std::string::npos);
    EXPECT_NE(output.find("Subject: Titre\\x1b]0;owned\\x07\n"), std::string::npos) << output;
    // A lone carriage return in a one-line field becomes \x0d, while a CRLF in the body below
    // becomes a plain newline, so the body keeps its lines.
    EXPECT_NE(output.find("Name: Nom\\x0dFaux\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Ligne 1\nLigne 2\\x1b[2J\\x9b \\x9b\\u202e fin\\x7f\n"), std::string::npos)
        << output;
    // Joiners, soft hyphens, tags, private and unassigned code points: by their Unicode category.
    EXPECT_NE(output.find("Zéro\\u200djoint, c\\xadoupé, \\U000e0041\\U000e007f\\ue000\\U000e0000 fin\n"),
              std::string::npos)
        << output;
}

// Two players register (a first Login with a new pseudonym registers) and hand in the same file.
// Then the site serves the folder while the owner's command removes one of them from outside.
TEST(OwnerCommands, RemovePlayerTakesThePlayerOutOfTheRankingOfTheRunningSite) {
    testing_support::Sandbox box;
    const fs::path data = box.folder() / "site-data";
    const std::string file =
        platform::ReadFileBytes(fs::path(ZENKOR_DATA_DIR) / "site/Zenkor2024.ini").value_or("");
    {
        contest::Contest c(contestIn(data));
        for (const char* name : {"Spammeur", "Honnete"}) {
            const auto login = c.Login(name, "pw", "192.0.2.1", kBeforeTournament);
            const auto session = c.Session(login.token, kBeforeTournament);
            ASSERT_TRUE(session);
            ASSERT_TRUE(c.Upload(session->playerId, contest::Kind::Tournament, "Zenkor2024.ini", file,
                                 "192.0.2.1", kBeforeTournament)
                            .ok);
        }
    }
    // Started only after the Contest above is destroyed; the clock keeps the site on the same
    // moment as the uploads.
    SiteProcess site(data, {"--clock", std::to_string(kBeforeTournament)});
    httplib::Client client("127.0.0.1", site.port());
    // An empty string when the request fails, so the find checks below fail instead of crashing.
    const auto ranking = [&client] {
        const auto r = client.Get("/classement.php");
        return r ? r->body : std::string();
    };
    ASSERT_NE(ranking().find("Spammeur"), std::string::npos);

    std::string output;
    // The pseudonym is given in lower case; the command still finds the player and reports the
    // stored spelling and the number of files removed.
    ASSERT_EQ(SiteProcess::Run({"--data", data.string(), "remove-player", "spammeur"}, &output), 0) << output;
    EXPECT_NE(output.find("Removed Spammeur with 1 file\n"), std::string::npos) << output;
    // The running site drops the player within a second or two.
    std::string page = ranking();
    // Polls at most 50 times, 100 ms apart, so the running site has about five seconds to notice
    // the change.
    for (int i = 0; i < 50 && page.find("Spammeur") != std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        page = ranking();
    }
    EXPECT_EQ(page.find("Spammeur"), std::string::npos);
    EXPECT_NE(page.find("Honnete"), std::string::npos);
    const auto playerPage = client.Get("/joueur.php?pseudo=Spammeur");
    ASSERT_TRUE(playerPage);
    EXPECT_EQ(playerPage->status, 404);
    // A second removal finds no one and exits with 1.
    EXPECT_EQ(SiteProcess::Run({"--data", data.string(), "remove-player", "Spammeur"}, &output), 1);
    EXPECT_NE(output.find("no player is called Spammeur"), std::string::npos) << output;
}

}  // namespace
