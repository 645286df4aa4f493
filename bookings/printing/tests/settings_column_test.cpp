// One terminal's column of the settings printout, read from its memory image.
#include "bookings/printing/settings_column.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

// Builds a memory image in which bytes 16 to 271 are spaces and every other byte is zero, then
// overwrites the listed byte/value pairs, so each test sets only the bytes it cares about.
plant::Image imageWith(std::initializer_list<std::pair<int, int>> bytes) {
    plant::Image im;
    for (int b = 0; b < plant::kImageBytes; ++b) im.set(b, b >= 16 && b < 272 ? ' ' : 0);
    for (const auto& [b, v] : bytes) im.set(b, v);
    return im;
}

// Gathers the text of each value in row order, so a test can compare a whole run of rows at once.
std::vector<std::string> textsOf(const std::array<SettingValue, kSettingRows>& v) {
    std::vector<std::string> out;
    for (const auto& s : v) out.push_back(s.text);
    return out;
}

TEST(SettingsColumn, LabelsInRowOrder) {
    const auto& l = settingLabels();
    EXPECT_EQ(l[0], "Betriebsart");
    EXPECT_EQ(l[5], "Geheimzahl");
    EXPECT_EQ(l[10], "Datenlänge Spur2");
    EXPECT_EQ(l[13], "Bei Störung Tür auf");
    EXPECT_EQ(l[16], "Sperrliste");
    EXPECT_EQ(l[17], "Display Text 1.1");
    EXPECT_EQ(l[18], "Display Text 1.2");
    EXPECT_EQ(l[19], "Display Text 2.1");
    EXPECT_EQ(l[32], "Display Text 8.2");
    EXPECT_EQ(l[33], "Version");
    EXPECT_EQ(l[34], "Und Verknüpfung");
    EXPECT_EQ(l[35], "Zustand");
}

TEST(SettingsColumn, ADecimalTerminalWithEverySwitchOn) {
    // Byte 8 shows up in row 15 as its character code: '1' reads as " 49" here, and '3' reads as "
    // 51" in the binary test.
    const plant::Image im = imageWith({{0, 5}, {1, 0xFF}, {2, 0x0F}, {3, 10}, {4, 20}, {5, 0x21}, {8, '1'}, {9, 0x04}});
    TerminalFacts t{&im, "Gruppenkarten Dezimal mit Chip", "V2.10", " 1 Kontrolliert"};
    const auto v = settingsColumn(t);
    const std::vector<std::string> first = {"Dezimal mit Chip", " 5", "X", "X", "X", "X", "X", "X", "X", "X", " 20",
                                            "X", " 40", "X", "Standard", " 49", "X"};
    const std::vector<std::string> all = textsOf(v);
    // Only rows 0 to 16 are compared here, the settings before the display texts; rows 33 to 35
    // are checked one by one below.
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 17), first);
    EXPECT_EQ(v[33].text, "V2.10");
    EXPECT_EQ(v[34].text, "X");
    EXPECT_EQ(v[35].text, " Kontrolliert");
}

TEST(SettingsColumn, ABinaryTerminalWithEverySwitchOff) {
    const plant::Image im = imageWith({{2, 0x80}, {3, 10}, {8, '3'}});
    TerminalFacts t{&im, "Einzelkarten Binär", "", " 3 Geschlossen"};
    const auto v = settingsColumn(t);
    const std::vector<std::string> first = {" Binär", " 0", "-", "-", "-", "-", "-", "-", "-", "-", "-",
                                            "-", "-", "-", "BIN", " 51", "-"};
    const std::vector<std::string> all = textsOf(v);
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 17), first);
    // An empty version string in the terminal facts prints as "?".
    EXPECT_EQ(v[33].text, "?");
    EXPECT_EQ(v[34].text, "-");
    EXPECT_EQ(v[35].text, " Geschlossen");
}

TEST(SettingsColumn, TheModeTextByTheTooltipsLength) {
    const plant::Image im = imageWith({});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Gruppenkarten Dezimal mit Chip", "Dezimal mit Chip"},
        {"Gruppenkarten Dezimal ohne Chip", "Dezimal ohne Chip"},
        {"Einzelkarten Dezimal", "Dezimal"},
        {"Einzelkarten Binär", " Binär"},
        {"kein KORVANT vorhanden", ""},
        {"", ""},
    };
    // Only row 0 depends on the tooltip; the tooltip is streamed into any failure so the failing
    // case can be identified.
    for (const auto& [tip, text] : cases) EXPECT_EQ(settingsColumn({&im, tip, "", ""})[0].text, text) << tip;
}

TEST(SettingsColumn, PlacesAndSizesOfTheValues) {
    const plant::Image im = imageWith({});
    const auto v = settingsColumn({&im, "", "", ""});
    for (int k = 0; k < kSettingRows; ++k) {
        // Text rows (0, 17 to 32 and 35) sit at offset 30 and the rest at 120; font size is 5 for
        // row 0, 6 for rows 17 to 33 and 8 otherwise.
        const bool text = k == 0 || (k >= 17 && k <= 32) || k == 35;
        EXPECT_EQ(v[static_cast<std::size_t>(k)].offset, text ? 30 : 120) << k;
        const double size = k == 0 ? 5 : (k >= 17 && k <= 33) ? 6 : 8;
        EXPECT_EQ(v[static_cast<std::size_t>(k)].fontSize, size) << k;
    }
}

TEST(SettingsColumn, DisplayTextsShowTheTerminalsUmlautsAndNeverThePin) {
    plant::Image im = imageWith({{5, 0x21}, {6, 0x43}, {7, 0x65}});
    const std::string line1 = "  T\xE1r \xEF" "ffnen \xF5  "; // the display's codes for ä, ö, ü
    // Display rows take 16 bytes each from byte 16 on, so byte 80 starts row 21: 16 + 4 × 16.
    for (int i = 0; i < 16; ++i) im.set(16 + 32 * 2 + i, static_cast<unsigned char>(line1[static_cast<std::size_t>(i)]));
    // Byte 96 is the first cell of row 22, which the test expects to print as "ß".
    im.set(32 + 32 * 2, 226);
    im.erase(32 + 32 * 2 + 1);
    const auto v = settingsColumn({&im, "", "", ""});
    EXPECT_EQ(v[21].text, "  Tär öffnen ü  ");
    EXPECT_EQ(v[22].text, "ß" + std::string(14, ' ')); // an empty cell adds nothing
    EXPECT_EQ(v[17].text, std::string(16, ' '));
    // Even with bytes 5 to 7 set, no row may contain "123456", and row 5 shows only the switch
    // mark.
    for (const auto& s : v) EXPECT_EQ(s.text.find("123456"), std::string::npos);
    EXPECT_EQ(v[5].text, "X");
}

} // namespace
} // namespace korvant::bookings
