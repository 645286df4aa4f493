// The plant writers after a load, opening another plant from the menu and saving it.
#include "plant/tests/plant_fixture.h"

using namespace korvant;
using namespace korvant::plant;
using namespace korvant::plant::testing;
using platform::Answer;

namespace {

// Shared setup for the save tests: one loaded two-terminal plant, and the Anlage.ini text that the
// writers are expected to produce from it.
struct Gespeichert : PlantFixture {
    // A plant of a decimal terminal 1 and a binary terminal 2, as an older writer left it:
    // without TIMEPREC, with the fields in the settings writer's order.
    void zweiTerminals() {
        bildDatei("Nord.S2D", musterbild(0));
        bildDatei("Tor.S2D", musterbild(1, 0x14));
        textDatei("Anlage.ini", {"[Optionen]", "  Betriebsart =34000000", "  BERECHTIGTE =10000000",
                                 "  GESPERRTE =01000000", "  TIMEZONE =ON", "  IDNUMMER =4711", "  GROUPCODE =12",
                                 "  BINTRACK =2", "  MaxDay =30", "  TAKT = 1", "  TIME =17:00", "  MODEM =ON",
                                 "  VORWAHL =0", "  TELNR =123", "", "", "[KORVANT Dateien]",
                                 "  KORVANT =" + pp() + "Nord.S2D", "  KORVANT =" + pp() + "Tor.S2D", "", ""});
        anlage.AnlageLaden("");
    }
    // The clock options are the only lines whose order differs between the two writers.
    // IniSpeichern puts IDNUMMER before TIMEZONE and TIMEPREC, while AnlageIniSchreiben puts
    // IDNUMMER after them. The expected text has MODEM, VORWAHL and TELNR as NO although the
    // loaded file held ON, 0 and 123.
    std::string erwartet(const std::string& uhrOptionen) {
        return "[Optionen]\r\n  Betriebsart =34000000\r\n  BERECHTIGTE =10000000\r\n  GESPERRTE =01000000\r\n" +
               uhrOptionen +
               "  GROUPCODE =12\r\n  BINTRACK =2\r\n  MaxDay =30\r\n  TAKT = 1\r\n  TIME =17:00\r\n"
               "  MODEM =NO\r\n  VORWAHL =NO\r\n  TELNR =NO\r\n\r\n\r\n[KORVANT Dateien]\r\n"
               "  KORVANT =" + pp() + "Nord.S2D\r\n  KORVANT =" + pp() + "Tor.S2D\r\n\r\n\r\n";
    }
};

} // namespace

TEST_F(Gespeichert, AnlageIniIsWrittenWithTheRadioClockOptionAndEveryTerminalsFiles) {
    zweiTerminals();
    // These changes each reach a different output: the option reaches Anlage.ini, the name reaches
    // the name file, and the image cell reaches Nord.S2D.
    anlage.optionen.TIMEPREC = true;
    anlage.Namensliste[5] = "Meier";
    anlage.Terminalabbild[0].set(100, 1);
    shell.DatenGeaendert = true;
    anlage.NamenGeaendert = true;
    // With Nord.S2D deleted, its file after the save can only come from the terminal's image in
    // memory, cell 100 included.
    std::filesystem::remove(folder.path / "Nord.S2D");

    anlage.IniSpeichern();

    EXPECT_EQ(inhalt("Anlage.ini"), erwartet("  IDNUMMER =4711\r\n  TIMEZONE =ON\r\n  TIMEPREC =ON\r\n"));
    Image nord = musterbild(0);
    nord.set(100, 1);
    EXPECT_EQ(inhalt("Nord.S2D"), s2dBytes(nord));
    // Name 5 is expected at byte 5 * 12 = 60 of the second terminal's name file, as if each
    // earlier entry took 12 bytes.
    EXPECT_EQ(inhalt("Tor.B2D").substr(5 * 12, 7), "Meier\r\n");
    EXPECT_TRUE(data.exists("Nord.B2D"));
    // Both change marks are cleared only by a save that went through, as the failed-write test
    // shows.
    EXPECT_FALSE(shell.DatenGeaendert);
    EXPECT_FALSE(anlage.NamenGeaendert);
    EXPECT_TRUE(shell.called("StatusAenderungenAnzeigen"));
}

