// Loading a plant: the plant file's options and image entries, the plant view after the
// operating modes, and the start of the module (or of a terminal's read-out) at the end.
#include "plant/fitting.h"
#include "plant/plant.h"

#include "platform/text/codec.h"
#include "platform/text/data_folder.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

namespace korvant::plant {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr int kBildVorhanden = 109, kBildKeinKorvant = 111;
constexpr int kZoneKeinKorvant = 122, kZoneVorhanden = 124;

bool endetAufS2d(const std::string& wert) {
    return wert.size() >= 4 && platform::lcase(wert.substr(wert.size() - 4)) == ".s2d";
}

} // namespace

void Plant::AnlageLaden(const std::string& dateiname) {
    trace("AnlageLaden");
    platform::Form& f = form1();
    auto& bar = f.control("ProgressBar1");
    bar.setVisible(true);
    f.setMousePointer(platform::MousePointer::Hourglass);
    for (int i = 0; i < 8; ++i) f.control("Label6", i).setCaption("");

    std::string name = dateiname;
    bool naechsterStart = false;
    if (!name.empty()) {
        anlageDatei_ = shell::Dateipfad(ctx_.data, name).string();
        const std::string titel = platform::fileTitleOf(anlageDatei_);
        Anlagename = platform::left(titel, platform::charCount(titel) >= 4 ? platform::charCount(titel) - 4 : 0);
        const std::string ohneEndung =
            platform::left(anlageDatei_, platform::charCount(anlageDatei_) >= 4 ? platform::charCount(anlageDatei_) - 4 : 0);
        f.setCaption("VADIDODORIROR  ( " + ohneEndung + " )");
        naechsterStart = ctx_.services.messageBox.show("Soll die " + Anlagename + " beim nächsten Start geladen werden?",
                                                      Buttons::YesNo, Icon::Question, "") == Answer::Yes;
    } else {
        name = "Anlage.ini";
        anlageDatei_.clear();
        f.setCaption("KORVANT VAVEDE  " + programmpfad() + Anlagename + " ( Standard )");
    }

    // A missing plant file is created empty.
    const auto pfad = shell::Dateipfad(ctx_.data, name);
    platform::appendFileBytes(pfad, "");
    for (std::string& eintrag : Namensliste) eintrag.clear();
    // The new plant alone says which terminals still wait for their read-out.
    AuslesenOffen.fill(false);
    geladen_.fill(false);
    ladenAbgebrochen_ = false;
    auslesenGestartet_ = false;

    // Line by line from the file: a big plant file is never held whole.
    abgelehnte_ = {};
    // A main window closed meanwhile (the system ended the program while a message of
    // this load was open) ends the load too: nothing more is read, asked or started.
    const bool offen = f.loaded();
    const auto geschlossen = [&f, offen] { return offen && !f.loaded(); };
    platform::forEachFileLine(pfad, [&](std::string_view zeile) {
        zeileLesen(platform::cp1252ToUtf8(zeile));
        return !ladenAbgebrochen_ && !geschlossen();
    });
    if (ladenAbgebrochen_ || geschlossen()) return;
    if (const long long mehr = abgelehnte_.unreported(); mehr > 0) {
        const std::string meldung = " Anlagedatei:" + platform::str(mehr) + " weitere Zeilen nicht in Ordnung, übergangen";
        shell().ListeOben(stempel() + meldung);
        shell().LogDateiSchreiben(meldung);
    }
    bar.setVisible(false);
    f.setMousePointer(platform::MousePointer::Default);

    // An image of the plant before has no place in this one, unless its terminal still
    // waits for the read-out that replaces it.
    for (std::size_t s = 0; s < static_cast<std::size_t>(kSlots); ++s) {
        if (geladen_[s] || (s < 8 && AuslesenOffen[s])) continue;
        Speicherabbild[s].clear();
        Terminalabbild[s].clear();
    }

    if (anpassen()) return;
    if (naechsterStart) IniSpeichern();
    auto& timer2 = f.get<platform::Timer>("Timer2");
    timer2.setInterval(100);
    timer2.setEnabled(true);
}

void Plant::abgelehnt(const std::string& text) {
    if (!abgelehnte_.report()) return;
    const std::string meldung = " Anlagedatei: Zeile nicht in Ordnung, übergangen: " + platform::shown(text);
    shell().ListeOben(stempel() + meldung);
    shell().LogDateiSchreiben(meldung);
}

