// The whole program on the demo folder against the module simulator: the three card buttons on
// a binary booking act on the booking's own card, the number in its line, whatever its row
// shows. Card 0042 is "Hausmeister Vogt" in "Buero.B2D" and its row shows the name; card 0077
// comes in as a live booking; card 4095 shows its number glued to the group code
// (" 12344095"), where characters 7-10 of the cell would be "095".
#include "bookings/bookings.h"
#include "cardimage/zone_bitmaps.h"
#include "platform/text/vbstring.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

namespace korvant::cards::testing {
namespace {

constexpr int kBuero = 2; // terminal 3, the binary one of the demo plant
using Zones = std::array<int, 3>;

sim::InstallationConfig demoModule() {
    sim::InstallationConfig c;
    c.kinds = "32400000";
    c.trueTime = sim::toSeconds({2026, 12, 12, 10, 0, 0});
    return c;
}

struct Card {
    const char* cell; // as the bookings grid shows it
    int number;
};
const Card kCards[] = {{" 1234 Hausmeister Vogt", 42}, {" 1234 0077", 77}, {" 12344095", 4095}};

struct DemoBookings : ::testing::Test, program::testing::ProgramFixture, program::testing::WholeProgram {
    bookings::Bookings buchungen{ctx};
    sim::Installation module{loop, demoModule()};
    std::string cardListBefore;

