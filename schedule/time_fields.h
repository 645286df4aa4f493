#pragma once
// The time box "hh:mm" and the date box "dd-mm-yy" of the entry work in overwrite mode: each
// digit typed replaces the character after the last one written (the caret position, kept
// in the box's tag), the separators are passed over, and the box corrects values out of
// range at once. Pure rules; entry_fields.cpp applies them to Text4 and Text5.
#include <string>
#include <string_view>

namespace korvant::schedule {

inline constexpr std::string_view kZeitLeer = "00:00";
inline constexpr std::string_view kDatumLeer = "00-00-02";
inline constexpr std::string_view kKeinDatum = "01-01-02"; // the date box's "no date given"

// The box after a key: its text, the caret position (1-based position of the character
// written last) and the selection (0-based start, length).
struct Feldstand {
    std::string text;
    int caret = 0;
    int selStart = 0;
    int selLength = 0;
    friend bool operator==(const Feldstand&, const Feldstand&) = default;
};

// The time box's own correction of a changed text: hours over 23 give "00:" and the
// minutes, then minutes over 59 give "00:00". The text itself when nothing is out of range.
std::string zeitKorrigiert(std::string_view text);
// The date box's correction: a text without its dashes at 3 and 6 becomes "01-01-02"
// (wrong = true then); a day outside 1..31 or a month outside 1..12 becomes "01".
std::string datumKorrigiert(std::string_view text, bool* ohneStriche = nullptr);

// A digit typed into the time box whose caret position is caret.
Feldstand zifferInZeit(std::string_view text, int caret, char digit);
// A digit typed into the date box.
Feldstand zifferInDatum(std::string_view text, int caret, char digit);

// Whether the texts have the shape an entry needs: "dd:dd" and "dd-dd-dd".
bool istZeit(std::string_view text);
bool istDatum(std::string_view text);

} // namespace korvant::schedule