void Plant::zeileLesen(const std::string& text) {
    const Anlagezeile z = anlagezeileLesen(text);
    switch (z.art) {
    case Anlagezeile::Option:
        if (!optionSetzen(optionen, z.schluessel, z.wert)) {
            abgelehnt(text);
        } else if (z.schluessel == "Betriebsart =") {
            anlagenansicht();
        } else if (z.schluessel == "GROUPCODE =") {
            const Gruppenbytes g = gruppenbytes(optionen.GROUPCODE);
            Gruppenbyte1 = g.byte1;
            Gruppenbyte2 = g.byte2;
        }
        break;
    case Anlagezeile::Korvant: korvantEintrag(z.wert); break;
    case Anlagezeile::Firstrun: {
        // A plant not installed yet: the installer takes over and the program closes.
        Installationslauf = true;
        ladenAbgebrochen_ = true;
        const std::string aufruf = ctx_.data.root().string() + "\\Koraccinstallation.exe";
        const bool gestartet = ctx_.services.starter.start(aufruf);
        shell().LogDateiSchreiben((gestartet ? " Installation gestartet: " : " Installation nicht gefunden: ") + aufruf);
        form1().setMousePointer(platform::MousePointer::Default);
        form1().unload();
        break;
    }
    case Anlagezeile::Sonstige: break;
    }
}

std::filesystem::path Plant::bildDatei(const std::string& wert) const { return bildDateiFinden(ctx_.data, wert); }

void Plant::korvantEintrag(const std::string& wert) {
    if (wert.empty()) return;
    if (istAuslesenEintrag(wert)) {
        const AuslesenEintrag e = auslesenEintrag(wert);
        if (e.slot < 0) {
            abgelehnt("KORVANT =" + wert);
            return;
        }
        meldung(platform::shown(wert) + " muss noch Ausgelesen werden!", Icon::None);
        AuslesenOffen[static_cast<std::size_t>(e.slot)] = true;
        form1().control("Label6", e.slot).setCaption(e.name);
        return;
    }

    const auto sep = wert.find_last_of("\\/");
    const std::string namensteil = endetAufS2d(wert) && sep != std::string::npos ? wert.substr(sep + 1) : wert;
    if (platform::charCount(namensteil) == 4) {
        meldung("Dateiname Unvollständig!\r" + platform::shown(wert), Icon::Critical);
        return;
    }
    if (!endetAufS2d(wert)) {
        meldung("Datei ist nicht für VADIDODORIROR!\r" + platform::shown(wert), Icon::Critical);
        return;
    }

    int slot = -1;
    const auto datei = bildDatei(wert);
    if (!datei.empty()) {
        slot = bildLaden(datei.string());
    } else {
        if (ctx_.services.messageBox.show("Datei kann nicht geöffnet werden!\r\"" + platform::shown(wert) + "\"\r\rNach der Datei Suchen ?",
                                          Buttons::YesNoCancel, Icon::Exclamation, "") != Answer::Yes)
            return;
        platform::FileDialogRequest frage;
        frage.initDir = programmpfad();
        frage.filter = "KORVANT *.S2D|*.S2D";
        const auto wahl = ctx_.services.fileDialog.showOpen(frage);
        if (wahl.cancelled || wahl.fileName.empty()) {
            meldung("Datei Kann Nicht geöffnet werden!", Icon::Information);
            return;
        }
        slot = bildLaden(wahl.fileName);
    }
    if (slot >= 0) geladen_[static_cast<std::size_t>(slot)] = true;
}

void Plant::anlagenansicht() {
    platform::Form& f = form1();
    const bool angemeldet = f.windowState() == platform::WindowState::Maximised;
    for (int k = 1; k <= 8; ++k) {
        const int i = k - 1;
        const char c = betriebsart(i);
        f.control("Label7", i).setCaption("KORVANT" + platform::str(k));
        auto& icon = f.get<platform::PictureBox>("Picture2", i);
        const bool karten = c >= '1' && c <= '4';
        if (c == '0' || karten) {
            icon.setPicture(karten ? kBildVorhanden : kBildKeinKorvant);
            icon.setToolTip(modusName(c));
            icon.setEnabled(karten && angemeldet);
            for (int z = 0; z < 3; ++z)
                f.get<platform::PictureBox>("Picture5", 3 * i + z).setPicture(karten ? kZoneVorhanden : kZoneKeinKorvant);
            Typtext[static_cast<std::size_t>(i)] = modusName(c);
        }
        for (int z = 0; z < 3; ++z) {
            auto& zone = f.control("Picture5", 3 * i + z);
            if (c == '4') {
                zone.setEnabled(true);
                zone.setTag("0");
            } else {
                zone.setTag("2");
            }
        }
    }
}

} // namespace korvant::plant
