// The diagnostics window and the about box.
#include "program/testing/program_fixture.h"
#include "shell/view/about_box.h"
#include "shell/view/diagnostics.h"

#include <gtest/gtest.h>

using namespace korvant;

namespace {

// Combines a gtest test with ProgramFixture, which supplies ctx, windows, doubles and modal. The
// about box is built with version {2, 4, 17}, which it must show as "Version 2.4.17".
struct Windows : ::testing::Test, program::testing::ProgramFixture {
    shell::Diagnostics diagnostics{ctx};
    shell::AboutBox about{ctx, {2, 4, 17}};
    // Looked up by name on each call, so every test reaches the same form.
    platform::Form& Diagnose() { return windows["Diagnose"]; }
    platform::ListBox& list() { return Diagnose().get<platform::ListBox>("List1"); }
};

} // namespace

// Showing the window ticks the first three boxes and leaves Check4 clear.
TEST_F(Windows, DiagnoseOpensWithThreeBoxesTicked) {
    Diagnose().show();
    EXPECT_EQ(Diagnose().get<platform::CheckBox>("Check1").value(), 1);
    EXPECT_EQ(Diagnose().get<platform::CheckBox>("Check2").value(), 1);
    EXPECT_EQ(Diagnose().get<platform::CheckBox>("Check3").value(), 1);
    EXPECT_EQ(Diagnose().get<platform::CheckBox>("Check4").value(), 0);
}

// A 5000-high window leaves a 3500-high list, and a 1000-high window gives 0 rather than a
// negative height. While the window is minimised, a resize leaves the list at 3500.
TEST_F(Windows, DiagnoseKeepsItsListAboveTheBoxesAndSurvivesASmallWindow) {
    Diagnose().show();
    Diagnose().resizeTo(6000, 5000);
    EXPECT_EQ(list().height(), 3500);
    Diagnose().resizeTo(6000, 1000);
    EXPECT_EQ(list().height(), 0);
    Diagnose().resizeTo(6000, 5000);
    Diagnose().setWindowState(platform::WindowState::Minimised);
    Diagnose().resizeTo(6000, 2000);
    EXPECT_EQ(list().height(), 3500);
}

// Command2 prints each list line in order and then ends the document. Command1 empties the list.
TEST_F(Windows, DiagnosePrintsEveryLineAndClears) {
    Diagnose().show();
    for (const char* l : {"eins", "zwei", "drei"}) list().addItem(l);
    Diagnose().get<platform::CommandButton>("Command2").press();
    EXPECT_EQ(doubles.printer.texts(), (std::vector<std::string>{"eins", "zwei", "drei"}));
    EXPECT_EQ(doubles.printer.log().back(), "endDoc");
    Diagnose().get<platform::CommandButton>("Command1").press();
    EXPECT_EQ(list().listCount(), 0);
}

// The printer's own error text follows "Drucken nicht möglich" on a second line.
TEST_F(Windows, ARefusedDiagnosePrintoutIsReported) {
    Diagnose().show();
    list().addItem("eins");
    doubles.printer.failNext("Papier fehlt");
    doubles.messages.expect("Drucken nicht möglich\r\nPapier fehlt", platform::Answer::OK);
    Diagnose().get<platform::CommandButton>("Command2").press();
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

// Unloading the window clears the Monitor menu check that was set before it opened.
TEST_F(Windows, ClosingDiagnoseUnchecksTheMonitorEntry) {
    Form1().get<platform::Menu>("Monitor").setChecked(true);
    Diagnose().show();
    Diagnose().unload();
    EXPECT_FALSE(Form1().get<platform::Menu>("Monitor").checked());
}

// The scripted response presses cmdSysInfo and then cmdOK inside the modal loop. The expected
// message must appear with an OK button only, the box must be hidden afterwards, and the modal
// double must have given up on nothing.
TEST_F(Windows, TheAboutBoxShowsTitleAndVersionAndHasNoSystemInformation) {
    auto& box = windows["frmAbout"];
    modal.respond("frmAbout", [](platform::Form& f) {
        f.get<platform::CommandButton>("cmdSysInfo").press();
        f.get<platform::CommandButton>("cmdOK").press();
    });
    doubles.messages.expect("Systeminformationen sind momentan nicht verfügbar", platform::Answer::OK);
    box.showModal();
    EXPECT_EQ(box.caption(), "Info zu KORVANT VAVEDE");
    EXPECT_EQ(box.control("lblTitle").caption(), "KORVANT VAVEDE");
    EXPECT_EQ(box.control("lblVersion").caption(), "Version 2.4.17");
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(doubles.messages.shown().back().buttons, platform::Buttons::OK);
    EXPECT_FALSE(box.visible());
    EXPECT_TRUE(modal.gaveUp.empty());
}
