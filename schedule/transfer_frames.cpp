/*
 * Builds the texts of the module frames for reading, sending and closing switching-time lists,
 * ending a download and door commands. Each frame starts with the terminal's character, or for an
 * entry the mask's character, followed by fixed field markers. The indexes go in as three digits.
 * Day and zone fields are derived from the row.
 */
#include "schedule/transfer_frames.h"

#include "platform/text/vbstring.h"

namespace korvant::schedule {

using platform::mid;

namespace {

std::string ziffer(int terminal) { return std::string(1, static_cast<char>('0' + terminal)); }

} // namespace

// Only the last three digits survive: 1234 gives "234" and 1000 gives "000".
std::string dreistellig(int n) { return platform::zeroPadded(n % 1000, 3); }

std::string leseanfrage(int terminal, int index) {
    return ziffer(terminal) + "~01:3~02:" + dreistellig(index) + "~03:0";
}

std::string tagescode(const std::string& tag, const Tagestexte& tage) {
    const std::string anfang = platform::left(tag, 4);
    // Only the first eight day texts are checked, by their first four characters. The ninth, the
    // date text, falls through to the date test.
    for (std::size_t i = 0; i < 8; ++i)
        if (!tage[i].empty() && anfang == platform::left(tage[i], 4)) return std::string(kTagescodes[i]);
    const std::string t = platform::trim(tag);
    // A trimmed "dd-mm-yy" has '-' at positions 3 and 6 and is reordered to "yymmdd".
    if (platform::charCount(t) >= 8 && mid(t, 3, 1) == "-" && mid(t, 6, 1) == "-")
        return mid(t, 7, 2) + mid(t, 4, 2) + mid(t, 1, 2);
    return "";
}

std::string zonenwert(const Schaltzeitsatz& s) {
    int maske = 0;
    // Zones count only for a controlled time. Zones "1", "0", "1" give mask 1|4 = 5 and so "53".
    if (s.funktion == kKontrolliert)
        for (std::size_t k = 0; k < 3; ++k)
            if (s.zonen[k] == "1") maske |= 1 << k;
    return std::to_string(48 + maske);
}

std::string eintragTelegramm(const Schaltzeitsatz& s, int terminal, int index, const Tagestexte& tage) {
    // Takes characters 1–2, 4–5 and 7–8 of the time, so "hh:mm:ss" becomes "hhmmss".
    const std::string zeit = mid(s.uhrzeit, 1, 2) + mid(s.uhrzeit, 4, 2) + mid(s.uhrzeit, 7, 2);
    return mid(s.maske, static_cast<std::size_t>(terminal), 1) + "~01:3~02:" + dreistellig(index) + "~03:1~04:" +
           funktionscode(s.funktion) + "~10:" + tagescode(s.tag, tage) + "~11:" + zeit + "~35:" + zonenwert(s);
}

std::string listenende(int terminal, int index) {
    return ziffer(terminal) + "~01:3~02:" + dreistellig(index) + "~03:2";
}

std::string downloadEnde() { return "1~01:4~03:4"; }

std::string tuerbefehl(int terminal, int code) {
    return ziffer(terminal) + "~01:8~03:1~04:" + std::to_string(code);
}

} // namespace korvant::schedule
