// The print choice: preset from the open page, the operator's pick, and the printouts it
// starts.
#include "bookings/printing/printouts.h"

namespace korvant::bookings {
namespace {

const char* const kOptions[] = {"Option1", "Option2", "Option3", "Option4", "Option5"};

// The choice the open page of the main window suggests.
int presetFor(int page) {
    switch (page) {
    case 0: return 1; // bookings
    case 1: return 5; // terminal settings
    case 2: return 3; // switching times
    case 3: return 2; // card list
    case 4: return 5; // logbook
    default: return 0;
    }
}

} // namespace

Printouts::Printouts(program::Context& ctx) : ctx_(ctx) {
    ctx_.Form1().get<platform::Menu>("Drucken").Click = [this] { Drucken_Click(); };
    ctx_.Form1().control("Command22").Click = [this] { Command22_Click(); };
    platform::Form& d = ctx_.windows["DruckenA"];
    d.Load = [this] { DruckenA_Form_Load(); };
    d.control("OKButton").Click = [this] { DruckenA_OKButton_Click(); };
    d.control("CancelButton").Click = [this] { DruckenA_CancelButton_Click(); };
}

void Printouts::Drucken_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Drucken_Click");
    Druckauswahl = presetFor(ctx_.Form1().get<platform::TabStrip>("SSTab1").tab());
    chosen_ = false;
    ctx_.windows["DruckenA"].showModal();
    if (!chosen_) Druckauswahl = 0; // closed without OK: nothing is printed
    switch (Druckauswahl) {
    case 1: Bewegungdrucken(); break;
    case 2: SperlisteDrucken(); break;
    case 3: schaltzeitenDrucken(); break;
    case 4:
        // Every list and the settings, one document each; a refused one ends the series.
        if (Bewegungdrucken() && SperlisteDrucken() && schaltzeitenDrucken()) OptionDrucken();
        break;
    case 5: OptionDrucken(); break;
    default: break;
    }
}

void Printouts::DruckenA_Form_Load() {
    platform::Form& d = ctx_.windows["DruckenA"];
    const int option = Druckauswahl >= 1 && Druckauswahl <= 5 ? Druckauswahl : 1;
    d.get<platform::OptionButton>(kOptions[option - 1]).setValue(true);
}

void Printouts::DruckenA_OKButton_Click() {
    platform::Form& d = ctx_.windows["DruckenA"];
    Druckauswahl = 0;
    for (int k = 0; k < 5; ++k)
        if (d.get<platform::OptionButton>(kOptions[k]).value()) Druckauswahl = k + 1;
    chosen_ = true;
    d.unload();
}

void Printouts::DruckenA_CancelButton_Click() {
    Druckauswahl = 0;
    ctx_.windows["DruckenA"].unload();
}

} // namespace korvant::bookings
