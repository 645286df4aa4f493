// The small helpers: trimming, removing a part, the program folder and file lookup, the
// trace line and the status text of unsent changes.
#include "shell/status_text.h"
#include "shell/trace_line.h"
#include "shell/utilities.h"

#include "program/testing/program_fixture.h"

#include <gtest/gtest.h>

using namespace korvant;
using namespace korvant::shell;

TEST(Utilities, KillSpaceTrimsBlanksOnlyAndChangesTheCallersText) {
    struct Fall {
        const char* text;
        const char* ergebnis;
    };
    // Only blanks are trimmed: tabs stay, and "ä" survives whole.
    for (const Fall& f : {Fall{"   zwei Worte  ", "zwei Worte"}, Fall{"     ", ""}, Fall{"", ""}, Fall{"x", "x"},
                          Fall{"\tTab\t ", "\tTab\t"}, Fall{" ä ", "ä"}}) {
        std::string s = f.text;
        EXPECT_EQ(KillSpace(s), f.ergebnis) << '"' << f.text << '"';
        // The argument itself is trimmed too, under both names of the helper.
        EXPECT_EQ(s, f.ergebnis) << '"' << f.text << '"';
        std::string t = f.text;
        EXPECT_EQ(LeerzeichenEntfernen(t), f.ergebnis);
        EXPECT_EQ(t, f.ergebnis);
    }
}

TEST(Utilities, TeilStringEntfernenRemovesOnlyTheFirstOccurrence) {
    EXPECT_EQ(TeilStringEntfernen("abcabc", "bc"), "aabc");
    EXPECT_EQ(TeilStringEntfernen("abc", "x"), "abc");
    // An empty or case-different pattern leaves the text unchanged.
    EXPECT_EQ(TeilStringEntfernen("abc", ""), "abc");
    EXPECT_EQ(TeilStringEntfernen("abc", "ABC"), "abc");
    // The two-byte "ü" is removed whole, leaving "Tr 1".
    EXPECT_EQ(TeilStringEntfernen("Tür 1", "ü"), "Tr 1");
}

TEST(Utilities, FilesAreFoundInTheDataFolderWithoutRegardToCase) {
    program::testing::TempFolder ordner;
    // The folder is given with a trailing "."; Programmpfad returns it without the dot and with a
    // closing slash.
    platform::DataFolder data(ordner.path / ".");
    ASSERT_TRUE(data.rewriteBytes("Anlage.ini", "").ok);
    std::filesystem::create_directories(ordner.path / "Unterordner");
    const std::string pp = Programmpfad(data);
    EXPECT_EQ(pp, ordner.path.string() + "/");
    // Lookup ignores case and accepts a name relative to the data folder or an absolute path
    // inside it.
    EXPECT_TRUE(DateiVorhanden(data, pp + "anlage.INI"));
    EXPECT_TRUE(DateiVorhanden(data, "Anlage.ini"));
    EXPECT_TRUE(DateiVorhanden(data, (ordner.path / "Anlage.ini").string()));
    EXPECT_FALSE(DateiVorhanden(data, pp + "Unterordner")); // a folder is no file
    EXPECT_FALSE(DateiVorhanden(data, pp + "Fehlt.dat"));
    EXPECT_FALSE(DateiVorhanden(data, ""));
    // Dateipfad maps a name to the file's stored spelling; a path outside the data folder comes
    // back as given.
    EXPECT_EQ(Dateipfad(data, pp + "anlage.ini").lexically_normal(), ordner.path / "Anlage.ini");
    EXPECT_EQ(Dateipfad(data, "/anderswo/x.anl"), std::filesystem::path("/anderswo/x.anl"));
}

TEST(TraceLine, TheBoxesChooseThePartsAndThePlaces) {
    struct Fall {
        TraceBoxes boxen;
        const char* funktion;
        const char* variable;
        const char* wert;
        const char* fehler;
        bool aktiv;
        const char* zeile;
        bool inDatei;
        bool inListe;
    };
    const TraceBoxes aus{};
    // Going by the cases, the fields are in the order master, functions, variables, errors, file.
    const TraceBoxes alle{true, true, true, true, true};
    const TraceBoxes keineTeile{true, false, false, false, true};
    const TraceBoxes nurFunktionen{true, true, false, false, false};
    const TraceBoxes nurVariablen{true, false, true, false, false};
    // Each case states the line and where it goes. keineTeile yields an empty line sent to the
    // file only, while an empty function or variable leaves just the time, sent nowhere.
    const Fall faelle[] = {
        {aus, "F", "V", "1", "E", false, "", false, false},
        {alle, "Picture2_Click", "Index", "3", "", true, "10:00:00 F = Picture2_Click V = Index V: 3 ", true, true},
        {alle, "Lauf", "Wert", "-2", "Überlauf", true, "10:00:00 F = Lauf V = Wert V:-2  Err Überlauf", true, true},
        {keineTeile, "F", "", "0", "", true, "", true, false},            // an empty line to the file only
        {nurFunktionen, "", "", "0", "", true, "10:00:00", false, false}, // the bare time goes nowhere
        {nurVariablen, "F", "jn", "0", "", true, "10:00:00 V = jn V: 0 ", false, true},
        {nurVariablen, "F", "", "7", "", true, "10:00:00", false, false},
    };
    for (const auto& f : faelle) {
        const TraceLine t = traceZeile(f.boxen, "10:00:00", f.funktion, f.variable, f.wert, f.fehler);
        EXPECT_EQ(t.aktiv, f.aktiv) << f.zeile;
        EXPECT_EQ(t.zeile, f.zeile);
        EXPECT_EQ(t.inDatei, f.inDatei) << f.zeile;
        EXPECT_EQ(t.inListe, f.inListe) << f.zeile;
    }
}

TEST(TraceLine, Values) {
    // Numbers are reformatted: non-negative ones get a leading blank, and " 12 " loses its blanks.
    // Text gets a blank unless it starts with "-".
    EXPECT_EQ(traceWert("0"), " 0");
    EXPECT_EQ(traceWert("-1"), "-1");
    EXPECT_EQ(traceWert(" 12 "), " 12");
    EXPECT_EQ(traceWert("abc"), " abc");
}

TEST(StatusText, ChangedTerminalsDataAndSwitchingTimes) {
    std::array<bool, 9> geaendert{};
    EXPECT_EQ(aenderungsText(geaendert, false, false), "");
    // Slots 1 and 4 read as terminals 2 and 5; slot 8 is left out of the text, and D! comes before
    // SZ!.
    geaendert[1] = geaendert[4] = true;
    EXPECT_EQ(aenderungsText(geaendert, false, true), " 2 5 SZ!");
    geaendert[8] = true; // slot 8 is no terminal
    EXPECT_EQ(aenderungsText(geaendert, true, true), " 2 5 D! SZ!");
    EXPECT_EQ(aenderungsText({}, true, false), " D!");
}
