/*
 * Applies overwrite typing to the time box and the date box, with positions 1-based as mid and
 * left count them. In zifferInZeit and zifferInDatum, the caret plus one picks the character to
 * replace, and separators and out-of-range positions are moved past. The result then runs through
 * zeitKorrigiert or datumKorrigiert, which may replace it. The returned Feldstand holds the text,
 * the caret and the selection the box shows next.
 */
#include "schedule/time_fields.h"

#include "platform/text/vbstring.h"

namespace korvant::schedule {

using platform::charCount;
using platform::mid;
using platform::valInt;

namespace {

int zahl(std::string_view text, std::size_t start, std::size_t n) {
    return valInt(mid(text, start, n));
}

// The text with its character at the 1-based position p replaced.
std::string ersetzt(std::string_view text, int p, char c) {
    return platform::left(text, static_cast<std::size_t>(p - 1)) + c + mid(text, static_cast<std::size_t>(p) + 1);
}

bool passt(std::string_view text, std::string_view muster) {
    if (text.size() != muster.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A 'd' in the pattern takes any ASCII digit; every other pattern character must match
        // exactly.
        if (muster[i] == 'd' ? (c < '0' || c > '9') : c != muster[i]) return false;
    }
    return true;
}

} // namespace

std::string zeitKorrigiert(std::string_view text) {
    std::string t(text);
    // Hours are fixed first, and the minutes are read from the new text, so "25:70" becomes
    // "00:70" and then "00:00".
    if (zahl(t, 1, 2) > 23) t = "00:" + mid(t, 4, 2);
    if (zahl(t, 4, 2) > 59) t = std::string(kZeitLeer);
    return t;
}

std::string datumKorrigiert(std::string_view text, bool* ohneStriche) {
    if (ohneStriche) *ohneStriche = false;
    if (mid(text, 3, 1) != "-" || mid(text, 6, 1) != "-") {
        if (ohneStriche) *ohneStriche = true;
        return std::string(kKeinDatum);
    }
    std::string t(text);
    const int tag = zahl(t, 1, 2);
    // The month is checked on the text after the day fix: "00-00-02" gives "01-00-02", then
    // "01-01-02".
    if (tag > 31 || tag < 1) t = "01" + mid(t, 3);
    const int monat = zahl(t, 4, 2);
    if (monat > 12 || monat < 1) t = platform::left(t, 3) + "01" + mid(t, 6);
    return t;
}

Feldstand zifferInZeit(std::string_view text, int caret, char digit) {
    int p = caret + 1;
    if (p >= 6 || p < 1) p = 1;
    if (p == 3) p = 4; // the colon is never written over
    std::string t(text);
    if (charCount(t) != 5) {
        t = std::string(kZeitLeer);
        p = 1;
    }
    t = ersetzt(t, p, digit);
    // Writing at position 2 sets the caret to 3, so the next digit lands on 4, past the colon.
    // After position 5 the selection stays at 0, back on the first character.
    Feldstand f{t, p == 2 ? 3 : p, 0, 1};
    if (p != 5) f.selStart = f.caret; // the character after the caret
    const std::string korrigiert = zeitKorrigiert(t);
    // Any correction resets caret and selection: typing 5 at caret 1 into "30:00" gives "35:00",
    // which ends as "00:00" with caret 1.
    if (korrigiert != t) f = {korrigiert, 1, 0, 1};
    return f;
}

Feldstand zifferInDatum(std::string_view text, int caret, char digit) {
    int p = caret + 1;
    if (p >= 9 || p < 1) p = 1;
    if (p == 3 || p == 6) ++p; // the dashes are never written over
    std::string t(text);
    if (charCount(t) != 8) {
        // The box takes its blank date and corrects it before the digit goes in.
        t = datumKorrigiert(kDatumLeer);
        p = 1;
    }
    t = ersetzt(t, p, digit);
    Feldstand f{t, p == 2 || p == 5 ? p + 1 : p, 0, 1};
    if (p != 8) f.selStart = f.caret;
    bool ohneStriche = false;
    const std::string korrigiert = datumKorrigiert(t, &ohneStriche);
    if (korrigiert != t) {
        f.text = korrigiert;
        // A corrected date keeps its caret; only a text that lacked its dashes moves it to 8.
        if (ohneStriche) f.caret = 8;
    }
    return f;
}

bool istZeit(std::string_view text) { return passt(text, "dd:dd"); }
bool istDatum(std::string_view text) { return passt(text, "dd-dd-dd"); }

} // namespace korvant::schedule
