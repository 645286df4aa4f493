// The download with the module's answers late, lost or refused, while polling ran up to its
// start: each answer counts for the send it answers, the next frame goes out only when every
// send before it has its answer, each entry reaches the module taken, and "Fertig" comes only
// then.
#include "schedule/tests/transfer_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace korvant::schedule::testing {
namespace {

using Zeiten = std::map<int, sim::SwitchingTime>;

const sim::SwitchingTime kSechs{"1", "t", "060000", "48"}, kSieben{"2", "t", "070000", "48"};
const std::string kZweiterEintrag = "3~01:3~02:001~03:1~04:1~10:t~11:060000~35:48";
const std::vector<std::string> kTelegramme = {
    "1~01:3~02:001~03:1~04:1~10:t~11:060000~35:48", kZweiterEintrag,
    "3~01:3~02:002~03:1~04:2~10:t~11:070000~35:48", "1~01:3~02:002~03:2", "2~01:3~02:001~03:2",
    "3~01:3~02:003~03:2", "4~01:3~02:001~03:2", "5~01:3~02:001~03:2", "6~01:3~02:001~03:2",
    "7~01:3~02:001~03:2", "8~01:3~02:001~03:2", "1~01:4~03:4"};

struct Spaet {
    const char* was;
    platform::Millis verzug;                  // every answer this much later
    std::function<bool(int sendung)> ablehnen; // which sends of the second entry are refused
    bool ersteAntwortVerloren;                // the answer to the download's first frame is lost
    const char* label5;
};

struct DownloadLate : ::testing::Test, TransferFixture {};

TEST_F(DownloadLate, AnAnswerCountsForItsOwnSendAndEveryEntryIsTakenBeforeFertig) {
    const Spaet faelle[] = {
        {"answers 1.5 s late", 1500, nullptr, false, "Fertig"},
        {"answers 2.5 s late", 2500, nullptr, false, "Fertig"},
        {"answers 1.5 s late, the first one lost", 1500, nullptr, true, "Fertig"},
        {"answers 1.5 s late, an entry's first send refused", 1500, [](int n) { return n == 1; }, false, "Fertig"},
        {"answers 1.5 s late, an entry taken, its repeat refused", 1500, [](int n) { return n == 2; }, false,
         "Fertig"},
        {"answers 1.5 s late, every send of an entry refused", 1500, [](int) { return true; }, false, "Abgebrochen"},
    };
    for (const Spaet& f : faelle) {
        SCOPED_TRACE(f.was);
        module.faults() = {};
        loop.advance(20'000); // polling runs, and what an earlier case left is through
        for (int t = 1; t <= 8; ++t) module.terminal(t).switchingTimes.clear();
        liste({"1-3-----;06:00:00;Jeden       ;1;---;", "--3-----;07:00:00;Jeden       ;2;---;"});
        line.clearCapture();
        shell.list1.clear();
        module.faults().extraDelay = f.verzug;
        // Polling's request awaits its answer when the download starts.
        while (line.sentBy(platform::LineSide::Port).find("~01:0~03:0") == std::string::npos) loop.advance(1);
        int sendungen = 0;
        if (f.ablehnen)
            module.faults().refuseCommand = [&](std::string_view text) {
                return text == kZweiterEintrag && f.ablehnen(++sendungen);
            };
        menue("mnDownload");
        // Whatever polling asked before is on the module's side by now.
        loop.advance(50);
        if (f.ersteAntwortVerloren) module.faults().loseAnswers = 1;
        ASSERT_TRUE(bisFertigGenau(120'000));
        const platform::Millis endete = loop.now();
        loop.advance(20'000);

        EXPECT_EQ(label5(), f.label5);
        const bool fertig = label5() == "Fertig";
        EXPECT_EQ(module.terminal(1).switchingTimes, (Zeiten{{1, kSechs}}));
        EXPECT_EQ(module.terminal(3).switchingTimes, fertig ? (Zeiten{{1, kSechs}, {2, kSieben}}) : Zeiten{});
        if (!fertig) {
            EXPECT_TRUE(gelistet(" Schaltzeit Download abgebrochen, vom Modul abgelehnt: " + kZweiterEintrag));
        }

        auto istDownload = [](const std::string& t) { return t.find("~01:3~02:") == 1 || t == "1~01:4~03:4"; };
        std::set<std::size_t> verloren;
        const auto befehle = link::testing::answeredCommands(line);
        for (std::size_t i = 0; f.ersteAntwortVerloren && i < befehle.size(); ++i)
            if (istDownload(befehle[i].text)) {
                verloren.insert(i);
                break;
            }
        std::vector<link::testing::AnsweredCommand> sendungenAlle;
        for (const auto& b : link::testing::answeredCommands(line, verloren))
            if (istDownload(b.text)) sendungenAlle.push_back(b);
        EXPECT_EQ(link::testing::sentWhileAnAnswerWasOwed(sendungenAlle), "");
        std::vector<std::string> telegramme;
        for (const auto& s : sendungenAlle)
            if (telegramme.empty() || telegramme.back() != s.text) telegramme.push_back(s.text);
        EXPECT_EQ(telegramme, fertig ? kTelegramme : std::vector<std::string>(kTelegramme.begin(), kTelegramme.begin() + 2));
        for (const auto& s : sendungenAlle) {
            if (fertig && s.answerAt) {
                EXPECT_LE(*s.answerAt, endete) << s.text << " sent at " << s.sentAt;
            }
        }
    }
}

TEST_F(DownloadLate, ASendThePortDidNotTakeIsOwedNoAnswer) {
    liste({"1-3-----;06:00:00;Jeden       ;1;---;", "--3-----;07:00:00;Jeden       ;2;---;"});
    line.clearCapture();
    menue("mnDownload");
    // The first send finds the port closed; it is open again for the repeat.
    ctx.port.close();
    loop.advance(Schedule::kAntwortfrist / 2);
    ASSERT_TRUE(ctx.port.open());
    ASSERT_TRUE(bisFertig());
    EXPECT_EQ(label5(), "Fertig");
    const auto erste = sendezeiten(kTelegramme[0]);
    const auto zweite = sendezeiten(kTelegramme[1]);
    ASSERT_EQ(erste.size(), 1u);
    ASSERT_EQ(zweite.size(), 1u);
    // The second entry follows the answer to the first at the next tick.
    EXPECT_LT(zweite[0] - erste[0], 300);
}

} // namespace
} // namespace korvant::schedule::testing
