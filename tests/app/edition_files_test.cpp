// Edition files: "Sauve" and the load through the window's boxes, the match information, the version
// prompt, the history panel and the failures a user must see.
#include "app/edition_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/ini_file.h"
#include "app/language.h"
#include "platform/ini.h"
#include "platform/opener.h"
#include "platform/runtime.h"
#include "tests/support/fakes.h"

using namespace zenkor;
using testing_support::Sandbox;

namespace {

// One control array of the window, with the inclusive range of indices the tests fill; every loop
// over it runs from first up to and including last.
struct Boxes {
    const char* name;
    int first;
    int last;
};

// Every box the user fills, besides the lots marks (Tags of the team boxes).
const std::vector<Boxes> kUserBoxes = {
    {"ButA", 0, 11},     {"ButB", 0, 11},
    {"ButC", 0, 11},     {"ButD", 0, 11},
    {"ButE", 0, 11},     {"ButF", 0, 11},
    {"A", 1, 4},         {"B", 1, 4},
    {"C", 1, 4},         {"D", 1, 4},
    {"E", 1, 4},         {"F", 1, 4},
    {"Buthui", 0, 15},   {"ButPen", 0, 15},
    {"ButQua", 0, 7},    {"ButPen4", 0, 7},
    {"ButDem", 0, 3},    {"ButPen2", 0, 3},
    {"ButFIN", 0, 1},    {"ButPenFIN", 0, 1},
    {"Butpetfin", 0, 1}, {"ButPenpetfin", 0, 1},
};

// Within kUserBoxes only the team-name arrays "A" to "F" have one-letter names, so a length of one
// picks them out from the score arrays.
bool isTeamBox(const std::string& name) {
    return name.size() == 1;
}

// A text for each box: scores, "-" for matches not played, emptied boxes, and team names with accents.
std::string sampleText(const std::string& name, int i) {
    // The É takes each team name through the file's single-byte code page and back, so the round
    // trip tests the encoding as well.
    if (isTeamBox(name)) return "Équipe " + name + std::to_string(i);
    // Spreads scores, dashes and empty texts over each array. For "ButA" (4 letters), i=0 gives
    // 28%6=4, so "-"; i=1 gives 29%6=5, so an empty text; i=3 gives 31%6=1, so "1".
    const int pick = (static_cast<int>(name.size()) * 7 + i) % 6;
    if (pick == 4) return "-";
    if (pick == 5) return "";
    return std::to_string(pick);
}

// Runs each test with the configuration folder and the file folder inside a Sandbox, empty
// language messages and an opener that only records its targets.
class EditionFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keeps the old value so that TearDown can restore it, or remove the variable if it was
        // unset.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = old;
        setenv("XDG_CONFIG_HOME", box.folder().c_str(), 1);
        LangMessages().fill("");
        // The version prompt test compares the shown text with this entry, so it must be non-empty
        // and distinct.
        LangMessages()[15] = "Une version plus récente est nécessaire. La télécharger ?";
        platform::SetEndHandler(nullptr);
        // Records what would be opened instead of opening it; NewerDataVersionPromptsBeforeLoading
        // checks the list.
        platform::SetOpener([this](const std::string& target) { opened.push_back(target); });
    }
    void TearDown() override {
        // The opener's lambda captures this, so it is removed before the fixture is destroyed, and
        // no later call reaches a dead object.
        platform::SetOpener(nullptr);
        if (savedConfig_) {
            setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        LangMessages().fill("");
    }

    // Types every user box and sets the lots marks, as after a full evening of predictions.
    static void fillEverything(Zenkor& w) {
        for (const auto& b : kUserBoxes) {
            for (int i = b.first; i <= b.last; ++i) w(b.name, i).setText(sampleText(b.name, i));
        }
        for (int g = 0; g < 6; ++g) {
            // Marks the boxes where (g+k)%3 is zero: for g=0 that is k=3 only, which is why
            // TruncatedFileLoadsWhatItHolds expects a mark on A(3) when the file is whole.
            for (int k = 1; k <= 4; ++k) w(Zenkor::groupName(g), k).setTag((g + k) % 3 == 0 ? "1" : "");
        }
    }

    void writeEdition(const std::string& name, const std::string& body) {
        // Edition names are base names; the file on disk adds ".ini".
        box.writeFile(name + ".ini", body);
    }

    // Supplies the folder, the scripted message boxes and the helpers that read and write its
    // files.
    Sandbox box;
    std::vector<std::string> opened;
    // Empty when XDG_CONFIG_HOME was unset before the test.
    std::optional<std::string> savedConfig_;
};

