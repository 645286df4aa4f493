/*
 * Pure text rules for a booking's card on its way into the card list: allowed characters, the
 * terminal mask, the cut to a track's record length and the search a removal uses.
 */
#include "cards/booking_card_rules.h"

#include "platform/text/vbstring.h"

namespace korvant::cards {

bool kartenzeichenErlaubt(const std::string& karte) {
    return karte.find_first_not_of("0123456789-=") == std::string::npos;
}

std::string terminalmaske(const std::array<bool, 8>& markiert) {
    std::string maske;
    for (std::size_t t = 0; t < markiert.size(); ++t) maske += markiert[t] ? static_cast<char>('1' + t) : '-';
    return maske;
}

std::string aufSatzlaengeGekuerzt(const std::string& karte, int satzlaenge, int paritaet) {
    if (satzlaenge < 1) return karte;
    // For satzlaenge 4 and paritaet 1, ziffern is 6: a card of six or more characters keeps seven,
    // a shorter one comes back whole.
    const int ziffern = 2 * satzlaenge - paritaet - 1;
    if (static_cast<int>(karte.size()) < ziffern) return karte;
    return karte.substr(0, static_cast<std::size_t>(ziffern + 1));
}

std::string suchtextZumAufheben(const std::string& karte) {
    const auto strich = karte.rfind('-');
    return strich == std::string::npos ? karte : karte.substr(0, strich);
}

bool karteGefunden(const std::string& zelle, const std::string& suchtext) {
    if (suchtext.empty()) return false;
    const std::string karte = platform::trim(zelle);
    if (karte.compare(0, suchtext.size(), suchtext) != 0) return false;
    // The search text "123" finds "123" and "123-9" but not "1234".
    return karte.size() == suchtext.size() || karte[suchtext.size()] == '-';
}

} // namespace korvant::cards
