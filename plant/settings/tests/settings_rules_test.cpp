// The settings dialog's rules over plain data: what it shows when it opens, the daily-time
// box, what OK refuses and what it stores.
#include "plant/settings/settings_rules.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

// modeItem numbers the dialog's mode list and modeText maps a mode character to its text, giving
// "" for an unknown one. modeCharacter maps back, giving '0' for text it does not know.
TEST(SettingsRules, ModeListAndCharacters) {
    EXPECT_STREQ(modeItem(0), "Gruppenkarten Dezimal mit Chip");
    EXPECT_STREQ(modeItem(4), "kein KORVANT vorhanden");
    EXPECT_EQ(modeText('3'), "Einzelkarten Dezimal");
    EXPECT_EQ(modeText('7'), "");
    EXPECT_EQ(modeCharacter("Einzelkarten Binär"), '4');
    EXPECT_EQ(modeCharacter("Gruppenkarten Dezimal ohne Chip"), '2');
    EXPECT_EQ(modeCharacter("irgendwas"), '0');
}

TEST(SettingsRules, DailyTimeBoxKeepsAValidBeginning) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The kept text is the longest start that can still become HH:MM. A second hour digit over 23
    // is dropped, as in "24", and a valid hour gets its colon added, "23" to "23:". A third digit
    // or a minute tens over 5 is dropped, "176" and "17:6" to "17:". A first digit over 2 keeps
    // nothing, so "7:00" gives "".
    const Case cases[] = {
        {"2", "2"}, {"24", "2"}, {"23", "23:"}, {"17", "17:"}, {"176", "17:"}, {"17:6", "17:"},
        {"17:5", "17:5"}, {"17:59", "17:59"}, {"3", ""}, {"2a", "2"}, {"", ""}, {"7:00", ""}, {"1730", "17:"},
        {"17:00", "17:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(dailyTimeKept(c.typed), c.kept) << c.typed;
}

TEST(SettingsRules, ValidDailyTime) {
    // Only a full five-character HH:MM with hour 00 to 23 and minute 00 to 59 is valid; "17:" and
    // "17:000" fail on length.
    for (const char* ok : {"00:00", "23:59", "17:00"}) EXPECT_TRUE(validDailyTime(ok)) << ok;
    for (const char* bad : {"24:00", "12:60", "1:00", "17:", "17:000", "ab:cd", ""})
        EXPECT_FALSE(validDailyTime(bad)) << bad;
}

namespace {
DialogValues acceptable() {
    // Every field is valid, so each case below changes one field and any refusal comes from it
    // alone.
    DialogValues v;
    v.maxDay = "30";
    v.groupcode = "815";
    v.idnummer = "123456789012";
    v.takt = 3;
    v.time = "17:00";
    return v;
}
} // namespace

TEST(SettingsRules, OkRefusesWhatTheFilesAndTheModuleCannotTake) {
    struct Case {
        const char* what;
        void (*change)(DialogValues&);
        const char* control; // "" when accepted
    };
    // The cases mark the limits: days 1 to 999 as digits (Text1), group code 0 to 4095 (Text6),
    // and an ID of up to 12 characters, empty allowed (Text5). The daily time (Text4) is checked
    // only with takt 3, so takt 2 takes "17:".
    const Case cases[] = {
        {"as they are", [](DialogValues&) {}, ""},
        {"one day", [](DialogValues& v) { v.maxDay = "1"; }, ""},
        {"999 days", [](DialogValues& v) { v.maxDay = "999"; }, ""},
        {"no days", [](DialogValues& v) { v.maxDay = "0"; }, "Text1"},
        {"1000 days", [](DialogValues& v) { v.maxDay = "1000"; }, "Text1"},
        {"days as text", [](DialogValues& v) { v.maxDay = "abc"; }, "Text1"},
        {"empty days", [](DialogValues& v) { v.maxDay = ""; }, "Text1"},
        {"negative days", [](DialogValues& v) { v.maxDay = "-5"; }, "Text1"},
        {"group code 0", [](DialogValues& v) { v.groupcode = "0"; }, ""},
        {"group code 4095", [](DialogValues& v) { v.groupcode = "4095"; }, ""},
        {"group code 4096", [](DialogValues& v) { v.groupcode = "4096"; }, "Text6"},
        {"group code text", [](DialogValues& v) { v.groupcode = "12x"; }, "Text6"},
        {"empty group code", [](DialogValues& v) { v.groupcode = ""; }, "Text6"},
        {"ID of 13", [](DialogValues& v) { v.idnummer = "1234567890123"; }, "Text5"},
        {"empty ID", [](DialogValues& v) { v.idnummer = ""; }, ""},
        {"daily time cut", [](DialogValues& v) { v.time = "17:"; }, "Text4"},
        {"no daily time", [](DialogValues& v) { v.time = ""; }, "Text4"},
        {"bad time, hourly", [](DialogValues& v) { v.takt = 2; v.time = "17:"; }, ""},
    };
    for (const auto& c : cases) {
        DialogValues v = acceptable();
        c.change(v);
        const auto refusal = refusalAtOk(v);
        // An accepted set gives no refusal, compared as the empty control name.
        EXPECT_EQ(refusal ? refusal->control : std::string(), c.control) << c.what;
        if (refusal) {
            EXPECT_FALSE(refusal->message.empty());
        }
    }
}

TEST(SettingsRules, OpeningShowsTheOptions) {
    Anlageoptionen o;
    // Betriebsart holds one mode character per terminal; index 1's '0' and indexes 5 to 7 show
    // "kein KORVANT vorhanden".
    o.Betriebsart = "30412000";
    o.BERECHTIGTE = {true, true, false, true, true, false, false, false};
    o.GESPERRTE = {false, true, true, false, true, false, false, false};
    o.TAKT = 7;
    o.BINTRACK = "3";
    const DialogValues v = valuesOnOpening(o, 2);
    EXPECT_EQ(v.port, 2);
    EXPECT_EQ(v.takt, 1); // an unknown pace shows "Minuten takt"
    EXPECT_EQ(v.binTrack, 3);
    const std::array<std::string, 8> modes = {"Einzelkarten Dezimal", "kein KORVANT vorhanden", "Einzelkarten Binär",
                                              "Gruppenkarten Dezimal mit Chip", "Gruppenkarten Dezimal ohne Chip",
                                              "kein KORVANT vorhanden", "kein KORVANT vorhanden",
                                              "kein KORVANT vorhanden"};
    EXPECT_EQ(v.modes, modes);
    // A tick shows only where the option is set and the terminal present, so index 1's set option
    // shows 0.
    EXPECT_EQ(v.authorised, (std::array<int, 8>{1, 0, 0, 1, 1, 0, 0, 0}));
    // Terminal 4 ("mit Chip") shows rejected bookings recorded, its box greyed out.
    EXPECT_EQ(v.rejected, (std::array<int, 8>{0, 0, 1, 1, 1, 0, 0, 0}));
    // Absent terminals get no enabled boxes; the "mit Chip" terminal at index 3 keeps its mode box
    // but its rejected box is greyed.
    EXPECT_EQ(v.boxesEnabled, (std::array<bool, 8>{true, false, true, true, true, false, false, false}));
    EXPECT_EQ(v.rejectedEnabled, (std::array<bool, 8>{true, false, true, false, true, false, false, false}));
    // A port outside the known range, 9 here, opens as 0.
    EXPECT_EQ(valuesOnOpening(o, 9).port, 0);
}

TEST(SettingsRules, OptionsAfterOk) {
    Anlageoptionen before;
    before.Betriebsart = "30412000";
    before.BERECHTIGTE = {true, true, false, true, true, false, false, false};
    before.GESPERRTE = {false, true, true, false, true, false, false, false};
    before.MODEM = "NO";
    before.TELNR = "0815";

    // Unchanged controls give the same options, except that the "mit Chip" terminal now
    // records rejected bookings and the absent terminal records nothing.
    Anlageoptionen after = optionsAfterOk(before, valuesOnOpening(before, 1));
    EXPECT_EQ(after.Betriebsart, "30412000");
    EXPECT_EQ(after.BERECHTIGTE, (std::array<bool, 8>{true, false, false, true, true, false, false, false}));
    EXPECT_EQ(after.GESPERRTE, (std::array<bool, 8>{false, false, true, true, true, false, false, false}));
    EXPECT_EQ(after.MODEM, "NO");
    EXPECT_EQ(after.TELNR, "0815");

    DialogValues v = valuesOnOpening(before, 1);
    v.modes[0] = "kein KORVANT vorhanden";
    v.authorised[0] = 0;
    v.rejected[0] = 0;
    v.modes[6] = "Einzelkarten Binär";
    v.authorised[6] = 1;
    v.rejected[6] = 2; // greyed counts as not ticked
    // An unknown mode text stores '0' as modeCharacter does, which makes index 7 '0' in
    // "00412040".
    v.modes[7] = "getippt";
    v.takt = 3;
    v.time = "06:30";
    v.maxDay = "45";
    v.timezone = true;
    v.radioClock = true;
    v.binTrack = 3;
    v.groupcode = "4095";
    v.idnummer = "000000000042";
    // Index 0 set to no terminal gives '0' and index 6's binary text gives '4' in Betriebsart,
    // while the greyed 2 clears GESPERRTE[6]. radioClock is stored as TIMEPREC and binTrack as
    // text.
    after = optionsAfterOk(before, v);
    EXPECT_EQ(after.Betriebsart, "00412040");
    EXPECT_FALSE(after.BERECHTIGTE[0]);
    EXPECT_FALSE(after.GESPERRTE[0]);
    EXPECT_TRUE(after.BERECHTIGTE[6]);
    EXPECT_FALSE(after.GESPERRTE[6]);
    EXPECT_EQ(after.TAKT, 3);
    EXPECT_EQ(after.TIME, "06:30");
    EXPECT_EQ(after.MaxDay, "45");
    EXPECT_TRUE(after.TIMEZONE);
    EXPECT_TRUE(after.TIMEPREC);
    EXPECT_EQ(after.BINTRACK, "3");
    EXPECT_EQ(after.GROUPCODE, "4095");
    EXPECT_EQ(after.IDNUMMER, "000000000042");
}
