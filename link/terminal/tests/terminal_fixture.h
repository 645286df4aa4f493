#pragma once
// The terminal dialogue on the program's surroundings: the link with its port open and the
// module identified, the real plant (its images and the ".S2D" writer, and the real PIN
// prompt), stand-ins for the rest, on virtual time. A test attaches the simulator to the far
// end of the line, or plays the module and the terminals itself.
#include "link/frames.h"
#include "link/link.h"
#include "link/terminal/terminal_dialogue.h"
#include "plant/plant.h"
#include "platform/text/data_folder.h"
#include "program/testing/program_fixture.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvant::link::testing {

inline constexpr const char* kPin = "123456";

// What the operator does at one opening of the PIN prompt.
struct PinAnswer {
    std::string pin;
    bool forAll = false;          // ticks "für alle gemeinsam"
    bool cancel = false;
    platform::Millis after = 0;   // how long the operator takes
};

// The operator at the PIN prompt: one answer per opening, the last one for every further
// opening.
inline void scriptPinPrompt(platform::ScriptedModalHost& modal, platform::VirtualLoop& loop,
                            std::vector<PinAnswer> answers) {
    auto n = std::make_shared<std::size_t>(0);
    modal.respond("Geheimzahl", [&loop, answers, n](platform::Form& f) {
        const PinAnswer a = answers[std::min(*n, answers.size() - 1)];
        ++*n;
        auto act = [&f, a] {
            if (a.cancel) {
                f.control("CancelButton").operatorClick();
                return;
            }
            f.get<platform::TextBox>("Text1").setText(a.pin);
            f.get<platform::CheckBox>("Check1").setValue(a.forAll ? 1 : 0);
            f.control("OKButton").operatorClick();
        };
        if (a.after > 0) loop.callLater(a.after, act);
        else act();
    });
}

// How often the PIN prompt was shown.
inline int pinPromptRuns(const platform::ScriptedModalHost& modal) {
    return static_cast<int>(std::count(modal.runs.begin(), modal.runs.end(), "Geheimzahl"));
}

// The program's bytes handed to the line since its capture held `mark` records; given a
// speed, only those sent at it.
inline std::string portBytesSince(const platform::InMemoryLine& line, std::size_t mark, int baud = 0) {
    std::string out;
    const auto& c = line.capture();
    for (std::size_t i = mark; i < c.size(); ++i)
        if (c[i].from == platform::LineSide::Port && !c[i].lineError && (baud == 0 || c[i].baud == baud))
            out.push_back(static_cast<char>(c[i].byte));
    return out;
}

struct TerminalFixture : program::testing::ProgramFixture {
    Link link{ctx};
    plant::Plant anlage{ctx};
    TerminalDialogue jobs{ctx, link};

    TerminalFixture() {
        ctx.sub.link = &link;
        ctx.sub.plant = &anlage;
        link.plugTerminalJobs(&jobs);
        link.EistelLaden();
        link.Modulbereit = true;
        answerPin(kPin);
    }
    ~TerminalFixture() { link.plugTerminalJobs(nullptr); }

    // --- the operator at the PIN prompt ---
    int promptRuns() const { return pinPromptRuns(modal); }
    using PinAnswer = korvant::link::testing::PinAnswer;
    // One answer per opening of the prompt; the last one for every further opening.
    void scriptPrompt(std::vector<PinAnswer> answers) { scriptPinPrompt(modal, loop, std::move(answers)); }
    void answerPin(std::string pin, bool forAll = false) { scriptPrompt({{std::move(pin), forAll}}); }
    void cancelPin() { scriptPrompt({{"", false, true}}); }

