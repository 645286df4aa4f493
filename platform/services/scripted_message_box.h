#pragma once
// The message box of the tests: answers from a script and refuses any box nobody expected.
//
//   ScriptedMessageBox box;
//   box.expect("Programm verlassen?", Answer::Yes);
//   ... run the program ...
//   EXPECT_TRUE(box.allExpectationsMet()) << box.report();
//
// Boxes are expected in the order they were queued. A box matches the next expectation when
// its prompt is the expected text, whole; expectContaining() asks on purpose for a prompt that
// merely contains a text (one that carries a time or a path, say). A box
// that does not match, or whose buttons cannot give the scripted answer, is recorded in
// unexpected() and show() throws UnexpectedMessageBox, so the program cannot go on as if
// the operator had answered.
#include "platform/services/message_box.h"

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvant::platform {

class UnexpectedMessageBox : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ShownBox {
    std::string prompt;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    std::string title;            // as the operator sees it: "" is shown as the program's title
    std::optional<Answer> answer; // none when the box was unexpected
};

class ScriptedMessageBox : public MessageBox {
public:
    ScriptedMessageBox& expect(std::string promptText, Answer answer);
    ScriptedMessageBox& expectContaining(std::string part, Answer answer);
    // What happens while the box of the last expectation waits for its answer (the box runs a
    // nested event loop, so a timer or a signal may come meanwhile).
    ScriptedMessageBox& whileShown(std::function<void()> meanwhile);
    // Boxes with only an OK button that match no expectation are answered OK instead of
    // failing. Off unless a test switches it on.
    void allowInformational(bool on = true) { allowInformational_ = on; }

    Answer show(const std::string& prompt, Buttons buttons, Icon icon,
                const std::string& title) override;

    const std::vector<ShownBox>& shown() const { return shown_; }
    const std::vector<std::string>& unexpected() const { return unexpected_; }
    std::vector<std::string> pending() const; // the texts of expectations not yet met
    // Every expectation met and no unexpected box.
    bool allExpectationsMet() const { return expected_.empty() && unexpected_.empty(); }
    // A readable account of what went wrong, for the failure message of an assertion.
    std::string report() const;

private:
    struct Expectation {
        std::string text;
        Answer answer;
        bool whole = true;
        std::function<void()> meanwhile;
        bool matches(const std::string& prompt) const {
            return whole ? prompt == text : prompt.find(text) != std::string::npos;
        }
    };
    [[noreturn]] void refuse(std::string message);

    std::deque<Expectation> expected_;
    std::vector<ShownBox> shown_;
    std::vector<std::string> unexpected_;
    bool allowInformational_ = false;
};

// A text with its line breaks and other control characters made visible, for messages.
std::string visibleText(const std::string& text);

} // namespace korvant::platform
