/*
 * Turns the plant options and image-file list into plant-file lines, and turns read lines back
 * into options. Each line is written as "  key =value". A read line is trimmed and cut after its
 * first '=', so its key ends in " =" and matches the key written. optionSetzen then stores a known
 * key's value into the options. Further helpers take a terminal name from an image file name and
 * find AUSLESEN entries with their slot and name.
 */
#include "plant/plant_file.h"

#include "platform/text/codec.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace korvant::plant {

using platform::instr;
using platform::mid;

namespace {

std::string einAus(bool b) { return b ? "ON" : "OFF"; }

// One character per terminal in slot order: flags set for terminals 1 and 3 give "10100000".
std::string flags(const std::array<bool, 8>& f) {
    std::string s;
    for (bool b : f) s += b ? "1" : "0";
    return s;
}

std::string zeile(const std::string& schluessel, const std::string& wert) { return "  " + schluessel + " =" + wert; }

void flagsLesen(std::array<bool, 8>& f, const std::string& wert) {
    // Only a '1' at a position sets the flag; any other character, or a value too short to reach
    // it, clears it: "11" sets terminals 1 and 2 and clears the other six.
    for (std::size_t k = 0; k < f.size(); ++k) f[k] = k < wert.size() && wert[k] == '1';
}

} // namespace

std::vector<std::string> optionsZeilen(const Anlageoptionen& o, Schreiber s) {
    // Betriebsart is held as Windows-1252 bytes, so it is turned into UTF-8 for the written line.
    const std::string betriebsart = zeile("Betriebsart", platform::cp1252ToUtf8(o.Betriebsart));
    const std::string berechtigte = zeile("BERECHTIGTE", flags(o.BERECHTIGTE));
    const std::string gesperrte = zeile("GESPERRTE", flags(o.GESPERRTE));
    const std::string idnummer = zeile("IDNUMMER", o.IDNUMMER);
    const std::string timezone = zeile("TIMEZONE", einAus(o.TIMEZONE));
    const std::string timeprec = zeile("TIMEPREC", einAus(o.TIMEPREC));
    // MODEM, VORWAHL and TELNR are written as "NO" whatever the options hold.
    const std::string rest[] = {zeile("GROUPCODE", o.GROUPCODE), zeile("BINTRACK", o.BINTRACK),
                                zeile("MaxDay", o.MaxDay),       zeile("TAKT", platform::str(o.TAKT)),
                                zeile("TIME", o.TIME),           zeile("MODEM", "NO"),
                                zeile("VORWAHL", "NO"),          zeile("TELNR", "NO")};
    std::vector<std::string> z{betriebsart, berechtigte, gesperrte};
    // Only the three middle keys change places between writers; the lines before and after them
    // are the same for both.
    if (s == Schreiber::AnlageIniSchreiben) {
        z.insert(z.end(), {timezone, timeprec, idnummer});
    } else {
        // "Anlage.ini" carries TIMEPREC too, so the radio clock survives a restart.
        z.insert(z.end(), {idnummer, timezone, timeprec});
    }
    z.insert(z.end(), std::begin(rest), std::end(rest));
    return z;
}

std::vector<std::string> anlageDateiZeilen(const Anlageoptionen& o, Schreiber s,
                                           const std::vector<std::string>& bildDateien) {
    std::vector<std::string> z{"[Optionen]"};
    const auto optionen = optionsZeilen(o, s);
    z.insert(z.end(), optionen.begin(), optionen.end());
    // Two blank lines follow each section.
    z.insert(z.end(), {"", "", "[KORVANT Dateien]"});
    for (const auto& datei : bildDateien) z.push_back("  KORVANT =" + datei);
    z.insert(z.end(), {"", ""});
    return z;
}

Anlagezeile anlagezeileLesen(std::string_view text) {
    static const char* const kOptionen[] = {"Betriebsart =", "BERECHTIGTE =", "GESPERRTE =", "IDNUMMER =",
                                            "TIMEZONE =",    "TIMEPREC =",    "GROUPCODE =", "BINTRACK =",
                                            "MaxDay =",      "TAKT =",        "TIME =",      "MODEM =",
                                            "VORWAHL =",     "TELNR ="};
    // The outer blanks go (as KillSpace takes them), without copying a line that may be long.
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Anlagezeile z;
    const auto gleich = text.find('=');
    // A line without '=' can only be FIRSTRUN; any other keeps the default art and an empty key.
    if (gleich == std::string_view::npos) {
        if (text == "FIRSTRUN") z.art = Anlagezeile::Firstrun;
        return z;
    }
    // The key keeps its '=', so "TAKT=" without the blank matches no option and stays unknown.
    const std::string_view schluessel = text.substr(0, gleich + 1);
    if (schluessel == "KORVANT =") {
        z.art = Anlagezeile::Korvant;
    } else {
        for (const char* k : kOptionen)
            if (schluessel == k) z.art = Anlagezeile::Option;
    }
    // Key and value are kept even for an unknown key, so the caller can still report the line.
    z.schluessel = schluessel;
    z.wert = text.substr(gleich + 1);
    return z;
}

