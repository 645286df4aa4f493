/*
 * Stateless rule functions shared by the group dialog and the group authorisation. They filter the
 * card number box's keys, decide the OK button by track length, clamp a binary choice to the card
 * table, count a decimal list's track digits and build a card-list row.
 */
#include "cards/authorisation/group_rules.h"

#include "cards/authorisation/authorisation_view.h"
#include "platform/text/vbstring.h"

#include <algorithm>

namespace korvant::cards {

bool cardNumberKeyKept(int k) { return (k >= '0' && k <= '9') || k == '=' || k == '#' || k == 8 || k == 27; }

std::optional<bool> okByLengthRule(bool berechtigt, int track, const TrackRule& spur2, const TrackRule& spur3,
                                   std::size_t textLength) {
    if (!berechtigt || (track != 2 && track != 3)) return std::nullopt;
    const TrackRule& rule = track == 2 ? spur2 : spur3;
    if (rule.sperrliste) return std::nullopt;
    // A negative length counts as zero. Example: laenge 6 enables OK only at a textLength of 6.
    return textLength == static_cast<std::size_t>(std::max(rule.laenge, 0));
}

BinaryCards binaryCards(const std::string& von, const std::string& bis, bool bisTicked) {
    BinaryCards out;
    long long first = 0, last = 0;
    if (!platform::parseInt(von, first)) {
        // An empty text is reported as two quote marks, so badText is never empty and the choice
        // still counts as refused.
        out.badText = von.empty() ? "\"\"" : von;
        return out;
    }
    if (!bisTicked) last = first;
    else if (!platform::parseInt(bis, last)) {
        out.badText = bis.empty() ? "\"\"" : bis;
        return out;
    }
    // Clamping comes after parsing. A range -3..2 becomes 0..2, while a single 5000 becomes
    // 5000..4095, first above last, so it stands for no card.
    first = std::max<long long>(first, 0);
    last = std::min<long long>(last, kBinaryCards - 1);
    if (first <= last) {
        out.first = static_cast<int>(first);
        out.last = static_cast<int>(last);
    }
    return out;
}

int requiredDigits(int listenzeiger, int satzlaenge, int paritaet) {
    if (listenzeiger <= 1 || satzlaenge < 1) return 0;
    // Example: Satzlaenge 4 and Laengenparitaet 1 give 2 x 4 - 1 - 1 = 6 digits.
    return 2 * satzlaenge - paritaet - 1;
}

std::array<std::string, 10> groupRow(int row, const std::string& mask, const std::string& card,
                                     const std::string& track, const std::string& zones, char type) {
    const std::string nr = platform::zeroPadded(row, 4);
    // A type '2' row with no zone ticked is a block: Zugang "Nein" and "-" in all three zone
    // cells.
    const bool blocked = type == '2' && zones == "000";
    auto zone = [&](std::size_t z) { return blocked ? std::string("-") : platform::mid(zones, z + 1, 1); };
    return {nr, mask, "Gruppen Name", card, track, blocked ? "Nein" : "Ja", zone(0), zone(1), zone(2), "Kommentar"};
}

} // namespace korvant::cards
