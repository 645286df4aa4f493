// The whole program against the module simulator on virtual time: the switching times of all
// eight terminals are read out while the line is busy. Terminal 1 has bookings waiting, the
// operator opens a door by hand halfway and the module refuses one frame; polling asks on,
// the bookings are stored, the door opens, and the read-out ends with the list a read-out on
// a quiet line gives.
#include "link/polling/tests/scenario_fixture.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "schedule/schedule.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvant::schedule::testing {
namespace {

constexpr const char* kPin = "123456";
constexpr const char* kAusgelesen = "Schaltzeiten werden ausgelesen, bitte warten!";

// Entry i (1..50): odd ones close every day, even ones control on Mondays in zones 1 and 3.
std::string zeitText(int i) { return std::string("06:") + (i < 10 ? "0" : "") + std::to_string(i) + ":00"; }
std::string dateiZeile(const std::string& maske, int i) {
    return maske + ";" + zeitText(i) + (i % 2 ? ";Jeden       ;1;---;" : ";Montag      ;4;101;");
}
sim::SwitchingTime eintrag(int i) {
    std::string hhmmss = zeitText(i);
    hhmmss.erase(std::remove(hhmmss.begin(), hhmmss.end(), ':'), hhmmss.end());
    return i % 2 ? sim::SwitchingTime{"1", "t", hhmmss, "48"} : sim::SwitchingTime{"4", "mo", hhmmss, "53"};
}

struct AuslesenImBetrieb : ::testing::Test, program::testing::ProgramFixture, program::testing::WholeProgram {
    Schedule zeiten{ctx};
    sim::Installation module{loop, program::testing::simulatedModule("33333333", kPin)};
    // "Zeiten.dat" before the read-out: every terminal's 50 entries but the last two of
    // terminal 2, which only the module holds.
    std::vector<std::string> datei;

    AuslesenImBetrieb() : WholeProgram(ctx) {
        ctx.sub.schedule = &zeiten;
        module.attach(line.farEnd());
        std::vector<std::pair<std::string, plant::Image>> bilder;
        for (int t = 1; t <= 8; ++t)
            bilder.emplace_back("T" + std::to_string(t) + ".S2D",
                                program::testing::blankTerminalImage(t - 1, 0x11, 0x01, 8, 0, kPin));
        program::testing::writePlant(data, "33333333", bilder);
        for (int i = 1; i <= 50; ++i) {
            datei.push_back(dateiZeile(i <= 48 ? "12345678" : "1-345678", i));
            for (int t = 1; t <= 8; ++t) module.terminal(t).switchingTimes[i] = eintrag(i);
        }
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    ~AuslesenImBetrieb() override { ctx.sub.schedule = &schedule; }

    void starten() {
        zeitenDatei(datei);
        Form1().load();
        ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit; }, 10'000));
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        Form1().get<platform::TabStrip>("SSTab1").setTab(2);
        ASSERT_EQ(grid().rows(), 51);
    }
    void zeitenDatei(const std::vector<std::string>& zeilen) { ASSERT_TRUE(data.rewriteLines("Zeiten.dat", zeilen).ok); }
    platform::FlexGrid& grid() { return Form1().get<platform::FlexGrid>("MSFlexGrid3"); }
    std::vector<std::string> liste() {
        std::vector<std::string> out;
        for (int r = 1; r < grid().rows(); ++r) {
            std::string z;
            for (int c = 0; c < 8; ++c) z += grid().textMatrix(r, c) + "|";
            out.push_back(z);
        }
        return out;
    }
    std::string panel1() { return Form1().get<platform::StatusBar>("StatusBar1").panel(1).text; }
    // The read-out from the menu, until it has ended; false when it has not within two minutes.
    bool auslesen(const std::function<void()>& unterwegs = [] {}) {
        for (int i = 0; i < 2; ++i) doubles.messages.expectContaining("Eintrag nicht gefunden 2~01:3~02:0", platform::Answer::Yes);
        Form1().control("mnAuslesen").operatorClick();
        if (zeiten.ZrwModus != 1) return false;
        const bool fertig = advanceUntil(
            [&] {
                unterwegs();
                return zeiten.ZrwModus == 0;
            },
            120'000, 10);
        return fertig && doubles.messages.allExpectationsMet();
    }
};

TEST_F(AuslesenImBetrieb, PollingBookingsAndADoorCommandGoOnAndTheListIsTheQuietOnes) {
    starten();

    // On a quiet line.
    ASSERT_TRUE(auslesen()) << doubles.messages.report();
    const std::vector<std::string> ruhig = liste();
    const auto ruhigeDatei = data.readBytes("Zeiten.dat");
    ASSERT_EQ(ruhig.size(), 52u);
    EXPECT_EQ(ruhig[50], "051|-2------|06:49:00|Jeden     |Geschlossen|-|-|-|");
    EXPECT_EQ(ruhig[51], "052|-2------|06:50:00|Montag    |Kontrolliert|1|0|1|");

    // The same list again, and the line busy.
    zeitenDatei(datei);
    zeiten.SchZeitenanz();
    ASSERT_EQ(grid().rows(), 51);
    line.clearCapture();
    module.clearTraffic();
    const std::vector<std::string> karten = {"9001", "9002", "9003", "9004", "9005"};
    for (const auto& k : karten) module.presentCard(1, "0815", k, '0');
    module.faults().refuseOnce = "6~01:3~02:030~03:0";
    std::vector<std::string> abgewiesen;
    bool tuerGeoeffnet = false;
    modal.popupResponder = [&](platform::Form&, platform::Menu&) {
        ctx.windows["frmMenue"].control("mn2Opned").operatorClick();
    };
    const platform::Millis start = loop.now();
    platform::Millis tuerZeit = -1;
    ASSERT_TRUE(auslesen([&] {
        if (tuerGeoeffnet || zeiten.ZrwSchritt < 200) return;
        tuerGeoeffnet = true;
        tuerZeit = loop.now();
        // Halfway: a door opened by hand; the other jobs still wait for the read-out.
        Form1().control("Picture2", 1).operatorMouse(0, platform::mousebutton::Right, 0, 30, 40);
        for (const char* knopf : {"Command3", "Command14", "Command16", "Command10"}) {
            Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "");
            Form1().get<platform::CommandButton>(knopf).Click();
            abgewiesen.push_back(std::string(knopf) + " " + panel1());
        }
    })) << doubles.messages.report();
    const platform::Millis ende = loop.now();

