// Start-up of the main window: the logged-out look, the port, the plant with every
// terminal's images, the lists and grids from their files, and last the log-out.
#include "shell/shell.h"

#include "platform/loop/stop_request.h"
#include "platform/text/vbstring.h"
#include "resources/strings.h"

namespace korvant::shell {

namespace {

using platform::CommandButton;
using platform::Control;
using platform::Form;
using platform::Label;
using platform::Menu;
using platform::TextBox;

const std::array<std::string, 9> kTagesnamen = {"Jeden     ", "Montag    ", "Dienstag  ",
                                                "Mittwoch  ", "Donnerstag", "Freitag   ",
                                                "Samstag   ", "Sonntag   ", "Datum     "};

// Resources 122 to 139 name the rows of the settings list; the capacity row follows.
constexpr int kErsteEinstellung = 122;
constexpr int kLetzteEinstellung = 139;

void buchungsknoepfeSperren(Form& f) {
    f.control("SSTab1").setEnabled(false);
    for (const char* b : {"ButBerechtigen", "ButSperren", "ButBerechtigungAufheben"}) f.control(b).setEnabled(false);
}

} // namespace

void Shell::Form_Load() {
    Form& f = form1();
    auto& link = *ctx_.sub.link;

    // 1, 2, 3: the logged-out window, then the first log line.
    f.setTag("FALSE");
    f.setWindowState(platform::WindowState::Normal);
    f.move(f.left(), f.top(), f.width(), 3200);
    LogDateiSchreiben(" Programm Start");

    // 4: per terminal position.
    for (int i = 0; i < 8; ++i) {
        ctx_.sub.plant->AuslesenOffen[static_cast<std::size_t>(i)] = false;
        for (int z = 0; z < 3; ++z)
            f.control("Picture5", 3 * i + z).setToolTip("Zeitzone " + std::to_string(z + 1));
        link.ZustandProtokollieren[static_cast<std::size_t>(i)] = true;
        f.control("Label6", i).setCaption("");
    }

    // 5: the logged-out menus offer only "&BEARBEITEN".
    f.control("mnKorvant").setEnabled(false);
    for (const char* m : {"Option", "Daten", "Monitor", "mnFrage", "mnKorvant"}) f.control(m).setVisible(false);
    f.control("mnPasswortein").setVisible(true);
    offerNewEntry(f, f.get<platform::TabStrip>("SSTab1").tab());

    // 6
    buchungsknoepfeSperren(f);
    f.control("Eingabe").setVisible(false);
    for (int i = 0; i < 8; ++i) {
        f.control("Picture2", i).setEnabled(false);
        f.control("Label6", i).setEnabled(false);
    }

    // 7: the link enables "&Einträge" once the module has confirmed its ID.
    f.control("Label12").setCaption("");
    ctx_.sub.schedule->ZrwSchritt = 0;
    ctx_.sub.schedule->ZrwModus = 0;
    link.Terminalmodus = 0;
    // Preset before the plant load, which may start the read-out of a terminal the plant file
    // marks: that job runs on after the start-up and keeps its job number.
    link.Terminalauftrag = 0;
    f.control("Daten").setEnabled(false);
    buchungsknoepfeSperren(f);

    // 8, 9: the port, then the plant. The plant file may start the installer and close the
    // window, or a stop may end the load: then nothing more is prepared.
    link.EistelLaden();
    ctx_.sub.plant->AnlageLaden("");
    if (!f.loaded() || platform::stopRequested()) return;

    // 10, 11: the day choices, the terminal numbers and the value cells.
    Tagesnamen = kTagesnamen;
    auto& combo1 = f.get<platform::ComboBox>("Combo1");
    for (int i = 0; i < 9; ++i) {
        combo1.addItem(Tagesnamen[static_cast<std::size_t>(i)]);
        if (i == 8) break;
        f.control("Label7", i).setCaption("Nr " + platform::str(i + 1) + " ");
        f.control("Label11", i).setCaption("");
    }

    // 12: the settings list and the emptied editors.
    auto& list2 = f.get<platform::ListBox>("List2");
    for (int id = kErsteEinstellung; id <= kLetzteEinstellung; ++id) list2.addItem(resources::loadString(id));
    list2.addItem("Karteneinträge Max gesamt");
    for (const char* l : {"Label5", "Label9", "Label10"}) f.control(l).setCaption("");
    for (const char* t : {"Text1", "Text2"}) {
        f.get<TextBox>(t).setText("");
        f.control(t).setVisible(false);
    }
    f.get<TextBox>("Text3").setText("");
    f.get<TextBox>("Text10", 0).setText("");
    f.get<TextBox>("Text10", 1).setText("");
    f.get<TextBox>("Eingabe").setText("");
    f.control("Eingabe").setVisible(false);
    f.control("Combo2").setVisible(false);
    f.control("Command9").setEnabled(false);

    // 13
    StatusAenderungenAnzeigen();
    combo1.setText(Tagesnamen[0]);
    for (const char* fr : {"FrSperrliste", "FrZeiten", "Frame8", "FrMinGrundE"}) f.control(fr).setVisible(false);

    // 14, 15
    link.Ringzaehler.fill(0);
    ctx_.sub.bookings->Datenbegrenzung();
    // The system may have ended the program while the box of the trimming was open.
    if (beendet_) return;
    ctx_.sub.bookings->ListeLaden();

    // 16
    ctx_.sub.bookings->Zeilenabstand = 250;
    ctx_.sub.bookings->RandLinks = 1000;
    ctx_.sub.bookings->RandOben = 1000;
    ctx_.sub.cards->BinaerAnsicht = false;
    ctx_.sub.cards->Listenauswahl = 15;

    // 17: the program always starts logged out.
    ctx_.sub.cards->Sperrlisteanz();
    BenutzerListeLaden();
    mnLauf_Click();
}

} // namespace korvant::shell