    // --- the program's side of the line ---
    std::string sent() const { return line.sentBy(platform::LineSide::Port); }
    // The bytes the program sent at one speed, in order.
    std::string sentAt(int baud) const { return portBytesSince(line, 0, baud); }
    static std::size_t count(const std::string& hay, const std::string& needle) {
        std::size_t n = 0;
        for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
        return n;
    }
    // The terminal frame the program sends to terminal t (1..8) with this data.
    static std::string toTerminal(int t, const std::string& data) { return terminalFrame('0' + t - 1, data).bytes(); }
    static std::string pinFrame(int t, const std::string& pin) { return toTerminal(t, pinFrameText(pin)); }
    // The PIN frames in these bytes, in order, as "Tuer<n> <pin>" for the PINs given (terminal
    // n at address n-1); a PIN frame to another address or with another PIN as "other".
    static std::vector<std::string> pinFramesIn(const std::string& bytes, const std::vector<std::string>& pins) {
        std::vector<std::pair<std::size_t, std::string>> found;
        for (int t = 1; t <= 8; ++t)
            for (const std::string& pin : pins) {
                const std::string frame = pinFrame(t, pin);
                for (auto at = bytes.find(frame); at != std::string::npos; at = bytes.find(frame, at + 1))
                    found.emplace_back(at, "Tuer" + std::to_string(t) + " " + pin);
            }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        std::vector<std::string> out;
        for (const auto& f : found) out.push_back(f.second);
        for (std::size_t k = found.size(); k < count(bytes, "P0"); ++k) out.push_back("other");
        return out;
    }
    // Advances a millisecond at a time until the program has sent these bytes.
    bool runUntilSent(const std::string& bytes, platform::Millis limit = 60'000) {
        for (platform::Millis m = 0; m < limit; ++m) {
            if (sent().find(bytes) != std::string::npos) return true;
            loop.advance(1);
        }
        return false;
    }
    bool runUntil(const std::function<bool()>& done, platform::Millis limit = 120'000) {
        return advanceUntil(done, limit);
    }

    // --- the main window ---
    platform::Form& form() { return Form1(); }
    bool on(const char* timer) { return form().get<platform::Timer>(timer).enabled(); }
    bool enabled(const char* control) { return form().control(control).enabled(); }
    std::string panel(int i) { return form().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    void nameTerminal(int t, const std::string& name) { form().control("Label6", t - 1).setCaption(name); }
    bool listed(const std::string& text) const {
        for (const auto& l : shell.list1)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : shell.log)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }

    // --- images and files ---
    static plant::Image imageOf(const sim::Image& bytes) {
        plant::Image i;
        for (int k = 0; k < plant::kImageBytes; ++k) i.set(k, bytes[static_cast<std::size_t>(k)]);
        return i;
    }
    static sim::Image bytesOf(const plant::Image& image) {
        sim::Image out{};
        for (int k = 0; k < plant::kImageBytes; ++k) out[static_cast<std::size_t>(k)] = image.byte(k);
        return out;
    }
    // A ".S2D" file as the program writes it: one line per byte, a blank and the value.
    static std::string s2dText(const sim::Image& bytes) {
        std::string s;
        for (std::uint8_t b : bytes) s += " " + std::to_string(b) + "\r\n";
        return s;
    }
    std::filesystem::path file(const std::string& name) const { return folder.path / name; }
    std::string fileText(const std::string& name) const {
        const auto b = platform::readFileBytes(file(name));
        return b ? *b : std::string("<missing>");
    }
    bool fileExists(const std::string& name) const { return std::filesystem::exists(file(name)); }
};

// The timers whose ticks are the dialogue's steps that are on, each after a blank; "" when
// no step of a terminal job is due. Those named in `except` are left out.
inline std::string dialogueTimersOn(platform::Form& form1, const std::vector<std::string>& except = {}) {
    static constexpr const char* kTimers[] = {"Timer8", "TimerMles", "Timer10", "Timer3", "Timer4",
                                              "Timer9", "Timer5",    "Timer6",  "Timer7"};
    std::string out;
    for (const char* t : kTimers)
        if (form1.get<platform::Timer>(t).enabled() && std::find(except.begin(), except.end(), t) == except.end())
            out += std::string(" ") + t;
    return out;
}

// An image with every byte value somewhere in it, the framing bytes among them, that still
// carries the terminal's PIN and address where the terminal keeps them.
inline sim::Image patternImage(int terminal, int seed, const std::string& pin = kPin) {
    sim::Image img{};
    for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    img[16] = 0x02;
    img[17] = 0x03;
    img[18] = 0x06;
    img[19] = 0x15;
    const auto packed = sim::packPin(pin);
    for (int k = 0; k < 3; ++k) img[static_cast<std::size_t>(sim::kPinOffset + k)] = packed[static_cast<std::size_t>(k)];
    img[sim::kAddressOffset] = static_cast<std::uint8_t>(sim::addressOfTerminal(terminal));
    return img;
}

} // namespace korvant::link::testing
