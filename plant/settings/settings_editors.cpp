// Opening the editors of the settings page and the number box's own stores (door-open time
// and data lengths on Enter), and renaming a terminal.
#include "plant/settings/display_text_codec.h"
#include "plant/settings/pin_dialogs.h"
#include "plant/settings/setting_rows.h"
#include "plant/settings/settings_page.h"
#include "platform/text/vbstring.h"

#include <cmath>

namespace korvant::plant {

using platform::ComboBox;
using platform::CommandButton;
using platform::Control;
using platform::Label;
using platform::TabStrip;
using platform::TextBox;
namespace keys = platform::keys;

namespace {
// The limits of the number box's Enter: card digits plus the time-zone digit.
constexpr int kEnterLimitTrack2 = 28;
// Passed to encodeDataLength as maxWithZone, so with m = n + 1 track 2 accepts up to 27 card
// digits and track 3 up to 26; an entry of 27 is stored on track 2 and refused on track 3.
constexpr int kEnterLimitTrack3 = 27;

// Selecting the whole text lets the first typed character replace the old value; the length is
// counted in characters, not bytes.
void selectAll(TextBox& box) {
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(platform::charCount(box.text())));
}
} // namespace

void SettingsPage::hideBox(Control& box) {
    // The focus goes to List2 before the box disappears, so it never stays on a hidden control.
    if (box.hasFocus()) form().control("List2").setFocus();
    box.setVisible(false);
}

void SettingsPage::sendEscapeToFocused(const Control& leaving) {
    Control* now = form().focused();
    // Escape goes to whichever control now holds the focus, but never back to the box being left;
    // the LostFocus handlers use this.
    if (now && now != &leaving) now->operatorKey(keys::Escape, 0, keys::Escape);
}

void SettingsPage::placeCombo(int t) {
    const Label& c = cell(t);
    auto& combo = form().get<ComboBox>("Combo2");
    // Combo2 is laid over the cell and starts with its text; only left, top and width are set.
    combo.move(c.left(), c.top(), c.width());
    combo.setText(c.caption());
}

void SettingsPage::placeNumberBox(int t) {
    const Label& c = cell(t);
    auto& box = form().get<TextBox>("Eingabe2");
    box.move(c.left(), c.top(), c.width(), c.height());
    box.setText(c.caption());
}

// The number box opens only for an editable terminal on rows 0, 9 and 11; the data-length rows
// also need the track unfrozen and the cell not showing "unterdrückt". Tab in Eingabe2_KeyDown
// walks the cells with this same test.
bool SettingsPage::opensNumberBox(int r, int t) const {
    if (!editable(t)) return false;
    switch (r) {
    case row::Tueroeffnungszeit: return true;
    case row::DatenlaengeSpur2: return !frozen(2, t) && cell(t).caption() != "unterdrückt";
    case row::DatenlaengeSpur3: return !frozen(3, t) && cell(t).caption() != "unterdrückt";
    default: return false;
    }
}

// Every click hides both editors first and opens one only on SSTab1's tab 1; Bearbeitungsindex
// records the terminal so the Enter and Tab handlers know which image to write.
void SettingsPage::Label11_Click(int t) {
    trace("Label11_Click", "Index", std::to_string(t));
    if (t < 0 || t >= 8) return;
    auto& f = form();
    auto& number = f.get<TextBox>("Eingabe2");
    auto& combo = f.get<ComboBox>("Combo2");
    hideBox(number);
    hideBox(combo);
    if (f.get<TabStrip>("SSTab1").tab() != 1) return;

    auto& apply = f.get<CommandButton>("Command9");
    const int r = currentRow();
    const char mode = plant().betriebsart(t);
    auto openCombo = [&] {
        placeCombo(t);
        Bearbeitungsindex = t;
        combo.setVisible(true);
        combo.setFocus();
    };
    auto openNumber = [&](bool focus) {
        placeNumberBox(t);
        Bearbeitungsindex = t;
        number.setVisible(true);
        if (focus) number.setFocus();
    };
    switch (r) {
    case row::Tueroeffnungszeit:
        if (!opensNumberBox(r, t)) return;
        openNumber(true);
        selectAll(number);
        apply.setEnabled(true);
        return;
    case row::Summer:
    case row::Interval:
    case row::Alarmmeldemodul:
    case row::MeldungChipkarte:
    case row::Startbit:
    case row::DatenAufDisplay:
    case row::BeiStoerung:
    case row::Protokoll:
        if (!editable(t)) return;
        openCombo();
        apply.setEnabled(true);
        return;
    case row::Geheimzahl: openPinDialog(t); return;
    case row::Spur2:
    case row::Spur3:
        // A track's choice box stays shut for a frozen track, for mode '4' and for a terminal that
        // is not editable.
        if (frozen(r == row::Spur2 ? 2 : 3, t) || mode == '4' || !editable(t)) return;
        openCombo();
        apply.setEnabled(true);
        return;
    case row::DatenlaengeSpur2:
    case row::DatenlaengeSpur3:
        if (!opensNumberBox(r, t)) return;
        // The track-2 box opens without the focus, the track-3 box with it.
        openNumber(r == row::DatenlaengeSpur3);
        apply.setEnabled(true);
        return;
    // The address row has no editor and leaves Command9 as it was.
    case row::Adresse: return;
    case row::Sperrliste:
        // The block list opens only for mode '2', and Command9 is left unchanged.
        if (mode != '2' || !editable(t)) return;
        openCombo();
        return;
    // Rows with no editor, such as Version and KartenMax, disable Command9.
    default: apply.setEnabled(false); return;
    }
}

