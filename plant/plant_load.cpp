// Loading a plant: the plant file's options and image entries, the plant view after the
// operating modes, and the start of the module (or of a terminal's read-out) at the end.
#include "plant/fitting.h"
#include "plant/plant.h"

#include "platform/text/codec.h"
#include "platform/text/data_folder.h"
#include "platform/loop/stop_request.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

#include <algorithm>

namespace korvant::plant {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr int kBildVorhanden = 109, kBildKeinKorvant = 111;
constexpr int kZoneKeinKorvant = 122, kZoneVorhanden = 124;

bool endetAufS2d(std::string_view wert) {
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
    // The new plant alone says which terminals still wait for their read-out, and which of
    // its files could not be read.
    AuslesenOffen.fill(false);
    geladen_.fill(false);
    ungelesen_.clear();
    gehalten_ = {};
    ohnePlatz_.clear();
    ladenAbgebrochen_ = false;
    auslesenGestartet_ = false;
    ladenBeendet_ = false;

    abgelehnte_ = {};
    lauf_ = {};
    lauf_.aktiv = true;
    lauf_.suche.emplace(ctx_.data);
    struct LaufEnde {
        Plant& p;
        ~LaufEnde() {
            p.lauf_ = {};
            p.lesungen_.vergessen();
        }
    } laufEnde{*this};
    // A main window closed meanwhile (the system ended the program while a message of this
    // load was open), or a stop asked for, ends the load too: nothing more is read, asked or
    // started.
    const bool offen = f.loaded();
    const auto beendet = [this, &f, offen] { return ladenAbgebrochen_ || (offen && !f.loaded()) || platform::stopRequested(); };
    // Line by line from the file: a big plant file is never held whole.
    const platform::ReadResult gelesen = platform::readEachFileLine(pfad, [&](std::string_view zeile) {
        zeileLesen(zeile);
        return !beendet();
    });
    if (beendet()) return;
    ansichtNachholen();
    for (int s = 0; s < 8; ++s) vorgemerktesSetzen(s);
    if (gelesen.unreadable()) {
        // The plant is empty now, but the file is not: it is kept from every save. The log has
        // it before the box waits for the operator.
        nichtLesbar(pfad, gelesen.reason, true);
        if (beendet()) return;
    }
    if (const long long mehr = abgelehnte_.unreported(); mehr > 0) {
        const std::string meldung = " Anlagedatei:" + platform::str(mehr) + " weitere Zeilen nicht in Ordnung, übergangen";
        shell().ListeOben(stempel() + meldung);
        shell().LogDateiSchreiben(meldung);
    }
    if (const long long mehr = lauf_.zeilen.unreported(); mehr > 0) {
        const std::string meldung = " Anlagedatei:" + platform::str(mehr) + " weitere Meldungen zu KORVANT-Einträgen nur gezählt";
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

    ladenBeendet_ = true;
    ungeleseneBilderZuordnen();
    if (anpassen()) return;
    // A plant file that could not be read gave no plant to keep for the next start.
    if (naechsterStart && !gelesen.unreadable()) IniSpeichern();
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

void Plant::zeileLesen(std::string_view zeile) {
    // Split as the file's bytes, then the value in UTF-8: the keys are ASCII either way, and
    // most lines of a damaged file end here without a copy. ASCII is UTF-8 as it stands.
    Anlagezeile z = anlagezeileLesen(zeile);
    if (z.art == Anlagezeile::Sonstige) return;
    if (!std::all_of(z.wert.begin(), z.wert.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        z.wert = platform::cp1252ToUtf8(z.wert);
    switch (z.art) {
    case Anlagezeile::Option: {
        if (!optionSetzen(optionen, z.schluessel, z.wert)) {
            // What is shown of a line is its head: a long one is not converted whole.
            abgelehnt(platform::cp1252ToUtf8(zeile.substr(0, 4 * platform::kShownChars)));
            break;
        }
        if (z.schluessel == "Betriebsart =") {
            // The plant view follows once the lines that change it are read: a file of millions
            // of them shows it once.
            for (std::size_t i = 0; i < 8; ++i) lauf_.ansicht[i].zeigen(optionen.Betriebsart[i]);
            lauf_.ansichtFaellig = true;
        } else if (z.schluessel == "GROUPCODE =") {
            const Gruppenbytes g = gruppenbytes(optionen.GROUPCODE);
            Gruppenbyte1 = g.byte1;
            Gruppenbyte2 = g.byte2;
        }
        break;
    }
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

const Fundort& Plant::bildDatei(const std::string& wert) {
    if (const auto it = lauf_.fundorte.find(wert); it != lauf_.fundorte.end()) return it->second;
    Fundort ort;
    ort.pfad = lauf_.suche->finden(wert);
    ort.name = ort.pfad.string();
    ort.terminal = terminalnameAus(ort.name);
    // Only a file found is kept: looking for one that is not there again costs little. A value
    // no file name can be long enough for is not kept; nor are more than so many: a file of
    // many different names would fill the memory, so the look-ups start anew.
    constexpr std::size_t kHoechstens = 4096;
    if (ort.pfad.empty() || wert.size() > kLaengsterWert) return lauf_.einzeln = std::move(ort);
    if (lauf_.fundorte.size() >= kHoechstens) lauf_.fundorte.clear();
    return lauf_.fundorte.emplace(wert, std::move(ort)).first->second;
}

void Plant::korvantEintrag(const std::string& wert) {
    if (wert.empty()) return;
    // An entry named before in this load is not looked at again: its file was found then.
    if (const auto it = wert.size() > kLaengsterWert ? lauf_.fundorte.end() : lauf_.fundorte.find(wert);
        it != lauf_.fundorte.end() && !it->second.pfad.empty()) {
        if (const int slot = bildLaden(it->second); slot >= 0) geladen_[static_cast<std::size_t>(slot)] = true;
        else ohneBildVermerken(wert, &it->second);
        return;
    }
    if (istAuslesenEintrag(wert)) {
        const AuslesenEintrag e = auslesenEintrag(wert);
        if (e.slot < 0) {
            abgelehnt("KORVANT =" + wert.substr(0, 4 * platform::kShownChars));
            return;
        }
        eintragMelden([&] { return platform::shown(wert) + " muss noch Ausgelesen werden!"; }, Icon::None);
        // An image an earlier entry meant for the slot goes there first; the name is this one's.
        ansichtNachholen();
        vorgemerktesSetzen(e.slot);
        AuslesenOffen[static_cast<std::size_t>(e.slot)] = true;
        form1().control("Label6", e.slot).setCaption(e.name);
        return;
    }

    const std::string_view w = wert;
    const auto sep = letzterTrenner(w);
    const std::string_view namensteil = endetAufS2d(wert) && sep != std::string_view::npos ? w.substr(sep + 1) : w;
    if (namensteil.size() <= 16 && platform::charCount(namensteil) == 4) {
        eintragMelden([&] { return "Dateiname Unvollständig!\r" + platform::shown(wert); }, Icon::Critical);
        return;
    }
    if (!endetAufS2d(wert)) {
        eintragMelden([&] { return "Datei ist nicht für VADIDODORIROR!\r" + platform::shown(wert); }, Icon::Critical);
        return;
    }

    const Fundort& datei = bildDatei(wert);
    const int slot = datei.pfad.empty() ? gesuchtesBildLaden(wert) : bildLaden(datei);
    if (slot >= 0) geladen_[static_cast<std::size_t>(slot)] = true;
    else ohneBildVermerken(wert, datei.pfad.empty() ? nullptr : &datei);
}

int Plant::gesuchtesBildLaden(const std::string& wert) {
    if (!eintragsboxFrei()) {
        eintragZaehlen([&] { return "Datei kann nicht geöffnet werden! \"" + platform::shown(wert) + "\""; });
        return -1;
    }
    if (ctx_.services.messageBox.show("Datei kann nicht geöffnet werden!\r\"" + platform::shown(wert) + "\"\r\rNach der Datei Suchen ?",
                                      Buttons::YesNoCancel, Icon::Exclamation, "") != Answer::Yes)
        return -1;
    platform::FileDialogRequest frage;
    frage.initDir = programmpfad();
    frage.filter = "KORVANT *.S2D|*.S2D";
    const auto wahl = ctx_.services.fileDialog.showOpen(frage);
    if (wahl.cancelled || wahl.fileName.empty()) {
        meldung("Datei Kann Nicht geöffnet werden!", Icon::Information);
        return -1;
    }
    return bildLaden(wahl.fileName);
}

void Plant::ohneBildVermerken(const std::string& wert, const Fundort* datei) {
    constexpr std::size_t kTerminals = 8;
    auto& liste = lauf_.ohneBild;
    if (liste.size() >= kTerminals) return;
    // Only a file that is there but could not be read keeps its terminal: what it holds is
    // still to come.
    const bool ungelesen = datei && !datei->terminal.empty() && ungelesen_.contains(dateischluessel(datei->pfad));
    Ladelauf::OhneBild e{ungelesen ? dateischluessel(datei->pfad) : wert, ungelesen ? datei->terminal : ""};
    if (std::any_of(liste.begin(), liste.end(), [&e](const Ladelauf::OhneBild& o) { return o.schluessel == e.schluessel; }))
        return;
    liste.push_back(std::move(e));
}

void Plant::ungeleseneBilderZuordnen() {
    // A terminal whose image file could not be read keeps its mode, its place and its
    // entry: the places with a mode that received no image go to the entries without an
    // image in turn.
    gehalten_ = {};
    std::size_t n = 0;
    for (int s = 0; s < 8; ++s) {
        const auto si = static_cast<std::size_t>(s);
        if (AuslesenOffen[si] || betriebsart(s) == '0' || !Speicherabbild[si].empty(1)) continue;
        if (n >= lauf_.ohneBild.size()) break;
        const std::string& terminal = lauf_.ohneBild[n++].terminal;
        if (terminal.empty()) continue;
        gehalten_[si] = true;
        form1().control("Label6", s).setCaption(terminal);
    }
    // One without a place keeps at least its entry.
    for (; n < lauf_.ohneBild.size(); ++n)
        if (!lauf_.ohneBild[n].terminal.empty()) ohnePlatz_.push_back(lauf_.ohneBild[n].terminal);
}

void Plant::eintragMelden(const std::function<std::string()>& text, Icon icon) {
    if (eintragsboxFrei()) meldung(text(), icon);
    else eintragZaehlen(text);
}

bool Plant::eintragsboxFrei() {
    constexpr int kBoxenJeLadung = 8;
    if (!lauf_.aktiv) return true;
    if (lauf_.boxen >= kBoxenJeLadung) return false;
    ++lauf_.boxen;
    return true;
}

void Plant::eintragZaehlen(const std::function<std::string()>& text) {
    if (lauf_.aktiv && !lauf_.zeilen.report()) return;
    const std::string zeile = " " + platform::oneLine(text());
    shell().ListeOben(stempel() + zeile);
    shell().LogDateiSchreiben(zeile);
}

void Plant::nichtLesbar(const std::filesystem::path& pfad, const std::string& grund, bool box) {
    ungelesen_.insert(dateischluessel(pfad));
    const auto text = [&] { return platform::readError(platform::shown(pfad.string()), grund); };
    eintragZaehlen(text);
    if (box) meldung(text(), Icon::Critical);
}

void Plant::anlagenansicht() {
    for (int i = 0; i < 8; ++i) {
        const char c = betriebsart(i);
        Terminalansicht t;
        t.zeigen(c);
        terminalansicht(i, t);
    }
}

void Plant::terminalansicht(int i, const Terminalansicht& t) {
    if (!t.letztes) return;
    platform::Form& f = form1();
    const bool angemeldet = f.windowState() == platform::WindowState::Maximised;
    f.control("Label7", i).setCaption("KORVANT" + platform::str(i + 1));
    if (t.modus) {
        const char c = *t.modus;
        auto& icon = f.get<platform::PictureBox>("Picture2", i);
        const bool karten = c != '0';
        icon.setPicture(karten ? kBildVorhanden : kBildKeinKorvant);
        icon.setToolTip(modusName(c));
        icon.setEnabled(karten && angemeldet);
        for (int z = 0; z < 3; ++z)
            f.get<platform::PictureBox>("Picture5", 3 * i + z).setPicture(karten ? kZoneVorhanden : kZoneKeinKorvant);
        Typtext[static_cast<std::size_t>(i)] = modusName(c);
    }
    for (int z = 0; z < 3; ++z) {
        auto& zone = f.control("Picture5", 3 * i + z);
        if (t.binaer) zone.setEnabled(true);
        zone.setTag(*t.letztes == '4' ? "0" : "2");
    }
}

void Plant::ansichtNachholen() {
    // The plant view as every operating-mode line of the load so far would have left it.
    if (!lauf_.ansichtFaellig) return;
    for (int i = 0; i < 8; ++i) terminalansicht(i, lauf_.ansicht[static_cast<std::size_t>(i)]);
    lauf_.ansicht = {};
    lauf_.ansichtFaellig = false;
}

} // namespace korvant::plant
