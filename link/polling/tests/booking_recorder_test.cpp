// The booking writer with the module played by the test: the line in "daten.dat", the grid
// row, the follow-up frame and the ACK, and what happens when the line can't be stored.
#include "link/polling/tests/polling_fixture.h"
#include "link/ring_counter.h"
#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

std::string bookingMessage(char n, const std::string& kkk, const std::string& prefix, const std::string& card,
                           const std::string& code) {
    return std::string(1, n) + "~01:1~02:" + kkk + "~03:3~04:261212~05:101530~06:" + prefix + "~07:" + card +
           "~08:" + code;
}

struct Recorder : ::testing::Test, PollingFixture {
    Recorder() {
        openPort();
        link.Modulbereit = true;
        plant.optionen.BERECHTIGTE.fill(true);
        plant.optionen.GESPERRTE.fill(true);
        plant.optionen.GROUPCODE = "4711";
        plant.Namensliste[12] = "Müller";
        bookings.Buchungszaehler = 1; // what loading an empty file leaves
    }
    // The status answer of terminal n with the module's ring counter rrr: the program asks
    // for the booking when its own counter differs.
    void status(char n, const std::string& rrr) { fromModule(stx(std::string(1, n) + "~01:0~02:" + rrr + "~03:1~04:1")); }
    void booking(char n, const std::string& kkk, const std::string& prefix, const std::string& card,
                 const std::string& code) {
        fromModule(stx(bookingMessage(n, kkk, prefix, card, code)));
    }
    std::string row(int r) {
        std::string s;
        for (int c = 0; c < 6; ++c) s += grid().textMatrix(r, c) + "|";
        return s;
    }
};

TEST_F(Recorder, FetchedBookingIsStoredShownAndAnsweredWithFollowUpThenAck) {
    link.Abfrageterminal = 1;
    status('1', "001");
    EXPECT_EQ(frames(), Frames{"1~01:1~03:3"});
    EXPECT_EQ(link.RingzahlAbgeholt[0], 1);
    clearSent();
    booking('1', "001", "0815", "1234567890123456", "0");
    EXPECT_EQ(datenDat(), "1; 0815        ; 123456789012345 ; 0; 26-12-12; 10:15:30; \r\n");
    EXPECT_EQ(frames(), (Frames{"1~01:3~02:001~03:2", "1ACK"}));
    EXPECT_EQ(row(1), " 00001| 1| 0815        123456789012345 | DEZ 3| 26-12-12| 10:15:30|");
    EXPECT_EQ(grid().cellBackColour(1, 0), 0x01FF01u);
    EXPECT_EQ(bookings.Buchungszaehler, 2);
    EXPECT_EQ(link.Abfragefreigabe, 1);
    EXPECT_EQ(panel(3), "RZ 001 RZA 1");
}

