#include "platform/text/shown_text.h"

#include "platform/text/vbstring.h"

namespace korvant::platform {

std::string shown(std::string_view utf8) {
    // Only the head is counted: a text of megabytes costs no more than one of 201 characters.
    const std::string_view head = utf8.substr(0, 4 * (kShownChars + 1));
    // A head shorter than the text holds more than kShownChars characters already.
    if (head.size() == utf8.size() && charCount(head) <= kShownChars) return std::string(utf8);
    return left(head, kShownChars) + "…";
}

} // namespace korvant::platform
