// AufArbeit: each kind of module message, played from the module's end of the line.
#include "link/tests/link_fixture.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

// Opens the port as at start, which empties capture, list, log and trace. It then captions the
// eight door labels "Tür1" to "Tür8", because the door-state list and log lines below quote them.
struct Handler : ::testing::Test, LinkFixture {
    Handler() {
        openPort();
        for (int i = 0; i < 8; ++i)
            Form1().get<platform::Label>("Label6", i).setCaption("Tür" + std::to_string(i + 1));
    }
};

// ---------------------------------------------------------------- status answers

TEST_F(Handler, StatusAnswerWithTheCounterFetchedIsAcknowledged) {
    // Terminal 1 is polled and has fetched up to 5, and the answer carries "005". Nothing new
    // waits, so the program replies with a framed ACK for terminal 1, stores 5 as the module's
    // counter and frees polling again.
    link.Abfrageterminal = 1;
    link.RingzahlAbgeholt[0] = 5;
    link.Abfragefreigabe = 0;
    fromModule(stx("1~01:0~02:005~03:1~04:1"));
    // Door state '1' in ~04 gives picture 110 and the closed caption. The panel shows terminal,
    // module counter and fetched count.
    EXPECT_EQ(icon(1).picture(), 110);
    EXPECT_EQ(Form1().get<platform::Label>("Label7", 0).caption(), " 1 Geschlossen");
    EXPECT_EQ(sent(), ack('1'));
    EXPECT_EQ(link.Abfragefreigabe, 1);
    EXPECT_EQ(link.RingzahlModul[0], 5);
    EXPECT_EQ(panel(3), " 1 RZ5 RZA 5");
}

// The fetched count 4 is behind the module's 5. Instead of an ACK, the program asks terminal 1 for
// its next booking with "1~01:1~03:3" and raises the fetched count from 4 to 5. Polling stays on
// terminal 1.
TEST_F(Handler, StatusAnswerWithNewBookingsAsksForThemWithoutAck) {
    link.Abfrageterminal = 1;
    link.RingzahlAbgeholt[0] = 4;
    fromModule(stx("1~01:0~02:005~03:1~04:1"));
    EXPECT_EQ(framesOf(sent()), Frames{"1~01:1~03:3"});
    EXPECT_EQ(link.RingzahlAbgeholt[0], 5);
    EXPECT_EQ(link.Abfrageterminal, 1);
}

// The fetched count wraps from 98 to 0, not to 99. The module reported 3, which differs from 98,
// so the request still goes out.
TEST_F(Handler, FetchCounterRunsZeroTo98) {
    link.Abfrageterminal = 2;
    link.RingzahlAbgeholt[1] = 98;
    fromModule(stx("2~01:0~02:003~03:1~04:1"));
    EXPECT_EQ(framesOf(sent()), Frames{"2~01:1~03:3"});
    EXPECT_EQ(link.RingzahlAbgeholt[1], 0);
}

