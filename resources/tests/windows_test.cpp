#include "resources/tests/window_lookup.h"
#include "resources/window_description.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvant::resources {
namespace {

using test::containersOf;

TEST(Windows, EveryWindowOfTheProgramIsDescribedWithItsCaption) {
    const std::pair<const char*, const char*> expected[] = {
        {"Form1", "KORVANT VAVEDE"},
        {"Diagnose", "Diagnose"},
        {"Diagramm", "Zeiten übersicht"},
        {"Dialog", "Einstellungen"},
        {"Dialog1", "Exportieren"},
        {"Dialog3", "Geheimzahl"},
        {"Dialog4", ""},
        {"Dialog5", "Passwort"},
        {"DruckenA", "Drucken"},
        {"frmAbout", "Info"},
        {"Geheimzahl", "Geheimzahl eingeben "},
        {"frmMenue", ""},
        {"frmMenueBearb", ""},
        {"Gruppenbdlg", "Gruppen Berechtigung (Binäre Karten)"},
        {"KartenOption", "Karten Optionen"},
    };
    for (const auto& [name, caption] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(window(name).caption, caption);
    }
    EXPECT_EQ(allWindows().size(), std::size(expected));
}

TEST(Windows, UnknownWindowNameThrows) {
    EXPECT_THROW(window("Form2"), std::out_of_range);
    EXPECT_THROW(window("form1"), std::out_of_range); // names compare exactly
}

TEST(Windows, NoTwoControlsShareNameAndIndex) {
    for (const auto& w : allWindows()) {
        std::set<std::pair<std::string, int>> seen;
        for (const auto& c : w.controls)
            EXPECT_TRUE(seen.insert({c.name, c.index}).second)
                << w.name << "." << c.name << "(" << c.index << ") twice";
    }
}

TEST(Windows, ANameIsEitherAControlArrayOrASingleControl) {
    for (const auto& w : allWindows()) {
        std::set<std::string> single, array;
        for (const auto& c : w.controls) (c.index < 0 ? single : array).insert(c.name);
        for (const auto& n : single) EXPECT_EQ(array.count(n), 0u) << w.name << "." << n;
    }
}

TEST(Windows, EveryContainerIsAFrameOrPictureOfTheSameWindowAndMenusHangOnMenus) {
    for (const auto& w : allWindows()) {
        for (const auto& c : w.controls) {
            if (c.container.empty()) continue;
            SCOPED_TRACE(w.name + "." + c.name);
            const ControlDescription* parent = w.find(c.container);
            ASSERT_NE(parent, nullptr) << "container " << c.container << " missing";
            if (c.kind == Kind::Menu)
                EXPECT_EQ(parent->kind, Kind::Menu);
            else
                EXPECT_TRUE(parent->kind == Kind::Frame || parent->kind == Kind::PictureBox);
            EXPECT_LT(containersOf(w, c).size(), 20u); // no container cycle
        }
    }
}

struct Named {
    const char* window;
    Kind kind;
    const char* name;
    int index;
    const char* caption; // nullptr: the caption is the program's to set
};

// Controls that the program's procedures address by name, with their first caption.
const Named kNamedControls[] = {
    // Main window: plant view and indicators.
    {"Form1", Kind::PictureBox, "Picture1", -1, nullptr},
    {"Form1", Kind::PictureBox, "Picture3", -1, nullptr},
    {"Form1", Kind::ProgressBar, "ProgressBar1", -1, nullptr},
    {"Form1", Kind::PictureBox, "Picture4", 8, nullptr},
    {"Form1", Kind::TextBox, "Eingabe", -1, nullptr},
    {"Form1", Kind::TabStrip, "SSTab1", -1, nullptr},
    {"Form1", Kind::StatusBar, "StatusBar1", -1, nullptr},
    {"Form1", Kind::SerialPort, "MSComm1", -1, nullptr},
    {"Form1", Kind::CommonDialog, "CommonDialog1", -1, nullptr},
    // Bookings page.
    {"Form1", Kind::Frame, "FrBuchungen", -1, nullptr},
    {"Form1", Kind::FlexGrid, "MSFlexGrid1", -1, nullptr},
    {"Form1", Kind::Label, "Label12", -1, ""},
    {"Form1", Kind::CommandButton, "ButBerechtigen", -1, "Berechtigen"},
    {"Form1", Kind::CommandButton, "ButSperren", -1, "Sperren"},
    {"Form1", Kind::CommandButton, "ButBerechtigungAufheben", -1, nullptr},
    // Settings page.
    {"Form1", Kind::Frame, "FrMinGrundE", -1, nullptr},
    {"Form1", Kind::ListBox, "List2", -1, nullptr},
    {"Form1", Kind::ComboBox, "Combo2", -1, nullptr},
    {"Form1", Kind::TextBox, "Eingabe2", -1, nullptr},
    {"Form1", Kind::CommandButton, "Command9", -1, "Auf alle KORVANT anwenden"},
    {"Form1", Kind::Label, "Label9", -1, ""},
    {"Form1", Kind::Label, "Label10", -1, ""},
    {"Form1", Kind::Frame, "Frame5", -1, "Texte bei"},
    {"Form1", Kind::ListBox, "List3", -1, nullptr},
    {"Form1", Kind::TextBox, "Text10", 0, "1234567890123456"},
    {"Form1", Kind::TextBox, "Text10", 1, ""},
    {"Form1", Kind::CommandButton, "ButStandardTexte", -1, "Standard Text eintragen"},
    {"Form1", Kind::CommandButton, "Command10", -1, "Version aktualisieren"},
    {"Form1", Kind::CommandButton, "Command14", -1, "Auslesen"},
    {"Form1", Kind::CommandButton, "Command16", -1, "Download"},
    {"Form1", Kind::CommandButton, "Command12", -1, "passwort Senden"},
    {"Form1", Kind::CommandButton, "Command21", -1, "Abbrechen"},
    {"Form1", Kind::CommandButton, "Command11", -1, nullptr},
    {"Form1", Kind::CommandButton, "Command13", -1, nullptr},
    {"Form1", Kind::CommandButton, "Command17", -1, nullptr},
    {"Form1", Kind::ListBox, "List4", -1, nullptr},
    {"Form1", Kind::TextBox, "Text1", -1, ""},
    {"Form1", Kind::TextBox, "Text2", -1, ""},
    {"Form1", Kind::TextBox, "Text3", -1, ""},
    {"Form1", Kind::CheckBox, "Check5", -1, nullptr},
    {"Form1", Kind::TextBox, "Text14", -1, ""},
    {"Form1", Kind::CommandButton, "Command25", -1, "Command25"},
    {"Form1", Kind::CommandButton, "Command15", -1, "Command15"},
    // Switching-time page.
    {"Form1", Kind::Frame, "FrZeiten", -1, "Schaltzeiten"},
    {"Form1", Kind::FlexGrid, "MSFlexGrid3", -1, nullptr},
    {"Form1", Kind::TextBox, "Text4", -1, "00:00"},
    {"Form1", Kind::ComboBox, "Combo1", -1, nullptr},
    {"Form1", Kind::TextBox, "Text5", -1, "01-01-02"},
    {"Form1", Kind::OptionButton, "Option1", -1, "Geschlossen"},
    {"Form1", Kind::OptionButton, "Option2", -1, "Geöffnet"},
    {"Form1", Kind::OptionButton, "Option3", -1, "Kontrolliert"},
    {"Form1", Kind::CheckBox, "Check1", -1, "Zeitzone 1"},
    {"Form1", Kind::CheckBox, "Check2", -1, "Zeitzone 2"},
    {"Form1", Kind::CheckBox, "Check3", -1, "Zeitzone 3"},
    {"Form1", Kind::CommandButton, "Command5", -1, "Eintragen"},
    {"Form1", Kind::CommandButton, "Command6", -1, "Eintrag löschen"},
    {"Form1", Kind::Label, "Label5", -1, ""},
    {"Form1", Kind::CommandButton, "Command4", -1, "Übertragen und Speichern"},
    {"Form1", Kind::CommandButton, "Buttondiagramm", -1, "Diagramm"},
    // Card page.
    {"Form1", Kind::Frame, "FrSperrliste", -1, nullptr},
    {"Form1", Kind::TabStrip, "SSTab2", -1, nullptr},
    {"Form1", Kind::FlexGrid, "MSFlexGrid2", -1, nullptr},
    {"Form1", Kind::TextBox, "Text11", -1, ""},
    {"Form1", Kind::TextBox, "Text12", -1, ""},
    {"Form1", Kind::TextBox, "Text13", -1, ""},
    {"Form1", Kind::Label, "Label3", -1, ""},
    {"Form1", Kind::TextBox, "Text6", -1, ""},
    {"Form1", Kind::TextBox, "Text7", -1, ""},
    {"Form1", Kind::CommandButton, "Command3", -1, "Übertragen"},
    {"Form1", Kind::CommandButton, "Command2", -1, "Löschen"},
    {"Form1", Kind::Frame, "FrBerecht", -1, nullptr},
    {"Form1", Kind::FlexGrid, "MSFlexGrid4", -1, nullptr},
    {"Form1", Kind::TextBox, "Text8", -1, ""},
    {"Form1", Kind::TextBox, "Text9", -1, ""},
    {"Form1", Kind::CommandButton, "Command24", -1, "Command24"},
    {"Form1", Kind::CommandButton, "Command26", -1, "Korvant4"},
    {"Form1", Kind::CommandButton, "Command27", -1, "Korvant3"},
    {"Form1", Kind::CommandButton, "Command28", -1, "Löschen"},
    {"Form1", Kind::CommandButton, "Command29", -1, "Command29"},
    {"Form1", Kind::CommandButton, "Command30", -1, "Command30"},
    // Logbook page and the frames no page shows.
    {"Form1", Kind::Frame, "FrLogbuch", -1, nullptr},
    {"Form1", Kind::TabStrip, "SSTab3", -1, nullptr},
    {"Form1", Kind::ListBox, "List1", -1, nullptr},
    {"Form1", Kind::ListBox, "List5", -1, nullptr},
    {"Form1", Kind::FlexGrid, "MSFlexGrid5", -1, nullptr},
    {"Form1", Kind::Frame, "Ablaufdokumentation", -1, nullptr},
    {"Form1", Kind::CheckBox, "Check4", -1, "detailierte Ereignisse"},
    {"Form1", Kind::CheckBox, "Check9", -1, "Funktionen"},
    {"Form1", Kind::CheckBox, "Check8", -1, "Variablen"},
    {"Form1", Kind::CheckBox, "Check7", -1, "Fehler"},
    {"Form1", Kind::CheckBox, "Check6", -1, "in Datei Speichern"},
    {"Form1", Kind::CheckBox, "Check10", -1, "Monitor"},
    {"Form1", Kind::CommandButton, "Command22", -1, "Logbuch Drucken"},
    {"Form1", Kind::CommandButton, "Command23", -1, "Logbuch löschen"},
    {"Form1", Kind::CommandButton, "Command7", -1, "Funkuhrzeit abfragen"},
    {"Form1", Kind::CommandButton, "Command8", -1, "Testeintrag"},
    {"Form1", Kind::Frame, "FrTexte", -1, nullptr},
    {"Form1", Kind::Frame, "Frame8", -1, nullptr},

    {"Diagnose", Kind::ListBox, "List1", -1, nullptr},
    {"Diagnose", Kind::CheckBox, "Check1", -1, "Funktionen"},
    {"Diagnose", Kind::CheckBox, "Check2", -1, "Variablen"},
    {"Diagnose", Kind::CheckBox, "Check3", -1, "Fehler"},
    {"Diagnose", Kind::CheckBox, "Check4", -1, "Documentieren"},
    {"Diagnose", Kind::CommandButton, "Command1", -1, "Löschen"},
    {"Diagnose", Kind::CommandButton, "Command2", -1, "Drucken"},

    {"Diagramm", Kind::TextBox, "Text1", -1, "1"},
    {"Diagramm", Kind::CommandButton, "Command2", -1, "<<"},
    {"Diagramm", Kind::CommandButton, "Command1", -1, ">>"},
    {"Diagramm", Kind::CommandButton, "Command3", -1, "Ausdrucken"},
    {"Diagramm", Kind::CommandButton, "OKButton", -1, "Beenden"},
    {"Diagramm", Kind::PictureBox, "Picture1", -1, ""},

    {"Dialog", Kind::OptionButton, "Option4", -1, "COM 1"},
    {"Dialog", Kind::OptionButton, "Option5", -1, "COM 2"},
    {"Dialog", Kind::OptionButton, "Option6", -1, "COM 3"},
    {"Dialog", Kind::OptionButton, "Option7", -1, "COM 4"},
    {"Dialog", Kind::CheckBox, "Check2", -1, "Modem Betrieb"},
    {"Dialog", Kind::CheckBox, "Check3", -1, "Amtsholung"},
    {"Dialog", Kind::TextBox, "Text2", -1, ""},
    {"Dialog", Kind::Label, "Label8", -1, "Telefon NR"},
    {"Dialog", Kind::TextBox, "Text3", -1, ""},
    {"Dialog", Kind::OptionButton, "Option8", -1, "Minuten takt"},
    {"Dialog", Kind::OptionButton, "Option9", -1, "Stündlich"},
    {"Dialog", Kind::OptionButton, "Option10", -1, "um "},
    {"Dialog", Kind::TextBox, "Text4", -1, "17:00"},
    {"Dialog", Kind::Label, "Label1", -1, "Verfügbare Tage"},
    {"Dialog", Kind::TextBox, "Text1", -1, ""},
    {"Dialog", Kind::OptionButton, "Option11", -1, "ein"},
    {"Dialog", Kind::OptionButton, "Option12", -1, "aus"},
    {"Dialog", Kind::CheckBox, "Check1", -1, "Funkuhr"},
    {"Dialog", Kind::OptionButton, "Option1", -1, "Spur 2"},
    {"Dialog", Kind::OptionButton, "Option2", -1, "Spur 3"},
    {"Dialog", Kind::Label, "Label2", -1, "Schließschein"},
    {"Dialog", Kind::TextBox, "Text6", -1, ""},
    {"Dialog", Kind::Label, "Label3", -1, "VADIDODORIROR Version:"},
    {"Dialog", Kind::TextBox, "Text7", -1, ""},
    {"Dialog", Kind::Label, "Label9", -1, "VADIDODORIROR ID-Nummer"},
    {"Dialog", Kind::TextBox, "Text5", -1, ""},
    {"Dialog", Kind::CommandButton, "OKButton", -1, "OK"},
    {"Dialog", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},
    {"Dialog", Kind::CommandButton, "Command1", -1, "Hilfe"},
    {"Dialog", Kind::CommandButton, "Command2", -1, "Installation"},

    {"Dialog1", Kind::OptionButton, "Option1", -1, "Alles"},
    {"Dialog1", Kind::OptionButton, "Option2", -1, "Datum"},
    {"Dialog1", Kind::OptionButton, "Option3", -1, "Kartennummer"},
    {"Dialog1", Kind::Frame, "Frame2", -1, "Auswahl"},
    {"Dialog1", Kind::Label, "Label1", -1, "Von :"},
    {"Dialog1", Kind::TextBox, "Text1", -1, "01-01-2001"},
    {"Dialog1", Kind::Label, "Label2", -1, "Bis :"},
    {"Dialog1", Kind::TextBox, "Text2", -1, "02-01-2001"},
    {"Dialog1", Kind::Frame, "Frame1", -1, "Auswahl"},
    {"Dialog1", Kind::Label, "Label3", -1, "BLZ"},
    {"Dialog1", Kind::TextBox, "Text3", -1, "12345678"},
    {"Dialog1", Kind::Label, "Label4", -1, "KNT/KKNR"},
    {"Dialog1", Kind::TextBox, "Text4", -1, "1234567890123456"},
    {"Dialog1", Kind::Label, "Label5", -1, "Nummer"},
    {"Dialog1", Kind::TextBox, "Text5", -1, "0001"},
    {"Dialog1", Kind::OptionButton, "Option4", -1, "Dezimale "},
    {"Dialog1", Kind::OptionButton, "Option5", -1, "Binäre"},
    {"Dialog1", Kind::CommandButton, "Command1", -1, "Exportieren"},
    {"Dialog1", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},

    {"Dialog3", Kind::Frame, "Frame1", -1, "Aktuell"},
    {"Dialog3", Kind::TextBox, "altPass", -1, ""},
    {"Dialog3", Kind::Frame, "Frame2", -1, "Neue"},
    {"Dialog3", Kind::TextBox, "neuPass1", -1, ""},
    {"Dialog3", Kind::TextBox, "neuPass2", -1, ""},
    {"Dialog3", Kind::CommandButton, "OKButton", -1, nullptr},
    {"Dialog3", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},
    {"Dialog3", Kind::Timer, "Timer1", -1, nullptr},

    {"Dialog4", Kind::Label, "Label1", -1, nullptr},
    {"Dialog4", Kind::ProgressBar, "ProgressBar1", -1, nullptr},
    {"Dialog4", Kind::CommandButton, "OKButton", -1, nullptr},

    {"Dialog5", Kind::TextBox, "Text1", -1, ""},
    {"Dialog5", Kind::TextBox, "Text2", -1, ""},
    {"Dialog5", Kind::TextBox, "Text3", -1, ""},
    {"Dialog5", Kind::TextBox, "Text4", -1, ""},
    {"Dialog5", Kind::CommandButton, "Command1", -1, "Ändern"},
    {"Dialog5", Kind::CommandButton, "Command2", -1, "Speichern"},
    {"Dialog5", Kind::CommandButton, "OKButton", -1, nullptr},
    {"Dialog5", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},
    {"Dialog5", Kind::Timer, "Timer1", -1, nullptr},

    {"DruckenA", Kind::OptionButton, "Option1", -1, "Bewegungen"},
    {"DruckenA", Kind::OptionButton, "Option2", -1, "Berechtigungen / Sperrliste"},
    {"DruckenA", Kind::OptionButton, "Option3", -1, "Schaltzeiten"},
    {"DruckenA", Kind::OptionButton, "Option4", -1, "Alles"},
    {"DruckenA", Kind::OptionButton, "Option5", -1, "Einstellungen"},
    {"DruckenA", Kind::CommandButton, "OKButton", -1, nullptr},
    {"DruckenA", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},

    {"frmAbout", Kind::Label, "lblTitle", -1, nullptr},
    {"frmAbout", Kind::Label, "lblVersion", -1, nullptr},
    {"frmAbout", Kind::Label, "lblDescription", -1, nullptr},
    {"frmAbout", Kind::Label, "lblDisclaimer", -1, nullptr},
    {"frmAbout", Kind::CommandButton, "cmdOK", -1, nullptr},
    {"frmAbout", Kind::CommandButton, "cmdSysInfo", -1, "&Systeminfo..."},

    {"Geheimzahl", Kind::Label, "Label1", -1, "Geheimzahl für "},
    {"Geheimzahl", Kind::TextBox, "Text1", -1, ""},
    {"Geheimzahl", Kind::CheckBox, "Check1", -1, "für alle gemeinsam"},
    {"Geheimzahl", Kind::CheckBox, "Check2", -1, "nur Änderungen aktualisieren"},
    {"Geheimzahl", Kind::OptionButton, "Option1", -1, "Geheimzahl Speichern"},
    {"Geheimzahl", Kind::OptionButton, "Option2", -1, "Dialog immer anzeigen"},
    {"Geheimzahl", Kind::CommandButton, "OKButton", -1, nullptr},
    {"Geheimzahl", Kind::CommandButton, "CancelButton", -1, nullptr},
    {"Geheimzahl", Kind::Timer, "Timer1", -1, nullptr},

    {"Gruppenbdlg", Kind::Frame, "Frame6", -1, "Verändern bei"},
    {"Gruppenbdlg", Kind::Label, "Label1", -1, "KORVANT 1"},
    {"Gruppenbdlg", Kind::Frame, "Frame1", -1, "Kartenberechtigung verändern"},
    {"Gruppenbdlg", Kind::Frame, "Frame7", -1, "Kartennummer"},
    {"Gruppenbdlg", Kind::TextBox, "Text1", -1, ""},
    {"Gruppenbdlg", Kind::OptionButton, "Option3", -1, "Spur 2"},
    {"Gruppenbdlg", Kind::OptionButton, "Option4", -1, "Spur 3"},
    {"Gruppenbdlg", Kind::Frame, "Frame5", -1, "Berechtigung"},
    {"Gruppenbdlg", Kind::OptionButton, "Option1", -1, "Berechtigt"},
    {"Gruppenbdlg", Kind::OptionButton, "Option2", -1, "Gesperrt"},
    {"Gruppenbdlg", Kind::Frame, "Frame4", -1, "Namen"},
    {"Gruppenbdlg", Kind::CheckBox, "Check5", -1, "Name übernehmen"},
    {"Gruppenbdlg", Kind::ComboBox, "Combo3", -1, nullptr},
    {"Gruppenbdlg", Kind::Frame, "Frame3", -1, "Kartennummer"},
    {"Gruppenbdlg", Kind::ComboBox, "Combo1", -1, nullptr},
    {"Gruppenbdlg", Kind::CheckBox, "Check6", -1, "Bis"},
    {"Gruppenbdlg", Kind::ComboBox, "Combo2", -1, nullptr},
    {"Gruppenbdlg", Kind::Frame, "Frame2", -1, "Zeitberechtigung verändern"},
    {"Gruppenbdlg", Kind::CheckBox, "Check1", -1, "1"},
    {"Gruppenbdlg", Kind::CheckBox, "Check2", -1, "2"},
    {"Gruppenbdlg", Kind::CheckBox, "Check3", -1, "3"},
    {"Gruppenbdlg", Kind::CheckBox, "Check4", -1, "Alle"},
    {"Gruppenbdlg", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},
    {"Gruppenbdlg", Kind::CommandButton, "OKButton", -1, "OK"},

    {"KartenOption", Kind::Frame, "Frame2", -1, "Aktuelle Karte"},
    {"KartenOption", Kind::Label, "Label3", -1, nullptr},
    {"KartenOption", Kind::Label, "Label1", -1, "Name:"},
    {"KartenOption", Kind::TextBox, "Text1", -1, ""},
    {"KartenOption", Kind::Frame, "Frame1", -1, "Berechtigte Zeitzonen"},
    {"KartenOption", Kind::CheckBox, "Check1", -1, "1"},
    {"KartenOption", Kind::CheckBox, "Check2", -1, "2"},
    {"KartenOption", Kind::CheckBox, "Check3", -1, "3"},
    {"KartenOption", Kind::Label, "Label2", -1, nullptr},
    {"KartenOption", Kind::CommandButton, "OKButton", -1, "OK"},
    {"KartenOption", Kind::CommandButton, "CancelButton", -1, "Abbrechen"},
};

TEST(Windows, NamedControlsAreFoundWithTheirKindAndCaption) {
    for (const auto& n : kNamedControls) {
        SCOPED_TRACE(std::string(n.window) + "." + n.name + "(" + std::to_string(n.index) + ")");
        const ControlDescription* c = window(n.window).find(n.name, n.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(kindName(c->kind), kindName(n.kind));
        if (n.caption) {
            EXPECT_EQ(c->caption, n.caption);
        }
    }
}

struct ControlArray {
    const char* window;
    const char* name;
    Kind kind;
    int count;
};

const ControlArray kArrays[] = {
    {"Form1", "Picture2", Kind::PictureBox, 8}, {"Form1", "Label6", Kind::Label, 8},
    {"Form1", "Label7", Kind::Label, 8},        {"Form1", "Label11", Kind::Label, 8},
    {"Form1", "Picture4", Kind::PictureBox, 9}, {"Form1", "Picture5", Kind::PictureBox, 24},
    {"Form1", "Label8", Kind::Label, 5},        {"Form1", "Text10", Kind::TextBox, 2},
    {"Dialog", "Combo1", Kind::ComboBox, 8},    {"Dialog", "Label7", Kind::Label, 8},
    {"Dialog", "Check5", Kind::CheckBox, 8},    {"Dialog", "Check6", Kind::CheckBox, 8},
};

TEST(Windows, ControlArraysHaveEveryElementAndNoOther) {
    for (const auto& a : kArrays) {
        SCOPED_TRACE(std::string(a.window) + "." + a.name);
        const WindowDescription& w = window(a.window);
        std::set<int> indices;
        for (const auto& c : w.controls)
            if (c.name == a.name) {
                indices.insert(c.index);
                EXPECT_EQ(kindName(c.kind), kindName(a.kind));
            }
        std::set<int> expected;
        for (int i = 0; i < a.count; ++i) expected.insert(i);
        EXPECT_EQ(indices, expected);
    }
}

TEST(Windows, SettingsDialogArraysCarryTheirCaptions) {
    const WindowDescription& w = window("Dialog");
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(w.find("Label7", t)->caption, "KORVANT " + std::to_string(t + 1));
        EXPECT_EQ(w.find("Check5", t)->caption, "Berechtigt");
        EXPECT_EQ(w.find("Check6", t)->caption, "Abgelehnt");
    }
}

struct Inside {
    const char* window;
    const char* name;
    int index;
    const char* container; // a frame somewhere up the chain, by name or by caption
};

// Controls whose frame matters: the program shows and hides frames with everything in them.
const Inside kInside[] = {
    {"Form1", "MSFlexGrid1", -1, "FrBuchungen"},
    {"Form1", "ButBerechtigen", -1, "FrBuchungen"},
    {"Form1", "Label12", -1, "Info"},
    {"Form1", "Label12", -1, "FrBuchungen"},
    {"Form1", "List2", -1, "FrMinGrundE"},
    {"Form1", "Label11", 7, "FrMinGrundE"},
    {"Form1", "Combo2", -1, "FrMinGrundE"},
    {"Form1", "Eingabe2", -1, "FrMinGrundE"},
    {"Form1", "Label9", -1, "Info"},
    {"Form1", "Label9", -1, "FrMinGrundE"},
    {"Form1", "List3", -1, "Frame5"},
    {"Form1", "Text10", 1, "Frame5"},
    {"Form1", "ButStandardTexte", -1, "Frame5"},
    {"Form1", "Frame5", -1, "FrMinGrundE"},
    {"Form1", "Command21", -1, "Eigenschaften"},
    {"Form1", "MSFlexGrid3", -1, "FrZeiten"},
    {"Form1", "Command5", -1, "Bearbeiten"},
    {"Form1", "Text4", -1, "Bearbeiten"},
    {"Form1", "Buttondiagramm", -1, "FrZeiten"},
    {"Form1", "MSFlexGrid2", -1, "FrSperrliste"},
    {"Form1", "SSTab2", -1, "FrSperrliste"},
    {"Form1", "Text11", -1, "FrSperrliste"},
    {"Form1", "Command3", -1, "FrSperrliste"},
    {"Form1", "MSFlexGrid4", -1, "FrBerecht"},
    {"Form1", "Text8", -1, "FrBerecht"},
    {"Form1", "Command24", -1, "FrBerecht"},
    {"Form1", "Command30", -1, "FrBerecht"},
    {"Form1", "SSTab3", -1, "FrLogbuch"},
    {"Form1", "List1", -1, "FrLogbuch"},
    {"Form1", "List5", -1, "FrLogbuch"},
    {"Form1", "MSFlexGrid5", -1, "FrLogbuch"},
    {"Form1", "Check4", -1, "Ablaufdokumentation"},
    {"Form1", "Check10", -1, "Ablaufdokumentation"},
    {"Form1", "Command8", -1, "Ablaufdokumentation"},
    {"Dialog", "Option6", -1, "Verbindungsart"},
    {"Dialog", "Text3", -1, "Verbindungsart"},
    {"Dialog", "Combo1", 7, "Betriebsart"},
    {"Dialog", "Check6", 0, "Aufzeichnung der Daten"},
    {"Dialog", "Text4", -1, "Aufzeichnung aktualisieren"},
    {"Dialog", "Check1", -1, "Zeitzonen"},
    {"Dialog", "Text6", -1, "Binäre KORVANT"},
    {"Dialog", "Text7", -1, "Anlagennummern"},
    {"Dialog1", "Text2", -1, "Frame2"},
    {"Dialog1", "Option5", -1, "Frame1"},
    {"Dialog3", "altPass", -1, "Aktuell"},
    {"Dialog3", "neuPass2", -1, "Neue"},
    {"DruckenA", "Option5", -1, "Auswahl"},
    {"Gruppenbdlg", "Label1", -1, "Frame6"},
    {"Gruppenbdlg", "Text1", -1, "Frame7"},
    {"Gruppenbdlg", "Frame7", -1, "Frame1"},
    {"Gruppenbdlg", "Combo2", -1, "Frame3"},
    {"Gruppenbdlg", "Frame3", -1, "Frame1"},
    {"Gruppenbdlg", "Option2", -1, "Frame5"},
    {"Gruppenbdlg", "Combo3", -1, "Frame4"},
    {"Gruppenbdlg", "Check4", -1, "Frame2"},
    {"KartenOption", "Label3", -1, "Aktuelle Karte"},
    {"KartenOption", "Check3", -1, "Berechtigte Zeitzonen"},
};

TEST(Windows, ControlsLieInTheirFrames) {
    for (const auto& in : kInside) {
        SCOPED_TRACE(std::string(in.window) + "." + in.name + " in " + in.container);
        const WindowDescription& w = window(in.window);
        const ControlDescription* c = w.find(in.name, in.index);
        ASSERT_NE(c, nullptr);
        bool found = false;
        for (const ControlDescription* f : containersOf(w, *c))
            found = found || f->name == in.container || f->caption == in.container;
        EXPECT_TRUE(found);
    }
}

// Option buttons form a group with the others of their container; a wrong container would
// let choosing one clear a choice of an unrelated group.
TEST(Windows, OptionButtonGroupsAreSeparate) {
    const std::vector<std::pair<const char*, std::vector<std::vector<const char*>>>> groups = {
        {"Form1", {{"Option1", "Option2", "Option3"}}},
        {"Dialog",
         {{"Option4", "Option5", "Option6", "Option7"},
          {"Option8", "Option9", "Option10"},
          {"Option11", "Option12"},
          {"Option1", "Option2"}}},
        {"Dialog1", {{"Option1", "Option2", "Option3"}, {"Option4", "Option5"}}},
        {"DruckenA", {{"Option1", "Option2", "Option3", "Option4", "Option5"}}},
        {"Geheimzahl", {{"Option1", "Option2"}}},
        {"Gruppenbdlg", {{"Option1", "Option2"}, {"Option3", "Option4"}}},
    };
    for (const auto& [name, sets] : groups) {
        SCOPED_TRACE(name);
        const WindowDescription& w = window(name);
        std::set<std::string> groupContainers;
        std::size_t options = 0;
        for (const auto& set : sets) {
            const std::string container = w.find(set.front())->container;
            for (const char* o : set) EXPECT_EQ(w.find(o)->container, container) << o;
            EXPECT_TRUE(groupContainers.insert(container).second) << "two groups share " << container;
            options += set.size();
        }
        std::size_t described = 0;
        for (const auto& c : w.controls) described += c.kind == Kind::OptionButton;
        EXPECT_EQ(described, options);
    }
}

} // namespace
} // namespace korvant::resources
