// "Mise à jour": the confirmation window, the download of the author's edition file, the backup and its
// restore, the reload.
#include <sys/time.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include "app/edition_files.h"
#include "platform/ini.h"
#include "tests/online/online_support.h"
#include "tests/support/fan_edition.h"

namespace online_testing {
namespace {

using platform::kWhite;

// Command8's back colour while an update is still wanted; white once one has succeeded.
constexpr platform::Color kLightOrange = 8438015;

// Every test starts the update through Command8 and its confirmation window. TearDown releases
// that window through ReleaseUpdateConfirmation.
class UpdateTest : public OnlineTest {
  protected:
    // "Mise à jour", then the confirmation window's first button.
    void confirmUpdate(zenkor::Zenkor& w) {
        w("Command8").raiseClick();
        // The confirmation window exists only after the click. The ASSERT leaves just this helper,
        // and the test goes on.
        zenkor::FREC* frec = zenkor::CurrentUpdateConfirmation();
        ASSERT_NE(frec, nullptr);
        (*frec)("Command1").raiseClick();
        // Waits for the download, the file swap and the reload to finish before the caller checks
        // anything.
        settle();
    }
    // What must hold after any failed update.
    void expectNothingChanged(zenkor::Zenkor& w, const std::string& before) {
        EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), before);
        EXPECT_FALSE(exists("Zenkor2024.BU"));
        ASSERT_EQ(box.dialogs->messages.size(), 1u);
        EXPECT_EQ(box.dialogs->messages[0].text, "Erreur de connexion !");
        EXPECT_EQ(box.dialogs->messages[0].style, platform::vbInformation);
        EXPECT_EQ(box.dialogs->messages[0].title, "Valmirade 2024");
        // A failed update leaves MISAJOUR false and Command8 bold and light orange, still asking
        // for an update.
        EXPECT_FALSE(w.MISAJOUR);
        EXPECT_TRUE(w("Command8").FontBold());
        EXPECT_EQ(w("Command8").BackColor(), kLightOrange);
        // FirstUse is written only by a successful update.
        EXPECT_EQ(setting("FirstUse"), "<none>");
        // The pointer turns to the hourglass during the update and must be back to the default
        // after a failure too.
        EXPECT_EQ(platform::ScreenPointer(), platform::Pointer::Default);
        EXPECT_TRUE(zenkor::CurrentUpdateConfirmation()->unloaded());
    }
};

TEST_F(UpdateTest, TheConfirmationWindowShowsItsMessagesAndTheButtonCaption) {
    zenkor::Zenkor& w = start();
    EXPECT_TRUE(w("Command8").FontBold());
    EXPECT_EQ(w("Command8").BackColor(), kLightOrange);
    // The logo picture is set on the main window so its path can be seen copied into the
    // confirmation window's Image2.
    w("ImaRepLogo", 0).setPicture("/some/logo.png");
    w("Command8").raiseClick();
    zenkor::FREC* frec = zenkor::CurrentUpdateConfirmation();
    ASSERT_NE(frec, nullptr);
    EXPECT_TRUE(frec->isModal());
    EXPECT_EQ(frec->self().Caption(), "Mise à jour");
    // The captions come from the French text file written in SetUp: messages 16 and 17 for the
    // buttons, 5 and 4 for the two labels.
    EXPECT_EQ((*frec)("Command1").Caption(), "Oui");
    EXPECT_EQ((*frec)("Command2").Caption(), "Non");
    EXPECT_EQ((*frec)("Label1", 0).Caption(), "Mettre à jour le fichier 2024 ?");
    EXPECT_EQ((*frec)("Label1", 1).Caption(), "Toutes vos saisies seront remplacées.");
    EXPECT_EQ((*frec)("Image2").Picture(), "/some/logo.png");
}

TEST_F(UpdateTest, CancellingChangesNothingAndAsksTheSiteNothing) {
    zenkor::Zenkor& w = start();
    const std::string before = fileBytes(inFolder("Zenkor2024.ini"));
    w("Command8").raiseClick();
    (*zenkor::CurrentUpdateConfirmation())("Command2").raiseClick();
    EXPECT_TRUE(zenkor::CurrentUpdateConfirmation()->unloaded());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), before);
    EXPECT_TRUE(box.dialogs->messages.empty());
    EXPECT_FALSE(w.MISAJOUR);
}

