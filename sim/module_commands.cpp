/*
 * Parses the text of module frames into values and acts on nothing. moduleToken and parseHandshake
 * match whole texts, splitFields cuts "~"-separated sections into tag and value, and parseCommand
 * chooses a group by the one-character value of the leading "01" field and hands the fields to
 * that group's parser. Every layout is matched as an exact tag sequence with hasTags, so an extra,
 * missing or reordered field gives cmd::Malformed rather than a partial command. Indexes must be
 * exactly three decimal digits.
 */
#include "sim/module_commands.h"

#include "sim/frame_codec.h"

#include <array>
#include <utility>

namespace korvant::sim {
namespace {

bool allDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // Empty text is not all digits, so an empty value never passes as a number.
    return !text.empty();
}

std::optional<int> threeDigitIndex(std::string_view value)
{
    if (value.size() != 3 || !allDigits(value)) return std::nullopt;
    // e.g. "042" gives 42; "42" or "04a" give nullopt.
    return (value[0] - '0') * 100 + (value[1] - '0') * 10 + (value[2] - '0');
}

// The tags of the fields in order, for comparing a frame with a command's layout.
bool hasTags(const std::vector<Field>& fields, std::initializer_list<std::string_view> tags)
{
    // Count and order must both match exactly.
    if (fields.size() != tags.size()) return false;
    std::size_t i = 0;
    for (std::string_view tag : tags)
        if (fields[i++].tag != tag) return false;
    return true;
}

Command parseSwitchingTime(int n, const std::vector<Field>& f)
{
    if (hasTags(f, {"01", "02", "03"})) {
        const auto index = threeDigitIndex(f[1].value);
        if (!index) return cmd::Malformed{};
        // A read needs index 1 or more, but an end accepts 000: "1~01:3~02:000~03:2" gives
        // FollowUpOrScheduleEnd with index 0.
        if (f[2].value == "0" && *index >= 1) return cmd::ScheduleRead{n, *index};
        if (f[2].value == "2") return cmd::FollowUpOrScheduleEnd{n, *index};
        return cmd::Malformed{};
    }
    // Two write layouts: six fields, or seven when tag 35 carries the zones.
    const bool withZones = hasTags(f, {"01", "02", "03", "04", "10", "11", "35"});
    if (!withZones && !hasTags(f, {"01", "02", "03", "04", "10", "11"})) return cmd::Malformed{};
    const auto index = threeDigitIndex(f[1].value);
    if (!index || *index < 1 || f[2].value != "1") return cmd::Malformed{};
    // Function, day and time are taken as written, without checking their content.
    SwitchingTime entry{f[3].value, f[4].value, f[5].value, std::nullopt};
    if (withZones) entry.zones = f[6].value;
    return cmd::ScheduleWrite{n, *index, std::move(entry)};
}

Command parseBlockList(int n, const std::vector<Field>& f)
{
    // An end accepts index 000, which cuts the whole list.
    if (hasTags(f, {"01", "02", "03"}) && f[2].value == "2") {
        if (auto index = threeDigitIndex(f[1].value)) return cmd::BlockEnd{n, *index};
        return cmd::Malformed{};
    }
    if (hasTags(f, {"01", "02", "03", "20", "21"}) && f[2].value == "1") {
        const auto index = threeDigitIndex(f[1].value);
        if (!index || *index < 1) return cmd::Malformed{};
        return cmd::BlockEntry{n, *index, {f[3].value, f[4].value}};
    }
    return cmd::Malformed{};
}

Command parseClockCommand(const std::vector<Field>& f)
{
    // Checked before the set-clock layout; any other value in "01, 03" is malformed.
    if (hasTags(f, {"01", "03"}) && f[1].value == "4") return cmd::ScheduleDownloadEnd{};
    if (!hasTags(f, {"01", "09", "10", "11"})) return cmd::Malformed{};
    const std::string& w = f[1].value;
    // The weekday must be one character from 1 to 7.
    if (w.size() != 1 || w[0] < '1' || w[0] > '7') return cmd::Malformed{};
    const auto time = parseDateAndTime(f[2].value, f[3].value);
    if (!time) return cmd::Malformed{};
    return cmd::SetClock{w[0] - '0', *time};
}

} // namespace

