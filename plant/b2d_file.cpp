/*
 * Converts between the table of card-holder names by binary card number and the lines of a
 * card-name file, and merges a further terminal's names into that table. b2dZeilen writes the
 * table out as lines, b2dNamen turns read lines back into trimmed names, and namenMischen takes
 * such names into the same table and returns the ones that clash.
 */
#include "plant/b2d_file.h"

#include "shell/utilities.h"

namespace korvant::plant {

std::vector<std::string> b2dZeilen(Namenstabelle& namen, bool binaer) {
    std::vector<std::string> zeilen;
    zeilen.reserve(kB2dZeilen);
    for (int i = 0; i < kB2dZeilen; ++i) {
        if (i >= kKarten) {
            zeilen.push_back("-");
            continue;
        }
        if (!binaer) {
            zeilen.push_back(kFreieKarte);
            continue;
        }
        // Taken by reference, so an empty entry also becomes "----------" in the table itself.
        std::string& name = namen[static_cast<std::size_t>(i)];
        if (name.empty()) name = kFreieKarte;
        zeilen.push_back(name);
    }
    return zeilen;
}

std::vector<std::string> b2dNamen(const std::vector<std::string>& zeilen) {
    std::vector<std::string> namen;
    const std::size_t n = std::min(zeilen.size(), static_cast<std::size_t>(kKarten));
    namen.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = zeilen[i];
        namen.push_back(shell::KillSpace(name));
    }
    return namen;
}

std::vector<Namenskonflikt> namenMischen(Namenstabelle& namen, const std::vector<std::string>& neue) {
    std::vector<Namenskonflikt> konflikte;
    const std::size_t n = std::min(neue.size(), namen.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::string& held = namen[i];
        const std::string& neu = neue[i];
        // A free new name never replaces a held one; it only fills an empty entry with the free
        // mark, e.g. held "" becomes "----------".
        if (kartennummerFrei(neu)) {
            if (held.empty()) held = kFreieKarte;
        } else if (kartennummerFrei(held)) {
            held = neu;
        } else if (held != neu) {
            konflikte.push_back({static_cast<int>(i), held, neu});
        }
    }
    return konflikte;
}

} // namespace korvant::plant
