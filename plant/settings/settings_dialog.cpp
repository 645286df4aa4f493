/*
 * Wires the settings window's controls to handlers, fills them from the plant options when the
 * window loads, keeps dependent controls enabled or disabled as the user changes modes, pace and
 * modem, and on OK reads every control back into a DialogValues. The rules sit in valuesOnOpening,
 * refusalAtOk and optionsAfterOk; this file only moves values between those functions and the
 * controls. EinstellungenErgebnis in the plant interface carries the result: ausfuehren sets it to
 * 0 before showing, and only an OK that gets past refusal and shut-down sets it to 1. A stored OK
 * also copies the group code's two bytes into the plant interface and writes a stamped line to the
 * shell's list.
 */
#include "plant/settings/settings_dialog.h"

#include "plant/settings/group_code.h"

#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::plant {

using platform::CheckBox;
using platform::ComboBox;
using platform::OptionButton;
using platform::TextBox;

namespace {
// Ports 1 to 4 map to Option4 to Option7, so port 3 gives "Option6"; Form_Load and read both go
// through this mapping.
std::string portOption(int port) { return "Option" + std::to_string(3 + port); } // COM 1 is Option4
} // namespace

// Each event is bound to its member handler with this captured; the eight Combo1 boxes also
// capture their index, so one handler serves all of them.
SettingsDialog::SettingsDialog(program::Context& ctx) : ctx_(ctx) {
    auto& f = form();
    f.Load = [this] { Form_Load(); };
    for (int i = 0; i < 8; ++i) {
        auto& combo = f.get<ComboBox>("Combo1", i);
        combo.Click = [this, i] { Combo1_Click(i); };
        combo.Change = [this, i] { Combo1_Change(i); };
    }
    f.control("Check2").Click = [this] { Check2_Click(); };
    f.control("Option8").Click = [this] { Option8_Click(); };
    f.control("Option9").Click = [this] { Option9_Click(); };
    f.control("Option10").Click = [this] { Option10_Click(); };
    f.control("Text4").Change = [this] { Text4_Change(); };
    f.control("Text4").KeyPress = [this](int& k) { Text4_KeyPress(k); };
    f.control("OKButton").Click = [this] { OKButton_Click(); };
    f.control("CancelButton").Click = [this] { CancelButton_Click(); };
    f.control("Command1").Click = [this] { Command1_Click(); };
}

int SettingsDialog::ausfuehren() {
    // A window closed without OK stores nothing.
    ctx_.sub.plant->EinstellungenErgebnis = 0;
    // showModal returns once the window is unloaded by OK, Cancel or closing, so the value read
    // next is whatever the handlers left in EinstellungenErgebnis.
    form().showModal();
    return ctx_.sub.plant->EinstellungenErgebnis;
}

void SettingsDialog::Form_Load() {
    trace("Form_Load");
    auto& f = form();
    // valuesOnOpening combines the stored options with the port in use into the state of every
    // control.
    const DialogValues v = valuesOnOpening(ctx_.sub.plant->optionen, ctx_.port.commPort());

    // Loaded afresh: the modem fields as designed.
    f.get<CheckBox>("Check2").setValue(0);
    f.get<TextBox>("Text2").setText("");
    f.get<OptionButton>("Option8").setValue(true);
    f.get<TextBox>("Text7").setText(ctx_.sub.link->Modulkennung);
    // Called directly so Text2, Text3, Check3 and Label8 take the disabled state that an unticked
    // Check2 implies.
    Check2_Click();
    f.get<TextBox>("Text3").setText("48");

    // Only the option of v.port is set; a port outside 1 to 4 leaves all four clear.
    for (int p = 1; p <= 4; ++p) f.get<OptionButton>(portOption(p)).setValue(p == v.port);
    // takt 2 selects Option9, 3 selects Option10, any other value Option8; read reverses this
    // mapping.
    f.get<OptionButton>(v.takt == 2 ? "Option9" : v.takt == 3 ? "Option10" : "Option8").setValue(true);
    f.get<TextBox>("Text4").setText(v.time);
    // binTrack 3 selects Option2 and any other value Option1, so the binary track always shows one
    // of the two.
    f.get<OptionButton>(v.binTrack == 3 ? "Option2" : "Option1").setValue(true);
    f.get<OptionButton>(v.timezone ? "Option11" : "Option12").setValue(true);
    f.get<TextBox>("Text1").setText(v.maxDay);
    f.get<TextBox>("Text6").setText(v.groupcode);

    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        f.control("Label7", i).setCaption("KORVANT" + platform::str(i + 1));
        auto& combo = f.get<ComboBox>("Combo1", i);
        combo.clear();
        // Each item goes in at the top, so the list reads "mit Chip" first.
        for (int item = kModeItems - 1; item >= 0; --item) combo.addItem(modeItem(item), 0);
        // The last matching item wins; when no item matches, chosen stays -1 and the box shows
        // empty text instead of a selection.
        int chosen = -1;
        for (int item = 0; item < kModeItems; ++item)
            if (v.modes[k] == modeItem(item)) chosen = item;
        if (chosen >= 0)
            combo.setListIndex(chosen);
        else
            combo.setText("");
        // The enabled states come from valuesOnOpening, not from Combo1_Click, so loading keeps
        // the stored ticks that a click would reset.
        f.control("Label7", i).setEnabled(v.boxesEnabled[k]);
        f.control("Check5", i).setEnabled(v.boxesEnabled[k]);
        f.control("Check6", i).setEnabled(v.rejectedEnabled[k]);
        f.get<CheckBox>("Check5", i).setValue(v.authorised[k]);
        f.get<CheckBox>("Check6", i).setValue(v.rejected[k]);
    }
    f.get<TextBox>("Text5").setText(v.idnummer);
    f.get<CheckBox>("Check1").setValue(v.radioClock ? 1 : 0);
}