TEST_F(UpdateTest, ASuccessfulUpdateReplacesReloadsAndRecomputesTheCurrentEdition) {
    server.answer("/Zenkor2024.ini", kServedEdition);
    zenkor::Zenkor& w = start();
    const std::string before = fileBytes(inFolder("Zenkor2024.ini"));
    namespace fs = std::filesystem;
    // Narrow permissions on the user's file show that the replacement keeps the mode of the file
    // it replaces.
    fs::permissions(inFolder("Zenkor2024.ini"), fs::perms::owner_read | fs::perms::owner_write);
    // Command3 is disabled and FChargee cleared so that the reload can be seen to restore both.
    w("Command3").setEnabled(false);
    w.FChargee = false;
    confirmUpdate(w);

    // Only the edition file is fetched, because Image14 is hidden after this start.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/Zenkor2024.ini"});
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), kServedEdition);
    // The user's own file stays as the backup; the new one keeps its mode.
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.BU")), before);
    EXPECT_EQ(fs::status(inFolder("Zenkor2024.ini")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(box.dialogs->messages.empty());
    // Reloaded: the author's teams and scores, news and link; recomputed: the winner leads group A.
    EXPECT_EQ(w("A", 1).Text(), "Allemagne");
    EXPECT_EQ(w("ButA", 0).Text(), "5");
    EXPECT_EQ(w("ButA", 2).Text(), "-");
    EXPECT_EQ(w.teamPlace(0, 1), 1);
    EXPECT_EQ(w.teamPlace(0, 2), 4);
    // Label10 shows the first Mess entry, and Lablien carries the second Lien entry as its tag.
    EXPECT_EQ(w("Label10").Caption(), "Résultats du 20 juin");
    EXPECT_EQ(w("Lablien").Tag(), "https://www.valmirade.example/resultats");
    EXPECT_TRUE(w.FChargee);
    EXPECT_TRUE(w.MISAJOUR);
    EXPECT_TRUE(w("Command3").Enabled());
    // After success FirstUse is "1" and Command8 loses its bold and light orange.
    EXPECT_EQ(setting("FirstUse"), "1");
    EXPECT_FALSE(w("Command8").FontBold());
    EXPECT_EQ(w("Command8").BackColor(), kWhite);
    EXPECT_EQ(platform::ScreenPointer(), platform::Pointer::Default);
    EXPECT_TRUE(zenkor::CurrentUpdateConfirmation()->unloaded());

    // "Sauve" after the update makes the send button available.
    EXPECT_FALSE(w("Command16").Enabled());
    // Command3 ("Sauve") after an update enables Command16, as a Shift click on the notice does,
    // and hides that notice.
    w("Command3").raiseClick();
    EXPECT_TRUE(w("Command16").Enabled());
    EXPECT_EQ(w("Shape9").FillColor(), 65280);
    EXPECT_FALSE(w("Label17", 6).Visible());
}

TEST_F(UpdateTest, AFailedUpdateRestoresTheEditionFileAndSaysSo) {
    // Junk that holds an edition section: a web page, and a header followed by 60 KB of binary.
    const std::string page =
        "<!DOCTYPE html>\n<html><head><title>Maintenance</title></head><body>\n[Mess]\n"
        "<p>Le site revient bient\xF4t.</p>\n</body></html>\n";
    std::string binary = "[Mess]\r\n0=Nouvelles\r\n";
    // 60 × 1024 = 61440 bytes follow the header, each (i × 131 + 7) mod 256: 7, 138, 13 for i = 0,
    // 1, 2.
    for (int i = 0; i < 60 * 1024; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
    struct Case {
        const char* what;
        Answer answer;
        bool serverDown;
    };
    // Every case, from a refused connection to a body that holds a section header, must leave the
    // file, the window and the settings as they were, with one connection message.
    const Case cases[] = {
        {"server down", {}, true},
        {"missing page", {404, "<html>Not found</html>"}, false},
        {"cut answer", {200, "[EquipA]\r\n1=Allem", Answer::Mode::Truncated}, false},
        {"silent server", {200, "", Answer::Mode::Silent}, false},
        {"not an edition file", {200, "<html><body>Connectez-vous au r\xE9seau</body></html>"}, false},
        {"redirect to a missing page", {302, "", Answer::Mode::Whole, "/ailleurs"}, false},
        {"a web page holding a section", {200, page}, false},
        {"a section followed by binary", {200, binary}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new window, and the messages are cleared so that expectNothingChanged
        // counts only this case's one.
        box.dialogs->messages.clear();
        if (c.serverDown) {
            // The closed host refuses the connection outright. Other cases point back at the test
            // server.
            platform::SetSiteHost(HttpServer::closedHost());
        } else {
            platform::SetSiteHost(server.host());
            server.answer("/Zenkor2024.ini", c.answer);
        }
        zenkor::Zenkor& w = start();
        const std::string before = fileBytes(inFolder("Zenkor2024.ini"));
        const std::string teamA1 = w("A", 1).Text();
        confirmUpdate(w);
        expectNothingChanged(w, before);
        EXPECT_EQ(w("A", 1).Text(), teamA1);
    }
}

// The site publishes only whole edition files: a short answer, however clean, is refused like junk and
// the fan's file and values stay; the whole file, with sections and keys of its own, replaces it.
TEST_F(UpdateTest, OnlyAWholeEditionFileReplacesTheFansFile) {
    const std::string fans = testing_support::FanEdition();
    const std::string& whole = kServedEdition;
    // Returns the text from the first occurrence of name up to the first occurrence of next, or to
    // the end when next is null. "[Lien]" to "[Mess]" gives the whole Lien section.
    const auto section = [&](const char* name, const char* next) {
        const size_t from = whole.find(name);
        return whole.substr(from, next ? whole.find(next) - from : std::string::npos);
    };
    // Each body is a clean part of the published file, or known sections with odd values, yet none
    // is a whole edition file.
    const struct {
        const char* what;
        std::string body;
    } shortAnswers[] = {
        {"only the version", "[CV]\r\n0=1.0\r\n"},
        {"the first half", whole.substr(0, whole.size() / 2)},
        {"the first 120 bytes", whole.substr(0, 120)},
        {"odd values in known sections",
         "[CV]\r\n0=9\r\n[ButA]\r\n0=??\r\n1=x\r\n[EquipB]\r\n1=\r\n[TSC]\r\n1=7\r\n"},
        {"only match and link sections", section("[Match]", nullptr) + section("[Lien]", "[Mess]")},
    };
    for (const auto& answer : shortAnswers) {
        SCOPED_TRACE(answer.what);
        box.dialogs->messages.clear();
        // The fan's file is written again before each start so that every case starts from the
        // same bytes.
        box.writeFile("Zenkor2024.ini", fans);
        server.answer("/Zenkor2024.ini", answer.body);
        zenkor::Zenkor& w = start();
        confirmUpdate(w);
        expectNothingChanged(w, fans);
        // The fan's values must all still be on display after the refused update.
        EXPECT_EQ(testing_support::FanValuesNotShown(w), std::vector<std::string>{});
    }

    // A whole file with an extra section and an extra EquipA key must still be taken byte for
    // byte.
    std::string more = whole;
    more.insert(more.find("[ButA]"), "[Extra]\r\nnote=du site\r\n");
    // Adding 8, the length of "[EquipA]", puts the new key line right after the section header.
    more.insert(more.find("[EquipA]") + 8, "\r\n9=Remplacant");
    box.dialogs->messages.clear();
    server.answer("/Zenkor2024.ini", more);
    zenkor::Zenkor& w = start();
    confirmUpdate(w);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), more);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.BU")), fans);
    EXPECT_EQ(w("ButA", 0).Text(), "5");
    EXPECT_EQ(w("B", 1).Text(), "Espagne");
}

// A download that the disk cannot hold is no connection error: the box gives its cause.
TEST_F(UpdateTest, AFullDiskIsToldAsTheUpdatesCause) {
    server.answer("/Zenkor2024.ini", kServedEdition);
    zenkor::Zenkor& w = start();
    const std::string before = fileBytes(inFolder("Zenkor2024.ini"));
    // Only the "write" step fails, with ENOSPC, and every other step succeeds. This gives a disk
    // full case the box must name instead of a connection error.
    platform::SetWriteFault(
        [](std::string_view step, const std::filesystem::path&) { return step == "write" ? ENOSPC : 0; });
    confirmUpdate(w);
    // Cleared at once so that no later write in the test or in TearDown meets the injected error.
    platform::SetWriteFault(nullptr);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "Le fichier Zenkor2024.ini n'a pas pu être enregistré.\nLe disque est plein."});
    EXPECT_EQ(box.dialogs->messages[0].title, "Valmirade 2024");
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), before);
    EXPECT_FALSE(exists("Zenkor2024.BU"));
    EXPECT_FALSE(w.MISAJOUR);
}

