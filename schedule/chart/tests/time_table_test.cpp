// The interval table of one terminal's week, from the switching times of the list.
#include "schedule/chart/tests/rows.h"
#include "schedule/chart/time_table.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korvant::schedule;
using namespace korvant::schedule::testing;

namespace {

// Returns only the first Abschnittzahl interval texts, which is the part of the table that
// ZeitenSammeln reports as filled.
std::vector<std::string> gefuellt(const Zeitentabelle& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.Abschnittzahl; ++i) out.push_back(t.Zeitabschnitt[static_cast<std::size_t>(i)]);
    return out;
}

// Checks that every interval slot past Abschnittzahl is empty, so nothing was written beyond the
// count.
bool restLeer(const Zeitentabelle& t) {
    for (std::size_t i = static_cast<std::size_t>(t.Abschnittzahl); i < t.Zeitabschnitt.size(); ++i)
        if (!t.Zeitabschnitt[i].empty()) return false;
    return true;
}

} // namespace

// Monday opens with the leading interval from 00:00:00 to the first time, in state "warLE", on day
// 0. Each day then adds two entries, and a closing entry ends Sunday at 23:59:00.
TEST(ZeitenSammeln, OpenEveryDayFromSevenToSixGivesFifteenIntervals) {
    const auto t = ZeitenSammeln("3", {zeile("--3-----", "07:00:00", kJeden, "Geöffnet"),
                                       zeile("--3-----", "18:00:00", kJeden, "Geschlossen")});
    EXPECT_EQ(gefuellt(t), (std::vector<std::string>{
                               "00:00:00;07:00:00 T  0warLEM 3 Zz---",
                               "07:00:00;18:00:00 T  0warOFM 3 Zz---",
                               "18:00:00;07:00:00 T  1warGEM 3 Zz---",
                               "07:00:00;18:00:00 T  1warOFM 3 Zz---",
                               "18:00:00;07:00:00 T  2warGEM 3 Zz---",
                               "07:00:00;18:00:00 T  2warOFM 3 Zz---",
                               "18:00:00;07:00:00 T  3warGEM 3 Zz---",
                               "07:00:00;18:00:00 T  3warOFM 3 Zz---",
                               "18:00:00;07:00:00 T  4warGEM 3 Zz---",
                               "07:00:00;18:00:00 T  4warOFM 3 Zz---",
                               "18:00:00;07:00:00 T  5warGEM 3 Zz---",
                               "07:00:00;18:00:00 T  5warOFM 3 Zz---",
                               "18:00:00;07:00:00 T  6warGEM 3 Zz---",
                               "07:00:00;18:00:00 T  6warOFM 3 Zz---",
                               "18:00:00;23:59:00 T  6warGEM 3 Zz---",
                           }));
    // The count is 7 days times 2 rows, which is 14, plus the closing entry.
    EXPECT_EQ(t.Abschnittzahl, 15);
    EXPECT_TRUE(restLeer(t));
    // The taken rows keep list order in the four arrays. Slot 2 stays empty because only two rows
    // matched.
    EXPECT_EQ(t.ZeitUhrzeit[0], "07:00:00");
    EXPECT_EQ(t.ZeitTag[1], kJeden);
    EXPECT_EQ(t.ZeitFunktion[1], "Geschlossen");
    // A Geschlossen row made by zeile without zones has the cells "-", "-", "-", which the table
    // joins as "---".
    EXPECT_EQ(t.ZeitZonen[1], "---");
    EXPECT_EQ(t.ZeitUhrzeit[2], "");
}

TEST(ZeitenSammeln, SingleRowsOfOneWeekday) {
    const struct {
        const char* name;
        Schaltzeitsatz row;
        std::vector<std::string> entries;
    } cases[] = {
        {"Monday open", zeile("--3-----", "08:00:00", kMontag, "Geöffnet"),
         {"00:00:00;08:00:00 T  0warLEM 3 Zz---", "08:00:00;23:59:00 T  6warOFM 3 Zz---"}},
        // Monday has no entry of its own: the first runs into Tuesday.
        {"Tuesday closed", zeile("--3-----", "06:00:00", kDienstag, "Geschlossen"),
         {"00:00:00;06:00:00 T  1warLEM 3 Zz---", "06:00:00;23:59:00 T  6warGEM 3 Zz---"}},
        // The zones of a controlled time belong to the interval it begins; the closing
        // entry has none.
        {"Sunday controlled", zeile("--3-----", "22:15:00", kSonntag, "Kontrolliert", "101"),
         {"00:00:00;22:15:00 T  6warLEM 3 Zz---", "22:15:00;23:59:00 T  6warKOM 3 Zz---"}},
    };
    for (const auto& c : cases) {
        // The field "3" names terminal 3, and the mask "--3-----" carries '3' at position 3.
        const auto t = ZeitenSammeln("3", {c.row});
        EXPECT_EQ(gefuellt(t), c.entries) << c.name;
        EXPECT_TRUE(restLeer(t)) << c.name;
    }
}

