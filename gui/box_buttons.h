#pragma once
// The buttons of a message box, in the order the box shows them, with their texts in the
// user interface's language, and the answer a box gives when it is closed without a
// button (Escape, the window's close box).
#include "platform/services/message_box.h"
#include "resources/strings.h"

#include <string>
#include <vector>

namespace korvant::gui {

struct BoxButton {
    platform::Answer answer;
    std::string text;
    friend bool operator==(const BoxButton&, const BoxButton&) = default;
};

std::vector<BoxButton> boxButtons(platform::Buttons buttons, resources::Language language);

// Cancel where the box has it; else the answer that lets the least happen (No, Abort, OK).
platform::Answer closedAnswer(platform::Buttons buttons);

} // namespace korvant::gui
