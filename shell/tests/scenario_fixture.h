#pragma once
// The whole program against the module simulator on virtual time: terminals 1 and 2 keep
// single decimal cards on track 2 in 8-byte records.
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvant::shell::testing {

inline constexpr const char* kScenarioPin = "123456";

struct ShellScenario : ::testing::Test, program::testing::ProgramFixture, program::testing::WholeProgram {
    sim::Installation module{loop, program::testing::simulatedModule("33000000", kScenarioPin)};

    ShellScenario() : WholeProgram(ctx) {
        module.attach(line.farEnd());
        program::testing::writePlant(
            data, "33000000",
            {{"Eingang.S2D", program::testing::blankTerminalImage(0, 0x11, 0x01, 8, 0, kScenarioPin)},
             {"Lager.S2D", program::testing::blankTerminalImage(1, 0x11, 0x01, 8, 0, kScenarioPin)}});
        program::testing::answerPinPrompts(modal, kScenarioPin);
        // Nobody is stored yet, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    ~ShellScenario() override { module.detach(); }

    bool runUntil(const std::function<bool()>& done, platform::Millis limit) { return advanceUntil(done, limit, 10); }

    // Started, the module identified and the operator logged in.
    void startAndLogIn() {
        Form1().load();
        ASSERT_TRUE(runUntil([&] { return verbindung.Modulbereit; }, 10'000));
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
    }

    void showPage(int page) { Form1().get<platform::TabStrip>("SSTab1").setTab(page); }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    platform::FlexGrid& grid(const char* name) { return Form1().get<platform::FlexGrid>(name); }
    std::vector<std::string> fileLines(const char* name) {
        return data.readLines(name).value_or(std::vector<std::string>{});
    }
};

} // namespace korvant::shell::testing
