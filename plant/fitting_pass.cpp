// After the plant file is read: every loaded image is brought into line with its terminal's
// operating mode, and a terminal that the plant marks for read-out is read out first.
#include "plant/fitting.h"
#include "plant/plant.h"

#include "platform/text/vbstring.h"

namespace korvant::plant {

namespace {
constexpr int kKonvertierung1 = 14, kKonvertierung2 = 15;
constexpr int kStrich = 45; // "-"
} // namespace

bool Plant::anpassen() {
    trace("Anpassen");
    AnlageGeladen = true;
    platform::Form& f = form1();
    auto& geaendert = shell().KorvantGeaendert;
    bool ohneBild = false;
    for (int t = 1; t <= 8; ++t) {
        const int s = t - 1;
        const auto si = static_cast<std::size_t>(s);
        if (AuslesenOffen[si]) continue;
        geaendert[si] = false;
        f.control("Label7", s).setCaption("KORVANT" + platform::str(t));
        Image& bild = Speicherabbild[si];
        // A terminal without a loaded image counts as absent, unless its file is there but
        // could not be read: that terminal stays as the plant has it.
        if (bild.empty(1)) {
            if (gehalten_[si]) continue;
            if (betriebsart(s) != '0') ohneBild = true;
            optionen.Betriebsart[si] = '0';
            continue;
        }
        bild.set(kKonvertierung1, kStrich);
        bild.set(kKonvertierung2, kStrich);
        const char c = betriebsart(s);
        if (c >= '1' && c <= '4') {
            f.control("Picture2", s).setToolTip(modusName(c));
            Typtext[si] = modusName(c);
            if (bildAnModusAnpassen(bild, c)) geaendert[si] = true;
            ctx_.sub.cardimage->MaxKarten(0, s);
        }
        CheckListEmptyAt(t);
    }
    // The icons show what the plant really has.
    if (ohneBild) anlagenansicht();
    shell().Testaktuel();

    for (int s = 0; s < 8; ++s) {
        if (AuslesenOffen[static_cast<std::size_t>(s)]) {
            auslesenStarten(s);
            return true;
        }
    }
    return false;
}

void Plant::auslesenStarten(int slot) {
    trace("auslesenStarten", "slot", std::to_string(slot));
    auto& link = *ctx_.sub.link;
    link.Zervostop();
    platform::Form& pin = ctx_.windows["Geheimzahl"];
    pin.get<platform::TextBox>("Text1").setText("");
    pin.get<platform::OptionButton>("Option2").setValue(true);
    for (const char* t : {"Timer1", "Timer2", "Timer3", "anlagentimer"}) form1().control(t).setEnabled(false);
    link.Terminalmodus = 1;
    link.Terminaladresse = '0' + slot;
    link.Terminalauftrag = 1;
    auslesenGestartet_ = true;
    link.Command12_Click();
}

} // namespace korvant::plant
