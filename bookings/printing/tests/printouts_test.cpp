// The printouts on the recording printer, as the operator starts them: the exact places of
// titles, footers, frames and rows, page breaks, the print choice with its presets, and a
// printer that refuses. The recording printer's characters are all 0.6 em wide, wider than a
// real font's digits, blanks and dashes: texts it finds too wide for their column are printed
// smaller, as a real printer would print only the ones that really are.
#include "bookings/lines/tests/booking_lines.h"
#include "bookings/printing/printouts.h"
#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvant::bookings {
namespace {

using platform::Answer;
using testing::bookingLine;
using testing::fileOf;
using Log = std::vector<std::string>;

// Runs the printouts on the fixture's recording printer. The helpers read back its log and answer
// the print-choice dialog.
struct Printing : ::testing::Test, program::testing::ProgramFixture {
    Printouts printouts{ctx};

    platform::RecordingPrinter& printer() { return doubles.printer; }
    Log log() { return printer().log(); }
    // The log lines that are texts at the given height.
    Log textsAt(int y) {
        Log out;
        // Only text operations count, matched on exact y1, so rules and frame lines at that height
        // are left out.
        for (const auto& op : printer().ops())
            if (op.kind == platform::PrintOp::Kind::Text && op.y1 == y) out.push_back(op.str());
        return out;
    }
    // Returns the index of the first equal log line at or after from, or -1 when there is none.
    long indexOf(const std::string& line, long from = 0) {
        const Log l = log();
        const auto it = std::find(l.begin() + from, l.end(), line);
        return it == l.end() ? -1 : it - l.begin();
    }
    // An ASSERT inside a void helper only leaves the helper; the calling test goes on.
    void file(const std::string& name, const std::string& bytes) { ASSERT_TRUE(data.rewriteBytes(name, bytes).ok); }
    // The operator's answer in the print choice: an option, then OK; or Cancel.
    void choose(const char* option) {
        // The answer is registered before the dialog opens. A null option presses Cancel instead
        // of picking one.
        modal.respond("DruckenA", [option](platform::Form& d) {
            if (option) {
                d.control(option).operatorClick();
                d.control("OKButton").operatorClick();
            } else {
                d.control("CancelButton").operatorClick();
            }
        });
    }
    void done() { EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report(); }
};

TEST_F(Printing, TheBookingsPrintFiftyToAPageAndTheFiftyFirstStartsPageTwo) {
    std::vector<std::string> lines;
    for (int i = 0; i < 51; ++i)
        lines.push_back(bookingLine('1' + static_cast<char>(i % 3), "0815", std::to_string(1000 + i), "0134"[i % 4],
                                    "26-12-12", "10:00:00"));
    file("daten.dat", fileOf(lines));
    EXPECT_TRUE(printouts.Bewegungdrucken());
    const Log l = log();
    // Title, then footer, then the frame's header: the frame is drawn after them on each page.
    EXPECT_EQ(l[0], "text 1100,750 \"KORVANTBuchungen\" Arial 8");
    EXPECT_EQ(l[1], "text 1500,14250 \"12-12-2026 10:00:00Seite 1\" Arial 8");
    EXPECT_EQ(l[2], "text 1130,1030 \"NR\" Arial 8"); // the frame follows
    // Texts too wide for the recording printer's 0.6 em characters come out smaller: 7 for the
    // card field, 6.5 for date and time.
    EXPECT_EQ(textsAt(1280), (Log{"text 1120,1280 \" 1\" Arial 8", "text 1600,1280 \"1\" Arial 8",
                                  "text 2350,1280 \"0815        \" Arial 8",
                                  "text 3650,1280 \"1000            ;\" Arial 7", "text 5250,1280 \"Ja\" Arial 8",
                                  "text 6250,1280 \"26-12-12\" Arial 6.5", "text 7050,1280 \"10:00:00\" Arial 6.5",
                                  // page 2
                                  "text 1120,1280 \" 51\" Arial 8", "text 1600,1280 \"3\" Arial 8",
                                  "text 2350,1280 \"0815        \" Arial 8",
                                  "text 3650,1280 \"1050            ;\" Arial 7",
                                  "text 5250,1280 \"BIN 2\" Arial 8", "text 6250,1280 \"26-12-12\" Arial 6.5",
                                  "text 7050,1280 \"10:00:00\" Arial 6.5"}));
    // Row 49, the fiftieth, fills the last band of page one at 1280 + 49 * 250.
    EXPECT_EQ(textsAt(13530)[0], "text 1120,13530 \" 50\" Arial 8");
    const long page2 = indexOf("newPage");
    ASSERT_GT(page2, 0);
    // The new page begins with its own title and a footer counting "Seite 2".
    EXPECT_EQ(l[static_cast<std::size_t>(page2 + 1)], "text 1100,750 \"KORVANTBuchungen\" Arial 8");
    EXPECT_EQ(l[static_cast<std::size_t>(page2 + 2)], "text 1500,14250 \"12-12-2026 10:00:00Seite 2\" Arial 8");
    EXPECT_EQ(std::count(l.begin(), l.end(), "newPage"), 1);
    EXPECT_EQ(l.back(), "endDoc");
    // The frame is traced once for each of the two pages.
    EXPECT_EQ(std::count(shell.trace.begin(), shell.trace.end(), "Rahmen"), 2);
    EXPECT_EQ(shell.trace.front(), "Bewegungdrucken");
}

TEST_F(Printing, AnEmptyOrMissingListPrintsNoPage) {
    // With no daten.dat the printout still succeeds and ends a document that has no page.
    EXPECT_TRUE(printouts.Bewegungdrucken());
    EXPECT_EQ(log(), Log{"endDoc"});
    EXPECT_TRUE(data.exists("daten.dat")); // the file is made, empty
    printer().clear();
    // A file of blank lines counts as empty too.
    file("Zeiten.dat", "\r\n\r\n");
    EXPECT_TRUE(printouts.schaltzeitenDrucken());
    EXPECT_EQ(log(), Log{"endDoc"});
}

TEST_F(Printing, ALineWithACommaIsOneRow) {
    // The commas in "Meier, Hans" and in the last field start neither a new row nor a new field.
    file("sperrl.dat", "1 |  1------- |  Meier, Hans |  0815 |  3 |  Ja |  1 |  0 |  0 |  , | \r\n");
    printouts.SperlisteDrucken();
    EXPECT_EQ(textsAt(1280).size(), 10u);
    EXPECT_EQ(textsAt(1530).size(), 0u);
    // The name column prints at 7.5 because the recording printer finds it too wide at 8.
    EXPECT_EQ(textsAt(1280)[2], "text 2350,1280 \"  Meier, Hans \" Arial 7.5");
}

TEST_F(Printing, TheCardListPrintoutClearsItsFieldsForEveryLine) {
    // The second line has three fields. The seven others must print nothing rather than the first
    // line's values.
    file("sperrl.dat", "1 |  12------ |  M\xFCller |  0815 |  3 |  Ja |  1 |  0 |  1 |  T\xFCr | \r\n"
                       "2 |  --3----- |  Kurz\r\n");
    printouts.SperlisteDrucken();
    const Log l = log();
    EXPECT_EQ(l[0], "text 1100,750 \"KORVANT Sperrliste\" Arial 8");
    // This footer has a blank before "Seite" and two before the page number, unlike the bookings
    // footer.
    EXPECT_EQ(l[1], "text 1500,14250 \"12-12-2026 10:00:00 Seite  1\" Arial 8");
    EXPECT_EQ(l[2], "text 1120,1030 \"NR\" Arial 8");
    EXPECT_EQ(textsAt(1280), (Log{"text 1120,1280 \"1 \" Arial 8", "text 1600,1280 \"  12------ \" Arial 5",
                                  "text 2350,1280 \"  Müller \" Arial 8", "text 3650,1280 \"  0815 \" Arial 8",
                                  "text 5950,1280 \"3\" Arial 8", "text 6350,1280 \"Ja\" Arial 8",
                                  "text 6850,1280 \"1\" Arial 8", "text 7050,1280 \"0\" Arial 8",
                                  "text 7250,1280 \"1\" Arial 8", "text 7550,1280 \"Tür\" Arial 8"}));
    EXPECT_EQ(textsAt(1530), (Log{"text 1120,1530 \"2 \" Arial 8", "text 1600,1530 \"  --3----- \" Arial 5",
                                  "text 2350,1530 \"  Kurz\" Arial 8"})); // empty fields print nothing
}

TEST_F(Printing, TheSwitchingTimesPrintoutNumbersFromNought) {
    file("Zeiten.dat", "1-3-----;07:30:00;Montag      ;4;101;\r\n-----6--;18:00:00;24-12-02    ;1;---;\r\n");
    printouts.schaltzeitenDrucken();
    const Log l = log();
    EXPECT_EQ(l[0], "text 1100,750 \"KORVANT Schaltzeiten\" Arial 8");
    EXPECT_EQ(l[1], "text 1500,14250 \"12-12-2026 10:00:00 Seite  1\" Arial 8");
    // Header labels stand at 1030, 70 to the left of their column's row texts: "Uhrzeit" at 2830,
    // its times at 2900.
    EXPECT_EQ(l[4], "text 2830,1030 \"Uhrzeit\" Arial 8");
    EXPECT_EQ(l[5], "text 3830,1030 \"Tag/Datum\" Arial 8");
    EXPECT_EQ(textsAt(1280), (Log{"text 1120,1280 \" 0\" Arial 8", "text 1600,1280 \"1-3-----\" Arial 8",
                                  "text 2900,1280 \"07:30:00\" Arial 8", "text 3900,1280 \"Montag     \" Arial 8",
                                  "text 4900,1280 \"Kontrolliert\" Arial 8", "text 6200,1280 \"1\" Arial 8",
                                  "text 6600,1280 \"0\" Arial 8", "text 7000,1280 \"1\" Arial 8"}));
    EXPECT_EQ(textsAt(1530)[0], "text 1120,1530 \" 1\" Arial 8");
    // Function code 1 of the second line prints "Geschlossen".
    EXPECT_EQ(textsAt(1530)[4], "text 4900,1530 \"Geschlossen\" Arial 8");
}

struct Settings : Printing {
    Settings() {
        // Each of the three terminals gets an image with bytes 16 to 271 set to blanks and the
        // rest zero, then its own bytes 0, 1 and 8. Byte 0 is 5, 6 or 7 and shows up as the
        // Türöffnungszeit value.
        for (int t = 0; t < 3; ++t) {
            plant::Image& im = plant.Speicherabbild[static_cast<std::size_t>(t)];
            for (int b = 0; b < plant::kImageBytes; ++b) im.set(b, b >= 16 && b < 272 ? ' ' : 0);
            im.set(0, 5 + t);
            im.set(1, 0x01);
            im.set(8, '1' + t);
            // Label6 gives the column head and Label7 the state. The tooltip's last word "Dezimal"
            // is what the Betriebsart row prints.
            Form1().control("Label6", t).setCaption(std::vector<std::string>{"Eingang", "Lager", "Büro"}[static_cast<std::size_t>(t)]);
            Form1().control("Label7", t).setCaption(" " + std::to_string(t + 1) + " Geschlossen");
            Form1().control("Picture2", t).setToolTip("Einzelkarten Dezimal");
        }
        // Only Versionstext[0] is set, and in the version row the second column prints "?".
        link.Versionstext[0] = "V1.0";
    }
};

TEST_F(Settings, TwoPresentTerminalsStandInTheFirstTwoColumns) {
    // A '0' in Betriebsart leaves that terminal out: "33000000" keeps terminals 1 and 2, which
    // take the first two columns.
    plant.optionen.Betriebsart = "33000000";
    EXPECT_TRUE(printouts.OptionDrucken());
    const Log l = log();
    // The settings printout draws its column heads before the title, unlike the list printouts.
    EXPECT_EQ(l[0], "text 1120,1030 \" \" Arial 6");
    EXPECT_EQ(l[1], "text 2530,1030 \"Eingang\" Arial 6");
    EXPECT_EQ(l[2], "text 3430,1030 \"Lager\" Arial 6");
    const long title = indexOf("text 1100,750 \"KORVANT Einstellungen\" Arial 8");
    ASSERT_GT(title, 0);
    // Its footer stands at 2500, not at 1500 as in the lists.
    EXPECT_EQ(l[static_cast<std::size_t>(title + 1)], "text 2500,14250 \"12-12-2026 10:00:00 Seite  1\" Arial 8");
    // Row 0 "Betriebsart" at band 1, row 2 "Summer" at band 3.
    EXPECT_EQ(textsAt(1280), (Log{"text 1120,1280 \"Betriebsart\" Arial 8", "text 2530,1280 \"Dezimal\" Arial 5",
                                  "text 3430,1280 \"Dezimal\" Arial 5"}));
    // Values in terminal columns mostly stand 90 right of the head (2620 against 2530).
    // Betriebsart and Zustand use the head's own x.
    EXPECT_EQ(textsAt(1780), (Log{"text 1120,1780 \"Summer\" Arial 8", "text 2620,1780 \"X\" Arial 8",
                                  "text 3520,1780 \"X\" Arial 8"}));
    EXPECT_EQ(textsAt(1530), (Log{"text 1120,1530 \"Türöffnungszeit\" Arial 7.5", "text 2620,1530 \" 5\" Arial 8",
                                  "text 3520,1530 \" 6\" Arial 8"}));
    // Band 34 lies at 1000 + 34 * 250 + 30 = 9530.
    EXPECT_EQ(textsAt(1000 + 34 * 250 + 30), (Log{"text 1120,9530 \"Version\" Arial 8", "text 2620,9530 \"V1.0\" Arial 6",
                                                  "text 3520,9530 \"?\" Arial 6"}));
    // Zustand prints the Label7 caption without its leading number: " 1 Geschlossen" gives "
    // Geschlossen".
    EXPECT_EQ(textsAt(1000 + 36 * 250 + 30), (Log{"text 1120,10030 \"Zustand\" Arial 8",
                                                  "text 2530,10030 \" Geschlossen\" Arial 5.5",
                                                  "text 3430,10030 \" Geschlossen\" Arial 5.5"}));
    EXPECT_EQ(l.back(), "endDoc");
    EXPECT_EQ(std::count(l.begin(), l.end(), "newPage"), 0);
}

TEST_F(Settings, TerminalsOneAndThreeTakeTheFirstTwoColumns) {
    // With terminal 2 absent, terminal 3 moves into the second column: its head "Büro" at 3430 and
    // its byte-0 value " 7".
    plant.optionen.Betriebsart = "30300000";
    printouts.OptionDrucken();
    EXPECT_EQ(log()[2], "text 3430,1030 \"Büro\" Arial 6");
    EXPECT_EQ(textsAt(1530), (Log{"text 1120,1530 \"Türöffnungszeit\" Arial 7.5", "text 2620,1530 \" 5\" Arial 8",
                                  "text 3520,1530 \" 7\" Arial 8"}));
    EXPECT_EQ(textsAt(1000 + 16 * 250 + 30)[2], "text 3520,5030 \" 51\" Arial 8"); // "Adresse" of terminal 3
}

TEST_F(Settings, NoPresentTerminalPrintsFrameTitleFooterAndLabels) {
    plant.optionen.Betriebsart = "00000000";
    printouts.OptionDrucken();
    // Only counts are checked, so any extra text or log entry for an absent terminal changes them.
    EXPECT_EQ(printer().texts().size(), 1u + 2 + 36);
    EXPECT_EQ(log().size(), 1u + 2 + 52 + 2 + 36 + 1);
}

// After the settings printout (columns up to 3300), the list printouts draw only their own
// rules, and their footers stand at their own first column on every page.
TEST_F(Settings, AListAfterTheSettingsHasItsOwnColumnsOnly) {
    // With three terminals, the settings frame reaches x 3300 before the bookings printout runs.
    plant.optionen.Betriebsart = "33300000";
    printouts.OptionDrucken();
    printer().clear();
    file("daten.dat", fileOf({bookingLine('1', "0815", "1", '0', "26-12-12", "10:00:00")}));
    printouts.Bewegungdrucken();
    EXPECT_EQ(log()[1], "text 1500,14250 \"12-12-2026 10:00:00Seite 1\" Arial 8");
    Log rules;
    for (const auto& line : log())
        if (line.rfind("line ", 0) == 0 && line.find(",1030 to ") != std::string::npos) rules.push_back(line.substr(5, 4));
    // Only the bookings table's own rules appear, none of the settings columns.
    EXPECT_EQ(rules, (Log{"1100", "9000", "1500", "2250", "3550", "5150", "6150", "6950", "7750"}));
}

TEST_F(Printing, ThePrintChoiceIsPresetByTheOpenPage) {
    struct Case {
        int page;
        const char* preset;
    };
    // Pages 1 and 4 both preset Option5.
    const Case cases[] = {{0, "Option1"}, {1, "Option5"}, {2, "Option3"}, {3, "Option2"}, {4, "Option5"}};
    for (const Case& c : cases) {
        Form1().get<platform::TabStrip>("SSTab1").setTab(c.page);
        std::string selected;
        modal.respond("DruckenA", [&](platform::Form& d) {
            for (const char* o : {"Option1", "Option2", "Option3", "Option4", "Option5"})
                if (d.get<platform::OptionButton>(o).value()) selected += o;
            // Cancel must leave Druckauswahl at 0.
            d.control("CancelButton").operatorClick();
        });
        Form1().control("Drucken").operatorClick();
        EXPECT_EQ(selected, c.preset) << c.page;
        EXPECT_EQ(printouts.Druckauswahl, 0);
    }
    EXPECT_TRUE(printer().ops().empty()); // cancelled: nothing printed
}

TEST_F(Printing, EachChoicePrintsItsListsAndAllesPrintsThemAllInOrder) {
    file("daten.dat", fileOf({bookingLine('1', "0815", "1", '0', "26-12-12", "10:00:00")}));
    file("sperrl.dat", "1 |  1------- |  A |  1 |  3 |  Ja |  1 |  1 |  1 |   | \r\n");
    file("Zeiten.dat", "1-------;07:30:00;Jeden       ;2;---;\r\n");
    // One present terminal gives the settings printout a column to print.
    plant.optionen.Betriebsart = "30000000";
    struct Case {
        const char* option;
        Log titles;
    };
    // Option4 prints all four printouts, in the order listed.
    const std::vector<Case> cases = {
        {"Option1", {"KORVANTBuchungen"}},
        {"Option2", {"KORVANT Sperrliste"}},
        {"Option3", {"KORVANT Schaltzeiten"}},
        {"Option5", {"KORVANT Einstellungen"}},
        {"Option4", {"KORVANTBuchungen", "KORVANT Sperrliste", "KORVANT Schaltzeiten", "KORVANT Einstellungen"}},
    };
    for (const Case& c : cases) {
        printer().clear();
        choose(c.option);
        Form1().control("Drucken").operatorClick();
        Log titles;
        for (const auto& op : printer().ops())
            if (op.kind == platform::PrintOp::Kind::Text && op.y1 == 750) titles.push_back(op.text);
        EXPECT_EQ(titles, c.titles) << c.option;
        const Log l = log();
        // Each printout ends its own document.
        EXPECT_EQ(std::count(l.begin(), l.end(), "endDoc"), static_cast<long>(c.titles.size())) << c.option;
    }
    EXPECT_EQ(shell.trace.front(), "Drucken_Click");
}

TEST_F(Printing, ClosingThePrintChoiceWithoutOkPrintsNothing) {
    // Closing the dialog without any button counts as no choice.
    modal.respond("DruckenA", [](platform::Form& d) { d.unload(); });
    Form1().control("Drucken").operatorClick();
    EXPECT_TRUE(printer().ops().empty());
    EXPECT_EQ(printouts.Druckauswahl, 0);
}

TEST_F(Printing, ARefusedPrintoutIsReportedAndEndsTheSeries) {
    file("daten.dat", fileOf({bookingLine('1', "0815", "1", '0', "26-12-12", "10:00:00")}));
    // The message joins "Drucken nicht möglich" and the printer's refusal text with CRLF.
    doubles.messages.expect("Drucken nicht möglich\r\nDer Drucker ist nicht bereit", Answer::OK);
    choose("Option4");
    // Only the next document fails, and under Option4 that is the bookings.
    printer().failNext("Der Drucker ist nicht bereit");
    Form1().control("Drucken").operatorClick();
    done();
    EXPECT_EQ(log(), Log{"killDoc"}); // the bookings abandoned; nothing else tried
    // The next printout goes out.
    printouts.schaltzeitenDrucken();
    EXPECT_EQ(log().back(), "endDoc");
}

TEST_F(Printing, TheLogbookPrintsTheEventListLineByLineWithItsOwnPageBreaks) {
    auto& list = Form1().get<platform::ListBox>("List1");
    // addItem at index 0 puts each entry on top, so "Zeile 69" prints first.
    for (int i = 0; i < 70; ++i) list.addItem("Zeile " + std::to_string(i), 0); // each on top, as the log adds them
    Form1().control("Command22").operatorClick();
    const Log l = log();
    // 9 points: lines 216 twips apart from the top margin to the bottom margin, 68 a page.
    EXPECT_EQ(l[0], "text 1000,1000 \"Zeile 69\" Arial 9");
    EXPECT_EQ(l[1], "text 1000,1216 \"Zeile 68\" Arial 9");
    EXPECT_EQ(l[67], "text 1000,15472 \"Zeile 2\" Arial 9");
    EXPECT_EQ(l[68], "newPage");
    // The second page starts again at the top margin 1000.
    EXPECT_EQ(l[69], "text 1000,1000 \"Zeile 1\" Arial 9");
    EXPECT_EQ(l[70], "text 1000,1216 \"Zeile 0\" Arial 9");
    EXPECT_EQ(l[71], "endDoc");
    // 68 texts, one newPage, 2 texts and endDoc make 72 log lines.
    EXPECT_EQ(l.size(), 72u);
    EXPECT_EQ(shell.trace, Log{"Command22_Click"});

    printer().clear();
    list.clear();
    Form1().control("Command22").operatorClick();
    EXPECT_EQ(log(), Log{"endDoc"}); // an empty list is an empty document
}

// An entry with a line break (a message and the path it names) is printed whole on its own
// line; nothing of it lands at the margin over the next entry.
TEST_F(Printing, TheLogbookPrintsAnEntryWithALineBreakOnItsOwnLine) {
    auto& list = Form1().get<platform::ListBox>("List1");
    list.addItem("Zeile 0", 0);
    list.addItem("12-12-2026 10:00:00 Datei nicht gefunden!\r\n/daten/Tor1.S2D", 0);
    list.addItem("a\rb\nc", 0);
    Form1().control("Command22").operatorClick();
    // CR, LF and a CRLF pair each become one blank. The entry added last sits at index 0 and
    // prints first.
    EXPECT_EQ(log(), (Log{"text 1000,1000 \"a b c\" Arial 9",
                          "text 1000,1216 \"12-12-2026 10:00:00 Datei nicht gefunden! /daten/Tor1.S2D\" Arial 9",
                          "text 1000,1432 \"Zeile 0\" Arial 9", "endDoc"}));
    // Only the printed copy changes.
    EXPECT_EQ(list.list(1), "12-12-2026 10:00:00 Datei nicht gefunden!\r\n/daten/Tor1.S2D") << "the entry is kept";
}

TEST_F(Printing, ARefusedLogbookIsReported) {
    Form1().get<platform::ListBox>("List1").addItem("eine Zeile");
    // The refusal text follows "Drucken nicht möglich" after a CRLF.
    printer().failNext("Papier fehlt");
    doubles.messages.expect("Drucken nicht möglich\r\nPapier fehlt", Answer::OK);
    Form1().control("Command22").operatorClick();
    done();
}

} // namespace
} // namespace korvant::bookings
