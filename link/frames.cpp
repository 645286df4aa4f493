/*
 * Builds the bytes the link writes: module frames wrapped in STX and ETX, terminal frames with an
 * address byte and an exclusive-or check byte, handshakes for either link mode, and the module
 * command texts, which are joined from field tags and values.
 */
#include "link/frames.h"

#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::link {

std::string moduleFrame(std::string_view text) {
    std::string f;
    f.reserve(text.size() + 2);
    f.push_back(STX);
    f.append(text);
    f.push_back(ETX);
    return f;
}

bool answeredByHandshake(std::string_view bytes) {
    // Only a whole frame counts; bytes without a leading STX or a closing ETX are not answered.
    if (bytes.size() < 2 || bytes.front() != STX || bytes.back() != ETX) return false;
    const std::string_view text = bytes.substr(1, bytes.size() - 2);
    if (text == kStopForStartUp) return true;
    // A digit 1..8 followed by "~01:": "3~01:0~03:0" is answered, while "9~01:" and "0~01:" are
    // not.
    return text.size() >= 5 && text[0] >= '1' && text[0] <= '8' && text.substr(1, 4) == "~01:";
}

std::uint8_t checkByte(std::string_view frame) {
    std::uint8_t x = 0;
    // Starting at index 1 leaves STX out and takes ETX in. For STX, '0', ETX the check byte is
    // 0x30^0x03 = 0x33.
    for (std::size_t i = 1; i < frame.size(); ++i) x ^= static_cast<std::uint8_t>(frame[i]);
    return x;
}

TerminalFrame terminalFrame(int address, std::string_view data) {
    TerminalFrame t;
    t.frame.push_back(STX);
    // Only the low byte of address is kept.
    t.frame.push_back(static_cast<char>(address & 0xFF));
    t.frame.append(data);
    t.frame.push_back(ETX);
    t.check = checkByte(t.frame);
    return t;
}

char handshakeDigit(int abfrageterminal) {
    // For 12 the digit is '1'; a negative number gives '-'.
    return std::to_string(abfrageterminal)[0];
}

std::string handshakeBytes(int terminalmodus, int abfrageterminal, bool ack) {
    const char code = ack ? ACK : NAK;
    // Terminal mode 1 gets the bare byte, and any other mode gets the framed handshake.
    if (terminalmodus == 1) return std::string(1, code);
    return std::string{STX, handshakeDigit(abfrageterminal), code, ETX};
}

// Negative values give "000", and values above 999 wrap, so 1005 gives "005".
std::string threeDigits(int value) { return platform::zeroPadded(value < 0 ? 0 : value % 1000, 3); }

// ISO weekday 7 (Sunday) gives 1, 1 (Monday) gives 2, and 6 (Saturday) gives 7.
int moduleWeekday(const platform::DateTime& t) { return t.isoWeekday() % 7 + 1; }

std::string clockCommand(const platform::DateTime& now) {
    return "1~01:4~09:" + std::to_string(moduleWeekday(now)) + "~10:" + platform::formatYYMMDD(now) +
           "~11:" + platform::formatHHMMSS(now);
}

std::string deviceIdCommand(std::string_view idnummer) { return "1~01:8~03:0~33:" + std::string(idnummer); }

std::string radioClockCommand(bool on) { return std::string("1~01:7~03:1~33:") + (on ? "248" : "0"); }

std::string radioStatusRequest() { return "1~01:7~03:0"; }

std::string testEntryCommand() { return "1~01:5~ffffff"; }

std::string statusRequest(int terminal) { return std::to_string(terminal) + "~01:0~03:0"; }

std::string bookingRequest(int terminal) { return std::to_string(terminal) + "~01:1~03:3"; }

std::string bookingFollowUp(int terminal, int record) {
    return std::to_string(terminal) + "~01:3~02:" + threeDigits(record) + "~03:2";
}

std::string wakeAndResume() { return std::string(14, 'x') + moduleFrame(kResume); }

} // namespace korvant::link
