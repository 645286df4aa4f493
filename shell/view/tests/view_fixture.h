/*
 * Builds on ProgramFixture, adding the real Tabs and PlantView over the shared ctx, and starts
 * from plant "33240103", Modulbereit true, a maximised window, all eight icons enabled and
 * captions "Tür1".."Tür8". Helpers read the plant view back as eight-character strings, with a
 * digit for a set terminal and "-" otherwise. ViewFixture joins it with the gtest base; a test
 * needing several fresh programs constructs ViewProgram directly.
 */
#pragma once
// The program's surroundings with the real page handling and plant view in place, a plant
// of known terminals and a logged-in, maximised window with the module identified.
#include "program/testing/program_fixture.h"
#include "shell/view/plant_icons.h"
#include "shell/view/plant_view.h"
#include "shell/view/tabs.h"

#include <gtest/gtest.h>

#include <string>

namespace korvant::shell::testing {

// Maps a terminal's mode digit to its tooltip text; "0" and any other character give "".
inline const char* typeText(char mode) {
    switch (mode) {
    case '1': return "Gruppenkarten Dezimal mit Chip";
    case '2': return "Gruppenkarten Dezimal ohne Chip";
    case '3': return "Einzelkarten Dezimal";
    case '4': return "Einzelkarten Binär";
    default: return "";
    }
}

struct ViewProgram : program::testing::ProgramFixture {
    Tabs tabs{ctx};
    PlantView view{ctx};
    platform::ScriptedMessageBox& messages = doubles.messages;

    explicit ViewProgram(const std::string& betriebsart = "33240103") {
        setPlant(betriebsart);
        link.Modulbereit = true;
        Form1().setWindowState(platform::WindowState::Maximised);
        for (int t = 0; t < 8; ++t) {
            icon(t).setEnabled(true);
            Form1().control("Label6", t).setCaption("Tür" + std::to_string(t + 1));
        }
    }
    void setPlant(const std::string& betriebsart) {
        plant.optionen.Betriebsart = betriebsart;
        // Writes the mode string and each terminal's tooltip; the string must have at least eight
        // characters, since each is read with operator[].
        for (int t = 0; t < 8; ++t) icon(t).setToolTip(typeText(betriebsart[static_cast<std::size_t>(t)]));
    }
    platform::PictureBox& icon(int t) { return plantview::icon(Form1(), t); }
    platform::TabStrip& strip(const char* name) { return Form1().get<platform::TabStrip>(name); }
    std::string mask() { return plantview::markMask(Form1()); }
    std::string enabledIcons() {
        std::string s;
        // Terminal 4 disabled gives "123-5678".
        for (int t = 0; t < 8; ++t) s += icon(t).enabled() ? static_cast<char>('1' + t) : '-';
        return s;
    }
    void mark(std::initializer_list<int> terminals) {
        for (int t : terminals) plantview::setMark(icon(t), true);
    }
    std::string panel(int n) { return Form1().get<platform::StatusBar>("StatusBar1").panel(n).text; }
    bool shown(const char* control) { return Form1().control(control).visible(); }
};

struct ViewFixture : ::testing::Test, ViewProgram {};

} // namespace korvant::shell::testing
