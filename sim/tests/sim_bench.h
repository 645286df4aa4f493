#pragma once
// A simulated installation on the far end of an in-memory line, with the PC's port at the
// near end, all on virtual time. Tests write bytes at the port and read what comes back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/virtual_loop.h"
#include "platform/serial/in_memory_line.h"
#include "sim/installation.h"

namespace korvant::sim::testing {

// Frames spelled out here, apart from the simulator's own frame code.
inline std::string stx(std::string_view text) { return "\x02" + std::string(text) + "\x03"; }
inline std::string ack(char digit) { return std::string{'\x02', digit, '\x06', '\x03'}; }
inline std::string nak(char digit) { return std::string{'\x02', digit, '\x15', '\x03'}; }
inline std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}
// A terminal frame with its check byte: the exclusive-or of address, data and ETX.
inline std::string terminalFrame(std::string_view text)
{
    std::string frame = stx(text);
    unsigned char sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) sum ^= static_cast<unsigned char>(frame[i]);
    return frame + static_cast<char>(sum);
}

class SimBench {
public:
    explicit SimBench(InstallationConfig config = {}) : sim(loop, std::move(config))
    {
        sim.attach(line.farEnd());
        port().setSettings("19200,n,8,1");
        port().open();
        port().onComm = [this](int event) {
            if (event == platform::kCommEvReceive) received += port().input();
            else lineErrors.push_back(event);
        };
    }

    platform::InMemoryPort& port() { return line.port(); }

    // Sends at the port's speed and lets the line and the simulator run for ms.
    std::string exchange(std::string_view out, platform::Millis ms = 300)
    {
        received.clear();
        port().output(out);
        loop.advance(ms);
        return received;
    }
    void setPortBaud(int baud) { port().setSettings(std::to_string(baud) + ",n,8,1"); }

    // Speeds at which the simulator's bytes were sent, since the capture was last cleared.
    std::vector<int> speedsFromSimulator() const
    {
        std::vector<int> speeds;
        for (const auto& r : line.capture())
            if (r.from == platform::LineSide::FarEnd && r.lineError == 0
                && (speeds.empty() || speeds.back() != r.baud))
                speeds.push_back(r.baud);
        return speeds;
    }

    platform::VirtualLoop loop;
    platform::InMemoryLine line{loop};
    Installation sim;
    std::string received;
    std::vector<int> lineErrors;
};

} // namespace korvant::sim::testing
