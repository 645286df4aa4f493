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

TEST(ZeitenDateiGarbage, RandomLinesAreReadOrSkippedAndAlwaysWrittenAt37Characters) {
    std::mt19937 rng(4711);
    std::uniform_int_distribution<std::size_t> laenge(0, 80);
    for (int i = 0; i < 20000; ++i) {
        // Lines as the data folder hands them on: Windows-1252 bytes decoded.
        const std::string zeile = platform::cp1252ToUtf8(zufall(rng, laenge(rng)));
        const auto s = zeitenZeileLesen(zeile);
        ASSERT_EQ(s.has_value(), platform::charCount(zeile) >= 37) << i;
        if (!s) continue;
        const std::string geschrieben = platform::utf8ToCp1252(zeitenZeile(*s));
        ASSERT_EQ(geschrieben.size(), 37u) << i;
        const auto wieder = zeitenZeileLesen(platform::cp1252ToUtf8(geschrieben));
        ASSERT_TRUE(wieder) << i;
        EXPECT_EQ(wieder->maske, s->maske) << i;
        EXPECT_EQ(wieder->uhrzeit, s->uhrzeit) << i;
    }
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
