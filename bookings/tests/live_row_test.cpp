// The whole program on the demo folder against the module simulator, on virtual time: a
// booking that arrives while the program runs gets the row that the same line of
// "daten.dat" gets at the next start (every cell, every colour), and the card buttons take
// the same card from either row.
#include "bookings/bookings.h"
#include "platform/text/data_folder.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/card_reader.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvant::bookings {
namespace {

constexpr const char* kPin = "123456";

// A card held to a terminal as the module reports it: the message's prefix and card fields
// and the booking code.
struct Held {
    int terminal;
    std::string prefix, card;
    char code;
};

// The whole program with the real bookings part, started on a copy of a data folder; with the
// module simulator at the far end of the line when asked.
struct Program : program::testing::ProgramFixture, program::testing::WholeProgram {
    Bookings real{ctx};
    std::unique_ptr<sim::Installation> module;

    Program(const std::filesystem::path& from, bool withModule) : WholeProgram(ctx) {
        ctx.sub.bookings = &real;
        std::filesystem::copy(from, folder.path, std::filesystem::copy_options::recursive);
        if (withModule) {
            // The demo plant names no module number: the module keeps its own.
            sim::InstallationConfig config = program::testing::simulatedModule("32400000", kPin);
            config.deviceId = sim::InstallationConfig{}.deviceId;
            module = std::make_unique<sim::Installation>(loop, config);
            module->attach(line.farEnd());
        }
        // Nobody is stored in the demo folder, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }

    void start() {
        Form1().load();
        if (module) {
            ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit; }, 10'000, 10));
        }
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
        Form1().get<platform::TabStrip>("SSTab1").setTab(0);
    }

    std::size_t storedBookings() const { return data.readLines("daten.dat").value_or(std::vector<std::string>{}).size(); }