bool optionSetzen(Anlageoptionen& o, const std::string& k, const std::string& wert) {
    // The first n characters of the value; mid counts from 1.
    auto breite = [&](std::size_t n) { return mid(wert, 1, n); };
    if (k == "Betriebsart =") {
        // One character per terminal, always eight, each the byte the file holds: a character
        // beyond ASCII is its terminal's (no mode) and moves none of the others. Terminals the
        // value leaves out have none.
        std::string b = platform::utf8ToCp1252(breite(8));
        // Anything beyond eight is cut as well.
        b.resize(8, '0');
        o.Betriebsart = b;
    } else if (k == "BERECHTIGTE =") {
        flagsLesen(o.BERECHTIGTE, breite(8));
    } else if (k == "GESPERRTE =") {
        flagsLesen(o.GESPERRTE, breite(8));
    } else if (k == "IDNUMMER =") {
        o.IDNUMMER = breite(12);
    } else if (k == "TIMEZONE =") {
        // "ON" anywhere in the first three characters counts: " ON" is on, "OFF" is off.
        o.TIMEZONE = breite(3).find("ON") != std::string::npos;
    } else if (k == "TIMEPREC =") {
        o.TIMEPREC = breite(3).find("ON") != std::string::npos;
    } else if (k == "GROUPCODE =") {
        o.GROUPCODE = breite(4);
    } else if (k == "BINTRACK =") {
        // Any '3' among the first three characters gives track 3; everything else, an empty value
        // included, gives 2.
        o.BINTRACK = breite(3).find('3') != std::string::npos ? "3" : "2";
    } else if (k == "MaxDay =") {
        o.MaxDay = breite(3);
    } else if (k == "TAKT =") {
        long long takt = 0;
        // This is the only case that returns false. A value that is no number or lies outside
        // -32768 to 32767 leaves TAKT unchanged.
        if (!platform::parseInt(breite(4), takt) || takt < -32768 || takt > 32767) return false;
        o.TAKT = static_cast<int>(takt);
    } else if (k == "TIME =") {
        o.TIME = breite(5);
    } else if (k == "MODEM =") {
        // MODEM looks at the whole value, not just its first characters.
        o.MODEM = wert.find("ON") != std::string::npos ? "ON" : "NO";
    } else if (k == "VORWAHL =") {
        o.VORWAHL = wert;
    } else if (k == "TELNR =") {
        o.TELNR = wert;
    }
    return true;
}

// The last '\\' or '/', so that both kinds of path work: "a\\b/c.S2D" gives 3. The result is npos
// for an empty name or one without a separator.
std::size_t letzterTrenner(std::string_view name) {
    std::size_t letzter = std::string_view::npos;
    if (name.empty()) return letzter;
    for (const char trenner : {'\\', '/'}) {
        const void* p = ::memrchr(name.data(), trenner, name.size());
        const auto bei = p ? static_cast<std::size_t>(static_cast<const char*>(p) - name.data()) : std::string_view::npos;
        if (bei != std::string_view::npos && (letzter == std::string_view::npos || bei > letzter)) letzter = bei;
    }
    return letzter;
}

std::string terminalnameAus(const std::string& name) {
    const auto sep = letzterTrenner(name);
    const std::string rest = sep == std::string::npos ? name : name.substr(sep + 1);
    // The first ".s2d" in any case ends the name: "C:\\x\\Term1.S2D" gives "Term1". A name without
    // it gives "", which bildLaden takes as no terminal name.
    const auto d = platform::lcase(rest).find(".s2d");
    return d == std::string::npos ? "" : rest.substr(0, d);
}

bool istAuslesenEintrag(const std::string& wert) {
    // A damaged file's value may be megabytes of one letter: the search skips ahead instead
    // of starting at every "A".
    static const std::string kAuslesen = "AUSLESEN";
    // The searcher keeps iterators into kAuslesen, so both are static and built once.
    static const std::boyer_moore_horspool_searcher kSuche(kAuslesen.begin(), kAuslesen.end());
    return std::search(wert.begin(), wert.end(), kSuche) != wert.end();
}

AuslesenEintrag auslesenEintrag(const std::string& wert) {
    AuslesenEintrag e;
    const std::size_t a = instr(wert, "AUSLESEN");
    // instr counts from 1 and gives 0 when "AUSLESEN" is absent; the entry is then returned as
    // default.
    if (a == 0) return e;
    long long code = 0;
    // The two characters after the one that follows "AUSLESEN" must parse to a number between the
    // codes of '0' and '7': "AUSLESEN=51" gives slot 51 - 48 = 3. Any other value leaves the slot
    // at its default.
    if (platform::parseInt(mid(wert, a + 9, 2), code) && code >= '0' && code <= '7') e.slot = static_cast<int>(code - '0');
    const std::size_t n = instr(wert, "NAME");
    if (n != 0) {
        // The name skips "NAME" and one more character, and takes at most 16 characters before its
        // blanks are trimmed.
        e.name = mid(wert, n + 5, 16);
        shell::KillSpace(e.name);
    }
    return e;
}

} // namespace korvant::plant