void SettingsPage::openPinDialog(int t) {
    // A nonzero Sperrzaehler blocks the dialog; Bearbeitungsindex is set even when the terminal
    // then proves not editable.
    if (shell().Sperrzaehler != 0) return;
    Bearbeitungsindex = t;
    if (!editable(t)) return;
    Image& image = plant().Speicherabbild[static_cast<std::size_t>(t)];
    const std::array<int, 3> stored{image.byte(5), image.byte(6), image.byte(7)};
    const std::string caption = "Geheimzahl vom " + form().get<Label>("Label6", t).caption();
    // Bytes 5 to 7 go to the dialog as stored; only when it returns new bytes are they written
    // back and Testaktuel called.
    if (auto fresh = pins_.GeheimzahlAendern(stored, caption)) {
        for (int k = 0; k < 3; ++k) image.set(5 + k, (*fresh)[static_cast<std::size_t>(k)]);
        shell().Testaktuel();
    }
}

void SettingsPage::Combo2_LostFocus() {
    trace("Combo2_LostFocus");
    // Losing the focus only hides Combo2; no value is stored here.
    form().control("Combo2").setVisible(false);
}

void SettingsPage::Eingabe2_KeyDown(int& keyCode, int shift) {
    trace("Eingabe2_KeyDown");
    trace("Eingabe2_KeyDown", "Shift", std::to_string(shift));
    const int r = currentRow();
    auto& number = form().get<TextBox>("Eingabe2");
    if (keyCode == keys::Tab) {
        // Tab goes on to the next cell whose click would open the box on this row, so a
        // frozen track or an absent terminal is never reached this way.
        int next = -1;
        // Searches forward with wrap-around over the seven other cells: from 6 it tries 7, 0, 1
        // and so on up to 5, never the current cell.
        for (int step = 1; step < 8 && next < 0; ++step) {
            const int e = (Bearbeitungsindex + step) % 8;
            if (opensNumberBox(r, e)) next = e;
        }
        if (next < 0) {
            hideBox(number);
        } else {
            Bearbeitungsindex = next;
            const Label& c = cell(next);
            // Moved without a size, so the box keeps its width and height.
            number.move(c.left(), c.top());
            number.setText(c.caption());
            number.setFocus();
        }
    }
    // On the three number rows, codes 47 to 58 pass, arrows and Delete pass untouched, Return
    // stores, Escape hides, and any other key is dropped by setting keyCode to 0.
    if (r == row::Tueroeffnungszeit || r == row::DatenlaengeSpur2 || r == row::DatenlaengeSpur3) {
        if (keyCode >= 47 && keyCode <= 58) {
            shell().Testaktuel();
        } else if ((keyCode >= keys::Left && keyCode <= keys::Down) || keyCode == keys::Delete) {
        } else if (keyCode == keys::Return) {
            if (r == row::Tueroeffnungszeit)
                storeDoorTimeOnEnter();
            else
                storeDataLengthOnEnter(r);
        } else if (keyCode == keys::Escape) {
            hideBox(number);
        } else {
            keyCode = 0;
        }
    } else {
        // On other rows every key passes and only triggers Testaktuel.
        shell().Testaktuel();
    }
}

void SettingsPage::storeDoorTimeOnEnter() {
    const int e = Bearbeitungsindex;
    auto& number = form().get<TextBox>("Eingabe2");
    if (!editable(e)) {
        hideBox(number);
        return;
    }
    Image& image = plant().Speicherabbild[static_cast<std::size_t>(e)];
    // The entry is rounded to the nearest whole number; a value outside 0 to 255, such as 300, is
    // replaced by the stored byte 0, and the box shows that value again.
    double v = std::nearbyint(platform::val(number.text()));
    if (v > 255 || v < 0) {
        v = image.byte(0);
        number.setText(platform::str(static_cast<long long>(v)));
    }
    // Byte 0 is written and the terminal marked changed even when the value equals the stored one.
    image.set(0, static_cast<int>(v));
    cell(e).setCaption(number.text());
    hideBox(number);
    shell().KorvantGeaendert[static_cast<std::size_t>(e)] = true;
    shell().StatusAenderungenAnzeigen();
    shell().Testaktuel();
}