// Both boxes are first ticked and the name label enabled; mode '1' then leaves only Check5
// enabled, '2' to '4' enable both, and any other character clears and disables both and the label.
// Picking a '3' item, for example, leaves Check5 and Check6 ticked and enabled.
void SettingsDialog::Combo1_Click(int i) {
    trace("Combo1_Click", "Index", std::to_string(i));
    auto& f = form();
    auto& authorised = f.get<CheckBox>("Check5", i);
    auto& rejected = f.get<CheckBox>("Check6", i);
    authorised.setValue(1);
    rejected.setValue(1);
    f.control("Label7", i).setEnabled(true);
    const char mode = modeCharacter(f.get<ComboBox>("Combo1", i).text());
    if (mode == '1') {
        authorised.setEnabled(true);
        rejected.setEnabled(false);
    } else if (mode >= '2' && mode <= '4') {
        authorised.setEnabled(true);
        rejected.setEnabled(true);
    } else {
        authorised.setValue(0);
        rejected.setValue(0);
        authorised.setEnabled(false);
        rejected.setEnabled(false);
        f.control("Label7", i).setEnabled(false);
    }
}

// Compares typed text with the first four items: item 0 ticks and locks Check6, items 1 and 2
// unlock it, item 3 clears and locks it. Text matching none leaves Check6 as it was, and Check5 is
// never touched here.
void SettingsDialog::Combo1_Change(int i) {
    trace("Combo1_Change", "Index", std::to_string(i));
    auto& f = form();
    auto& rejected = f.get<CheckBox>("Check6", i);
    const std::string& text = f.get<ComboBox>("Combo1", i).text();
    if (text == modeItem(0)) {
        rejected.setEnabled(false);
        rejected.setValue(1);
    } else if (text == modeItem(1) || text == modeItem(2)) {
        rejected.setEnabled(true);
    } else if (text == modeItem(3)) {
        rejected.setEnabled(false);
        rejected.setValue(0);
    }
}

void SettingsDialog::Check2_Click() {
    trace("Check2_Click");
    auto& f = form();
    const bool modem = f.get<CheckBox>("Check2").value() == 1;
    for (const char* name : {"Text2", "Text3", "Check3", "Label8"}) f.control(name).setEnabled(modem);
    // Unticking the modem also clears Check3, so no modem option stays set behind a disabled box.
    if (!modem) f.get<CheckBox>("Check3").setValue(0);
}

// Text4 takes a time only under Option10; Option8 and Option9 disable it.
void SettingsDialog::Option8_Click() {
    trace("Option8_Click");
    form().control("Text4").setEnabled(false);
}
void SettingsDialog::Option9_Click() {
    trace("Option9_Click");
    form().control("Text4").setEnabled(false);
}
void SettingsDialog::Option10_Click() {
    trace("Option10_Click");
    form().control("Text4").setEnabled(true);
}

void SettingsDialog::Text4_Change() {
    auto& box = form().get<TextBox>("Text4");
    // dailyTimeKept reduces the text to the part it accepts; the box is rewritten only when that
    // part differs from what is there.
    const std::string kept = dailyTimeKept(box.text());
    if (kept != box.text()) box.setText(kept);
}

void SettingsDialog::Text4_KeyPress(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    // Setting keyAscii to 0 swallows the key, so only digits, ':' and Backspace reach the box.
    if (!digit && keyAscii != ':' && keyAscii != platform::keys::Back) {
        keyAscii = 0;
        return;
    }
    // The box holds a beginning of "hh:mm", so a typed character belongs at its end (also
    // after the colon the box put in by itself).
    auto& box = form().get<TextBox>("Text4");
    // With a selection the character replaces it in place; Backspace is left to act at the caret.
    if (keyAscii != platform::keys::Back && box.selLength() == 0)
        box.setSelStart(static_cast<int>(platform::charCount(box.text())));
}

