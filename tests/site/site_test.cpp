// The real zenkor-site process on 127.0.0.1: the program's online update and pictures against it, its
// pages and errors, publishing, and a real browser's view of it.
#include <arpa/inet.h>
#include <gd.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "online/online.h"
#include "platform/background.h"
#include "platform/control.h"
#include "platform/ini.h"
#include "platform/opener.h"
#include "platform/text.h"
#include "tests/site/site_process.h"
#include "tests/support/fakes.h"

namespace site_testing {
namespace {

namespace fs = std::filesystem;

// The edition the site publishes on its first start. The tests compare what the site and the
// program end up holding with it byte for byte.
const fs::path kPublishedSource = fs::path(ZENKOR_DATA_DIR) / "site" / "Zenkor2024.ini";
// An edition shipped with the program. Publishing it replaces the real results, so the home page
// loses its champion line.
const fs::path kShippedEdition = fs::path(ZENKOR_DATA_DIR) / "Zenkor2024.ini";

// The real 2024 group tables in their final order.
const std::array<std::array<const char*, 4>, 6> kRealTables = {{
    {"Allemagne", "Suisse", "Hongrie", "Écosse"},
    {"Espagne", "Italie", "Croatie", "Albanie"},
    {"Angleterre", "Danemark", "Slovénie", "Serbie"},
    {"Autriche", "France", "Pays-Bas", "Pologne"},
    {"Roumanie", "Belgique", "Slovaquie", "Ukraine"},
    {"Portugal", "Turquie", "Géorgie", "République tchèque"},
}};

// An unreadable file compares as the text "<missing>", so an equality check fails with a readable
// value instead of throwing.
std::string fileBytes(const fs::path& file) {
    return platform::ReadFileBytes(file).value_or("<missing>");
}

// Width and height of a GIF or JPEG as libgd decodes it; {0, 0} when it does not.
std::pair<int, int> pictureSize(const std::string& bytes, bool gif) {
    void* data = const_cast<char*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    gdImagePtr im = gif ? gdImageCreateFromGifPtr(size, data) : gdImageCreateFromJpegPtr(size, data);
    // A failed decode gives {0, 0}, which no expected size matches.
    if (!im) return {0, 0};
    std::pair<int, int> wh{gdImageSX(im), gdImageSY(im)};
    gdImageDestroy(im);
    return wh;
}

// Each test gets a fresh sandbox and a site on its own data folder, started before the test body
// runs. site is declared after box, so it is built after it and destroyed before it.
class SiteTest : public ::testing::Test {
  protected:
    SiteTest() : site(box.folder() / "site-data") {
        // Errors the program reports are collected here, and each one becomes a test failure at
        // the end instead of being printed.
        platform::SetErrorSink([this](const std::string& e) { errors.push_back(e); });
        // The program's online requests go to this site's host and port.
        platform::SetSiteHost(site.host());
        // Opening a link does nothing, so no browser starts during the tests.
        platform::SetOpener([](const std::string&) {});
    }
    ~SiteTest() override {
        // ADD_FAILURE in the destructor still fails the test that just ran.
        for (const std::string& e : errors) ADD_FAILURE() << e;
        // The update confirmation and the window are released first, while this fixture's hooks
        // are still in place.
        zenkor::ReleaseUpdateConfirmation();
        window.reset();
        // The hooks go back to their defaults: errors to stderr, and no opener.
        platform::SetErrorSink([](const std::string& e) { std::fprintf(stderr, "Zenkor: %s\n", e.c_str()); });
        platform::SetSiteHost("www.valmirade.example");
        platform::SetOpener(nullptr);
    }

    // The window is built only when a test calls this, after any files it needs have been copied
    // into the sandbox.
    zenkor::Zenkor& start() {
        window = std::make_unique<zenkor::Zenkor>();
        window->show();
        return *window;
    }
    // A new client for each request, so each call uses a fresh connection.
    httplib::Result get(const std::string& path) {
        httplib::Client client("127.0.0.1", site.port());
        return client.Get(path);
    }

