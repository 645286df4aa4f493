#pragma once
// The terminal image file ".S2D": 2048 lines, each a blank and the decimal value of one
// byte of the image (" 0" to " 255"), ended by CR LF.
#include "plant/image.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvant::plant {

// The file's bytes for an image. An empty cell is written as " 0", so the file always has
// its 2048 numbers.
std::string s2dBytes(const Image& image);

struct S2dInhalt {
    // The byte values of the items read, at most 2048. Items are separated by line ends or
    // commas, leading blanks skipped; an item that starts with no number counts 0; a value
    // is rounded to a whole number, and one above 255 is taken modulo 255.
    std::vector<int> werte;
    // An item was negative or beyond any number: the file cannot be an image file.
    bool ungueltig = false;
};
S2dInhalt s2dLesen(std::string_view bytes);

} // namespace korvant::plant
