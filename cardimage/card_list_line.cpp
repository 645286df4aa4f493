#include "cardimage/card_list_line.h"

namespace korvant::cardimage {

std::string ohneTrenner(std::string text) {
    std::erase(text, '|');
    return text;
}

std::string kartenlistenZeile(const Kartenlistenzellen& zellen) {
    std::string zeile = ohneTrenner(zellen[0]);
    for (std::size_t i = 1; i < zellen.size(); ++i) zeile += " |  " + ohneTrenner(zellen[i]);
    return zeile + " | ";
}

} // namespace korvant::cardimage