// A backup is never put over the current file, nor overwritten: the next update keeps the older one
// under its date.
TEST_F(UpdateTest, AnOlderBackupKeepsItsDateInItsNameAndNeverReplacesTheCurrentFile) {
    box.writeFile("Zenkor2024.BU", "[EquipA]\r\n1=Ancienne\r\n");
    std::tm june{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 20 June 2024 at 12:00 local time.
    // tm_isdst -1 lets mktime decide daylight saving.
    june.tm_year = 124;
    june.tm_mon = 5;
    june.tm_mday = 20;
    june.tm_hour = 12;
    june.tm_isdst = -1;
    const std::time_t then = std::mktime(&june);
    const timeval times[2] = {{then, 0}, {then, 0}};
    // Sets the access and modification times. The modification time is what the dated name is
    // built from below.
    ASSERT_EQ(::utimes(inFolder("Zenkor2024.BU").c_str(), times), 0);
    const std::string current = fileBytes(inFolder("Zenkor2024.ini"));

    // A failed update neither renames the old backup nor touches the current file.
    server.answer("/Zenkor2024.ini", Answer{404});
    zenkor::Zenkor& w = start();
    confirmUpdate(w);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), current);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.BU")), "[EquipA]\r\n1=Ancienne\r\n");

    server.answer("/Zenkor2024.ini", kServedEdition);
    confirmUpdate(w);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), kServedEdition);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.BU")), current);
    // The successful update moves the older backup aside under its modification time as
    // YYYYMMDD-HHMMSS: 20 June 2024 12:00:00 gives 20240620-120000.
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024-20240620-120000.BU")), "[EquipA]\r\n1=Ancienne\r\n");
    EXPECT_EQ(w("A", 1).Text(), "Allemagne");
}

