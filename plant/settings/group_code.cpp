/*
 * Keeps the low 12 bits of the code's whole-number value, so 5330 (4096 + 1234) gives the same two
 * bytes as 1234.
 */
#include "plant/settings/group_code.h"

#include "platform/text/vbstring.h"

namespace korvant::plant {

Gruppenbytes gruppenbytes(const std::string& groupcode) {
    const long long g = platform::valWhole(groupcode) & 0xFFF;
    return {static_cast<int>((g & 0xF0) | ((g >> 8) & 0x0F)), static_cast<int>(0xF0 | (g & 0x0F))};
}

} // namespace korvant::plant
