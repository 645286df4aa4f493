// Plant files of many entries: a file named again is not loaded again, a later entry for a
// slot still wins, a load shows at most eight boxes about its entries, and a stop ends it.
#include "plant/tests/plant_fixture.h"

#include "platform/loop/stop_request.h"

#include <algorithm>

using namespace korvant;
using namespace korvant::plant;
using namespace korvant::plant::testing;
using platform::Answer;

namespace {

struct Eintraege : PlantFixture {
    ShellMitEreignisliste ereignisse;
    Eintraege() { ctx.sub.shell = &ereignisse; }
    ~Eintraege() override { platform::clearStopRequest(); }

    long long gelistet(const std::string& anfang) const {
        return std::count_if(ereignisse.list1.begin(), ereignisse.list1.end(),
                             [&](const std::string& l) { return l.starts_with(anfang); });
    }
    static Image bildMit(int slot, int byte20) {
        Image b = musterbild(slot);
        b.set(20, byte20);
        return b;
    }
};

} // namespace

TEST_F(Eintraege, AFileNamedManyTimesIsLoadedOnce) {
    bildDatei("Tor.S2D", musterbild(0, 0x14));
    std::vector<std::string> namen(5001, "-");
    namen[3] = "Meier";
    textDatei("Tor.B2D", namen);
    std::vector<std::string> zeilen{"  Betriebsart =40000000"};
    // The same file under three names, as plant files of other computers name it.
    for (int i = 0; i < 3000; ++i) {
        const char* const formen[] = {"Tor.S2D", "C:\\KORVANT\\Tor.S2D", "TOR.S2D"};
        zeilen.push_back(std::string("  KORVANT =") + formen[i % 3]);
    }
    textDatei("Anlage.ini", zeilen);
    anlage.AnlageLaden("");

    EXPECT_EQ(label6(0), "Tor");
    EXPECT_TRUE(anlage.Terminalabbild[0].sameAs(musterbild(0, 0x14)));
    EXPECT_EQ(anlage.Namensliste[3], "Meier");
    EXPECT_EQ(gelistet("Namen Laden"), 1);
    EXPECT_EQ(cardimage.calls, (std::vector<std::string>{"MaxKarten 2 0", "MaxKarten 3 0", "MaxKarten 0 0"}));
    EXPECT_TRUE(boxes.shown().empty()) << shown(0);
}

TEST_F(Eintraege, ALaterEntryForASlotStillWins) {
    bildDatei("A.S2D", bildMit(0, 1));
    bildDatei("B.S2D", bildMit(0, 2));
    bildDatei("C.S2D", bildMit(1, 3));
    const std::string auslesen = "AUSLESEN 48 NAME Keller";
    const struct Fall {
        std::vector<std::string> eintraege;
        int byte20Slot0; // -1: slot 0 holds no image
        const char* label0;
        bool auslesen0;
        int byte20Slot1;
    } faelle[] = {
        {{"A.S2D", "B.S2D", "A.S2D"}, 1, "A", false, -1},
        {{"A.S2D", "B.S2D", "A.S2D", "B.S2D"}, 2, "B", false, -1},
        {{"A.S2D", "C.S2D", "A.S2D", "C.S2D", "A.S2D"}, 1, "A", false, 3},
        {{"A.S2D", auslesen, "A.S2D", auslesen}, 1, "Keller", true, -1},
        {{auslesen, "B.S2D", "A.S2D", "A.S2D"}, 1, "A", true, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintraege.size());
        boxes.allowInformational();
        std::vector<std::string> zeilen{"  Betriebsart =33000000"};
        for (const auto& e : f.eintraege) zeilen.push_back("  KORVANT =" + e);
        textDatei("Anlage.ini", zeilen);
        anlage.AnlageLaden("");
        EXPECT_EQ(label6(0), f.label0);
        EXPECT_EQ(anlage.AuslesenOffen[0], f.auslesen0);
        for (const auto& [slot, byte20] : {std::pair{0, f.byte20Slot0}, std::pair{1, f.byte20Slot1}}) {
            const Image& bild = anlage.Terminalabbild[static_cast<std::size_t>(slot)];
            EXPECT_EQ(bild.holdsImage(), byte20 >= 0) << slot;
            if (byte20 >= 0) {
                EXPECT_EQ(bild.byte(20), byte20) << slot;
                EXPECT_EQ(anlage.Speicherabbild[static_cast<std::size_t>(slot)].byte(20), byte20) << slot;
            }
        }
    }
}

