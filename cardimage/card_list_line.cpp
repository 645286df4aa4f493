#include "cardimage/card_list_line.h"

namespace korvant::cardimage {

std::string kartenlistenZeile(const Kartenlistenzellen& zellen) {
    std::string zeile = zellen[0];
    for (std::size_t i = 1; i < zellen.size(); ++i) zeile += " |  " + zellen[i];
    return zeile + " | ";
}

} // namespace korvant::cardimage