TEST_F(Recorder, EachKindOfBookingGetsItsLineRowAndColour) {
    struct Case {
        const char* what;
        char n;
        std::string prefix, card, code, line, row;
        platform::Colour colour;
    };
    const std::vector<Case> cases = {
        {"decimal rejected", '2', "123", "98765", "1", "2; 123         ; 98765           ; 1; 26-12-12; 10:15:30; ",
         " 00001| 2| 123         98765           | DEZ 3 NO| 26-12-12| 10:15:30|", 0x0100FF},
        {"decimal track 2", '3', "0815", "4711", "7", "3; 0815        ; 4711            ; 7; 26-12-12; 10:15:30; ",
         " 00002| 3| 0815        4711            | DEZ 2| 26-12-12| 10:15:30|", 0x01FF01},
        {"decimal track 2 rejected", '3', "0815", "4711", "8",
         "3; 0815        ; 4711            ; 8; 26-12-12; 10:15:30; ",
         " 00003| 3| 0815        4711            | DEZ 2 NO| 26-12-12| 10:15:30|", 0x0100FF},
        {"binary track 2, named", '4', "4711", "0012", "3", "4; 4711        ; 0012            ; 3; 26-12-12; 10:15:30; ",
         " 00004| 4| 4711 Müller| BIN 2| 26-12-12| 10:15:30|", 0x01FF01},
        {"binary track 2 rejected, no name", '4', "4711", "0013", "5",
         "4; 4711        ; 0013            ; 5; 26-12-12; 10:15:30; ",
         " 00005| 4| 4711 0013| BIN 2 NO| 26-12-12| 10:15:30|", 0x0100FF},
        {"binary track 3, named", '4', "00004711", "000012", "4",
         "4; 4711        ; 0012            ; 4; 26-12-12; 10:15:30; ",
         " 00006| 4| 4711 Müller| BIN 3| 26-12-12| 10:15:30|", 0x01FF01},
        {"binary track 3, no name", '4', "00004711", "000013", "4",
         "4; 4711        ; 0013            ; 4; 26-12-12; 10:15:30; ",
         " 00007| 4| 4711        0013            | BIN 3| 26-12-12| 10:15:30|", 0x01FF01},
        {"binary track 3 rejected, other group", '4', "00004712", "000013", "6",
         "4; 4712        ; 0013            ; 6; 26-12-12; 10:15:30; ",
         " 00008| 4| 4712        0013            | BIN 3 NO| 26-12-12| 10:15:30|", 0x0100FF},
        {"dummy", '1', "", "0", "9", "1;             ; 0               ; 9; 26-12-12; 10:15:30; ",
         " 00009| 1|             0               | DUMMY| 26-12-12| 10:15:30|", 0x01FFFF},
    };
    std::string file;
    for (const Case& c : cases) {
        link.Abfrageterminal = c.n - '0';
        clearSent();
        booking(c.n, "007", c.prefix, c.card, c.code);
        file += c.line + "\r\n";
        EXPECT_EQ(datenDat(), file) << c.what;
        EXPECT_EQ(row(1), c.row) << c.what;
        EXPECT_EQ(grid().cellBackColour(1, 0), c.colour) << c.what;
        EXPECT_EQ(frames().back(), std::string(1, c.n) + "ACK") << c.what;
    }
    // Newest on top: the first booking is now the ninth row.
    EXPECT_EQ(row(9), cases[0].row);
    EXPECT_EQ(grid().cellBackColour(9, 0), 0x0100FFu);
}

TEST_F(Recorder, FiltersSuppressTheLineButTheModuleIsStillAnswered) {
    struct Case {
        const char* what;
        std::string code;
        bool berechtigte, gesperrte, written;
    };
    const std::vector<Case> cases = {
        {"authorised, recording of authorised off", "0", false, true, false},
        {"authorised, recording of authorised on", "0", true, false, true},
        {"rejected, recording of rejected off", "5", true, false, false},
        {"rejected, recording of rejected on", "5", false, true, true},
        {"VIP never", "2", true, true, false},
        {"dummy always", "9", false, false, true},
    };
    int card = 0;
    for (const Case& c : cases) {
        std::filesystem::remove(data.resolve("Daten.dat"));
        const int rows = grid().rows();
        plant.optionen.BERECHTIGTE[1] = c.berechtigte;
        plant.optionen.GESPERRTE[1] = c.gesperrte;
        link.Abfrageterminal = 2;
        link.RingzahlAbgeholt[1] = 3;
        link.RingzahlModul[1] = 3;
        shell.list1.clear();
        shell.log.clear();
        clearSent();
        booking('2', "003", "4711", "001" + std::to_string(card++), c.code);
        EXPECT_EQ(data.exists("Daten.dat"), c.written) << c.what;
        EXPECT_EQ(grid().rows(), c.written ? rows + 1 : rows) << c.what;
        EXPECT_EQ(logged(" Kartendaten Aufzeichnung unterdrückt"), !c.written) << c.what;
        EXPECT_EQ(listed("12-12-2026 10:00:00 Kartendaten Aufzeichnung unterdrückt"), !c.written) << c.what;
        EXPECT_EQ(frames(), (Frames{"2~01:3~02:003~03:2", "2ACK"})) << c.what;
    }
}

TEST_F(Recorder, AckLeavesOnlyWhenTheLineIsOnDisk) {
    std::vector<std::string> fileWhenAckArrived;
    line.farEnd().onByte = [&](std::uint8_t byte, int) {
        if (byte == 0x06) fileWhenAckArrived.push_back(datenDat());
    };
    link.Abfrageterminal = 1;
    booking('1', "001", "0815", "4711", "0");
    ASSERT_EQ(fileWhenAckArrived.size(), 1u);
    EXPECT_EQ(fileWhenAckArrived[0], "1; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; \r\n");
}

