// Plant, image and name files that are there but cannot be read: the load says so with the
// reason, and no save replaces them with what the program holds instead of their content.
#include "plant/tests/plant_fixture.h"

#include "platform/text/vbstring.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace korvant;
using namespace korvant::plant;
using namespace korvant::plant::testing;
using platform::Answer;
using platform::Icon;

namespace {

struct Ungelesen : PlantFixture {
    // A folder in the file's place: its reading fails with "Is a directory".
    void ordnerStatt(const std::string& name) { std::filesystem::create_directories(folder.path / name); }
    std::string lesefehler(const std::string& name) const {
        return platform::readError(folder.path / name, "Is a directory");
    }
    std::string nichtErsetzt(const std::string& name) const { return platform::notReplacedMessage(folder.path / name); }
    bool istOrdner(const std::string& name) const { return std::filesystem::is_directory(folder.path / name); }
    bool gemeldet(const std::string& text) const {
        const std::string zeile = " " + platform::oneLine(text);
        return std::find(shell.log.begin(), shell.log.end(), zeile) != shell.log.end() &&
               std::find(shell.list1.begin(), shell.list1.end(), "12-12-2026 10:00:00" + zeile) != shell.list1.end();
    }
};

} // namespace

TEST_F(Ungelesen, APlantFileThatCannotBeReadIsSaidAndNoSaveReplacesIt) {
    ordnerStatt("Anlage.ini");
    boxes.expect(lesefehler("Anlage.ini"), Answer::OK);
    anlage.AnlageLaden("");
    ASSERT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(gemeldet(lesefehler("Anlage.ini")));
    // The program goes on without terminals.
    EXPECT_EQ(anlage.optionen.Betriebsart, "00000000");
    EXPECT_TRUE(Form1().get<platform::Timer>("Timer2").enabled());

    const struct {
        const char* schreiber;
        std::function<void()> speichern;
    } faelle[] = {
        {"IniSpeichern", [this] { anlage.IniSpeichern(); }},
        {"Anlagespeichern", [this] { anlage.Anlagespeichern(); }},
        {"AnlageIniSchreiben", [this] { anlage.AnlageIniSchreiben(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schreiber);
        shell.log.clear();
        shell.list1.clear();
        shell.DatenGeaendert = true;
        boxes.expect(nichtErsetzt("Anlage.ini"), Answer::OK);
        f.speichern();
        EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
        EXPECT_TRUE(gemeldet(nichtErsetzt("Anlage.ini")));
        EXPECT_TRUE(istOrdner("Anlage.ini"));
        EXPECT_TRUE(shell.DatenGeaendert); // what is not saved stays to be saved
    }
    // Saved under a name of the operator's choice, the plant goes there; "Anlage.ini" stays.
    anlage.Anlagename = "Kopie";
    doubles.files.expectSave((folder.path / "Kopie.anl").string());
    boxes.expect(nichtErsetzt("Anlage.ini"), Answer::OK);
    anlage.Anlagespeichern();
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(inhalt("Kopie.anl").substr(0, 12), "[Optionen]\r\n");
    EXPECT_TRUE(istOrdner("Anlage.ini"));
}

// The real danger: a plant file the program may replace but not read. Root reads every file,
// so the load runs in a child process without root's rights, which an alarm ends.
TEST_F(Ungelesen, APlantFileWithoutReadRightIsNotReplacedByTheEmptyPlant) {
    const std::string vorher = "[Optionen]\r\n  Betriebsart =30000000\r\n";
    ASSERT_TRUE(data.rewriteBytes("Anlage.ini", vorher).ok);
    ASSERT_EQ(::chmod((folder.path / "Anlage.ini").c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.path.c_str(), 0777), 0);
    const std::string gesperrt = platform::readError(folder.path / "Anlage.ini", "Permission denied");
    boxes.expect(gesperrt, Answer::OK);
    boxes.expect(nichtErsetzt("Anlage.ini"), Answer::OK);
    EXPECT_EXIT(
        {
            ::alarm(10);
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            anlage.AnlageLaden("");
            anlage.IniSpeichern();
            std::_Exit(boxes.allExpectationsMet() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(inhalt("Anlage.ini"), vorher);
}

TEST_F(Ungelesen, AnImageFileThatCannotBeReadIsNamedAndKeptUntilItIsReadAgain) {
    ordnerStatt("Tuer1.S2D");
    bildDatei("Nord.S2D", musterbild(0));
    textDatei("Anlage.ini", {"  Betriebsart =33000000", "  KORVANT =" + pp() + "Tuer1.S2D", "  KORVANT =" + pp() + "Nord.S2D"});
    // One box with its reason, as for the plant file, and no search for it: the file is there.
    boxes.expect(lesefehler("Tuer1.S2D"), Answer::OK);
    anlage.AnlageLaden("");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, Icon::Critical);
    EXPECT_TRUE(gemeldet(lesefehler("Tuer1.S2D")));
    EXPECT_EQ(label6(0), "Nord");

    // A save of a terminal's image into that file, as the end of a download makes it.
    boxes.expect(nichtErsetzt("Tuer1.S2D"), Answer::OK);
    EXPECT_FALSE(anlage.Korvantspeichern(pp() + "Tuer1.S2D", 0));
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_TRUE(gemeldet(nichtErsetzt("Tuer1.S2D")));
    EXPECT_TRUE(istOrdner("Tuer1.S2D"));

    // Once a load reads it, it is the program's again.
    std::filesystem::remove(folder.path / "Tuer1.S2D");
    bildDatei("Tuer1.S2D", musterbild(1));
    anlage.AnlageLaden("");
    EXPECT_EQ(label6(1), "Tuer1");
    anlage.Terminalabbild[1].set(100, 7);
    EXPECT_TRUE(anlage.Korvantspeichern(pp() + "Tuer1.S2D", 1));
    EXPECT_EQ(inhalt("Tuer1.S2D").substr(0, 3), " 0\r");
    EXPECT_NE(inhalt("Tuer1.S2D"), s2dBytes(musterbild(1)));
}

TEST_F(Ungelesen, ANameFileThatCannotBeReadIsNamedAndKeptWhateverTheTerminalsMode) {
    for (const char* modus : {"40000000", "30000000"}) {
        SCOPED_TRACE(modus);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directory(folder.path);
        shell.log.clear();
        shell.list1.clear();
        bildDatei("Tor.S2D", musterbild(0));
        ordnerStatt("Tor.B2D");
        textDatei("Anlage.ini", {std::string("  Betriebsart =") + modus, "  KORVANT =" + pp() + "Tor.S2D"});
        anlage.Namensliste[7] = "Bleibt";
        anlage.AnlageLaden("");
        EXPECT_EQ(label6(0), "Tor");
        EXPECT_TRUE(gemeldet(lesefehler("Tor.B2D")));

        anlage.NamenGeaendert = true;
        boxes.expect(nichtErsetzt("Tor.B2D"), Answer::OK);
        EXPECT_FALSE(anlage.NamenslisteSpeichern("Tor", 0));
        EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
        EXPECT_TRUE(istOrdner("Tor.B2D"));
        if (modus[0] == '4') {
            boxes.expect(nichtErsetzt("Tor.B2D"), Answer::OK);
            anlage.NamenSichern();
            EXPECT_TRUE(anlage.NamenGeaendert);
            EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
        }
    }
}

// At the program's end (a download it broke off saves the terminal's confirmed image) nobody
// is there to answer a box: an image file kept because the load could not read it, and one
// the save could not write, are said in the log alone, as they are said beside the box.
TEST_F(Ungelesen, AtTheProgramsEndASaveThatFailsShowsNoBox) {
    ordnerStatt("Tuer1.S2D");
    bildDatei("Nord.S2D", musterbild(0));
    textDatei("Anlage.ini", {"  Betriebsart =33000000", "  KORVANT =" + pp() + "Tuer1.S2D", "  KORVANT =" + pp() + "Nord.S2D"});
    boxes.expect(lesefehler("Tuer1.S2D"), Answer::OK);
    anlage.AnlageLaden("");
    ASSERT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    const std::size_t shown = boxes.shown().size();
    anlage.Terminalabbild[0].set(30, 1);
    shell.programmende = true;

    shell.log.clear();
    EXPECT_FALSE(anlage.Korvantspeichern(pp() + "Tuer1.S2D", 0));
    EXPECT_TRUE(istOrdner("Tuer1.S2D"));
    EXPECT_TRUE(gemeldet(nichtErsetzt("Tuer1.S2D")));
    EXPECT_EQ(shell.log, (std::vector<std::string>{" KORVANT Speichern " + pp() + "Tuer1.S2D",
                                                   " " + platform::oneLine(nichtErsetzt("Tuer1.S2D"))}));

    shell.log.clear();
    {
        platform::ScopedWriteFailure voll(100);
        EXPECT_FALSE(anlage.Korvantspeichern(pp() + "Nord.S2D", 0));
    }
    EXPECT_EQ(inhalt("Nord.S2D"), s2dBytes(musterbild(0)));
    EXPECT_EQ(shell.log, (std::vector<std::string>{
                             " KORVANT Speichern " + pp() + "Nord.S2D",
                             " Datei " + pp() + "Nord.S2D konnte nicht geschrieben werden: No space left on device"}));

    EXPECT_EQ(boxes.shown().size(), shown) << boxes.report();
}

// A save that fails is in the log by the time its box opens: the program's end can come while
// the box is open, and after " Programm Beendet" nothing more is logged.
TEST_F(Ungelesen, AFailedSaveIsLoggedBeforeItsBoxOpens) {
    ordnerStatt("Tuer1.S2D");
    bildDatei("Nord.S2D", musterbild(0));
    textDatei("Anlage.ini", {"  Betriebsart =33000000", "  KORVANT =" + pp() + "Tuer1.S2D", "  KORVANT =" + pp() + "Nord.S2D"});
    boxes.expect(lesefehler("Tuer1.S2D"), Answer::OK);
    anlage.AnlageLaden("");
    anlage.Terminalabbild[0].set(30, 1);

    std::vector<std::string> whileShown;
    const std::string kept = " " + platform::oneLine(nichtErsetzt("Tuer1.S2D"));
    boxes.expect(nichtErsetzt("Tuer1.S2D"), Answer::OK).whileShown([&] { whileShown = shell.log; });
    shell.log.clear();
    EXPECT_FALSE(anlage.Korvantspeichern(pp() + "Tuer1.S2D", 0));
    EXPECT_EQ(whileShown, (std::vector<std::string>{" KORVANT Speichern " + pp() + "Tuer1.S2D", kept}));
    EXPECT_EQ(shell.log, whileShown);

    const std::string full = "Datei " + pp() + "Nord.S2D konnte nicht geschrieben werden: No space left on device";
    boxes.expect(full, Answer::OK).whileShown([&] { whileShown = shell.log; });
    shell.log.clear();
    {
        platform::ScopedWriteFailure voll(100);
        EXPECT_FALSE(anlage.Korvantspeichern(pp() + "Nord.S2D", 0));
    }
    EXPECT_EQ(whileShown, (std::vector<std::string>{" KORVANT Speichern " + pp() + "Nord.S2D", " " + full}));
    EXPECT_EQ(shell.log, whileShown);
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

// The refusal's box, event-list line and log line name the file, cut as every text from a
// data file: the path comes from the plant file's entry.
TEST_F(Ungelesen, AHugeNameIsShownCut) {
    const std::string name = std::string(200, 'U') + "/" + std::string(200, 'T');
    ordnerStatt(name + ".S2D");
    bildDatei("Nord.S2D", musterbild(0));
    textDatei("Anlage.ini", {"  Betriebsart =3", "  KORVANT =" + name + ".S2D", "  KORVANT =Nord.S2D"});
    const std::string pfad = platform::shown((folder.path / (name + ".S2D")).string());
    boxes.expect(platform::readError(pfad, "Is a directory"), Answer::OK);
    anlage.AnlageLaden("");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_TRUE(gemeldet(platform::readError(pfad, "Is a directory")));
    boxes.expect(platform::notReplacedMessage(pfad), Answer::OK);
    EXPECT_FALSE(anlage.Korvantspeichern(pp() + name + ".S2D", 0));
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
}

// A named pipe in a file's place would keep the load waiting for a writer that never comes,
// past every stop request. The load runs in a child process that an alarm ends.
TEST_F(Ungelesen, ANamedPipeInAFilesPlaceIsNotOpened) {
    for (const char* name : {"Anlage.ini", "Tuer1.S2D", "Tuer1.B2D"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directory(folder.path);
        if (std::string(name) != "Tuer1.S2D") bildDatei("Tuer1.S2D", musterbild(0));
        bildDatei("Nord.S2D", musterbild(0));
        if (std::string(name) != "Anlage.ini")
            textDatei("Anlage.ini", {"  Betriebsart =40000000", "  KORVANT =Tuer1.S2D", "  KORVANT =Nord.S2D"});
        ASSERT_EQ(::mkfifo((folder.path / name).c_str(), 0666), 0);
        const std::string grund = platform::readError(folder.path / name, "not a regular file");
        EXPECT_EXIT(
            {
                ::alarm(10);
                boxes.allowInformational();
                anlage.AnlageLaden("");
                const bool gesagt = gemeldet(grund) && (std::string(name) != "Anlage.ini" || boxes.shown()[0].prompt == grund);
                boxes.expect(nichtErsetzt(name), Answer::OK);
                if (std::string(name) == "Tuer1.B2D") anlage.NamenslisteSpeichern("Tuer1", 0);
                else if (std::string(name) == "Tuer1.S2D") anlage.Korvantspeichern(pp() + name, 0);
                else anlage.IniSpeichern();
                std::_Exit(gesagt && boxes.pending().empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_TRUE(std::filesystem::is_fifo(folder.path / name));
    }
}

namespace {

// How terminal 1's image file "Tuer1.S2D" is not to be had at the start.
enum class Bilddatei { Ordner, Pipe, OhneLeserecht, Fehlt };

struct Terminalbild : Ungelesen {
    // A binary terminal 1 with a name file and a decimal terminal 2, in the plant file as
    // the plant's own writer leaves it.
    std::string anlagedatei(const std::string& eintraege) const {
        return "[Optionen]\r\n  Betriebsart =43000000\r\n  BERECHTIGTE =11000000\r\n  GESPERRTE =01000000\r\n"
               "  IDNUMMER =4711\r\n  TIMEZONE =OFF\r\n  TIMEPREC =OFF\r\n  GROUPCODE =12\r\n  BINTRACK =2\r\n  MaxDay =30\r\n"
               "  TAKT = 1\r\n  TIME =17:00\r\n  MODEM =NO\r\n  VORWAHL =NO\r\n  TELNR =NO\r\n\r\n\r\n"
               "[KORVANT Dateien]\r\n" + eintraege + "\r\n\r\n";
    }
    std::string eintrag(const std::string& name) const { return "  KORVANT =" + pp() + name + ".S2D\r\n"; }
    std::string ersetzt(std::string text, const std::string& was, const std::string& durch) const {
        const auto p = text.find(was);
        EXPECT_NE(p, std::string::npos) << was;
        if (p != std::string::npos) text.replace(p, was.size(), durch);
        return text;
    }
    // The plant file's text as the writer of that name writes it (the settings writer has
    // its own order of options), with these operating modes and entries.
    std::string geschrieben(const std::string& schreiber, const std::string& modi, const std::string& eintraege) const {
        std::string text = ersetzt(anlagedatei(eintraege), "Betriebsart =43000000", "Betriebsart =" + modi);
        if (schreiber != "AnlageIniSchreiben") return text;
        return ersetzt(text, "  IDNUMMER =4711\r\n  TIMEZONE =OFF\r\n  TIMEPREC =OFF\r\n",
                       "  TIMEZONE =OFF\r\n  TIMEPREC =OFF\r\n  IDNUMMER =4711\r\n");
    }
    const std::string namen = "Meier\r\nSchulz\r\n";
    void legen(Bilddatei art) {
        ASSERT_TRUE(data.rewriteBytes("Anlage.ini", anlagedatei(eintrag("Tuer1") + eintrag("Tuer2"))).ok);
        ASSERT_TRUE(data.rewriteBytes("Tuer1.B2D", namen).ok);
        bildDatei("Tuer2.S2D", musterbild(1));
        const auto pfad = folder.path / "Tuer1.S2D";
        switch (art) {
        case Bilddatei::Ordner: ordnerStatt("Tuer1.S2D"); break;
        case Bilddatei::Pipe: ASSERT_EQ(::mkfifo(pfad.c_str(), 0666), 0); break;
        case Bilddatei::OhneLeserecht:
            bildDatei("Tuer1.S2D", musterbild(0, 0x14));
            ASSERT_EQ(::chmod(pfad.c_str(), 0), 0);
            break;
        case Bilddatei::Fehlt: break;
        }
    }
    // The file readable again, with terminal 1's image.
    void lesbarMachen(Bilddatei art) {
        const auto pfad = folder.path / "Tuer1.S2D";
        if (art == Bilddatei::OhneLeserecht) {
            ASSERT_EQ(::chmod(pfad.c_str(), 0644), 0);
            // What the file held before is what it holds now.
            EXPECT_EQ(inhalt("Tuer1.S2D"), s2dBytes(musterbild(0, 0x14)));
            return;
        }
        std::filesystem::remove(pfad);
        bildDatei("Tuer1.S2D", musterbild(0, 0x14));
    }
};

} // namespace

// Terminal 1's image file is there but cannot be read. The terminal keeps its mode, its
// place and its entry through every save of the plant; its name file, never read, is not
// written; and once the file can be read, the next load gives the terminal its image. A
// missing file still costs the terminal, as always.
TEST_F(Terminalbild, AnImageThatCannotBeReadNeverCostsThePlantItsTerminal) {
    const struct {
        const char* art;
        Bilddatei datei;
        const char* grund; // "" for the missing file
        const char* modi;  // the operating modes after the load
    } faelle[] = {
        {"Ordner", Bilddatei::Ordner, "Is a directory", "43000000"},
        {"Pipe", Bilddatei::Pipe, "not a regular file", "43000000"},
        {"ohne Leserecht", Bilddatei::OhneLeserecht, "Permission denied", "43000000"},
        {"fehlt", Bilddatei::Fehlt, "", "03000000"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.art);
        // Root reads a file without read right.
        if (f.datei == Bilddatei::OhneLeserecht && ::geteuid() == 0) continue;
        std::filesystem::remove_all(folder.path);
        std::filesystem::create_directory(folder.path);
        shell.log.clear();
        shell.list1.clear();
        anlage.Anlagename.clear();
        legen(f.datei);
        const bool fehlt = f.datei == Bilddatei::Fehlt;
        if (fehlt)
            boxes.expect("Datei kann nicht geöffnet werden!\r\"" + pp() + "Tuer1.S2D\"\r\rNach der Datei Suchen ?", Answer::No);
        else
            boxes.expect(platform::readError(folder.path / "Tuer1.S2D", f.grund), Answer::OK);
        anlage.AnlageLaden("");
        ASSERT_TRUE(boxes.allExpectationsMet()) << boxes.report();
        EXPECT_EQ(boxes.shown().back().icon, fehlt ? Icon::Exclamation : Icon::Critical);
        if (!fehlt) {
            EXPECT_TRUE(gemeldet(platform::readError(folder.path / "Tuer1.S2D", f.grund)));
        }
        EXPECT_EQ(anlage.optionen.Betriebsart, f.modi);
        EXPECT_EQ(label6(0), fehlt ? "" : "Tuer1");
        EXPECT_EQ(label6(1), "Tuer2");

        const std::string eintraege = (fehlt ? "" : eintrag("Tuer1")) + eintrag("Tuer2");
        const struct {
            const char* schreiber;
            std::function<void()> speichern;
        } schreiber[] = {
            {"IniSpeichern", [this] { anlage.IniSpeichern(); }},
            {"AnlageIniSchreiben", [this] { anlage.AnlageIniSchreiben(); }},
            {"Anlagespeichern", [this] {
                 anlage.Anlagename = "Kopie";
                 doubles.files.expectSave((folder.path / "Kopie.anl").string());
                 anlage.Anlagespeichern();
                 anlage.Anlagename.clear();
             }},
        };
        const std::size_t boxenVorher = boxes.shown().size();
        for (const auto& s : schreiber) {
            SCOPED_TRACE(s.schreiber);
            s.speichern();
            EXPECT_EQ(inhalt("Anlage.ini"), geschrieben(s.schreiber, f.modi, eintraege));
        }
        EXPECT_EQ(inhalt("Kopie.anl"), geschrieben("Anlagespeichern", f.modi, eintraege));
        EXPECT_EQ(boxes.shown().size(), boxenVorher) << boxes.report();
        // Neither the image file nor the name file was replaced.
        EXPECT_EQ(inhalt("Tuer1.B2D"), namen);
        if (f.datei == Bilddatei::Ordner) {
            EXPECT_TRUE(istOrdner("Tuer1.S2D"));
        } else if (f.datei == Bilddatei::Pipe) {
            EXPECT_TRUE(std::filesystem::is_fifo(folder.path / "Tuer1.S2D"));
        }

        // Readable again (or found again), the terminal is back with its image.
        lesbarMachen(f.datei);
        anlage.AnlageLaden("");
        EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
        if (fehlt) {
            EXPECT_EQ(anlage.optionen.Betriebsart, "03000000");
            EXPECT_FALSE(anlage.Speicherabbild[0].holdsImage());
            continue;
        }
        EXPECT_EQ(anlage.optionen.Betriebsart, "43000000");
        EXPECT_EQ(label6(0), "Tuer1");
        EXPECT_EQ(anlage.Terminalabbild[0], musterbild(0, 0x14));
        EXPECT_EQ(anlage.Namensliste[0], "Meier");
    }
}

// Several entries without an image: the plant's writers list the terminals in order, so the
// entries without an image take the places with a mode but no image in turn. A missing
// file's place goes as always; one that cannot be read keeps its terminal. One more than the
// plant has places for keeps at least its entry, after the others.
TEST_F(Terminalbild, EntriesWithoutAnImageTakeThePlacesWithoutOneInTurn) {
    const std::string vorher = eintrag("Tuer1") + eintrag("Tuer2") + eintrag("Tuer3") + eintrag("Tuer4") + eintrag("Tuer9");
    ASSERT_TRUE(data.rewriteBytes("Anlage.ini", geschrieben("IniSpeichern", "33330000", vorher)).ok);
    for (const char* name : {"Tuer2.S2D", "Tuer4.S2D", "Tuer9.S2D"}) ordnerStatt(name);
    bildDatei("Tuer3.S2D", musterbild(2));
    const std::string suche = "Datei kann nicht geöffnet werden!\r\"" + pp() + "Tuer1.S2D\"\r\rNach der Datei Suchen ?";
    boxes.expect(suche, Answer::No);
    for (const char* name : {"Tuer2.S2D", "Tuer4.S2D", "Tuer9.S2D"}) boxes.expect(lesefehler(name), Answer::OK);
    anlage.AnlageLaden("");
    ASSERT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(anlage.optionen.Betriebsart, "03330000");
    for (int s = 0; s < 8; ++s) EXPECT_EQ(label6(s), (std::vector<std::string>{"", "Tuer2", "Tuer3", "Tuer4", "", "", "", ""}[s])) << s;

    anlage.IniSpeichern();
    const std::string nachher = eintrag("Tuer2") + eintrag("Tuer3") + eintrag("Tuer4") + eintrag("Tuer9");
    EXPECT_EQ(inhalt("Anlage.ini"), geschrieben("IniSpeichern", "03330000", nachher));

    for (const auto& [name, slot] : {std::pair{"Tuer2.S2D", 1}, {"Tuer4.S2D", 3}, {"Tuer9.S2D", 4}}) {
        std::filesystem::remove(folder.path / name);
        bildDatei(name, musterbild(slot));
    }
    // The saved plant: Tuer1, whose file was missing, is no longer in it.
    anlage.AnlageLaden("");
    EXPECT_TRUE(boxes.allExpectationsMet()) << boxes.report();
    EXPECT_EQ(anlage.optionen.Betriebsart, "03330000");
    for (int s : {1, 2, 3, 4}) EXPECT_EQ(anlage.Terminalabbild[static_cast<std::size_t>(s)], musterbild(s)) << s;
    EXPECT_EQ(label6(4), "Tuer9");
}
