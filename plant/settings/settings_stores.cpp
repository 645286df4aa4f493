// The stores of the settings page: the button "Auf alle KORVANT anwenden" (every terminal of
// the plant) and Enter in the choice box (the edited terminal only).
#include "plant/settings/setting_rows.h"
#include "plant/settings/settings_page.h"
#include "platform/text/vbstring.h"

#include <cmath>

namespace korvant::plant {

using platform::ComboBox;
using platform::CommandButton;
using platform::TextBox;
namespace keys = platform::keys;

namespace {
// The limits of the button: card digits plus the time-zone digit.
constexpr int kApplyLimitTrack2 = 19;
constexpr int kApplyLimitTrack3 = 25;
const char* const kGroupWithoutChip = "Gruppenkarten Dezimal ohne Chip";
} // namespace

// Dispatches on the current row of List2. Each apply helper writes the value into every editable
// terminal's Speicherabbild, marks that terminal in KorvantGeaendert, disables Command9 and closes
// the editor. The block-list row is excluded here and is stored only per terminal, by Enter.
void SettingsPage::Command9_Click() {
    trace("Command9_Click");
    const int r = currentRow();
    bool accepted = true;
    if (r == row::Tueroeffnungszeit) {
        accepted = applyDoorTime();
    } else if (choiceBit(r) && r != row::Sperrliste) {
        accepted = applyChoice(r);
    } else if (r == row::DatenlaengeSpur2 || r == row::DatenlaengeSpur3) {
        accepted = applyDataLength(r);
    } else {
        ctx_.services.messageBox.show("Zeile 980 Wert=" + platform::str(r) + ". Wird nicht ausgeführt!",
                                      platform::Buttons::OK, platform::Icon::None, "");
    }
    // A refused entry leaves the box open for correcting and refreshes nothing.
    if (!accepted) return;
    // DatenGeaendert is only set here, never cleared, so changes from earlier stores keep it true.
    for (bool changed : shell().KorvantGeaendert)
        if (changed) shell().DatenGeaendert = true;
    shell().StatusAenderungenAnzeigen();
    shell().Testaktuel();
}

bool SettingsPage::applyDoorTime() {
    auto& number = form().get<TextBox>("Eingabe2");
    // The entry is rounded to the nearest integer first, so 255.4 is stored as 255 while 255.6
    // becomes 256 and is refused. On refusal the box shows the edited terminal's byte 0 again.
    const double v = std::nearbyint(platform::val(number.text()));
    if (v > 255 || v < 0) {
        // The & 7 keeps the index within 0..7 for the array access.
        const auto& edited = plant().Speicherabbild[static_cast<std::size_t>(Bearbeitungsindex & 7)];
        number.setText(platform::str(edited.byte(0)));
        return false;
    }
    for (int t = 0; t < 8; ++t) {
        if (!editable(t)) continue;
        Image& image = plant().Speicherabbild[static_cast<std::size_t>(t)];
        // A terminal that already holds the value keeps its caption and is not marked as changed.
        if (image.byte(0) == static_cast<int>(v)) continue;
        image.set(0, static_cast<int>(v));
        cell(t).setCaption(number.text());
        shell().KorvantGeaendert[static_cast<std::size_t>(t)] = true;
    }
    form().get<CommandButton>("Command9").setEnabled(false);
    hideBox(number);
    return true;
}

bool SettingsPage::applyChoice(int r) {
    const ChoiceBit& bit = *choiceBit(r);
    auto& combo = form().get<ComboBox>("Combo2");
    const std::string chosen = combo.text();
    // Only the two texts of the row's bit are accepted. The Summer and Interval rows refuse
    // without a message, the other rows with one, and in every case the box stays open.
    if (chosen != bit.whenSet && chosen != bit.whenClear) {
        if (r != row::Summer && r != row::Interval)
            ctx_.services.messageBox.show("Falsche Eingabe!", platform::Buttons::OK, platform::Icon::None, "");
        return false;
    }
    const bool on = chosen == bit.whenSet;
    const bool trackRow = r == row::Spur2 || r == row::Spur3;
    for (int t = 0; t < 8; ++t) {
        // On the track rows, terminals in mode '4' are skipped.
        if (!editable(t) || (trackRow && plant().betriebsart(t) == '4')) continue;
        // When setBit reports no change, the terminal's cell and its changed flag stay as they
        // are.
        if (!setBit(plant().Speicherabbild[static_cast<std::size_t>(t)], bit.byte, bit.mask, on)) continue;
        cell(t).setCaption(chosen);
        shell().KorvantGeaendert[static_cast<std::size_t>(t)] = true;
    }
    form().get<CommandButton>("Command9").setEnabled(false);
    hideBox(combo);
    return true;
}

bool SettingsPage::applyDataLength(int r) {
    const int track = r == row::DatenlaengeSpur2 ? 2 : 3;
    auto& number = form().get<TextBox>("Eingabe2");
    // Track 2 allows up to 19 and track 3 up to 25. An entry that encodeDataLength refuses puts
    // the edited terminal's current caption back into the box.
    const auto length =
        encodeDataLength(platform::val(number.text()), track == 2 ? kApplyLimitTrack2 : kApplyLimitTrack3);
    if (!length) {
        number.setText(cell(Bearbeitungsindex & 7).caption());
        return false;
    }
    for (int t = 0; t < 8; ++t) {
        // Terminals in mode '4' and terminals whose track is frozen keep their length.
        if (!editable(t) || plant().betriebsart(t) == '4' || frozen(track, t)) continue;
        storeDataLength(plant().Speicherabbild[static_cast<std::size_t>(t)], track, *length);
        cell(t).setCaption(number.text());
        shell().KorvantGeaendert[static_cast<std::size_t>(t)] = true;
    }
    form().get<CommandButton>("Command9").setEnabled(false);
    hideBox(number);
    return true;
}

void SettingsPage::Combo2_KeyPress(int& keyAscii) {
    trace("Combo2_KeyPress", "Keyascii", std::to_string(keyAscii));
    const int r = currentRow();
    auto& combo = form().get<ComboBox>("Combo2");
    // Escape closes the box on the choice rows and on the PIN and track-2 length rows. Other keys
    // only fall through to the refresh below, which runs for every key except a refused Enter on
    // the block list.
    if (choiceBit(r)) {
        if (keyAscii == keys::Escape) {
            hideBox(combo);
        } else if (keyAscii == keys::Return) {
            // The block list belongs to group cards without chip; any other terminal keeps
            // the box open and nothing happens.
            if (r == row::Sperrliste && !groupCardsWithoutChip(Bearbeitungsindex & 7)) return;
            storeChoiceForEdited(r);
        }
    } else if (r == row::Geheimzahl || r == row::DatenlaengeSpur2) {
        if (keyAscii == keys::Escape) hideBox(combo);
    }
    shell().StatusAenderungenAnzeigen();
    byteMonitorLine();
    shell().Testaktuel();
}

bool SettingsPage::groupCardsWithoutChip(int t) const {
    // The type text the plant loader gives the terminal and its icon.
    return plant().Typtext[static_cast<std::size_t>(t)] == kGroupWithoutChip ||
           form().control("Picture2", t).toolTip() == kGroupWithoutChip;
}

// Unlike the button, this stores only into the edited terminal. It takes the box text without
// checking it against the two allowed texts.
void SettingsPage::storeChoiceForEdited(int r) {
    const ChoiceBit& bit = *choiceBit(r);
    const int e = Bearbeitungsindex;
    auto& combo = form().get<ComboBox>("Combo2");
    auto close = [&] {
        form().get<CommandButton>("Command9").setEnabled(false);
        hideBox(combo);
    };
    const bool trackRow = r == row::Spur2 || r == row::Spur3;
    // If the terminal is not editable, or on a track row whose image has bit 0x80 of byte 2 set,
    // the box closes without storing.
    if (!editable(e) || (trackRow && (plant().Speicherabbild[static_cast<std::size_t>(e)].byte(2) & 0x80))) {
        close();
        return;
    }
    // Enter takes whatever stands in the box: the text for a set bit sets it, anything
    // else clears it.
    const bool on = combo.text() == bit.whenSet;
    if (setBit(plant().Speicherabbild[static_cast<std::size_t>(e)], bit.byte, bit.mask, on))
        shell().KorvantGeaendert[static_cast<std::size_t>(e)] = true;
    // The caption is rewritten even when the bit was already right, so a stray text in the box is
    // replaced by the text for the stored value.
    cell(e).setCaption(on ? bit.whenSet : bit.whenClear);
    close();
    // After a change on a track row or the block-list row, MaxKarten runs again for tracks 2 and 3
    // of this terminal.
    if (trackRow || r == row::Sperrliste) {
        ctx_.sub.cardimage->MaxKarten(2, e);
        ctx_.sub.cardimage->MaxKarten(3, e);
    }
}

void SettingsPage::byteMonitorLine() {
    auto& f = form();
    // Adds a monitor line only while Check5 is ticked and Text14 holds a byte number above 0 and
    // below 2047. The number is rounded, so 3.6 shows byte 4 of the edited terminal.
    if (f.get<platform::CheckBox>("Check5").value() != 1) return;
    const double b = platform::val(f.get<TextBox>("Text14").text());
    if (!(b > 0 && b < 2047)) return;
    const int e = Bearbeitungsindex & 7;
    const int value = plant().Speicherabbild[static_cast<std::size_t>(e)].byte(static_cast<int>(std::nearbyint(b)));
    f.get<platform::ListBox>("List4").addItem("KORVANT " + platform::str(e) + platform::str(value));
}

} // namespace korvant::plant