// Builds all 52 match keys with CRLF line ends. The group keys are 12g+2m for six groups of six
// matches (0 to 70, 36 keys). The knockout keys are 100 to 114, 200 to 206, 300, 302, 400 and 500
// (16 keys). The date's month digit is k/100, so key 500 reads "LEI(M6) 05/07/24 18:00".
std::string fullMatchSection() {
    std::string s = "[Match]\r\n";
    for (int g = 0; g < 6; ++g) {
        for (int m = 0; m < 6; ++m) s += std::to_string(12 * g + 2 * m) + "=DOR(TF1) 14/06/24 21:00\r\n";
    }
    for (int k : {100, 102, 104, 106, 108, 110, 112, 114, 200, 202, 204, 206, 300, 302, 400, 500}) {
        s += std::to_string(k) + "=LEI(M6) 0" + std::to_string(k / 100) + "/07/24 18:00\r\n";
    }
    return s;
}

}  // namespace

TEST_F(EditionFiles, SaveThenLoadRestoresEveryUserBox) {
    writeEdition("Zenkor2024",
                 "[CV]\r\n0=1.0\r\n[Lien]\r\n0=Nouvelles\r\n1=http://example.org/news\r\n"
                 "[Mess]\r\n0=Bonjour\r\n1=Hello\r\n" +
                     fullMatchSection());
    {
        // The first window lives in its own block, so everything the second window shows must come
        // from the saved file.
        Zenkor w;
        w.FChargee = true;
        LoadEditionFile(w, "Zenkor2024");
        fillEverything(w);
        // Command3 is the save button; a save without trouble shows no message.
        w("Command3").raiseClick();
        EXPECT_TRUE(box.dialogs->messages.empty());
    }
    Zenkor w;
    w.FChargee = true;
    LoadEditionFile(w, "Zenkor2024");
    // Every user box, including the emptied ones and the dashes, must come back exactly as typed.
    for (const auto& b : kUserBoxes) {
        for (int i = b.first; i <= b.last; ++i) {
            EXPECT_EQ(w(b.name, i).Text(), sampleText(b.name, i)) << b.name << "(" << i << ")";
        }
    }
    for (int g = 0; g < 6; ++g) {
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(w(Zenkor::groupName(g), k).Tag(), (g + k) % 3 == 0 ? "1" : "") << g << " " << k;
        }
    }
    // What only the author supplies survives the save.
    EXPECT_EQ(ReadIni("Zenkor2024", "CV", "0"), "1.0");
    EXPECT_EQ(ReadIni("Zenkor2024", "Lien", "1"), "http://example.org/news");
    EXPECT_EQ(ReadIni("Zenkor2024", "Mess", "1"), "Hello");
    EXPECT_EQ(ReadIni("Zenkor2024", "Match", "500"), "LEI(M6) 05/07/24 18:00");
    // The [Lien] key 0 becomes the link's caption and key 1 its Tag.
    EXPECT_EQ(w("Lablien").Caption(), "Nouvelles");
    EXPECT_EQ(w("Lablien").Tag(), "http://example.org/news");
}

TEST_F(EditionFiles, SaveWritesTheFileOnDisplayInTheCodePage) {
    Zenkor w;
    // No file exists under this name, so the save creates it.
    LoadEditionFile(w, "Zenkor2016");
    w("A", 2).setText("Écosse");
    ASSERT_TRUE(SaveEditionFile(w));
    const std::string bytes = box.readFile("Zenkor2016.ini");
    // In the single-byte code page É is the byte C9. The literal is split because "\xC9c" would
    // read the c as a further hex digit of the escape.
    EXPECT_NE(bytes.find("2=\xC9"
                         "cosse"),
              std::string::npos);
    // Only the file named in the window is written; no other edition file appears.
    EXPECT_FALSE(std::filesystem::exists(box.folder() / "Zenkor2024.ini"));
}

