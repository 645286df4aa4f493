// Loading and saving a terminal's image file and its card-name list with the plant in place.
#include "plant/tests/plant_fixture.h"

using namespace korvant;
using namespace korvant::plant;
using namespace korvant::plant::testing;
using platform::Answer;
using platform::Icon;

// The fixture's pattern for slot 2 loads into both images of slot 2 and nowhere else. The label
// shows the file name without its extension, and slot 2's card lists are re-laid.
TEST_F(PlantFixture, AnImageLoadsIntoBothImagesOfTheSlotItsAddressNames) {
    const Image bild = musterbild(2);
    bildDatei("Tuer3.S2D", bild);
    anlage.KorvantLaden(pp() + "Tuer3.S2D");

    EXPECT_TRUE(anlage.Speicherabbild[2].sameAs(bild));
    EXPECT_TRUE(anlage.Terminalabbild[2].sameAs(bild));
    // Cell 2048 stays empty because the loaded file does not reach it.
    EXPECT_TRUE(anlage.Speicherabbild[2].empty(2048));
    EXPECT_FALSE(anlage.Speicherabbild[0].holdsImage());
    EXPECT_EQ(label6(2), "Tuer3");
    EXPECT_EQ(cardimage.calls, (std::vector<std::string>{"MaxKarten 2 2", "MaxKarten 3 2"}));
    // The terminal is not binary: its name file is looked for, and missing, says so.
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"Datei nicht gefunden!\r\n" + pp() + "Tuer3.b2D"}));
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

// Ten lines are enough to load. Byte 8 holds 53, the character code of '5', which puts the image
// in slot 5; cells 10 onward stay empty in both images.
TEST_F(PlantFixture, ALowerCaseExtensionAndAShortFileLoadWithEmptyCellsAfterTheEnd) {
    ASSERT_TRUE(data.rewriteBytes("lager.s2d", " 10\r\n 16\r\n 0\r\n 8\r\n 8\r\n 1\r\n 2\r\n 3\r\n 53\r\n 7\r\n").ok);
    anlage.KorvantLaden(pp() + "lager.s2d");
    const Image& bild = anlage.Speicherabbild[5];
    EXPECT_EQ(bild.byte(0), 10);
    EXPECT_EQ(bild.byte(9), 7);
    EXPECT_TRUE(bild.empty(10));
    EXPECT_TRUE(anlage.Terminalabbild[5].empty(10));
    EXPECT_EQ(label6(5), "lager");
}

TEST_F(PlantFixture, RefusedImageFilesLeaveTheImagesAsTheyWere) {
    // Slot 0 is loaded first, so each refusal below can be checked against it.
    const Image vorher = musterbild(0);
    bildDatei("Alt.S2D", vorher);
    anlage.KorvantLaden(pp() + "Alt.S2D");
    shell.list1.clear();

    struct Fall {
        const char* datei;
        std::string bytes;
        std::string meldung; // "" when the refusal goes to the logs only
    };
    auto zeilen = [](int n, int adresse) {
        std::string s;
        for (int i = 0; i < n; ++i) s += " " + std::to_string(i == 8 ? adresse : 0) + "\r\n";
        return s;
    };
    // Eight lines are too few and give a critical box. Addresses '9' and '8' name no terminal slot
    // and go to the logs only. A negative value gives an exclamation box.
    const Fall faelle[] = {
        {"Kurz.S2D", zeilen(8, '0'),
         "KORVANT-Datei nicht vollständig oder gelöscht.\r\n\r\nDatei:" + pp() + "Kurz.S2D\r\n\r\n"
         "Überprüfen Sie das Verzeichniss und Dateiname!"},
        {"Neun.S2D", zeilen(2048, '9'), ""},
        {"Acht.S2D", zeilen(2048, '8'), ""}, // slot 8 has no terminal
        {"Minus.S2D", " 1\r\n -2\r\n", "Datei kann nicht geöffnet werden!\r\n" + pp() + "Minus.S2D\r\n\r\n "},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(data.rewriteBytes(f.datei, f.bytes).ok);
        if (!f.meldung.empty()) boxes.expect(f.meldung, Answer::OK);
        anlage.KorvantLaden(pp() + f.datei);
        EXPECT_TRUE(anlage.Speicherabbild[0].sameAs(vorher)) << f.datei;
        EXPECT_TRUE(anlage.Terminalabbild[0].sameAs(vorher)) << f.datei;
        EXPECT_FALSE(anlage.Speicherabbild[8].holdsImage()) << f.datei;
    }
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    // The first box shown belongs to the short file, the second to the negative value.
    EXPECT_EQ(boxes.shown()[0].prompt, faelle[0].meldung);
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(boxes.shown()[1].icon, Icon::Exclamation);
    const std::string stamp = "12-12-2026 10:00:00";
    // Each of the two silent refusals writes one timestamped list entry and one log line.
    EXPECT_EQ(shell.list1, (std::vector<std::string>(2, stamp + " Korvantdatei nicht in Ordnung")));
    EXPECT_EQ(shell.log, (std::vector<std::string>(2, " Korvantdatei nicht in Ordnung")));
}

