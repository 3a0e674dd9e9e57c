// The matches-of-the-day panel: the matches of the day and month in the pickers, with kick-off time,
// teams and channel logo, and the "Calendrier" button.
#include <algorithm>
#include <string>

#include "app/main_names.h"
#include "calendar/calendar.h"
#include "platform/text.h"

namespace zenkor {

namespace {

using platform::Left;
using platform::Mid;
using platform::Right;

// Number of LabCAL caption rows and RepIm logo boxes in the panel; at most this many matches are
// shown.
constexpr int kRows = 4;
// ChannelLogoIndex returns this value when no channel matches, and FillDayMatches then leaves the
// row's logo empty; none of the listed channels uses this index.
constexpr int kNoLogo = 5;
// Added to the last row's caption when the day has more matches than kRows.
constexpr char kMoreMatches[] = "........";

// A box that is not there reads as "", so a match whose box is missing still gets a line, with an
// empty team name.
std::string caption(Zenkor& w, const std::string& name, int index) {
    const Control* c = w.find(name, index);
    return c == nullptr ? std::string() : c->Caption();
}

std::string tag(Zenkor& w, const std::string& name, int index) {
    const Control* c = w.find(name, index);
    return c == nullptr ? std::string() : c->Tag();
}

// The day line of one match information line, or "" when its round letter names no boxes.
std::string DayLine(Zenkor& w, const std::string& line) {
    const char letter = line.empty() ? ' ' : line[0];
    // A slot read as 1 is read again with two characters, so "12" gives slot 12 rather than 1,
    // while "3" stays 3.
    int slot = static_cast<int>(platform::Val(Mid(line, 2, 1)));
    if (slot == 1) slot = static_cast<int>(platform::Val(Mid(line, 2, 2)));

    std::string first, second, info;
    if (letter >= 'A' && letter <= 'F') {
        static const char* const kFixtures[] = {"lm", "lmB", "lmC", "lmD", "lmE", "lmF"};
        const std::string labels = kFixtures[letter - 'A'];
        first = caption(w, labels, slot);
        second = caption(w, labels, slot + 1);
        // For group rounds the channel comes from the tag of the second team's box; for knockout
        // rounds it comes from the first box's tag.
        info = tag(w, labels, slot + 1);
    } else {
        const char* boxes = nullptr;
        switch (letter) {
            case 'V':
                boxes = "Huit";
                break;
            case 'W':
                boxes = "Qua";
                break;
            case 'X':
                boxes = "DEM";
                break;
            case 'Y':
                boxes = "pf";
                break;
            case 'Z':
                boxes = "FIN";
                break;
            default:
                return {};
        }
        first = caption(w, boxes, slot);
        second = caption(w, boxes, slot + 1);
        info = tag(w, boxes, slot);
    }
    // ChannelLogoIndex returns a single digit, so the logo is always the line's last character,
    // which FillDayMatches strips off and reads back.
    return Right(line, 5) + " " + first + " Vs " + second + std::to_string(ChannelLogoIndex(info));
}

}  // namespace

// The first channel in table order found anywhere in info wins. An empty info, or one naming no
// listed channel, gets kNoLogo.
std::int16_t ChannelLogoIndex(const std::string& info) {
    struct Logo {
        const char* channel;
        std::int16_t index;
    };
    static constexpr Logo kLogos[] = {{"TF1", 1}, {"F2", 2}, {"M6", 3}, {"TMC", 8}, {"C+", 0}};
    for (const Logo& logo : kLogos) {
        if (info.find(logo.channel) != std::string::npos) return logo.index;
    }
    return kNoLogo;
}

namespace {

// A day or a month as the lists' dates write it: a typed number ("6", " 06 ") in two digits; any other
// text as it is, which matches no date.
std::string twoDigits(const std::string& typed) {
    const std::string text = platform::Trim(typed);
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return typed;
    return text.size() == 1 ? "0" + text : text;
}

}  // namespace

void FillDayMatches(Zenkor& w) {
    Control& list2 = w(kDayMatchesList);
    list2.Clear();
    const std::string day =
        twoDigits(w(kDayMatchesDayCombo).Text()) + "/" + twoDigits(w(kDayMatchesMonthCombo).Text());
    for (const std::string& line : w(kEditionMatchesList).items()) {
        if (Left(Right(line, 14), 5) != day) continue;
        const std::string dayLine = DayLine(w, line);
        if (!dayLine.empty()) list2.AddItem(dayLine);
    }

    // Every row is reset first, so rows left unused by a shorter list show nothing from the
    // previous fill.
    for (int k = 0; k < kRows; ++k) {
        Control& row = w("LabCAL", k);
        row.setCaption("");
        row.setAlignment(platform::Alignment::Left);
        Control& logo = w("RepIm", k);
        logo.setPicture("");
        logo.setToolTipText("");
    }

    const int n = list2.ListCount();
    for (int j = 0; j < n; ++j) {
        // Few matches are pushed down the panel: one match goes to row 2, two or three start at
        // row 1, and four or more fill rows 0 to 3. The break drops any match after the fourth.
        const int row = n == 1 ? j + 2 : n <= 3 ? j + 1 : j;
        if (row >= kRows) break;
        const std::string& line = list2.List(j);
        // Drops the logo digit that DayLine appended.
        std::string text = Left(line, platform::Len(line) - 1);
        if (row == kRows - 1 && n > kRows) text += kMoreMatches;
        w("LabCAL", row).setCaption(text);
        const int logo = static_cast<int>(platform::Val(Right(line, 1)));
        if (logo == kNoLogo) continue;
        // A logo whose picture file is missing still names its channel.
        if (const Control* bank = w.find("ImChaine", logo)) {
            Control& image = w("RepIm", row);
            image.setPicture(bank->Picture());
            image.setToolTipText(bank->ToolTipText());
        }
    }

    // With no match, rows 1 and 2 show messages 7 and 8 and row 3 shows "!!!", all centred; row 0
    // stays empty.
    if (n == 0) {
        const std::string texts[kRows] = {"", Message(7), Message(8), "!!!"};
        for (int k = 0; k < kRows; ++k) {
            Control& row = w("LabCAL", k);
            row.setAlignment(platform::Alignment::Center);
            row.setCaption(texts[k]);
        }
    }
}

// Clicking or typing in either picker refills the list at once.
void Combo3_Click(Zenkor& w) {
    FillDayMatches(w);
}
void Combo3_Change(Zenkor& w) {
    FillDayMatches(w);
}
void Combo4_Click(Zenkor& w) {
    FillDayMatches(w);
}
void Combo4_Change(Zenkor& w) {
    FillDayMatches(w);
}

// Once the user works the pickers, the panel stays until closed; the tick count is kept.
void Combo3_GotFocus(Zenkor& w) {
    w(kDayMatchesTimer).setEnabled(false);
}
void Combo4_GotFocus(Zenkor& w) {
    w(kDayMatchesTimer).setEnabled(false);
}
void Combo3_KeyPress(Zenkor& w, int&) {
    w(kDayMatchesTimer).setEnabled(false);
}
void Combo4_KeyPress(Zenkor& w, int&) {
    w(kDayMatchesTimer).setEnabled(false);
}

void Command15_Click(Zenkor& w) {
    w("FraHisto").setVisible(false);
    // While FraElim is shown, the panel is neither moved nor toggled, but FraHisto has already
    // been hidden.
    if (w("FraElim").Visible()) return;
    Control& panel = w(kDayMatchesFrame);
    // The panel's position depends on whether the knockout view is shown; the button then toggles
    // the panel's visibility.
    if (w(kKnockoutViewFrame).Visible()) {
        panel.setLeft(7830);
        panel.setTop(6345);
    } else {
        panel.setLeft(13380);
        panel.setTop(990);
    }
    panel.setVisible(!panel.Visible());
    w("Fraide").setVisible(false);
}

}  // namespace zenkor
