#include "sim/card_reader.h"

#include <algorithm>
#include <vector>

#include "sim/installation.h"

namespace korvant::sim {
namespace {

constexpr int kCardsFrom = 272;
constexpr int kImageEnd = 2047; // the last byte, never part of a record
constexpr std::uint8_t kFree = 255;

// The terminal's character set on the magnetic track, four bits a character.
int trackCode(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case ':': return 10;
    case ';': return 11;
    case '<': return 12;
    case '=': return 13;
    case '#':
    case '-': return 14;
    case '>':
    case '?': return 15;
    default: return 0;
    }
}

struct Region {
    int from = -1, to = -1; // first byte, one past the last
};

struct Lists {
    Region allowed, blocked;
};

// Where the terminal keeps the records of a track: authorisations first, track 2 before
// track 3; with block lists, the block lists from byte 1295 in the same order.
Lists listsOf(const Image& image, int track)
{
    const bool blockLists = image[1] & 0x40;
    const bool two = image[2] & 0x01, three = image[2] & 0x02;
    std::vector<int> starts;
    if (two) starts.push_back(272);
    if (three) starts.push_back(two ? 760 : 272);
    if (blockLists && two) starts.push_back(1295);
    if (blockLists && three) starts.push_back(two ? 1784 : 1295);
    std::sort(starts.begin(), starts.end());
    auto region = [&](int from) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), from);
        return Region{from, next == starts.end() ? kImageEnd : *next};
    };
    Lists lists;
    if (track == 2 && two) {
        lists.allowed = region(272);
        if (blockLists) lists.blocked = region(1295);
    }
    if (track == 3 && three) {
        lists.allowed = region(two ? 760 : 272);
        if (blockLists) lists.blocked = region(two ? 1784 : 1295);
    }
    return lists;
}

// The lead nibble of the first record that holds the card, or -1. A record is the lead and
// 2 * length - 1 characters; a card of 2 * length characters leaves its last one out.
int findRecord(const Image& image, Region r, int length, std::string_view card)
{
    if (r.from < 0 || length <= 0) return -1;
    const std::size_t characters = static_cast<std::size_t>(2 * length - 1);
    if (card.size() != characters && card.size() != characters + 1) return -1;
    for (int at = r.from; at + length <= r.to && image[static_cast<std::size_t>(at)] != kFree; at += length) {
        bool same = true;
        for (std::size_t i = 0; i < characters && same; ++i) {
            const std::size_t nibble = i + 1; // nibble 0 is the lead
            const std::uint8_t b = image[static_cast<std::size_t>(at) + nibble / 2];
            const int code = nibble % 2 ? b >> 4 : b & 0x0F;
            same = code == trackCode(card[i]);
        }
        if (same) return image[static_cast<std::size_t>(at)] & 0x0F;
    }
    return -1;
}

bool wholeNumber(std::string_view s, int& out)
{
    if (s.empty() || s.size() > 6) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

char binaryDecision(const Image& image, int activeZones, const CardRead& read)
{
    const int track = image[2] & 0x01 ? 2 : 3;
    const char refused = read.track == 3 ? kBinary3Refused : kBinary2Refused;
    if (read.track != track) return refused;
    const int groupCode = ((image[272] & 0x0F) << 8) | (image[272] & 0xF0) | (image[273] & 0x0F);
    int prefix = 0, number = 0;
    if (!wholeNumber(read.prefix, prefix) || prefix != groupCode) return refused;
    if (!wholeNumber(read.card, number) || number > 4095) return refused;
    for (int zone = 0; zone < 3; ++zone) {
        if (!(activeZones & (1 << zone))) continue;
        const std::uint8_t b = image[static_cast<std::size_t>(512 * (zone + 1) + number / 8)];
        if (b & (1 << (number % 8))) return track == 2 ? kBinary2Accepted : kBinary3Accepted;
    }
    return refused;
}

} // namespace

char cardDecision(const Image& image, char kind, int activeZones, const CardRead& read)
{
    if (kind == '4') return binaryDecision(image, activeZones, read);
    const char accepted = read.track == 3 ? kDecimal3Accepted : kDecimal2Accepted;
    const char refused = read.track == 3 ? kDecimal3Refused : kDecimal2Refused;
    if (kind < '1' || kind > '3' || (read.track != 2 && read.track != 3)) return refused;
    const Lists lists = listsOf(image, read.track);
    const int length = image[read.track == 2 ? 3 : 4];
    if (findRecord(image, lists.blocked, length, read.card) >= 0) return refused;
    const int zones = findRecord(image, lists.allowed, length, read.card);
    return zones >= 0 && (zones & activeZones) ? accepted : refused;
}

void Installation::holdCard(int number, int track, std::string prefix, std::string card)
{
    const Terminal& t = terminal(number);
    const char code = cardDecision(t.image, t.kind, t.zoneBits, {track, prefix, card});
    presentCard(number, std::move(prefix), std::move(card), code);
}

} // namespace korvant::sim