TEST_F(Recorder, BookingThatCanNotBeStoredIsNotAcknowledgedAndAskedForAgain) {
    data.appendLines("Daten.dat", {"1; 0815        ; 0001            ; 0; 26-12-11; 09:00:00; "});
    const std::string before = datenDat();
    doubles.messages.expect("Die Buchung von KORVANT 1 konnte nicht gespeichert werden!\r\nDatei " + shell::Programmpfad(data) +
                                   "Daten.dat konnte nicht geschrieben werden: No space left on device\r\n"
                                   "Das Modul behält die Buchung und bietet sie wieder an.", platform::Answer::OK);
    link.Abfrageterminal = 1;
    {
        platform::ScopedWriteFailure full(0);
        status('1', "001");
        EXPECT_EQ(link.RingzahlAbgeholt[0], 1);
        clearSent();
        booking('1', "001", "0815", "4711", "0");
        EXPECT_TRUE(frames().empty()); // neither the follow-up nor the ACK
        EXPECT_EQ(datenDat(), before);
        EXPECT_EQ(grid().textMatrix(1, 0), "");
        EXPECT_EQ(bookings.Buchungszaehler, 1);
        // The request had counted it as fetched: the next status answer asks again.
        EXPECT_EQ(link.RingzahlAbgeholt[0], 0);
        EXPECT_EQ(link.Abfragefreigabe, 1);
        EXPECT_TRUE(listed(" KORVANT 1: Buchung nicht gespeichert: "));
        ASSERT_EQ(doubles.messages.shown().size(), 1u);
        EXPECT_NE(doubles.messages.shown()[0].prompt.find("No space left on device"), std::string::npos);
        EXPECT_EQ(doubles.messages.shown()[0].icon, platform::Icon::Critical);

        // Offered again while the disk is still full: reported, but no second box.
        clearSent();
        status('1', "001");
        EXPECT_EQ(frames(), Frames{"1~01:1~03:3"});
        clearSent();
        booking('1', "001", "0815", "4711", "0");
        EXPECT_TRUE(frames().empty());
        EXPECT_EQ(countListed(" KORVANT 1: Buchung nicht gespeichert: "), 2);
        EXPECT_EQ(doubles.messages.shown().size(), 1u);
    }
    clearSent();
    status('1', "001");
    clearSent();
    booking('1', "001", "0815", "4711", "0");
    EXPECT_EQ(datenDat(), before + "1; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; \r\n");
    EXPECT_EQ(frames(), (Frames{"1~01:3~02:001~03:2", "1ACK"}));
    EXPECT_TRUE(listed(" Buchungen werden wieder gespeichert"));
    EXPECT_EQ(grid().textMatrix(1, 0), " 00001");
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

TEST_F(Recorder, FollowUpOrAckAloneByTheRingCounters) {
    struct Case {
        const char* what;
        int abfrageterminal, fetched, moduleBefore;
        std::string kkk;
        Frames sent;
        int moduleAfter;
        int fetchedAfter;
    };
    const std::vector<Case> cases = {
        {"counters agree: the next one is asked for", 1, 5, 5, "005", {"1~01:3~02:005~03:2", "1ACK"}, 5, 5},
        {"the module's counter takes the record index", 1, 5, 9, "004", {"1~01:3~02:005~03:2", "1ACK"}, 4, 5},
        {"record ahead of the fetched count: ACK alone", 1, 2, 9, "006", {"1ACK"}, 6, 2},
        {"fetched count 7 goes out as 007", 1, 7, 7, "050", {"1~01:3~02:007~03:2", "1ACK"}, 7, 7},
    };
    for (const Case& c : cases) {
        link.Abfrageterminal = c.abfrageterminal;
        link.RingzahlAbgeholt[0] = c.fetched;
        link.RingzahlModul[0] = c.moduleBefore;
        clearSent();
        booking('1', c.kkk, "0815", "4711", "0");
        EXPECT_EQ(frames(), c.sent) << c.what;
        EXPECT_EQ(link.RingzahlModul[0], c.moduleAfter) << c.what;
        EXPECT_EQ(link.RingzahlAbgeholt[0], c.fetchedAfter) << c.what;
    }
}

struct Transfer : LineTransfer {
    bool teilt;
    explicit Transfer(bool t) : teilt(t) {}
    void modulAck() override {}
    void modulNak() override {}
    std::string belegtText() const override { return "läuft"; }
    bool teiltLeitung() const override { return teilt; }
};

// A transfer that holds the line alone keeps the fetch waiting; one that shares it (the
// switching-time read-out) lets the bookings be fetched between its frames.
TEST_F(Recorder, BookingsAreFetchedUnlessATransferHoldsTheLineAlone) {
    struct Case {
        const char* what;
        std::optional<bool> teilt; // no transfer, or one that shares the line or not
        Frames onStatus, onBooking;
    };
    const std::vector<Case> cases = {
        {"nobody on the line", std::nullopt, {"1~01:1~03:3"}, {"1~01:3~02:005~03:2", "1ACK"}},
        {"a read-out shares the line", true, {"1~01:1~03:3"}, {"1~01:3~02:005~03:2", "1ACK"}},
        {"a transfer holds it alone", false, {"1ACK"}, {"1ACK"}},
    };
    for (const Case& c : cases) {
        std::optional<Transfer> t;
        if (c.teilt) {
            t.emplace(*c.teilt);
            ASSERT_TRUE(link.leitungBelegen(*t)) << c.what;
        }
        link.Abfrageterminal = 1;
        link.RingzahlAbgeholt[0] = 4;
        link.zuletztAbgeholt[0] = -1;
        clearSent();
        status('1', "009");
        EXPECT_EQ(frames(), c.onStatus) << c.what;
        link.RingzahlAbgeholt[0] = 5;
        link.RingzahlModul[0] = 5;
        clearSent();
        booking('1', "005", "0815", "4711", "0");
        EXPECT_EQ(frames(), c.onBooking) << c.what;
        if (t) link.leitungFreigeben(*t);
    }
}

// From the booking request to the ACK that ends the fetch, the module's booking and the
// program's answer must not be split by another job's request: the fetch counts as under
// way, at most kAbrufFrist after the last request.
TEST_F(Recorder, TheFetchIsUnderWayFromTheRequestToTheLastAck) {
    link.Abfrageterminal = 1;
    link.RingzahlAbgeholt[0] = 4;
    EXPECT_FALSE(link.buchungsabrufLaeuft());
    status('1', "006");
    ASSERT_EQ(frames(), Frames{"1~01:1~03:3"});
    EXPECT_TRUE(link.buchungsabrufLaeuft());
    loop.advance(Link::kAbrufFrist - 100);
    EXPECT_TRUE(link.buchungsabrufLaeuft());
    // A booking answered with the follow-up: the fetch goes on from there.
    clearSent();
    booking('1', "005", "0815", "4711", "0");
    EXPECT_EQ(frames(), (Frames{"1~01:3~02:005~03:2", "1ACK"}));
    loop.advance(Link::kAbrufFrist - 100);
    EXPECT_TRUE(link.buchungsabrufLaeuft());
    // One answered with the ACK alone ends it.
    link.RingzahlAbgeholt[0] = 2;
    link.RingzahlModul[0] = 9;
    clearSent();
    booking('1', "006", "0815", "4712", "0");
    EXPECT_EQ(frames(), Frames{"1ACK"});
    EXPECT_FALSE(link.buchungsabrufLaeuft());
    // A module that never answers the request holds nothing up for longer than the bound.
    link.RingzahlAbgeholt[0] = 4;
    link.zuletztAbgeholt[0] = -1;
    status('1', "009");
    EXPECT_TRUE(link.buchungsabrufLaeuft());
    loop.advance(Link::kAbrufFrist);
    EXPECT_FALSE(link.buchungsabrufLaeuft());
}

// A booking of terminal 1 while terminal 2 was the one polled: whether the module's counter
// takes the record index hangs on the polled terminal's fetched count; whether the follow-up
// goes out, and the index it asks for, on the booking terminal's counters; "Kartendaten
// vorhanden" on the polled terminal's.
TEST_F(Recorder, FollowUpByThePolledAndTheBookingTerminal) {
    struct Case {
        const char* what;
        int fetchedPolled, modulePolled, fetchedOwn, moduleOwn;
        std::string kkk;
        Frames sent;
        int moduleOwnAfter;
        bool dataAnnounced;
        int fetchedOwnAfter;
    };
    const std::vector<Case> cases = {
        {"the polled terminal's count equals the module's: the index is not taken, ACK alone", 5, 5, 3, 5, "009",
         {"2ACK"}, 5, false, 3},
        {"the polled terminal's count differs: the index is taken, ACK alone", 7, 7, 4, 4, "006", {"2ACK"}, 6, false, 4},
        {"the booking terminal has fetched its counter: follow-up with its count", 2, 9, 5, 5, "005",
         {"1~01:3~02:005~03:2", "2ACK"}, 5, true, 5},
    };
    for (const Case& c : cases) {
        link.Abfrageterminal = 2;
        link.RingzahlAbgeholt[1] = c.fetchedPolled;
        link.RingzahlModul[1] = c.modulePolled;
        link.RingzahlAbgeholt[0] = c.fetchedOwn;
        link.RingzahlModul[0] = c.moduleOwn;
        clearSent();
        shell.list1.clear();
        booking('1', c.kkk, "0815", "4711", "0");
        EXPECT_EQ(frames(), c.sent) << c.what;
        EXPECT_EQ(link.RingzahlModul[0], c.moduleOwnAfter) << c.what;
        EXPECT_EQ(link.RingzahlModul[1], c.modulePolled) << c.what;
        EXPECT_EQ(link.RingzahlAbgeholt[0], c.fetchedOwnAfter) << c.what;
        EXPECT_EQ(link.RingzahlAbgeholt[1], c.fetchedPolled) << c.what;
        EXPECT_EQ(listed("Tor 2 Kartendaten vorhanden"), c.dataAnnounced) << c.what;
        EXPECT_FALSE(listed("Tor 1 Kartendaten vorhanden")) << c.what;
        EXPECT_EQ(panel(3), "RZ " + c.kkk + " RZA" + platform::str(c.fetchedOwn)) << c.what;
    }
}

// The fetch decision after a booking across a wrap of the counters (0 to 98): every situation
// shifted round the ring so that some of its values wrap gives the same frames, with the
// same shift in the index, as the situation itself.
TEST_F(Recorder, FetchDecisionsAreTheSameAcrossAWrap) {
    struct Situation {
        const char* what;
        int fetched, module, kkk, newest; // no value past the module's newest counter
        bool followUp;                     // the situation without any wrap
    };
    const Situation situations[] = {
        {"the booking asked for: the next one is asked for", 10, 10, 10, 14, true},
        {"a booking further on than counted: ACK alone", 10, 14, 12, 14, false},
        {"an earlier booking offered again: the next one is asked for", 11, 14, 10, 14, true},
        {"the counted booking after the status answer", 10, 14, 10, 14, true},
        {"a full store behind", 0, 98, 1, 98, false},
    };
    auto shifted = [](int v, int s) { return (v + s) % kRingModulus; };
    auto three = [](int v) { return link::threeDigits(v); };
    monitor(true);
    for (const Situation& c : situations) {
        for (int s : {0, 50, 84, 86, 88, 89, 90, 95, 98}) {
            link.Abfrageterminal = 1;
            link.RingzahlAbgeholt[0] = shifted(c.fetched, s);
            link.RingzahlModul[0] = shifted(c.module, s);
            link.neuesterZaehler[0] = shifted(c.newest, s);
            clearSent();
            shell.list1.clear();
            booking('1', three(shifted(c.kkk, s)), "0815", std::to_string(1000 + s), "0");
            const Frames expected = c.followUp ? Frames{"1~01:3~02:" + three(shifted(c.fetched, s)) + "~03:2", "1ACK"}
                                               : Frames{"1ACK"};
            Frames answer = frames(); // polling goes on meanwhile: its requests are left out
            std::erase_if(answer, [](const std::string& f) { return f.size() == 11 && f.substr(1) == "~01:0~03:0"; });
            EXPECT_EQ(answer, expected) << c.what << ", shifted by " << s;
            EXPECT_EQ(listed("Tor 1 Kartendaten vorhanden"), c.module != c.fetched) << c.what << ", shifted by " << s;
        }
    }
}

TEST_F(Recorder, CountersAndStoredDataAreReportedWhileTheMonitorRuns) {
    monitor(true);
    link.Abfrageterminal = 1;
    link.RingzahlAbgeholt[0] = 2;
    link.RingzahlModul[0] = 9;
    booking('1', "006", "0815", "4711", "0");
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Tor 1 Kartendaten vorhanden"));
    EXPECT_TRUE(logged(" Tor 1 Kartendaten vorhanden"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00 2.ringzahl 6 /  2"));
    EXPECT_TRUE(logged(" 2.ringzahl 6 /  2"));
    EXPECT_TRUE(listed("12-12-2026 10:00:00 Datenabholen "));
}

TEST_F(Recorder, MalformedBookingMessages) {
    link.Abfrageterminal = 1;
    // No record index of three digits: not answered, nothing stored.
    fromModule(stx("1~01:1~02:05~03:3~04:261212~05:101530~06:0815~07:4711~08:0"));
    fromModule(stx("1~01:1~09:005~03:3~04:261212~05:101530~06:0815~07:4711~08:0"));
    EXPECT_TRUE(frames().empty());
    EXPECT_FALSE(data.exists("Daten.dat"));
    // No card number: stored with an empty card column and answered, so that it does not
    // stand in front of the terminal's later bookings for ever.
    link.RingzahlAbgeholt[0] = 5;
    link.RingzahlModul[0] = 5;
    booking('1', "005", "0815", "", "0");
    EXPECT_EQ(datenDat(), "1; 0815        ;                 ; 0; 26-12-12; 10:15:30; \r\n");
    EXPECT_EQ(frames(), (Frames{"1~01:3~02:005~03:2", "1ACK"}));
}

TEST_F(Recorder, BookingOfferedAgainIsAnsweredWithoutASecondLine) {
    // A request came between the follow-up and the ACK, so the module kept the booking and
    // offers it again.
    link.Abfrageterminal = 1;
    booking('1', "001", "0815", "4711", "0");
    clearSent();
    booking('1', "001", "0815", "4711", "0");
    EXPECT_EQ(frames(), (Frames{"1~01:3~02:000~03:2", "1ACK"}));
    booking('1', "002", "0815", "4711", "0"); // the same card again, a booking of its own
    EXPECT_EQ(datenDat(), "1; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; \r\n"
                          "1; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; \r\n");
    EXPECT_EQ(grid().textMatrix(1, 0), " 00002");
    EXPECT_EQ(grid().textMatrix(3, 0), "");
    // Another terminal's booking in between does not hide a repeat.
    booking('2', "009", "0815", "4711", "0");
    link.Abfrageterminal = 1;
    booking('1', "002", "0815", "4711", "0");
    EXPECT_EQ(datenDat().size(), 3 * 60u);
}

// A fresh start after a kill between storing a booking and its ACK: the module offers the
// booking again, and the new run knows each terminal's last line of "daten.dat".
TEST_F(Recorder, BookingStoredBeforeTheStartIsNotStoredAgain) {
    const std::string one = "1; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; ";
    const std::string two = "2; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; ";
    struct Case {
        const char* what;
        std::string before; // "daten.dat" at the start
        std::vector<std::string> offered; // terminal digit and card of each booking offered
        std::string after;
    };
    const std::string older = "1; 0815        ; 4712            ; 0; 26-12-12; 10:15:30; \r\n";
    const std::vector<Case> cases = {
        {"the terminal's last line is offered again", older + one + "\r\n", {"14711"}, older + one + "\r\n"},
        {"another terminal's line came after it", one + "\r\n" + two + "\r\n", {"14711"}, one + "\r\n" + two + "\r\n"},
        {"a line ended by LF alone", one + "\n", {"14711"}, one + "\n"},
        {"an older line of the terminal is a new booking", one + "\r\n" + older, {"14711"},
         one + "\r\n" + older + one + "\r\n"},
        {"the same card at another terminal", one + "\r\n", {"24711"}, one + "\r\n" + two + "\r\n"},
        {"after a booking of this run the same line is a booking of its own", one + "\r\n", {"14712", "14711"},
         one + "\r\n" + older + one + "\r\n"},
        {"no file", "", {"14711"}, one + "\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(data.remove("Daten.dat").ok);
        if (!c.before.empty()) {
            ASSERT_TRUE(data.rewriteBytes("Daten.dat", c.before).ok);
        }
        BookingRecorder fresh(ctx, link);
        link.plugBookingWriter(&fresh);
        for (const std::string& o : c.offered) {
            link.Abfrageterminal = o[0] - '0';
            clearSent();
            booking(o[0], "005", "0815", o.substr(1), "0");
            // Stored or not, the module gets its follow-up and ACK.
            EXPECT_EQ(frames().back(), std::string(1, o[0]) + "ACK") << c.what;
        }
        EXPECT_EQ(data.readBytes("Daten.dat").value_or("<keine Datei>"), c.after) << c.what;
        link.plugBookingWriter(&recorder);
    }
}

// Only the end of a long file is read: a terminal whose last line lies further back counts as
// having none.
TEST_F(Recorder, OnlyTheEndOfALongBookingsFileIsRead) {
    const std::string one = "1; 0815        ; 4711            ; 0; 26-12-12; 10:15:30; \r\n";
    const std::string other = "2; 0815        ; 1111            ; 0; 26-12-12; 10:15:30; \r\n";
    std::string file = one;
    while (file.size() < BookingRecorder::kLastLinesWindow + 100) file += other;
    ASSERT_TRUE(data.rewriteBytes("Daten.dat", file).ok);
    BookingRecorder fresh(ctx, link);
    link.plugBookingWriter(&fresh);
    link.Abfrageterminal = 1;
    booking('1', "005", "0815", "4711", "0");
    EXPECT_EQ(data.readBytes("Daten.dat")->size(), file.size() + one.size());
    link.Abfrageterminal = 2;
    booking('2', "005", "0815", "1111", "0");
    EXPECT_EQ(data.readBytes("Daten.dat")->size(), file.size() + one.size());
    link.plugBookingWriter(&recorder);
}

TEST_F(Recorder, HashInTheCardIsShownWithTheLastFrameSent) {
    Form1().get<platform::TextBox>("Text1").setText("1~01:0~03:0");
    doubles.messages.expect("falsch\r\n1~01:0~03:0", platform::Answer::OK);
    link.Abfrageterminal = 1;
    booking('1', "001", "0815", "47#11", "0");
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(datenDat(), "1; 0815        ; 47#11           ; 0; 26-12-12; 10:15:30; \r\n");
}

TEST_F(Recorder, NumberingContinuesFromTheLoadedGridAndPassesFiveDigits) {
    bookings.Buchungszaehler = 18; // 17 bookings loaded
    link.Abfrageterminal = 1;
    booking('1', "001", "0815", "4711", "0");
    EXPECT_EQ(grid().textMatrix(1, 0), " 00018");
    EXPECT_EQ(bookings.Buchungszaehler, 19);
    bookings.Buchungszaehler = 99999;
    booking('1', "002", "0815", "4712", "0");
    booking('1', "003", "0815", "4713", "0");
    EXPECT_EQ(grid().textMatrix(1, 0), " 100000");
    EXPECT_EQ(grid().textMatrix(2, 0), " 99999");
    EXPECT_EQ(bookings.Buchungszaehler, 100001);
}

TEST_F(Recorder, ThePickedBookingStaysPickedWhenANewOneComesIn) {
    link.Abfrageterminal = 1;
    booking('1', "001", "0815", "1111", "0");
    booking('1', "001", "0815", "2222", "0");
    grid().operatorClickCell(2, 2); // the older booking, card 1111
    ASSERT_EQ(grid().textMatrix(grid().rowSel(), 2), " 0815        1111            ");
    booking('1', "001", "0815", "3333", "8");
    EXPECT_EQ(grid().textMatrix(1, 2), " 0815        3333            ");
    EXPECT_EQ(grid().cellBackColour(1, 0), 0x0100FFu);
    EXPECT_EQ(grid().rowSel(), 3);
    EXPECT_EQ(grid().row(), 3);
    EXPECT_EQ(grid().col(), 2);
    EXPECT_EQ(grid().textMatrix(grid().rowSel(), 2), " 0815        1111            ");
}

} // namespace
} // namespace korvant::link::testing