TEST_F(EditionFiles, MissingFileLoadsAnEmptyEdition) {
    writeEdition("Zenkor2024",
                 "[ButA]\r\n0=3\r\n[EquipA]\r\n1=Allemagne\r\n[TSA]\r\n1=1\r\n[Lien]\r\n0=x\r\n"
                 "[Mess]\r\n0=Nouvelles\r\n" +
                     fullMatchSection());
    Zenkor w;
    w.FChargee = true;
    LoadEditionFile(w, "Zenkor2024");
    ASSERT_EQ(w("A", 1).Text(), "Allemagne");
    ASSERT_TRUE(w("Shape3").Visible());

    // With no file, every box falls back to its default: "-" for scores, the array name and index
    // for team names, and empty tags, captions and news. This replaces whatever the earlier load
    // had shown.
    LoadEditionFile(w, "Zenkor2012");
    EXPECT_EQ(w("Text1").Text(), "Zenkor2012");
    EXPECT_EQ(w("ButA", 0).Text(), "-");
    EXPECT_EQ(w("Butpetfin", 1).Text(), "-");
    EXPECT_EQ(w("A", 1).Text(), "A1");
    EXPECT_EQ(w("D", 3).Text(), "D3");
    EXPECT_EQ(w("A", 1).Tag(), "");
    EXPECT_EQ(w("Lablien").Caption(), "");
    EXPECT_EQ(w("Label10").Caption(), "");
    EXPECT_FALSE(w("Shape3").Visible());
    EXPECT_EQ(w("lm", 0).Tag(), "");
    EXPECT_EQ(w("FIN", 1).Tag(), "");
    // The list keeps its 52 lines even without a [Match] section; each line is then only its
    // prefix, "A0" first and "Z0" last.
    ASSERT_EQ(w("List1").ListCount(), 52);
    EXPECT_EQ(w("List1").List(0), "A0");
    EXPECT_EQ(w("List1").List(51), "Z0");
    EXPECT_TRUE(box.dialogs->messages.empty());
}

TEST_F(EditionFiles, TruncatedFileLoadsWhatItHolds) {
    {
        Zenkor w;
        LoadEditionFile(w, "Zenkor2024");
        fillEverything(w);
        // No FChargee here: the save is called directly rather than through the button.
        ASSERT_TRUE(SaveEditionFile(w));
    }
    const std::string bytes = box.readFile("Zenkor2024.ini");
    // Cut inside a line of the team names of group D: the key's text is broken off.
    const auto cut = bytes.find("[EquipD]");
    ASSERT_NE(cut, std::string::npos);
    const auto line = bytes.find("1=", cut);
    writeEdition("Zenkor2024", bytes.substr(0, line + 5));  // "1=" and three bytes of "Équipe D1"

    Zenkor w;
    w.FChargee = true;
    LoadEditionFile(w, "Zenkor2024");
    // Sections written before the cut keep their saved values, and those after it fall back to
    // defaults, for example F4 and ButFIN(0).
    EXPECT_EQ(w("ButA", 3).Text(), sampleText("ButA", 3));
    EXPECT_EQ(w("C", 4).Text(), sampleText("C", 4));
    EXPECT_EQ(w("D", 1).Text(), "Équ");  // the broken line keeps what is left of it
    EXPECT_EQ(w("D", 2).Text(), "D2");
    EXPECT_EQ(w("ButE", 0).Text(), "-");
    EXPECT_EQ(w("F", 4).Text(), "F4");
    EXPECT_EQ(w("ButFIN", 0).Text(), "-");
    EXPECT_EQ(w("A", 3).Tag(), "");  // the lots marks come last in the file
    EXPECT_EQ(w("List1").ListCount(), 52);
}

