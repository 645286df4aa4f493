// The whole program against the module simulator on virtual time: a card unknown to the
// terminal is refused and booked; the operator authorises it from the bookings grid; the
// conversion run puts it into the terminal's image, the download carries it to the
// terminal, and the next time the card is held there it is let in.
#include "platform/text/codec.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvant::cards::testing {
namespace {

constexpr const char* kPin = "123456";
constexpr const char* kCard = "1234567890123456";
// What "daten.dat" keeps of it, and so the bookings grid: its first fifteen characters.
constexpr const char* kStoredCard = "123456789012345";

struct CardFromBookingProgram : program::testing::ProgramFixture, program::testing::WholeProgram {
    sim::Installation module{loop, program::testing::simulatedModule("34000000", kPin)};

    CardFromBookingProgram() : WholeProgram(ctx) {
        module.attach(line.farEnd());
        plantFiles();
        program::testing::answerPinPrompts(modal, kPin);
        // Nobody is stored yet, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }

    // Terminal 1 keeps single decimal cards on track 2 in 8-byte records; terminal 2 is binary.
    void plantFiles() {
        program::testing::writePlant(data, "30000000",
                                     {{"Eingang.S2D", program::testing::blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin)}});
    }

    bool runUntil(const std::function<bool()>& done, platform::Millis limit) { return advanceUntil(done, limit, 10); }
    std::vector<std::string> bookings() { return data.readLines("Daten.dat").value_or(std::vector<std::string>{}); }
    platform::FlexGrid& bookingsGrid() { return Form1().get<platform::FlexGrid>("MSFlexGrid1"); }
};

struct CardFromBooking : ::testing::Test, CardFromBookingProgram {};

TEST_F(CardFromBooking, AnAuthorisedCardIsLetInAfterTheDownload) {
    Form1().load();
    ASSERT_TRUE(runUntil([&] { return verbindung.Modulbereit; }, 10'000));
    Form1().get<platform::Menu>("mnPasswortein").operatorClick();
    ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
    module.terminal(1).zoneBits = 1;

    // The terminal knows no card yet: refused, and booked so.
    module.holdCard(1, 2, "", kCard);
    ASSERT_TRUE(runUntil([&] { return bookings().size() == 1; }, 60'000));
    EXPECT_EQ(bookings()[0][35], '8');
    ASSERT_TRUE(runUntil([&] { return bookingsGrid().rows() >= 2; }, 5'000));
    EXPECT_EQ(bookingsGrid().textMatrix(1, 3), " DEZ 2 NO");

    // The operator picks the booking, marks the terminal and authorises the card.
    Form1().get<platform::TabStrip>("SSTab1").setTab(0);
    bookingsGrid().setRow(1);
    Form1().control("ButBerechtigen").setEnabled(true); // as the grid's click does for a card number
    Form1().control("Picture2", 0).operatorClick();
    ASSERT_TRUE(sh.markiert(0));
    doubles.messages.expect(std::string("Soll die Karte              ") + kStoredCard + " \r als berechtigt eingetragen werden?",
                            platform::Answer::Yes);
    Form1().get<platform::CommandButton>("ButBerechtigen").press();
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(Form1().control("Label12").caption(), "Eingetragen");

    // The conversion run wrote the list and the card's record; the terminal shows as changed.
    EXPECT_EQ(data.readBytes("sperrl.dat"),
              std::optional<std::string>(" |   |   |   |   |   |   |   |   |   | \r\n"
                                         "002 |  1------- |  Name |  123456789012345 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n"));
    const auto& image = anlage.Speicherabbild[0];
    EXPECT_EQ(image.byte(272), 0x17) << "lead: zones 1 to 3, then the card's first digit";
    EXPECT_EQ(image.byte(279), 0x54) << "15 digits in 8 bytes: the 16th character is not packed";
    EXPECT_EQ(image.byte(280), 255);
    EXPECT_TRUE(sh.KorvantGeaendert[0]);

    // The download carries it to the terminal.
    ASSERT_TRUE(Form1().control("Command16").enabled());
    Form1().control("Command16").operatorClick();
    ASSERT_TRUE(runUntil([&] { return verbindung.Terminalmodus == 0 && !sh.KorvantGeaendert[0]; }, 120'000));
    loop.advance(2'000);
    EXPECT_EQ(module.terminal(1).image[272], 0x17);

    // Held again: let in.
    module.holdCard(1, 2, "", kCard);
    ASSERT_TRUE(runUntil([&] { return bookings().size() == 2; }, 60'000));
    EXPECT_EQ(bookings()[1][35], '7');
    ASSERT_TRUE(runUntil([&] { return bookingsGrid().textMatrix(1, 3) == " DEZ 2"; }, 5'000));
}

// A card taken out of the list from a booking is in "sperrl.dat" and the images until they are
// saved: logging out asks for it, and asks nothing when the card was not in the list.
TEST(CardRemovedFromBooking, LoggingOutAsksToSave) {
    struct Case {
        const char* card;
        const char* removalBox;
        bool asked;
    };
    const Case cases[] = {
        {"4711", "Eintrag 4711 wurde  1 an  2 Stelle gefunden und gelöscht!", true},
        {"9999", "Eintrag 9999 wurde nicht gefunden!\r\nAktion abgebrochen!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.card);
        CardFromBookingProgram fx;
        ASSERT_TRUE(fx.data.rewriteBytes("sperrl.dat", " |   |   |   |   |   |   |   |   |   | \r\n"
                                                     "001 |  1------- |  Meier |  4711 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n")
                        .ok);
        fx.Form1().load();
        fx.Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(fx.Form1().windowState(), platform::WindowState::Maximised);
        ASSERT_EQ(fx.Form1().get<platform::FlexGrid>("MSFlexGrid2").rows(), 3) << "the file's first line is row 1";

        auto& g = fx.bookingsGrid();
        g.setRows(2);
        const std::string cells[] = {" 00001", " 1", std::string(" ") + c.card, " DEZ 2", " 26-12-12", " 10:15:30"};
        for (int col = 0; col < 6; ++col) g.setTextMatrix(1, col, cells[col]);
        g.setRow(1);
        fx.doubles.messages.expect(c.removalBox, platform::Answer::OK);
        fx.Form1().control("ButBerechtigungAufheben").setEnabled(true);
        fx.Form1().get<platform::CommandButton>("ButBerechtigungAufheben").press();

        if (c.asked)
            fx.doubles.messages.expect("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?",
                                       platform::Answer::No);
        fx.Form1().get<platform::Menu>("mnLauf").operatorClick();
        EXPECT_TRUE(fx.doubles.messages.allExpectationsMet()) << fx.doubles.messages.report();
        EXPECT_EQ(fx.Form1().windowState(), platform::WindowState::Normal) << "logged out";
    }
}

// A card list file that cannot be read is named at start-up in the event list and the log;
// a change in the grid then runs no conversion over it: the file stays, and so do the
// terminal's card records, and the box says why.
TEST_F(CardFromBooking, ACardListThatCannotBeReadIsNamedAndNotWrittenOver) {
    const auto path = folder.path / "sperrl.dat";
    std::filesystem::create_directory(path);
    Form1().load();
    const std::string fehler = "Datei " + path.string() + " konnte nicht gelesen werden: Is a directory";
    auto& list1 = Form1().get<platform::ListBox>("List1");
    bool genannt = false;
    for (int i = 0; i < list1.listCount(); ++i) genannt = genannt || list1.list(i).ends_with(" " + fehler);
    EXPECT_TRUE(genannt);
    EXPECT_NE(data.readBytes("LogDatei.dat").value_or("").find(" " + platform::utf8ToCp1252(fehler) + "\r\n"),
              std::string::npos);

    Form1().get<platform::Menu>("mnPasswortein").operatorClick();
    const plant::Image vorher = anlage.Speicherabbild[0];
    doubles.messages.expect(platform::notReplacedMessage(path), platform::Answer::OK);
    auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid2");
    g.setRow(1);
    g.setCol(5);
    g.operatorDblClick(); // Zugang: toggled, and the conversion asked for
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(g.textMatrix(1, 5), "Nein");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(anlage.Speicherabbild[0].bytes(), vorher.bytes());
}

// The system ends the program while the box of a card list file that could not be written is
// open: the conversion run goes no further, and the authorisation logs nothing after the
// end's line.
TEST_F(CardFromBooking, AnEndWhileTheCardListsBoxIsOpenLogsNothingMore) {
    Form1().load();
    Form1().get<platform::Menu>("mnPasswortein").operatorClick();
    const auto path = folder.path / "sperrl.dat";
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);

    auto& g = bookingsGrid();
    g.setRows(2);
    const std::string cells[] = {" 00001", " 1", std::string(" ") + kStoredCard, " DEZ 2", " 26-12-12", " 10:15:30"};
    for (int col = 0; col < 6; ++col) g.setTextMatrix(1, col, cells[col]);
    g.setRow(1);
    Form1().control("Picture2", 0).operatorClick();
    ASSERT_TRUE(sh.markiert(0));
    doubles.messages.expectContaining("als berechtigt eingetragen werden?", platform::Answer::Yes);
    doubles.messages.expectContaining("Datei " + path.string() + " konnte nicht geschrieben werden", platform::Answer::OK)
        .whileShown([&] { sh.endeAufSignal(); });
    Form1().control("ButBerechtigen").setEnabled(true);
    Form1().get<platform::CommandButton>("ButBerechtigen").press();

    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    ASSERT_TRUE(sh.beendet());
    const std::string log = data.readBytes("LogDatei.dat").value_or("");
    const std::string endLine = " Programm Beendet\r\n";
    ASSERT_GE(log.size(), endLine.size());
    EXPECT_EQ(log.substr(log.size() - endLine.size()), endLine) << log.substr(log.size() > 300 ? log.size() - 300 : 0);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(CardFromBooking, TheDemoCardListFitsTheDemoTerminals) {
    for (const auto& e : std::filesystem::directory_iterator(KORVANT_DEMO_DIR))
        std::filesystem::copy(e.path(), folder.path / e.path().filename(), std::filesystem::copy_options::overwrite_existing);
    Form1().load();
    ASSERT_EQ(Form1().get<platform::FlexGrid>("MSFlexGrid2").rows(), 6);
    conversion.mnUmwandl_Click();
    // Every row found its list and its record length: no message but the last.
    const auto& messages = Form1().get<platform::ListBox>("List5");
    std::vector<std::string> lines;
    for (int i = 0; i < messages.listCount(); ++i) lines.push_back(messages.list(i));
    EXPECT_EQ(lines, std::vector<std::string>{"Datensatzumwandlung fertig!"});
    // Eingang: two authorised track-2 cards; Lager: one authorised card on each track and a
    // blocked one in each block list.
    const auto& eingang = anlage.Speicherabbild[0];
    const auto& lager = anlage.Speicherabbild[1];
    EXPECT_EQ(eingang.byte(272), 0x17);
    EXPECT_EQ(eingang.byte(280), 0x51);
    EXPECT_EQ(eingang.byte(288), 255);
    EXPECT_EQ(lager.byte(272), 0x17);
    EXPECT_EQ(lager.byte(760), 0x93);
    EXPECT_EQ(lager.byte(1295), 0x4E);
    EXPECT_EQ(lager.byte(1784), 0x1E);
}

} // namespace
} // namespace korvant::cards::testing