std::optional<Token> moduleToken(std::string_view text)
{
    // Texts are compared whole, so "7Pi7" and "07Pi7" give different tokens; two texts map to
    // PassThrough and two to Resume.
    static const std::array<std::pair<std::string_view, Token>, 7> kTokens = {{
        {"7Pi7", Token::StopForStartUp},
        {"07Pi7", Token::Stop},
        {"7Pi8", Token::StopForShutDown},
        {"19Sc1", Token::PassThrough},
        {"07Pi6", Token::PassThrough},
        {"6Vc0", Token::Resume},
        {"8Ho9", Token::Resume},
    }};
    for (const auto& [name, token] : kTokens)
        if (text == name) return token;
    return std::nullopt;
}

std::optional<Handshake> parseHandshake(std::string_view text)
{
    // Exactly two characters: a terminal digit and ACK or NAK.
    if (text.size() != 2 || text[0] < '1' || text[0] > '8') return std::nullopt;
    if (text[1] != kAck && text[1] != kNak) return std::nullopt;
    return Handshake{text[0], text[1] == kAck};
}

std::vector<Field> splitFields(std::string_view text)
{
    std::vector<Field> fields;
    // Only the second character is checked here; parseCommand checks the first.
    if (text.size() < 2 || text[1] != '~') return fields;
    std::size_t start = 2;
    // "<=" lets a trailing "~" yield a final empty section: "1~01:0~" gives ("01","0") then
    // ("",""), and "1~" gives one empty field, so the result is never empty once the "~" is there.
    while (start <= text.size()) {
        std::size_t end = text.find('~', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view section = text.substr(start, end - start);
        // A section without two digits and a colon keeps its whole text with an empty tag, which
        // no layout in hasTags accepts.
        if (section.size() >= 3 && allDigits(section.substr(0, 2)) && section[2] == ':')
            fields.push_back({std::string(section.substr(0, 2)), std::string(section.substr(3))});
        else
            fields.push_back({"", std::string(section)});
        start = end + 1;
    }
    return fields;
}

Command parseCommand(std::string_view text)
{
    // Commands without a terminal, such as clock and radio, ignore the leading digit.
    if (text.empty() || text[0] < '1' || text[0] > '8') return cmd::Malformed{};
    const int n = text[0] - '0';
    const std::vector<Field> f = splitFields(text);
    // The first field must be tag 01 with a one-character value, the group selector.
    if (f.empty() || f[0].tag != "01" || f[0].value.size() != 1) return cmd::Malformed{};
    switch (f[0].value[0]) {
    case '0':
        if (hasTags(f, {"01", "03"}) && f[1].value == "0") return cmd::StatusRequest{n};
        break;
    case '1':
        if (hasTags(f, {"01", "03"}) && f[1].value == "3") return cmd::BookingRequest{n};
        break;
    case '2':
        return parseBlockList(n, f);
    case '3':
        return parseSwitchingTime(n, f);
    case '4':
        return parseClockCommand(f);
    case '5':
        return cmd::TestEntry{}; // "1~01:5~ffffff": the test entry, whatever follows
    case '7':
        if (hasTags(f, {"01", "03"}) && f[1].value == "0") return cmd::RadioStatusRequest{};
        if (hasTags(f, {"01", "03", "33"}) && f[1].value == "1") {
            // Any other value falls through to Malformed.
            if (f[2].value == "248") return cmd::RadioSetting{true};
            if (f[2].value == "0") return cmd::RadioSetting{false};
        }
        break;
    case '8':
        if (hasTags(f, {"01", "03", "33"}) && f[1].value == "0") return cmd::DeviceId{f[2].value};
        // The door code is one digit from 0 to 7.
        if (hasTags(f, {"01", "03", "04"}) && f[1].value == "1" && f[2].value.size() == 1
            && f[2].value[0] >= '0' && f[2].value[0] <= '7')
            return cmd::DoorControl{n, f[2].value[0] - '0'};
        break;
    default:
        break;
    }
    return cmd::Malformed{};
}

} // namespace korvant::sim
