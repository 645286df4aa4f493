/*
 * Checks the resource string table through loadString, setLanguage, currentLanguage and
 * languageFromEnvironment. kStrings lists each id with its German text and, where it differs, an
 * English one. Ids from 90 to 220 that are not listed must load as empty in both languages. The
 * language choice is process-wide state: setLanguage changes what the one-argument loadString
 * returns. LocaleEnvironment saves and restores LC_ALL, LC_MESSAGES and LANG around the tests that
 * change them.
 */
#include "resources/strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace korvant::resources {
namespace {

// Inner runs of spaces in the expected texts are built with this so their exact length stays
// visible; blanks(2) gives two spaces.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Texts are compared byte for byte, including inner spaces and umlauts.
struct StringCase {
    int id;
    std::string german;
    std::optional<std::string> english; // nullopt: the English table falls back to German
};

// Every id here lies within 90..220, the range that the empty-text test scans.
const StringCase kStrings[] = {
    {104, "KORVANT", "KORVANT"},
    {115, "Buchungen", std::nullopt},
    {122, "Türöffnungszeit", "Interval tone"},
    {123, "Summer", "Sumer"},
    {124, "Interval", "Interval"},
    {125, "Alarmmeldemodul", "Monitoring module"},
    {126, "Geheimzahl", "Password"},
    {127, "Meldung Chipkarte", std::nullopt},
    {128, "Startbit", std::nullopt},
    {129, "Daten auf Display", "Data on display"},
    {130, "Spur 2", "Track 2"},
    {131, "Datenlänge Spur 2", "Data Lenght on track 2"},
    {132, "Spur 3", "Track 3"},
    {133, "Datenlänge Spur 3", "Data lenght on track 3"},
    {134, "Bei Störung", "On fault"},
    {135, "Protokoll", std::nullopt},
    {136, "Adresse", "Adress"},
    {137, "Sperrliste", "Block list/s"},
    {138, "Display Texte", "Display text"},
    {139, "Version", "Version"},
    {140,
     "Relais ist die eingestellte Zeit angezogen bei einer gültigen Buchung" + blanks(2) +
         "( Relaiskontakt je nach Jumperstellung auf oder zu )",
     std::nullopt},
    {141, "Akustisches Signal an oder aus?", std::nullopt},
    {142, "Auswahl vom Summer Intervallton oder Dauerton", std::nullopt},
    {143,
     "Betrieb mit Alarm Meldemodul Das Alarm Meldemodul verhindert Sabotage am KORVANT und "
     "uberwacht den KORVANT Prozessor.",
     std::nullopt},
    {144, "Zum Ändern des Passwortes brauchen Sie das alte Passwort.", std::nullopt},
    {145, "Chipkarte auswerten ja oder nein ?", std::nullopt},
    {146,
     "Steuert die Ausgabe des Startbits auf Display und Datenkommunikation. aktiv = Startbit "
     "wird gesendet ; unterdrückt = kein Startbit.Binäre Karten:Aktiv!",
     std::nullopt},
    {147,
     "Daten auf Display Ja oder Nein" + blanks(19) +
         "Hinweis : Wählen Sie diesen Zustand nur dann, wenn der Karteninhalt der aktuellen "
         "Buchung am Display dargestellt werden soll.",
     std::nullopt},
    {148,
     "Aktiviert die Auswertung der Spur 2 und / oder verändert die Länge der Spur 2 Daten die "
     "verglichen werden." +
         blanks(24) + "Vorsicht! Bei Veränderung gehen alle Kartendaten verloren.",
     std::nullopt},
    {149,
     "Aktiviert die Auswertung der Spur 2 und / oder verändert die Länge der Spur 2 Daten die "
     "verglichen werden." +
         blanks(21) + "Vorsicht! Bei Veränderung gehen alle Kartendaten verloren.",
     std::nullopt},
    // Texts 150 and 151 speak of track 3 and then of "Spur 2" again: the program's wording.
    {150,
     "Aktiviert die Auswertung der Spur 3 und / oder verändert die Länge der Spur 2 Daten die "
     "verglichen werden." +
         blanks(21) + "Vorsicht! Bei Veränderung gehen alle Kartendaten verloren.",
     std::nullopt},
    {151,
     "Aktiviert die Auswertung der Spur 3 und / oder verändert die Länge der Spur 2 Daten die "
     "verglichen werden." +
         blanks(16) + "Vorsicht! Bei Veränderung gehen alle Kartendaten verloren.",
     std::nullopt},
    {152,
     "Ja" + blanks(5) + "= Tür wird bei Störung aufgesteuert," + blanks(6) +
         "Nein = Tür wird bei Störung geschlossen.",
     "Yes =" + blanks(2) + "The dor is opned on fault," + blanks(3) +
         "No = The dor is closed on fault"},
    {153, "Infotext zu Protokoll", std::nullopt},
    {154, "Adresse", std::nullopt},
    {155, "Infotext zu Sperliste", std::nullopt},
    {156, "KORVANT markieren", std::nullopt},
    {157, "Version für KORVANT mit Name.", std::nullopt},
    {158, "Normalbetrieb", std::nullopt},
    {168, "BIN", std::nullopt},
    {178, "Montag", std::nullopt},
    {179, "Dienstag", std::nullopt},
    {180, "Mittwoch", std::nullopt},
    {181, "Donnerstag", std::nullopt},
    {182, "Freitag", std::nullopt},
    {183, "Samstag", std::nullopt},
    {184, "Sonntag", std::nullopt},
    {185, "Datum", "Date"},
    {190, "Uhrzeit", "Time"},
    {191, "Tag", "Day"},
    {199, "Ja", std::nullopt},
    {200, "Nein", std::nullopt},
    {210, "Seite", std::nullopt},
};

// value_or picks the German text when no English one is listed, which is the table's fallback
// rule.
TEST(StringTable, EveryKnownIdHasItsTextInBothLanguages) {
    for (const auto& c : kStrings) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(loadString(c.id, Language::German), c.german);
        EXPECT_EQ(loadString(c.id, Language::English), c.english.value_or(c.german));
    }
}