    testing_support::Sandbox box;
    SiteProcess site;
    std::vector<std::string> errors;
    std::unique_ptr<zenkor::Zenkor> window;
};

TEST_F(SiteTest, TheUpdateBringsThePublishedRealResultsAndThePicturesIntoTheWindow) {
    box.copyDataFile("Zenkor2024.ini");
    box.copyDataFile("langFr.txt");
    zenkor::Zenkor& w = start();
    // Before the update the podium is empty.
    ASSERT_EQ(w("pod", 1).Caption(), "");
    w("Image14").setVisible(true);

    // The click opens a confirmation, reached through CurrentUpdateConfirmation. Its Command1
    // accepts it and starts the update.
    w("Command8").raiseClick();
    zenkor::FREC* frec = zenkor::CurrentUpdateConfirmation();
    ASSERT_NE(frec, nullptr);
    (*frec)("Command1").raiseClick();
    ASSERT_TRUE(platform::WaitForBackgroundTasks());  // the download, the reload, then the pictures

    // front() is evaluated only in the failure message, that is, only when messages is not empty.
    EXPECT_TRUE(box.dialogs->messages.empty()) << box.dialogs->messages.front().text;
    EXPECT_TRUE(w.MISAJOUR);
    // The site published the real results on its first start; the program took them byte for byte.
    EXPECT_EQ(fileBytes(site.data() / "Zenkor2024.ini"), fileBytes(kPublishedSource));
    EXPECT_EQ(fileBytes(box.folder() / "Zenkor2024.ini"), fileBytes(kPublishedSource));
    // For each group and row, teamPlace gives the team's final place from 1 to 4, and the row's
    // name must be the one at that place in kRealTables. For example, a team of the first group
    // placed 2 must read "Suisse".
    for (int g = 0; g < 6; ++g) {
        for (int i = 1; i <= 4; ++i) {
            const std::string team = w(zenkor::Zenkor::groupName(g), i).Text();
            const int place = w.teamPlace(g, i);
            EXPECT_EQ(team, kRealTables[static_cast<size_t>(g)][static_cast<size_t>(place - 1)])
                << "group " << zenkor::Zenkor::groupName(g) << " place " << place;
        }
    }
    EXPECT_EQ(w("Huit", 0).Text(), "Portugal");
    EXPECT_EQ(w("Huit", 1).Text(), "Slovénie");
    EXPECT_EQ(w("FIN", 0).Text(), "Espagne");
    EXPECT_EQ(w("FIN", 1).Text(), "Angleterre");
    EXPECT_EQ(w("pod", 1).Caption(), "Espagne");
    EXPECT_EQ(w("pod", 2).Caption(), "Angleterre");
    // The two teams sharing the third step are joined by CR LF.
    EXPECT_EQ(w("pod", 3).Caption(), "France\r\nPays-Bas");
    EXPECT_NE(w("Label10").Caption().find("l'Espagne est championne d'Europe"), std::string::npos);

    // The pictures the site drew came with the update and show in their boxes.
    const std::string leaders = fileBytes(box.folder() / "imgtmp.gif");
    // 160 by 15 is the size of the leaders picture. The contest test checks the same size on the
    // site's own GIF.
    EXPECT_EQ(pictureSize(leaders, true), std::make_pair(160, 15));
    EXPECT_EQ(pictureSize(fileBytes(box.folder() / "imgtmpelim.gif"), true), std::make_pair(160, 15));
    ASSERT_FALSE(w("Image13").Picture().empty());
    EXPECT_EQ(fileBytes(w("Image13").Picture()), leaders);
    // Image14 shows the same file as Image13, and Image21 the same as Image20.
    EXPECT_EQ(w("Image14").Picture(), w("Image13").Picture());
    EXPECT_FALSE(w("Image20").Picture().empty());
    EXPECT_EQ(w("Image21").Picture(), w("Image20").Picture());

    // The banner loads in its own background task, hence the second wait before its picture is
    // checked.
    zenkor::ChargeBanniere(w);
    ASSERT_TRUE(platform::WaitForBackgroundTasks());
    ASSERT_FALSE(w("Image6").Picture().empty());
    EXPECT_EQ(pictureSize(fileBytes(w("Image6").Picture()), false), std::make_pair(433, 120));
}

TEST_F(SiteTest, PagesShowThePublishedTournamentInFrenchWithEveryValueEscaped) {
    auto home = get("/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->status, 200);
    EXPECT_EQ(home->get_header_value("Content-Type"), "text/html; charset=utf-8");
    // Each string exactly as the page must carry it. The remark's apostrophe must appear escaped
    // as &#x27;.
    for (const char* shown :
         {"<html lang=\"fr\">", "Champion : Espagne", "Finaliste : Angleterre", "Groupe F", "2. Danemark",
          "République tchèque", "Huitièmes de finale", "(5 t.a.b.)", "href=\"/zenkor.php\"",
          "href=\"/contacter.php?sub=Site\"", "Concours de pronostics", "l&#x27;Espagne est championne"}) {
        EXPECT_NE(home->body.find(shown), std::string::npos) << shown;
    }
    auto program = get("/zenkor.php");
    ASSERT_TRUE(program);
    EXPECT_NE(program->body.find("<title>Zenkor 1.0"), std::string::npos);
    EXPECT_NE(program->body.find("make run"), std::string::npos);

    // The sub value decodes to a quote, a > and a script tag. It must come back only as an escaped
    // attribute value, and no literal <script> may appear anywhere in the page.
    auto contact = get("/contacter.php?sub=Zenkor%20V1.0%22%3E%3Cscript%3Ealert(1)%3C/script%3E");
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->status, 200);
    EXPECT_NE(contact->body.find("value=\"Zenkor V1.0&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\""),
              std::string::npos);
    EXPECT_EQ(contact->body.find("<script>"), std::string::npos);

    // The stylesheet carries its own type and charset and holds a media query.
    auto css = get("/style.css");
    ASSERT_TRUE(css);
    EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
    EXPECT_NE(css->body.find("@media"), std::string::npos);
}

TEST_F(SiteTest, ErrorsGetAPageOfTheSiteAndNoDetail) {
    auto missing = get("/nulle-part.php");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_NE(missing->body.find("Cette page n&#x27;existe pas."), std::string::npos);
    EXPECT_NE(missing->body.find("/style.css"), std::string::npos);
    // A path that climbs above the root must give an error status, and nothing of the system's
    // password file may appear in the body.
    auto escaping = get("/../../etc/passwd");
    ASSERT_TRUE(escaping);
    EXPECT_GE(escaping->status, 400);
    EXPECT_EQ(escaping->body.find("root:"), std::string::npos);

    httplib::Client client("127.0.0.1", site.port());
    // A message made only of spaces (+ decodes to a space) is refused with 400. The name that was
    // typed is kept in the form.
    auto empty = client.Post("/contacter.php", "sujet=Zenkor+V1.0&nom=Ana&message=+++",
                             "application/x-www-form-urlencoded");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 400);
    EXPECT_NE(empty->body.find("Écrivez un message"), std::string::npos);
    EXPECT_NE(empty->body.find("value=\"Ana\""), std::string::npos);