// An empty value and a missing key differ: "4=" loads as an empty text, while keys 5 and the
// others take their defaults. The file's section names differ from the boxes': EquipD fills D, TSE
// fills E's tags and Pen8 fills ButPen.
TEST_F(EditionFiles, EmptiedKeysLoadEmptyAndMissingKeysTakeTheirDefaults) {
    writeEdition("Zenkor2024", "[ButB]\r\n4=\r\n[EquipD]\r\n1=Espagne\r\n[TSE]\r\n2=1\r\n[Pen8]\r\n3=\r\n");
    Zenkor w;
    LoadEditionFile(w, "Zenkor2024");
    EXPECT_EQ(w("ButB", 4).Text(), "");
    EXPECT_EQ(w("ButB", 5).Text(), "-");
    EXPECT_EQ(w("D", 1).Text(), "Espagne");
    EXPECT_EQ(w("D", 4).Text(), "D4");
    EXPECT_EQ(w("E", 2).Tag(), "1");
    EXPECT_EQ(w("E", 3).Tag(), "");
    EXPECT_EQ(w("ButPen", 3).Text(), "");
    EXPECT_EQ(w("ButPen", 4).Text(), "-");
}

TEST_F(EditionFiles, NegativeScoreLoadsWithoutItsSign) {
    // The But4 section feeds the ButQua boxes, as the second check shows.
    writeEdition("Zenkor2024", "[ButA]\r\n0=-3\r\n[But4]\r\n1=-2\r\n");
    Zenkor w;
    w.FChargee = true;
    LoadEditionFile(w, "Zenkor2024");
    EXPECT_EQ(w("ButA", 0).Text(), "3");
    EXPECT_EQ(w("ButQua", 1).Text(), "2");
}

// The list orders group lines by match first and group second (m outer, g inner), unlike the
// file's keys. Knockout lines take the prefixes V, W, X, Y and Z with an index of 2k.
TEST_F(EditionFiles, MatchInformationFillsTagsAndFiftyTwoListLines) {
    std::string match = "[Match]\r\n";
    for (int g = 0; g < 6; ++g) {
        for (int m = 0; m < 6; ++m)
            match +=
                std::to_string(12 * g + 2 * m) + "=G" + std::to_string(g) + "m" + std::to_string(m) + "\r\n";
    }
    for (int k = 0; k < 8; ++k) match += std::to_string(100 + 2 * k) + "=R" + std::to_string(k) + "\r\n";
    for (int k = 0; k < 4; ++k) match += std::to_string(200 + 2 * k) + "=Q" + std::to_string(k) + "\r\n";
    match += "300=S0\r\n302=S1\r\n400=P\r\n";  // no final
    writeEdition("Zenkor2024", match);
    Zenkor w;
    LoadEditionFile(w, "Zenkor2024");

    std::vector<std::string> expected;
    for (int m = 0; m < 6; ++m) {
        for (int g = 0; g < 6; ++g) {
            expected.push_back(Zenkor::groupName(g) + std::to_string(2 * m) + "G" + std::to_string(g) + "m" +
                               std::to_string(m));
        }
    }
    for (int k = 0; k < 8; ++k) expected.push_back("V" + std::to_string(2 * k) + "R" + std::to_string(k));
    for (int k = 0; k < 4; ++k) expected.push_back("W" + std::to_string(2 * k) + "Q" + std::to_string(k));
    expected.insert(expected.end(), {"X0S0", "X2S1", "Y0P", "Z0"});
    EXPECT_EQ(w("List1").items(), expected);

    // Key 22 (g=1, m=5) fills both boxes of that match, lmB 10 and 11, that is 2m and 2m+1.
    EXPECT_EQ(w("lmB", 10).Tag(), "G1m5");
    EXPECT_EQ(w("lmB", 11).Tag(), "G1m5");
    EXPECT_EQ(w("lmF", 0).Tag(), "G5m0");
    // Key 106 (k=3) marks two pairs of boxes, 6 and 7, and also 22 and 23.
    for (int i : {6, 7, 22, 23}) EXPECT_EQ(w("Huit", i).Tag(), "R3") << i;
    EXPECT_EQ(w("Qua", 7).Tag(), "Q3");
    EXPECT_EQ(w("DEM", 2).Tag(), "S1");
    EXPECT_EQ(w("pf", 1).Tag(), "P");
    // Key 500 is missing, so the final's Tag stays empty and the last list line is only "Z0".
    EXPECT_EQ(w("FIN", 0).Tag(), "");

    // A second load replaces the list rather than adding to it.
    LoadEditionFile(w, "Zenkor2024");
    EXPECT_EQ(w("List1").ListCount(), 52);
}

