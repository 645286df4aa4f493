#pragma once
// Which lines of "daten.dat" an export copies: all of them, those of a date window, or those
// of one card. Pure functions over the stored (Windows-1252) line and the dialog's texts
// (UTF-8).
//
// The card choice ("Kartennummer") reads its fields this way:
//   "BLZ"       when given, the card prefix (characters 4-15), trimmed, must be this text;
//   "KNT/KKNR"  when given and "Binäre" is not chosen, the card field (characters 18-33),
//               trimmed, must be this text;
//   "Nummer"    when given and "Binäre" is chosen, the booking must be of a binary card
//               (type code 3 to 6) whose card field has this number ("12" finds "0012");
//               a "Nummer" that is no decimal number ("abc", "0x1F") names no card.
// The fields are compared only where given; with none of them given nothing is chosen.
#include <string>
#include <string_view>

namespace korvant::bookings {

struct ExportChoice {
    enum class Kind { All, Date, Card } kind = Kind::Card;
    std::string from, to;              // "dd-mm-yyyy", the window's first and last day
    std::string prefix, card, number;  // "BLZ", "KNT/KKNR", "Nummer"
    bool binary = false;               // "Binäre" chosen
};

// The day of a dialog date "dd-mm-yyyy" as one key "yymmdd" (characters 9-10, 4-5, 1-2).
std::string dialogDateKey(std::string_view text);
// The day of a booking as one key "yymmdd" (characters 39-40, 42-43, 45-46).
std::string bookingDateKey(std::string_view line);

// True when the card choice names no field to compare: such a choice exports nothing.
bool cardChoiceEmpty(const ExportChoice& c);
// True when "Binäre" is chosen and "Nummer" holds a text that is no decimal number: no card
// has it, so the choice exports nothing.
bool numberIsNoCard(const ExportChoice& c);

bool exported(std::string_view line, const ExportChoice& c);

} // namespace korvant::bookings
