// The module start-up sequence against the simulator on virtual time.
#include "link/tests/link_fixture.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

namespace korvant::link::testing {
namespace {

using Frames = std::vector<std::string>;

struct StartUp : ::testing::Test, LinkFixture {
    sim::Installation module{loop, config()};

    static sim::InstallationConfig config() {
        sim::InstallationConfig c;
        c.deviceId = "4711";
        return c;
    }
    StartUp() {
        module.attach(line.farEnd());
        plant.optionen.IDNUMMER = "4711";
        plant.optionen.TIMEPREC = true;
        openPort();
    }
    // What the plant loader does at its end.
    void start() {
        timer("Timer2").setInterval(100);
        timer("Timer2").setEnabled(true);
    }
};

TEST_F(StartUp, AnsweringModuleGetsTheFourCommandsThenPollingStarts) {
    start();
    loop.advance(2000);
    // The clock frame carries Saturday (7), the date and the time of the virtual clock.
    EXPECT_EQ(framesOf(sent()), (Frames{"7Pi7", "7Pi7", "1~01:4~09:7~10:261212~11:100000", "1~01:8~03:0~33:4711",
                                        "1~01:7~03:1~33:248"}));
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_EQ(link.Befehl, Link::kStepDone);
    EXPECT_FALSE(on("Timer2"));
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(on("anlagentimer"));
    EXPECT_EQ(link.Modulkennung, "VAVEDE-SIM 01.00");
    EXPECT_EQ(panel(1), "Ok");
    EXPECT_TRUE(module.idAccepted());
    EXPECT_TRUE(module.clock().radioOn());
    EXPECT_TRUE(logged(" Modul anhalten"));
    EXPECT_TRUE(logged(" Zeit aktualisieren Datum:261212 Zeit:100000"));
    EXPECT_TRUE(logged(" Geräte ID?"));
    EXPECT_TRUE(logged(" Funkuhr aktiviert"));
}

// The frames the program sent, with the time each was handed to the line.
struct Sent {
    platform::Millis at;
    std::string frame;
    int baud; // the speed its first byte went at
};

std::vector<Sent> sentFrames(const platform::InMemoryLine& line) {
    std::vector<Sent> out;
    std::string bytes;
    std::vector<platform::Millis> at;
    std::vector<int> baud;
    for (const auto& r : line.capture()) {
        if (r.from != platform::LineSide::Port || r.lineError) continue;
        bytes.push_back(static_cast<char>(r.byte));
        at.push_back(r.sentAt);
        baud.push_back(r.baud);
    }
    // Frames start at STX; bytes before a frame (the fourteen "x") make an entry of their own.
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t start = i;
        if (bytes[i] == STX) {
            const std::size_t end = bytes.find(ETX, i);
            i = end == std::string::npos ? bytes.size() : end + 1;
            out.push_back({at[start], bytes.substr(start + 1, i - start - 2), baud[start]});
        } else {
            while (i < bytes.size() && bytes[i] != STX) ++i;
            out.push_back({at[start], bytes.substr(start, i - start), baud[start]});
        }
    }
    return out;
}

TEST_F(StartUp, SilentModuleGetsEachCommandThreeTimesThenTheSequenceEnds) {
    module.faults().silent = true;
    start();
    loop.advance(70'000);

    std::vector<std::string> commands;
    std::vector<platform::Millis> when;
    int resumes = 0, wakes = 0;
    std::vector<Sent> backTo19200;
    for (const Sent& s : sentFrames(line)) {
        if (s.frame == "6Vc0") ++resumes;
        else if (s.frame == "xxxxxxxxxxxxxx") ++wakes;
        else if (s.frame == "UM19200") backTo19200.push_back(s);
        else {
            commands.push_back(s.frame.substr(0, 10));
            when.push_back(s.at);
        }
    }
    EXPECT_EQ(commands, (Frames{"7Pi7", "7Pi7", "7Pi7", "1~01:4~09:", "1~01:4~09:", "1~01:4~09:", "1~01:8~03:",
                                "1~01:8~03:", "1~01:8~03:", "1~01:7~03:", "1~01:7~03:", "1~01:7~03:"}));
    // 51 ticks of 100 ms between tries.
    ASSERT_EQ(when.size(), 12u);
    EXPECT_EQ(when[0], 100);
    for (std::size_t i = 1; i < when.size(); ++i) EXPECT_EQ(when[i] - when[i - 1], 5100) << i;
    // After every unanswered try but the last: the report and the module told to resume
    // (twice by AbfrageFortsetzen, once after the fourteen "x").
    // The first stop command unanswered: a module that may have been left at 2400 baud is
    // told once, at 2400, to come back.
    ASSERT_EQ(backTo19200.size(), 1u);
    EXPECT_GT(backTo19200[0].at, when[0]);
    EXPECT_LT(backTo19200[0].at, when[1]);
    EXPECT_EQ(backTo19200[0].baud, 2400);
    EXPECT_EQ(countListed(" Keine Antwort vom Zervo: Befehl:"), 11);
    EXPECT_EQ(wakes, 11);
    EXPECT_EQ(resumes, 33);
    EXPECT_TRUE(logged(" Keine Antwort vom Zervo: Befehl: 1 versuch 1 gesend 0"));
    EXPECT_TRUE(logged(" Keine Antwort vom Zervo: Befehl: 2 versuch 0 gesend 0"));
    EXPECT_TRUE(logged(" Keine Antwort vom Zervo: Befehl: 4 versuch 2 gesend 0"));
    EXPECT_EQ(panel(1), "keine Kommunikation mit Acces Modul! Schnittstellenverbindung überprüfen!");
    EXPECT_FALSE(on("Timer2"));
    EXPECT_FALSE(on("Timer1"));
    EXPECT_FALSE(link.Modulbereit);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    // A module that never answered is not asked again until it says it restarted.
    const std::size_t before = sentFrames(line).size();
    loop.advance(120'000);
    EXPECT_EQ(sentFrames(line).size(), before);
}

TEST_F(StartUp, ModuleRestartInTheMiddleRunsTheSequenceAgain) {
    start();
    loop.advance(2000);
    ASSERT_TRUE(link.Modulbereit);
    clearSent();
    module.restart();
    loop.advance(50);
    EXPECT_FALSE(link.Modulbereit);
    EXPECT_TRUE(on("Timer2"));
    EXPECT_FALSE(on("Timer1"));
    loop.advance(2000);
    const auto frames = framesOf(sent());
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(frames[0], "7Pi7");
    EXPECT_EQ(frames[2].substr(0, 10), "1~01:4~09:");
    EXPECT_EQ(frames[4], "1~01:7~03:1~33:248");
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_TRUE(module.idAccepted());

    // A restart during the start-up itself starts it from its first command.
    clearSent();
    link.startUpNeu();
    loop.advance(250);
    module.restart();
    loop.advance(2000);
    const auto again = framesOf(sent());
    ASSERT_GE(again.size(), 5u);
    EXPECT_EQ(again[again.size() - 5], "7Pi7");
    EXPECT_EQ(again.back(), "1~01:7~03:1~33:248");
    EXPECT_TRUE(link.Modulbereit);
}

TEST_F(StartUp, RefusedDeviceIdStopsTheSequenceAndAsksForTheNumber) {
    plant.optionen.IDNUMMER = "9999";
    plant.optionen.TIMEPREC = false;
    start();
    loop.advance(3000);
    EXPECT_EQ(framesOf(sent()), (Frames{"7Pi7", "7Pi7", "1~01:4~09:7~10:261212~11:100000", "1~01:8~03:0~33:9999"}));
    EXPECT_FALSE(link.Modulbereit);
    EXPECT_FALSE(on("Timer2"));
    EXPECT_FALSE(on("Timer1"));
    EXPECT_EQ(panel(1), "VADIDODORIROR ID-NUMMER Eingeben");
    loop.advance(60'000); // a refused ID is not asked again by itself
    EXPECT_EQ(framesOf(sent()).size(), 4u);
    link.Bewegen();
    EXPECT_EQ(panel(1), "VADIDODORIROR ID-NUMMER eingeben !!!");

    // With the right number the sequence runs through; TIMEPREC off sends "0".
    plant.optionen.IDNUMMER = "4711";
    clearSent();
    link.startUpNeu();
    loop.advance(2000);
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_EQ(framesOf(sent()).back(), "1~01:7~03:1~33:0");
    EXPECT_TRUE(logged(" Funkuhr deaktiviert oder nicht vorhanden"));
}

TEST_F(StartUp, GarbageBetweenFramesAndLineErrorsDoNotStopIt) {
    module.faults().noise = true;
    start();
    loop.advance(350);
    // Now every answer is lost in a line break for a while.
    module.faults().noise = false;
    module.faults().lineBreak = true;
    loop.advance(3000);
    EXPECT_TRUE(line.port().isOpen());
    EXPECT_FALSE(link.Schnittstellenfehler);
    EXPECT_FALSE(link.Modulbereit);
    module.faults().lineBreak = false;
    loop.advance(25'000);
    // The identification answer was lost: the sequence was started over for it.
    EXPECT_TRUE(logged(" Keine Antwort auf Geräte ID: Modulstart wird wiederholt"));
    EXPECT_TRUE(link.Modulbereit);
    EXPECT_TRUE(on("Timer1"));
    EXPECT_EQ(link.Modulkennung, "VAVEDE-SIM 01.00");
}

TEST_F(StartUp, PollingStepsRunOnceTheSequenceHasEnded) {
    struct CountingPoller : PollingSteps {
        Link& link;
        int ticks = 0;
        explicit CountingPoller(Link& l) : link(l) {}
        void Timer1_Timer() override {
            ++ticks;
            link.senden(moduleFrame(statusRequest(1)));
            link.Abfrageterminal = 1;
        }
        void weitertimer1_Timer() override {}
    } poller(link);
    link.plugPolling(&poller);
    start();
    loop.advance(1000);
    EXPECT_GT(poller.ticks, 0);
    const auto frames = framesOf(sent());
    EXPECT_EQ(frames.back(), "1~01:0~03:0");
    EXPECT_EQ(icon(1).picture(), 110); // the simulator's answer reached the plant view
    link.plugPolling(nullptr);
}

} // namespace
} // namespace korvant::link::testing
