// Loading a plant: options, image entries, the plant view, the fitting pass and what the
// load starts at its end.
#include "plant/tests/plant_fixture.h"

using namespace korvant;
using namespace korvant::plant;
using namespace korvant::plant::testing;
using platform::Answer;

namespace {

// Builds a plant file in the writers' layout. It holds fixed option lines with the given mode,
// then any extra lines, two blank lines, the KORVANT section with one line per entry, and two
// closing blank lines.
std::vector<std::string> anlagedatei(const std::string& betriebsart, const std::vector<std::string>& eintraege,
                                const std::vector<std::string>& weitere = {}) {
    std::vector<std::string> z{"[Optionen]", "  Betriebsart =" + betriebsart, "  BERECHTIGTE =11000000",
                               "  IDNUMMER =4711", "  TIMEPREC =ON", "  GROUPCODE =1234", "  TAKT = 2"};
    z.insert(z.end(), weitere.begin(), weitere.end());
    z.insert(z.end(), {"", "", "[KORVANT Dateien]"});
    for (const auto& e : eintraege) z.push_back("  KORVANT =" + e);
    z.insert(z.end(), {"", ""});
    return z;
}

} // namespace

TEST_F(PlantFixture, ThePlantFileSetsTheOptionsLoadsTheImagesAndStartsTheModule) {
    bildDatei("Nord.S2D", musterbild(0, 0x48));
    bildDatei("Sued.S2D", musterbild(1));
    // Mode 43300000, but images only for slots 0 and 1. The third mode character stands without an
    // image, and the load clears it to 0.
    textDatei("Anlage.ini", anlagedatei("43300000", {pp() + "Nord.S2D", pp() + "Sued.S2D"}));

    anlage.AnlageLaden("");

    EXPECT_EQ(anlage.optionen.IDNUMMER, "4711");
    EXPECT_TRUE(anlage.optionen.TIMEPREC);
    EXPECT_EQ(anlage.optionen.TAKT, 2);
    EXPECT_TRUE(anlage.optionen.BERECHTIGTE[1]);
    // GROUPCODE 1234 gives the same bytes gruppenbytes computes, 0xD4 and 0xF2.
    EXPECT_EQ(anlage.Gruppenbyte1, 0xD4);
    EXPECT_EQ(anlage.Gruppenbyte2, 0xF2);
    // The label is the image file's name without its folder and extension.
    EXPECT_EQ(label6(0), "Nord");
    EXPECT_EQ(label6(1), "Sued");
    EXPECT_EQ(Form1().caption(), "KORVANT VAVEDE  " + pp() + " ( Standard )");
    // Terminal 3 has a mode but no image: it counts as absent.
    EXPECT_EQ(anlage.optionen.Betriebsart, "43000000");
    EXPECT_EQ(Form1().get<platform::PictureBox>("Picture2", 2).picture(), 111);
    EXPECT_EQ(Form1().control("Picture2", 2).toolTip(), "kein KORVANT vorhanden");

    // At its end the load starts Timer2 with interval 100 and calls Testaktuel, and the progress
    // bar is hidden again.
    auto& timer2 = Form1().get<platform::Timer>("Timer2");
    EXPECT_TRUE(timer2.enabled());
    EXPECT_EQ(timer2.interval(), 100);
    EXPECT_TRUE(shell.called("Testaktuel"));
    EXPECT_TRUE(anlage.AnlageGeladen);
    EXPECT_FALSE(Form1().control("ProgressBar1").visible());
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

TEST_F(PlantFixture, ThePlantViewFollowsTheOperatingModes) {
    for (int s = 0; s < 4; ++s) bildDatei("T" + std::to_string(s) + ".S2D", musterbild(s));
    // Slot 2's icon and tooltip are set beforehand, so the test can see that a character naming no
    // mode leaves them as they were.
    Form1().get<platform::PictureBox>("Picture2", 2).setPicture(116);
    Form1().control("Picture2", 2).setToolTip("vorher");
    // 04X1 is padded to 04X10000. Slot 0 has an image but mode 0, slot 1 has mode 4, slot 2 the
    // character X, and slot 3 mode 1.
    textDatei("Anlage.ini", anlagedatei("04X1", {pp() + "T0.S2D", pp() + "T1.S2D", pp() + "T2.S2D", pp() + "T3.S2D"}));
    anlage.AnlageLaden("");

    const struct {
        int i;
        int picture;
        const char* tooltip;
        int zonePicture;
        const char* zoneTag;
    } faelle[] = {
        {0, 111, "kein KORVANT vorhanden", 122, "2"},
        {1, 109, "Einzelkarten Binär", 124, "0"},
        {2, 116, "vorher", 122, "2"}, // a character that names no mode leaves the icon
        {3, 109, "Gruppenkarten Dezimal mit Chip", 124, "2"},
    };
    // Slot 0 shows the absent icon although its image loaded. Slots 1 and 3 share one icon but
    // have different tooltips. Only mode 4 gives the zones the tag 0, and modes 4 and 1 share a
    // zone picture that mode 0 does not get.
    for (const auto& f : faelle) {
        EXPECT_EQ(Form1().control("Label7", f.i).caption(), "KORVANT " + std::to_string(f.i + 1)) << f.i;
        auto& icon = Form1().get<platform::PictureBox>("Picture2", f.i);
        EXPECT_EQ(icon.picture(), f.picture) << f.i;
        EXPECT_EQ(icon.toolTip(), f.tooltip) << f.i;
        if (f.i != 2) {
            EXPECT_FALSE(icon.enabled()) << f.i; // nobody logged in
        }
        for (int z = 0; z < 3; ++z) {
            // Slot 2's zone pictures are left unchecked; only its tags are compared.
            if (f.i != 2) {
                EXPECT_EQ(Form1().get<platform::PictureBox>("Picture5", 3 * f.i + z).picture(), f.zonePicture) << f.i;
            }
            EXPECT_EQ(Form1().control("Picture5", 3 * f.i + z).tag(), f.zoneTag) << f.i;
        }
    }
    // Typtext holds the same text per slot as the icon's tooltip.
    EXPECT_EQ(anlage.Typtext[1], "Einzelkarten Binär");
    EXPECT_EQ(anlage.optionen.Betriebsart, "04X10000");
}

TEST_F(PlantFixture, ACharacterBeyondAsciiIsOneTerminalsAndNoMode) {
    for (int s = 0; s < 3; ++s) bildDatei("T" + std::to_string(s) + ".S2D", musterbild(s));
    Form1().control("Picture2", 1).setToolTip("vorher");
    // "°" is one byte in the file, as every other character of the value.
    textDatei("Anlage.ini", anlagedatei("4°3", {pp() + "T0.S2D", pp() + "T1.S2D", pp() + "T2.S2D"}));
    anlage.AnlageLaden("");

    // Padded to eight as bytes: 4, 0xB0, 3 and five zeros.
    EXPECT_EQ(anlage.optionen.Betriebsart, "4\xB0" "300000");
    const char* const tooltips[] = {"Einzelkarten Binär", "vorher", "Einzelkarten Dezimal", "kein KORVANT vorhanden"};
    for (int t = 0; t < 4; ++t) EXPECT_EQ(Form1().control("Picture2", t).toolTip(), tooltips[t]) << t;
    // Only slots 0 and 2 count as present. Slot 1 has an image but no mode, and slot 3 has neither
    // an image nor a mode from the file.
    for (int t = 0; t < 8; ++t) EXPECT_EQ(anlage.vorhanden(t), t == 0 || t == 2) << t;
    EXPECT_TRUE(boxes.shown().empty()) << shown(0);

    // Saving writes the 0xB0 byte back unchanged.
    anlage.IniSpeichern();
    EXPECT_NE(inhalt("Anlage.ini").find("  Betriebsart =4\xB0" "300000\r\n"), std::string::npos);
}

TEST_F(PlantFixture, ALoggedInWindowGetsUsableIcons) {
    bildDatei("B.S2D", musterbild(0));
    Form1().setWindowState(platform::WindowState::Maximised);
    textDatei("Anlage.ini", anlagedatei("4", {pp() + "B.S2D"}));
    anlage.AnlageLaden("");
    // With the window maximised, the icon and first zone of slot 0, which has an image and a mode,
    // are enabled. Slot 1, with neither, stays disabled.
    EXPECT_TRUE(Form1().control("Picture2", 0).enabled());
    EXPECT_FALSE(Form1().control("Picture2", 1).enabled());
    EXPECT_TRUE(Form1().control("Picture5", 0).enabled());
}

TEST_F(PlantFixture, TheFittingPassBringsABinaryImageIntoLine) {
    // Flags byte 0x48 in binary mode. The fitting pass leaves the stored copy in Speicherabbild
    // with the listed values, several of them changed from the file's: byte 1 goes from 0x48 to
    // 0x14, and byte 3 from 9 (3 * 3) to 4. It marks the slot in KorvantGeaendert and asks for the
    // card layout of slot 0. Terminalabbild keeps the bytes as the file held them.
    bildDatei("B.S2D", musterbild(0, 0x48));
    textDatei("Anlage.ini", anlagedatei("40000000", {pp() + "B.S2D"}));
    anlage.AnlageLaden("");

    const Image& bild = anlage.Speicherabbild[0];
    EXPECT_EQ(bild.byte(1), 0x14);
    EXPECT_EQ(bild.byte(2) & 0x80, 0x80);
    EXPECT_EQ(bild.byte(3), 4);
    EXPECT_EQ(bild.byte(4), 4);
    EXPECT_EQ(bild.byte(9), 0);
    EXPECT_EQ(bild.byte(13), 15);
    EXPECT_EQ(bild.byte(14), 45);
    EXPECT_EQ(bild.byte(15), 45);
    EXPECT_TRUE(shell.KorvantGeaendert[0]);
    EXPECT_TRUE(anlage.Terminalabbild[0].sameAs(musterbild(0, 0x48)));
    EXPECT_TRUE(cardimage.called("MaxKarten 0 0"));
    EXPECT_EQ(Form1().control("Label7", 0).caption(), "KORVANT 1");
}

TEST_F(PlantFixture, AMissingPlantFileIsCreatedEmptyAndNothingIsPresent) {
    anlage.optionen.Betriebsart = "33000000";
    // With no Anlage.ini, the load writes an empty one. With no image entry, no slot keeps its
    // mode character, so the preset 33000000 turns into zeros, and Timer2 is started all the same.
    anlage.AnlageLaden("");
    EXPECT_EQ(inhalt("Anlage.ini"), "");
    EXPECT_EQ(anlage.optionen.Betriebsart, "00000000");
    EXPECT_TRUE(Form1().get<platform::Timer>("Timer2").enabled());
}

TEST_F(PlantFixture, OptionsTheFileLeavesOutKeepTheirValues) {
    anlage.optionen.IDNUMMER = "alt";
    anlage.optionen.TAKT = 1;
    textDatei("Anlage.ini", {"[Optionen]", "  TAKT = 2"});
    // The load sets only the keys the file names, so IDNUMMER keeps "alt" from before the load.
    anlage.AnlageLaden("");
    EXPECT_EQ(anlage.optionen.TAKT, 2);
    EXPECT_EQ(anlage.optionen.IDNUMMER, "alt");
}

TEST_F(PlantFixture, BadValuesAreLoggedAndSkippedWithoutEndingTheLoad) {
    bildDatei("B.S2D", musterbild(0));
    textDatei("Anlage.ini", {"  TAKT = x", "  Betriebsart =30000000", "  KORVANT =AUSLESEN 57 NAME Keller",
                             "  KORVANT =" + pp() + "B.S2D"});
    anlage.optionen.TAKT = 3;
    // The refused TAKT keeps its old value 3, and address 57 lies outside 48 to 55. Each is
    // logged: the option line as it stands, with its leading blanks, and the entry as key and
    // value. The image entry after them is still loaded.
    anlage.AnlageLaden("");
    EXPECT_EQ(anlage.optionen.TAKT, 3);
    EXPECT_EQ(label6(0), "B");
    const std::string vorn = " Anlagedatei: Zeile nicht in Ordnung, übergangen: ";
    EXPECT_EQ(shell.log, (std::vector<std::string>{vorn + "  TAKT = x", vorn + "KORVANT =AUSLESEN 57 NAME Keller"}));
    EXPECT_TRUE(Form1().get<platform::Timer>("Timer2").enabled());
}

// A damaged plant file with lines of megabytes: what the boxes and the log show of them is
// cut to 200 characters and "…", whatever their length.
TEST_F(PlantFixture, HugeLinesAreShownCutInTheirBoxesAndLogLines) {
    const std::string a(1'000'000, 'A'), b(300, 'B'), x(500'000, 'x');
    // pp() plus the A's come to exactly 200 characters before the ellipsis, whatever the length of
    // the program path.
    const std::string cutA = pp() + std::string(200 - pp().size(), 'A') + "…";
    const std::string cutB = pp() + std::string(200 - pp().size(), 'B') + "…";
    // The first entry has no .S2D extension and gets the not-for box. The second ends in .S2D but
    // is missing. The third, 500 N's before AUSLESEN, shows as 200 N's.
    boxes.expect("Datei ist nicht für VADIDODORIROR!\r" + cutA, Answer::OK);
    boxes.expect("Datei kann nicht geöffnet werden!\r\"" + cutB + "\"\r\rNach der Datei Suchen ?", Answer::No);
    boxes.expect(std::string(200, 'N') + "…" + " muss noch Ausgelesen werden!", Answer::OK);
    textDatei("Anlage.ini", {"  Betriebsart =30000000", "  KORVANT =" + pp() + a, "  KORVANT =" + pp() + b + ".S2D",
                             "  KORVANT =" + std::string(500, 'N') + "AUSLESEN 48 NAME Keller", "  TAKT =" + x});
    anlage.AnlageLaden("");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    // The 8 characters of "  TAKT =" and 192 x make the 200.
    const std::string zeile = " Anlagedatei: Zeile nicht in Ordnung, übergangen:   TAKT =" + std::string(192, 'x') + "…";
    EXPECT_EQ(shell.log, std::vector<std::string>{zeile});
    // The event list gets one line for the bad TAKT value, ending in the same cut text as the log
    // line.
    ASSERT_EQ(shell.list1.size(), 1u);
    EXPECT_TRUE(shell.list1[0].ends_with(zeile)) << shell.list1[0].substr(0, 300);
}

// A file of many bad lines fills neither the event list nor the log: twenty are reported,
// the rest are counted in one line at the end of the load.
TEST_F(PlantFixture, ManyBadLinesAreReportedTwentyTimesAndThenCounted) {
    std::vector<std::string> zeilen{"[Optionen]"};
    for (int i = 0; i < 1000; ++i) zeilen.push_back("  TAKT = x" + std::to_string(i));
    zeilen.push_back("  IDNUMMER =4711"); // a good line after them still counts
    textDatei("Anlage.ini", zeilen);
    anlage.AnlageLaden("");
    const std::string vorn = " Anlagedatei: Zeile nicht in Ordnung, übergangen:   TAKT = x";
    ASSERT_EQ(shell.log.size(), 21u);
    EXPECT_EQ(shell.log[0], vorn + "0");
    EXPECT_EQ(shell.log[19], vorn + "19");
    EXPECT_EQ(shell.log[20], " Anlagedatei: 980 weitere Zeilen nicht in Ordnung, übergangen");
    EXPECT_EQ(shell.list1.size(), 21u);
    EXPECT_EQ(anlage.optionen.IDNUMMER, "4711");
}

TEST_F(PlantFixture, ImageEntriesInEveryForm) {
    bildDatei("Tuer1.S2D", musterbild(0));
    bildDatei("tuer2.s2d", musterbild(1));
    boxes.expect("Dateiname Unvollständig!\r" + pp() + ".S2D", Answer::OK);
    boxes.expect("Datei ist nicht für VADIDODORIROR!\r" + pp() + "Tuer1.txt", Answer::OK);
    // C:\KORVANT\Tuer1.S2D is found in the data folder by the name after its last backslash.
    // TUER2.s2d finds tuer2.s2d, and the label takes the name as it stands on disk. An empty name
    // before .S2D and a .txt file each get one box.
    textDatei("Anlage.ini", {"  Betriebsart =33000000",
                             "  KORVANT =C:\\KORVANT\\Tuer1.S2D", // written on another computer
                             "  KORVANT =" + pp() + "TUER2.s2d",
                             "  KORVANT =" + pp() + ".S2D",
                             "  KORVANT =" + pp() + "Tuer1.txt",
                             "  KORVANT ="});
    anlage.AnlageLaden("");
    EXPECT_EQ(label6(0), "Tuer1");
    EXPECT_EQ(label6(1), "tuer2");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    // The first box, for the incomplete name, shows the Critical icon.
    EXPECT_EQ(boxes.shown()[0].icon, platform::Icon::Critical);
}

TEST_F(PlantFixture, AMissingImageAsksWhetherToSearchForIt) {
    bildDatei("Gefunden.S2D", musterbild(3));
    const std::string frage = "Datei kann nicht geöffnet werden!\r\"" + pp() + "Weg.S2D\"\r\rNach der Datei Suchen ?";
    // Three entries name the same missing file. The first answer, No, skips it. The second, Yes,
    // opens a file dialog that is cancelled and leads to the information box. The third, Yes,
    // picks Gefunden.S2D.
    boxes.expect(frage, Answer::No);
    boxes.expect(frage, Answer::Yes);
    boxes.expect("Datei Kann Nicht geöffnet werden!", Answer::OK);
    boxes.expect(frage, Answer::Yes);
    doubles.files.expectOpenCancelled();
    doubles.files.expectOpen((folder.path / "Gefunden.S2D").string());
    textDatei("Anlage.ini", {"  Betriebsart =00030000", "  KORVANT =" + pp() + "Weg.S2D", "  KORVANT =" + pp() + "Weg.S2D",
                             "  KORVANT =" + pp() + "Weg.S2D"});
    anlage.AnlageLaden("");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(boxes.shown()[2].icon, platform::Icon::Information);
    // The dialog offers S2D files and opens in the program path.
    EXPECT_EQ(doubles.files.calls()[0].request.filter, "KORVANT *.S2D|*.S2D");
    EXPECT_EQ(doubles.files.calls()[0].request.initDir, pp());
    EXPECT_EQ(label6(3), "Gefunden");
    // The found image goes to slot 3, the address digit musterbild(3) puts in byte 8.
    EXPECT_TRUE(anlage.Speicherabbild[3].holdsImage());
}

TEST_F(PlantFixture, FirstRunStartsTheInstallerAndEndsTheLoadAtOnce) {
    Form1().load();
    bildDatei("Spaet.S2D", musterbild(1));
    textDatei("Anlage.ini", {"  Betriebsart =33000000", "FIRSTRUN", "  KORVANT =" + pp() + "Spaet.S2D"});
    // FIRSTRUN starts the installer from the data folder, logs it and ends the load at once. Form1
    // is unloaded, the image entry after it is not loaded, and Timer2 stays off.
    anlage.AnlageLaden("");
    EXPECT_TRUE(anlage.Installationslauf);
    EXPECT_EQ(doubles.starter.started(),
              (std::vector<std::string>{folder.path.string() + "\\Koraccinstallation.exe"}));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" Installation gestartet: " + folder.path.string() +
                                                   "\\Koraccinstallation.exe"}));
    EXPECT_FALSE(Form1().loaded());
    EXPECT_FALSE(anlage.Speicherabbild[1].holdsImage());
    EXPECT_FALSE(Form1().get<platform::Timer>("Timer2").enabled());
}