// The card layout of an image is laid out with the binary track and the group code as they
// stood at its entry, also when the image goes into its slot later.
TEST_F(Eintraege, AnImagesCardLayoutTakesTheOptionsOfItsEntry) {
    struct Kartenbild : program::CardImageStandIn {
        const PlantApi* anlage = nullptr;
        std::vector<std::string> gesehen;
        std::string MaxKarten(int spur, int leser) override {
            gesehen.push_back(std::to_string(leser) + ": " + anlage->optionen.BINTRACK + " " +
                              std::to_string(anlage->Gruppenbyte1) + " " + std::to_string(anlage->Gruppenbyte2));
            return CardImageStandIn::MaxKarten(spur, leser);
        }
    } kartenbild;
    kartenbild.anlage = &anlage;
    ctx.sub.cardimage = &kartenbild;
    bildDatei("A.S2D", musterbild(0));
    bildDatei("C.S2D", musterbild(1));
    textDatei("Anlage.ini", {"  Betriebsart =00000000", "  BINTRACK =3", "  GROUPCODE =1", "  KORVANT =A.S2D",
                             "  BINTRACK =2", "  GROUPCODE =258", "  KORVANT =C.S2D"});
    anlage.AnlageLaden("");
    EXPECT_EQ(kartenbild.gesehen, (std::vector<std::string>{"0: 3 0 241", "0: 3 0 241", "1: 2 1 242", "1: 2 1 242"}));
    EXPECT_EQ(anlage.optionen.BINTRACK, "2");
    EXPECT_EQ(anlage.Gruppenbyte2, 242);
}

// A file changed while the load runs is read again once it was last looked at a while ago.
TEST_F(Eintraege, AFileChangedDuringTheLoadIsReadAgainAfterAWhile) {
    for (const platform::Millis pause : {Bilddateilesungen::kNachsehen - 1, Bilddateilesungen::kNachsehen}) {
        SCOPED_TRACE(pause);
        bildDatei("A.S2D", bildMit(0, 1));
        bildDatei("C.S2D", musterbild(1));
        textDatei("Anlage.ini", {"  Betriebsart =33000000", "  KORVANT =A.S2D", "  KORVANT =C.S2D", "  KORVANT =A.S2D"});
        // While terminal 1's name file is looked for, its image file is replaced.
        ereignisse.gelistet = [this, pause](const std::string& l) {
            if (!l.ends_with("A.b2D")) return;
            bildDatei("A.S2D", bildMit(0, 2));
            loop.advance(pause);
        };
        anlage.AnlageLaden("");
        EXPECT_EQ(anlage.Terminalabbild[0].byte(20), pause < Bilddateilesungen::kNachsehen ? 1 : 2);
        EXPECT_EQ(anlage.Terminalabbild[1].byte(20), musterbild(1).byte(20));
    }
}

// A plant has eight terminals: a load shows at most eight boxes about its entries; the rest
// goes to the event list and the log, twenty lines and then a count.
TEST_F(Eintraege, ALoadShowsAtMostEightBoxesAboutItsEntries) {
    std::vector<std::string> zeilen{"  Betriebsart =33000000"};
    for (int i = 1; i <= 10; ++i) {
        zeilen.push_back("  KORVANT =Fehlt" + std::to_string(i) + ".S2D");
        zeilen.push_back("  KORVANT =Tuer" + std::to_string(i) + ".txt");
        zeilen.push_back("  KORVANT =" + pp() + ".S2D");
        zeilen.push_back("  KORVANT =Nr " + std::to_string(i) + " AUSLESEN 49 NAME Keller");
    }
    textDatei("Anlage.ini", zeilen);
    for (int i = 1; i <= 2; ++i) {
        boxes.expect("Datei kann nicht geöffnet werden!\r\"Fehlt" + std::to_string(i) + ".S2D\"\r\rNach der Datei Suchen ?",
                     Answer::No);
        boxes.expect("Datei ist nicht für VADIDODORIROR!\rTuer" + std::to_string(i) + ".txt", Answer::OK);
        boxes.expect("Dateiname Unvollständig!\r" + pp() + ".S2D", Answer::OK);
        boxes.expect("Nr " + std::to_string(i) + " AUSLESEN 49 NAME Keller muss noch Ausgelesen werden!", Answer::OK);
    }
    anlage.AnlageLaden("");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    const std::vector<std::string> erste{" Datei kann nicht geöffnet werden! \"Fehlt3.S2D\"",
                                         " Datei ist nicht für VADIDODORIROR! Tuer3.txt",
                                         " Dateiname Unvollständig! " + pp() + ".S2D",
                                         " Nr 3 AUSLESEN 49 NAME Keller muss noch Ausgelesen werden!"};
    ASSERT_EQ(ereignisse.log.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(ereignisse.log.begin(), ereignisse.log.begin() + 4), erste);
    EXPECT_EQ(ereignisse.log[20], " Anlagedatei: 12 weitere Meldungen zu KORVANT-Einträgen nur gezählt");
    EXPECT_EQ(gelistet("12-12-2026 10:00:00 "), 21);
    // The entries still count: terminal 2 waits for its read-out.
    EXPECT_TRUE(anlage.AuslesenOffen[1]);
    EXPECT_EQ(label6(1), "Keller");
}

