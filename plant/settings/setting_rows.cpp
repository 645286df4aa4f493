/*
 * Maps the settings rows to image bits and texts. A table covers the rows held in one bit, and
 * switches give the combo contents, help and hint texts for the rest. cellText shows a terminal's
 * value for a row. Track data lengths are read from and written to byte 2's presence bits, byte 3
 * or 4 for the length and byte 9 for parity. frozenTracks decides from the card list which track
 * settings may not change.
 */
#include "plant/settings/setting_rows.h"

#include "platform/text/vbstring.h"
#include "resources/strings.h"

#include <cmath>

namespace korvant::plant {

namespace {

// Each entry gives the row, the image byte, the bit mask and the texts shown when the bit is set
// or clear. Several entries share one byte with different masks.
const ChoiceBit kChoiceBits[] = {
    {row::Summer, 1, 0x01, "an", "aus"},
    {row::Interval, 1, 0x02, "Intervallton", "Dauerton"},
    {row::Alarmmeldemodul, 2, 0x04, "vorhanden", "ohne"},
    {row::MeldungChipkarte, 1, 0x08, "Ja", "Nein"},
    // Startbit is "aktiv" while its bit is clear, "Daten auf Display" while its bit is set.
    {row::Startbit, 2, 0x08, "unterdrückt", "aktiv"},
    {row::DatenAufDisplay, 1, 0x20, "aktiv", "unterdrückt"},
    {row::Spur2, 2, 0x01, "Ja", "Nein"},
    {row::Spur3, 2, 0x02, "Ja", "Nein"},
    {row::BeiStoerung, 1, 0x80, "geöffnet", "geschlossen"},
    {row::Sperrliste, 1, 0x40, "aktiviert", "ohne"},
};

const char* const kFrozen = "Verändern ist nicht Möglich !!! (Eingefroren)";
const char* const kReady = "Bereit";

} // namespace

// Returns nullptr for any row not held in a single bit.
const ChoiceBit* choiceBit(int r) {
    for (const auto& c : kChoiceBits)
        if (c.row == r) return &c;
    return nullptr;
}

ComboSetup comboSetup(int r) {
    switch (r) {
    case row::Tueroeffnungszeit: return {ComboSetup::Hide, {}};
    case row::Geheimzahl:
    case row::Adresse: return {ComboSetup::EmptyAndHide, {}};
    // Handled before the bit table, so Startbit's combo lists "aktiv" first, while other bit rows
    // list their set text first.
    case row::Startbit: return {ComboSetup::Fill, {"aktiv", "unterdrückt"}};
    case row::Protokoll:
        return {ComboSetup::Fill, {"Standard", "Typ A", "Typ B", "Typ C", "ORVEX Codierung"}};
    default: break;
    }
    if (const ChoiceBit* c = choiceBit(r)) return {ComboSetup::Fill, {c->whenSet, c->whenClear}};
    return {};
}

std::string helpText(int r) {
    // Rows numbered from Tueroeffnungszeit to BeiStoerung take resource 140 plus the row number.
    // Only the other rows reach the switch.
    if (r >= row::Tueroeffnungszeit && r <= row::BeiStoerung) return resources::loadString(140 + r);
    switch (r) {
    case row::Protokoll: return "Protokoll";
    case row::Sperrliste: return resources::loadString(155);
    case row::Version: return resources::loadString(157);
    case row::KartenMax:
        return "Maximale Kartenanzahl bei den gewählten Einstellungen von Spur, Datenlänge und Sperrliste";
    default: return "";
    }
}

TrackBytes trackBytes(int track) {
    // Track 3 uses mask 0x02 and length byte 4. Any other track number gives track 2's mask 0x01
    // and byte 3.
    return track == 3 ? TrackBytes{0x02, 4, 0x02} : TrackBytes{0x01, 3, 0x01};
}

std::string dataLengthText(const Image& image, int track, char betriebsart) {
    const TrackBytes tb = trackBytes(track);
    if (!(image.byte(2) & tb.presentMask)) return "unterdrückt";
    const int b = image.byte(tb.lengthByte);
    int digits;
    // A length byte of 5 gives 8 digits with the parity bit set. Without it, it gives 10 in
    // operating mode '4' and 9 in any other mode.
    if (image.byte(9) & tb.parityMask)
        digits = 2 * b - 2;
    else if (betriebsart == '4')
        digits = 2 * b;
    else
        digits = 2 * b - 1;
    return std::to_string(digits);
}

std::string cellText(int r, const Image& image, char betriebsart, const std::string& groupcode) {
    if (!image.holdsImage()) return "";
    // Bit rows are answered here and never reach the switch.
    if (const ChoiceBit* c = choiceBit(r)) return (image.byte(c->byte) & c->mask) ? c->whenSet : c->whenClear;
    switch (r) {
    case row::Tueroeffnungszeit: return platform::str(image.byte(0));
    case row::DatenlaengeSpur2: return dataLengthText(image, 2, betriebsart);
    case row::DatenlaengeSpur3: return dataLengthText(image, 3, betriebsart);
    case row::Protokoll:
        // The binary flag in byte 2 outranks byte 10. Values of byte 10 other than 0, 1 and 3 show
        // "Unbekannt".
        if (image.byte(2) & 0x80) return "Binär " + groupcode;
        switch (image.byte(10)) {
        case 0: return "Standard";
        case 1: return "Ori Typ A";
        case 3: return "Typ C";
        default: return "Unbekannt";
        }
    case row::Adresse: return std::to_string(image.byte(8));
    default: return "";
    }
}

std::optional<DataLength> encodeDataLength(double entry, int maxWithZone) {
    // The record holds the card digits and one leading time-zone digit, two digits a byte.
    const double m = std::nearbyint(entry + 1);
    // The negated comparison also rejects a NaN entry. Entries that round below 1 fail the m < 2
    // test.
    if (!(m <= maxWithZone) || m < 2) return std::nullopt;
    const int withZone = static_cast<int>(m);
    // Entry 9 gives 10 digits with the zone, so byte 5 and no parity. Entry 8 gives 9, rounded up
    // to byte 5 with the parity flag set.
    if (withZone % 2 == 0) return DataLength{withZone / 2, false};
    return DataLength{(withZone + 1) / 2, true};
}

bool setBit(Image& image, int byte, int mask, bool on) {
    const int v = image.byte(byte);
    // A bit already in the wanted state is left alone and reported as no change. That is why
    // adding or subtracting the mask below can stand in for setting or clearing it.
    if (((v & mask) != 0) == on) return false;
    image.set(byte, on ? v + mask : v - mask);
    return true;
}

bool storeDataLength(Image& image, int track, const DataLength& d) {
    const TrackBytes tb = trackBytes(track);
    bool changed = setBit(image, 9, tb.parityMask, d.even);
    // An empty length cell is written even when the wanted value matches, and counts as a change.
    if (image.empty(tb.lengthByte) || image.byte(tb.lengthByte) != d.lengthByte) {
        image.set(tb.lengthByte, d.lengthByte);
        changed = true;
    }
    return changed;
}

CellHint cellHint(int r, char betriebsart, const std::string& typtext, bool frozen2, bool frozen3) {
    switch (r) {
    case row::MeldungChipkarte:
        if (betriebsart != '0') return {"Erforderlich für " + typtext, 12};
        return {kReady, 1};
    case row::Startbit:
        if (betriebsart == '4') return {"Erforderlich für Einzelkarten Binär", 12};
        return {kReady, 1};
    case row::Spur2:
    // Either track being frozen locks both track rows.
    case row::Spur3: return frozen2 || frozen3 ? CellHint{kFrozen, 12} : CellHint{kReady, 1};
    case row::DatenlaengeSpur2: return frozen2 ? CellHint{kFrozen, 12} : CellHint{kReady, 1};
    case row::DatenlaengeSpur3: return frozen3 ? CellHint{kFrozen, 12} : CellHint{kReady, 1};
    case row::Protokoll: return {"KORVANT Protokoll", 12};
    case row::Adresse: return {"KORVANT Adresse", 12};
    case row::Sperrliste: return {frozen2 || frozen3 ? kFrozen : kReady, 0};
    case row::DisplayTexte: return {kFrozen, 12};
    case row::Version: return {"KORVANT Version", 12};
    default: return {kReady, 1};
    }
}

Frozen frozenTracks(int t, char betriebsart, const std::vector<CardListEntry>& cards) {
    // Operating modes '0' and '4' freeze both tracks whatever the card list holds.
    if (betriebsart == '0' || betriebsart == '4') return {true, true};
    Frozen f;
    const char digit = static_cast<char>('0' + t);
    for (const auto& c : cards) {
        // An entry counts only when its mask contains the terminal's digit; t from 0 to 7 gives
        // '0' to '7'.
        if (c.mask.find(digit) == std::string::npos) continue;
        if (c.track == "2") f.track2 = true;
        if (c.track == "3") f.track3 = true;
    }
    return f;
}

} // namespace korvant::plant
