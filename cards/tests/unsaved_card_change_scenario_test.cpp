// The whole program against the module simulator on virtual time: a change of the card list
// that only the next conversion run puts into "sperrl.dat" and the images stays a change,
// whatever the operator looks at meanwhile. " D!" stays, the log-out and the end ask for it,
// and "Ja" saves it: the file holds it and the download carries it to the terminal.
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "schedule/schedule.h"
#include "sim/card_reader.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace korvant::cards::testing {
namespace {

using platform::Answer;

constexpr const char* kPin = "123456";
constexpr const char* kDatenFrage = "Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?";
constexpr const char* kMeier = "1111111111111111";
constexpr const char* kHuber = "2222222222222222";
constexpr const char* kGruppenkarte = "333333333333333"; // a group terminal's 15 digits
// The terminal keeps one character less of a 16-digit card.
const std::string kMeierImBild(kMeier, 15), kHuberImBild(kHuber, 15);
const std::string kMeierZeile = " 1 |  1------- |  Meier |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n";
const std::string kHuberZeile = " 2 |  1------- |  Huber |  2222222222222222 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n";

struct UnsavedCardChangeProgram : program::testing::ProgramFixture, program::testing::WholeProgram {
    // Terminal 1 keeps single cards, terminal 2 group cards; both on track 2 in 8-byte records.
    sim::Installation module{loop, program::testing::simulatedModule("31000000", kPin)};
    schedule::Schedule zeiten{ctx};

