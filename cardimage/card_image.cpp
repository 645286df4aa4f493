/*
 * Ties the card record conversion's layout, packing and zone-bit helpers to the terminal images,
 * the form's controls and the traces. MaxKarten feeds one slot's settings bytes to layOutCardArea
 * and stores the result in the per-terminal arrays that the conversion run reads later.
 * KartenBerechtigungSetzen hands a binary card to setCardBits and reports what comes back.
 * KartenNrPacken wraps the packer and adds message boxes. MaxKarten takes a slot from 0 to 7,
 * while KartenBerechtigungSetzen takes a terminal number from 1 to 8.
 */
#include "cardimage/card_image.h"

#include "cardimage/card_layout.h"
#include "cardimage/card_packing.h"
#include "cardimage/zone_bitmaps.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::cardimage {

namespace {
constexpr int kLabels = 5;
constexpr int kNameLabel = 4;
} // namespace

// Every per-terminal value starts at -1, the mark for an absent track or list, and keeps it until
// MaxKarten lays out that slot. The button Command24 runs the conversion through Command24_Click.
CardImage::CardImage(program::Context& ctx) : ctx_(ctx) {
    for (auto* values : {&Satzlaenge, &Satzlaengenparitaet})
        for (auto& v : *values) v.fill(-1);
    for (auto* values : {&Listenzeiger, &Listenende, &Listenkapazitaet})
        for (auto& v : *values) v.fill(-1);
    form1().control("Command24").Click = [this] { Command24_Click(); };
}

std::string CardImage::stempel() const { return platform::formatStamp(ctx_.clock.now()); }

void CardImage::Command24_Click() {
    shell().Ablaufprotokoll("Command24_Click", "", "0", "");
    mnUmwandl_Click();
}

std::string CardImage::MaxKarten(int spur, int leser) {
    shell().Ablaufprotokoll("MaxKarten", "par 1 Spur", std::to_string(spur), "");
    shell().Ablaufprotokoll("MaxKarten", "par 2 leser", std::to_string(leser), "");
    platform::Form& f = form1();
    // All five labels are cleared first, so a slot out of range leaves them empty instead of
    // showing another terminal's figures.
    for (int k = 0; k < kLabels; ++k) f.control("Label8", k).setCaption("");
    if (leser < 0 || leser >= 8) return "";
    const auto s = static_cast<std::size_t>(leser);
    // Element 4 shows the terminal's caption with its tooltip on a second line. Elements 0 to 3
    // get the capacity texts further down.
    f.control("Label8", kNameLabel)
        .setCaption(f.control("Label6", leser).caption() + "\r" + f.control("Picture2", leser).toolTip());

    plant::Image& bild = plant().Speicherabbild[s];
    const CardLayout layout = layOutCardArea({bild.byte(kFlagByte), bild.byte(kTrackByte), bild.byte(kLengthByteTrack2),
                                              bild.byte(kLengthByteTrack3), bild.byte(kParityByte),
                                              plant().optionen.BINTRACK});
    // Every value is set anew, so a terminal without lists never keeps an older layout's.
    for (std::size_t l = 0; l < 4; ++l) {
        Listenzeiger[s][l] = layout.lists[l].start;
        Listenende[s][l] = layout.lists[l].end;
        Listenkapazitaet[s][l] = layout.lists[l].capacity;
    }
    Satzlaenge[s] = layout.recordLength;
    Satzlaengenparitaet[s] = layout.parity;
    // A binary terminal's track byte is written back with only the plant's binary track set. The
    // plant's two group bytes go into the image with it.
    if (layout.binary) {
        bild.set(kTrackByte, layout.tracks);
        bild.set(kGroupCodeByte1, plant().Gruppenbyte1);
        bild.set(kGroupCodeByte2, plant().Gruppenbyte2);
    }
    for (int k = 0; k < 4; ++k) f.control("Label8", k).setCaption(layout.labels[static_cast<std::size_t>(k)]);
    return "";
}

void CardImage::KartenBerechtigungSetzen(int terminal, int modus, const std::string& gruppencode,
                                         const std::string& kartennummer, const std::string& zonen) {
    // Terminal numbers 1 to 8 map to slots 0 to 7, and any other number changes nothing.
    if (terminal < 1 || terminal > 8) return;
    const auto s = static_cast<std::size_t>(terminal - 1);
    auto& anlage = plant();
    const CardBitOutcome r = setCardBits(anlage.Speicherabbild[s], {modus, gruppencode, kartennummer, zonen},
                                         {anlage.optionen.GROUPCODE, anlage.Gruppenbyte1, anlage.Gruppenbyte2});
    // A plant group code that is not a number stops here, before the terminal is marked changed
    // and before any line is listed.
    if (r.kind == CardBitOutcome::GroupCodeNotNumber) {
        shell().LogDateiSchreiben(" Gruppencode der Anlage ist keine Zahl: " + anlage.optionen.GROUPCODE);
        return;
    }
    if (r.changed) shell().KorvantGeaendert[s] = true;
    auto& list1 = form1().get<platform::ListBox>("List1");
    // Each bad position the outcome counts adds one list line and one log line; a count of 0 adds
    // none.
    for (int i = 0; i < r.badPositionLines; ++i) {
        list1.addItem(stempel() + "Fehler beim umwandeln von datensatz ");
        shell().LogDateiSchreiben(" Fehler beim umwandeln von datensatz ");
    }
}

std::string CardImage::KartenNrPacken(int lead, const std::string& karte) {
    shell().Ablaufprotokoll("KartenNrPacken", "", "0", "");
    const PackedCard p = cardimage::KartenNrPacken(lead, karte);
    // A card that is too long gives empty bytes and no box. Each overflowing byte gets its own
    // box: a lead of 250 with first character "1" gives 16 + 250 = 266, shown as 11.
    for (int v : p.overflows)
        ctx_.services.messageBox.show(platform::str(v) + "fehler", platform::Buttons::OK, platform::Icon::None, "");
    return p.bytes;
}

} // namespace korvant::cardimage
