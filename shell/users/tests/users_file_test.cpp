// The users file: a record byte for byte, the scrambling, reading and writing slots, and the
// whole-name, whole-password comparison.
#include "shell/users/users_file.h"

#include <gtest/gtest.h>

using namespace korvant::shell::users;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

} // namespace

TEST(UsersFile, MeierWithPasswordAbcIsStoredByteForByte) {
    const Benutzersatz r = makeUserRecord("Meier", "abc");
    std::string expected;
    expected += '\0';                             // flag
    expected += "Meier" + std::string(15, ' ');   // name
    expected += "*51" + std::string(17, ' ');     // "abc" scrambled with K, W, R
    expected += bytes({0, 0});                    // number
    expected += std::string(85, '\0');            // no data
    ASSERT_EQ(r.slot.size(), 128u);
    EXPECT_EQ(r.slot, expected);
    EXPECT_EQ(encodeUsersFile({r, makeUserRecord("Huber", "x")}).size(), 256u);
}

TEST(UsersFile, ScramblingIsItsOwnInverseAndRepeatsTheKey) {
    struct Case {
        std::string plain, scrambled;
    };
    const Case cases[] = {
        {"", ""},
        {"abc", "*51"},
        {"KWRTPLMZ", std::string(8, '\0')},
        // The ninth character takes the first key letter again.
        {"aaaaaaaaa", bytes({0x61 ^ 'K', 0x61 ^ 'W', 0x61 ^ 'R', 0x61 ^ 'T', 0x61 ^ 'P', 0x61 ^ 'L', 0x61 ^ 'M',
                             0x61 ^ 'Z', 0x61 ^ 'K'})},
        {"\xE4\xF6\xFC", bytes({0xE4 ^ 'K', 0xF6 ^ 'W', 0xFC ^ 'R'})}, // ä ö ü in Windows-1252
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PasswortVerschluesseln(c.plain), c.scrambled) << c.plain;
        EXPECT_EQ(PasswortVerschluesseln(c.scrambled), c.plain) << c.plain;
    }
}

TEST(UsersFile, ReadsEverySlotAndWritesUntouchedSlotsBack) {
    Benutzersatz a = makeUserRecord("Meier", "abc");
    a.slot[100] = 'x'; // bytes without data stay as they were
    const Benutzersatz b = makeUserRecord("Huber", "geheim");
    const std::string file = encodeUsersFile({a, b});

    auto records = parseUsersFile(file);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].nameField(), "Meier" + std::string(15, ' '));
    EXPECT_EQ(encodeUsersFile(records), file);

    // A last slot cut short still counts when it holds the record's data; less is no record.
    EXPECT_EQ(parseUsersFile(file + b.slot.substr(0, 43)).size(), 3u);
    EXPECT_EQ(parseUsersFile(file + b.slot.substr(0, 42)).size(), 2u);
    EXPECT_TRUE(parseUsersFile("").empty());
}

TEST(UsersFile, NameAndPasswordMatchOnlyWhole) {
    const Benutzersatz r = makeUserRecord("Meier", "abcdef");
    struct Case {
        const char* name;
        const char* password;
        bool nameOk, passwordOk;
    };
    const Case cases[] = {
        {"Meier", "abcdef", true, true},
        {"Meier ", "abcdef", true, true}, // the field is padded with blanks anyway
        {"Mei", "abc", false, false},     // beginnings are not enough
        {"meier", "ABCDEF", false, false},
        {"MeierX", "abcdefg", false, false},
        {"", "", false, false},
        {"     ", "abcdef ", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nameMatches(r, c.name), c.nameOk) << c.name;
        EXPECT_EQ(passwordMatches(r, c.password), c.passwordOk) << c.password;
    }
    // A name of 21 characters is not cut to the 20 stored.
    const Benutzersatz full = makeUserRecord("ABCDEFGHIJKLMNOPQRST", "abcdefghijklmnopqrsx");
    EXPECT_TRUE(nameMatches(full, "ABCDEFGHIJKLMNOPQRST"));
    EXPECT_FALSE(nameMatches(full, "ABCDEFGHIJKLMNOPQRSTU"));
    EXPECT_TRUE(passwordMatches(full, "abcdefghijklmnopqrsx"));
    EXPECT_FALSE(passwordMatches(full, "abcdefghijklmnopqrsxu"));
}

TEST(UsersFile, NamesAndPasswordsThatCannotBeStored) {
    struct Case {
        std::string text;
        Refusal name, password;
    };
    const Case cases[] = {
        {"Meier", Refusal::Ok, Refusal::Ok},
        {"", Refusal::Empty, Refusal::Empty},
        {"   ", Refusal::Empty, Refusal::Ok},
        {std::string(20, 'a'), Refusal::Ok, Refusal::Ok},
        {std::string(21, 'a'), Refusal::TooLong, Refusal::TooLong},
        {"aK", Refusal::Ok, Refusal::Ok},          // K is not at a K of the key
        {"Kabc", Refusal::Ok, Refusal::NotPossible}, // K at a K scrambles to byte 0
        {"abR", Refusal::Ok, Refusal::NotPossible},  // likewise at the third place
        {"abr", Refusal::Ok, Refusal::NotPossible},  // ends in a scrambled blank
        {"abrx", Refusal::Ok, Refusal::Ok},          // a scrambled blank inside is fine
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkName(c.text), c.name) << c.text;
        EXPECT_EQ(checkPassword(c.text), c.password) << c.text;
    }
    // What checkPassword lets through is found again by the login.
    const Benutzersatz r = makeUserRecord("Meier", "abrx");
    EXPECT_TRUE(passwordMatches(r, "abrx"));
    EXPECT_FALSE(passwordMatches(r, "ab"));
}

TEST(UsersFile, RemovingAUserKeepsTheOthersInOrder) {
    std::vector<Benutzersatz> records{makeUserRecord("Meier", "a"), makeUserRecord("Huber", "b"),
                                      makeUserRecord("Meier", "c"), makeUserRecord("Schulz", "d")};
    EXPECT_EQ(removeUser(records, "Meier"), 2u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(nameMatches(records[0], "Huber"));
    EXPECT_TRUE(nameMatches(records[1], "Schulz"));
    EXPECT_EQ(removeUser(records, "Mei"), 0u);
    // The name as the users grid shows it, with the field's blanks, is the same user.
    EXPECT_EQ(removeUser(records, "Huber" + std::string(15, ' ')), 1u);
}
