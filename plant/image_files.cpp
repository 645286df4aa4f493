// The image files ".S2D" and the name files ".B2D" of the terminals: loading an image into
// both images of the slot its address byte names, saving the terminal's image, and loading
// and saving the card-name lists.
#include "plant/plant.h"
#include "plant/s2d_file.h"

#include "platform/text/codec.h"
#include "platform/text/shown_text.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

#include <cerrno>

namespace korvant::plant {

namespace {

using platform::Icon;

constexpr int kAdressbyte = 8;
const char* const kUmbruch = "\r\n";

// Where the terminal's name stands in an image file name: after the last folder separator,
// up to the extension ".S2D" in any case. Empty when there is none.
std::string terminalnameAus(const std::string& name) {
    const auto sep = name.find_last_of("\\/");
    const std::string rest = sep == std::string::npos ? name : name.substr(sep + 1);
    const auto d = platform::lcase(rest).find(".s2d");
    return d == std::string::npos ? "" : rest.substr(0, d);
}

} // namespace

void Plant::KorvantLaden(const std::string& name) { bildLaden(name); }

int Plant::bildLaden(const std::string& name) {
    trace("KorvantLaden");
    auto& bar = form1().get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(2050);

    const auto pfad = shell::Dateipfad(ctx_.data, name);
    const auto bytes = platform::readFileBytes(pfad);
    if (!bytes) {
        const int fehler = errno;
        std::error_code ec;
        const bool fehlt = !std::filesystem::exists(pfad, ec);
        meldung(std::string("Fehler :") + platform::str(fehlt ? 53 : 75) + kUmbruch + "Beschreibung : " +
                    (fehlt ? "Datei nicht gefunden" : "Fehler beim Zugriff auf Pfad/Datei") + " " + name +
                    "  in :KORVANT VAVEDE" + kUmbruch + "weiteres " + platform::str(fehler) + kUmbruch,
                Icon::Critical);
        return -1;
    }
    const S2dInhalt inhalt = s2dLesen(*bytes);
    if (inhalt.ungueltig) {
        meldung(std::string("Datei kann nicht geöffnet werden!") + kUmbruch + name + kUmbruch + kUmbruch + " ",
                Icon::Exclamation);
        return -1;
    }
    bar.setValue(static_cast<double>(inhalt.werte.size()));
    if (inhalt.werte.size() <= static_cast<std::size_t>(kAdressbyte)) {
        meldung(std::string("KORVANT-Datei nicht vollständig oder gelöscht.") + kUmbruch + kUmbruch + "Datei:" + name +
                    kUmbruch + kUmbruch + "Überprüfen Sie das Verzeichniss und Dateiname!",
                Icon::Critical);
        return -1;
    }
    // The address byte names the terminal, "0" to "7" for terminals 1 to 8; nothing else
    // has a place in the plant.
    const int slot = inhalt.werte[kAdressbyte] - '0';
    if (slot < 0 || slot > 7) {
        shell().ListeOben(stempel() + " Korvantdatei nicht in Ordnung");
        shell().LogDateiSchreiben(" Korvantdatei nicht in Ordnung");
        return -1;
    }
    const auto s = static_cast<std::size_t>(slot);
    Speicherabbild[s].clear();
    Terminalabbild[s].clear();
    for (std::size_t i = 0; i < inhalt.werte.size(); ++i) {
        Speicherabbild[s].set(static_cast<int>(i), inhalt.werte[i]);
        Terminalabbild[s].set(static_cast<int>(i), inhalt.werte[i]);
    }
    ctx_.sub.cardimage->MaxKarten(2, slot);
    ctx_.sub.cardimage->MaxKarten(3, slot);

    const std::string terminal = terminalnameAus(name);
    if (terminal.empty()) {
        meldung(std::string("Datei kann nicht geöffnet werden!") + kUmbruch + name + kUmbruch + kUmbruch + " ",
                Icon::Exclamation);
        return slot;
    }
    form1().control("Label6", slot).setCaption(terminal);
    NamenslisteLaden(terminal + ".b2D", slot);
    return slot;
}

bool Plant::Korvantspeichern(const std::string& name, int slot) {
    trace("Korvantspeichern");
    shell().LogDateiSchreiben(" KORVANT Speichern " + name);
    if (slot < 0 || slot >= kSlots || !Speicherabbild[static_cast<std::size_t>(slot)].holdsImage()) return true;

    platform::Form& fortschritt = ctx_.windows["Dialog4"];
    fortschritt.setCaption("Speichern ");
    fortschritt.control("Label1").setCaption("Speichern " + name);
    fortschritt.show();
    shell().ListeOben(stempel() + " KORVANT Speichern " + name);
    auto& bar = fortschritt.get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(kImageBytes);
    const auto r = platform::rewriteFileBytes(shell::Dateipfad(ctx_.data, name),
                                              s2dBytes(Terminalabbild[static_cast<std::size_t>(slot)]));
    bar.setValue(kImageBytes - 1);
    fortschritt.hide();
    return geschrieben(r);
}

bool Plant::NamenslisteSpeichern(const std::string& name, int slot) {
    trace("NamenslisteSpeichern");
    const std::string datei = programmpfad() + name + ".B2D";
    shell().ListeOben("Namen Speichern " + programmpfad() + name + " " + platform::str(slot));
    platform::Form& fortschritt = ctx_.windows["Dialog4"];
    fortschritt.setCaption("Namensliste Speichern");
    fortschritt.show();
    auto& bar = fortschritt.get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(kB2dZeilen - 1);
    const bool binaer = betriebsart(slot) == '4';
    const auto zeilen = b2dZeilen(Namensliste, binaer);
    if (binaer) fortschritt.control("Label1").setCaption("Aktuelle Karte = " + platform::str(kB2dZeilen - 1));
    const auto r = platform::rewriteFileBytes(shell::Dateipfad(ctx_.data, datei), platform::encodeLines(zeilen));
    bar.setValue(kB2dZeilen - 1);
    fortschritt.hide();
    return geschrieben(r);
}

void Plant::NamenSichern() {
    trace("NamenSichern");
    bool alle = true;
    for (int s = 0; s < 8; ++s) {
        const std::string& name = form1().control("Label6", s).caption();
        if (betriebsart(s) == '4' && !name.empty()) alle = NamenslisteSpeichern(name, s) && alle;
    }
    if (alle) NamenGeaendert = false;
}

void Plant::NamenslisteLaden(const std::string& name, int slot) {
    trace("NamenslisteLaden");
    const std::string datei = programmpfad() + name;
    platform::Form& fortschritt = ctx_.windows["Dialog4"];
    if (!shell::DateiVorhanden(ctx_.data, datei)) {
        shell().ListeOben(std::string("Datei nicht gefunden!") + kUmbruch + datei);
        fortschritt.hide();
        return;
    }
    shell().ListeOben("Namen Laden " + datei + " " + platform::str(slot));
    fortschritt.setCaption("Namensliste Laden");
    fortschritt.show();
    auto& bar = fortschritt.get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(kB2dZeilen - 1);
    if (betriebsart(slot) != '4') {
        fortschritt.hide();
        return;
    }
    // Only the first 4096 lines name cards: the reading stops there, however long the file.
    std::vector<std::string> zeilen;
    const bool gelesen = platform::forEachFileLine(shell::Dateipfad(ctx_.data, datei), [&](std::string_view z) {
        zeilen.push_back(platform::cp1252ToUtf8(z));
        return zeilen.size() < static_cast<std::size_t>(kKarten);
    });
    if (!gelesen) {
        shell().ListeOben(stempel() + "Datei nicht gefunden :" + datei + ".b2d");
        shell().LogDateiSchreiben(" Datei nicht gefunden :" + datei + ".b2d");
        fortschritt.hide();
        return;
    }
    const auto namen = b2dNamen(zeilen);
    for (const auto& k : namenMischen(Namensliste, namen)) {
        const std::string text = " Namensliste " + name + ": Karte" + platform::str(k.karte) + " \"" + platform::shown(k.verworfen) +
                                 "\" nicht übernommen, es bleibt \"" + platform::shown(k.behalten) + "\"";
        shell().ListeOben(stempel() + text);
        shell().LogDateiSchreiben(text);
    }
    bar.setValue(static_cast<double>(namen.size()));
    fortschritt.hide();
}

} // namespace korvant::plant