// A missing file gives the error box with code 53, the path and a closing line.
TEST_F(PlantFixture, AMissingImageFileIsReportedWithTheErrorOfAFileNotFound) {
    boxes.expect("Fehler : 53\r\nBeschreibung : Datei nicht gefunden " + pp() + "Weg.S2D  in :KORVANT VAVEDE\r\nweiteres  2\r\n",
                 Answer::OK);
    anlage.KorvantLaden(pp() + "Weg.S2D");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

// Saving writes Terminalabbild, so the file lacks the unsent edit at byte 0 of Speicherabbild but
// contains the change at byte 20.
TEST_F(PlantFixture, SavingWritesTheTerminalsImageNotTheUnsentEdits) {
    bildDatei("Tuer1.S2D", musterbild(0));
    anlage.KorvantLaden(pp() + "Tuer1.S2D");
    anlage.Speicherabbild[0].set(0, 99); // an edit not yet downloaded
    anlage.Terminalabbild[0].set(20, 77);
    shell.log.clear();
    shell.list1.clear();

    EXPECT_TRUE(anlage.Korvantspeichern(pp() + "tuer1.S2D", 0));
    Image erwartet = musterbild(0);
    erwartet.set(20, 77);
    // The existing file is found without regard to case and rewritten in place.
    EXPECT_EQ(inhalt("Tuer1.S2D"), s2dBytes(erwartet));
    // The file is written under its existing name and no second file in the requested case
    // appears, though the log and the list use the requested name.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "tuer1.S2D"));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" KORVANT Speichern " + pp() + "tuer1.S2D"}));
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"12-12-2026 10:00:00 KORVANT Speichern " + pp() + "tuer1.S2D"}));
}

// A slot without an image counts as success and is logged, but no file is made.
TEST_F(PlantFixture, ASlotWithoutImageWritesNoFile) {
    EXPECT_TRUE(anlage.Korvantspeichern(pp() + "Leer.S2D", 4));
    EXPECT_FALSE(data.exists("Leer.S2D"));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" KORVANT Speichern " + pp() + "Leer.S2D"}));
}

TEST_F(PlantFixture, AFailedSaveKeepsTheOldFileAndSaysSo) {
    bildDatei("Tuer1.S2D", musterbild(0));
    anlage.KorvantLaden(pp() + "Tuer1.S2D");
    anlage.Terminalabbild[0].set(30, 1);
    boxes.expect("Datei " + pp() + "Tuer1.S2D konnte nicht geschrieben werden: No space left on device", Answer::OK);
    {
        // Writes fail while voll lives. The save returns false, the old content stays, a critical
        // box shows the system's message and the log's last line names the failure.
        platform::ScopedWriteFailure voll(100);
        EXPECT_FALSE(anlage.Korvantspeichern(pp() + "Tuer1.S2D", 0));
    }
    EXPECT_EQ(inhalt("Tuer1.S2D"), s2dBytes(musterbild(0)));
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Critical);
    ASSERT_FALSE(shell.log.empty());
    EXPECT_NE(shell.log.back().find("konnte nicht geschrieben werden"), std::string::npos);
}