// The fetched count of the polled terminal (Abfrageterminal) is compared with the module's
// counter of the answering terminal; the count that goes up is the polled terminal's, the
// status panel shows the answering terminal's.
TEST_F(Handler, RingCounterOfThePolledTerminalAgainstTheAnsweringOne) {
    // Each row holds the polled terminal, its fetched and module counters, answering terminal 3's
    // fetched count, the counter text in the answer, the frames expected and the state after
    // handling.
    struct Case {
        const char* what;
        int polled, fetchedPolled, modulePolled, fetchedAnswering;
        std::string rrr;
        Frames sent;
        int fetchedPolledAfter, fetchedAnsweringAfter, abfrageterminalAfter;
    };
    // Row two traced: terminal 2's fetched 4 differs from the answer's 7. The request therefore
    // goes to terminal 3, terminal 2's count goes from 4 to 5, Abfrageterminal becomes 3, and
    // terminal 3's own fetched 7 stays. In row one, fetched 7 equals 7, so the ACK carries the
    // polled digit 2.
    const std::vector<Case> cases = {
        {"the polled terminal has fetched the answer's counter: ACK", 2, 7, 9, 4, "007", {"2ACK"}, 7, 4, 2},
        {"only the answering terminal has: request", 2, 4, 9, 7, "007", {"3~01:1~03:3"}, 5, 7, 3},
        {"one terminal polled and answering", 3, 7, 7, 7, "007", {"3ACK"}, 7, 7, 3},
    };
    // With the monitor on, each answer also lists the polled terminal's "fetched / module" line,
    // which is checked at the end of each case.
    monitor(true);
    for (const Case& c : cases) {
        // Both counter arrays are emptied per case so that no counter of the previous case enters
        // the comparison.
        link.RingzahlAbgeholt.fill(0);
        link.RingzahlModul.fill(0);
        link.Abfrageterminal = c.polled;
        link.RingzahlAbgeholt[static_cast<std::size_t>(c.polled - 1)] = c.fetchedPolled;
        // When terminal 3 is both polled and answering, its one slot must keep fetchedPolled.
        // Writing modulePolled or fetchedAnswering would overwrite it.
        if (c.polled != 3) {
            link.RingzahlModul[static_cast<std::size_t>(c.polled - 1)] = c.modulePolled;
            link.RingzahlAbgeholt[2] = c.fetchedAnswering;
        }
        clearSent();
        shell.list1.clear();
        // Every case's answer comes from terminal 3 with counter 007, so RingzahlModul[2] ends at
        // 7 in all three cases.
        fromModule(stx("3~01:0~02:" + c.rrr + "~03:1~04:1"));
        EXPECT_EQ(framesOf(sent()), c.sent) << c.what;
        EXPECT_EQ(link.RingzahlModul[2], 7) << c.what;
        if (c.polled != 3) {
            EXPECT_EQ(link.RingzahlAbgeholt[static_cast<std::size_t>(c.polled - 1)], c.fetchedPolledAfter) << c.what;
            EXPECT_EQ(link.RingzahlModul[static_cast<std::size_t>(c.polled - 1)], c.modulePolled) << c.what;
        }
        EXPECT_EQ(link.RingzahlAbgeholt[2], c.fetchedAnsweringAfter) << c.what;
        EXPECT_EQ(link.Abfrageterminal, c.abfrageterminalAfter) << c.what;
        // The panel always names the answering terminal 3 and its fetched count. That count is
        // never the polled terminal's raised one.
        EXPECT_EQ(panel(3), " 3 RZ7 RZA" + platform::str(c.polled == 3 ? c.fetchedPolled : c.fetchedAnswering)) << c.what;
        // The monitor shows the polled terminal's two counters.
        EXPECT_TRUE(listed("12-12-2026  Ringzahl" + platform::str(c.fetchedPolled) + " / " +
                           platform::str(c.polled == 3 ? 7 : c.modulePolled)))
            << c.what;
    }
}

// No terminal has been polled yet (Abfrageterminal 0). The answer's leading digit 3 becomes the
// polled terminal, and since its fetched 0 matches "000" the answer is acknowledged. Door state 4
// gives picture 115.
TEST_F(Handler, StatusAnswerBeforeTheFirstPollIsTakenForTheTerminalItNames) {
    ASSERT_EQ(link.Abfrageterminal, 0);
    fromModule(stx("3~01:0~02:000~03:1~04:4"));
    EXPECT_EQ(link.Abfrageterminal, 3);
    EXPECT_EQ(sent(), ack('3'));
    EXPECT_EQ(icon(3).picture(), 115);
}