void SettingsPage::storeDataLengthOnEnter(int r) {
    const int e = Bearbeitungsindex;
    const int track = r == row::DatenlaengeSpur2 ? 2 : 3;
    auto& number = form().get<TextBox>("Eingabe2");
    if (!editable(e)) {
        hideBox(number);
        return;
    }
    const auto length =
        encodeDataLength(platform::val(number.text()), track == 2 ? kEnterLimitTrack2 : kEnterLimitTrack3);
    // A refused entry or a frozen track puts the cell's caption back into the box and leaves the
    // image alone, yet the terminal is still marked changed below.
    if (!length || frozen(track, e))
        number.setText(cell(e).caption()); // refused: the cell keeps its value
    else
        storeDataLength(plant().Speicherabbild[static_cast<std::size_t>(e)], track, *length);
    // The caption takes the box text as typed, not a value read back from the image.
    cell(e).setCaption(number.text());
    hideBox(number);
    shell().KorvantGeaendert[static_cast<std::size_t>(e)] = true;
    shell().StatusAenderungenAnzeigen();
    // Only a track-2 store writes "Geändert" into status panel 4.
    if (track == 2) form().get<platform::StatusBar>("StatusBar1").setPanelText(4, "Geändert");
    shell().Testaktuel();
}

void SettingsPage::Eingabe2_Keypress(int& keyAscii) {
    trace("Eingabe2_Keypress");
    // Backspace always passes; on any row other than the door time every key passes too but
    // disables Command9.
    if (keyAscii == keys::Back) return;
    auto& apply = form().get<CommandButton>("Command9");
    if (currentRow() != row::Tueroeffnungszeit) {
        apply.setEnabled(false);
        return;
    }
    if (keyAscii == keys::Escape) hideBox(form().control("Eingabe2"));
    // Keys outside codes 47 to 58 are dropped and Command9 disabled; Escape hides the box first
    // and is then dropped the same way.
    if (keyAscii < 47 || keyAscii > 58) {
        apply.setEnabled(false);
        keyAscii = 0;
    }
}

void SettingsPage::Eingabe2_LostFocus() {
    trace("Eingabe2_LostFocus");
    auto& number = form().control("Eingabe2");
    // The box is hidden before Escape goes to the new focus; Eingabe_LostFocus takes the same two
    // steps in the opposite order.
    number.setVisible(false);
    sendEscapeToFocused(number);
}

void SettingsPage::Label6_dblClick(int index) {
    trace("Label6_dblClick", "Index", std::to_string(index));
    if (index < 0 || index >= 8) return;
    const Label& name = form().get<Label>("Label6", index);
    auto& box = form().get<TextBox>("Eingabe");
    box.move(name.left(), name.top(), name.width(), name.height());
    box.setText(name.caption());
    // Namensindex records which terminal Eingabe_Keypress renames on Return.
    Namensindex = index;
    box.setVisible(true);
    box.setFocus();
    selectAll(box);
}

void SettingsPage::Eingabe_Keypress(int& keyAscii) {
    trace("Eingabe_Keypress");
    auto& box = form().get<TextBox>("Eingabe");
    if (keyAscii == keys::Escape) {
        hideBox(box);
        return;
    }
    // Only Return stores; other keys are typed into the box as usual.
    if (keyAscii != keys::Return) return;
    const std::string name = box.text();
    // A refused name keeps the box open with its text so it can be corrected.
    if (!validTerminalName(name)) {
        ctx_.services.messageBox.show("Ungültiger Name!\r\nDer Name darf nicht leer sein und keines der Zeichen "
                                      "/ \\ : * ? \" < > | enthalten.",
                                      platform::Buttons::OK, platform::Icon::Critical, "");
        return;
    }
    const int n = Namensindex;
    // The label takes the new name even for a terminal that is not editable; only an editable one
    // gets it written into its image.
    form().get<Label>("Label6", n).setCaption(name);
    if (editable(n)) {
        Image& image = plant().Speicherabbild[static_cast<std::size_t>(n)];
        const auto line = nameLine(name);
        for (int i = 0; i < kLineLength; ++i) {
            // The name line is copied, kLineLength characters each, to both positions
            // displayLineStart gives for (2, 0) and (6, 0).
            image.set(displayLineStart(2, 0) + i, line[static_cast<std::size_t>(i)]);
            image.set(displayLineStart(6, 0) + i, line[static_cast<std::size_t>(i)]);
        }
        shell().KorvantGeaendert[static_cast<std::size_t>(n)] = true;
    }
    hideBox(box);
    shell().Testaktuel();
}

void SettingsPage::Eingabe_LostFocus() {
    trace("Eingabe_LostFocus");
    auto& box = form().control("Eingabe");
    sendEscapeToFocused(box);
    box.setVisible(false);
}

} // namespace korvant::plant