TEST_F(Gespeichert, AFailedWriteKeepsTheOldFilesAndTheChangeMarks) {
    zweiTerminals();
    const std::string vorher = inhalt("Anlage.ini");
    shell.DatenGeaendert = true;
    anlage.NamenGeaendert = true;
    // The failing write raises error boxes, and this lets them appear without an expectation for
    // each.
    boxes.allowInformational();
    {
        // The failure is scoped so that only the save meets it, and the reads below see the real
        // files.
        platform::ScopedWriteFailure voll(0);
        anlage.IniSpeichern();
    }
    EXPECT_EQ(inhalt("Anlage.ini"), vorher);
    EXPECT_EQ(inhalt("Nord.S2D"), s2dBytes(musterbild(0)));
    EXPECT_TRUE(shell.DatenGeaendert);
    EXPECT_TRUE(anlage.NamenGeaendert);
    EXPECT_FALSE(boxes.shown().empty());
}

// Settings are written in the settings writer's own order. No name file is created here, unlike
// with IniSpeichern.
TEST_F(Gespeichert, TheSettingsWriterWritesItsOrderAndOnlyTheImages) {
    zweiTerminals();
    anlage.AnlageIniSchreiben();
    // After a load from Anlage.ini, the plant name is the file name itself. The menu save checks
    // this name to decide whether to ask for a copy.
    EXPECT_EQ(anlage.Anlagename, "Anlage.ini");
    EXPECT_EQ(inhalt("Anlage.ini"), erwartet("  TIMEZONE =ON\r\n  TIMEPREC =OFF\r\n  IDNUMMER =4711\r\n"));
    EXPECT_FALSE(data.exists("Nord.B2D"));
}

TEST_F(Gespeichert, AnOpenedPlantIsWrittenByItsFullPathAndReplacesTheOldImages) {
    zweiTerminals();
    std::filesystem::create_directories(folder.path / "anlagen");
    bildDatei("Ost.S2D", musterbild(2));
    const std::string andere = (folder.path / "anlagen" / "Halle.anl").string();
    ASSERT_TRUE(platform::rewriteFileBytes(andere, platform::encodeLines({"  Betriebsart =00300000",
                                                                         "  KORVANT =" + pp() + "Ost.S2D"})).ok);
    doubles.files.expectOpen(andere);
    boxes.expect("Soll die Halle beim nächsten Start geladen werden?", Answer::No);
    Form1().load();
    auto& tab2 = Form1().get<platform::TabStrip>("SSTab2");
    int seitenwechsel = -1;
    // This records the tab that was active when the tab change fired. Zero means opening a plant
    // switches away from the first tab.
    tab2.TabClick = [&](int vorher) { seitenwechsel = vorher; };
    const std::string anlageIni = inhalt("Anlage.ini");

    Form1().get<platform::Menu>("mnopen").operatorClick();

    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(doubles.files.calls()[0].request.filter, "Anlagen datei *.anl|*.anl|Alle Dateien     *.*|*.*");
    // The name is the file's stem, while anlageDatei keeps the full path with its extension. The
    // caption shows the path without the extension.
    EXPECT_EQ(anlage.Anlagename, "Halle");
    EXPECT_EQ(anlage.anlageDatei(), andere);
    EXPECT_EQ(Form1().caption(), "VADIDODORIROR  ( " + (folder.path / "anlagen" / "Halle").string() + " )");
    // Terminals 1 and 2 are not in the opened plant: their images are gone.
    for (int s : {0, 1}) {
        EXPECT_FALSE(anlage.Speicherabbild[static_cast<std::size_t>(s)].holdsImage()) << s;
        EXPECT_FALSE(anlage.Terminalabbild[static_cast<std::size_t>(s)].holdsImage()) << s;
    }
    EXPECT_TRUE(anlage.Speicherabbild[2].holdsImage());
    EXPECT_EQ(seitenwechsel, 0);
    EXPECT_TRUE(link.called("startUpNeu"));
    EXPECT_EQ(inhalt("Anlage.ini"), anlageIni);

    anlage.AnlageIniSchreiben();
    const auto geschrieben = platform::readFileBytes(andere).value_or("");
    EXPECT_NE(geschrieben.find("  Betriebsart =00300000\r\n"), std::string::npos);
    EXPECT_NE(geschrieben.find("  KORVANT =" + pp() + "Ost.S2D\r\n"), std::string::npos);
    // The writer targets the opened file's full path, not a file named after the plant in the data
    // folder.
    EXPECT_FALSE(std::filesystem::exists(folder.path / "Halle"));
    EXPECT_EQ(inhalt("Anlage.ini"), anlageIni);
}