// The answer is only handled with "~03:1"; "~03:0" leaves everything as it was. Without a ~02 tag
// there is no counter comparison: nothing is sent, yet Abfragefreigabe is still set to 1.
TEST_F(Handler, StatusAnswerNeedsSubCommandOneAndTag02) {
    link.Abfragefreigabe = 0;
    fromModule(stx("1~01:0~02:005~03:0~04:1")); // not "1": ignored
    EXPECT_EQ(link.Abfragefreigabe, 0);
    fromModule(stx("1~01:0~05:005~03:1~04:1")); // no ring counter: polling may go on
    EXPECT_EQ(link.Abfragefreigabe, 1);
    EXPECT_EQ(icon(1).picture(), 111);
    EXPECT_EQ(sent(), "");
}

// One door state: its ~04 character, the icon picture, the Label7 caption, the list text after the
// timestamp, and the log line.
struct DoorCase {
    char state;
    int picture;
    const char* label;
    const char* list;
    const char* log;
};

TEST_F(Handler, DoorStatesShowTheirPictureAndAreLoggedOncePerTerminal) {
    const DoorCase cases[] = {
        {'4', 115, " 4 Kontrolliert", " Tür4 Kontrolliert ", " Tür4 Kontrolliert "},
        {'1', 110, " 4 Geschlossen", " Tür4 Geschlossen ", " Tür4 Geschlossen "},
        {'2', 116, " 4 Offen", " Tür4 Geöffnet ", " Tür4 Geffönet "},
        {'7', 111, " 4 Entfernt", " Tür4 Entfernt ", " Tür4 Entfernt "},
        {'8', 112, " 4 Störung !!! ", " Tür4 Störung ", " Tür4 Störung "},
        {'9', 111, " 4 nicht da", " Tür4 Nicht vorhanden ", " Tür4 Nicht vorhanden "},
    };
    link.Abfrageterminal = 4;
    for (const auto& c : cases) {
        // Setting terminal 4's ZustandProtokollieren flag lets one answer be listed and logged.
        // The repeated answer with the same state then adds no list line.
        link.ZustandProtokollieren[3] = true;
        shell.list1.clear();
        shell.log.clear();
        fromModule(stx(std::string("4~01:0~02:000~03:1~04:") + c.state));
        EXPECT_EQ(icon(4).picture(), c.picture) << c.state;
        EXPECT_EQ(Form1().get<platform::Label>("Label7", 3).caption(), c.label) << c.state;
        ASSERT_EQ(shell.list1.size(), 1u) << c.state;
        EXPECT_EQ(shell.list1[0], "12-12-2026 10:00:00" + std::string(c.list)) << c.state;
        EXPECT_EQ(shell.log, std::vector<std::string>{c.log}) << c.state;
        // The next answer of the same terminal is not logged again.
        fromModule(stx(std::string("4~01:0~02:000~03:1~04:") + c.state));
        EXPECT_EQ(shell.list1.size(), 1u) << c.state;
    }
    // An unlisted state changes nothing of the display.
    fromModule(stx("4~01:0~02:000~03:1~04:5"));
    // State 5 is not in the table, so picture and caption keep the last case's values, 111 and " 4
    // nicht da".
    EXPECT_EQ(icon(4).picture(), 111);
    EXPECT_EQ(Form1().get<platform::Label>("Label7", 3).caption(), " 4 nicht da");
}

