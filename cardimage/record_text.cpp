#include "cardimage/cardimage_api.h"

namespace korvant::cardimage {

// The authorisation display shows record bytes as hex digits; the digits "E" and "B" stand
// for the card characters "#" and ";".
std::string Kartensatz(const std::string& alt) {
    std::string neu = alt;
    for (char& c : neu) {
        if (c == 'E') c = '#';
        else if (c == 'B') c = ';';
    }
    return neu;
}

} // namespace korvant::cardimage
