#pragma once
// What the authorisation grid MSFlexGrid4 shows of a terminal's working image: the binary
// cards' group code and zone marks, and the records of a decimal terminal's track-2
// authorisation list. Pure work on the image.
#include "plant/image.h"
#include "shell/shell_api.h"

#include <string>
#include <vector>

namespace korvant::cards {

constexpr int kBinaryCards = 4096;       // card numbers 0 to 4095
constexpr int kFirstCardRow = 3;         // rows 0 to 2 are headings: card n is row n + 3
constexpr int kBinaryViewRows = 4114;    // the rows after card 4095 stay empty
constexpr int kDecimalViewRows = 500;
constexpr int kTrack2ListLast = 759;     // the track-2 list shown, from the card area's start

// "0000" to "4095".
std::string cardNumberText(int card);
// The group code of bytes 272 and 273: bits 0-3 of 272 are bits 8-11, bits 4-7 of 272 bits
// 4-7, bits 0-3 of 273 bits 0-3.
int groupCode(const plant::Image& image);
// Three marks, zones 1 to 3: "B " where the card's bit is set, "- " where it is clear.
std::string zoneMarks(const plant::Image& image, int card);
bool isBinaryImage(const plant::Image& image); // loaded, with byte 2 bit 0x80

// The track-2 authorisation records, one text per record of byte 3's length from byte 272
// to byte 759 (the last one cut there): two upper-case hex digits per byte, cells never set
// left out, "E" shown as "#" and "B" as ";" by Kartensatz, which traces each record. No
// records when the length is 0.
std::vector<std::string> track2Records(const plant::Image& image, shell::ShellApi& shell);

} // namespace korvant::cards