    DemoBookings() : WholeProgram(ctx) {
        std::filesystem::copy(KORVANT_DEMO_DIR, folder.path, std::filesystem::copy_options::recursive);
        ctx.sub.bookings = &buchungen;
        module.attach(line.farEnd());
        // Nobody is stored yet, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    ~DemoBookings() override { module.detach(); }

    // Started and logged in, terminal 3 marked, and card 0077 booked at it while running.
    void start() {
        Form1().load();
        ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit; }, 20'000, 10));
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
        Form1().get<platform::TabStrip>("SSTab1").setTab(0);
        Form1().control("Picture2", kBuero).operatorClick();
        ASSERT_TRUE(sh.markiert(kBuero));
        module.presentCard(kBuero + 1, "1234", "0077", '5');
        ASSERT_TRUE(advanceUntil([&] { return rowOf(" 1234 0077") > 0; }, 60'000, 10));
        cardListBefore = data.readBytes("sperrl.dat").value_or("<none>");
        ASSERT_NE(cardListBefore, "<none>");
    }

    platform::FlexGrid& bookingsGrid() { return Form1().get<platform::FlexGrid>("MSFlexGrid1"); }
    int rowOf(const std::string& cell) {
        for (int r = 1; r < bookingsGrid().rows(); ++r)
            if (bookingsGrid().textMatrix(r, 2) == cell) return r;
        return -1;
    }
    // The operator clicks the booking: the card buttons must be usable on it.
    void pick(const Card& c) {
        const int r = rowOf(c.cell);
        ASSERT_GT(r, 0) << c.cell;
        bookingsGrid().operatorClickCell(r, 2);
        ASSERT_TRUE(Form1().control("ButSperren").enabled()) << c.cell;
    }
    void press(const char* button) { Form1().get<platform::CommandButton>(button).press(); }

    plant::Image& image() { return anlage.Speicherabbild[kBuero]; }
    Zones zones(int card) {
        Zones z{};
        for (int k = 0; k < 3; ++k) z[k] = (image().byte(cardimage::zoneByte(k, card)) & cardimage::zoneBit(card)) ? 1 : 0;
        return z;
    }
    void setZones(int card, const Zones& z) {
        for (int k = 0; k < 3; ++k) {
            const int at = cardimage::zoneByte(k, card), bit = cardimage::zoneBit(card);
            image().set(at, z[k] ? (image().byte(at) | bit) : (image().byte(at) & ~bit));
        }
    }
    std::string panel1() { return Form1().get<platform::StatusBar>("StatusBar1").panel(1).text; }
    int cardListRows() { return Form1().get<platform::FlexGrid>("MSFlexGrid2").rows(); }
};

TEST_F(DemoBookings, AuthorisingSetsTheBookingsOwnCardWithItsName) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int rows = cardListRows();
    const Zones card95 = zones(95); // what "095" would name
    const char* const names[] = {"Hausmeister Vogt", "Lager Nord", "Vertretung"};
    for (int i = 0; i < 3; ++i) {
        const Card& c = kCards[i];
        SCOPED_TRACE(c.cell);
        const std::string before = anlage.Namensliste[static_cast<std::size_t>(c.number)];
        std::string caption, label3, shownName;
        modal.respond("KartenOption", [&](platform::Form& d) {
            caption = d.caption();
            label3 = d.control("Label3").caption();
            shownName = d.get<platform::TextBox>("Text1").text();
            d.get<platform::TextBox>("Text1").setText(names[i]);
            d.get<platform::CheckBox>("Check2").setValue(1);
            d.get<platform::CommandButton>("OKButton").press();
        });
        ASSERT_NO_FATAL_FAILURE(pick(c));
        press("ButBerechtigen");
        EXPECT_EQ(caption, "Karten Optionen");
        EXPECT_EQ(label3, "Karte:" + platform::zeroPadded(c.number, 4) + "\r\nSpur 2");
        EXPECT_EQ(shownName, before);
        EXPECT_EQ(zones(c.number), (Zones{0, 1, 0}));
        EXPECT_EQ(anlage.Namensliste[static_cast<std::size_t>(c.number)], names[i]);
        EXPECT_EQ(panel1(), "Binärer Karten Berechtigung ist ausgeführt.");
    }
    EXPECT_EQ(zones(95), card95);
    EXPECT_TRUE(sh.KorvantGeaendert[kBuero]);
    // The conversion run wrote the card list as it was: a binary card gets no row.
    EXPECT_EQ(cardListRows(), rows);
    EXPECT_EQ(data.readBytes("sperrl.dat").value_or("<none>"), cardListBefore);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(DemoBookings, BlockingClearsTheBookingsOwnCardOnTheBinaryTerminal) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int rows = cardListRows();
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.cell);
        setZones(c.number, {1, 1, 1});
        ASSERT_NO_FATAL_FAILURE(pick(c));
        // Only a card with a holder's name is asked about its name; it is kept.
        if (c.number == 42) doubles.messages.expect("Name Löschen?", platform::Answer::No);
        press("ButSperren");
        EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
        EXPECT_EQ(zones(c.number), (Zones{0, 0, 0}));
        EXPECT_EQ(panel1(), "Binärer Karten Sperrung ist ausgeführt.");
    }
    EXPECT_EQ(anlage.Namensliste[42], "Hausmeister Vogt");
    EXPECT_TRUE(sh.KorvantGeaendert[kBuero]);
    // No card-list row and no conversion run: "sperrl.dat" is as it was.
    EXPECT_EQ(cardListRows(), rows);
    EXPECT_EQ(data.readBytes("sperrl.dat").value_or("<none>"), cardListBefore);
}

TEST_F(DemoBookings, RemovingTheAuthorisationClearsTheBookingsOwnCardOnly) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int rows = cardListRows();
    setZones(95, {1, 1, 1});
    for (const Card& c : kCards) {
        SCOPED_TRACE(c.cell);
        setZones(c.number, {1, 1, 1});
        ASSERT_NO_FATAL_FAILURE(pick(c));
        press("ButBerechtigungAufheben");
        EXPECT_EQ(zones(c.number), (Zones{0, 0, 0}));
        EXPECT_EQ(panel1(), "Binärer Karten Berechtigung ist ausgeführt.");
        EXPECT_EQ(Form1().control("Label12").caption(), "Binärer Karten Berechtigung ist ausgeführt.");
    }
    EXPECT_EQ(zones(95), (Zones{1, 1, 1})) << "card 95 is no booking's card";
    EXPECT_TRUE(doubles.messages.shown().empty()) << doubles.messages.report();
    EXPECT_EQ(cardListRows(), rows);
    EXPECT_EQ(data.readBytes("sperrl.dat").value_or("<none>"), cardListBefore);
}

} // namespace
} // namespace korvant::cards::testing