    UnsavedCardChangeProgram() : WholeProgram(ctx) {
        ctx.sub.schedule = &zeiten;
        module.attach(line.farEnd());
        program::testing::writePlant(data, "31000000",
                                     {{"Eingang.S2D", program::testing::blankTerminalImage(0, 0x11, 0x01, 8, 0, kPin)},
                                      {"Gruppe.S2D", program::testing::blankTerminalImage(1, 0x19, 0x01, 8, 0, kPin)}});
        if (!data.rewriteBytes("sperrl.dat", kMeierZeile + kHuberZeile).ok) throw std::runtime_error("sperrl.dat");
        program::testing::answerPinPrompts(modal, kPin);
        // Nobody is stored yet, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    ~UnsavedCardChangeProgram() { module.detach(); }

    bool runUntil(const std::function<bool()>& done, platform::Millis limit) { return advanceUntil(done, limit, 10); }

    // Started and logged in; the terminals hold what the list gives them, as after a download.
    void starten() {
        Form1().load();
        ASSERT_TRUE(runUntil([&] { return verbindung.Modulbereit; }, 10'000));
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
        ASSERT_TRUE(conversion.mnUmwandl_Click());
        for (int t : {0, 1}) {
            const auto s = static_cast<std::size_t>(t);
            anlage.Terminalabbild[s] = anlage.Speicherabbild[s];
            for (int i = 0; i < plant::kImageBytes; ++i)
                module.terminal(t + 1).image[static_cast<std::size_t>(i)] = anlage.Speicherabbild[s].byte(i);
        }
        sh.Testaktuel();
        ASSERT_EQ(data.readBytes("sperrl.dat"), std::optional<std::string>(kMeierZeile + kHuberZeile));
        ASSERT_EQ(kartenAmTerminal(), (std::vector<std::string>{kMeierImBild, kHuberImBild}));
        ASSERT_TRUE(kartenAmTerminal(2).empty());
        ASSERT_EQ(panel(4), "");
    }

    void seite(int page) { Form1().get<platform::TabStrip>("SSTab1").setTab(page); }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    platform::FlexGrid& karten() { return Form1().get<platform::FlexGrid>("MSFlexGrid2"); }
    void zeileWaehlen(int r) {
        karten().setRow(r);
        karten().setRowSel(r);
    }
    void klick(const char* name) { Form1().control(name).operatorClick(); }
    void erwarte(const std::string& frage, Answer a) { doubles.messages.expect(frage, a); }
    std::vector<std::string> kartenAmTerminal(int nummer = 1) {
        std::vector<std::string> out;
        const char art = nummer == 1 ? '3' : '1';
        for (const auto& c : sim::cardsInImage(module.terminal(nummer).image, art)) out.push_back(c.card);
        return out;
    }

    // The operator's ways to change the card list without a conversion run.
    void loeschenKnopf(int r) {
        seite(3);
        zeileWaehlen(r);
        if (r > 1) erwarte("Eintrag löschen?", Answer::Yes);
        klick("Command2");
    }
    void loeschenMenue() {
        seite(3);
        zeileWaehlen(1);
        erwarte("Soll die  1 Zeile gelöscht werden?\r\n\r\nName  : Meier\r\nKarte : 1111111111111111", Answer::Yes);
        klick("mnLöschen");
    }
    void berechtigungAufheben() {
        seite(0);
        auto& g = Form1().get<platform::FlexGrid>("MSFlexGrid1");
        g.setRows(2);
        const std::string zellen[] = {" 00001", " 1", std::string(" ") + kHuber, " DEZ 2", " 26-12-12", " 10:15:30"};
        for (int c = 0; c < 6; ++c) g.setTextMatrix(1, c, zellen[c]);
        g.setRow(1);
        Form1().control("ButBerechtigungAufheben").setEnabled(true); // as the grid's click does for a card
        erwarte(std::string("Eintrag ") + kHuber + " wurde  1 an  2 Stelle gefunden und gelöscht!", Answer::OK);
        klick("ButBerechtigungAufheben");
    }
    // An editor laid over cell (r, c) by a double-click, and the operator's keys in it.
    platform::TextBox& editorOeffnen(int r, int c, const char* name) {
        seite(3);
        karten().operatorClickCell(r, c);
        karten().operatorDblClick();
        return Form1().get<platform::TextBox>(name);
    }
    void anhaengen(platform::TextBox& box, const std::string& text) {
        box.setSelStart(static_cast<int>(box.text().size()));
        for (char ch : text) box.operatorKey(0, 0, static_cast<unsigned char>(ch));
    }
    void leeren(platform::TextBox& box) {
        box.setSelStart(0);
        box.setSelLength(static_cast<int>(box.text().size()));
        box.operatorKey(platform::keys::Back, 0, platform::keys::Back);
    }
    void nameEingeben() {
        seite(3);
        karten().operatorClickCell(1, 2);
        karten().operatorDblClick();
        auto& box = Form1().get<platform::TextBox>("Text11");
        box.setText("Meier-Sohn");
        box.operatorKey(platform::keys::Return, 0, platform::keys::Return);
    }
    // A group card for terminal 2 from "Gruppenberechtigung": a new row at the end.
    void gruppenkarte() {
        seite(0);
        Form1().control("Picture2", 1).operatorClick();
        modal.respond("Gruppenbdlg", [](platform::Form& f) {
            for (int z = 1; z <= 3; ++z) f.get<platform::CheckBox>("Check" + std::to_string(z)).operatorClick();
            auto& karte = f.control("Text1");
            for (char ch : std::string(kGruppenkarte)) karte.operatorKey(ch, 0, ch);
            f.control("OKButton").operatorClick();
        });
        erwarte("eingabe fertig 1", Answer::OK);
        klick("mnGruppenBerechtigung");
    }
    void nameGetipptUndGeklickt() {
        anhaengen(editorOeffnen(1, 2, "Text11"), "-Sohn");
        klickInDieKartenliste();
    }
    void nameGeleert() {
        leeren(editorOeffnen(1, 2, "Text11"));
        erwarte("Name löschen?", Answer::Yes);
        klickInDieKartenliste();
    }
    // The text reaches its cell only with the next click on the grid.
    void textGetippt(bool enter) {
        auto& box = editorOeffnen(1, 9, "Text12");
        anhaengen(box, " neu");
        if (enter) box.operatorKey(platform::keys::Return, 0, platform::keys::Return);
    }
    // Nothing is marked after the log-in: a click on the group terminal's icon adds it to the
    // card list's current row, Meier's, and to nothing else.
    void symbolGeklickt() {
        seite(3);
        Form1().control("Picture2", 1).operatorClick();
    }
    void karteLeeren() {
        seite(3);
        karten().operatorClickCell(2, 3);
        karten().operatorDblClick();
        Form1().get<platform::TextBox>("Text13").setText("");
        erwarte("Karte löschen?", Answer::Yes);
        karten().operatorClickCell(1, 1); // the click writes the emptied cell
    }

    // What runs the comparison of the images afterwards.
    void klickInDieKartenliste() {
        seite(3);
        karten().operatorClickCell(karten().rows() - 1, 1); // a row with a terminal: it is marked
    }
    // The door-opening time of the terminal typed again as it is, and stored with Enter.
    void einstellungGespeichert() {
        seite(1);
        Form1().control("Label11", 0).operatorClick();
        auto& box = Form1().get<platform::TextBox>("Eingabe2");
        box.setText("5");
        box.operatorKey(platform::keys::Return, 0, 0);
    }
    void displaytextTaste() {
        seite(1);
        Form1().get<platform::ListBox>("List2").setListIndex(16); // "Display Texte"
        Form1().get<platform::TextBox>("Text10", 1).operatorKey(0, 0, 'x');
    }
    void anlageSpeichern() {
        doubles.files.expectSave((folder.path / "Anlage.anl").string());
        klick("mnSave");
    }
};

struct UnsavedCardChange : ::testing::Test {};

TEST_F(UnsavedCardChange, StaysAskedForUntilJaSavesIt) {
    using P = UnsavedCardChangeProgram;
    struct Change {
        const char* what;
        std::function<void(P&)> act;
        std::string file;                     // "sperrl.dat" after "Ja"
        std::vector<std::string> terminal;    // the terminal's cards after "Ja"
        std::vector<std::string> gruppe = {}; // the group terminal's cards after "Ja"
    };
    const Change changes[] = {
        {"a row deleted with the button", [](P& p) { p.loeschenKnopf(2); }, kMeierZeile, {kMeierImBild}},
        {"row 1 emptied with the button", [](P& p) { p.loeschenKnopf(1); },
         " 1 |   |   |   |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n" + kHuberZeile, {kHuberImBild}},
        {"row 1 emptied from the menu", [](P& p) { p.loeschenMenue(); },
         "1  |   |   |   |   |   |   |   |   |   | \r\n"
         "2  |  1------- |  Huber |  2222222222222222 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n",
         {kHuberImBild}},
        {"the authorisation of a booking's card removed", [](P& p) { p.berechtigungAufheben(); }, kMeierZeile,
         {kMeierImBild}},
        {"a name entered", [](P& p) { p.nameEingeben(); },
         " 1 |  1------- |  Meier-Sohn |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n" + kHuberZeile,
         {kMeierImBild, kHuberImBild}},
        {"a group card authorised", [](P& p) { p.gruppenkarte(); },
         kMeierZeile + kHuberZeile +
             "0003 |  -2------ |  Gruppen Name |  333333333333333 |  2 |  Ja |  1 |  1 |  1 |  Kommentar | \r\n",
         {kMeierImBild, kHuberImBild}, {kGruppenkarte}},
        {"a card number emptied", [](P& p) { p.karteLeeren(); },
         kMeierZeile + " 2 |  1------- |  Huber |   |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n", {kMeierImBild}},
        {"a name typed and written by a click", [](P& p) { p.nameGetipptUndGeklickt(); },
         " 1 |  1------- |  Meier-Sohn |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n" + kHuberZeile,
         {kMeierImBild, kHuberImBild}},
        {"a name emptied with Ja", [](P& p) { p.nameGeleert(); },
         " 1 |  1------- |   |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n" + kHuberZeile,
         {kMeierImBild, kHuberImBild}},
        {"a terminal added to the current row by its icon", [](P& p) { p.symbolGeklickt(); },
         " 1 |  12------ |  Meier |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n" + kHuberZeile,
         {kMeierImBild, kHuberImBild}, {kMeierImBild}},
        {"a text typed and Enter", [](P& p) { p.textGetippt(true); },
         " 1 |  1------- |  Meier |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- neu | \r\n" + kHuberZeile,
         {kMeierImBild, kHuberImBild}},
        {"a text typed and left open", [](P& p) { p.textGetippt(false); },
         " 1 |  1------- |  Meier |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- neu | \r\n" + kHuberZeile,
         {kMeierImBild, kHuberImBild}},
    };
    struct Look {
        const char* what;
        std::function<void(P&)> act;
    };
    const Look looks[] = {
        {"the settings page, then the switching times", [](P& p) {
             p.seite(1);
             p.seite(2);
         }},
        {"a click in the card list", [](P& p) { p.klickInDieKartenliste(); }},
        {"a setting stored as it was", [](P& p) { p.einstellungGespeichert(); }},
        {"a key in a display text", [](P& p) { p.displaytextTaste(); }},
        {"the plant saved", [](P& p) { p.anlageSpeichern(); }},
    };
    for (const Change& c : changes)
        for (const Look& l : looks)
            for (const bool abmelden : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + ", " + l.what + (abmelden ? ", log-out" : ", end"));
                P p;
                p.starten();
                if (::testing::Test::HasFatalFailure()) return;
                c.act(p);
                EXPECT_EQ(p.panel(4), " D!");
                l.act(p);
                EXPECT_EQ(p.panel(4), " D!");
                EXPECT_TRUE(p.sh.DatenGeaendert);
                EXPECT_EQ(p.data.readBytes("sperrl.dat"), std::optional<std::string>(kMeierZeile + kHuberZeile));

                // Both ask: the one given Cancel keeps the program and the user, the other one's
                // "Ja" saves.
                auto beenden = [&p](Answer a) {
                    p.erwarte("Programm verlassen?", Answer::Yes);
                    p.erwarte(kDatenFrage, a);
                    p.klick("Beenden");
                };
                auto abmeldenMit = [&p](Answer a) {
                    p.erwarte(kDatenFrage, a);
                    p.klick("mnLauf");
                };
                if (abmelden) {
                    beenden(Answer::Cancel);
                    abmeldenMit(Answer::Yes);
                } else {
                    abmeldenMit(Answer::Cancel);
                    beenden(Answer::Yes);
                }
                EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
                EXPECT_EQ(p.Form1().windowState(), platform::WindowState::Maximised);
                const auto& geaendert = p.sh.KorvantGeaendert;
                EXPECT_TRUE(p.runUntil(
                    [&] { return p.verbindung.Terminalmodus == 0 && !geaendert[0] && !geaendert[1]; }, 120'000));
                p.loop.advance(2'000);
                EXPECT_EQ(p.data.readBytes("sperrl.dat"), std::optional<std::string>(c.file));
                EXPECT_EQ(p.kartenAmTerminal(), c.terminal);
                EXPECT_EQ(p.kartenAmTerminal(2), c.gruppe);
                EXPECT_EQ(p.panel(4), "");
            }
}

// A conversion run (here the one after a row deleted from the menu) writes what an editor
// holds although no click has written it into its cell yet; the editor keeps its row, so the
// next click writes the same text again, which is no change. An emptied editor is left for
// that click, which asks before it empties the cell.
TEST_F(UnsavedCardChange, AConversionRunWritesWhatTheEditorsHold) {
    using P = UnsavedCardChangeProgram;
    struct Case {
        const char* what;
        int col;
        const char* editor;
        std::function<void(P&, platform::TextBox&)> act;
        std::string file; // "sperrl.dat" after the run
        std::string cell; // the cell after the next click
        const char* question = nullptr;
    };
    const Case cases[] = {
        {"a name typed", 2, "Text11", [](P& p, platform::TextBox& b) { p.anhaengen(b, "-Sohn"); },
         " 1 |  1------- |  Meier-Sohn |  1111111111111111 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n", "Meier-Sohn"},
        {"a card number typed", 3, "Text13",
         [](P& p, platform::TextBox& b) {
             p.leeren(b);
             p.anhaengen(b, "4444444444444444");
         },
         " 1 |  1------- |  Meier |  4444444444444444 |  2 |  Ja |  1 |  1 |  1 |  ---- | \r\n", "4444444444444444"},
        {"a text emptied", 9, "Text12", [](P& p, platform::TextBox& b) { p.leeren(b); }, kMeierZeile, "",
         "Info löschen?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P p;
        p.starten();
        if (HasFatalFailure()) return;
        auto& box = p.editorOeffnen(1, c.col, c.editor);
        c.act(p, box);
        p.zeileWaehlen(2);
        p.erwarte("Soll die  2 Zeile gelöscht werden?\r\n\r\nName  : Huber\r\nKarte : 2222222222222222", Answer::Yes);
        p.klick("mnLöschen");
        EXPECT_EQ(p.data.readBytes("sperrl.dat"), std::optional<std::string>(c.file));
        EXPECT_EQ(box.tag(), "1");
        if (c.question) p.erwarte(c.question, Answer::Yes);
        p.karten().operatorClickCell(1, 1);
        EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
        EXPECT_EQ(p.karten().textMatrix(1, c.col), c.cell);
        EXPECT_EQ(p.sh.KartenlisteUngesichert, c.question != nullptr);
    }
}

// The name editor opened on a row, another page looked at and the card page again: the page
// change has emptied the editor and ended its edit, so the next click on the card list asks
// nothing and every name stays.
TEST_F(UnsavedCardChange, TheNameEditorEmptiedByAPageChangeEditsNoRow) {
    for (const int elsewhere : {0, 1, 2, 4}) {
        SCOPED_TRACE(elsewhere);
        UnsavedCardChangeProgram p;
        p.starten();
        if (HasFatalFailure()) return;
        auto& box = p.editorOeffnen(1, 2, "Text11");
        ASSERT_EQ(box.text(), "Meier");
        p.seite(elsewhere);
        p.seite(3);
        EXPECT_EQ(box.text(), "");
        EXPECT_EQ(box.tag(), "0");
        p.karten().operatorClickCell(2, 3); // no question comes: the scripted box fails on one
        EXPECT_EQ(p.karten().textMatrix(1, 2), "Meier");
        EXPECT_EQ(p.karten().textMatrix(2, 2), "Huber");
        EXPECT_FALSE(p.sh.KartenlisteUngesichert);
        EXPECT_EQ(p.panel(4), "");
        p.klick("mnLauf"); // the log-out asks nothing either
        EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
        EXPECT_EQ(p.data.readBytes("sperrl.dat"), std::optional<std::string>(kMeierZeile + kHuberZeile));
    }
}

// Opening the text editor of a row fills it from its cell, which is no change; what the
// operator types there is one, and the log-out asks for it after a look at the settings.
// (Enter in the editor counts as a change whatever it holds.)
TEST_F(UnsavedCardChange, OnlyATypedTextIsAChange) {
    for (const std::string getippt : {"", " neu"}) {
        SCOPED_TRACE("typed \"" + getippt + "\"");
        UnsavedCardChangeProgram p;
        p.starten();
        if (HasFatalFailure()) return;
        p.seite(3);
        p.karten().operatorClickCell(1, 9);
        p.karten().operatorDblClick();
        auto& box = p.Form1().get<platform::TextBox>("Text12");
        ASSERT_TRUE(box.visible());
        ASSERT_EQ(box.text(), "----");
        for (char ch : getippt) box.operatorKey(0, 0, static_cast<unsigned char>(ch));
        p.seite(1); // the editor left as it is
        const bool gefragt = !getippt.empty();
        EXPECT_EQ(p.panel(4), gefragt ? " D!" : "");
        if (gefragt) p.erwarte(kDatenFrage, Answer::No);
        p.klick("mnLauf");
        EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
        EXPECT_EQ(p.Form1().windowState(), platform::WindowState::Normal) << "logged out";
    }
}

// A conversion run that cannot write "sperrl.dat" has not saved the change: " D!" stays and
// the log-out asks for it, though no terminal's image changed.
TEST_F(UnsavedCardChange, StaysAChangeWhenTheFileCannotBeWritten) {
    UnsavedCardChangeProgram p;
    p.starten();
    if (HasFatalFailure()) return;
    p.nameEingeben();
    const auto pfad = p.folder.path / "sperrl.dat";
    std::filesystem::remove(pfad);
    std::filesystem::create_directories(pfad / "belegt");
    p.doubles.messages.expectContaining("sperrl.dat", Answer::OK);
    p.seite(4);
    p.klick("Command24"); // "Umwandeln"
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
    EXPECT_FALSE(p.sh.KorvantGeaendert[0]);
    EXPECT_EQ(p.panel(4), " D!");
    p.erwarte(kDatenFrage, Answer::No);
    p.klick("mnLauf");
    EXPECT_TRUE(p.doubles.messages.allExpectationsMet()) << p.doubles.messages.report();
}

} // namespace
} // namespace korvant::cards::testing