// Start-up finds a backup without its edition file (a program killed by an older version in the middle
// of an update, a file deleted): it puts it back and says so.
TEST_F(UpdateTest, StartUpPutsBackABackupWhoseEditionFileIsMissing) {
    const std::string users = "[EquipA]\r\n1=Les miens\r\n";
    box.writeFile("Zenkor2024.BU", users);
    // A backup without its edition file is what start-up puts back, with one message naming the
    // backup.
    std::filesystem::remove(inFolder("Zenkor2024.ini"));
    zenkor::Zenkor& w = start();
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), users);
    EXPECT_EQ(w("A", 1).Text(), "Les miens");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("Zenkor2024.BU"), std::string::npos);
    EXPECT_EQ(box.dialogs->messages[0].title, "Valmirade 2024");

    // Once it is there, nothing more is said.
    start();
    EXPECT_EQ(messages().size(), 1u);

    // A backup that cannot be put back (a dangling link holds the name) is said too, with the reason.
    std::filesystem::remove(inFolder("Zenkor2024.ini"));
    // A dangling link holds the name, so the backup cannot be moved back. The message gives the
    // cause, and the backup's bytes stay.
    std::filesystem::create_symlink(inFolder("gone.ini"), inFolder("Zenkor2024.ini"));
    start();
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_NE(messages()[1].find("n'a pas pu être remise"), std::string::npos) << messages()[1];
    EXPECT_NE(messages()[1].find("Zenkor2024.ini existe déjà"), std::string::npos) << messages()[1];
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.BU")), users);
}