TEST(ZeitenSammeln, ZonesOfAControlledTimeEndTheIntervalItBegins) {
    // The zones "101" of the 08:00 row appear on the interval that row begins (08:00 to 12:00),
    // not on the interval it ends.
    const auto t = ZeitenSammeln("1", {zeile("1-------", "08:00:00", kMittwoch, "Kontrolliert", "101"),
                                       zeile("1-------", "12:00:00", kMittwoch, "Kontrolliert", "010"),
                                       zeile("1-------", "17:00:00", kMittwoch, "Geschlossen")});
    EXPECT_EQ(gefuellt(t), (std::vector<std::string>{
                               "00:00:00;08:00:00 T  2warLEM 1 Zz---",
                               "08:00:00;12:00:00 T  2warKOM 1 Zz101",
                               "12:00:00;17:00:00 T  2warKOM 1 Zz010",
                               "17:00:00;23:59:00 T  6warGEM 1 Zz---",
                           }));
}

// On Saturday both the every-day rows and the Saturday row apply, and they are taken in list
// order. On every other day only the two every-day rows apply.
TEST(ZeitenSammeln, EveryDayAndOwnDayRowsMergeInListOrder) {
    // The list is in time order: the opening of the window sorts it.
    const auto t = ZeitenSammeln("2", {zeile("-2------", "06:00:00", kJeden, "Geöffnet"),
                                       zeile("-2------", "12:00:00", kSamstag, "Geschlossen"),
                                       zeile("-2------", "20:00:00", kJeden, "Geschlossen")});
    const auto e = gefuellt(t);
    // The entries run Monday 0–1, Tuesday 2–3, Wednesday 4–5, Thursday 6–7, Friday 8–9, Saturday
    // 10–12, Sunday 13–14 and the closing entry 15.
    ASSERT_EQ(e.size(), 16u); // 6 days of two, Saturday of three, the first and the closing
    // Entry 10 runs from Friday 20:00 to Saturday 06:00. Entries 11 and 12 are Saturday's open and
    // closed stretches, and entry 13 starts from Saturday 20:00.
    EXPECT_EQ(e[11], "06:00:00;12:00:00 T  5warOFM 2 Zz---");
    EXPECT_EQ(e[12], "12:00:00;20:00:00 T  5warGEM 2 Zz---");
    EXPECT_EQ(e[13], "20:00:00;06:00:00 T  6warGEM 2 Zz---");
    // Characters 0–7 hold the begin and characters 9–16 hold the end, so each interval begins
    // where the one before it ended.
    for (std::size_t i = 1; i < e.size(); ++i) EXPECT_EQ(e[i].substr(0, 8), e[i - 1].substr(9, 8)) << i;
}

TEST(ZeitenSammeln, NothingToTakeGivesOneEmptyEntry) {
    const struct {
        const char* name;
        std::string feld;
        std::vector<Schaltzeitsatz> rows;
    } cases[] = {
        {"no rows at all", "4", {}},
        {"rows of other terminals", "4", {zeile("123-----", "07:00:00", kJeden, "Geöffnet")}},
        {"dates only", "4", {zeile("---4----", "07:00:00", "24-12-02", "Geöffnet")}},
        {"unknown function", "4", {zeile("---4----", "07:00:00", kMontag, "")}},
        {"day text of another kind", "4", {zeile("---4----", "07:00:00", "Datum     ", "Geöffnet")}},
    };
    // In every case nothing is written, yet the count still comes out as 1, leaving one empty
    // entry.
    for (const auto& c : cases) {
        const auto t = ZeitenSammeln(c.feld, c.rows);
        EXPECT_EQ(t.Abschnittzahl, 1) << c.name;
        EXPECT_TRUE(restLeer(t) && t.Zeitabschnitt[0].empty()) << c.name;
    }
}

