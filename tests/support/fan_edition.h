// A fan's own current edition: 110 values typed into the window (every group score, every team name,
// 14 round-of-16 scores; UTF-8 here), saved into the shipped file.
#pragma once

#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/text.h"
#include "tests/support/http_server.h"

namespace testing_support {

struct FanValue {
    std::string section;
    std::string key;
    std::string box;
    int index;
    std::string value;
};

inline std::vector<FanValue> FanValues() {
    std::vector<FanValue> values;
    for (int g = 0; g < 6; ++g) {
        const std::string letter(1, static_cast<char>('A' + g));
        for (int i = 0; i <= 11; ++i)
            values.push_back(
                {"But" + letter, std::to_string(i), "But" + letter, i, std::to_string((g * 12 + i) % 9)});
        for (int k = 1; k <= 4; ++k)
            values.push_back(
                {"Equip" + letter, std::to_string(k), letter, k, "Équipe " + letter + std::to_string(k)});
    }
    for (int i = 0; i < 14; ++i)
        values.push_back({"But8", std::to_string(i), "Buthui", i, std::to_string(i % 5)});
    return values;
}

inline std::string FanEdition() {
    std::vector<online_testing::IniEdit> edits;
    for (const FanValue& v : FanValues())
        edits.push_back({v.section, v.key, platform::Utf8ToCp1252(v.value)});
    return online_testing::PublishedEdition(edits);
}

// The fan's values the window does not show, as "box(index)=shown"; empty when it shows all 110.
inline std::vector<std::string> FanValuesNotShown(zenkor::Zenkor& w) {
    std::vector<std::string> missing;
    for (const FanValue& v : FanValues()) {
        const std::string shown = w(v.box, v.index).Text();
        if (shown != v.value) missing.push_back(v.box + "(" + std::to_string(v.index) + ")=" + shown);
    }
    return missing;
}

}  // namespace testing_support
