// The start-up of the main window: its order on a scripted run, and what it leaves prepared.
#include "shell/tests/shell_fixture.h"

#include "platform/loop/stop_request.h"
#include "resources/strings.h"

using namespace korvant;
using namespace korvant::shell::testing;
using platform::Answer;

namespace {

// Stand-ins that note every call of the start-up into one list, so that the order across
// the subsystems shows, and what the window looked like at that moment.
struct Reihenfolge {
    std::vector<std::string> aufrufe;
};

struct LinkInOrder : program::LinkStandIn {
    Reihenfolge& r;
    explicit LinkInOrder(Reihenfolge& x) : r(x) {}
    void EistelLaden() override { r.aufrufe.push_back("EistelLaden"); }
};
struct PlantInOrder : program::PlantStandIn {
    Reihenfolge& r;
    platform::Form& f;
    PlantInOrder(Reihenfolge& x, platform::Form& form) : r(x), f(form) {}
    // Besides the plant name, records the window's height, its tag and whether the "Option" menu
    // shows at the moment of the call. The expected "AnlageLaden() height 3200 tag FALSE
    // BEARBEITEN only" thus shows an empty name, a restored window and the logged-out menus
    // already in place before the plant loads.
    void AnlageLaden(const std::string& n) override {
        r.aufrufe.push_back("AnlageLaden(" + n + ") height " + std::to_string(f.height()) + " tag " + f.tag() +
                            (f.control("Option").visible() ? " menus" : " BEARBEITEN only"));
    }
};
struct BookingsInOrder : program::BookingsStandIn {
    Reihenfolge& r;
    explicit BookingsInOrder(Reihenfolge& x) : r(x) {}
    void Datenbegrenzung() override { r.aufrufe.push_back("Datenbegrenzung"); }
    void ListeLaden() override { r.aufrufe.push_back("ListeLaden"); }
};
struct CardsInOrder : program::CardsStandIn {
    Reihenfolge& r;
    platform::Form& f;
    CardsInOrder(Reihenfolge& x, platform::Form& form) : r(x), f(form) {}
    // Records List2's item count at the call; the expected 19 shows that the settings list is
    // filled before the lock list is shown.
    void Sperrlisteanz() override {
        r.aufrufe.push_back("Sperrlisteanz List2 " + std::to_string(f.get<platform::ListBox>("List2").listCount()));
    }
};

struct Start : ShellFixture {
    Reihenfolge r;
    LinkInOrder linkR{r};
    PlantInOrder plantR{r, Form1()};
    BookingsInOrder bookingsR{r};
    CardsInOrder cardsR{r, Form1()};
    Start() {
        ctx.sub.link = &linkR;
        ctx.sub.plant = &plantR;
        ctx.sub.bookings = &bookingsR;
        ctx.sub.cards = &cardsR;
    }
};

} // namespace

TEST_F(Start, TheStartUpRunsInItsOrderAndEndsLoggedOut) {
    // Maximised first, so that the Normal state checked below shows that the start-up restores the
    // window.
    Form1().setWindowState(platform::WindowState::Maximised);
    Form1().load();

    EXPECT_EQ(r.aufrufe, (std::vector<std::string>{"EistelLaden", "AnlageLaden() height 3200 tag FALSE BEARBEITEN only",
                                                   "Datenbegrenzung", "ListeLaden", "Sperrlisteanz List2 19"}));
    EXPECT_EQ(logZeilen(), (std::vector<std::string>{"12-12-2026 10:00:00 Programm Start", "12-12-2026 10:00:00 LOGOUT"}));
    EXPECT_EQ(list1().list(0), "12-12-2026 10:00:00 LOGOUT");
    EXPECT_EQ(Form1().tag(), "FALSE");
    EXPECT_EQ(Form1().windowState(), platform::WindowState::Normal);
    EXPECT_EQ(Form1().height(), 3200);
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

TEST_F(Start, TheLoggedOutWindowOffersOnlyBearbeiten) {
    Form1().load();
    for (const char* m : {"Option", "Daten", "Monitor", "mnFrage", "mnKorvant"})
        EXPECT_FALSE(Form1().control(m).visible()) << m;
    EXPECT_TRUE(Form1().control("mnPasswortein").visible());
    EXPECT_FALSE(Form1().control("mnKorvant").enabled());
    EXPECT_FALSE(Form1().control("Daten").enabled());
    EXPECT_FALSE(Form1().control("mnNeu").enabled()) << "the bookings page shows: nothing to insert there";
    for (const char* c : {"SSTab1", "ButBerechtigen", "ButSperren", "ButBerechtigungAufheben", "Command9"})
        EXPECT_FALSE(Form1().control(c).enabled()) << c;
    for (const char* c : {"Eingabe", "Combo2", "Text1", "Text2", "FrSperrliste", "FrZeiten", "Frame8", "FrMinGrundE"})
        EXPECT_FALSE(Form1().control(c).visible()) << c;
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(Form1().control("Picture2", i).enabled()) << i;
        EXPECT_FALSE(Form1().control("Label6", i).enabled()) << i;
    }
}