TEST_F(EditionFiles, NewsMessageFollowsTheLanguageIndex) {
    writeEdition("Zenkor2024", "[Mess]\r\n0=Bonjour\r\n1=Hello\r\n2=\r\n");
    Zenkor w;
    // sage picks the [Mess] key, so 1 selects "Hello". Key 2 is empty, and an empty message clears
    // the caption and hides Shape3 even after an earlier load had shown one.
    w.sage = 1;
    LoadEditionFile(w, "Zenkor2024");
    EXPECT_EQ(w("Label10").Caption(), "Hello");
    EXPECT_TRUE(w("Shape3").Visible());
    w.sage = 2;
    LoadEditionFile(w, "Zenkor2024");
    EXPECT_EQ(w("Label10").Caption(), "");
    EXPECT_FALSE(w("Shape3").Visible());
}

// Records what the window holds at the moment a message box is shown.
class WatchingDialogs : public testing_support::ScriptedDialogs {
  public:
    explicit WatchingDialogs(Zenkor*& w) : w_(w) {}
    platform::Answer msgBox(const std::string& text, int style, const std::string& title) override {
        // Reads the window at the very moment of the prompt, then answers from the script of the
        // base class.
        seenText1 = (*w_)("Text1").Text();
        seenScore = (*w_)("ButA", 0).Text();
        return ScriptedDialogs::msgBox(text, style, title);
    }
    std::string seenText1, seenScore;

  private:
    Zenkor*& w_;
};

TEST_F(EditionFiles, NewerDataVersionPromptsBeforeLoading) {
    writeEdition("Zenkor2024", "[CV]\r\n0=1.1\r\n[ButA]\r\n0=4\r\n");
    Zenkor* current = nullptr;
    auto dialogs = std::make_shared<WatchingDialogs>(current);
    platform::SetDialogs(dialogs);
    Zenkor w;
    // Must be set before the load, since msgBox dereferences the pointer.
    current = &w;

    dialogs->answers.push_back(platform::Answer::No);
    LoadEditionFile(w, "Zenkor2024");
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, LangMessages()[15]);
    EXPECT_EQ(dialogs->messages[0].style, platform::vbYesNo);
    EXPECT_EQ(dialogs->messages[0].title, "Valmirade");
    // At the prompt the edition's name is already shown, but ButA(0) still holds its default "-".
    // So the prompt comes after the name is set and before the boxes are filled.
    EXPECT_EQ(dialogs->seenText1, "Zenkor2024");
    EXPECT_EQ(dialogs->seenScore, "-");   // nothing but the name had changed
    EXPECT_EQ(w("ButA", 0).Text(), "4");  // No: the load went on
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(platform::EndRequested());

    // Yes: the program's page opens and the program ends without loading anything further.
    writeEdition("Zenkor2016", "[CV]\r\n0=1.1\r\n[ButA]\r\n0=2\r\n");
    dialogs->answers.push_back(platform::Answer::Yes);
    LoadEditionFile(w, "Zenkor2016");
    EXPECT_EQ(dialogs->messages.size(), 2u);
    // Yes opens the program's page through the opener and requests the end; ButA(0) keeps the 4 of
    // the earlier load, not the 2 of this file.
    EXPECT_EQ(opened, std::vector<std::string>{platform::SiteAddress("/zenkor.php")});
    EXPECT_TRUE(platform::EndRequested());
    EXPECT_EQ(w("ButA", 0).Text(), "4");
    platform::SetEndHandler(nullptr);
}

TEST_F(EditionFiles, OnlyAThreeCharacterNewerVersionPrompts) {
    Zenkor w;
    // None of these prompt. "1.10" has four characters, "10" and "-" are not three long, "" is
    // empty, and "1.0" and "0.9" are not newer.
    for (const char* version : {"1.10", "-", "1.0", "0.9", "", "10"}) {
        writeEdition("Zenkor2024", std::string("[CV]\r\n0=") + version + "\r\n");
        LoadEditionFile(w, "Zenkor2024");
        EXPECT_TRUE(box.dialogs->messages.empty()) << version;
    }
    // "2-0" is three characters long and prompts, although it is no well-formed number.
    writeEdition("Zenkor2024", "[CV]\r\n0=2-0\r\n");
    box.dialogs->answers.push_back(platform::Answer::No);
    LoadEditionFile(w, "Zenkor2024");
    EXPECT_EQ(box.dialogs->messages.size(), 1u);
}

