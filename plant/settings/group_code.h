#pragma once
// The plant's group code (GROUPCODE, "Schließschein") as the two bytes that binary terminals
// keep in image bytes 272 and 273: the first carries bits 7 to 4 of the code in its high
// nibble and bits 11 to 8 in its low nibble, the second is 0xF0 plus bits 3 to 0
// (1234 gives 0xD4 and 0xF2).
#include <string>

namespace korvant::plant {

struct Gruppenbytes {
    int byte1 = 0;
    int byte2 = 0;
};
Gruppenbytes gruppenbytes(const std::string& groupcode);

} // namespace korvant::plant
