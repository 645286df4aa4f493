#pragma once
// The plant and terminal configuration: the plant file with its options, every terminal's
// two images with their ".S2D" files, the card-name lists with their ".B2D" files, the
// fitting of the images to the operating modes after loading, and opening and saving a
// plant from the menu.
#include "plant/b2d_file.h"
#include "plant/image_file_reads.h"
#include "plant/plant_load_run.h"
#include "plant/plant_api.h"
#include "plant/plant_file.h"
#include "platform/text/shown_text.h"
#include "plant/settings/settings_parts.h"
#include "platform/text/data_folder.h"
#include "program/context.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvant::plant {

class Plant : public PlantApi {
public:
    explicit Plant(program::Context& ctx);

    // PlantApi
    void AnlageLaden(const std::string& dateiname) override;
    void AnlageIniSchreiben() override;
    void IniSpeichern() override;
    bool Korvantspeichern(const std::string& name, int slot) override;
    void KorvantLaden(const std::string& name) override;
    bool NamenslisteSpeichern(const std::string& name, int slot) override;
    void NamenSichern() override;

    // Reads Programmpfad & name (the extension included) into Namensliste.
    void NamenslisteLaden(const std::string& name, int slot);
    // Saves "Anlage.ini" and a chosen "*.anl" file of the same content.
    void Anlagespeichern();
    void mnopen_Click();
    void mnSave_Click();
    // Terminal t (1 to 8): the settings page recomputes whether its tracks may still change.
    void CheckListEmptyAt(int t);

    // The full path of the plant file opened from the menu; "" while "Anlage.ini" is in use.
    const std::string& anlageDatei() const { return anlageDatei_; }

    // The settings page, the display texts, the PIN windows and the settings dialog.
    SettingsParts& einstellungen() { return einstellungen_; }

private:
    platform::Form& form1() const { return ctx_.Form1(); }
    shell::ShellApi& shell() const { return *ctx_.sub.shell; }
    void trace(const std::string& funktion, const std::string& variable = "", const std::string& wert = "0");
    std::string programmpfad() const;
    std::string stempel() const;
    void meldung(const std::string& text, platform::Icon icon, const std::string& titel = "");

    // Loading.
    int bildLaden(const std::string& name); // the slot filled, or -1
    int bildLaden(const Fundort& datei);
    void zeileLesen(std::string_view zeile);
    void korvantEintrag(const std::string& wert);
    void anlagenansicht(); // the plant view after the operating modes
    void terminalansicht(int i, const Terminalansicht& t);
    void ansichtNachholen(); // the view as the load's mode lines so far leave it
    void abgelehnt(const std::string& text);
    bool anpassen();       // the fitting pass; true when a read-out was started
    void auslesenStarten(int slot);
    const Fundort& bildDatei(const std::string& wert);
    // An entry whose file is not there: the operator may look for it. The slot filled, or -1.
    int gesuchtesBildLaden(const std::string& wert);
    // Notes an entry of the load that runs that gave no image (datei: the file found for it).
    void ohneBildVermerken(const std::string& wert, const Fundort* datei);
    // After the file: the terminals whose image file could not be read get their places.
    void ungeleseneBilderZuordnen();
    static constexpr std::size_t kLaengsterWert = 4096; // longer values are not kept
    bool namenslisteSchonGelesen(const std::string& terminal, int slot);
    Kartenoptionen kartenoptionen() const;
    void kartenoptionenSetzen(const Kartenoptionen& k);
    // Puts an image into both images of the slot, lays out its card area and names it.
    void bildSetzen(int slot, const Image& bild, const std::optional<std::string>& beschriftung);
    // Notes the image an entry of the load that runs means for the slot.
    void vormerken(int slot, const std::shared_ptr<const GeleseneBilddatei>& datei, const std::string& terminal);
    // Puts the image an entry of the load that runs meant for the slot there now.
    void vorgemerktesSetzen(int slot);
    // A notice about one entry of the plant file: a box while the load has shown fewer than
    // eight (a plant has eight terminals), beyond that a line as eintragZaehlen writes it.
    // The text is made only when it is shown: a file of millions of bad entries makes eight.
    void eintragMelden(const std::function<std::string()>& text, platform::Icon icon);
    void eintragMelden(const std::string& text, platform::Icon icon) {
        eintragMelden([&text] { return text; }, icon);
    }
    // Whether the load may still show a box about an entry; counts the box.
    bool eintragsboxFrei();
    // A line in the event list and the log; in a load the first twenty, the rest counted.
    void eintragZaehlen(const std::function<std::string()>& text);
    void eintragZaehlen(const std::string& text) {
        eintragZaehlen([&text] { return text; });
    }
    // A file found but not read (no read permission, a folder in its place): said with its
    // reason (with box, in a box too, after the log has it), and kept from being replaced by
    // a save.
    void nichtLesbar(const std::filesystem::path& pfad, const std::string& grund, bool box = false);

    // Saving.
    std::vector<std::string> bildEintraege();
    bool bilderSpeichern(bool mitNamen);
    bool dateiSchreiben(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen);
    // Replaces the file with the bytes, unless this load could not read it: then a box says
    // the file is kept. False when the file was not written.
    bool dateiErsetzen(const std::filesystem::path& pfad, const std::string& bytes);
    // True when the file was written; otherwise its reason goes to a message box and the log.
    bool geschrieben(const platform::FileResult& r);
    // The box of a file a save did not write; none once the program ends (the log says it).
    void speicherMeldung(const std::string& text, platform::Icon icon);
    // The end of a save from the menu: the pointer back to normal, the change marks cleared
    // when everything was written, the status display and the test state brought up to date.
    void speichernBeenden(bool allesGeschrieben);

    static std::string dateischluessel(const std::filesystem::path& pfad) { return pfad.lexically_normal().native(); }


    program::Context& ctx_;
    SettingsParts einstellungen_;
    std::string anlageDatei_;          // full path of an opened "*.anl" plant
    std::array<bool, kSlots> geladen_{}; // slots filled by the plant load that runs
    platform::LineReports abgelehnte_; // the bad lines of the plant file being loaded
    bool ladenAbgebrochen_ = false;    // the load ended early (the installer was started)
    bool auslesenGestartet_ = false;   // the load ended with the read-out of a terminal
    bool ladenBeendet_ = false;        // the load went to its end (no stop, no closed window)
    Ladelauf lauf_;
    Bilddateilesungen lesungen_;
    // The files of this plant that were found but could not be read: no save replaces them.
    std::set<std::string> ungelesen_;
    // The terminals whose image file could not be read: they keep their mode and their entry,
    // and their name file, never read, is not written.
    std::array<bool, 8> gehalten_{};
    // The names of such terminals that found no place among those with a mode: their entries
    // are written after the others.
    std::vector<std::string> ohnePlatz_;
};

} // namespace korvant::plant
