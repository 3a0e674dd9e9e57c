// Language files: the line format, the message table that is never cleared, the switch between
// languages and the shipped files themselves.
#include "app/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "app/settings.h"
#include "platform/text.h"
#include "tests/support/fakes.h"

using namespace zenkor;
using testing_support::Sandbox;

namespace {

// Fixture for the language tests. The message table lives outside any window, so SetUp and
// TearDown both blank every entry; otherwise one test would see another's messages. Members are
// built in declaration order and destroyed in reverse, so the sandbox is created before the window
// and removed after it.
class Language : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keeps the caller's XDG_CONFIG_HOME for TearDown. The optional tells "was unset" apart
        // from "was set", so TearDown can unset instead of writing back a value that never
        // existed.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = old;
        // Points the configuration home into the sandbox, so the settings that the clicks write
        // and GetSetting reads stay inside the test's folder.
        setenv("XDG_CONFIG_HOME", box.folder().c_str(), 1);
        // Blanks every entry of the table in place. The table is a fixed-size container that
        // loading only overwrites, so a test starts empty only if it is filled here.
        LangMessages().fill("");
    }
    void TearDown() override {
        // Puts the environment back as it was before the test: the old value, or no variable at
        // all.
        if (savedConfig_) {
            setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        // Blanks the table again, so the messages loaded here do not leak into whatever suite runs
        // next in the same process.
        LangMessages().fill("");
    }

    // Writes a language file as the shipped ones are: Windows-1252, CR LF.
    void writeLanguage(const std::string& name, const std::string& utf8Lines) {
        std::string text;
        // Each line, the last one included, is ended with CR LF. The whole text is then turned
        // into Windows-1252 before it is written, so these tests go through the same decoding as
        // the shipped files.
        for (const std::string& line : platform::SplitLines(utf8Lines)) text += line + "\r\n";
        box.writeFile(name, platform::Utf8ToCp1252(text));
    }

    // The test's own folder. The language files, the data file and the settings home live here,
    // and its fake dialogs record every message box.
    Sandbox box;
    // The window under test, built fresh for each test with its design-time captions.
    Zenkor w;
    std::optional<std::string> savedConfig_;
};

}  // namespace

// Walks the MSG line format case by case. The index field must be a whole number inside the table.
// Only the first three characters must match MSG, in upper case. The text field is kept exactly as
// written. Blanks round the index are ignored, and a half is rounded.
TEST_F(Language, MessageLines) {
    writeLanguage("langFr.txt",
                  "MSG\\Bonjour\\7\n"
                  "MSG\\Trop\\101\n"
                  "MSG\\Moins\\-1\n"
                  "msg\\Minuscules\\8\n"
                  "MSGxyz\\Suffixe ignoré\\9\n"
                  "MSG\\ Blancs \\ 12 \n"
                  "MSG\\Arrondi\\20.5\n"
                  "MSG\\Vide\\\n"
                  "MSG\\Rien\n"
                  "MSG\n");
    // The name is passed with a leading backslash, as every caller here does. The loader resolves
    // it inside the sandbox folder; the missing-file message below shows the joined path.
    LoadLanguageFile(w, "\\langFr.txt");
    EXPECT_EQ(Message(7), "Bonjour");
    // Index 101 is refused, not clamped: nothing lands at 100, and -1 is refused the same way.
    EXPECT_EQ(Message(100), "");
    // The prefix is matched with its case, so a "msg" line is not a message line.
    EXPECT_EQ(Message(8), "");
    // Only the first three characters are compared, so "MSGxyz" still counts as a message line.
    EXPECT_EQ(Message(9), "Suffixe ignoré");
    // The text keeps its leading and trailing blanks. The blanks round " 12 " in the index field
    // are dropped.
    EXPECT_EQ(Message(12), " Blancs ");
    EXPECT_EQ(Message(20), "Arrondi");  // halves go to the even neighbour
    EXPECT_EQ(Message(0), "Vide");      // an empty index field reads 0
    // A line without an index field stores nothing, neither at 0 nor at the previous line's index.
    EXPECT_EQ(Message(21), "");
}

// A missing index is neither 0 nor a reuse of the previous index. If it reused 5, the last line
// would overwrite "A" with "B". If it meant 0, the first line would leave "B" at 0.
TEST_F(Language, MessageLineWithoutIndexLeavesThePreviousOne) {
    writeLanguage("langFr.txt", "MSG\\B\nMSG\\A\\5\nMSG\\B\n");
    LoadLanguageFile(w, "\\langFr.txt");
    EXPECT_EQ(Message(5), "A");
    EXPECT_EQ(Message(0), "");
}

