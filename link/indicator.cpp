// The activity indicator and the status texts of the link, and the clock panel.
#include "link/link.h"
#include "link/pictures.h"
#include "platform/text/datetime_format.h"

namespace korvant::link {
namespace {

// Swaps DD-MM-YYYY into MM-DD-YYYY by fixed offsets, so it relies on formatDate giving exactly
// that layout.
std::string monthDayYear(const platform::DateTime& t) {
    const std::string d = platform::formatDate(t); // DD-MM-YYYY
    return d.substr(3, 2) + "-" + d.substr(0, 2) + "-" + d.substr(6, 4);
}

} // namespace

void Link::Bewegen() {
    trace("Bewegen");
    // The port error is checked before module readiness, so its text wins when both hold; in
    // neither case does the animation advance.
    if (Schnittstellenfehler) {
        picture("Picture1", -1, pictures::kLinkDown);
        statusText(1, "keine Kommunikation mit Acces Modul! Schnittstellenverbindung überprüfen!");
        return;
    }
    if (!Modulbereit) {
        picture("Picture1", -1, pictures::kLinkDown);
        statusText(1, "VADIDODORIROR ID-NUMMER eingeben !!!");
        return;
    }
    // Bildzaehler cycles through 0..7, so each call shows the next of eight pictures counted from
    // kFirstFrame.
    Bildzaehler = (Bildzaehler + 1) % 8;
    picture("Picture1", -1, pictures::kFirstFrame + Bildzaehler);
    // Panel 5 names the mode from Terminalmodus 1 and appends the port's settings text.
    statusText(5, (Terminalmodus == 1 ? "Korvant" : "VAVEDE") + ctx_.port.settings());
}

void Link::Zeitanzeigen_Timer() {
    const platform::DateTime now = ctx_.clock.now();
    const std::string clock = platform::formatTime(now) + " / " + monthDayYear(now);
    if (FunkuhrSynchron) {
        statusText(2, clock + " DCF OK");
        picture("Picture3", -1, pictures::kRadioSynchronised);
    } else {
        statusText(2, clock + " NO DCF");
        picture("Picture3", -1, pictures::kRadioNotSynchronised);
    }
}

} // namespace korvant::link