TEST_F(Eintraege, AStopBeforeTheLoadReadsNothingAndStartsNothing) {
    bildDatei("A.S2D", musterbild(0));
    textDatei("Anlage.ini", {"  Betriebsart =33000000", "  IDNUMMER =4711", "  KORVANT =A.S2D"});
    platform::requestStop();
    anlage.AnlageLaden("");
    EXPECT_EQ(anlage.optionen.IDNUMMER, "");
    EXPECT_FALSE(anlage.Speicherabbild[0].holdsImage());
    EXPECT_FALSE(Form1().get<platform::Timer>("Timer2").enabled());
    EXPECT_FALSE(anlage.AnlageGeladen);
}

// A stop asked for in the middle of a plant opened from the menu: nothing after it is read,
// asked or started, the module's start-up included.
TEST_F(Eintraege, AStopDuringTheLoadEndsItWhereItIs) {
    bildDatei("A.S2D", musterbild(0));
    bildDatei("C.S2D", musterbild(1));
    textDatei("Werk.anl", {"  Betriebsart =33300000", "  KORVANT =A.S2D", "  KORVANT =C.S2D", "  KORVANT =Fehlt.S2D",
                           "  KORVANT =AUSLESEN 50 NAME Keller"});
    ereignisse.gelistet = [](const std::string& l) {
        if (l.ends_with("A.b2D")) platform::requestStop();
    };
    doubles.files.expectOpen((folder.path / "Werk.anl").string());
    boxes.expect("Soll die Werk beim nächsten Start geladen werden?", Answer::Yes);
    anlage.mnopen_Click();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_FALSE(anlage.Speicherabbild[1].holdsImage());
    EXPECT_FALSE(anlage.AuslesenOffen[2]);
    EXPECT_FALSE(Form1().get<platform::Timer>("Timer2").enabled());
    EXPECT_TRUE(link.calls.empty()) << link.calls[0];
    EXPECT_FALSE(data.exists("Anlage.ini")); // the plant was not kept for the next start
}

// The plant view is shown once after the mode lines, as each of them in turn would have left
// it: the icon of the last character that names a mode, the time zones' tag of the last
// character, the time zones usable once a "4" was there.
TEST_F(Eintraege, ThePlantViewIsWhatEveryModeLineInTurnMakesOfIt) {
    bildDatei("A.S2D", musterbild(0));
    const struct Fall {
        std::vector<const char*> modi;
        const char* tooltip;
        bool zonenFrei;
        const char* zonenTag;
    } faelle[] = {
        {{"40000000", "X0000000"}, "Einzelkarten Binär", true, "2"},
        {{"40000000", "30000000"}, "Einzelkarten Dezimal", true, "2"},
        {{"30000000", "X0000000", "40000000"}, "Einzelkarten Binär", true, "0"},
        {{"30000000", "X0000000"}, "Einzelkarten Dezimal", false, "2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.modi.back());
        for (int z = 0; z < 3; ++z) Form1().control("Picture5", z).setEnabled(false);
        std::vector<std::string> zeilen;
        for (const char* m : f.modi) zeilen.push_back(std::string("  Betriebsart =") + m);
        zeilen.push_back("  KORVANT =A.S2D");
        textDatei("Anlage.ini", zeilen);
        anlage.AnlageLaden("");
        EXPECT_EQ(Form1().control("Picture2", 0).toolTip(), f.tooltip);
        for (int z = 0; z < 3; ++z) {
            EXPECT_EQ(Form1().control("Picture5", z).enabled(), f.zonenFrei) << z;
            EXPECT_EQ(Form1().control("Picture5", z).tag(), f.zonenTag) << z;
        }
    }
}
