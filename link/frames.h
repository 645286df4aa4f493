#pragma once
// The byte layer of the line: the four kinds of frame the program puts on the serial port
// and every command text it sends. Pure functions over bytes; nothing here touches the port.
//
// Module frame:   STX, text, ETX (no check byte). Text = terminal digit and "~tt:value"
//                 fields, or a bare token such as "7Pi7".
// Handshake:      in module mode the module frame STX, digit, ACK|NAK, ETX; in terminal mode
//                 the bare byte ACK or NAK.
// Terminal frame: STX, address byte "0".."7", data, ETX, check byte (exclusive-or of
//                 everything after STX up to and including ETX).
// Raw tokens:     "UM19200", "AT" CR, "U24###", "U19###", and fourteen "x" before a resume.
#include "platform/loop/clock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvant::link {

inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char ENQ = 0x05;
inline constexpr char ACK = 0x06;
inline constexpr char NAK = 0x15;
inline constexpr char CR = 0x0D;

// Bare module tokens (sent framed, without digit or fields).
inline constexpr std::string_view kStopForStartUp = "7Pi7";   // start-up step 1
inline constexpr std::string_view kStopSingle = "07Pi7";      // test button
inline constexpr std::string_view kStopForTerminal = "19Sc1"; // before a direct terminal dialogue
inline constexpr std::string_view kResume = "6Vc0";
inline constexpr std::string_view kStopForShutDown = "7Pi8";
// Raw speed token: the module goes back to 19200 baud, whatever speed it runs at.
inline constexpr std::string_view kBackTo19200 = "UM19200";
// The only line settings the module talks at outside an image transfer.
inline constexpr std::string_view kModuleSettings = "19200,n,8,1";
// An image download runs at 2400 baud: "AT" CR and "U24###" switch the module there,
// "U19###" (sent at 2400) back to 19200.
inline constexpr std::string_view kSlowSettings = "2400,n,8,1";
inline constexpr std::string_view kToSlow = "U24###";
inline constexpr std::string_view kToFast = "U19###";

std::string moduleFrame(std::string_view text);
// The bytes are a module frame the module answers with ACK or NAK: a command in fields
// (a terminal digit, then "~01:"), or the start-up's stop. The resume, the other stops and
// the program's own handshakes are not answered.
bool answeredByHandshake(std::string_view bytes);

// A terminal frame as TelegrammSenden builds it: the frame without its check byte, and the
// check byte that goes out after it.
struct TerminalFrame {
    std::string frame; // STX, address byte, data, ETX
    std::uint8_t check = 0;
    std::string bytes() const { return frame + static_cast<char>(check); }
};
TerminalFrame terminalFrame(int address, std::string_view data);
// Exclusive-or of every byte of the frame from its second byte on (STX left out).
std::uint8_t checkByte(std::string_view frame);

// The handshake bytes for the link's mode: the framed handshake carrying the digit of the
// terminal in question while the module is talked to, the bare byte in terminal mode.
std::string handshakeBytes(int terminalmodus, int abfrageterminal, bool ack);
// The digit a module-mode handshake carries: first character of the number's decimal text.
char handshakeDigit(int abfrageterminal);

// "005" for 5: the three-digit numbers of record indices and ring counters.
std::string threeDigits(int value);
// Weekday digit the module takes: 1 = Sunday ... 7 = Saturday.
int moduleWeekday(const platform::DateTime& t);

// Module command texts (without STX and ETX).
std::string clockCommand(const platform::DateTime& now);  // "1~01:4~09:w~10:yymmdd~11:hhmmss"
std::string deviceIdCommand(std::string_view idnummer);   // "1~01:8~03:0~33:" id
std::string radioClockCommand(bool on);                   // "1~01:7~03:1~33:" 248 | 0
std::string radioStatusRequest();                         // "1~01:7~03:0"
std::string testEntryCommand();                           // "1~01:5~ffffff"
std::string statusRequest(int terminal);                  // n "~01:0~03:0"
std::string bookingRequest(int terminal);                 // n "~01:1~03:3"
std::string bookingFollowUp(int terminal, int record);    // n "~01:3~02:" kkk "~03:2"

// Fourteen "x" and the framed resume, sent as one output after an unanswered start-up command.
std::string wakeAndResume();

} // namespace korvant::link
