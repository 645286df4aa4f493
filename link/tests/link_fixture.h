#pragma once
// The link on the program's surroundings (virtual time, service doubles, stand-ins for the
// other subsystems, the in-memory line). A test can attach the module simulator to the far
// end, or play the module itself by sending bytes from there.
#include "link/frames.h"
#include "link/link.h"
#include "program/testing/program_fixture.h"

#include <optional>
#include <set>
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

// A command the program sent that the module answers with ACK or NAK, and that answer as
// it reached the program. The module answers in the order the commands came, so answers and
// commands are paired in order; `lost` holds the numbers (among these commands, from 0) whose
// answer was lost on the way.
struct AnsweredCommand {
    platform::Millis sentAt;
    std::string text;
    std::optional<platform::Millis> answerAt; // none: lost, or not come yet
    bool refused = false;
};
inline std::vector<AnsweredCommand> answeredCommands(const platform::InMemoryLine& line,
                                                     const std::set<std::size_t>& lost = {}) {
    std::vector<AnsweredCommand> commands;
    std::vector<std::pair<platform::Millis, bool>> answers; // arrival, refused
    std::string out, in;
    platform::Millis frameAt = 0;
    for (const auto& r : line.capture()) {
        if (r.lineError) continue;
        const char c = static_cast<char>(r.byte);
        if (r.from == platform::LineSide::Port) {
            if (c == STX) {
                out.clear();
                frameAt = r.sentAt;
            }
            out.push_back(c);
            if (c == ETX && answeredByHandshake(out)) commands.push_back({frameAt, out.substr(1, out.size() - 2), {}});
        } else {
            in.push_back(c);
            if ((c == ACK || c == NAK) && in.size() >= 3 && in[in.size() - 3] == STX) answers.push_back({r.arrivesAt, c == NAK});
        }
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < commands.size() && next < answers.size(); ++i) {
        if (lost.count(i)) continue;
        commands[i].answerAt = answers[next].first;
        commands[i].refused = answers[next].second;
        ++next;
    }
    return commands;
}

// The sends of a transfer's frames, each with its answer: a frame first goes out only when
// every send before it has its answer or is taken as lost (kHandshakeLostAfter after it).
// Says what broke that; empty when nothing did.
inline std::string sentWhileAnAnswerWasOwed(const std::vector<AnsweredCommand>& sends) {
    for (std::size_t i = 1; i < sends.size(); ++i) {
        if (sends[i].text == sends[i - 1].text) continue; // the same frame again
        for (std::size_t j = 0; j < i; ++j) {
            const AnsweredCommand& e = sends[j];
            const bool answered = e.answerAt && *e.answerAt <= sends[i].sentAt;
            const bool lost = !e.answerAt && sends[i].sentAt >= e.sentAt + kHandshakeLostAfter;
            if (!answered && !lost)
                return sends[i].text + " at " + std::to_string(sends[i].sentAt) + " while " + e.text + " sent at " +
                       std::to_string(e.sentAt) + " was owed its answer";
        }
    }
    return "";
}

} // namespace korvant::link::testing
