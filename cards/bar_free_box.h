#pragma once
// The card list's edit fields take no "|", the separator of "sperrl.dat": the key is dropped
// as it is typed, and pasted text loses its bars at once. Setting the cleaned text raises
// the field's Change again; the caller's Change handling returns and lets that one count.
#include "cardimage/card_list_line.h"
#include "platform/controls/basic_controls.h"

namespace korvant::cards {

// True when bars were removed (and the field has seen its Change for the cleaned text).
inline bool balkenEntfernt(platform::TextBox& box) {
    if (box.text().find('|') == std::string::npos) return false;
    box.setText(cardimage::ohneTrenner(box.text()));
    return true;
}

} // namespace korvant::cards
