// Seeded random and damaged lines through the readers of "Zeiten.dat" and of the module's
// switching-time answers: nothing fails, and what is read is written back at full length.
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"
#include "schedule/readback.h"
#include "schedule/times_file.h"

#include <gtest/gtest.h>

#include <random>

namespace korvant::schedule {
namespace {

const Tagestexte kTage = {"Jeden     ", "Montag    ", "Dienstag  ", "Mittwoch  ", "Donnerstag",
                          "Freitag   ", "Samstag   ", "Sonntag   ", "Datum     "};

std::string zufall(std::mt19937& rng, std::size_t laenge) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s;
    for (std::size_t i = 0; i < laenge; ++i) s.push_back(static_cast<char>(byte(rng)));
    return s;
}

// Columns are positions in the file's bytes: a line is taken when it has 37 bytes and a ";"
// at each separator column.
bool trennerAnIhrenSpalten(const std::string& bytes) {
    if (bytes.size() < kZeilenlaenge) return false;
    for (std::size_t spalte : kTrennspalten)
        if (bytes[spalte - 1] != ';') return false;
    return true;
}

// The bytes a save writes for a line taken: its first 37 bytes, with "-" for each mask
// position that is not its own digit, "1" for an unknown function code, and "---" for the
// zones of a time that is not controlled.
std::string gespeichert(const std::string& bytes) {
    std::string z = bytes.substr(0, kZeilenlaenge);
    for (std::size_t k = 0; k < 8; ++k)
        if (z[k] != static_cast<char>('1' + k)) z[k] = '-';
    const char code = z[31];
    if (code != '1' && code != '2' && code != '4') z[31] = '1';
    if (code != '4') z.replace(33, 3, "---");
    return z;
}

TEST(ZeitenDateiGarbage, RandomLinesAreTakenByTheirSeparatorsAndWrittenBackByteForByte) {
    std::mt19937 rng(4711);
    std::uniform_int_distribution<std::size_t> laenge(0, 80);
    int genommen = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string bytes = zufall(rng, laenge(rng));
        // Every other line gets its separators, so that many lines are taken.
        if (i % 2 == 0)
            for (std::size_t spalte : kTrennspalten)
                if (spalte <= bytes.size()) bytes[spalte - 1] = ';';
        // Lines as the data folder hands them on: Windows-1252 bytes decoded.
        const auto s = zeitenZeileLesen(platform::cp1252ToUtf8(bytes));
        ASSERT_EQ(s.has_value(), trennerAnIhrenSpalten(bytes)) << i;
        if (!s) continue;
        ++genommen;
        ASSERT_EQ(platform::utf8ToCp1252(zeitenZeile(*s)), gespeichert(bytes)) << i;
    }
    EXPECT_GT(genommen, 5000);
}

TEST(RueckmeldungGarbage, RandomAnswersAreComparedAndAddedWithoutFailing) {
    std::mt19937 rng(815);
    std::uniform_int_distribution<std::size_t> laenge(0, 14);
    std::uniform_int_distribution<int> terminal(0, 9);
    const Schaltzeitsatz zeile{"1-3-----", "07:30:00", "Montag    ", "Kontrolliert", {"1", "0", "1"}};
    for (int i = 0; i < 20000; ++i) {
        Felder f;
        for (auto& feld : f) feld = platform::cp1252ToUtf8(zufall(rng, laenge(rng)));
        const auto a = schaltzeitantwort(f);
        const int t = terminal(rng);
        (void)gleicherEintrag(zeile, t, a);
        const Schaltzeitsatz neu = eintragAusAntwort(t, a, kTage);
        EXPECT_EQ(neu.maske.size(), 8u) << i;
        EXPECT_LE(platform::charCount(neu.tag), 12u) << i;
        EXPECT_EQ(platform::utf8ToCp1252(zeitenZeile(neu)).size(), 37u) << i;
    }
}

} // namespace
} // namespace korvant::schedule
