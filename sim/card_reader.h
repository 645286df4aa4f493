#pragma once
// What a terminal does with a card held to it: it looks the card up in its own memory image
// and gives the booking code of its answer. Decimal terminals search their card records
// (authorisations and, with block lists on, blocked cards) on the track the card was read
// from; binary terminals check the group code and the card's bit in the bitmap of each
// active time zone. Written here on its own, apart from the program's conversion code, so
// that a record the program gets wrong is refused at the door.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "sim/frame_codec.h"

namespace korvant::sim {

// Booking codes of the answers.
inline constexpr char kDecimal3Accepted = '0', kDecimal3Refused = '1';
inline constexpr char kBinary2Accepted = '3', kBinary3Accepted = '4';
inline constexpr char kBinary2Refused = '5', kBinary3Refused = '6';
inline constexpr char kDecimal2Accepted = '7', kDecimal2Refused = '8';

struct CardRead {
    int track = 2;           // 2 or 3
    std::string_view prefix; // a binary card's group code (decimal: not looked at)
    std::string_view card;   // the card's characters; a binary card's number
};

// kind: the terminal's operating mode "1".."4"; activeZones: bits 1, 2, 4 for the time zones
// that are active now. A card is let in only while one of its zones is active.
char cardDecision(const Image& image, char kind, int activeZones, const CardRead& read);

// A card somebody carries: the characters of a magnetic track, or a binary card's group code
// and number (four digits each).
struct CardHolder {
    bool binary = false;
    int track = 2;
    std::string prefix;
    std::string card;
    friend bool operator==(const CardHolder&, const CardHolder&) = default;
};
std::ostream& operator<<(std::ostream& out, const CardHolder& c);

// The tracks the terminal reads: a decimal terminal those its settings switch on, a binary
// one the track of its cards.
std::vector<int> tracksRead(const Image& image, char kind);

// A binary terminal's group code, from bytes 272 and 273.
int groupCode(const Image& image);

// A binary card's group code or number as the card carries it: four digits, "0017".
std::string fourDigits(int n);

// The cards the terminal's image knows, in the order it holds them: every record of its
// lists read back into characters (authorised and blocked alike; a record keeps one
// character less than an even card), or every binary card with its bit in a zone bitmap.
std::vector<CardHolder> cardsInImage(const Image& image, char kind);

} // namespace korvant::sim
