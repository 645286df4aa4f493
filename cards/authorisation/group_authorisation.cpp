/*
 * Runs the menu command. The marked terminals are sorted by betriebsart, one of two paths shows
 * the dialog through showDialog and applies its values, and a shared tail unloads the dialog and
 * calls Testaktuel. The tail also flags a card-list change when a row was added and rebuilds the
 * grid when bits changed. The binary path calls KartenBerechtigungSetzen for each marked binary
 * terminal and each card of the range; the decimal path appends one row to MSFlexGrid2. Values
 * travel in dialog_.Werte, filled before showModal and read after it.
 */
#include "cards/authorisation/group_authorisation.h"

#include "cards/authorisation/group_rules.h"
#include "platform/text/vbstring.h"

namespace korvant::cards {
namespace {

constexpr int kTerminals = 8;
constexpr int kTrack2List = 0, kTrack3List = 1; // Listenzeiger: the authorisation lists

} // namespace

GroupAuthorisation::GroupAuthorisation(program::Context& ctx, AuthorisationDisplay& display)
    : ctx_(ctx), display_(display), dialog_(ctx) {
    ctx_.Form1().get<platform::Menu>("mnGruppenBerechtigung").Click = [this] { mnGruppenBerechtigung_Click(); };
}

void GroupAuthorisation::statusText(const std::string& text) {
    ctx_.Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, text);
}

void GroupAuthorisation::showDialog() {
    // A window closed without OK or Abbrechen counts as Abbrechen.
    dialog_.Werte.Ergebnis = 0;
    dialog_.form().showModal();
}

void GroupAuthorisation::mnGruppenBerechtigung_Click() {
    const plant::PlantApi& plant = *ctx_.sub.plant;
    int marked = 0, slot = -1;
    bool binary = false, type1 = false, type2 = false, type3 = false;
    // marked counts every marked terminal, whatever its type. slot ends up as the last marked one
    // and is used only when exactly one is marked.
    for (int t = 0; t < kTerminals; ++t) {
        if (!ctx_.sub.shell->markiert(t)) continue;
        ++marked;
        slot = t;
        switch (plant.betriebsart(t)) {
        case '4': binary = true; break;
        case '1': type1 = true; break;
        case '2': type2 = true; break;
        case '3': type3 = true; break;
        default: break;
        }
    }
    // With nothing marked, neither path below runs, but the tail still unloads the dialog and
    // calls Testaktuel.
    if (marked == 0) statusText("Keine KORVANT markiert !!!");

    bool bitsChanged = false, rowAdded = false;
    // The binary path runs only when no marked terminal is of type 1, 2 or 3. The decimal path
    // runs when type 1 or type 2 is marked but not both, and neither type 3 nor type 4 is marked.
    // Any other mix, such as types 4 and 1, runs neither path and shows no message.
    if (binary && !type1 && !type2 && !type3) {
        bitsChanged = binaryCase();
    } else if ((type1 || type2) && !(type1 && type2) && !binary && !type3) {
        // This return skips the tail: the dialog is not unloaded and Testaktuel is not called.
        if (marked != 1) {
            statusText("Nur einen KORVANT markieren !!!");
            return;
        }
        rowAdded = decimalCase(slot, type1 ? '1' : '2');
    }

    ctx_.Form1().setMousePointer(platform::MousePointer::Arrow);
    dialog_.form().unload();
    ctx_.sub.shell->Testaktuel();
    if (rowAdded) {
        // The new row is in the card list only, not yet in "sperrl.dat": the log-out and the
        // end of the program ask for it.
        ctx_.sub.shell->kartenaenderungVormerken();
    }
    if (bitsChanged) display_.BerechtAnz();
}

