#include "plant/fitting.h"

namespace korvant::plant {

std::string modusName(char modus) {
    switch (modus) {
    case '0': return "kein KORVANT vorhanden";
    case '1': return "Gruppenkarten Dezimal mit Chip";
    case '2': return "Gruppenkarten Dezimal ohne Chip";
    case '3': return "Einzelkarten Dezimal";
    case '4': return "Einzelkarten Binär";
    default: return "";
    }
}

namespace {

// Each change is made only where the byte differs, so that a fitting image stays untouched.
struct Anpassung {
    Image& bild;
    bool geaendert = false;
    void setzen(int byte, int wert) {
        if (!bild.empty(byte) && bild.byte(byte) == wert) return;
        bild.set(byte, wert);
        geaendert = true;
    }
    void bitAn(int byte, int bit) { setzen(byte, bild.byte(byte) | bit); }
    void bitAus(int byte, int bit) { setzen(byte, bild.byte(byte) & ~bit & 0xFF); }
};

// Byte 1: 0x04 binary terminal, 0x08 report chip card, 0x10 every card mode, 0x40 block
// list. Byte 2: 0x80 binary single cards. Bytes 3 and 4 the record lengths, 9 the parity.
constexpr int kFlags1 = 1, kFlags2 = 2, kLaenge2 = 3, kLaenge3 = 4, kParitaet = 9, kKennung = 13;

} // namespace

bool bildAnModusAnpassen(Image& bild, char modus) {
    Anpassung a{bild};
    switch (modus) {
    case '4':
        a.bitAn(kFlags1, 0x10);
        a.bitAn(kFlags1, 0x04);
        a.bitAus(kFlags1, 0x08);
        a.bitAus(kFlags1, 0x40);
        a.bitAn(kFlags2, 0x80);
        a.setzen(kLaenge2, 4);
        a.setzen(kLaenge3, 4);
        a.setzen(kParitaet, 0);
        bild.set(kKennung, 15);
        break;
    case '3':
        a.bitAn(kFlags1, 0x10);
        a.bitAus(kFlags1, 0x08);
        a.bitAus(kFlags1, 0x40);
        a.bitAus(kFlags2, 0x80);
        break;
    case '1':
        a.bitAn(kFlags1, 0x10);
        a.bitAn(kFlags1, 0x08);
        a.bitAus(kFlags1, 0x40);
        a.bitAus(kFlags2, 0x80);
        break;
    case '2':
        a.bitAn(kFlags1, 0x10);
        a.bitAus(kFlags1, 0x08);
        a.bitAus(kFlags2, 0x80);
        break;
    default: break;
    }
    return a.geaendert;
}

} // namespace korvant::plant
