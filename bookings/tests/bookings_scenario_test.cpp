// The bookings part with the link's booking writer and status polling, against the module
// simulator on virtual time: the grid loaded at start and numbered on by live bookings, the
// trimming at midnight day after day, and a booking that comes while the trimming holds the
// bookings file.
#include "bookings/bookings.h"
#include "bookings/lines/tests/booking_lines.h"
#include "link/polling/tests/scenario_fixture.h"
#include "platform/text/vbstring.h"

#include <gtest/gtest.h>


namespace korvant::bookings {
namespace {

using link::testing::PollingScenario;
using testing::bookingLine;
using testing::fileOf;

struct WithModule : ::testing::Test, PollingScenario {
    Bookings real{ctx};

    WithModule() : PollingScenario("01000000") {
        ctx.sub.bookings = &real;
        plant.optionen.MaxDay = "2";
    }
    // The start-up's part: trimming, then the grid.
    void startUp() {
        real.Datenbegrenzung();
        real.ListeLaden();
    }
    std::vector<std::string> fileLines(const char* name) {
        return data.readLines(name).value_or(std::vector<std::string>{});
    }
    std::string card(const std::string& line) { return platform::trim(line.substr(17, 16)); }
};

TEST_F(WithModule, LiveBookingsAreNumberedOnFromTheLoadedGrid) {
    std::vector<std::string> old;
    for (int i = 0; i < 17; ++i) old.push_back(bookingLine('2', "0815", std::to_string(500 + i), '0', "26-12-12", "09:00:00"));
    ASSERT_TRUE(data.rewriteBytes("daten.dat", fileOf(old)).ok);
    startUp();
    EXPECT_EQ(real.Buchungszaehler, 18);
    module.presentCard(2, "0815", "777", '1');
    module.presentCard(2, "0815", "778", '0');
    run(30'000);
    EXPECT_EQ(grid().rows(), 20);
    EXPECT_EQ(grid().textMatrix(1, 0), " 00019");
    EXPECT_EQ(grid().textMatrix(1, 2), " 0815        778             ");
    EXPECT_EQ(grid().textMatrix(2, 0), " 00018");
    EXPECT_EQ(grid().cellBackColour(2, 0), 0x0100FFu);
    EXPECT_EQ(grid().textMatrix(3, 0), " 00017");
    EXPECT_EQ(real.Buchungszaehler, 20);
    // A reload numbers the same bookings the same way.
    real.ListeLaden();
    EXPECT_EQ(grid().textMatrix(1, 0), " 00019");
    EXPECT_EQ(grid().textMatrix(1, 2), " 0815        778             ");
    EXPECT_EQ(real.Buchungszaehler, 20);
}

// Four days and a half of polling with a card every two hours, the bookings kept for two
// days: each midnight moves the bookings older than that to the archive, and every booking
// the module took is in exactly one of the two files, in its order.
TEST_F(WithModule, DayAfterDayTheFileKeepsTheLastDaysAndTheArchiveTheRest) {
    startUp();
    run(30 * 60'000 - 2000); // 10:30: each day's last card comes at 22:30, the check at 00:30
    int presented = 0;
    const auto daysBookings = [&](int hours) {
        for (int h = 0; h < hours; h += 2) {
            module.presentCard(2, "0815", std::to_string(1000 + presented++), '0');
            run(2 * 60 * 60'000, 60'000);
        }
    };
    daysBookings(14); // 10:30 on 12 December to 00:30 on the 13th
    for (int day = 13; day <= 16; ++day) {
        daysBookings(24);
        // The trimming at the midnight before day + 1 has run: the file keeps two days back.
        const std::vector<std::string> kept = fileLines("daten.dat");
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front().substr(38, 8), "26-12-" + std::to_string(day - 1)) << day;
        ASSERT_EQ(grid().rows(), static_cast<int>(kept.size()) + 1) << day;
        EXPECT_EQ(grid().textMatrix(static_cast<int>(kept.size()), 0), " 00001") << day;
    }
    const std::vector<std::string> archive = fileLines("altedaten.dat");
    const std::vector<std::string> kept = fileLines("daten.dat");
    std::vector<std::string> all;
    for (const auto& l : archive) all.push_back(card(l));
    for (const auto& l : kept) all.push_back(card(l));
    ASSERT_EQ(static_cast<int>(all.size()), presented);
    for (int i = 0; i < presented; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)], std::to_string(1000 + i));
    for (const auto& l : archive) EXPECT_LT(l.substr(38, 8), "26-12-15") << l;
    EXPECT_EQ(fileLines("aktueledaten.dat"), kept);
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
}

// The booking writer and the trimming never write the file at once: a booking handled while
// the trimming holds "daten.dat" is not stored and gets no ACK, so the module keeps it and
// offers it again, and it is stored once after the trimming.
TEST_F(WithModule, ABookingThatComesDuringTheTrimmingIsStoredOnceAfterIt) {
    clockAt({2026, 12, 12, 10, 0, 0});
    ASSERT_TRUE(data.rewriteBytes("daten.dat", fileOf({bookingLine('2', "0815", "1", '0', "26-11-01", "08:00:00"),
                                                       bookingLine('2', "0815", "2", '0', "26-12-12", "08:00:00")}))
                    .ok);
    module.presentCard(2, "0815", "4242", '0');
    // The module's booking message, as it stands in the simulator's ring.
    const std::string message = "2~01:1~02:001~03:3~04:261212~05:100000~06:0815~07:4242~08:0";
    link.Abfrageterminal = 2;
    link.RingzahlModul[1] = 1;
    link.RingzahlAbgeholt[1] = 1;
    bool handled = false;
    std::string fileAfterBooking;
    auto& bar = windows["Dialog4"].get<platform::ProgressBar>("ProgressBar1");
    bar.observers.add([&](platform::Prop p) {
        if (p != platform::Prop::Value || handled) return;
        handled = true;
        link.Telegrammfelder = *link::splitFields(message);
        std::string b = message;
        recorder.Buchungsmeldung(2, b);
        fileAfterBooking = data.readBytes("daten.dat").value_or("");
    });
    clearSent();
    real.Datenbegrenzung();
    ASSERT_TRUE(handled);
    EXPECT_FALSE(real.Begrenzunglaeuft);
    // Held off: no line, no ACK; the booking counts as not fetched yet.
    EXPECT_EQ(fileAfterBooking.find("4242"), std::string::npos);
    EXPECT_EQ(frames(), std::vector<std::string>{});
    EXPECT_EQ(link.RingzahlAbgeholt[1], 0);
    EXPECT_EQ(fileLines("daten.dat"), std::vector<std::string>{bookingLine('2', "0815", "2", '0', "26-12-12", "08:00:00")});
    real.ListeLaden();

    // Polling goes on: the next status answer brings the booking again.
    run(30'000);
    std::vector<std::string> cards;
    for (const auto& l : fileLines("daten.dat")) cards.push_back(card(l));
    EXPECT_EQ(cards, (std::vector<std::string>{"2", "4242"}));
    EXPECT_EQ(module.terminal(2).bookings.size(), 0u);
    EXPECT_EQ(grid().textMatrix(1, 0), " 00002");
    EXPECT_EQ(grid().textMatrix(1, 2), " 0815        4242            ");
}

} // namespace
} // namespace korvant::bookings
