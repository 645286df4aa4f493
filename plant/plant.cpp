/*
 * Builds the plant object and holds its small shared helpers. The constructor binds the open and
 * save menu entries to this plant. The helpers write trace lines to the shell's run log, give the
 * program path and a time stamp from the context's clock, show message boxes, and pass terminal
 * checks on to the settings page.
 */
#include "plant/plant.h"

#include "platform/text/datetime_format.h"
#include "shell/utilities.h"

namespace korvant::plant {

Plant::Plant(program::Context& ctx) : ctx_(ctx), einstellungen_(ctx) {
    // The handlers capture this, so they call into this plant for as long as the menu keeps them.
    form1().get<platform::Menu>("mnopen").Click = [this] { mnopen_Click(); };
    form1().get<platform::Menu>("mnSave").Click = [this] { mnSave_Click(); };
}

void Plant::trace(const std::string& funktion, const std::string& variable, const std::string& wert) {
    shell().Ablaufprotokoll(funktion, variable, wert, "");
}

std::string Plant::programmpfad() const { return shell::Programmpfad(ctx_.data); }

std::string Plant::stempel() const { return platform::formatStamp(ctx_.clock.now()); }

void Plant::meldung(const std::string& text, platform::Icon icon, const std::string& titel) {
    ctx_.services.messageBox.show(text, platform::Buttons::OK, icon, titel);
}

void Plant::CheckListEmptyAt(int t) { einstellungen_.page.CheckListEmptyAt(t); }

void Plant::mnSave_Click() {
    trace("mnSave_Click");
    Anlagespeichern();
}

} // namespace korvant::plant
