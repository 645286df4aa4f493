// The settings rows over plain images: what each value cell shows, how a data length goes
// into the length byte and the parity bit, the hints and the frozen tracks.
#include "plant/settings/setting_rows.h"
#include "resources/strings.h"

#include <gtest/gtest.h>

using namespace korvant::plant;

namespace {

// Starts from an image whose bytes are all zero and then writes each listed (index, value) pair,
// so a later pair for the same index wins. Cases rely on unlisted bytes reading as zero: the
// second DatenlaengeSpur2 case leaves byte 9 at 0, so its parity bit is clear.
Image loaded(const std::vector<std::pair<int, int>>& bytes) {
    Image im;
    for (int i = 0; i < kImageBytes; ++i) im.set(i, 0);
    for (auto [i, v] : bytes) im.set(i, v);
    return im;
}

// One cellText case: the row, the bytes to preload, the mode character passed to cellText and the
// exact text the value cell must show.
struct CellCase {
    int row;
    std::vector<std::pair<int, int>> bytes;
    char mode;
    const char* shown;
};

} // namespace

TEST(SettingRows, CellTextFromImageBytes) {
    // The data length rows show how the stored byte is read back. On track 2, length byte 8 with
    // bit 0x01 of byte 9 set shows 14 (2·8−2). With that bit clear it shows 15 (2·8−1), and mode
    // '4' shows one more, 16. Track 3 uses byte 4 and bit 0x02 of byte 9: 13 shows 24 or 25. Bit
    // 0x01 or 0x02 of byte 2 must be set for the track, or the cell shows "unterdrückt". Adresse
    // shows byte 8 as its character code: '3' is 51.
    const CellCase cases[] = {
        {row::Tueroeffnungszeit, {{0, 5}}, '3', " 5"},
        {row::Tueroeffnungszeit, {{0, 255}}, '3', " 255"},
        {row::Summer, {{1, 0x01}}, '3', "an"},
        {row::Summer, {{1, 0xFE}}, '3', "aus"},
        {row::Interval, {{1, 0x02}}, '3', "Intervallton"},
        {row::Interval, {{1, 0xFD}}, '3', "Dauerton"},
        {row::Alarmmeldemodul, {{2, 0x04}}, '3', "vorhanden"},
        {row::Alarmmeldemodul, {{2, 0xFB}}, '3', "ohne"},
        {row::MeldungChipkarte, {{1, 0x08}}, '1', "Ja"},
        {row::MeldungChipkarte, {{1, 0xF7}}, '1', "Nein"},
        // Opposite senses: Startbit is "aktiv" while clear, Daten auf Display while set.
        {row::Startbit, {{2, 0x00}}, '3', "aktiv"},
        {row::Startbit, {{2, 0x08}}, '3', "unterdrückt"},
        {row::DatenAufDisplay, {{1, 0x20}}, '3', "aktiv"},
        {row::DatenAufDisplay, {{1, 0x00}}, '3', "unterdrückt"},
        {row::Spur2, {{2, 0x01}}, '3', "Ja"},
        {row::Spur2, {{2, 0x02}}, '3', "Nein"},
        {row::Spur3, {{2, 0x02}}, '3', "Ja"},
        {row::Spur3, {{2, 0x01}}, '3', "Nein"},
        {row::BeiStoerung, {{1, 0x80}}, '3', "geöffnet"},
        {row::BeiStoerung, {{1, 0x7F}}, '3', "geschlossen"},
        {row::Sperrliste, {{1, 0x40}}, '2', "aktiviert"},
        {row::Sperrliste, {{1, 0xBF}}, '2', "ohne"},
        {row::DatenlaengeSpur2, {{2, 0x01}, {3, 8}, {9, 0x01}}, '3', "14"},
        {row::DatenlaengeSpur2, {{2, 0x01}, {3, 8}}, '3', "15"},
        {row::DatenlaengeSpur2, {{2, 0x01}, {3, 8}}, '4', "16"},
        {row::DatenlaengeSpur2, {{2, 0x02}, {3, 8}}, '3', "unterdrückt"},
        {row::DatenlaengeSpur3, {{2, 0x02}, {4, 13}, {9, 0x02}}, '3', "24"},
        {row::DatenlaengeSpur3, {{2, 0x02}, {4, 13}, {9, 0x01}}, '3', "25"},
        {row::DatenlaengeSpur3, {{2, 0x01}, {4, 13}}, '3', "unterdrückt"},
        {row::Protokoll, {{10, 0}}, '3', "Standard"},
        {row::Protokoll, {{10, 1}}, '3', "Ori Typ A"},
        {row::Protokoll, {{10, 2}}, '3', "Unbekannt"},
        {row::Protokoll, {{10, 3}}, '3', "Typ C"},
        {row::Protokoll, {{10, 4}}, '3', "Unbekannt"},
        {row::Protokoll, {{2, 0x80}, {10, 1}}, '4', "Binär 0815"},
        {row::Adresse, {{8, '3'}}, '3', "51"},
        {row::Adresse, {{8, '0'}}, '1', "48"},
    };
    for (const auto& c : cases) {
        // All cases run in one test, so the trace names the row and the expected text of a failing
        // case.
        SCOPED_TRACE(testing::Message() << "row " << c.row << " expecting " << c.shown);
        EXPECT_EQ(cellText(c.row, loaded(c.bytes), c.mode, "0815"), c.shown);
    }
}

