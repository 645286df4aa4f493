/*
 * Turns a Qt key event into the program's ModelKey. The virtual key code comes from a fixed table,
 * the modifiers become shift bits, and the typed character comes from the event's text.
 */
#include "gui/keys.h"

#include <QList>

namespace korvant::gui {
namespace {

int virtualKey(int k, bool keypad) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    // Keypad digits map to 96 plus the digit, so keypad 5 gives 101.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : '0' + (k - Qt::Key_0);
    // F1 gives 112 and F12 gives 123.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // The keypad-only keys give 0 when pressed elsewhere.
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Slash: return keypad ? 111 : 0;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return keypad ? 110 : 190;
    default: return 0;
    }
}

} // namespace

ModelKey modelKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    ModelKey key;
    key.keyCode = virtualKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    // Bits add up, so Ctrl+Shift gives 3.
    if (modifiers.testFlag(Qt::ShiftModifier)) key.shift |= 1;
    if (modifiers.testFlag(Qt::ControlModifier)) key.shift |= 2;
    if (modifiers.testFlag(Qt::AltModifier)) key.shift |= 4;
    switch (qtKey) {
    case Qt::Key_Backspace: key.character = 8; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: key.character = 13; break;
    case Qt::Key_Escape: key.character = 27; break;
    case Qt::Key_Delete: key.character = 0; break; // a key without a character
    default:
        if (!text.isEmpty()) {
            // Only the first code point of the text counts.
            char32_t c = text.toUcs4().value(0);
            // Ctrl with a letter types its control character, whatever text the platform
            // gives along (some give the letter itself); Ctrl with Alt is AltGr.
            const bool ctrlOnly = (key.shift & 6) == 2;
            // Ctrl+C gives 'c' (0x63) & 0x1F, which is 3.
            if (ctrlOnly && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c &= 0x1F;
            // Control characters other than the ones above are typed only with Ctrl.
            if (c >= 32 || key.shift & 2) key.character = static_cast<int>(c);
        }
    }
    return key;
}

} // namespace korvant::gui
