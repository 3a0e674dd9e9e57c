// Start-up on the dates that choose the view and the timed panels, the settings it reads and the ones
// shutdown writes, including a damaged store.
#include "assembly/startup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/opener.h"
#include "platform/text.h"
#include "tests/app/startup_support.h"

using namespace zenkor;
using startup_testing::StartupTest;

// At the last second of the group stage, the group view opens and the matches of the day are
// shown, with Timer1 running. The date pickers show today. Frame18 and Image6 stay up through
// eight ticks and close on the ninth, which also stops the timer.
TEST_F(StartupTest, LastEveningOfTheGroupsKeepsTheMatchesOfTheDayUntilTheNinthTick) {
    at("26/06/2024 23:59:59");
    auto w = start();
    EXPECT_FALSE(w->knockoutView);
    EXPECT_FALSE((*w)("Frame9").Visible());
    EXPECT_EQ((*w)("Command1").Caption(), "Phase Finale");
    EXPECT_TRUE((*w)("Frame18").Visible());
    EXPECT_TRUE((*w)("Timer1").Enabled());
    // Combo3 holds the day and Combo4 the month, both as two digits.
    EXPECT_EQ((*w)("Combo3").Text(), "26");
    EXPECT_EQ((*w)("Combo4").Text(), "06");
    EXPECT_EQ((*w)("Combo3").ListCount(), 31);
    // Entry 11 holds "12", so the month list starts at "01". The day list has 31 entries whatever
    // the month.
    EXPECT_EQ((*w)("Combo4").List(11), "12");

    // Timer1's Tag counts the ticks as text, so eight ticks give "8".
    tick(*w, "Timer1", 8);
    EXPECT_EQ((*w)("Timer1").Tag(), "8");
    EXPECT_TRUE((*w)("Frame18").Visible());
    EXPECT_TRUE((*w)("Image6").Visible());
    tick(*w, "Timer1", 1);
    EXPECT_FALSE((*w)("Frame18").Visible());
    EXPECT_FALSE((*w)("Image6").Visible());
    EXPECT_FALSE((*w)("Timer1").Enabled());
    EXPECT_EQ((*w)("Timer1").Tag(), "9");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The knockout view needs a time strictly after the knockout date, so exact midnight still shows
// the groups. At this hour the matches of the day are not shown either.
TEST_F(StartupTest, MidnightOfTheKnockoutDayIsNotYetLater) {
    at("27/06/2024 00:00:00");
    auto w = start();
    EXPECT_FALSE(w->knockoutView);
    EXPECT_FALSE((*w)("Frame9").Visible());
    EXPECT_FALSE((*w)("Frame18").Visible());
    EXPECT_FALSE((*w)("Timer1").Enabled());
}

// One second later, start-up opens the knockout view and gives Command1 the way back.
TEST_F(StartupTest, OneSecondLaterTheKnockoutViewOpens) {
    at("27/06/2024 00:00:01");
    auto w = start();
    EXPECT_TRUE(w->knockoutView);
    EXPECT_TRUE((*w)("Frame9").Visible());
    EXPECT_EQ((*w)("Command1").Caption(), "Phase de Groupes");
    EXPECT_FALSE((*w)("Frame18").Visible());
    EXPECT_FALSE((*w)("Timer1").Enabled());
    EXPECT_FALSE((*w)("Label24", 2).Visible());
    // The button switches back to the groups.
    (*w)("Command1").raiseClick();
    EXPECT_FALSE(w->knockoutView);
    EXPECT_FALSE((*w)("Frame9").Visible());
    EXPECT_EQ((*w)("Command1").Caption(), "Phase Finale");
}

// At a time before the qualifiers end, the qualifiers label Label24(2) is shown and the matches of
// the day are not. The load still completes, as FChargee shows.
TEST_F(StartupTest, BeforeTheQualifiersEndTheQualifiersPanelComesLast) {
    at("12/10/2015 20:45:00");
    auto w = start();
    EXPECT_FALSE(w->knockoutView);
    EXPECT_FALSE((*w)("Frame18").Visible());
    EXPECT_FALSE((*w)("Timer1").Enabled());
    EXPECT_TRUE((*w)("Label24", 2).Visible());
    EXPECT_TRUE(w->FChargee);
}

// With no settings file, every setting takes its default: language 0, picture checkbox on, normal
// mode, contest controls hidden. The first-use panel opens, timed by Timer2.
TEST_F(StartupTest, FirstStartWithoutSettings) {
    at("20/06/2024 18:00:00");
    ASSERT_FALSE(std::filesystem::exists(settingsFile()));
    auto w = start();
    EXPECT_EQ(w->sage, 0);
    EXPECT_EQ((*w)("ChChargeImage").Value(), 1);
    EXPECT_FALSE(w->compactMode);
    EXPECT_EQ(w->displayScale(), 1.0);
    EXPECT_EQ((*w)("Command14").Caption(), "Passer en mode réduit");
    EXPECT_FALSE((*w)("Command22", 5).Visible());
    EXPECT_FALSE((*w)("Image14").Visible());
    EXPECT_TRUE(w->FChargee);
    // The first-use panel stays five seconds.
    EXPECT_TRUE((*w)("Frame21").Visible());
    EXPECT_TRUE((*w)("Timer2").Enabled());
    // Timer2's Tag reads one more than the number of ticks: four ticks give "5". The fifth tick,
    // at "6", hides the panel and stops the timer.
    tick(*w, "Timer2", 4);
    EXPECT_EQ((*w)("Timer2").Tag(), "5");
    EXPECT_TRUE((*w)("Frame21").Visible());
    tick(*w, "Timer2", 1);
    EXPECT_EQ((*w)("Timer2").Tag(), "6");
    EXPECT_FALSE((*w)("Frame21").Visible());
    EXPECT_FALSE((*w)("Timer2").Enabled());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartupTest, StartUpSetsTheFixedTextsColoursAndColumns) {
    auto w = start();
    EXPECT_EQ((*w)("Label7").Caption(), "Valmirade 2024 Version: 1.0");
    EXPECT_EQ((*w)("Label6", 4).Caption(), "Dastinor");
    EXPECT_EQ(w->self().Caption(), "Valmirade de football 2024 (essai)");  // the language file's Label2
    // Start-up empties the captions of LabTer members 0 to 5.
    for (int i = 0; i <= 5; ++i) EXPECT_EQ((*w)("LabTer", i).Caption(), "") << i;
    EXPECT_EQ((*w)("A", 1).BackColor(), platform::RGB(255, 120, 10));
    EXPECT_EQ((*w)("C", 2).BackColor(), platform::RGB(255, 171, 171));
    EXPECT_EQ((*w)("E", 3).BackColor(), platform::RGB(255, 242, 171));
    EXPECT_EQ((*w)("F", 4).BackColor(), 65535);
    // The columns of rows 1 to 4 share the left edge of their first-row counterpart.
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ((*w)("MJF", row).Left(), (*w)("MJ", 1).Left());
        EXPECT_EQ((*w)("PTsC", row).Left(), (*w)("PTs", 1).Left());
        EXPECT_EQ((*w)("Delta", row).Left(), (*w)("Delta", 1).Left());
    }
    // Label1 members 28 to 25 line up with members 1 to 4: i = 1 pairs 28 with 1, and i = 4 pairs
    // 25 with 4.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ((*w)("Label1", 29 - i).Left(), (*w)("Label1", i).Left());
    // Frame18 lies in front of the round-of-16 summary.
    const auto& order = w->controls();
    const auto pos = [&](const char* name) { return std::find(order.begin(), order.end(), w->find(name)); };
    EXPECT_GT(pos("Frame18"), pos("Frame11"));
}

