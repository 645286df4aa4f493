#pragma once
// The switching times on the program's surroundings (virtual time, service doubles, a fresh
// data folder, stand-ins for the other subsystems). The operator's side: marks in the plant
// view, keys typed into the boxes, clicks on the buttons and the grid, answers to the boxes.
#include "program/testing/program_fixture.h"
#include "schedule/schedule.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace korvant::schedule::testing {

inline const std::array<std::string, 9> kTagesnamen = {"Jeden     ", "Montag    ", "Dienstag  ",
                                                       "Mittwoch  ", "Donnerstag", "Freitag   ",
                                                       "Samstag   ", "Sonntag   ", "Datum     "};

// What the start-up leaves for the switching times: the day list, the terminal names, four
// terminals, the page "Zeiten" in front.
inline void wieNachDemStart(program::testing::ProgramFixture& fx) {
    fx.shell.Tagesnamen = kTagesnamen;
    auto& combo = fx.Form1().get<platform::ComboBox>("Combo1");
    combo.clear();
    for (const auto& t : kTagesnamen) combo.addItem(t);
    combo.setText(kTagesnamen[0]);
    for (int t = 0; t < 8; ++t) fx.Form1().control("Label6", t).setCaption("Tor " + std::to_string(t + 1));
    fx.plant.optionen.Betriebsart = "11110000";
    fx.Form1().get<platform::TabStrip>("SSTab1").setTab(2);
}

// The operator's side on the program's surroundings: marks in the plant view, keys typed
// into the boxes, clicks on the buttons and the grid, the boxes' answers, and what the list
// and its file hold.
struct Bedienung {
    program::testing::ProgramFixture& fx;

    platform::Form& form() { return fx.Form1(); }
    platform::FlexGrid& grid() { return form().get<platform::FlexGrid>("MSFlexGrid3"); }
    platform::TextBox& box(const char* name) { return form().get<platform::TextBox>(name); }
    platform::ScriptedMessageBox& boxes() { return fx.doubles.messages; }

    // Marks exactly these terminals (1 to 8) in the plant view.
    void markieren(std::initializer_list<int> terminals) {
        fx.shell.marks.fill(false);
        for (int t : terminals) fx.shell.marks[static_cast<std::size_t>(t - 1)] = true;
    }
    // Keys into a box as the operator types them: a character, or Delete / Backspace.
    void tippen(const char* name, const std::string& keys) {
        auto& b = box(name);
        for (char c : keys) {
            if (c == '\x7f') b.operatorKey(platform::keys::Delete, 0, 0);
            else if (c == '\b') b.operatorKey(platform::keys::Back, 0, platform::keys::Back);
            else b.operatorKey(c, 0, static_cast<unsigned char>(c));
        }
    }
    void tag(int index) { form().get<platform::ComboBox>("Combo1").setListIndex(index); }
    void funktion(int option) { form().get<platform::OptionButton>("Option" + std::to_string(option)).operatorClick(); }
    void zone(int k, bool an) { form().get<platform::CheckBox>("Check" + std::to_string(k)).setValue(an ? 1 : 0); }
    void klick(const char* button) { form().control(button).operatorClick(); }

    // One entry as the operator makes it: the time typed after Delete, the day, the function.
    void eintragen(const std::string& zeit, int tagIndex, int option = 1, std::initializer_list<int> zonen = {}) {
        tippen("Text4", "\x7f" + zeit);
        tag(tagIndex);
        funktion(option);
        for (int k = 1; k <= 3; ++k) zone(k, false);
        for (int k : zonen) zone(k, true);
        klick("Command5");
    }

    std::string zeitenDat() const { return fx.data.readBytes("Zeiten.dat").value_or("<keine Datei>"); }
    void zeitenDatSchreiben(const std::vector<std::string>& zeilen) { fx.data.rewriteLines("Zeiten.dat", zeilen); }
    // The data rows of the list, columns 0 to 7 joined by "|".
    std::vector<std::string> zeilen() {
        std::vector<std::string> out;
        for (int r = 1; r < grid().rows(); ++r) {
            std::string z;
            for (int c = 0; c < 8; ++c) z += (c ? "|" : "") + grid().textMatrix(r, c);
            out.push_back(z);
        }
        return out;
    }
    std::string panel(int i) { return form().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    std::string label5() { return form().control("Label5").caption(); }
    bool timerOn(const char* name) { return form().get<platform::Timer>(name).enabled(); }
};

struct ScheduleFixture : program::testing::ProgramFixture, Bedienung {
    Schedule zeiten{ctx};

    ScheduleFixture() : Bedienung{static_cast<program::testing::ProgramFixture&>(*this)} {
        ctx.sub.schedule = &zeiten;
        wieNachDemStart(*this);
    }
};

} // namespace korvant::schedule::testing
