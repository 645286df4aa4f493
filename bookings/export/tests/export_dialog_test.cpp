// The export window as the operator uses it: the presets, the options, the save dialog, the
// question about an existing file, the count, and the targets that are refused or fail.
#include "bookings/export/export_dialog.h"
#include "bookings/lines/tests/booking_lines.h"
#include "platform/text/vbstring.h"
#include "program/testing/program_fixture.h"
#include "shell/utilities.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace korvant::bookings {
namespace {

using platform::Answer;
using testing::bookingLine;
using testing::fileOf;

// Four bookings around the turn of the year, written to "daten.dat" by the fixture: two share bank
// 25050000, two share account 1234567890, and only kDec12 carries card 0012, the line that binary
// number 12 finds.
const std::string kNov30 = bookingLine('1', "25050000", "1234567890", '0', "26-11-30", "07:00:00");
const std::string kDec01 = bookingLine('2', "25050000", "1111111111", '1', "26-12-01", "08:00:00");
const std::string kDec12 = bookingLine('3', "1234", "0012", '3', "26-12-12", "09:00:00");
const std::string kJan01 = bookingLine('1', "37040044", "1234567890", '0', "27-01-01", "10:00:00");

// Each test gets a fresh program with the window wired. Its data folder holds "daten.dat", and a
// separate temporary folder takes the export files.
struct Export : ::testing::Test, program::testing::ProgramFixture {
    ExportDialog exporter{ctx};
    program::testing::TempFolder elsewhere;
    // The default target lies outside the data folder, so it never names the bookings file.
    std::string target = (elsewhere.path / "export.txt").string();
    std::function<void(platform::Form&)> operatorActs;

