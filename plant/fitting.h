#pragma once
// What a terminal's operating mode (its character of Betriebsart) demands of its image's
// settings bytes, and the names of the modes.
#include "plant/image.h"

#include <string>

namespace korvant::plant {

// The mode's name: the icon's tooltip and the terminal's Typtext. "" for a character that
// names no mode.
std::string modusName(char modus);

// Brings the settings bytes of a loaded image into line with mode "1" to "4"; other
// characters change nothing. Returns whether a byte had to change (byte 13 of a binary
// terminal, always set to 15, does not count).
bool bildAnModusAnpassen(Image& bild, char modus);

} // namespace korvant::plant
