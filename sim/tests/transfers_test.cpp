// Block lists and switching times as the PC transfers them: entries stored per terminal,
// end marks that cut a list, and the read-back of switching times.
#include <gtest/gtest.h>

#include "sim/tests/sim_bench.h"

namespace korvant::sim::testing {
namespace {

// The entry number follows ~02. ~03:1 stores an entry and ~03:2 is the end mark. Each terminal
// keeps its own list, keyed by entry number.
TEST(BlockList, EntriesAreStoredAndTheEndMarkCutsTheList)
{
    SimBench bench;
    bench.exchange(stx("1~01:2~02:001~03:1~20:Werkstat~21:1234567890123456"));
    bench.exchange(stx("1~01:2~02:002~03:1~20:Tor~21:42"));
    bench.exchange(stx("1~01:2~02:003~03:1~20:Alt~21:7"));
    bench.exchange(stx("3~01:2~02:001~03:1~20:Lager~21:99"));
    EXPECT_EQ(bench.sim.terminal(1).blockList.size(), 3u);

    // The end mark at entry 3 cuts entry 3 and beyond, keeping 1 and 2, and is acknowledged.
    // Terminal 3's list is untouched.
    EXPECT_EQ(bench.exchange(stx("1~01:2~02:003~03:2")), ack('1'));
    const auto& list = bench.sim.terminal(1).blockList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(1), (BlockListEntry{"Werkstat", "1234567890123456"}));
    EXPECT_EQ(list.at(2), (BlockListEntry{"Tor", "42"}));
    EXPECT_EQ(bench.sim.terminal(3).blockList.at(1), (BlockListEntry{"Lager", "99"}));