    // 300 KiB against the 256 Ko limit the page names. There must be no EXCEPTION_WHAT header,
    // which httplib adds when a handler throws.
    auto huge = client.Post("/contacter.php", std::string(300 * 1024, 'x'), "application/octet-stream");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    EXPECT_NE(huge->body.find("256 Ko"), std::string::npos);
    EXPECT_FALSE(huge->has_header("EXCEPTION_WHAT"));
    // In chunks, whose length nobody says beforehand: the same limit, counted as they come.
    auto chunked = client.Post(
        "/contacter.php",
        [](size_t offset, httplib::DataSink& sink) {
            // The provider gets the number of bytes sent so far: "message=" first, then 16384-byte
            // pieces. The first offset at or past 266240 is 8 + 17 × 16384 = 278536, where the
            // comma expression calls done() and yields true.
            const std::string piece = offset == 0 ? "message=" : std::string(16 * 1024, 'x');
            if (offset >= 260 * 1024) return sink.done(), true;
            return sink.write(piece.data(), piece.size());
        },
        "application/x-www-form-urlencoded");
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 413);

    // An unsupported method gets 405, and Allow lists the methods the page takes.
    auto removal = client.Delete("/contacter.php");
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->status, 405);
    EXPECT_EQ(removal->get_header_value("Allow"), "GET, HEAD, POST");
    // An encoded NUL must not cut the path down to the edition file: the answer is 400 or 404, and
    // no section of the file appears in the body.
    auto cut = get("/Zenkor2024.ini%00.txt");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->status == 400 || cut->status == 404) << cut->status;
    EXPECT_EQ(cut->body.find("[EquipA]"), std::string::npos);

    // A link never carries what a query brought along, and no other site frames a page.
    const std::string junk(20000, 'j');
    // 20000 junk characters in an unknown parameter. The page's links keep only sub and add
    // lang=en, with the & escaped as &amp;.
    auto page = get("/contacter.php?sub=Zenkor&x=" + junk);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body.find("jjjj"), std::string::npos);
    EXPECT_NE(page->body.find("?sub=Zenkor&amp;lang=en"), std::string::npos);
    auto file = get("/Zenkor2024.ini");
    ASSERT_TRUE(file);
    // The same three headers must be on a page and on a static file alike.
    for (const httplib::Response* r : {&*page, &*file}) {
        EXPECT_EQ(r->get_header_value("X-Content-Type-Options"), "nosniff");
        EXPECT_EQ(r->get_header_value("Content-Security-Policy"), "frame-ancestors 'none'");
        EXPECT_EQ(r->get_header_value("Referrer-Policy"), "same-origin");
    }
}