    // The read-out: the list and its file as on the quiet line, every request answered.
    EXPECT_EQ(liste(), ruhig);
    EXPECT_EQ(data.readBytes("Zeiten.dat"), ruhigeDatei);
    EXPECT_EQ(zeiten.LeseGrenze, (std::array<int, 8>{50, 50, 50, 50, 50, 50, 50, 50}));
    std::vector<link::testing::SentFrame> gesendet = link::testing::sentFrames(line.capture());
    std::vector<platform::Millis> status{start};
    int leseanfragen = 0, wiederholt = 0;
    platform::Millis tuerbefehl = -1;
    for (const auto& s : gesendet) {
        if (s.text.size() == 11 && s.text.substr(1) == "~01:0~03:0") status.push_back(s.at);
        if (s.text.size() == 18 && s.text.substr(1, 9) == "~01:3~02:" && s.text.substr(13) == "~03:0") ++leseanfragen;
        if (s.text == "6~01:3~02:030~03:0") ++wiederholt;
        if (s.text == "2~01:8~03:1~04:3") tuerbefehl = s.at;
    }
    status.push_back(ende);
    EXPECT_EQ(leseanfragen, 401);
    EXPECT_EQ(wiederholt, 2); // the refused one, sent again after its wait
    EXPECT_TRUE(module.faults().refuseOnce.empty());

    // Polling asked all along: an idle slot, or the pause after the NAK, at most between two.
    EXPECT_GT(ende - start, 40'000);
    EXPECT_GE(status.size(), 2u + 20u);
    for (std::size_t i = 1; i < status.size(); ++i) EXPECT_LT(status[i] - status[i - 1], 4000) << i;

    // The bookings are stored once each, in their order.
    std::vector<std::string> gespeichert;
    for (const auto& l : data.readLines("Daten.dat").value_or(std::vector<std::string>{}))
        gespeichert.push_back(platform::trim(l.substr(17, 16)));
    EXPECT_EQ(gespeichert, karten);
    EXPECT_EQ(module.terminal(1).bookings.size(), 0u);

    // The door command went out at once and reached the terminal.
    ASSERT_TRUE(tuerGeoeffnet);
    EXPECT_EQ(modal.popups, std::vector<std::string>{"mn2index1"});
    EXPECT_EQ(tuerbefehl, tuerZeit);
    EXPECT_EQ(module.terminal(2).manual, 3);
    EXPECT_EQ(zeiten.ManuelleSteuerung[1], 3);
    EXPECT_EQ(abgewiesen, (std::vector<std::string>{std::string("Command3 ") + kAusgelesen,
                                                    std::string("Command14 ") + kAusgelesen,
                                                    std::string("Command16 ") + kAusgelesen,
                                                    std::string("Command10 ") + kAusgelesen}));
    EXPECT_EQ(verbindung.Terminalmodus, 0);

    // After it, polling goes on.
    EXPECT_EQ(verbindung.leitungsinhaber(), nullptr);
    const std::size_t vorher = status.size();
    loop.advance(20'000);
    std::size_t danach = 0;
    for (const auto& s : link::testing::sentFrames(line.capture()))
        if (s.text.size() == 11 && s.text.substr(1) == "~01:0~03:0") ++danach;
    EXPECT_GT(danach + 2, vorher + 8);
}

} // namespace
} // namespace korvant::schedule::testing
