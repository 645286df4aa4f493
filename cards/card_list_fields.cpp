#include "cards/card_list_fields.h"

#include "platform/text/codec.h"

namespace korvant::cards {

namespace {

constexpr std::size_t kKuerzesteZeile = 10;

using Stuecke = std::array<std::string_view, kFeldplaetze>;

// The pieces of a line of single-byte text, as views into it (see zeileZerlegen).
Stuecke stuecke(std::string_view z) {
    if (!z.empty() && z.front() == '|') z.remove_prefix(1);
    Stuecke s;
    std::size_t slot = 0;
    std::size_t anfang = 1; // the piece starts one character after this position
    auto ablegen = [&](std::string_view stueck) {
        if (slot < s.size()) s[slot] = stueck;
        ++slot;
    };
    bool balken = false;
    for (std::size_t i = z.find('|'); i != std::string_view::npos; i = z.find('|', i + 1)) {
        ablegen(anfang < i ? z.substr(anfang, i - anfang) : std::string_view());
        anfang = i + 2;
        balken = true;
    }
    if (!balken) ablegen(z);
    else ablegen(anfang - 1 < z.size() ? z.substr(anfang - 1) : std::string_view());
    return s;
}

// Leading and trailing blanks off, as KillSpace takes them (tabs stay).
std::string_view getrimmt(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

Feldtabelle zeileZerlegen(std::string_view zeile) {
    // Positions count characters: work on the file's own single-byte text.
    const std::string z = platform::utf8ToCp1252(zeile);
    const Stuecke s = stuecke(z);
    Feldtabelle felder;
    for (std::size_t i = 0; i < kFeldplaetze; ++i) felder[i] = platform::cp1252ToUtf8(s[i]);
    return felder;
}

std::optional<Kartenlistenzellen> kartenlistenSatz(std::string_view zeile, int zeilennummer) {
    return kartenlistenSatzAusDatei(platform::utf8ToCp1252(zeile), zeilennummer);
}

std::optional<Kartenlistenzellen> kartenlistenSatzAusDatei(std::string_view bytes, int zeilennummer) {
    if (bytes.size() < kKuerzesteZeile) return std::nullopt;
    Stuecke f = stuecke(bytes);
    for (std::size_t i = 0; i < 10; ++i) f[i] = getrimmt(f[i]);
    bool leer = true;
    for (std::size_t i = 0; i < 8; ++i) leer = leer && f[i].empty();
    if (leer) return std::nullopt;

    Kartenlistenzellen satz;
    satz[0] = " " + std::to_string(zeilennummer);
    for (std::size_t i = 1; i <= 9; ++i) satz[i] = platform::cp1252ToUtf8(f[i]);
    if (f[5].find("Nein") != std::string_view::npos) satz[6] = satz[7] = satz[8] = "-";
    return satz;
}

} // namespace korvant::cards