// Control lines have five fields: name, caption, an unused field, tooltip, and an index. With the
// index empty, the line applies to every member of that name. A given index acts as a selector
// that also governs the lines after it. Unknown names are skipped without a dialog.
TEST_F(Language, ControlLinesAndTheIndexSelector) {
    // A tooltip is set beforehand, so the check below proves that an empty tooltip field clears it
    // rather than leaving it alone.
    w("LabTer", 0).setToolTipText("avant");
    writeLanguage("langFr.txt",
                  "LabTer\\X\\\\\\\n"  // every member: captions set, tooltips emptied
                  "Label13\\Titre\n"
                  "LabTer\\Y\\\\Deux\\2\n"
                  "Label13\\Jamais\n"  // the selector 2 stays and this line has no index field
                  "Command12\\Ouvrir\\\\Voir\\\n"
                  "Combo1\\\\Texte\n"
                  "Command3\\\\\\\\\n"
                  "Inconnu\\Rien\\\\\\\n");
    LoadLanguageFile(w, "\\langFr.txt");
    EXPECT_EQ(w("LabTer", 0).Caption(), "X");
    EXPECT_EQ(w("LabTer", 0).ToolTipText(), "");
    // Member 1 keeps "X" from the first line. The later line with index 2 touched only member 2.
    EXPECT_EQ(w("LabTer", 1).Caption(), "X");
    EXPECT_EQ(w("LabTer", 2).Caption(), "Y");
    EXPECT_EQ(w("LabTer", 2).ToolTipText(), "Deux");
    // "Titre" comes from the line read while no selector was set. The later "Jamais" line follows
    // the selector 2, so it does not reach Label13.
    EXPECT_EQ(w("Label13").Caption(), "Titre");
    EXPECT_EQ(w("Command12").Caption(), "Ouvrir");
    EXPECT_EQ(w("Command12").ToolTipText(), "Voir");
    // Five empty fields empty both the caption and the tooltip. An empty field is applied, not
    // skipped.
    EXPECT_EQ(w("Command3").Caption(), "");
    EXPECT_EQ(w("Command3").ToolTipText(), "");
}

// Setting a caption from a language line fires the control's Change handler once per line. Setting
// the empty tooltip on the same line does not add a second call.
TEST_F(Language, ControlLineFiresTheChangeOfWhatItSets) {
    int changes = 0;
    Control& label = w.add(Kind::Label, "LabInfo");
    // Counts each time the handler is called, so the test can tell one call from several.
    label.Change = [&changes] { ++changes; };
    writeLanguage("langFr.txt", "LabInfo\\Survolez un match\\\\\\\n");
    LoadLanguageFile(w, "\\langFr.txt");
    EXPECT_EQ(label.Caption(), "Survolez un match");
    EXPECT_EQ(changes, 1);
}

// After a full read, the window rebuilds Combo1 and the view button from the new messages. The
// list is message 6 followed by the editions, and Command1 shows message 1 while the group view is
// on.
TEST_F(Language, CompleteReadRefillsTheHistoryListAndViewButton) {
    writeLanguage("langFr.txt", "MSG\\Phase Finale\\1\nMSG\\Phase de Groupes\\2\nMSG\\Choisissez\\6\n");
    LoadLanguageFile(w, "\\langFr.txt");
    Control& editions = w("Combo1");
    // Eight entries: the prompt, then one per edition from 2000 to 2024 in steps of four, which
    // makes seven.
    ASSERT_EQ(editions.ListCount(), 8);
    EXPECT_EQ(editions.List(0), "Choisissez");
    EXPECT_EQ(editions.List(1), "2000");
    EXPECT_EQ(editions.List(7), "2024");
    EXPECT_EQ(editions.Text(), "Choisissez");
    EXPECT_EQ(w("Command1").Caption(), "Phase Finale");

    // In the knockout view the button names the way back, whatever the language file does.
    w.knockoutView = true;
    LoadLanguageFile(w, "\\langFr.txt");
    EXPECT_EQ(w("Command1").Caption(), "Phase de Groupes");
    // A second load rebuilds the list instead of adding to it, so the count stays at 8 and does
    // not become 16.
    EXPECT_EQ(editions.ListCount(), 8);
}