TEST(ZeitenSammeln, AFieldThatNamesNoTerminalTakesNoRows) {
    // Every mask contains the empty text and most contain "-": such a field would take the
    // rows of every terminal.
    std::vector<Schaltzeitsatz> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(zeile(i % 2 ? "12345678" : "1-------", "07:00:00", kJeden, "Geöffnet"));
    // Each of these fields reads as terminal 0 through terminalImFeld, and giltFuer rejects
    // terminal 0, so not one of the 60 rows is taken.
    for (const char* feld : {"", "0", "9", "-", "12", "-3", "x", "2.5"}) {
        const auto t = ZeitenSammeln(feld, rows);
        EXPECT_EQ(t.Abschnittzahl, 1) << '"' << feld << '"';
        EXPECT_EQ(t.ZeitUhrzeit[0], "") << '"' << feld << '"';
    }
    // The leading blank is skipped when the field is read, so " 3" names terminal 3. Only the
    // "12345678" rows have '3' at position 3.
    EXPECT_EQ(ZeitenSammeln(" 3", rows).ZeitUhrzeit[0], "07:00:00"); // a blank before the digit
}

TEST(ZeitenSammeln, ATerminalsRowsAreThoseWithItsDigitAtItsPosition) {
    const struct {
        const char* maske;
        int terminal;
        bool gilt;
    } cases[] = {
        {"1-3-----", 1, true}, {"1-3-----", 3, true}, {"1-3-----", 2, false},
        {"12345678", 8, true}, {"-------8", 8, true}, {"8-------", 8, false}, // the digit elsewhere
        {"--3", 3, true},      {"--", 3, false},      {"", 1, false},         // short masks
        {"11111111", 2, false}, {"--3-----", 0, false}, {"--3-----", 9, false},
    };
    // A mask matches only with the terminal's own digit at index terminal−1. A mask too short to
    // reach that index never matches.
    for (const auto& c : cases) EXPECT_EQ(giltFuer(c.maske, c.terminal), c.gilt) << c.maske << " " << c.terminal;
}

TEST(ZeitenSammeln, TakesAtMostFiftyOneRowsOfATerminal) {
    std::vector<Schaltzeitsatz> rows;
    for (int i = 0; i < 70; ++i) {
        char uhr[16];
        // Row i has the time i/4 hours and (i%4)·15 minutes, so row 50 is at 12:30 and is a
        // Geöffnet row because 50 is even.
        std::snprintf(uhr, sizeof uhr, "%02d:%02d:00", i / 4, (i % 4) * 15);
        rows.push_back(zeile("-------8", uhr, kJeden, i % 2 ? "Geschlossen" : "Geöffnet"));
    }
    // Only the first 51 rows are taken. Each of them applies on all 7 days, giving 357 entries
    // plus the closing entry, which fits the 401 slots.
    const auto t = ZeitenSammeln("8", rows);
    EXPECT_EQ(t.ZeitUhrzeit[50], "12:30:00");
    EXPECT_EQ(t.Abschnittzahl, 51 * 7 + 1);
    // The closing entry begins at the last taken time, 12:30:00, and carries row 50's open state.
    EXPECT_EQ(t.Zeitabschnitt[357], "12:30:00;23:59:00 T  6warOFM 8 Zz---");
    EXPECT_TRUE(restLeer(t));
}

TEST(ZeitenSammeln, TerminalNumberOfTheField) {
    const struct {
        const char* feld;
        int terminal;
    } cases[] = {{"1", 1}, {"8", 8}, {" 5", 5}, {"5 ", 5}, {"3x", 3}, {"4.0", 4},
                 {"", 0},  {"0", 0}, {"9", 0},  {"-", 0},  {"-2", 0}, {"2.5", 0}, {"99999", 0}};
    // The field reads as a leading number: "3x" gives 3 and "4.0" gives 4. The field names a
    // terminal only as a whole number from 1 to 8, so "2.5" and "99999" give 0.
    for (const auto& c : cases) EXPECT_EQ(terminalImFeld(c.feld), c.terminal) << '"' << c.feld << '"';
}
