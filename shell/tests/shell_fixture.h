/*
 * Builds the shared test surroundings with a real Shell over the program context and registers it
 * as the context's shell, so handlers that reach the shell through the context find this instance.
 * The helpers read the data store and tick check boxes.
 */
#pragma once
// The program's surroundings with the real shell in place.
#include "program/testing/program_fixture.h"
#include "shell/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvant::shell::testing {

struct ShellFixture : ::testing::Test, program::testing::ProgramFixture {
    Shell sh{ctx};
    platform::ScriptedMessageBox& boxes = doubles.messages;

    ShellFixture() { ctx.sub.shell = &sh; }

    std::string pp() const { return Programmpfad(data); }
    std::vector<std::string> logZeilen() const { return data.readLines("LogDatei.dat").value_or(std::vector<std::string>{}); }
    std::string inhalt(const std::string& name) const { return data.readBytes(name).value_or("<fehlt>"); }
    platform::ListBox& list1() { return Form1().get<platform::ListBox>("List1"); }
    void ankreuzen(std::initializer_list<const char*> boxen) {
        for (const char* b : boxen) Form1().get<platform::CheckBox>(b).setValue(1);
    }
    // The tag "TRUE" together with a maximised window is the pair these tests treat as logged in.
    void angemeldet() {
        Form1().setTag("TRUE");
        Form1().setWindowState(platform::WindowState::Maximised);
    }
};

} // namespace korvant::shell::testing
