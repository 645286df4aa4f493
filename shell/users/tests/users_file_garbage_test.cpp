// The users file read from seeded random and cut-short bytes: nothing breaks, every slot is
// a whole slot, and no user is read out of a tail too short to hold one.
#include "shell/users/users_file.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace korvant::shell::users {
namespace {

// Each byte comes from the seeded generator, so every run feeds the parser the same inputs.
std::string randomBytes(std::mt19937& rng, std::size_t length) {
    std::string s(length, '\0');
    for (char& c : s) c = static_cast<char>(rng() % 256);
    return s;
}

// The expected count is the whole slots plus one for a tail holding at least the record data. With
// 128-byte slots and 43 data bytes, 300 bytes give 2 plus 1 (a 44-byte tail) = 3.
std::size_t slotsIn(std::size_t bytes) {
    return bytes / kSlotBytes + (bytes % kSlotBytes >= kRecordDataBytes ? 1 : 0);
}

TEST(UsersFileGarbage, RandomBytesGiveWholeSlotsTakenFromTheFile) {
    // A fixed seed makes any failing round reproducible.
    std::mt19937 rng(5150);
    for (int round = 0; round < 1500; ++round) {
        // Lengths run from zero to just under six slots, so they cover empty files, whole-slot
        // files and cut-short tails.
        const std::string bytes = randomBytes(rng, rng() % (kSlotBytes * 6));
        const auto records = parseUsersFile(bytes);
        ASSERT_EQ(records.size(), slotsIn(bytes.size())) << "length " << bytes.size();
        for (std::size_t i = 0; i < records.size(); ++i) {
            const std::string& slot = records[i].slot;
            ASSERT_EQ(slot.size(), kSlotBytes);
            // substr stops at the end of bytes, so the last slot's fromFile may be short, and the
            // slot must be that prefix padded with zero bytes.
            const std::string fromFile = bytes.substr(i * kSlotBytes, kSlotBytes);
            EXPECT_EQ(slot.substr(0, fromFile.size()), fromFile);
            EXPECT_EQ(slot.substr(fromFile.size()), std::string(kSlotBytes - fromFile.size(), '\0'));
            // Comparing against what the file holds never reaches past the slot.
            const std::string name = randomBytes(rng, rng() % 24);
            (void)nameMatches(records[i], name);
            (void)nameMatches(records[i], records[i].nameField());
            (void)passwordMatches(records[i], randomBytes(rng, rng() % 24));
        }
        // Only whole-slot files round-trip exactly, because a short tail is padded with zeros when
        // it is read.
        if (bytes.size() % kSlotBytes == 0) {
            EXPECT_EQ(encodeUsersFile(records), bytes);
        }
        // A copy keeps records intact for the count check. The name is taken from a record, so at
        // least one record must be removed.
        auto rest = records;
        if (!rest.empty()) {
            const std::string name = rest[rng() % rest.size()].nameField();
            const std::size_t gone = removeUser(rest, name);
            EXPECT_GE(gone, 1u);
            EXPECT_EQ(rest.size() + gone, records.size());
        }
    }
}

// Seven known users are cut at every byte length, and the records read back must be the leading
// users, whole and still matching their name and password.
TEST(UsersFileGarbage, ACutShortFileKeepsItsWholeUsersAndReadsNoneFromAShortTail) {
    std::vector<Benutzersatz> users;
    for (int i = 0; i < 7; ++i) users.push_back(makeUserRecord("Nutzer" + std::to_string(i), "pw" + std::to_string(i * 7)));
    const std::string file = encodeUsersFile(users);
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        const auto records = parseUsersFile(std::string_view(file).substr(0, cut));
        ASSERT_EQ(records.size(), slotsIn(cut)) << "cut at " << cut;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].nameField(), users[i].nameField()) << "cut at " << cut;
            EXPECT_EQ(records[i].passwordField(), users[i].passwordField()) << "cut at " << cut;
            EXPECT_TRUE(nameMatches(records[i], "Nutzer" + std::to_string(i)));
            EXPECT_TRUE(passwordMatches(records[i], "pw" + std::to_string(i * 7)));
        }
    }
}

} // namespace
} // namespace korvant::shell::users
