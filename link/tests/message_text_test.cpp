// Splitting module messages into fields; the trace and monitor lines.
#include "link/message_text.h"

#include <gtest/gtest.h>

namespace korvant::link {
namespace {

// splitFields skips the first character. Field 0 keeps what comes before the first tilde, each
// later field starts with its tilde, and unfilled fields are empty. fieldChar counts from 1:
// position 5 of "~04:1" is '1', and any position in an empty field gives '\0'.
TEST(SplitFields, FieldsKeepTheirTildeAndFieldZeroTheTextBeforeTheFirst) {
    const auto f = splitFields("3~01:0~02:005~03:1~04:1");
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[0], "");
    EXPECT_EQ((*f)[1], "~01:0");
    EXPECT_EQ((*f)[2], "~02:005");
    EXPECT_EQ((*f)[4], "~04:1");
    EXPECT_EQ((*f)[5], "");
    EXPECT_EQ(fieldTag((*f)[2]), "02");
    EXPECT_EQ(fieldValue((*f)[2]), "005");
    EXPECT_EQ(fieldChar((*f)[4], 5), '1');
    EXPECT_EQ(fieldChar((*f)[5], 5), '\0');

    const auto g = splitFields("1xy~34:0");
    ASSERT_TRUE(g);
    EXPECT_EQ((*g)[0], "xy");
    EXPECT_EQ((*g)[1], "~34:0");

    const auto none = splitFields("KORACCESSNEUSTART");
    ASSERT_TRUE(none);
    EXPECT_EQ((*none)[0], "ORACCESSNEUSTART");
}

// Because of i % 10, the tenth field is "~00:x". Ten tildes fill the fields; an eleventh tilde, or
// forty of them, makes splitFields return no value.
TEST(SplitFields, TenTildesFitElevenDoNot) {
    std::string ten = "1";
    for (int i = 1; i <= 10; ++i) ten += "~0" + std::to_string(i % 10) + ":x";
    const auto f = splitFields(ten);
    ASSERT_TRUE(f);
    EXPECT_EQ((*f)[10], "~00:x");
    EXPECT_FALSE(splitFields(ten + "~11:y"));
    EXPECT_FALSE(splitFields(std::string(40, '~')));
}

// comuniLine writes the bytes 2, 3, 6, 21, 10 and 13 as bracketed names. monitorLine writes the
// decimal code and then the character, so 0xE4 becomes "228 ä".
TEST(TraceLines, ComuniMarksControlCharactersMonitorShowsTheCode) {
    const platform::DateTime t{2026, 12, 12, 8, 4, 9};
    std::string msg = "1~01:8";
    msg += std::string{2, 3, 6, 21, 10, 13};
    msg += "\xE4"; // ä in Windows-1252
    EXPECT_EQ(comuniLine(t, msg), "08:04:09 1~01:8(STX)(ETX)(ACK)(NACK)(LF)(CR)ä");
    EXPECT_EQ(monitorLine(t, 'A'), "08:04:09  65 A");
    EXPECT_EQ(monitorLine(t, 2), "08:04:09  2 \x02");
    EXPECT_EQ(monitorLine(t, 0xE4), "08:04:09  228 ä");
}

} // namespace
} // namespace korvant::link
