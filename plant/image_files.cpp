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

} // namespace

void Plant::KorvantLaden(const std::string& name) { bildLaden(name); }

int Plant::bildLaden(const std::string& name) { return bildLaden({shell::Dateipfad(ctx_.data, name), name, terminalnameAus(name)}); }

int Plant::bildLaden(const Fundort& ort) {
    const std::string& name = ort.name;
    const std::string& terminal = ort.terminal;
    // In a plant load a file named again is taken as read before, while it is unchanged.
    const auto [datei, neu] =
        lauf_.aktiv ? lesungen_.lesen(ort.pfad, ctx_.loop.now()) : Bilddateilesungen::Lesung{Bilddateilesungen::einzeln(ort.pfad)};
    const int adresse = datei->adresse();
    if (!neu && !terminal.empty()) {
        // What is wrong with the file was said at the entry that read it; an image is meant
        // for its slot as then.
        if (adresse < 0 || adresse > 7) return -1;
        vormerken(adresse, datei, terminal);
        if (!namenslisteSchonGelesen(terminal, adresse)) NamenslisteLaden(terminal + ".b2D", adresse);
        return adresse;
    }

    trace("KorvantLaden");
    auto& bar = form1().get<platform::ProgressBar>("ProgressBar1");
    bar.setMin(0);
    bar.setMax(2050);
    const S2dInhalt& inhalt = datei->inhalt;
    if (datei->gelesen.missing()) {
        eintragMelden(std::string("Fehler :") + platform::str(53) + kUmbruch + "Beschreibung : Datei nicht gefunden " + name +
                          "  in :KORVANT VAVEDE" + kUmbruch + "weiteres " + platform::str(ENOENT) + kUmbruch,
                      Icon::Critical);
        return -1;
    }
    if (datei->gelesen.unreadable()) {
        // Said in a box as the plant file is, while the load may still show one about an
        // entry: the terminal waits for its file.
        nichtLesbar(ort.pfad, datei->gelesen.reason, eintragsboxFrei());
        return -1;
    }
    if (!ungelesen_.empty()) ungelesen_.erase(dateischluessel(ort.pfad));
    if (inhalt.ungueltig) {
        eintragMelden(std::string("Datei kann nicht geöffnet werden!") + kUmbruch + name + kUmbruch + kUmbruch + " ",
                      Icon::Exclamation);
        return -1;
    }
    bar.setValue(static_cast<double>(inhalt.werte.size()));
    if (inhalt.werte.size() <= static_cast<std::size_t>(kAdressbyte)) {
        eintragMelden(std::string("KORVANT-Datei nicht vollständig oder gelöscht.") + kUmbruch + kUmbruch + "Datei:" + name +
                          kUmbruch + kUmbruch + "Überprüfen Sie das Verzeichniss und Dateiname!",
                      Icon::Critical);
        return -1;
    }
    // The address byte names the terminal, "0" to "7" for terminals 1 to 8; nothing else
    // has a place in the plant.
    const int slot = adresse;
    if (slot < 0 || slot > 7) {
        eintragZaehlen("Korvantdatei nicht in Ordnung");
        return -1;
    }
    if (lauf_.aktiv) vormerken(slot, datei, terminal);
    else bildSetzen(slot, datei->bild, terminal.empty() ? std::nullopt : std::optional<std::string>(terminal));

    if (terminal.empty()) {
        eintragMelden(std::string("Datei kann nicht geöffnet werden!") + kUmbruch + name + kUmbruch + kUmbruch + " ",
                      Icon::Exclamation);
        return slot;
    }
    if (!namenslisteSchonGelesen(terminal, slot)) NamenslisteLaden(terminal + ".b2D", slot);
    return slot;
}

void Plant::bildSetzen(int slot, const Image& bild, const std::optional<std::string>& beschriftung) {
    const auto s = static_cast<std::size_t>(slot);
    Speicherabbild[s] = bild;
    Terminalabbild[s] = bild;
    ctx_.sub.cardimage->MaxKarten(2, slot);
    ctx_.sub.cardimage->MaxKarten(3, slot);
    if (beschriftung) form1().control("Label6", slot).setCaption(*beschriftung);
}

