#pragma once
// The plant and terminal configuration: the plant file with its options, every terminal's
// two images with their ".S2D" files, the card-name lists with their ".B2D" files, the
// fitting of the images to the operating modes after loading, and opening and saving a
// plant from the menu.
#include "plant/b2d_file.h"
#include "plant/plant_api.h"
#include "plant/plant_file.h"
#include "platform/text/shown_text.h"
#include "plant/settings/settings_parts.h"
#include "platform/text/data_folder.h"
#include "program/context.h"

#include <filesystem>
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
    void zeileLesen(const std::string& text);
    void korvantEintrag(const std::string& wert);
    void anlagenansicht(); // the plant view after the operating modes
    void abgelehnt(const std::string& text);
    bool anpassen();       // the fitting pass; true when a read-out was started
    void auslesenStarten(int slot);
    std::filesystem::path bildDatei(const std::string& wert) const;

    // Saving.
    std::vector<std::string> bildEintraege();
    bool bilderSpeichern(bool mitNamen);
    bool dateiSchreiben(const std::filesystem::path& pfad, const std::vector<std::string>& zeilen);
    // True when the file was written; otherwise its reason goes to a message box and the log.
    bool geschrieben(const platform::FileResult& r);
    // The end of a save from the menu: the pointer back to normal, the change marks cleared
    // when everything was written, the status display and the test state brought up to date.
    void speichernBeenden(bool allesGeschrieben);

    program::Context& ctx_;
    SettingsParts einstellungen_;
    std::string anlageDatei_;          // full path of an opened "*.anl" plant
    std::array<bool, kSlots> geladen_{}; // slots filled by the plant load that runs
    platform::LineReports abgelehnte_; // the bad lines of the plant file being loaded
    bool ladenAbgebrochen_ = false;    // the load ended early (the installer was started)
    bool auslesenGestartet_ = false;   // the load ended with the read-out of a terminal
};

} // namespace korvant::plant
