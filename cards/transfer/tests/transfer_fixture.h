#pragma once
// The block-list transfer on the link with polling plugged in, the module simulator at the
// far end of the line, and the card list filled directly.
#include "cards/transfer/block_list_transfer.h"
#include "link/polling/tests/polling_fixture.h"
#include "platform/text/vbstring.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::cards::testing {

using link::testing::framesOf;

inline sim::InstallationConfig moduleConfig() {
    sim::InstallationConfig c;
    c.kinds = "11111111";
    c.trueTime = sim::toSeconds({2026, 12, 12, 10, 0, 0});
    return c;
}

// A card list for terminals 1 and 3, and what the transfer sends for it.
inline const std::vector<BlockListRow> kTwoTerminals = {
    {"1-3-----", "Werkstatt", "1234567890123456"},
    {"--3-----", "Lager", "77"},
};
inline const std::vector<std::string> kTwoTerminalFrames = {
    "1~01:2~02:001~03:1~20:Werkstat~21:1234567890123456",
    "3~01:2~02:001~03:1~20:Werkstat~21:1234567890123456",
    "3~01:2~02:002~03:1~20:Lager~21:77",
    // The plant has terminals 1 to 4.
    "1~01:2~02:002~03:2",
    "2~01:2~02:001~03:2",
    "3~01:2~02:003~03:2",
    "4~01:2~02:001~03:2",
};

// The card list: row 0 the header, then one row per entry (mask, name, card).
inline void fillCardList(platform::FlexGrid& g, const std::vector<BlockListRow>& rows) {
    g.setCols(10);
    g.setRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g.setTextMatrix(r, 0, platform::str(r));
        g.setTextMatrix(r, 1, rows[i].mask);
        g.setTextMatrix(r, 2, rows[i].name);
        g.setTextMatrix(r, 3, rows[i].card);
        g.setTextMatrix(r, 4, "2");
        g.setTextMatrix(r, 5, "Nein");
    }
}

struct TransferProgram : link::testing::PollingFixture {
    sim::Installation module{loop, moduleConfig()};
    BlockListTransfer transfer{ctx};

    TransferProgram() {
        module.attach(line.farEnd());
        openPort();
        link.Modulbereit = true;
        // Polling runs only where a test switches Timer1 on.
        timer("weitertimer1").setEnabled(false);
    }

    void cardList(const std::vector<BlockListRow>& rows) { fillCardList(grid2(), rows); }
    void statusBarText(const std::string& t) { Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, t); }
    platform::FlexGrid& grid2() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    void uebertragen() { Form1().get<platform::CommandButton>("Command3").press(); }
    std::string label3() { return Form1().get<platform::Label>("Label3").caption(); }

    // Presses "Übertragen" and lets the transfer run to its end (polling then starts again);
    // what it sent is in transferFrames.
    void runTransfer(platform::Millis limit = 20'000) {
        uebertragen();
        untilEnded(limit);
    }
    void untilEnded(platform::Millis limit = 20'000) {
        for (platform::Millis t = 0; t < limit && transfer.laeuft(); ++t) loop.advance(1);
        transferFrames = framesOf(sent());
        transferTimes = blockFrameTimes();
    }
    std::vector<std::string> transferFrames;
    std::vector<platform::Millis> transferTimes;

    // When each block-list frame went out, in ms of the loop.
    std::vector<platform::Millis> blockFrameTimes() const {
        std::vector<platform::Millis> out;
        for (const auto& r : line.capture())
            if (r.from == platform::LineSide::Port && r.byte == link::STX) out.push_back(r.sentAt);
        return out;
    }
    std::vector<platform::Millis> nakTimes() const { return link::testing::nakArrivals(line); }
    std::string record() const { return data.readBytes(BlockListTransfer::kRecordFile).value_or("<keine Datei>"); }
    std::vector<std::string> list1WithoutStamps() const {
        std::vector<std::string> out;
        for (const auto& l : shell.list1) out.push_back(l.size() >= 19 ? l.substr(19) : l);
        return out;
    }
};

struct TransferFixture : ::testing::Test, TransferProgram {};

} // namespace korvant::cards::testing