// For each id from 90 to 220, a linear scan of kStrings decides whether the id is listed. Unlisted
// ids must load empty. known counts the listed ids in the range. With 53 rows, a total of 53 means
// each row lies in the range and no id appears twice, since a duplicate would leave the total
// below 53.
TEST(StringTable, IdsWithoutTextGiveEmptyTextInBothLanguages) {
    int known = 0;
    for (int id = 90; id <= 220; ++id) {
        bool listed = false;
        for (const auto& c : kStrings) listed = listed || c.id == id;
        known += listed;
        if (listed) continue;
        SCOPED_TRACE(id);
        EXPECT_EQ(loadString(id, Language::German), "");
        EXPECT_EQ(loadString(id, Language::English), "");
    }
    EXPECT_EQ(known, 53);
}

// loadString without a language argument uses the current language. Switching to English and back
// covers both branches, including German text standing for id 127.
TEST(StringTable, SettingsCaptionsFollowTheChosenLanguage) {
    setLanguage(Language::English);
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(loadString(131), "Data Lenght on track 2");
    EXPECT_EQ(loadString(127), "Meldung Chipkarte"); // no English text: German stands
    setLanguage(Language::German);
    EXPECT_EQ(loadString(131), "Datenlänge Spur 2");
}

// Sets the three locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    // Records each variable's value, or nullopt when it is unset, before the test body changes it.
    void SetUp() override {
        for (auto& [name, saved] : saved_) {
            const char* v = std::getenv(name);
            saved = v ? std::optional<std::string>(v) : std::nullopt;
        }
    }
    // Puts back the recorded state: setenv with overwrite 1 replaces the test's value, and
    // unsetenv removes a variable that was unset before.
    void TearDown() override {
        for (auto& [name, saved] : saved_) {
            if (saved) setenv(name, saved->c_str(), 1);
            else unsetenv(name);
        }
    }
    // A null value unsets the variable, so a case can describe "not set".
    static void set(const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }

private:
    // Only these three names are saved and restored.
    std::pair<const char*, std::optional<std::string>> saved_[3] = {
        {"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", std::nullopt}};
};

struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

TEST_F(LocaleEnvironment, LanguageComesFromTheFirstSetLocaleVariable) {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG, and the first non-empty one decides. In
    // these cases, values starting with "en" give English, while "C", German locales, "fr_FR" or
    // no value at all give German. For example, LC_MESSAGES "en_GB" with LANG "de_DE" gives
    // English, because LC_MESSAGES is consulted first.
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, Language::German},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, nullptr, "en", Language::English},
        {nullptr, nullptr, "de_DE.UTF-8", Language::German},
        {nullptr, nullptr, "C", Language::German},
        {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", Language::English},
        {nullptr, "de_AT.UTF-8", "en_US.UTF-8", Language::German},
        {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", Language::German},
        {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", Language::English},
        {"", "", "en_US.UTF-8", Language::English}, // empty variables count as unset
        {nullptr, nullptr, "fr_FR.UTF-8", Language::German},
    };
    for (const auto& c : cases) {
        // The trace prints "-" for each unset variable.
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " +
                     (c.lcMessages ? c.lcMessages : "-") + " / " + (c.lang ? c.lang : "-"));
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(languageFromEnvironment(), c.expected);
    }
}

// With only LANG set to English, an explicit setLanguage still decides: German first, then
// English, checked through id 185 ("Datum", then "Date").
TEST_F(LocaleEnvironment, ChoiceOverridesTheEnvironment) {
    set("LC_ALL", nullptr);
    set("LC_MESSAGES", nullptr);
    set("LANG", "en_US.UTF-8");
    setLanguage(Language::German);
    EXPECT_EQ(currentLanguage(), Language::German);
    EXPECT_EQ(loadString(185), "Datum");
    setLanguage(Language::English);
    EXPECT_EQ(loadString(185), "Date");
}

} // namespace
} // namespace korvant::resources
