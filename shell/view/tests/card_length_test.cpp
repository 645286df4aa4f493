// The length check of the card assignment, with the warnings word for word.
#include "shell/view/card_length.h"

#include <gtest/gtest.h>

using korvant::shell::CardFit;
using korvant::shell::checkCardLength;
using korvant::shell::TrackLength;

// Each case gives the card text, its track, the settings for track 2 and track 3, and whether the
// terminal is binary. The terminal is named "Tor", and each case expects an outcome and the exact
// warning text.
TEST(CardLength, EachTrackWantsExactlyTheTerminalsLength) {
    const std::string c15(15, '1'), c16(16, '1'), c17(17, '1');
    struct Case {
        std::string karte, spur;
        TrackLength t2, t3;
        bool binary;
        CardFit::Outcome outcome;
        std::string warning;
    };
    // A first member of -1 marks a track as not active. A length of 8 expects a card of 16
    // characters, and 15 when the second member is 1.
    const TrackLength eight{8, 0}, off{-1, 0};
    // "BIN" passes even with both tracks off, while an empty track, "4" and lowercase "bin" all
    // ask for a track.
    const Case cases[] = {
        {c16, "2", eight, off, false, CardFit::Fits, ""},
        {c15, "2", eight, off, false, CardFit::Refused,
         "Für Spur 2 Karteneintrag zu kurz! \r" + c15 + "\rAm KORVANT Tor muss Datensatz  16 lang sein."},
        {c15, "2", eight, off, true, CardFit::Fits, ""}, // a binary terminal takes it shorter
        {c17, "2", eight, off, true, CardFit::Refused,
         "Für Spur 2 Karteneintrag zu lang! \r" + c17 + "\rAm KORVANT Tor muss Datensatz  16 lang sein."},
        {c15, "2", {8, 1}, off, false, CardFit::Fits, ""}, // an even digit count is one shorter
        {c16, "2", off, eight, false, CardFit::Refused, "Am KORVANT Tor Spur2 nicht aktiviert! "},
        {c16, "3", off, eight, false, CardFit::Fits, ""},
        {c15, "3", off, eight, true, CardFit::Refused,
         "Für Spur 3 Karteneintrag zu kurz! \r\n" + c15 + "\r\nAm KORVANT Tor muss Datensatz  16 lang sein. Ist  15"},
        {c17, "3", off, eight, false, CardFit::Refused,
         "Für Spur 3 Karte eintrag zu lang! \r" + c17 + "\rAm KORVANT Tor muss Datensatz  16 lang sein."},
        {c16, "3", eight, off, false, CardFit::Refused, "Am KORVANT Tor Spur3 nicht aktiviert! "},
        {"12", "BIN", off, off, false, CardFit::Fits, ""},
        {c16, "", eight, eight, false, CardFit::ChooseTrack, "Spur auswählen!"},
        {c16, "4", eight, eight, false, CardFit::ChooseTrack, "Spur auswählen!"},
        {c16, "bin", eight, eight, false, CardFit::ChooseTrack, "Spur auswählen!"},
    };
    // A failed expectation names the card and the track of its case.
    for (const auto& c : cases) {
        const CardFit fit = checkCardLength(c.karte, c.spur, c.t2, c.t3, "Tor", c.binary);
        EXPECT_EQ(fit.outcome, c.outcome) << c.karte << " track " << c.spur;
        EXPECT_EQ(fit.warning, c.warning) << c.karte << " track " << c.spur;
    }
}