TEST(SettingRows, NoImageShowsBlankInEveryImageRow) {
    Image none;
    // A default-constructed Image counts as no image at all, and every row index from 0 up to
    // row::Count − 1 must then show an empty cell, whatever the mode.
    for (int r = 0; r < row::Count; ++r) EXPECT_EQ(cellText(r, none, '3', "0815"), "") << "row " << r;
}

// The cases imply an encoding: a length is accepted only when 1 ≤ entry < limit. The length byte
// is (entry + 2) / 2, truncated, and even is the entry's parity. For example, 27 gives 29 / 2 = 14
// and is odd, while 18 gives 10 and is even. The limit itself is refused.
TEST(SettingRows, DataLengthEncodingAndLimits) {
    struct Case {
        double entry;
        int limit;
        bool accepted;
        int lengthByte;
        bool even;
    };
    const Case cases[] = {
        // Enter in the number box: track 2 up to m = 28, track 3 up to 27.
        {18, 28, true, 10, true}, {27, 28, true, 14, false}, {28, 28, false, 0, false},
        {5, 27, true, 3, false},  {26, 27, true, 14, true},  {27, 27, false, 0, false},
        // The apply button: track 2 up to 19, track 3 up to 25.
        {18, 19, true, 10, true}, {19, 19, false, 0, false}, {7, 19, true, 4, false},
        {24, 25, true, 13, true}, {25, 25, false, 0, false},
        // A length below one digit is refused like one over the limit.
        {1, 28, true, 1, false},  {0, 28, false, 0, false},  {-3, 28, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " limit " << c.limit);
        const auto d = encodeDataLength(c.entry, c.limit);
        // ASSERT rather than EXPECT: a wrong acceptance ends the whole test here, since the loop
        // is inside one test body.
        ASSERT_EQ(d.has_value(), c.accepted);
        // A refused entry has no length byte or parity to check.
        if (!d) continue;
        EXPECT_EQ(d->lengthByte, c.lengthByte);
        EXPECT_EQ(d->even, c.even);
    }
}

TEST(SettingRows, StoredDataLengthReadsBackAsEntered) {
    for (int track : {2, 3})
        for (int n = 1; n <= 24; ++n) {
            // The image is rebuilt on every pass, so no earlier store leaks in. Byte 2 = 0x03
            // switches both tracks on, which makes dataLengthText show a number instead of
            // "unterdrückt".
            Image im = loaded({{2, 0x03}});
            storeDataLength(im, track, *encodeDataLength(n, 27));
            EXPECT_EQ(dataLengthText(im, track, '3'), std::to_string(n)) << "track " << track;
        }
}

TEST(SettingRows, StoringOneTrackLeavesTheOtherBitsOfByte9) {
    // Byte 9 starts as all ones. Storing the odd length 5 for track 3 must clear only its parity
    // bit 0x02 (0xFF → 0xFD) and write (5 + 2) / 2 = 3 into byte 4. Track 2's length byte 3 must
    // stay 0.
    Image im = loaded({{9, 0xFF}, {4, 9}});
    EXPECT_TRUE(storeDataLength(im, 3, *encodeDataLength(5, 27)));
    EXPECT_EQ(im.byte(9), 0xFD);
    EXPECT_EQ(im.byte(4), 3);
    EXPECT_EQ(im.byte(3), 0);
    // The same length again changes nothing.
    EXPECT_FALSE(storeDataLength(im, 3, *encodeDataLength(5, 27)));
}

TEST(SettingRows, SetBitTouchesTheByteOnlyWhenTheBitDiffers) {
    // setBit reports whether the byte changed. 0x41 already has 0x01, so setting it returns false.
    // Setting 0x20 gives 0x61, and clearing 0x40 then gives 0x21. Clearing 0x40 a second time
    // returns false.
    Image im = loaded({{1, 0x41}});
    EXPECT_FALSE(setBit(im, 1, 0x01, true));
    EXPECT_TRUE(setBit(im, 1, 0x20, true));
    EXPECT_EQ(im.byte(1), 0x61);
    EXPECT_TRUE(setBit(im, 1, 0x40, false));
    EXPECT_FALSE(setBit(im, 1, 0x40, false));
    EXPECT_EQ(im.byte(1), 0x21);
}

