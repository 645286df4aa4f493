/*
 * Runs the KartenOption window for one binary card. The constructor wires Load and both buttons;
 * zeigen unloads a window that is still loaded, so showModal loads it again and Form_Load rereads
 * the public variables the caller has just set. Form_Load resets Ergebnis and Zeitzonen first, so
 * only an accepted OK leaves kOk. Until the entry is complete, OKButton_Click keeps the window
 * open with a hint in Label2.
 */
#include "cards/card_option_dialog.h"

#include "plant/b2d_file.h"

namespace korvant::cards {

namespace {

const char* const kZonen[] = {"Check1", "Check2", "Check3"};

} // namespace

CardOptionDialog::CardOptionDialog(program::Context& ctx) : ctx_(ctx) {
    auto& d = dialog();
    d.Load = [this] { Form_Load(); };
    d.get<platform::CommandButton>("OKButton").Click = [this] { OKButton_Click(); };
    d.get<platform::CommandButton>("CancelButton").Click = [this] { CancelButton_Click(); };
}

platform::Form& CardOptionDialog::dialog() const { return ctx_.windows["KartenOption"]; }

void CardOptionDialog::zeigen() {
    auto& d = dialog();
    if (d.loaded()) d.unload();
    d.showModal();
}

void CardOptionDialog::Form_Load() {
    auto& d = dialog();
    // Whatever closes the window but OK counts as Abbrechen; no zones of an earlier use remain.
    Ergebnis = kAbbrechen;
    Zeitzonen = "000";
    for (const char* zone : kZonen) d.get<platform::CheckBox>(zone).setValue(0);
    const bool andereSpur = AndereSpur == 1;
    for (const char* name : {"OKButton", "Text1", "Frame1", "Frame2", "Label1", "Label3", "Check1", "Check2", "Check3"})
        d.control(name).setEnabled(!andereSpur);
    d.control("Label2").setCaption(andereSpur ? "An diese Anlage wird die andere Spur eingesetzt! " : "Bereit");
    d.control("Label3").setCaption("Karte:" + KartenNr + "\r\nSpur " + KartenSpur);
    auto& name = d.get<platform::TextBox>("Text1");
    if (KartenName == plant::kFreieKarte) {
        name.setText(plant::kFreieKarte);
        NameNeu = 1;
    } else {
        name.setText(KartenName);
        // An empty name counts as new, like the free-card text, so OK then needs a typed name.
        NameNeu = KartenName.empty() ? 1 : 0;
    }
    name.selectAll();
    NameAlt = name.text();
}

void CardOptionDialog::OKButton_Click() {
    auto& d = dialog();
    const std::string name = d.get<platform::TextBox>("Text1").text();
    if (NameNeu == 1 && name == NameAlt) {
        d.control("Label2").setCaption("Name eingeben oder abbrechen");
        return;
    }
    std::string zonen;
    // Check1 to Check3 give the digits in order, so zones 1 and 3 ticked make "101"; the value is
    // stored even when OK is refused.
    for (const char* zone : kZonen) zonen += d.get<platform::CheckBox>(zone).value() == 1 ? '1' : '0';
    Zeitzonen = zonen;
    if (zonen == "000") {
        d.control("Label2").setCaption("Zeitzonen eingeben oder abbrechen");
        return;
    }
    KartenName = name;
    Ergebnis = kOk;
    d.unload();
}

void CardOptionDialog::CancelButton_Click() {
    Ergebnis = kAbbrechen;
    dialog().unload();
}

} // namespace korvant::cards
