/*
 * Implements the caret and selection for any control that derives from LineEditing and supplies
 * its text, a way to take a new text and a notice when the selection moves. Positions and lengths
 * count characters, not bytes. Every change to the text goes through splice, which builds the
 * whole new text and passes it to edit with the final caret. As a result, takeText runs once, with
 * the selection already in place. caretFirst_ records which end of the selection holds the caret;
 * caretTo and the arrow keys use it to find the fixed anchor.
 */
#include "platform/controls/line_editing.h"

#include "platform/controls/control.h"
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::platform {

namespace {

// Encodes one code point. A typed 0xE4 therefore enters the text as the single character ä.
std::string utf8Of(int codePoint) {
    std::string out;
    appendUtf8(out, static_cast<char32_t>(codePoint));
    return out;
}

// Character count, not byte count: "Tür" gives 3.
int chars(const std::string& t) { return static_cast<int>(charCount(t)); }

// Words are parted by blanks only, so "----------" or "0001" is one word.
bool blankAt(const std::string& t, int i) {
    // mid starts counting at 1, so the 0-based character position i becomes i + 1.
    const std::string c = mid(t, static_cast<std::size_t>(i) + 1, 1);
    return c == " " || c == "\t";
}

} // namespace

int LineEditing::length() const { return chars(editedText()); }

void LineEditing::setSelStart(int s) {
    // Clamped to the text, so the caret may stand after the last character but never beyond it.
    selStart_ = std::clamp(s, 0, length());
    selLength_ = 0;
    caretFirst_ = false;
    selectionMoved();
}

void LineEditing::setSelLength(int n) {
    // Kept inside the text: with selStart_ 3 in a 5-character text, 9 becomes 2, and a negative
    // length becomes 0.
    selLength_ = std::clamp(n, 0, length() - selStart_);
    caretFirst_ = false;
    selectionMoved();
}

std::string LineEditing::selText() const {
    // The 0-based selStart_ becomes mid's 1-based start, so selStart_ 1 and selLength_ 1 on "Tür"
    // give "ü".
    return mid(editedText(), static_cast<std::size_t>(selStart_) + 1, static_cast<std::size_t>(selLength_));
}

void LineEditing::selectAll() { select(0, length()); }

// Accepts the two ends in either order: select(5, 2) gives selStart_ 2, selLength_ 3 and
// caretFirst_ true.
void LineEditing::select(int anchor, int caret) {
    selStart_ = std::min(anchor, caret);
    selLength_ = std::abs(caret - anchor);
    caretFirst_ = caret < anchor;
    selectionMoved();
}

void LineEditing::caretTo(int caret, bool extend) {
    // The anchor is the end the caret does not hold. With extend it stays fixed; without extend,
    // anchor and caret coincide and the selection collapses.
    const int anchor = caretFirst_ ? selStart_ + selLength_ : selStart_;
    caret = std::clamp(caret, 0, length());
    select(extend ? anchor : caret, caret);
}

void LineEditing::edit(const std::string& text, int caret) {
    const bool same = text == editedText();
    // The selection is set before takeText, so the control's Change handler already sees the new
    // caret.
    selStart_ = caret;
    selLength_ = 0;
    caretFirst_ = false;
    // A new text shows with its caret; the same text only moves the caret.
    if (same) selectionMoved();
    else takeText(text);
}

void LineEditing::splice(const std::string& text) {
    const std::string& t = editedText();
    const std::string before = left(t, static_cast<std::size_t>(selStart_));
    // The text after the selection; for selStart_ 1 and selLength_ 1 in "Tür" it is "r".
    const std::string after = mid(t, static_cast<std::size_t>(selStart_ + selLength_) + 1);
    edit(before + text + after, selStart_ + chars(text));
}

void LineEditing::replaceSelection(std::string text) {
    if (readOnly()) return;
    // Only the text before the first CR or LF goes in.
    if (const auto nl = text.find_first_of("\r\n"); nl != std::string::npos) text.resize(nl);
    if (maxLength_ > 0) {
        // Room is MaxLength minus the characters that stay. With MaxLength 4 and "1234" with "23"
        // selected, room is 2, so pasting "abc" puts in "ab".
        const int room = maxLength_ - (length() - selLength_);
        text = left(text, static_cast<std::size_t>(std::max(room, 0)));
    }
    splice(text);
}

void LineEditing::typeCharacter(int character) {
    if (readOnly()) return;
    // With no selection, Backspace first selects the character before the caret and then deletes
    // it as a selection. At position 0 it does nothing.
    if (character == keys::Back) {
        if (selLength_ == 0) {
            if (selStart_ == 0) return;
            --selStart_;
            selLength_ = 1;
        }
        splice({});
        return;
    }
    const bool lineBreak = character == keys::Return && takesLineBreaks();
    // Control characters are dropped, except Return in a control that takes line breaks, which
    // inserts CR LF.
    if (character < 32 && !lineBreak) return;
    // A full text refuses the character unless a selection makes room. With MaxLength 4 and
    // "1234", typing '5' is ignored.
    if (maxLength_ > 0 && length() - selLength_ >= maxLength_) return;
    splice(lineBreak ? std::string("\r\n") : utf8Of(character));
}

bool LineEditing::editingKey(int keyCode, int shift) {
    const bool extend = shift & shiftmask::Shift;
    // The moving end of the selection; arrow keys and Ctrl-arrows start from it.
    const int caret = caretFirst_ ? selStart_ : selStart_ + selLength_;
    switch (keyCode) {
    case keys::Delete:
        if (readOnly()) return true;
        if (selLength_ == 0) {
            if (selStart_ >= length()) return true;
            selLength_ = 1;
        }
        splice({});
        return true;
    // Without Shift, Left on a selection collapses it to its start instead of moving further;
    // Right does the same to its end.
    case keys::Left:
        if (shift & shiftmask::Ctrl) caretTo(wordStartBefore(caret), extend);
        else caretTo(extend || selLength_ == 0 ? caret - 1 : selStart_, extend);
        return true;
    case keys::Right:
        if (shift & shiftmask::Ctrl) caretTo(wordStartAfter(caret), extend);
        else caretTo(extend || selLength_ == 0 ? caret + 1 : selStart_ + selLength_, extend);
        return true;
    case keys::Home: caretTo(0, extend); return true;
    case keys::End: caretTo(length(), extend); return true;
    case 'A':
        if (!(shift & shiftmask::Ctrl)) return false;
        selectAll();
        return true;
    default: return false;
    }
}

// First skips blanks, then the word before them. In "ab cd" from 5, the first loop does not move
// and the second stops at 3.
int LineEditing::wordStartBefore(int at) const {
    const std::string& t = editedText();
    while (at > 0 && blankAt(t, at - 1)) --at;
    while (at > 0 && !blankAt(t, at - 1)) --at;
    return at;
}

int LineEditing::wordStartAfter(int at) const {
    const std::string& t = editedText();
    const int n = length();
    while (at < n && !blankAt(t, at)) ++at;
    while (at < n && blankAt(t, at)) ++at;
    return at;
}

// In "ab  cd" with the caret at 1, the range is "ab  ". With the caret at 3, between the blanks,
// it is the two blanks from 2 to 4.
void LineEditing::selectWord() {
    const std::string& t = editedText();
    const int n = length();
    const int caret = caretFirst_ ? selStart_ : selStart_ + selLength_;
    int from = caret, to = caret;
    while (from > 0 && !blankAt(t, from - 1)) --from;
    while (to < n && !blankAt(t, to)) ++to;
    if (from == to) // between blanks: the blanks
        while (from > 0 && blankAt(t, from - 1)) --from;
    while (to < n && blankAt(t, to)) ++to;
    select(from, to);
}

void LineEditing::textComing(const std::string& text, bool selected) {
    const int n = chars(text);
    // Unless the whole text is selected, the caret stays where it can: selStart_ 5 becomes 3 for a
    // 3-character text.
    selStart_ = selected ? 0 : std::min(selStart_, n);
    selLength_ = selected ? n : 0;
    caretFirst_ = false;
}

} // namespace korvant::platform