// Each lang click stores its index in sage and in the "langue" setting, and loads that language's
// file over the table. It also sets Label10 from the data file's [Mess] entry for that index.
// Anything the new file lacks keeps the previous language's value.
TEST_F(Language, SwitchThereAndBackKeepsWhatTheSecondFileLacks) {
    writeLanguage("langFr.txt",
                  "MSG\\Phase Finale\\1\nMSG\\Phase de Groupes\\2\nMSG\\Tirage au sort\\3\n"
                  "Command12\\Ouvrir\\\\Ouvrir l'édition\\\nLabel13\\Choisissez :\\\\\\\n");
    writeLanguage("langEn.txt",
                  "MSG\\Knockout stage\\1\nMSG\\Group stage\\2\nCommand12\\Open\\\\Open it\\\n");
    // Text1 names the data file without its extension. Its [Mess] section gives Label10 one text
    // per language index.
    box.writeFile("Zenkor2024.ini", "[Mess]\r\n0=Bonjour\r\n1=Hello\r\n");
    w("Text1").setText("Zenkor2024");

    // French is loaded first, so message 3 and Label13 hold French text that the shorter English
    // file cannot overwrite.
    w("lang", 0).raiseClick();
    EXPECT_EQ(w.sage, 0);
    EXPECT_EQ(w("Label10").Caption(), "Bonjour");
    w("lang", 1).raiseClick();
    EXPECT_EQ(w.sage, 1);
    EXPECT_EQ(Message(1), "Knockout stage");
    EXPECT_EQ(Message(3), "Tirage au sort");  // not in the English file
    EXPECT_EQ(w("Command12").Caption(), "Open");
    // Label13 has no English line, so it keeps its French caption.
    EXPECT_EQ(w("Label13").Caption(), "Choisissez :");
    // The view button is rebuilt from the new message 1 and does not keep the French caption.
    EXPECT_EQ(w("Command1").Caption(), "Knockout stage");
    EXPECT_EQ(w("Label10").Caption(), "Hello");
    EXPECT_TRUE(w("Shape3").Visible());
    EXPECT_EQ(GetSetting("langue"), "1");

    // Going back to French restores everything English overwrote, the tooltip included, because
    // the French file names those controls itself.
    w("lang", 0).raiseClick();
    EXPECT_EQ(Message(1), "Phase Finale");
    EXPECT_EQ(w("Command12").Caption(), "Ouvrir");
    EXPECT_EQ(w("Command12").ToolTipText(), "Ouvrir l'édition");
    EXPECT_EQ(w("Label10").Caption(), "Bonjour");
    EXPECT_EQ(GetSetting("langue"), "0");
}

// The play-off frame takes its caption from the label that holds it, in every language.
TEST_F(Language, ThePlayOffFrameFollowsItsLabel) {
    // The loop runs English, Spanish, then French, so each pass changes the caption and Frame22
    // cannot pass by keeping its last value.
    for (const char* name : {"langFr.txt", "langEn.txt", "langSp.txt"}) box.copyDataFile(name);
    const std::string captions[] = {"Matches de barrages", "Play-off matches", "Partidos de repesca"};
    for (int index : {1, 2, 0}) {
        w("lang", index).raiseClick();
        EXPECT_EQ(w("Label17", 3).Caption(), captions[index]);
        EXPECT_EQ(w("Frame22").Caption(), captions[index]);
    }
    // The rewritten English file holds only this line, aimed at member 3. Frame22 takes whatever
    // that label now reads, not a fixed translation.
    writeLanguage("langEn.txt", "Label17\\Play-offs\\\\\\3\n");
    w("lang", 1).raiseClick();
    EXPECT_EQ(w("Frame22").Caption(), "Play-offs");
}

// A missing file raises one OK-only box without a title that names the full path. The table and
// the captions stay as they were. The index and the setting still change, and Label10 still
// follows the data file.
TEST_F(Language, MissingFileIsReportedAndChangesNoText) {
    writeLanguage("langFr.txt", "MSG\\Phase Finale\\1\nCommand12\\Ouvrir\\\\\\\n");
    box.writeFile("Zenkor2024.ini", "[Mess]\r\n1=Hello\r\n");
    w("Text1").setText("Zenkor2024");
    w("lang", 0).raiseClick();
    // French exists, so the first click shows no box; the single message checked next belongs to
    // English.
    ASSERT_TRUE(box.dialogs->messages.empty());

    w("lang", 1).raiseClick();
    ASSERT_EQ(box.dialogs->messages.size(), 1u);
    // The message holds the folder joined with the bare file name, without the leading backslash
    // the loader is given.
    EXPECT_EQ(box.dialogs->messages[0].text, "Fichier absent.\n" + (box.folder() / "langEn.txt").string());
    EXPECT_EQ(box.dialogs->messages[0].style, platform::vbOKOnly);
    EXPECT_EQ(box.dialogs->messages[0].title, "");
    EXPECT_EQ(Message(1), "Phase Finale");
    EXPECT_EQ(w("Command12").Caption(), "Ouvrir");
    EXPECT_EQ(w.sage, 1);
    EXPECT_EQ(GetSetting("langue"), "1");
    EXPECT_EQ(w("Label10").Caption(), "Hello");
}

// lang_Click called directly with an index that has no file. It shows no box and loads nothing,
// yet it still records the index in both places.
TEST_F(Language, IndexWithoutAFileLoadsNothing) {
    lang_Click(w, 5);
    EXPECT_TRUE(box.dialogs->messages.empty());
    EXPECT_EQ(w.sage, 5);
    EXPECT_EQ(GetSetting("langue"), "5");
    EXPECT_EQ(w("Command1").Caption(), "Phase Finale");  // the design caption stays
}