// A slow answer that keeps coming is waited for, under the progress window; Cancel during another one
// leaves everything as it was, without a message.
TEST_F(UpdateTest, ASlowAnswerIsWaitedForAndCancelLeavesEverythingAsItWas) {
    zenkor::Zenkor& w = start();
    const std::string before = fileBytes(inFolder("Zenkor2024.ini"));
    // The whole answer takes 1.5 s, longer than the 1 s idle limit from SetUp. Only a limit
    // measured between arriving pieces lets it through.
    server.answer("/Zenkor2024.ini", SlowAnswer(kServedEdition, 30, 50));  // 1.5 s, idle limit 1 s
    w("Command8").raiseClick();
    (*zenkor::CurrentUpdateConfirmation())("Command1").raiseClick();
    platform::RecordingProgressDialogs* progress = platform::RecordedProgress();
    ASSERT_NE(progress, nullptr);
    ASSERT_EQ(progress->shown.size(), 1u);
    EXPECT_TRUE(progress->shown[0]->open);
    EXPECT_EQ(progress->shown[0]->title, "Valmirade 2024");
    // The confirmation window stays loaded while the download runs, under the progress window and
    // the hourglass.
    EXPECT_FALSE(zenkor::CurrentUpdateConfirmation()->unloaded());  // shown until the update is over
    EXPECT_EQ(platform::ScreenPointer(), platform::Pointer::Hourglass);
    settle();
    EXPECT_FALSE(progress->shown[0]->open);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), kServedEdition);
    EXPECT_TRUE(w.MISAJOUR);
    EXPECT_TRUE(zenkor::CurrentUpdateConfirmation()->unloaded());

    // The backup is removed so that the cancelled update can be shown to create none.
    std::filesystem::remove(inFolder("Zenkor2024.BU"));
    // The old bytes are served, so a transfer that went through would show in the file.
    server.answer("/Zenkor2024.ini", SlowAnswer(before, 30, 50));
    w("Command8").raiseClick();
    (*zenkor::CurrentUpdateConfirmation())("Command1").raiseClick();
    ASSERT_EQ(progress->shown.size(), 2u);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits, for at most 10 s, until some bytes have arrived, so the cancel lands in the middle of
    // the transfer.
    while (progress->shown[1]->received() == 0 && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    progress->shown[1]->cancel();
    settle();
    EXPECT_FALSE(progress->shown[1]->open);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), kServedEdition);
    EXPECT_FALSE(exists("Zenkor2024.BU"));
    EXPECT_EQ(messages().size(), 0u);
    EXPECT_EQ(platform::ScreenPointer(), platform::Pointer::Default);
    EXPECT_TRUE(zenkor::CurrentUpdateConfirmation()->unloaded());
    // No partial download file may be left behind after a cancel.
    for (const auto& entry : std::filesystem::directory_iterator(box.folder())) {
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
    }
}

// Every update keeps the replaced file as the backup and the older backup under its date: only the newest
// five dated ones stay.
TEST_F(UpdateTest, SixUpdatesLeaveFiveDatedBackups) {
    box.writeFile("Zenkor2024.BU", "[EquipA]\r\n1=Ancienne\r\n");
    // Gives the first backup a date well before any of the six updates, so it is the oldest of the
    // dated ones.
    const timeval longAgo[2] = {{1718877600, 0}, {1718877600, 0}};  // 20 June 2024
    ASSERT_EQ(::utimes(inFolder("Zenkor2024.BU").c_str(), longAgo), 0);
    server.answer("/Zenkor2024.ini", kServedEdition);
    zenkor::Zenkor& w = start();
    for (int i = 0; i < 6; ++i) confirmUpdate(w);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), kServedEdition);
    // From the second update on, the file being replaced is already the served one, so the last
    // backup holds it too.
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.BU")), kServedEdition);
    std::vector<std::string> dated;
    for (const auto& entry : std::filesystem::directory_iterator(box.folder())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Zenkor2024-") && name.ends_with(".BU")) dated.push_back(name);
    }
    // Six updates each push the previous backup aside under a date; only the newest five dated
    // backups are kept.
    EXPECT_EQ(dated.size(), 5u);
    // The oldest one went.
    for (const std::string& name : dated)
        EXPECT_NE(fileBytes(inFolder(name.c_str())), "[EquipA]\r\n1=Ancienne\r\n");
}

