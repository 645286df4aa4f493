/*
 * These tests check MarkedInputDecoder, which turns raw received bytes into ReceivedItem values,
 * each carrying either a line-error code or a data byte. One table of cases is fed whole, then one
 * byte per call, and must give the same items, so the decoder has to carry a half-read mark from
 * one call to the next. reset drops such a half-read mark.
 */
#include "platform/serial/marked_input.h"
#include "platform/serial/serial_port.h"

#include <gtest/gtest.h>

#include <string>

namespace korvant::platform {
namespace {

using Items = std::vector<ReceivedItem>;

// A data byte has error code 0; an error item has byte 0.
ReceivedItem byte(std::uint8_t b) { return {0, b}; }
ReceivedItem error(int code) { return {code, 0}; }

struct MarkCase {
    std::string raw;
    Items items;
};

// Per the table: FF FF gives one FF byte, FF 00 00 gives a break, and FF 00 followed by a byte
// gives a frame error without that byte.
const MarkCase kCases[] = {
    {std::string("\x02" "1\x06\x03", 4), {byte(2), byte('1'), byte(6), byte(3)}},
    {std::string("\xFF\xFF", 2), {byte(0xFF)}},
    {std::string("A\xFF\x00\x00" "B", 5), {byte('A'), error(kCommEventBreak), byte('B')}},
    {std::string("\xFF\x00\x41", 3), {error(kCommEventFrame)}},
    {std::string("\x00\x00", 2), {byte(0), byte(0)}},
    {std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7), {byte(0xFF), byte(0xFF), error(kCommEventBreak)}},
    // Not something the driver sends; both bytes are kept.
    {std::string("\xFF" "A", 2), {byte(0xFF), byte('A')}},
};

TEST(MarkedInput, MarksBecomeLineErrorsAndEscapedBytesComeBack) {
    for (const auto& c : kCases) {
        MarkedInputDecoder decoder;
        Items out;
        decoder.decode(c.raw, out);
        EXPECT_EQ(out, c.items) << "case of " << c.raw.size() << " bytes";
    }
}

TEST(MarkedInput, AMarkSplitAcrossReadsIsDecodedTheSame) {
    for (const auto& c : kCases) {
        MarkedInputDecoder decoder;
        Items out;
        // One byte per call splits every mark across calls.
        for (char ch : c.raw) decoder.decode(std::string_view(&ch, 1), out);
        EXPECT_EQ(out, c.items) << "case of " << c.raw.size() << " bytes";
    }
}

TEST(MarkedInput, ResetForgetsAHalfReadMark) {
    MarkedInputDecoder decoder;
    Items out;
    // Only the first byte of a mark is read before reset, so the following 00 is taken as a plain
    // byte.
    decoder.decode(std::string("\xFF", 1), out);
    decoder.reset();
    decoder.decode(std::string("\x00" "A", 2), out);
    EXPECT_EQ(out, (Items{byte(0), byte('A')}));
}

} // namespace
} // namespace korvant::platform
