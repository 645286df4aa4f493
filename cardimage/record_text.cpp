#include "cardimage/cardimage_api.h"

#include "shell/shell_api.h"

namespace korvant::cardimage {

// The authorisation display shows record bytes as hex digits; the digits "E" and "B" stand
// for the card characters "#" and ";".
std::string cardCharacters(std::string hex) {
    for (char& c : hex) {
        if (c == 'E') c = '#';
        else if (c == 'B') c = ';';
    }
    return hex;
}

std::string Kartensatz(shell::ShellApi& shell, const std::string& alt) {
    shell.Ablaufprotokoll("Kartensatz", " alt$=" + alt, "0", "");
    return cardCharacters(alt);
}

} // namespace korvant::cardimage