// The port is the site's own: a second site started on it stops at once, and the first serves on.
TEST_F(SiteTest, ASecondSiteOnTheSamePortFailsToStartAndTheFirstServesOn) {
    // A second process on site.host(), whose port is taken, must exit with 1 and name that port.
    std::string output;
    EXPECT_EQ(
        SiteProcess::Run({"--data", (box.folder() / "second").string(), "--listen", site.host()}, &output),
        1);
    EXPECT_NE(output.find("port " + std::to_string(site.port()) + " is already in use"), std::string::npos)
        << output;
    httplib::Client client("127.0.0.1", site.port());
    // 32 requests on one client afterwards show that the first site still serves.
    for (int i = 0; i < 32; ++i) {
        auto r = client.Get("/Zenkor2024.ini");
        ASSERT_TRUE(r && r->status == 200) << i;
    }
}

TEST_F(SiteTest, PublishingChecksTheFileKeepsThePreviousAndTheSiteServesTheNewOne) {
    const std::string data = site.data().string();
    const std::string first = fileBytes(site.data() / "Zenkor2024.ini");
    // A file holding one team twice and nothing else is refused with exit 1, and so is an absent
    // file. Neither one touches the published file or leaves a .bak.
    box.writeFile("garbage.ini", "[EquipA]\r\n1=Allemagne\r\n2=Allemagne\r\n");
    std::string output;
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "garbage.ini").string()}, &output),
              1);
    EXPECT_NE(output.find("not published"), std::string::npos) << output;
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "absent.ini").string()}, &output),
              1);
    EXPECT_EQ(fileBytes(site.data() / "Zenkor2024.ini"), first);
    EXPECT_FALSE(fs::exists(site.data() / "Zenkor2024.ini.bak"));

    // A good publish keeps the previous file as .bak and is served at once, with no restart. The
    // shipped edition has no champion, so the home page shows its welcome instead.
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", kShippedEdition.string()}, &output), 0) << output;
    EXPECT_EQ(fileBytes(site.data() / "Zenkor2024.ini.bak"), first);
    auto served = get("/Zenkor2024.ini");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, fileBytes(kShippedEdition));
    auto home = get("/");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->body.find("Champion :"), std::string::npos);
    EXPECT_NE(home->body.find("Bienvenue"), std::string::npos);

    // --data with no value is a usage error, exit 2.
    EXPECT_EQ(SiteProcess::Run({"--data"}, &output), 2);
    EXPECT_NE(output.find("usage: zenkor-site"), std::string::npos);
}

