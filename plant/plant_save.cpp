// The three writers of the plant file, and opening and saving a plant from the menu.
#include "plant/plant.h"

#include "platform/text/vbstring.h"
#include "shell/utilities.h"

namespace korvant::plant {

namespace {

using platform::Icon;

const char* const kAnlageFilter = "Anlagen datei *.anl|*.anl|Alle Dateien     *.*|*.*";

} // namespace

std::vector<std::string> Plant::bildEintraege() {
    std::vector<std::string> eintraege;
    for (int s = 0; s < 8; ++s) {
        const std::string& name = form1().control("Label6", s).caption();
        if (!name.empty()) eintraege.push_back(programmpfad() + name + ".S2D");
    }
    // A terminal whose image file could not be read and that found no place keeps its entry.
    for (const std::string& name : ohnePlatz_) eintraege.push_back(programmpfad() + name + ".S2D");
    return eintraege;
}

bool Plant::bilderSpeichern(bool mitNamen) {
    bool alle = true;
    for (int s = 0; s < 8; ++s) {
        const std::string name = form1().control("Label6", s).caption();
        if (name.empty() || platform::val(std::string(1, betriebsart(s))) == 0) continue;
        alle = Korvantspeichern(programmpfad() + name + ".S2D", s) && alle;
        if (!mitNamen) continue;
        // The name file of a terminal whose image could not be read was never read either.
        if (!gehalten_[static_cast<std::size_t>(s)]) alle = NamenslisteSpeichern(name, s) && alle;
        shell().KorvantGeaendert[static_cast<std::size_t>(s)] = false;
    }
    return alle;
}

bool Plant::dateiSchreiben(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen) {
    return dateiErsetzen(pfad, platform::encodeLines(zeilen));
}

bool Plant::dateiErsetzen(const std::filesystem::path& pfad, const std::string& bytes) {
    // After the program's end (its last log line) no save writes or logs anything.
    if (shell().beendet()) return false;
    if (!ungelesen_.contains(dateischluessel(pfad))) return geschrieben(platform::rewriteFileBytes(pfad, bytes));
    // What the program holds of this file is not its content: the file stays as it is.
    // Logged before the box: the program's end may come while the box is open, and after
    // its last log line nothing is written.
    const std::string text = platform::notReplacedMessage(platform::shown(pfad.string()));
    shell().ListeOben(stempel() + " " + platform::oneLine(text));
    shell().LogDateiSchreiben(" " + platform::oneLine(text));
    speicherMeldung(text, Icon::Exclamation);
    return false;
}

bool Plant::geschrieben(const platform::FileResult& r) {
    if (r.ok) return true;
    shell().LogDateiSchreiben(" " + r.error); // before the box, as above
    speicherMeldung(r.error, Icon::Critical);
    return false;
}

void Plant::speicherMeldung(const std::string& text, Icon icon) {
    // A save at the program's end (a download it broke off) has nobody to answer a box, and
    // the box's modal run would let the program go on between the stop frames.
    if (shell().imProgrammende()) return;
    meldung(text, icon);
}

void Plant::IniSpeichern() {
    trace("IniSpeichern");
    const auto zeilen = anlageDateiZeilen(optionen, Schreiber::IniSpeichern, bildEintraege());
    bool ok = bilderSpeichern(true);
    if (shell().beendet()) return; // the end came while a box of the images was open
    ok = dateiSchreiben(shell::Dateipfad(ctx_.data, "Anlage.ini"), zeilen) && ok;
    speichernBeenden(ok);
}

void Plant::speichernBeenden(bool allesGeschrieben) {
    form1().setMousePointer(platform::MousePointer::Default);
    // Whatever could not be written stays marked as changed.
    if (allesGeschrieben) {
        shell().DatenGeaendert = false;
        NamenGeaendert = false;
    }
    shell().StatusAenderungenAnzeigen();
    shell().Testaktuel();
}

void Plant::AnlageIniSchreiben() {
    trace("AnlageIniSchreiben");
    if (Anlagename.empty()) Anlagename = "Anlage.ini";
    // An opened plant keeps its own file; otherwise the plant lives in the data folder.
    const std::filesystem::path ziel =
        anlageDatei_.empty() ? shell::Dateipfad(ctx_.data, Anlagename) : std::filesystem::path(anlageDatei_);
    const auto zeilen = anlageDateiZeilen(optionen, Schreiber::AnlageIniSchreiben, bildEintraege());
    bilderSpeichern(false);
    if (shell().beendet()) return; // the end came while a box of the images was open
    dateiSchreiben(ziel, zeilen);
    form1().setMousePointer(platform::MousePointer::Default);
}

void Plant::Anlagespeichern() {
    trace("Anlagespeichern");
    for (int s = 0; s < 8; ++s) {
        auto& name = form1().control("Label6", s);
        if (betriebsart(s) == '0' || !name.caption().empty()) continue;
        meldung("Korvant Ohne name\rName Eingeben!", Icon::Exclamation, "VAVEDE");
        if (name.DblClick) name.DblClick();
        return;
    }
    if (Anlagename.empty()) {
        IniSpeichern();
        return;
    }
    platform::FileDialogRequest frage;
    frage.initDir = programmpfad();
    // The name with its folder: a dialog takes the folder of a bare name from the program's
    // working folder, whatever initDir says.
    frage.fileName = programmpfad() + Anlagename;
    frage.filter = kAnlageFilter;
    const auto wahl = ctx_.services.fileDialog.showSave(frage);
    if (wahl.cancelled || wahl.fileName.empty()) return;

    form1().setMousePointer(platform::MousePointer::Hourglass);
    const auto zeilen = anlageDateiZeilen(optionen, Schreiber::Anlagespeichern, bildEintraege());
    bool ok = bilderSpeichern(true);
    if (shell().beendet()) return; // the end came while a box of the images was open
    ok = dateiSchreiben(shell::Dateipfad(ctx_.data, "Anlage.ini"), zeilen) && ok;
    ok = dateiSchreiben(wahl.fileName, zeilen) && ok;
    speichernBeenden(ok);
}

void Plant::mnopen_Click() {
    trace("mnopen_Click");
    // The load replaces the images a running terminal job reads, sends or saves.
    if (ctx_.sub.link->terminalBelegt()) return;
    platform::FileDialogRequest frage;
    frage.initDir = programmpfad();
    frage.filter = kAnlageFilter;
    const auto wahl = ctx_.services.fileDialog.showOpen(frage);
    if (wahl.cancelled || wahl.fileName.empty()) return;

    AnlageLaden(wahl.fileName);
    if (!ladenBeendet_ || !form1().loaded() || auslesenGestartet_) return;
    auto& tab2 = form1().get<platform::TabStrip>("SSTab2");
    if (tab2.TabClick) tab2.TabClick(0);
    ctx_.sub.link->startUpNeu();
}

} // namespace korvant::plant
