/*
 * Derives the 36 rows of one terminal's settings column, in the same order as settingLabels, from
 * its memory image and three texts. Most rows are single bits of bytes 1, 2 and 9, shown as "X" or
 * "-". Numbers are image bytes printed in decimal, and rows 17 to 32 are eight two-line display
 * texts read 16 cells at a time. Rows that need another size or offset set them in their
 * SettingValue.
 */
#include "bookings/printing/settings_column.h"

#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

namespace korvant::bookings {
namespace {

std::string flag(const plant::Image& im, int byte, int mask) { return (im.byte(byte) & mask) ? "X" : "-"; }
std::string number(int v) { return platform::str(v); }

// The part of the mode tooltip that names the card kind, by the tooltip's length.
std::string modeText(const std::string& tip) {
    // Picks by character count, not byte count; any other length gives an empty mode text.
    switch (platform::charCount(tip)) {
    case 30: return platform::mid(tip, 15, 16);
    case 31: return platform::mid(tip, 15, 17);
    case 20: return platform::mid(tip, 14, 7);
    case 18: return platform::mid(tip, 13, 6);
    default: return "";
    }
}

} // namespace

const std::array<std::string, kSettingRows>& settingLabels() {
    // Built once on first use; the loop fills rows 17 to 32, e.g. i = 0 gives "Display Text 1.1"
    // at 17 and "Display Text 1.2" at 18.
    static const std::array<std::string, kSettingRows> labels = [] {
        std::array<std::string, kSettingRows> l = {
            "Betriebsart", "Türöffnungszeit", "Summer",        "Interval",          "Alarmmeldemodul",
            "Geheimzahl",  "Meldung Chipkarte", "Startbit",    "Daten auf Display", "Spur 2",
            "Datenlänge Spur2", "Spur 3",        "Datenlänge Spur3", "Bei Störung Tür auf", "Protokoll",
            "Adresse",     "Sperrliste"};
        for (int i = 0; i < 8; ++i) {
            l[static_cast<std::size_t>(17 + 2 * i)] = "Display Text " + std::to_string(i + 1) + ".1";
            l[static_cast<std::size_t>(18 + 2 * i)] = "Display Text " + std::to_string(i + 1) + ".2";
        }
        l[33] = "Version";
        l[34] = "Und Verknüpfung";
        l[35] = "Zustand";
        return l;
    }();
    return labels;
}

std::string displayLine(const plant::Image& image, int start) {
    std::string line;
    for (int b = start; b < start + 16; ++b) {
        // Empty cells add nothing, so a line can be shorter than 16 characters.
        if (image.empty(b)) continue;
        switch (image.byte(b)) {
        case 225: line += "ä"; break;
        case 226: line += "ß"; break;
        case 239: line += "ö"; break;
        case 245: line += "ü"; break;
        default: line += platform::cp1252ToUtf8(std::string(1, static_cast<char>(image.byte(b))));
        }
    }
    return line;
}

std::array<SettingValue, kSettingRows> settingsColumn(const TerminalFacts& t) {
    // t.image is dereferenced without a check, so it must point to an image.
    const plant::Image& im = *t.image;
    std::array<SettingValue, kSettingRows> v;
    v[0] = {modeText(t.modeTip), 30, 5};
    v[1].text = number(im.byte(0));
    v[2].text = flag(im, 1, 0x01);
    v[3].text = flag(im, 1, 0x02);
    v[4].text = flag(im, 2, 0x04);
    v[5].text = im.byte(5) || im.byte(6) || im.byte(7) ? "X" : "-";
    v[6].text = flag(im, 1, 0x08);
    v[7].text = flag(im, 2, 0x08);
    v[8].text = flag(im, 1, 0x20);
    v[9].text = flag(im, 2, 0x01);
    // Bit 0x01 of byte 2 gates both track 2 and its length, which is printed doubled: byte 3 = 20
    // prints "40".
    v[10].text = (im.byte(2) & 0x01) ? number(2 * im.byte(3)) : "-";
    v[11].text = flag(im, 2, 0x02);
    v[12].text = (im.byte(2) & 0x02) ? number(2 * im.byte(4)) : "-";
    v[13].text = flag(im, 1, 0x80);
    v[14].text = (im.byte(2) & 0x80) ? "BIN" : "Standard";
    v[15].text = number(im.byte(8));
    v[16].text = flag(im, 1, 0x40);
    for (int i = 0; i < 8; ++i) {
        v[static_cast<std::size_t>(17 + 2 * i)] = {displayLine(im, 16 + 32 * i), 30, 6};
        v[static_cast<std::size_t>(18 + 2 * i)] = {displayLine(im, 32 + 32 * i), 30, 6};
    }
    // With no recorded version, "?" is printed.
    v[33] = {t.version.empty() ? "?" : t.version, 120, 6};
    v[34].text = flag(im, 9, 0x04);
    v[35] = {platform::mid(t.state, 3), 30, 8};
    return v;
}

} // namespace korvant::bookings