// Command5 unloads the window and requests the end of the program. Compact mode is saved at that
// exit, and the next start restores it with a scale of 0.85. Switching back to normal is saved at
// the following exit.
TEST_F(StartupTest, ExitInCompactModeAndStartAgain) {
    at("28/06/2024 10:00:00");
    {
        auto w = start();
        (*w)("Command14").raiseClick();
        ASSERT_TRUE(w->compactMode);
        (*w)("Command5").raiseClick();
        EXPECT_TRUE(w->unloaded());
        EXPECT_TRUE(platform::EndRequested());
    }
    EXPECT_EQ(setting("reduit"), "1");
    auto w = start();
    EXPECT_TRUE(w->compactMode);
    EXPECT_DOUBLE_EQ(w->displayScale(), 0.85);
    EXPECT_EQ((*w)("Command14").Caption(), "Passer en mode normal");
    EXPECT_TRUE(w->knockoutView);
    // Only the display shrinks: places and positions in the model are those of normal mode.
    std::vector<int> tops;
    for (int i = 1; i <= 4; ++i) tops.push_back((*w)("A", i).Top());
    std::sort(tops.begin(), tops.end());
    // The tops are sorted because the order of the members' indexes need not match their vertical
    // order. The values are the normal-mode positions.
    EXPECT_EQ(tops, (std::vector<int>{690, 945, 1380, 1635}));

    // Back to normal mode, the next exit stores it.
    (*w)("Command14").raiseClick();
    w->unload();
    EXPECT_EQ(setting("reduit"), "0");
}

