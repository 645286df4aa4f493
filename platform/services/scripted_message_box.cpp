/*
 * Answers message boxes from a queue of expectations, logging each box in shown_ before deciding
 * what to do with it. A box that matches the front expectation gets that expectation's answer,
 * after its whileShown callback has run. If allowInformational is on, an OK-only box may be
 * answered OK instead. Any other box goes to refuse(), which records the message and throws.
 * report() gathers the refusals, the unmet expectations and every box shown.
 */
#include "platform/services/scripted_message_box.h"

#include <cstdio>

namespace korvant::platform {

// CR, LF and tab appear as \r, \n and \t. Other control bytes, DEL included, appear as \xNN. Bytes
// of 0x80 and above pass through unchanged, so UTF-8 text stays readable.
std::string visibleText(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else out += static_cast<char>(c);
    }
    return out;
}

ScriptedMessageBox& ScriptedMessageBox::expect(std::string promptText, Answer answer) {
    expected_.push_back({std::move(promptText), answer, true, {}});
    return *this;
}

ScriptedMessageBox& ScriptedMessageBox::expectContaining(std::string part, Answer answer) {
    expected_.push_back({std::move(part), answer, false, {}});
    return *this;
}

ScriptedMessageBox& ScriptedMessageBox::whileShown(std::function<void()> meanwhile) {
    // A callback given before any expectation is queued is dropped.
    if (!expected_.empty()) expected_.back().meanwhile = std::move(meanwhile);
    return *this;
}

Answer ScriptedMessageBox::show(const std::string& prompt, Buttons buttons, Icon icon,
                                const std::string& title) {
    shown_.push_back({prompt, buttons, icon, boxTitle(title), std::nullopt});
    const std::string described = "message box \"" + visibleText(prompt) + "\" [" +
                                  toString(buttons) + ", " + toString(icon) + ", \"" +
                                  visibleText(boxTitle(title)) + "\"]";

    if (!expected_.empty() && expected_.front().matches(prompt)) {
        const Answer answer = expected_.front().answer;
        // refuse() does not return, so a scripted Yes on an OK-only box leaves the expectation
        // queued and the box unanswered.
        if (!isButtonOf(answer, buttons))
            refuse(described + " cannot be answered " + toString(answer) +
                   ": the box has no such button");
        // The callback is moved out and the expectation popped before the callback runs, so a box
        // it shows meets the next expectation. The index is saved because such a nested show()
        // grows shown_, after which back() would no longer be this box.
        const std::function<void()> meanwhile = std::move(expected_.front().meanwhile);
        expected_.pop_front();
        const std::size_t index = shown_.size() - 1;
        if (meanwhile) meanwhile();
        shown_[index].answer = answer;
        return answer;
    }
    // This is tried only after the front expectation failed to match, so a scripted answer for an
    // OK box still takes precedence.
    if (allowInformational_ && buttons == Buttons::OK) {
        shown_.back().answer = Answer::OK;
        return Answer::OK;
    }
    if (expected_.empty()) refuse("unexpected " + described + "; no box was expected");
    refuse("unexpected " + described + "; expected next: \"" +
           visibleText(expected_.front().text) + "\"");
}

void ScriptedMessageBox::refuse(std::string message) {
    unexpected_.push_back(message);
    throw UnexpectedMessageBox(message);
}

std::vector<std::string> ScriptedMessageBox::pending() const {
    std::vector<std::string> out;
    for (const auto& e : expected_) out.push_back(e.text);
    return out;
}

std::string ScriptedMessageBox::report() const {
    std::string out;
    for (const auto& u : unexpected_) out += u + "\n";
    for (const auto& e : expected_)
        out += "expected but never shown: \"" + visibleText(e.text) + "\" (" +
               toString(e.answer) + ")\n";
    // The success line is used only when there is nothing to complain about; the list of shown
    // boxes follows in either case.
    if (out.empty()) out = "every expected message box was shown, and no other\n";
    out += "boxes shown:";
    if (shown_.empty()) out += " none";
    for (const auto& b : shown_) out += "\n  \"" + visibleText(b.prompt) + "\"";
    return out;
}

} // namespace korvant::platform
