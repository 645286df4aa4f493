/*
 * Tests the INI text helpers on hand-written files: looking up a key in a section, assigning one
 * key while keeping everything else, round trips for awkward values, and the name rules of the
 * settings store.
 */
#include "platform/services/ini_text.h"
#include "platform/services/settings_store.h"

#include <gtest/gtest.h>

#include <optional>

namespace korvant::platform {
namespace {

using namespace std::string_literals;

// port is nullopt where the key must not be found.
struct LookupCase {
    const char* name;
    std::string text;
    std::optional<std::string> port; // [COM] Port
};

TEST(IniText, LookupFindsTheKeyOfTheSection) {
    // Names match in any case and ignore surrounding blanks. A later repeat of the section is
    // searched too, and within a section the first line wins. Comment lines, lines without = and
    // keys before any header are skipped. A header without ] starts no section. Double quotes
    // around a value are stripped, while a lone quote stays as it is. The s suffix on the garbage
    // case keeps its leading NUL inside the string.
    const std::vector<LookupCase> table = {
        {"plain", "[COM]\nPort=2\n", "2"},
        {"any case", "[com]\nPORT=3\n", "3"},
        {"CR LF", "[COM]\r\nPort=4\r\n", "4"},
        {"blanks", "  [ COM ]  \n  Port =\t2  \n", "2"},
        {"no final line end", "[COM]\nPort=1", "1"},
        {"other section first", "[Other]\nPort=9\n[COM]\nPort=1\n", "1"},
        {"key before any section", "Port=5\n[COM]\n", std::nullopt},
        {"comments", "[COM]\n;Port=7\n#Port=8\n", std::nullopt},
        {"first of two", "[COM]\nPort=1\nPort=2\n", "1"},
        {"section twice", "[COM]\nA=1\n[X]\nPort=8\n[COM]\nPort=3", "3"},
        {"empty value", "[COM]\nPort=\n", ""},
        {"quoted", "[COM]\nPort=\" 2 \"\n", " 2 "},
        {"lone quote", "[COM]\nPort=\"\n", "\""},
        {"unclosed header", "[COM\nPort=1\n", std::nullopt},
        {"line without =", "[COM]\nPort\n", std::nullopt},
        {"garbage", "\0\xff\xfe[\x01\n[COM]\n\x80Port=1\nPort=6\n"s, "6"},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : table) EXPECT_EQ(iniLookup(c.text, "COM", "Port"), c.port) << c.name;
}

// Only the first = separates key from value; any later one belongs to the value.
TEST(IniText, ValueMayHoldEqualsSigns) {
    EXPECT_EQ(iniLookup("[COM]\nDevice1=/dev/serial/by-id/usb-x=y\n", "COM", "Device1"),
              "/dev/serial/by-id/usb-x=y");
}

struct AssignCase {
    const char* name;
    std::string before;
    std::string key, value;
    std::string after;
};

TEST(IniText, AssignChangesOnlyItsKey) {
    // An existing key line is rewritten as key=value, using the key as given. A missing key is
    // added at the end of the first [COM] section, before that section's trailing blank line. A
    // missing section is appended after a blank line. CR LF line ends become LF. A value with
    // blanks at its ends or with quote marks is wrapped in quotes.
    const std::vector<AssignCase> table = {
        {"new file", "", "Port", "2", "[COM]\nPort=2\n"},
        {"replace", "[COM]\nPort=1\n", "Port", "2", "[COM]\nPort=2\n"},
        {"keeps the rest", "; meine Einstellungen\n[COM]\nport = 1\nDevice1=/dev/ttyUSB0\n", "Port", "3",
         "; meine Einstellungen\n[COM]\nPort=3\nDevice1=/dev/ttyUSB0\n"},
        {"added to its section", "[COM]\nPort=1\n\n[Fenster]\nX=1\n", "Device2", "/dev/ttyS1",
         "[COM]\nPort=1\nDevice2=/dev/ttyS1\n\n[Fenster]\nX=1\n"},
        {"empty section", "[COM]\n", "Port", "2", "[COM]\nPort=2\n"},
        {"new section", "[Fenster]\nX=1\n", "Port", "2", "[Fenster]\nX=1\n\n[COM]\nPort=2\n"},
        {"CR LF becomes LF", "[COM]\r\nPort=1\r\n", "Port", "4", "[COM]\nPort=4\n"},
        {"garbage kept", "\x01\x02 Müll\n", "Port", "2", "\x01\x02 Müll\n\n[COM]\nPort=2\n"},
        {"blanks quoted", "", "Device1", " a ", "[COM]\nDevice1=\" a \"\n"},
        {"quote quoted", "", "Device1", "\"q\"", "[COM]\nDevice1=\"\"q\"\"\n"},
        {"first of two sections", "[COM]\nA=1\n[X]\n[COM]\nB=2\n", "Port", "1",
         "[COM]\nA=1\nPort=1\n[X]\n[COM]\nB=2\n"},
    };
    for (const auto& c : table) EXPECT_EQ(iniAssign(c.before, "COM", c.key, c.value), c.after) << c.name;
}

TEST(IniText, AwkwardValuesComeBackAsTheyWent) {
    // Each of these values would clash with the line syntax if written bare: empty, blanks, quotes
    // at either end, =, comment and header starters, a tab, and non-ASCII bytes.
    const std::vector<std::string> values = {"",        " ",      "\"",     "\"\"",   "a=b",
                                             " lead",   "trail ", "\"x",    "x\"",    ";note",
                                             "[x]",     "\t",     "/dev/ttyÄ", "\"a b\""};
    for (const auto& v : values) {
        const std::string text = iniAssign("[COM]\nPort=1\n", "COM", "Device1", v);
        EXPECT_EQ(iniLookup(text, "COM", "Device1"), v) << "[" << v << "] in:\n" << text;
        // Port must come through each assignment untouched.
        EXPECT_EQ(iniLookup(text, "COM", "Port"), "1");
    }
}

TEST(SettingsNames, WhatAStoreAccepts) {
    struct Case {
        std::string name;
        bool section, key;
    };
    // Each name is judged both as a section and as a key. A ] spoils only a section; = and a
    // leading [, ; or # spoil only a key.
    const std::vector<Case> table = {
        {"COM", true, true},
        {"Device1", true, true},
        {"KORVANT VAVEDE", true, true},
        {"", false, false},
        {" COM", false, false},
        {"COM\t", false, false},
        {"CO]M", false, true},
        {"a=b", true, false},
        {"[x", true, false},
        {";x", true, false},
        {"#x", true, false},
        {"a\nb", false, false},
        {"a\rb", false, false},
        {std::string("a\0b", 3), false, false},
    };
    for (const auto& c : table) {
        EXPECT_EQ(validSectionName(c.name), c.section) << "[" << c.name << "]";
        EXPECT_EQ(validKeyName(c.name), c.key) << "[" << c.name << "]";
    }
    // Blanks at the ends are allowed in a value, unlike in names; iniAssign quotes them when it
    // writes the value.
    EXPECT_TRUE(validValue(" /dev/ttyUSB0 "));
    EXPECT_TRUE(validValue(""));
    // A line break in a value would start a new line in the file, and here that line would be a
    // section header, so the value is refused.
    EXPECT_FALSE(validValue("1\n[Evil]"));
    EXPECT_FALSE(validValue("1\r"));
}

} // namespace
} // namespace korvant::platform
