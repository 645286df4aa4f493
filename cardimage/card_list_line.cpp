#include "cardimage/card_list_line.h"

#include "platform/text/codec.h"

namespace korvant::cardimage {

namespace {

// The line's frame around its cells; zelle(out, i) appends cell i.
template <class Zelle> void zeile(std::string& out, Zelle zelle) {
    for (std::size_t i = 0; i < 10; ++i) {
        if (i > 0) out += " |  ";
        zelle(out, i);
    }
    out += " | ";
}

} // namespace

std::string ohneTrenner(std::string text) {
    std::erase(text, '|');
    return text;
}

std::string kartenlistenZeile(const Kartenlistenzellen& zellen) {
    std::string z;
    zeile(z, [&zellen](std::string& line, std::size_t i) { line += ohneTrenner(zellen[i]); });
    return z;
}

void kartenlistenZeileAnhaengen(std::string& out, const std::array<const std::string*, 10>& zellen) {
    // "|" is one byte in both encodings and no part of another character.
    zeile(out, [&zellen](std::string& line, std::size_t i) { line += ohneTrenner(platform::utf8ToCp1252(*zellen[i])); });
    out += "\r\n";
}

} // namespace korvant::cardimage
