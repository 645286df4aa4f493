/*
 * Turns rows of the switching-time list into fixed-width file lines and back, by the column layout
 * of times_file.h. Writing pads or cuts each field, so every line loads again. Reading rejects
 * short lines or misplaced separators before any field is taken. Helpers join time parts, number
 * rows and count, per terminal, the masks that name it.
 */
#include "schedule/times_file.h"

#include "platform/text/vbstring.h"

namespace korvant::schedule {

using platform::charCount;
using platform::left;
using platform::mid;
using platform::padRight;

char funktionscode(std::string_view funktion) {
    // Comparison is exact, so "Geschlossen " with a trailing blank, like any unknown text, gets
    // code 1.
    if (funktion == kGeoeffnet) return '2';
    if (funktion == kKontrolliert) return '4';
    return '1';
}

std::string funktionstext(char code) {
    switch (code) {
    case '1': return std::string(kGeschlossen);
    case '2': return std::string(kGeoeffnet);
    case '4': return std::string(kKontrolliert);
    default: return "";
    }
}

namespace {

// Exactly width characters: cut, or filled up with fill.
std::string fixed(std::string_view text, std::size_t width, char fill) {
    std::string s = left(text, width);
    const std::size_t n = charCount(s);
    if (n < width) s.append(width - n, fill);
    return s;
}

} // namespace

std::string zeitenZeile(const Schaltzeitsatz& s) {
    std::string zonen;
    // An empty zone cell is written as "-" and a longer one is cut to its first character. Zones
    // are written for every function but read back only for code 4.
    for (const std::string& z : s.zonen) zonen += z.empty() ? std::string("-") : left(z, 1);
    return fixed(s.maske, 8, '-') + ";" + fixed(s.uhrzeit, 8, ' ') + ";" + fixed(s.tag, kTagbreite, ' ') + ";" +
           funktionscode(s.funktion) + ";" + zonen + ";";
}

std::optional<Schaltzeitsatz> zeitenZeileLesen(std::string_view zeile) {
    if (charCount(zeile) < kZeilenlaenge) return std::nullopt;
    // A line whose separators stand elsewhere is damaged: its fields cannot be told apart,
    // and taking it would save another switching time in its place.
    for (std::size_t spalte : kTrennspalten)
        if (mid(zeile, spalte, 1) != ";") return std::nullopt;
    Schaltzeitsatz s;
    for (int i = 1; i <= kTerminals; ++i) {
        const char digit = static_cast<char>('0' + i);
        // Only digit i at position i counts; any other character there reads "-".
        s.maske += mid(zeile, static_cast<std::size_t>(i), 1) == std::string(1, digit) ? digit : '-';
    }
    s.uhrzeit = mid(zeile, 10, 8);
    s.tag = mid(zeile, 19, kTagbreite);
    const std::string code = mid(zeile, 32, 1);
    s.funktion = code.size() == 1 ? funktionstext(code[0]) : "";
    for (std::size_t k = 0; k < 3; ++k) s.zonen[k] = code == "4" ? mid(zeile, 34 + k, 1) : "-";
    return s;
}

std::string gefuegt(std::string_view a, char trenner, std::string_view b, std::string_view c) {
    std::string s;
    s.reserve(a.size() + b.size() + c.size() + 2);
    s.append(a).push_back(trenner);
    s.append(b).push_back(trenner);
    s.append(c);
    return s;
}

std::string laufnummer(int n) { return platform::zeroPadded(n, 3); }

std::array<int, kTerminals> zeitenJeTerminal(const std::vector<std::string>& masken) {
    std::array<int, kTerminals> anzahl{};
    for (int t = 1; t <= kTerminals; ++t) {
        const char digit = static_cast<char>('0' + t);
        for (const std::string& m : masken)
            if (m.find(digit) != std::string::npos) ++anzahl[static_cast<std::size_t>(t - 1)];
    }
    return anzahl;
}

} // namespace korvant::schedule
