// The whole program against the module simulator on virtual time: the plant loads, the
// module starts, a card list is converted and downloaded, and the simulator's terminals,
// which decide from their own images, let in exactly the cards the list grants and that
// fit, and refuse the rest: a full list, a blocked card, a binary card not set.
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace korvant::cardimage::testing {
namespace {

constexpr const char* kPin = "123456";

struct CardDownload : ::testing::Test, program::testing::ProgramFixture, program::testing::WholeProgram {
    sim::Installation module{loop, program::testing::simulatedModule("32400000", kPin)};

    CardDownload() : WholeProgram(ctx) {
        module.attach(line.farEnd());
        plantFiles();
        program::testing::answerPinPrompts(modal, kPin);
    }

    // Terminal 1 single decimal cards on track 2 (8-byte records), terminal 2 group cards
    // with block lists on tracks 2 and 3 (8 and 5 bytes), terminal 3 binary cards on track 2.
    void plantFiles() {
        plant::Image binary = program::testing::blankTerminalImage(2, 0x15, 0x81, 4, 4, kPin);
        binary.set(13, 15);
        binary.set(272, 0xD4);
        binary.set(273, 0xF2);
        for (int i = 512; i < 2048; ++i) binary.set(i, 0);
        program::testing::writePlant(data, "32400000",
                                     {{"Eingang.S2D", program::testing::blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin)},
                                      {"Lager.S2D", program::testing::blankTerminalImage(1, 0x51, 0x03, 8, 5, kPin)},
                                      {"Buero.S2D", binary}});
    }

    bool runUntil(const std::function<bool()>& done, platform::Millis limit) { return advanceUntil(done, limit, 10); }
    void cards(const std::vector<std::array<std::string, 10>>& rows) {
        auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid2");
        g.setRows(static_cast<int>(rows.size()) + 1);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 10; ++c) g.setTextMatrix(static_cast<int>(r) + 1, c, rows[r][static_cast<std::size_t>(c)]);
    }
    // The booking code "daten.dat" holds for each card, by terminal and card.
    std::map<std::string, char> bookedCodes() {
        std::map<std::string, char> out;
        for (const auto& l : data.readLines("Daten.dat").value_or(std::vector<std::string>{}))
            if (l.size() > 35) out[l.substr(0, 1) + " " + platform::trim(l.substr(17, 16))] = l[35];
        return out;
    }
    sim::Image programImage(int t) {
        sim::Image out{};
        for (int i = 0; i < plant::kImageBytes; ++i)
            out[static_cast<std::size_t>(i)] = anlage.Speicherabbild[static_cast<std::size_t>(t - 1)].byte(i);
        return out;
    }
};

std::string singleCard(int i) {
    char digits[6];
    std::snprintf(digits, sizeof digits, "%05d", i);
    return std::string("1234567890") + digits;
}

TEST_F(CardDownload, ADownloadedCardListLetsInTheCardsItGrantsAndNoOthers) {
    Form1().load();
    ASSERT_TRUE(runUntil([&] { return verbindung.Modulbereit; }, 10'000));
    for (int t = 1; t <= 3; ++t) module.terminal(t).zoneBits = 1;

    // Held before anything was downloaded: the terminal knows no card.
    module.holdCard(1, 2, "", singleCard(1));

    // Terminal 1's list takes 221 records of 8 bytes; four more rows find it full.
    std::vector<std::array<std::string, 10>> rows;
    for (int i = 1; i <= 225; ++i)
        rows.push_back({" " + std::to_string(i), "1-------", "Karte " + std::to_string(i), singleCard(i), "2", "Ja",
                        "1", "-", "-", ""});
    rows.push_back({" 226", "-2------", "Gruppe", "111111111111111", "2", "Ja", "1", "-", "-", ""});
    rows.push_back({" 227", "-2------", "Gesperrt", "999999999999999", "2", "Nein", "-", "-", "-", ""});
    rows.push_back({" 228", "-2------", "Spur drei", "123456789", "3", "Ja", "1", "-", "1", ""});
    rows.push_back({" 229", "-2------", "Falsche Zone", "222222222222222", "2", "Ja", "-", "1", "-", ""});
    cards(rows);
    Form1().control("Command24").operatorClick();
    conversion.KartenBerechtigungSetzen(3, 1, "1234", "17", "100");
    sh.Testaktuel();
    EXPECT_EQ(sh.KorvantGeaendert, (std::array<bool, 9>{true, true, true}));

    ASSERT_TRUE(Form1().control("Command16").enabled());
    Form1().control("Command16").operatorClick();
    ASSERT_TRUE(runUntil([&] { return verbindung.Terminalmodus == 0 && !sh.KorvantGeaendert[2]; }, 120'000));
    loop.advance(2'000);
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(module.terminal(t).image, programImage(t)) << t;
        EXPECT_FALSE(sh.KorvantGeaendert[static_cast<std::size_t>(t - 1)]) << t;
    }
    // The run before the download stamped the terminals that were changed.
    EXPECT_EQ(module.terminal(1).image[12], 1);
    EXPECT_EQ(module.terminal(1).image[13], 15);

    module.holdCard(1, 2, "", singleCard(1));
    module.holdCard(1, 2, "", singleCard(221));
    module.holdCard(1, 2, "", singleCard(222));
    module.holdCard(2, 2, "", "111111111111111");
    module.holdCard(2, 2, "", "999999999999999");
    module.holdCard(2, 3, "", "123456789");
    module.holdCard(2, 2, "", "222222222222222");
    module.holdCard(3, 2, "1234", "17");
    module.holdCard(3, 2, "1234", "18");
    ASSERT_TRUE(runUntil([&] { return bookedCodes().size() == 9; }, 120'000)) << bookedCodes().size();

    const auto codes = bookedCodes();
    const std::map<std::string, char> expected = {
        {"1 " + singleCard(1), '7'},   // held twice: refused before the download, let in after it
        {"1 " + singleCard(221), '7'}, // the last record that fitted
        {"1 " + singleCard(222), '8'}, // the list was full
        {"2 111111111111111", '7'},
        {"2 999999999999999", '8'},    // blocked
        {"2 123456789", '0'},          // track 3
        {"2 222222222222222", '8'},    // zone 2 only, and zone 1 is the active one
        {"3 17", '3'},                 // binary card set in zone 1
        {"3 18", '5'},
    };
    for (const auto& [card, code] : expected) {
        const auto it = codes.find(card);
        ASSERT_NE(it, codes.end()) << card;
        EXPECT_EQ(it->second, code) << card;
    }
    std::vector<char> first;
    for (const auto& l : data.readLines("Daten.dat").value_or(std::vector<std::string>{}))
        if (platform::trim(l.substr(17, 16)) == singleCard(1)) first.push_back(l[35]);
    EXPECT_EQ(first, (std::vector<char>{'8', '7'}));
    EXPECT_EQ(Form1().get<platform::ListBox>("List5").list(0), "Karte " + singleCard(222) + " am  Eingang speicher voll ");
}

} // namespace
} // namespace korvant::cardimage::testing