// Betriebsart gives one mode character per slot: '3' for slot 0 and '4' for slot 1. The decimal
// file holds only free marks although the table names card 3, while the binary file holds "Meier".
// Both end with 905 "-" lines after 4096 card lines, and saving turns empty table entries into
// free marks.
TEST_F(PlantFixture, NameFilesOfABinaryAndANonBinaryTerminal) {
    anlage.optionen.Betriebsart = "34000000";
    anlage.Namensliste[3] = "Meier";
    ASSERT_TRUE(anlage.NamenslisteSpeichern("Dezimal", 0));
    ASSERT_TRUE(anlage.NamenslisteSpeichern("Binaer", 1));

    std::string frei, binaer;
    for (int i = 0; i < 4096; ++i) {
        frei += "----------\r\n";
        binaer += i == 3 ? "Meier\r\n" : "----------\r\n";
    }
    for (int i = 0; i < 905; ++i) {
        frei += "-\r\n";
        binaer += "-\r\n";
    }
    EXPECT_EQ(inhalt("Dezimal.B2D"), frei);
    EXPECT_EQ(inhalt("Binaer.B2D"), binaer);
    EXPECT_EQ(anlage.Namensliste[0], "----------");
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"Namen Speichern " + pp() + "Dezimal  0",
                                                     "Namen Speichern " + pp() + "Binaer  1"}));
}

// Slots 0 and 1 are binary and slot 2 is mode '3', so T3's list is not read, though its load is
// still listed. Card 7 keeps T1's "A" and logs T2's "B" as a conflict; card 8 takes T2's name.
TEST_F(PlantFixture, NameListsMergeAndAConflictKeepsTheFirstName) {
    anlage.optionen.Betriebsart = "44300000";
    std::vector<std::string> erste(5001, "-"), zweite(5001, "-");
    for (int i = 0; i < 4096; ++i) erste[i] = zweite[i] = "----------";
    erste[7] = "A";
    zweite[7] = "B";
    zweite[8] = "Schulz, Eva";
    textDatei("T1.B2D", erste);
    textDatei("T2.B2D", zweite);
    textDatei("T3.B2D", std::vector<std::string>(5001, "Fremd"));

    anlage.NamenslisteLaden("T1.b2D", 0);
    anlage.NamenslisteLaden("T2.b2D", 1);
    anlage.NamenslisteLaden("T3.b2D", 2); // not a binary terminal: its list is not read

    EXPECT_EQ(anlage.Namensliste[7], "A");
    EXPECT_EQ(anlage.Namensliste[8], "Schulz, Eva");
    EXPECT_EQ(anlage.Namensliste[9], "----------");
    const std::string konflikt = " Namensliste T2.b2D: Karte 7 \"B\" nicht übernommen, es bleibt \"A\"";
    EXPECT_EQ(shell.log, (std::vector<std::string>{konflikt}));
    // The conflict's list entry falls between the T2 and T3 load lines.
    EXPECT_EQ(shell.list1, (std::vector<std::string>{"Namen Laden " + pp() + "T1.b2D  0", "Namen Laden " + pp() + "T2.b2D  1",
                                                     "12-12-2026 10:00:00" + konflikt, "Namen Laden " + pp() + "T3.b2D  2"}));
}

// Two name files that give a card different names of a megabyte each: the names are kept
// whole in the table, the report shows them cut. Lines after the card names are not read.
TEST_F(PlantFixture, AConflictOfHugeNamesIsReportedCut) {
    // Files of 4096 lines, with nothing after the card names, also load. The table holds the full
    // first name, while the report cuts each name to 200 characters plus an ellipsis.
    anlage.optionen.Betriebsart = "44000000";
    const std::string a(1'000'000, 'A'), b(1'000'000, 'B');
    std::vector<std::string> erste(4096, "----------"), zweite(4096, "----------");
    erste[3] = a;
    zweite[3] = b;
    textDatei("T1.B2D", erste);
    textDatei("T2.B2D", zweite);
    anlage.NamenslisteLaden("T1.b2D", 0);
    anlage.NamenslisteLaden("T2.b2D", 1);
    EXPECT_EQ(anlage.Namensliste[3], a);
    const std::string konflikt = " Namensliste T2.b2D: Karte 3 \"" + std::string(200, 'B') + "…\" nicht übernommen, es bleibt \"" +
                                 std::string(200, 'A') + "…\"";
    EXPECT_EQ(shell.log, std::vector<std::string>{konflikt});
}

