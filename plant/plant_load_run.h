#pragma once
// What one plant load keeps while it runs: where its entries' image files lie, the images
// its entries mean for the slots, what its mode lines make of the plant view, and what it
// has reported. A plant file may hold millions of entries; these let each cost little.
#include "plant/image_file_lookup.h"
#include "plant/image_file_reads.h"
#include "platform/text/shown_text.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace korvant::plant {

// Where an entry's image file lies, as the load found it.
struct Fundort {
    std::filesystem::path pfad; // empty when there is none
    std::string name;           // the path as text: what the image is loaded by
    std::string terminal;       // the terminal's name in it
};

// What of the options the card layout of an image takes (MaxKarten reads them here).
struct Kartenoptionen {
    std::string bintrack;
    int gruppenbyte1 = 0, gruppenbyte2 = 0;
    friend bool operator==(const Kartenoptionen&, const Kartenoptionen&) = default;
};

// What the operating-mode lines read so far make of one terminal's place in the plant
// view: its icon follows the last character that names a mode ("0" to "4"), its time
// zones the last character, and they are usable once any was a "4".
struct Terminalansicht {
    std::optional<char> modus, letztes;
    bool binaer = false;
    void zeigen(char c) {
        if (c == '0' || (c >= '1' && c <= '4')) modus = c;
        letztes = c;
        binaer = binaer || c == '4';
    }
};

// The plant load that runs: what it has found and read, what it has put into which slot,
// and what it has reported. A new one for every load.
struct Ladelauf {
    bool aktiv = false;
    std::optional<Bilddateisuche> suche;
    std::unordered_map<std::string, Fundort> fundorte; // entry value -> its file
    Fundort einzeln; // the file of a value too long to be kept
    // The image an entry means for a slot, put there once no later entry can replace it:
    // at the end of the file, or before an entry that waits for the slot's read-out.
    struct Vorgemerkt {
        std::shared_ptr<const GeleseneBilddatei> datei;
        std::string terminal;
        std::optional<std::string> beschriftung; // the name the slot gets, if any
        Kartenoptionen optionen;
    };
    std::array<std::optional<Vorgemerkt>, 8> vorgemerkt;
    std::array<std::string, 8> namenZuletzt; // the name list each slot's last entry read
    std::array<Terminalansicht, 8> ansicht; // what the mode lines make of the view
    bool ansichtFaellig = false;
    std::unordered_set<std::string> namenGelesen; // name files read, with the terminal's mode
    int boxen = 0;                          // boxes shown about entries
    // The entries that named an image file and gave no image, in the order of the file: the
    // writers write entries in the order of the terminals, so the n-th of them belongs to
    // the n-th terminal with a mode that received no image. At most eight are kept (a plant
    // has eight terminals), each value once.
    struct OhneBild {
        std::string schluessel; // the file's path when it could not be read, else the value
        std::string terminal;   // the terminal's name in it; "" unless its file could not be read
    };
    std::vector<OhneBild> ohneBild;
    platform::LineReports zeilen;           // notices about entries beyond the boxes
};

} // namespace korvant::plant