TEST(SettingRows, HintOverAValueCell) {
    const char* frozen = "Verändern ist nicht Möglich !!! (Eingefroren)";
    struct Case {
        int row;
        char mode;
        bool f2, f3;
        const char* text;
        int pointer;
    };
    // The frozen flags act row by row. f3 freezes Spur2 and DatenlaengeSpur3, and f2 freezes
    // DatenlaengeSpur2. Spur3 is not frozen with both flags off. Geheimzahl, KartenMax and the
    // index −1 stay "Bereit" even with both flags set. DisplayTexte always gets the frozen
    // message. The mode name passed in appears for MeldungChipkarte in mode '3'. Startbit in mode
    // '4' names "Einzelkarten Binär" even though it is given the same argument.
    const Case cases[] = {
        {row::MeldungChipkarte, '3', false, false, "Erforderlich für Einzelkarten Dezimal", 12},
        {row::MeldungChipkarte, '0', false, false, "Bereit", 1},
        {row::Startbit, '4', false, false, "Erforderlich für Einzelkarten Binär", 12},
        {row::Startbit, '3', false, false, "Bereit", 1},
        {row::Spur2, '3', false, true, frozen, 12},
        {row::Spur3, '3', false, false, "Bereit", 1},
        {row::DatenlaengeSpur2, '3', true, false, frozen, 12},
        {row::DatenlaengeSpur2, '3', false, true, "Bereit", 1},
        {row::DatenlaengeSpur3, '3', false, true, frozen, 12},
        {row::Protokoll, '3', false, false, "KORVANT Protokoll", 12},
        {row::Adresse, '3', false, false, "KORVANT Adresse", 12},
        {row::Sperrliste, '2', true, false, frozen, 0},
        {row::Sperrliste, '2', false, false, "Bereit", 0},
        {row::DisplayTexte, '3', false, false, frozen, 12},
        {row::Version, '3', false, false, "KORVANT Version", 12},
        {row::Geheimzahl, '3', true, true, "Bereit", 1},
        {row::KartenMax, '3', true, true, "Bereit", 1},
        {-1, '3', true, true, "Bereit", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        const CellHint h = cellHint(c.row, c.mode, "Einzelkarten Dezimal", c.f2, c.f3);
        EXPECT_EQ(h.text, c.text);
        EXPECT_EQ(h.pointer, c.pointer);
    }
}

TEST(SettingRows, FrozenTracksFromTheCardList) {
    // The terminal number is matched against the digit at position t − 1 of each pattern, and the
    // second field names the track to freeze. Terminal 3 finds "--3-----" with "3", so only track
    // 3 is frozen. Terminals 1 and 2 both match "12------" with "2". A "BIN" entry freezes nothing
    // for terminal 6 in mode '3'. Modes '4' and '0' freeze both tracks for terminals that no
    // pattern names.
    const std::vector<CardListEntry> cards = {
        {"--3-----", "3"}, {"12------", "2"}, {"-----6--", "BIN"}, {"", "2"}};
    struct Case {
        int t;
        char mode;
        bool f2, f3;
    };
    const Case cases[] = {
        {3, '3', false, true}, {1, '3', true, false}, {2, '1', true, false}, {4, '3', false, false},
        {6, '3', false, false}, {5, '4', true, true}, {7, '0', true, true},
    };
    for (const auto& c : cases) {
        const Frozen f = frozenTracks(c.t, c.mode, cards);
        EXPECT_EQ(f.track2, c.f2) << "terminal " << c.t;
        EXPECT_EQ(f.track3, c.f3) << "terminal " << c.t;
    }
}

TEST(SettingRows, ChoiceListsAndHelpTexts) {
    // The language is set first because the combo items and help texts are compared as German
    // strings.
    korvant::resources::setLanguage(korvant::resources::Language::German);
    EXPECT_EQ(comboSetup(row::Startbit).items, (std::vector<std::string>{"aktiv", "unterdrückt"}));
    EXPECT_EQ(comboSetup(row::DatenAufDisplay).items, (std::vector<std::string>{"aktiv", "unterdrückt"}));
    EXPECT_EQ(comboSetup(row::Protokoll).items.size(), 5u);
    // The Tueroeffnungszeit, Geheimzahl and DatenlaengeSpur2 rows each expect a different kind of
    // combo setup, and the Protokoll row's list must hold five items.
    EXPECT_EQ(comboSetup(row::Tueroeffnungszeit).kind, ComboSetup::Hide);
    EXPECT_EQ(comboSetup(row::Geheimzahl).kind, ComboSetup::EmptyAndHide);
    EXPECT_EQ(comboSetup(row::DatenlaengeSpur2).kind, ComboSetup::Unchanged);
    EXPECT_EQ(helpText(row::Summer), "Akustisches Signal an oder aus?");
    EXPECT_EQ(helpText(row::Protokoll), "Protokoll");
    EXPECT_EQ(helpText(row::Adresse), "");
    EXPECT_EQ(helpText(row::DisplayTexte), "");
    EXPECT_EQ(helpText(row::Version), "Version für KORVANT mit Name.");
}