// A plain exit writes back the stored pseudonym and password unchanged. Values typed into Text2(1)
// and Text2(0) replace them at the next exit. The settings file ends up readable and writable by
// its owner only.
TEST_F(StartupTest, ShutdownStoresThePanelsPseudonymAndPasswordOnlyWhenTyped) {
    save("pseudo", "Zoé");
    save("mdp", "secret");
    {
        auto w = start();
        (*w)("Command5").raiseClick();
    }
    EXPECT_EQ(setting("pseudo"), "Zoé");
    EXPECT_EQ(setting("mdp"), "secret");
    EXPECT_EQ(setting("reduit"), "0");
    auto w = start();
    (*w)("Text2", 1).setText("Éloïse");
    (*w)("Text2", 0).setText("nouveau");
    w->unload();
    EXPECT_EQ(setting("pseudo"), "Éloïse");
    EXPECT_EQ(setting("mdp"), "nouveau");
    // The mask drops the type and special bits, so the check compares only the permission bits.
    EXPECT_EQ(std::filesystem::status(settingsFile()).permissions() & std::filesystem::perms::mask,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A stored pseudonym makes the user a contest player: Command22(5) and a clickable Image14 appear.
// The stored ChImage sets the checkbox. FirstUse keeps the first-use panel and its timer off.
TEST_F(StartupTest, AContestPlayerGetsTheTrimButtonAndThePicture) {
    save("pseudo", "Zoé");
    save("ChImage", "0");
    save("FirstUse", "1");
    auto w = start();
    EXPECT_EQ((*w)("ChChargeImage").Value(), 0);
    EXPECT_TRUE((*w)("Command22", 5).Visible());
    EXPECT_TRUE((*w)("Image14").Visible());
    EXPECT_EQ((*w)("Image14").MousePointer(), platform::Pointer::Hand);
    EXPECT_FALSE((*w)("Frame21").Visible());
    EXPECT_FALSE((*w)("Timer2").Enabled());
}

TEST_F(StartupTest, StoredValuesTheProgramNeverWritesReadAsDefaults) {
    for (const auto& [langue, chImage] : std::vector<std::pair<std::string, std::string>>{
             {"7", "5"}, {"-1", "-3"}, {"abc", "x"}, {"1.5", "0.5"}, {"99999999999999999999", "1e400"}}) {
        save("langue", langue);
        save("ChImage", chImage);
        auto w = start();
        EXPECT_EQ(w->sage, 0) << langue;
        EXPECT_EQ((*w)("ChChargeImage").Value(), 1) << chImage;
        EXPECT_EQ((*w)("Command1").Caption(), "Phase Finale");
    }
    // A leading blank is tolerated: " 2" reads as Spanish, and the Spanish file is loaded.
    save("langue", " 2");
    box.writeFile("langSp.txt", "MSG\\Fase Final\\1\r\nMSG\\Fase de Grupos\\2\r\n");
    auto w = start();
    EXPECT_EQ(w->sage, 2);
    EXPECT_EQ((*w)("Command1").Caption(), "Fase Final");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StartupTest, AGarbageSettingsFileDoesNotStopStartUp) {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::string garbage = "[data\x00]\r\nlangue==\xFF\xFE\r\n[data]\n";
    // Adds 2000 bytes from a fixed formula, so every run writes the same garbage.
    for (int i = 0; i < 2000; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
    std::ofstream(settingsFile(), std::ios::binary) << garbage;
    at("20/06/2024 18:00:00");
    auto w = start();
    EXPECT_EQ(w->sage, 0);
    // Start-up goes on by the date as usual: the matches of the day open.
    EXPECT_TRUE((*w)("Frame18").Visible());
    EXPECT_EQ((*w)("Label7").Caption(), "Valmirade 2024 Version: 1.0");
    (*w)("Command14").raiseClick();
    w->unload();
    // The exit can still write to the store after reading the garbage, so the compact state is
    // saved.
    EXPECT_EQ(setting("reduit"), "1");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A settings store that is no text (another program's file, a disk fault) is never written into: the
// start and the exit keep it byte for byte under a dated name and start a new store.
TEST_F(StartupTest, ABinarySettingsFileIsKeptAsideAndNeverWrittenInto) {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::string binary;
    for (int i = 0; i < 20000; ++i) binary += static_cast<char>((i * 7 + i / 251) % 256);
    std::ofstream(settingsFile(), std::ios::binary) << binary;
    // The reduit value of 1 is what makes compact mode start on, which the test then switches off.
    save("reduit", "1");  // the store's own writer, before any window
    auto w = start();
    (*w)("Command14").raiseClick();
    w->unload();

    std::vector<std::string> aside;
    // The folder is searched for files that still hold the original bytes. Exactly one must exist,
    // so the data is neither lost nor copied twice.
    for (const auto& entry : std::filesystem::directory_iterator(settingsFile().parent_path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (bytes == binary) aside.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(aside[0].starts_with("settings-") && aside[0].ends_with(".damaged")) << aside[0];
    // The new store holds the values of this run, not anything from the binary file.
    EXPECT_EQ(setting("langue"), "0");
    EXPECT_EQ(setting("reduit"), "0");  // compact mode was on, switched off before the exit
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A folder where the settings file should be cannot be read or written. Start-up still takes every
// default, and the exit still unloads the window and requests the end.
TEST_F(StartupTest, AnUnreadableSettingsStoreDoesNotStopStartUpOrShutdown) {
    std::filesystem::create_directories(settingsFile());  // a folder where the file should be
    at("20/06/2024 18:00:00");
    auto w = start();
    EXPECT_EQ(w->sage, 0);
    EXPECT_EQ((*w)("ChChargeImage").Value(), 1);
    EXPECT_TRUE((*w)("Frame21").Visible());
    (*w)("Command5").raiseClick();
    EXPECT_TRUE(w->unloaded());
    EXPECT_TRUE(platform::EndRequested());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// With the French file removed, start-up shows one box naming its path. The view still follows the
// date, and the form caption keeps its design text.
TEST_F(StartupTest, WithoutALanguageFileTheViewStillFollowsItsState) {
    std::filesystem::remove(box.folder() / "langFr.txt");
    at("28/06/2024 10:00:00");
    auto w = start();
    ASSERT_EQ(box.dialogs->messages.size(), 1u);
    EXPECT_EQ(box.dialogs->messages[0].text, "Fichier absent.\n" + (box.folder() / "langFr.txt").string());
    // The knockout view opens after the knockout date even though message 1 is empty.
    EXPECT_TRUE(w->knockoutView);
    EXPECT_TRUE((*w)("Frame9").Visible());
    EXPECT_EQ(w->self().Caption(), "Valmirade de football 2024");  // the design text of Label2
}

TEST_F(StartupTest, YesToTheNewerVersionPromptEndsStartUpAtOnce) {
    std::vector<std::string> opened;
    // Opening a target is captured instead of launched. The opener is reset right after start-up,
    // so later tests are not affected.
    platform::SetOpener([&opened](const std::string& target) { opened.push_back(target); });
    box.writeFile("langFr.txt", startup_testing::kFrenchFile + "MSG\\Version plus recente ?\\15\r\n");
    // The data file carries a [CV] entry that makes start-up ask about a newer version, and a ButA
    // entry.
    box.writeFile("Zenkor2024.ini", "[CV]\r\n0=1.1\r\n[ButA]\r\n0=4\r\n");
    save("pseudo", "Zoé");
    at("28/06/2024 10:00:00");
    // The fake dialogs answer their prompts in queue order. Here the only prompt gets Yes.
    box.dialogs->answers.push_back(platform::Answer::Yes);
    auto w = start();
    platform::SetOpener(nullptr);

    ASSERT_EQ(box.dialogs->messages.size(), 1u);
    EXPECT_EQ(box.dialogs->messages[0].text, "Version plus recente ?");
    // A Yes opens the site page built by SiteAddress, once.
    EXPECT_EQ(opened, std::vector<std::string>{platform::SiteAddress("/zenkor.php")});
    EXPECT_TRUE(platform::EndRequested());
    // Nothing after the load ran: no recompute, no knockout view, no version line, no pickers, no panels.
    EXPECT_EQ((*w)("Text1").Text(), "Zenkor2024");
    EXPECT_EQ((*w)("ButA", 0).Text(), "-");
    EXPECT_FALSE(w->FChargee);
    EXPECT_FALSE(w->knockoutView);
    EXPECT_EQ((*w)("Label7").Caption(), "");
    EXPECT_EQ((*w)("Combo3").ListCount(), 0);
    EXPECT_FALSE((*w)("Command22", 5).Visible());
    EXPECT_FALSE((*w)("Frame21").Visible());
    EXPECT_FALSE((*w)("Timer2").Enabled());
    // The end is only requested; the window is not unloaded.
    EXPECT_FALSE(w->unloaded());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A program killed in the middle of a save or a download leaves its temporaries beside the files; the
// next start removes them, but never those of a program still running, nor other files.
TEST_F(StartupTest, StartUpRemovesTheTemporariesOfProgramsThatAreGone) {
    // The picture copies' folders too, in the user's runtime folder.
    const std::filesystem::path runtime = box.folder() / "run";
    std::filesystem::create_directories(runtime);
    // The runtime folder variable is set for this test only and restored when the guard goes out
    // of scope.
    testing_support::ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.c_str());
    const pid_t gone = ::fork();
    // The child leaves at once through _exit, without running the test framework's exit code.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    // The test's parent process runs for as long as the test does, so its pid counts as a live
    // program.
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> leftovers = {"Zenkor2024.ini.tmp" + dead + "-0",
                                                "Zenkor2024.ini.part" + dead + "-12",
                                                "Elim2024.ini.tmp" + dead + "-3"};
    const std::vector<std::string> kept = {"Zenkor2024.ini.tmp" + running + "-0", "notes.tmp", "match.part1",
                                           "x.tmp" + dead + "-"};
    for (const auto& name : leftovers) box.writeFile(name, "[ButA]\r\n0=");
    for (const auto& name : kept) box.writeFile(name, "kept");
    const auto deadPictures = runtime / ("zenkor-pictures-" + dead + "-a1B2c3");
    const std::vector<std::filesystem::path> keptPictures = {
        runtime / ("zenkor-pictures-" + running + "-d4E5f6"), runtime / "zenkor-pictures-g7H8i9",
        runtime / ("zenkor-pictures-" + dead + "-x")};
    std::filesystem::create_directories(deadPictures / "inner");
    // The dead program's picture folder holds a file and a subfolder, so its removal must include
    // everything inside it.
    std::ofstream(deadPictures / "0-imgtmp.gif") << "GIF89a";
    for (const auto& folder : keptPictures) std::filesystem::create_directories(folder);
    // The settings folder is cleaned the same way, with the same naming rule.
    const auto settingsLeftover = settingsFile().parent_path() / ("settings.ini.tmp" + dead + "-1");
    std::filesystem::create_directories(settingsLeftover.parent_path());
    std::ofstream(settingsLeftover) << "[data]\n";

    auto w = start();
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(box.folder() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(box.folder() / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(settingsLeftover));
    EXPECT_FALSE(std::filesystem::exists(deadPictures));
    for (const auto& folder : keptPictures) EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    EXPECT_EQ((*w)("ButA", 0).Text(), "-");
}
