// The menu items "&Auslesen" and "&Download" on every page, and their refusal while another
// job holds the line.
#include "schedule/tests/schedule_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvant::schedule::testing {
namespace {

struct Menues : ::testing::Test, ScheduleFixture {
    Menues() {
        link.Modulbereit = true;
        zeiten.SchZeitenanz();
        link.calls.clear();
    }
    void seite(int s) { Form1().get<platform::TabStrip>("SSTab1").setTab(s); }
};

struct AndererTransfer : link::LineTransfer {
    void modulAck() override {}
    void modulNak() override {}
    std::string belegtText() const override { return "Sperrliste wird übertragen!"; }
};

TEST_F(Menues, OnTheOtherPagesTheMenuStartsTheTerminalImageJobs) {
    struct Fall {
        int seite;
        const char* menue;
        std::vector<std::string> aufrufe;
    } const faelle[] = {
        {1, "mnAuslesen", {"Zervostop", "Command14_Click", "GeheimzahlVergessen"}},
        {3, "mnAuslesen", {"Zervostop", "GeheimzahlVergessen", "Command14_Click"}},
        {0, "mnAuslesen", {}},
        {4, "mnAuslesen", {}},
        {1, "mnDownload", {"Zervostop", "Command16_Click"}},
        {3, "mnDownload", {"Zervostop", "Command16_Click"}},
        {0, "mnDownload", {"Command16_Click"}},
        {4, "mnDownload", {"Command16_Click"}},
    };
    for (const auto& f : faelle) {
        seite(f.seite);
        link.calls.clear();
        link.Terminalmodus = 0;
        Form1().control("SSTab1").setEnabled(true);
        Form1().control("mnKorvant").setEnabled(true);
        ctx.windows["Geheimzahl"].get<platform::CheckBox>("Check1").setValue(1);
        auto& bar = Form1().get<platform::ProgressBar>("ProgressBar1");
        bar.setMax(100);
        Form1().control(f.menue).operatorClick();
        EXPECT_EQ(link.calls, f.aufrufe) << f.seite << " " << f.menue;
        const bool bild = std::string(f.menue) == "mnDownload" && (f.seite == 1 || f.seite == 3);
        EXPECT_EQ(Form1().control("SSTab1").enabled(), !bild) << f.seite << " " << f.menue;
        EXPECT_EQ(Form1().control("mnKorvant").enabled(), !bild) << f.seite << " " << f.menue;
        EXPECT_EQ(bar.max(), bild ? 2050 : 100) << f.seite << " " << f.menue;
        // A download from any page asks the PIN afresh for every terminal.
        EXPECT_EQ(ctx.windows["Geheimzahl"].get<platform::CheckBox>("Check1").value(),
                  std::string(f.menue) == "mnDownload" ? 0 : 1);
        EXPECT_EQ(zeiten.ZrwModus, 0);
    }
}

TEST_F(Menues, NothingStartsWhileAnotherTransferHoldsTheLine) {
    AndererTransfer sperrliste;
    ASSERT_TRUE(link.leitungBelegen(sperrliste));
    for (int s : {1, 2, 3, 0})
        for (const char* m : {"mnAuslesen", "mnDownload"}) {
            seite(s);
            Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, "");
            Form1().control(m).operatorClick();
            EXPECT_TRUE(link.calls.empty()) << s << m; // the module is not even stopped
            EXPECT_EQ(zeiten.ZrwModus, 0) << s << m;
            EXPECT_FALSE(timerOn("ZrwTimer")) << s << m;
            EXPECT_EQ(panel(1), s == 0 && std::string(m) == "mnAuslesen" ? "" : "Sperrliste wird übertragen!") << s << m;
        }
    EXPECT_EQ(link.leitungsinhaber(), &sperrliste);
}

TEST_F(Menues, NoImageJobStartsWhileTheSwitchingTimesHoldTheLine) {
    seite(2);
    Form1().control("mnAuslesen").operatorClick();
    ASSERT_EQ(zeiten.ZrwModus, 1);
    seite(1);
    link.calls.clear();
    Form1().control("mnDownload").operatorClick();
    EXPECT_TRUE(link.calls.empty());
    EXPECT_EQ(panel(1), "Schaltzeiten werden ausgelesen, bitte warten!");
    EXPECT_EQ(zeiten.ZrwModus, 1);
}

// A read request, first or sent again, waits while a booking fetch runs: between the
// module's booking and its ACK it would make the module drop the booking.
TEST_F(Menues, TheReadOutSendsNothingWhileABookingFetchRuns) {
    const std::string anfrage = "TelegrammSenden 1~01:3~02:001~03:0";
    const auto anfragen = [&] { return std::count(link.calls.begin(), link.calls.end(), anfrage); };
    seite(2);
    link.abruf = true;
    Form1().control("mnAuslesen").operatorClick();
    ASSERT_EQ(zeiten.ZrwModus, 1);
    loop.advance(1000);
    EXPECT_EQ(anfragen(), 0);
    EXPECT_EQ(zeiten.ZrwSchritt, 0);
    link.abruf = false;
    loop.advance(100);
    EXPECT_EQ(anfragen(), 1);
    // Unanswered: sent again after its wait, but not inside a fetch.
    link.abruf = true;
    loop.advance(Schedule::kAntwortfrist + 500);
    EXPECT_EQ(anfragen(), 1);
    link.abruf = false;
    loop.advance(Schedule::kNachschau);
    EXPECT_EQ(anfragen(), 2);
    EXPECT_EQ(zeiten.ZrwModus, 1);
}

TEST_F(Menues, ADownloadOverTheLimitStartsNothing) {
    std::vector<std::string> z(51, "1-------;07:30:00;Jeden       ;1;---;");
    zeitenDatSchreiben(z);
    zeiten.SchZeitenanz();
    seite(2);
    boxes().expect("Zuviele Zeiten für den Korvant \"Tor 1\"\r\nGrenze ist 50, hat =  51\r\nDownload wird abgebrochen",
                   platform::Answer::OK);
    Form1().get<platform::Timer>("Timer1").setEnabled(true);
    Form1().control("mnDownload").operatorClick();
    EXPECT_TRUE(boxes().allExpectationsMet()) << boxes().report();
    EXPECT_EQ(zeiten.ZrwModus, 0);
    EXPECT_TRUE(Form1().control("SSTab1").enabled());
    EXPECT_TRUE(timerOn("Timer1"));
    EXPECT_EQ(link.leitungsinhaber(), nullptr);
}

TEST_F(Menues, TheListCannotBeChangedWhileItIsSent) {
    zeitenDatSchreiben({"1-------;07:30:00;Jeden       ;1;---;"});
    zeiten.SchZeitenanz();
    seite(2);
    Form1().control("mnDownload").operatorClick();
    ASSERT_EQ(zeiten.ZrwModus, 2);
    markieren({2});
    eintragen("0900", 0);
    grid().operatorClickCell(1, 1);
    klick("Command6");
    klick("Command4");
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"001|1-------|07:30:00|Jeden       |Geschlossen|-|-|-"}));
    EXPECT_TRUE(boxes().shown().empty());
}

} // namespace
} // namespace korvant::schedule::testing
