#pragma once
// Polling and bookings against the module simulator on virtual time: the program starts the
// module as the plant loader does and polls from then on. Long runs collect what the program
// sent in chunks, so that the line's capture does not grow for a whole day.
#include "link/polling/tests/polling_fixture.h"
#include "sim/installation.h"

#include <string>
#include <vector>

namespace korvant::link::testing {

struct SentFrame {
    platform::Millis at;
    std::string text; // a module frame's text, or "<digit>ACK" / "<digit>NAK"
};

// The module frames and handshakes the program put on the line, with the time each was sent.
inline std::vector<SentFrame> sentFrames(const std::vector<platform::LineRecord>& capture) {
    std::string bytes;
    std::vector<platform::Millis> at;
    for (const auto& r : capture) {
        if (r.from != platform::LineSide::Port || r.lineError) continue;
        bytes.push_back(static_cast<char>(r.byte));
        at.push_back(r.sentAt);
    }
    std::vector<SentFrame> out;
    for (std::size_t i = bytes.find(STX); i != std::string::npos; i = bytes.find(STX, i + 1)) {
        const std::size_t end = bytes.find(ETX, i);
        if (end == std::string::npos) break;
        std::string text = bytes.substr(i + 1, end - i - 1);
        if (text.size() == 2 && (text[1] == ACK || text[1] == NAK))
            text = std::string(1, text[0]) + (text[1] == ACK ? "ACK" : "NAK");
        out.push_back({at[i], text});
        i = end;
    }
    return out;
}

struct PollingScenario : PollingFixture {
    sim::Installation module;
    std::vector<SentFrame> sentLog;

    static sim::InstallationConfig config(const std::string& kinds) {
        sim::InstallationConfig c;
        c.kinds = kinds;
        c.deviceId = "4711";
        c.trueTime = sim::toSeconds({2026, 12, 12, 10, 0, 0}); // the PC's clock: nothing to set
        return c;
    }

    explicit PollingScenario(const std::string& kinds) : module(loop, config(kinds)) {
        module.attach(line.farEnd());
        plantForTheSimulator(kinds);
        openPort();
        // What the plant loader does at its end: the module start-up, which starts polling.
        timer("Timer2").setInterval(100);
        timer("Timer2").setEnabled(true);
        loop.advance(2000);
        collect();
        sentLog.clear();
        module.clearTraffic();
    }

    // Moves time on by ms in chunks, keeping what the program sent.
    void run(platform::Millis ms, platform::Millis chunk = 5'000) {
        while (ms > 0) {
            const platform::Millis step = ms < chunk ? ms : chunk;
            loop.advance(step);
            collect();
            ms -= step;
        }
    }
    // Frames go to the line whole when they are sent, so a chunk never ends inside one.
    void collect() {
        for (SentFrame& f : sentFrames(line.capture())) sentLog.push_back(std::move(f));
        line.clearCapture();
        module.clearTraffic();
        shell.list1.clear();
        shell.trace.clear();
        // The byte monitor keeps the newest line on top, up to its limit: kept short here so
        // that a run of hours stays quick.
        Form1().get<platform::ListBox>("List4").clear();
    }
    // The frames sent whose text starts with the given text, with their times.
    std::vector<SentFrame> sentStartingWith(const std::string& start) const {
        std::vector<SentFrame> out;
        for (const auto& f : sentLog)
            if (f.text.compare(0, start.size(), start) == 0) out.push_back(f);
        return out;
    }
    std::vector<std::string> datenLines() const {
        auto lines = data.readLines("Daten.dat");
        return lines.value_or(std::vector<std::string>{});
    }
};

} // namespace korvant::link::testing
