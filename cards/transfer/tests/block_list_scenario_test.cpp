// The block list goes out to a plant of three terminals while polling runs and cards keep
// being presented at them: whatever polling had asked just before is answered and kept apart
// from the transfer's handshakes, each terminal's list ends with its own end mark, no booking
// is lost or stored twice, and polling resumes.
#include "cards/transfer/tests/transfer_fixture.h"
#include "link/polling/tests/scenario_fixture.h"
#include "platform/text/vbstring.h"

#include <map>
#include <ostream>

namespace korvant::cards::testing {
namespace {

struct BusyPlant : link::testing::PollingScenario {
    BlockListTransfer transfer{ctx};
    std::map<int, std::vector<std::string>> presented; // cards per terminal, in order
    int nextCard = 100;
    bool presenting = true;

    BusyPlant() : PollingScenario("11010000") {}

    // A card every 700 ms, at terminals 1, 2 and 4 in turn, until stopped.
    void presentCards() {
        if (!presenting) return;
        static constexpr int kTerminals[] = {1, 2, 4};
        const int t = kTerminals[nextCard % 3];
        const std::string card = std::to_string(nextCard++);
        module.presentCard(t, "0815", card, '0');
        presented[t].push_back(card);
        loop.callLater(700, [this] { presentCards(); });
    }
    std::map<int, std::vector<std::string>> stored() const {
        std::map<int, std::vector<std::string>> out;
        for (const auto& l : datenLines()) out[l[0] - '0'].push_back(platform::trim(l.substr(17, 16)));
        return out;
    }
    // Runs on until a frame holding the text has just left the port (a frame goes to the line
    // whole).
    void untilSent(const std::string& text) {
        collect();
        for (int ms = 0; ms < 120'000; ++ms) {
            loop.advance(1);
            const bool sent = line.sentBy(platform::LineSide::Port).find(text) != std::string::npos;
            collect();
            if (sent) return;
        }
        FAIL() << "never sent: " << text;
    }
};

std::vector<BlockListRow> cardListOf(int rows) {
    static const char* const kMasks[] = {"1-------", "-2-4----", "1--4----", "---4----"};
    std::vector<BlockListRow> out;
    for (int i = 0; i < rows; ++i)
        out.push_back({kMasks[i % 4], "Name " + std::to_string(i), "4711" + std::to_string(1000 + i)});
    return out;
}

// The press falls at a given time after a status request or a request for the next stored
// booking left: before its answer, while the answer arrives, in the middle of fetching the
// bookings the module holds, or in a quiet moment.
struct Press {
    const char* after; // a part of the frame that went out just before
    platform::Millis offset;
};
void PrintTo(const Press& p, std::ostream* os) { *os << p.offset << " ms after " << p.after; }
class TransferDuringPolling : public ::testing::TestWithParam<Press>, public BusyPlant {};

TEST_P(TransferDuringPolling, NothingIsLostOrDoubledAndPollingResumes) {
    fillCardList(Form1().get<platform::FlexGrid>("MSFlexGrid2"), cardListOf(40));
    presentCards();
    run(10'000);
    // A queue at every terminal: a status answer starts a fetch of one booking after the
    // other, which takes longer than the transfer waits before its first frame.
    for (int i = 0; i < 20; ++i)
        for (int t : {1, 2, 4}) {
            const std::string card = std::to_string(t * 1000 + i);
            module.presentCard(t, "0815", card, '0');
            presented[t].push_back(card);
        }
    untilSent(GetParam().after);
    loop.advance(GetParam().offset);
    collect();
    const std::size_t before = sentLog.size();
    const platform::Millis pressedAt = loop.now();
    Form1().get<platform::CommandButton>("Command3").press();
    while (transfer.laeuft() && loop.now() - pressedAt < 60'000) run(10, 10);
    ASSERT_FALSE(transfer.laeuft());
    EXPECT_EQ(Form1().get<platform::Label>("Label3").caption(), "Fertig");
    const platform::Millis endedAt = loop.now();

    // Between the first and the last block-list frame the program sent nothing but block-list
    // frames and its own handshakes.
    std::vector<std::string> during;
    for (std::size_t i = before; i < sentLog.size(); ++i)
        if (sentLog[i].at >= pressedAt + BlockListTransfer::kSettleMs) during.push_back(sentLog[i].text);
    ASSERT_FALSE(during.empty());
    int blockFrames = 0;
    std::vector<std::string> endMarks;
    for (const auto& f : during) {
        if (f.find("~01:2~02:") == 1) ++blockFrames;
        else EXPECT_EQ(f.substr(1), "ACK") << f;
        if (f.size() > 5 && f.substr(f.size() - 5) == "~03:2") endMarks.push_back(f);
    }
    EXPECT_EQ(blockFrames, 40 + 2 * 10 + 3); // one mask in four names two terminals
    // One end mark for each of the plant's three terminals, none for the five it lacks.
    EXPECT_EQ(endMarks, (std::vector<std::string>{"1~01:2~02:021~03:2", "2~01:2~02:011~03:2", "4~01:2~02:031~03:2"}));

    // The module holds the new lists.
    ASSERT_EQ(module.terminal(4).blockList.size(), 30u);
    EXPECT_EQ(module.terminal(4).blockList.at(30), (sim::BlockListEntry{"Name 39", "47111039"}));
    EXPECT_EQ(module.terminal(1).blockList.size(), 20u);
    EXPECT_EQ(module.terminal(2).blockList.size(), 10u);

    // Cards go on for a while, then polling fetches whatever is left.
    run(20'000);
    presenting = false;
    run(30 * 60'000, 60'000);
    EXPECT_EQ(stored(), presented);
    for (int t : {1, 2, 4}) EXPECT_EQ(module.terminal(t).bookings.size(), 0u) << t;
    const auto polled = sentStartingWith("4~01:0~03:0");
    ASSERT_FALSE(polled.empty());
    EXPECT_LT(polled.front().at, endedAt + 20'000);
    for (const auto& f : polled) EXPECT_TRUE(f.at <= pressedAt || f.at > endedAt) << f.at;
}

INSTANTIATE_TEST_SUITE_P(PressAfterARequest, TransferDuringPolling,
                         ::testing::Values(Press{"4~01:0~03:0", 0}, Press{"4~01:0~03:0", 5}, Press{"4~01:0~03:0", 12},
                                           Press{"4~01:0~03:0", 20}, Press{"4~01:0~03:0", 35},
                                           Press{"4~01:0~03:0", 60}, Press{"4~01:0~03:0", 120},
                                           Press{"4~01:0~03:0", 400}, Press{"4~01:0~03:0", 900},
                                           Press{"~01:3~02:", 0}, Press{"~01:3~02:", 10}, Press{"~01:3~02:", 30},
                                           Press{"~01:3~02:", 50}, Press{"~01:3~02:", 200}));

} // namespace
} // namespace korvant::cards::testing
