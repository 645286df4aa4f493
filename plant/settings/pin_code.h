#pragma once
// The terminal PIN as the image and the line carry it, and the length of the lock-out that
// repeated wrong PINs start.
#include <array>
#include <string>

namespace korvant::plant {

// Geheimzahlbytes: the six PIN digits d1..d6 (d1 typed first) as three bytes, byte k =
// 16 x d(2k) + d(2k-1): the first digit of each pair in the low half-byte. A character that
// is not a digit counts as 0; missing characters count as 0.
std::array<int, 3> Geheimzahlbytes(const std::string& pin);

// Exactly six characters, each a digit "0" to "9".
bool sechsZiffern(const std::string& pin);

// The lock-out in ticks of 10 seconds from a random value r (0 <= r < 1): 1000 x r to the
// nearest whole number, times 10 when below 100; never less than one tick.
int Sperrdauer(double r);

} // namespace korvant::plant