// ~35 is a bit mask over terminal 2's three zone cells: a set bit gives 120 and a clear bit gives
// 121. For example, 5 is binary 101, giving 120, 121, 120. ~36 is stored in ManuelleSteuerung[1]:
// 2 shows picture 125, 5 shows 126, and 7 leaves the door picture.
TEST_F(Handler, ZoneBitsAndManualStateOfAStatusAnswer) {
    link.Abfrageterminal = 2;
    fromModule(stx("2~01:0~02:000~03:1~04:4~35:5~36:2"));
    EXPECT_EQ(zone(2, 0).picture(), 120);
    EXPECT_EQ(zone(2, 1).picture(), 121);
    EXPECT_EQ(zone(2, 2).picture(), 120);
    EXPECT_EQ(schedule.ManuelleSteuerung[1], 2);
    EXPECT_EQ(icon(2).picture(), 125);

    fromModule(stx("2~01:0~02:000~03:1~04:4~35:0~36:5"));
    EXPECT_EQ(schedule.ManuelleSteuerung[1], 5);
    EXPECT_EQ(icon(2).picture(), 126);
    EXPECT_EQ(zone(2, 0).picture(), 121);

    fromModule(stx("2~01:0~02:000~03:1~04:4~35:7~36:7"));
    EXPECT_EQ(schedule.ManuelleSteuerung[1], 7);
    EXPECT_EQ(icon(2).picture(), 115); // 7: the door state's picture stays

    // A fault keeps the manual state and marks the three zone cells.
    fromModule(stx("2~01:0~02:000~03:1~04:8~35:7~36:3"));
    EXPECT_EQ(schedule.ManuelleSteuerung[1], 7);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(zone(2, k).picture(), 124);
    EXPECT_EQ(icon(2).picture(), 112);
}

// ---------------------------------------------------------------- other kinds

TEST_F(Handler, RecordingFlagsStopTheModuleAndSayWhy) {
    // All eight flags start true. From the third character of the ~04 value there is one character
    // per terminal: 'B' stays allowed with picture 109, '.' clears the flag and gives 111, 'S'
    // gives 112, and '?' keeps terminal 4's preset picture 110.
    plant.optionen.BERECHTIGTE.fill(true);
    icon(4).setPicture(110);
    fromModule(stx("1~34:0~03:1~04:00B.S?....xxxxxxxx"));
    const std::array<bool, 8> expected{true, false, true, true, false, false, false, false};
    EXPECT_EQ(plant.optionen.BERECHTIGTE, expected);
    EXPECT_EQ(icon(1).picture(), 109);
    EXPECT_EQ(icon(2).picture(), 111);
    EXPECT_EQ(icon(3).picture(), 112);
    EXPECT_EQ(icon(4).picture(), 110);
    // The program stops the module with the frame "19Sc1" and sets both Terminalmodus and
    // Abfragemodus to 1.
    EXPECT_EQ(framesOf(sent()), Frames{"19Sc1"});
    EXPECT_EQ(link.Terminalmodus, 1);
    EXPECT_EQ(link.Abfragemodus, 1);
    EXPECT_NE(panel(1).find("angehalten"), std::string::npos);
    EXPECT_TRUE(logged(" Modul anhalten in Modul Stop"));
}

TEST_F(Handler, RecordingFlagsNeedSubCommandOne) {
    // "~03:0" disables this kind too: no mode changes and nothing is sent.
    fromModule(stx("1~34:0~03:0~04:00........"));
    EXPECT_EQ(link.Terminalmodus, 0);
    EXPECT_EQ(sent(), "");
}