TEST_F(Start, TheListsAndCaptionsArePrepared) {
    // German is set first, since the expected texts below are the German ones.
    resources::setLanguage(resources::Language::German);
    // Set before the load, so the all-false array expected below shows that the start-up clears
    // these flags.
    plantR.AuslesenOffen.fill(true);
    Form1().load();

    auto& list2 = Form1().get<platform::ListBox>("List2");
    ASSERT_EQ(list2.listCount(), 19);
    EXPECT_EQ(list2.list(0), "Türöffnungszeit");
    EXPECT_EQ(list2.list(17), "Version");
    EXPECT_EQ(list2.list(18), "Karteneinträge Max gesamt");

    auto& combo1 = Form1().get<platform::ComboBox>("Combo1");
    ASSERT_EQ(combo1.listCount(), 9);
    EXPECT_EQ(combo1.list(0), "Jeden     ");
    EXPECT_EQ(combo1.list(8), "Datum     ");
    EXPECT_EQ(combo1.text(), "Jeden     ");
    // Each day name is padded to ten characters, as the combo entries are: "Jeden" plus five
    // blanks, while "Donnerstag" already has ten.
    for (const auto& t : sh.Tagesnamen) EXPECT_EQ(t.size(), 10u) << t;
    EXPECT_EQ(sh.Tagesnamen[4], "Donnerstag");

    EXPECT_EQ(Form1().control("Label7", 0).caption(), "Nr  1 ");
    EXPECT_EQ(Form1().control("Label7", 7).caption(), "Nr  8 ");
    EXPECT_EQ(Form1().control("Picture5", 0).toolTip(), "Zeitzone 1");
    EXPECT_EQ(Form1().control("Picture5", 23).toolTip(), "Zeitzone 3");
    EXPECT_EQ(Form1().get<platform::StatusBar>("StatusBar1").panel(4).text, "");
    EXPECT_EQ(plantR.AuslesenOffen, (std::array<bool, 8>{}));
    EXPECT_EQ(bookingsR.Zeilenabstand, 250);
    EXPECT_EQ(bookingsR.RandLinks, 1000);
    EXPECT_EQ(bookingsR.RandOben, 1000);
    EXPECT_EQ(cardsR.Listenauswahl, 15);
    EXPECT_FALSE(cardsR.BinaerAnsicht);
    EXPECT_EQ(linkR.ZustandProtokollieren, (std::array<bool, 8>{true, true, true, true, true, true, true, true}));
}

TEST_F(Start, ChangesAlreadyPendingAtStartAreOfferedForSaving) {
    // A change pending in slot 2 before the load makes the start-up ask whether to save; answering
    // No still lets it go on to the log-out line.
    sh.KorvantGeaendert[2] = true;
    boxes.expect("Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?", Answer::No);
    Form1().load();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(logZeilen().back(), "12-12-2026 10:00:00 LOGOUT");
}

TEST_F(Start, WhenThePlantStartsTheInstallerTheStartUpEndsThere) {
    struct Installer : program::PlantStandIn {
        platform::Form& f;
        explicit Installer(platform::Form& form) : f(form) {}
        // Marks an installer run and unloads the window from inside the call. The checks show the
        // start-up stops right there: List2 stays empty, nothing after EistelLaden is recorded,
        // and the log ends with Programm Beendet instead of LOGOUT.
        void AnlageLaden(const std::string&) override {
            Installationslauf = true;
            f.unload();
        }
    } installer{Form1()};
    ctx.sub.plant = &installer;
    Form1().load();
    EXPECT_FALSE(Form1().loaded());
    EXPECT_EQ(Form1().get<platform::ListBox>("List2").listCount(), 0);
    EXPECT_TRUE(r.aufrufe == std::vector<std::string>{"EistelLaden"});
    EXPECT_EQ(logZeilen(), (std::vector<std::string>{"12-12-2026 10:00:00 Programm Start",
                                                     "12-12-2026 10:00:00 Programm Beendet"}));
}

// A stop asked for while the plant loads (the system's SIGTERM): the start-up prepares
// nothing more, and the loop's shut-down follows.
TEST_F(Start, AStopDuringThePlantLoadEndsTheStartUpThere) {
    struct Gestoppt : program::PlantStandIn {
        // Asks the loop to stop from inside the plant load, as a SIGTERM arriving then would.
        void AnlageLaden(const std::string&) override { platform::requestStop(); }
    } gestoppt;
    struct Aufheben {
        // Clears the stop request when the test ends, so the request does not outlast this test.
        ~Aufheben() { platform::clearStopRequest(); }
    } aufheben;
    ctx.sub.plant = &gestoppt;
    Form1().load();
    EXPECT_TRUE(r.aufrufe == std::vector<std::string>{"EistelLaden"});
    EXPECT_EQ(Form1().get<platform::ListBox>("List2").listCount(), 0);
    // Only the start line: unlike the installer case, the start-up writes neither LOGOUT nor
    // Programm Beendet here and leaves the end to the loop's shut-down.
    EXPECT_EQ(logZeilen(), std::vector<std::string>{"12-12-2026 10:00:00 Programm Start"});
}

// The system ends the program while the box of the bookings' trimming is open (a damaged
// journal): nothing of the start-up follows, neither the lists nor the log-out's log line.
TEST_F(Start, AnEndWhileTheTrimmingsBoxIsOpenEndsTheStartUpThere) {
    struct EndingTrimming : BookingsInOrder {
        shell::Shell& sh;
        EndingTrimming(Reihenfolge& x, shell::Shell& s) : BookingsInOrder(x), sh(s) {}
        // Keeps the recording of BookingsInOrder, then ends the program on the system's request
        // from within the trimming, where its box would be waiting.
        void Datenbegrenzung() override {
            BookingsInOrder::Datenbegrenzung();
            sh.endeAufSignal(); // as while its box waits for the operator
        }
    } trimming{r, sh};
    ctx.sub.bookings = &trimming;
    Form1().load();
    // The shell counts as ended and nothing was recorded after Datenbegrenzung, so ListeLaden and
    // Sperrlisteanz never ran.
    EXPECT_TRUE(sh.beendet());
    EXPECT_EQ(r.aufrufe.back(), "Datenbegrenzung");
    EXPECT_EQ(logZeilen().back(), "12-12-2026 10:00:00 Programm Beendet");
}
