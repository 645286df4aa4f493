// Which terminals hold changes not yet downloaded: the comparison of the two images, the
// changed-markers beside the icons and the status-bar text, which follows the markers.
#include "shell/shell.h"
#include "shell/status_text.h"

namespace korvant::shell {

namespace {
constexpr int kBildGeaendert = 119;
constexpr int kBildUnveraendert = 118;
} // namespace

void Shell::Testaktuel() {
    Ablaufprotokoll("Testaktuel");
    platform::Form& f = form1();
    auto& plant = *ctx_.sub.plant;
    auto& menu = f.get<platform::Menu>("mnKorvant");
    menu.setEnabled(false);
    // The images are compared here; a card-list change the images do not hold yet stays.
    DatenGeaendert = KartenlisteUngesichert;

    bool einer = false;
    for (int t = 0; t < 8; ++t) {
        const auto s = static_cast<std::size_t>(t);
        if (plant.betriebsart(t) != '0') KorvantGeaendert[s] = !plant.Speicherabbild[s].sameAs(plant.Terminalabbild[s]);
        auto& marker = f.get<platform::PictureBox>("Picture4", t);
        if (KorvantGeaendert[s]) {
            marker.setVisible(true);
            marker.setPicture(kBildGeaendert);
            einer = true;
        } else {
            marker.setPicture(kBildUnveraendert);
            marker.setVisible(false);
        }
    }
    // Read-out and download from the menu only while an image differs and a page other than
    // the bookings page shows.
    if (einer && f.get<platform::TabStrip>("SSTab1").tab() != 0) menu.setEnabled(true);
    // The markers change here and only here: the status bar names the same terminals.
    StatusAenderungenAnzeigen();
}

// Called after every edit; it writes no trace line of its own.
void Shell::StatusAenderungenAnzeigen() {
    const std::string text =
        aenderungsText(KorvantGeaendert, DatenGeaendert, ctx_.sub.schedule->SchaltzeitenGeaendert);
    form1().get<platform::StatusBar>("StatusBar1").setPanelText(4, text);
}

} // namespace korvant::shell