TEST_F(EditionFiles, OnlyLettersAndDigitsNameAnEditionFile) {
    const auto outside = box.folder().parent_path() / "Zenkor2024.ini";
    // Removes any file left outside the folder by an earlier run, so the exists check below
    // reflects this test only.
    std::filesystem::remove(outside);
    writeEdition("Zenkor2024", "[ButA]\r\n0=1\r\n");
    Zenkor w;
    LoadEditionFile(w, "Zenkor2024");
    // Names with a path, a space or no letters at all are refused without a message; the window
    // keeps the first load, as the checks show.
    LoadEditionFile(w, "../Zenkor2024");
    LoadEditionFile(w, "Zenkor 2024");
    LoadEditionFile(w, "");
    EXPECT_EQ(w("Text1").Text(), "Zenkor2024");
    EXPECT_EQ(w("ButA", 0).Text(), "1");

    // A save aimed outside the program folder writes nothing and says so.
    w("Text1").setText("../Zenkor2024");
    w("Command3").raiseClick();
    EXPECT_FALSE(std::filesystem::exists(outside));
    ASSERT_EQ(box.dialogs->messages.size(), 1u);
    EXPECT_NE(box.dialogs->messages[0].text.find("n'a pas pu être enregistré"), std::string::npos);

    EXPECT_TRUE(IsEditionBaseName("Zenkor2008"));
    // A base name has letters and digits only: an extension, a backslash or an accented letter
    // fails.
    EXPECT_FALSE(IsEditionBaseName("Zenkor2008.ini"));
    EXPECT_FALSE(IsEditionBaseName("Zenkor\\2008"));
    EXPECT_FALSE(IsEditionBaseName("Zenkorété"));
}

TEST_F(EditionFiles, FailedSaveIsReportedAndNothingFollows) {
    Zenkor w;
    LoadEditionFile(w, "Zenkor2024");
    // The save's success is what enables Command16 and recolours Shape9; both are added here, and
    // the button starts disabled so the test can see the change.
    w.MISAJOUR = true;
    Control& shape9 = w.add(Kind::Shape, "Shape9");
    Control& send = w.add(Kind::CommandButton, "Command16");
    send.setEnabled(false);
    // A folder under the file's name makes the write fail.
    std::filesystem::create_directory(box.folder() / "Zenkor2024.ini");  // the file's path is a folder

    w("ButA", 0).setText("2");
    w("Command3").raiseClick();
    ASSERT_EQ(box.dialogs->messages.size(), 1u);
    EXPECT_EQ(box.dialogs->messages[0].style, platform::vbExclamation);
    // The message names the file and the cause.
    EXPECT_EQ(box.dialogs->messages[0].text,
              "Le fichier Zenkor2024.ini n'a pas pu être enregistré.\nZenkor2024.ini est un dossier, pas un "
              "fichier.");
    EXPECT_FALSE(send.Enabled());
    EXPECT_NE(shape9.FillColor(), 65280);

    // Once the file can be written, the same click saves and unlocks the send button.
    std::filesystem::remove(box.folder() / "Zenkor2024.ini");
    w("Command3").raiseClick();
    // The count is still one: the successful save added no message.
    EXPECT_EQ(box.dialogs->messages.size(), 1u);
    EXPECT_EQ(ReadIni("Zenkor2024", "ButA", "0"), "2");
    EXPECT_TRUE(send.Enabled());
    EXPECT_EQ(shape9.FillColor(), 65280);
}

