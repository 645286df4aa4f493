/*
 * Drives the dialog Gruppenbdlg for both group paths. Form_Load resets every control, then lays
 * out the binary or the decimal form as Werte.BinaerKarten says. The click and change handlers
 * keep the zone boxes, the Option1/Option2 choice, the track options and the OK button consistent.
 * The caller sets BinaerKarten, the track lengths and the Sperrliste flags in Werte before showing
 * the window. OKButton_Click copies the controls into Werte with Ergebnis 1 and hides the window;
 * CancelButton_Click sets Ergebnis 2 and unloads it.
 */
#include "cards/authorisation/group_dialog.h"

#include "cards/authorisation/authorisation_view.h"
#include "cards/authorisation/group_rules.h"
#include "cards/bar_free_box.h"
#include "plant/b2d_file.h"
#include "platform/text/vbstring.h"

namespace korvant::cards {
namespace {

using platform::CheckBox;
using platform::ComboBox;
using platform::OptionButton;
using platform::TextBox;

constexpr int kTerminals = 8;
constexpr const char* kBinaryCaption = "Gruppen Berechtigung (Binäre Karten)";
constexpr const char* kDecimalCaption = "Gruppenberechtigung (Dezimal)";

// "0000" to "4095", made once: the dialog fills two lists with them every time it opens.
const std::vector<std::string>& cardNumbers() {
    // The static list is built once, on the first call; later calls return the same list.
    static const std::vector<std::string> numbers = [] {
        std::vector<std::string> n;
        n.reserve(kBinaryCards);
        for (int i = 0; i < kBinaryCards; ++i) n.push_back(cardNumberText(i));
        return n;
    }();
    return numbers;
}

} // namespace

GroupDialog::GroupDialog(program::Context& ctx) : ctx_(ctx) {
    auto& f = form();
    f.Load = [this] { Form_Load(); };
    for (const char* zone : {"Check1", "Check2", "Check3"}) f.control(zone).Click = [this] { CheckZone_Click(); };
    f.control("Check4").Click = [this] { Check4_Click(); };
    f.control("Check5").Click = [this] { Check5_Click(); };
    f.control("Check6").Click = [this] { Check6_Click(); };
    f.control("Option1").Click = [this] { Option1_Click(); };
    f.control("Option2").Click = [this] { Option2_Click(); };
    f.control("Option3").Click = [this] { Option3_Click(); };
    f.control("Option4").Click = [this] { Option4_Click(); };
    f.control("Text1").Change = [this] { Text1_Change(); };
    f.control("Text1").KeyPress = [this](int& k) { Text1_KeyPress(k); };
    f.control("Text1").takeKeys({platform::keys::Escape});
    f.control("OKButton").Click = [this] { OKButton_Click(); };
    f.control("CancelButton").Click = [this] { CancelButton_Click(); };
}

// The window is looked up by name on every call; no reference is kept.
platform::Form& GroupDialog::form() const { return ctx_.windows["Gruppenbdlg"]; }

bool GroupDialog::ticked(const char* box) const { return form().get<CheckBox>(box).value() == 1; }

bool GroupDialog::selected(const char* option) const { return form().get<OptionButton>(option).value(); }

int GroupDialog::selectedTrack() const { return selected("Option3") ? 2 : selected("Option4") ? 3 : 0; }

void GroupDialog::Form_Load() {
    freshControls();
    if (Werte.BinaerKarten) binaryLoad();
    else decimalLoad();
    auto& f = form();
    // freshControls has just cleared Check5 and Check6, so both combos start disabled. Option1
    // starts disabled and Option2 selected, so Berechtigung stays 0 until a zone is ticked.
    f.control("Combo2").setEnabled(ticked("Check6"));
    f.control("Combo3").setEnabled(ticked("Check5"));
    f.control("Option1").setEnabled(false);
    f.control("Option2").setEnabled(true);
    f.get<OptionButton>("Option2").setValue(true);
}

// A window loaded afresh: nothing ticked, nothing selected, lists empty, everything usable.
void GroupDialog::freshControls() {
    auto& f = form();
    for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6"})
        f.get<CheckBox>(box).setValue(0);
    for (const char* option : {"Option1", "Option2", "Option3", "Option4"}) {
        f.get<OptionButton>(option).setValue(false);
        f.control(option).setEnabled(true);
    }
    for (const char* combo : {"Combo1", "Combo2", "Combo3"}) {
        f.get<ComboBox>(combo).clear();
        f.get<ComboBox>(combo).setText("");
    }
    auto& text1 = f.get<TextBox>("Text1");
    text1.setMaxLength(0);
    text1.setText("");
    auto& ok = f.get<platform::CommandButton>("OKButton");
    ok.setEnabled(true);
    ok.isDefault = true;
}

void GroupDialog::decimalLoad() {
    auto& f = form();
    f.setCaption(kDecimalCaption);
    auto& frame3 = f.control("Frame3");
    auto& frame7 = f.control("Frame7");
    // Frame7 takes Frame3's position and size, so the decimal controls appear where the binary
    // ones were.
    frame7.move(frame3.left(), frame3.top(), frame3.width(), frame3.height());
    frame7.setVisible(true);
    frame3.setVisible(false);
    f.get<ComboBox>("Combo3").setText("");
    Werte.Kartennummer.clear();
    f.get<TextBox>("Text1").setText(Werte.Kartennummer);
    f.get<OptionButton>("Option3").setValue(true);
    auto& label1 = f.control("Label1");
    label1.setCaption("");
    auto& text1 = f.get<TextBox>("Text1");
    // Track 2 is preferred. When only track 3 has a length, Option4 is selected and Option3
    // disabled. The chosen length becomes Text1's limit.
    if (Werte.LaengeSpur2 > 0) {
        text1.setMaxLength(Werte.LaengeSpur2);
    } else if (Werte.LaengeSpur3 > 0) {
        f.get<OptionButton>("Option4").setValue(true);
        f.control("Option3").setEnabled(false);
        text1.setMaxLength(Werte.LaengeSpur3);
    } else {
        // No authorisation list on either track: Enter no longer presses OK.
        f.get<platform::CommandButton>("OKButton").isDefault = false;
    }
    // The marked terminals of types 1 and 2 are listed one per line.
    std::string names;
    for (int t = 0; t < kTerminals; ++t) {
        const char type = ctx_.sub.plant->betriebsart(t);
        if (ctx_.sub.shell->markiert(t) && (type == '1' || type == '2'))
            names += ctx_.Form1().get<platform::Label>("Label6", t).caption() + "\r\n";
    }
    label1.setCaption(names);
}

void GroupDialog::binaryLoad() {
    auto& f = form();
    f.setCaption(kBinaryCaption);
    f.control("Frame3").setVisible(true);
    f.control("Frame7").setVisible(false);
    auto& von = f.get<ComboBox>("Combo1");
    auto& bis = f.get<ComboBox>("Combo2");
    auto& name = f.get<ComboBox>("Combo3");
    const auto& names = ctx_.sub.plant->Namensliste;
    const auto& numbers = cardNumbers();
    for (int n = 0; n < kBinaryCards; ++n) {
        von.addItem(numbers[static_cast<std::size_t>(n)]);
        bis.addItem(numbers[static_cast<std::size_t>(n)]);
        const std::string& holder = names[static_cast<std::size_t>(n)];
        // Only cards with a holder go into the name list, one entry per card, so a name held by
        // several cards appears several times. The free-card text is added last and is the
        // default.
        if (!plant::kartennummerFrei(holder)) name.addItem(holder);
    }
    von.setText("0001");
    bis.setText("4095");
    name.setText(plant::kFreieKarte);
    name.addItem(plant::kFreieKarte);
    std::string terminals;
    for (int t = 0; t < kTerminals; ++t)
        if (ctx_.sub.plant->betriebsart(t) == '4' && ctx_.sub.shell->markiert(t))
            terminals += ctx_.Form1().get<platform::Label>("Label6", t).caption() + "\r\n";
    f.control("Label1").setCaption(terminals);
}

// okByLengthRule may return no value; then the OK button keeps its current state.
void GroupDialog::lengthRule() {
    const auto enabled = okByLengthRule(selected("Option1"), selectedTrack(), {Werte.LaengeSpur2, Werte.SperrlisteSpur2},
                                        {Werte.LaengeSpur3, Werte.SperrlisteSpur3},
                                        platform::charCount(form().get<TextBox>("Text1").text()));
    if (enabled) form().control("OKButton").setEnabled(*enabled);
}

void GroupDialog::CheckZone_Click() {
    auto& f = form();
    // Any ticked zone selects and enables Option1 and disables Option2; with no zone ticked it is
    // the other way round.
    const bool any = ticked("Check1") || ticked("Check2") || ticked("Check3");
    const char* on = any ? "Option1" : "Option2";
    const char* off = any ? "Option2" : "Option1";
    f.get<OptionButton>(on).setValue(true);
    f.control(on).setEnabled(true);
    f.control(off).setEnabled(false);
}

void GroupDialog::Check4_Click() {
    const int v = ticked("Check4") ? 1 : 0;
    for (const char* zone : {"Check1", "Check2", "Check3"}) form().get<CheckBox>(zone).setValue(v);
}

void GroupDialog::Check5_Click() { form().control("Combo3").setEnabled(ticked("Check5")); }

void GroupDialog::Check6_Click() { form().control("Combo2").setEnabled(ticked("Check6")); }

void GroupDialog::Option1_Click() { lengthRule(); }

void GroupDialog::Option2_Click() {
    const int track = selectedTrack();
    // Disables OK when the selected track's Sperrliste flag is false; this handler never enables
    // it again.
    if ((track == 2 && !Werte.SperrlisteSpur2) || (track == 3 && !Werte.SperrlisteSpur3))
        form().control("OKButton").setEnabled(false);
}

// A length of 0 leaves both the limit and the text alone. A shorter limit cuts text already typed:
// limit 6 turns "12345678" into "123456". lengthRule then sets OK for the new track.
void GroupDialog::trackChosen(int laenge) {
    if (laenge > 0) {
        auto& text1 = form().get<TextBox>("Text1");
        text1.setMaxLength(laenge);
        if (static_cast<int>(platform::charCount(text1.text())) > laenge)
            text1.setText(platform::left(text1.text(), static_cast<std::size_t>(laenge)));
    }
    lengthRule();
}

void GroupDialog::Option3_Click() { trackChosen(Werte.LaengeSpur2); }

void GroupDialog::Option4_Click() { trackChosen(Werte.LaengeSpur3); }

void GroupDialog::Text1_Change() {
    // Pasted text passes the key filter; its bars would go into the card list row.
    if (balkenEntfernt(form().get<TextBox>("Text1"))) return;
    lengthRule();
}

void GroupDialog::Text1_KeyPress(int& keyAscii) {
    // Setting keyAscii to 0 discards the key.
    if (!cardNumberKeyKept(keyAscii)) keyAscii = 0;
}

void GroupDialog::OKButton_Click() {
    auto& f = form();
    if (Werte.BinaerKarten) {
        Werte.KarteVon = f.get<ComboBox>("Combo1").text();
        Werte.KarteBis = f.get<ComboBox>("Combo2").text();
    } else {
        Werte.Kartennummer = f.get<TextBox>("Text1").text();
    }
    // Berechtigung keeps its earlier value when neither option is selected.
    if (selected("Option2")) Werte.Berechtigung = 0;
    if (selected("Option1")) Werte.Berechtigung = 1;
    Werte.Zeitzonen.clear();
    // Zeitzonen gets one character per zone box, in order: Check1 and Check3 ticked give "101",
    // which zoneWanted in the bit setter reads character by character.
    for (const char* zone : {"Check1", "Check2", "Check3"}) Werte.Zeitzonen += ticked(zone) ? "1" : "0";
    Werte.NamenUebernehmen = f.get<CheckBox>("Check5").value();
    Werte.KartenName = f.get<ComboBox>("Combo3").text();
    Werte.Ergebnis = 1;
    // Hiding instead of unloading leaves Check6 and the track options readable by
    // GroupAuthorisation after the modal call returns.
    f.hide();
}

void GroupDialog::CancelButton_Click() {
    Werte.Ergebnis = 2;
    form().unload();
}

} // namespace korvant::cards