TEST_F(Gespeichert, AnsweringYesMakesTheOpenedPlantTheNextStartsPlant) {
    std::filesystem::create_directories(folder.path / "anlagen");
    const std::string andere = (folder.path / "anlagen" / "Halle.anl").string();
    ASSERT_TRUE(platform::rewriteFileBytes(andere, platform::encodeLines({"  Betriebsart =00000000", "  IDNUMMER =99"})).ok);
    doubles.files.expectOpen(andere);
    // Yes makes the opened plant's text reach Anlage.ini, as its IDNUMMER line shows.
    boxes.expect("Soll die Halle beim nächsten Start geladen werden?", Answer::Yes);
    anlage.mnopen_Click();
    EXPECT_NE(inhalt("Anlage.ini").find("  IDNUMMER =99\r\n"), std::string::npos);
}

// A plant name other than Anlage.ini makes the menu save ask for a target. The same text then goes
// to Anlage.ini and to the chosen file.
TEST_F(Gespeichert, SavingFromTheMenuWritesAnlageIniAndTheChosenFile) {
    zweiTerminals();
    anlage.Anlagename = "Halle";
    const std::string ziel = (folder.path / "Kopie.anl").string();
    doubles.files.expectSave(ziel);
    shell.DatenGeaendert = true;

    Form1().get<platform::Menu>("mnSave").operatorClick();

    // The suggested file name is the plant name joined to the data folder path, without an
    // extension.
    EXPECT_EQ(doubles.files.calls()[0].request.fileName, pp() + "Halle"); // in the data folder, whatever the working folder
    EXPECT_EQ(doubles.files.calls()[0].request.initDir, pp());
    const std::string text = erwartet("  IDNUMMER =4711\r\n  TIMEZONE =ON\r\n  TIMEPREC =OFF\r\n");
    EXPECT_EQ(inhalt("Anlage.ini"), text);
    EXPECT_EQ(platform::readFileBytes(ziel).value_or(""), text);
    EXPECT_FALSE(shell.DatenGeaendert);
}

TEST_F(Gespeichert, APresentTerminalWithoutNameStopsTheSave) {
    zweiTerminals();
    // Terminal 2 is loaded but its name label is empty, so the save must stop before writing
    // anything.
    Form1().control("Label6", 1).setCaption("");
    bool namensfeld = false;
    Form1().control("Label6", 1).DblClick = [&] { namensfeld = true; };
    boxes.expect("Korvant Ohne name\rName Eingeben!", Answer::OK);
    const std::string vorher = inhalt("Anlage.ini");
    anlage.Anlagespeichern();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(boxes.shown()[0].title, "VAVEDE");
    // After the box, the save opens the name field by double-clicking the label.
    EXPECT_TRUE(namensfeld);
    EXPECT_EQ(inhalt("Anlage.ini"), vorher);
}

TEST_F(Gespeichert, WithoutAChosenPlantTheMenuSaveWritesAnlageIni) {
    zweiTerminals();
    // The plant name is still Anlage.ini from the load, so no file dialog appears and only
    // Anlage.ini is written, in IniSpeichern's order.
    anlage.Anlagespeichern();
    EXPECT_TRUE(doubles.files.calls().empty());
    EXPECT_EQ(inhalt("Anlage.ini"), erwartet("  IDNUMMER =4711\r\n  TIMEZONE =ON\r\n  TIMEPREC =OFF\r\n"));
}