    Export() {
        // Every test starts from the same four lines unless it rewrites the file itself.
        EXPECT_TRUE(data.rewriteBytes("daten.dat", fileOf({kNov30, kDec01, kDec12, kJan01})).ok);
        // The operator acts in the open window, then closes it with "Abbrechen".
        modal.respond("Dialog1", [this](platform::Form& d) {
            // With no operatorActs set, the window only opens and is closed again.
            if (operatorActs) operatorActs(d);
            d.control("CancelButton").operatorClick();
        });
    }
    platform::Form& dialog() { return windows["Dialog1"]; }
    void type(platform::Form& d, const char* box, const std::string& text) { d.get<platform::TextBox>(box).setText(text); }
    void choose(platform::Form& d, const char* option) { d.control(option).operatorClick(); }
    // Runs one export from the menu with the given choices.
    void run(std::function<void(platform::Form&)> choices) {
        // One run is one export followed by "Abbrechen". The choices come first, because
        // "Command1" reads the window's fields as they stand when it is clicked.
        operatorActs = [choices](platform::Form& d) {
            choices(d);
            d.control("Command1").operatorClick();
        };
        // The export starts from the main window's menu item, so the window's loading and presets
        // run as they do for the operator.
        Form1().control("Export").operatorClick();
    }
    // The expectations are queued in the order the export meets them. First the save dialog
    // returns the path, then the box that names the file. The question about an existing file is
    // expected only when an answer other than OK is given.
    void expectSaved(const std::string& path, Answer existing = Answer::OK) {
        doubles.files.expectSave(path);
        doubles.messages.expect("dateiname " + path, Answer::OK);
        if (existing != Answer::OK) doubles.messages.expect("Datei vorhanden !\r\n" + path + "\r\n Darensätze anhängen ?", existing);
    }
    // The count arrives already formatted with its leading space, so callers pass " 4" for four
    // lines.
    void expectCount(const std::string& count) { doubles.messages.expect(count + " Datensätze exportiert.", Answer::OK); }
    std::string written(const std::string& path) { return platform::readFileBytes(path).value_or("<none>"); }
    void done() { EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report(); }
};

TEST_F(Export, TheWindowOpensOnTheCardNumberWithTheCurrentMonthAndEmptyNumbers) {
    // On 7 February 2026 the presets read 01-02-2026 and 31-02-2026.
    clock.set({2026, 2, 7, 9, 0, 0});
    std::vector<std::string> seen;
    operatorActs = [&](platform::Form& d) {
        const auto on = [&](const char* c) { return d.control(c).enabled() ? "an" : "aus"; };
        seen = {d.get<platform::TextBox>("Text1").text(), d.get<platform::TextBox>("Text2").text(),
                d.get<platform::OptionButton>("Option3").value() ? "Kartennummer" : "?",
                d.get<platform::OptionButton>("Option1").value() ? "Alles" : "-",
                d.get<platform::TextBox>("Text3").text() + "|" + d.get<platform::TextBox>("Text4").text() + "|" +
                    d.get<platform::TextBox>("Text5").text(),
                std::string(on("Text1")) + on("Text2") + on("Frame2") + on("Frame1")};
    };
    Form1().control("Export").operatorClick();
    EXPECT_EQ(seen, (std::vector<std::string>{"01-02-2026", "31-02-2026", "Kartennummer", "-", "||", "ausausausan"}));
    EXPECT_EQ(modal.runs, std::vector<std::string>{"Dialog1"});
    EXPECT_FALSE(dialog().loaded()); // "Abbrechen" unloads it
    // The export handler is the first step written to the trace.
    EXPECT_EQ(shell.trace.front(), "Export_Click");
}

TEST_F(Export, TheOptionsSwitchTheirFields) {
    struct Case {
        const char* option;
        const char* enabled; // Text1 Text2 Frame2 Frame1
    };
    // "Option2" comes last again to show that the date fields come back on after "Option3" has
    // switched them off.
    const Case cases[] = {{"Option1", "----"}, {"Option2", "XXX-"}, {"Option3", "---X"}, {"Option2", "XXX-"}};
    std::vector<std::string> seen;
    operatorActs = [&](platform::Form& d) {
        for (const Case& c : cases) {
            choose(d, c.option);
            std::string s;
            for (const char* ctl : {"Text1", "Text2", "Frame2", "Frame1"}) s += d.control(ctl).enabled() ? "X" : "-";
            seen.push_back(s);
        }
    };
    Form1().control("Export").operatorClick();
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(seen[i], cases[i].enabled) << cases[i].option;
}

TEST_F(Export, EachChoiceCopiesItsLinesUnchanged) {
    struct Case {
        const char* what;
        std::function<void(platform::Form&)> choices;
        std::vector<std::string> lines;
    };
    // The fixture's clock stands in December 2026, so the preset month keeps kDec01 and kDec12 and
    // leaves out kNov30 and kJan01.
    const std::vector<Case> cases = {
        {"all", [&](platform::Form& d) { choose(d, "Option1"); }, {kNov30, kDec01, kDec12, kJan01}},
        {"the preset month", [&](platform::Form& d) { choose(d, "Option2"); }, {kDec01, kDec12}},
        {"across the month end",
         [&](platform::Form& d) {
             choose(d, "Option2");
             // Both dates are inclusive: 30-11-2026 to 01-12-2026 keeps exactly the bookings of
             // those two days.
             type(d, "Text1", "30-11-2026");
             type(d, "Text2", "01-12-2026");
         },
         {kNov30, kDec01}},
        {"bank and account",
         [&](platform::Form& d) {
             // No option is clicked here because the card number is the preset choice. Bank and
             // account must both match: kJan01 has the account but another bank, and kDec01 has
             // the bank but another account.
             type(d, "Text3", "25050000");
             type(d, "Text4", "1234567890");
         },
         {kNov30}},
        {"binary number",
         [&](platform::Form& d) {
             choose(d, "Option5");
             type(d, "Text5", "12");
         },
         {kDec12}},
        {"nothing matches",
         [&](platform::Form& d) {
             choose(d, "Option4"); // "Binäre" stays chosen from the export before
             // With no match the export still writes the file, empty, and reports " 0".
             type(d, "Text4", "999");
         },
         {}},
    };
    for (const Case& c : cases) {
        // Each case writes its own file, so no case meets the question about an existing file.
        const std::string path = (elsewhere.path / (std::string(c.what) + ".txt")).string();
        expectSaved(path);
        expectCount(" " + std::to_string(c.lines.size()));
        run(c.choices);
        EXPECT_EQ(written(path), fileOf(c.lines)) << c.what;
        done();
    }
}

TEST_F(Export, AnExistingFileIsAppendedToReplacedOrLeftAlone) {
    const auto all = [&](platform::Form& d) { choose(d, "Option1"); };
    const std::string four = fileOf({kNov30, kDec01, kDec12, kJan01});
    // The first export finds no file, so no question is asked.
    expectSaved(target);
    expectCount(" 4");
    run(all);
    EXPECT_EQ(written(target), four);

    // "Yes" appends, so the same four lines now stand twice.
    expectSaved(target, Answer::Yes);
    expectCount(" 4");
    run(all);
    EXPECT_EQ(written(target), four + four);

    // "No" replaces the file, and only one set of four lines is left.
    expectSaved(target, Answer::No);
    expectCount(" 4");
    run(all);
    EXPECT_EQ(written(target), four);

    // "Cancel" ends the export with no count and leaves the file as it was.
    expectSaved(target, Answer::Cancel);
    run(all);
    EXPECT_EQ(written(target), four);
    done();
}

TEST_F(Export, SeveralExportsFromOneOpeningOfTheWindow) {
    const std::string second = (elsewhere.path / "zwei.txt").string();
    expectSaved(target);
    expectCount(" 4");
    expectSaved(second);
    expectCount(" 2");
    // Both exports happen in one opening. Switching from all bookings to the preset month between
    // them gives 4 lines, then 2.
    operatorActs = [&](platform::Form& d) {
        choose(d, "Option1");
        d.control("Command1").operatorClick();
        choose(d, "Option2");
        d.control("Command1").operatorClick();
    };
    Form1().control("Export").operatorClick();
    EXPECT_EQ(written(target), fileOf({kNov30, kDec01, kDec12, kJan01}));
    EXPECT_EQ(written(second), fileOf({kDec01, kDec12}));
    EXPECT_EQ(modal.runs.size(), 1u);
    done();
}

TEST_F(Export, NoFileChosenExportsNothing) {
    doubles.files.expectSaveCancelled();
    // The box that names the file still appears when the dialog is cancelled, with an empty name
    // after "dateiname ".
    doubles.messages.expect("dateiname ", Answer::OK);
    run([&](platform::Form& d) { choose(d, "Option1"); });
    ASSERT_EQ(doubles.files.calls().size(), 1u);
    EXPECT_EQ(doubles.files.calls()[0].request.filter, "Text Datei|*.txt|Leerzeichentrennung *.prn|*.prn");
    // An existing file gets the export's own question (append or not), so the dialog asks none.
    EXPECT_FALSE(doubles.files.calls()[0].request.confirmReplace);
    done();
}

// The save dialog opens in the folder that holds "daten.dat", as the plant file dialogs do,
// not in whatever folder the program was started from.
TEST_F(Export, TheSaveDialogOpensInTheDataFolder) {
    doubles.files.expectSaveCancelled();
    doubles.messages.expect("dateiname ", Answer::OK);
    run([&](platform::Form& d) { choose(d, "Option2"); });
    ASSERT_EQ(doubles.files.calls().size(), 1u);
    const std::string folder = doubles.files.calls()[0].request.initDir;
    // The initial folder is the program path derived from the data folder. The next check confirms
    // that it is the folder holding "daten.dat".
    EXPECT_EQ(folder, shell::Programmpfad(data));
    std::error_code ec;
    EXPECT_TRUE(std::filesystem::equivalent(folder, data.resolve("daten.dat").parent_path(), ec)) << folder;
    done();
}

TEST_F(Export, TheBookingsFileItselfIsRefusedAsTargetWhateverItsCase) {
    const std::string bookings = data.resolve("daten.dat").string();
    // The refusal compares paths whatever their case. Even on a file system where "DATEN.DAT"
    // would be a different file, it is refused.
    for (const std::string& path : {bookings, (data.root() / "DATEN.DAT").string(), (data.root() / "Daten.Dat").string()}) {
        expectSaved(path);
        doubles.messages.expect("Die Buchungsdatei daten.dat kann nicht das Ziel des Exports sein.", Answer::OK);
        run([&](platform::Form& d) { choose(d, "Option1"); });
        done();
    }
    EXPECT_EQ(*data.readBytes("daten.dat"), fileOf({kNov30, kDec01, kDec12, kJan01}));
    // A refused target is never created or touched, and "daten.dat" keeps its four lines.
    EXPECT_FALSE(std::filesystem::exists(data.root() / "DATEN.DAT"));
}

TEST_F(Export, ATargetThatCannotBeWrittenIsReportedNotCounted) {
    // The folder "fehlt" does not exist, so opening the target fails. The system's reason is shown
    // and no count follows.
    const std::string inMissingFolder = (elsewhere.path / "fehlt" / "export.txt").string();
    expectSaved(inMissingFolder);
    doubles.messages.expect("Export nicht möglich\r\nDatei " + inMissingFolder +
                                " konnte nicht geschrieben werden: No such file or directory",
                            Answer::OK);
    run([&](platform::Form& d) { choose(d, "Option1"); });
    done();

    // A full disk while appending: the file keeps what it held.
    ASSERT_TRUE(platform::rewriteFileBytes(target, "alt\r\n").ok);
    // The append is confirmed before the write fails.
    expectSaved(target, Answer::Yes);
    doubles.messages.expect("Export nicht möglich\r\nDatei " + target +
                                " konnte nicht geschrieben werden: No space left on device",
                            Answer::OK);
    {
        // Writes fail as on a full disk for as long as this object lives.
        platform::ScopedWriteFailure full(30);
        run([&](platform::Form& d) { choose(d, "Option1"); });
    }
    // A failed append leaves the earlier content exactly as it was, with no part of the export
    // added.
    EXPECT_EQ(written(target), "alt\r\n");
    done();
}

// The system ends the program while the box naming the chosen file is open: no export file
// is written after the end.
TEST_F(Export, AnEndWhileTheFileNameIsShownExportsNothing) {
    doubles.files.expectSave(target);
    // The end is signalled while the file name is still on screen, which is before anything is
    // written.
    doubles.messages.expect("dateiname " + target, Answer::OK).whileShown([&] { shell.programmBeendet = true; });
    run([&](platform::Form& d) { choose(d, "Option1"); });
    // After the end no export file is created at all.
    EXPECT_FALSE(std::filesystem::exists(target));
    done();
}

TEST_F(Export, ACardChoiceWithoutAnyFieldSaysSoAndAsksForNoFile) {
    doubles.messages.expect("Keine Karte angegeben (BLZ, KNT/KKNR oder Nummer): es wird nichts exportiert.", Answer::OK);
    // A field holding only spaces counts as empty, so the card choice names no card.
    run([&](platform::Form& d) { type(d, "Text4", "   "); });
    // The save dialog is never opened for a card choice that names no card.
    EXPECT_TRUE(doubles.files.calls().empty());
    done();
}

// A "Nummer" that is no decimal number names no card, not card 0000: the window says that
// nothing is exported and asks for no file. Card 0 itself is still exported by "0".
TEST_F(Export, ANumberThatIsNoCardNumberExportsNothingAndSaysSo) {
    const std::string card0 = bookingLine('3', "1234", "0000", '3', "26-12-12", "11:00:00");
    // Here the file holds card 0012 and card 0000 under the same bank, so a number taken as 0
    // would export the wrong line.
    ASSERT_TRUE(data.rewriteBytes("daten.dat", fileOf({kDec12, card0})).ok);
    // Hexadecimal, exponent and trailing letters are all rejected. Surrounding spaces are trimmed
    // before the check and before the number is shown.
    for (const std::string number : {"abc", "0x1F", " 1E2 ", "12ab"}) {
        const std::string path = (elsewhere.path / "karte.txt").string();
        doubles.messages.expect("Die Nummer \"" + platform::trim(number) +
                                    "\" ist keine Kartennummer: es wird nichts exportiert.",
                                Answer::OK);
        run([&](platform::Form& d) {
            choose(d, "Option5");
            type(d, "Text5", number);
        });
        EXPECT_TRUE(doubles.files.calls().empty()) << number;
        EXPECT_EQ(doubles.messages.shown().back().icon, platform::Icon::Exclamation) << number;
        EXPECT_EQ(doubles.messages.shown().back().title, "KORVANT VAVEDE") << number;
        EXPECT_FALSE(std::filesystem::exists(path)) << number;
        done();
    }
    const std::string path = (elsewhere.path / "karte0.txt").string();
    expectSaved(path);
    expectCount(" 1");
    run([&](platform::Form& d) {
        choose(d, "Option5");
        // "0" is a decimal number, so it exports card 0000 alone and leaves out card 0012.
        type(d, "Text5", "0");
    });
    EXPECT_EQ(written(path), fileOf({card0}));
    done();
}

} // namespace
} // namespace korvant::bookings
