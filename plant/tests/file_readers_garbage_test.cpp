// The readers of image files, name files and plant-file lines fed seeded random bytes and
// damaged good files: nothing breaks, what is read stays in range, and what a refusal was
// given to fill stays as it was.
#include "plant/b2d_file.h"
#include "plant/plant_file.h"
#include "plant/s2d_file.h"
#include "platform/text/data_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace korvant::plant;

namespace {

// The length is uniform from 0 to maxLength. With an alphabet, each byte flips a coin between one
// of its letters and any byte from 0 to 255, so tokens a reader knows mix with noise; with no
// alphabet the letter distribution is never drawn.
std::string randomBytes(std::mt19937& rng, std::size_t maxLength, std::string_view alphabet = {}) {
    std::uniform_int_distribution<std::size_t> len(0, maxLength), letter(0, alphabet.empty() ? 0 : alphabet.size() - 1);
    std::uniform_int_distribution<int> any(0, 255), coin(0, 1);
    std::string s(len(rng), '\0');
    for (char& c : s) c = !alphabet.empty() && coin(rng) ? alphabet[letter(rng)] : static_cast<char>(any(rng));
    return s;
}

// A good file damaged one way: bytes flipped, cut short, or lines doubled.
std::string damaged(std::mt19937& rng, std::string text) {
    // rng() % 3 picks exactly one kind of damage per call.
    switch (rng() % 3) {
    case 0:
        // Flips 1 to 8 bytes; the empty check keeps text.size() from being a modulo by zero.
        for (int i = 0, n = 1 + static_cast<int>(rng() % 8); i < n && !text.empty(); ++i)
            text[rng() % text.size()] = static_cast<char>(rng() % 256);
        break;
    // The modulus size + 1 lets the cut keep everything or nothing.
    case 1: text.resize(rng() % (text.size() + 1)); break;
    default: {
        std::string out;
        std::size_t from = 0;
        while (from < text.size()) {
            std::size_t end = text.find('\n', from);
            // A last line without '\n' runs to the end of the text. Each line keeps its own line
            // end, so a doubled line stays a separate line.
            end = end == std::string::npos ? text.size() : end + 1;
            const std::string line = text.substr(from, end - from);
            out += line;
            // Each line is doubled with a chance of one in four.
            if (rng() % 4 == 0) out += line;
            from = end;
        }
        text = out;
    }
    }
    return text;
}

Image musterbild(std::mt19937& rng) {
    Image bild;
    for (int i = 0; i < kImageBytes; ++i) bild.set(i, static_cast<int>(rng() % 256));
    return bild;
}

// A read may give fewer values than an image holds but never more, and each value must fit in a
// byte.
void expectReadable(const S2dInhalt& inhalt, int round) {
    EXPECT_LE(inhalt.werte.size(), static_cast<std::size_t>(kImageBytes)) << "round " << round;
    for (const int w : inhalt.werte) {
        EXPECT_GE(w, 0) << "round " << round;
        EXPECT_LE(w, 255) << "round " << round;
    }
}

// The seed is fixed so a failing round reproduces, and the round number goes into every message.
TEST(ImageFileGarbage, RandomBytesGiveAtMostAnImageOfByteValues) {
    std::mt19937 rng(1001);
    for (int round = 0; round < 3000; ++round)
        expectReadable(s2dLesen(randomBytes(rng, 400, " 0123456789-+.,eEdD&HhO\r\n")), round);
}

TEST(ImageFileGarbage, DamagedGoodFilesGiveAtMostAnImageOfByteValues) {
    std::mt19937 rng(1002);
    for (int round = 0; round < 60; ++round) {
        const Image bild = musterbild(rng);
        const std::string gut = s2dBytes(bild);
        const S2dInhalt inhalt = s2dLesen(damaged(rng, gut));
        expectReadable(inhalt, round);
    }
}

// Each pass of the loop moves schnitt past one '\n', so the text is cut after whole lines. With
// zeilen 0 the input is empty and must read as zero values that are still valid; otherwise the
// first zeilen values must equal the image's first bytes.
TEST(ImageFileGarbage, AFileCutShortAtALineEndReadsAsTheFrontOfTheImage) {
    std::mt19937 rng(1003);
    for (int round = 0; round < 30; ++round) {
        const Image bild = musterbild(rng);
        const std::string gut = s2dBytes(bild);
        const std::size_t zeilen = rng() % (kImageBytes + 1);
        std::size_t schnitt = 0;
        for (std::size_t i = 0; i < zeilen; ++i) schnitt = gut.find('\n', schnitt) + 1;
        const S2dInhalt inhalt = s2dLesen(std::string_view(gut).substr(0, schnitt));
        ASSERT_FALSE(inhalt.ungueltig);
        ASSERT_EQ(inhalt.werte.size(), zeilen) << "round " << round;
        for (std::size_t i = 0; i < zeilen; ++i) EXPECT_EQ(inhalt.werte[i], bild.byte(static_cast<int>(i)));
    }
}

TEST(NameFileGarbage, NamesAreTrimmedAndAHeldNameIsNeverLost) {
    std::mt19937 rng(2001);
    for (int round = 0; round < 16; ++round) {
        Namenstabelle namen;
        // Names go on card 0 and then at steps of 1 to 50, leaving free entries in between.
        for (int i = 0; i < kKarten; i += 1 + static_cast<int>(rng() % 50)) namen[static_cast<std::size_t>(i)] = "Karte" + std::to_string(i);
        // b2dZeilen with true writes free marks into the table it is given, so it works on a copy
        // and namen keeps its empty entries.
        Namenstabelle gut = namen;
        std::string text = korvant::platform::encodeLines(b2dZeilen(gut, true));
        // Odd rounds damage the written file; even rounds replace it with random text of spaces,
        // dashes, line ends and two letters.
        if (round % 2) text = damaged(rng, text);
        else text = randomBytes(rng, 3000, " -\r\nab");

        const auto neue = b2dNamen(korvant::platform::decodeLines(text));
        ASSERT_LE(neue.size(), static_cast<std::size_t>(kKarten));
        for (const auto& n : neue)
            if (!n.empty()) {
                EXPECT_NE(n.front(), ' ');
                EXPECT_NE(n.back(), ' ');
            }
        const Namenstabelle vorher = namen;
        const auto konflikte = namenMischen(namen, neue);
        // After the merge, a card that held a name, or that lies beyond the new list, must keep
        // its old entry.
        for (std::size_t i = 0; i < namen.size(); ++i) {
            if (!kartennummerFrei(vorher[i]) || i >= neue.size()) {
                EXPECT_EQ(namen[i], vorher[i]) << "card " << i;
            }
        }
        // Each conflict must report the name that stayed and the name from the new list.
        for (const auto& k : konflikte) {
            EXPECT_EQ(k.behalten, vorher[static_cast<std::size_t>(k.karte)]);
            EXPECT_EQ(k.verworfen, neue[static_cast<std::size_t>(k.karte)]);
        }
    }
}

// On odd rounds one of these keys is put in front of the random text, so the reader meets known
// keys with junk values as well as lines with no key.
const char* const kSchluessel[] = {"Betriebsart =", "BERECHTIGTE =", "GESPERRTE =", "IDNUMMER =", "TIMEZONE =",
                                   "TIMEPREC =",    "GROUPCODE =",   "BINTRACK =",  "MaxDay =",   "TAKT =",
                                   "TIME =",        "MODEM =",       "VORWAHL =",   "TELNR =",    "KORVANT ="};

TEST(PlantFileGarbage, LinesReadWithoutHarmAndARefusedValueLeavesTheOptions) {
    std::mt19937 rng(3001);
    for (int round = 0; round < 4000; ++round) {
        std::string zeile = randomBytes(rng, 40, " =~0123456789ONAUSLESENAME-:");
        if (round % 2) zeile = "  " + std::string(kSchluessel[rng() % std::size(kSchluessel)]) + zeile;
        const Anlagezeile z = anlagezeileLesen(zeile);
        // A line read as an option or a KORVANT entry must keep a key that ends in " =".
        if (z.art == Anlagezeile::Option || z.art == Anlagezeile::Korvant) {
            ASSERT_GE(z.schluessel.size(), 2u);
            EXPECT_EQ(z.schluessel.substr(z.schluessel.size() - 2), " =");
        }
        // The options start from known values. A refused value must leave every written option
        // line unchanged, and in this test only TAKT may be refused.
        if (z.art == Anlagezeile::Option) {
            Anlageoptionen o;
            o.TAKT = 2;
            o.IDNUMMER = "alt";
            const Anlageoptionen vorher = o;
            const bool genommen = optionSetzen(o, z.schluessel, z.wert);
            if (!genommen) {
                EXPECT_EQ(optionsZeilen(o, Schreiber::Anlagespeichern), optionsZeilen(vorher, Schreiber::Anlagespeichern))
                    << "round " << round;
                EXPECT_EQ(z.schluessel, "TAKT =");
            }
        }
        // An entry the reader takes as this kind must give a slot from -1 to 7.
        if (z.art == Anlagezeile::Korvant && istAuslesenEintrag(z.wert)) {
            const AuslesenEintrag e = auslesenEintrag(z.wert);
            EXPECT_GE(e.slot, -1);
            EXPECT_LE(e.slot, 7);
        }
    }
}

// The good file holds the options and two KORVANT lines, a path and an AUSLESEN entry. The options
// carry over from line to line within a round, so each refusal is checked against what the earlier
// lines set.
TEST(PlantFileGarbage, DamagedGoodPlantFilesReadWithoutHarm) {
    std::mt19937 rng(3002);
    Anlageoptionen gut;
    gut.TAKT = 3;
    gut.IDNUMMER = "123456789012";
    const std::string text = korvant::platform::encodeLines(
        anlageDateiZeilen(gut, Schreiber::IniSpeichern, {"/data/Tuer1.S2D", "  AUSLESEN 48 NAME Halle"}));
    for (int round = 0; round < 300; ++round) {
        Anlageoptionen o;
        for (const auto& zeile : korvant::platform::decodeLines(damaged(rng, text))) {
            const Anlagezeile z = anlagezeileLesen(zeile);
            if (z.art == Anlagezeile::Option) {
                const Anlageoptionen vorher = o;
                if (!optionSetzen(o, z.schluessel, z.wert)) {
                    EXPECT_EQ(optionsZeilen(o, Schreiber::Anlagespeichern),
                              optionsZeilen(vorher, Schreiber::Anlagespeichern));
                }
            } else if (z.art == Anlagezeile::Korvant && istAuslesenEintrag(z.wert)) {
                const AuslesenEintrag e = auslesenEintrag(z.wert);
                EXPECT_LE(e.slot, 7);
            }
        }
    }
}

} // namespace