// Backups dated ahead (a clock once set to 2030) are not newer than the one an update has just made: the
// user's file of a moment ago always stays, and the oldest made go first.
TEST_F(UpdateTest, BackupsDatedAheadNeverCostTheUsersFile) {
    // Five dated backups named years ahead of the clock, already the maximum kept.
    const char* ahead[] = {"20300101-120000", "20300201-120000", "20300301-120000", "20300401-120000",
                           "20300501-120000"};
    for (const char* date : ahead)
        box.writeFile(std::string("Zenkor2024-") + date + ".BU", std::string("[Mess]\r\n0=") + date + "\r\n");
    std::string users = fileBytes(inFolder("Zenkor2024.ini"));
    // The 11 characters "[ButA]\r\n0=-" (6 + 2 + 3) become "[ButA]\r\n0=4", so the user's file
    // differs from the served one.
    users.replace(users.find("[ButA]\r\n0=-"), 11, "[ButA]\r\n0=4");
    box.writeFile("Zenkor2024.ini", users);
    server.answer("/Zenkor2024.ini", kServedEdition);
    zenkor::Zenkor& w = start();
    // The first update makes the user's file the backup. The second pushes it aside under today's
    // date, which sorts before the 2030 names.
    confirmUpdate(w);
    confirmUpdate(w);
    EXPECT_TRUE(messages().empty());

    std::vector<std::string> dated;
    bool usersKept = false;
    for (const auto& entry : std::filesystem::directory_iterator(box.folder())) {
        const std::string name = entry.path().filename().string();
        // The user's bytes must survive somewhere in the folder, under any name.
        if (fileBytes(entry.path().string()) == users) usersKept = true;
        if (name.starts_with("Zenkor2024-") && name.ends_with(".BU")) dated.push_back(name);
    }
    EXPECT_TRUE(usersKept);
    EXPECT_EQ(dated.size(), 5u);
    // The first of the five made went.
    EXPECT_FALSE(exists("Zenkor2024-20300101-120000.BU"));
}

TEST_F(UpdateTest, WithoutAnEditionFileAFailedUpdateLeavesNone) {
    // With no edition file, a failed update must not create one or a backup, and still reports one
    // connection message.
    std::filesystem::remove(inFolder("Zenkor2024.ini"));
    server.answer("/Zenkor2024.ini", Answer{200, "<html>portail</html>"});
    zenkor::Zenkor& w = start();
    confirmUpdate(w);
    EXPECT_FALSE(exists("Zenkor2024.ini"));
    EXPECT_FALSE(exists("Zenkor2024.BU"));
    EXPECT_EQ(messages(), std::vector<std::string>{"Erreur de connexion !"});

    // The next update with a good answer then creates the file and completes.
    server.answer("/Zenkor2024.ini", kServedEdition);
    confirmUpdate(w);
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), kServedEdition);
    EXPECT_TRUE(w.MISAJOUR);
}

TEST_F(UpdateTest, AcceptingANewerProgramAtTheVersionPromptEndsTheUpdate) {
    std::string newer = kServedEdition;
    // Replaces the first "0=1.0" in the served file, 5 characters, so the file announces a newer
    // program.
    newer.replace(newer.find("0=1.0"), 5, "0=1.1");
    server.answer("/Zenkor2024.ini", newer);
    zenkor::Zenkor& w = start();
    // Answers Yes to the version prompt shown after the download.
    box.dialogs->answers.push_back(platform::Answer::Yes);
    confirmUpdate(w);

    // Accepting ends the program and opens the download page. The new file and the backup stay,
    // but FirstUse, Command8 and the reload steps are left as before the update.
    EXPECT_TRUE(platform::EndRequested());
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Une version plus récente est disponible. La télécharger ?"});
    EXPECT_EQ(opened, std::vector<std::string>{site("/zenkor.php")});
    EXPECT_EQ(fileBytes(inFolder("Zenkor2024.ini")), newer);
    EXPECT_TRUE(exists("Zenkor2024.BU"));
    EXPECT_EQ(setting("FirstUse"), "<none>");
    EXPECT_TRUE(w("Command8").FontBold());
    EXPECT_EQ(platform::ScreenPointer(), platform::Pointer::Default);
}

TEST_F(UpdateTest, TheUpdateFetchesThePicturesOnlyWhileTheAdvertisedPictureIsShown) {
    server.answer("/Zenkor2024.ini", kServedEdition);
    server.answer("/imzenkor.php", kGif1);
    server.answer("/imelimzenkor.php", kGif2);
    zenkor::Zenkor& w = start();
    // Right after this start Image14 is hidden, so the update fetches only the edition file.
    ASSERT_FALSE(w("Image14").Visible());
    confirmUpdate(w);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/Zenkor2024.ini"});

    server.forgetRequests();
    // Once Image14 is shown, the same update also fetches both pictures, after the edition file.
    w("Image14").setVisible(true);
    confirmUpdate(w);
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{"/Zenkor2024.ini", "/imzenkor.php", "/imelimzenkor.php"}));
}

}  // namespace
}  // namespace online_testing
