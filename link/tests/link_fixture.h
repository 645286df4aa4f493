#pragma once
// The link on the program's surroundings (virtual time, service doubles, stand-ins for the
// other subsystems, the in-memory line). A test can attach the module simulator to the far
// end, or play the module itself by sending bytes from there.
#include "link/frames.h"
#include "link/link.h"
#include "program/testing/program_fixture.h"

#include <string>
#include <vector>

namespace korvant::link::testing {

inline std::string stx(const std::string& text) { return moduleFrame(text); }
inline std::string ack(char digit) { return std::string{STX, digit, ACK, ETX}; }
inline std::string nak(char digit) { return std::string{STX, digit, NAK, ETX}; }

struct LinkFixture : program::testing::ProgramFixture {
    Link link{ctx};

    LinkFixture() { ctx.sub.link = &link; }

    // The port opened as the program opens it at start.
    void openPort() {
        link.EistelLaden();
        line.clearCapture();
        shell.list1.clear();
        shell.log.clear();
        shell.trace.clear();
    }
    // Bytes from the module, at 19200 baud, with time for them to arrive and be handled.
    void fromModule(const std::string& bytes, platform::Millis settle = 20) {
        line.farEnd().send(bytes, 19200);
        loop.advance(static_cast<platform::Millis>(bytes.size()) + settle);
    }
    std::string sent() const { return line.sentBy(platform::LineSide::Port); }
    void clearSent() { line.clearCapture(); }

    platform::Timer& timer(const char* name) { return Form1().get<platform::Timer>(name); }
    bool on(const char* name) { return timer(name).enabled(); }
    platform::PictureBox& icon(int terminal) { return Form1().get<platform::PictureBox>("Picture2", terminal - 1); }
    platform::PictureBox& zone(int terminal, int k) {
        return Form1().get<platform::PictureBox>("Picture5", 3 * (terminal - 1) + k);
    }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    void tick(const char* box, int value = 1) { Form1().get<platform::CheckBox>(box).setValue(value); }
    void monitor(bool on) { Form1().get<platform::Menu>("Monitor").setChecked(on); }

    bool listed(const std::string& text) const {
        for (const auto& l : shell.list1)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    int countListed(const std::string& text) const {
        int n = 0;
        for (const auto& l : shell.list1)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : shell.log)
            if (l == text) return true;
        return false;
    }
};

// When each NAK of the module reached the program, from the given time on, in ms of the loop.
inline std::vector<platform::Millis> nakArrivals(const platform::InMemoryLine& line, platform::Millis from = 0) {
    std::vector<platform::Millis> out;
    for (const auto& r : line.capture())
        if (r.from == platform::LineSide::FarEnd && r.lineError == 0 && r.byte == NAK && r.arrivesAt >= from)
            out.push_back(r.arrivesAt);
    return out;
}

// Splits the bytes the program sent into its frames and tokens, for readable comparisons:
// a module frame becomes its text, a framed handshake "<digit>ACK"/"<digit>NAK", and bytes
// outside frames are kept as they are.
inline std::vector<std::string> framesOf(const std::string& bytes) {
    std::vector<std::string> out;
    std::string cur;
    bool in = false;
    for (char c : bytes) {
        if (c == STX) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            in = true;
        } else if (c == ETX && in) {
            out.push_back(cur);
            cur.clear();
            in = false;
        } else if (in && (c == ACK || c == NAK)) {
            cur += c == ACK ? "ACK" : "NAK";
        } else if (c == ENQ && !in) {
            if (!out.empty()) out.back() += "+ENQ";
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

} // namespace korvant::link::testing
