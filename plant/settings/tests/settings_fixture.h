#pragma once
// The main window with the settings side of the plant wired onto it, the other subsystems as
// stand-ins, the settings list filled as the start-up fills it and page 1 showing.
#include "plant/settings/settings_parts.h"
#include "program/testing/program_fixture.h"
#include "resources/strings.h"

#include <string>

namespace korvant::plant::testing {

struct SettingsFixture : program::testing::ProgramFixture {
    SettingsParts parts{ctx};

    SettingsFixture() {
        resources::setLanguage(resources::Language::German);
        auto& list = Form1().get<platform::ListBox>("List2");
        for (int id = 122; id <= 139; ++id) list.addItem(resources::loadString(id));
        list.addItem("Karteneinträge Max gesamt");
        Form1().get<platform::TabStrip>("SSTab1").setTab(1);
    }

    Image& image(int t) { return plant.Speicherabbild[static_cast<std::size_t>(t)]; }
    // A loaded image of zeros with its address byte, and the terminal's mode.
    Image& load(int t, char mode) {
        Image& im = image(t);
        for (int i = 0; i < kImageBytes; ++i) im.set(i, 0);
        im.set(8, '0' + t);
        im.set(2047, 255);
        plant.optionen.Betriebsart[static_cast<std::size_t>(t)] = mode;
        plant.Terminalabbild[static_cast<std::size_t>(t)] = im;
        return im;
    }
    void absent(int t, char mode = '0') {
        image(t).clear();
        plant.optionen.Betriebsart[static_cast<std::size_t>(t)] = mode;
    }
    void mark(int t, bool on = true) { shell.marks[static_cast<std::size_t>(t)] = on; }

    void selectRow(int r) {
        auto& list = Form1().get<platform::ListBox>("List2");
        if (list.listIndex() == r)
            parts.page.List2_Click();
        else
            list.setListIndex(r);
    }
    platform::Label& cell(int t) { return Form1().get<platform::Label>("Label11", t); }
    std::string cellText(int t) { return cell(t).caption(); }
    platform::ComboBox& combo() { return Form1().get<platform::ComboBox>("Combo2"); }
    platform::TextBox& number() { return Form1().get<platform::TextBox>("Eingabe2"); }
    platform::TextBox& nameBox() { return Form1().get<platform::TextBox>("Eingabe"); }
    platform::CommandButton& apply() { return Form1().get<platform::CommandButton>("Command9"); }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }

    // A key on a control as the operator presses it: key-down code, then the character.
    static void key(platform::Control& c, int keyCode, int character = 0) { c.operatorKey(keyCode, 0, character); }
    static void type(platform::Control& c, const std::string& ascii) {
        for (char ch : ascii) {
            const int code = static_cast<unsigned char>(ch);
            c.operatorKey(code >= 'a' && code <= 'z' ? code - 32 : code, 0, code);
        }
    }
    static void enter(platform::Control& c) { c.operatorKey(platform::keys::Return, 0, platform::keys::Return); }
    // Replaces a text box's text as typing over a full selection would.
    static void retype(platform::TextBox& box, const std::string& ascii) {
        box.setText("");
        type(box, ascii);
    }
};

} // namespace korvant::plant::testing