TEST_F(PlantFixture, ATerminalMarkedForReadOutIsReadOutInsteadOfStartingTheModule) {
    bildDatei("Nord.S2D", musterbild(0));
    boxes.expect("AUSLESEN 50 NAME Keller muss noch Ausgelesen werden!", Answer::OK);
    textDatei("Anlage.ini", anlagedatei("33300000", {pp() + "Nord.S2D", "AUSLESEN 50 NAME Keller"}, {"  TIMEPREC =OFF"}));
    auto& pin = windows["Geheimzahl"];
    pin.get<platform::TextBox>("Text1").setText("123456");

    // AUSLESEN 50 points at slot 2. The load shows the box and names slot 2 Keller. Instead of
    // starting Timer2, it calls Zervostop and then Command12_Click for address 50, with the PIN
    // window's text cleared and Option2 set.
    anlage.AnlageLaden("");

    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_TRUE(anlage.AuslesenOffen[2]);
    EXPECT_EQ(label6(2), "Keller");
    EXPECT_EQ(link.calls, (std::vector<std::string>{"Zervostop", "Command12_Click"}));
    EXPECT_EQ(link.Terminaladresse, 50);
    EXPECT_EQ(link.Terminalauftrag, 1);
    EXPECT_EQ(link.Terminalmodus, 1);
    EXPECT_EQ(pin.get<platform::TextBox>("Text1").text(), "");
    EXPECT_TRUE(pin.get<platform::OptionButton>("Option2").value());
    for (const char* t : {"Timer1", "Timer2", "Timer3", "anlagentimer"})
        EXPECT_FALSE(Form1().control(t).enabled()) << t;
    // The terminal waiting for its read-out keeps its mode; terminal 2 has no image.
    EXPECT_EQ(anlage.optionen.Betriebsart, "30300000");
}