bool GroupAuthorisation::binaryCase() {
    auto& form1 = ctx_.Form1();
    plant::PlantApi& plant = *ctx_.sub.plant;
    const GruppenbdlgWerte& w = dialog_.Werte;
    form1.setMousePointer(platform::MousePointer::Hourglass);
    dialog_.Werte.BinaerKarten = true;
    showDialog();
    form1.setMousePointer(platform::MousePointer::Arrow);
    // w refers to dialog_.Werte, so it holds what OKButton_Click wrote; any result other than 1
    // changes nothing.
    if (w.Ergebnis != 1) return false;

    // Check6 can still be read because OKButton_Click only hides the window; a cancel unloads it
    // but has already returned above.
    const bool range = dialog_.form().get<platform::CheckBox>("Check6").value() == 1;
    const BinaryCards cards = binaryCards(w.KarteVon, w.KarteBis, range);
    if (cards.refused()) {
        ctx_.services.messageBox.show("Die Kartennummer " + cards.badText + " ist keine Zahl!\r\nEs wird nichts geändert.",
                                      platform::Buttons::OK, platform::Icon::Exclamation, "");
        return false;
    }
    form1.setMousePointer(platform::MousePointer::Hourglass);
    bool changed = false;
    for (int t = 0; t < kTerminals; ++t) {
        if (plant.betriebsart(t) != '4' || !ctx_.sub.shell->markiert(t)) continue;
        // The terminal is passed 1-based, as t + 1. changed becomes true with the first call
        // whether or not a bit moved, so one terminal and one card are enough to redraw the grid.
        for (int k = cards.first; k <= cards.last; ++k) {
            ctx_.sub.cardimage->KartenBerechtigungSetzen(t + 1, w.Berechtigung, plant.optionen.GROUPCODE,
                                                         std::to_string(k), w.Zeitzonen);
            changed = true;
            if (w.NamenUebernehmen != 1) continue;
            std::string& name = plant.Namensliste[static_cast<std::size_t>(k)];
            if (name == w.KartenName) continue;
            name = w.KartenName;
            // The names are kept in the terminals' name files: saved with the next save.
            plant.NamenGeaendert = true;
        }
    }
    return changed;
}

bool GroupAuthorisation::decimalCase(int slot, char type) {
    GruppenbdlgWerte& w = dialog_.Werte;
    const auto& image = *ctx_.sub.cardimage;
    const std::size_t s = static_cast<std::size_t>(slot);
    // Both Sperrliste flags are true for a type-2 terminal and false for type 1.
    w.SperrlisteSpur2 = w.SperrlisteSpur3 = type == '2';
    w.LaengeSpur2 = requiredDigits(image.Listenzeiger[s][kTrack2List], image.Satzlaenge[s][0],
                                   image.Satzlaengenparitaet[s][0]);
    w.LaengeSpur3 = requiredDigits(image.Listenzeiger[s][kTrack3List], image.Satzlaenge[s][1],
                                   image.Satzlaengenparitaet[s][1]);
    w.BinaerKarten = false;
    showDialog();
    auto& f = dialog_.form();
    const std::string card = w.Kartennummer;
    const std::string track = f.get<platform::OptionButton>("Option3").value()   ? "2"
                              : f.get<platform::OptionButton>("Option4").value() ? "3"
                                                                                 : "";
    const std::string zones = w.Zeitzonen;
    if (w.Ergebnis != 1) return false;
    ctx_.services.messageBox.show(type == '1' ? "eingabe fertig 1" : "eingabe fertig 2", platform::Buttons::OK,
                                  platform::Icon::None, "");

    auto& grid = ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid2");
    // The new row goes after the last one. The mask shows each marked terminal's number and "-"
    // for the others: with only terminal 3 marked it reads "--3-----".
    const int r = grid.rows();
    std::string mask;
    for (int t = 0; t < kTerminals; ++t) mask += ctx_.sub.shell->markiert(t) ? std::to_string(t + 1) : "-";
    const auto cells = groupRow(r, mask, card, track, zones, type);
    grid.addItem(cells[0], r);
    for (int c = 1; c < static_cast<int>(cells.size()); ++c) grid.setTextMatrix(r, c, cells[static_cast<std::size_t>(c)]);
    return true;
}

} // namespace korvant::cards
