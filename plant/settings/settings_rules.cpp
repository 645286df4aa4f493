/*
 * Pure functions over option data, with no window access. Mode items map to their Betriebsart
 * characters through two parallel tables. valuesOnOpening turns the options into control states,
 * and dailyTimeKept repeats keptOnce until the daily time stops changing. refusalAtOk checks what
 * the controls hold, and optionsAfterOk writes it back. The only shared state is the two constant
 * tables, which must stay index-aligned.
 */
#include "plant/settings/settings_rules.h"

#include "platform/text/vbstring.h"

namespace korvant::plant {

namespace {

// Position i here and in kModeCharacters below name the same mode, so both tables must keep
// kModeItems entries in the same order.
const char* const kModeItemTexts[kModeItems] = {
    "Gruppenkarten Dezimal mit Chip", "Gruppenkarten Dezimal ohne Chip", "Einzelkarten Dezimal",
    "Einzelkarten Binär", "kein KORVANT vorhanden"};
const char kModeCharacters[kModeItems] = {'1', '2', '3', '4', '0'};

// Accepts one to maxDigits ASCII digits and builds their decimal value. When it returns false,
// value may already hold a partial number, so callers read value only after true.
bool digitsOnly(const std::string& s, std::size_t maxDigits, long long& value) {
    if (s.empty() || s.size() > maxDigits) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// One trimming step of the hh:mm rule. Once t is acceptable it comes back unchanged, which is what
// ends the loop in dailyTimeKept. Example: "123" gives "12", the next step gives "12:", and the
// step after that gives "12:" again.
std::string keptOnce(const std::string& t) {
    const std::size_t n = platform::charCount(t);
    auto at = [&](std::size_t pos1) { return platform::mid(t, pos1, 1); };
    auto isDigit = [](const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; };
    if (n >= 1) {
        const std::string c1 = at(1);
        if (c1 != "0" && c1 != "1" && c1 != "2") return "";
    }
    if (n >= 2) {
        const std::string c2 = at(2);
        // A second character that is not a digit cuts the text back to the first character. So
        // does a second digit above 3 after a 2, so "24" becomes "2".
        if (!isDigit(c2) || (at(1) == "2" && c2[0] > '3')) return at(1);
    }
    // The only case that makes the text longer: two valid hour digits get the colon, and the next
    // step sees ':' as the third character and keeps it.
    if (n == 2) return t + ":";
    if (n >= 3 && at(3) != ":") return platform::left(t, 2);
    if (n >= 4) {
        const std::string c4 = at(4);
        if (!(c4.size() == 1 && c4[0] >= '0' && c4[0] <= '5')) return platform::left(t, 3);
    }
    return t;
}

} // namespace

const char* modeItem(int position) {
    return position >= 0 && position < kModeItems ? kModeItemTexts[position] : "";
}

std::string modeText(char betriebsart) {
    for (int i = 0; i < kModeItems; ++i)
        if (kModeCharacters[i] == betriebsart) return kModeItemTexts[i];
    return "";
}

char modeCharacter(const std::string& item) {
    for (int i = 0; i < kModeItems; ++i)
        if (item == kModeItemTexts[i]) return kModeCharacters[i];
    return '0';
}

// A Betriebsart shorter than eight characters counts as '0' for the missing terminals, which
// disables all their boxes. A character outside 0 to 4 gives an empty mode text and leaves
// authorised and rejected at 0.
DialogValues valuesOnOpening(const Anlageoptionen& o, int commPort) {
    DialogValues v;
    // A port outside 1 to 4 shows as 0 (none chosen), and a TAKT outside 1 to 3 falls back to 1.
    v.port = commPort >= 1 && commPort <= 4 ? commPort : 0;
    v.takt = o.TAKT >= 1 && o.TAKT <= 3 ? o.TAKT : 1;
    v.time = dailyTimeKept(o.TIME);
    v.binTrack = o.BINTRACK == "3" ? 3 : 2;
    v.timezone = o.TIMEZONE;
    v.maxDay = o.MaxDay;
    v.groupcode = o.GROUPCODE;
    v.idnummer = o.IDNUMMER;
    v.radioClock = o.TIMEPREC;
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = i < o.Betriebsart.size() ? o.Betriebsart[i] : '0';
        v.modes[i] = modeText(c);
        v.boxesEnabled[i] = true;
        v.rejectedEnabled[i] = true;
        switch (c) {
        case '0':
            v.boxesEnabled[i] = false;
            v.rejectedEnabled[i] = false;
            break;
        case '1':
            // A "mit Chip" terminal always records rejected bookings; OK stores that.
            v.rejectedEnabled[i] = false;
            v.authorised[i] = o.BERECHTIGTE[i] ? 1 : 0;
            v.rejected[i] = 1;
            break;
        case '2':
        case '3':
        case '4':
            v.authorised[i] = o.BERECHTIGTE[i] ? 1 : 0;
            v.rejected[i] = o.GESPERRTE[i] ? 1 : 0;
            break;
        default: break; // the terminal's controls stay as designed
        }
    }
    return v;
}

std::string dailyTimeKept(const std::string& text) {
    std::string t = text;
    for (;;) {
        std::string next = keptOnce(t);
        // Repeats until a step changes nothing, so a text with an error near the front is cut back
        // in one call. Example: "1a:" gives "1", which then stays.
        if (next == t) return t;
        t = next;
    }
}

bool validDailyTime(const std::string& t) {
    long long hh = 0, mm = 0;
    return t.size() == 5 && t[2] == ':' && digitsOnly(t.substr(0, 2), 2, hh) && digitsOnly(t.substr(3), 2, mm) &&
           hh <= 23 && mm <= 59;
}

std::optional<Refusal> refusalAtOk(const DialogValues& v) {
    long long n = 0;
    // The checks run in this order, and only the first failing entry is reported. For the days,
    // "0" and "1000" fail. For the lock code, "4096" and an empty text fail.
    if (!digitsOnly(v.maxDay, 3, n) || n < 1)
        return Refusal{"Verfügbare Tage: bitte eine Zahl von 1 bis 999 eingeben!", "Text1"};
    if (!digitsOnly(v.groupcode, 4, n) || n > 4095)
        return Refusal{"Schließschein: bitte eine Zahl von 0 bis 4095 eingeben!", "Text6"};
    if (platform::charCount(v.idnummer) > 12)
        return Refusal{"VADIDODORIROR ID-Nummer: höchstens 12 Zeichen!", "Text5"};
    // The daily time is checked only when "um" is chosen, so for the other intervals a partial
    // time passes unchecked.
    if (v.takt == 3 && !validDailyTime(v.time))
        return Refusal{"Uhrzeit bitte als hh:mm eingeben (00:00 bis 23:59)!", "Text4"};
    return std::nullopt;
}

Anlageoptionen optionsAfterOk(Anlageoptionen o, const DialogValues& v) {
    o.TAKT = v.takt;
    o.TIME = v.time;
    o.MaxDay = v.maxDay;
    // Betriebsart is rebuilt from the eight mode texts, and a text that matches no item becomes
    // '0'. A greyed box (value 2) stores false, like a clear one.
    o.Betriebsart.assign(8, '0');
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = modeCharacter(v.modes[i]);
        o.Betriebsart[i] = c;
        o.BERECHTIGTE[i] = v.authorised[i] == 1;
        o.GESPERRTE[i] = v.rejected[i] == 1 || c == '1';
    }
    o.TIMEZONE = v.timezone;
    o.IDNUMMER = v.idnummer;
    o.GROUPCODE = v.groupcode;
    o.TIMEPREC = v.radioClock;
    // A binTrack of 0 leaves BINTRACK as it was. The port is not written into the options.
    if (v.binTrack == 2) o.BINTRACK = "2";
    if (v.binTrack == 3) o.BINTRACK = "3";
    return o;
}

} // namespace korvant::plant
