// The switching times from entry to the terminals and back: entered on the page, downloaded
// to the module simulator, the program started again without its file, and every entry read
// back from the module.
#include "schedule/tests/transfer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvant::schedule::testing {
namespace {

struct Kreislauf : ::testing::Test, TransferFixture {};

TEST_F(Kreislauf, EnteredTimesComeBackFromTheModuleAfterARestartWithoutTheirFile) {
    markieren({1, 3});
    eintragen("0730", 1, 3, {1, 3});
    markieren({2});
    eintragen("1800", 0, 2);
    markieren({4});
    tag(8);
    tippen("Text5", "241202");
    tippen("Text4", "\x7f" "0615");
    funktion(1);
    klick("Command5");
    markieren({1});
    eintragen("1200", 7, 3, {2});
    ASSERT_EQ(zeitenDat(), "---4----;06:15:00;24-12-02    ;1;---;\r\n"
                           "-2------;18:00:00;Jeden       ;2;---;\r\n"
                           "1-------;12:00:00;Sonntag     ;4;010;\r\n"
                           "1-3-----;07:30:00;Montag      ;4;101;\r\n");
    ASSERT_TRUE(zeiten().SchaltzeitenGeaendert);

    menue("mnDownload");
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(label5(), "Fertig");
    EXPECT_FALSE(zeiten().SchaltzeitenGeaendert);
    EXPECT_EQ(module.terminal(1).switchingTimes.size(), 2u);

    // The program starts again; its file is gone.
    ASSERT_TRUE(data.remove("Zeiten.dat").ok);
    neustart();
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"|||||||"}));

    for (int i = 0; i < 5; ++i) boxes().expectContaining("Eintrag nicht gefunden ", platform::Answer::Yes);
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig());
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_TRUE(gelistet(" Schaltzeit Auslesen Fertig !!!"));
    // The places offered are the numbers the rows get.
    for (int i = 0; i < 5; ++i) {
        const std::string& frage = boxes().shown()[static_cast<std::size_t>(i)].prompt;
        const std::string ende = "\rSoll es Eingetragen werden an Stelle " + std::to_string(i + 2);
        EXPECT_EQ(frage.substr(frage.size() - ende.size()), ende) << frage;
    }

    // Every entry is back, one row per terminal, with its time, day or date, function and zones.
    auto z = zeilen();
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[0], "|||||||");
    std::vector<std::string> zurueck;
    for (std::size_t i = 1; i < z.size(); ++i) zurueck.push_back(z[i].substr(4));
    std::sort(zurueck.begin(), zurueck.end());
    EXPECT_EQ(zurueck, (std::vector<std::string>{"---4----|06:15:00|24-12-02|Geschlossen|-|-|-",
                                                 "--3-----|07:30:00|Montag    |Kontrolliert|1|0|1",
                                                 "-2------|18:00:00|Jeden     |Geöffnet|-|-|-",
                                                 "1-------|07:30:00|Montag    |Kontrolliert|1|0|1",
                                                 "1-------|12:00:00|Sonntag   |Kontrolliert|0|1|0"}));
    const std::string datei = zeitenDat();
    EXPECT_EQ(std::count(datei.begin(), datei.end(), '\n'), 5);

    // Read again, the list holds every entry: no question.
    const std::size_t fragen = boxes().shown().size();
    menue("mnAuslesen");
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(boxes().shown().size(), fragen);

    // And sent again, the module holds what it held.
    const auto vorher = module.terminal(1).switchingTimes;
    menue("mnDownload");
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(module.terminal(1).switchingTimes, vorher);
    EXPECT_EQ(module.terminal(4).switchingTimes.at(1), (sim::SwitchingTime{"1", "021224", "061500", "48"}));
}

} // namespace
} // namespace korvant::schedule::testing