// A write that fails at any step (a full disk, a folder made read-only meanwhile) fails the save and leaves
// the file as it was, with no temporary beside it.
TEST_F(EditionFiles, AWriteFailingAtAnyStepFailsTheSaveAndLeavesTheFile) {
    const std::string before = "[ButA]\r\n0=1\r\n";
    box.writeFile("Zenkor2024.ini", before);
    Zenkor w;
    LoadEditionFile(w, "Zenkor2024");
    w("ButA", 0).setText("3");
    // Fails each step of the write in turn. The fault returns ENOSPC only for that step and only
    // for the edition file, so the other files are not affected.
    for (const char* step : {"open", "write", "fsync", "rename"}) {
        SCOPED_TRACE(step);
        platform::SetWriteFault([step](std::string_view at, const std::filesystem::path& file) {
            return at == step && file.filename() == "Zenkor2024.ini" ? ENOSPC : 0;
        });
        const platform::Result saved = SaveEditionFile(w);
        // Cleared before the checks, so that readFile and the next save run without the fault.
        platform::SetWriteFault(nullptr);
        EXPECT_FALSE(saved);
        // The reason carries the system's text for the error code.
        EXPECT_NE(saved.reason().find("No space left on device"), std::string::npos) << saved.reason();
        EXPECT_EQ(box.readFile("Zenkor2024.ini"), before);
        // No temporary file is left beside the edition after any failed step.
        for (const auto& entry : std::filesystem::directory_iterator(box.folder()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    ASSERT_TRUE(SaveEditionFile(w));
    EXPECT_EQ(ReadIni("Zenkor2024", "ButA", "0"), "3");
}

// An edition file that is a symbolic link stays one: the save replaces the file it names.
TEST_F(EditionFiles, SavingThroughASymbolicLinkWritesTheFileItNames) {
    std::filesystem::create_directory(box.folder() / "elsewhere");
    box.writeFile("elsewhere/mine.ini", "[ButA]\r\n0=1\r\n");
    // A relative link target is resolved against the link's own folder, that is the sandbox.
    std::filesystem::create_symlink("elsewhere/mine.ini", box.folder() / "Zenkor2024.ini");
    Zenkor w;
    LoadEditionFile(w, "Zenkor2024");
    ASSERT_EQ(w("ButA", 0).Text(), "1");
    w("ButA", 0).setText("4");
    ASSERT_TRUE(SaveEditionFile(w));
    EXPECT_TRUE(std::filesystem::is_symlink(box.folder() / "Zenkor2024.ini"));
    EXPECT_NE(box.readFile("elsewhere/mine.ini").find("0=4\r\n"), std::string::npos);
    // The backup takes the link's name plus ".bak" and holds the contents from before the save.
    EXPECT_EQ(box.readFile("Zenkor2024.ini.bak"), "[ButA]\r\n0=1\r\n");
}

class HistoryPanel : public EditionFiles {
  protected:
    // Writes a French language file with three MSG entries and two editions. It then selects
    // language 0, gives Label2 the caption the window returns to, loads 2024 and opens the history
    // panel with Command11.
    void SetUp() override {
        EditionFiles::SetUp();
        box.writeFile("langFr.txt",
                      "MSG\\Phase Finale\\1\r\nMSG\\Phase de Groupes\\2\r\nMSG\\Choisir\\6\r\n");
        writeEdition("Zenkor2024", "[ButA]\r\n0=1\r\n[EquipA]\r\n1=Allemagne\r\n");
        writeEdition("Zenkor2016", "[ButA]\r\n0=5\r\n[EquipA]\r\n1=France\r\n");
        lang_Click(w, 0);
        w.add(Kind::Label, "Label2").setCaption("Valmirade de football 2024");
        LoadEditionFile(w, "Zenkor2024");
        w.FChargee = true;
        w("Command11").raiseClick();
    }
    Zenkor w;
};

TEST_F(HistoryPanel, HistoryButtonTogglesThePanel) {
    EXPECT_TRUE(w("FraHisto").Visible());
    EXPECT_FALSE(w("Frame18").Visible());
    w("Command11").raiseClick();
    EXPECT_FALSE(w("FraHisto").Visible());
}

TEST_F(HistoryPanel, PromptEntryOpensNothing) {
    // Entry 0 of the combo is a prompt line, not a year, so Command12 leaves the current edition
    // loaded.
    ASSERT_EQ(w("Combo1").ListIndex(), 0);
    w("Command12").raiseClick();
    EXPECT_EQ(w("Text1").Text(), "Zenkor2024");
    EXPECT_TRUE(w("Command3").Enabled());
}

TEST_F(HistoryPanel, OpenAnEarlierEditionThenReturn) {
    w("Combo1").setListIndex(5);
    ASSERT_EQ(w("Combo1").Text(), "2016");
    w("Command12").raiseClick();
    EXPECT_EQ(w("Text1").Text(), "Zenkor2016");
    EXPECT_EQ(w("A", 1).Text(), "France");
    EXPECT_EQ(w("ButA", 0).Text(), "5");
    // An earlier edition is shown read-only: the save button and Command26 are disabled, and the
    // window's caption names the year.
    EXPECT_FALSE(w("Command3").Enabled());
    EXPECT_FALSE(w("Command26").Enabled());
    EXPECT_EQ(w.self().Caption(), "Valmirade 2016");

    // Command4 reloads the current edition, enables saving again, hides the panel and puts back
    // the caption held by Label2.
    w("Command4").raiseClick();
    EXPECT_EQ(w("Text1").Text(), "Zenkor2024");
    EXPECT_EQ(w("A", 1).Text(), "Allemagne");
    EXPECT_TRUE(w("Command3").Enabled());
    EXPECT_FALSE(w("FraHisto").Visible());
    EXPECT_EQ(w.self().Caption(), "Valmirade de football 2024");
}

TEST_F(HistoryPanel, EditionsWithoutALogoStillOpen) {
    // Only an [EquipB] key is written; the load fills B(2), and Image9 gets no picture.
    writeEdition("Zenkor2020", "[EquipB]\r\n2=Italie\r\n");
    w("Combo1").setListIndex(6);
    w("Command12").raiseClick();
    EXPECT_EQ(w("B", 2).Text(), "Italie");
    EXPECT_EQ(w("Image9").Picture(), "");

    // Entry 7 shows Zenkor2024 again, yet the save button stays disabled while Command26 is
    // enabled.
    w("Combo1").setListIndex(7);
    w("Command12").raiseClick();
    EXPECT_EQ(w("Text1").Text(), "Zenkor2024");
    EXPECT_TRUE(w("Command26").Enabled());
    EXPECT_FALSE(w("Command3").Enabled());
}

TEST_F(HistoryPanel, TypedYearThatIsNoBaseNameOpensNothing) {
    w("Combo1").setListIndex(2);
    // The typed text makes no valid base name, so nothing loads and saving stays possible.
    w("Combo1").setText("../2024");
    w("Command12").raiseClick();
    EXPECT_EQ(w("Text1").Text(), "Zenkor2024");
    EXPECT_TRUE(w("Command3").Enabled());
}

// The editions shipped beside the program load quietly and carry well-formed match information.
TEST_F(EditionFiles, ShippedEditionsLoad) {
    // A list line is a group letter A to F or a round letter V to Z, one or two digits, then the
    // match information. Where present, that information must look like "DOR(TF1) 14/06/24 21:00":
    // three capitals, a bracketed text without a slash, a date and a time.
    const std::regex listLine(R"(^[A-FV-Z]\d{1,2}(.*)$)");
    const std::regex wellFormed(R"(^[A-Z]{3}\([^/]*\) \d\d/\d\d/\d\d \d\d:\d\d$)");
    for (const char* name : {"Zenkor2016", "Zenkor2020", "Zenkor2024"}) {
        // Copies the shipped file into the sandbox, so the test never writes beside the program.
        box.copyDataFile(std::string(name) + ".ini");
        Zenkor w;
        w.FChargee = true;
        LoadEditionFile(w, name);
        EXPECT_TRUE(box.dialogs->messages.empty()) << name;
        EXPECT_EQ(w("Text1").Text(), name);
        // A shipped edition names its teams, so A(1) must differ from its default "A1".
        EXPECT_NE(w("A", 1).Text(), "A1") << name;
        ASSERT_EQ(w("List1").ListCount(), 52) << name;
        for (const std::string& line : w("List1").items()) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(line, m, listLine)) << name << " " << line;
            const std::string value = m[1];
            EXPECT_TRUE(value.empty() || std::regex_match(value, wellFormed)) << name << " " << line;
        }
    }
}