void Plant::vormerken(int slot, const std::shared_ptr<const GeleseneBilddatei>& datei, const std::string& terminal) {
    // In a plant load the image is put into the slot once no later entry can replace it: a
    // file naming a slot millions of times in turn with another fills it once.
    auto& v = lauf_.vorgemerkt[static_cast<std::size_t>(slot)];
    const Kartenoptionen jetzt = kartenoptionen();
    if (v && v->datei == datei && v->terminal == terminal && v->optionen == jetzt) return;
    // A file whose name gives no terminal name leaves the slot's name as an entry before gave it.
    std::optional<std::string> beschriftung = terminal.empty() && v ? v->beschriftung : std::nullopt;
    if (!terminal.empty()) beschriftung = terminal;
    v = Ladelauf::Vorgemerkt{datei, terminal, std::move(beschriftung), jetzt};
}

void Plant::vorgemerktesSetzen(int slot) {
    auto& v = lauf_.vorgemerkt[static_cast<std::size_t>(slot)];
    if (!v) return;
    // The card layout takes the binary track and the group code as they were at the entry.
    const Kartenoptionen jetzt = kartenoptionen();
    kartenoptionenSetzen(v->optionen);
    bildSetzen(slot, v->datei->bild, v->beschriftung);
    kartenoptionenSetzen(jetzt);
    v.reset();
}

Kartenoptionen Plant::kartenoptionen() const { return {optionen.BINTRACK, Gruppenbyte1, Gruppenbyte2}; }

void Plant::kartenoptionenSetzen(const Kartenoptionen& k) {
    optionen.BINTRACK = k.bintrack;
    Gruppenbyte1 = k.gruppenbyte1;
    Gruppenbyte2 = k.gruppenbyte2;
}

bool Plant::namenslisteSchonGelesen(const std::string& terminal, int slot) {
    // Reading a name list again in the same load adds nothing: its names are held already.
    if (!lauf_.aktiv) return false;
    std::string schluessel = terminal + '|' + betriebsart(slot);
    auto& zuletzt = lauf_.namenZuletzt[static_cast<std::size_t>(slot)];
    if (zuletzt == schluessel) return true;
    zuletzt = schluessel;
    return !lauf_.namenGelesen.insert(std::move(schluessel)).second;
}

bool Plant::Korvantspeichern(const std::string& name, int slot) {
    if (shell().beendet()) return false; // nothing is written or logged after the end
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
    const bool ok =
        dateiErsetzen(shell::Dateipfad(ctx_.data, name), s2dBytes(Terminalabbild[static_cast<std::size_t>(slot)]));
    bar.setValue(kImageBytes - 1);
    fortschritt.hide();
    return ok;
}

bool Plant::NamenslisteSpeichern(const std::string& name, int slot) {
    if (shell().beendet()) return false; // nothing is written or logged after the end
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
    const bool ok = dateiErsetzen(shell::Dateipfad(ctx_.data, datei), platform::encodeLines(zeilen));
    bar.setValue(kB2dZeilen - 1);
    fortschritt.hide();
    return ok;
}

void Plant::NamenSichern() {
    trace("NamenSichern");
    bool alle = true;
    for (int s = 0; s < 8; ++s) {
        const std::string& name = form1().control("Label6", s).caption();
        if (betriebsart(s) == '4' && !name.empty() && !gehalten_[static_cast<std::size_t>(s)])
            alle = NamenslisteSpeichern(name, s) && alle;
    }
    if (alle) NamenGeaendert = false;
}

void Plant::NamenslisteLaden(const std::string& name, int slot) {
    trace("NamenslisteLaden");
    const std::string datei = programmpfad() + name;
    const auto pfad = shell::Dateipfad(ctx_.data, datei);
    platform::Form& fortschritt = ctx_.windows["Dialog4"];
    std::error_code ec;
    if (!std::filesystem::exists(pfad, ec)) {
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
    // The file is opened whatever the terminal's mode, so that one that cannot be read is
    // said; only a binary terminal's names are taken, and only the first 4096 lines name
    // cards: the reading stops there, however long the file.
    const bool binaer = betriebsart(slot) == '4';
    std::vector<std::string> zeilen;
    const platform::ReadResult gelesen = platform::readEachFileLine(pfad, [&](std::string_view z) {
        if (!binaer) return false;
        zeilen.push_back(platform::cp1252ToUtf8(z));
        return zeilen.size() < static_cast<std::size_t>(kKarten);
    });
    if (gelesen.missing()) {
        shell().ListeOben(stempel() + "Datei nicht gefunden :" + datei + ".b2d");
        shell().LogDateiSchreiben(" Datei nicht gefunden :" + datei + ".b2d");
        fortschritt.hide();
        return;
    }
    if (gelesen.unreadable()) {
        nichtLesbar(pfad, gelesen.reason);
        fortschritt.hide();
        return;
    }
    ungelesen_.erase(dateischluessel(pfad));
    if (!binaer) {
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