// Reverses Form_Load: takt tests Option10 before Option9 and otherwise gives 1; binTrack is 2 for
// Option1, 3 for Option2 and 0 when neither is set; v.port keeps its default when no port option
// is set.
DialogValues SettingsDialog::read() const {
    auto& f = form();
    DialogValues v;
    for (int p = 1; p <= 4; ++p)
        if (f.get<OptionButton>(portOption(p)).value()) v.port = p;
    v.takt = f.get<OptionButton>("Option10").value() ? 3 : f.get<OptionButton>("Option9").value() ? 2 : 1;
    v.time = f.get<TextBox>("Text4").text();
    v.maxDay = f.get<TextBox>("Text1").text();
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        v.modes[k] = f.get<ComboBox>("Combo1", i).text();
        v.authorised[k] = f.get<CheckBox>("Check5", i).value();
        v.rejected[k] = f.get<CheckBox>("Check6", i).value();
    }
    v.timezone = f.get<OptionButton>("Option11").value();
    v.radioClock = f.get<CheckBox>("Check1").value() == 1;
    v.binTrack = f.get<OptionButton>("Option1").value() ? 2 : f.get<OptionButton>("Option2").value() ? 3 : 0;
    v.groupcode = f.get<TextBox>("Text6").text();
    v.idnummer = f.get<TextBox>("Text5").text();
    return v;
}

void SettingsDialog::OKButton_Click() {
    // While the program ends nothing is stored: the shut-down unloads the window.
    if (ctx_.sub.shell->imProgrammende()) return;
    trace("OKButton_Click");
    auto& f = form();
    const DialogValues v = read();
    // refusalAtOk names the message and the control to focus; the dialog stays open and nothing is
    // stored.
    if (auto refusal = refusalAtOk(v)) {
        ctx_.services.messageBox.show(refusal->message, platform::Buttons::OK, platform::Icon::Critical, "");
        f.control(refusal->control).setFocus();
        return;
    }
    // Port 0 is not written; a failed write only warns, and OK goes on storing the other options.
    if (v.port != 0 &&
        !ctx_.services.settings.set(platform::kSettingsApplication, platform::kComSection, platform::kPortKey,
                                    std::to_string(v.port)))
        ctx_.services.messageBox.show("Die Schnittstelle COM " + std::to_string(v.port) +
                                          " konnte nicht gespeichert werden!",
                                      platform::Buttons::OK, platform::Icon::Exclamation, "");
    // The program may have ended while that box was open: then nothing is stored either.
    if (ctx_.sub.shell->imProgrammende()) return;
    // The opening shows a "mit Chip" terminal as recording rejected bookings; OK stores it.
    for (int i = 0; i < 8; ++i)
        if (modeCharacter(v.modes[static_cast<std::size_t>(i)]) == '1') f.get<CheckBox>("Check6", i).setValue(1);
    // optionsAfterOk merges v into the current options; the group bytes below are derived from the
    // GROUPCODE stored here.
    ctx_.sub.plant->optionen = optionsAfterOk(ctx_.sub.plant->optionen, v);
    // A new group code reaches the binary terminals' images with the next conversion, so
    // its bytes are taken at once, not only at the next plant load.
    const Gruppenbytes g = gruppenbytes(ctx_.sub.plant->optionen.GROUPCODE);
    ctx_.sub.plant->Gruppenbyte1 = g.byte1;
    ctx_.sub.plant->Gruppenbyte2 = g.byte2;
    // Set only after options and group bytes are stored, so a result of 1 means the whole store
    // happened.
    ctx_.sub.plant->EinstellungenErgebnis = 1;
    ctx_.sub.shell->ListeOben(platform::formatStamp(ctx_.clock.now()) + " KORVANT VAVEDE EINSTELLUNGEN Geändert ");
    // Unloading ends showModal in ausfuehren.
    f.unload();
}

void SettingsDialog::CancelButton_Click() {
    trace("CancelButton_Click");
    // Cancel reads no control; it resets the result and unloads.
    ctx_.sub.plant->EinstellungenErgebnis = 0;
    form().unload();
}

void SettingsDialog::Command1_Click() {
    trace("Command1_Click");
    std::string folder = ctx_.data.root().string();
    // The data folder gets a trailing '/' when it lacks one, so "/data" becomes "/data/" and an
    // empty root becomes "/", before the help file name is appended to the command line.
    if (folder.empty() || folder.back() != '/') folder += '/';
    ctx_.services.starter.start("hh.exe -N-iIDH_Anfang  " + folder + "KORVANTADRESS HILFE.chm");
}

} // namespace korvant::plant