// The file is written raw, without writeLanguage. Its three lines end with a lone CR, a lone LF
// and CR LF. Its non-ASCII bytes are Windows-1252, which the loader must return as the UTF-8 the
// checks expect.
TEST_F(Language, ReadsWindowsTextWithAnyLineEnd) {
    box.writeFile("langSp.txt",
                  "MSG\\Espa\xF1"
                  "a\\4\rMSG\\Dos\\5\nMSG\\\x80 tres\\6\r\n");
    LoadLanguageFile(w, "\\langSp.txt");
    EXPECT_EQ(Message(4), "España");
    EXPECT_EQ(Message(5), "Dos");
    EXPECT_EQ(Message(6), "€ tres");
}

// The shipped files: every message the program reads, every control line naming a control of the window,
// Windows text with CR LF line ends.
class ShippedLanguage : public Language, public ::testing::WithParamInterface<const char*> {};

// Checks each shipped file in turn. It must use CR LF line ends only and contain no UTF-8. Loading
// it must raise no box and fill every message the program reads. Every control line must name a
// real control, or a real member when it gives an index.
TEST_P(ShippedLanguage, IsCompleteAndNamesOnlyRealControls) {
    const std::string name = GetParam();
    box.copyDataFile(name);
    const std::string bytes = box.readFile(name);
    ASSERT_FALSE(bytes.empty());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // Every LF must follow a CR.
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at byte " << i;
        }
        if (bytes[i] == '\r') {
            // Every CR must be followed by an LF, so a CR as the last byte also fails.
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
        }
    }
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "UTF-8 where Windows-1252 is expected";

    LoadLanguageFile(w, "\\" + name);
    EXPECT_TRUE(box.dialogs->messages.empty());
    // Messages 1 to 37 must all be filled, except 12 and 21.
    for (int i = 1; i <= 37; ++i) {
        if (i == 12 || i == 21) continue;
        EXPECT_FALSE(Message(i).empty()) << "message " << i;
    }
    // Messages 1 and 2 are the view button's two captions. If they were equal, the button would
    // not change when the view switches.
    EXPECT_NE(Message(1), Message(2));

    // The bytes are decoded again and split into lines. Empty lines and message lines are left
    // out; only control lines remain.
    for (const std::string& line : platform::SplitLines(platform::Cp1252ToUtf8(bytes))) {
        if (line.empty() || line.starts_with("MSG")) continue;
        const auto fields = platform::Split(line, "\\");
        EXPECT_EQ(fields.size(), 5u) << line;  // every line carries its own selector
        // With an index, that exact member must exist. Without one, or when the field count is
        // wrong, the name must have at least one member.
        if (fields.size() == 5 && !fields[4].empty()) {
            EXPECT_TRUE(w.exists(fields[0], std::stoi(fields[4]))) << line;
        } else {
            EXPECT_FALSE(w.indexes(fields[0]).empty()) << line;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguage, ::testing::Values("langFr.txt", "langEn.txt", "langSp.txt"));

// Whatever English or Spanish set, French sets back: switching there and back equals French alone.
TEST_F(Language, ShippedFilesSwitchThereAndBack) {
    for (const char* name : {"langFr.txt", "langEn.txt", "langSp.txt"}) box.copyDataFile(name);
    w.compactMode = true;
    lang_Click(w, 1);
    // These two checks show that English and then Spanish really loaded, so the comparison below
    // cannot pass by nothing ever changing.
    EXPECT_EQ(w("Command3").Caption(), "Save");
    lang_Click(w, 2);
    EXPECT_EQ(w("Frame1").Caption(), "Grupo A");
    lang_Click(w, 0);

    // The reference window. It is set to compact mode before loading, as w was.
    Zenkor french;
    french.compactMode = true;
    lang_Click(french, 0);
    for (Control* c : w.controls()) {
        Control* other = french.find(c->name(), c->index());
        // Controls are matched by name and index. Each control of w must also exist in the
        // reference window.
        ASSERT_NE(other, nullptr) << c->displayName();
        EXPECT_EQ(c->Caption(), other->Caption()) << c->displayName();
        EXPECT_EQ(c->ToolTipText(), other->ToolTipText()) << c->displayName();
    }
    EXPECT_EQ(w("Command14").Caption(), "Passer en mode normal");
    EXPECT_EQ(w("Command3").Caption(), "Sauve");
    EXPECT_EQ(w("Label1", 9).Caption(), "Equipe");
    EXPECT_EQ(Message(10), "buts");
    EXPECT_TRUE(box.dialogs->messages.empty());
}