    // An end mark at entry 1 empties the list.
    bench.exchange(stx("3~01:2~02:001~03:2"));
    EXPECT_TRUE(bench.sim.terminal(3).blockList.empty());
}

TEST(BlockList, RefusesTheNextFramesItIsToldToAndThenTakesThemAgain)
{
    SimBench bench;
    bench.sim.terminal(2).blockList[1] = {"Alt", "1"};
    // refuseBlockList counts the block-list frames to refuse with NAK. The status frame in between
    // is answered and does not use up a refusal, and the counter ends at 0.
    bench.sim.faults().refuseBlockList = 2;
    const std::string entry = stx("2~01:2~02:001~03:1~20:Tor~21:42");
    const std::string end = stx("2~01:2~02:002~03:2");
    EXPECT_EQ(bench.exchange(entry), nak('2'));
    EXPECT_EQ(bench.exchange(stx("2~01:0~03:0")).substr(0, 4), ack('2')) << "other commands are taken";
    EXPECT_EQ(bench.exchange(end), nak('2'));
    EXPECT_EQ(bench.sim.terminal(2).blockList.at(1), (BlockListEntry{"Alt", "1"})) << "nothing refused is stored";
    EXPECT_EQ(bench.exchange(entry), ack('2'));
    EXPECT_EQ(bench.exchange(end), ack('2'));
    EXPECT_EQ(bench.sim.terminal(2).blockList.at(1), (BlockListEntry{"Tor", "42"}));
    EXPECT_EQ(bench.sim.faults().refuseBlockList, 0);
}

TEST(BlockList, FramesForATerminalTheModuleDoesNotHaveAreNotAnswered)
{
    InstallationConfig plant;
    // Only terminals 1 and 2 have a non-zero kind here. Frames for terminals 3 and 5 get no answer
    // at all.
    plant.kinds = "32000000";
    SimBench bench(plant);
    EXPECT_EQ(bench.exchange(stx("5~01:2~02:001~03:1~20:Tor~21:42")), "");
    EXPECT_EQ(bench.exchange(stx("5~01:2~02:002~03:2")), "");
    EXPECT_TRUE(bench.sim.terminal(5).blockList.empty());
    // Not even a refusal: the fault is for frames the module would take.
    bench.sim.faults().refuseBlockList = 1;
    // The refusal is not spent on terminal 3. Terminal 2's end mark takes it instead, so nothing
    // is cut and the following entry is stored. Terminal 1's end mark leaves terminal 2 alone.
    EXPECT_EQ(bench.exchange(stx("3~01:2~02:001~03:2")), "");
    EXPECT_EQ(bench.sim.faults().refuseBlockList, 1);
    EXPECT_EQ(bench.exchange(stx("2~01:2~02:001~03:2")), nak('2'));
    EXPECT_EQ(bench.exchange(stx("2~01:2~02:001~03:1~20:Tor~21:42")), ack('2'));
    EXPECT_EQ(bench.exchange(stx("1~01:2~02:001~03:2")), ack('1'));
    EXPECT_EQ(bench.sim.terminal(2).blockList.at(1), (BlockListEntry{"Tor", "42"}));
}

// A switching-time download of terminal 3 with two entries, as the PC sends it.
std::vector<std::string> downloadOfTerminal3()
{
    // The download has two entries for terminal 3, then an end mark for each of the eight
    // terminals. Terminal 3's end mark comes after its two entries and the others are at entry 1.
    // The closing frame 1~01:4~03:4 comes last.
    std::vector<std::string> frames = {
        stx("3~01:3~02:001~03:1~04:4~10:mo~11:073000~35:53"),
        stx("3~01:3~02:002~03:1~04:2~10:021224~11:180000~35:48"),
    };
    for (char t = '1'; t <= '8'; ++t)
        frames.push_back(stx(std::string(1, t) + (t == '3' ? "~01:3~02:003~03:2" : "~01:3~02:001~03:2")));
    frames.push_back(stx("1~01:4~03:4"));
    return frames;
}

TEST(SwitchingTimes, DownloadThenReadBackInTheModulesLayout)
{
    SimBench bench;
    bench.sim.terminal(3).switchingTimes[3] = {"1", "t", "120000", "48"}; // left over from before
    // Each frame is acknowledged with its own address character.
    for (const std::string& frame : downloadOfTerminal3()) EXPECT_EQ(bench.exchange(frame), ack(frame[1]));
    EXPECT_FALSE(bench.sim.switchingTimeDownloadRunning());
    EXPECT_EQ(bench.sim.terminal(3).switchingTimes.size(), 2u) << "the end frame cut entry 3";

    struct ReadCase {
        std::string request, answer;
    };
    // Read-back uses other field numbers: ~10, ~11 and ~35 return as ~05, ~06 and ~07. The date
    // 021224 returns as 241202, and 53 and 48 return as 5 and 0, each less 48. Entry 3 and
    // terminal 5 answer ~03:1 with empty fields.
    const ReadCase reads[] = {
        {stx("3~01:3~02:001~03:0"), ack('3') + stx("3~01:3~02:001~03:1~04:4~05:mo~06:073000~07:5")},
        {stx("3~01:3~02:002~03:0"), ack('3') + stx("3~01:3~02:002~03:1~04:2~05:241202~06:180000~07:0")},
        {stx("3~01:3~02:003~03:0"), ack('3') + stx("3~01:3~02:003~03:1~04:~05:~06:~07:")},
        {stx("5~01:3~02:001~03:0"), ack('5') + stx("5~01:3~02:001~03:1~04:~05:~06:~07:")},
    };
    for (const ReadCase& c : reads) EXPECT_EQ(bench.exchange(c.request), c.answer) << c.request;
}

TEST(SwitchingTimes, EveryDayIsReportedAsT0)
{
    SimBench bench;
    bench.exchange(stx("2~01:3~02:001~03:1~04:1~10:t~11:063000~35:48"));
    bench.exchange(stx("2~01:3~02:002~03:2"));
    bench.exchange(stx("1~01:4~03:4"));
    // The every-day code t is read back as t0.
    EXPECT_EQ(bench.exchange(stx("2~01:3~02:001~03:0")), ack('2') + stx("2~01:3~02:001~03:1~04:1~05:t0~06:063000~07:0"));
}

TEST(SwitchingTimes, DownloadWithoutEntriesClearsEveryTerminal)
{
    SimBench bench;
    bench.sim.terminal(2).switchingTimes[1] = {"1", "t", "120000", "48"};
    // End marks alone cut nothing until the closing frame, which then clears the list. The
    // read-back is then ~03:0, not the empty ~03:1 seen after a download with entries.
    for (char t = '1'; t <= '8'; ++t) bench.exchange(stx(std::string(1, t) + "~01:3~02:001~03:2"));
    EXPECT_EQ(bench.sim.terminal(2).switchingTimes.size(), 1u) << "nothing is cut before the download ends";
    bench.exchange(stx("1~01:4~03:4"));
    EXPECT_TRUE(bench.sim.terminal(2).switchingTimes.empty());
    EXPECT_EQ(bench.exchange(stx("2~01:3~02:001~03:0")), ack('2') + stx("2~01:3~02:001~03:0"));
}

TEST(SwitchingTimes, FollowUpTextOutsideADownloadNeverCutsSwitchingTimes)
{
    SimBench bench;
    bench.sim.terminal(2).switchingTimes[1] = {"1", "t", "120000", "48"};
    bench.sim.presentCard(2, "4711", "1", '7');
    // presentCard and this frame put a booking on offer at terminal 2.
    bench.exchange(stx("2~01:1~03:3"));
    // While a booking is on offer the shared text is the booking follow-up.
    bench.exchange(stx("2~01:3~02:001~03:2") + ack('2'));
    // Without an offer and without a download it is held, and dropped by the next command.
    bench.exchange(stx("2~01:3~02:000~03:2"));
    bench.exchange(stx("2~01:0~03:0"));
    // Even the closing frame after that leaves terminal 2's entry in place.
    bench.exchange(stx("1~01:4~03:4"));
    EXPECT_EQ(bench.sim.terminal(2).switchingTimes.size(), 1u);
}

TEST(SwitchingTimes, DuringADownloadTheSharedTextIsTheEndOfTheTerminalsList)
{
    SimBench bench;
    bench.sim.terminal(1).switchingTimes[2] = {"1", "t", "120000", "48"};
    // An entry frame starts the download, so the end mark that follows cuts entry 2 at once,
    // before any closing frame.
    bench.exchange(stx("1~01:3~02:001~03:1~04:1~10:sa~11:080000~35:48"));
    EXPECT_TRUE(bench.sim.switchingTimeDownloadRunning());
    bench.exchange(stx("1~01:3~02:002~03:2"));
    EXPECT_EQ(bench.sim.terminal(1).switchingTimes.size(), 1u);
    EXPECT_EQ(bench.sim.terminal(1).switchingTimes.at(1), (SwitchingTime{"1", "sa", "080000", "48"}));
}

} // namespace
} // namespace korvant::sim::testing
