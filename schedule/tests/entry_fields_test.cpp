// The time and date boxes key by key, as the operator types: overwrite positions, the
// separators passed over, corrections, Delete and Backspace. "\x7f" stands for Delete, "\b"
// for Backspace.
#include "schedule/tests/schedule_fixture.h"

#include <gtest/gtest.h>

namespace korvant::schedule::testing {
namespace {

// One key sequence for a box: its text, tag and caret before, and what they must be after.
struct Tasten {
    const char* was;
    std::string text, tag; // the box before
    int selStart;          // where the box's own caret stands (Backspace acts there)
    std::string tasten;
    // The expected text and tag after the keys.
    std::string danach, tagDanach;
    // The expected caret position and selection length.
    int selDanach, selLaenge;
};

struct Felder : ::testing::Test, ScheduleFixture {
    // Sets the box up with no selection, then types the keys as the operator would.
    void pruefe(const char* name, const Tasten& f) {
        auto& b = box(name);
        b.setText(f.text);
        b.setTag(f.tag);
        b.setSelStart(f.selStart);
        b.setSelLength(0);
        tippen(name, f.tasten);
        EXPECT_EQ(b.text(), f.danach) << f.was;
        EXPECT_EQ(b.tag(), f.tagDanach) << f.was;
        EXPECT_EQ(b.selStart(), f.selDanach) << f.was;
        EXPECT_EQ(b.selLength(), f.selLaenge) << f.was;
    }
};

TEST_F(Felder, TimeBoxKeyByKey) {
    const Tasten faelle[] = {
        {"Delete", "12:34", "2", 0, "\x7f", "00:00", "5", 0, 1},
        {"four digits after Delete", "07:45", "", 0, "\x7f" "1234", "12:34", "5", 0, 1},
        {"a fifth digit starts over, 52 hours", "07:45", "", 0, "\x7f" "12345", "00:34", "1", 0, 1},
        {"first digit without a caret", "12:34", "", 0, "1", "12:34", "1", 1, 1},
        {"second digit passes the colon", "12:34", "1", 0, "5", "15:34", "3", 3, 1},
        {"third digit", "12:34", "3", 0, "4", "12:44", "4", 4, 1},
        {"last digit selects the first", "12:34", "4", 0, "9", "12:39", "5", 0, 1},
        {"hours over 23", "12:34", "", 0, "9", "00:34", "1", 0, 1},
        {"minutes over 59", "12:34", "3", 0, "6", "00:00", "1", 0, 1},
        {"other keys are dropped", "12:34", "1", 0, "a:- ", "12:34", "1", 0, 0},
        {"Backspace is the box's own", "12:34", "4", 5, "\b", "12:3", "4", 4, 0},
        {"a digit after Backspace starts afresh", "12:34", "4", 5, "\b1", "10:00", "1", 1, 1},
    };
    // All cases run on Text4, the time box.
    for (const auto& f : faelle) pruefe("Text4", f);
}

TEST_F(Felder, DateBoxKeyByKey) {
    tag(8); // the date box takes keys only for a date entry
    const Tasten faelle[] = {
        {"six digits", "01-01-02", "", 0, "241202", "24-12-02", "8", 0, 1},
        // The box corrects at once: a month of 16 on the way becomes 01.
        {"six digits over a date", "15-06-02", "", 0, "241202", "24-02-02", "8", 0, 1},
        {"a day over 31", "15-06-02", "", 0, "3", "01-06-02", "1", 1, 1},
        {"a month over 12", "15-06-02", "3", 0, "1", "15-01-02", "4", 4, 1},
        {"second digit passes the dash", "15-06-02", "1", 0, "2", "12-06-02", "3", 3, 1},
        {"fifth digit passes the dash", "15-06-02", "4", 0, "1", "15-01-02", "6", 6, 1},
        {"after the last digit the first again", "15-06-02", "8", 0, "2", "25-06-02", "1", 1, 1},
        {"other keys are dropped", "15-06-02", "1", 0, "-/x", "15-06-02", "1", 0, 0},
        {"Backspace is the box's own", "15-06-02", "8", 8, "\b", "15-06-0", "8", 7, 0},
        {"a digit after Backspace starts afresh", "15-06-02", "8", 8, "\b3", "31-01-02", "1", 1, 1},
    };
    // All cases run on Text5, the date box.
    for (const auto& f : faelle) pruefe("Text5", f);
}

// Texts set from code are corrected too. Only a corrected text changes the tag: a valid time keeps
// "x", "32-13-02" becomes "01-01-02" but keeps "x", and the other cases get "1" or "8".
TEST_F(Felder, TextsSetFromCodeAreCorrectedToo) {
    struct Fall {
        const char* name;
        std::string text, danach, tag;
    } const faelle[] = {
        {"Text4", "25:10", "00:10", "1"}, {"Text4", "10:75", "00:00", "1"},     {"Text4", "10:15", "10:15", "x"},
        {"Text5", "15/06/02", "01-01-02", "8"}, {"Text5", "32-13-02", "01-01-02", "x"}, {"Text5", "", "01-01-02", "8"},
    };
    for (const auto& f : faelle) {
        box(f.name).setTag("x");
        box(f.name).setText(f.text);
        EXPECT_EQ(box(f.name).text(), f.danach) << f.text;
        EXPECT_EQ(box(f.name).tag(), f.tag) << f.text;
    }
}

} // namespace
} // namespace korvant::schedule::testing
