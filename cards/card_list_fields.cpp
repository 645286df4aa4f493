#include "cards/card_list_fields.h"

#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

namespace korvant::cards {

namespace {

constexpr std::size_t kKuerzesteZeile = 10;

} // namespace

Feldtabelle zeileZerlegen(std::string_view zeile) {
    // Positions count characters: work on the file's own single-byte text.
    std::string z = platform::utf8ToCp1252(zeile);
    if (!z.empty() && z.front() == '|') z.erase(0, 1);
    Feldtabelle felder;
    std::size_t slot = 0;
    std::size_t anfang = 1; // the piece starts one character after this position
    auto ablegen = [&](std::string stueck) {
        if (slot < felder.size()) felder[slot] = platform::cp1252ToUtf8(stueck);
        ++slot;
    };
    bool balken = false;
    for (std::size_t i = 0; i < z.size(); ++i) {
        if (z[i] != '|') continue;
        ablegen(anfang < i ? z.substr(anfang, i - anfang) : std::string());
        anfang = i + 2;
        balken = true;
    }
    if (!balken) ablegen(z);
    else ablegen(anfang - 1 < z.size() ? z.substr(anfang - 1) : std::string());
    return felder;
}

std::optional<Kartenlistenzellen> kartenlistenSatz(std::string_view zeile, int zeilennummer) {
    if (platform::charCount(zeile) < kKuerzesteZeile) return std::nullopt;
    Feldtabelle f = zeileZerlegen(zeile);
    for (std::size_t i = 0; i < 10; ++i) f[i] = platform::trim(f[i]);
    bool leer = true;
    for (std::size_t i = 0; i < 8; ++i) leer = leer && f[i].empty();
    if (leer) return std::nullopt;

    Kartenlistenzellen satz;
    satz[0] = " " + std::to_string(zeilennummer);
    for (std::size_t i = 1; i <= 9; ++i) satz[i] = f[i];
    if (f[5].find("Nein") != std::string::npos) satz[6] = satz[7] = satz[8] = "-";
    return satz;
}

} // namespace korvant::cards
