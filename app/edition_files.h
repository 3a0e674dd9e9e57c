// Edition files (Zenkor<year>.ini): save, load, match information, the history panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "platform/result.h"

namespace zenkor {

// The program's own version, against which an edition file's "CV" value is checked.
inline constexpr int kProgramMajorVersion = 1;
inline constexpr int kProgramMinorVersion = 0;

// The base name of the current edition's file.
inline constexpr const char* kCurrentEdition = "Zenkor2024";

// Writes every user-filled box into the file named by Text1; false when the file could not be written.
platform::Result SaveEditionFile(Zenkor& w);
void LoadEditionFile(Zenkor& w, const std::string& baseName);
void LoadMatchInfo(Zenkor& w, const std::string& baseName);
// Before the program folder's file of baseName is loaded: a file that is no text (binary garbage, UTF-16)
// is kept aside under a dated name and the previous save (.bak) takes its place when there is one; the
// user is told either way. Nothing is ever written into such a file.
// A file far larger than any edition is damaged too, set aside without being read.
void SetAsideDamagedEdition(const std::string& baseName);
// Then, before the load: tells the user of a program folder's file of baseName that cannot be read (a
// folder in its place, a link loop, no permission), or that is empty or cut short beside a whole previous
// save (.bak), naming both files.
void TellUnusableEdition(const std::string& baseName);
// No edition file comes near this size; one larger is damaged.
inline constexpr std::uintmax_t kEditionFileMax = 16 * 1024 * 1024;

// What an edition file must hold to count as whole: every value "Sauve" writes (Saved), and for the
// author's copy that an update puts in place also its version and match information (Published).
enum class EditionContent { Saved, Published };
// The first section and key that bytes lack ("[ButC] 7"), "" when they hold them all; extra sections
// and keys are welcome.
std::string MissingFromEdition(std::string_view bytes, EditionContent content);

// Only base names made of letters and digits name an edition file: nothing else is read or written.
bool IsEditionBaseName(std::string_view baseName);

// The news message of the edition on display for the language index sage, into Label10 and Shape3.
void ShowNewsMessage(Zenkor& w, const std::string& message);

// "Sauve", "Historique", "Ouvrir" and the return to the current edition.
void Command3_Click(Zenkor& w);
void Command11_Click(Zenkor& w);
void Command12_Click(Zenkor& w);
void Command4_Click(Zenkor& w);

}  // namespace zenkor