    // Holds the cards one after the other, each once the one before is stored and shown.
    void hold(const std::vector<Held>& cards) {
        for (const Held& h : cards) {
            const std::size_t before = storedBookings();
            const int rowsBefore = grid().rows();
            module->presentCard(h.terminal, h.prefix, h.card, h.code);
            ASSERT_TRUE(advanceUntil([&] { return storedBookings() == before + 1; }, 60'000, 10)) << h.card;
            ASSERT_EQ(grid().rows(), rowsBefore + 1) << h.card;
        }
    }

    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid1"); }

    // Every row of the bookings grid: its six cells and the back colour of each.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        auto& g = grid();
        for (int r = 0; r < g.rows(); ++r) {
            std::string row;
            for (int c = 0; c < g.cols(); ++c) {
                char colour[16];
                std::snprintf(colour, sizeof colour, "#%06X", static_cast<unsigned>(g.cellBackColour(r, c)));
                row += g.textMatrix(r, c) + colour + "|";
            }
            out.push_back(row);
        }
        return out;
    }
};

std::filesystem::path demoFolder() { return KORVANT_DEMO_DIR; }

// A copy of a program's data folder as it stands, for another start.
struct Snapshot {
    program::testing::TempFolder folder;
    explicit Snapshot(const std::filesystem::path& of) {
        std::filesystem::copy(of, folder.path, std::filesystem::copy_options::recursive);
    }
};

// Every kind of booking that gets a line: the decimal codes with and without a prefix, the
// binary codes of the plant's group code (1234) and of another, named ("Buero.B2D" names
// card 42) and unnamed, within the names and beyond them.
const std::vector<Held> kEveryKind = {
    {1, "4711", "000000000000004", '7'},   {2, "4711", "000000000000005", '8'}, {2, "", "1234567890123456", '0'},
    {2, "0815", "42", '1'},                {1, "", "7", '9'},                   {3, "1234", "0042", '3'},
    {3, "1234", "0077", '5'},              {3, "1234", "4095", '3'},            {3, "4321", "0042", '5'},
    {3, "00001234", "000042", '4'},        {3, "00001234", "000077", '6'},      {3, "00004321", "000077", '4'},
    {3, "00001234", "009999", '6'},
};

TEST(LiveBookingRow, IsTheRowTheSameLineGetsAtTheNextStart) {
    Program live(demoFolder(), true);
    live.start();
    live.hold(kEveryKind);

    // Newest on top: the card and status cells of the bookings as they came.
    const std::vector<std::pair<std::string, std::string>> shown = {
        {" 4711        000000000000004 ", " DEZ 2"},     {" 4711        000000000000005 ", " DEZ 2 NO"},
        {"             123456789012345 ", " DEZ 3"},     {" 0815        42              ", " DEZ 3 NO"},
        {"             7               ", " DUMMY"},     {" 1234 Hausmeister Vogt", " BIN 2"},
        {" 1234 0077", " BIN 2 NO"},                      {" 12344095", " BIN 2"},
        {" 4321        0042            ", " BIN 2 NO"},  {" 1234 Hausmeister Vogt", " BIN 3"},
        {" 1234        0077            ", " BIN 3 NO"},  {" 4321        0077            ", " BIN 3"},
        {" 1234        9999            ; ", " BIN 3 NO"},
    };
    auto& g = live.grid();
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        const int r = n - i;
        EXPECT_EQ(g.textMatrix(r, 2), shown[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(g.textMatrix(r, 3), shown[static_cast<std::size_t>(i)].second) << i;
    }

    Snapshot after(live.folder.path);
    Program started(after.folder.path, false);
    started.start();
    EXPECT_EQ(live.rows(), started.rows());
}

// One press of a card button on the newest booking, with the boxes it asks and what panel 1
// of the status bar then says; "sperrl.dat" after it and the conversion run that follows
// (which writes the card list as it stands), or the file as it was.
struct Press {
    const char* button;
    std::vector<std::pair<std::string, platform::Answer>> boxes;
    std::string panel;
    std::optional<std::string> cardList; // none: "sperrl.dat" as it was before the booking
    bool inZone1 = false;                // the booking's binary card, in the binary terminal's zone 1
    char door = 0; // what the booking's terminal answers to the booking's card in zone 1; 0: not looked at
};

struct Outcome {
    std::vector<std::string> panels, cardLists;
    std::vector<std::array<std::uint8_t, plant::kImageBytes>> images;
};

// Marks the terminals, picks the newest booking as the operator does and presses the buttons
// in turn; the binary card options dialog is answered with the name "Gast" and zone 1.
Outcome act(Program& p, const std::vector<int>& marked, const std::vector<Press>& presses) {
    Outcome o;
    p.modal.respond("KartenOption", [](platform::Form& d) {
        d.get<platform::TextBox>("Text1").setText("Gast");
        d.get<platform::CheckBox>("Check1").setValue(1);
        d.get<platform::CommandButton>("OKButton").press();
    });
    for (int t : marked) p.Form1().control("Picture2", t - 1).operatorClick();
    for (const Press& press : presses) {
        p.grid().operatorClickCell(1, 2);
        EXPECT_TRUE(p.Form1().control(press.button).enabled()) << press.button;
        for (const auto& [prompt, answer] : press.boxes) p.doubles.messages.expect(prompt, answer);
        try {
            p.Form1().get<platform::CommandButton>(press.button).press();
        } catch (const platform::UnexpectedMessageBox& e) {
            ADD_FAILURE() << press.button << ": " << e.what();
        }
        EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << press.button << p.doubles.messages.report();
        o.panels.push_back(p.Form1().get<platform::StatusBar>("StatusBar1").panel(1).text);
        // What reaches the file and the terminals: a removal does with the next conversion run.
        p.conversion.mnUmwandl_Click();
        o.cardLists.push_back(p.data.readBytes("sperrl.dat").value_or("<none>"));
        for (int t = 0; t < 3; ++t) o.images.push_back(p.anlage.Speicherabbild[static_cast<std::size_t>(t)].bytes());
    }
    return o;
}

// The demo's card list (its file is as the conversion run writes it), with rows added at its end.
std::string demoListWith(const std::vector<std::string>& rows) {
    std::string s = platform::readFileBytes(demoFolder() / "sperrl.dat").value_or("<none>");
    for (const std::string& r : rows) s += r + "\r\n";
    return s;
}

// A binary booking's card number; 0 for a decimal one.
int cardNumber(const Held& h) {
    const bool binary = h.code >= '3' && h.code <= '6';
    return binary ? std::stoi(h.card.substr(h.code == '3' || h.code == '5' ? 0 : 2, 4)) : 0;
}

// An image from its first card record on (the bytes before are settings and stamps).
std::vector<std::uint8_t> cardArea(const std::array<std::uint8_t, plant::kImageBytes>& image) {
    return std::vector<std::uint8_t>(image.begin() + 272, image.end());
}

TEST(LiveBookingRow, TheCardButtonsTakeTheBookingsOwnCard) {
    using platform::Answer;
    using sim::kDecimal2Accepted, sim::kDecimal2Refused;
    const std::string binaryDone = "Binärer Karten Berechtigung ist ausgeführt.";
    struct Case {
        const char* what;
        Held booking;
        std::vector<int> marked;
        std::vector<Press> presses;
    };
    const std::vector<Case> cases = {
        // The terminal does not look at a decimal card's prefix: the booking's own card is its
        // card field, entered and named without the prefix, never glued to it.
        {"a decimal card with a prefix is entered as its card field alone, let in, and removed again",
         {2, "4711", "000000000000005", '8'},
         {2},
         {{"ButBerechtigen",
           {{"Soll die Karte              000000000000005 \r als berechtigt eingetragen werden?", Answer::Yes}},
           "Bereit",
           demoListWith({"006 |  -2------ |  Name |  000000000000005 |  2 |  Ja |  1 |  1 |  1 |  ---- | "}),
           false,
           kDecimal2Accepted},
          {"ButBerechtigungAufheben",
           {{"Eintrag 000000000000005 wurde  1 an  6 Stelle gefunden und gelöscht!", Answer::OK}},
           "Bereit",
           demoListWith({}),
           false,
           kDecimal2Refused}}},
        {"and blocked so",
         {2, "4711", "000000000000004", '7'},
         {2},
         {{"ButSperren",
           {{"Soll die Karte              000000000000004 \r als gesperrt eingetragen werden?", Answer::Yes}},
           "Bereit",
           demoListWith({"006 |  -2------ |  Name |  000000000000004 |  2 |  Nein |  - |  - |  - |  ---- | "}),
           false,
           kDecimal2Refused}}},
        {"a decimal card with a prefix of twelve digits is entered as its card field alone",
         {1, "123456789012", "000000000000006", '7'},
         {1},
         {{"ButBerechtigen",
           {{"Soll die Karte              000000000000006 \r als berechtigt eingetragen werden?", Answer::Yes}},
           "Bereit",
           demoListWith({"006 |  1------- |  Name |  000000000000006 |  2 |  Ja |  1 |  1 |  1 |  ---- | "}),
           false,
           kDecimal2Accepted}}},
        {"a decimal card is entered as the booking keeps it, and removed again",
         {2, "", "1234567890123456", '0'},
         {2},
         {{"ButBerechtigen",
           {{"Soll die Karte              123456789012345 \r als berechtigt eingetragen werden?", Answer::Yes}},
           "Bereit",
           demoListWith({"006 |  -2------ |  Name |  123456789012345 |  3 |  Ja |  1 |  1 |  1 |  ---- | "})},
          {"ButBerechtigungAufheben",
           {{"Eintrag 123456789012345 wurde  1 an  6 Stelle gefunden und gelöscht!", Answer::OK}},
           "Bereit",
           demoListWith({})}}},
        {"a decimal card is blocked as the booking keeps it",
         {2, "", "4444333322221111", '8'},
         {2},
         {{"ButSperren",
           {{"Soll die Karte              444433332222111 \r als gesperrt eingetragen werden?", Answer::Yes}},
           "Bereit",
           demoListWith({"006 |  -2------ |  Name |  444433332222111 |  2 |  Nein |  - |  - |  - |  ---- | "})}}},
        {"a binary card is authorised in zone 1 (the dialog's choice) and its authorisation removed",
         {3, "1234", "0077", '5'},
         {3},
         {{"ButBerechtigen", {}, binaryDone, demoListWith({}), true},
          {"ButBerechtigungAufheben", {}, binaryDone, demoListWith({}), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program live(demoFolder(), true);
        live.start();
        const std::string listBefore = live.data.readBytes("sperrl.dat").value_or("<none>");
        live.hold({c.booking});
        const auto binaryBefore = live.anlage.Speicherabbild[2].bytes();
        Snapshot beforeThePress(live.folder.path);
        const Outcome onLive = act(live, c.marked, c.presses);

        ASSERT_EQ(onLive.panels.size(), c.presses.size());
        for (std::size_t i = 0; i < c.presses.size(); ++i) {
            EXPECT_EQ(onLive.panels[i], c.presses[i].panel) << i;
            EXPECT_EQ(onLive.cardLists[i], c.presses[i].cardList.value_or(listBefore)) << i;
            // The card area and zone bitmaps of the binary terminal: the booking's card in zone 1
            // or not, nothing else changed.
            auto binary = binaryBefore;
            if (c.presses[i].inZone1) binary[512 + cardNumber(c.booking) / 8] |= 1 << (cardNumber(c.booking) % 8);
            EXPECT_EQ(cardArea(onLive.images[3 * i + 2]), cardArea(binary)) << i;
            // The terminal, given its image as the conversion run leaves it, at the door.
            const Held& h = c.booking;
            const int t = h.terminal - 1, track = h.code == '0' || h.code == '1' ? 3 : 2;
            if (c.presses[i].door) {
                EXPECT_EQ(sim::cardDecision(onLive.images[3 * i + static_cast<std::size_t>(t)],
                                            live.anlage.betriebsart(t), 1, {track, h.prefix, h.card}),
                          c.presses[i].door)
                    << i;
            }
        }

        Program started(beforeThePress.folder.path, false);
        started.start();
        // The same presses on the row the start loaded.
        const Outcome onLoaded = act(started, c.marked, c.presses);
        EXPECT_EQ(onLoaded.panels, onLive.panels);
        EXPECT_EQ(onLoaded.cardLists, onLive.cardLists);
        EXPECT_TRUE(onLoaded.images == onLive.images) << "the images of the terminals";
    }
}

} // namespace
} // namespace korvant::bookings