TEST_F(SiteTest, PublishRefusesAScoreItCannotReadAndAHugeFileAndTakesTheProgramsUtf8Copy) {
    const std::string data = site.data().string();
    const std::string published = fileBytes(site.data() / "Zenkor2024.ini");
    std::string output;
    // The final's BUTFIN score is set to a word, written in CP1252, and the refusal must name the
    // match and the score.
    box.writeFile("deux.ini",
                  platform::IniAssign(published, "BUTFIN", "0", "deux", platform::IniEncoding::Cp1252));
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "deux.ini").string()}, &output),
              1);
    EXPECT_NE(output.find("the final Espagne - Angleterre has the score \"deux\""), std::string::npos)
        << output;
    EXPECT_TRUE(fileBytes(site.data() / "Zenkor2024.ini") == published) << "the published file changed";

    // A file the program would not take as an update: the marks of its drawings of lots are missing.
    box.writeFile("nomarks.ini",
                  published.substr(0, published.find("[TSA]")) + published.substr(published.find("[Match]")));
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "nomarks.ini").string()}, &output),
              1);
    EXPECT_NE(output.find("lacks [TSA] 1"), std::string::npos) << output;
    EXPECT_TRUE(fileBytes(site.data() / "Zenkor2024.ini") == published) << "the published file changed";

    // Refused before more than its limit is read: quickly, and in little memory.
    const fs::path huge = box.folder() / "huge.ini";
    box.writeFile("huge.ini", published);
    // The file is stretched to 600 MiB with zeros after its real content, and it must be refused
    // within a second.
    fs::resize_file(huge, 600ull << 20);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", huge.string()}, &output), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_NE(output.find("larger than 256 KB"), std::string::npos) << output;
    // RUSAGE_CHILDREN reports the largest resident size among all the children waited for so far,
    // in KiB on Linux, so every earlier Run counts too. The 128 MiB bound is far below the 600 MiB
    // a whole read would take.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 128 * 1024) << "KiB";
    fs::remove(huge);
    EXPECT_TRUE(fileBytes(site.data() / "Zenkor2024.ini") == published) << "the published file changed";

    // The program saves a file it read as UTF-8 so: the same teams, accents and all.
    const std::string utf8 = platform::Cp1252ToUtf8(published);
    // The conversion must change the bytes, through the accents, or the check would prove nothing.
    ASSERT_NE(utf8, published);
    box.writeFile("utf8.ini", utf8);
    EXPECT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "utf8.ini").string()}, &output), 0)
        << output;
    // A UTF-8 file is published byte for byte, not converted back.
    EXPECT_TRUE(fileBytes(site.data() / "Zenkor2024.ini") == utf8) << "not published";
}

// An edition file of about 200 KB: the published one with a long remark of letter.
std::string largeEdition(char letter) {
    // Adds 2000 lines of the form "i=" + 100 letters + CR LF: 10 × 104 + 90 × 105 + 900 × 106 +
    // 1000 × 107 = 212890 bytes. The two editions differ only in the letter, so they have the same
    // length.
    std::string bytes = fileBytes(kPublishedSource) + "[Remarques]\r\n";
    for (int i = 0; i < 2000; ++i) bytes += std::to_string(i) + "=" + std::string(100, letter) + "\r\n";
    return bytes;
}

// The bodies of the responses in text, each by its Content-Length.
std::vector<std::string> bodiesOf(const std::string& text) {
    std::vector<std::string> bodies;
    for (size_t at = 0;;) {
        const size_t end = text.find("\r\n\r\n", at);
        const size_t length = text.find("Content-Length: ", at);
        // Stops at the first answer whose headers or body are incomplete. A Content-Length found
        // past the blank line belongs to a later answer and stops the loop too.
        if (end == std::string::npos || length == std::string::npos || length > end) return bodies;
        const size_t size = std::stoul(text.substr(length + 16));
        if (text.size() < end + 4 + size) return bodies;
        bodies.push_back(text.substr(end + 4, size));
        // The next answer starts right after this body.
        at = end + 4 + size;
    }
}

