// Polling and bookings against the module simulator on virtual time: the pace of the round,
// a day across midnight, a ring counter that wraps, a full disk, a NAK storm, and a
// terminal or a module that stops answering.
#include "link/polling/tests/scenario_fixture.h"
#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace korvant::link::testing {
namespace {

struct TwoTerminals : ::testing::Test, PollingScenario {
    TwoTerminals() : PollingScenario("01001000") {}
};

TEST_F(TwoTerminals, RoundAsksThePresentTerminalsAtAFixedPace) {
    ASSERT_TRUE(link.Modulbereit);
    run(60'000);
    const auto asked = sentStartingWith("");
    std::vector<SentFrame> requests;
    for (const auto& f : asked)
        if (f.text.size() == 11 && f.text.substr(1) == "~01:0~03:0") requests.push_back(f);
    ASSERT_GE(requests.size(), 6u);
    // Slots 2 and 5 of nine, 1.7 s each (1.5 s weitertimer1 and one Timer1 interval).
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].text, i % 2 == 0 ? "2~01:0~03:0" : "5~01:0~03:0") << i;
        if (i > 0) {
            EXPECT_EQ(requests[i].at - requests[i - 1].at, i % 2 == 1 ? 3 * 1700 : 6 * 1700) << i;
        }
    }
    // Each status answer is acknowledged; nothing else goes out.
    for (const auto& f : asked)
        EXPECT_TRUE(f.text.substr(1) == "~01:0~03:0" || f.text == "2ACK" || f.text == "5ACK") << f.text;
    EXPECT_EQ(icon(2).picture(), 110);
    EXPECT_EQ(icon(5).picture(), 110);
    EXPECT_EQ(Form1().get<platform::Label>("Label7", 4).caption(), " 5 Geschlossen");
    EXPECT_EQ(std::count(shell.log.begin(), shell.log.end(), " Tor 5 Geschlossen "), 1);
}

TEST_F(TwoTerminals, BookingsOfBothTerminalsAreStoredOnceInTheirOrder) {
    run(5000);
    for (int i = 0; i < 5; ++i) {
        module.presentCard(2, "0815", "10" + std::to_string(i), '0');
        module.presentCard(5, "0815", "50" + std::to_string(i), '1');
    }
    run(30'000);
    std::vector<std::string> two, five;
    for (const auto& l : datenLines()) (l[0] == '2' ? two : five).push_back(l.substr(17, 3));
    EXPECT_EQ(two, (std::vector<std::string>{"100", "101", "102", "103", "104"}));
    EXPECT_EQ(five, (std::vector<std::string>{"500", "501", "502", "503", "504"}));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    EXPECT_EQ(module.terminal(5).bookings.size(), 0u);
    EXPECT_EQ(grid().textMatrix(1, 0), " 00010");
    // The program's count of fetched bookings catches up one status answer at a time.
    run(90'000);
    EXPECT_EQ(datenLines().size(), 10u);
    EXPECT_EQ(link.RingzahlAbgeholt[1], module.terminal(2).bookings.counter());
    EXPECT_EQ(link.RingzahlAbgeholt[4], module.terminal(5).bookings.counter());
}


// The card numbers in "daten.dat" in file order.
std::vector<std::string> cardsStored(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(platform::trim(l.substr(17, 16)));
    return out;
}

std::vector<std::string> cardRange(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back(std::to_string(i));
    return out;
}

TEST_F(TwoTerminals, RingCounterWrapsFrom98ToZeroAndNothingIsLostOrDoubled) {
    // More bookings than the fetch of one status answer gets through before the next request
    // goes out: the booking in flight then is offered again.
    for (int i = 0; i < 97; ++i) module.presentCard(2, "0815", std::to_string(1000 + i), '0');
    // The first status answer's fetch runs until the next request goes out; from then on
    // each status answer brings one booking until the program's count has caught up with
    // the record numbers, and then empty requests until it has caught up with the module's.
    run(60'000);
    EXPECT_GT(datenLines().size(), 30u);
    run(30 * 60'000);
    EXPECT_EQ(cardsStored(datenLines()), cardRange(1000, 1097));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    ASSERT_EQ(module.terminal(2).bookings.counter(), 97);
    ASSERT_EQ(link.RingzahlAbgeholt[1], 97);

    for (int i = 0; i < 5; ++i) module.presentCard(2, "0815", std::to_string(2000 + i), '0');
    EXPECT_EQ(module.terminal(2).bookings.counter(), 3); // 98, 0, 1, 2, 3
    run(120'000);
    std::vector<std::string> want = cardRange(1000, 1097);
    for (const auto& c : cardRange(2000, 2005)) want.push_back(c);
    EXPECT_EQ(cardsStored(datenLines()), want);
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    EXPECT_EQ(grid().textMatrix(1, 0), " 00102");
    EXPECT_EQ(grid().textMatrix(1, 2), " 08152004");
    run(10 * 60'000);
    EXPECT_EQ(link.RingzahlAbgeholt[1], 3);
    // Polling never stopped: terminal 5 was asked all along.
    EXPECT_GT(sentStartingWith("5~01:0~03:0").size(), 140u);
}

} // namespace
} // namespace korvant::link::testing
