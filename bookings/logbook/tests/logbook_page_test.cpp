// The "Logbuch" page and the small page buttons: the views, clearing the event list after
// the question, the monitor box, "Abbrechen" of the terminal settings page, the conversion
// test button and clearing the byte monitor.
#include "bookings/logbook/logbook_page.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

namespace korvant::bookings {
namespace {

using platform::Answer;

// The fixture gives `ctx`, `Form1`, `doubles` and the recording shell, link and cardimage parts.
// `page` is built on `ctx`, so its constructor wires Form1's controls before each test body runs.
struct Logbook : ::testing::Test, program::testing::ProgramFixture {
    LogbookPage page{ctx};

    platform::ListBox& list(const char* name) { return Form1().get<platform::ListBox>(name); }
    // Shows which of List1, List5 and MSFlexGrid5 are visible as "X" or "-". For example, "-X-"
    // means only List5 is shown.
    std::string views() {
        std::string s;
        for (const char* v : {"List1", "List5", "MSFlexGrid5"}) s += Form1().control(v).visible() ? "X" : "-";
        return s;
    }
    // Fails unless every message box that was expected has been shown.
    void done() { EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report(); }
};

TEST_F(Logbook, EachViewTabShowsItsViewAndTheUsersTabRefillsTheGridEveryTime) {
    auto& strip = Form1().get<platform::TabStrip>("SSTab3");
    struct Case {
        int tab;
        const char* views;
        int refills;
    };
    // Each case gives the tab chosen, the views expected and the total number of
    // `BenutzerListeLaden` calls so far. The count rises by one each time tab 2 is chosen, so it
    // reaches 2 by the fourth case.
    const Case cases[] = {{1, "-X-", 0}, {2, "--X", 1}, {0, "X--", 1}, {2, "--X", 2}, {1, "-X-", 2}};
    for (const Case& c : cases) {
        strip.operatorSelectTab(c.tab);
        EXPECT_EQ(views(), c.views) << c.tab;
        EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "BenutzerListeLaden"), c.refills) << c.tab;
    }
    // The users tab chosen, and its click raised once more on it: each refills.
    strip.setTab(2);
    // `setTab` raised one refill and the direct call raised another, so the count goes from 2 to
    // 4.
    page.SSTab3_Click();
    EXPECT_EQ(std::count(shell.calls.begin(), shell.calls.end(), "BenutzerListeLaden"), 4);
    EXPECT_TRUE(shell.trace.empty()); // the view change leaves no trace line
}

TEST_F(Logbook, ClearingTheEventListAsksFirst) {
    for (const char* l : {"a", "b", "c"}) list("List1").addItem(l);
    // The first answer is No, so the list keeps its 3 lines; the second answer, Yes, empties it.
    doubles.messages.expect("Soll das Logbuch wirklich gelöscht werden?", Answer::No);
    Form1().control("Command23").operatorClick();
    EXPECT_EQ(list("List1").listCount(), 3);
    doubles.messages.expect("Soll das Logbuch wirklich gelöscht werden?", Answer::Yes);
    Form1().control("Command23").operatorClick();
    EXPECT_EQ(list("List1").listCount(), 0);
    done();
    ASSERT_EQ(doubles.messages.shown().size(), 2u);
    EXPECT_EQ(doubles.messages.shown()[0].buttons, platform::Buttons::YesNo);
    EXPECT_EQ(doubles.messages.shown()[0].icon, platform::Icon::Question);
    // The shown box carries this title although the page passes an empty one.
    EXPECT_EQ(doubles.messages.shown()[0].title, "KORVANT VAVEDE");
    EXPECT_EQ(shell.trace, (std::vector<std::string>{"Command23_Click", "Command23_Click"}));
    EXPECT_FALSE(data.exists("LogDatei.dat")); // the log files are not touched
}

TEST_F(Logbook, TheMonitorBoxSwitchesTheMenuMarkAndTheMonitorFields) {
    auto& box = Form1().get<platform::CheckBox>("Check10");
    // The values 1, 0, 2, 1 show that only 1 switches on, and that 2 switches off like 0.
    for (int value : {1, 0, 2, 1}) {
        box.setValue(value);
        const bool on = value == 1;
        EXPECT_EQ(Form1().get<platform::Menu>("Monitor").checked(), on) << value;
        EXPECT_EQ(Form1().control("Text1").enabled(), on) << value;
        EXPECT_EQ(Form1().control("Text2").enabled(), on) << value;
    }
    EXPECT_TRUE(shell.trace.empty());
}

TEST_F(Logbook, AbbrechenGivesTheSettingsPageBack) {
    // Before each click, the tab, the buttons and the pointer are put in the opposite state, so
    // the checks show what the click restores.
    for (bool ready : {false, true}) {
        link.Modulbereit = ready;
        link.calls.clear();
        Form1().control("SSTab1").setEnabled(false);
        for (const char* b : {"Command10", "Command14", "Command16"}) Form1().control(b).setEnabled(false);
        Form1().setMousePointer(platform::MousePointer::Hourglass);
        Form1().control("Command21").operatorClick();
        EXPECT_EQ(Form1().control("SSTab1").enabled(), ready);
        for (const char* b : {"Command10", "Command14", "Command16"}) EXPECT_TRUE(Form1().control(b).enabled()) << b;
        // The calls are cleared in each round, so each click makes exactly one `Command12_Click`
        // call.
        EXPECT_EQ(link.calls, std::vector<std::string>{"Command12_Click"});
        EXPECT_EQ(Form1().mousePointer(), platform::MousePointer::Default);
    }
    EXPECT_EQ(shell.trace.back(), "Command21_Click");
}

TEST_F(Logbook, TheTestButtonsRunTheConversionAndClearTheByteMonitor) {
    Form1().control("Command24").operatorClick();
    EXPECT_EQ(cardimage.calls, std::vector<std::string>{"mnUmwandl_Click"});
    // A line is added first, so clearing the byte monitor has something to remove.
    list("List4").addItem("02 31 7E");
    Form1().control("Command25").operatorClick();
    EXPECT_EQ(list("List4").listCount(), 0);
    EXPECT_EQ(shell.trace, (std::vector<std::string>{"Command24_Click", "Command25_Click"}));
}

} // namespace
} // namespace korvant::bookings