// Slots 0 and 2 are binary and slot 1 is decimal. Files take the Label6 captions as names, so Nord
// and West are written but Sued is not, and the flag is cleared.
TEST_F(PlantFixture, ChangedNamesAreSavedForEveryBinaryTerminal) {
    anlage.optionen.Betriebsart = "43400000";
    Form1().control("Label6", 0).setCaption("Nord");
    Form1().control("Label6", 1).setCaption("Sued");
    Form1().control("Label6", 2).setCaption("West");
    anlage.Namensliste[1] = "Neu";
    anlage.NamenGeaendert = true;
    anlage.NamenSichern();
    EXPECT_FALSE(anlage.NamenGeaendert);
    EXPECT_TRUE(data.exists("Nord.B2D"));
    EXPECT_FALSE(data.exists("Sued.B2D"));
    // The first 18 bytes cover card 0's free mark, card 1's name and the start of card 2's free
    // mark.
    EXPECT_EQ(inhalt("West.B2D").substr(0, 18), "----------\r\nNeu\r\n-");
}

// The program ends while the box of the first name file that could not be written is open:
// no further name file is written, and nothing more is logged.
TEST_F(PlantFixture, NoNameFileIsSavedAfterTheEndThatCameDuringABox) {
    // All three slots are mode '4'. A directory named T1.B2D makes the first write fail, and the
    // end flag is set while that failure's box is shown.
    anlage.optionen.Betriebsart = "44400000";
    for (int t = 0; t < 3; ++t) Form1().control("Label6", t).setCaption(std::string("T") + char('1' + t));
    std::filesystem::create_directory(folder.path / "T1.B2D");
    anlage.NamenGeaendert = true;
    boxes.expectContaining("Datei " + pp() + "T1.B2D konnte nicht geschrieben werden", Answer::OK).whileShown([&] {
        shell.programmBeendet = true;
    });
    anlage.NamenSichern();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_FALSE(data.exists("T2.B2D"));
    EXPECT_FALSE(data.exists("T3.B2D"));
    // The change flag also stays set.
    EXPECT_EQ(shell.log.size(), 1u) << "only the failure, before its box";
    EXPECT_TRUE(anlage.NamenGeaendert);
}

// The name file vanishes between the check for it and its opening: the loader lists
// "Namen Laden" in between.
struct VanishingNameFile : PlantFixture {
    // A shell whose gelistet hook runs on each list entry.
    ShellMitEreignisliste vanishing;
    VanishingNameFile() { ctx.sub.shell = &vanishing; }
};

TEST_F(VanishingNameFile, ANameFileThatVanishesIsReportedWithItsName) {
    anlage.optionen.Betriebsart = "40000000";
    textDatei("Tor.B2D", std::vector<std::string>(5001, "-"));
    // The hook deletes the file as soon as "Namen Laden" is listed.
    vanishing.gelistet = [this](const std::string& l) {
        if (l.starts_with("Namen Laden")) {
            ASSERT_TRUE(data.remove("Tor.B2D").ok);
        }
    };
    anlage.Namensliste[3] = "Bleibt";
    anlage.NamenslisteLaden("Tor.b2D", 0);
    // The report names the path with ".b2d" appended to the given name, and card 3 keeps its
    // entry.
    EXPECT_EQ(vanishing.list1, (std::vector<std::string>{"Namen Laden " + pp() + "Tor.b2D  0",
                                                         "12-12-2026 10:00:00Datei nicht gefunden :" + pp() + "Tor.b2D.b2d"}));
    EXPECT_EQ(vanishing.log, (std::vector<std::string>{" Datei nicht gefunden :" + pp() + "Tor.b2D.b2d"}));
    EXPECT_EQ(anlage.Namensliste[3], "Bleibt");
}
