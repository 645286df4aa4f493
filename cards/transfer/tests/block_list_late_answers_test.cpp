// The module's answers late, lost or refused: each answer counts for the send it answers, the
// next frame goes out only when every send before it has its answer, each entry reaches the
// module taken, and "Fertig" comes only then.
#include "cards/transfer/tests/transfer_fixture.h"

#include <functional>
#include <set>

namespace korvant::cards::testing {
namespace {

using Entries = std::map<int, sim::BlockListEntry>;

const Entries kTerminal1 = {{1, {"Werkstat", "1234567890123456"}}};
const Entries kTerminal3 = {{1, {"Werkstat", "1234567890123456"}}, {2, {"Lager", "77"}}};
const std::string kSecondEntry = kTwoTerminalFrames[1];

struct Late {
    const char* what;
    platform::Millis delay;                 // every answer this much later
    std::function<bool(int send)> refused;  // which sends of the second entry the module refuses
    int lostAnswers;                        // the first answers of the transfer are lost
    bool pollingBefore;                     // a status request awaits its answer at the press
    const char* label3;
};

TEST_F(TransferFixture, AnAnswerCountsForItsOwnSendAndEveryEntryIsTakenBeforeFertig) {
    const Late cases[] = {
        {"answers 2 s late", 2000, nullptr, 0, false, "Fertig"},
        {"answers 3.5 s late", 3500, nullptr, 0, false, "Fertig"},
        {"answers 5 s late", 5000, nullptr, 0, false, "Fertig"},
        {"answers 2.5 s late, the first one lost", 2500, nullptr, 1, false, "Fertig"},
        {"answers 3 s late, a status request's among them", 3000, nullptr, 0, true, "Fertig"},
        {"answers 3 s late, an entry's first send refused", 3000, [](int n) { return n == 1; }, 0, false, "Fertig"},
        {"answers 3 s late, an entry taken, its repeat refused", 3000, [](int n) { return n == 2; }, 0, false,
         "Fertig"},
        {"answers 3 s late, a status request's among them, an entry's first send refused", 3000,
         [](int n) { return n == 1; }, 0, true, "Fertig"},
        {"answers 2.5 s late, every send of an entry refused", 2500, [](int) { return true; }, 0, false,
         "Abbruch bei Nr  1 /  3"},
    };
    for (const Late& c : cases) {
        SCOPED_TRACE(c.what);
        for (int t = 1; t <= 8; ++t) module.terminal(t).blockList.clear();
        module.faults() = {};
        for (int i = 0; i < 2; ++i) {
            timer("Timer1").setEnabled(false);
            timer("weitertimer1").setEnabled(false);
            loop.advance(20'000); // what an earlier case left on its way
        }
        clearSent();
        cardList(kTwoTerminals);
        module.faults().extraDelay = c.delay;
        if (c.pollingBefore) {
            timer("Timer1").setEnabled(true);
            while (sent().find("~01:0~03:0") == std::string::npos) loop.advance(1);
        }
        int sendsOfSecond = 0;
        if (c.refused)
            module.faults().refuseCommand = [&](std::string_view text) {
                return text == kSecondEntry && c.refused(++sendsOfSecond);
            };
        module.faults().loseAnswers = c.lostAnswers;
        uebertragen();
        untilEnded(300'000);
        ASSERT_FALSE(transfer.laeuft());
        const platform::Millis endedAt = loop.now();
        loop.advance(30'000);

        EXPECT_EQ(label3(), c.label3);
        const bool fertig = label3() == "Fertig";
        EXPECT_EQ(module.terminal(1).blockList, kTerminal1);
        EXPECT_EQ(module.terminal(3).blockList, fertig ? kTerminal3 : Entries{});

        std::set<std::size_t> lost;
        for (int i = 0; i < c.lostAnswers; ++i) lost.insert(static_cast<std::size_t>(i) + (c.pollingBefore ? 1 : 0));
        std::vector<link::testing::AnsweredCommand> sends;
        for (const auto& a : link::testing::answeredCommands(line, lost))
            if (a.text.find("~01:2~02:") == 1) sends.push_back(a);
        EXPECT_EQ(link::testing::sentWhileAnAnswerWasOwed(sends), "");
        std::vector<std::string> frames;
        for (const auto& s : sends)
            if (frames.empty() || frames.back() != s.text) frames.push_back(s.text);
        EXPECT_EQ(frames, fertig ? kTwoTerminalFrames
                                 : std::vector<std::string>(kTwoTerminalFrames.begin(), kTwoTerminalFrames.begin() + 2));
        for (const auto& s : sends) {
            if (fertig && s.answerAt) {
                EXPECT_LE(*s.answerAt, endedAt) << s.text << " sent at " << s.sentAt;
            }
        }
    }
}

} // namespace
} // namespace korvant::cards::testing
