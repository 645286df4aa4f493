/*
 * Wires Form1's events, its menus and the plant timer onto the shell's handlers. Handles the
 * settings dialog, the about box, the help calls and the end from the menu. The settings path
 * writes the plant settings, reloads the link's settings, repaints the eight terminal icons and
 * restarts the link, in that order.
 */
#include "shell/shell.h"

#include "platform/text/datetime_format.h"

namespace korvant::shell {

using platform::Menu;

Shell::Shell(program::Context& ctx)
    : ctx_(ctx), users_(ctx), tabs_(ctx), view_(ctx), diagnose_(ctx), about_(ctx) {
    platform::Form& f = form1();
    f.Load = [this] { Form_Load(); };
    f.Unload = [this](bool& cancel) { Form_Unload(cancel); };
    f.Resize = [this] { Form_Resize(); };
    // The mouse position and the other arguments are dropped.
    f.MouseMove = [this](int, int, double, double) { Form_MouseMove(); };

    f.get<Menu>("Bearbeiten").Click = [this] { Bearbeiten_Click(); };
    f.get<Menu>("Beenden").Click = [this] { Beenden_Click(); };
    f.get<Menu>("Info").Click = [this] { Info_Click(); };
    f.get<Menu>("mnOnlineHilfe").Click = [this] { mnOnlineHilfe_Click(); };
    f.get<Menu>("mnHilfeInstall").Click = [this] { mnHilfeInstall_Click(); };
    f.get<Menu>("mnHilfeIndex").Click = [this] { mnHilfeIndex_Click(); };
    f.get<platform::Timer>("anlagentimer").TimerEvent = [this] { Anlagentimer_Timer(); };
}

std::string Shell::stempel() const { return platform::formatStamp(ctx_.clock.now()); }

void Shell::Anlagentimer_Timer() {
    Ablaufprotokoll("Anlagentimer_Timer");
    // The timer switches itself off, so each enabling gives one tick.
    form1().get<platform::Timer>("anlagentimer").setEnabled(false);
}

void Shell::Bearbeiten_Click() {
    Ablaufprotokoll("Bearbeiten_Click");
    auto& plant = *ctx_.sub.plant;
    // Cleared before the dialog opens, so a result left from an earlier run never counts. Only 1
    // leads to the save.
    plant.EinstellungenErgebnis = 0;
    ctx_.windows["Dialog"].showModal();
    if (plant.EinstellungenErgebnis != 1) return;
    plant.AnlageIniSchreiben();
    // The program's end may have come while a box of the save was open: nothing follows it.
    if (beendet_) return;
    ctx_.sub.link->EistelLaden();
    for (int i = 0; i < 8; ++i) {
        auto& icon = form1().get<platform::PictureBox>("Picture2", i);
        // Paint runs only when a handler is set; refresh follows either way.
        if (icon.Paint) icon.Paint();
        icon.refresh();
    }
    // The restart comes after the settings are reloaded and the icons are repainted.
    ctx_.sub.link->startUpNeu();
}

void Shell::Beenden_Click() {
    // The diagnostics window is unloaded before Form1.
    ctx_.windows["Diagnose"].unload();
    form1().unload();
}

void Shell::Info_Click() {
    Ablaufprotokoll("Info_Click");
    ctx_.windows["frmAbout"].showModal();
}

// The help file name holds blanks and goes unquoted, as the help viewer has always got it.
void Shell::hilfeStarten(const std::string& aufruf) {
    // The command is the switch text, then the program path, then the file name, joined without
    // separators of their own.
    ctx_.services.starter.start(aufruf + Programmpfad(ctx_.data) + "KORVANT VAVEDE help.chm");
}

void Shell::mnOnlineHilfe_Click() {
    Ablaufprotokoll("mnOnlineHilfe_Click");
    hilfeStarten("hh.exe -i2003 ");
}

void Shell::mnHilfeInstall_Click() {
    Ablaufprotokoll("mnHilfeInstall_Click");
    // Gives the same call as the online help item.
    hilfeStarten("hh.exe -i2003 ");
}

// Unlike the other help items, this one writes no trace line.
void Shell::mnHilfeIndex_Click() { hilfeStarten("hh.exe -IKORVANTADR "); }

} // namespace korvant::shell