TEST_F(Handler, RestartMarkerStartsTheModuleOverAndLogsEveryDoorAgain) {
    // The start-up counters and Timer1 are set first so that the test shows the restart text
    // clearing all of them. Timer2's start-up runs again, and every terminal's
    // ZustandProtokollieren flag is armed so that each door's next state is listed once more.
    link.Modulbereit = true;
    link.Befehl = Link::kStepDone;
    link.versuch = 2;
    link.gesend = 7;
    link.Antwortcode = 6;
    timer("Timer1").setEnabled(true);
    link.ZustandProtokollieren.fill(false);
    fromModule(stx("KORACCESSNEUSTART"));
    EXPECT_FALSE(link.Modulbereit);
    EXPECT_EQ(link.Befehl, 0);
    EXPECT_EQ(link.versuch, 0);
    EXPECT_EQ(link.gesend, 0);
    EXPECT_EQ(link.Antwortcode, 0);
    EXPECT_TRUE(on("Timer2"));
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(on("weitertimer1"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Neustart vom KORVANT VAVEDE Modul"));
    EXPECT_TRUE(logged(" Neustart vom KORVANT VAVEDE Modul"));
    for (bool b : link.ZustandProtokollieren) EXPECT_TRUE(b);
}

TEST_F(Handler, DebugUnknownAndAcknowledgingTexts) {
    // A text starting with 'D' is listed and logged as "DEBUG:", followed by the whole text and a
    // trailing '#'.
    fromModule(stx("Dtest 1"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00DEBUG:Dtest 1#"));
    EXPECT_TRUE(logged(" DEBUG:Dtest 1#"));

    // A text containing "aus" is the acknowledgement the start-up waits for: Timer2's step
    // runs at once and moves on.
    link.Befehl = Link::kStepStop;
    fromModule(stx("Modul aus"));
    EXPECT_EQ(link.Befehl, Link::kStepClock);
    EXPECT_EQ(link.Antwortcode, 0);

    // Any other text still clears Antwortcode, and with the monitor on it is listed as
    // "Unbekannt".
    link.Antwortcode = 6;
    monitor(true);
    fromModule(stx("xyz"));
    EXPECT_EQ(link.Antwortcode, 0);
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Unbekannt xyz"));
}

TEST_F(Handler, RadioClockActiveAndTildeFirstAreNotDispatched) {
    // Check6 turns the comuni trace on, yet " Funkuhr Aktiv" writes no comuni.dat and is not shown
    // in Text2. A text starting with '~' is shown in Text2 but not handled: Antwortcode stays 6
    // and no ACK goes out.
    tick("Check6");
    link.Antwortcode = 6;
    fromModule(stx(" Funkuhr Aktiv"));
    EXPECT_FALSE(data.exists("comuni.dat"));
    EXPECT_EQ(Form1().get<platform::TextBox>("Text2").text(), "");
    fromModule(stx("~01:0~02:000~03:1~04:1"));
    EXPECT_EQ(Form1().get<platform::TextBox>("Text2").text(), "~01:0~02:000~03:1~04:1");
    EXPECT_EQ(link.Antwortcode, 6);
    EXPECT_EQ(sent(), "");
}

TEST_F(Handler, TenTildesAreDispatchedElevenAreDroppedWithATraceLine) {
    link.Abfrageterminal = 1;
    // The first answer has ten tildes and is handled, with an ACK and picture 110. The second has
    // eleven, so splitting fails, its state 2 is never drawn, and a list line names the dropped
    // telegram.
    fromModule(stx("1~01:0~02:000~03:1~04:1~35:1~36:0~37:~38:~39:~40:"));
    EXPECT_EQ(icon(1).picture(), 110);
    EXPECT_EQ(sent(), ack('1'));
    clearSent();
    fromModule(stx("1~01:0~02:000~03:1~04:2~35:1~36:0~37:~38:~39:~40:~41:"));
    EXPECT_EQ(icon(1).picture(), 110); // not "2"
    EXPECT_EQ(sent(), "");
    EXPECT_TRUE(listed("Telegramm mit zu vielen Feldern verworfen: 1~01:0~02:000~03:1~04:2"));
}

TEST_F(Handler, ReceivedMessagesAreTracedInComuniWhileTheBoxIsTicked) {
    // This message comes before Check6 is ticked, so it is not in comuni.dat. Each traced line is
    // the time, a space, the text and CRLF, with bytes 0x01 and 0xE4 kept. The 2 s advance gives
    // the second line the time 10:00:02. The "~01:5" message is also listed and logged as
    // "Access".
    fromModule(stx("9 not traced"));
    tick("Check6");
    fromModule(stx("1~01:5~03:\x01" "x"));
    loop.advance(2000);
    fromModule(stx("D\xE4" "bug"));
    const auto bytes = data.readBytes("comuni.dat");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "10:00:00 1~01:5~03:\x01x\r\n10:00:02 D\xE4" "bug\r\n");
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Access 1~01:5~03:\x01x"));
    EXPECT_TRUE(logged(" Access 1~01:5~03:\x01x"));
}

// Records each Buchungsmeldung call as the terminal number, a space and the booking text, so the
// test can compare what reached the writer.
struct RecordingWriter : BookingWriter {
    std::vector<std::string> got;
    void Buchungsmeldung(int n, std::string& b) override { got.push_back(std::to_string(n) + " " + b); }
};

TEST_F(Handler, BookingsGoToTheWriterSwitchingTimesToTheSchedule) {
    fromModule(stx("2~01:1~02:001~03:3~04:261212~05:100000~06:1234~07:5678~08:3"));
    // With no writer plugged in, the booking gets no ACK, so the module offers it again. The copy
    // sent after plugging reaches the writer for terminal 2, and Telegrammfelder keeps each field
    // with its tag.
    EXPECT_EQ(sent(), ""); // no writer yet: no ACK, the module offers it again
    RecordingWriter writer;
    link.plugBookingWriter(&writer);
    fromModule(stx("2~01:1~02:001~03:3~04:261212~05:100000~06:1234~07:5678~08:3"));
    EXPECT_EQ(writer.got, std::vector<std::string>{"2 2~01:1~02:001~03:3~04:261212~05:100000~06:1234~07:5678~08:3"});
    EXPECT_EQ(link.Telegrammfelder[7], "~07:5678");

    // A "~01:3" message goes to the schedule's SchaltzeitRueckmeldung with terminal 5 and the
    // whole text.
    fromModule(stx("5~01:3~02:012~03:1~04:~05:~06:~07:"));
    EXPECT_TRUE(schedule.called("SchaltzeitRueckmeldung 5 5~01:3~02:012~03:1~04:~05:~06:~07:"));
    // The writer is a local of this test, so it is unplugged before it goes out of scope and the
    // link keeps no pointer to it.
    link.plugBookingWriter(nullptr);
}

// ---------------------------------------------------------------- identification

TEST_F(Handler, AcceptedIdStartsPollingRefusedStopsIt) {
    // An identification with "~33:0" is accepted: the module is ready, the three timers run, the
    // menus are enabled, and the ~35 value becomes Modulkennung. It gets no ACK.
    fromModule(stx("1~01:8~03:0~33:0~35:MODUL-KENNUNG-16"));
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(on("weitertimer1"));
    EXPECT_TRUE(on("Timer2"));
    EXPECT_EQ(panel(1), "Ok");
    EXPECT_TRUE(Form1().get<platform::Menu>("Daten").enabled());
    EXPECT_TRUE(Form1().get<platform::TabStrip>("SSTab1").enabled());
    EXPECT_EQ(link.Modulkennung, "MODUL-KENNUNG-16");
    EXPECT_EQ(sent(), ""); // no ACK to it

    // "~33:1" refuses the identification: timers and menus are turned off, Picture1 shows 123, and
    // the panel asks for the ID number.
    fromModule(stx("1~01:8~03:0~33:1~35:ANDERE-KENNUNG-1x"));
    EXPECT_FALSE(link.Modulbereit);
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(on("weitertimer1"));
    EXPECT_FALSE(on("Timer2"));
    EXPECT_FALSE(Form1().get<platform::Menu>("Daten").enabled());
    EXPECT_FALSE(Form1().get<platform::Menu>("mnKorvant").enabled());
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture1").picture(), 123);
    EXPECT_EQ(panel(1), "VADIDODORIROR ID-NUMMER Eingeben");
    EXPECT_EQ(link.Modulkennung, "MODUL-KENNUNG-16"); // 21 characters: not taken

    // An acceptance without ~35 still makes the module ready and starts polling again.
    fromModule(stx("1~01:8~03:0~33:0"));
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_TRUE(on("Timer1"));
}

} // namespace
} // namespace korvant::link::testing