TEST_F(SiteTest, APublishDuringASlowDownloadLeavesTheDownloadWhole) {
    const std::string data = site.data().string();
    box.writeFile("first.ini", largeEdition('a'));
    box.writeFile("second.ini", largeEdition('b'));
    ASSERT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "first.ini").string()}), 0);
    ASSERT_TRUE(get("/Zenkor2024.ini"));

    // A client with a small window asks for the file many times over and reads nothing for now: the site
    // is left in the middle of sending it.
    const int slow = socket(AF_INET, SOCK_STREAM, 0);
    // The small receive buffer is set before connect, so the window offered is small and the
    // site's sends stall after a few KB.
    const int window = 4096;
    setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(site.port()));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    std::string requests;
    constexpr int kAsked = 30;
    // 30 requests pipelined in a single write on one connection.
    for (int i = 0; i < kAsked; ++i) requests += "GET /Zenkor2024.ini HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(send(slow, requests.data(), requests.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(requests.size()));
    // Gives the site time to start the first answer and block on the full window.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // Publish while that answer is stuck halfway through. A fresh client gets the second file at
    // once.
    ASSERT_EQ(SiteProcess::Run({"--data", data, "publish", (box.folder() / "second.ini").string()}), 0);
    auto now = get("/Zenkor2024.ini");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->body, largeEdition('b'));

    // Read at a better pace now (the window scale was fixed at the connect: up to 64 KB).
    const int wider = 1 << 20;
    setsockopt(slow, SOL_SOCKET, SO_RCVBUF, &wider, sizeof wider);
    std::string received;
    // A 10 s receive timeout ends the loop if the answers stop coming.
    timeval wait{10, 0};
    setsockopt(slow, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[65536];
    while (bodiesOf(received).size() < kAsked) {
        const ssize_t n = recv(slow, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        received.append(buffer, static_cast<size_t>(n));
    }
    close(slow);
    // Each answer is one of the two files, whole: the first as long as it was being sent.
    const std::vector<std::string> bodies = bodiesOf(received);
    ASSERT_EQ(bodies.size(), static_cast<size_t>(kAsked));
    // The answer begun before the publish must be the first file whole. Later answers may be
    // either file, but never a mix.
    EXPECT_EQ(bodies.front(), largeEdition('a'));
    for (const std::string& body : bodies)
        EXPECT_TRUE(body == largeEdition('a') || body == largeEdition('b')) << body.substr(body.size() - 200);
    EXPECT_TRUE(site.running());
    // 0 means the site exited cleanly on SIGTERM.
    EXPECT_EQ(site.Stop(), 0);
}

// A player of the contest, as the program's send button and a browser make one: registers from the
// address, keeps the session cookie, hands in a file through the page's form.
class Player {
  public:
    // Registers with a GET carrying mdp and pseudo. The 303's Set-Cookie is cut at the first ';',
    // keeping only name=value for later requests.
    Player(const SiteProcess& site, const std::string& pseudonym) : client_("127.0.0.1", site.port()) {
        auto r = client_.Get(std::string(kContestPage) + "?mdp=secret&pseudo=" + pseudonym);
        EXPECT_TRUE(r && r->status == 303) << pseudonym;
        if (r && r->has_header("Set-Cookie")) {
            const std::string c = r->get_header_value("Set-Cookie");
            cookie_ = {{"Cookie", c.substr(0, c.find(';'))}};
        }
    }
    // Reads the csrf token from the page fetched with the cookie and sends it back with the file
    // as multipart, as the page's form would. 303 means the file was taken.
    void handIn(const std::string& bytes) {
        auto page = client_.Get(kContestPage, cookie_);
        ASSERT_TRUE(page);
        static const std::regex kToken(R"re(name="csrf" value="([^"]+)")re");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(page->body, m, kToken));
        const httplib::MultipartFormDataItems form{
            {"csrf", m[1].str(), "", ""}, {"fichier", bytes, "Zenkor2024.ini", "application/octet-stream"}};
        auto sent = client_.Post(kContestPage, cookie_, form);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->status, 303);
    }

  private:
    static constexpr const char* kContestPage = "/expZenkor2024.php";
    httplib::Client client_;
    httplib::Headers cookie_;
};

// The contest's leaders reach the home page and the pictures; a real browser (headless Chromium) shoots
// the home page and the ranking into build/artifacts/ for a person to look at.
TEST(SiteContestTest, TheLeadersShowOnTheHomePageInThePicturesAndInABrowser) {
    testing_support::Sandbox box;
    // The site's clock on 1 June 2024, before the first kick-off: every prediction counts.
    SiteProcess site(box.folder() / "site-data", {"--clock", "1717200000"});
    httplib::Client client("127.0.0.1", site.port());
    // The leaders picture before any entry, to show later that it changes.
    auto before = client.Get("/imzenkor.php");
    ASSERT_TRUE(before);

    const std::string real = fileBytes(kPublishedSource);
    // Each Player is a temporary that registers and hands in at once.
    Player(site, "Zidane98").handIn(real);  // a perfect prediction
    std::string close = real;
    // ButA 0 set to 2 makes the second entry worse than the exact one, so it must rank below it.
    close = platform::IniAssign(close, "ButA", "0", "2", platform::IniEncoding::Cp1252);
    Player(site, "Ana").handIn(close);

    auto home = client.Get("/");
    ASSERT_TRUE(home);
    // The exact prediction's pseudonym must come before the other player's table cell on the home
    // page.
    const size_t first = home->body.find("Zidane98"), second = home->body.find("Ana</td>");
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    auto leaders = client.Get("/imzenkor.php");
    ASSERT_TRUE(leaders);
    EXPECT_EQ(leaders->get_header_value("Content-Type"), "image/gif");
    EXPECT_EQ(pictureSize(leaders->body, true), std::make_pair(160, 15));
    EXPECT_NE(leaders->body, before->body);

    fs::create_directories(ZENKOR_ARTIFACTS_DIR);
    const struct {
        const char* path;
        const char* file;
    } shots[] = {
        {"/", "site-home.png"}, {"/classement.php", "site-ranking.png"}, {"/zenkor.php", "site-program.png"}};
    for (const auto& shot : shots) {
        const fs::path png = fs::path(ZENKOR_ARTIFACTS_DIR) / shot.file;
        std::string output;
        const int status = Screenshot("http://" + site.host() + shot.path, png, 1280, 1600,
                                      box.folder() / ("chromium-" + std::string(shot.file)), &output);
        EXPECT_EQ(status, 0) << output;
        ASSERT_TRUE(fs::exists(png)) << output;
        // More than 20000 bytes is a rough sign that the page rendered, not a blank shot.
        EXPECT_GT(fs::file_size(png), 20000u) << shot.path;
    }
}

TEST_F(SiteTest, AContactMessageIsStoredAndThankedOnce) {
    httplib::Client client("127.0.0.1", site.port());
    // The name holds markup, to show it is stored as typed.
    const httplib::Params form{{"sujet", "Zenkor V1.0"},
                               {"nom", "Léa <b>"},
                               {"email", "lea@example.org"},
                               {"message", "Bravo pour le programme !"}};
    auto sent = client.Post("/contacter.php", form);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 303);
    // The post redirects to the thanks page, so reloading that page does not send the message
    // again.
    EXPECT_EQ(sent->get_header_value("Location"), "/contacter.php?envoye=1");
    auto thanks = client.Get("/contacter.php?envoye=1");
    ASSERT_TRUE(thanks);
    EXPECT_NE(thanks->body.find("Merci, votre message est envoyé."), std::string::npos);

    sqlite3* db = nullptr;
    // The site's database is opened read-only, so the test cannot change what it checks.
    ASSERT_EQ(sqlite3_open_v2((site.data() / "contest.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT subject, name, message, address FROM contact_messages", -1, &st,
                                 nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        // Each row becomes its four columns joined with '|'. The address column must be the
        // loopback client.
        for (int c = 0; c < 4; ++c)
            row += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c))) + "|";
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows, std::vector<std::string>{"Zenkor V1.0|Léa <b>|Bravo pour le programme !|127.0.0.1|"});
}

}  // namespace
}  // namespace site_testing
